// The two-form large enemy's flight: one step of the pattern its movement
// state selects (choose a target, approach, hunt, second-form wander, hover,
// sink, leave), the attack and volley requests and the leaving flag it
// raises, the side parts drawn against its sideways motion, and its heading
// handed to the records of its run. Every call ends in the side-piece tilt.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Moves the enemy one step by the low ten bits of its state word. The entry routine dispatches to
// one handler, which adjusts the velocity, applies it and may write a new state for the next
// frame; tail() then runs whatever the state was. State 0 must come before the approach and the
// hunt, because it stores the target they aim at. The state word also carries the attack bits and
// the flag word the volley bits, both used by the attack routine, so changes here are masked to
// leave the other bits alone.
Routine r_060EA6EC{module, 0x060EA6EC, f_060EA6EC, 2112};

namespace {
using namespace l_slot;

constexpr u32 kTarget = 0x08;
constexpr u32 kState = 0x70; // bits 0-9 the state, 0x0800 arrival, 0x1000 attack request
constexpr u32 kTimer = 0x72; // signed
constexpr u32 kFlagWord = 0x74;
constexpr u32 kTargetX = 0x34;
constexpr u32 kTargetY = 0x38;
constexpr u32 kRecordX = 0x24;
constexpr u32 kRecordAngle = 0x4E;

constexpr u32 kAttack = 0x1000;
constexpr u32 kArrival = 0x0800;
constexpr u32 kVolleys = 0x1000;
constexpr u32 kLeaving = 0x8000;
// Both bits must be set, so tests compare with the whole mask; 0x100 or 0x200 alone is a different
// state.
constexpr u32 kSecondForm = 0x0300;
constexpr u32 kGatherKind = 0xCB;

constexpr u32 kStep = 0x1999;  // 0.1
constexpr u32 kNudge = 0x4CCC; // 0.3
constexpr u32 kDepthStep = 0x2666;
constexpr u32 kApproachSpeed = 768;
constexpr u32 kLimitSlow = 0x00028000;
constexpr u32 kLimitSide = 0x00040000;
constexpr u32 kLimitFast = 0x00060000;
constexpr u32 kLineUp = 0x00380000;
constexpr i32 kApproachBound = 0x00640000;
constexpr i32 kWanderBound = 0x012C0000;
constexpr i32 kLowest = i32(0xFF7E0000);     // -130.0
constexpr i32 kHighest = i32(0xFFD80000);    // -40.0
constexpr i32 kOffHighest = i32(0xFFD00000); // -48.0
constexpr u32 kApproachHeight = 0xFFE40000;  // -28.0
constexpr u32 kHoverHeight = 0xFF860000;     // -122.0
constexpr u32 kNear = 0x00800000;            // 128.0
constexpr u32 kFar = 0xFF800000;             // -128.0
constexpr i32 kOne = 0x00010000;

namespace at {
constexpr u32 kChoose = 0x6A;
constexpr u32 kApproachHeading = 0x9A;
constexpr u32 kApproachSteer = 0xD6;
constexpr u32 kApproachVector = 0xE8;
constexpr u32 kApproachMove = 0x122;
constexpr u32 kHuntHeading = 0x148;
constexpr u32 kHuntScreen = 0x154;
constexpr u32 kStopX = 0x168;
constexpr u32 kStopY = 0x174;
constexpr u32 kRetarget = 0x17C;
constexpr u32 kLength = 0x196;
constexpr u32 kLengthAgain = 0x1A4;
constexpr u32 kKeepDistance = 0x1C6;
constexpr u32 kLineUpTest = 0x1EE;
constexpr u32 kHuntLimit = 0x25A;
constexpr u32 kHuntMove = 0x262;
constexpr u32 kDriftRandom = 0x2B2;
constexpr u32 kDriftRandom2 = 0x2BE;
constexpr u32 kWanderLimitX = 0x2E2;
constexpr u32 kWanderLimitY = 0x2EE;
constexpr u32 kWanderMove = 0x2F6;
constexpr u32 kCountFive = 0x33A;
constexpr u32 kCountThree = 0x366;
constexpr u32 kHighMove = 0x37A;
constexpr u32 kSink = 0x3C0;
constexpr u32 kSinkMove = 0x3C8;
constexpr u32 kLeaveDepth = 0x3FA;
constexpr u32 kLeaveDepthMove = 0x402;
constexpr u32 kSideLimit = 0x42A;
constexpr u32 kUpLimit = 0x43A;
constexpr u32 kLeaveMove = 0x442;
constexpr u32 kRiseLimit = 0x45A;
constexpr u32 kRiseMove = 0x462;
constexpr u32 kHoverDepth = 0x4A2;
constexpr u32 kHoverRandom = 0x4BA;
constexpr u32 kHoverMove = 0x4FE;
constexpr u32 kWanderRandom = 0x52C;
constexpr u32 kWanderRandom2 = 0x54A;
constexpr u32 kRecordStep = 0x586;
constexpr u32 kRecordDraw = 0x592;
constexpr u32 kPart1 = 0x5C4;
constexpr u32 kPart2 = 0x5DA;
} // namespace at

struct Mover {
    const OverlayCode& c;
    u32 s;

