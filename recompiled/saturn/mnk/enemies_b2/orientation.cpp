// An object's speed, pitch and heading worked back out of its velocity, and
// a pitch turned over the top. The horizontal length truncates each square
// before the sum while the speed truncates once after a 64-bit sum, so the
// two lengths can differ in the last bit.
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_060352C0{module, 0x060352C0, f_060352C0, 40};
Routine r_06035310{module, 0x06035310, f_06035310, 65};

void f_060352C0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060352C0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060352C0, 0x060352D6, 20});
    r[0] = lds16(r[4] + motion::kPitch) + r[5];
    st16(r[4] + motion::kPitch, r[0]);
    r[1] = lds16(r[4] + motion::kPitch);
    ctx.t = i32(r[1]) > 0x4000 || i32(r[1]) < -0x4000;
    if (ctx.t) {
        // Past straight up or down: the supplementary pitch, heading reversed.
        block(ctx, tm, {0x060352E4, 0x06035300, 22});
        st16(r[4] + motion::kPitch, 0 - r[1] - 0x8000);
        r[2] = ld16(r[4] + motion::kHeading) + 0x8000;
        st16(r[4] + motion::kHeading, r[2]);
    }
    block(ctx, tm, {0x0603530C, 0x0603530E, 2});
    rts(ctx);
}

void f_06035310(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06035310);
    u32* r = ctx.r;
    block(ctx, tm, {0x06035310, 0x06035322, 16});
    push(ctx, r[14]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[4] = ld32(r[14] + motion::kVelX);
    r[5] = ld32(r[14] + motion::kVelX + 4);
    polled_call(ctx, tm, f_060355B8, 0x06035326);

    block(ctx, tm, {0x06035326, 0x06035334, 13});
    st16(r[14] + motion::kHeading, r[0] << 8);
    r[4] = ld32(r[14] + motion::kVelX);
    st32(r[15] + 4, r[4]);
    r[5] = r[4];
    polled_call(ctx, tm, f_0605B2CC, 0x06035338);
    block(ctx, tm, {0x06035338, 0x06035342, 10});
    r[8] = r[0];
    r[4] = ld32(r[14] + motion::kVelX + 4);
    st32(r[15], r[4]);
    r[5] = r[4];
    polled_call(ctx, tm, f_0605B2CC, 0x06035346);
    block(ctx, tm, {0x06035346, 0x0603534A, 4});
    r[4] = r[8] + r[0];
    polled_call(ctx, tm, f_0605A558, 0x0603534E);

    block(ctx, tm, {0x0603534E, 0x06035356, 8});
    r[5] = 0 - r[0];
    r[4] = ld32(r[14] + motion::kVelX + 8);
    polled_call(ctx, tm, f_060355B8, 0x0603535A);
    block(ctx, tm, {0x0603535A, 0x06035364, 9});
    st16(r[14] + motion::kPitch, r[0] << 8);
    r[4] = r[14] + motion::kVelX;
    r[5] = r[4];
    polled_call(ctx, tm, f_0605B304, 0x06035368);
    block(ctx, tm, {0x06035368, 0x0603536A, 2});
    r[4] = r[0];
    polled_call(ctx, tm, f_0605A558, 0x0603536E);

    block(ctx, tm, {0x0603536E, 0x06035390, 24});
    // The length over 256, toward zero.
    r[0] = u32(i32(i32(r[0]) < 0 ? r[0] + 255 : r[0]) >> 8);
    st16(r[14] + motion::kSpeed, r[0]);
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
