// The homing trail shot: it flies from a launch point beside the ship to its
// target, draws its trail ring as a chain of stretched sprites, retracts the
// trail after a hit with a spark at its head, breaks off when the lock is
// lost, and ends when the trail has run out or an old shot has left the
// screen. The fourth ship's shots (variant 2 in the lock state) take their own
// hit level, start time, launch offsets and colours through the runtime's
// window, let go of a target beyond y 384.0, and home through the runtime's
// hook.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/player_weapons/lock_shots.h"

namespace p_mnk {

Routine r_06020544{module, 0x06020544, f_06020544, 52};
Routine r_060205BC{module, 0x060205BC, f_060205BC, 720};

namespace {
// Stored in the shot's own sprite at launch, where draw later replaces it from the colour row;
// flash records keep it.
constexpr u32 kColour = 48;
constexpr u32 kSegmentFlags = 0xC0;
constexpr u32 kSparkFlags = 0x80;
constexpr u32 kSparkScale = 0x300;
constexpr u32 kFlashScale = 0x180;
constexpr u32 kFlashTurn = 0xA000; // the direction's high byte less 0x60
// Compared with the kSpawnIndex word, which flight fills with the distance the steering returned.
constexpr i32 kHitDistance = 16;
constexpr i32 kOldFlight = 600;
constexpr i32 kFarTargetY = 0x01800000;
constexpr u32 kFourthVariant = 2;

// A view of the slot: the accessors read memory on each call, so they show changes made by
// routines called in between. Only entry is a kept copy, and break_off has to clear it by hand.
struct Shot {
    u32 slot;
    u32 entry; // the web-lock entry, as read on entry; 0 once given back
    u32 ring() const { return lds16(slot + lock_shot::kTrailIndex); }
    u32 word(u32 field) const { return lds16(slot + field); }
    u32 variant() const { return ld16(slot + lock_shot::kVariant); }
};

// The fourth ship's additions, tested afresh at each point they apply.
bool fourth(const Shot& s) {
    // The lock state is asked first; without it, variant 2 is treated like the other variants and
    // uses the ordinary tables.
    return ostrel_has_lock_state() && s.variant() == kFourthVariant;
}
u32 colour_row(const Shot& s) {
    // A row is 16 bytes, eight colours of two bytes, so variant 2 starts at byte 32. The shot's
    // own segment takes colour 0 and chained segment i takes colour i.
    return (fourth(s) ? kWideTrailShotColours : kTrailShotColours) + 16 * s.variant();
}

// Gives the hook the plain routine signature, so that flight can pass either this or f_0601F91C to
// the same polled call.
void fourth_homing(SH2Context& ctx) {
    ostrel_ilvo_homing(ctx, f_0601F91C);
}

// Stops at zero, so the word does not wrap. Any drop below kHitsBase is what makes common_tail
// start retracting the trail.
void lose_one_hit(const Shot& s) {
    const u32 left = s.word(lock_shot::kHitsLeft);
    if (left != 0) st16(s.slot + lock_shot::kHitsLeft, left - 1);
}

// Phase 0 work: fills in the slot and sets phase 1, so the next call goes to flight. Nothing is
// drawn on this frame.
void launch(SH2Context& ctx, const Timing& tm, const Shot& s) {
    const u32 a = s.slot;
    block(ctx, tm, 24);
    st16(a + slot::kSprite + 4, 16);
    st16(a + slot::kSprite + 8, kColour);
    st16(a + slot::kSprite + 6, kSegmentFlags);
    st16(a + lock_shot::kShotWord, 16);
    st8(a + slot::kPhase, 1);
    st8(a + lock_shot::kHitMask, 55);
    u32 level = lds8(kTrailShotHitLevels + s.variant());
    // The table level is replaced for the fourth ship: 6 when the applied state of the shot's
    // player is 1, otherwise 8.
    if (fourth(s)) level = ld16(kAppliedState + 2 * ld16(a + slot::kPlayer)) == 1 ? 6 : 8;
    st8(a + lock_shot::kHitLevel, level);
    block(ctx, tm, 16);
    // Left and base start equal, which common_tail reads as a trail that is not being retracted.
    st16(a + lock_shot::kHitsLeft, 8);
    st16(a + lock_shot::kHitsBase, 8);
    st16(a + lock_shot::kTrailCut, 0);
    st16(a + lock_shot::kFlightTime, fourth(s) ? 7 : ld16(kTrailShotStartTimes + 2 * s.variant()));
    block(ctx, tm, 20);
    const u32 offsets = fourth(s) ? kWideTrailShotOffsets : kTrailShotOffsets;
    // The launch word's low byte picks a 12-byte x, y, z offset. The product is cut to a signed
    // byte, so index 10 (120) is the highest that stays positive.
    const u32 o = offsets + exts8(lds8(a + lock_shot::kLaunchWord + 1) * 12);
    for (u32 k = 0; k < 12; k += 4)
        st32(a + lock_shot::kAimPoint + k, ld32(a + slot::kPosition + k) + ld32(o + k));
    st32(a + slot::kTarget, ld32(s.entry + lock_entry::kTarget));
}

// Takes the shot by reference because the entry must also be cleared in the local copy; otherwise
// a release later in the same call would pass on an entry already given back. Phase 3 keeps these
// steps from running again on the next call.
void break_off(SH2Context& ctx, const Timing& tm, Shot& s) {
    block(ctx, tm, 8);
    lose_one_hit(s);
    st8(s.slot + slot::kPhase, 3);
    call2(ctx, tm, f_06016E34, s.slot, 16, 0x060206C2);
    block(ctx, tm, 6);
    if (s.entry != 0 && ld8(s.entry + lock_entry::kKind) != 0) {
        st8(s.entry + lock_entry::kKind, 0);
        st32(s.slot + lock_shot::kWebLockEntry, 0);
        s.entry = 0;
    }
}

// False when the shot was removed.
bool fade(SH2Context& ctx, const Timing& tm, const Shot& s) {
    // Moves the shot without steering, from its velocity and aim point. A result of 0xFFFFFFFF
    // from f_06021364 ends the shot, and the caller must then leave the slot alone.
    block(ctx, tm, 4);
    st16(s.slot + lock_shot::kFlightTime, s.word(lock_shot::kFlightTime) + 1);
    call2(ctx, tm, f_06004320, s.slot + slot::kVelocity, s.slot + lock_shot::kAimPoint, 0x060206F4);
    call1(ctx, tm, f_06016330, s.slot, 0x060206FC);
    call1(ctx, tm, f_06021300, s.slot, 0x06020704);
    if (call1(ctx, tm, f_06021364, s.slot, 0x0602070C) != 0xFFFFFFFF) return true;
    release_shot(ctx, tm, s.slot, s.entry, true);
    return false;
}

void spark(SH2Context& ctx, const Timing& tm, const Shot& s) {
    const u32 a = s.slot;
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0600DF14, 0x06020780);
    const u32 rec = ctx.r[0];
    // Without a free record the spark is skipped for this frame, while the trail goes on
    // retracting.
    if (rec == 0) return;
    block(ctx, tm, 4);
    // f_060567B8 takes its operands in r0 and r1 rather than r4 and r5, so they are set by hand.
    // Its result in r0 indexes the halfword pattern table.
    ctx.r[1] = s.word(lock_shot::kFlightTime);
    ctx.r[0] = 12;
    polled_call(ctx, tm, f_060567B8, 0x0602078E);
    block(ctx, tm, 24);
    st16(rec + 4, ld16(kTrailSparkPatterns + 2 * ctx.r[0]));
    st16(rec + 6, kSparkFlags);
    st16(rec + 8, 0);
    st16(rec + 16, 16);
    for (u32 k = 0; k < 12; k += 4)
        st32(rec + 36 + k, ld32(a + slot::kPosition + k));
    const u32 angle = call2(ctx, tm, f_060355B8, ld32(a + slot::kVelocity),
                                ld32(a + slot::kVelocity + 4), 0x060207CE);
    block(ctx, tm, 10);
    // The direction's low byte becomes the high byte of the angle word: 0x40 is stored as 0x4000.
    st16(rec + 78, exts8(angle) << 8);
    st16(rec + 82, kSparkScale);
    st32(rec + 92, kCommonPatternTable);
    call1(ctx, tm, f_0600F1BC, rec, 0x060207EA);
}

void flash(SH2Context& ctx, const Timing& tm, const Shot& s, u32 from, u32 to, u32 pattern, u32 ret) {
    block(ctx, tm, 5);
    ctx.r[4] = s.slot;
    ctx.r[5] = from;
    ctx.r[6] = to;
    ctx.r[7] = pattern;
    polled_call(ctx, tm, f_06020544, ret);
}

// Takes the address of a colour, not its value. Returns 0 when no record is to be had, and each
// caller must test for that before drawing.
u32 segment_record(SH2Context& ctx, const Timing& tm, u32 colour, u32 ret) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0600DF14, ret);
    const u32 rec = ctx.r[0];
    if (rec == 0) return 0;
    block(ctx, tm, 6);
    st16(rec + 8, ld16(colour));
    st16(rec + 6, kSegmentFlags);
    return rec;
}

