// Clamps, dead zones, magnitude limits and the extra-velocity clear.
#include "tests/recompiled/saturn/mnk/enemies_a/kit_fixture.h"

namespace kit_test {
namespace {

// The routines under test work in pairs, one on words and one on longs, and the rows concentrate
// on the edges where the two differ: which half of a register is compared, which is returned, and
// how the most negative value behaves.
class LimitTest : public KitTest {};

// The inputs are in argument order. Only the range clamp uses c, as its upper limit; elsewhere it
// is 0 and not passed.
struct Case {
    u32 a, b, c;
    u32 result;
};

// The lower limit is applied first and the upper one last. With limits 10 and 5, a value of -20 is
// raised to 10 and then cut to 5.
TEST_F(LimitTest, range_clamp_with_the_upper_end_winning) {
    const Case cases[] = {
        {0, 1, 63, 1},
        {1, 1, 63, 1},
        {63, 1, 63, 63},
        {64, 1, 63, 63},
        {u32(-5), 1, 63, 1},
        {0x00010005, 1, 63, 5}, // only the low half counts
        {0x8000, 1, 0x7FFF, 1}, // -32768
        {0x7FFF, 1, 0x7FFF, 0x7FFF},
        {7, 10, 5, 5}, // lo above hi: always hi
        {u32(-20), 10, 5, 5},
        {3, 0xFFFF, 0xFFFE, 0xFFFFFFFE}, // sign-extended limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " " << c.b << " " << c.c);
        mark_saved();
        EXPECT_EQ(call(f_0602AD80, c.a, c.b, c.c), c.result);
        expect_saved();
    }
}

// The limit is taken off the magnitude, so 0x180 with limit 0x100 leaves 0x80, and a value exactly
// on the limit gives 0.
TEST_F(LimitTest, dead_zones_shrink_toward_0) {
    const Case words[] = {
        {0x0180, 0x100, 0, 0x0080},
        {u32(-0x0180), 0x100, 0, u32(-0x0080)},
        {0x0100, 0x100, 0, 0},
        {u32(-0x0100), 0x100, 0, 0},
        {0x00FF, 0x100, 0, 0},
        {0x1234, 0, 0, 0x1234},
        {0, 0, 0, 0},
        {0x7FFF, 0x8000, 0, 0}, // the limit counts unsigned
        {u32(-0x7FFF), 0xFFFF, 0, 0},
        {0x00010180, 0x100, 0, 0x00010080}, // narrowed for the test, whole for the result
    };
    for (const Case& c : words) {
        SCOPED_TRACE(testing::Message() << "words " << std::hex << c.a << " " << c.b);
        mark_saved();
        EXPECT_EQ(call(f_0602ADC0, c.a, c.b), c.result);
        expect_saved();
    }
    const Case longs[] = {
        {0x00A00000, 0x800000, 0, 0x00200000}, {u32(-0x00A00000), 0x800000, 0, u32(-0x00200000)},
        {0x00800000, 0x800000, 0, 0},          {u32(-0x00800000), 0x800000, 0, 0},
        {0x80000000, 0x800000, 0, 0}, // |-2^31| stays negative: inside
    };
    for (const Case& c : longs) {
        SCOPED_TRACE(testing::Message() << "longs " << std::hex << c.a << " " << c.b);
        mark_saved();
        EXPECT_EQ(call(f_0602ADF6, c.a, c.b), c.result);
        expect_saved();
    }
}

// With a limit of -5, 0 is outside because its magnitude is greater than -5; not being positive,
// it gets the negated limit, 5. The long 0x80000000 stays negative when negated, so it passes as
// inside and comes back unchanged.
TEST_F(LimitTest, magnitude_limits_keep_the_sign) {
    const Case words[] = {
        {150, 100, 0, 100},
        {u32(-150), 100, 0, u32(-100)},
        {100, 100, 0, 100},
        {u32(-100), 100, 0, u32(-100)},
        {0, 100, 0, 0},
        {0x00010050, 100, 0, 0x50}, // the value comes back sign-extended
        {0x0000FFB0, 100, 0, u32(-0x50)},
        {0, u32(-5), 0, 5},               // a negative limit: 0 is outside
        {150, 0x00010064, 0, 0x00010064}, // the whole limit register comes back
    };
    for (const Case& c : words) {
        SCOPED_TRACE(testing::Message() << "words " << std::hex << c.a << " " << c.b);
        mark_saved();
        EXPECT_EQ(call(f_0602AE22, c.a, c.b), c.result);
        expect_saved();
    }
    const Case longs[] = {
        {0x30000, 0x20000, 0, 0x20000},
        {u32(-0x30000), 0x20000, 0, u32(-0x20000)},
        {0x20000, 0x20000, 0, 0x20000},
        {0x80000000, 0x20000, 0, 0x80000000},
        {0, u32(-5), 0, 5},
    };
    for (const Case& c : longs) {
        SCOPED_TRACE(testing::Message() << "longs " << std::hex << c.a << " " << c.b);
        mark_saved();
        EXPECT_EQ(call(f_0602AE54, c.a, c.b), c.result);
        expect_saved();
    }
}

TEST_F(LimitTest, extra_velocity_clear_writes_its_six_longs_only) {
    // The longs from 0x9C to 0xBC are filled, leaving two before and one after the cleared range
    // 0xA4 to 0xB8. The + 1 keeps the fill nonzero where the low digit of the offset is 0, as at
    // 0xB0, so an untouched long cannot look cleared.
    for (u32 off = 0x9C; off < 0xC0; off += 4)
        put32(kSlot + off, 0x11111111 * (off & 0xF) + 1);
    call(f_0602AD64, kSlot);
    for (u32 off = 0x9C; off < 0xC0; off += 4) {
        SCOPED_TRACE(off);
        const bool cleared = off >= 0xA4 && off <= 0xB8;
        EXPECT_EQ(get32(kSlot + off), cleared ? 0u : 0x11111111 * (off & 0xF) + 1);
    }
    EXPECT_EQ(ctx.r[0], 0xB0u);
    EXPECT_EQ(ctx.r[5], 0u);
}

} // namespace
} // namespace kit_test
