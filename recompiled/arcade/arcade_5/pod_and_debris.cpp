// Two objects that leave their parents: the burst pod, which drifts off with
// its shadow until it bursts into a linked group and a turned scatter list,
// and the falling debris, which flies off and falls to the shadow plane,
// where the impact object takes it over.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// Steps two kinds of object, one step a call, with the object in r4 and its phase byte choosing
// the step. Both reserve one extra record for a shadow at set-up. After that an object ends by
// calling f_06015792 first and then clearing its kind byte or, for debris that lands, passing the
// slot to another handler. The pod keeps its position relative to its parent and checks on that
// parent in each call, while the debris reads its parent only at set-up.
Routine r_060E1E1A{module, 0x060E1E1A, f_060E1E1A, 296};
Routine r_060E206A{module, 0x060E206A, f_060E206A, 237};

namespace {
namespace f = part;
namespace o = pod;
namespace d = debris;
constexpr u32 kKindPod = 115, kShape = 4, kMask = 2, kWeight = 0x0800, kShadowFlags = 0x8080, kPodPoints = 5000;
constexpr i32 kBurstOffset = 0x00600000;
// Masking to 20 bits and taking off half the span gives a shift from -0x80000 to 0x7FFFF. Masked
// bits of 0 give -0x80000 and 0x80000 gives no shift. The u32 subtraction wraps below zero and
// still adds correctly to a signed position.
constexpr u32 kJump = 0x00030000, kJitterMask = 0x000FFFFF, kJitterHalf = 0x00080000;
constexpr u32 kGroupFirstSlot = 320, kScatterFirstSlot = 256, kSlots = 64;
// Offsets from the routine's own address, which ObjectCalls is built with; each goes with one call
// site.
constexpr u32 kAtPodRelease = 0x12, kAtPodDefaults = 0x36, kAtPodHitPoints = 0x5E, kAtPodScript = 0x96;
constexpr u32 kAtPodSpeed = 0x9E, kAtPodVelocity = 0xB2, kAtPodReserve = 0xBE, kAtPodShadowDefaults = 0xCC;
constexpr u32 kAtPodOffset = 0xF2, kAtPodPlace = 0xFC, kAtPodAnimate = 0x11A, kAtPodHit = 0x12A;
constexpr u32 kAtPodPoints = 0x13A, kAtPodDraw = 0x144, kAtPodShadow = 0x156, kAtPodGroup = 0x18A;
constexpr u32 kAtPodJitterX = 0x1A6, kAtPodJitterY = 0x1BA, kAtPodAngle = 0x1DE, kAtPodScatter = 0x202;
constexpr u32 kAtPodRemove = 0x226;

constexpr u32 kKindDebris = 114, kDebrisXStep = 0x1800, kFallStep = 0x800, kShadowColour = 0xE200;
constexpr u32 kImpactSize = 384;
constexpr u32 kAtDebrisDefaults = 0x12, kAtPeriod = 0x1A, kAtCycle = 0x3C, kAtQuarter = 0x88;
constexpr u32 kAtDebrisReserve = 0x98, kAtDebrisShadowDefaults = 0xA6, kAtCycleStep = 0xCA, kAtSlowDown = 0xD2;
constexpr u32 kAtDebrisRelease = 0x10E, kAtDebrisHandOver = 0x11A, kAtOffScreen = 0x142, kAtOffRelease = 0x152;
constexpr u32 kAtDebrisMove = 0x16A, kAtDebrisDraw = 0x172;

// The common end of both: drawn, then the shadow record placed on the plane
// with the object's pattern and drawn as the tail call.
void draw_with_shadow(const ObjectCalls& c, u32 obj, u32 draw_at, u32 shadow_at) {
    // The caller draws the shadow itself with its tail call, so the shadow's place and pattern
    // must both be written before this returns.
    c.call(p_stv::f_0600E63A, draw_at, obj + f::kRecord);
    const u32 shadow = ld32(obj + f::kRecords);
    c.call(p_stv::f_06013894, shadow_at, obj, shadow + kRecordPosition);
    st16(shadow + kRecordPattern, ld16(obj + f::kPattern));
}
} // namespace