// The trail from the shot's own segment on; returns the last joint.
u32 draw(SH2Context& ctx, const Timing& tm, const Shot& s) {
    // Draws one segment per four trail points, beginning with the shot's own sprite. A return of 0
    // means there is no joint, and common_tail then does not remove the shot for age.
    const u32 a = s.slot, ring = s.ring();
    block(ctx, tm, 16);
    const u32 h = lds16(kTrailHeads + 2 * ring), c = lds16(kTrailCounts + 2 * ring);
    const u32 cut = s.word(lock_shot::kTrailCut);
    // Points still shown, counted back from the head: a count of 20 with a cut of 6 leaves 14.
    const i32 n = i32(exts16(c - cut));
    st16(a + slot::kSprite + 8, ld16(colour_row(s)));
    const u32 own = a + slot::kSprite, from = a + slot::kPosition;
    const u32 width0 = ld32(kTrailShotWidths);
    const u32 pattern = lds16(kLaunchFlashPatterns + 2 * h);
    const u32 first = trail_point(ring, 0);
    // Four points or fewer fit in one segment. An uncut trail reaches to point 0, a cut one to the
    // n-th point back from the head.
    if (n <= 4) {
        block(ctx, tm, 4);
        if (cut != 0) {
            segment(ctx, tm, own, from, point_back(ctx, tm, ring, h, n, 0x0602084A), width0, 0x06020858);
            return 0;
        }
        if (pattern != 0) flash(ctx, tm, s, from, first, pattern, 0x06020874);
        segment(ctx, tm, own, from, first, width0, 0x06020884);
        return 0;
    }
    block(ctx, tm, 6);
    // The flash belongs to the start of an uncut trail with fewer than 32 points, and a zero
    // pattern for this head position means no flash.
    if (cut == 0 && i32(c) < 32 && pattern != 0)
        flash(ctx, tm, s, first, trail_point(ring, 4), pattern, 0x060208A6);
    u32 joint = segment(ctx, tm, own, from, point_back(ctx, tm, ring, h, 4, 0x060208B4), width0, 0x060208C2);
    // With 5 to 7 points a second, shorter piece covers the rest from point 4 to point n. It needs
    // the first joint to hang on; if no record is free, the first segment stands alone.
    if (n < 8) {
        block(ctx, tm, 3);
        if (joint == 0) return 0;
        const u32 colour = (fourth(s) ? kWideTrailShotColours : kTrailShotColours) + 2 + 16 * s.variant();
        const u32 rec = segment_record(ctx, tm, colour, 0x060208DA);
        if (rec == 0) return joint;
        const u32 p4 = point_back(ctx, tm, ring, h, 4, 0x060208EE);
        const u32 pn = point_back(ctx, tm, ring, h, n, 0x060208FA);
        chained(ctx, tm, rec, p4, pn, joint, ld32(kTrailShotWidths + 4), 0x0602090E);
        return joint;
    }
    // Whole groups of four: n = 14 gives m = 3, so the loop adds the pieces 4 to 8 and 8 to 12 to
    // the shot's own segment, and the last two points are not drawn.
    const u32 m = u32(n) / 4;
    for (u32 i = 1; i < m; i++) {
        const u32 rec = segment_record(ctx, tm, colour_row(s) + 2 * i, 0x06020926);
        // Running out of records shortens the trail for this frame; the joint reached so far is
        // still returned.
        if (rec == 0) break;
        const u32 p = point_back(ctx, tm, ring, h, 4 * i, 0x0602093A);
        const u32 q = point_back(ctx, tm, ring, h, 4 * (i + 1), 0x06020948);
        const u32 width = ld32(kTrailShotWidths + 4 * i);
        block(ctx, tm, 3);
        // A joint of 0 leaves nothing to chain to, so the piece is drawn as a fresh segment and
        // the chain can resume from it.
        joint = joint != 0 ? chained(ctx, tm, rec, p, q, joint, width, 0x06020962)
                           : segment(ctx, tm, rec, p, q, width, 0x06020974);
        branch_poll(ctx, tm);
    }
    return joint;
}

