// The library's byte block copy: r0 bytes from r2 to r1, four a loop pass.
// It changes no register but r0, r1 and T: compiled callers keep live values
// in the others across the call.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

using scene_objects::runtime_entry;

Routine r_0605349C{module, 0x0605349C, f_0605349C, 28};

void f_0605349C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605349C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0605349C, 0x060534A4, 12});
    push(ctx, r[2]);
    push(ctx, r[3]);
    push(ctx, r[4]);
    ctx.t = r[0] == 0;
    if (!ctx.t) {
        block(ctx, tm, {0x060534A6, 0x060534A8, 2});
        r[4] = r[2] + r[0];
        for (;;) {
            bool more = true;
            for (u32 k = 0; k < 3 && more; k++) {
                block(ctx, tm, {0x060534AA + 8 * k, 0x060534B0 + 8 * k, 9});
                r[0] = lds8(r[2]);
                r[2] += 1;
                st8(r[1] + k, r[0]);
                ctx.t = r[4] > r[2];
                more = ctx.t;
            }
            if (!more) break;
            // The end test sets T for the delayed branch, so it is reported after it.
            block(ctx, tm, 10);
            issue(ctx, tm, 0x060534C2, 0x060534C6);
            r[0] = lds8(r[2]);
            r[2] += 1;
            st8(r[1] + 3, r[0]);
            ctx.t = r[4] > r[2];
            issue(ctx, tm, 0x060534C8);
            r[1] += 4;
            if (!ctx.t) break;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, {0x060534CC, 0x060534D0, 11});
    r[4] = pop(ctx);
    r[3] = pop(ctx);
    rts(ctx);
    r[2] = pop(ctx);
}

} // namespace p_stv
