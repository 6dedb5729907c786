// The ship's homing shots pick a target: 48 slots from the shot's start
// index, wrapping from 256 back to 208, the first live lockable object within
// 16.0 of the shot's depth. Only an index reaching 256 wraps, so a start below
// the enemy slots walks upward without wrapping.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

Routine r_0601E5B2{module, 0x0601E5B2, f_0601E5B2, 64};

namespace {
constexpr i32 kDepthWindow = 0x00100000;
}

void f_0601E5B2(SH2Context& ctx) {
    enter(ctx, r_0601E5B2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    push(ctx, kFirstEnemySlot);
    const u32 shot = r[4];
    r[14] = shot;
    u32 index = exts16(r[5]);
    u32 cursor = kObjectTable + kObjectSlotSize * index;
    u32 found = 0;
    for (u32 visited = 0; visited < kEnemySlots; visited++) {
        block(ctx, tm, 10);
        if (ld8(cursor + slot::kKind) != 0 && ld8(cursor + slot::kPhase) != 0 &&
            (ld8(cursor + slot::kFlags) & slot::kLockable) != 0) {
            block(ctx, tm, 6);
            r[4] = ld32(cursor + slot::kPosition + 8) - ld32(shot + slot::kPosition + 8);
            r[13] = cursor;
            polled_call(ctx, tm, f_06056D1C, 0x0601E5F6);
            block(ctx, tm, 3);
            if (i32(r[0]) < kDepthWindow) {
                block(ctx, tm, 6);
                st32(shot + slot::kTarget, cursor);
                st8(shot + slot::kParentKind, ld8(cursor + slot::kKind));
                found = cursor;
                break;
            }
        }
        block(ctx, tm, 8);
        index++;
        if (i32(exts16(index)) >= 256) {
            index = kEnemyFirstSlot;
            cursor = ld32(r[15]);
        } else {
            cursor += kObjectSlotSize;
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 9);
    r[0] = found;
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
