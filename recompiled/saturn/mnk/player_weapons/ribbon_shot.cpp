// The ribbon lock shot: it leaves the ship toward a launch point beside it,
// homes on its target, and draws its trail ring as a ribbon of up to eight
// chained stretched sprites with a launch flash at its start. Once it has hit
// something or lost its target the ribbon retracts from its old end by two
// points a frame; a shot that lost its target also brakes and records gaps.
// An old shot whose own segment and last joint are both off screen ends.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/player_weapons/lock_shots.h"

namespace p_mnk {

Routine r_0601FF28{module, 0x0601FF28, f_0601FF28, 700};

namespace {
constexpr u32 kFlashColour = 96;
constexpr u32 kSegmentFlags = 0xC0;
constexpr u32 kFlashFlags = 0x80;
constexpr u32 kFlashScale = 0x180;
constexpr u32 kFlashTurn = 0x6000;
constexpr i32 kHitDistance = 16;
constexpr i32 kOldFlight = 300;

// Each accessor reads the shot's memory again on every call, so a field changed earlier in the
// frame is seen at once: after break_off clears the entry pointer, entry() gives 0. Words come
// back sign-extended.
struct Ribbon {
    u32 shot;
    u32 ring() const { return lds16(shot + lock_shot::kTrailIndex); }
    u32 entry() const { return ld32(shot + lock_shot::kWebLockEntry); }
    u32 word(u32 field) const { return lds16(shot + field); }
};

// Stops at zero, so the count cannot wrap to 0xFFFF. The first loss also makes the count differ
// from kHitsBase, which is what starts the retraction in common_tail.
void lose_one_hit(const Ribbon& s) {
    const u32 left = s.word(lock_shot::kHitsLeft);
    if (left != 0) st16(s.shot + lock_shot::kHitsLeft, left - 1);
}

void launch(SH2Context& ctx, const Timing& tm, const Ribbon& s) {
    const u32 a = s.shot;
    block(ctx, tm, 30);
    st16(a + slot::kSprite + 8, ld16(kRibbonColours));
    st16(a + slot::kSprite + 6, kSegmentFlags);
    st16(a + lock_shot::kShotWord, 16);
    st8(a + slot::kPhase, 1);
    st8(a + lock_shot::kHitMask, 55);
    st8(a + lock_shot::kHitLevel, 4);
    // The two hit words must start equal, because common_tail shortens the ribbon in every frame
    // in which they differ.
    st16(a + lock_shot::kHitsLeft, 8);
    st16(a + lock_shot::kHitsBase, 8);
    st16(a + lock_shot::kFlightTime, 0);
    st16(a + lock_shot::kTrailCut, 0);
    block(ctx, tm, 20);
    // The +1 picks the low byte of the big-endian launch word; word 2 selects the point 24 bytes
    // into the table.
    const u32 o = kRibbonOffsets + 12 * ld8(a + lock_shot::kLaunchWord + 1);
    for (u32 k = 0; k < 12; k += 4)
        st32(a + lock_shot::kAimPoint + k, ld32(a + slot::kPosition + k) + ld32(o + k));
    const u32 angle = call2(ctx, tm, f_060355B8, ld32(o), ld32(o + 4), 0x0601FFC4);
    block(ctx, tm, 6);
    // The byte direction becomes the high byte of a 16-bit heading: 0xC0 is stored as 0xC000, the
    // sign bits above being dropped.
    st16(a + lock_shot::kHeading, exts8(angle) << 8);
    st32(a + slot::kTarget, ld32(s.entry() + lock_entry::kTarget));
}

// The break-off, in the frame the lock is lost (or one that starts in it).
void break_off(SH2Context& ctx, const Timing& tm, const Ribbon& s) {
    block(ctx, tm, 8);
    lose_one_hit(s);
    st8(s.shot + slot::kPhase, 3);
    // From here on kAimPoint holds the steps that fade applies to the velocity, no longer the
    // launch point.
    call2(ctx, tm, f_06016E34, s.shot, 16, 0x06020058);
    block(ctx, tm, 8);
    const u32 e = s.entry();
    // The entry is given up once: clearing the pointer as well makes a later release_shot receive
    // 0 instead of this entry.
    if (ld8(e + lock_entry::kKind) != 0) {
        st8(e + lock_entry::kKind, 0);
        st32(s.shot + lock_shot::kWebLockEntry, 0);
    }
}

// False when the shot was released.
bool fade(SH2Context& ctx, const Timing& tm, const Ribbon& s) {
    call2(ctx, tm, f_06004320, s.shot + slot::kVelocity, s.shot + lock_shot::kAimPoint, 0x06020082);
    call1(ctx, tm, f_06016330, s.shot, 0x0602008A);
    call1(ctx, tm, f_06021300, s.shot, 0x06020092);
    if (call1(ctx, tm, f_06021364, s.shot, 0x0602009A) != 0xFFFFFFFF) return true;
    release_shot(ctx, tm, s.shot, s.entry(), true);
    return false;
}

// The ring's write position serves as the animation clock: each position picks a pattern, and 0
// means no flash in that frame. An exhausted pool only drops the flash.
void flash(SH2Context& ctx, const Timing& tm, const Ribbon& s, u32 h) {
    block(ctx, tm, 6);
    const u32 pattern = lds16(kLaunchFlashPatterns + 2 * h);
    if (pattern == 0) return;
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0600DF14, 0x0602016A);
    const u32 rec = ctx.r[0];
    if (rec == 0) return;
    block(ctx, tm, 26);
    st16(rec + 8, kFlashColour);
    st16(rec + 6, kFlashFlags);
    st32(rec + 92, kCommonPatternTable);
    st16(rec + 4, pattern);
    const u32 first = trail_point(s.ring(), 0);
    for (u32 k = 0; k < 12; k += 4)
        st32(rec + 36 + k, ld32(first + k));
    st16(rec + 82, kFlashScale);
    // The subtraction wraps in 16 bits, so heading 0x4000 gives 0xE000.
    st16(rec + 78, s.word(lock_shot::kHeading) - kFlashTurn);
    call1(ctx, tm, f_0600F03E, rec, 0x060201AE);
}

// A record of the part pool for segment i, or 0 when the pool is used up.
u32 segment_record(SH2Context& ctx, const Timing& tm, u32 i, u32 ret) {
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_0600DF14, ret);
    const u32 rec = ctx.r[0];
    if (rec == 0) return 0;
    block(ctx, tm, 6);
    st16(rec + 8, ld16(kRibbonColours + 2 * i));
    st16(rec + 6, kSegmentFlags);
    return rec;
}

