// A shot's sprite part queued at a point and turned to face another: a
// part_pool record with the shot graphics, its angle the direction between
// the points turned back 96 steps, appended flat to the display list.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601D484{module, 0x0601D484, f_0601D484, 60};

using namespace weapons;

void f_0601D484(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601D484);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    const u32 at = r[5], facing = r[6], pattern = r[7];
    polled_call(ctx, tm, f_0600DB80, 0x0601D494);
    const u32 rec = r[0];
    if (rec == 0) {
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }
    r[14] = rec;
    st16(rec + render_queue::sprite::kColour, 48);
    st16(rec + render_queue::sprite::kDrawMode, 128);
    st32(rec + render_queue::sprite::kPatternTable, kSpritePatternTable);
    st16(rec + render_queue::sprite::kPattern, pattern);
    for (u32 k = 0; k < 12; k += 4)
        st32(rec + render_queue::sprite::kX + k, ld32(at + k));
    st16(rec + render_queue::sprite::kSizeWord, 384);
    const u32 a = call2(ctx, tm, f_06031E14, ld32(facing) - ld32(at), ld32(facing + 4) - ld32(at + 4), 0x0601D4D8);
    st16(rec + render_queue::sprite::kAngle, (a << 8) + 0xA000);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    r[4] = rec;
    jump(ctx, f_0600ECAA);
}

} // namespace p_stv
