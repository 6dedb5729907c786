// The second handler of the sequence's two-stage object: a small sprite set
// off to one side of its heading line that runs straight for a while (or, in
// the scatter variant, jumps ahead at once), then wanders with random turns
// and speed changes until its frames run out. Every choice is a random draw,
// so their order is kept exactly.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Set-up leaves the phase at 2 for the straight run or at 3 for the wander; the run later advances
// 2 to 3, and the wander clears the active byte when its frame count reaches zero. Set-up falls
// into the run step, so a new object moves and is drawn in its first call. The run keeps the
// velocity computed in set-up, while the wander recomputes it from heading, offset and speed
// before each move.
Routine r_060E1DA0{module, 0x060E1DA0, f_060E1DA0, 393};

namespace {
using namespace wanderer_slot;

constexpr u32 kLocals = 8;
constexpr u32 kLateralLocal = 0; // halfword
constexpr u32 kAheadLocal = 4;   // halfword
constexpr u32 kQuarterTurn = 0x4000;
constexpr u32 kSpeedStep = 8;

// The side the wander favours. Set-up matches it to the side the object was set off to, so turns
// tend to carry it further from the line; with kNoTurn the heading offset stays zero.
enum Bias : u32 { kTowardsPositive = 0, kTowardsNegative = 1, kNoTurn = 3 };

namespace at {
// Offsets of the calls from the routine's start. The block run before a call ends two bytes past
// it, at the SH-2 delay slot.
constexpr u32 kScript = 0x6A;
constexpr u32 kRunSpeed = 0x7C;
constexpr u32 kRunLength = 0x8E;
constexpr u32 kRunLateral = 0xA0;
constexpr u32 kScatterSpeed = 0xB6;
constexpr u32 kScatterLength = 0xC8;
constexpr u32 kScatterLateral = 0xDA;
constexpr u32 kAheadRandom = 0xE6;
constexpr u32 kAheadRemainder = 0xF0;
constexpr u32 kAhead = 0x104;
constexpr u32 kSideRandom = 0x112;
constexpr u32 kSideLeft = 0x136;
constexpr u32 kSideRight = 0x156;
constexpr u32 kBiasRandom = 0x160;
constexpr u32 kVelocity = 0x17E;
constexpr u32 kFramesRandom = 0x186;
constexpr u32 kRunAnimate = 0x1C4;
constexpr u32 kRunMove = 0x1CC;
constexpr u32 kWanderAnimate = 0x20A;
constexpr u32 kTurnSide = 0x21A;
constexpr u32 kTurnAmount = 0x226;
constexpr u32 kSpeedRandom = 0x2A2;
constexpr u32 kWanderVelocity = 0x2E2;
constexpr u32 kWanderMove = 0x2EA;
} // namespace at

// Undoes the entry's stack steps in reverse, so r15 must be back at the locals when this runs.
void restore(SH2Context& ctx) {
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

// A heading's 16-bit sum, as the routine passes it: the signed word.
u32 heading(u32 h) {
    // The sum wraps at a full turn: 0x7000 plus a quarter turn is 0xB000, passed as 0xFFFFB000.
    return exts16(h & 0xFFFF);
}

void offset(const OverlayCode& c, u32 jsr, u32 s, u32 h, u32 length) {
    c.call(p_mnk::f_06016520, jsr, s + kX, heading(h), length);
}

// Leaves the phase at 2 or 3 whether it was entered with 0 or 1, because it stores 1 before
// counting up. The run variant takes three draws before the side draw, the scatter variant four.
void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1E, 0x6C, 40);
    st8(s + kPhase, 1);
    st16(s + kDrawMode, 0x0080);
    st8(s + kSize, 1);
    st16(s + kColour, 0x0680);
    st32(s + kPatternTable, kWandererPatterns);
    st16(s + kSecondScale, 0x0100);
    st32(s + kZ, ld32(ld32(s + kParent) + kZ));
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, kWandererScript);
    const u32 locals = ctx.r[15];
    c.run(0x6E, 0x72, 4);
    if (ld16(s + kVariant) != 0) {
        c.run(0x74, 0x7E, 5);
        const u32 r1 = c.random(at::kRunSpeed);
        c.run(0x80, 0x90, 11);
        st16(s + kTopSpeed, 0x80 + (r1 & 0xFF));
        st16(s + kSpeed, ld16(s + kTopSpeed));
        const u32 r2 = c.random(at::kRunLength);
        c.run(0x92, 0xA2, 9);
        st16(s + kRunLength, 5 + (r2 & 15));
        const u32 r3 = c.random(at::kRunLateral);
        c.run(0xA4, 0xAC, 6);
        st16(locals + kLateralLocal, r3 & 7);
    } else {
        c.run(0xAE, 0xB8, 5);
        const u32 r1 = c.random(at::kScatterSpeed);
        c.run(0xBA, 0xCA, 11);
        st16(s + kTopSpeed, 0x170 + (r1 & 0xFF));
        st16(s + kSpeed, ld16(s + kTopSpeed));
        const u32 r2 = c.random(at::kScatterLength);
        c.run(0xCC, 0xDC, 9);
        st16(s + kRunLength, 32 + (r2 & 31));
        const u32 r3 = c.random(at::kScatterLateral);
        c.run(0xDE, 0xE8, 6);
        st16(locals + kLateralLocal, r3 & 7);
        const u32 r4 = c.random(at::kAheadRandom);
        c.run(0xEA, 0xF2, 6);
        ctx.r[1] = r4;
        // The run length is still unscaled here and lies between 32 and 63, so it cannot be a zero
        // divisor.
        ctx.r[0] = lds16(s + kRunLength);
        const u32 ahead = c.call(p_mnk::f_060567B8, at::kAheadRemainder);
        c.run(0xF4, 0x106, 12);
        st16(locals + kAheadLocal, ahead);
        offset(c, at::kAhead, s, ld16(s + kHeading), lds16(locals + kAheadLocal) << 8);
        c.run(0x108, 0x10E, 5);
        // The extra step makes scatter objects end set-up at phase 3 and skip the straight run.
        st8(s + kPhase, ld8(s + kPhase) + 1);
    }
    c.run(0x110, 0x114, 3);
    const u32 side = c.random(at::kSideRandom);
    c.run(0x116, 0x11E, 5);
    const u32 lateral = lds16(locals + kLateralLocal) << 8;
    if ((side & 15) < 8) {
        c.run(0x120, 0x138, 14);
        st16(s + kTurnBias, kTowardsNegative);
        offset(c, at::kSideLeft, s, ld16(s + kHeading) - kQuarterTurn, lateral);
    } else {
        c.run(0x13A, 0x158, 16);
        st16(s + kTurnBias, kTowardsPositive);
        offset(c, at::kSideRight, s, ld16(s + kHeading) + kQuarterTurn, lateral);
    }
    c.run(0x15A, 0x162, 4);
    const u32 bias = c.random(at::kBiasRandom);
    c.run(0x164, 0x16A, 5);
    // Two values in sixteen replace the side's bias with no turning; this must follow the side
    // choice, which stores the bias too.
    if ((bias & 15) < 2) {
        c.run(0x16C, 0x170, 4);
        st16(s + kTurnBias, kNoTurn);
    }
    c.run(0x172, 0x180, 8);
    c.call(p_mnk::f_06045F14, at::kVelocity, s + kVelocity, lds16(s + kHeading), lds16(s + kSpeed));
    c.run(0x182, 0x188, 3);
    const u32 frames = c.random(at::kFramesRandom);
    c.run(0x18A, 0x1BA, 28);
    st16(s + kWanderFrames, 15 + (frames & 15));
    st32(s + kRunDistance, 0);
    st16(s + kHeadingOffset, 0);
    // Scaled only now, after the remainder used the whole number. The largest value, 63, becomes
    // 16128 and still fits a signed halfword.
    st16(s + kRunLength, ld16(s + kRunLength) << 8);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

