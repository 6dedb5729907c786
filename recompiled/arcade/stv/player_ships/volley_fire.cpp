// The main shot of every ship, fired in volleys: a press of the fire button
// starts the volley script of the player's weapon level, and each step of the
// script spawns one group of volley shots and says how long to wait for the
// next. The volley routine that runs a step is entered only by the fire
// step's jumps, so its body lives here.
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_060167D8{module, 0x060167D8, f_060167D8, 80};

namespace {
using namespace ships;

constexpr u32 kVolleyRoutine = 0x06016626;
constexpr u32 kVolleySlots = 44;
constexpr u32 kShotEntrySize = 12;
constexpr u32 kFourthMarker = 0x8000;

// One step of the volley script (the game's routine at 0x06016626).
void volley(SH2Context& ctx, const Timing& tm, u32 ship) {
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11, 10, 9, 8}, 8);
    const u32 at = kVolleyRoutine;
    const u32 p = current_player();
    const u32 step = ld32(player::kVolleyScript + 4 * p);
    const u32 n = lds16(step);
    st8(kVolleyCountdown + p, ld8(step + 3));
    const u32 first = lds16(kPlayerSlotRanges + 2 * p);
    sound(ctx, tm, ld32(kVolleySounds + 4 * ld8(player::kWeaponLevel + p)), at + 0x28);
    u32 bits = random(ctx, tm, at + 0x2E);
    const u32 base = current_player_flies_fourth() ? kFourthVolleyLists : kVolleyLists;
    u32 list = ld32(base + 32 * (current_ship() - 1) + 4 * n);
    for (;;) {
        const u32 i = lds16(list);
        if (i32(i) < 0) break;
        r[4] = kVolleyShotHandler;
        r[5] = first;
        r[6] = kVolleySlots;
        const u32 shot = direct(ctx, tm, f_06005CD8, at + 0x5C);
        if (shot == 0) break;
        const u32 e = kVolleyShots + exts16((kShotEntrySize * i) & 0xFFFF);
        st32(shot + slot::kX, ld32(ship + slot::kX) + offset_of_word(ctx, tm, lds16(e), at + 0x70));
        st32(shot + slot::kY, ld32(ship + slot::kY) + offset_of_word(ctx, tm, lds16(e + 2), at + 0x98));
        st32(shot + slot::kZ, ld32(ship + slot::kZ));
        st16(shot + slot::kSpeed, ld16(e + 4));
        st16(shot + slot::kDirection, ld16(e + 6));
        const u32 damage = ld16(e + 8) & 0xFF;
        st8(shot + slot::kDamage, damage);
        st16(shot + slot::kWord122, ld16(e + 10));
        st8(shot + slot::kOwner, ld8(ship + slot::kOwner) & 3);
        st16(shot + slot::kPattern, bits);
        if (fourth_ship_active()) {
            const bool marked = current_player_flies_fourth() ||
                                (ld16(kFourthShipWord) == kFourthShipValue && current_ship() == 2);
            if (marked) {
                st16(shot + slot::kWord124, kFourthMarker);
                st8(shot + slot::kDamage, damage + 1);
            } else {
                st16(shot + slot::kWord124, 0);
            }
        }
        // Each shot of the volley takes the next bit of the one number.
        bits = u32(i32(bits) >> 1);
        list += 2;
        branch_poll(ctx, tm);
    }
    st32(player::kVolleyScript + 4 * p, step + 4);
    r[0] = lds8(kVolleyCountdown + p);
    frame.ret();
}
} // namespace

namespace ships {
bool fourth_ship_active() {
    return ostrel_has_lock_state();
}
bool current_player_flies_fourth() {
    const u32 p = current_player();
    return p < 2 && roster::fourth[p];
}
} // namespace ships

void f_060167D8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060167D8);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13});
    const u32 ship = r[4];
    const u32 p = current_player();
    const u32 countdown = ld8(kVolleyCountdown + p);
    if (countdown != 0) {
        st8(kVolleyCountdown + p, countdown - 1);
        if (countdown - 1 != 0) return frame.ret();
    } else {
        if ((ld16(kPressedButtons) & player::kFireButton) == 0) return frame.ret();
        if (ld8(player::kWeaponLevel + p) >= player::kMaxLevel && ld8(kBonusCounters) == 0) {
            r[4] = ship;
            r[5] = player::kTopLevel;
            direct(ctx, tm, f_06017044, 0x0601684E);
        }
        st32(player::kVolleyScript + 4 * p, ld32(player::kVolleyScriptStart + 4 * p));
    }
    frame.close();
    r[4] = ship;
    branch_poll(ctx, tm);
    volley(ctx, tm, ship);
}

} // namespace p_stv
