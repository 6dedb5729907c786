// The curve library: the spline solve's scale and rounding, the set-up's
// parameters, the evaluation's choice of piece, family B's derivative and unit
// tangent, and the drivers' refusals and samples.
#include "tests/recompiled/arcade/stv/math_vdp1/math_fixture.h"

namespace {
using namespace math_test;

// A curve_work record and its nine arrays of 16 elements.
constexpr u32 kWork = 0x06030000;
// Sixteen elements need 0x40 bytes but the arrays lie 0x100 apart, so a write a little past one
// does not land in the next.
constexpr u32 kArrays = 0x06030100;
constexpr u32 kArrayBytes = 0x100;
constexpr u32 kPoints = 0x06034000, kOut = 0x06035000, kTangents = 0x06036000;
constexpr u32 kH = 0, kD = 1, kX = 2, kY = 3, kZ = 4, kT = 5, kX2 = 6, kY2 = 7, kZ2 = 8;

u32 array(u32 slot) {
    return kArrays + kArrayBytes * slot;
}

// The 16.16 divide and multiply as their description gives them, counting.
int g_divides, g_multiplies;
// The dividend is widened to 64 bits before scaling, and the quotient truncates toward zero:
// 0x10000 by 0x8000 gives 0x20000. Dividing by zero saturates by the dividend's sign, so 0 / 0 is
// the largest positive value. Quotients out of range saturate too, except that exactly 2^31 from a
// negative divisor becomes INT32_MIN.
void counted_divide(SH2Context& ctx) {
    g_divides++;
    const i64 a = i64(i32(ctx.r[4])) * 65536, b = i32(ctx.r[5]);
    i64 q = b == 0 ? (a >= 0 ? INT32_MAX : INT32_MIN) : a / b;
    if (q > INT32_MAX) q = (b < 0 && q == i64(1) << 31 && a % b == 0) ? INT32_MIN : INT32_MAX;
    if (q < INT32_MIN) q = INT32_MIN;
    ctx.r[0] = u32(q);
    rts(ctx);
}
// Taking bits 16 to 47 of the product rounds down, unlike the divide: raw -1 times raw 1 gives -1,
// not 0.
void counted_multiply(SH2Context& ctx) {
    g_multiplies++;
    ctx.r[0] = u32(u64(i64(i32(ctx.r[4])) * i32(ctx.r[5])) >> 16);
    rts(ctx);
}

class CurveTest : public MathTest {
  protected:
    void SetUp() override {
        MathTest::SetUp();
        put32(kWork, 16);
        for (u32 s = 0; s < 9; s++)
            put32(kWork + 4 + 4 * s, array(s));
        // The solve finds its width and slope arrays through these two globals. Tests that call it
        // directly skip f_06057630, which otherwise loads them from the record.
        put32(curve_tables::kWidths, array(kH));
        put32(curve_tables::kSlopes, array(kD));
    }
    std::vector<u32> solve(std::initializer_list<u32> t, std::initializer_list<u32> v) {
        put_longs(array(kT), t);
        put_longs(array(kX), v);
        mark_saved();
        call(f_06056EE8, {{4, array(kT)}, {5, array(kX)}, {6, array(kX2)}, {7, u32(t.size())}});
        expect_saved();
        EXPECT_EQ(ctx.r[6], array(kX2));
        EXPECT_EQ(ctx.r[7], u32(t.size()));
        return longs(array(kX2), u32(t.size()));
    }
    // One coordinate at u over n points of the X arrays.
    u32 value_at(u32 u, u32 n) {
        stack_arguments({n});
        return call(f_060570CC, {{4, u}, {5, array(kT)}, {6, array(kX)}, {7, array(kX2)}});
    }
    // The value returns in r0 and the derivative through an address passed as a second stack
    // argument, after the point count.
    u32 value_and_derivative(u32 u, u32 n, u32& derivative) {
        constexpr u32 kDerivative = 0x06037000;
        stack_arguments({n, kDerivative});
        const u32 v = call(f_060571A0, {{4, u}, {5, array(kT)}, {6, array(kX)}, {7, array(kX2)}});
        derivative = get32(kDerivative);
        return v;
    }
    void put_points(std::initializer_list<u32> coordinates) { put_longs(kPoints, coordinates); }
    u32 driver(SH2Fn fn, u32 n, u32 m) {
        stack_arguments({kOut, kTangents});
        mark_saved();
        const u32 r0 = call(fn, {{4, kWork}, {5, kPoints}, {6, n}, {7, m}});
        expect_saved();
        return r0;
    }
};

// Over widths of 0.5 the slopes are 2.0 and -2.0. The ends are fixed at 0, and the middle is the
// slope difference over twice the total width, -4 / 2 = -2. That is a sixth of the true second
// derivative, -12, so the evaluation has to use the same scale. The three divides are two for the
// slopes and one for the middle.
TEST_F(CurveTest, solve_of_three_points_gives_minus_two_in_the_middle) {
    stand_in(0x06057B38, counted_divide);
    stand_in(0x06057B24, counted_multiply);
    g_divides = g_multiplies = 0;
    EXPECT_EQ(solve({0, 0x8000, 0x10000}, {0, 0x10000, 0}), (std::vector<u32>{0, 0xFFFE0000, 0}));
    EXPECT_EQ(longs(array(kH), 2), (std::vector<u32>{0x8000, 0x8000}));
    EXPECT_EQ(get32(array(kD) + 4), 0x20000u);
    EXPECT_EQ(get32(array(kD) + 8), 0xFFFE0000u);
    EXPECT_EQ(g_divides, 3);
    EXPECT_EQ(g_multiplies, 3);
}

// In the first case the widths are 0x5555, 0x5555 and 0x5556, so the slopes truncate to 0x30003
// twice and 0x2FFFA once. That difference of -9 leaves 2 and -7 where exact arithmetic would give
// 0.
TEST_F(CurveTest, solve_rounds_as_the_multiply_and_divide_do) {
    // A straight line over thirds that do not divide evenly.
    EXPECT_EQ(solve({0, 0x5555, 0xAAAA, 0x10000}, {0, 0x10000, 0x20000, 0x30000}),
              (std::vector<u32>{0, 2, 0xFFFFFFF9, 0}));
    EXPECT_EQ(get32(array(kD) + 12), 0x2FFFAu); // the last slope stays
    // Equal values over rising parameters need no curvature.
    EXPECT_EQ(solve({0, 0x4000, 0x9000, 0x10000}, {0x50000, 0x50000, 0x50000, 0x50000}),
              (std::vector<u32>{0, 0, 0, 0}));
    // A zero width saturates its slope (0 / 0), and the elimination carries it on.
    const std::vector<u32> v2 = solve({0, 0x8000, 0x8000, 0x10000}, {0, 0x10000, 0x10000, 0});
    EXPECT_EQ(v2[0], 0u);
    EXPECT_EQ(v2[3], 0u);
    for (u32 k : {1, 2}) {
        EXPECT_GT(v2[k], 0x7FFD0000u) << k;
        EXPECT_LE(v2[k], 0x7FFF0000u) << k;
    }
}

// At least three points and two samples are needed, and the answer is the sample count itself.
// Compared unsigned, 0xFFFFFFFF points pass here as a huge count; the capacity test then refuses
// them, where a signed compare would take -1 as below 16.
TEST_F(CurveTest, counts_and_capacity_are_checked_unsigned) {
    struct Case {
        u32 n, m, r0;
    } const cases[] = {{3, 2, 2}, {2, 100, 0}, {3, 1, 0}, {0xFFFFFFFF, 5, 5}, {3, 0xFFFFFFFF, 0xFFFFFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(call(f_0605761A, {{4, c.n}, {5, c.m}}), c.r0) << c.n << ", " << c.m;

    // Recognisable marks in the nine globals show that a refusal leaves them alone, while a count
    // equal to the capacity replaces them with the record's pointers.
    for (u32 s = 0; s < 9; s++)
        put32(curve_tables::kWidths + 4 * s, 0xEE00 + s);
    const std::vector<u32> before = longs(curve_tables::kWidths, 9);
    EXPECT_EQ(call(f_06057630, {{4, kWork}, {5, 17}}), 0u);
    EXPECT_EQ(longs(curve_tables::kWidths, 9), before);
    EXPECT_EQ(call(f_06057630, {{4, kWork}, {5, 0xFFFFFFFF}}), 0u);
    EXPECT_EQ(call(f_06057630, {{4, kWork}, {5, 16}}), 1u);
    EXPECT_EQ(longs(curve_tables::kWidths, 9), longs(kWork + 4, 9));
}

TEST_F(CurveTest, set_up_parameters_run_by_chord_length_from_0_to_1) {
    // The steps (3, 4) and (6, 8) are 5 and 10 long, so the middle parameter is 5 / 15, truncated
    // to 0x5555, and the last is exactly 0x10000. The marks in the Z arrays show that the plane
    // version does not touch them.
    put_longs(array(kX), {0, 0x30000, 0x90000});
    put_longs(array(kY), {0, 0x40000, 0xC0000});
    put_longs(array(kZ), {0xDEAD, 0xBEEF, 0xF00D});
    put_longs(array(kZ2), {0xDEAD, 0xBEEF, 0xF00D});
    stack_arguments({array(kY2), 3});
    mark_saved();
    call(f_060572DA, {{4, array(kT)}, {5, array(kX)}, {6, array(kY)}, {7, array(kX2)}});
    expect_saved();
    EXPECT_EQ(longs(array(kT), 3), (std::vector<u32>{0, 0x5555, 0x10000}));
    EXPECT_EQ(get32(array(kX2)), 0u);
    EXPECT_EQ(get32(array(kY2) + 8), 0u);
    EXPECT_EQ(longs(array(kZ), 3), (std::vector<u32>{0xDEAD, 0xBEEF, 0xF00D}));
    EXPECT_EQ(longs(array(kZ2), 3), (std::vector<u32>{0xDEAD, 0xBEEF, 0xF00D}));

    // The 3-D step is the length of (the (dx, dy) length, dz): 5, 12 gives 13.
    put_longs(array(kX), {0, 0x30000, 0x60000});
    put_longs(array(kY), {0, 0x40000, 0x80000});
    put_longs(array(kZ), {0, 0xC0000, 0x180000});
    put_longs(array(kZ2), {1, 2, 3});
    stack_arguments({array(kX2), array(kY2), array(kZ2), 3});
    call(f_06057386, {{4, array(kT)}, {5, array(kX)}, {6, array(kY)}, {7, array(kZ)}});
    EXPECT_EQ(longs(array(kT), 3), (std::vector<u32>{0, 0x8000, 0x10000}));
    EXPECT_EQ(longs(array(kZ2), 3), (std::vector<u32>{0, 0, 0}));
}

TEST_F(CurveTest, evaluation_takes_the_piece_that_ends_at_a_knot) {
    // Straight pieces of slopes 2.0 then 4.0 over the knots 0, 0.5, 1.0.
    put_longs(array(kT), {0, 0x8000, 0x10000});
    put_longs(array(kX), {0x10000, 0x20000, 0x40000});
    put_longs(array(kX2), {0, 0, 0});
    // The knot 0x8000 belongs to the piece on its left, slope 2.0; one unit later the slope is 4.0
    // and the value 0x20000 + 4. Outside the knots the end pieces run on: -0.25 gives 1.0 - 0.5 =
    // 0.5, and 1.25 gives 4.0 + 1.0 = 5.0.
    struct Case {
        u32 u, value, slope;
    } const cases[] = {
        {0, 0x10000, 0x20000},       {0x4000, 0x18000, 0x20000},  {0x8000, 0x20000, 0x20000},
        {0x8001, 0x20004, 0x40000},  {0x10000, 0x40000, 0x40000}, {0xFFFFC000, 0x8000, 0x20000},
        {0x14000, 0x50000, 0x40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        mark_saved();
        EXPECT_EQ(value_at(c.u, 3), c.value);
        expect_saved();
        u32 slope = 0;
        EXPECT_EQ(value_and_derivative(c.u, 3, slope), c.value);
        EXPECT_EQ(slope, c.slope);
    }
    // Two points: the one piece for every u.
    EXPECT_EQ(value_at(0x30000, 2), 0x70000u);
}

TEST_F(CurveTest, family_b_values_equal_family_a_bit_for_bit) {
    put_longs(array(kT), {0, 0x3000, 0x9000, 0x10000});
    put_longs(array(kX), {0x12345, 0xFFF80000, 0x70001, 0x3});
    call(f_06056EE8, {{4, array(kT)}, {5, array(kX)}, {6, array(kX2)}, {7, 4}});
    EXPECT_EQ(value_at(0, 4), 0x12345u);
    // The walk starts below 0 and goes past 1.0, so the extended end pieces are compared as well.
    for (i32 u = -0x1000; u < 0x11000; u += 0x0F37) {
        u32 derivative;
        const u32 b = value_and_derivative(u32(u), 4, derivative);
        EXPECT_EQ(b, value_at(u32(u), 4)) << u;
    }
}

TEST_F(CurveTest, wrappers_store_each_coordinate_and_family_b_the_unit_tangent) {
    put_longs(array(kT), {0, 0x6000, 0x10000});
    put_longs(array(kX), {0, 0x30000, 0x60000});
    put_longs(array(kY), {0, 0x40000, 0x80000});
    put_longs(array(kZ), {0x10000, 0x10000, 0x10000});
    for (u32 s : {kX2, kY2, kZ2})
        put_longs(array(s), {0, 0, 0});
    constexpr u32 kPoint = 0x06037100, kTangent = 0x06037200;
    const u32 u = 0x3000;
    struct Case {
        SH2Fn fn;
        u32 axes;
        bool tangents;
    } const cases[] = {
        {f_0605745E, 2, false}, {f_060574A4, 2, true}, {f_0605751A, 3, false}, {f_06057572, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axes * 2 + c.tangents);
        put_longs(kPoint, {0, 0, 0});
        put_longs(kTangent, {0, 0, 0});
        // The plane versions take the knots in r7. The space versions need r7 for the address of
        // z, so the knots move to the front of the stack arguments.
        if (c.axes == 2)
            stack_arguments({array(kX), array(kY), array(kX2), array(kY2), 3, kTangent, kTangent + 4});
        else
            stack_arguments({array(kT), array(kX), array(kY), array(kZ), array(kX2), array(kY2), array(kZ2),
                             3, kTangent, kTangent + 4, kTangent + 8});
        mark_saved();
        call(c.fn, {{4, u}, {5, kPoint}, {6, kPoint + 4}, {7, c.axes == 2 ? array(kT) : kPoint + 8}});
        expect_saved();
        // Halfway along the first straight piece, a (3, 4) step over 0.375:
        // y's slope 4 / 0.375 truncates, so y falls a unit short.
        std::vector<u32> point{0x18000, 0x1FFFF, 0x10000};
        point.resize(c.axes);
        EXPECT_EQ(longs(kPoint, c.axes), point);
        if (c.tangents) {
            EXPECT_NEAR(i32(get32(kTangent)), 0x9999, 8);     // 0.6
            EXPECT_NEAR(i32(get32(kTangent + 4)), 0xCCCC, 8); // 0.8
            EXPECT_EQ(ctx.r[0], get32(kTangent + 4 * (c.axes - 1)));
        } else {
            EXPECT_EQ(ctx.r[0], get32(kPoint + 4 * (c.axes - 1)));
        }
    }
}

TEST_F(CurveTest, drivers_refuse_counts_and_capacity_writing_nothing) {
    put_points({0, 0, 0x10000, 0, 0x20000, 0});
    for (u32 s = 0; s < 9; s++)
        put32(curve_tables::kWidths + 4 * s, 0xEE00 + s);
    const std::vector<u32> tables = longs(curve_tables::kWidths, 9);
    struct Case {
        u32 n, m;
    } const cases[] = {{2, 10}, {3, 1}, {3, 0}, {17, 4}, {0xFFFFFFFF, 4}};
    // 0xFFFFFFFF points pass the minimum of three and fall to the capacity test, like 17. A
    // refusal has to come before the points are split into the work arrays, hence the look at the
    // X array.
    for (SH2Fn fn : {f_06057676, f_06057790, f_0605788E, f_060579A6})
        for (const Case& c : cases) {
            EXPECT_EQ(driver(fn, c.n, c.m), 0u);
            EXPECT_EQ(longs(curve_tables::kWidths, 9), tables);
            EXPECT_EQ(get32(kOut), 0u);
            EXPECT_EQ(get32(array(kX)), 0u);
        }
}

TEST_F(CurveTest, samples_run_from_the_first_point_at_parameters_i_over_m_minus_1) {
    // With the evaluation replaced by a logger, the driver's arguments can be read directly: i / 3
    // in 16.16 for four samples, the last exactly 1.0. A plane sample takes 8 bytes, so the second
    // one's x and y go to kOut + 8 and + 12.
    stand_in(0x0605745E, logged_return<0x0605745E>);
    EXPECT_EQ(driver(f_06057676, 3, 4), 4u);
    std::vector<u32> parameters;
    for (const Call& c : calls_of(0x0605745E))
        parameters.push_back(c.r4);
    EXPECT_EQ(parameters, (std::vector<u32>{0, 0x5555, 0xAAAA, 0x10000}));
    EXPECT_EQ(calls_of(0x0605745E)[1].r5, kOut + 8);
    EXPECT_EQ(calls_of(0x0605745E)[1].r6, kOut + 12);
}

TEST_F(CurveTest, collinear_points_resample_on_their_line_with_the_lines_tangent) {
    // Three evenly spaced points on a line of slope 3/4.
    put_points({0x10000, 0x20000, 0x50000, 0x50000, 0x90000, 0x80000});
    EXPECT_EQ(driver(f_06057676, 3, 5), 5u);
    const std::vector<u32> a = longs(kOut, 10);
    EXPECT_EQ(a[0], 0x10000u);
    EXPECT_EQ(a[1], 0x20000u);
    // Both steps between the points are (4, 3), length 5, so the parameters are even and five
    // samples advance by a quarter of (8, 6): 2.0 and 1.5, or 0x20000 and 0x18000.
    for (u32 i = 0; i < 5; i++) {
        const i32 x = i32(a[2 * i]), y = i32(a[2 * i + 1]);
        EXPECT_NEAR(x, 0x10000 + i32(i) * 0x20000, 8) << i;
        EXPECT_NEAR(y, 0x20000 + i32(i) * 0x18000, 8) << i;
    }
    // Clearing the output keeps the first driver's samples from passing as the second's.
    for (u32 k = 0; k < 10; k++)
        put32(kOut + 4 * k, 0);
    EXPECT_EQ(driver(f_06057790, 3, 5), 5u);
    EXPECT_EQ(longs(kOut, 10), a);
    for (u32 i = 0; i < 5; i++) {
        EXPECT_NEAR(i32(get32(kTangents + 8 * i)), 0xCCCC, 16) << i;     // 0.8
        EXPECT_NEAR(i32(get32(kTangents + 8 * i + 4)), 0x9999, 16) << i; // 0.6
    }
    EXPECT_EQ(get32(array(kZ)), 0u);
    EXPECT_EQ(get32(array(kZ2)), 0u);
}

TEST_F(CurveTest, space_drivers_fill_z_and_match_each_other) {
    // The points are stored as x, y, z in turn and the driver splits them into three arrays; z
    // here is 0, 2, 4, 5.
    put_points({0, 0, 0, 0x10000, 0x20000, 0x20000, 0x30000, 0x10000, 0x40000, 0x40000, 0x40000, 0x50000});
    EXPECT_EQ(driver(f_0605788E, 4, 6), 6u);
    const std::vector<u32> a = longs(kOut, 18);
    EXPECT_EQ(a[0], 0u);
    EXPECT_EQ(a[2], 0u);
    EXPECT_EQ(longs(array(kZ), 4), (std::vector<u32>{0, 0x20000, 0x40000, 0x50000}));
    EXPECT_EQ(get32(array(kT) + 12), 0x10000u);
    for (u32 k = 0; k < 18; k++)
        put32(kOut + 4 * k, 0);
    EXPECT_EQ(driver(f_060579A6, 4, 6), 6u);
    EXPECT_EQ(longs(kOut, 18), a);
    // The direction changes along this curve, so the length of each tangent is checked instead of
    // its parts. The tolerance allows for fixed-point rounding.
    for (u32 i = 0; i < 6; i++) {
        const double x = i32(get32(kTangents + 12 * i)) / 65536.0,
                     y = i32(get32(kTangents + 12 * i + 4)) / 65536.0,
                     z = i32(get32(kTangents + 12 * i + 8)) / 65536.0;
        EXPECT_NEAR(x * x + y * y + z * z, 1.0, 0.002) << i;
    }
}

} // namespace
