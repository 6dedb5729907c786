// What an item gives the ship that takes it: a weapon level, a life or a
// bomb, or a bonus score once that stock is full, each with a sound at the
// collector's bearing. r4 is the collector's slot.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk {

// Applies a collected item to the player whose ship took it. Each routine takes the player from
// bit 0 of the collector's item word and stores it in current_player, then raises a byte of that
// player or, with bombs or weapon level already full, credits points picked by a bonus chain. The
// two chains are single bytes shared by both players, while bombs, lives, levels and item tallies
// are indexed by player. The weapon routines return a result code or chain position in r0, the
// bomb routine returns 0, and the life routine ends in the sound request.
Routine r_06017C40{module, 0x06017C40, f_06017C40, 90};
Routine r_06017D6E{module, 0x06017D6E, f_06017D6E, 49};
Routine r_06017DD0{module, 0x06017DD0, f_06017DD0, 126};
Routine r_06017ECC{module, 0x06017ECC, f_06017ECC, 136};

namespace {
constexpr u32 kFullBombs = 7;
constexpr u32 kMostLives = 9;
constexpr u32 kTopWeaponLevel = 4;
constexpr u32 kSoundFull = 28;
constexpr u32 kSoundBomb = 29;
constexpr u32 kSoundCountedBonus = 30;
constexpr u32 kSoundLevelUp = 0x801F;
constexpr u32 kSoundLife = 0x8003;
// The weapon results in r0. Both are negative as signed numbers, which keeps them apart from a
// chain position: -2 follows a call of set_level, -1 an item that left the level as it was.
constexpr u32 kLevelChanged = u32(-2);
constexpr u32 kLevelKept = u32(-1);

// The collector's player, stored in current_player and returned.
u32 pickup_player(u32 collector) {
    // Masking to bit 0 keeps the index at 0 or 1 whatever else the word holds: 5 gives player 1, 4
    // gives player 0.
    const u32 p = ld16(collector + kItemWord) & 1;
    st32(kCurrentPlayer, p);
    return p;
}

void sound_at_collector(SH2Context& ctx, const Timing& tm, u32 code, u32 collector, u32 at,
                        bool tail = false) {
    positional_sound(ctx, tm, code, ld32(collector + helper_slot::kX), ld32(collector + helper_slot::kZ), at,
                     tail);
}

void credit(SH2Context& ctx, const Timing& tm, u32 collector, u32 points, u32 ret) {
    ctx.r[4] = collector;
    ctx.r[5] = points;
    polled_call(ctx, tm, f_0602A38C, ret);
}

void set_level(SH2Context& ctx, const Timing& tm, u32 collector, u32 level, u32 ret) {
    ctx.r[4] = collector;
    ctx.r[5] = level;
    polled_call(ctx, tm, f_060193E4, ret);
}

// The weapon bonus step at a full weapon level: the chain's points, the
// chain one further (at most 18), and level 5 for the pickup that finds the
// chain at its top while the level is 4. r14 the collector, r13 the level
// byte; the result lands in r12.
void weapon_bonus(SH2Context& ctx, const Timing& tm, u32 sound, u32 at) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    // r11 keeps the chain as it stood before this pickup: it picks the points, decides the level 5
    // case and is the ordinary result. A chain of 17 credits entry 17, stores 18 and returns 17;
    // the next pickup credits entry 18 and leaves 18 stored.
    r[11] = ld8(kWeaponBonusChain);
    // The two weapon routines hold this code at different addresses, so at is the return address
    // of its first call and the later calls lie at fixed distances from it.
    credit(ctx, tm, r[14], ld32(kWeaponBonusPoints + 4 * r[11]), at);
    block(ctx, tm, 10);
    st8(kWeaponBonusChain, r[11] + 1 > kWeaponChainTop ? kWeaponChainTop : r[11] + 1);
    // The old chain is tested, so the pickup that first brings it to 18 does not yet give level 5.
    // The level must be exactly 4: a ship at level 5 gets only the points.
    if (r[11] == kWeaponChainTop && ld8(r[13]) == kTopWeaponLevel) {
        set_level(ctx, tm, r[14], kTopWeaponLevel + 1, at + 0x20);
        block(ctx, tm, 3);
        sound_at_collector(ctx, tm, kSoundLevelUp, r[14], at + 0x28);
        r[12] = kLevelChanged;
        return;
    }
    block(ctx, tm, 3);
    sound_at_collector(ctx, tm, sound, r[14], at + 0x44);
    r[12] = r[11];
}
} // namespace

