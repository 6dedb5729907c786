// A player's weapon level: the level's volley script from its start, the
// level-up count cleared, the current ship's weapon parameters of the level,
// and the shared level value of both players.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"

namespace p_stv {

// Applies a weapon level to one player. The entry routine clamps the level, stores the script
// address and the level, then passes the level in r5 to the second routine, which takes ship and
// player from shared memory and copies that ship's table entries into the player's fields. Control
// then leaves through a tail jump to f_06011BA4.
Routine r_06017044{module, 0x06017044, f_06017044, 33};
Routine r_06016878{module, 0x06016878, f_06016878, 154};

namespace {
using namespace ships;

// The level parameter tables: one signed word per level.
namespace table {
constexpr u32 kShip2SlotRange = 0x0606206E;
constexpr u32 kShip2FreeSlots = 0x0606207E;
constexpr u32 kShip3SlotRange = 0x0606208E;
constexpr u32 kShip3FreeSlots = 0x0606209E;
constexpr u32 kShip1SlotRange = 0x060620AE;
constexpr u32 kShip1FreeSlots = 0x060620BE;
constexpr u32 kShip1SpreadStep = 0x060620CE;
constexpr u32 kShip1Interval = 0x060620FE;
constexpr u32 kShip1BurstLength = 0x0606210E;
constexpr u32 kShip3Interval = 0x0606211E;
constexpr u32 kShip3BurstLength = 0x0606212E;
} // namespace table
constexpr u32 kSteeredLevel = 2; // from this level ship 3's heading is kept

// Entries are two bytes apart, so level 3 reads at table + 6.
u32 at(u32 table, u32 level) {
    return ld16(table + 2 * level);
}
} // namespace

void f_06017044(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06017044);
    u32* r = ctx.r;
    Frame frame(ctx, {8});
    const u32 p = ld16(r[4] + slot::kWord112) & 1;
    // A request above kMaxLevel acts as kMaxLevel, and this clamped value indexes the script table
    // here and the parameter tables in the call below.
    const u32 level = i32(r[5]) > i32(player::kMaxLevel) ? player::kMaxLevel : r[5];
    const u32 script = ld32(kVolleyScripts + 4 * level);
    st32(player::kVolleyScriptStart + 4 * p, script);
    st32(player::kVolleyScript + 4 * p, script);
    st8(player::kWeaponLevel + p, level);
    st8(player::kLevelUpCount + p, 0);
    r[5] = level;
    r[6] = p;
    r[7] = 4 * p;
    direct(ctx, tm, f_06016878, 0x06017078);
    branch_poll(ctx, tm);
    frame.tail(f_06011BA4);
}

void f_06016878(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06016878);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13});
    // Copied out of r5 because the ship 3 path reuses r5 as an argument and still indexes tables
    // by level afterwards. The player index comes from kCurrentPlayer, not from the caller's r6.
    const u32 level = r[5];
    const u32 p = ld32(kCurrentPlayer);
    switch (ld32(kCurrentShip)) {
    case 1:
        st8(player::kInterval + p, at(table::kShip1Interval, level));
        st8(player::kBurstLength + p, at(table::kShip1BurstLength, level));
        st16(kWeaponSlotRange + 2 * p, at(table::kShip1SlotRange, level));
        st16(kWeaponFreeSlots + 2 * p, at(table::kShip1FreeSlots, level));
        // Zeroed so that no rest of a burst or countdown from the old level carries over.
        st8(player::kBurstRemaining + p, 0);
        st8(kVolleyCountdown + p, 0);
        st16(player::kSpread + 2 * p, at(kShip1Spread, level));
        st16(player::kSpreadStep + 2 * p, at(table::kShip1SpreadStep, level));
        break;
    case 2:
        // Ship 2 takes slot values only; its interval, burst and spread fields stay as they were.
        st16(kWeaponSlotRange + 2 * p, at(table::kShip2SlotRange, level));
        st16(kWeaponFreeSlots + 2 * p, at(table::kShip2FreeSlots, level));
        break;
    case 3:
        // Level 1 zeroes both fields. Level 2 leaves the heading alone and passes the present
        // spread step with the level's limit through f_06027B02.
        if (i32(level) < i32(kSteeredLevel)) {
            st16(player::kSpreadStep + 2 * p, 0);
            st16(player::kHeading + 2 * p, 0);
        } else {
            r[4] = lds16(player::kSpreadStep + 2 * p);
            r[5] = lds16(kShip3HeadingLimit + 2 * level);
            st16(player::kSpreadStep + 2 * p, direct(ctx, tm, f_06027B02, 0x06016930));
        }
        st8(player::kInterval + p, at(table::kShip3Interval, level));
        st8(player::kBurstLength + p, at(table::kShip3BurstLength, level));
        st16(kWeaponSlotRange + 2 * p, at(table::kShip3SlotRange, level));
        st16(kWeaponFreeSlots + 2 * p, at(table::kShip3FreeSlots, level));
        st8(player::kBurstRemaining + p, 0);
        st8(kVolleyCountdown + p, 0);
        break;
    default:
        break;
    }
    frame.ret();
}

} // namespace p_stv