// False when the shot was removed.
bool common_tail(SH2Context& ctx, const Timing& tm, const Shot& s) {
    const u32 a = s.slot;
    block(ctx, tm, 8);
    // The hit box is tried while hits are left and the stored distance is below 16. The hit count
    // is read again afterwards, so a change made during the call takes effect in this frame.
    if (s.word(lock_shot::kHitsLeft) != 0 && i32(s.word(lock_shot::kSpawnIndex)) < kHitDistance)
        call2(ctx, tm, f_060298C0, a, kLockShotHitBox, 0x06020746);
    block(ctx, tm, 6);
    if (s.word(lock_shot::kHitsLeft) != s.word(lock_shot::kHitsBase)) {
        block(ctx, tm, 10);
        // The cut grows by 2 per call and the shot is released once it reaches the count: with a
        // count of 20, nine calls still draw and the tenth releases.
        const u32 cut = s.word(lock_shot::kTrailCut) + 2;
        st16(a + lock_shot::kTrailCut, cut);
        if (i32(lds16(kTrailCounts + 2 * s.ring())) <= i32(exts16(cut))) {
            release_shot(ctx, tm, a, s.entry, true);
            return false;
        }
        spark(ctx, tm, s);
    }
    const u32 joint = draw(ctx, tm, s);
    block(ctx, tm, 6);
    // An old shot goes when both its own corner and the trail's last joint are outside, so a trail
    // still in view keeps it alive. The corner tests run only after 600 has been passed.
    if (i32(s.word(lock_shot::kFlightTime)) > kOldFlight &&
        corner_outside(ctx, tm, a + slot::kScreenX, 0x060209A4) && joint != 0 &&
        corner_outside(ctx, tm, joint, 0x060209CA)) {
        release_shot(ctx, tm, a, s.entry, true);
        return false;
    }
    return true;
}

