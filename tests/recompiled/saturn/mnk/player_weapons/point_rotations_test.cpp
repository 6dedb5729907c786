// Full-precision turns about one axis, and the three-axis turns in both
// precisions: the products' rounding, the signs of each axis, the count and
// angle widths, and the cyclic order from the first axis.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Points lie here as records of three 32-bit longs x, y, z, so record j starts at kPoints + 12 *
// j.
constexpr u32 kPoints = 0x06030000;
constexpr u32 kMultiply = weapon_entry::kFixedMultiply;

// The 16.16 multiply: the exact product rounded down.
u32 m(u32 a, u32 f) {
    // The unsigned shift still gives the floor, because only bits 16 to 47 of the product survive
    // the cast. With f = 0x8000, a = 1 gives 0 while a = 0xFFFFFFFF gives 0xFFFFFFFF. Products
    // beyond the 16.16 range wrap.
    return u32(u64(i64(i32(a)) * i64(i32(f))) >> 16);
}
// Takes only the signed high half of the coordinate, times the full 16.16 factor, so the result is
// 16.16 again. For a = 0xFFFF8000 the high half is -1, and a factor of 1.0 gives 0xFFFF0000.
u32 whole_m(u32 a, u32 f) {
    return u32(i32(i16(a >> 16))) * f;
}

class PointRotations : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        // 320 entries cover the 256 sines plus the further 64 that the cosine of angle 255
        // reaches. Neighbouring entries differ, so a wrong index shows up in the results.
        for (u32 a = 0; a < 320; a++)
            put16(kDirectionXTable + 2 * a, u16(i16(i32(a) * 3 - 500)));
        // Must follow the loop, which would otherwise overwrite it. An entry of 256 becomes
        // 0x10000, or 1.0, once shifted left by 8.
        angle_factors(0, 0, 256); // angle 0: the identity
    }
    // Writes the table words of angle a (the cosine sits a quarter turn on).
    static void angle_factors(u32 a, i32 s, i32 c) {
        put16(kDirectionXTable + 2 * a, u16(i16(s)));
        // The cosine of angle a shares its word with the sine of a + 64, so this changes that
        // angle too. The identity at angle 0 therefore makes the sine of 0x40 equal to 1.0.
        put16(kDirectionYTable + 2 * a, u16(i16(c)));
    }
    // Sign-extends the table word and scales it from 1/256 units to 16.16. Angle 0x34 is entry 52,
    // which holds 52 * 3 - 500 = -344, giving -1.34375.
    static u32 sine(u32 a) { return u32(i32(i16(get16(kDirectionXTable + 2 * (a & 0xFF))))) << 8; }
    static u32 cosine(u32 a) { return u32(i32(i16(get16(kDirectionYTable + 2 * (a & 0xFF))))) << 8; }
    static void point(u32 j, u32 x, u32 y, u32 z) {
        put32(kPoints + 12 * j, x);
        put32(kPoints + 12 * j + 4, y);
        put32(kPoints + 12 * j + 8, z);
    }
    static u32 coord(u32 j, u32 axis) { return get32(kPoints + 12 * j + 4 * axis); }
    // The game's step about one axis on a point given as three longs.
    static void step(u32 (&p)[3], int axis, u32 s, u32 c, bool whole) {
        const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
        auto mul = whole ? whole_m : m;
        // Both old coordinates are copied first, since each new one is built from the two of them.
        const u32 a = p[u], b = p[v];
        if (axis == 2) {
            p[u] = mul(a, c) - mul(b, s);
            p[v] = mul(b, c) + mul(a, s);
        } else {
            p[u] = mul(a, c) + mul(b, s);
            // The finished product is negated, not the coordinate before multiplying; with
            // rounding down the two can differ by one unit.
            p[v] = mul(b, c) + (0 - mul(a, s));
        }
    }
    // Runs a three-axis turn. The angles and count go in registers; the first axis is pushed
    // before the point address, so the address ends up on top of the stack.
    void three(SH2Fn fn, u32 ax, u32 ay, u32 az, u32 count, u32 first) {
        push(ctx, first);
        push(ctx, kPoints);
        ctx.r[4] = ax;
        ctx.r[5] = ay;
        ctx.r[6] = az;
        ctx.r[7] = count;
        // Marks r8 to r14 with distinct values, to prove below that the routine restores them.
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        ctx.pr = kReturn;
        ctx.macl = 0x5EED5EED;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 8) << "the caller removes the arguments";
        EXPECT_EQ(ctx.macl, 0x5EED5EEDu);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i);
        ctx.r[15] = kStack;
    }
};