void f_060E1E1A(SH2Context& ctx) {
    enter(ctx, r_060E1E1A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E1E1A.address};
    save(ctx, 11);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 parent = ctx.r[13] = ld32(obj + o::kParent);
    auto leave = [&] {
        restore(ctx, 11);
        rts(ctx);
    };
    // The parent's slot may have been freed or taken by another object, so its kind is compared
    // with the one noted in the pod before any of its fields are used.
    if (ld8(parent + f::kKind) != ld8(obj + o::kParentKind)) {
        c.call(p_stv::f_06015792, kAtPodRelease, obj);
        st8(obj + f::kKind, 0);
        return leave();
    }
    const u32 phase = ld8(obj + f::kPhase);
    // Phase 0 runs straight on into the work of phase 1, so a new pod is already placed,
    // hit-tested and drawn in its set-up call.
    if (phase <= 1) {
        if (phase == 0) {
            st8(obj + f::kKind, kKindPod);
            c.call(f_060E08D2, kAtPodDefaults, obj + f::kRecord);
            // The x and y distances to the parent are kept so that the pod appears where it was
            // created, but the z offset starts at zero whatever the two depths are.
            st32(obj + o::kXOffset, ld32(obj + f::kX) - ld32(parent + f::kX));
            st32(obj + o::kYOffset, ld32(obj + f::kY) - ld32(parent + f::kY));
            st32(obj + o::kZOffset, 0);
            c.call(p_stv::f_06027B5C, kAtPodHitPoints, obj, kPodHitPoints);
            st16(obj + o::kHitShape, kShape);
            st8(obj + o::kHitMask, kMask);
            st8(obj + o::kHitFlags, f::kLockOnTarget);
            st16(obj + o::kWeight, kWeight);
            // Adding the frame counter to the index varies the choice in time and gives pods with
            // neighbouring indexes different scripts in the same frame. Index 2 at counter 7 gives
            // 9 & 3 = 1, the second script.
            const u32 script = (lds16(obj + f::kIndex) + ld32(p_stv::kStageFrameCounter)) & 3;
            c.call(p_stv::f_060141CC, kAtPodScript, obj + f::kRecord, ld32(kPodScripts + 4 * script));
            // The speed lies between 128 and 191, and it is stored before f_06014498 is called
            // with the object and its angle.
            st16(obj + o::kSpeed, (c.random(kAtPodSpeed) & 63) + 128);
            c.call(p_stv::f_06014498, kAtPodVelocity, obj, lds16(obj + f::kAngle));
            const u32 shadow = c.call(p_stv::f_0601562A, kAtPodReserve, obj, 1);
            if (shadow != 0) {
                // The defaults write a whole set of record fields, so the shadow's own flags go in
                // after them.
                c.call(f_060E08D2, kAtPodShadowDefaults, shadow);
                st16(shadow + o::kRecordFlags, kShadowFlags);
            } else {
                st8(obj + f::kKind, 0);
            }
            st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
        }
        c.call(p_stv::f_0601444A, kAtPodOffset, obj + f::kRecord);
        c.call(p_stv::f_06013AD6, kAtPodPlace, obj + f::kRecord, parent + f::kRecord);
        // The comparison is signed, because a negative offset read as unsigned would exceed the
        // limit and burst the pod at once. Passing the limit only moves the phase on: this call
        // still animates, tests and draws the pod, and the burst starts with the next one.
        if (i32(ld32(obj + o::kYOffset)) > kBurstOffset) st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
        c.call(p_stv::f_0601417A, kAtPodAnimate, obj + f::kRecord);
    } else if (phase == 2) {
        // The burst takes three calls, for the group, the scatter and the removal, and none of
        // them draws or hit-tests the pod. The group is started before the position is shifted, so
        // only the scatter of phase 3 gets the shifted record.
        c.call5(p_stv::f_0602F204, kAtPodGroup, obj, kPodGroupList, 0, kGroupFirstSlot, kSlots);
        st32(obj + f::kZ, ld32(obj + f::kZ) + kJump);
        const u32 jx = (c.random(kAtPodJitterX) & kJitterMask) - kJitterHalf;
        st32(obj + f::kX, ld32(obj + f::kX) + jx);
        const u32 jy = (c.random(kAtPodJitterY) & kJitterMask) - kJitterHalf;
        st32(obj + f::kY, ld32(obj + f::kY) + jy);
        st8(obj + f::kPhase, 3);
        return leave();
    } else if (phase == 3) {
        const u32 angle = c.random(kAtPodAngle);
        const u32 list = ld32(progress_row(kPodScatterLists, 5, 4));
        c.call5(p_stv::f_0602ECDE, kAtPodScatter, obj + f::kRecord, list, angle, kScatterFirstSlot, kSlots);
        st8(obj + f::kPhase, 4);
        return leave();
    } else if (phase == 4) {
        c.call(p_stv::f_06015792, kAtPodRemove, obj);
        st8(obj + f::kKind, 0);
        return leave();
    }
    // A negative result earns the points, but nothing here changes the phase, and the pod is still
    // drawn in this call.
    if (i32(c.call(p_stv::f_06024826, kAtPodHit, obj, kPodHitRecord)) < 0)
        c.call(p_stv::f_06026F26, kAtPodPoints, obj, kPodPoints);
    draw_with_shadow(c, obj, kAtPodDraw, kAtPodShadow);
    // The registers go back before the tail call, since f_0600E63A returns directly to this
    // routine's caller.
    const u32 shadow = ld32(obj + f::kRecords);
    restore(ctx, 11);
    c.tail_call(p_stv::f_0600E63A, shadow, 0);
}

