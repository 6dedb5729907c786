// The curve library through its real fixed-point kit: spline coefficients,
// evaluation with the segment search, chord-length knots, unit tangents, and
// the entry points with their checks and the array table they load.
#include <cmath>
#include <vector>

#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;
namespace ca = curve_arrays;

// 1.0 in the 16.16 fixed point that coordinates, knots and parameters share.
constexpr u32 kOne = 0x10000;
// The caller's arrays, one page each.
constexpr u32 kIntervals = 0x06040000, kSlopes = 0x06040100;
constexpr u32 kX = 0x06040200, kY = 0x06040300, kZ = 0x06040400, kKnots = 0x06040500;
constexpr u32 kCX = 0x06040600, kCY = 0x06040700, kCZ = 0x06040800;
// The setup record, the input points, the samples and the tangents lie apart, so a routine that
// writes to the wrong output shows up as a failed comparison.
constexpr u32 kSetup = 0x06041000, kPoints = 0x06041100, kSamples = 0x06041400, kTangents = 0x06041800;

// The kit's rounding: products toward minus infinity, quotients toward zero.
u32 mul(u32 a, u32 b) {
    // The 64-bit product keeps every bit until the arithmetic shift, which floors: mul(0xFFFFFFFF,
    // 1) is -1 >> 16 = 0xFFFFFFFF, not 0.
    return u32(u64(i64(i32(a)) * i64(i32(b))) >> 16);
}
// Expected values must go through this model in the same order as the routine's own steps, since
// regrouping an expression changes its last bit.
u32 div(u32 a, u32 b) {
    // A zero divisor gives the extreme of the dividend's sign, and 0 / 0 counts as positive.
    // Preparation with equal points and the tangent of a zero derivative both depend on this
    // value.
    if (b == 0) return i32(a) >= 0 ? 0x7FFFFFFF : 0x80000000;
    // Multiplying by 65536 scales the dividend, and the 64-bit division then drops the remainder
    // toward zero: -1 over 0x20000 gives 0. A quotient too wide for 32 bits is cut to its low word
    // here, not clamped.
    return u32(i32((i64(i32(a)) * 65536) / i32(b)));
}

// SetUp clears both counters for each test; a test that counts several runs clears them again in
// between.
int g_muls = 0, g_divs = 0;
// Forwards to the real multiplication, so a counted run computes the same results as an uncounted
// one.
void counting_mul(SH2Context& c) {
    g_muls++;
    f_0605B2CC(c);
}
void counting_div(SH2Context& c) {
    g_divs++;
    f_0605B2E0(c);
}

// Runs each routine on arrays in emulated memory, and checks the calling convention on every call
// as well as the results.
class CurveTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        // The solver gets no argument for its interval and slope work arrays; it finds them
        // through these two table words. Tests that call it directly, without an entry point to
        // load the table, need them set here.
        put32(ca::kIntervals, kIntervals);
        put32(ca::kSlopes, kSlopes);
        g_muls = g_divs = 0;
    }
    static void put_array(u32 a, const std::vector<u32>& v) {
        for (size_t i = 0; i < v.size(); i++)
            put32(a + 4 * u32(i), v[i]);
    }
    static std::vector<u32> array_at(u32 a, size_t n) {
        std::vector<u32> v;
        for (size_t i = 0; i < n; i++)
            v.push_back(get32(a + 4 * u32(i)));
        return v;
    }
    // Places the first list in r4 upward and the second on the stack, runs the routine and returns
    // r0. The register list should hold at most four values, because a fifth would land in r8,
    // outside the argument registers.
    u32 call(SH2Fn f, std::initializer_list<u32> regs, std::initializer_list<u32> stack = {}) {
        ctx.r[15] = kStack;
        // Pushing in reverse leaves the first listed value at the lowest address, where r15 points
        // on entry.
        for (auto it = std::rbegin(stack); it != std::rend(stack); ++it)
            push(ctx, *it);
        // Taken after the pushes: the routine must return with its stack arguments still in place,
        // since removing them is the caller's work.
        const u32 entry = ctx.r[15];
        int i = 4;
        for (u32 v : regs)
            ctx.r[i++] = v;
        mark_saved();
        ctx.pr = kReturn;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], entry);
        expect_saved();
        return ctx.r[0];
    }
    // Only the calls that go through these two addresses are counted; the model functions mul and
    // div of this test do not touch the counters.
    void count_kit_calls() {
        stand_in(0x0605B2CC, counting_mul);
        stand_in(0x0605B2E0, counting_div);
    }
    // Total cost of a call in issue units: each tick stands for 15 units, and the pending units
    // are the part not yet turned into a tick. Callers clear the pending units and refill the poll
    // budget first, so that the sum covers one call.
    u32 charged() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
    // A curve_setup record over the arrays above.
    void put_setup(u32 capacity) {
        // The capacity comes first, then nine pointers in the order in which the table load stores
        // them from ca::kIntervals on. The knots pointer is therefore word 6 of the record and
        // word 5 of the table.
        put_array(kSetup, {capacity, kIntervals, kSlopes, kX, kY, kZ, kKnots, kCX, kCY, kCZ});
    }
};