TEST_F(PointRotations, single_axis_turns_round_each_product_down) {
    struct Case {
        const char* name;
        SH2Fn fn;
        int axis;
    } cases[] = {{"x", f_06021830, 0}, {"y", f_060218C4, 1}, {"z", f_06021946, 2}};
    // The tiny values bring out the rounding of negative products, and the large ones make
    // products overflow 32 bits: 0x7FFF0000 by -1.34375 has to wrap the same way as in m.
    const u32 old[3][3] = {{0x00000001, 0xFFFFFFFF, 0x00018000},
                           {0x7FFF0000, 0x00020003, 0xFFFE0001},
                           {0x12345678, 0x9ABCDEF0, 7}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_calls.clear();
        for (u32 j = 0; j < 3; j++)
            point(j, old[j][0], old[j][1], old[j][2]);
        point(3, 1, 2, 3);
        ctx.r[4] = 0x1234; // angle 0x34
        // Only the low half counts, so this means three points, and at four products each the log
        // must hold 12 calls.
        ctx.r[5] = 0x00010003;
        ctx.r[6] = kPoints;
        ctx.r[7] = 0x77;
        run(k.fn);
        EXPECT_EQ(ctx.r[7], 0x77u);
        EXPECT_EQ(ctx.macl, 0x5EED5EEDu);
        EXPECT_EQ(calls_to(kMultiply).size(), 12u);
        for (u32 j = 0; j < 3; j++) {
            u32 want[3] = {old[j][0], old[j][1], old[j][2]};
            step(want, k.axis, sine(0x34), cosine(0x34), false);
            for (u32 a = 0; a < 3; a++)
                EXPECT_EQ(coord(j, a), want[a]) << "point " << j << " axis " << a;
        }
        EXPECT_EQ(coord(3, 0), 1u) << "the record after the last";
        EXPECT_EQ(coord(3, 2), 3u);
    }
}

TEST_F(PointRotations, single_axis_order_of_products_and_the_identity) {
    // y = 1/65536 by a sine of 0.5: the rounded product is 0 and so is its
    // negation, where the product of the negated coordinate would be -1/65536.
    angle_factors(0x10, 128, 0);
    point(0, 0, 1, 0);
    ctx.r[4] = 0x10;
    ctx.r[5] = 1;
    ctx.r[6] = kPoints;
    run(f_06021830);
    EXPECT_EQ(coord(0, 1), 0u);
    EXPECT_EQ(coord(0, 2), 0u);
    // The products come as m(u, c), m(v, s), m(u, s), m(v, c).
    angle_factors(0x10, 128, 64);
    // The x turn pairs y = 2 with z = 3. Since these differ from each other and from x = 5, the
    // logged arguments identify each product.
    point(0, 5, 2, 3);
    g_calls.clear();
    ctx.r[4] = 0x10;
    ctx.r[5] = 1;
    ctx.r[6] = kPoints;
    run(f_06021830);
    const std::vector<Call> c = calls_to(kMultiply);
    ASSERT_EQ(c.size(), 4u);
    const u32 order[4][2] = {{2, 0x4000}, {3, 0x8000}, {2, 0x8000}, {3, 0x4000}};
    for (u32 i = 0; i < 4; i++) {
        EXPECT_EQ(c[i].r4, order[i][0]) << i;
        EXPECT_EQ(c[i].r5, order[i][1]) << i;
    }
    // Angle 0 (factors 0 and 1.0) gives every point back bit for bit.
    point(0, 0x12345, 0xFFFF8001, 0x7FFFFFFF);
    for (SH2Fn fn : {f_06021830, f_060218C4, f_06021946}) {
        // The low byte of 0x100 is 0, so this selects the identity entry and also shows that the
        // high byte is ignored.
        ctx.r[4] = 0x100;
        ctx.r[5] = 1;
        ctx.r[6] = kPoints;
        run(fn);
        EXPECT_EQ(coord(0, 0), 0x12345u);
        EXPECT_EQ(coord(0, 1), 0xFFFF8001u);
        EXPECT_EQ(coord(0, 2), 0x7FFFFFFFu);
    }
}

TEST_F(PointRotations, counts_are_the_signed_low_half) {
    struct Case {
        u32 r5;
        u32 turned;
    } cases[] = {{0, 0}, {0x8000, 0}, {0xFFFF, 0}, {0x0001FFFF, 0}, {0x00010002, 2}};
    // Sine 1.0 and cosine 0 make the z turn replace x with -y, so a turned point reads -0x20000
    // and an untouched one keeps 0x10000.
    angle_factors(0x20, 256, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.r5);
        for (u32 j = 0; j < 3; j++)
            point(j, 0x10000, 0x20000, 0x30000);
        ctx.r[4] = 0x20;
        ctx.r[5] = k.r5;
        ctx.r[6] = kPoints;
        run(f_06021946);
        for (u32 j = 0; j < 3; j++)
            EXPECT_EQ(coord(j, 0), j < k.turned ? u32(-0x20000) : 0x10000u) << j;
    }
}

