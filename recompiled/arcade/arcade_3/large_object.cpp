// The stage 4 large object: its set-up with its parts, its descent and tilt,
// the wait in which it chooses each attack, its two exits (beaten, or timed
// out) and the frame tail that leans, moves, draws and trails it.
#include "recompiled/arcade/arcade_3/large_object.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_arcade_3 {

// The handler's blocks run up to the next entry: the span ends before it.
Routine r_060E3CA4{module, 0x060E3CA4, f_060E3CA4, 951};

namespace large_object {
namespace {
namespace l = large;
using p_stv::kGameFlags;
// Positions are 16.16 fixed point in big-endian memory: 0xFE700000 is -400 whole units, and a
// 16-bit read at the same field gives just that whole part, 0xFE70. Targets such as kDefeatY are
// plain 16-bit whole units, so the two can be compared without a shift.
constexpr u32 kLargeKind = 127, kSizeByte = 120, kFlags = 0xA0, kStartY = 0xFE700000, kColour = 0x700;
constexpr u32 kShape = 9, kWeightValue = 0x7000, kFirstTrail = 10, kEntryDistance = 0x000A0000;
constexpr u32 kLinkedEntry = 4, kEntrySpeed = 0x180, kFirstPartSlot = 232, kPartSlots = 24;
constexpr u32 kRecordBytes = 96, kRunFlags = 0x8080, kFirstLegTimer = 120;
constexpr u32 kArrivalSound = 65, kTilt = 0x2000, kBrakeFrames = 70, kDrift = 64;
constexpr u32 kExitBrake = 0x300, kExitAccel = 0x200, kExitSpeed = 0x300;
constexpr u32 kDefeatY = u32(-500), kEscapeY = 1000, kOutOfSight = 0x01F40000, kTimeOutFrames = 240;
constexpr u32 kFadeFrame = 30, kSelectorFrame = 100, kLastFrame = 1;
constexpr u32 kSelectorAway = 1, kSelectorAfter = 2, kFightOver = 0x20;
constexpr u32 kStillLean = 0x1000, kStraighten = 0x80, kLeanLimit = 0x800, kLeanStep = 48;
constexpr u32 kTrailFirstSlot = 320, kTrailSlots = 64;
constexpr u32 kTrailHeading = 0x8000, kTrailSpeed = 0x300, kTrailWord112 = 0x100;

Next set_up(const Calls& c, u32 s) {
    SH2Context& ctx = c.ctx;
    st8(s + l::kKind, kLargeKind);
    // A zero result abandons the set-up: the kind byte goes back to 0 and Next::done keeps the
    // frame tail and the trail step off a slot that was never filled in.
    if (c.call(p_stv::f_0601562A, 0x6A, s, 1) == 0) {
        st8(s + l::kKind, 0);
        return Next::done;
    }
    c.call(p_stv::f_06027B5C, 0x7C, s, kLargeHitPoints);
    c.call(p_stv::f_06027A44, 0x82, s);
    st8(s + l::kRecord, kSizeByte);
    st16(s + l::kDrawFlags, kFlags);
    st32(s + l::kZ, 0);
    st32(s + l::kX, 0);
    st32(s + l::kY, kStartY);
    st32(s + l::kSpriteTable, kStageSprites);
    st16(s + l::kPattern20, 1);
    st16(s + l::kColour, kColour);
    st16(s + l::kSavedColour, kColour);
    st16(s + l::kPartScale, 0x100);
    st16(s + l::kHeading, 0);
    st16(s + l::kHitShape, kShape);
    st8(s + l::kHitEntry, 0);
    st8(s + l::kHitters, 0);
    st16(s + l::kWeight, kWeightValue);
    st8(s + l::kTrailCount, kFirstTrail);
    st32(s + l::kDepthOffset, kEntryDistance);
    st16(s + l::kFightFrames, 0);
    st16(s + l::kFightStage, 0);
    st16(s + l::kLostParts, 0);
    st16(s + l::kLegTimer, 0);
    st16(kLargeReport, 0);
    c.call(p_stv::f_060136A4, 0xE6, s, kLinkedEntry);
    c.call(f_060E32F6, 0xEC, s);
    st16(s + l::kSpeedLimit, kEntrySpeed);
    // The fifth argument travels on the stack because r4 to r7 already hold the first four. The
    // caller removes it, so the add to r15 must match this push or the registers popped at the end
    // would be the wrong ones.
    push(ctx, kPartSlots);
    c.call(p_stv::f_0602F2C4, 0x100, s, kLargePartList, 0, kFirstPartSlot);
    ctx.r[15] += 4;
    const u32 record = ld32(s + l::kRun);
    // This helper takes its operands in r0, r1 and r2 instead of r4 upward, so they are loaded by
    // hand. The flags word at record + 6 lies inside the 96-byte block handed over, which is why
    // it is written after the call.
    ctx.r[0] = kRecordBytes;
    ctx.r[1] = record;
    ctx.r[2] = s + l::kRecord;
    branch_poll(ctx, c.tm);
    call(ctx, p_stv::f_060533DC, kHandler + 0x10E);
    st16(record + 6, kRunFlags);
    st16(s + l::kLegTimer, kFirstLegTimer);
    for (u32 field : {l::kGunCommand, l::kSideCommand, l::kFightFrames, l::kPattern, l::kBaseCommand})
        st16(s + field, 0);
    st16(kAttackCycle, 0);
    c.call(f_060E39A8, 0x13A, s);
    for (u32 field : {l::kAimAngle, l::kAimTarget, l::kPitch, l::kPitchRate})
        st16(s + field, 0);
    st8(s + l::kPhase, 1);
    return Next::tail;
}

Next descend(const Calls& c, u32 s) {
    c.call(p_stv::f_06015404, 0x15C, s + l::kRecord);
    // Both sides are signed whole units. The object starts at -400 and y grows on the way down, so
    // the phase ends on the first frame its whole part is strictly past the target. A new leg is
    // then drawn for the phases that follow.
    if (i32(lds16(s + l::kY)) > i32(lds16(s + l::kTargetY))) {
        c.call(f_060E32F6, 0x16C, s);
        c.call(p_stv::f_06011B44, 0x174, kArrivalSound);
        st8(s + l::kPhase, 2);
    }
    return Next::tail;
}

Next tilt(const Calls& c, u32 s) {
    c.call(p_stv::f_06015404, 0x1CC, s + l::kRecord);
    // The rate grows by 2 a frame and is added to the pitch, so from zero n frames give n(n+1).
    // After 90 frames the pitch is 8190, still under 0x2000 (8192); the 91st gives 8372, which is
    // cut back to 0x2000 and ends the phase.
    st16(s + l::kPitchRate, ld16(s + l::kPitchRate) + 2);
    st16(s + l::kPitch, ld16(s + l::kPitch) + ld16(s + l::kPitchRate));
    if (i32(lds16(s + l::kPitch)) > i32(kTilt)) {
        st16(s + l::kPitch, kTilt);
        c.call(p_stv::f_06014E84, 0x1F2, s, kBrakeFrames);
        st16(s + l::kPhaseTimer, interp(c, 0x1FE, 90, 20));
        st8(s + l::kPhase, 3);
    }
    return Next::tail;
}

Next wait(const Calls& c, u32 s) {
    // The count is tested before the decrement, so a timer of n gives n drifting frames and the
    // choice falls on the next one. By then the field has wrapped to 0xFFFF.
    const u32 t = ld16(s + l::kPhaseTimer);
    st16(s + l::kPhaseTimer, t - 1);
    if (t != 0) {
        // Rewritten each frame because this pair of fields is shared: a leg stores its
        // accelerations here, while the dash keeps its aim point in them.
        st32(s + l::kAccelX, kDrift);
        st32(s + l::kAccelY, kDrift);
        c.call(p_stv::f_060150DE, 0x22A, s + l::kRecord);
    } else if (c.call(f_060E39BE, 0x236, s) == 0) {
        c.call(f_060E3542, 0x240, s);
    }
    return Next::tail;
}

void removal(const Calls& c, u32 s) {
    st8(s + l::kKind, 0);
    st32(p_stv::kCameraMode, kSelectorAfter);
    c.call(p_stv::f_06005CD8, 0x34A, 0x06012CCC, 0, 7);
    // The flag is ORed in so that the other bits of the game flags survive.
    st16(kGameFlags, ld16(kGameFlags) | kFightOver);
}

bool out_of_sight(const Calls& c, u32 s, u32 at) {
    // 0x01F40000 is 500 whole units. The comparison is unsigned and strict, so exactly 500 still
    // counts as in sight.
    return c.call(p_stv::f_0605376C, at, ld32(s + l::kY)) > kOutOfSight;
}

Next defeat_exit(const Calls& c, u32 s) {
    // Tested before the movement, so the slot is released on the frame after the one that carried
    // it out. Returning done then keeps the released slot from being moved or drawn by the tail.
    if (out_of_sight(c, s, 0x58A)) {
        c.call(p_stv::f_0603764A, 0x598, 0xFFFFFFFF);
        removal(c, s);
        return Next::done;
    }
    c.call(p_stv::f_06014FFA, 0x5A6, s + l::kRecord);
    c.call(p_stv::f_06015288, 0x5AE, s + l::kRecord);
    return Next::tail;
}

Next defeat_start(const Calls& c, u32 s) {
    // Phase 16 is stored first so that these exit values are set once; later frames go straight to
    // defeat_exit. The report word tells the outcomes apart: 0 from the set-up, 1 here and 0xFFFF
    // for the escape.
    st8(s + l::kPhase, 16);
    st16(s + l::kTargetY, kDefeatY);
    st16(s + l::kTargetX, 0);
    st32(s + l::kAccelX, kExitBrake);
    st32(s + l::kAccelY, kExitAccel);
    st16(s + l::kSpeedLimit, kExitSpeed);
    st16(kLargeReport, 1);
    return defeat_exit(c, s);
}

Next escape(const Calls& c, u32 s) {
    // escape_start loads 240 and calls this in the same frame, so the values seen run 240, 239 and
    // so on down to 1, where the object is removed even if it is still in sight.
    const u32 left = lds16(s + l::kLegTimer);
    st16(s + l::kLegTimer, left - 1);
    if (left == kLastFrame) {
        removal(c, s);
        return Next::done;
    }
    if (left == kFadeFrame) {
        // A zero result puts the timer back to 30 over the 29 just stored, so the same call is
        // tried again next frame. Until it succeeds the countdown stays here, and only leaving
        // sight can end the phase.
        if (c.call(p_stv::f_06005CD8, 0x638, 0x06012FB8, 0, 7) == 0) st16(s + l::kLegTimer, kFadeFrame);
    } else if (left == kSelectorFrame) {
        st32(p_stv::kCameraMode, kSelectorAway);
    }
    if (out_of_sight(c, s, 0x65C)) {
        removal(c, s);
        return Next::done;
    }
    // The mirror of the tilt, with a rate growing by 3 from the zero set in escape_start. From
    // 0x2000, 73 frames take off 8103 and the 74th brings the total to 8325, so the pitch goes
    // negative and is held at 0 from then on.
    st16(s + l::kPitchRate, ld16(s + l::kPitchRate) + 3);
    st16(s + l::kPitch, ld16(s + l::kPitch) - ld16(s + l::kPitchRate));
    if (i16(ld16(s + l::kPitch)) < 0) st16(s + l::kPitch, 0);
    c.call(p_stv::f_06014FFA, 0x690, s + l::kRecord);
    c.call(p_stv::f_06015288, 0x698, s + l::kRecord);
    return Next::tail;
}

Next escape_start(const Calls& c, u32 s) {
    c.call(p_stv::f_0601AEF0, 0x5E8, s);
    st32(s + l::kAccelX, kExitBrake);
    st32(s + l::kAccelY, kExitAccel);
    st16(s + l::kPitchRate, 0);
    st16(s + l::kSpeedLimit, kExitSpeed);
    st16(s + l::kTargetY, kEscapeY);
    st16(s + l::kLegTimer, kTimeOutFrames);
    st8(s + l::kPhase, 14);
    c.call(p_stv::f_0603764A, 0x612, 0);
    st16(kLargeReport, 0xFFFF);
    return escape(c, s);
}

// A phase number written by a handler normally takes effect next frame. Four hand-overs run the
// next body at once: 6 to 7 when its timer ends, 8 to 9, 13 to 16 and 15 to 14.
Next run_phase(const Calls& c, u32 s, u32 phase) {
    switch (phase) {
    case 0:
        return set_up(c, s);
    case 1:
        return descend(c, s);
    case 2:
        return tilt(c, s);
    case 3:
        return wait(c, s);
    case 4:
        return part_attack(c, s);
    case 5:
        return roaming(c, s);
    case 6:
        return wind_up(c, s);
    case 7:
        return charge(c, s);
    case 8:
        return dash_aim(c, s);
    case 9:
        return dash(c, s);
    case 10:
        return dash_return(c, s);
    case 11:
        return long_attack(c, s);
    case 13:
        return defeat_start(c, s);
    case 14:
        return escape(c, s);
    case 15:
        return escape_start(c, s);
    case 16:
        return defeat_exit(c, s);
    default:
        return Next::tail; // phase 12, which nothing writes, and 17 up
    }
}

void frame_tail(const Calls& c, u32 s) {
    st16(s + l::kFightFrames, ld16(s + l::kFightFrames) + 1);
    const u32 vx = ld32(s + l::kVelocityX);
    if (c.call(p_stv::f_0605376C, 0x6B8, vx) < kStillLean) {
        c.call(p_stv::f_06028038, 0x6C8, s + l::kHeading, 0, kStraighten);
    } else {
        // The lean follows the horizontal speed: 0x8000 (half a unit) gives 0x400, and from
        // 0x10000 up it stays at the 0x800 limit. The sign extension keeps 16 bits, enough for
        // speeds below 16 units. Leaning moves by 48 a frame, straightening by the faster 0x80.
        const u32 lean = c.call(p_stv::f_06027B02, 0x6D8, exts16(u32(i32(vx) >> 5)), kLeanLimit);
        c.call(p_stv::f_06028038, 0x6E4, s + l::kHeading, lean, kLeanStep);
    }
    c.call(p_stv::f_06014428, 0x6EC, s);
    c.call(p_stv::f_060136F0, 0x6F2, s);
    c.call(p_stv::f_0600ECAA, 0x6FA, s + l::kRecord);
}

// The trail step: every few frames one trail object behind the large object.
void trail_step(const Calls& c, u32 s) {
    const u32 left = ld8(s + l::kTrailCount);
    st8(s + l::kTrailCount, left - 1);
    if (left != 0) return;
    const u32 trail =
        c.call(p_stv::f_0602826E, 0x702, s + l::kRecord, kLargeTrail, kTrailFirstSlot, kTrailSlots);
    if (trail != 0) {
        st16(trail + 94, kTrailHeading);
        st16(trail + 88, kTrailSpeed);
        st16(trail + 112, kTrailWord112);
    }
    // Reloaded whether or not a trail slot was found, which also replaces the 0xFF left by the
    // decrement. The value is 3 to 7 and the step acts on reading 0, so attempts come 4 to 8 runs
    // apart.
    st8(s + l::kTrailCount, 3 + c.unsigned_remainder(c.random(0x722), 5, 0x72A));
}
} // namespace

u32 interp(const Calls& c, u32 at, u32 a, u32 b) {
    return c.call(p_stv::f_06027BEC, at, a, b);
}

// Three phases contain this same sequence, so the later return offsets are derived from the first:
// 0x258 leads to 0x260 and 0x26C. The leg timer only counts on frames without an arrival, and one
// call at most picks a new leg.
void move_with_redecision(const Calls& c, u32 s, u32 at) {
    if (c.call(p_stv::f_06015404, at, s + l::kRecord) == 0) {
        c.call(f_060E3542, at + 0x08, s);
        return;
    }
    const u32 left = lds16(s + l::kLegTimer);
    st16(s + l::kLegTimer, left - 1);
    if (left == 0) c.call(f_060E3542, at + 0x14, s);
}

} // namespace large_object

void f_060E3CA4(SH2Context& ctx) {
    using namespace large_object;
    enter(ctx, r_060E3CA4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E3CA4.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 phase = ld8(s + large::kPhase);
    const bool tail = phase >= 17 || run_phase(c, s, phase) == Next::tail;
    if (tail) frame_tail(c, s);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    if (tail) {
        // The trail step is entered by a jump and returns to the caller.
        const u32 back = ctx.pr;
        // The saved registers are already restored here, so r14 no longer holds the slot and the
        // local s is used instead. The return address is kept on the stack because the calls in
        // the trail step overwrite pr, which rts needs.
        push(ctx, back);
        ctx.r[4] = s;
        trail_step(c, s);
        ctx.pr = pop(ctx);
        ctx.r[4] = s;
    }
    rts(ctx);
}

} // namespace p_arcade_3
