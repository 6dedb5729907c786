// Angle windows on bytes and words, and the 32-bit step clamp.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

class AngleWindows : public EnemiesTest {};

TEST_F(AngleWindows, ByteAndWordWindowsAreClosedAndNegativeHalfWidthsAdmitNothing) {
    struct Case {
        SH2Fn fn;
        u32 centre, half, direction, expected;
    };
    // The signed difference from the centre must lie within plus or minus the half-width, ends
    // included. From 0xF0 to 0x05 is +0x15, or 21, so 0x20 admits it and 0x14 (20) does not. Half
    // a turn reads as -128 in a byte and -32768 in a word, just beyond the largest half-widths 127
    // and 32767.
    const Case cases[] = {
        {f_0602DEFC, 0xF0, 0x20, 0x05, kYes}, // crosses 0
        {f_0602DEFC, 0xF0, 0x14, 0x05, kNo},        {f_0602DEFC, 0x80, 8, 0x78, kYes},
        {f_0602DEFC, 0x80, 8, 0x88, kYes},          {f_0602DEFC, 0x80, 8, 0x77, kNo},
        {f_0602DEFC, 0x80, 8, 0x89, kNo},           {f_0602DEFC, 0x33, 0xFF, 0x33, kNo}, // half-width -1
        {f_0602DEFC, 0x00, 0x7F, 0x80, kNo},                                             // half a turn
        {f_0602DEFC, 0x1234, 0, 0x5634, kYes}, // only the low bytes count
        {f_0602DF1A, 0x4000, 0x2000, 0x2000, kYes}, {f_0602DF1A, 0x4000, 0x2000, 0x6000, kYes},
        {f_0602DF1A, 0x4000, 0x2000, 0x1FFF, kNo},  {f_0602DF1A, 0x4000, 0x2000, 0x6001, kNo},
        {f_0602DF1A, 0x4000, 0x7FFF, 0xC000, kNo},  {f_0602DF1A, 0xF000, 0x2000, 0x1000, kYes},
    };
    for (const Case& c : cases) {
        ctx.r[4] = c.centre;
        ctx.r[5] = c.half;
        ctx.r[6] = c.direction;
        run(c.fn);
        EXPECT_EQ(ctx.r[0], c.expected) << std::hex << c.centre << " " << c.half << " " << c.direction;
        // r6 keeps the full 32-bit difference, not the narrowed one that was compared: 0x05 - 0xF0
        // leaves 0xFFFFFF15.
        EXPECT_EQ(ctx.r[6], c.direction - c.centre);
    }
}

TEST_F(AngleWindows, StepClampMovesByAtMostTheStepAndLeavesTheStepTaken) {
    struct Case {
        u32 value, target, step, result, taken;
    };
    // From 0x100 to 0x7F is -0x81, so the move is cut to -0x80. With 0x80000000 the difference is
    // the same number in both directions and negative in each, so no clamp applies and the value
    // jumps straight to the target.
    const Case cases[] = {
        {0x1234, 0x1234, 0x10, 0x1234, 0},
        {0x100, 0x180, 0x80, 0x180, 0x80},              // exactly one step
        {0x100, 0x181, 0x80, 0x180, 0x80},              // one more: clamped
        {0x100, 0x7F, 0x80, 0x80, 0xFFFFFF80},          // -(step + 1)
        {0x100, 0x80, 0x80, 0x80, 0xFFFFFF80},          // -step lands
        {0, 0x00010000, 0x800, 0x800, 0x800},           // all 32 bits count
        {0, 0x80000000, 0x800, 0x80000000, 0x80000000}, // neither way greater
        {5, 9, 0, 5, 0},                                // step 0 stays
    };
    for (const Case& c : cases) {
        // A marker no case expects, so a step taken of 0 must really be written.
        put32(kStepClampLong, 0xDEADBEEF);
        ctx.r[4] = c.value;
        ctx.r[5] = c.target;
        ctx.r[6] = c.step;
        run(f_0602E928);
        EXPECT_EQ(ctx.r[0], c.result) << std::hex << c.value << " " << c.target;
        EXPECT_EQ(get32(kStepClampLong), c.taken) << std::hex << c.value << " " << c.target;
        EXPECT_EQ(get16(kStepClampWord), 0u); // the 16-bit clamp's word is not touched
        EXPECT_EQ(ctx.r[7], kStepClampLong);
    }
}

} // namespace
} // namespace enemies_test