    i32 x() const { return i32(ld32(s + kX)); }
    i32 y() const { return i32(ld32(s + kY)); }
    u32 target() const { return ld32(s + kTarget); }
    u32 state() const { return ld16(s + kState); }
    void set_state(u32 v) const { st16(s + kState, v); }
    // Only adds bits, because the attack routine keeps its volley progress (0x0E00) in the same
    // word.
    void flag(u32 bits) const { st16(s + kFlagWord, ld16(s + kFlagWord) | bits); }
    i32 timer() const { return i32(lds16(s + kTimer)); }
    u32 record(u32 i) const { return ld32(s + kPieces) + kPieceBytes * i; }
    void add(u32 field, u32 v) const { st32(s + field, ld32(s + field) + v); }

    void move(u32 jsr) const {
        c.run(jsr - 2, jsr, 2);
        c.call(p_mnk::f_060163C2, jsr, s);
    }
    // Reads the field, passes it with the limit and writes the result back, so it belongs after
    // the frame's last change to that velocity and before move().
    u32 limited(u32 jsr, u32 field, u32 limit) const {
        c.run(jsr - 6, jsr, 4);
        const u32 v = c.call(p_mnk::f_0602AE54, jsr, ld32(s + field), limit);
        st32(s + field, v);
        return v;
    }
    // Direction from the enemy to its target. The result is shifted left by 8 to fill a 16-bit
    // angle, so 0x40 becomes 0x4000.
    u32 heading(u32 jsr) const {
        c.run(jsr - 0x10, jsr, 9);
        const u32 t = target();
        const u32 dx = ld32(t + kTargetX) - ld32(s + kX);
        const u32 dy = ld32(t + kTargetY) - ld32(s + kY);
        return c.call(p_mnk::f_060355B8, jsr, dx, dy) << 8;
    }
    // The count-down: true when the branch's exit test runs this frame.
    bool counted_out(u32 first) const {
        c.run(first, first + 8, 5);
        const u32 t = ld16(s + kTimer);
        if (t == 0) return true;
        c.run(first + 0x0A, first + 0x10, 4);
        st16(s + kTimer, t - 1);
        return ((t - 1) & 0xFFFF) == 0;
    }
    // Record 3 shows only while the enemy flies fast in +y.
    void fast_record(u32 first) const {
        c.run(first, first + 8, 5);
        // At exactly 1.0 or less the record is neither stepped nor drawn, so its animation pauses
        // until the next fast stretch.
        if (i32(ld32(s + kVelocityY)) <= kOne) return;
        c.run(at::kRecordStep - 4, at::kRecordStep, 3);
        c.call(p_mnk::f_0601612A, at::kRecordStep, record(3));
        c.run(at::kRecordStep + 4, at::kRecordDraw, 5);
        c.call(p_mnk::f_0600EC4C, at::kRecordDraw, record(3), 0x00020000);
    }
    // The vertical wander; true when it reached its random part.
    bool wander_vertically() const {
        c.run(0x520, 0x528, 5);
        if (y() <= kLowest) {
            c.run(0x560, 0x568, 5);
            add(kVelocityY, kStep);
            return false;
        }
        if (y() >= kHighest) {
            c.run(0x56A, 0x572, 5);
            add(kVelocityY, 0u - kStep);
            return false;
        }
        const u32 r1 = c.random(at::kWanderRandom);
        c.run(0x530, 0x536, 4);
        // Returns true although no push was made: the result tells hunt() that y was inside the
        // band, not that the velocity changed.
        if ((r1 & 15) >= 11) return true;
        c.run(0x538, 0x546, 7);
        if (i32(ld32(target() + kTargetY)) >= y()) {
            const u32 r2 = c.random(at::kWanderRandom2);
            c.run(0x54E, 0x556, 5);
            // With the target at or above the enemy's y value, 12 draws in 16 push up in y and 4
            // push down.
            add(kVelocityY, (r2 & 15) >= 4 ? kNudge : 0u - kNudge);
        } else {
            c.run(0x558, 0x55E, 4);
            add(kVelocityY, 0u - kNudge);
        }
        return true;
    }
    // The hover body shared by the hovering states.
    void hover() const {
        c.run(0x490, 0x4A2, 10);
        // Takes a sixteenth of the remaining distance to y = -122.0 as velocity, which slows down
        // as it gets near: at y = -58.0 this is -64.0 / 16 = -4.0.
        st32(s + kVelocityY, u32(i32(0u - ld32(s + kY) + kHoverHeight) >> 4));
        // Depth is brought toward 0 by a thirty-second of its size, so z = 64.0 gives a step of
        // 2.0. The sign is removed because the callee takes the target and a step size.
        const i32 step = i32(ld32(s + kZ)) >> 5;
        c.call(p_mnk::f_06045120, at::kHoverDepth, s + kZ, 0, u32(step < 0 ? -step : step));
        c.run(0x4A6, 0x4AE, 5);
        const u32 t = ld16(s + kTimer);
        // The comma expression counts down inside the test: the first branch runs only if time
        // remains after the decrement, the exit test on the frame it reaches 0 and on later ones.
        if (t != 0 && (c.run(0x4B0, 0x4B6, 4), st16(s + kTimer, t - 1), ((t - 1) & 0xFFFF) != 0)) {
            const u32 r = c.random(at::kHoverRandom);
            c.run(0x4BE, 0x4CC, 7);
            // One frame in 32 on average asks for an attack, and only above 30, since the attack
            // routine treats a timer below 30 as too late for a pair.
            if ((r & 31) == 0 && timer() > 30) set_state(state() | kAttack);
        } else {
            c.run(0x4CE, 0x4DC, 7);
            // The second form leaves even in the middle of an attack; otherwise the enemy waits
            // until the attack routine has dropped its request.
            if ((state() & kSecondForm) == kSecondForm || (state() & kAttack) == 0) {
                c.run(0x4DE, 0x4FA, 12);
                // Setting 0x3FF and then clearing bit 1 gives state 0x3FD, the near exit. The mask
                // also clears the attack request.
                set_state((state() | 0x3FF) & 0xEFFD);
                flag(kLeaving);
            }
        }
        move(at::kHoverMove);
    }
    bool none_gathering(u32 jsr) const {
        c.run(jsr - 0x10, jsr - 8, 5);
        // The search is made only while more than 120 is left on the timer; after that the state
        // stays as it is until the countdown ends.
        if (timer() <= 120) return false;
        c.run(jsr - 8, jsr, 4);
        return (c.call(p_mnk::f_0604EE18, jsr, kGatherKind, kEnemyFirstSlot, kEnemySlots) & 0xFF) == 0;
    }
    // The exit test of the low hover and the sink.
    void low_exit(u32 first) const {
        if (!counted_out(first)) return;
        c.run(first + 0x12, first + 0x1E, 7);
        if ((state() & kSecondForm) == kSecondForm || (state() & kAttack) == 0) {
            c.run(first + 0x20, first + 0x2E, 8);
            set_state(state() | 0x3FF);
            flag(kLeaving);
        }
    }

