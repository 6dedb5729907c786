// The screens' start-up: the VDP2 library's per-screen settings reset, the
// register image's scroll block set from the game's defaults, and the play
// screen's size. The image is not marked changed: the registers take the
// block at the library's next write-out.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_06010BA4{module, 0x06010BA4, f_06010BA4, 48};

void f_06010BA4(SH2Context& ctx) {
    using namespace render_queue;
    enter(ctx, r_06010BA4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06010BA4, 0x06010BAA);
    push(ctx, ctx.pr);
    r[3] = kVdp2Reset;
    branch_poll(ctx, tm);
    call(ctx, f_06059ED4, 0x06010BAC);
    // One straight run: the copy, long by long from the first, and the size.
    block_issue_at(ctx, tm, 0x06010BAC, 0x06010C02);
    r[4] = kScrollBlock;
    r[5] = kScreenRegisterDefaults;
    for (u32 k = 0; k < kScrollBlockLongs; k++) {
        r[1] = ld32(r[5] + 4 * k);
        st32(r[4] + 4 * k, r[1]);
    }
    r[2] = 352;
    st32(kScreenWidth, r[2]);
    r[2] = 224;
    st32(kScreenHeight, r[2]);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
