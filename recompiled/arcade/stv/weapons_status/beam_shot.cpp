// The lock-on beam: a curved beam from the ship to the locked enemy for at
// most 60 frames, a hit every fourth frame on the shot's own phase; then the
// lock is given back and the far end coasts on with the enemy's last motion,
// slowing to rest, drawn with the release sequence's styles. The fourth
// ship's web hits harder, bends by nine offsets and lets go of targets low
// on the screen.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Advances one shot by one frame, choosing the step by its phase byte: phase 0 fills the fields,
// phase 1 keeps the far end on the target, phase 2 plays the ending. A failed hold runs its
// closing step in the same call, which either starts phase 2 or removes the shot. The slot's count
// has two uses: the countdown in phase 1, then an index into the release sequence. The lock entry
// is given up on leaving phase 1, so phase 2 leaves it alone.
Routine r_0601C506{module, 0x0601C506, f_0601C506, 293};

using namespace weapons;

namespace {
constexpr u32 kHeldFrames = 60;
constexpr u32 kFourthCapacity = 9;
constexpr u32 kLowestHeld = 0x01800000; // 384.0
constexpr u32 kStyleSize = 18;

u32 style(u32 n) {
    // The product is cut to a byte, so n may be at most 14 (offset 252); 15 would give 270 and
    // wrap to 14, inside style 0.
    return kBeamStyles + ((n * kStyleSize) & 0xFF);
}
// Evaluated afresh at each place the fourth ship's web changes a value.
bool fourth_web(u32 shot) {
    return ostrel_has_lock_state() && ld16(kLockCapacity + 2 * ld16(shot + slot::kPlayer)) == kFourthCapacity;
}
void draw_beam(SH2Context& ctx, const Timing& tm, u32 shot, u32 end, u32 n, u32 ret) {
    u32* r = ctx.r;
    r[4] = shot + slot::kSprite;
    r[5] = ld32(shot + object::kParent) + slot::kPosition;
    r[6] = end;
    r[7] = style(n);
    polled_call(ctx, tm, f_060104B4, ret);
}
u32 remainder4(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    return divide(ctx, tm, f_060531F4, v, 4, ret);
}
void copy_point(u32 to, u32 from) {
    for (u32 k = 0; k < 12; k += 4)
        st32(to + k, ld32(from + k));
}

void start(u32 shot, u32 e) {
    st16(shot + slot::kColour, 112);
    st16(shot + slot::kCount, kHeldFrames);
    st16(shot + slot::kDrawMode, 128);
    st8(shot + object::kPhase, 1);
    st8(shot + slot::kHitClass, 55);
    st16(shot + slot::kWord9E, 16);
    u32 strength = 2;
    if (fourth_web(shot)) strength = ld16(kWeaponKind + 2 * ld16(shot + slot::kPlayer)) == 2 ? 5 : 3;
    st8(shot + slot::kHitStrength, strength);
    st32(shot + slot::kVelocity + 4, 0);
    st32(shot + slot::kVelocity, 0);
    st32(shot + slot::kTarget, ld32(e + entry::kTarget));
    // The launch index wraps at the table's length, nine or eight entries of two 16-bit offsets:
    // index 10 picks entry 1 (byte 4) of the wide table, but entry 2 (byte 8) of the other.
    const u32 index = fourth_web(shot) ? ld16(shot + slot::kLaunchIndex) % kFourthCapacity
                                       : ld16(shot + slot::kLaunchIndex) & 7;
    const u32 bend = (fourth_web(shot) ? kWideBendOffsets : kBendOffsets) + 4 * index;
    st16(shot + slot::kBendX, ld16(bend));
    st16(shot + slot::kBendX + 2, ld16(bend + 2));
}

// One frame on the target; false when the hold ends.
bool hold(SH2Context& ctx, const Timing& tm, u32 shot, u32 e) {
    u32* r = ctx.r;
    // This path removes the shot and its lock itself, and returns true so that end_hold does not
    // run on a shot already removed.
    if (library::on(ctx, tm, f_06015462, shot, 0x0601C5C8) == 0xFFFFFFFF) {
        st8(e + entry::kKind, 0);
        st8(shot + object::kKind, 0);
        return true;
    }
    const u32 countdown = ld16(shot + slot::kCount) - 1;
    st16(shot + slot::kCount, countdown);
    bool lost = true;
    // The count starts at 60 and is lowered first, so 59 down to 0 are held frames and -1 ends the
    // hold without asking about the target.
    if (i16(u16(countdown)) >= 0) {
        r[4] = shot;
        polled_call(ctx, tm, f_0601C3F0, 0x0601C5E6);
        // The height matters only when the lock check gave 0; it borrows that check's loss value
        // so both causes end the hold alike.
        if (r[0] == 0 && fourth_web(shot) && i32(ld32(ld32(shot + slot::kTarget) + slot::kPosition + 4)) >= i32(kLowestHeld))
            r[0] = 0xFFFFFFFF;
        lost = r[0] == 0xFFFFFFFF;
    }
    if (lost) return false;
    const u32 t = ld32(shot + slot::kTarget);
    // The motion must be taken before kSaved is overwritten below, or the difference would be zero
    // and the released end would have nothing to coast on.
    for (u32 k = 0; k < 12; k += 4)
        st32(shot + slot::kVelocity + k, ld32(t + slot::kPosition + k) - ld32(shot + slot::kSaved + k));
    copy_point(shot + slot::kPosition, t + slot::kPosition);
    copy_point(shot + slot::kSaved, t + slot::kPosition);
    // The remainder picks the beam's style and also times the hits: with a hit phase of 5
    // (remainder 1), counts 57, 53 and 49 hit.
    const u32 m = remainder4(ctx, tm, lds16(shot + slot::kCount), 0x0601C61A);
    if (m == remainder4(ctx, tm, lds16(shot + slot::kHitPhase), 0x0601C628))
        call2(ctx, tm, f_060265A0, shot, kBeamHitBox, 0x0601C636);
    draw_beam(ctx, tm, shot, t + slot::kPosition, m, 0x0601C650);
    return true;
}

void end_hold(SH2Context& ctx, const Timing& tm, u32 shot, u32 e) {
    // A loss on the first held frame passes -1 here, on the third -3, and a full hold -61; the
    // test below is on the call's result, not on this negative difference.
    const u32 run = call1(ctx, tm, f_0605376C, lds16(shot + slot::kCount) - kHeldFrames, 0x0601C664);
    st8(e + entry::kKind, 0);
    if (i32(run) < 3) {
        st8(shot + object::kKind, 0);
        return;
    }
    copy_point(shot + slot::kPosition, shot + slot::kSaved);
    library::on2(ctx, tm, f_06014E84, shot, 52, 0x0601C690);
    polled_call(ctx, tm, f_06058176, 0x0601C696);
    // From here on the count is the sequence index; the mask starts it at 0 to 3, so releases can
    // begin at different entries.
    st16(shot + slot::kCount, ctx.r[0] & 3);
    draw_beam(ctx, tm, shot, shot + slot::kPosition, 3, 0x0601C6AC);
    st8(shot + object::kPhase, 2);
}

void release(SH2Context& ctx, const Timing& tm, u32 shot) {
    const u32 count = lds16(shot + slot::kCount);
    const u32 s = lds8(kReleaseSequence + count);
    st16(shot + slot::kCount, count + 1);
    if (library::on(ctx, tm, f_06015462, shot, 0x0601C6CA) == 0xFFFFFFFF || i32(s) < 0) {
        st8(shot + object::kKind, 0);
        return;
    }
    library::on(ctx, tm, f_060150BA, shot + slot::kSprite, 0x0601C6DE);
    library::on(ctx, tm, f_06014380, shot, 0x0601C6E6);
    ctx.r[4] = shot + slot::kSprite;
    polled_call(ctx, tm, f_0600BEF8, 0x0601C6EE);
    // The beam is dropped, undrawn, once its far end's depth reaches the camera's.
    if (i32(ld32(shot + slot::kPosition + 8)) >= i32(ld32(render_queue::kCameraZ)) ||
        library::on(ctx, tm, f_06014634, shot, 0x0601C704) == 0xFFFFFFFF) {
        st8(shot + object::kKind, 0);
        return;
    }
    draw_beam(ctx, tm, shot, shot + slot::kPosition, s, 0x0601C71C);
}
} // namespace

void f_0601C506(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601C506);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    const u32 shot = r[4];
    r[14] = shot;
    const u32 e = ld32(shot + slot::kEntry);
    r[13] = e;
    switch (ld8(shot + object::kPhase)) {
    case 0:
        start(shot, e);
        break;
    case 1:
        if (!hold(ctx, tm, shot, e)) end_hold(ctx, tm, shot, e);
        break;
    case 2:
        release(ctx, tm, shot);
        break;
    default:
        st8(e + entry::kKind, 0);
        st8(shot + object::kKind, 0);
        break;
    }
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stv
