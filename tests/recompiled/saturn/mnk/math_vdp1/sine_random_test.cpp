// Sine and cosine from a made-up quarter table, their folding of -180 to 180
// degrees, and the random generator's sequence.
#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

// Checks sine and cosine on 16.16 fixed-point degrees, and a random generator that keeps its state
// in one memory word. SetUp() fills the quarter table with made-up slope and value pairs, and the
// helpers here recompute what the routines should read and interpolate from it. The folding
// routines bring an angle into 0 to 90 degrees, hand it to a table routine and set the sign.
// Timing tests must reset the poll budget and pending units before each run, because charged()
// adds up both.
constexpr u32 deg(double d) {
    return u32(i32(d * 65536));
}
constexpr u32 slope_of(u32 d) {
    return 0x0400 + d * 37;
}
// Degree 0 gives 5 rather than 0, so a negated result at 0 can be told from a plain one. Degree 90
// gives 64715, which fits 16 bits but must be read as unsigned.
constexpr u32 value_of(u32 d) {
    return d * 719 + 5;
}
// The product is cut down, not rounded: for 59.5 degrees the slope 3207 times 0x8000 adds 1603 to
// 42426, giving 44029.
constexpr u32 between(u32 d, u32 fraction) {
    return value_of(d) + ((fraction * slope_of(d)) >> 16);
}

class SineRandomTest : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        for (u32 d = 0; d <= 90; d++)
            put_words(kQuarterSineTable + 4 * d, {u16(slope_of(d)), u16(value_of(d))});
    }
    // A tick stands for 15 units and the rest waits in pending_issue_units, so 61 units equal four
    // ticks and 1 pending.
    u32 charged() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

TEST_F(SineRandomTest, table_routines_interpolate_and_keep_macl) {
    struct Case {
        SH2Fn fn;
        u32 angle, result, r4_after;
    } const cases[] = {
        {f_0605B3CE, 0, value_of(0), 0},
        {f_0605B3CE, deg(30), value_of(30), deg(30)},
        {f_0605B3CE, deg(90), value_of(90), deg(90)},
        {f_0605B3CE, deg(30.5), between(30, 0x8000), deg(30.5)},
        {f_0605B3C8, 0, value_of(90), deg(90)},
        {f_0605B3C8, deg(90), value_of(0), 0},
        {f_0605B3C8, deg(30.5), between(59, 0x8000), deg(59.5)},
    };
    // The cosine entry replaces the angle by 90 degrees minus it, so 30.5 leaves 59.5 in r4 and
    // reads entry 59. r1 ends as the entry's byte offset, four per whole degree, and r3 as the
    // saved MACL.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ctx.mach = 0x0BADF00D;
        ctx.macl = 0xCAFEBABE;
        EXPECT_EQ(run(c.fn, {{4, c.angle}}), c.result);
        EXPECT_EQ(ctx.r[4], c.r4_after);
        EXPECT_EQ(ctx.r[1], (c.r4_after >> 16) * 4);
        EXPECT_EQ(ctx.r[3], 0xCAFEBABEu);
        EXPECT_EQ(ctx.macl, 0xCAFEBABEu);
        EXPECT_EQ(ctx.mach, 0x0BADF00Du);
    }
}

TEST_F(SineRandomTest, folding_routines_set_the_sign_and_saturate_from_180_up) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 angle, result;
    } const cases[] = {
        {"sine -30", f_0605B344, deg(-30), 0 - value_of(30)},
        {"sine 150", f_0605B344, deg(150), value_of(30)},
        {"sine 90 unfolded", f_0605B344, deg(90), value_of(90)},
        {"sine 180", f_0605B344, deg(180), value_of(0)},
        {"sine 200", f_0605B344, deg(200), value_of(0)},
        {"sine 32767", f_0605B344, deg(32767), value_of(0)},
        {"sine -180", f_0605B344, deg(-180), 0 - value_of(0)},
        {"cosine -60", f_0605B384, deg(-60), value_of(30)},
        {"cosine 120", f_0605B384, deg(120), 0 - value_of(30)},
        {"cosine 90", f_0605B384, deg(90), value_of(0)},
        {"cosine 180", f_0605B384, deg(180), 0 - value_of(90)},
        {"cosine 250", f_0605B384, deg(250), 0 - value_of(90)},
    };
    // Sine of 150 folds to 180 - 150 = 30, and cosine of 120 becomes minus the cosine of 60, which
    // is entry 30. Angles above 180 are held at 180, so sine of 200 reads entry 0 and cosine of
    // 250 gives minus entry 90.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mark_registers();
        ctx.macl = 0x12345678;
        EXPECT_EQ(run(c.fn, {{4, c.angle}}), c.result);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 5; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.macl, 0x12345678u);
    }
}

