// Choosing and applying a player's web-lock state: the ship type's state row
// by the web toggle, the state's charge threshold and the ship type's entry
// count and search interval (the fourth ship's from the runtime), and the
// toggle button that switches between the two states of the row, held back
// while the ship stands in its lock stance.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk {

// Keeps two state words per player, requested and applied, which may differ while a change has to
// wait. The button routine flips the toggle and writes only the requested word. It then compares
// the two on each call and either applies the change or marks the ship to leave its stance,
// leaving the change for a later call. Applying writes both words, which ends the wait. The reset
// skips the waiting: it stores the toggle, applies the selected state at once and then empties the
// player's entries.
Routine r_0601EA1E{module, 0x0601EA1E, f_0601EA1E, 48};
Routine r_0601EA7E{module, 0x0601EA7E, reset_web_locks_0601EA7E, 61};
Routine r_0601F4B2{module, 0x0601F4B2, f_0601F4B2, 140};

namespace {
// The state the toggle selects for the current ship type.
u32 state_row(u32 toggle) {
    // A row is two longwords, one for each toggle value: ship type 2 with toggle 1 reads at byte 8
    // * 2 + 4 = 20. Only the low 16 bits of the longword are the state.
    const u32 at = 8 * ld32(kShipType) + 4 * toggle;
    return ld32((flies_fourth_ship() ? kWideStateRows : kStateRows) + at) & 0xFFFF;
}
} // namespace

void f_0601EA1E(SH2Context& ctx) {
    enter(ctx, r_0601EA1E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 at = 2 * r[5];
    block(ctx, tm, 8);
    u32 state = r[6] & 0xFFFF;
    // An unsigned test on the low 16 bits, so 0xFFFF also becomes 0. The threshold table is
    // therefore indexed with 0 to 5 only.
    if (state >= 6) state = 0;
    block(ctx, tm, 40);
    st16(kAppliedState + at, state);
    // The requested word is written as well, so that f_0601F4B2 finds the two equal on its next
    // call.
    st16(kRequestedState + at, state);
    st16(kChargeThreshold + at, ld16(kChargeThresholds + 2 * state));
    st16(kChargeCap + at, 200);
    st16(kEntryCount + at,
         flies_fourth_ship() ? kFourthEntryCount : ld16(kEntryCounts + 2 * ld32(kShipType)));
    st16(kLockCharge + at, 0);
    st16(kSearchInterval + at, flies_fourth_ship() ? 1 : ld16(kSearchIntervals + 2 * ld32(kShipType)));
    st16(kSearchCountdown + at, 0);
    st16(kWebAimAngle + at, 0);
    st16(kWebAimTarget + at, 0);
    rts(ctx);
}

void reset_web_locks_0601EA7E(SH2Context& ctx) {
    enter(ctx, r_0601EA7E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // The player number is kept in r14 because r5 is loaded again for the call and the number is
    // still needed after it.
    r[14] = r[5];
    const u32 toggle = r[6] & 0xFFFF;
    st16(kWebToggle + 2 * r[14], toggle);
    block(ctx, tm, 12);
    r[6] = state_row(toggle);
    r[5] = r[14];
    polled_call(ctx, tm, f_0601EA1E, 0x0601EAAA);
    block(ctx, tm, 6);
    // The loop below covers indices 0 to 7, so the ninth entry, index 8, needs its own clear.
    if (ostrel_has_lock_state()) st8(kFourthShipLocks + kWideEntriesStride * r[14] + 8 * kEntrySize, 0);
    for (u32 i = 0; i < 8; i += 2) {
        block(ctx, tm, 11);
        st8(entry_address(r[14], i), 0);
        st8(entry_address(r[14], i + 1), 0);
        if (i < 6) branch_poll(ctx, tm);
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601F4B2(SH2Context& ctx) {
    enter(ctx, r_0601F4B2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[14] = r[4];
    const u32 buttons = ld16(kPressedButtons);
    block(ctx, tm, 10);
    // Mode 14 ignores the player's own button setting and uses a fixed mask.
    const u32 mask = ld8(kModeByte) == 14 ? 0x0200
                                          : ld16(kControlSettings + control::kWebToggleMask +
                                                 exts8(control::kRecordSize * current_player()));
    if ((buttons & mask & 0xFFFF) != 0) {
        block(ctx, tm, 24);
        u32 p = current_player();
        const u32 toggle = (ld16(kWebToggle + 2 * p) + 1) & 1;
        st16(kWebToggle + 2 * p, toggle);
        const u32 requested = state_row(toggle);
        st16(kRequestedState + 2 * current_player(), requested);
        block(ctx, tm, 6);
        r[4] = current_player();
        r[5] = requested;
        polled_call(ctx, tm, f_060226E0, 0x0601F530);
        block(ctx, tm, 3);
        r[4] = 11;
        polled_call(ctx, tm, f_060120EC, 0x0601F538);
    }
    block(ctx, tm, 12);
    u32 p = current_player();
    const u32 requested = ld16(kRequestedState + 2 * p);
    const u32 flags = ld16(r[14] + slot::kShipFlags);
    if (requested == ld16(kAppliedState + 2 * p)) {
        block(ctx, tm, 6);
        // Nothing is pending, so a leave request left from an earlier call is withdrawn. This also
        // happens when a second press toggles back before the change was applied.
        st16(r[14] + slot::kShipFlags, flags & ~kShipLeaveStance);
    } else if (flags & kShipInStance) {
        block(ctx, tm, 10);
        st16(r[14] + slot::kShipFlags, flags | kShipLeaveStance);
        // Shortens a long wait: a counter of 40 becomes 14, while 15 or less is left alone.
        if (i32(lds16(r[14] + slot::kCounter)) > 15) st16(r[14] + slot::kCounter, 14);
    } else {
        block(ctx, tm, 12);
        st16(kAppliedState + 2 * p, requested);
        r[4] = r[14];
        r[5] = current_player();
        r[6] = exts16(requested);
        polled_call(ctx, tm, f_0601EA1E, 0x0601F5A2);
        block(ctx, tm, 6);
        // The flags are read again rather than taken from the copy made before the call.
        st16(r[14] + slot::kShipFlags, ld16(r[14] + slot::kShipFlags) & ~kShipLeaveStance);
    }
    block(ctx, tm, 7);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