// False when the shot broke off (and the break-off's own steps follow).
bool flight(SH2Context& ctx, const Timing& tm, const Shot& s) {
    const u32 a = s.slot;
    u32 valid = call1(ctx, tm, f_0601F484, a, 0x06020648);
    block(ctx, tm, 4);
    // Reached only when f_0601F484 returned 0. A fourth-ship target at y 384.0 or more is turned
    // into the same 0xFFFFFFFF as a lost lock, so both take one path into break_off.
    if (valid == 0 && fourth(s) && i32(ld32(ld32(a + slot::kTarget) + slot::kPosition + 4)) >= kFarTargetY)
        valid = 0xFFFFFFFF;
    if (valid == 0xFFFFFFFF) return false;
    block(ctx, tm, 3);
    ctx.r[4] = a;
    ctx.r[5] = ld32(a + slot::kTarget);
    polled_call(ctx, tm, fourth(s) ? fourth_homing : f_0601F91C, 0x06020672);
    block(ctx, tm, 2);
    // Keeps the low half of the returned distance for the hit test in common_tail. It must be
    // stored before the next call replaces r0.
    st16(a + lock_shot::kSpawnIndex, ctx.r[0]);
    call1(ctx, tm, f_06016330, a, 0x06020680);
    block(ctx, tm, 8);
    // Clearing the note along with the hit makes one note cost one hit, not one on each later
    // frame.
    if (ld8(a + lock_shot::kHitNote) != 0) {
        lose_one_hit(s);
        st8(a + lock_shot::kHitNote, 0);
    }
    call1(ctx, tm, f_0602121C, a, 0x060206A6);
    return true;
}