// Sets r4 before the frame is undone, then jumps, so the draw routine returns straight to this
// handler's caller.
void draw(SH2Context& ctx, u32 s) {
    ctx.r[4] = s + kRecord;
    restore(ctx);
    jump(ctx, p_mnk::f_0600F03E);
}

// Also runs once for a new scatter object at phase 3. Its distance is then at most 623 against a
// length of at least 8192, so the phase is not advanced again.
void run_step(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1BC, 0x1C6, 4);
    c.call(p_mnk::f_0601612A, at::kRunAnimate, s + kRecord);
    c.run(0x1C8, 0x1CE, 3);
    c.call(p_mnk::f_06048876, at::kRunMove, s + kRecord);
    c.run(0x1D0, 0x1E6, 15);
    st32(s + kRunDistance, ld32(s + kRunDistance) + lds16(s + kTopSpeed));
    // The distance must exceed the length: at speed 128 and length 1280 the tenth step only equals
    // it and the eleventh ends the run.
    if (i32(ld32(s + kRunDistance)) > i32(lds16(s + kRunLength))) {
        c.run(0x1E8, 0x1EE, 5);
        st8(s + kPhase, ld8(s + kPhase) + 1);
    }
    c.run(0x1F0, 0x200, 18);
    draw(ctx, s);
}

