// Objects of the mode-4 scene: the sprite that rides on the linked entry of
// id 8, moved and drawn on every other frame only.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_0604E394{module, 0x0604E394, f_0604E394, 99};

namespace {
constexpr u32 kRidingEntryId = 8;
constexpr u32 kRidingPatterns = 0x060766E8; // game image: the sprite's pattern table
constexpr u32 kRidingAnimation = 0x060690C0; // game image: its animation script
constexpr u32 kRidingDepthBand = 0x00100000; // 16.0 in front of the camera
constexpr i32 kRidingLowest = 0x01000000;    // 256.0: below it the sprite is gone

void take_down(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}
} // namespace

void f_0604E394(SH2Context& ctx) {
    enter(ctx, r_0604E394);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[4];
    const u32 state = ld8(obj + 2);
    if (state > 1) {
        take_down(ctx);
        return rts(ctx);
    }
    if (state == 0) {
        ctx.r[4] = obj;
        ctx.r[5] = kRidingEntryId;
        late::polled(ctx, tm, f_060136A4, 0x0604E3B8);
        if (ctx.r[0] == 0xFFFFFFFF) {
            st8(obj, 0);
            take_down(ctx);
            return rts(ctx);
        }
        st16(obj + 22, 0x0080);
        st32(obj + 108, kRidingPatterns);
        st8(obj + 16, 1);
        st16(obj + 24, 0x0620);
        st16(obj + 20, 1);
        ctx.r[4] = obj + 16;
        ctx.r[5] = kRidingAnimation;
        late::polled(ctx, tm, f_060141CC, 0x0604E3E0);
        st32(obj + 60, 0);
        st32(obj + 72, 0);
        st32(obj + 68, 0);
        st32(obj + 64, 0);
        st16(obj + 114, 1);
        st8(obj + 2, ld8(obj + 2) + 1);
    }
    const u32 parity = ld16(obj + 114) ^ 1;
    st16(obj + 114, parity);
    if (parity != 0) {
        ctx.r[4] = obj + 16;
        late::polled(ctx, tm, f_0601417A, 0x0604E41A);
        ctx.r[4] = obj;
        late::polled(ctx, tm, f_0604220A, 0x0604E422);
        take_down(ctx);
        ctx.r[4] = obj + 16;
        ctx.r[5] = kRidingDepthBand;
        branch_poll(ctx, tm);
        return jump(ctx, f_0600DE3E);
    }
    if (i32(ld32(obj + 56)) > kRidingLowest) st8(obj, 0);
    take_down(ctx);
    rts(ctx);
}

} // namespace p_stv