void f_060E206A(SH2Context& ctx) {
    enter(ctx, r_060E206A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E206A.address};
    save(ctx, 12);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 phase = ld8(obj + f::kPhase);
    if (phase == 0) {
        st8(obj + f::kKind, kKindDebris);
        c.call(f_060E08D2, kAtDebrisDefaults, obj + f::kRecord);
        // The added 1 keeps the period between 1 and 4, never zero.
        const u32 period = (c.random(kAtPeriod) & 3) + 1;
        const u32 list = ld32(kDebrisPatternLists + 4 * (ld16(obj + f::kIndex) & 3));
        c.call(p_stv::f_060142F2, kAtCycle, obj + f::kRecord, list, 16, period);
        const u32 parent = ld32(obj + 8);
        // The x, y and z longs lie 4 bytes apart. Each velocity starts as the distance from the
        // parent, so the debris flies away from it: x at 0x50000 with the parent at 0x30000 gives
        // 0x20000. All three must be filled before f_06004174 works on them with 1 and 4.
        for (u32 i = 0; i < 12; i += 4)
            st32(obj + d::kVelocity + i, ld32(obj + f::kX + i) - ld32(parent + f::kX + i));
        c.call(p_stv::f_06004174, kAtQuarter, obj + d::kVelocity, 1, 4);
        st32(obj + d::kXStep, kDebrisXStep);
        const u32 shadow = c.call(p_stv::f_0601562A, kAtDebrisReserve, obj, 1);
        if (shadow != 0) {
            c.call(f_060E08D2, kAtDebrisShadowDefaults, shadow);
            st16(shadow + kRecordColour, kShadowColour);
        } else {
            st8(obj + f::kKind, 0);
        }
        st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
    } else if (phase == 1) {
        c.call(p_stv::f_0601432E, kAtCycleStep, obj + f::kRecord);
        c.call(p_stv::f_06014FFA, kAtSlowDown, obj + f::kRecord);
        // These changes come before the move at the end, so they count in the same call. By itself
        // the step adds up to 0x10000 after 32 calls.
        st32(obj + d::kYVelocity, ld32(obj + d::kYVelocity) + kFallStep);
        st32(obj + d::kZVelocity, ld32(obj + d::kZVelocity) - kFallStep);
        const u32 plane = ld32(ld32(p_stv::kSecondFrameEntry) + kLinkedEntryZ);
        // The z tested is the one left by the previous call's move. The comparison is signed and
        // strict, so debris exactly on the plane goes on for another call.
        if (i32(plane) > i32(ld32(obj + f::kZ))) {
            c.call(p_stv::f_06015792, kAtDebrisRelease, obj);
            c.call(p_stv::f_06005F68, kAtDebrisHandOver, p_stv::family_entry::kLandingHandler, obj);
            // The kind byte is left alone, so the slot stays in use, and phase 0 lets the new
            // handler begin at its first step. Nothing is drawn in this call.
            st16(obj + d::kImpactSize, kImpactSize);
            st16(obj + d::kImpactFlags, 0);
            st8(obj + f::kPhase, 0);
            restore(ctx, 12);
            return rts(ctx);
        }
        // Here the slot is freed outright, unlike on landing, and the shadow record is given back
        // first.
        if (c.call(p_stv::f_06014634, kAtOffScreen, obj) == 0xFFFFFFFF) {
            c.call(p_stv::f_06015792, kAtOffRelease, obj);
            st8(obj + f::kKind, 0);
            restore(ctx, 12);
            return rts(ctx);
        }
    }
    c.call(p_stv::f_06014380, kAtDebrisMove, obj);
    draw_with_shadow(c, obj, kAtDebrisDraw, kAtDebrisDraw + 0x0E);
    const u32 shadow = ld32(obj + f::kRecords);
    restore(ctx, 12);
    c.tail_call(p_stv::f_0600E63A, shadow, 0);
}
} // namespace p_arcade_5
