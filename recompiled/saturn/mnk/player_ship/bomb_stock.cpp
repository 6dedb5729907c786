// A ship's bombs at the two ends of its life: the stock refilled when the
// ship is set up, and the bomb family's objects freed when it is destroyed,
// without their own endings.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"

namespace p_mnk {

Routine r_06019A34{module, 0x06019A34, f_06019A34, 90};
Routine r_0601AF10{module, 0x0601AF10, f_0601AF10, 17};

void f_0601AF10(SH2Context& ctx) {
    enter(ctx, r_0601AF10);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 9);
    const u32 p = ld32(kCurrentPlayer);
    if (ld8(kModeByte) == 14) {
        block(ctx, tm, 3);
        st8(kBombs + p, 3);
    } else {
        block(ctx, tm, 5);
        st8(kBombs + p, ld8(kStartingBombs));
    }
    rts(ctx);
}

void f_06019A34(SH2Context& ctx) {
    enter(ctx, r_06019A34);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 10);
    u32 at = object_slot(lds16(kBombFirstSlot + 2 * ctx.r[4]));
    for (u32 i = 0;;) {
        block(ctx, tm, 14);
        const u32 kind = ld8(at + slot::kKind);
        if (kind == kBombKind || kind == kShardKind || kind == kOverseerKind || kind == kSeekerKind)
            st8(at + slot::kKind, 0);
        at += kObjectSlotSize;
        if (++i >= kCleanUpRange) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_mnk