TEST_F(CurveTest, solver_gives_natural_spline_coefficients) {
    count_kit_calls();
    put_array(kKnots, {0, 0x8000, kOne});
    put_array(kX, {0, kOne, 0});
    // Nonzero fill shows that the solver itself writes the two zero end coefficients.
    put_array(kCX, {0x1111, 0x2222, 0x3333});
    // Slot 0 of the slope array must keep this mark, as the solver uses the slots from 1 on.
    put32(kSlopes, 0x5A5A5A5A);
    call(f_0605A690, {kKnots, kX, kCX, 3});
    // Worked by hand: both intervals are 0.5, the slopes are 2 and -2, so the right-hand side is
    // -4. The diagonal is 2 * (0.5 + 0.5) = 2, which gives -4 / 2 = -2, or 0xFFFE0000, for the
    // middle coefficient.
    EXPECT_EQ(array_at(kCX, 3), (std::vector<u32>{0, 0xFFFE0000, 0}));
    EXPECT_EQ(array_at(kIntervals, 2), (std::vector<u32>{0x8000, 0x8000}));
    // The array ends up holding two kinds of value: slot 1 has the diagonal 2.0 in place of a
    // slope, while the last slot still has the final slope -2.0.
    EXPECT_EQ(array_at(kSlopes, 3), (std::vector<u32>{0x5A5A5A5A, 0x20000, 0xFFFE0000}));
    // Both counts follow 3 * (n - 2): three for three points here, nine for five points below.
    EXPECT_EQ(g_muls, 3);
    EXPECT_EQ(g_divs, 3);
    EXPECT_EQ(ctx.r[6], kCX);
    EXPECT_EQ(ctx.r[7], 3u);

    // Four points: the back substitution truncates its negative quotient and
    // the following product rounds toward minus infinity.
    put_array(kKnots, {0, 0x4000, 0x8000, kOne});
    put_array(kX, {0, kOne, 0x20000, 0});
    call(f_0605A690, {kKnots, kX, kCX, 4});
    // Intervals are 0.25, 0.25 and 0.5. The first diagonal is 2 * 0.5 = 1.0; the second starts at
    // 2 * 0.75 = 1.5 and loses 0.25 * 0.25 in the elimination, leaving 0x17000. The last slot is
    // the slope (0 - 2) / 0.5 = -4.
    EXPECT_EQ(array_at(kSlopes + 4, 3), (std::vector<u32>{0x10000, 0x17000, 0xFFFC0000}));
    const u32 diagonal1 = 2 * (0x8000 - 0);
    const u32 f = div(0x4000, diagonal1);
    // The slopes are 4, 4 and -4, so the first right-hand side is 0 and the second is -4 - 4 = -8.
    // The elimination term is mul(0, f) because that first right-hand side vanishes.
    const u32 rhs2 = (0xFFFC0000 - 0x40000) - mul(0, f);
    const u32 c2 = div(rhs2, 0x17000);
    EXPECT_EQ(rhs2, 0xFFF80000u);
    // Both roundings show here: c2 is truncated to -364722 raw, and a quarter of it, -91180.5,
    // floors to -91181. So c1 is 91181 raw; truncating the product would give 91180.
    const u32 c1 = div(0 - mul(0x4000, c2), diagonal1);
    EXPECT_EQ(array_at(kCX, 4), (std::vector<u32>{0, c1, c2, 0}));

    // A constant coordinate; five points make nine calls of each.
    g_muls = g_divs = 0;
    put_array(kKnots, {0, 0x2000, 0x7000, 0xC000, kOne});
    put_array(kX, {0x30000, 0x30000, 0x30000, 0x30000, 0x30000});
    // Equal coordinates give zero slopes and hence zero coefficients, yet the number of
    // multiplications and divisions still depends on the point count alone.
    call(f_0605A690, {kKnots, kX, kCX, 5});
    EXPECT_EQ(array_at(kCX, 5), (std::vector<u32>(5, 0)));
    EXPECT_EQ(g_muls, 9);
    EXPECT_EQ(g_divs, 9);
}

