// The background driver object: in its first frame it prepares every entry in
// use (its page ring filled unless it moves freely, then its placement
// objects spawned around it) and takes over the stage's scripts; in every
// later frame it runs the scripts and then updates each entry in use. Each
// record's flag word is read just before its turn, so an entry opened or
// closed earlier in the frame is taken as it stands then.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_060214F4{module, 0x060214F4, f_060214F4, 21};
Routine r_06021B44{module, 0x06021B44, f_06021B44, 200};

using namespace stage_background;

namespace {

template <typename Visit> void for_entries_in_use(SH2Context& ctx, Visit visit) {
    u32* r = ctx.r;
    r[12] = 0;
    for (r[14] = kLinkedEntryTable; r[12] < kEntries; r[12] += 1, r[14] += kEntrySize) {
        if ((ld16(r[14] + entry::kFlags) & flag::kInUse) == 0) continue;
        r[4] = r[14];
        visit(r[12]);
    }
}

} // namespace

void f_060214F4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060214F4);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    if ((ld16(r[14] + entry::kFlags) & flag::kFreeMotion) == 0) {
        r[4] = r[14];
        polled_call(ctx, tm, f_0602219C, 0x0602150A);
    }
    r[0] = ld16(r[14] + entry::kFlags) & flag::kPlacementObjects;
    r[4] = r[14];
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    if (r[0] == 0) return rts(ctx);
    jump(ctx, f_0602149A);
}

void f_06021B44(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06021B44);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[13] = r[4];
    const u32 slot = r[13];
    const u32 phase = ld8(slot + driver::kPhase);
    if (phase == 0) {
        for_entries_in_use(ctx, [&](u32 k) { polled_call(ctx, tm, f_060214F4, 0x06021B6C + 8 * k); });
        st32(slot + driver::kWaitScript, ld32(kWaitScriptStart));
        st32(slot + driver::kFrameScript, ld32(kFrameScriptStart));
        st16(slot + driver::kFrameCount, 0);
        st16(slot + driver::kWaitCount, 0);
        st32(kStageDistance, 0);
        st16(slot + driver::kFrameScriptState, 0);
        st16(slot + driver::kWaitScriptState, 0);
        st16(slot + driver::kFrameScriptState + 2, 0);
        st16(slot + driver::kWaitScriptState + 2, 0);
        st8(slot + driver::kPhase, ld8(slot + driver::kPhase) + 1);
    } else if (phase == 1) {
        r[4] = slot;
        polled_call(ctx, tm, f_060211B0, 0x06021C26);
        for_entries_in_use(ctx, [&](u32 k) { polled_call(ctx, tm, f_06021736, 0x06021C4C + 8 * k); });
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
