// The decimal exponent estimate (the binary exponent times 0.301), the binary
// split it rests on, and the scaling of an extended number by a power of ten
// into a 64-bit integer rounded to nearest, ties to even.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605967C{module, 0x0605967C, f_0605967C, 128};
Routine r_0605977C{module, 0x0605977C, f_0605977C, 49};
Routine r_060597DE{module, 0x060597DE, f_060597DE, 150};

namespace {
// 0.301, just below log10 2: the estimate errs low, never high, for x >= 1.
constexpr u32 kLog2Hi = 0x3FD34395;
constexpr u32 kLog2Lo = 0x810624DD;
} // namespace

void f_0605977C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605977C);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 28;
    const u32 frame = r[15], slot = frame, e = frame + 8, product = frame + 12, whole = frame + 20;
    const u32 x = frame + 32;
    push_double(ctx, ld32(x), ld32(x + 4));
    push(ctx, slot);
    r[4] = e;
    polled_call(ctx, tm, f_060597DE, 0x06059790);
    r[15] += 12;
    push(ctx, slot);
    r[0] = ld32(e);
    polled_call(ctx, tm, f_060571A4, 0x0605979A);
    push_double(ctx, ld32(slot), ld32(slot + 4));
    push_double(ctx, kLog2Hi, kLog2Lo);
    push(ctx, product);
    polled_call(ctx, tm, f_0605729C, 0x060597B2);
    push_double(ctx, ld32(product), ld32(product + 4));
    push(ctx, slot);
    r[4] = whole;
    polled_call(ctx, tm, f_0605990C, 0x060597C4);
    r[15] += 12;
    push_double(ctx, ld32(whole), ld32(whole + 4));
    polled_call(ctx, tm, f_06057118, 0x060597D0);
    r[15] += 28;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060597DE(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060597DE);
    u32* r = ctx.r;
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = ld32(r[15] + 28); // the result area
    const u32 x = r[15] + 32;
    auto leave = [&](u32 hi, u32 lo) {
        st32(r[13], hi);
        st32(r[13] + 4, lo);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 9);
        rts(ctx);
    };
    push_double(ctx, ld32(x), ld32(x + 4));
    polled_call(ctx, tm, f_06059E50, 0x060597FA);
    r[15] += 8;
    if (r[0] == 1 || r[0] == 2) {
        st32(kRuntimeErrorWord, r[0] == 1 ? library_error::kNotANumber : library_error::kInfinity);
        st32(x, 0xFFFFFFFF);
        st32(x + 4, 0xFFFFFFFF);
        return leave(ld32(x), ld32(x + 4));
    }
    push_double(ctx, ld32(x), ld32(x + 4));
    push_double(ctx, 0, 0);
    polled_call(ctx, tm, f_0605A29C, 0x06059830);
    if (r[0] == 0) {
        st32(r[14], 0);
        return leave(0, 0);
    }
    u32 h = ld16(x);
    st32(r[14], u32(i32((h >> 4) & 0x7FF) - 1022));
    if ((h & 0x7FF0) == 0) {
        // A subnormal: its fraction moves up until its top bit reaches the
        // exponent field's lowest bit.
        st32(r[14], ld32(r[14]) + 1);
        st16(x, h & 0x800F);
        while (!(ld16(x) & 0x0010)) {
            r[4] = x + 1;
            r[5] = 7;
            polled_call(ctx, tm, f_06059E84, 0x0605988A);
            st32(r[14], ld32(r[14]) - 1);
            branch_poll(ctx, tm);
        }
        h = ld16(x);
    }
    st16(x, (h & 0x800F) | 0x3FE0);
    leave(ld32(x), ld32(x + 4));
}

void f_0605967C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605967C);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 32;
    const u32 frame = r[15], w_exponent = frame, x_exponent = frame + 4, mantissa = frame + 20;
    st16(x_exponent, r[4]);
    st32(frame + 8, r[5]);
    st32(frame + 12, r[7]);
    st16(frame + 16, 8);
    r[14] = r[6];
    library_direct(ctx, tm, f_06059F38, 0x060596A4, i32(r[14]) > 0 ? r[14] : 0 - r[14], w_exponent, mantissa);
    library_direct(ctx, tm, i32(r[14]) > 0 ? f_06059CBC : f_06059EC8, 0x060596C2, w_exponent, mantissa,
                   exts16(ld16(x_exponent)), ld32(frame + 8));

    // The integer part moves to bits 0-63, the rounding bits behind it.
    const u32 s = 63 - exts16(ld16(w_exponent));
    r[1] = s;
    r[0] = exts16(ld16(frame + 16));
    polled_call(ctx, tm, f_06057AF4, 0x060596DA);
    r[13] = r[0];          // k whole bytes
    r[12] = s - 8 * r[13]; // b bits
    library_direct(ctx, tm, f_0605A16C, 0x060596F0, mantissa, 9, exts16(66 - s));
    const i32 k = i16(r[13]);
    for (i32 i = 8; i >= k; i--) {
        // The pass: the byte's load and store, the step, the compare and the branch.
        block(ctx, tm, 10);
        st8(mantissa + u32(i), ld8(mantissa + u32(i - k)));
        branch_poll(ctx, tm);
    }
    for (i32 i = (k > 9 ? 9 : k) - 1; i >= 0; i--) {
        // The pass: the byte's store, the step, the compare and the branch.
        block(ctx, tm, 7);
        st8(mantissa + u32(i), 0);
        branch_poll(ctx, tm);
    }
    r[4] = mantissa;
    r[5] = 9;
    r[6] = r[12];
    polled_call(ctx, tm, f_06059ADC, 0x0605974A);
    library_direct(ctx, tm, f_0605A08C, 0x06059756, mantissa, 64);
    library_copy(ctx, tm, ld32(frame + 12), mantissa, 8, 0x06059766);
    r[15] += 32;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
