// Starts one event object in slots 7-13 from a stage event record, unless
// one is running there already. A fresh event object keeps kind 1 until its
// handler has run once and is not counted, so two calls before that start
// two. The record's table entry is chosen by the game progress at the start.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_arcade_6 {

Routine r_060E010C{module, 0x060E010C, f_060E010C, 51};

namespace {
constexpr u32 kRunningKind = 199, kFirstSlot = 7, kSlots = 7, kTableEntryBytes = 8;
constexpr u32 kEventTable = 0xA0;
struct Word {
    u32 from, to;
};
constexpr Word kParameters[] = {{0, 126}, {2, 128}, {8, 112}, {10, 114}, {12, 94}};
} // namespace

void f_060E010C(SH2Context& ctx) {
    enter(ctx, r_060E010C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E010C.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 record = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
        rts(ctx);
    };
    if (c.call(p_stv::f_060139F4, 0x0C, kRunningKind, kFirstSlot, kSlots) != 0) return leave();
    const u32 s =
        c.call(p_stv::f_06005CD8, 0x1C, p_stv::stage_background::kSpawnRecordHandler, kFirstSlot, kSlots);
    if (s == 0) return leave();
    st32(s + kEventTable,
         ld32(record + 4) + (ld32(p_stv::kGameProgress) >> 5) * kTableEntryBytes);
    for (const Word& w : kParameters)
        st16(s + w.to, ld16(record + w.from));
    ctx.r[0] = lds16(record + 12);
    leave();
}

} // namespace p_arcade_6
