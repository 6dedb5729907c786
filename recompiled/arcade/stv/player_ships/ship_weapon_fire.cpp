// The ship-specific weapon, fired beside the volleys on the same presses:
// ship 1 fires bursts of mirrored pairs whose spread swings open and shut,
// ship 2 a salvo of homing missiles per press, ship 3 bursts of pairs on one
// heading that the stick steers. Shots are made only while enough slots of
// the player's range are free.
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"

namespace p_stv {

Routine r_060169AC{module, 0x060169AC, f_060169AC, 679};

namespace {
using namespace ships;

constexpr u32 kWeaponFirstSlot = 0x0606205A;
constexpr u32 kWidestSpread = 0x060620DE;
constexpr u32 kShip1Pairs = 0x06070C4C;
constexpr u32 kShip2Salvos = 0x06070C2C;
constexpr u32 kShip3Pairs = 0x06070C6C;
constexpr u32 kSteering = 0x06063EB8;
constexpr u32 kClosing = 0x8000;
constexpr u32 kSteerScale = 512;
constexpr u32 kStraighten = 256;
constexpr u32 kEaseScale = 256;

struct Shooter {
    u32 ship, p, level, first;
};

// Enough free slots in the player's range for a pair or a salvo.
bool room(SH2Context& ctx, const Timing& tm, const Shooter& s, u32 ret) {
    const u32 n = ld16(kWeaponSlotRange + 2 * s.p);
    if (n == 0) return false;
    ctx.r[4] = 0;
    ctx.r[5] = s.first;
    ctx.r[6] = n;
    const u32 free = direct(ctx, tm, f_060139F4, ret);
    return free >= ld16(kWeaponFreeSlots + 2 * s.p);
}

u32 make_shot(SH2Context& ctx, const Timing& tm, const Shooter& s, u32 handler, u32 ret) {
    ctx.r[4] = handler;
    ctx.r[5] = s.first;
    ctx.r[6] = ld16(kWeaponSlotRange + 2 * s.p);
    return direct(ctx, tm, f_06005CD8, ret);
}

void place(const Shooter& s, u32 shot, u32 type) {
    copy_position(shot, s.ship);
    st16(shot + slot::kWord112, type);
}

// A pair: the first shot takes the list's current word and moves the list on;
// the second takes the word then current, created whether or not the first was.
void pair(SH2Context& ctx, const Timing& tm, const Shooter& s, u32 list, u32 first_direction,
          u32 second_direction, u32 ret) {
    const u32 owner = ld8(s.ship + slot::kOwner) & 3;
    const u32 one = make_shot(ctx, tm, s, kPairedShotHandler, ret);
    if (one != 0) {
        place(s, one, ld16(list));
        list += 2;
        st16(one + slot::kDirection, first_direction);
        st8(one + slot::kOwner, owner);
    }
    const u32 two = make_shot(ctx, tm, s, kPairedShotHandler, ret + 0x30);
    if (two != 0) {
        place(s, two, ld16(list));
        st16(two + slot::kDirection, second_direction);
        st8(two + slot::kOwner, owner);
    }
}

// The burst state of ships 1 and 3; true when a pair is due in this frame.
// update runs on every frame of an armed or running burst, before its countdown.
template <typename Update> bool burst_due(const Shooter& s, bool fire, Update update) {
    const u32 delay = ld8(player::kFireDelay + s.p);
    if (delay == 0) {
        if (fire) {
            st8(player::kBurstRemaining + s.p, ld8(player::kBurstLength + s.p));
            st8(player::kFireDelay + s.p, 1);
        }
        return false;
    }
    update();
    st8(player::kFireDelay + s.p, delay - 1);
    if (((delay - 1) & 0xFF) != 0) return false;
    const u32 left = ld8(player::kBurstRemaining + s.p);
    // The end still counts down: the next burst reloads the byte before use.
    st8(player::kBurstRemaining + s.p, left - 1);
    if (left == 0) return false;
    st8(player::kFireDelay + s.p, ld8(player::kInterval + s.p));
    return true;
}

void spread_pairs(SH2Context& ctx, const Timing& tm, const Shooter& s, bool fire) {
    u32 spread = 0;
    const auto swing = [&] {
        u32 v = ld16(player::kSpread + 2 * s.p);
        const u32 step = ld16(player::kSpreadStep + 2 * s.p);
        if (v & kClosing) {
            v = (v - step) & 0xFFFF;
            const u32 narrowest = ld16(kShip1Spread + 2 * s.level);
            if ((v & 0x7FFF) <= narrowest) v = narrowest & 0x7FFF;
        } else {
            v = (v + step) & 0xFFFF;
            const u32 widest = ld16(kWidestSpread + 2 * s.level);
            if (v >= widest) v = (widest | kClosing) & 0xFFFF;
        }
        st16(player::kSpread + 2 * s.p, v);
        spread = v;
    };
    if (!burst_due(s, fire, swing)) return;
    if (!room(ctx, tm, s, 0x06016AEA)) return;
    const u32 half = spread & 0x7FFF;
    pair(ctx, tm, s, ld32(kShip1Pairs + 4 * s.level), 0 - half, half, 0x06016B0A);
}

void salvo(SH2Context& ctx, const Timing& tm, const Shooter& s, bool fire) {
    if (!fire) return;
    if (!room(ctx, tm, s, 0x06016C1C)) return;
    const u32 owner_bits = ld8(s.ship + slot::kOwner) & 3;
    for (u32 list = ld32(kShip2Salvos + 4 * s.level); i32(lds16(list)) >= 0; list += 2) {
        const u32 missile = make_shot(ctx, tm, s, kMissileHandler, 0x06016C4A);
        if (missile == 0) return;
        place(s, missile, ld16(list));
        st8(missile + slot::kOwner, owner_bits);
        branch_poll(ctx, tm);
    }
}

void steered_pairs(SH2Context& ctx, const Timing& tm, const Shooter& s, bool fire) {
    u32* r = ctx.r;
    const u32 d = (ld16(kHeldButtons) >> 4) & 15;
    if (d != 0) {
        const u32 target = player::kSpreadStep + 2 * s.p;
        const u32 v = lds16(kSteering + 2 * d);
        if (v != 0) {
            r[4] = exts16(v * kSteerScale + lds16(target));
            r[5] = lds16(kShip3HeadingLimit + 2 * s.level);
            st16(target, direct(ctx, tm, f_06027B02, 0x06016D0E));
        } else {
            r[4] = lds16(target);
            r[5] = kStraighten;
            st16(target, direct(ctx, tm, f_06027AA0, 0x06016D26));
        }
        r[4] = player::kHeading + 2 * s.p;
        r[5] = lds16(target);
        r[6] = kEaseScale;
        polled_call(ctx, tm, f_060280A8, 0x06016D3A);
    }
    if (!burst_due(s, fire, [] {})) return;
    if (!room(ctx, tm, s, 0x06016DA0)) return;
    const u32 heading = ld16(player::kHeading + 2 * s.p);
    pair(ctx, tm, s, ld32(kShip3Pairs + 4 * s.level), heading, heading, 0x06016DC2);
}
} // namespace

void f_060169AC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060169AC);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11, 10, 9, 8}, 12);
    const u32 p = current_player();
    const bool fire = (ld16(kPressedButtons) & player::kFireButton) != 0;
    const u32 ship_number = current_ship();
    const Shooter s{r[4], p, ld8(player::kWeaponLevel + p), lds16(kWeaponFirstSlot + 2 * p)};
    switch (ship_number) {
    case 1:
        spread_pairs(ctx, tm, s, fire);
        break;
    case 2:
        salvo(ctx, tm, s, fire);
        break;
    case 3:
        steered_pairs(ctx, tm, s, fire);
        break;
    default:
        break;
    }
    frame.ret();
}

} // namespace p_stv
