// Each ship's two weapon modes and the kinds they choose: a kind applied to a
// player (charge, lock timing and aim restarted, capacity and interval from
// the ship), a weapon started with a mode (all web locks freed), and the
// once-a-frame switch, which holds a new kind back while the lock-on phase
// runs. The fourth ship flies kinds 1 and 2 with nine locks one frame apart.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Keeps a mode, a current kind and a next kind for each player. The button step changes only the
// mode and the next kind; the kind in use follows when the two differ and the lock-on phase is not
// running. Applying a kind writes both values, which leaves no switch pending, and restarts the
// lock timing. Starting a weapon goes through the same apply step and then clears the player's
// lock entries.
Routine r_0601BEDE{module, 0x0601BEDE, f_0601BEDE, 48};
Routine r_0601BF3E{module, 0x0601BF3E, f_0601BF3E, 46};
Routine r_0601C430{module, 0x0601C430, f_0601C430, 107};
Routine r_0601F37C{module, 0x0601F37C, f_0601F37C, 28};

using namespace weapons;

namespace {
constexpr u32 kKindCount = 6;
constexpr u32 kFourthCapacity = 9;
constexpr u32 kFourthInterval = 1;
constexpr u32 kSwitchSound = 11;
constexpr u32 kLongestWait = 15;
// A wait above 15 is shortened to this, so 40 becomes 14 while 15 and 9 are left alone.
constexpr u32 kWaitCut = 14;

// Both tables hold two longs per ship, one for each mode, so ship 2 in mode 1 is read at offset
// 20.
u32 kind_table() {
    return flies_fourth_ship() ? kWideKindTable : kKindTable;
}
} // namespace

void f_0601BEDE(SH2Context& ctx) {
    core_entry(ctx, r_0601BEDE);
    u32* r = ctx.r;
    const u32 p2 = 2 * r[5];
    u32 k = r[6] & 0xFFFF;
    if (k >= kKindCount) {
        // The register is zeroed as well as k, because the register is what gets stored as the
        // kind.
        r[6] = 0;
        k = 0;
    }
    st16(kWeaponKind + p2, r[6]);
    st16(kWeaponKindNext + p2, r[6]);
    st16(kLockChargeThreshold + p2, ld16(kThresholds + 2 * k));
    st16(kLockChargeCap + p2, kChargeCap);
    const u32 ship = ld32(kCurrentShip);
    // The fourth ship takes fixed values here and for the interval below instead of table entries.
    r[3] = flies_fourth_ship() ? kFourthCapacity : lds16(kCapacities + 2 * ship);
    st16(kLockCapacity + p2, r[3]);
    st16(kLockCharge + p2, 0);
    r[2] = flies_fourth_ship() ? kFourthInterval : lds16(kIntervals + 2 * ship);
    st16(kLockInterval + p2, r[2]);
    st16(kLockCountdown + p2, 0);
    st16(kAimAngle + p2, 0);
    r[0] = kLockAimTarget + p2;
    st16(r[0], 0);
    rts(ctx);
}

void f_0601BF3E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601BF3E);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The player number is kept on the guest stack because r5 is an argument of the call below and
    // is needed again afterwards.
    st32(r[15], r[5]);
    const u32 p = r[5];
    const u32 mode = r[6] & 0xFFFF;
    st16(kWeaponMode + 2 * p, r[6]);
    r[2] = kind_table();
    r[6] = ld32(r[2] + 8 * ld32(kCurrentShip) + 4 * mode);
    r[5] = p;
    polled_call(ctx, tm, f_0601BEDE, 0x0601BF6A);
    r[5] = ld32(r[15]);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    // The branch into the freeing of the player's locks.
    const u32 block = entry_block(r[5]);
    r[4] = 8;
    // The loop frees entries 0 to 7 in pairs; the ninth is cleared only when this state has it.
    if (ostrel_has_lock_state()) st8(block + 8 * kEntrySize, 0);
    for (u32 i = 0; i < r[4]; i += 2) {
        st8(block + kEntrySize * i, 0);
        st8(block + kEntrySize * (i + 1), 0);
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_0601C430(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C430);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 ship = r[4];
    r[14] = ship;
    auto player2 = [] { return 2 * ld32(kCurrentPlayer); };
    if (ld16(kPressedButtons) & kSwitchButton) {
        st16(kWeaponMode + player2(), (ld16(kWeaponMode + player2()) + 1) & 1);
        const u32 mode = ld16(kWeaponMode + player2());
        // Only the next kind changes here. The new name is printed at once, even if the switch
        // itself has to wait.
        st16(kWeaponKindNext + player2(), ld32(kind_table() + 8 * ld32(kCurrentShip) + 4 * mode));
        r[5] = ld16(kWeaponKindNext + player2());
        r[4] = ld32(kCurrentPlayer);
        polled_call(ctx, tm, f_0601F37C, 0x0601C47A);
        call1(ctx, tm, f_06011B44, kSwitchSound, 0x0601C484);
    }
    const u32 next = ld16(kWeaponKindNext + player2());
    const u32 flags = ship + slot::kShipFlags;
    // Pressing the button twice during a wait brings the next kind back to the current one, and
    // the request to end the phase is withdrawn.
    if (next == ld16(kWeaponKind + player2())) {
        st16(flags, ld16(flags) & ~kEndPhase);
    } else if (ld16(flags) & kPhaseRuns) {
        // The switch stays pending: the phase is asked to end, and later calls come back here
        // until it has stopped.
        st16(flags, ld16(flags) | kEndPhase);
        if (i32(lds16(ship + slot::kPhaseTimer)) > i32(kLongestWait)) st16(ship + slot::kPhaseTimer, kWaitCut);
    } else {
        st16(kWeaponKind + player2(), next);
        r[4] = ship;
        r[5] = ld32(kCurrentPlayer);
        r[6] = ld16(kWeaponKind + player2());
        polled_call(ctx, tm, f_0601BEDE, 0x0601C4E6);
        // The kind is in place now, so the request to end the phase is dropped.
        st16(flags, ld16(flags) & ~kEndPhase);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_0601F37C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601F37C);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 p = r[4] & 0xFFFF;
    r[5] = ld32(kWeaponNames + 4 * (r[5] & 0xFFFF));
    // Other player numbers print nothing.
    if (p == 0 || p == 1) {
        r[4] = ld32(kTextPlane) + (p == 0 ? 0x184 : 0x1C4);
        polled_call(ctx, tm, f_06010F5C, 0x0601F3AE);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