// The axis carries over from record to record. A value outside 0 to 2 uses up one of a record's
// three passes without turning: 3 turns nothing, moves on to 4 mod 3 = 1, then 2, and leaves 0 for
// the next record. 0xFFFE is -2, so two passes are idle before axis 0.
TEST_F(PointRotations, three_axes_follow_the_cycle_from_the_first_axis) {
    const u32 ax = 0x0140, ay = 0x23, az = 0x51; // only the low bytes count
    const u32 f[3][2] = {{sine(0x40), cosine(0x40)}, {sine(ay), cosine(ay)}, {sine(az), cosine(az)}};
    const u32 start[3][3] = {{0x00018000, 0xFFFF8000, 0x00008000},
                             {0x00050001, 0x00020000, 0xFFF00000},
                             {0x00000001, 0x00000002, 0x00000003}};
    struct Case {
        SH2Fn fn;
        bool whole;
        u32 first;                           // the stack long: its low half is the axis
        std::vector<std::vector<int>> steps; // per record
    } cases[] = {
        {f_060216D2, false, 0, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}},
        {f_060216D2, false, 0x00010001, {{1, 2, 0}, {1, 2, 0}, {1, 2, 0}}},
        {f_060216D2, false, 2, {{2, 0, 1}, {2, 0, 1}, {2, 0, 1}}},
        {f_060216D2, false, 3, {{1, 2}, {0, 1, 2}, {0, 1, 2}}},
        {f_06021AFC, true, 0xFFFE, {{0}, {1, 2, 0}, {1, 2, 0}}},
        {f_06021AFC, true, 1, {{1, 2, 0}, {1, 2, 0}, {1, 2, 0}}},
        {f_06021AFC, true, 0xFFFF0000, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.whole ? "whole" : "16.16") << " first " << k.first);
        g_calls.clear();
        for (u32 j = 0; j < 3; j++)
            point(j, start[j][0], start[j][1], start[j][2]);
        point(3, 9, 9, 9);
        three(k.fn, ax, ay, az, 0x00010003, k.first);
        // Advancing the axis takes one remainder per pass, idle passes included, hence 3 * 3 calls
        // whatever the first axis.
        EXPECT_EQ(calls_to(weapon_entry::kRemainder).size(), 9u);
        size_t steps = 0;
        for (const auto& r : k.steps)
            steps += r.size();
        // The whole-part turn multiplies without calling the routine. For 16.16 with first axis 3,
        // eight steps give 32 calls instead of 36.
        EXPECT_EQ(calls_to(kMultiply).size(), k.whole ? 0u : 4 * steps);
        for (u32 j = 0; j < 3; j++) {
            u32 want[3] = {start[j][0], start[j][1], start[j][2]};
            for (int a : k.steps[j])
                step(want, a, f[a][0], f[a][1], k.whole);
            for (u32 a = 0; a < 3; a++)
                EXPECT_EQ(coord(j, a), want[a]) << "record " << j << " axis " << a;
        }
        EXPECT_EQ(coord(3, 0), 9u);
    }
}

TEST_F(PointRotations, three_axes_whole_parts_drop_the_fractions) {
    // Identity factors everywhere: the 16.16 turn keeps the points, the
    // whole-part turn rounds each coordinate down to its whole part.
    point(0, 0xFFFF8000, 0x00008000, 0x00037FFF);
    three(f_060216D2, 0, 0, 0, 1, 0);
    EXPECT_EQ(coord(0, 0), 0xFFFF8000u);
    EXPECT_EQ(coord(0, 1), 0x00008000u);
    // Works on the same record, which the identity turn above left unchanged.
    three(f_06021AFC, 0, 0, 0, 1, 0);
    EXPECT_EQ(coord(0, 0), 0xFFFF0000u) << "-0.5 counts as -1";
    EXPECT_EQ(coord(0, 1), 0u) << "+0.5 counts as 0";
    EXPECT_EQ(coord(0, 2), 0x00030000u);
    for (u32 count : {0u, 0x8000u, 0xFFFFu}) {
        g_calls.clear();
        // These coordinates have whole parts of 0, so even a single whole-part turn would clear
        // those it touches. Finding x still 1 with an empty call log shows the routine left before
        // its first pass.
        point(0, 0x1, 0x2, 0x3);
        three(f_06021AFC, 0x20, 0x20, 0x20, count, 0);
        EXPECT_EQ(coord(0, 0), 1u);
        EXPECT_TRUE(g_calls.empty());
    }
}

} // namespace
