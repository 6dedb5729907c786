// The debris of a destroyed ship: every free slot of the player's shard
// range gets an explosion sprite (each fourth place) or a burst shard, flying
// off from the ship on random headings, pitches and speeds.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"

namespace p_mnk {

// Scatters debris from a destroyed ship over the free slots of the current player's shard range.
// Each slot filled gets the ship's position and a random direction, then becomes an explosion
// sprite or a shard according to its place, with credit, damage and target mask written alike for
// both. Slots in use are left alone, and the handler stored in each new object runs it from then
// on.
Routine r_06019FB2{module, 0x06019FB2, f_06019FB2, 575};

namespace {
constexpr u32 kSpriteSpeed = 0x800;
constexpr u32 kShardSpeed = 0xE00;
constexpr u32 kStopPasses = 30;
constexpr u32 kFirstPhase = 10;
} // namespace

void f_06019FB2(SH2Context& ctx) {
    enter(ctx, r_06019FB2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 ship = r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 14);
    const u32 p = ld32(kCurrentPlayer);
    u32 at = object_slot(lds16(kShardFirstSlot + 2 * p));
    // An explosion sprite takes the phase of the last shard placed before it.
    u32 j = kFirstPhase;
    for (u32 i = 0;;) {
        block(ctx, tm, 4);
        if (ld8(at + slot::kKind) == 0) {
            block(ctx, tm, 14);
            for (u32 k = 0; k < 3; k++)
                st32(at + obj::kPosition + 4 * k, ld32(ship + obj::kPosition + 4 * k));
            polled_call(ctx, tm, f_0605B91E, 0x06019FF0);
            // Taken out at once, because the next random call overwrites r[0]. The bits add 0,
            // 0x100, 0x200 or 0x300, so sprites get speeds from 0x800 to 0xB00 and shards from
            // 0xE00 to 0x1100.
            const u32 speed_bits = r[0] & 0x300;
            polled_call(ctx, tm, f_0605B91E, 0x06019FF6);
            block(ctx, tm, 3);
            st16(at + obj::kHeading, r[0] & 0xFF);
            polled_call(ctx, tm, f_0605B91E, 0x0601A002);
            block(ctx, tm, 6);
            st16(at + obj::kPitch, r[0] & 0x3F);
            // An occupied slot still uses up its place, so sprites stay at places 0, 4, 8 and so
            // on however many slots were free.
            if ((i & 3) == 0) {
                st16(at + obj::kSpeed, speed_bits + kSpriteSpeed);
                r[4] = at + obj::kRecord;
                polled_call(ctx, tm, f_06034DD0, 0x0601A01E);
                block(ctx, tm, 16);
                st8(at + slot::kKind, 1);
                st32(at + slot::kHandler, kExplosionSpriteHandler);
                // Zeroed so that nothing from the slot's former object carries over into the
                // sprite.
                st8(at + slot::kPhase, 0);
                st8(at + slot::kOwned3, 0);
                st8(at + slot::kOwned1, 0);
                st8(at + slot::kChildCount, 0);
            } else {
                st16(at + obj::kSpeed, speed_bits + kShardSpeed);
                r[4] = at + obj::kRecord;
                polled_call(ctx, tm, f_06034DD0, 0x0601A05A);
                block(ctx, tm, 30);
                // With the range empty, places 1, 2 and 3 give 0, 1 and 1, so the sprite at place
                // 4 takes 1, while the one at place 0 has kFirstPhase, 10. The low two bits also
                // choose the shard's pattern word.
                j = i >> 1;
                st8(at + slot::kKind, kShardKind);
                st32(at + slot::kHandler, kShardHandler);
                st16(at + obj::kDrawFlags, 0x1080);
                st32(at + obj::kDrawing, kCommonPatternTable);
                st16(at + obj::kPattern, ld16(kSeekerScript + 4 * (j & 3)));
                st16(at + obj::kColour, 0x00A0);
                st16(at + obj::kScreenY, 0);
                st16(at + obj::kScreenX, 0);
                r[4] = at;
                r[5] = kStopPasses;
                polled_call(ctx, tm, f_06016E34, 0x0601A0B2);
            }
            block(ctx, tm, 16);
            st8(at + obj::kCredit, (ld8(ship + obj::kCredit) & 3) | 4);
            st8(at + obj::kDamage, 4);
            st8(at + obj::kTargetMask, 0x37);
            st16(at + obj::kWord7A, j & 15);
        }
        block(ctx, tm, 4);
        at += kObjectSlotSize;
        if (++i >= kShardRange) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
