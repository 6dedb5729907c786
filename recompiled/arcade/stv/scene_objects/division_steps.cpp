// The compiler's division and remainder routines built on DIV1 steps: the
// dividend comes in r1, the divisor in r0, the result goes back in r0, and no
// register changes but r0, r1 and T, Q and M, since compiled callers keep live
// values in r2-r7 across the call. A zero divisor stores the library's code in
// the run-time error word and returns 0.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

using render_queue::kRuntimeErrorWord;
using scene_objects::kZeroDivisorCode;
using scene_objects::runtime_entry;

Routine r_06053098{module, 0x06053098, f_06053098, 85};
Routine r_0605314C{module, 0x0605314C, f_0605314C, 79};
Routine r_060531F4{module, 0x060531F4, f_060531F4, 95};
Routine r_060532BC{module, 0x060532BC, f_060532BC, 87};
Routine r_06053374{module, 0x06053374, f_06053374, 47};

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
    r[2] = kZeroDivisorCode;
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

void f_06053098(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06053098);
    u32* r = ctx.r;
    block(ctx, tm, {0x06053098, 0x0605309C, 6});
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, {0x06053136, 0x0605313E, 11});
        return zero_divisor(ctx);
    }
    block(ctx, tm, {0x0605309E, 0x060530B4, 14});
    push(ctx, r[3]);
    r[2] = 0;
    div0s(ctx, r[2], r[1]);
    subc(ctx, r[3], r[3]);
    subc(ctx, r[2], r[1]);
    div0s(ctx, r[0], r[3]);
    rotcl_div1(ctx, 3, r[0], r[3]);
    middle_steps(ctx, tm, {0x060530AA, 3, 5}, r[0], r[3]);
    block(ctx, tm, {0x06053116, 0x0605312C, 12});
    rotcl_div1(ctx, 5, r[0], r[3]);
    rotcl(ctx, r[1]);
    addc(ctx, r[2], r[1]);
    block(ctx, tm, {0x0605312E, 0x06053132, 9});
    r[0] = r[1];
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

void f_0605314C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605314C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0605314C, 0x06053150, 6});
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        // The error address and the code travel the other way round here.
        block(ctx, tm, {0x060531DE, 0x060531E6, 11});
        r[2] = kRuntimeErrorWord;
        r[1] = kZeroDivisorCode;
        r[0] = 0;
        st32(r[2], r[1]);
        rts(ctx);
        r[2] = pop(ctx);
        return;
    }
    block(ctx, tm, {0x06053152, 0x06053168, 12});
    r[2] = 0;
    ctx.q = ctx.m = ctx.t = 0;
    rotcl_div1(ctx, 5, r[0], r[2]);
    middle_steps(ctx, tm, {0x06053156, 5, 3}, r[0], r[2]);
    block(ctx, tm, {0x060531CA, 0x060531DA, 13});
    rotcl_div1(ctx, 3, r[0], r[2]);
    rotcl(ctx, r[1]);
    r[0] = r[1];
    rts(ctx);
    r[2] = pop(ctx);
}

void f_060531F4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060531F4);
    u32* r = ctx.r;
    block(ctx, tm, {0x060531F4, 0x060531F8, 6});
    ctx.t = r[0] == 0;
    push(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, {0x060532A6, 0x060532AE, 11});
        return zero_divisor(ctx);
    }
    block(ctx, tm, {0x060531FA, 0x06053210, 16});
    push(ctx, r[3]);
    r[2] = 0;
    push(ctx, r[4]);
    div0s(ctx, r[2], r[1]);
    r[4] = ctx.t;
    subc(ctx, r[3], r[3]);
    subc(ctx, r[2], r[1]);
    div0s(ctx, r[0], r[3]);
    rotcl_div1(ctx, 2, r[0], r[3]);
    middle_steps(ctx, tm, {0x0605320A, 2, 0}, r[0], r[3]);
    correct_sign(ctx, tm, 0x0605328A, r[3], r[4]);
    block(ctx, tm, {0x0605329A, 0x060532A2, 13});
    r[3] += r[4];
    r[0] = r[3];
    r[4] = pop(ctx);
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

void f_060532BC(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060532BC);
    u32* r = ctx.r;
    block(ctx, tm, {0x060532BC, 0x060532BE, 3});
    ctx.t = r[0] == 0;
    if (ctx.t) {
        block(ctx, tm, {0x0605335C, 0x06053366, 14});
        push(ctx, r[2]);
        return zero_divisor(ctx);
    }
    // The set-up block ends halfway through the fourth pair, after its ROTCL.
    block(ctx, tm, {0x060532C0, 0x060532D6, 16});
    push(ctx, r[3]);
    r[3] = 0;
    push(ctx, r[4]);
    r[4] = r[0];
    ctx.q = ctx.m = ctx.t = 0;
    rotcl_div1(ctx, 3, r[4], r[3]);
    rotcl(ctx, r[1]);
    for (u32 b = 0, at = 0x060532D8; b < 4; b++, at += 24) {
        block(ctx, tm, {at, at + 22, 12});
        div1(ctx, r[4], r[3]);
        rotcl_div1(ctx, 5, r[4], r[3]);
        rotcl(ctx, r[1]);
    }
    block(ctx, tm, {0x06053338, 0x0605334A, 11});
    div1(ctx, r[4], r[3]);
    rotcl_div1(ctx, 4, r[4], r[3]);
    if (!ctx.t) {
        // The last step left the partial remainder below zero.
        block(ctx, tm, {0x0605334C, 0x06053350, 9});
        r[0] += r[3];
    } else {
        block(ctx, tm, {0x06053354, 0x06053358, 9});
        r[0] = r[3];
    }
    r[4] = pop(ctx);
    rts(ctx);
    r[3] = pop(ctx);
}

void f_06053374(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06053374);
    u32* r = ctx.r;
    // The zero branch's delay slot depends on the test, so it is reported after it.
    block(ctx, tm, 7);
    issue(ctx, tm, 0x06053374, 0x06053376);
    r[0] = exts16(r[0]);
    ctx.t = r[0] == 0;
    issue(ctx, tm, 0x06053378);
    push(ctx, r[2]);
    if (ctx.t) {
        block(ctx, tm, {0x060533C8, 0x060533CE, 10});
        r[1] = kRuntimeErrorWord;
        r[2] = kZeroDivisorCode;
        st32(r[1], r[2]);
        rts(ctx);
        r[2] = pop(ctx);
        return;
    }
    block(ctx, tm, {0x0605337C, 0x06053392, 14});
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
    block(ctx, tm, {0x06053394, 0x060533AA, 12});
    for (int i = 0; i < 12; i++)
        div1(ctx, r[0], r[1]);
    correct_sign(ctx, tm, 0x060533AC, r[1], r[3]);
    block(ctx, tm, {0x060533BC, 0x060533C6, 11});
    r[1] >>= 16;
    r[1] += r[3];
    r[0] = exts16(r[1]);
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

} // namespace p_stv