void restore(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 10);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}
} // namespace

// Draws the flash between the points at r5 and r6 with the pattern in r7. They are copied to
// locals first because the record request and the angle call reuse the registers.
void f_06020544(SH2Context& ctx) {
    enter(ctx, r_06020544);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 from = r[5], to = r[6], pattern = r[7];
    polled_call(ctx, tm, f_0600DF14, 0x06020556);
    const u32 rec = r[0];
    if (rec == 0) {
        block(ctx, tm, 6);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
        return;
    }
    block(ctx, tm, 20);
    st16(rec + 4, pattern);
    st16(rec + 6, kSparkFlags);
    st16(rec + 8, kColour);
    for (u32 k = 0; k < 12; k += 4)
        st32(rec + 36 + k, ld32(from + k));
    const u32 angle = call2(ctx, tm, f_060355B8, ld32(to) - ld32(from),
                                ld32(to + 4) - ld32(from + 4), 0x06020588);
    block(ctx, tm, 14);
    // Adding 0xA000 turns the angle back by 0x60 in its high byte, modulo 256: direction 0x80 is
    // stored as 0x2000.
    st16(rec + 78, (exts8(angle) << 8) + kFlashTurn);
    st16(rec + 82, kFlashScale);
    st32(rec + 92, kCommonPatternTable);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    // The stack is already restored, so f_0600F03E takes over with the record in r4 and returns
    // straight to this routine's caller.
    r[4] = rec;
    jump(ctx, f_0600F03E);
}

// Runs one frame of the shot by phase: 0 launches, 1 flies, 2 breaks off, 3 fades, and any other
// value just runs the common tail. A flight that loses its target falls through into the break-off
// and the fade in the same call.
void f_060205BC(SH2Context& ctx) {
    enter(ctx, r_060205BC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    Shot s{r[4], ld32(r[4] + lock_shot::kWebLockEntry)};
    r[14] = s.slot;
    const u32 phase = ld8(s.slot + slot::kPhase);
    bool live = true;
    switch (phase) {
    case 0:
        // A refused launch gives the slot back before anything is set up; phase 0 then takes the
        // plain return below.
        if (call1(ctx, tm, f_060211D6, s.slot, 0x060205F6) == 0xFFFFFFFF) {
            release_shot(ctx, tm, s.slot, s.entry, false);
            break;
        }
        launch(ctx, tm, s);
        restore(ctx, tm);
        r[4] = s.slot;
        // Restoring first makes this a tail jump: f_0602121C runs with the shot in r4 and returns
        // to the caller.
        jump(ctx, f_0602121C);
        return;
    case 1:
        if (flight(ctx, tm, s)) {
            live = common_tail(ctx, tm, s);
            break;
        }
        [[fallthrough]];
    case 2:
        break_off(ctx, tm, s);
        [[fallthrough]];
    case 3:
        // The && matters: when fade has released the shot, common_tail must not draw or release it
        // a second time.
        live = fade(ctx, tm, s) && common_tail(ctx, tm, s);
        break;
    default:
        live = common_tail(ctx, tm, s);
        break;
    }
    restore(ctx, tm);
    // Tests the phase read on entry, not the slot's present one, which break_off may have changed.
    // After a removal the slot is not read again, so the ring lookup below is skipped too.
    if (phase == 0 || !live) {
        rts(ctx);
        return;
    }
    shift_trail(ctx, tm, kTrailDriftVector, s.ring());
}

} // namespace p_mnk