// Draws the ribbon of n = c - trail_cut points; returns the last joint.
u32 draw(SH2Context& ctx, const Timing& tm, const Ribbon& s, u32 c, u32 h) {
    const u32 a = s.shot, ring = s.ring();
    const u32 cut = s.word(lock_shot::kTrailCut);
    const i32 n = i32(c - cut);
    block(ctx, tm, 8);
    // The flash needs an uncut trail and a ring that is not yet full, since it is placed at ring
    // point 0, the start of the trail only until the ring wraps.
    if (cut == 0 && i32(c) < 32) flash(ctx, tm, s, h);
    const u32 own = a + slot::kSprite, from = a + slot::kPosition;
    const u32 width0 = ld32(kRibbonWidths);
    block(ctx, tm, 4);
    if (n <= 4) {
        const u32 to = cut == 0 ? trail_point(ring, 0) : point_back(ctx, tm, ring, h, n, 0x060201E2);
        segment(ctx, tm, own, from, to, width0, 0x060201F0);
        // A ribbon of one segment reports no joint, which also keeps the off-screen test in
        // common_tail from ending the shot.
        return 0;
    }
    u32 joint = segment(ctx, tm, own, from, point_back(ctx, tm, ring, h, 4, 0x06020204), width0, 0x06020212);
    // For 5 to 7 points the second segment is shorter: n = 6 runs from 4 back to 6 back.
    if (n <= 7) {
        block(ctx, tm, 3);
        if (joint == 0) return 0;
        const u32 rec = segment_record(ctx, tm, 1, 0x06020222);
        if (rec == 0) return joint;
        const u32 p4 = point_back(ctx, tm, ring, h, 4, 0x06020236);
        const u32 pn = point_back(ctx, tm, ring, h, n, 0x06020242);
        chained(ctx, tm, rec, p4, pn, joint, ld32(kRibbonWidths + 4), 0x06020256);
        return joint;
    }
    const u32 m = u32(n) / 4;
    for (u32 i = 1; i < m; i++) {
        const u32 rec = segment_record(ctx, tm, i, 0x0602026C);
        if (rec == 0) break;
        const u32 p = point_back(ctx, tm, ring, h, 4 * i, 0x06020280);
        const u32 q = point_back(ctx, tm, ring, h, 4 * i + 4, 0x0602028E);
        const u32 width = ld32(kRibbonWidths + 4 * i);
        block(ctx, tm, 3);
        // A zero joint means there is nothing to chain to, so the segment is drawn on its own and
        // may supply the joint for the next one.
        joint = joint != 0 ? chained(ctx, tm, rec, p, q, joint, width, 0x060202A8)
                           : segment(ctx, tm, rec, p, q, width, 0x060202BA);
        branch_poll(ctx, tm);
    }
    return joint;
}

