// One frame of the scene of mode 5: the director first (so a command posted
// during frame N acts at the start of N + 1), then the part pool and the
// display list emptied, a fresh VDP1 command list opened with the clipping
// corner and the local origin at the screen centre, every object run once,
// the display list rendered, the list closed and the frame counted.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_06051B5E{module, 0x06051B5E, f_06051B5E, 91};

using namespace scene_objects;

void scene_objects::scene_frame(SH2Context& ctx, const Timing& tm, u32 corner, u32 ret) {
    u32* r = ctx.r;
    scene_call(ctx, tm, f_06051C14, ret);
    scene_call(ctx, tm, f_0600DB78, ret + 0x06);
    st16(render_queue::kDisplayListCount, 0);
    r[4] = 1;
    scene_call(ctx, tm, f_060588AC, ret + 0x12);
    // The clipping corner from the low halves of the screen size longs.
    st16(corner, ld16(render_queue::kScreenWidth + 2) - 1);
    st16(corner + 2, ld16(render_queue::kScreenHeight + 2) - 1);
    r[4] = 0;
    r[5] = corner;
    scene_call(ctx, tm, f_06058AF4, ret + 0x2A);
    st16(corner, ld32(render_queue::kScreenWidth) >> 1);
    st16(corner + 2, ld32(render_queue::kScreenHeight) >> 1);
    r[4] = 0;
    r[5] = corner;
    scene_call(ctx, tm, f_06058AB8, ret + 0x40);
    scene_call(ctx, tm, f_06005FC8, ret + 0x46);
    scene_call(ctx, tm, f_06010460, ret + 0x4C);
    scene_call(ctx, tm, f_06058954, ret + 0x52);
    st32(kSceneFrame, ld32(kSceneFrame) + 1);
}

void f_06051B5E(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_06051B5E);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 4;
    scene_frame(ctx, tm, r[15], 0x06051B6A);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
