// The lock-on web of one player's ship, once a frame: charged while the
// lock-on button is held, aimed, sized from the charge and given one new lock
// at the pace of the search countdown once above the threshold; launched when
// the button is up. Every path ends in the lock markers.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/lock_on_phases.h"

namespace p_mnk {

// Declared here: their subsystems' headers bring names that clash with this file's.
void f_060355B8(SH2Context& ctx);
void f_060505D4(SH2Context& ctx);
void f_06056D1C(SH2Context& ctx);

Routine r_0601DB38{module, 0x0601DB38, f_0601DB38, 1100};

namespace {
constexpr u32 kFrame = 16;
constexpr u32 kModeLockOnMask = 0x0400;
// The SH-2 is big-endian, so the byte at +3 is the lowest of a longword and changes fastest.
constexpr u32 kFrameCounterByte = kFrameCounter + 3;

u32 style_of(u32 record) {
    // The offset into the styles is cut to eight bits, so a record must start within the first 256
    // bytes to be reached.
    return kWebStyles + ((record * kWebStyleSize) & 0xFF);
}

u32 call_player(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = current_player();
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
// Both curve routines read only the low 16 bits of state and charge, so a sign-extended state does
// no harm here.
u32 call_curve(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 state, u32 charge, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = state;
    ctx.r[5] = charge;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
// The refresh of held locks and the search for a new one take the same four arguments. The refresh
// returns 0, the search a slot address or 0.
u32 call_locks(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ship, u32 state, u32 cone, u32 range,
               u32 ret) {
    block(ctx, tm, 5);
    ctx.r[4] = ship;
    ctx.r[5] = state;
    ctx.r[6] = cone;
    ctx.r[7] = range;
    polled_call(ctx, tm, fn, ret);
    return ctx.r[0];
}
void take_lock(SH2Context& ctx, const Timing& tm, u32 e, u32 t) {
    block(ctx, tm, 10);
    st32(e + lock_entry::kTarget, t);
    // The copied kind does two jobs: being nonzero it marks the entry as in use, and the refresh
    // later compares it with the slot's kind to notice that the object has gone or been replaced.
    st8(e + lock_entry::kKind, ld8(t + slot::kKind));
    // Age 0 makes the marker phase at the end of this same frame play the lock sound and start the
    // marker.
    st8(e + lock_entry::kAge, 0);
    st8(e + lock_entry::kClaim, 0);
    st8(e + lock_entry::kOutside, 0);
}

// The web is up; false when the frame skips the drawing.
bool web_up(SH2Context& ctx, const Timing& tm, u32 ship, u32 frame, u32 s, u32 counter, u32& style) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    r[4] = ship;
    polled_call(ctx, tm, f_0601EC04, 0x0601DBD2);
    block(ctx, tm, 12);
    st16(ship + slot::kShipFlags, ld16(ship + slot::kShipFlags) | kShipCharged);
    u32 p = current_player();
    // The caller has checked that the counter is above the threshold, so the charge is at least 1
    // before the cap. With threshold 30, counter 50 and cap 15 it goes from 20 to 15.
    u32 charge = counter - ld16(kChargeThreshold + 2 * p);
    const u32 cap = ld16(kChargeCap + 2 * p);
    if (i32(charge) >= i32(cap)) charge = cap;
    const u32 range = call_curve(ctx, tm, f_0601EAF8, s, charge, 0x0601DC02) & 0xFFFF;
    // Range and cone go into the controller's frame before any return, because the drawing reads
    // them from there.
    st16(frame, range);
    const u32 cone = call_curve(ctx, tm, f_0601F294, s, charge, 0x0601DC12) & 0xFFFF;
    st16(frame + 8, cone);

    block(ctx, tm, 8);
    p = current_player();
    const u32 countdown = ld16(kSearchCountdown + 2 * p);
    // While the countdown runs, the web is drawn but held locks are neither re-checked nor added
    // to. An interval of 3 uses three frames to reach 0, and the fourth searches again.
    if (countdown != 0) {
        block(ctx, tm, 8);
        style = style_of(s);
        st16(kSearchCountdown + 2 * p, countdown - 1);
        return true;
    }
    const u32 cone_arg = exts16(cone), range_arg = exts16(range);
    if (call_player(ctx, tm, count_web_locks_0601F442, 0x0601DC3E) != 0) {
        block(ctx, tm, 8);
        // With locks held the style cycles through four records by the frame counter instead of
        // following the state.
        style = style_of(ld8(kFrameCounterByte) & 3);
        // The order matters: the flags are cleared, the refresh flags the target of every entry in
        // use, and the search then passes over flagged slots. Without the refresh in between, one
        // target could take two entries.
        call_player(ctx, tm, f_0601F420, 0x0601DC5A);
        u32 t = call_locks(ctx, tm, f_0601E914, ship, s, cone_arg, range_arg, 0x0601DC6E);
        // Allocating after the refresh lets an entry that was dropped a moment ago be used again
        // in the same frame.
        const u32 e = call_player(ctx, tm, allocate_web_lock_0601F3CE, 0x0601DC7A);
        block(ctx, tm, 3);
        if (e == 0) return false;
        // The refresh leaves 0 in t, so the search runs whenever an entry was free.
        if (t == 0) t = call_locks(ctx, tm, f_0601E530, ship, s, cone_arg, range_arg, 0x0601DC92);
        block(ctx, tm, 2);
        // Without a target the countdown stays at 0, and the search is repeated on the next frame.
        if (t == 0) return true;
        take_lock(ctx, tm, e, t);
        block(ctx, tm, 6);
        p = current_player();
        st16(kSearchCountdown + 2 * p, ld16(kSearchInterval + 2 * p));
        return true;
    }
    block(ctx, tm, 8);
    style = style_of(s);
    // No lock is held, but launched ones may still occupy entries, so allocation can fail here
    // too. The web is drawn even then.
    const u32 e = call_player(ctx, tm, allocate_web_lock_0601F3CE, 0x0601DCDA);
    block(ctx, tm, 2);
    if (e == 0) return true;
    call_player(ctx, tm, f_0601F420, 0x0601DCEA);
    const u32 t = call_locks(ctx, tm, f_0601E530, ship, s, cone_arg, range_arg, 0x0601DCFE);
    block(ctx, tm, 2);
    // This first lock does not start the countdown, so a second one may follow on the next frame.
    if (t != 0) take_lock(ctx, tm, e, t);
    return true;
}
} // namespace

u32 sound_pan(SH2Context& ctx, const Timing& tm, u32 x, u32 z, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    // The depth distance is made absolute, so a point as far behind the camera as another is in
    // front of it gets the same pan.
    r[4] = z - ld32(kCameraPosition + 8);
    polled_call(ctx, tm, f_06056D1C, ret);
    block(ctx, tm, 6);
    r[5] = 0 - r[0];
    r[4] = x - ld32(kCameraPosition);
    polled_call(ctx, tm, f_060355B8, ret + 12);
    block(ctx, tm, 3);
    // The angle is shifted by 64 and wrapped to seven bits: 100 becomes 164 & 127 = 36, and -10
    // becomes 54.
    return (r[0] + 64) & 127;
}

void f_0601DB38(SH2Context& ctx) {
    enter(ctx, r_0601DB38);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 20);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrame;
    const u32 frame = r[15];
    const u32 ship = r[4];
    r[14] = ship;

