// Whether an object is held by either present player's web lock. Only a
// non-zero kind byte is asked of an entry, and the entry count is read afresh
// before every entry. The game's table is fixed at 64 bytes a player; in the
// fourth ship's lock state the runtime's window serves 128 a player, with the
// ninth entry behind the eighth.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/lock_shots.h"

namespace p_mnk {

Routine r_060214E0{module, 0x060214E0, find_enemy_web_lock_060214E0, 58};

void find_enemy_web_lock_060214E0(SH2Context& ctx) {
    enter(ctx, r_060214E0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const bool wide = ostrel_has_lock_state();
    const u32 base = wide ? kFourthShipLocks : kWebLocks;
    const u32 stride = wide ? kWideEntriesStride : kEntriesStride;
    block(ctx, tm, 10);
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 5);
        if (ld8(kPlayerPresent + p) == 0) continue;
        for (u32 e = 0; e < ld16(kEntryCount + 2 * p); e++) {
            block(ctx, tm, 10);
            const u32 at = base + stride * p + kEntrySize * e;
            if (ld8(at + lock_entry::kKind) != 0 && ld32(at + lock_entry::kTarget) == r[4]) {
                block(ctx, tm, 2);
                r[0] = 0xFFFFFFFF;
                rts(ctx);
                return;
            }
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    r[0] = 0;
    rts(ctx);
}

} // namespace p_mnk
