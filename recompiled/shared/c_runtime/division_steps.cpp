// The compiler's division and remainder routines built on DIV1 steps, which
// both programs' copies of the run-time library share: the dividend comes in
// r1, the divisor in r0, the result goes back in r0, and no register changes
// but r0, r1 and T, Q and M, since compiled callers keep live values in r2-r7
// across the call. A zero divisor stores the library's code in the run-time
// error word and returns 0. Addresses count from the signed division's entry.
#include "recompiled/shared/c_runtime/division_steps.h"

namespace c_runtime {

namespace {

// n steps of the 64-bit division: ROTCL takes the quotient bit into r1's
// bottom, DIV1 folds r1's top into the partial remainder.
void rotcl_div1(SH2Context& ctx, int n, u32 divisor, u32& remainder) {
    for (int i = 0; i < n; i++) {
        rotcl(ctx, ctx.r[1]);
        div1(ctx, divisor, remainder);
    }
}

// The run of 32 step pairs from `first`: the set-up block and the closing
// block each carry some of them, the rest go in blocks of six pairs.
struct StepRun {
    u32 first;      // address of the first ROTCL
    int lead_pairs; // pairs charged with the set-up block
    int tail_pairs; // pairs charged with the closing block
};

// The steps outside the set-up and closing blocks: whole blocks of six pairs.
void middle_steps(SH2Context& ctx, const Timing& tm, const StepRun& run, u32 divisor, u32& remainder) {
    const int blocks = (32 - run.lead_pairs - run.tail_pairs) / 6;
    u32 at = run.first + 4 * u32(run.lead_pairs);
    for (int b = 0; b < blocks; b++, at += 24) {
        block(ctx, tm, {at, at + 22, 12});
        rotcl_div1(ctx, 6, divisor, remainder);
    }
}

// The zero-divisor path of the routines whose error address travels in r1.
void zero_divisor(SH2Context& ctx, const DivisionCode& code) {
    u32* r = ctx.r;
    r[1] = code.error_word;
    r[2] = kZeroDivisorError;
    r[0] = 0;
    st32(r[1], r[2]);
    rts(ctx);
    r[2] = pop(ctx);
}

// The sign correction of the signed remainders: when the partial remainder in
// `rem` ended on the other side of zero from the dividend (sign in `sign`),
// one more step brings it back.
void correct_sign(SH2Context& ctx, const Timing& tm, u32 at, u32& rem, u32 sign) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 8, 6});
    div0s(ctx, r[2], rem);
    r[2] = ctx.t;
    r[2] ^= sign;
    rotcr(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, {at + 10, at + 14, 3});
        div0s(ctx, r[0], rem);
        ctx.t = rem & 1;
        rem = u32(i32(rem) >> 1);
        div1(ctx, r[0], rem);
    }
}

} // namespace

void signed_divide(SH2Context& ctx, const Timing& tm, const DivisionCode& code) {
    u32* r = ctx.r;
    block(ctx, tm, {code.entry, code.entry + 0x4, 6});
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, {code.entry + 0x9E, code.entry + 0xA6, 11});
        return zero_divisor(ctx, code);
    }
    block(ctx, tm, {code.entry + 0x6, code.entry + 0x1C, 14});
    push(ctx, r[3]);
    r[2] = 0;
    div0s(ctx, r[2], r[1]);
    subc(ctx, r[3], r[3]);
    subc(ctx, r[2], r[1]);
    div0s(ctx, r[0], r[3]);
    rotcl_div1(ctx, 3, r[0], r[3]);
    middle_steps(ctx, tm, {code.entry + 0x12, 3, 5}, r[0], r[3]);
    block(ctx, tm, {code.entry + 0x7E, code.entry + 0x94, 12});
    rotcl_div1(ctx, 5, r[0], r[3]);
    rotcl(ctx, r[1]);
    addc(ctx, r[2], r[1]);
    block(ctx, tm, {code.entry + 0x96, code.entry + 0x9A, 9});
    r[0] = r[1];
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

void unsigned_divide(SH2Context& ctx, const Timing& tm, const DivisionCode& code) {
    u32* r = ctx.r;
    block(ctx, tm, {code.entry + 0xB4, code.entry + 0xB8, 6});
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        // The error address and the code travel the other way round here.
        block(ctx, tm, {code.entry + 0x146, code.entry + 0x14E, 11});
        r[2] = code.error_word;
        r[1] = kZeroDivisorError;
        r[0] = 0;
        st32(r[2], r[1]);
        rts(ctx);
        r[2] = pop(ctx);
        return;
    }
    block(ctx, tm, {code.entry + 0xBA, code.entry + 0xD0, 12});
    r[2] = 0;
    ctx.q = ctx.m = ctx.t = 0;
    rotcl_div1(ctx, 5, r[0], r[2]);
    middle_steps(ctx, tm, {code.entry + 0xBE, 5, 3}, r[0], r[2]);
    block(ctx, tm, {code.entry + 0x132, code.entry + 0x142, 13});
    rotcl_div1(ctx, 3, r[0], r[2]);
    rotcl(ctx, r[1]);
    r[0] = r[1];
    rts(ctx);
    r[2] = pop(ctx);
}

