// The curve library's set-up layer: the count check, curve_tables loaded from
// the caller's curve_work record, the chord-length parameters of a 2-D or 3-D
// point table, and the natural cubic spline of one coordinate over them (one
// sixth of the second derivative at each point, by one forward elimination
// and one back substitution).
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

// Prepares a curve for evaluation by finding, for each coordinate, the V2 values of a natural
// cubic spline. The count check and the table load come first, since the solver reaches its
// scratch arrays H and D through curve_tables. A set-up then builds one parameter array T from the
// distances between points and runs the solver once per coordinate over it. H and D are
// overwritten by each run, so only T and the V2 arrays carry results on to the evaluation.
Routine r_06056EE8{module, 0x06056EE8, f_06056EE8, 242};
Routine r_060572DA{module, 0x060572DA, f_060572DA, 86};
Routine r_06057386{module, 0x06057386, f_06057386, 108};
Routine r_0605761A{module, 0x0605761A, f_0605761A, 11};
Routine r_06057630{module, 0x06057630, f_06057630, 35};

namespace {
using namespace math_vdp1;

constexpr u32 kSolverFrame = 36;

u32 element(u32 array, u32 i) {
    return ld32(array + 4 * i);
}
void set_element(u32 array, u32 i, u32 v) {
    st32(array + 4 * i, v);
}
// H and D through their pointer longs, read again at every access.
u32 width(u32 i) {
    return element(ld32(curve_tables::kWidths), i);
}
// D has two uses in turn: D[k + 1] first holds the slope of piece k, and the elimination then
// replaces it with the pivot of row k + 1.
u32 slope(u32 i) {
    return element(ld32(curve_tables::kSlopes), i);
}
void set_slope(u32 i, u32 v) {
    set_element(ld32(curve_tables::kSlopes), i, v);
}
} // namespace

// A point count below 3, which no caller passes, makes the loops no turns
// beyond the arrays (their counters compare signed).
void f_06056EE8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056EE8);
    u32* r = ctx.r;
    run(ctx, tm, 0x06056EE8, 0x06056F06);
    save(ctx, 8);
    r[15] -= kSolverFrame;
    const u32 frame = r[15];
    const u32 t = r[4], v = r[5], v2 = r[6], n = r[7];
    r[14] = t;
    r[13] = v;
    r[12] = v2;
    r[11] = n;
    const i32 last = i32(n - 1), second = i32(n - 2);
    st32(frame + 24, n - 1);
    st32(frame + 28, n - 2);
    st32(frame + 32, v2 + 4 * (n - 1));
    // Zero second derivatives at both ends are what make the spline natural; only V2[1] to V2[n -
    // 2] are unknown.
    set_element(v2, 0, 0);
    set_element(v2, n - 1, 0);
    for (i32 i = 0; i < last; i++) {
        run(ctx, tm, 0x06056F08, 0x06056F36);
        const u32 k = u32(i);
        set_element(ld32(curve_tables::kWidths), k, element(t, k + 1) - element(t, k));
        const u32 rise = element(v, k + 1) - element(v, k);
        // The width is a divisor, so neighbouring parameters must differ, which means that
        // neighbouring control points must not coincide.
        set_slope(k + 1, div(ctx, tm, rise, width(k), 0x06056F3A));
        branch_poll(ctx, tm);
    }
    run(ctx, tm, 0x06056F3A, 0x06056F5A);
    // Row 1 is opened by hand. Both slopes have to be read before D[1] becomes the pivot 2 * (T[2]
    // - T[0]).
    u32 diff = slope(2) - slope(1);
    // The product is taken from r0, where mul leaves it. It is zero here because V2[0] is.
    mul(ctx, tm, width(0), element(v2, 0), 0x06056F5E);
    set_element(v2, 1, diff - r[0]);
    set_slope(1, (element(t, 2) - element(t, 0)) << 1);
    // Removes the entry below the diagonal from rows 2 to n - 2. With n = 3 there is a single
    // unknown and the loop does not run.
    for (i32 j = 1; j <= i32(n - 3) && j < second; j++) {
        run(ctx, tm, 0x06056F5E, 0x06056F8A);
        const u32 k = u32(j);
        const u32 w = div(ctx, tm, width(k), slope(k), 0x06056F8E);
        st32(frame + 20, w);
        run(ctx, tm, 0x06056F8E, 0x06056FB4);
        // D[k + 1] is still a slope at this point and becomes a pivot at the end of this turn, so
        // the right-hand side must be formed first.
        diff = slope(k + 2) - slope(k + 1);
        mul(ctx, tm, element(v2, k), w, 0x06056FB8);
        set_element(v2, k + 1, diff - r[0]);
        run(ctx, tm, 0x06056FB8, 0x06056FE0);
        const u32 pivot = (element(t, k + 2) - element(t, k)) << 1;
        mul(ctx, tm, width(k), ld32(frame + 20), 0x06056FE4);
        set_slope(k + 1, pivot - r[0]);
        branch_poll(ctx, tm);
    }
    run(ctx, tm, 0x06056FE4, 0x06057004);
    // The far end's term, zero as well because V2[n - 1] is.
    mul(ctx, tm, width(n - 2), element(v2, n - 1), 0x06057008);
    set_element(v2, n - 2, element(v2, n - 2) - r[0]);
    // Solves from the last unknown down, since each row needs the V2 above it. For T = 0, 0.5, 1
    // and V = 0, 1, 0 the slopes are 2 and -2, the right-hand side is -4 and the pivot 2, so V2[1]
    // = -2, a sixth of the second derivative -12.
    for (i32 j = second; j >= 1; j--) {
        run(ctx, tm, 0x06057008, 0x06057040);
        const u32 k = u32(j);
        const u32 own = element(v2, k), pivot = slope(k);
        mul(ctx, tm, width(k), element(v2, k + 1), 0x06057044);
        set_element(v2, k, div(ctx, tm, own - r[0], pivot, 0x0605704C));
        branch_poll(ctx, tm);
    }
    run(ctx, tm, 0x0605704C, 0x0605706A);
    r[15] += kSolverFrame;
    r[6] = v2;
    r[7] = n;
    restore(ctx, 8);
    rts(ctx);
}