    u32 p = current_player();
    // In mode 14 the button is a fixed bit; otherwise it comes from the current player's own
    // control record.
    const u32 mask = ld8(kModeByte) == 14
                         ? kModeLockOnMask
                         : ld16(kControlSettings + control::kLockOnMask + exts8(control::kRecordSize * p));
    block(ctx, tm, 6);
    if ((mask & ld16(kHeldButtons) & 0xFFFF) == 0) {
        launch_web_locks(ctx, tm, ship);
    } else {
        block(ctx, tm, 12);
        p = current_player();
        const u32 s = lds16(kAppliedState + 2 * p);
        // The charge grows each held frame by a step that depends on the applied state, and wraps
        // at 16 bits.
        const u32 counter = (ld16(kLockCharge + 2 * p) + lds16(kChargeSteps + 2 * (s & 0xFFFF))) & 0xFFFF;
        st16(kLockCharge + 2 * p, counter);
        // A counter equal to the threshold is not enough; the web comes up on the first frame
        // above it.
        if (counter > ld16(kChargeThreshold + 2 * p)) {
            u32 style = 0;
            if (web_up(ctx, tm, ship, frame, s, counter, style)) draw_web(ctx, tm, ship, frame, style);
        } else if (call_player(ctx, tm, count_web_locks_0601F442, 0x0601DD3A) != 0) {
            // Below the threshold, locks still held are re-checked with the area of charge 0. The
            // lock flags need no clearing because no search follows.
            const u32 range = call_curve(ctx, tm, f_0601EAF8, s, 0, 0x0601DD4A) & 0xFFFF;
            st16(frame, range);
            const u32 cone = call_curve(ctx, tm, f_0601F294, s, 0, 0x0601DD5A);
            call_locks(ctx, tm, f_0601E914, ship, s, cone, exts16(range), 0x0601DD6E);
        }
    }
    block(ctx, tm, 14);
    // The stack and registers are put back first because the marker phase saves them anew and
    // makes the return itself; nothing may follow that call.
    r[15] += kFrame;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    r[4] = 0;
    mark_web_locks(ctx, tm);
}

// Runs on every frame with the button up, so launched entries must be told apart from held ones,
// or they would fire again.
void launch_web_locks(SH2Context& ctx, const Timing& tm, u32 ship) {
    u32* r = ctx.r;
    const u32 n = call_player(ctx, tm, count_web_locks_0601F442, 0x0601E1AA);
    block(ctx, tm, 4);
    st8(kUnclaimedLocks, n);
    if (n == 0) {
        block(ctx, tm, 6);
        if (lds16(ship + slot::kMovement) == 4) {
            block(ctx, tm, 16);
            st16(ship + slot::kShipFlags, ld16(ship + slot::kShipFlags) & ~kShipCharged);
            const u32 flags = ld16(ship + slot::kShipFlags) | kShipLeaveStance;
            st16(ship + slot::kShipFlags, flags);
            // A ship in its stance has its remaining counter cut to 15 at most; a shorter one is
            // left alone.
            if ((flags & kShipInStance) && i32(lds16(ship + slot::kCounter)) >= 15)
                st16(ship + slot::kCounter, 15);
        }
    } else {
        block(ctx, tm, 10);
        u32 p = current_player();
        const u32 code = ld32(kLaunchSounds + 4 * ld16(kAppliedState + 2 * p));
        const u32 pan =
            sound_pan(ctx, tm, ld32(ship + slot::kPosition), ld32(ship + slot::kPosition + 8), 0x0601E1F0);
        block(ctx, tm, 3);
        r[4] = code;
        r[5] = pan;
        polled_call(ctx, tm, f_060505D4, 0x0601E208);
        u32 spawned = 0;
        for (u32 i = 0; i32(i) < i32(ld16(kEntryCount + 2 * current_player())); i++) {
            block(ctx, tm, 12);
            p = current_player();
            const u32 e = entry_address(p, i);
            if (ld8(e + lock_entry::kKind) == 0 || ld8(e + lock_entry::kClaim) != 0) {
                branch_poll(ctx, tm);
                continue;
            }
            block(ctx, tm, 10);
            // The start index moves with the second-pass counter and wraps at 8: counter 6 and
            // entry 3 give 9 & 7 = 1. Several rows below replace it with the plain entry number.
            u32 index = (lds16(kSecondPassCounter + 2) + i) & 7;
            const u32 s = ld16(kAppliedState + 2 * p);
            const bool fourth = ostrel_has_lock_state() && ld16(kEntryCount + 2 * p) == kFourthEntryCount;
            // With the fourth entry count, state 1 uses the homing row and the other states the
            // strand row; the variant is then overwritten after the spawn.
            const u32 row = fourth ? (s == 1 ? 2 : 1) : s;
            if (fourth) index = i;
            u32 handler = 0;
            i32 variant = -1;
            switch (row) {
            case 0:
                handler = kSpreadShotHandler, index = i, variant = 0;
                break;
            case 1:
                handler = kStrandHandler, index = i;
                break;
            case 2:
                handler = kHomingHandler, variant = 0;
                break;
            case 3:
                handler = kSpreadShotHandler, index = i, variant = 1;
                break;
            case 4:
                handler = kHomingHandler, variant = 1;
                break;
            default:
                handler = kLockShotHandler;
                break;
            }
            block(ctx, tm, 6);
            r[4] = current_player();
            r[5] = ship;
            r[6] = handler;
            r[7] = e;
            // The index is the fifth argument and goes on the stack, so it has to be taken off
            // again after the call.
            push(ctx, index);
            polled_call(ctx, tm, f_0601F848, 0x0601E2A4);
            r[15] += 4;
            const u32 obj = r[0];
            block(ctx, tm, 4);
            if (obj != 0) {
                block(ctx, tm, 16);
                if (variant >= 0) st16(obj + slot::kVariant, u32(variant));
                if (fourth) st16(obj + slot::kVariant, s == 1 ? 2 : 0);
                st16(obj + slot::kEntryIndex, i);
                st8(obj + slot::kFlags, (ld8(ship + slot::kFlags) & 3) | 0x0C);
                spawned = (spawned + 1) & 0xFFFF;
                // The claim marks the entry as launched while its kind stays set, so it remains in
                // use and keeps its marker.
                st8(e + lock_entry::kClaim, 0xFF);
            } else {
                block(ctx, tm, 3);
                // When no object could be made the entry is freed, and that lock is lost rather
                // than tried again on the next frame.
                st8(e + lock_entry::kKind, 0);
            }
            branch_poll(ctx, tm);
        }
        block(ctx, tm, 14);
        p = current_player();
        // One successful shot is enough for the state's full stance time; if none was made the
        // counter is 15.
        st16(ship + slot::kCounter, spawned != 0 ? ld16(kStanceTimes + 2 * ld16(kAppliedState + 2 * p)) : 15);
        st16(ship + slot::kShipFlags, ld16(ship + slot::kShipFlags) | kShipLeaveStance);
    }
    block(ctx, tm, 4);
    // Both paths reset the charge, so the next press starts from zero.
    st16(kLockCharge + 2 * current_player(), 0);
}

} // namespace p_mnk
