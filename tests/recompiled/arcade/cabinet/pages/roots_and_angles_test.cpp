// The square root, the perspective scalings, the arc tangent and the aiming
// angles, with an arctangent table that holds each angle to the nearest unit.
#include <array>
#include <cmath>

#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

// One in 16.16 fixed point. The integer root of 0x10000 is 0x100, and shifted left by 8 that is
// 0x10000 again.
constexpr u32 kOne = 0x00010000;
constexpr u32 kErrorWord = 0x06039A90;

// The unsigned division as the run time gives it, the error word included.
void unsigned_quotient(SH2Context& ctx) {
    // On a zero divisor r0 stays 0 and acts as the quotient, while r1 and the error word both take
    // 0x44E.
    if (ctx.r[0] == 0) {
        put32(kErrorWord, 0x44E);
        ctx.r[1] = 0x44E;
    } else {
        // The quotient must be formed before r1 is overwritten, since r1 still holds the dividend.
        // Both registers then carry the result.
        ctx.r[0] = ctx.r[1] / ctx.r[0];
        ctx.r[1] = ctx.r[0];
    }
    rts(ctx);
}

// Adds the two division routines and an arctangent table to the kit's fixture. The table has 512
// entries, up to a ratio just under 2, because small vectors can index past the entry for a ratio
// of 1, which is number 256.
class RootsAndAngles : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        stand_in(kit::kSignedDivide, f_06026350); // with its error word
        stand_in(kit::kUnsignedDivide, unsigned_quotient);
        // Ratio q at byte offset 8q: the angle whose tangent is q / 256.
        for (u32 q = 0; q < 512; q++)
            put16(kArctangents + 8 * q, u16(std::lround(std::atan(q / 256.0) / (2 * M_PI) * 65536.0)));
    }
    // Takes the vector in r4 and r5 and returns the angle from r0, checking on each call that the
    // saved registers come back.
    u32 arc_tangent(u32 x, u32 y) {
        ctx.r[4] = x;
        ctx.r[5] = y;
        mark_saved();
        run(f_06025D66);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(RootsAndAngles, the_square_root_is_the_integer_root_shifted_by_8) {
    struct Case {
        u32 in, root, remainder;
    };
    // The input counts as unsigned, and the remainder is the input less the square of the
    // unshifted root. For 0xFFFF the root is 0xFF, and 0xFFFF - 0xFE01 leaves 0x1FE. 0xFFFE0001 is
    // exactly 0xFFFF squared.
    const Case cases[] = {
        {0, 0, 0},
        {1, 0x100, 0},
        {2, 0x100, 1},
        {3, 0x100, 2},
        {4, 0x200, 0},
        {kOne, kOne, 0},
        {0x00020000, 0x00016A00, 0x00020000 - 0x16A * 0x16A},
        {0x0000FFFF, 0x0000FF00, 0x1FE},
        {0x7FFFFFFF, 0x00B50400, 0x7FFFFFFF - 0xB504u * 0xB504u},
        {0x80000000, 0x00B50400, 0x80000000 - 0xB504u * 0xB504u},
        {0xFFFE0001, 0x00FFFF00, 0},
        {0xFFFFFFFF, 0x00FFFF00, 0x1FFFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        ctx.r[4] = c.in;
        // The budget is renewed for each case so that the tick count below covers a single call.
        ctx.poll_budget = kBudget;
        mark_saved();
        run(f_06026324);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.root);
        EXPECT_EQ(ctx.r[3], c.remainder);
        EXPECT_EQ(ctx.r[4], c.in);
        // The scratch registers are part of the expected result too: r5 ends with the input's
        // lowest two bits, so 0xFFFF leaves 3.
        EXPECT_EQ(ctx.r[5], c.in & 3);
        EXPECT_EQ(ctx.r[1], 3u);
        EXPECT_EQ(ctx.r[6], 3u);
        EXPECT_EQ(ctx.t, 0u);
        // The count is the same for 0 and for 0xFFFFFFFF: the loop takes no short cut for small
        // inputs.
        EXPECT_EQ(ticks(), 15);
    }
}

TEST_F(RootsAndAngles, perspective_scaling_divides_by_a_sixteenth_of_the_depth) {
    struct Case {
        SH2Fn fn;
        u32 value, depth, result, error;
    };
    // f_06025D4A gives 16 * value / (depth >> 4): 0x100000 / 0x1000 is 0x100. In f_06025D24 a
    // value of 0x07FFFFFF over a divisor of 1 wraps and comes out as -20. Its last case expects
    // the division error although depth >> 4 is 0xF8000000 and not zero.
    const Case cases[] = {
        {f_06025D4A, kOne, kOne, 0x100, 0},
        {f_06025D4A, kOne, 0x00040000, 0x40, 0},
        {f_06025D4A, 0xFFFF0000, 0x00040000, 0xFFFFFFC0, 0},
        {f_06025D4A, kOne, 0xFFFC0000, 0xFFFFFFC0, 0},
        {f_06025D4A, kOne, 0x0000000F, 0, 0x44E},
        {f_06025D4A, 0x00000123, 0xFFFFFFF1, u32(-0x1230), 0},
        {f_06025D24, kOne, kOne, 0x145, 0},
        {f_06025D24, kOne, 0x00040000, 0x51, 0},
        {f_06025D24, 0x07FFFFFF, 0x10, 0xFFFFFFEC, 0},
        {f_06025D24, kOne, 0x80000008, 0, 0x44E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << " " << c.depth);
        put32(kErrorWord, 0);
        ctx.r[4] = c.value;
        ctx.r[5] = c.depth;
        // Marks in MACL and MACH show whether the multiplier registers are given back after use.
        ctx.macl = 0x13572468;
        ctx.mach = 0x9999;
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.result);
        // The shift is arithmetic and rounds down, so a depth of -15 becomes -1 and still divides,
        // while +15 becomes 0 and raises the error.
        EXPECT_EQ(ctx.r[5], u32(i32(c.depth) >> 4));
        EXPECT_EQ(get32(kErrorWord), c.error);
        EXPECT_EQ(ctx.macl, 0x13572468u);
        EXPECT_EQ(ctx.mach, 0x9999u);
    }
}

