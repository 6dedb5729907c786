// The entry step and the window spawn: an entry brought up to date in one go
// (ring refresh, then its placements over the ring's window), and the window
// in map coordinates around the entry's position, cut to 16 bits as the game
// keeps it, so an edge past 32767 wraps and takes nothing.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06024456{module, 0x06024456, f_06024456, 45};
Routine r_060244B0{module, 0x060244B0, f_060244B0, 21};

namespace {
constexpr u32 kRectangleSpawn = 0x06024308;
} // namespace

void f_06024456(SH2Context& ctx) {
    enter(ctx, r_06024456);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 24);
    push(ctx, ctx.pr);
    const u32 x = lds16(r[4] + entry::kPosX) & 0xFFF0;
    const u32 y = lds16(r[4] + entry::kPosY) & 0xFFF0;
    const u32 half_w = lds16(r[4] + entry::kRingWidth) << 8;
    const u32 half_h = lds16(r[4] + entry::kRingHeight) << 8;
    r[5] = exts16(x - half_w);
    r[6] = exts16(x + half_w);
    r[7] = exts16(y - half_h);
    push(ctx, exts16(y + half_h));
    branch_poll(ctx, tm);
    call(ctx, f_06024308, 0x060244A6);
    block(ctx, tm, 4);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060244B0(SH2Context& ctx) {
    enter(ctx, r_060244B0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    if ((ld16(r[14] + entry::kFlags) & entry_flag::kFreeMotion) == 0) {
        block(ctx, tm, 2);
        r[4] = r[14];
        branch_poll(ctx, tm);
        call(ctx, f_06025314, 0x060244C6);
    }
    block(ctx, tm, 7);
    r[0] = ld16(r[14] + entry::kFlags) & entry_flag::kPlaceObjects;
    r[4] = r[14];
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    if (r[0] == 0) return rts(ctx);
    jump(ctx, f_06024456);
}

} // namespace p_mnk
