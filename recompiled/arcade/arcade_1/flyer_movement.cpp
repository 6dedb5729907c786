// The flying enemy's movement each frame: it comes in from depth once on
// screen and rises to its hover height, hovers at heights it picks at random
// while its steering wanders, and leaves upward when its hover time is up.
// Every frame its vertical speed is limited and shown by record 2's tilt.
#include "recompiled/arcade/arcade_1/large_flyer.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_arcade_1 {

// Each call advances one enemy, whose address arrives in r4, by one frame. The low byte of its
// spawn word picks arrival, hover or departure; these steer the vertical velocity, the first two
// through settle, and tail then limits it and looks up the tilt. Arrival adds 0x10 to the spawn
// word to become hover, and hover ORs in the departure value when its timer reaches zero. Height,
// steering and counters live in the object and carry over between frames, while the tilt table is
// copied to the stack anew on each call.
Routine r_060E3AC8{module, 0x060E3AC8, f_060E3AC8, 412};

namespace {
using namespace flyer;

constexpr u32 kFrameBytes = 24, kPatternCopy = 4, kSteerAddress = 0;
constexpr u32 kTiltPatterns = 0x060EA654, kBandTableBytes = 18;
constexpr u32 kArrival = 0x00, kHover = 0x10;

constexpr i32 kOnScreenY = -90;
constexpr u32 kUnit = 0x10000, kFirstHeight = 145, kApproachStep = 0x8000;
constexpr u32 kSettleSpeed = 0xFFFE0000; // -2.0: still rising as it settles
constexpr i32 kSteerEdge = 0x005A0000;   // 90.0 either side
constexpr u32 kSettledFrames = 70;
constexpr i32 kHighHeight = 145, kLowHeight = 85;
constexpr u32 kDepartureHeight = 0x100, kDepartureStep = 0x1999;
// Speeds are in 16.16: the limit of 2.5 divided by 0.625 is 4, so limited speeds fall in bands -4
// to 4, which matches the nine words of the 18-byte tilt table.
constexpr u32 kSpeedLimit = 0x28000, kBandDivisor = 0xA000, kPush = 0xCCC, kPushLimit = 0x4000;
constexpr u32 kSteerLimit = 4, kTiltRecord = 2;

constexpr u32 kToInteger = 0x06057B4C;

// Where the routine's calls stand, from its entry.
namespace at {
constexpr u32 kDepthStep = 0x5A, kArrivalHeight = 0x86, kArrivalSettle = 0x92, kSteerRandom = 0xE6;
constexpr u32 kHoverHeight = 0x108, kHoverSettle = 0x114, kDropRandom = 0x14C, kMiddleRandom = 0x166;
constexpr u32 kSignRandom = 0x176, kSign = 0x180, kRaiseRandom = 0x19E, kDepartureTarget = 0x1EA;
constexpr u32 kDepartureApproach = 0x1FA, kSpeedLimit = 0x20C, kBand = 0x21A, kPushRandom = 0x25A;
constexpr u32 kPushLimit = 0x27A, kSteerClamp = 0x28E, kLinkedShift = 0x298;
} // namespace at

// y toward -(hover_height) whole units, settling at -2.0 a frame; non-zero
// once there.
u32 settle(const StageCode& c, u32 s, u32 convert_at, u32 settle_at) {
    SH2Context& ctx = c.ctx;
    // The fifth argument, half a unit, goes on the stack; adding 4 to r15 after the call takes it
    // off.
    push(ctx, kApproachStep);
    const u32 target = 0 - c.call(p_stv::f_06057B4C, convert_at, lds16(s + kHoverHeight));
    const u32 settled = c.call(p_stv::f_060417BE, settle_at, s + kVelocityY, kSettleSpeed, s + kY, target);
    ctx.r[15] += 4;
    return settled;
}

// Nothing moves until the screen y passes -90; the step word then becomes 1 and the same call goes
// on. Depth and height are approached side by side: depth reaching 0 starts hover, while reaching
// the height raises the step to 2, after which settle is no longer called from here.
void arrival(const StageCode& c, u32 s) {
    if (ld16(s + kArrivalStep) == 0 && i32(lds16(s + kScreenY)) > kOnScreenY) st16(s + kArrivalStep, 1);
    if (ld16(s + kArrivalStep) == 0) return;
    // A 64th of the depth left a frame, at least 1.0.
    u32 step = u32(i32(ld32(s + kZ)) >> 6);
    if (i32(step) < 0) step = 0 - step;
    // A 64th of the rest shrinks with the distance and would slow to a crawl near 0: 128.0 left
    // gives 2.0, but 32.0 gives 0.5 and is raised to 1.0.
    if (i32(step) < i32(kUnit)) step = kUnit;
    if (c.call(p_stv::f_060415EC, at::kDepthStep, s + kZ, 0, step) != 0) {
        st16(s + kSpawnWord, ld16(s + kSpawnWord) + kHover);
        st16(s + kHoverHeight, kFirstHeight);
    }
    st16(s + kSteerStep, ld32(s + kX) != 0 ? 2 : 0);
    if (lds16(s + kArrivalStep) == 1 && settle(c, s, at::kArrivalHeight, at::kArrivalSettle) != 0)
        st16(s + kArrivalStep, ld16(s + kArrivalStep) + 1);
}

u32 random_bits(const StageCode& c, u32 jsr, u32 mask) {
    return c.random(jsr) & mask;
}

// A new height after enough settled frames: high ones drop, low ones rise,
// middle ones move by a random amount up, down or not at all.
void new_height(const StageCode& c, u32 s) {
    // Starting from 145 the choices stay within 23 to 207: 145 drops by 64 to 95 and lands on 50
    // to 81, a low 50 rises to 114 to 145, and the middle heights 86 to 144 move by at most 63.
    const i32 height = i32(lds16(s + kHoverHeight));
    u32 next;
    if (height >= kHighHeight) {
        next = u32(height) - (random_bits(c, at::kDropRandom, 0x1F) + 64);
    } else if (height > kLowHeight) {
        const u32 amount = random_bits(c, at::kMiddleRandom, 0x1F) + 32;
        const u32 sign = c.remainder(c.random(at::kSignRandom), 2, at::kSign);
        c.ctx.macl = u32(i32(i16(amount)) * i32(i16(sign)));
        next = u32(height) + c.ctx.macl;
    } else {
        next = u32(height) + random_bits(c, at::kRaiseRandom, 0x1F) + 64;
    }
    st16(s + kHoverHeight, next);
    // hover compares the count with 70 for equality, so it has to restart here for another height
    // to follow after 70 more settled frames.
    st16(s + kSettleCount, 0);
}

void hover(const StageCode& c, u32 s) {
    const i32 x = i32(ld32(s + kX));
    const i32 steer = i32(lds16(s + kSteerStep));
    // Past an edge, steering that still points outwards loses one step a frame: at x = -100.0, -3
    // becomes -2. Once it is 0 or points back, the random walk below takes over.
    if (x < -kSteerEdge && steer < 0) {
        st16(s + kSteerStep, u32(steer) + 1);
    } else if (x > kSteerEdge && steer > 0) {
        st16(s + kSteerStep, u32(steer) - 1);
    } else if ((ld32(kFrameCounter) & 0xF) == 0) {
        const u32 odd = random_bits(c, at::kSteerRandom, 1);
        st16(s + kSteerStep, ld16(s + kSteerStep) + (odd ? 1 : u32(-1)));
    }
    if (settle(c, s, at::kHoverHeight, at::kHoverSettle) != 0) {
        const u32 count = ld16(s + kSettleCount) + 1;
        st16(s + kSettleCount, count);
        if (i16(count) == i16(kSettledFrames)) new_height(c, s);
    }
    if (i32(ld32(s + kVelocityY)) > 0) st32(s + kVelocityY, 0);
    const u32 left = ld16(s + kHoverTimer) - 1;
    st16(s + kHoverTimer, left);
    // The OR keeps hover's 0x10 bit, so kDeparture must contain that bit for the switch to match
    // it next frame. A timer of 1 runs out here; one of 0 would wrap to 0xFFFF and go on.
    if (u16(left) == 0) st16(s + kSpawnWord, ld16(s + kSpawnWord) | kDeparture);
}

void departure(const StageCode& c, u32 s) {
    const u32 target = c.call(p_stv::f_06057B4C, at::kDepartureTarget, kDepartureHeight);
    c.call(p_stv::f_06041698, at::kDepartureApproach, s + kVelocityY, s + kY, target, kDepartureStep);
}

void tail(const StageCode& c, u32 s, u32 frame) {
    // The limit has to come before the division, because a faster speed would give a band outside
    // the nine table words.
    const u32 vy = c.call(p_stv::f_06027B34, at::kSpeedLimit, ld32(s + kVelocityY), kSpeedLimit);
    st32(s + kVelocityY, vy);
    const u32 band = c.divide(vy, kBandDivisor, at::kBand);
    st16(run_record(s, kTiltRecord) + 4, band_entry(frame + kPatternCopy, band));
    if ((ld16(ld32(s + kParent) + kSpawnWord) & (kLeftPart | kRightPart)) == 0 &&
        (ld32(kFrameCounter) & 0x1F) == 0) {
        const u32 odd = random_bits(c, at::kPushRandom, 1);
        st32(s + kVelocityX, odd ? kPush : 0 - kPush);
        st32(s + kVelocityX, c.call(p_stv::f_06027B34, at::kPushLimit, ld32(s + kVelocityY), kPushLimit));
    }
    st32(frame + kSteerAddress, s + kSteerStep);
    st16(s + kSteerStep,
         c.call(p_stv::f_06027A60, at::kSteerClamp, lds16(s + kSteerStep), 0 - kSteerLimit, kSteerLimit));
    c.call(p_stv::f_06042232, at::kLinkedShift, s);
}
} // namespace

void f_060E3AC8(SH2Context& ctx) {
    const StageCode c(ctx, r_060E3AC8);
    const u32 s = ctx.r[4];
    const u32 saved_r14 = ctx.r[14], saved_r13 = ctx.r[13], saved_r12 = ctx.r[12], saved_r11 = ctx.r[11];
    // Seven longs and the 24-byte frame go on the stack, and the pops at the end must mirror this
    // order. macl is among them because new_height overwrites it.
    push(ctx, saved_r14);
    push(ctx, saved_r13);
    push(ctx, saved_r12);
    push(ctx, saved_r11);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    ctx.r[14] = s;
    ctx.r[12] = kToInteger;
    ctx.r[13] = 0x06058176;
    ctx.r[11] = 0;

    copy_to_frame(frame + kPatternCopy, kTiltPatterns, kBandTableBytes);
    switch (ld16(s + kSpawnWord) & 0xFF) {
    case kArrival:
        arrival(c, s);
        break;
    case kHover:
        hover(c, s);
        break;
    case kDeparture:
        departure(c, s);
        break;
    default:
        break;
    }
    tail(c, s, frame);

    ctx.r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[11] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_1
