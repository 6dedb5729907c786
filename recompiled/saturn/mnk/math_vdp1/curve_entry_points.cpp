// The curve library's entry points: the count and capacity checks, the load
// of the array table from the caller's set-up record, the split of the
// control points into coordinate arrays, the preparation, and one emitted
// sample per evenly spaced parameter from 0 to 1.0.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Samples of a cubic spline through the caller's control points are produced by one shared body,
// run_curve, in the plane or in space, with or without tangents. It checks the counts, loads the
// array addresses into a global table, splits the points, has the prepare routine fill in knots
// and coefficients, and calls the emit routine once per sample. All runs share that table, so one
// curve has to be finished before another starts. Success returns the sample count m, a refusal 0.
Routine r_0605ADC2{module, 0x0605ADC2, f_0605ADC2, 11};
Routine r_0605ADD8{module, 0x0605ADD8, f_0605ADD8, 35};
Routine r_0605AE1E{module, 0x0605AE1E, f_0605AE1E, 141};
Routine r_0605AF38{module, 0x0605AF38, f_0605AF38, 127};
Routine r_0605B036{module, 0x0605B036, f_0605B036, 140};
Routine r_0605B14E{module, 0x0605B14E, f_0605B14E, 191};

// Returns m if n is at least 3 and m at least 2, otherwise 0. The solver has no system below three
// points, and m = 1 would make the parameter's divisor m - 1 zero.
void f_0605ADC2(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605ADC2);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[3] = 3;
    ctx.t = r[4] >= r[3];
    if (ctx.t) {
        block(ctx, tm, 4);
        r[1] = 2;
        ctx.t = r[5] >= r[1];
    }
    block(ctx, tm, ctx.t ? 4 : 3);
    r[0] = ctx.t ? r[5] : 0;
    rts(ctx);
}

// The set-up record is ten longs: a capacity in points, then nine array addresses. An n above the
// capacity returns 0 before the table is touched; an n equal to it is accepted.
void f_0605ADD8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605ADD8);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[3] = ld32(r[4]);
    ctx.t = r[3] >= r[5];
    if (!ctx.t) {
        block(ctx, tm, 3);
        r[0] = 0;
        rts(ctx);
        return;
    }
    block(ctx, tm, 28);
    // The addresses go in record order to consecutive slots from kIntervals on, so the record's
    // layout and the slot order must match.
    for (u32 k = 0; k < 9; k++) {
        if (k == 4) block(ctx, tm, 28);
        if (k == 8) block(ctx, tm, 11);
        st32(curve_arrays::kIntervals + 4 * k, ld32(r[4] + 4 + 4 * k));
    }
    r[0] = 1;
    r[1] = curve_arrays::kCoefficientsX;
    r[2] = curve_arrays::kCoefficientsZ;
    r[3] = curve_arrays::kCoefficientsY;
    rts(ctx);
}

