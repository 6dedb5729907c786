// The large object's attack phases: the part attack, roaming with its part
// commands, the wind-up and charge, the dash and its return, and the long
// attack that ends in the defeat exit.
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/arcade_3/large_object.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_3::large_object {

namespace {
namespace l = large;
using p_stv::kGameProgress;
constexpr u32 kNearCore = 16, kDashArrival = 8;
// As 16.16 values the bases are -128 and 128, the random spread is just under 32 and kDashLeft is
// -16, so a dash aims within about 16 units either side of its base.
constexpr u32 kLeftBase = 0xFF800000, kRightBase = 0x00800000, kDashSpreadX = 0x001FFF00,
              kDashLeft = 0xFFF00000;
constexpr u32 kDashRow = 0x00300000, kDashSpreadY = 0x001F0000;
constexpr u32 kPeakLow = 0x00080000, kPeakHigh = 0x000C0000, kLeastSpeed = 0x00010000;
constexpr u32 kReturnY = u32(-500), kReturnBrake = 0x200, kReturnAccel = 0x300, kReturnSpeed = 0x400;
constexpr u32 kReturnedY = 0xFF800000;
constexpr u32 kQuickFire = 0xFFFE, kCoreDestroy = 1, kLongAttackOver = 3, kFireWindow = 100;

u32 rank_row() {
    // One table row covers 32 steps of progress: 70 gives row 2, which is byte offset 4 in a table
    // of words.
    return ld32(kGameProgress) >> 5;
}

// The end of the roaming and of the charge: commands withdrawn, a wait, phase 3.
void back_to_wait(const Calls& c, u32 s, u32 at) {
    c.call(f_060E39A8, at, s);
    st16(s + l::kPhaseTimer, interp(c, at + 0x0A, 60, 30));
    st8(s + l::kPhase, 3);
    st16(s + l::kBaseCommand, 0);
}
} // namespace

Next part_attack(const Calls& c, u32 s) {
    c.call(f_060E3064, 0x24A, s);
    // 0xFFFFFFFF means the attack is still running, so the object keeps moving. Other results end
    // it and start a new wait.
    if (c.call(f_060E366C, 0x24E, s) == 0xFFFFFFFF) {
        move_with_redecision(c, s, 0x258);
    } else {
        st16(s + l::kPhaseTimer, interp(c, 0x282, 60, 20));
        st8(s + l::kPhase, 3);
    }
    return Next::tail;
}

Next roaming(const Calls& c, u32 s) {
    c.call(f_060E3064, 0x29C, s);
    const u32 t0 = ld16(s + l::kPhaseTimer);
    st16(s + l::kPhaseTimer, t0 - 1);
    if (t0 == 0) {
        back_to_wait(c, s, 0x2AC);
        return Next::tail;
    }
    move_with_redecision(c, s, 0x2C4);
    // Read again after the move, so the marks are compared with the count already lowered this
    // frame. At or above the high mark the base command is 3; below it is 4, and the gun command
    // is renewed only while the low mark is still met.
    const u32 t = ld16(s + l::kPhaseTimer);
    const u32 row = rank_row();
    if (t >= ld16(kRoamHighMarks + 2 * row)) {
        st16(s + l::kBaseCommand, 3);
    } else {
        st16(s + l::kBaseCommand, 4);
        if (t >= ld16(kRoamLowMarks + 2 * row)) st16(s + l::kGunCommand, 0xFFFF);
    }
    return Next::tail;
}

namespace {
// The body of the wind-up and the charge: turn, then step on toward the leg's
// target or brake within reach of the centre.
void charge_body(const Calls& c, u32 s) {
    c.call(f_060E3064, 0x364, s);
    if (c.call(p_stv::f_06004524, 0x370, s + l::kX, s + l::kAccelX) >= kNearCore)
        c.call(p_stv::f_06015404, 0x380, s + l::kRecord);
    else
        c.call(p_stv::f_060150DE, 0x38A, s + l::kRecord);
}
} // namespace

Next wind_up(const Calls& c, u32 s) {
    const u32 t = ld16(s + l::kPhaseTimer);
    st16(s + l::kPhaseTimer, t - 1);
    if (t == 0) {
        st8(s + l::kPhase, 7);
        st16(s + l::kPhaseTimer, interp(c, 0x346, 150, 220));
        return charge(c, s);
    }
    // True for t from 20 down to 1, the last 20 frames before the charge. The frame with t at 0
    // has already left through charge, which runs the shared body itself, so the body runs once a
    // frame.
    if (((t - 1) & 0xFFFF) < 20) st16(s + l::kBaseCommand, 1);
    charge_body(c, s);
    return Next::tail;
}

Next charge(const Calls& c, u32 s) {
    charge_body(c, s);
    // Both ways in arrive with phase 7, so this only fails if a call in the body changed the
    // phase; the timer is then left alone and the new phase is not overwritten with 3.
    if (ld8(s + l::kPhase) == 7) {
        const u32 t = ld16(s + l::kPhaseTimer);
        st16(s + l::kPhaseTimer, t - 1);
        if (t == 0) back_to_wait(c, s, 0x3B0);
    }
    return Next::tail;
}

Next dash_aim(const Calls& c, u32 s) {
    const u32 ship = c.call(p_stv::f_06027C96, 0x3E4, s);
    u32 base = ld32(s + l::kX);
    // The aim is on the side opposite the ship: a ship at positive x gives about -144 to -112,
    // otherwise 112 to 144. With no ship the object's own x is the base. The row is 48 to 79 whole
    // units.
    if (ship != 0) base = i32(ld32(ship + l::kX)) > 0 ? kLeftBase : kRightBase;
    st32(s + l::kAccelX, base + (c.random(0x404) & kDashSpreadX) + kDashLeft);
    st32(s + l::kAccelY, kDashRow + (c.random(0x414) & kDashSpreadY));
    c.call(p_stv::f_06014C52, 0x428, s + l::kRecord, s + l::kAccelX);
    st8(s + l::kPhase, 9);
    return dash(c, s);
}

Next dash(const Calls& c, u32 s) {
    c.call(f_060E3064, 0x438, s);
    const u32 peak = c.call(p_stv::f_06027C14, 0x444, kPeakLow, kPeakHigh);
    const u32 d = c.call(p_stv::f_06014DA0, 0x456, s + l::kRecord, s + l::kAccelX, peak, kLeastSpeed);
    // Only the low 16 bits of the result are compared. Until arrival the acceleration fields hold
    // the aim point, so the real accelerations may be stored only now, after the last step that
    // reads it.
    if ((d & 0xFFFF) < kDashArrival) {
        st32(p_stv::kCameraMode, 0);
        st8(s + l::kPhase, 10);
        st16(s + l::kTargetY, kReturnY);
        // The whole part of the current x becomes the target, so the return heads straight up
        // toward -500.
        st16(s + l::kTargetX, ld16(s + l::kX));
        st32(s + l::kAccelX, kReturnBrake);
        st32(s + l::kAccelY, kReturnAccel);
        st16(s + l::kSpeedLimit, kReturnSpeed);
        c.call(f_060E3932, 0x48A, s);
    }
    return Next::tail;
}

Next dash_return(const Calls& c, u32 s) {
    c.call(f_060E3064, 0x4E2, s);
    // 0xFF800000 is -128, so the next wait is set up long before the -500 target is reached. The
    // movement below still runs on that frame.
    if (i32(ld32(s + l::kY)) < i32(kReturnedY)) {
        st16(s + l::kPhaseTimer, interp(c, 0x4F6, 20, 10));
        st8(s + l::kPhase, 3);
    }
    c.call(p_stv::f_06014FFA, 0x504, s + l::kRecord);
    c.call(p_stv::f_06015288, 0x50C, s + l::kRecord);
    return Next::tail;
}

Next long_attack(const Calls& c, u32 s) {
    c.call(f_060E3064, 0x50C + 0x0C, s);
    if (c.call(f_060E366C, 0x520, s) == 0xFFFFFFFF) {
        // The operands go in r1 and r0 and the result comes back in r0. When its low two bits are
        // both clear the core fire word is 0, otherwise 0xFFFE.
        c.ctx.r[1] = lds16(s + l::kFightFrames);
        c.ctx.r[0] = kFireWindow;
        branch_poll(c.ctx, c.tm);
        call(c.ctx, p_stv::f_06053098, kHandler + 0x530);
        st16(kCoreFire, (c.ctx.r[0] & 3) == 0 ? 0 : kQuickFire);
        move_with_redecision(c, s, 0x540);
    } else {
        st16(kCoreFire, kCoreDestroy);
        // Phase 13 starts the defeat exit on the next frame; this frame still ends with the normal
        // tail.
        st8(s + l::kPhase, 13);
        st16(kAttackCycle, kLongAttackOver);
    }
    return Next::tail;
}

} // namespace p_arcade_3::large_object
