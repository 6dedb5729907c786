// The object projection: a record's world position, taken relative to the
// camera, projected into its screen words. Nothing is tested; callers keep
// the record in front of the camera.
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/projection.h"

namespace p_mnk {

Routine r_0600C1F4{module, 0x0600C1F4, f_0600C1F4, 26};

void f_0600C1F4(SH2Context& ctx) {
    enter(ctx, r_0600C1F4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600C1F4, 0x0600C216, 38});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    st32(r[15], ld32(r[14] + record::kPositionX) - ld32(kCameraX));
    st32(r[15] + 4, ld32(r[14] + record::kPositionY) - ld32(kCameraY));
    st32(r[15] + 8, ld32(kCameraZ) - ld32(r[14] + record::kPositionZ));
    r[4] = r[15];
    r[5] = r[14] + record::kScreenX;
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, 0x0600C21A);

    block(ctx, tm, {0x0600C21A, 0x0600C222, 8});
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
