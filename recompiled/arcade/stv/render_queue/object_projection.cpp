// A record's position brought to the screen: its offset from the camera, with
// the depth taken as camera z less the record's because the camera looks along
// falling z, handed to the projection, which writes the screen words.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"

namespace p_stv {

Routine r_0600BEF8{module, 0x0600BEF8, f_0600BEF8, 26};

void f_0600BEF8(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_0600BEF8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    block_issue_at(ctx, tm, 0x0600BEF8, 0x0600BF22);
    push(ctx, r[14]);
    r[14] = r[4];
    push(ctx, ctx.pr);
    r[5] = r[14];
    r[4] = kCameraX;
    r[15] -= 12;
    const u32 v = r[15];
    st32(v + 8, ld32(kCameraZ) - ld32(r[14] + sprite::kZ));
    st32(v + 0, ld32(r[14] + sprite::kX) - ld32(kCameraX));
    st32(v + 4, ld32(r[14] + sprite::kY) - ld32(kCameraY));
    r[4] = v;
    r[5] = r[14] + sprite::kScreenX;
    branch_poll(ctx, tm);
    call(ctx, f_06004120, 0x0600BF24);
    block_issue_at(ctx, tm, 0x0600BF24, 0x0600BF2A);
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