void wander(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x202, 0x20C, 4);
    c.call(p_mnk::f_0601612A, at::kWanderAnimate, s + kRecord);
    c.run(0x20E, 0x216, 5);
    const u32 bias = ld16(s + kTurnBias);
    if (bias == kTowardsPositive || bias == kTowardsNegative) {
        c.run(0x218, 0x21C, 3);
        const u32 side = c.random(at::kTurnSide);
        c.run(0x21E, 0x228, 6);
        const bool low = (side & 15) < 10;
        const u32 amount = c.random(at::kTurnAmount) & 0x7FF;
        // The favoured direction wins ten times in sixteen, by 0 to 0x7FF each time.
        const bool grows = bias == kTowardsPositive ? low : !low;
        c.run(0x22A, 0x240, 14);
        st16(s + kHeadingOffset,
             grows ? ld16(s + kHeadingOffset) + amount : ld16(s + kHeadingOffset) - amount);
    }
    c.run(0x242, 0x256, 12);
    // Counted down before the test, so a count of 15 gives 14 drawn frames and the fifteenth call
    // frees the slot undrawn.
    const u16 left = u16(ld16(s + kWanderFrames) - 1);
    st16(s + kWanderFrames, left);
    if (left == 0) {
        c.run(0x258, 0x262, 7);
        st8(s + kActive, 0);
        restore(ctx);
        return rts(ctx);
    }
    c.run(0x29C, 0x2A4, 4);
    const u32 walk = c.random(at::kSpeedRandom);
    c.run(0x2A6, 0x2AC, 5);
    const i32 speed = i32(lds16(s + kSpeed));
    if ((walk & 15) < 10) {
        c.run(0x2AE, 0x2B8, 8);
        // Speed stays above zero: 128 stops falling at 8, and 133 at 5.
        if (speed > i32(kSpeedStep)) st16(s + kSpeed, u32(speed) - kSpeedStep);
    } else {
        c.run(0x2BA, 0x2C6, 9);
        // Speed starts at the top speed and changes in eights, so a step up can reach the top
        // speed but not pass it.
        if (speed < i32(lds16(s + kTopSpeed))) st16(s + kSpeed, u32(speed) + kSpeedStep);
    }
    c.run(0x2C8, 0x2E4, 14);
    c.call(p_mnk::f_06045F14, at::kWanderVelocity, s + kVelocity,
           heading(ld16(s + kHeading) + ld16(s + kHeadingOffset)), lds16(s + kSpeed));
    c.run(0x2E6, 0x2EC, 3);
    c.call(p_mnk::f_06048876, at::kWanderMove, s + kRecord);
    c.run(0x2EE, 0x300, 18);
    draw(ctx, s);
}

} // namespace

void f_060E1DA0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1DA0);
    c.run(0x00, 0x1C, 30);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kLocals;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
    case 1:
        set_up(c, s);
        return run_step(c, s);
    case 2:
        return run_step(c, s);
    case 3:
        return wander(c, s);
    default:
        c.run(0x302, 0x310, 16);
        restore(ctx);
        rts(ctx);
    }
}

} // namespace p_stg_e