void signed_remainder(SH2Context& ctx, const Timing& tm, const DivisionCode& code) {
    u32* r = ctx.r;
    block(ctx, tm, {code.entry + 0x15C, code.entry + 0x160, 6});
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, {code.entry + 0x20E, code.entry + 0x216, 11});
        return zero_divisor(ctx, code);
    }
    block(ctx, tm, {code.entry + 0x162, code.entry + 0x178, 16});
    push(ctx, r[3]);
    r[2] = 0;
    push(ctx, r[4]);
    div0s(ctx, r[2], r[1]);
    r[4] = ctx.t;
    subc(ctx, r[3], r[3]);
    subc(ctx, r[2], r[1]);
    div0s(ctx, r[0], r[3]);
    rotcl_div1(ctx, 2, r[0], r[3]);
    middle_steps(ctx, tm, {code.entry + 0x172, 2, 0}, r[0], r[3]);
    correct_sign(ctx, tm, code.entry + 0x1F2, r[3], r[4]);
    block(ctx, tm, {code.entry + 0x202, code.entry + 0x20A, 13});
    r[3] += r[4];
    r[0] = r[3];
    r[4] = pop(ctx);
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

void unsigned_remainder(SH2Context& ctx, const Timing& tm, const DivisionCode& code) {
    u32* r = ctx.r;
    block(ctx, tm, {code.entry + 0x224, code.entry + 0x226, 3});
    ctx.t = r[0] == 0;
    if (ctx.t) {
        block(ctx, tm, {code.entry + 0x2C4, code.entry + 0x2CE, 14});
        push(ctx, r[2]);
        return zero_divisor(ctx, code);
    }
    // The set-up block ends halfway through the fourth pair, after its ROTCL.
    block(ctx, tm, {code.entry + 0x228, code.entry + 0x23E, 16});
    push(ctx, r[3]);
    r[3] = 0;
    push(ctx, r[4]);
    r[4] = r[0];
    ctx.q = ctx.m = ctx.t = 0;
    rotcl_div1(ctx, 3, r[4], r[3]);
    rotcl(ctx, r[1]);
    for (u32 b = 0, at = code.entry + 0x240; b < 4; b++, at += 24) {
        block(ctx, tm, {at, at + 22, 12});
        div1(ctx, r[4], r[3]);
        rotcl_div1(ctx, 5, r[4], r[3]);
        rotcl(ctx, r[1]);
    }
    block(ctx, tm, {code.entry + 0x2A0, code.entry + 0x2B2, 11});
    div1(ctx, r[4], r[3]);
    rotcl_div1(ctx, 4, r[4], r[3]);
    if (!ctx.t) {
        // The last step left the partial remainder below zero.
        block(ctx, tm, {code.entry + 0x2B4, code.entry + 0x2B8, 9});
        r[0] += r[3];
    } else {
        block(ctx, tm, {code.entry + 0x2BC, code.entry + 0x2C0, 9});
        r[0] = r[3];
    }
    r[4] = pop(ctx);
    rts(ctx);
    r[3] = pop(ctx);
}

void signed_remainder16(SH2Context& ctx, const Timing& tm, const DivisionCode& code) {
    u32* r = ctx.r;
    // The zero branch's delay slot depends on the test, so it is reported after it.
    block(ctx, tm, 7);
    issue(ctx, tm, code.entry + 0x2DC, code.entry + 0x2DE);
    r[0] = exts16(r[0]);
    ctx.t = r[0] == 0;
    issue(ctx, tm, code.entry + 0x2E0);
    push(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, {code.remainder16_zero_path, code.remainder16_zero_path + 6, 10});
        r[1] = code.error_word;
        r[2] = kZeroDivisorError;
        st32(r[1], r[2]);
        rts(ctx);
        r[2] = pop(ctx);
        return;
    }
    block(ctx, tm, {code.entry + 0x2E4, code.entry + 0x2FA, 14});
    r[1] = exts16(r[1]);
    push(ctx, r[3]);
    r[2] = 0;
    r[0] <<= 16;
    div0s(ctx, r[2], r[1]);
    r[3] = ctx.t;
    subc(ctx, r[2], r[1]);
    div0s(ctx, r[0], r[1]);
    for (int i = 0; i < 4; i++)
        div1(ctx, r[0], r[1]);
    block(ctx, tm, {code.entry + 0x2FC, code.entry + 0x312, 12});
    for (int i = 0; i < 12; i++)
        div1(ctx, r[0], r[1]);
    correct_sign(ctx, tm, code.entry + 0x314, r[1], r[3]);
    block(ctx, tm, {code.entry + 0x324, code.entry + 0x32E, 11});
    r[1] >>= 16;
    r[1] += r[3];
    r[0] = exts16(r[1]);
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

} // namespace c_runtime