    void choose() const;
    void approach() const;
    void hunt() const;
    void second_wander() const;
    void hover_high() const;
    void hover_counted() const;
    void hover_low() const;
    void sink() const;
    void leave_near() const;
    void leave_side() const;
    void rise() const;
    void tail() const;
};

void Mover::choose() const {
    c.run(0x64, 0x6A, 4);
    st32(s + kTarget, c.call(p_mnk::f_0602AFB6, at::kChoose, s));
    c.run(0x6E, 0x86, 12);
    // Turns state 0 into 0x100, so the approach begins on the next frame with the target already
    // stored.
    set_state(state() | 0x100);
    flag(kVolleys);
}

void Mover::approach() const {
    SH2Context& ctx = c.ctx;
    const u32 h = heading(at::kApproachHeading);
    c.run(0x9E, 0xAA, 6);
    const i32 px = x();
    if (px > kApproachBound || px < -kApproachBound) {
        c.run(0xAC, 0xD6, 18);
        // Only the part beyond the 100.0 bound counts as distance: x = 120.0 gives 20.0 and x =
        // -130.0 gives 30.0.
        const u32 distance =
            px > kApproachBound ? u32(px) - u32(kApproachBound) : 0u - u32(px) - u32(kApproachBound);
        // The fifth and sixth arguments go on the stack in reverse order, and the 8 bytes must be
        // removed right after the call.
        push(ctx, 1);
        push(ctx, kStep);
        c.call(p_mnk::f_06045694, at::kApproachSteer, s + kVelocityX, h, 1, distance);
        ctx.r[15] += 8;
    } else {
        c.run(0xDC, 0xE8, 5);
        c.call(p_mnk::f_06045F14, at::kApproachVector, s + kVelocityX, h, kApproachSpeed);
    }
    c.run(0xEC, 0x100, 10);
    // One sixteenth of the way to y = -28.0. From y = -128.0 this gives 6.25; it falls below 1.0
    // once y is above -44.0, which ends the approach.
    const u32 vy = u32(i32(0u - ld32(s + kY) + kApproachHeight) >> 4);
    st32(s + kVelocityY, vy);
    if (i32(vy) < kOne) {
        c.run(0x102, 0x11E, 12);
        set_state(state() | kAttack | kArrival);
        // Adding 0x100 moves state 0x100 on to 0x200 without a carry into the bits above: 0x1900
        // becomes 0x1A00, so the attack and arrival bits just set survive.
        set_state(state() + 0x100);
    }
    move(at::kApproachMove);
    fast_record(0x126);
}

void Mover::hunt() const {
    SH2Context& ctx = c.ctx;
    const u32 h = heading(at::kHuntHeading);
    c.run(0x14C, 0x154, 4);
    const u32 off = c.call(p_mnk::f_0604EC70, at::kHuntScreen, s + kRecord, 0);
    c.run(0x158, 0x15C, 3);
    // While an attack runs, the enemy brakes by 0.1 per frame on both axes and picks its target
    // anew, instead of steering.
    if (off == 0 && (state() & kAttack) != 0) {
        c.run(0x15E, 0x168, 5);
        c.call(p_mnk::f_06045120, at::kStopX, s + kVelocityX, 0, kStep);
        c.run(0x16C, 0x174, 4);
        c.call(p_mnk::f_06045120, at::kStopY, s + kVelocityY, 0, kStep);
        c.run(0x178, 0x17C, 3);
        st32(s + kTarget, c.call(p_mnk::f_0602AFB6, at::kRetarget, s));
    } else if (off == 0) {
        c.run(0x180, 0x196, 10);
        const u32 t = target();
        const u32 dx = ld32(s + kX) - ld32(t + kTargetX);
        const u32 dy = ld32(s + kY) - ld32(t + kTargetY);
        const u32 first = c.call(p_mnk::f_0604E324, at::kLength, dx, dy);
        c.run(0x19A, 0x1A4, 5);
        u32 d = c.call(p_mnk::f_0604E324, at::kLengthAgain, dx, dy);
        c.run(0x1A8, 0x1B0, 4);
        // The sign is taken from the first result and applied to the second, so the steering call
        // gets a distance without sign.
        if (i32(first) < 0) d = 0u - d;
        c.run(0x1B2, 0x1C6, 10);
        push(ctx, 4);
        push(ctx, kStep);
        c.call(p_mnk::f_06045694, at::kKeepDistance, s + kVelocityX, h, 32, d);
        ctx.r[15] += 8;
        if (wander_vertically()) {
            c.run(0x1CA, 0x1EE, 18);
            // Overwrites the three position words of record 1 with the enemy's own position, as
            // the line-up test reads its start point from there.
            const u32 probe = record(1) + kRecordX;
            st32(probe, ld32(s + kX));
            st32(probe + 4, ld32(s + kY));
            st32(probe + 8, ld32(s + kZ));
            const u32 lined = c.call(p_mnk::f_06048760, at::kLineUpTest, probe, target() + kTargetX, kLineUp);
            c.run(0x1F2, 0x200, 7);
            // The attack needs both a lined-up target and more than 30 left on the timer. It is
            // considered only when wander_vertically() found y inside its band.
            if ((lined & 1) != 0 && timer() > 30) set_state(state() | kAttack);
        }
    } else {
        c.run(0x202, 0x214, 10);
        // Cancels the request. The attack routine returns at once without it, so its pair and
        // volley bits stay frozen until a new request.
        set_state(state() & 0xEFFF);
        // Pulls back toward x = 0 by 0.1 per frame, with x = 0 itself treated as the positive
        // side.
        add(kVelocityX, x() >= 0 ? 0u - kStep : kStep);
        c.run(0x216, 0x222, 6);
        if (y() <= kLowest) {
            add(kVelocityY, kStep);
        } else if (c.run(0x224, 0x22C, 4), y() >= kOffHighest) {
            add(kVelocityY, 0u - kStep);
        }
    }
    limited(at::kHuntLimit, kVelocityY, kLimitSlow);
    move(at::kHuntMove);
    if (counted_out(0x266)) {
        c.run(0x278, 0x280, 5);
        // An attack in progress delays the leaving, and counted_out() keeps returning true until
        // it is over.
        if ((state() & kAttack) == 0) {
            c.run(0x282, 0x294, 9);
            set_state(state() | 0x3FD);
            flag(kLeaving);
        }
    }
}

void Mover::second_wander() const {
    c.run(0x296, 0x2A6, 9);
    // Set again on every frame, so a request dropped by the attack routine is renewed at once and
    // attacks follow one another.
    set_state(state() | kAttack);
    const i32 px = x();
    // Beyond 300.0 on either side a firm 0.3 pushes back. Inside, 11 draws in 16 add a 0.1 drift,
    // with equal chances for either direction.
    if (px < -kWanderBound) {
        add(kVelocityX, kNudge);
    } else if (c.run(0x2A8, 0x2AE, 4), px > kWanderBound) {
        add(kVelocityX, 0u - kNudge);
    } else {
        const u32 r1 = c.random(at::kDriftRandom);
        c.run(0x2B6, 0x2BA, 3);
        if ((r1 & 15) < 11) {
            const u32 r2 = c.random(at::kDriftRandom2);
            c.run(0x2C2, 0x2CC, 6);
            add(kVelocityX, (r2 & 31) < 16 ? kStep : 0u - kStep);
        }
    }
    wander_vertically();
    limited(at::kWanderLimitX, kVelocityX, kLimitSlow);
    limited(at::kWanderLimitY, kVelocityY, kLimitSlow);
    move(at::kWanderMove);
    if (counted_out(0x2FA)) {
        c.run(0x30C, 0x31C, 8);
        // Unlike in hunt(), the request is not waited for: bits are only added, so it stays set
        // when the state becomes 0x3FD.
        set_state(state() | 0x3FD);
        flag(kLeaving);
    }
}

void Mover::hover_high() const {
    c.run(0x31E, 0x328, 6);
    flag(kVolleys);
    hover();
}

// Clearing bit 0 turns state 5 into 4 and 0x305 into 0x304, which start the sink on the next
// frame; hover() still runs on this one.
void Mover::hover_counted() const {
    if (none_gathering(at::kCountFive)) {
        c.run(0x33E, 0x346, 5);
        set_state(state() & 0xFFFE);
    }
    hover();
}

void Mover::hover_low() const {
    if (none_gathering(at::kCountThree)) {
        c.run(0x36A, 0x372, 5);
        // Turns state 3 into 1 and 0x303 into 0x301, the high hover. The rest of this function
        // still completes the low movement for this frame.
        set_state(state() & 0xFFFD);
    }
    c.run(0x374, 0x37A, 4);
    st32(s + kVelocityY, u32(i32(0u - ld32(s + kY)) >> 4));
    move(at::kHighMove);
    low_exit(0x37E);
}

void Mover::sink() const {
    c.run(0x3A0, 0x3C0, 16);
    st32(s + kVelocityY, u32(i32(0u - ld32(s + kY)) >> 4));
    // The step grows with the distance from z = 128.0 while the depth moves toward -128.0: it is 0
    // at 128.0, 1.0 at z = 0 and 2.0 at -128.0.
    const i32 step = i32(kNear - ld32(s + kZ)) >> 7;
    c.call(p_mnk::f_06045120, at::kSink, s + kZ, kFar, u32(step < 0 ? -step : step));
    move(at::kSinkMove);
    low_exit(0x3CC);
}

// Adjusts the depth velocity and then goes through the whole of leave_side(), so a change there
// also affects this exit.
void Mover::leave_near() const {
    c.run(0x3EE, 0x3FA, 6);
    c.call(p_mnk::f_060451CC, at::kLeaveDepth, s + kVelocityZ, s + kZ, kNear, kDepthStep);
    c.run(0x3FE, 0x402, 3);
    c.call(p_mnk::f_060450D4, at::kLeaveDepthMove, s + kRecord);
    leave_side();
}

void Mover::leave_side() const {
    c.run(0x406, 0x412, 6);
    // Pushes away from the middle, to the side the enemy is already on. At exactly x = 0 neither
    // branch adds a sideways push.
    if (x() < 0) {
        add(kVelocityX, 0u - kStep);
    } else if (c.run(0x414, 0x418, 3), x() > 0) {
        add(kVelocityX, kStep);
    }
    limited(at::kSideLimit, kVelocityX, kLimitSide);
    c.run(0x42E, 0x434, 4);
    add(kVelocityY, kStep);
    limited(at::kUpLimit, kVelocityY, kLimitFast);
    move(at::kLeaveMove);
    fast_record(0x446);
}

void Mover::rise() const {
    c.run(0x44E, 0x454, 4);
    add(kVelocityY, kStep);
    limited(at::kRiseLimit, kVelocityY, kLimitFast);
    move(at::kRiseMove);
    fast_record(0x466);
}

void Mover::tail() const {
    SH2Context& ctx = c.ctx;
    c.run(0x5A0, 0x5AA, 6);
    const i32 vx = i32(ld32(s + kVelocityX));
    // The parts appear on the side opposite to the motion: moving toward negative x draws them at
    // +76 and +77. Without sideways motion there are none.
    if (vx != 0) {
        struct Part {
            i32 x, y;
            u32 addend;
        };
        const Part left[2] = {{76, 0, 0x6800}, {77, -47, 0x2800}};
        const Part right[2] = {{-76, 0, 0x9800}, {-76, -47, 0xD800}};
        const Part* parts = vx < 0 ? left : right;
        for (u32 i = 0; i < 2; i++) {
            const u32 jsr = i == 0 ? at::kPart1 : at::kPart2;
            c.run(jsr - 0x12, jsr, 9);
            // Each pass leaves its 4-byte argument on the stack; both are dropped together after
            // the loop, so the loop must not be left early.
            push(ctx, parts[i].addend);
            c.call(p_mnk::f_06045988, jsr, s + kRecord, u32(parts[i].x), u32(parts[i].y), 0x180);
        }
        c.run(0x5DE, 0x5E0, 2);
        ctx.r[15] += 8;
    }
    c.run(0x5E2, 0x610, 24);
    const u32 h = ld16(s + kHeading);
    for (u32 i : {2u, 0u, 5u, 4u, 3u})
        st16(record(i) + kRecordAngle, h);
    // Record 1 faces the other way, half a turn on, stored in 16 bits: 0x9000 becomes 0x1000. The
    // emissions and volleys of the attack routine take their direction from this record.
    st16(record(1) + kRecordAngle, h + 0x8000);
    ctx.r[4] = s;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    // The registers and return address are restored first, so the next routine returns directly to
    // this one's caller. It expects the enemy in r4, and nothing may run after this jump.
    jump(ctx, f_060EB79C);
}

} // namespace

