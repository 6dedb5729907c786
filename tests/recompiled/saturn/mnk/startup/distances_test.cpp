// Distances, the integer square root, the squared 2D length and the colour
// blend: worked examples, floor(sqrt) against a reference, the difference
// words left in vector_scratch, registers left and the middle tier's units.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "recompiled/saturn/mnk/startup/distances.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;

// Calls the distance, root and blend routines directly with points and colours in work RAM, then
// checks results, leftover registers and time. The distance routines take differences into three
// scratch words, square and sum them, and pass the sum to the integer root, so the tests cover the
// parts first and then the totals. Time is compared in units finer than a tick. Register checks
// matter here because leftovers in r1 to r7 are part of the expected behaviour.
constexpr u32 kA = 0x06020000, kB = 0x06020010;
constexpr u32 kScratch = 0x060045CC;

// Rounds down, so -0.5 becomes 0xFFFF8000, whose upper word is -1. The step through i32 is needed
// because converting a negative double straight to an unsigned type is undefined.
constexpr u32 fx(double v) {
    return u32(i32(std::floor(v * 65536)));
}
void put_point(u32 at, double x, double y, double z) {
    put32(at, fx(x));
    put32(at + 4, fx(y));
    put32(at + 8, fx(z));
}

class Distances : public MnkTest {
  protected:
    // Checks the stack against the fixed kStack, so a test must not move r15 before calling.
    void run(SH2Fn f) {
        ctx.pr = kReturn;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    // A tick is 15 units, and the units not yet making up a whole tick are added: 54 units show as
    // 3 ticks and 9 pending.
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
    u32 root(u32 n) {
        ctx.r[4] = n;
        run(p_mnk::f_0600440C);
        return ctx.r[0];
    }
};

// r1 keeps the remainder n - root * root: 15 gives root 3 and rest 6. The largest input leaves
// 131070, twice its root of 65535, which is the greatest rest a root can have.
TEST_F(Distances, integer_square_root_examples_and_registers) {
    struct Case {
        u32 n, root, rest;
    };
    const Case cases[] = {{1, 1, 0},
                          {15, 3, 6},
                          {16, 4, 0},
                          {0x80000000, 46340, 0x80000000u - 46340u * 46340u},
                          {0xFFFFFFFF, 65535, 131070}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(root(c.n), c.root);
        EXPECT_EQ(ctx.r[1], c.rest);
        EXPECT_EQ(ctx.r[6], c.root);
        EXPECT_EQ(ctx.r[7], 2 * c.root);
        EXPECT_EQ(ctx.r[2], 0u);
        EXPECT_EQ(ctx.r[3], 0u);
        EXPECT_EQ(ctx.r[4], 0u);
        EXPECT_EQ(ctx.t, 1u);
    }
    // An input of 0 returns without touching r6 and r7, so markers placed there must survive.
    ctx.r[6] = 0x66;
    ctx.r[7] = 0x77;
    EXPECT_EQ(root(0), 0u);
    EXPECT_EQ(ctx.r[6], 0x66u);
    EXPECT_EQ(ctx.r[7], 0x77u);
}

TEST_F(Distances, integer_square_root_is_floor_sqrt_on_random_inputs) {
    std::mt19937 rng(25);
    for (int i = 0; i < 2000; i++) {
        // The first thousand inputs span the full range; the rest are shifted right by 0 to 31
        // bits so that small numbers occur as well. The fixed seed makes a failure repeatable.
        const u32 n = i < 1000 ? u32(rng()) : u32(rng()) >> (rng() % 32);
        // The floating-point root is only a first guess, corrected by the two loops. u64 is needed
        // because for s = 65535 the square of s + 1 is 2^32, which would wrap to 0 in 32 bits.
        u64 s = u64(std::sqrt(double(n)));
        while (s * s > n)
            s--;
        while ((s + 1) * (s + 1) <= n)
            s++;
        ASSERT_EQ(root(n), u32(s)) << n;
    }
}

// A root bit of 1 costs 3 and a bit of 0 costs 4. The input 4 has 14 leading zero pairs, then 01
// and 00; its root is binary 10, so the second pair takes the 4, and the total is 236.
TEST_F(Distances, integer_square_root_units_by_pairs) {
    struct Case {
        u32 n, units;
    };
    // 3 on entry, 13 per leading zero pair, 5 to start, per root pair 4 (not
    // the first), 7, 3 or 4, and 5; 3 to return.
    const Case cases[] = {
        {0, 3 + 16 * 13 + 3},
        {1, 3 + 15 * 13 + 8 + 5 + 7 + 3 + 5 + 3},
        {2, 3 + 15 * 13 + 8 + 5 + 7 + 3 + 5 + 3},
        {4, 3 + 14 * 13 + 8 + 5 + (7 + 3 + 5) + (4 + 7 + 4 + 5) + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        SetUp();
        set({0, 1, 0, 0, 0});
        root(c.n);
        EXPECT_EQ(units(), c.units);
    }
}

// The scratch words are B minus A, cut to 16 bits. From -20000 to 20000 the difference 40000 wraps
// to -25536, so the distance comes out as 25536.
TEST_F(Distances, distances_between_16_16_points) {
    struct Case {
        const char* name;
        double a[3], b[3];
        u32 whole;    // f_060044B6
        u16 words[3]; // vector_scratch afterwards
    };
    const Case cases[] = {
        {"3-4-5", {0, 0, 0}, {3.0, 4.0, 0}, 5, {3, 4, 0}},
        {"fractions cut before squaring", {0, 0, 0}, {3.5, 4.5, 0}, 5, {3, 4, 0}},
        {"a negative half is -1", {0, 0, 0}, {-0.5, 0, 0}, 1, {0xFFFF, 0, 0}},
        {"difference words wrap", {-20000.0, 0, 0}, {20000.0, 0, 0}, 25536, {u16(-25536), 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_point(kA, c.a[0], c.a[1], c.a[2]);
        put_point(kB, c.b[0], c.b[1], c.b[2]);
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        run(p_mnk::f_060044B6);
        EXPECT_EQ(ctx.r[0], c.whole);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(get16(kScratch + 2 * k), c.words[k]) << k;
        // Both pointers are loaded again because the first call has moved r4 and reused r5.
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        run(p_mnk::f_060044A6);
        // This routine returns the same whole distance in 16.16 form, with a zero fraction.
        EXPECT_EQ(ctx.r[0], c.whole << 16);
    }
}

// The differences are 3, 4 and 12. r4 ends past A's three longs, r5 and r6 past the three scratch
// words, and r3 holds the last coordinate read from A. MACH and MACL are kept in r1 and r2 and put
// back.
TEST_F(Distances, squared_differences_leave_their_registers) {
    put_point(kA, 1.0, 2.0, -3.0);
    put_point(kB, 4.0, 6.0, 9.0);
    ctx.mach = 0x1234;
    ctx.macl = 0x5678;
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(p_mnk::f_060044C2);
    EXPECT_EQ(ctx.r[0], 9u + 16 + 144);
    EXPECT_EQ(ctx.r[4], kA + 12);
    EXPECT_EQ(ctx.r[5], 0x060045D2u);
    EXPECT_EQ(ctx.r[6], 0x060045D2u);
    EXPECT_EQ(ctx.r[3], fx(-3.0));
    EXPECT_EQ(ctx.r[1], 0x1234u);
    EXPECT_EQ(ctx.r[2], 0x5678u);
    EXPECT_EQ(ctx.mach, 0x1234u);
    EXPECT_EQ(ctx.macl, 0x5678u);

    // The plane form stops after two coordinates, so r4 advances by 8 and r5 ends at the third
    // scratch word.
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(p_mnk::f_06004508);
    EXPECT_EQ(ctx.r[0], 9u + 16);
    EXPECT_EQ(ctx.r[4], kA + 8);
    EXPECT_EQ(ctx.r[5], 0x060045D0u);
    EXPECT_EQ(ctx.r[3], fx(2.0));
}

// The z values 100 and -7 are ignored by the plane distance. The mixed routines read A as 16-bit
// integers and B as 16.16: 3.75 counts as 3, so z adds nothing and 3, 4 gives 5.
TEST_F(Distances, plane_and_mixed_distances) {
    put_point(kA, 0, 0, 100.0);
    put_point(kB, 3.0, 4.0, -7.0);
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(p_mnk::f_060044FC);
    EXPECT_EQ(ctx.r[0], 5u);

    put_words(kA, {1, 2, 3});
    put_point(kB, 4.0, 6.0, 3.75);
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(p_mnk::f_06004460);
    EXPECT_EQ(ctx.r[0], 5u);

    // The word 0xFFFD is read as -3, making the z difference 6 and its square 36; r3 shows the
    // sign extension.
    put_words(kA, {1, 2, 0xFFFD});
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(p_mnk::f_0600446C);
    EXPECT_EQ(ctx.r[0], 9u + 16 + 36);
    EXPECT_EQ(ctx.r[3], 0xFFFFFFFDu);
    EXPECT_EQ(ctx.r[4], kA + 6);
    EXPECT_EQ(ctx.r[6], 0x060045D2u);
}

TEST_F(Distances, middle_tier_totals) {
    struct Case {
        const char* name;
        SH2Fn routine;
        u32 units;
    };
    // Points 3-4-5 apart: the root of 25 costs its own blocks.
    SetUp();
    set({0, 1, 0, 0, 0});
    // The root's cost depends on its input, so it is measured for 25 and added to the fixed costs
    // below instead of being written as a number.
    const u32 root25 = [this] {
        root(25);
        return units();
    }();
    const Case cases[] = {
        {"differences", p_mnk::f_060044C2, 54},
        {"plane differences", p_mnk::f_06004508, 40},
        {"whole distance", p_mnk::f_060044B6, 12 + 54 + root25},
        {"16.16 distance", p_mnk::f_060044A6, 15 + 54 + root25},
        {"plane distance", p_mnk::f_060044FC, 12 + 40 + root25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set({0, 1, 0, 0, 0});
        put_point(kA, 0, 0, 0);
        put_point(kB, 3.0, 4.0, 0);
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        run(c.routine);
        EXPECT_EQ(units(), c.units);
    }
}

// The result is 16.16 too: -2 and 0.25 give 4 + 0.0625, which is 0x00041000.
TEST_F(Distances, squared_2d_length) {
    struct Case {
        double x, y;
        u32 result;
    };
    const Case cases[] = {{3.0, 4.0, 0x00190000}, {0.5, 0, 0x00004000}, {-2.0, 0.25, 0x00041000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        set({0, 1, 0, 0, 0});
        put32(kA, fx(c.x));
        put32(kA + 4, fx(c.y));
        // Different values in MACH and MACL let the checks below tell which one ends up in r1, r2
        // and both halves.
        ctx.mach = 0xCAFE;
        ctx.macl = 0xBEEF;
        ctx.r[4] = kA;
        run(p_mnk::f_06004552);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[4], kA + 8);
        EXPECT_EQ(ctx.r[1], 0xCAFEu);
        EXPECT_EQ(ctx.r[2], 0xCAFEu);
        EXPECT_EQ(ctx.mach, 0xCAFEu);
        EXPECT_EQ(ctx.macl, 0xCAFEu); // the caller's MACH, not its MACL
        EXPECT_EQ(units(), 17u);
    }
}

// Each 5-bit field moves from A toward B by weight / 32 of the difference. White to black at 16
// gives 16 in the lowest field but 15 in the others: the lowest loses the half from its step of
// 15.5, while the upper ones keep it until the mask cuts the result.
TEST_F(Distances, colour_blend) {
    struct Case {
        const char* name;
        u16 a, b, weight, result;
        u32 units;
    };
    // 39 for the blend itself, 7 + 11 per growing field, 7 + 12 per shrinking field.
    const Case cases[] = {
        {"weight 0 gives A without bit 15", 0x8123, 0x7FFF, 0, 0x0123, 39 + 3 * 18},
        {"weight 32 gives B without bit 15", 0x0123, 0xFFFF, 32, 0x7FFF, 39 + 3 * 18},
        {"white toward black, half", 0x7FFF, 0x0000, 16, 0x3DF0, 39 + 3 * 19},
        {"black toward white, half", 0x0000, 0x7FFF, 16, 0x3DEF, 39 + 3 * 18},
        {"red down a quarter", 0x801F, 0x8000, 8, 0x0018, 39 + 19 + 18 + 18},
        {"equal colours stay", 0x1234, 0x1234, 20, 0x1234, 39 + 3 * 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set({0, 1, 0, 0, 0});
        put16(kA, c.a);
        put16(kB, c.b);
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        ctx.r[6] = c.weight;
        ctx.mach = 0x4D4D;
        run(p_mnk::f_0600456A);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[3], c.result);
        // The mask left in r7 is that of the highest field, so that field is blended last and r1
        // still holds its result.
        EXPECT_EQ(ctx.r[7], 0x7C00u);
        EXPECT_EQ(ctx.r[1], u32(c.result & 0x7C00));
        EXPECT_EQ(ctx.mach, 0x4D4Du);
        EXPECT_EQ(units(), c.units);
    }
}

// r1 and r2 bring in the two field values, r6 the weight and r7 the mask. 0x3E0 * 16 is 0x3E00;
// shifted right by 5 it is the step 0x1F0 left in r2, and 0x3E0 - 0x1F0 under the mask gives 0x1E0
// in r1.
TEST_F(Distances, one_field_leaves_step_and_product) {
    ctx.r[1] = 0x03E0;
    ctx.r[2] = 0x0000;
    ctx.r[6] = 16;
    ctx.r[7] = 0x03E0;
    run(p_mnk::f_0600459C);
    EXPECT_EQ(ctx.r[1], 0x01E0u);
    EXPECT_EQ(ctx.r[2], 0x01F0u);
    EXPECT_EQ(ctx.macl, 0x3E00u);
    EXPECT_EQ(ctx.t, 0u); // bit 4 of 0x3E00
    ctx.r[1] = 0;
    ctx.r[2] = 0x1F;
    ctx.r[6] = 17;
    ctx.r[7] = 0x1F;
    run(p_mnk::f_0600459C);
    EXPECT_EQ(ctx.macl, 31u * 17);
    // T holds the last bit shifted out of the product, bit 4. Here 31 * 17 = 527, and 527 >> 4 is
    // 32, so the bit is 0.
    EXPECT_EQ(ctx.t, ((31u * 17) >> 4) & 1);
}

} // namespace
