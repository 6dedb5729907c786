// The count of one turret group's live members in the enemy range: a slot
// counts when it holds a group turret whose group word matches, compared on
// 16 bits. All 48 slots are examined every time.
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E3462{module, 0x060E3462, f_060E3462, 71};

void f_060E3462(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3462);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 11);
    r[5] = exts16(r[4]);
    r[6] = p_mnk::kObjectTable + kEnemyFirstSlot * p_mnk::kObjectSlotSize;
    r[7] = kEnemySlots;
    r[0] = 0;
    for (;;) {
        c.run(0x12, 0x1A, 8);
        r[2] = ld8(r[6] + l_slot::kKind);
        ctx.t = r[2] == kGroupTurretKind;
        if (ctx.t) {
            c.run(0x1C, 0x24, 8);
            r[3] = lds16(r[6] + l_slot::kGroup);
            ctx.t = r[3] == r[5];
            if (ctx.t) {
                c.run(0x26, 0x26, 1);
                r[0] += 1;
            }
        }
        c.run(0x28, 0x30, 7);
        r[6] += p_mnk::kObjectSlotSize;
        r[7] -= 1;
        ctx.t = r[7] == 0;
        if (ctx.t) break;
        branch_poll(ctx, c.tm);
    }
    c.run(0x32, 0x34, 2);
    rts(ctx);
}

} // namespace p_stg_l
