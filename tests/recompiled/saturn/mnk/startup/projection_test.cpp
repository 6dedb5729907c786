// The fixed-point kit: projection, multiply-divide, vector scaling, the factor
// table, steps toward zero, the cosine of the lock-on cone and the vector
// length with its square-root core; registers left, divider state and the
// middle tier's units.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "recompiled/saturn/mnk/startup/projection.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;

// The vectors are three longs, 12 bytes, so 16 bytes of spacing keeps them from overlapping.
constexpr u32 kA = 0x06020000, kB = 0x06020010, kC = 0x06020020;
// The divider's control register; bit 0 is the overflow flag, which stays set until it is written
// back to zero.
constexpr u32 kDvcr = 0xFFFFFF08;

// Converts to 16.16 fixed point, cutting toward zero: 0.5 becomes 0x00008000 and -2.0 becomes
// 0xFFFE0000.
constexpr u32 fx(double v) {
    return u32(i32(v * 65536));
}
void put_vector(u32 at, u32 x, u32 y, u32 z) {
    put32(at, x);
    put32(at + 4, y);
    put32(at + 8, z);
}

class Projection : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        // Clears the overflow flag, so a set flag after a call comes from that call.
        st32(kDvcr, 0);
    }
    // Calls a routine with arguments already placed in ctx, then checks that it returned through
    // PR with the stack pointer where it started.
    void run(SH2Fn f) {
        ctx.pr = kReturn;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    // Middle-tier units charged (combat on the master).
    u32 units() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

// floor(sqrt(v)) for a 64-bit v.
u64 isqrt64(u64 v) {
    // A double holds 53 bits, so the estimate for a large v can be off by a little; the two loops
    // correct it down and then up to the exact floor.
    u64 s = u64(std::sqrt(double(v)));
    while (s * s > v)
        s--;
    while ((s + 1) * (s + 1) <= v)
        s++;
    return s;
}

TEST_F(Projection, projection_worked_examples) {
    struct Case {
        double x, y, z;
        u16 sx, sy;
    };
    // Each coordinate is ((v >> 8) * (2^32 / z)) >> 16, about 256 * v / z. For x = 100 and z = 200
    // the reciprocal is 327, and 25600 * 327 >> 16 gives 127, not 128, because the reciprocal was
    // cut. The same magnitude negative rounds down to -128, stored as 0xFF80.
    const Case cases[] = {
        {1.0, 1.0, 1.0, 256, 256},
        {160.0, 120.0, 256.0, 160, 120},
        {100.0, -100.0, 200.0, 127, 0xFF80},
        {-1.0, 0.5, 2.0, 0xFF80, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        set({0, 1, 0, 0, 0});
        put_vector(kA, fx(c.x), fx(c.y), fx(c.z));
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        // Marker values: the projection multiplies, but has to hand MACH, MACL and T back as it
        // found them.
        ctx.mach = 0x11111111;
        ctx.macl = 0x22222222;
        ctx.t = 1;
        run(p_mnk::f_060040F8);
        EXPECT_EQ(get16(kB), c.sx);
        EXPECT_EQ(get16(kB + 2), c.sy);
        // r0 and r3 hold the second coordinate zero-extended, so -128 reads as 0x0000FF80 and a
        // caller must extend the sign itself.
        EXPECT_EQ(ctx.r[0], c.sy);
        EXPECT_EQ(ctx.r[3], c.sy);
        EXPECT_EQ(ctx.r[2], u32(i32(fx(c.x)) >> 8));
        EXPECT_EQ(ctx.r[4], u32(i32(fx(c.y)) >> 8));
        EXPECT_EQ(ctx.r[1], u32(i32((i64(1) << 32) / i32(fx(c.z)))));
        EXPECT_EQ(ctx.mach, 0x11111111u);
        EXPECT_EQ(ctx.macl, 0x22222222u);
        EXPECT_EQ(ctx.t, 1u);
        // The same cost for each row shows that neither signs nor magnitudes change the path
        // taken.
        EXPECT_EQ(units(), 69u);
    }
}

TEST_F(Projection, projection_of_a_point_at_depth_0_uses_the_overflow_quotient) {
    put_vector(kA, fx(0.5), 0, 0);
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    run(p_mnk::f_060040F8);
    EXPECT_EQ(ctx.r[1], 0x7FFFFFFFu);
    EXPECT_EQ(ld32(kDvcr) & 1, 1u);
    // The overflow quotient is still multiplied as usual: 0x7FFFFFFF * 0x80 >> 16 is 0x003FFFFF,
    // and the stored low half is 0xFFFF. The routine does not treat depth 0 as a case of its own.
    EXPECT_EQ(get16(kB), u16((i64(0x7FFFFFFF) * (fx(0.5) >> 8)) >> 16));
}

TEST_F(Projection, multiply_divide) {
    struct Case {
        u32 r4, r5, r6, quotient, dvcr;
    };
    // The result is r4 * r5 / r6 with r5 and r6 taken as signed 16-bit values. 0xFFFF therefore
    // counts as -1, and 0x00010000 * -1 / 2 gives 0xFFFF8000. With a zero divisor the sign of the
    // product picks the limit, 0x7FFFFFFF or 0x80000000, and the overflow flag is set.
    const Case cases[] = {
        {0x00010000, 3, 2, 0x00018000, 0},
        {0x00010000, 0x00010003, 2, 0x00018000, 0}, // only the low half of the ratio counts
        {0xFFFF0000, 3, 2, 0xFFFE8000, 0},
        {0x00010000, 0xFFFF, 2, 0xFFFF8000, 0},
        {0x00010000, 3, 0, 0x7FFFFFFF, 1},
        {0xFFFF0000, 3, 0, 0x80000000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r5);
        SetUp();
        set({0, 1, 0, 0, 0});
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        ctx.mach = 0x0BADF00D;
        ctx.macl = 0x12345678;
        run(p_mnk::f_0600417C);
        EXPECT_EQ(ctx.r[0], c.quotient);
        EXPECT_EQ(ctx.r[5], u32(i32(i16(c.r5))));
        EXPECT_EQ(ctx.r[6], u32(i32(i16(c.r6))));
        const i64 product = i64(i32(c.r4)) * i16(c.r5);
        EXPECT_EQ(ctx.r[1], u32(u64(product)));
        // r2 and r7 are where the caller's MACH and MACL were kept during the multiplication,
        // which is why these two registers are lost to the caller.
        EXPECT_EQ(ctx.r[2], 0x0BADF00Du);
        EXPECT_EQ(ctx.r[7], 0x12345678u);
        EXPECT_EQ(ctx.mach, 0x0BADF00Du);
        EXPECT_EQ(ctx.macl, 0x12345678u);
        EXPECT_EQ(ld32(kDvcr) & 1, c.dvcr);
        EXPECT_EQ(units(), 27u);
    }
}

TEST_F(Projection, vector_times_ratio) {
    struct Case {
        const char* name;
        u32 r5, r6;
        double x, y, z; // after
        u32 dvcr;       // DVCR afterwards (set to 3 before)
        u32 r0, t, units;
    };
    // The early exits show the order of the tests: r5 is checked before DVCR is cleared and r6
    // after it. A full pass costs 48 units of its own plus 27 for each of three multiply-divides,
    // 129 in total, and leaves the last component in r0.
    const Case cases[] = {
        {"r5 = 0 leaves the vector and DVCR", 0, 2, 1.0, -2.0, 3.0, 3, 0xFFFFFF00, 1, 15},
        {"r6 = 0 leaves the vector but clears DVCR", 3, 0, 1.0, -2.0, 3.0, 0, 0xFFFFFF00, 1, 21},
        {"r5 = r6 keeps each component", 3, 3, 1.0, -2.0, 3.0, 0, fx(3.0), 0, 48 + 3 * 27},
        {"three halves", 3, 2, 1.5, -3.0, 4.5, 0, fx(4.5), 0, 48 + 3 * 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set({0, 1, 0, 0, 0});
        // A non-zero start value separates a DVCR that was left alone, 3, from one that was
        // cleared, 0.
        st32(kDvcr, 3);
        put_vector(kA, fx(1.0), fx(-2.0), fx(3.0));
        ctx.r[4] = kA;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        ctx.r[7] = 0x77;
        run(p_mnk::f_0600414C);
        EXPECT_EQ(get32(kA), fx(c.x));
        EXPECT_EQ(get32(kA + 4), fx(c.y));
        EXPECT_EQ(get32(kA + 8), fx(c.z));
        EXPECT_EQ(ld32(kDvcr), c.dvcr);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.t, c.t);
        // T tells the two exits apart: it is set when the vector was left unscaled, and clear
        // after a full pass, where r3 still points at the third component.
        if (c.t) {
            EXPECT_EQ(ctx.r[7], 0u);
        } else {
            EXPECT_EQ(ctx.r[3], kA + 8);
        }
        EXPECT_EQ(units(), c.units);
    }
}

TEST_F(Projection, factor_lookup_clamps_the_index) {
    for (u32 i = 0; i < 90; i++)
        put32(0x060041B4 + 4 * i, 0x10000 + i);
    struct Case {
        u32 index, entry, t, units;
    };
    // The index is compared unsigned, so 0xFFFFFFFF is past the end and takes entry 89, not a
    // position before the table. Clamping costs one more unit.
    const Case cases[] = {{0, 0, 1, 13}, {89, 89, 1, 13}, {90, 89, 0, 14}, {0xFFFFFFFF, 89, 0, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        set({0, 1, 0, 0, 0});
        // This loop does not call SetUp, so the poll budget is refilled here to keep the charge of
        // one case out of the next.
        ctx.poll_budget = kBudget;
        ctx.r[4] = c.index;
        run(p_mnk::f_0600419C);
        EXPECT_EQ(ctx.r[0], 0x10000 + c.entry);
        EXPECT_EQ(ctx.r[1], 0x060041B4u);
        EXPECT_EQ(ctx.r[3], 90u);
        EXPECT_EQ(ctx.r[4], 4 * c.entry);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(units(), c.units);
    }
}

TEST_F(Projection, steps_toward_zero) {
    struct Case {
        const char* name;
        u32 v[3], s[3], want[3];
        u32 units;
    };
    // Per value: 0 costs 18; a zero step 23; a value stepped or kept 34, one zeroed 32.
    const Case cases[] = {
        {"negative steps, positive kept, zero skipped",
         {u32(-5), 5, 0},
         {2, 2, 2},
         {u32(-3), 5, 0},
         5 + 34 + 34 + 18},
        {"negative past zero stops at zero", {u32(-1), 0, 0}, {2, 2, 2}, {0, 0, 0}, 5 + 32 + 18 + 18},
        {"wrap past the largest value zeroes", {0x7FFFFFFF, 7, 9}, {1, 2, 0}, {0, 7, 9}, 5 + 32 + 34 + 23},
    };
    // The third row begins with 0x7FFFFFFF + 1, which wraps to a negative number, and that change
    // of sign stores zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set({0, 1, 0, 0, 0});
        put_vector(kA, c.v[0], c.v[1], c.v[2]);
        put_vector(kB, c.s[0], c.s[1], c.s[2]);
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        run(p_mnk::f_06004320);
        const u32 got[3] = {get32(kA), get32(kA + 4), get32(kA + 8)};
        EXPECT_EQ(got[0], c.want[0]);
        EXPECT_EQ(got[1], c.want[1]);
        EXPECT_EQ(got[2], c.want[2]);
        // r0 is the three results ORed together, so it is zero exactly when the whole vector has
        // reached zero.
        EXPECT_EQ(ctx.r[0], c.want[0] | c.want[1] | c.want[2]);
        EXPECT_EQ(ctx.r[6], ctx.r[0]);
        EXPECT_EQ(ctx.r[1], c.s[2]);
        EXPECT_EQ(ctx.r[2], 0u);
        EXPECT_EQ(ctx.r[3], 0u);
        EXPECT_EQ(ctx.r[4], kA + 12);
        EXPECT_EQ(ctx.r[5], kB + 12);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(units(), c.units);
    }
}

TEST_F(Projection, vector_length_examples) {
    struct Case {
        double x, y, z;
        u32 length;
    };
    // Only the whole part of the squared length goes into the root. Three halves give 0.75, whose
    // whole part is 0, so the length is 0 and not 0.866. Three ones give 3, and the root of 3 is
    // 0x0001BB67 in 16.16.
    const Case cases[] = {
        {3.0, 4.0, 0, 0x00050000}, {0.5, 0.5, 0.5, 0},          {1.0, 1.0, 1.0, 0x0001BB67},
        {100.0, 0, 0, 0x00640000}, {-3.0, 0, -4.0, 0x00050000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        put_vector(kA, fx(c.x), fx(c.y), fx(c.z));
        ctx.r[4] = kA;
        ctx.mach = 0xAAAA5555;
        ctx.macl = 0x5555AAAA;
        for (u32 k = 8; k <= 14; k++)
            ctx.r[k] = 0x100 + k;
        run(p_mnk::f_06004536);
        EXPECT_EQ(ctx.r[0], c.length);
        EXPECT_EQ(ctx.mach, 0xAAAA5555u);
        EXPECT_EQ(ctx.macl, 0x5555AAAAu);
        for (u32 k = 8; k <= 14; k++)
            EXPECT_EQ(ctx.r[k], 0x100 + k);
        EXPECT_EQ(ld32(0xFFFFFF0C), 0u);
    }
}

// A vector whose squared length has exactly n as its whole part (MACH).
void put_length_input(u32 n) {
    // Without the + 1 the square would fall short of n << 32 whenever the root is not exact,
    // leaving n - 1 as the whole part. For n = 1 this gives 65537, whose square is 2^32 + 131073,
    // with a high word of 1.
    const u64 x = isqrt64(u64(n) << 32) + 1;
    put_vector(kA, u32(x), 0, 0);
}

TEST_F(Projection, square_root_core_is_floor_sqrt_up_to_its_limit) {
    // The fixed seed draws the same inputs on every run, so a failing value can be reproduced.
    std::mt19937 rng(7);
    // Small values, both sides of 65536, and 0x1FFFFFFE, the largest input for which the floor
    // root is expected.
    std::vector<u32> inputs = {1, 2, 3, 65534, 65535, 65536, 0x1FFFFFFE};
    for (int i = 0; i < 300; i++)
        inputs.push_back(1 + rng() % 0x1FFFFFFE);
    // Draws over the full range seldom fall this low, so small inputs get a hundred of their own.
    for (int i = 0; i < 100; i++)
        inputs.push_back(1 + rng() % 200000);
    for (u32 n : inputs) {
        SCOPED_TRACE(n);
        put_length_input(n);
        ctx.r[4] = kA;
        ctx.poll_budget = kBudget;
        run(p_mnk::f_06004536);
        // The root of n shifted up by 32 bits is the root of n in 16.16, since the shift halves to
        // 16 bits.
        const u64 root = isqrt64(u64(n) << 32);
        ASSERT_EQ(ctx.r[0], u32(root));
        EXPECT_EQ(ctx.r[4], n);
        EXPECT_EQ(ctx.r[2], ctx.r[0]);
        EXPECT_EQ(ctx.r[5], ctx.r[0]);
        EXPECT_EQ(ctx.r[6], ctx.r[0]);
        EXPECT_EQ(ctx.r[3], 0u);
        EXPECT_EQ(ctx.r[7], 2u);
        EXPECT_EQ(ctx.t, 1u);
    }
}

TEST_F(Projection, square_root_core_past_its_limit_and_below_one) {
    struct Case {
        u32 n;
        u32 root;
    };
    // One past the limit the result is no longer the floor root but the fixed sum 0x5FFFFFFE. For
    // zero the core returns zero.
    const Case cases[] = {
        {0x1FFFFFFF, 0x20000000 + 2 * 0x1FFFFFFFu},
        {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        if (c.n)
            put_length_input(c.n);
        else
            put_vector(kA, 0, 0, 0);
        ctx.r[4] = kA;
        run(p_mnk::f_06004536);
        EXPECT_EQ(ctx.r[0], c.root);
    }
    // A sum whose whole part has its top bit set reads as a negative N.
    put_vector(kA, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF);
    ctx.r[4] = kA;
    run(p_mnk::f_06004536);
    // The three squares add up to a whole part of 0xBFFFFFFD, which is negative as a signed long,
    // and the answer is then -1.0 in 16.16.
    EXPECT_EQ(ctx.r[0], 0xFFFF0000u);
}

TEST_F(Projection, length_of_zero_charges_entry_core_set_up_and_return) {
    set({0, 1, 0, 0, 0});
    put_vector(kA, 0, 0, 0);
    ctx.r[4] = kA;
    run(p_mnk::f_06004536);
    // The parts add up to 107 units, the cost of a zero length, which the cosine test below counts
    // twice.
    EXPECT_EQ(units(), 22u + 3 + 28 + 22 + 3 + 3 + 26);
}

TEST_F(Projection, cosine_of_the_lock_on_cone) {
    struct Case {
        const char* name;
        double qx, qy, qz;
        u32 cosine;
    };
    // The cosine is 16.16: 0xB504 is about 0.7071 and 0xFFFF0000 is -1. When both points are the
    // same the second length is zero, and the result is the divider's overflow limit, so a caller
    // sees a value far above 1.0.
    const Case cases[] = {
        {"45 degrees", 100.0, 100.0, 0, 0xB504}, {"along", 50.0, 0, 0, 0x00010000},
        {"opposite", -100.0, 0, 0, 0xFFFF0000},  {"perpendicular", 0, 100.0, 0, 0},
        {"same point", 0, 0, 0, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_vector(kA, fx(100.0), 0, 0);
        // The first point is away from the origin, so the rows come out right only if it is
        // subtracted from the second point before the angle is taken.
        put_vector(kB, fx(10.0), fx(-5.0), fx(2.0));
        put_vector(kC, fx(10.0 + c.qx), fx(-5.0 + c.qy), fx(2.0 + c.qz));
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        ctx.r[6] = kC;
        for (u32 k = 8; k <= 14; k++)
            ctx.r[k] = 0x200 + k;
        ctx.pr = kReturn;
        p_mnk::f_06004360(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.r[0], c.cosine);
        for (u32 k = 8; k <= 14; k++)
            EXPECT_EQ(ctx.r[k], 0x200 + k);
        // The difference between the two points is left in three longs at a fixed address, so a
        // later call overwrites it.
        EXPECT_EQ(get32(0x060045CC), fx(c.qx));
        EXPECT_EQ(get32(0x060045D0), fx(c.qy));
        EXPECT_EQ(get32(0x060045D4), fx(c.qz));
    }
}

TEST_F(Projection, cosine_charges_its_own_blocks_around_two_lengths) {
    set({0, 1, 0, 0, 0});
    put_vector(kA, 0, 0, 0);
    put_vector(kB, 0, 0, 0);
    put_vector(kC, 0, 0, 0);
    ctx.r[4] = kA;
    ctx.r[5] = kB;
    ctx.r[6] = kC;
    run(p_mnk::f_06004360);
    const u32 zero_length = 22 + 3 + 28 + 22 + 3 + 3 + 26;
    // Zero vectors give both lengths the known cost of 107 units, leaving 34 + 24 + 20 + 4 + 26 +
    // 20 = 128 for the routine itself and 342 in total.
    EXPECT_EQ(units(), 34u + 24 + 20 + 4 + 26 + 20 + 2 * zero_length);
}

TEST_F(Projection, branch_tier_polls_once_per_call) {
    put_vector(kA, fx(1.0), fx(-2.0), fx(3.0));
    ctx.r[4] = kA;
    ctx.r[5] = 3;
    ctx.r[6] = 2;
    run(p_mnk::f_0600414C);
    // One tick for each component's multiply-divide call. Both ratio terms have to be non-zero
    // here, since a zero would leave before the first call.
    EXPECT_EQ(ticks(), 3);
}

} // namespace
