// The curve library's entry points: n control points (2-D or 3-D) copied into
// the caller's tables, a natural cubic spline fitted over their normalised
// chord length, and m samples at equal parameter steps from the first point
// to the last, with unit tangents on request.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

// Turns a list of control points into evenly spaced samples of a smooth curve. The four entry
// points differ only in the Driver record they hand to resample, which checks the counts, loads
// the shared curve_tables pointers from the caller's work record, splits the points into one array
// per coordinate, fits the splines and evaluates them m times. The order matters: the arrays are
// reached through curve_tables, so nothing can be copied or fitted before they are loaded. The
// return value is m, or 0 when a check fails.
Routine r_06057676{module, 0x06057676, f_06057676, 118};
Routine r_06057790{module, 0x06057790, f_06057790, 127};
Routine r_0605788E{module, 0x0605788E, f_0605788E, 140};
Routine r_060579A6{module, 0x060579A6, f_060579A6, 154};

namespace {
using namespace math_vdp1;

struct Driver {
    // The routine's address; the block and return addresses in resample are offsets from it.
    u32 at;
    u32 axes;      // 2 or 3
    bool tangents; // family B's evaluation
    // The tangent drivers need 12 bytes instead of 8, for the tangent address stored at frame + 8.
    u32 frame;     // bytes below the saves
};

// Pushes the words so that the first of them lies at r15 + 0.
void push_arguments(SH2Context& ctx, const u32* words, u32 count) {
    // Pushing the last word first leaves words[0] at the lowest address, where the callee reads
    // its first stack argument.
    for (u32 k = count; k-- > 0;)
        push(ctx, words[k]);
}

void resample(SH2Context& ctx, const Timing& tm, const Driver& dr) {
    u32* r = ctx.r;
    // The stack arguments are found from r15 as it was on entry, before the saves and the frame
    // move it.
    const u32 caller_sp = r[15];
    run(ctx, tm, dr.at, dr.at + 0x14);
    save(ctx, 8);
    r[15] -= dr.frame;
    const u32 frame = r[15];
    const u32 work = r[4], points = r[5], n = r[6], m = r[7];
    const u32 out_points = ld32(caller_sp);
    const u32 out_tangents = dr.tangents ? ld32(caller_sp + 4) : 0;
    st32(frame + 0, work);
    st32(frame + 4, points);
    r[14] = n;
    r[13] = m;
    r[4] = n;
    r[5] = m;
    // Refuses n below 3 or m below 2. The second limit also keeps the divisor m - 1 from being
    // zero.
    polled_call(ctx, tm, f_0605761A, dr.at + 0x18);
    run(ctx, tm, dr.at + 0x18, dr.at + 0x1C);
    u32 result = 0;
    if (r[0] != 0) {
        run(ctx, tm, dr.at + 0x1E, dr.at + 0x24);
        r[4] = work;
        r[5] = n;
        // Must succeed before the copy below: it checks that the work record's capacity covers n,
        // then points curve_tables at its arrays.
        polled_call(ctx, tm, f_06057630, dr.at + 0x28);
        run(ctx, tm, dr.at + 0x28, dr.at + 0x2C);
        if (r[0] != 0) {
            const u32 stride = 4 * dr.axes;
            const u32 tables[3] = {curve_tables::kX, curve_tables::kY, curve_tables::kZ};
            // The points come interleaved and leave as separate arrays. In 3-D the stride is 12,
            // so the y of point 2 is read at points + 28 and stored at Y + 8.
            for (u32 i = 0; i < n; i++) {
                run(ctx, tm, dr.at + 0x2E, dr.at + 0x4A);
                for (u32 a = 0; a < dr.axes; a++)
                    st32(ld32(tables[a]) + 4 * i, ld32(points + stride * i + 4 * a));
                branch_poll(ctx, tm);
            }
            run(ctx, tm, dr.at + 0x4C, dr.at + 0x66);
            r[4] = ld32(curve_tables::kParameters);
            r[5] = ld32(curve_tables::kX);
            r[6] = ld32(curve_tables::kY);
            if (dr.axes == 2) {
                // In 2-D the fourth register has room for the first second-derivative array. In
                // 3-D it carries Z, and all three of those arrays go on the stack.
                r[7] = ld32(curve_tables::kSecondX);
                const u32 stack[2] = {ld32(curve_tables::kSecondY), n};
                push_arguments(ctx, stack, 2);
                polled_call(ctx, tm, f_060572DA, dr.at + 0x6A);
                r[15] += 8;
            } else {
                r[7] = ld32(curve_tables::kZ);
                const u32 stack[4] = {ld32(curve_tables::kSecondX), ld32(curve_tables::kSecondY),
                                      ld32(curve_tables::kSecondZ), n};
                push_arguments(ctx, stack, 4);
                polled_call(ctx, tm, f_06057386, dr.at + 0x6A);
                r[15] += 16;
            }
            for (u32 i = 0; i < m; i++) {
                run(ctx, tm, dr.at + 0x6A, dr.at + 0x70);
                // The parameter is i over m - 1, each put through f_06057B4C first. The fitted
                // parameters run from 0 to 1, so m = 5 samples at 0, 1/4, 1/2, 3/4 and 1.
                r[4] = m - 1;
                polled_call(ctx, tm, f_06057B4C, dr.at + 0x74);
                // Kept in the frame because the next call overwrites r0. This reuses the long that
                // held the work address, which is no longer needed.
                st32(frame + 0, r[0]);
                r[4] = i;
                polled_call(ctx, tm, f_06057B4C, dr.at + 0x7A);
                r[5] = ld32(frame + 0);
                r[4] = r[0];
                polled_call(ctx, tm, f_06057B38, dr.at + 0x80);
                const u32 t = r[0];
                run(ctx, tm, dr.at + 0x80, dr.at + 0xA0);
                const u32 p = out_points + stride * i, q = out_tangents + stride * i;
                st32(frame + 4, stride * i);
                if (dr.tangents) st32(frame + 8, q);
                // Eleven is the largest case, 3-D with tangents: T, three coordinate arrays, three
                // second-derivative arrays, n and three tangent addresses. The order must match
                // read_wrapped in the evaluation code.
                u32 stack[11];
                u32 count = 0;
                if (dr.axes == 3) stack[count++] = ld32(curve_tables::kParameters);
                stack[count++] = ld32(curve_tables::kX);
                stack[count++] = ld32(curve_tables::kY);
                if (dr.axes == 3) stack[count++] = ld32(curve_tables::kZ);
                stack[count++] = ld32(curve_tables::kSecondX);
                stack[count++] = ld32(curve_tables::kSecondY);
                if (dr.axes == 3) stack[count++] = ld32(curve_tables::kSecondZ);
                stack[count++] = n;
                if (dr.tangents)
                    for (u32 a = 0; a < dr.axes; a++)
                        stack[count++] = q + 4 * a;
                push_arguments(ctx, stack, count);
                r[4] = t;
                r[5] = p;
                r[6] = p + 4;
                // r7 is the address for z in 3-D, which is why T moves to the stack there; in 2-D
                // the register is free and carries T.
                r[7] = dr.axes == 3 ? p + 8 : ld32(curve_tables::kParameters);
                if (dr.axes == 2)
                    polled_call(ctx, tm, dr.tangents ? f_060574A4 : f_0605745E, dr.at + 0xA4);
                else
                    polled_call(ctx, tm, dr.tangents ? f_06057572 : f_0605751A, dr.at + 0xA4);
                // The evaluators leave their stack arguments in place, so the same number of words
                // is dropped here on each turn.
                r[15] += 4 * count;
                branch_poll(ctx, tm);
            }
            result = m;
        }
    }
    run(ctx, tm, dr.at + 0xA4, dr.at + 0xBC);
    r[0] = result;
    r[15] += dr.frame;
    restore(ctx, 8);
    rts(ctx);
}
} // namespace

void f_06057676(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057676);
    resample(ctx, tm, {0x06057676, 2, false, 8});
}

void f_06057790(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057790);
    resample(ctx, tm, {0x06057790, 2, true, 12});
}

void f_0605788E(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_0605788E);
    resample(ctx, tm, {0x0605788E, 3, false, 8});
}

void f_060579A6(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060579A6);
    resample(ctx, tm, {0x060579A6, 3, true, 12});
}

} // namespace p_stv