// Returns m itself as the mark of success, and 0 for a refusal. The solver reads T[2], hence at
// least 3 points.
void f_0605761A(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0605761A);
    u32* r = ctx.r;
    run(ctx, tm, 0x0605761A, 0x06057620);
    if (r[4] < 3 || r[5] < 2) {
        run(ctx, tm, 0x06057622, 0x06057624);
        r[0] = 0;
        return rts(ctx);
    }
    run(ctx, tm, 0x06057626, 0x0605762E);
    r[0] = r[5];
    rts(ctx);
}

// Copies pointers, not the arrays, so the caller's work memory must last as long as the curve is
// used. Loading another record replaces the current curve, while a refusal leaves curve_tables
// unchanged.
void f_06057630(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057630);
    u32* r = ctx.r;
    run(ctx, tm, 0x06057630, 0x06057638);
    if (ld32(r[4] + curve_work::kCapacity) < r[5]) {
        run(ctx, tm, 0x0605763A, 0x0605763C);
        r[0] = 0;
        return rts(ctx);
    }
    run(ctx, tm, 0x0605763E, 0x06057674);
    // One straight copy, so the record's pointers must stand in the same order as the curve_tables
    // slots from kWidths on.
    for (u32 k = 0; k < curve_tables::kSlots; k++)
        st32(curve_tables::kWidths + 4 * k, ld32(r[4] + curve_work::kArrays + 4 * k));
    r[0] = 1;
    rts(ctx);
}