void f_06017C40(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017C40);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = pickup_player(r[14]);
    if (i32(lds8(kBombs + r[13])) >= i32(kFullBombs)) {
        sound_at_collector(ctx, tm, kSoundFull, r[14], 0x06017C6A);
        block(ctx, tm, 8);
        // The points are read before the chain moves: a chain of 2 credits entry 2 and only then
        // becomes 4.
        credit(ctx, tm, r[14], ld32(kBombBonusPoints + 4 * ld8(kBombBonusChain)), 0x06017CA0);
        block(ctx, tm, 12);
        const u32 cap = ld8(kGameVariant) != 0 ? 5 : 6;
        // Below the cap the chain advances by two: stored once, tested, stored again.
        u32 chain = ld8(kBombBonusChain) + 1;
        st8(kBombBonusChain, chain);
        // With cap 6 a chain of 3 goes to 4 and then 5, while 5 goes to 6 and stops there. A first
        // step that stays below the cap leaves room for the second, so the stored chain cannot
        // pass the cap.
        if (chain >= cap) {
            st8(kBombBonusChain, cap);
        } else {
            chain = ld8(kBombBonusChain) + 1;
            st8(kBombBonusChain, chain);
        }
    } else {
        sound_at_collector(ctx, tm, kSoundBomb, r[14], 0x06017CE4);
        block(ctx, tm, 8);
        st8(kBombs + r[13], ld8(kBombs + r[13]) + 1);
        // r4 is loaded afresh because the sound request used it for its own arguments.
        r[4] = ld32(kCurrentPlayer);
        polled_call(ctx, tm, f_060233CC, 0x06017D50);
    }
    block(ctx, tm, 10);
    r[0] = 0;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_06017D6E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017D6E);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = pickup_player(r[14]);
    const u32 lives = lds8(kLives + r[13]) + 1;
    // Lives stop at 9: 8 becomes 9, and 9 becomes 10 and is stored as 9 again. Unlike bombs and
    // levels, a surplus life credits no points in this routine.
    st8(kLives + r[13], i32(lives) >= i32(kMostLives) ? kMostLives : lives);
    r[4] = ld32(kCurrentPlayer);
    polled_call(ctx, tm, f_060232FA, 0x06017D9A);
    block(ctx, tm, 6);
    const u32 collector = r[14];
    // The bearing is formed as in positional_sound, z difference first. Both calls overwrite pr,
    // so the saved one can be popped only after them.
    r[4] = ld32(collector + helper_slot::kZ) - ld32(kCameraPosition + 8);
    polled_call(ctx, tm, f_06056D1C, 0x06017DA6);
    block(ctx, tm, 6);
    r[5] = 0 - r[0];
    r[4] = ld32(collector + helper_slot::kX) - ld32(kCameraPosition);
    polled_call(ctx, tm, f_060355B8, 0x06017DB4);
    // The frame is undone before the request, which returns for the routine.
    block(ctx, tm, 9);
    r[5] = (r[0] + 64) & 127;
    r[4] = kSoundLife;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    jump(ctx, f_060505D4);
}

void f_06017DD0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017DD0);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    // r13 holds the address of the level byte, not the player number, because weapon_bonus reads
    // the level through it.
    r[13] = kWeaponLevels + pickup_player(r[14]);
    st32(r[15], r[13]);
    const u32 level = ld8(r[13]);
    if (level < kTopWeaponLevel) {
        set_level(ctx, tm, r[14], level + 1, 0x06017E0A);
        block(ctx, tm, 3);
        sound_at_collector(ctx, tm, kSoundLevelUp, r[14], 0x06017E12);
        r[12] = kLevelChanged;
    } else {
        weapon_bonus(ctx, tm, kSoundFull, 0x06017E3C);
    }
    block(ctx, tm, 12);
    r[0] = r[12];
    // Releases the long that held the level address; pr lies directly above it on the stack.
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_06017ECC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017ECC);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 p = pickup_player(r[14]);
    r[13] = kWeaponLevels + p;
    const u32 level = ld8(r[13]);
    if (level < kTopWeaponLevel) {
        block(ctx, tm, 14);
        // The tally is a byte per player and wraps from 255 to 0. It moves only while the level is
        // below 4.
        const u32 tally = (ld8(kWeaponItemTally + p) + 1) & 0xFF;
        st8(kWeaponItemTally + p, tally);
        const u32 needed = ld8(kWeaponItemThresholds + level);
        // The threshold depends on the current level. With a threshold of 3, a tally going from 2
        // to 3 raises the level; a threshold of 0 means that the tally cannot raise it at all.
        if (needed != 0 && tally >= needed) {
            set_level(ctx, tm, r[14], level + 1, 0x06017F22);
            block(ctx, tm, 3);
            sound_at_collector(ctx, tm, kSoundLevelUp, r[14], 0x06017F2A);
            r[12] = kLevelChanged;
        } else {
            block(ctx, tm, 3);
            sound_at_collector(ctx, tm, kSoundFull, r[14], 0x06017F4E);
            r[12] = kLevelKept;
        }
    } else {
        weapon_bonus(ctx, tm, kSoundCountedBonus, 0x06017F7A);
    }
    block(ctx, tm, 12);
    r[0] = r[12];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
