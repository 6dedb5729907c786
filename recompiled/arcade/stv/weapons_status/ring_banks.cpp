// The point-ring banks' bookkeeping: all rings of both banks freed at play
// and scene set-up, a player-side ring handed to a shot, and whether one of
// the present players' web locks holds an object.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_0601E0E0{module, 0x0601E0E0, f_0601E0E0, 27};
Routine r_0601E116{module, 0x0601E116, f_0601E116, 35};
Routine r_0601E420{module, 0x0601E420, f_0601E420, 58};

using namespace weapons;

namespace {
// The in-use bytes of a bank, two a pass, the end test after each pair.
void free_bank(SH2Context& ctx, const Timing& tm, u32 first) {
    for (u32 a = first; a < first + kTrailRecords; a += 2) {
        st8(a, 0);
        st8(a + 1, 0);
        branch_poll(ctx, tm);
    }
}
} // namespace

void f_0601E0E0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601E0E0);
    free_bank(ctx, tm, kTrailInUse);
    free_bank(ctx, tm, kEnemyRingInUse);
    rts(ctx);
}

void f_0601E116(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601E116);
    u32* r = ctx.r;
    r[0] = 0xFFFFFFFF;
    for (u32 k = 0; k < kTrailRecords; k++) {
        if (ld8(kTrailInUse + k) == 0) {
            st8(kTrailInUse + k, 0xFF);
            st16(r[4] + slot::kCount, k);
            st16(kTrailWrite + 2 * k, 0);
            st16(kTrailFill + 2 * k, 0);
            r[0] = 0;
            break;
        }
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_0601E420(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601E420);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    r[0] = 0;
    for (u32 p = 0; p < 2; p++) {
        if (ld8(kPresence + p) != 0) {
            const u32 block = entry_block(p);
            for (u32 j = 0; below_capacity(p, j); j++) {
                const u32 e = block + kEntrySize * j;
                if (ld8(e + entry::kKind) != 0 && ld32(e + entry::kTarget) == r[4]) {
                    r[0] = 0xFFFFFFFF;
                    pop_saved(ctx, 12);
                    rts(ctx);
                    return;
                }
                branch_poll(ctx, tm);
            }
        }
        branch_poll(ctx, tm);
    }
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
