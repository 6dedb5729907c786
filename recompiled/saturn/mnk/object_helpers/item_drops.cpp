// What falls out of things: the ship destruction burst and the item pod's
// drop roll, both spawn lists whose direction words are drawn at random from
// spawn_direction_table before the list is spawned at the object.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b/handler_code.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"

namespace p_mnk {

// Spawns debris and drops from two lists held in memory, after overwriting the direction word of
// their entries with random picks from a 32-entry table. The burst always spawns its whole list,
// while the pod rolls a chance that decides whether the first two entries are included. That
// chance depends on a miss count kept between calls and on the bombs the present players hold.
// Directions must be written before the list is spawned.
Routine r_06017978{module, 0x06017978, f_06017978, 21};
Routine r_060179D0{module, 0x060179D0, f_060179D0, 41};
Routine r_06017A22{module, 0x06017A22, f_06017A22, 103};

namespace {
constexpr u32 kNoBombBonus = 8;
constexpr u32 kSurePercent = 100;
constexpr u32 kLastChance = 7;

// The mask keeps the index within the table's 32 halfwords, so callers may pass a raw random
// value. The list itself is changed, and its directions stay until the next roll.
void direction_into(u32 list, u32 k, u32 index) {
    st16(list + kSpawnListEntrySize * k + kSpawnListDirection, ld16(kSpawnDirectionTable + 2 * (index & 31)));
}

// The list spawned at the object's record in slots 256-383; its r0 is ours.
void spawn_list(SH2Context& ctx, const Timing& tm, u32 object, u32 first, u32 ret) {
    u32* r = ctx.r;
    r[4] = object + 16;
    r[5] = first;
    r[6] = kSpawnFirstSlot;
    r[7] = kSpawnSlots;
    polled_call(ctx, tm, f_060320C0, ret);
}
} // namespace

// Returns in r0 the bombs held by both players together, leaving out a player who is not present.
void f_06017978(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017978);
    u32 total = 0;
    block(ctx, tm, 3);
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 7);
        if (ld8(kPlayerPresent + p) != 0) total += lds8(kBombs + p);
    }
    ctx.r[0] = total;
    rts(ctx);
}

// Each of the five burst entries gets a random number of its own, unlike the pod's drop, which
// cuts one number into pieces.
void f_060179D0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060179D0);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    for (r[13] = 0; r[13] < 5; r[13]++) {
        polled_call(ctx, tm, f_0605B91E, 0x060179E4);
        block(ctx, tm, 12);
        direction_into(kBurstList, r[13], r[0]);
    }
    block(ctx, tm, 6);
    spawn_list(ctx, tm, r[14], kBurstList, 0x06017A0C);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_06017A22(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017A22);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    polled_call(ctx, tm, f_0605B91E, 0x06017A30);
    // Seven five-bit windows a nibble apart: neighbours share a bit.
    for (u32 k = 0; k < 7; k++) {
        block(ctx, tm, 10);
        // With r0 = 0x1F0 the first three indexes are 16, 31 and 1. r0 has to survive the loop,
        // since the one draw serves all seven entries.
        direction_into(kDropList, k, r[0] >> (4 * k));
        if (k < 6) branch_poll(ctx, tm);
    }
    block(ctx, tm, 14);
    const u32 misses = lds16(kDropMissCount);
    // The chance table has entries for 0 to 7 misses; a longer run keeps using the last one while
    // the count itself goes on.
    const u32 j = i32(misses) < i32(kLastChance) ? misses : kLastChance;
    r[13] = lds8(kDropChanceTable + j);
    // Counted as a miss in advance; a successful roll below sets it back to 0.
    st16(kDropMissCount, misses + 1);
    polled_call(ctx, tm, f_06017978, 0x06017A86);
    block(ctx, tm, 5);
    // Players with no bombs between them get 8 added to the chance, with the sum held at 100.
    if (r[0] == 0) {
        r[13] += kNoBombBonus;
        if (i32(r[13]) >= i32(kSurePercent)) r[13] = kSurePercent;
    }
    polled_call(ctx, tm, f_0605B91E, 0x06017A9A);
    block(ctx, tm, 3);
    // The division routine takes the dividend in r1 and the divisor in r0, and its r0 is used as a
    // percentage roll.
    r[1] = r[0];
    r[0] = kSurePercent;
    polled_call(ctx, tm, f_060567B8, 0x06017AA2);
    block(ctx, tm, 6);
    u32 start = 2;
    // The comparison includes equality, so a chance of 10 succeeds on rolls 0 to 10. A miss starts
    // the list at entry 2, which leaves out entries 0 and 1.
    if (r[0] <= r[13]) {
        start = 0;
        st16(kDropMissCount, 0);
    }
    block(ctx, tm, 6);
    spawn_list(ctx, tm, r[14], kDropList + kSpawnListEntrySize * start, 0x06017AD4);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
