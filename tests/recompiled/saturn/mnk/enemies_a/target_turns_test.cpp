// Angle turns toward a target angle: by a fixed step and at the turn-rate
// table's rate.
#include "tests/recompiled/saturn/mnk/enemies_a/kit_fixture.h"

namespace kit_test {
namespace {

// Two routines that turn an angle word in memory toward a target are tested, one with a step given
// by the caller and one that looks its step up by the remaining difference. Both return 0 once the
// angle is on the target and 0xFFFFFFFF while it still has to turn. The turn helper plants the
// angle, makes the call and checks that the registers survive; the tests then read the angle back.
constexpr u32 kAngle = 0x06031600;

class TargetTurnTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        for (u32 b = 0; b < kTurnRateBands; b++)
            put16(kTurnRates + 2 * b, 0x10 * (b + 1));
    }
    u32 turn(SH2Fn fn, u32 angle, u32 target, u32 step) {
        put16(kAngle, angle);
        mark_saved();
        // The multiply result register gets a known value because the routines must hand it back
        // unchanged, even when they scale a rate.
        ctx.macl = 0x2468ACE0;
        const u32 r0 = call(fn, kAngle, target, step);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x2468ACE0u);
        return r0;
    }
    u32 angle() { return get16(kAngle); }
};

TEST_F(TargetTurnTest, fixed_step_turns_the_shorter_way_and_lands) {
    // The difference is taken as a signed 16-bit value, so exactly 0x8000 counts as negative and
    // turns down. A difference of 0x101 with step 0x100 moves to 0x1100 but still reports turning.
    struct Case {
        const char* name;
        u32 angle, target, step;
        u32 result, after;
    } const cases[] = {
        {"on the target", 0x1234, 0x1234, 0x100, 0, 0x1234},
        {"rest equal to the step", 0x1000, 0x1100, 0x100, 0, 0x1100},
        {"one more than the step", 0x1000, 0x1101, 0x100, 0xFFFFFFFF, 0x1100},
        {"downward", 0x1000, 0x0800, 0x100, 0xFFFFFFFF, 0x0F00},
        {"through the half turn", 0x7000, 0x9000, 0x100, 0xFFFFFFFF, 0x7100},
        {"exactly half a turn turns down", 0x0000, 0x8000, 0x100, 0xFFFFFFFF, 0xFF00},
        {"step 0 keeps turning", 0x1000, 0x2000, 0, 0xFFFFFFFF, 0x1000},
        {"only the low halves count", 0x1000, 0x00012000, 0xABCD0100, 0xFFFFFFFF, 0x1100},
        {"a negative step turns away", 0x1000, 0x1001, 0xFFFF, 0xFFFFFFFF, 0x0FFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(turn(f_0602B358, c.angle, c.target, c.step), c.result);
        EXPECT_EQ(angle(), c.after);
    }
    // Landing takes one more call.
    put16(kAngle, 0x1100);
    EXPECT_EQ(call(f_0602B358, kAngle, 0x1101, 0x100), 0u);
    EXPECT_EQ(angle(), 0x1101u);
}

TEST_F(TargetTurnTest, table_rate_by_the_remaining_difference) {
    // Entry b of the table is 0x10 (b + 1); the step is entry x factor / 256.
    struct Case {
        const char* name;
        u32 angle, target, factor;
        u32 result, after;
    } const cases[] = {
        {"below 256: entry 0", 0x1000, 0x10FF, 0x100, 0xFFFFFFFF, 0x1010},
        {"7935: entry 30", 0x0000, 7935, 0x100, 0xFFFFFFFF, 0x1F0},
        {"7936: entry 31", 0x0000, 7936, 0x100, 0xFFFFFFFF, 0x200},
        {"half a turn: entry 31, down", 0x0000, 0x8000, 0x100, 0xFFFFFFFF, 0xFE00},
        {"factor 0x400: four times", 0x1000, 0x10FF, 0x400, 0xFFFFFFFF, 0x1040},
        {"within the step lands", 0x1000, 0x100C, 0x100, 0, 0x100C},
        {"on the target", 0x3333, 0x3333, 0x100, 0, 0x3333},
        {"negative factor turns away", 0x1000, 0x10FF, 0xFF00, 0xFFFFFFFF, 0x0FF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls()[kByteCopyEntry] = 0;
        EXPECT_EQ(turn(f_0602B3C8, c.angle, c.target, c.factor), c.result);
        EXPECT_EQ(angle(), c.after);
        // The table is copied to the stack on every call.
        EXPECT_EQ(calls()[kByteCopyEntry], 1);
    }
}

TEST_F(TargetTurnTest, the_step_is_read_from_the_stack_copy) {
    put16(kTurnRates, 0x40);
    EXPECT_EQ(turn(f_0602B3C8, 0x1000, 0x10FF, 0x100), 0xFFFFFFFFu);
    EXPECT_EQ(angle(), 0x1040u);
    // The copy starts 8 bytes into a 72-byte frame, which lies below four saved registers.
    EXPECT_EQ(get16(kStack - 4 * 4 - 72 + 8), 0x40u);
}

} // namespace
} // namespace kit_test