namespace {
// Both set-ups: the parameters from the step lengths, normalised by the whole
// length, then the splines; the last one is entered by a branch.
struct SetUp {
    u32 at;    // the routine's address
    u32 frame; // bytes below the saves
    u32 axes;  // 2 or 3
};

void set_up(SH2Context& ctx, const Timing& tm, const SetUp& s) {
    u32* r = ctx.r;
    // The remaining arguments lie above r15 as it was on entry: the second-derivative arrays that
    // found no register, then n.
    const u32 caller_sp = r[15];
    run(ctx, tm, s.at, s.at + 0x12);
    save(ctx, 8);
    r[15] -= s.frame;
    const u32 frame = r[15];
    const u32 t = r[4];
    const u32 coords[3] = {r[5], r[6], s.axes == 3 ? r[7] : 0};
    u32 seconds[3];
    if (s.axes == 2) {
        seconds[0] = r[7];
        seconds[1] = ld32(caller_sp);
    } else {
        seconds[0] = ld32(caller_sp);
        seconds[1] = ld32(caller_sp + 4);
        seconds[2] = ld32(caller_sp + 8);
    }
    const u32 n = ld32(caller_sp + (s.axes == 2 ? 4 : 12));
    r[14] = t;
    r[13] = n;
    if (s.axes == 2) {
        st32(frame + 0, coords[0]);
        st32(frame + 4, coords[1]);
        st32(frame + 8, seconds[0]);
    } else {
        st32(frame + 0, coords[0]);
        st32(frame + 4, coords[2]);
        st32(frame + 8, coords[1]);
    }
    st32(t, 0);
    // T first collects the running length. Points (0,0), (3,4) and (3,19) have steps of 5 and 15,
    // so T becomes 0, 5, 20.
    for (u32 i = 1; i < n && i32(i) > 0; i++) {
        run(ctx, tm, s.at + 0x14, s.at + 0x2C);
        const u32 dx = element(coords[0], i) - element(coords[0], i - 1);
        const u32 dy = element(coords[1], i) - element(coords[1], i - 1);
        r[4] = dx;
        r[5] = dy;
        if (s.axes == 3) {
            const u32 dz = element(coords[2], i) - element(coords[2], i - 1);
            st32(frame + 12, dx);
            st32(frame + 16, dy);
            st32(frame + 20, dz);
            // The length in 3-D takes two calls: x and y first, then that result with z.
            // Differences of 3, 4 and 12 give 5, then 13.
            polled_call(ctx, tm, f_06056E02, s.at + 0x30);
            run(ctx, tm, s.at + 0x30, s.at + 0x34);
            r[4] = r[0];
            r[5] = ld32(frame + 20);
        }
        polled_call(ctx, tm, f_06056E02, s.at + 0x38);
        run(ctx, tm, s.at + 0x38, s.at + 0x40);
        set_element(t, i, element(t, i - 1) + r[0]);
        branch_poll(ctx, tm);
    }
    // T[n - 1] is the divisor and is itself divided on the last turn, so the loop must run
    // upwards. 0, 5, 20 becomes 0, 0.25, 1.
    for (u32 i = 1; i < n && i32(i) > 0; i++) {
        run(ctx, tm, s.at + 0x42, s.at + 0x52);
        set_element(t, i, div(ctx, tm, element(t, i), element(t, n - 1), s.at + 0x56));
        branch_poll(ctx, tm);
    }
    // All coordinates but the last are solved by calls; each run works out H and D again from T.
    for (u32 axis = 0; axis + 1 < s.axes; axis++) {
        run(ctx, tm, s.at + 0x56, s.at + 0x5E);
        r[4] = t;
        r[5] = coords[axis];
        r[6] = seconds[axis];
        r[7] = n;
        polled_call(ctx, tm, f_06056EE8, s.at + 0x62 + 8 * axis);
    }
    run(ctx, tm, s.at + 0x72, s.at + 0x80);
    const u32 axis = s.axes - 1;
    r[4] = t;
    r[5] = coords[axis];
    r[6] = seconds[axis];
    r[7] = n;
    r[15] += s.frame;
    restore(ctx, 8);
    // The frame and saves are already released, so the last solver run returns directly to the
    // caller of the set-up.
    jump(ctx, f_06056EE8);
}
} // namespace

void f_060572DA(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060572DA);
    set_up(ctx, tm, {0x060572DA, 12, 2});
}

void f_06057386(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057386);
    set_up(ctx, tm, {0x06057386, 24, 3});
}

} // namespace p_stv
