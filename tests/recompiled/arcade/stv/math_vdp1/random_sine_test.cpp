// The random generator's sequence and seed, and the degree sines over a
// made-up quarter-wave table: interpolation, the cosine's complement and the
// signed wrappers' folding.
#include "tests/recompiled/arcade/stv/math_vdp1/math_fixture.h"

namespace {
using namespace math_test;

// Checks the random generator by its stored seed and the sines by a table the test writes itself.
// A draw replaces the seed with the value it returns, so successive calls form the sequence. The
// quarter routines read one table entry per whole degree and interpolate, and the signed wrappers
// bring an angle into that quarter and set the sign. The table is not a real sine, so expected
// values are written as base(d) and slope(d) of the entry that must be read.
class RandomTest : public MathTest {};

// The next value is seed x 5 + 0x3573 modulo 2^32: 0xFFFFFFFF counts as -1 and gives 0x3573 - 5 =
// 0x356E.
TEST_F(RandomTest, draws_step_the_seed_by_five_and_0x3573) {
    struct Case {
        u32 seed, next;
    } const cases[] = {
        {0, 0x3573},
        {0x3573, 0x140B2},
        {0xFFFFFFFF, 0x356E},
        {0x80000000, 0x80003573},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        put32(kRandomSeed, c.seed);
        EXPECT_EQ(call(f_06058176), c.next);
        EXPECT_EQ(get32(kRandomSeed), c.next);
        EXPECT_EQ(ctx.r[1], 0x3573u);
        EXPECT_EQ(ctx.r[2], c.seed);
        EXPECT_EQ(ctx.r[3], c.next);
        EXPECT_EQ(ctx.r[4], kRandomSeed);
    }
}

// Multiplying by 5 keeps the lowest bit and adding the odd 0x3573 flips it, so draws alternate
// between odd and even whatever the seed.
TEST_F(RandomTest, a_set_seed_is_drawn_from_and_bit_0_alternates) {
    ctx.r[0] = 0x1234;
    call(f_06058170, {{4, 1000}});
    EXPECT_EQ(ctx.r[0], 0x1234u);
    EXPECT_EQ(ctx.r[3], kRandomSeed);
    const u32 first = call(f_06058176);
    EXPECT_EQ(first, 1000u * 5 + 0x3573);
    EXPECT_EQ(call(f_06058176), first * 5 + 0x3573);
    u32 bit = ctx.r[0] & 1;
    for (int k = 0; k < 8; k++) {
        const u32 next = call(f_06058176) & 1;
        EXPECT_NE(next, bit);
        bit = next;
    }
}

class SineTest : public MathTest {
  protected:
    void SetUp() override {
        MathTest::SetUp();
        // Entry 90 is needed too, since 90 degrees is looked up directly.
        for (u32 d = 0; d <= 90; d++) {
            put16(kDegreeSineTable + 4 * d, slope(d));
            put16(kDegreeSineTable + 4 * d + 2, base(d));
        }
    }
    // Slopes all lie above 0x7FFF, and so do bases from 47 degrees on, so a table word read as
    // signed would give a wrong value.
    static u32 slope(u32 d) { return 0xF000 + 7 * d; }
    static u32 base(u32 d) { return 700 * d + 5; }
    static u32 degrees(u32 d, u32 fraction = 0) { return d << 16 | fraction; }
};

// The value is base + (fraction x slope >> 16) from the entry of the whole degree. The cosine
// first takes 90 degrees minus the angle, so 60 reads entry 30.
TEST_F(SineTest, quarter_routines_interpolate_between_whole_degrees) {
    struct Case {
        SH2Fn fn;
        u32 angle, value;
    } const cases[] = {
        {f_06057C26, degrees(30), base(30)},
        {f_06057C26, degrees(30, 0x8000), base(30) + slope(30) / 2},
        {f_06057C26, degrees(0, 0xFFFF), base(0) + ((0xFFFF * slope(0)) >> 16)},
        {f_06057C26, degrees(90), base(90)},
        {f_06057C20, 0, base(90)},
        {f_06057C20, degrees(90), base(0)},
        {f_06057C20, degrees(60), base(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ctx.macl = 0x5A5A;
        ctx.mach = 0x6B6B;
        EXPECT_EQ(call(c.fn, {{4, c.angle}}), c.value);
        EXPECT_EQ(ctx.macl, 0x5A5Au);
        EXPECT_EQ(ctx.mach, 0x6B6Bu);
        EXPECT_EQ(ctx.r[3], 0x5A5Au);
    }
    call(f_06057C20, {{4, degrees(10, 0x4000)}});
    // The complement turns the fraction round as well: 90 - 10.25 = 79.75, so entry 79 is used
    // with fraction 0xC000.
    EXPECT_EQ(ctx.r[4], degrees(79, 0xC000));
    EXPECT_EQ(ctx.r[1], 79u * 4);
    EXPECT_EQ(ctx.r[2], (0xC000 * slope(79)) >> 16);
}

// The sign is removed first, then angles above 90 are folded as 180 minus the angle: 120 becomes
// 60, whose cosine is entry 30, negated. From 180 on the angle is held at 180, so 270 gives the
// same cosine as 180.
TEST_F(SineTest, signed_wrappers_fold_into_the_quarter_and_fix_the_sign) {
    const auto neg = [](u32 v) { return 0 - v; };
    struct Case {
        SH2Fn fn;
        u32 angle, value;
    } const cases[] = {
        // Cosine: even, negated beyond 90 degrees, 180 and more as 180.
        {f_06057BDC, degrees(30), base(60)},
        {f_06057BDC, neg(degrees(30)), base(60)},
        {f_06057BDC, degrees(120), neg(base(30))},
        {f_06057BDC, degrees(90), base(0)},
        {f_06057BDC, degrees(180), neg(base(90))},
        {f_06057BDC, degrees(200), neg(base(90))},
        {f_06057BDC, degrees(270), neg(base(90))},
        // Sine: odd, mirrored beyond 90 degrees, 180 and more as base[0].
        {f_06057B9C, degrees(30), base(30)},
        {f_06057B9C, neg(degrees(30)), neg(base(30))},
        {f_06057B9C, degrees(150), base(30)},
        {f_06057B9C, degrees(90), base(90)},
        {f_06057B9C, degrees(180), base(0)},
        {f_06057B9C, degrees(250), base(0)},
        {f_06057B9C, neg(degrees(250)), neg(base(0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        mark_saved();
        ctx.macl = 0x1357;
        EXPECT_EQ(call(c.fn, {{4, c.angle}}), c.value);
        expect_saved();
        // The caller's macl must survive the wrapper as well as the quarter routine.
        EXPECT_EQ(ctx.macl, 0x1357u);
    }
}

} // namespace