TEST_F(SineRandomTest, angles_charge_their_blocks_and_the_folding_call_polls) {
    set({.combat = 1});
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 angle, units;
    } const cases[] = {
        {"sine 0-90", f_0605B3CE, deg(10), 23},
        {"cosine 0-90", f_0605B3C8, deg(10), 26},
        {"sine of 10", f_0605B344, deg(10), 33 + 23},
        {"sine of -150: negated, folded", f_0605B344, deg(-150), 10 + 2 + 4 + 4 + 2 + 4 + 3 + 1 + 8 + 23},
        {"sine of 200", f_0605B344, deg(200), 10 + 4 + 3 + 4 + 3 + 8 + 23},
        {"cosine of 10", f_0605B384, deg(10), 34 + 26},
        {"cosine of -120", f_0605B384, deg(-120), 9 + 1 + 5 + 4 + 5 + 4 + 3 + 1 + 8 + 26},
        {"cosine of 180", f_0605B384, deg(180), 9 + 5 + 3 + 4 + 3 + 1 + 8 + 26},
    };
    // The last term of each folding sum is the table routine's own charge, 23 for sine and 26 for
    // cosine, as the first two cases measure it alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        run(c.fn, {{4, c.angle}});
        EXPECT_EQ(charged(), c.units);
    }
    set({});
    // With the combat setting off, the folding routine's call to the table routine is the one tick
    // counted.
    ctx.poll_budget = kBudget;
    run(f_0605B384, {{4, deg(10)}});
    EXPECT_EQ(ticks(), 1);
}

TEST_F(SineRandomTest, generator_steps_by_five_times_plus_0x3573) {
    struct Case {
        u32 seed;
        std::initializer_list<u32> next;
    } const cases[] = {
        {0, {0x00003573, 0x000140B2}},
        {0xFFFFFFFF, {0x0000356E}},
        {0x12345678, {0x12345678u * 5 + 0x3573}},
    };
    // Arithmetic wraps at 32 bits: seed 0xFFFFFFFF acts as -1, so the next value is 0x3573 - 5 =
    // 0x356E.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        mark_registers();
        run(f_0605B918, {{4, c.seed}});
        EXPECT_EQ(ctx.r[0], 0xA5A50000u);
        EXPECT_EQ(ctx.r[3], kRandomSeed);
        EXPECT_EQ(get32(kRandomSeed), c.seed);
        u32 old = c.seed;
        // Each value becomes the next seed; r2 must hold the seed before the step and r3 the one
        // after it.
        for (u32 want : c.next) {
            EXPECT_EQ(run(f_0605B91E, {}), want);
            EXPECT_EQ(ctx.r[3], want);
            EXPECT_EQ(ctx.r[2], old);
            EXPECT_EQ(ctx.r[1], 0x3573u);
            EXPECT_EQ(ctx.r[4], kRandomSeed);
            EXPECT_EQ(ctx.r[5], 0xA5A50005u);
            EXPECT_EQ(get32(kRandomSeed), want);
            old = want;
        }
    }
    // Modulo 4 a step adds 3, so from seed 0 the low two bits count down 3, 2, 1, 0. Packed two
    // bits at a time that is 0xE4 for four steps, and eight steps repeat it.
    run(f_0605B918, {{4, 0}});
    u32 low_bits = 0;
    for (int i = 0; i < 8; i++)
        low_bits = low_bits << 2 | (run(f_0605B91E, {}) & 3);
    EXPECT_EQ(low_bits, 0xE4E4u) << "bits 0-1 run 3, 2, 1, 0";
}

TEST_F(SineRandomTest, generator_charges_without_polling) {
    set({.combat = 1});
    run(f_0605B91E, {});
    run(f_0605B918, {{4, 1}});
    EXPECT_EQ(charged(), 15u + 6u);
    set({});
    ctx.poll_budget = kBudget;
    run(f_0605B91E, {});
    EXPECT_EQ(ticks(), 0);
}

} // namespace
