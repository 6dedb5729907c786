// Values stepped once a frame: an 8.8 phase word wrapped at a limit of whole
// steps (its wrap left in a flag byte), and a 16-bit value turned toward a
// target the short way round by at most a step (the step taken left in a
// work word that the caller reads next).
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_06031A92{module, 0x06031A92, f_06031A92, 37};
Routine r_06031D96{module, 0x06031D96, f_06031D96, 33};

void f_06031A92(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031A92);
    u32* r = ctx.r;
    c.run(0x00, 0x1C, 18);
    push(ctx, ctx.pr);
    st8(kPhaseWrapFlag, 0);
    st16(r[4], lds16(r[4]) + r[5]);
    const u32 limit = (r[6] << 8) & 0xFFFF;
    const u32 phase = ld16(r[4]);
    if (i32(phase) >= i32(limit)) {
        c.run(0x1E, 0x22, 3);
        ctx.r[1] = phase;
        ctx.r[0] = limit;
        const u32 rest = r[4];
        polled_call(ctx, c.tm, f_060566F0, c.base + 0x26);
        c.run(0x26, 0x2E, 6);
        st16(rest, r[0]);
        st8(kPhaseWrapFlag, 0xFF);
        r[4] = rest;
    }
    c.run(0x30, 0x48, 8);
    r[0] = ld16(r[4]) >> 8;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06031D96(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031D96);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 12);
    const u32 d = r[5] - r[4];
    st16(p_mnk::kApproachStep, d);
    const i32 difference = i16(d), step = i16(r[6]);
    r[0] = r[4];
    if (difference > 0) {
        c.run(0x12, 0x18, 4);
        if (difference > step) {
            c.run(0x1A, 0x22, 6);
            st16(p_mnk::kApproachStep, r[6]);
            r[0] = r[4] + r[6];
        } else {
            c.run(0x24, 0x26, 2);
            r[0] = r[5];
        }
    } else if (difference < 0) {
        c.run(0x28, 0x2E, 5);
        if (-difference > step) {
            c.run(0x30, 0x38, 6);
            st16(p_mnk::kApproachStep, 0 - r[6]);
            r[0] = r[4] - r[6];
        } else {
            c.run(0x3A, 0x3C, 2);
            r[0] = r[5];
        }
    }
    c.run(0x3E, 0x40, 2);
    rts(ctx);
}

} // namespace p_mnk
