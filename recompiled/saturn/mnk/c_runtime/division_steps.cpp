// The compiler's division and remainder routines built on DIV1 steps: the
// dividend comes in r1, the divisor in r0, the result goes back in r0, and no
// register changes but r0, r1 and T, Q and M, since compiled callers keep live
// values in r2-r7 across the call. A zero divisor stores the library's code in
// the run-time error word and returns 0.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1_memory.h"

namespace p_mnk {

Routine r_06056594{module, 0x06056594, f_06056594, 85};
Routine r_06056648{module, 0x06056648, f_06056648, 79};
Routine r_060566F0{module, 0x060566F0, f_060566F0, 95};
Routine r_060567B8{module, 0x060567B8, f_060567B8, 87};
Routine r_06056870{module, 0x06056870, f_06056870, 47};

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
void zero_divisor(SH2Context& ctx) {
    u32* r = ctx.r;
    r[1] = kRuntimeErrorWord;
    r[2] = library_error::kZeroDivisor;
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

void f_06056594(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056594);
    u32* r = ctx.r;
    block(ctx, tm, {0x06056594, 0x06056598, 6});
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, {0x06056632, 0x0605663A, 11});
        return zero_divisor(ctx);
    }
    block(ctx, tm, {0x0605659A, 0x060565B0, 14});
    push(ctx, r[3]);
    r[2] = 0;
    div0s(ctx, r[2], r[1]);
    subc(ctx, r[3], r[3]);
    subc(ctx, r[2], r[1]);
    div0s(ctx, r[0], r[3]);
    rotcl_div1(ctx, 3, r[0], r[3]);
    middle_steps(ctx, tm, {0x060565A6, 3, 5}, r[0], r[3]);
    block(ctx, tm, {0x06056612, 0x06056628, 12});
    rotcl_div1(ctx, 5, r[0], r[3]);
    rotcl(ctx, r[1]);
    addc(ctx, r[2], r[1]);
    block(ctx, tm, {0x0605662A, 0x0605662E, 9});
    r[0] = r[1];
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

void f_06056648(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056648);
    u32* r = ctx.r;
    block(ctx, tm, {0x06056648, 0x0605664C, 6});
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        // The error address and the code travel the other way round here.
        block(ctx, tm, {0x060566DA, 0x060566E2, 11});
        r[2] = kRuntimeErrorWord;
        r[1] = library_error::kZeroDivisor;
        r[0] = 0;
        st32(r[2], r[1]);
        rts(ctx);
        r[2] = pop(ctx);
        return;
    }
    block(ctx, tm, {0x0605664E, 0x06056664, 12});
    r[2] = 0;
    ctx.q = ctx.m = ctx.t = 0;
    rotcl_div1(ctx, 5, r[0], r[2]);
    middle_steps(ctx, tm, {0x06056652, 5, 3}, r[0], r[2]);
    block(ctx, tm, {0x060566C6, 0x060566D6, 13});
    rotcl_div1(ctx, 3, r[0], r[2]);
    rotcl(ctx, r[1]);
    r[0] = r[1];
    rts(ctx);
    r[2] = pop(ctx);
}

void f_060566F0(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060566F0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060566F0, 0x060566F4, 6});
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, {0x060567A2, 0x060567AA, 11});
        return zero_divisor(ctx);
    }
    block(ctx, tm, {0x060566F6, 0x0605670C, 16});
    push(ctx, r[3]);
    r[2] = 0;
    push(ctx, r[4]);
    div0s(ctx, r[2], r[1]);
    r[4] = ctx.t;
    subc(ctx, r[3], r[3]);
    subc(ctx, r[2], r[1]);
    div0s(ctx, r[0], r[3]);
    rotcl_div1(ctx, 2, r[0], r[3]);
    middle_steps(ctx, tm, {0x06056706, 2, 0}, r[0], r[3]);
    correct_sign(ctx, tm, 0x06056786, r[3], r[4]);
    block(ctx, tm, {0x06056796, 0x0605679E, 13});
    r[3] += r[4];
    r[0] = r[3];
    r[4] = pop(ctx);
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

void f_060567B8(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060567B8);
    u32* r = ctx.r;
    block(ctx, tm, {0x060567B8, 0x060567BA, 3});
    ctx.t = r[0] == 0;
    if (ctx.t) {
        block(ctx, tm, {0x06056858, 0x06056862, 14});
        push(ctx, r[2]);
        return zero_divisor(ctx);
    }
    // The set-up block ends halfway through the fourth pair, after its ROTCL.
    block(ctx, tm, {0x060567BC, 0x060567D2, 16});
    push(ctx, r[3]);
    r[3] = 0;
    push(ctx, r[4]);
    r[4] = r[0];
    ctx.q = ctx.m = ctx.t = 0;
    rotcl_div1(ctx, 3, r[4], r[3]);
    rotcl(ctx, r[1]);
    for (u32 b = 0, at = 0x060567D4; b < 4; b++, at += 24) {
        block(ctx, tm, {at, at + 22, 12});
        div1(ctx, r[4], r[3]);
        rotcl_div1(ctx, 5, r[4], r[3]);
        rotcl(ctx, r[1]);
    }
    block(ctx, tm, {0x06056834, 0x06056846, 11});
    div1(ctx, r[4], r[3]);
    rotcl_div1(ctx, 4, r[4], r[3]);
    if (!ctx.t) {
        // The last step left the partial remainder below zero.
        block(ctx, tm, {0x06056848, 0x0605684C, 9});
        r[0] += r[3];
    } else {
        block(ctx, tm, {0x06056850, 0x06056854, 9});
        r[0] = r[3];
    }
    r[4] = pop(ctx);
    rts(ctx);
    r[3] = pop(ctx);
}

void f_06056870(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056870);
    u32* r = ctx.r;
    // The zero branch's delay slot depends on the test, so it is reported after it.
    block(ctx, tm, 7);
    issue(ctx, tm, 0x06056870, 0x06056872);
    r[0] = exts16(r[0]);
    ctx.t = r[0] == 0;
    issue(ctx, tm, 0x06056874);
    push(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, {0x060568C6, 0x060568CC, 10});
        r[1] = kRuntimeErrorWord;
        r[2] = library_error::kZeroDivisor;
        st32(r[1], r[2]);
        rts(ctx);
        r[2] = pop(ctx);
        return;
    }
    block(ctx, tm, {0x06056878, 0x0605688E, 14});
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
    block(ctx, tm, {0x06056890, 0x060568A6, 12});
    for (int i = 0; i < 12; i++)
        div1(ctx, r[0], r[1]);
    correct_sign(ctx, tm, 0x060568A8, r[1], r[3]);
    block(ctx, tm, {0x060568B8, 0x060568C2, 11});
    r[1] >>= 16;
    r[1] += r[3];
    r[0] = exts16(r[1]);
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

} // namespace p_mnk
