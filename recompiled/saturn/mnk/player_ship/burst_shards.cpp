// Burst shards: the spray a bursting bomb throws into its owner's shard
// range, and the shard handler, which moves and slows a shard until it
// rests and registers its hit cube in one pass out of sixteen.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"

namespace p_mnk {

// Throws shards from a bursting bomb and runs each one afterwards. f_0601A430 fills the free slots
// of the owner's range, copying position and owner bits from the bomb and storing a handler
// address and a pass number in each. f_06019F18 then moves, checks and draws a shard on each call,
// and adds its hit entry to the list being filled when the shared pass counter matches its number.
Routine r_06019F18{module, 0x06019F18, f_06019F18, 77};
Routine r_0601A430{module, 0x0601A430, f_0601A430, 353};

namespace {
constexpr u32 kShardSpeed = 0x1000;
constexpr u32 kShardStopPasses = 40;
constexpr u32 kShardCube = 0x000A0000;
constexpr u32 kShardTargets = 0x37;
constexpr u32 kShardDamage = 4;
constexpr u32 kShardCredit = 0x14; // no score; handed on to what it destroys
constexpr u32 kShardDrawFlags = 0x1080;
constexpr u32 kShardColour = 0x00A0;
} // namespace

void f_06019F18(SH2Context& ctx) {
    enter(ctx, r_06019F18);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 at = r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 4);
    polled_call(ctx, tm, f_06016330, 0x06019F24);
    block(ctx, tm, 2);
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0601706A, 0x06019F2A);
    block(ctx, tm, 3);
    // A 0 from f_0601706A frees the slot, and that call neither draws the shard nor registers a
    // hit.
    if (r[0] == 0) {
        st8(at + slot::kKind, 0);
        ctx.pr = pop(ctx);
        rts(ctx);
        return;
    }
    block(ctx, tm, 2);
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0600DF42, 0x06019F3A);
    block(ctx, tm, 8);
    // Spreads the hit entries over sixteen passes. The slot with i = 18 got the number 18 & 15 =
    // 2, so its shard registers when the counter's low four bits are 2; the other passes just move
    // and draw it.
    if ((ld32(kSecondPassCounter) & 15) != lds16(at + obj::kWord7A)) {
        ctx.pr = pop(ctx);
        rts(ctx);
        return;
    }
    r[4] = at + obj::kRecord;
    polled_call(ctx, tm, f_0602AB28, 0x06019F52);
    // The hit cube's registration, carried here in place of its tail jump.
    ctx.pr = pop(ctx);
    block(ctx, tm, 14);
    const u32 list = ld32(kHitFillIndex);
    const u32 count_at = kHitCounts + 4 * list;
    const u32 count = ld32(count_at);
    // A full list drops this entry, and the shard tries again when its pass next comes round.
    // Below the limit the old count serves as the index, so the entry lands just after the last
    // one.
    if (i32(count) >= i32(kHitEntries)) {
        rts(ctx);
        return;
    }
    block(ctx, tm, 36);
    st32(count_at, count + 1);
    const u32 e = kHitLists + kHitListStride * list + kHitEntrySize * count;
    st8(e + 0, ld8(at + obj::kTargetMask));
    st8(e + 1, 0xC0);
    st8(e + 2, ld8(at + obj::kDamage));
    st8(e + 3, ld8(at + obj::kCredit));
    st32(e + 4, at);
    st32(e + 8, ld32(at + obj::kX));
    st32(e + 12, ld32(at + obj::kY));
    st32(e + 16, ld32(at + obj::kZ));
    st32(e + 20, kShardCube);
    rts(ctx);
}

void f_0601A430(SH2Context& ctx) {
    enter(ctx, r_0601A430);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 bomb = r[4];
    push(ctx, ctx.pr);
    block(ctx, tm, 12);
    const u32 p = lds16(bomb + obj::kWord70);
    u32 at = object_slot(lds16(kShardFirstSlot + 2 * p));
    // Slots in use are passed over but still advance i, so a shard's pass number follows its place
    // in the range, not the number of shards thrown.
    for (u32 i = 0;;) {
        block(ctx, tm, 4);
        if (ld8(at + slot::kKind) == 0) {
            block(ctx, tm, 20);
            st8(at + slot::kKind, kShardKind);
            st32(at + slot::kHandler, kShardHandler);
            for (u32 k = 0; k < 3; k++)
                st32(at + obj::kPosition + 4 * k, ld32(bomb + obj::kPosition + 4 * k));
            polled_call(ctx, tm, f_0605B91E, 0x0601A4AE);
            block(ctx, tm, 3);
            st16(at + obj::kHeading, r[0] & 0xFF);
            polled_call(ctx, tm, f_0605B91E, 0x0601A4BA);
            block(ctx, tm, 8);
            // The range is -63 to 64, so the spray leaves on both sides of level, where a
            // destroyed ship's debris uses 0 to 63.
            st16(at + obj::kPitch, (r[0] & 0x7F) - 63);
            st16(at + obj::kSpeed, kShardSpeed);
            r[4] = at + obj::kRecord;
            polled_call(ctx, tm, f_06034DD0, 0x0601A4D2);
            block(ctx, tm, 20);
            st16(at + obj::kDrawFlags, kShardDrawFlags);
            st32(at + obj::kDrawing, kShardDrawing);
            st16(at + obj::kPattern, p + 1);
            st16(at + obj::kColour, kShardColour);
            st16(at + obj::kScreenX, 0);
            st16(at + obj::kScreenY, 0);
            r[4] = at;
            r[5] = kShardStopPasses;
            polled_call(ctx, tm, f_06016E34, 0x0601A50A);
            block(ctx, tm, 16);
            // Just the two owner bits come over from the bomb: credit 0x55 gives 1 | 0x14 = 0x15.
            st8(at + obj::kCredit, (ld8(bomb + obj::kCredit) & 3) | kShardCredit);
            st8(at + obj::kDamage, kShardDamage);
            st8(at + obj::kTargetMask, kShardTargets);
            st16(at + obj::kWord7A, i & 15);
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
