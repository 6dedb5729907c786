// The mode screens' sprite pass: a new VDP1 command list headed by the
// screen-wide clipping and the centred local origin, every active object run
// once, the queued sprites drawn and the list closed.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

Routine r_06053C3C{module, 0x06053C3C, f_06053C3C, 49};

using namespace modes;

void f_06053C3C(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06053C3C);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[4] = 1;
    polled_call(ctx, tm, f_0605C054, 0x06053C4A);
    // The clipping corner from the low halves, the origin from the whole longs.
    block(ctx, tm, 12);
    st16(r[15], ld16(kScreenWidth + 2) - 1);
    st16(r[15] + 2, ld16(kScreenHeight + 2) - 1);
    r[4] = 0;
    r[5] = r[15];
    polled_call(ctx, tm, f_0605C29C, 0x06053C62);
    block(ctx, tm, 12);
    st16(r[15], ld32(kScreenWidth) >> 1);
    st16(r[15] + 2, ld32(kScreenHeight) >> 1);
    r[4] = 0;
    r[5] = r[15];
    polled_call(ctx, tm, f_0605C260, 0x06053C7A);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0600DF0C, 0x06053C80);
    block(ctx, tm, 4);
    st16(kDisplayListCount, 0);
    polled_call(ctx, tm, f_06007F28, 0x06053C88);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_060107F4, 0x06053C8E);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0605C0FC, 0x06053C94);
    block(ctx, tm, 4);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