void f_060EA6EC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060EA6EC);
    c.run(0x00, 0x1C, 13);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const Mover m{c, s};
    c.run(0x1E, 0x2C, 8);
    switch (m.state() & 0x3FF) {
    case 0:
        m.choose();
        break;
    case 0x100:
        m.approach();
        break;
    case 0x200:
        m.hunt();
        break;
    case 0x300:
        m.second_wander();
        break;
    case 1:
    case 0x102:
    case 0x301:
    case 0x302:
        m.hover_high();
        break;
    // State 2 becomes 0x102 and from the next frame on is handled by hover_high(). This first
    // frame runs the counted hover without raising the shot-pair flag.
    case 2:
        c.run(0x32A, 0x332, 5);
        m.set_state(m.state() | 0x100);
        m.hover_counted();
        break;
    case 5:
    case 0x305:
        m.hover_counted();
        break;
    case 3:
    case 0x303:
        m.hover_low();
        break;
    case 4:
    case 0x304:
        m.sink();
        break;
    case 0x3FD:
        m.leave_near();
        break;
    case 0x3FE:
        m.leave_side();
        break;
    case 0x3FF:
        m.rise();
        break;
    // An unlisted state changes no movement, but still gets its side parts and record angles from
    // tail().
    default:
        break;
    }
    m.tail();
}

} // namespace p_stg_l
