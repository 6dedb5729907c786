// The ambush pod's motion step: a held pod switches to circling; the step
// byte steers it about the axis or brings its depth toward 0; then the mode
// circles the players at a distance, counts, or turns the pod away to leave.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/stg_o/ambush_pod.h"

namespace p_stg_o {

// Moves the pod for one frame in three stages that share its mode word. A lost web lock first
// rewrites the whole word, then the low byte picks a steering step, and last the top four bits
// pick circling, counting or leaving. Circling and counting move on by adding 1 to the word or
// replacing it, so a change made there takes effect in the next frame's steering. Heading, speed
// and depth live in the slot and carry over between frames.
Routine r_060E65A6{module, 0x060E65A6, f_060E65A6, 594};

namespace {
using namespace o_slot;
using namespace pod;

// The three tables lie back to back with room for eight entries each: 32 bytes of longs, then 16
// bytes of words. Progress must therefore stay below 256, or a read runs past its own table.
constexpr u32 kLimitTable = 0x060EF728;    // longs by progress >> 5
constexpr u32 kTimeTable = 0x060EF748;     // signed words by progress >> 5
constexpr u32 kDistanceTable = 0x060EF758; // longs by progress >> 5
constexpr u32 kFrameBytes = 4;
constexpr u32 kAxisStep = 4;
constexpr u32 kLastStep = 6;
constexpr u32 kDepthStep = 0x18000;
constexpr u32 kDriftStep = 0x10000;
constexpr u32 kTopSpeed = 0x400;

namespace at {
constexpr u32 kWebLock = 0x22;
constexpr u32 kAxisDirection = 0x74;
constexpr u32 kAxisTurn = 0x8A;
constexpr u32 kAxisVelocity = 0x98;
constexpr u32 kApproach = 0xA8;
constexpr u32 kSpeedLimit = 0x11A;
constexpr u32 kDistance = 0x13C;
constexpr u32 kWideAim = 0x150;
constexpr u32 kWideTurn = 0x168;
constexpr u32 kCloseAim = 0x186;
constexpr u32 kCloseTurn = 0x19E;
constexpr u32 kAwayAim = 0x1AE;
constexpr u32 kAwayTurn = 0x1C0;
constexpr u32 kCircleDrift = 0x232;
constexpr u32 kSideRandom = 0x25E;
constexpr u32 kLeaveAim = 0x26C;
constexpr u32 kDepthRandom = 0x278;
constexpr u32 kLeaveLimit = 0x2C2;
constexpr u32 kLeaveDrift = 0x2D8;
constexpr u32 kReaimRandom = 0x2EE;
constexpr u32 kReaim = 0x302;
constexpr u32 kLeaveTurn = 0x338;
} // namespace at

u32 entry() {
    // Progress 0x40 gives entry 2, which is 8 bytes into a table of longs and 4 bytes into the
    // table of words.
    return ld32(p_mnk::kGameProgress) >> 5;
}

// The heading turned toward target by at most limit, the shorter way.
void turn(const OverlayCode& c, u32 s, u32 jsr, u32 target, u32 limit) {
    st16(s + kHeading, c.call(p_mnk::f_06031D96, jsr, lds16(s + kHeading), target, limit));
}
u32 aim(const OverlayCode& c, u32 s, u32 jsr) {
    return c.call(p_mnk::f_06031B90, jsr, s + kRecord);
}

// Steps 0 to 6 all reach the depth call at the end; step 4 steers first and then falls through to
// it. Steps above 6 change nothing here.
void step_byte(const OverlayCode& c, u32 s) {
    c.run(0x36, 0x60, 16);
    const u32 step = ld16(s + kMode) & 0xFF;
    if (step > kLastStep) return;
    if (step == kAxisStep) {
        c.run(0x62, 0x76, 10);
        // The negated position is the vector from the pod back to the axis, where x and y are 0.
        const u32 a = c.call(p_mnk::f_060355B8, at::kAxisDirection, 0 - ld32(s + kX), 0 - ld32(s + kY));
        c.run(0x78, 0x8C, 9);
        // The direction is a signed byte scaled to a 16-bit heading, so 0xF0 becomes -0x1000 and
        // the target 0x2400. The added 0x3400, about 73 degrees, makes the pod pass beside the
        // axis and not through it. The velocity call below reads the heading stored here, so the
        // turn has to come first.
        turn(c, s, at::kAxisTurn, 0x3400 + (exts8(a) << 8), 0x300);
        c.run(0x8E, 0x9A, 6);
        c.call(p_mnk::f_06045F14, at::kAxisVelocity, s + kVelocityX, lds16(s + kHeading), lds16(s + kSpeed));
    }
    c.run(0x9C, 0xAA, 6);
    c.call(p_mnk::f_06045120, at::kApproach, s + kZ, 0, kDepthStep);
}

// Holds the pod in a ring around the players. A nonzero distance answer steers 0x3000 off their
// direction, the outer quarter of the limit steers 0x4000 off it, a right angle, and anything
// nearer turns straight away. The first two turn by at most the current speed, so a slow pod also
// turns slowly; the last may turn by 0x600 at any speed.
void circling(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xF0, 0x104, 9);
    if (ld16(s + kCircling) == 0) st16(s + kSpawnWord, ld16(s + kSpawnWord) | 0x8000);
    c.run(0x106, 0x11C, 10);
    u32 speed = lds16(s + kSpeed);
    if (i32(speed) < i32(kTopSpeed)) speed += 16;
    st16(s + kSpeed, c.call(p_mnk::f_0602AE22, at::kSpeedLimit, speed, kTopSpeed));
    c.run(0x11E, 0x13E, 14);
    const u32 limit = ld32(kLimitTable + 4 * entry());
    // The frame's only word receives the distance, which the near test below reads back through
    // r15.
    const u32 answer = c.call(p_mnk::f_06045EAE, at::kDistance, s + kRecord, limit, ctx.r[15], 0);
    c.run(0x140, 0x146, 3);
    const u32 side = lds16(s + kSide);
    if (answer != 0) {
        c.run(0x148, 0x152, 4);
        const u32 a = aim(c, s, at::kWideAim);
        c.run(0x154, 0x16A, 10);
        turn(c, s, at::kWideTurn, a + side * 0x3000, lds16(s + kSpeed));
    } else {
        c.run(0x174, 0x17E, 6);
        // Three quarters of the limit: 0x100000 gives 0xC0000.
        const u32 near = limit - u32(i32(limit) >> 2);
        if (i32(ld32(ctx.r[15])) >= i32(near)) {
            c.run(0x180, 0x188, 4);
            const u32 a = aim(c, s, at::kCloseAim);
            c.run(0x18A, 0x1A0, 10);
            turn(c, s, at::kCloseTurn, a + side * 0x4000, lds16(s + kSpeed));
        } else {
            c.run(0x1A4, 0x1B0, 4);
            const u32 a = aim(c, s, at::kAwayAim);
            c.run(0x1B2, 0x1C2, 7);
            turn(c, s, at::kAwayTurn, a - 0x8000, 0x600);
        }
    }
    c.run(0x1C6, 0x1F0, 20);
    const u32 count = ld16(s + kCircling) + 1;
    st16(s + kCircling, count);
    // The count is stored before the test and must exceed the sum: with a table value of 300 and
    // kReaims 0, a count begun at 0 ends the circling on its 301st frame.
    if (i32(exts16(count)) > i32(lds16(kTimeTable + 2 * entry()) + lds16(s + kReaims))) {
        c.run(0x1F2, 0x20A, 10);
        st32(s + kFiringDistance, ld32(kDistanceTable + 4 * entry()));
        if ((ld16(s + kCircling) & 0x400) != 0)
            st16(s + kMode, ld16(s + kMode) + 1);
        else
            st16(s + kMode, kLeaveMode);
    }
    c.run(0x20C, 0x220, 6);
    if (i32(lds16(s + kSpeed)) > 0x80) {
        c.run(0x222, 0x234, 6);
        // step_byte has already pulled kZ toward 0 in this frame when the step was 0 to 6, so both
        // moves can act on the same depth.
        c.call(p_mnk::f_06045120, at::kCircleDrift, s + kZ, ld32(s + kDepthTarget), kDriftStep);
    }
}

// Waits while the phase byte is 2. The firing cycle writes 1 or 3 there when it closes, and either
// value ends the wait.
void counting(const OverlayCode& c, u32 s) {
    c.run(0x236, 0x240, 5);
    if (ld8(s + kPhase) == 2) return;
    c.run(0x242, 0x252, 8);
    st16(s + kMode, ld16(s + kMode) + 1);
    st8(s + kPhase, 3);
}

void leaving(const OverlayCode& c, u32 s) {
    c.run(0x254, 0x260, 6);
    const u32 side_pick = c.random(at::kSideRandom);
    c.run(0x262, 0x26E, 6);
    // Reuses the word that circling adds to its time limit; here it holds 0 or 1, and 2 after a
    // new aim below.
    st16(s + kReaims, side_pick & 1);
    st16(s + kLeaveAim, aim(c, s, at::kLeaveAim));
    c.run(0x270, 0x27A, 5);
    const u32 n = c.random(at::kDepthRandom);
    c.run(0x27C, 0x2C4, 34);
    // Gives whole depths from 64.0 to 191.0, as 0x00400000 is 64.0 and the mask adds up to 127.0.
    st32(s + kDepthTarget, (n & 0x007F0000) + 0x00400000);
    // Half a turn from the players. The final turn starts from this value, so it ends within
    // 0x1000 of straight away.
    st16(s + kHeading, ld16(s + kLeaveAim) + 0x8000);
    st16(s + kMode, kLeaveMode | 1);
    st8(s + kPhase, 3);
    const u32 speed = ld16(s + kSpeed) + 16;
    st16(s + kSpeed, speed);
    st16(s + kSpeed, c.call(p_mnk::f_0602AE22, at::kLeaveLimit, lds16(s + kSpeed), kTopSpeed));
    c.run(0x2C6, 0x2DA, 8);
    c.call(p_mnk::f_06045120, at::kLeaveDrift, s + kZ, ld32(s + kDepthTarget), kDriftStep);
    c.run(0x2DC, 0x2E4, 4);
    u32 offset = 0x4000;
    if (ld16(s + kReaims) != 0) {
        c.run(0x2E6, 0x2F0, 4);
        offset = 0x2000;
        const u32 r = c.random(at::kReaimRandom);
        c.run(0x2F2, 0x2FC, 5);
        // True for about one random value in sixteen.
        if (r > 0xF0000000) {
            c.run(0x2FE, 0x304, 3);
            st16(s + kLeaveAim, aim(c, s, at::kReaim));
            c.run(0x306, 0x312, 6);
            st16(s + kReaims, ld16(s + kReaims) + 1);
        }
    }
    c.run(0x314, 0x33A, 18);
    // The sum is cut to a signed 16-bit angle before the side multiplies it: 0x7000 + 0x4000
    // becomes -0x5000, and a side of -1 makes it 0x5000.
    const u32 goal = u32(i32(i16(ld16(s + kSide))) * i32(i16(ld16(s + kLeaveAim) + offset)));
    turn(c, s, at::kLeaveTurn, goal, 0x1000);
}
} // namespace

void f_060E65A6(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E65A6);
    c.run(0x00, 0x1A, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    // This word is the output cell for circling's distance call, so it must exist before the mode
    // is dispatched.
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    if ((ld16(s + kMode) & kWebLockSwitch) != 0) {
        c.run(0x1C, 0x24, 4);
        if (c.call(p_mnk::find_enemy_web_lock_060214E0, at::kWebLock, s) == 0xFFFFFFFF) {
            c.run(0x26, 0x2E, 4);
            st16(s + kMode, kCirclingMode);
        }
    }
    step_byte(c, s);
    c.run(0xC4, 0xEE, 14);
    switch (ld16(s + kMode) & 0xF000) {
    case kCirclingMode:
        circling(c, s);
        break;
    case kCountingMode:
        counting(c, s);
        break;
    case kLeaveMode:
        leaving(c, s);
        break;
    default:
        break;
    }
    c.run(0x33C, 0x3A2, 16);
    ctx.r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_o
