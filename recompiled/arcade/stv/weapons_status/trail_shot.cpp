// The lock-on trail shot: it flies from the ship to a launch point beside it,
// then homes in on its target, recording its position each frame and drawn
// as a chain of stretched sprites along its trail; hits cut the trail back
// from its old end until nothing is left. When the lock fails it gives the
// lock back and fades, recording absent points until its trail is empty.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Handles one frame of the shot according to its phase. Launch fills the slot and ends the call;
// later phases steer or fade the shot and then share one tail that tests hits, shortens the trail,
// draws it and drifts its points. The hit budget and its reference value link these steps: once
// they differ, the tail cuts the trail further on each call. The saved frame has to be closed
// exactly once, and the deleting and launching paths do that themselves, so their callers must
// return straight away.
Routine r_0601CE68{module, 0x0601CE68, f_0601CE68, 859};

using namespace weapons;

namespace {
constexpr u32 kFrame = 24;
constexpr u32 kBudget = 8;
constexpr i32 kHitReach = 16;
constexpr i32 kOldestAge = 300;
constexpr u32 kFull = 32;

u32 segment_word(u32 i) {
    return ld16(kSegmentWords + 2 * i);
}
u32 width(u32 i) {
    return ld32(kSegmentWidths + 4 * i);
}

struct Shot {
    u32 slot;
    u32 entry;
};

void close_frame(SH2Context& ctx) {
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}
// The lock given back, the trail record and the slot freed; the handler
// returns without drifting the trail.
void delete_shot(SH2Context& ctx, const Shot& s) {
    if (s.entry != 0 && ld8(s.entry + entry::kKind) != 0) st8(s.entry + entry::kKind, 0);
    st8(kTrailInUse + lds16(s.slot + slot::kCount), 0);
    st8(s.slot + object::kKind, 0);
    close_frame(ctx);
    rts(ctx);
}

// r0 = false when the shot was deleted.
bool launch(SH2Context& ctx, const Timing& tm, Shot& s) {
    const u32 shot = s.slot;
    // The lock and the slot are given back by the same path as a normal end.
    if (call1(ctx, tm, f_0601E116, shot, 0x0601CEA0) == 0xFFFFFFFF) {
        delete_shot(ctx, s);
        return false;
    }
    st16(shot + slot::kColour, segment_word(0));
    st16(shot + slot::kDrawMode, 192);
    st16(shot + slot::kWord9E, 16);
    st8(shot + object::kPhase, 1);
    st8(shot + slot::kHitClass, 55);
    st8(shot + slot::kHitStrength, 4);
    st16(shot + slot::kHitPhase, kBudget);
    // The reference keeps the starting budget; common compares the two to learn whether the shot
    // has been hit or let go.
    st16(shot + slot::kReference, kBudget);
    st16(shot + slot::kAge, 0);
    st16(shot + slot::kCut, 0);
    // The signed low byte of the index picks a vector of three longs, so index 3 starts 36 bytes
    // in.
    const u32 o = kLaunchOffsets + 12 * lds8(shot + slot::kLaunchIndex + 1);
    for (u32 k = 0; k < 12; k += 4)
        st32(shot + slot::kSaved + k, ld32(shot + slot::kPosition + k) + ld32(o + k));
    const u32 a = call2(ctx, tm, f_06031E14, ld32(o), ld32(o + 4), 0x0601CF1A);
    st16(shot + slot::kAngle, a << 8);
    st32(shot + slot::kTarget, ld32(s.entry + entry::kTarget));
    // The frame is closed first because recording the position is the last act of the call and
    // runs on the caller's stack level.
    close_frame(ctx);
    record_position(ctx, tm, shot);
    // The handler returns whatever the result is, since both paths have already closed the frame.
    return false;
}

void let_go(SH2Context& ctx, const Timing& tm, Shot& s) {
    const u32 shot = s.slot;
    const u32 budget = ld16(shot + slot::kHitPhase);
    // Lowering the budget below its reference is also what makes common start cutting the trail of
    // a shot that lost its lock.
    if (budget != 0) st16(shot + slot::kHitPhase, budget - 1);
    // Phase 3 skips this function on later calls, so the lock is given back and the budget lowered
    // just once here.
    st8(shot + object::kPhase, 3);
    library::on2(ctx, tm, f_06014E84, shot, 16, 0x0601CFB6);
    if (s.entry != 0 && ld8(s.entry + entry::kKind) != 0) {
        st8(s.entry + entry::kKind, 0);
        s.entry = 0;
        st32(shot + slot::kEntry, 0);
    }
}

// false when the trail holds only absent points and the shot was deleted.
bool fade(SH2Context& ctx, const Timing& tm, Shot& s) {
    u32* r = ctx.r;
    const u32 shot = s.slot;
    r[4] = shot + slot::kVelocity;
    r[5] = shot + slot::kSaved;
    polled_call(ctx, tm, f_06004348, 0x0601CFEA);
    library::on(ctx, tm, f_06014380, shot, 0x0601CFF2);
    r[4] = shot;
    polled_call(ctx, tm, f_0601E240, 0x0601CFFA);
    r[4] = shot;
    polled_call(ctx, tm, f_0601E2A4, 0x0601D002);
    // All ones means that no present point is left, checked after this frame's absent point has
    // gone in.
    if (r[0] == 0xFFFFFFFF) {
        delete_shot(ctx, s);
        return false;
    }
    return true;
}

void homing(SH2Context& ctx, const Timing& tm, Shot& s) {
    u32* r = ctx.r;
    const u32 shot = s.slot;
    r[4] = shot;
    r[5] = ld32(shot + slot::kTarget);
    polled_call(ctx, tm, f_0601CC1A, 0x0601CF5E);
    // The result is kept as the range that common compares with kHitReach.
    st16(shot + slot::kRangeIndex, r[0]);
    library::on(ctx, tm, f_06014380, shot, 0x0601CF6A);
    if (ld8(shot + slot::kHitReport) != 0) {
        const u32 budget = ld16(shot + slot::kHitPhase);
        if (budget != 0) st16(shot + slot::kHitPhase, budget - 1);
        // Cleared so that one report lowers the budget only once.
        st8(shot + slot::kHitReport, 0);
    }
    call1(ctx, tm, f_0601E15C, shot, 0x0601CF92);
}

// A pool record for trail segment i; 0 when the pool is used up.
u32 segment_record(SH2Context& ctx, const Timing& tm, u32 i, u32 ret) {
    return segment_record_of(ctx, tm, kSegmentWords + 2 * i, ret);
}

void tail_sprite(SH2Context& ctx, const Timing& tm, u32 shot, u32 record, u32 w) {
    const u32 t = ld16(kTailPatterns + 2 * w);
    // Without a pattern for this write position, no pool record is taken.
    if (t == 0) return;
    polled_call(ctx, tm, f_0600DB80, 0x0601D0A2);
    const u32 rec = ctx.r[0];
    if (rec == 0) return;
    using namespace render_queue;
    st16(rec + sprite::kPattern, t);
    st16(rec + sprite::kDrawMode, 128);
    st16(rec + sprite::kColour, 96);
    for (u32 k = 0; k < 12; k += 4)
        st32(rec + sprite::kX + k, ld32(trail_point(record, 0) + k));
    st16(rec + sprite::kAngle, ld16(shot + slot::kAngle) + 0xA000);
    st16(rec + sprite::kSizeWord, 384);
    st32(rec + sprite::kPatternTable, kSpritePatternTable);
    ctx.r[4] = rec;
    polled_call(ctx, tm, f_0600ECAA, 0x0601D0F4);
}

// The trail drawn from the shot back along its points; r0 = the chain end.
u32 draw(SH2Context& ctx, const Timing& tm, u32 shot, u32 record) {
    const u32 w = lds16(kTrailWrite + 2 * record);
    const i32 c = i16(u16(ld16(kTrailFill + 2 * record)));
    const u32 cut = ld16(shot + slot::kCut);
    // The points still drawn: 20 recorded with a cut of 6 leave 14.
    const i32 n = i16(u16(u32(c) - cut));
    const u32 head = shot + slot::kSprite, at = shot + slot::kPosition;
    u32 p = 0;
    if (cut == 0 && c < i32(kFull)) tail_sprite(ctx, tm, shot, record, w);
    if (n <= 4) {
        // An uncut short trail reaches back to point 0; a cut one ends n points back.
        const u32 b = cut == 0 ? trail_point(record, 0) : back(ctx, tm, record, w, u32(n), 0x0601D122);
        first_segment(ctx, tm, head, at, b, width(0), 0x0601D132);
        return 0;
    }
    p = first_segment(ctx, tm, head, at, back(ctx, tm, record, w, 4, 0x0601D148), width(0), 0x0601D156);
    if (n < 8) {
        // The next segment is joined to the end of the first, so without that end there is nothing
        // to join.
        if (p == 0) return p;
        const u32 rec = segment_record(ctx, tm, 1, 0x0601D166);
        if (rec == 0) return p;
        const u32 a = back(ctx, tm, record, w, 4, 0x0601D17E);
        const u32 b = back(ctx, tm, record, w, u32(n), 0x0601D18A);
        joined_segment(ctx, tm, rec, a, b, p, width(1), 0x0601D19E);
        return p;
    }
    // Segments span four points: 14 points give 3, the head's own plus 4 to 8 and 8 to 12, and the
    // last two points are not drawn.
    const u32 m = u32(n) >> 2;
    for (u32 i = 1; i < m; i++) {
        const u32 rec = segment_record(ctx, tm, i, 0x0601D1C0);
        // When the pool is used up the chain just ends early, and p stays at the last segment
        // drawn.
        if (rec == 0) break;
        const u32 a = back(ctx, tm, record, w, 4 * i, 0x0601D1DA);
        const u32 b = back(ctx, tm, record, w, 4 * i + 4, 0x0601D1E8);
        // If the previous segment gave no end to join to, the chain starts afresh at this one.
        p = p != 0 ? joined_segment(ctx, tm, rec, a, b, p, width(i), 0x0601D202)
                   : first_segment(ctx, tm, rec, a, b, width(i), 0x0601D21C);
        branch_poll(ctx, tm);
    }
    return p;
}

void common(SH2Context& ctx, const Timing& tm, Shot& s) {
    const u32 shot = s.slot;
    // Hits are tested only while budget is left and the range, as a signed halfword, is below 16.
    if (ld16(shot + slot::kHitPhase) != 0 && i16(u16(ld16(shot + slot::kRangeIndex))) < kHitReach)
        call2(ctx, tm, f_060265A0, shot, kTrailHitBox, 0x0601D036);
    const u32 record = lds16(shot + slot::kCount);
    if (ld16(shot + slot::kHitPhase) != ld16(shot + slot::kReference)) {
        st16(shot + slot::kCut, ld16(shot + slot::kCut) + 2);
        // The shot ends when the cut reaches the fill. For 32 points a cut of 30 still draws, and
        // the sixteenth step of 2 deletes it.
        if (!(i16(u16(ld16(kTrailFill + 2 * record))) > i16(u16(ld16(shot + slot::kCut)))))
            return delete_shot(ctx, s);
    }
    const u32 p = draw(ctx, tm, shot, record);
    // An old shot goes only when both its head and the end of its chain are off the screen; with
    // no chain end it stays.
    if (i16(u16(ld16(shot + slot::kAge))) > kOldestAge && !on_screen(ctx, tm, shot + slot::kScreenX, 0x0601D3E0) &&
        p != 0 && !on_screen(ctx, tm, p, 0x0601D410))
        return delete_shot(ctx, s);
    close_frame(ctx);
    // The drift comes after drawing, so the moved points are first seen in the next frame.
    shift_trail(ctx, tm, kDriftVector, ld16(shot + slot::kCount));
}
} // namespace

void f_0601CE68(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601CE68);
    u32* r = ctx.r;
    open_saved_frame(ctx, 8, kFrame);
    Shot s{r[4], ld32(r[4] + slot::kEntry)};
    r[14] = s.slot;
    switch (ld8(s.slot + object::kPhase)) {
    case 0:
        launch(ctx, tm, s);
        return;
    case 1:
        r[4] = s.slot;
        polled_call(ctx, tm, f_0601C3F0, 0x0601CF4A);
        if (r[0] != 0xFFFFFFFF) {
            homing(ctx, tm, s);
            break;
        }
        // A lost lock is handled in the same frame: it is given back, then the fade runs at once.
        [[fallthrough]];
    case 2:
        let_go(ctx, tm, s);
        [[fallthrough]];
    case 3:
        // The frame is already closed when fade deletes the shot, so going on to common would
        // close it twice.
        if (!fade(ctx, tm, s)) return;
        break;
    default:
        break;
    }
    common(ctx, tm, s);
}

} // namespace p_stv
