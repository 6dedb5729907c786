// The lock-on homing laser: it homes from a launch offset beside the ship on
// its web lock's target, records its path in a point ring and is drawn as a
// chain of stretched sprites back along the ring. After its first counted
// hit, or once the lock is lost, it burns out from the tail with a burn
// sprite at its head; a lost lock also lets it coast to a stop recording
// absent points. The fourth ship's lasers (variant 2 with the lock state)
// take their strength, starting age, offsets and drawing words from the
// runtime's window, let go of a target beyond y 384.0 and home through the
// runtime's hook.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Advances one homing laser by a step per call, with the slot's phase choosing the work. Phase 0
// sets the shot up, phase 1 steers it, and a failed lock drops through lock_lost into the coasting
// of phase 3 within the same call. Surviving lasers then go through common, which handles the hit
// box, the burning tail, drawing and the trail shift. The slot, its web-lock entry and its point
// ring are held together until release gives them up. Each ending closes the stack frame exactly
// once, so a caller must return at once after release.
Routine r_0601D4FC{module, 0x0601D4FC, f_0601D4FC, 802};

using namespace weapons;

namespace {
constexpr u32 kFrame = 28;
// The starting value of both kHitPhase and kReference. Burning begins as soon as the two differ.
constexpr u32 kBudget = 8;
constexpr i32 kHitReach = 16;
constexpr i32 kOldestAge = 600;
constexpr i32 kFarTargetY = 0x01800000;
constexpr u32 kFourthVariant = 2;
constexpr u32 kShortBeam = 4;

struct Laser {
    u32 slot;
    u32 entry; // the web-lock entry read on entry; 0 once released
    u32 ring() const { return lds16(slot + slot::kCount); }
    u32 variant() const { return ld16(slot + slot::kShotKind); }
};

bool fourth(const Laser& s) {
    return ostrel_has_lock_state() && s.variant() == kFourthVariant;
}
// Each variant has eight 16-bit drawing words: word 0 colours the head segment and word i the i-th
// segment behind it.
u32 row(const Laser& s) {
    return (fourth(s) ? kWideLaserRows : kLaserRows) + 16 * s.variant();
}
void fourth_homing(SH2Context& ctx) {
    ostrel_ilvo_homing(ctx, f_0601C85C);
}
void lower_budget(u32 shot) {
    // The budget stops at 0 instead of wrapping to 65535.
    const u32 budget = ld16(shot + slot::kHitPhase);
    if (budget != 0) st16(shot + slot::kHitPhase, budget - 1);
}

void close_frame(SH2Context& ctx) {
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}
// The lock given back if still held, the ring and the slot freed.
void release(SH2Context& ctx, const Laser& s) {
    // The entry is 0 when lock_lost has already given it back, so it must be tested before it is
    // dereferenced.
    if (s.entry != 0 && ld8(s.entry + entry::kKind) != 0) st8(s.entry + entry::kKind, 0);
    st8(kTrailInUse + s.ring(), 0);
    st8(s.slot + object::kKind, 0);
    close_frame(ctx);
    rts(ctx);
}

void launch(SH2Context& ctx, const Timing& tm, const Laser& s) {
    const u32 shot = s.slot;
    // A result of 0xFFFFFFFF ends the shot on its first step, and its lock is given back.
    if (call1(ctx, tm, f_0601E116, shot, 0x0601D53A) == 0xFFFFFFFF) return release(ctx, s);
    st16(shot + slot::kSprite + render_queue::sprite::kPattern, 16);
    st16(shot + slot::kColour, 48);
    st16(shot + slot::kDrawMode, 0xC0);
    st16(shot + slot::kWord9E, 16);
    st8(shot + object::kPhase, 1);
    st8(shot + slot::kHitClass, 0x37);
    u32 strength = lds8(kLaserStrengths + s.variant());
    // The fourth ship's strength replaces the table value: 6 when the player's weapon kind is 1,
    // otherwise 8.
    if (fourth(s)) strength = ld16(kWeaponKind + 2 * ld16(shot + slot::kPlayer)) == 1 ? 6 : 8;
    st8(shot + slot::kHitStrength, strength);
    st16(shot + slot::kHitPhase, kBudget);
    st16(shot + slot::kReference, kBudget);
    st16(shot + slot::kCut, 0);
    st16(shot + slot::kAge, fourth(s) ? 7 : ld16(kLaserStartAges + 2 * s.variant()));
    const u32 offsets = fourth(s) ? kWideLaserOffsets : kLaserOffsets;
    // Offsets are 12 bytes apart, three longs each, so index 3 starts at byte 36. The product is
    // cut to a signed byte, so the index must not exceed 10 (120 bytes).
    const u32 o = offsets + exts8(lds8(shot + slot::kLaunchIndex + 1) * 12);
    for (u32 k = 0; k < 12; k += 4)
        st32(shot + slot::kSaved + k, ld32(shot + slot::kPosition + k) + ld32(o + k));
    // Launching requires a valid web-lock entry in the slot, since the target is read through it
    // without a test.
    st32(shot + slot::kTarget, ld32(s.entry + entry::kTarget));
    close_frame(ctx);
    record_position(ctx, tm, shot);
}

// False when the lock test fails.
bool homing(SH2Context& ctx, const Timing& tm, const Laser& s) {
    u32* r = ctx.r;
    const u32 shot = s.slot;
    u32 held = call1(ctx, tm, f_0601C3F0, shot, 0x0601D5F6);
    // A held lock is turned into a failed one here, before any steering, so both causes leave by
    // the same path. The limit itself already counts as too far.
    if (held == 0 && fourth(s) && i32(ld32(ld32(shot + slot::kTarget) + slot::kPosition + 4)) >= kFarTargetY)
        held = 0xFFFFFFFF;
    if (held == 0xFFFFFFFF) return false;
    r[4] = shot;
    r[5] = ld32(shot + slot::kTarget);
    polled_call(ctx, tm, fourth(s) ? fourth_homing : f_0601C85C, 0x0601D622);
    // The homing routine's r0 is saved before the next call can overwrite it; common later uses it
    // to decide whether the hit box is submitted.
    st16(shot + slot::kRangeIndex, r[0]);
    call1(ctx, tm, f_06014380, shot, 0x0601D630);
    // One report costs one unit of budget, and clearing it stops the same hit from being counted
    // on the next step. The first hit takes 8 to 7, so common starts the burn in this very step.
    if (ld8(shot + slot::kHitReport) != 0) {
        lower_budget(shot);
        st8(shot + slot::kHitReport, 0);
    }
    call1(ctx, tm, f_0601E15C, shot, 0x0601D656);
    return true;
}

void lock_lost(SH2Context& ctx, const Timing& tm, Laser& s) {
    const u32 shot = s.slot;
    // Spending a unit makes the budget differ from the reference, so a laser that never hit
    // anything also begins to burn out.
    lower_budget(shot);
    // Moving to phase 3 makes this loss handling a one-time step; later calls go straight to
    // coasting.
    st8(shot + object::kPhase, 3);
    call2(ctx, tm, f_06014E84, shot, 16, 0x0601D672);
    if (ld8(s.entry + entry::kKind) != 0) {
        st8(s.entry + entry::kKind, 0);
        // Both the local copy and the slot's field are cleared, so a later release cannot give the
        // same entry back twice.
        s.entry = 0;
        st32(shot + slot::kEntry, 0);
    }
}

// False when only absent points are left and the laser was released.
bool coast(SH2Context& ctx, const Timing& tm, const Laser& s) {
    u32* r = ctx.r;
    const u32 shot = s.slot;
    st16(shot + slot::kAge, ld16(shot + slot::kAge) + 1);
    r[4] = shot + slot::kVelocity;
    r[5] = shot + slot::kSaved;
    polled_call(ctx, tm, f_06004348, 0x0601D6A4);
    call1(ctx, tm, f_06014380, shot, 0x0601D6AC);
    call1(ctx, tm, f_0601E240, shot, 0x0601D6B4);
    if (call1(ctx, tm, f_0601E2A4, shot, 0x0601D6BC) != 0xFFFFFFFF) return true;
    release(ctx, s);
    return false;
}

void burn_sprite(SH2Context& ctx, const Timing& tm, const Laser& s) {
    using namespace render_queue;
    u32* r = ctx.r;
    const u32 shot = s.slot;
    polled_call(ctx, tm, f_0600DB80, 0x0601D742);
    const u32 rec = r[0];
    // Without a free record the burn sprite is skipped for this step, and the beam is still drawn.
    if (rec == 0) return;
    st16(rec + sprite::kColour, 0);
    st16(rec + sprite::kDrawMode, 0x80);
    st32(rec + sprite::kPatternTable, kSpritePatternTable);
    const u32 m = divide(ctx, tm, f_060532BC, lds16(shot + slot::kAge), 12, 0x0601D75E);
    st16(rec + sprite::kPattern, ld16(kBurnPatterns + 2 * m));
    st16(rec + sprite::kSizeWord, 0x0300);
    const u32 a = call2(ctx, tm, f_06031E14, ld32(shot + slot::kVelocity), ld32(shot + slot::kVelocity + 4),
                            0x0601D77E);
    // The direction has 256 steps and fills the high byte of the angle word: 64 becomes 0x4000.
    st16(rec + sprite::kAngle, a << 8);
    for (u32 k = 0; k < 12; k += 4)
        st32(rec + sprite::kX + k, ld32(shot + slot::kPosition + k));
    st16(rec + 16, 16);
    call1(ctx, tm, f_0600EE28, rec, 0x0601D7A8);
}

void flash(SH2Context& ctx, const Timing& tm, u32 shot, u32 from, u32 to, u32 pattern, u32 ret) {
    u32* r = ctx.r;
    r[4] = shot;
    r[5] = from;
    r[6] = to;
    r[7] = pattern;
    polled_call(ctx, tm, f_0601D484, ret);
}

// The beam drawn back along the ring; r0 = the far corners of the last
// segment drawn, 0 for a short beam.
u32 draw(SH2Context& ctx, const Timing& tm, const Laser& s) {
    const u32 shot = s.slot, k = s.ring();
    const u32 w = lds16(kTrailWrite + 2 * k);
    const i32 n = i16(u16(ld16(kTrailFill + 2 * k)));
    const u32 cut = ld16(shot + slot::kCut);
    // v counts the points still visible after the burnt tail is removed. With 32 filled and 6 cut,
    // v is 26: the head segment reaches 4 points back, five more reach 24, and the last 2 points
    // are left undrawn.
    const i32 v = i16(u16(u32(n) - cut));
    st16(shot + slot::kColour, ld16(row(s)));
    const u32 head = shot + slot::kSprite, at = shot + slot::kPosition;
    const u32 width0 = ld32(kLaserWidths);
    const u32 pattern = ld16(kTailPatterns + 2 * w);
    const u32 first = trail_point(k, 0);
    // Up to four points make a single segment. A burning beam ends v points back, an uncut one at
    // the ring's first point. The 0 returned here also keeps common from removing the laser for
    // being off screen.
    if (v <= i32(kShortBeam)) {
        if (cut != 0) {
            first_segment(ctx, tm, head, at, back(ctx, tm, k, w, u32(v), 0x0601D7F2), width0, 0x0601D800);
            return 0;
        }
        if (pattern != 0) flash(ctx, tm, shot, at, first, pattern, 0x0601D81C);
        first_segment(ctx, tm, head, at, first, width0, 0x0601D82C);
        return 0;
    }
    // The flash sits at point 0, which stays the beam's starting end only until the ring fills and
    // is overwritten from the start.
    if (cut == 0 && n < 32 && pattern != 0) flash(ctx, tm, shot, first, trail_point(k, 4), pattern, 0x0601D84E);
    u32 p = first_segment(ctx, tm, head, at, back(ctx, tm, k, w, 4, 0x0601D85C), width0, 0x0601D86A);
    // With 5 to 7 points the second segment is a short one from point 4 to point v; for v = 6 it
    // spans two points.
    if (v < 8) {
        if (p == 0) return 0;
        const u32 rec = segment_record_of(ctx, tm, row(s) + 2, 0x0601D882);
        if (rec == 0) return p;
        const u32 a = back(ctx, tm, k, w, 4, 0x0601D896);
        const u32 b = back(ctx, tm, k, w, u32(v), 0x0601D8A2);
        joined_segment(ctx, tm, rec, a, b, p, ld32(kLaserWidths + 4), 0x0601D8B6);
        return p;
    }
    const u32 m = u32(v) >> 2;
    for (u32 i = 1; i < m; i++) {
        const u32 rec = segment_record_of(ctx, tm, row(s) + 2 * i, 0x0601D8CE);
        // When the records run out the beam ends early, and p still describes the last segment
        // drawn.
        if (rec == 0) break;
        const u32 a = back(ctx, tm, k, w, 4 * i, 0x0601D8E2);
        const u32 b = back(ctx, tm, k, w, 4 * i + 4, 0x0601D8F0);
        const u32 width = ld32(kLaserWidths + 4 * i);
        // Passing on the previous far corners makes neighbouring segments share an edge. Without
        // them the segment is built on its own.
        p = p != 0 ? joined_segment(ctx, tm, rec, a, b, p, width, 0x0601D90A)
                   : first_segment(ctx, tm, rec, a, b, width, 0x0601D91C);
        branch_poll(ctx, tm);
    }
    return p;
}

void common(SH2Context& ctx, const Timing& tm, const Laser& s) {
    const u32 shot = s.slot;
    // The hit box is submitted only while budget remains and the range index from homing is below
    // 16.
    if (ld16(shot + slot::kHitPhase) != 0 && i16(u16(ld16(shot + slot::kRangeIndex))) < kHitReach)
        call2(ctx, tm, f_060265A0, shot, kTrailHitBox, 0x0601D6EE);
    const u32 k = s.ring();
    if (ld16(shot + slot::kHitPhase) != ld16(shot + slot::kReference)) {
        // Two points burn away per step. With 32 filled, a cut of 30 still draws, while 32 leaves
        // nothing and releases the laser before draw can see an empty beam.
        st16(shot + slot::kCut, ld16(shot + slot::kCut) + 2);
        if (!(i16(u16(ld16(kTrailFill + 2 * k))) > i16(u16(ld16(shot + slot::kCut))))) return release(ctx, s);
        burn_sprite(ctx, tm, s);
    }
    const u32 p = draw(ctx, tm, s);
    // Past age 600 the laser is removed only when both its head and the far corners of its beam
    // are off screen.
    if (i16(u16(ld16(shot + slot::kAge))) > kOldestAge && !on_screen(ctx, tm, shot + slot::kScreenX, 0x0601D94C) &&
        p != 0 && !on_screen(ctx, tm, p, 0x0601D972))
        return release(ctx, s);
    close_frame(ctx);
    shift_trail(ctx, tm, kDriftVector, k);
}
} // namespace

void f_0601D4FC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601D4FC);
    u32* r = ctx.r;
    open_saved_frame(ctx, 8, kFrame);
    // The entry is read afresh on each call, so the zero stored by lock_lost is what later steps
    // see.
    Laser s{r[4], ld32(r[4] + slot::kEntry)};
    r[14] = s.slot;
    switch (ld8(s.slot + object::kPhase)) {
    case 0:
        return launch(ctx, tm, s);
    case 1:
        if (homing(ctx, tm, s)) break;
        [[fallthrough]];
    case 2:
        lock_lost(ctx, tm, s);
        [[fallthrough]];
    case 3:
        // On false the laser is already released and the frame closed; going on to common would
        // unwind the stack a second time.
        if (!coast(ctx, tm, s)) return;
        break;
    default:
        break;
    }
    common(ctx, tm, s);
}

} // namespace p_stv