// False when the shot was released.
bool common_tail(SH2Context& ctx, const Timing& tm, const Ribbon& s) {
    const u32 a = s.shot, ring = s.ring();
    block(ctx, tm, 10);
    const u32 c = lds16(kTrailCounts + 2 * ring), h = lds16(kTrailHeads + 2 * ring);
    // The distance in kSpawnIndex is refreshed only in phase 1; later phases test the last value
    // stored.
    if (s.word(lock_shot::kHitsLeft) != 0 && i32(s.word(lock_shot::kSpawnIndex)) < kHitDistance)
        call2(ctx, tm, f_060298C0, a, kLockShotHitBox, 0x06020110);
    block(ctx, tm, 10);
    // With 32 points in the ring, the cut goes 2, 4, 6 and reaches 32 in the sixteenth frame, when
    // the shot is released.
    if (s.word(lock_shot::kHitsLeft) != s.word(lock_shot::kHitsBase))
        st16(a + lock_shot::kTrailCut, s.word(lock_shot::kTrailCut) + 2);
    // This also releases a shot with an empty trail, and it keeps n positive for draw.
    if (i32(c) <= i32(s.word(lock_shot::kTrailCut))) {
        release_shot(ctx, tm, a, s.entry(), true);
        return false;
    }
    const u32 joint = draw(ctx, tm, s, c, h);
    block(ctx, tm, 6);
    // The joint is checked for 0 before its corner is read, so the order of these conditions
    // matters.
    if (i32(s.word(lock_shot::kFlightTime)) > kOldFlight &&
        corner_outside(ctx, tm, a + slot::kScreenX, 0x060202E4) && joint != 0 &&
        corner_outside(ctx, tm, joint, 0x0602030A)) {
        release_shot(ctx, tm, a, s.entry(), true);
        return false;
    }
    return true;
}

// Pops in the reverse order of the pushes at entry, and must run exactly once on every way out.
void restore(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 10);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}
} // namespace

void f_0601FF28(SH2Context& ctx) {
    enter(ctx, r_0601FF28);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const Ribbon s{r[4]};
    r[14] = s.shot;
    // The phase is read once, so a change made by launch or break_off does not alter the path
    // taken in this frame.
    const u32 phase = ld8(s.shot + slot::kPhase);
    bool live = true;
    switch (phase) {
    case 0:
        if (call1(ctx, tm, f_060211D6, s.shot, 0x0601FF7A) == 0xFFFFFFFF) {
            release_shot(ctx, tm, s.shot, s.entry(), false);
            break;
        }
        launch(ctx, tm, s);
        restore(ctx, tm);
        // r4 is loaded again because the calls above may have changed it. The jump replaces a
        // return: with pr restored, the routine returns straight to this handler's caller.
        r[4] = s.shot;
        jump(ctx, f_0602121C);
        return;
    case 1:
        if (call1(ctx, tm, f_0601F484, s.shot, 0x0601FFF2) == 0xFFFFFFFF) {
            break_off(ctx, tm, s);
            live = fade(ctx, tm, s) && common_tail(ctx, tm, s);
            break;
        }
        // Must precede common_tail, which compares this distance with kHitDistance in the same
        // frame.
        st16(s.shot + lock_shot::kSpawnIndex,
             call2(ctx, tm, f_0601FCDA, s.shot, ld32(s.shot + slot::kTarget), 0x06020006));
        call1(ctx, tm, f_06016330, s.shot, 0x06020010);
        block(ctx, tm, 8);
        // However large the note is, it costs one hit; clearing it keeps the same note from being
        // counted again next frame.
        if (ld8(s.shot + lock_shot::kHitNote) != 0) {
            lose_one_hit(s);
            st8(s.shot + lock_shot::kHitNote, 0);
        }
        call1(ctx, tm, f_0602121C, s.shot, 0x06020036);
        live = common_tail(ctx, tm, s);
        break;
    case 2:
        break_off(ctx, tm, s);
        live = fade(ctx, tm, s) && common_tail(ctx, tm, s);
        break;
    case 3:
        live = fade(ctx, tm, s) && common_tail(ctx, tm, s);
        break;
    default:
        live = common_tail(ctx, tm, s);
        break;
    }
    // A released shot must not reach the trail shift below, which reads the ring index from its
    // slot.
    if (phase == 0 || !live) {
        restore(ctx, tm);
        rts(ctx);
        return;
    }
    restore(ctx, tm);
    shift_trail(ctx, tm, kTrailDriftVector, s.ring());
}

} // namespace p_mnk
