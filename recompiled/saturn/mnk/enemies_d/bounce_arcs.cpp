// Leaps under a constant gravity: the launch speed that carries an object to
// a height, and one frame of the leap, the height moved by the speed the
// object had at the start of the frame and gravity acting afterwards.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06044816{module, 0x06044816, f_06044816, 41};
Routine r_06044868{module, 0x06044868, f_06044868, 24};

void f_06044816(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06044816);
    u32* r = ctx.r;
    k.run(0, 0x0C, 13);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = magnitude(r[4]);
    r[13] = kLeapGravity;
    const u32 doubled = k.call(f_0605B2CC, 0x0E, r[14], 0x00020000);
    k.run(0x12, 0x18, 8);
    st32(r[15], r[13]);
    const u32 quotient = k.call(f_0605B2E0, 0x1A, doubled, ld32(r[15]));
    k.run(0x1E, 0x20, 2);
    r[12] = k.call(f_0605A558, 0x22, quotient);
    k.run(0x26, 0x28, 3);
    const u32 v = k.call(f_0605B2CC, 0x2A, r[13], r[12]);
    k.run(0x2E, 0x30, 3);
    if (i32(v) >= 0) {
        k.call(f_0605B2CC, 0x34, r[13], r[12]);
    } else {
        k.run(0x38, 0x3A, 3);
        r[0] = 0 - k.call(f_0605B2CC, 0x3C, r[13], r[12]);
        k.run(0x40, 0x40, 1);
    }
    k.run(0x42, 0x50, 14);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_06044868(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06044868);
    u32* r = ctx.r;
    k.run(0, 0x0A, 12);
    r[3] = ld32(r[4]);
    r[2] = ld32(r[5]) + r[3];
    st32(r[5], r[2]);
    if (i32(r[2]) > 0) {
        k.run(0x0C, 0x14, 10);
        st32(r[4], r[3] - kLeapGravity);
        r[0] = 0;
    } else {
        k.run(0x16, 0x20, 11);
        r[0] = 0;
        st32(r[4], r[0]);
        st32(r[5], r[0]);
        r[0] = 1;
    }
    rts(ctx);
}

} // namespace p_mnk