TEST_F(CurveTest, evaluators_search_the_segment_and_agree) {
    put_array(kKnots, {0, 0x4000, 0xA000, kOne});
    put_array(kX, {0x10000, 0x30000, 0x20000, 0x50000});
    put_array(kCX, {0, 0x1234, 0xFFFF8000, 0});
    // Segment search as the entry points rely on it.
    auto expected = [&](u32 u) {
        const std::vector<u32> t = array_at(kKnots, 4), v = array_at(kX, 4), c = array_at(kCX, 4);
        // Finds the lowest index whose knot is not below u. If there is none, lo ends at the last
        // index, which selects the last segment.
        u32 lo = 0, hi = 3;
        while (lo < hi) {
            const u32 mid = (lo + hi) >> 1;
            // The comparison is signed, so 0xFFFFC000 is a small negative parameter below the
            // first knot and not a huge one above the last.
            if (i32(t[mid]) >= i32(u))
                hi = mid;
            else
                lo = mid + 1;
        }
        // A parameter equal to an interior knot belongs to the segment on its left: for u = 0x4000
        // the search ends at lo = 1, and i = 0 is evaluated at its far end. The guard keeps i at 0
        // when u is at or below the first knot.
        const u32 i = lo > 0 ? lo - 1 : 0;
        // Outside the knots the end segment's cubic is simply continued: u = 0x14000 gives d =
        // 0xA000 with h = 0x6000, and u = 0xFFFFC000 gives a negative d.
        const u32 h = t[i + 1] - t[i], d = u - t[i];
        // The product is taken before the quotient; dividing first would round differently.
        const u32 q1 = div(mul(c[i + 1] - c[i], d), h);
        const u32 q2 = mul(q1 + 3 * c[i], d);
        const u32 s = div(v[i + 1] - v[i], h);
        // This term cancels the cubic part at the segment's end: with d = h, q2 is (2 * c[i] + c[i
        // + 1]) * h, the same as q3, leaving v[i] + s * h = v[i + 1].
        const u32 q3 = mul(2 * c[i] + c[i + 1], h);
        const u32 g = 3 * mul(q1 + 2 * c[i], d);
        // The second member is the derivative of the first with respect to u. At d = 0 the second
        // derivative is 6 * c[i], so a coefficient is one sixth of the curve's second derivative
        // at its knot.
        return std::pair{v[i] + mul(q2 + s - q3, d), s + g - q3};
    };
    struct Case {
        const char* name;
        u32 u;
    } const cases[] = {
        {"first knot", 0},
        {"inside segment 0", 0x2000},
        {"interior knot", 0x4000},
        {"inside segment 1", 0x8000},
        {"last knot", kOne},
        {"above the last knot", 0x14000},
        {"below the first knot", 0xFFFFC000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [value, slope] = expected(c.u);
        EXPECT_EQ(call(f_0605A874, {c.u, kKnots, kX, kCX}, {4}), value);
        // The mark makes a derivative that was not stored differ from the expected slope.
        put32(kSamples, 0xDEADBEEF);
        // This form takes one more stack argument, the address for the derivative, and must return
        // the very same value as the form without it.
        EXPECT_EQ(call(f_0605A948, {c.u, kKnots, kX, kCX}, {4, kSamples}), value);
        EXPECT_EQ(get32(kSamples), slope);
    }
    EXPECT_EQ(call(f_0605A874, {0, kKnots, kX, kCX}, {4}), 0x10000u) << "u = t[0] is v[0]";
    // Equal first knots: every quotient overflows, yet d = 0 keeps v[0].
    put_array(kKnots, {0, 0, kOne, kOne + 1});
    EXPECT_EQ(call(f_0605A874, {0, kKnots, kX, kCX}, {4}), 0x10000u);
}

// With all coefficients zero the curve is a chain of straight segments, so the expected
// coordinates can be checked by hand, and r0 holds the last coordinate stored.
TEST_F(CurveTest, sample_emitters_store_each_coordinate) {
    put_array(kKnots, {0, 0x8000, kOne});
    put_array(kX, {0, 0x20000, 0x40000});
    put_array(kY, {0x10000, 0x10000, 0x10000});
    put_array(kZ, {0, 0xFFFF0000, 0xFFFE0000});
    put_array(kCX, {0, 0, 0});
    put_array(kCY, {0, 0, 0});
    put_array(kCZ, {0, 0, 0});
    // At u = 0.25 the x slope is 2 / 0.5 = 4, giving x = 1.0; y is constant at 1.0. The four
    // register arguments leave the coordinate arrays, the coefficient arrays and the point count
    // for the stack.
    EXPECT_EQ(call(f_0605AC06, {0x4000, kSamples, kSamples + 4, kKnots}, {kX, kY, kCX, kCY, 3}), 0x10000u);
    EXPECT_EQ(array_at(kSamples, 2), (std::vector<u32>{0x10000, 0x10000}));
    // At u = 0.75 the second segment has d = 0.25: x = 2 + 0.25 * 4 = 3, and z = -1 + 0.25 * -2 =
    // -1.5, or 0xFFFE8000. The third output pointer moves the knots to the stack.
    EXPECT_EQ(call(f_0605ACC2, {0xC000, kSamples, kSamples + 4, kSamples + 8},
                   {kKnots, kX, kY, kZ, kCX, kCY, kCZ, 3}),
              0xFFFE8000u);
    EXPECT_EQ(array_at(kSamples, 3), (std::vector<u32>{0x30000, 0x10000, 0xFFFE8000}));
}

// Each knot is the length of the polyline up to its point divided by the whole length. The
// straight line has two chords of length 5, from sides 3 and 4, so its middle knot is 5 / 10 =
// 0x8000.
TEST_F(CurveTest, preparation_builds_chord_length_knots) {
    struct Case {
        const char* name;
        std::vector<u32> x, y;
        // The expected knots cover two degenerate inputs: with all points equal the total length
        // is 0, and every knot after the first is 0 / 0 = 0x7FFFFFFF; a repeated point adds a
        // chord of length 0, so its knot equals the one before.
        std::vector<u32> knots, cx, cy;
    } const cases[] = {
        {"a straight line",
         {0, 0x30000, 0x60000},
         {0, 0x40000, 0x80000},
         {0, 0x8000, kOne},
         {0, 0, 0},
         {0, 0, 0}},
        {"a peak", {0, kOne, 0x20000}, {0, kOne, 0}, {0, 0x8000, kOne}, {0, 0, 0}, {0, 0xFFFE0000, 0}},
        {"all points equal", {0x50000, 0x50000, 0x50000}, {7, 7, 7}, {0, 0x7FFFFFFF, 0x7FFFFFFF}, {}, {}},
        {"a repeated point",
         {0, 0x30000, 0x30000, 0x60000},
         {0, 0x40000, 0x40000, 0x80000},
         {0, 0x8000, 0x8000, kOne},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 n = u32(c.x.size());
        put_array(kX, c.x);
        put_array(kY, c.y);
        put_array(kZ, std::vector<u32>(n, 0));
        // The fill shows that the first knot, 0, is also written by the routine and not just left
        // over.
        put_array(kKnots, std::vector<u32>(n, 0x12345678));
        call(f_0605AA82, {kKnots, kX, kY, kCX}, {kCY, n});
        EXPECT_EQ(array_at(kKnots, n), c.knots);
        // Empty lists mark the cases with zero-length intervals, whose coefficients are not
        // spelled out; for them only the agreement of the plane and space forms is checked.
        if (!c.cx.empty()) {
            EXPECT_EQ(array_at(kCX, n), c.cx);
            EXPECT_EQ(array_at(kCY, n), c.cy);
        }
        // The space form with a zero z gives the same knots and coefficients.
        const std::vector<u32> cx = array_at(kCX, n), cy = array_at(kCY, n);
        put_array(kKnots, std::vector<u32>(n, 0x12345678));
        put_array(kCZ, std::vector<u32>(n, 0x12345678));
        call(f_0605AB2E, {kKnots, kX, kY, kZ}, {kCX, kCY, kCZ, n});
        EXPECT_EQ(array_at(kKnots, n), c.knots);
        EXPECT_EQ(array_at(kCX, n), cx);
        EXPECT_EQ(array_at(kCY, n), cy);
        if (!c.cx.empty()) {
            EXPECT_EQ(array_at(kCZ, n), std::vector<u32>(n, 0));
        }
    }
}

// The tangent is the derivative divided by its length. At the peak the y slope 2 of the left
// segment is cancelled by the cubic terms, 2 - 3 + 1 = 0, while x still rises, so the tangent is
// (1, 0).
TEST_F(CurveTest, tangents_are_unit_vectors_along_the_derivative) {
    struct Case {
        const char* name;
        std::vector<u32> x, y;
        u32 u;
        u32 px, py, tx, ty;
    } const cases[] = {
        {"along x", {0, kOne, 0x20000}, {0, 0, 0}, 0x4000, 0x8000, 0, kOne, 0},
        {"at the peak", {0, kOne, 0x20000}, {0, kOne, 0}, 0x8000, kOne, kOne, kOne, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_array(kX, c.x);
        put_array(kY, c.y);
        put_array(kZ, {0, 0, 0});
        call(f_0605AA82, {kKnots, kX, kY, kCX}, {kCY, 3});
        const u32 tx = kTangents, ty = kTangents + 4;
        // The tangent pointers follow the point count on the stack; the earlier arguments are laid
        // out as for the plane emitter without tangents.
        call(f_0605AC4C, {c.u, kSamples, kSamples + 4, kKnots}, {kX, kY, kCX, kCY, 3, tx, ty});
        EXPECT_EQ(array_at(kSamples, 2), (std::vector<u32>{c.px, c.py}));
        EXPECT_EQ(array_at(kTangents, 2), (std::vector<u32>{c.tx, c.ty}));
        EXPECT_EQ(ctx.r[0], c.ty);
        // The space form with z = 0 agrees.
        call(f_0605AB2E, {kKnots, kX, kY, kZ}, {kCX, kCY, kCZ, 3});
        call(f_0605AD1A, {c.u, kSamples, kSamples + 4, kSamples + 8},
             {kKnots, kX, kY, kZ, kCX, kCY, kCZ, 3, tx, ty, kTangents + 8});
        EXPECT_EQ(array_at(kSamples, 3), (std::vector<u32>{c.px, c.py, 0}));
        EXPECT_EQ(array_at(kTangents, 3), (std::vector<u32>{c.tx, c.ty, 0}));
    }
    // A zero derivative: every component takes the divider's overflow value.
    put_array(kX, {kOne, kOne, kOne});
    put_array(kY, {0, 0, 0});
    put_array(kKnots, {0, 0x8000, kOne});
    put_array(kCX, {0, 0, 0});
    put_array(kCY, {0, 0, 0});
    call(f_0605AC4C, {0x4000, kSamples, kSamples + 4, kKnots},
         {kX, kY, kCX, kCY, 3, kTangents, kTangents + 4});
    EXPECT_EQ(array_at(kTangents, 2), (std::vector<u32>{0x7FFFFFFF, 0x7FFFFFFF}));
}

// The first routine accepts n of at least 3 and m of at least 2 and returns m, or 0 if refused.
// The comparison is unsigned, so n = 0xFFFFFFFF passes.
TEST_F(CurveTest, checks_and_table_load) {
    set({.combat = 1});
    struct Case {
        u32 n, m, r0, t, units;
    } const cases[] = {
        {3, 2, 2, 1, 12},
        {2, 5, 0, 0, 7},
        {0xFFFFFFFF, 9, 9, 1, 12},
        {3, 1, 0, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        // r1 receives the limit 2 only once n has passed, so this mark survives when the first
        // test already refuses.
        ctx.r[1] = 0x77;
        EXPECT_EQ(call(f_0605ADC2, {c.n, c.m}), c.r0);
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ctx.r[3], 3u);
        EXPECT_EQ(ctx.r[1], c.n >= 3 ? 2u : 0x77u);
        EXPECT_EQ(charged(), c.units);
    }
    put_setup(4);
    put32(ca::kKnots, 0xAAAA);
    ostrel_timing::pending_issue_units = 0;
    ctx.poll_budget = kBudget;
    // Five points do not fit a capacity of 4: the result is 0, r3 holds the capacity that was
    // read, and the table keeps its old word.
    EXPECT_EQ(call(f_0605ADD8, {kSetup, 5}), 0u);
    EXPECT_EQ(ctx.r[3], 4u);
    EXPECT_EQ(get32(ca::kKnots), 0xAAAAu);
    EXPECT_EQ(charged(), 9u);
    ostrel_timing::pending_issue_units = 0;
    ctx.poll_budget = kBudget;
    // The capacity itself is still allowed, so four points pass and the nine pointers are stored.
    EXPECT_EQ(call(f_0605ADD8, {kSetup, 4}), 1u);
    EXPECT_EQ(array_at(ca::kIntervals, 9),
              (std::vector<u32>{kIntervals, kSlopes, kX, kY, kZ, kKnots, kCX, kCY, kCZ}));
    // The registers left behind by the load are pinned too: r1 to r3 hold addresses of table
    // words, and r4 and r5 still hold the arguments.
    EXPECT_EQ((std::vector<u32>{ctx.r[1], ctx.r[2], ctx.r[3], ctx.r[4], ctx.r[5]}),
              (std::vector<u32>{ca::kCoefficientsX, ca::kCoefficientsZ, ca::kCoefficientsY, kSetup, 4}));
    EXPECT_EQ(charged(), 73u);
}

TEST_F(CurveTest, entry_points_refuse_bad_counts_without_writing) {
    struct Case {
        const char* name;
        u32 capacity, n, m;
    } const cases[] = {
        {"two points", 8, 2, 5},
        {"one sample", 8, 3, 1},
        {"capacity below n", 3, 4, 5},
    };
    for (SH2Fn f : {f_0605AE1E, f_0605AF38, f_0605B036, f_0605B14E}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            put_setup(c.capacity);
            // Numbers the nine table words, so that the knots word must still read 0xC0DE0005
            // after a refusal.
            for (u32 k = 0; k < 9; k++)
                put32(ca::kIntervals + 4 * k, 0xC0DE0000 + k);
            // Written through the record's x array: accepting the call would copy the points' x
            // coordinates over it.
            put32(kX, 0x5555);
            // All four entry points get the same stack list, so the forms without tangents find
            // one extra word that they do not use.
            EXPECT_EQ(call(f, {kSetup, kPoints, c.n, c.m}, {kSamples, kTangents}), 0u);
            EXPECT_EQ(get32(ca::kKnots), 0xC0DE0005u);
            EXPECT_EQ(get32(kX), 0x5555u);
        }
    }
}

TEST_F(CurveTest, entry_points_sample_from_zero_to_one) {
    // A straight line through three points: sample k lies at u = k / (m - 1).
    const u32 m = 4;
    for (bool space : {false, true}) {
        for (bool tangents : {false, true}) {
            SCOPED_TRACE(testing::Message() << "space " << space << " tangents " << tangents);
            SH2Fn f = space ? (tangents ? f_0605B14E : f_0605B036) : (tangents ? f_0605AF38 : f_0605AE1E);
            // Points, samples and tangents share this stride: two words for a plane record, three
            // for a space record.
            const u32 record = space ? 12 : 8;
            // The capacity equals the point count, the tightest record that is accepted.
            put_setup(3);
            for (u32 k = 0; k < 3; k++) {
                put32(kPoints + record * k, 0x30000 * k);
                put32(kPoints + record * k + 4, 0x40000 * k);
                if (space) put32(kPoints + record * k + 8, 0);
            }
            EXPECT_EQ(call(f, {kSetup, kPoints, 3, m}, {kSamples, kTangents}), m);
            EXPECT_EQ(array_at(kKnots, 3), (std::vector<u32>{0, 0x8000, kOne}));
            EXPECT_EQ(array_at(kX, 3), (std::vector<u32>{0, 0x30000, 0x60000}));
            EXPECT_EQ(get32(ca::kZ), kZ) << "the z words are copied for plane curves too";
            EXPECT_EQ(get32(ca::kCoefficientsZ), kCZ);
            // Sample 1 is 1 / 3 = 0x5555 and sample 2 is 0xAAAA. The last must be exactly 1.0,
            // whereas adding the step 0x5555 three times would stop at 0xFFFF.
            const u32 params[] = {0, 0x5555, 0xAAAA, kOne};
            for (u32 k = 0; k < m; k++) {
                SCOPED_TRACE(k);
                const u32 s = kSamples + record * k;
                // Over the whole parameter range x grows by 6.0 and y by 8.0, so one product per
                // coordinate predicts the sample in either segment.
                EXPECT_EQ(get32(s), mul(div(0x60000, kOne), params[k]));
                EXPECT_EQ(get32(s + 4), mul(div(0x80000, kOne), params[k]));
                if (tangents) {
                    // The direction (3, 4) / 5.
                    EXPECT_NEAR(double(i32(get32(kTangents + record * k))) / kOne, 0.6, 1e-4);
                    EXPECT_NEAR(double(i32(get32(kTangents + record * k + 4))) / kOne, 0.8, 1e-4);
                }
            }
        }
    }
}

TEST_F(CurveTest, entry_point_charges_and_polls) {
    set({.combat = 1});
    put_setup(8);
    ostrel_timing::pending_issue_units = 0;
    ctx.poll_budget = kBudget;
    call(f_0605AE1E, {kSetup, kPoints, 2, 4}, {kSamples});
    // The 7 is the cost of the count check refusing n = 2, as measured alone in the check test;
    // the other terms are the entry point's own blocks.
    EXPECT_EQ(charged(), 37u + 7 + 3 + 3 + 27) << "a failed count check";
    put_setup(2);
    ostrel_timing::pending_issue_units = 0;
    ctx.poll_budget = kBudget;
    call(f_0605B14E, {kSetup, kPoints, 3, 4}, {kSamples, kTangents});
    // Here the count check passes for 12 units and the table load refuses for 9, both as measured
    // alone in the check test.
    EXPECT_EQ(charged(), 37u + 12 + 3 + 6 + 9 + 3 + 3 + 27) << "a failed capacity check";
}

// For 0, 1 and 2 points the solver and both preparations must return before their first write, so
// the marks are compared after all three have run.
TEST_F(CurveTest, fewer_than_three_points_touch_nothing) {
    for (u32 n : {0u, 1u, 2u}) {
        SCOPED_TRACE(n);
        put_array(kKnots, {0x1111, 0x2222, 0x3333});
        put_array(kCX, {0x4444, 0x5555, 0x6666});
        put_array(kIntervals, {0x7777, 0x8888});
        call(f_0605A690, {kKnots, kX, kCX, n});
        call(f_0605AA82, {kKnots, kX, kY, kCX}, {kCY, n});
        call(f_0605AB2E, {kKnots, kX, kY, kZ}, {kCX, kCY, kCZ, n});
        EXPECT_EQ(array_at(kKnots, 3), (std::vector<u32>{0x1111, 0x2222, 0x3333}));
        EXPECT_EQ(array_at(kCX, 3), (std::vector<u32>{0x4444, 0x5555, 0x6666}));
        EXPECT_EQ(array_at(kIntervals, 2), (std::vector<u32>{0x7777, 0x8888}));
    }
}

// Callees that return at once and charge nothing, so that each routine's own
// blocks and polls show alone.
void quiet(SH2Context& c) {
    c.r[0] = 0x8000;
    rts(c);
}

TEST_F(CurveTest, own_charges_and_polls_of_every_routine) {
    // The curve routines are replaced along with the fixed-point kit. Each case still runs the
    // real routine, since it is called through its pointer and not by address. The count check and
    // the table load stay real, which is why their 12 and 73 units appear in the entry point sums.
    for (u32 a : {0x0605B2CCu, 0x0605B2E0u, 0x0605B2F4u, 0x0605A5AAu, 0x0605A690u, 0x0605A874u, 0x0605A948u,
                  0x0605AA82u, 0x0605AB2Eu, 0x0605AC06u, 0x0605ACC2u, 0x0605AC4Cu, 0x0605AD1Au})
        stand_in(a, quiet);
    put_array(kKnots, {0, 0x8000, kOne});
    put_setup(8);
    const u32 t = kTangents;
    struct Case {
        const char* name;
        SH2Fn fn;
        std::initializer_list<u32> regs, stack;
        // Written as a sum over blocks, with loops as factors: the solver's 2 * (56 + 27) for
        // three points becomes 3 * (56 + 27) for four, once per interval.
        u32 units;
        i32 ticks;
    } const cases[] = {
        {"solver",
         f_0605A690,
         {kKnots, kX, kCX, 3},
         {},
         69 + 2 * (56 + 27) + 26 + 51 + 29 + 26 + (48 + 9 + 19) + 27,
         2 + 6 + 1},
        {"solver, four points",
         f_0605A690,
         {kKnots, kX, kCX, 4},
         {},
         69 + 3 * (56 + 27) + 26 + 51 + (19 + 46 + 48 + 47) + 29 + 26 + 2 * (48 + 9 + 19) + 27,
         3 + 1 + 2 + 12},
        {"value", f_0605A874, {0xC000, kKnots, kX, kCX}, {3}, 40 + 18 + 5 + 130, 1 + 6},
        {"value and derivative", f_0605A948, {0xC000, kKnots, kX, kCX}, {3, t}, 40 + 18 + 5 + 224, 1 + 11},
        {"value at the first knot", f_0605A874, {0, kKnots, kX, kCX}, {3}, 40 + 15 + 15 + 4 + 130, 2 + 6},
        {"plane sample", f_0605AC06, {0, kSamples, kSamples + 4, kKnots}, {kX, kY, kCX, kCY, 3}, 82, 2},
        {"space sample",
         f_0605ACC2,
         {0, kSamples, kSamples + 4, kSamples + 8},
         {kKnots, kX, kY, kZ, kCX, kCY, kCZ, 3},
         108,
         3},
        {"plane tangent",
         f_0605AC4C,
         {0, kSamples, kSamples + 4, kKnots},
         {kX, kY, kCX, kCY, 3, t, t + 4},
         145,
         5},
        {"space tangent",
         f_0605AD1A,
         {0, kSamples, kSamples + 4, kSamples + 8},
         {kKnots, kX, kY, kZ, kCX, kCY, kCZ, 3, t, t + 4, t + 8},
         195,
         8},
        {"plane preparation",
         f_0605AA82,
         {kKnots, kX, kY, kCX},
         {kCY, 3},
         48 + 2 * 49 + 11 + 2 * 17 + 10 + 35,
         2 + 2 + 2 + 2 + 1},
        {"space preparation",
         f_0605AB2E,
         {kKnots, kX, kY, kZ},
         {kCX, kCY, kCZ, 3},
         49 + 2 * 85 + 11 + 2 * 17 + 10 + 10 + 36,
         2 + 4 + 2 + 2 + 2},
        {"plane curve",
         f_0605AE1E,
         {kSetup, kPoints, 3, 2},
         {kSamples},
         37 + 12 + 3 + 6 + 73 + 3 + 12 + 3 * 28 + 26 + 11 + 2 * (6 + 6 + 7 + 46 + 5) + 1 + 27,
         3 + 3 + 2 * 5},
        {"plane curve with tangents",
         f_0605AF38,
         {kSetup, kPoints, 3, 2},
         {kSamples, t},
         37 + 12 + 3 + 6 + 73 + 3 + 12 + 3 * 28 + 26 + 11 + 2 * (6 + 6 + 7 + 69 + 5) + 1 + 27,
         3 + 3 + 2 * 5},
        {"space curve",
         f_0605B036,
         {kSetup, kPoints, 3, 3},
         {kSamples},
         37 + 12 + 3 + 6 + 73 + 3 + 13 + 3 * 38 + 39 + 10 + 3 * (7 + 7 + 7 + 67 + 5) + 1 + 27,
         3 + 3 + 3 * 5},
        {"space curve with tangents",
         f_0605B14E,
         {kSetup, kPoints, 3, 2},
         {kSamples, t},
         37 + 12 + 3 + 6 + 73 + 3 + 13 + 3 * 38 + 39 + 10 + 2 * (7 + 7 + 7 + 99 + 5) + 1 + 27,
         3 + 3 + 2 * 5},
    };
    // Each case runs twice: the combat setting gives the cost in units, and the default setting
    // then gives the number of polls through ticks().
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set({.combat = 1});
        ctx.poll_budget = kBudget;
        call(c.fn, c.regs, c.stack);
        EXPECT_EQ(charged(), c.units);
        set({});
        ctx.poll_budget = kBudget;
        call(c.fn, c.regs, c.stack);
        EXPECT_EQ(ticks(), c.ticks);
    }
}

} // namespace
