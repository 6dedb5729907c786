// Starts one wave spawner in the stage-control slots from a spawn
// descriptor, unless one there has already run. A spawner that has not yet
// had its first run still has kind 1 and is not counted, so two calls in one
// frame start two.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E0120{module, 0x060E0120, f_060E0120, 51};

namespace {
constexpr u32 kWaveSpawner = 0x060364A8;
constexpr u32 kRunningKind = 199;
constexpr u32 kFirstSlot = 7;
constexpr u32 kSlots = 7;
constexpr u32 kTableEntryBytes = 8;

namespace at {
constexpr u32 kSpawnTable = 0xA0;
constexpr u32 kCondition = 0x5E;
} // namespace at
struct Word {
    u32 from, to;
};
constexpr Word kParameters[] = {{0, 0x7E}, {2, 0x80}, {8, 0x70}, {10, 0x72}, {12, at::kCondition}};
} // namespace

void f_060E0120(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0120);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 d = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
        rts(ctx);
    };
    if (c.call(p_mnk::f_060159A4, 0x0C, kRunningKind, kFirstSlot, kSlots) != 0) return leave();
    const u32 s = c.call(p_mnk::f_06007C38, 0x1C, kWaveSpawner, kFirstSlot, kSlots);
    if (s == 0) return leave();
    st32(s + at::kSpawnTable, ld32(d + 4) + (ld32(p_mnk::kGameProgress) >> 5) * kTableEntryBytes);
    for (const Word& w : kParameters)
        st16(s + w.to, ld16(d + w.from));
    ctx.r[0] = lds16(d + 12);
    leave();
}

} // namespace p_stg_l