TEST_F(RootsAndAngles, the_arc_tangent_turns_by_octant) {
    struct Case {
        i32 x, y;
        u32 angle;
    };
    const i32 one = i32(kOne);
    // A full turn is 0x10000. The ratio 1/2 reads entry 128, 0x12E4, and the octant decides how it
    // is used: (1, 2) gives 0x4000 - 0x12E4 = 0x2D1C, and (-1, 2) gives 0x4000 + 0x12E4 = 0x52E4.
    // The zero vector gives angle 0.
    const Case cases[] = {
        {0, 0, 0},
        {one, 0, 0},
        {0, one, 0x4000},
        {-one, 0, 0x8000},
        {0, -one, 0xC000},
        {one, one, 0x2000},
        {2 * one, one, 0x12E4},
        {one, 2 * one, 0x2D1C},
        {-2 * one, one, 0x6D1C},
        {-one, 2 * one, 0x52E4},
        {-2 * one, -one, 0x92E4},
        {-one, -2 * one, 0xAD1C},
        {2 * one, -one, 0xED1C},
        {one, -2 * one, 0xD2E4},
        {-one, -one, 0xA000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(arc_tangent(u32(c.x), u32(c.y)), c.angle);
    }
    // The octant x > y >= 0 gives the table's word sign-extended.
    put16(kArctangents + 8 * 128, 0x9000);
    EXPECT_EQ(arc_tangent(2 * kOne, kOne), 0xFFFF9000u);
    // Other octants cut the result to 16 bits: 0x8000 less the sign-extended 0x9000 leaves 0xF000.
    EXPECT_EQ(arc_tangent(u32(-2 * one), kOne), (0x8000u - 0xFFFF9000u) & 0xFFFF);
}

TEST_F(RootsAndAngles, small_vectors_divide_by_zero_or_read_past_the_ratio_of_one) {
    put32(kErrorWord, 0);
    // The larger coordinate is divided by 256 to form the divisor, and 100 / 256 is 0. The zero
    // quotient then reads the table's first entry, so the angle is 0.
    EXPECT_EQ(arc_tangent(100, 50), 0u);
    EXPECT_EQ(get32(kErrorWord), 0x44Eu);
    put16(kArctangents + 2392, 0x0ABC);
    // Here 300 / 256 is 1, so the ratio becomes 299 and the read falls at byte offset 8 * 299 =
    // 2392, past entry 256.
    EXPECT_EQ(arc_tangent(299, 300), 0x4000u - 0x0ABC);
}

TEST_F(RootsAndAngles, aiming_writes_the_heading_and_the_elevation) {
    constexpr u32 kElevation = 0x06050000, kHeading = 0x06050002;
    const i32 one = i32(kOne);
    struct Case {
        std::array<i32, 6> points; // x1, y1, z1, x2, y2, z2
        u32 heading, elevation;
    };
    // Heading 0 points along +z and a quarter turn of 0x4000 points along -x. In the (3, 4, 0)
    // case the horizontal distance is 3, so the elevation is 0x4000 less the angle for 3/4,
    // 0x1A38, which is 0x25C8. The last case moves both points alike to show that just their
    // difference counts.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, one}, 0, 0},
        {{0, 0, 0, one, 0, 0}, 0xC000, 0},
        {{0, 0, 0, -one, 0, 0}, 0x4000, 0},
        {{0, 0, 0, 0, one, one}, 0, 0x2000},
        {{0, 0, 0, 0, -one, -one}, 0x8000, 0xE000},
        {{0, 0, 0, 3 * one, 4 * one, 0}, 0xC000, 0x25C8},
        {{one, 2 * one, 3 * one, one, 2 * one, 4 * one}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points[3] << " " << c.points[4] << " " << c.points[5]);
        put32(kElevation, 0x77777777); // both words written over
        ctx.r[15] = kStack - 16;
        // Four arguments go in registers and the other four on the stack, in this order: y2, z2,
        // the address for the elevation and the address for the heading.
        put_longs(kStack - 16, {u32(c.points[4]), u32(c.points[5]), kElevation, kHeading});
        ctx.r[4] = u32(c.points[0]);
        ctx.r[5] = u32(c.points[1]);
        ctx.r[6] = u32(c.points[2]);
        ctx.r[7] = u32(c.points[3]);
        ctx.macl = 0x2468;
        mark_saved();
        run(f_06025EF0);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        // The caller owns the stack arguments, so the routine must return with r15 still pointing
        // at them.
        EXPECT_EQ(ctx.r[15], kStack - 16);
        EXPECT_EQ(ctx.macl, 0x2468u);
        EXPECT_EQ(get16(kHeading), c.heading);
        EXPECT_EQ(get16(kElevation), c.elevation);
        EXPECT_EQ(ctx.r[0], c.elevation);
    }
}

} // namespace
} // namespace kit_test
