// Two ends of the complex's parts: the destructible plate, shot down into
// the main program's explosion (the last one gone sends the launch signal),
// and the falling wreck a pop-up turret becomes, which flies off firing
// volleys, falls and hands itself to the impact object on the shadow plane.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// The two handlers each advance one object by one frame. The plate checks its parent, sets itself
// up on its first frame, takes hits and is then either drawn or handed over. The wreck owns a
// shadow record and steps through set-up, a flight with a volley every second frame, and a fall
// that ends at the plane; while it keeps its slot, one common tail animates, moves and draws it
// with the shadow. In both, a hand-over gives the slot to another handler, so the usual drawing is
// skipped in that frame.
Routine r_060E2244{module, 0x060E2244, f_060E2244, 90};
Routine r_060E16B6{module, 0x060E16B6, f_060E16B6, 264};

namespace {
namespace f = part;
namespace w = wreck;
constexpr u32 kKindPlate = 113, kPlateShape = 6, kHitMaskBits = 2, kPlateWeight = 0x100, kPlatePoints = 5000;
constexpr u32 kDepthBias = 0xFFEC0000;
// These are the return offsets of the calls, counted from the start of the routine that makes
// them.
constexpr u32 kAtPlateParent = 0x0C, kAtPlateDefaults = 0x22, kAtPlateHitPoints = 0x2E, kAtPlateHit = 0x5E;
constexpr u32 kAtPlatePoints = 0x76, kAtPlateHandOver = 0x82, kAtPlateCount = 0x8E;

constexpr u32 kKindWreck = 0xFF, kShadowColour = 0xE200, kNearColour = 0x4200, kFarColour = 0x6200;
constexpr u32 kFallStep = 0x800, kVolleyFirstSlot = 320, kVolleySlots = 64, kImpactSize = 0x100;
constexpr u32 kAtReserve = 0x14, kAtShadowDefaults = 0x22, kAtSpeed = 0x36, kAtAngle = 0x46, kAtVelocity = 0x56;
constexpr u32 kAtCount = 0x66, kAtRunDownSteps = 0x8A, kAtRunDown = 0x98, kAtVolley = 0xC8, kAtLastVolley = 0xD8;
constexpr u32 kAtRelease = 0x10E, kAtHandOver = 0x11A, kAtAnimate = 0x13C, kAtMove = 0x144, kAtDraw = 0x16C;
constexpr u32 kAtShadow = 0x17A, kAtShadowDraw = 0x18E;
} // namespace

void f_060E2244(SH2Context& ctx) {
    enter(ctx, r_060E2244);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E2244.address};
    save(ctx, {14});
    const u32 obj = ctx.r[14] = ctx.r[4];
    // Drawing is put off until the registers are restored, because it is a tail call that returns
    // straight to this routine's caller.
    bool draw = false;
    if (c.call(p_stv::f_06013AA2, kAtPlateParent, obj) == 0xFFFFFFFF) {
        // A plate that loses its parent just frees its slot: it gives no points and doesn't reach
        // the launch signal test.
        st8(obj + f::kKind, 0);
    } else {
        // Set-up runs once and falls through, so a new plate can be hit and drawn in its first
        // frame.
        if (ld8(obj + f::kPhase) == 0) {
            st8(obj + f::kKind, kKindPlate);
            c.call(f_060E08D2, kAtPlateDefaults, obj + f::kRecord);
            c.call(p_stv::f_06027B5C, kAtPlateHitPoints, obj, kPlateHitPoints);
            st16(obj + f::kPattern, ld16(obj + f::kIndex));
            st16(obj + f::kHitKind, kPlateShape);
            st8(obj + f::kHitMask, kHitMaskBits);
            st8(obj + f::kScoreFlags, f::kLockOnTarget);
            st16(obj + kPartWeight, kPlateWeight);
            st8(obj + f::kPhase, 1);
        }
        // Any negative result counts as destroyed; zero and above leave the plate standing.
        if (i32(c.call(p_stv::f_06024826, kAtPlateHit, obj, kPlateHitRecord)) >= 0) {
            draw = true;
        } else {
            c.call(p_stv::f_06026F26, kAtPlatePoints, obj, kPlatePoints);
            c.call(p_stv::f_06005F68, kAtPlateHandOver, kExplosionHandler, obj);
            // The count must follow the hand-over, since until then this slot still carries the
            // plate kind itself. A count of zero means this was the last plate.
            if (c.call(p_stv::f_06013978, kAtPlateCount, kKindPlate) == 0) st8(kLaunchSignal, 0xFF);
        }
    }
    restore(ctx, {14});
    if (draw) return c.tail_call(p_stv::f_0600E8B8, obj + f::kRecord, kDepthBias);
    rts(ctx);
}