namespace {

// What sets the four entry points apart.
struct CurveEntry {
    const Routine& self;
    bool space, tangents;
    // Bytes of locals: 8 for the two saved pointers, 12 where the tangents need a third slot for m
    // - 1.
    u32 frame;
    SH2Fn prepare, emit;
    // These counts go to block() at the step each one names and nowhere else. The entries are
    // filled by position, so this order is also that of the braces below.
    u32 copy_setup, per_point, before_prepare, after_prepare;
    u32 before_first, before_second, before_divide, before_emit, after_emit;
};

u32 table(u32 slot) {
    return ld32(slot);
}

// Expects the set-up record in r4, the control points in r5, n in r6 and m in r7, with the output
// address on the stack, followed by the tangent output where there is one.
void run_curve(SH2Context& ctx, const CurveEntry& e) {
    const Timing tm = helper_entry(ctx, e.self);
    u32* r = ctx.r;
    const u32 base = e.self.address;
    block(ctx, tm, 37);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= e.frame;
    // Seven saved registers and pr take 32 bytes between the locals and the caller's stack
    // arguments.
    const u32 frame = r[15], args = frame + e.frame + 32;
    // The plane entry points keep the table first, the space ones the set-up.
    st32(frame + (e.space ? 4 : 0), r[5]);
    st32(frame + (e.space ? 0 : 4), r[4]);
    r[14] = r[6]; // n
    r[13] = r[7]; // m
    r[11] = ld32(args);
    r[10] = e.tangents ? ld32(args + 4) : 0;
    // Both refusals leave here, before any sample is written, and unwind the stack just as the
    // normal exit does.
    auto fail = [&] {
        block(ctx, tm, 3);
        block(ctx, tm, 27);
        r[0] = 0;
        r[15] = frame + e.frame;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    r[4] = r[14];
    r[5] = r[13];
    polled_call(ctx, tm, f_0605ADC2, base + 0x1A);
    block(ctx, tm, 3);
    if (r[0] == 0) return fail();
    block(ctx, tm, 6);
    r[4] = ld32(frame + (e.space ? 0 : 4));
    r[5] = r[14];
    polled_call(ctx, tm, f_0605ADD8, base + 0x28);
    block(ctx, tm, 3);
    if (r[0] == 0) return fail();

    block(ctx, tm, e.copy_setup);
    const u32 record = e.space ? 12 : 8;
    r[9] = ld32(frame + (e.space ? 4 : 0)); // the control-point table
    // Interleaved records become one array per coordinate. Point 2 is read from bytes 16 and 20 in
    // the plane, and from 24, 28 and 32 in space.
    for (r[12] = 0; r[12] < r[14]; r[12]++) {
        branch_poll(ctx, tm);
        block(ctx, tm, e.per_point);
        const u32 at = r[9] + record * r[12];
        st32(table(curve_arrays::kX) + 4 * r[12], ld32(at));
        st32(table(curve_arrays::kY) + 4 * r[12], ld32(at + 4));
        if (e.space) st32(table(curve_arrays::kZ) + 4 * r[12], ld32(at + 8));
    }

    block(ctx, tm, e.before_prepare);
    if (e.space) {
        // Pushed in reverse, so that the prepare routine finds the x, y and z coefficients and
        // then n at rising addresses.
        push(ctx, r[14]);
        push(ctx, table(curve_arrays::kCoefficientsZ));
        push(ctx, table(curve_arrays::kCoefficientsY));
        push(ctx, table(curve_arrays::kCoefficientsX));
        r[4] = table(curve_arrays::kKnots);
        r[5] = table(curve_arrays::kX);
        r[6] = table(curve_arrays::kY);
        r[7] = table(curve_arrays::kZ);
    } else {
        push(ctx, r[14]);
        push(ctx, table(curve_arrays::kCoefficientsY));
        r[4] = table(curve_arrays::kKnots);
        r[5] = table(curve_arrays::kX);
        r[6] = table(curve_arrays::kY);
        r[7] = table(curve_arrays::kCoefficientsX);
    }
    polled_call(ctx, tm, e.prepare, base + 0x6E);
    r[15] = frame;
    block(ctx, tm, e.after_prepare);
    // m - 1 has to last through the loop. The tangent variants reuse the first two slots on each
    // pass, so it goes to the third; the others can overwrite the first, whose pointer is no
    // longer needed.
    const u32 last_slot = e.tangents ? 8 : 0;
    st32(frame + last_slot, r[13] - 1);

    for (r[12] = 0; r[12] < r[13]; r[12]++) {
        branch_poll(ctx, tm);
        block(ctx, tm, e.before_first);
        r[4] = ld32(frame + last_slot);
        // The parameter is k / (m - 1): m = 5 gives 0, 0.25, 0.5, 0.75 and 1.0, so both ends are
        // sampled. The divisor waits on the stack during the second conversion.
        polled_call(ctx, tm, f_0605B2F4, base + 0x84);
        push(ctx, r[0]);
        block(ctx, tm, e.before_second);
        r[4] = r[12];
        polled_call(ctx, tm, f_0605B2F4, base + 0x8E);
        block(ctx, tm, e.before_divide);
        r[4] = r[0];
        r[5] = pop(ctx);
        polled_call(ctx, tm, f_0605B2E0, base + 0x98);
        r[8] = r[0]; // u
        block(ctx, tm, e.before_emit);
        const u32 sample = r[11] + record * r[12];
        const u32 tangent = r[10] + record * r[12];
        if (e.tangents) {
            if (e.space) push(ctx, tangent + 8);
            push(ctx, tangent + 4);
            push(ctx, tangent);
            st32(frame, e.space ? tangent : sample);
            st32(frame + 4, record * r[12]);
        }
        // The emit routines read this list at fixed offsets, with n at 16 in the plane and 28 in
        // space, so the pushes cannot be reordered on one side alone.
        push(ctx, r[14]);
        if (e.space) push(ctx, table(curve_arrays::kCoefficientsZ));
        push(ctx, table(curve_arrays::kCoefficientsY));
        push(ctx, table(curve_arrays::kCoefficientsX));
        if (e.space) push(ctx, table(curve_arrays::kZ));
        push(ctx, table(curve_arrays::kY));
        push(ctx, table(curve_arrays::kX));
        r[4] = r[8];
        r[5] = sample;
        r[6] = sample + 4;
        if (e.space) {
            push(ctx, table(curve_arrays::kKnots));
            r[7] = sample + 8;
        } else {
            r[7] = table(curve_arrays::kKnots);
        }
        polled_call(ctx, tm, e.emit, base + 0xE0);
        // The variants push different numbers of longs; going back to the frame drops them all.
        r[15] = frame;
        block(ctx, tm, e.after_emit);
    }
    block(ctx, tm, 1);
    block(ctx, tm, 27);
    // Taken before pop_saved gives r13 back to the caller.
    r[0] = r[13];
    r[15] = frame + e.frame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace

void f_0605AE1E(SH2Context& ctx) {
    run_curve(ctx, {r_0605AE1E, false, false, 8, f_0605AA82, f_0605AC06, 12, 28, 26, 11, 6, 6, 7, 46, 5});
}
void f_0605AF38(SH2Context& ctx) {
    run_curve(ctx, {r_0605AF38, false, true, 12, f_0605AA82, f_0605AC4C, 12, 28, 26, 11, 6, 6, 7, 69, 5});
}
void f_0605B036(SH2Context& ctx) {
    run_curve(ctx, {r_0605B036, true, false, 8, f_0605AB2E, f_0605ACC2, 13, 38, 39, 10, 7, 7, 7, 67, 5});
}
void f_0605B14E(SH2Context& ctx) {
    run_curve(ctx, {r_0605B14E, true, true, 12, f_0605AB2E, f_0605AD1A, 13, 38, 39, 10, 7, 7, 7, 99, 5});
}

} // namespace p_mnk
