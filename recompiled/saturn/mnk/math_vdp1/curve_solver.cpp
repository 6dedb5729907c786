// The natural cubic spline's coefficients for one coordinate: the
// tridiagonal system of the knots' intervals and slopes, eliminated forward
// and solved back in 16.16. The interval and slope arrays are the library's
// work arrays, their addresses read from the table at every use.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Each unknown is a sixth of the spline's second derivative at a point, found by one pass up the
// points and one back down. Intervals and slopes are computed afresh on every call, so the
// coefficients are the result that callers keep. The slope array serves twice: it holds the slopes
// first and is then overwritten from the low end with the system's diagonal, which fixes the order
// of statements in the forward pass.
Routine r_0605A690{module, 0x0605A690, f_0605A690, 242};

namespace {
constexpr u32 kFrame = 36;

u32 element(u32 array, u32 i) {
    return ld32(array + 4 * i);
}
u32 interval(u32 i) {
    return element(ld32(curve_arrays::kIntervals), i);
}
u32 slope(u32 i) {
    return element(ld32(curve_arrays::kSlopes), i);
}
u32 mul(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_0605B2CC, ret);
    return ctx.r[0];
}
u32 div(SH2Context& ctx, const Timing& tm, u32 a, u32 b, u32 ret) {
    ctx.r[4] = a;
    ctx.r[5] = b;
    polled_call(ctx, tm, f_0605B2E0, ret);
    return ctx.r[0];
}
} // namespace

void f_0605A690(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A690);
    u32* r = ctx.r;
    // Fewer than three points make no system; nothing is touched.
    if (r[7] < 3) {
        rts(ctx);
        return;
    }
    block(ctx, tm, 69);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4]; // t
    r[13] = r[5]; // v
    r[12] = r[6]; // c
    r[10] = r[7]; // n
    r[9] = r[15];
    st32(r[9] + 20, r[10]);
    st32(r[9] + 16, r[10] - 1);
    st32(r[9] + 24, r[10] - 2);
    st32(r[9] + 12, r[13]);
    st32(r[9] + 32, r[12] + 4 * (r[10] - 1));
    // The natural end condition: no curvature at the first and last point, so only c[1] to c[n-2]
    // are solved for.
    st32(r[12], 0);
    st32(ld32(r[9] + 32), 0);
    // Interval i is stored at index i but the slope across it at i + 1, so slope 0 is not written.
    // The interval is the divisor, so the knots must rise strictly.
    for (r[8] = 0; r[8] < r[10] - 1; r[8]++) {
        branch_poll(ctx, tm);
        block(ctx, tm, 56);
        st32(r[9] + 8, r[8]);
        const u32 h = element(r[14], r[8] + 1) - element(r[14], r[8]);
        st32(ld32(curve_arrays::kIntervals) + 4 * r[8], h);
        const u32 q =
            div(ctx, tm, element(r[13], r[8] + 1) - element(r[13], r[8]), interval(r[8]), 0x0605A6F2);
        block(ctx, tm, 27);
        st32(ld32(curve_arrays::kSlopes) + 4 * (r[8] + 1), q);
    }
    block(ctx, tm, 26);
    r[11] = mul(ctx, tm, interval(0), element(r[12], 0), 0x0605A716);
    block(ctx, tm, 51);
    // Slope 1 is used here before its slot takes the first diagonal entry, 2(t[2] - t[0]).
    st32(r[12] + 4, (slope(2) - slope(1)) - r[11]);
    st32(ld32(curve_arrays::kSlopes) + 4, 2 * (element(r[14], 2) - element(r[14], 0)));
    // Eliminates row i from row i + 1. Three points leave a single row, and the loop makes no
    // pass.
    for (r[8] = 1; r[8] < r[10] - 2; r[8]++) {
        branch_poll(ctx, tm);
        block(ctx, tm, 19);
        st32(r[9] + 12, r[8]);
        r[11] = div(ctx, tm, interval(r[8]), slope(r[8]), 0x0605A762); // the factor f
        st32(r[9] + 20, r[11]);
        block(ctx, tm, 46);
        const u32 p = mul(ctx, tm, element(r[12], r[8]), r[11], 0x0605A78A);
        // This needs slope i + 1, so it must come before the diagonal store into the same slot
        // below.
        st32(r[12] + 4 * (r[8] + 1), (slope(r[8] + 2) - slope(r[8] + 1)) - p);
        block(ctx, tm, 48);
        const u32 q = mul(ctx, tm, interval(r[8]), r[11], 0x0605A7BA);
        block(ctx, tm, 47);
        st32(ld32(curve_arrays::kSlopes) + 4 * (r[8] + 1),
             2 * (element(r[14], r[8] + 2) - element(r[14], r[8])) - q);
    }
    block(ctx, tm, 29);
    const u32 last = r[12] + 4 * (r[10] - 2);
    r[11] = mul(ctx, tm, interval(r[10] - 2), element(r[12], r[10] - 1), 0x0605A7FA);
    block(ctx, tm, 26);
    // The end coefficient is zero, so this takes nothing away, and neither does the loop's first
    // pass.
    st32(last, ld32(last) - r[11]);
    // Downward, because c[i] needs the finished c[i+1]. With knots 0, 0.5, 1 and values 0, 1, 0
    // the slopes are 2 and -2, c[1] starts at -4, the diagonal is 2 and the result is -2. Stopping
    // at 1 also keeps the unsigned index from wrapping.
    for (r[8] = r[10] - 2; r[8] >= 1; r[8]--) {
        branch_poll(ctx, tm);
        block(ctx, tm, 48);
        st32(r[9] + 8, r[12] + 4 * r[8]);
        st32(r[9], r[12] + 4 * (r[8] + 1));
        const u32 p = mul(ctx, tm, interval(r[8]), ld32(ld32(r[9])), 0x0605A83A);
        block(ctx, tm, 9);
        const u32 q = div(ctx, tm, ld32(ld32(r[9] + 8)) - p, slope(r[8]), 0x0605A848);
        block(ctx, tm, 19);
        st32(ld32(r[9] + 8), q);
    }
    block(ctx, tm, 27);
    r[0] = element(r[12], 1);
    r[6] = r[12];
    r[7] = r[10];
    ctx.t = 0;
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