void f_060E16B6(SH2Context& ctx) {
    enter(ctx, r_060E16B6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E16B6.address};
    save(ctx, {14, 13});
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 phase = ld8(obj + f::kPhase);
    // Used by both the set-up frame and phase 2, so the flight begins without a lost frame.
    auto flight = [&] {
        c.call(p_stv::f_060150BA, kAtRunDown, obj + f::kRecord);
        // The test uses the value before the increment, so a volley falls on every second frame,
        // when the old count is odd.
        const u32 parity = lds16(obj + w::kParity);
        st16(obj + w::kParity, parity + 1);
        if (parity & 1) {
            const u32 left = lds16(obj + w::kVolleysLeft);
            st16(obj + w::kVolleysLeft, left - 1);
            // The count is tested before its decrement, so n ordinary volleys come before the last
            // one. With n = 5 they fall on frames 1, 3, 5, 7 and 9, and the last volley on frame
            // 11 starts the fall.
            if (left == 0) {
                c.call(p_stv::f_0602EBDC, kAtLastVolley, obj + f::kRecord, kWreckLastVolleyList, kVolleyFirstSlot,
                       kVolleySlots);
                st8(obj + f::kPhase, 3);
            } else {
                c.call(p_stv::f_0602EBDC, kAtVolley, obj + f::kRecord, kWreckVolleyList, kVolleyFirstSlot,
                       kVolleySlots);
            }
        }
    };
    // Cleared only when the slot is handed over, so that the animation, movement and drawing below
    // don't touch an object that now belongs to another handler.
    bool tail = true;
    // Phases 0 and 1 are treated alike, so the set-up runs whichever of the two the slot arrives
    // with.
    if (phase <= 1) {
        st8(obj + f::kKind, kKindWreck);
        const u32 shadow = c.call(p_stv::f_0601562A, kAtReserve, obj, 1);
        if (shadow != 0) {
            c.call(f_060E08D2, kAtShadowDefaults, shadow);
            st16(shadow + kRecordColour, kShadowColour);
        } else {
            st8(obj + f::kKind, 0);
        }
        // The speed lies between 0x200 and 0x5FF, and the angle between -0x4000 and 0x3FFF, half a
        // turn centred on zero.
        st16(obj + w::kSpeed, 0x200 + (c.random(kAtSpeed) & 0x3FF));
        const u32 angle = (c.random(kAtAngle) & 0x7FFF) - 0x4000;
        c.call(p_stv::f_06014498, kAtVelocity, obj, angle);
        // The depth velocity is the speed scaled by 256: 0x200 gives 0x20000.
        st32(obj + w::kZVelocity, lds16(obj + w::kSpeed) << 8);
        // n is 5 to 12 and also seeds the parity count, so an odd n fires in the set-up frame and
        // an even n one frame later.
        const u32 n = ctx.r[13] = 5 + (c.random(kAtCount) & 7);
        st16(obj + w::kVolleysLeft, n);
        st16(obj + w::kParity, n);
        st8(obj + f::kScoreFlags, 0);
        // The phase is set before flight() runs, because flight() may itself move it on to 3.
        st8(obj + f::kPhase, 2);
        c.call(p_stv::f_06014E84, kAtRunDownSteps, obj, 2 * n + 10);
        flight();
    } else if (phase == 2) {
        flight();
    } else if (phase == 3) {
        // Each frame of the fall adds the same step to the y velocity and takes it from the depth
        // velocity, so the path curves steadily.
        st32(obj + w::kYVelocity, ld32(obj + w::kYVelocity) + kFallStep);
        st32(obj + w::kZVelocity, ld32(obj + w::kZVelocity) - kFallStep);
        const u32 plane = ld32(ld32(p_stv::kSecondFrameEntry) + kLinkedEntryZ);
        // The wreck lands once its z is below the plane's. The child records are released first,
        // while the slot is still the wreck's.
        if (i32(plane) > i32(ld32(obj + f::kZ))) {
            c.call(p_stv::f_06015792, kAtRelease, obj);
            c.call(p_stv::f_06005F68, kAtHandOver, p_stv::family_entry::kLandingHandler, obj);
            // These are written after the hand-over, so they are the values the landing handler
            // starts with, including phase 0.
            st16(obj + w::kImpactSize, kImpactSize);
            st16(obj + w::kImpactFlags, 0);
            st8(obj + f::kPhase, 0);
            tail = false;
        }
    }
    if (tail) {
        c.call(p_stv::f_0601417A, kAtAnimate, obj + f::kRecord);
        c.call(p_stv::f_06014380, kAtMove, obj);
        // The colour is chosen anew each frame, after the move, by which side of the view depth
        // the wreck is on.
        const bool near = i32(ld32(obj + f::kZ)) > i32(ld32(kComplexViewDepth));
        st16(obj + f::kColour, near ? kNearColour : kFarColour);
        c.call(p_stv::f_0600E63A, kAtDraw, obj + f::kRecord);
        const u32 shadow = ld32(obj + f::kRecords);
        c.call(p_stv::f_06013894, kAtShadow, obj, shadow + kRecordPosition);
        // Copied after the animation call, so the shadow shows the same pattern as the wreck in
        // this frame.
        st16(shadow + kRecordPattern, ld16(obj + f::kPattern));
        c.call(p_stv::f_0600E63A, kAtShadowDraw, shadow);
    }
    restore(ctx, {14, 13});
    rts(ctx);
}
} // namespace p_arcade_5
