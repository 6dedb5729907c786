// The large enemy's movement each frame: it sinks to depth 0 once on screen,
// hovers at heights it picks at random with a wandering drift, and leaves
// downward when its hover time is up. Every frame its climb is limited and
// shown by the body's picture, and it gets a small random sideways push.
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

Routine r_060E3B70{module, 0x060E3B70, f_060E3B70, 412};

namespace {
using namespace large_slot;

constexpr u32 kFrameBytes = 24;
constexpr u32 kPatternCopy = 4; // frame offset of the body pattern table's copy

constexpr u32 kEntryMode = 0x00;
constexpr u32 kHoverMode = 0x10;
constexpr u32 kLeaveMode = 0xF0;

constexpr i32 kEntryScreenY = -90;
constexpr u32 kUnit = 0x10000;
constexpr u32 kFirstHeight = 145;
constexpr u32 kArrivalVelocity = 0xFFFE0000; // -2.0: still rising when it arrives
constexpr u32 kApproachStep = 0x8000;
constexpr i32 kDriftEdge = 0x005A0000; // 90.0 either side
constexpr u32 kSettledFrames = 70;
constexpr i32 kHighHeight = 145;
constexpr i32 kLowHeight = 85;
constexpr u32 kLeaveDepth = 256;
constexpr u32 kLeaveStep = 0x1999;
constexpr u32 kClimbLimit = 0x28000;
constexpr u32 kBandDivisor = 40960;
constexpr u32 kPushSpeed = 0xCCC;
constexpr u32 kPushLimit = 0x4000;
constexpr u32 kDriftLimit = 4;
constexpr u32 kBodyRecord = 2;

// Where the routine's calls stand, from its entry.
namespace at {
constexpr u32 kDepthStep = 0x5A;
constexpr u32 kEntryHeight = 0x86;
constexpr u32 kEntryApproach = 0x92;
constexpr u32 kNudgeRandom = 0xE6;
constexpr u32 kHoverHeight = 0x108;
constexpr u32 kHoverApproach = 0x114;
constexpr u32 kDropRandom = 0x14C;
constexpr u32 kMiddleRandom = 0x166;
constexpr u32 kSignRandom = 0x176;
constexpr u32 kSign = 0x180;
constexpr u32 kRaiseRandom = 0x19E;
constexpr u32 kLeaveTarget = 0x1EA;
constexpr u32 kLeaveApproach = 0x1FA;
constexpr u32 kClimbLimit = 0x20C;
constexpr u32 kBand = 0x21A;
constexpr u32 kPushRandom = 0x25A;
constexpr u32 kPushLimit = 0x27A;
constexpr u32 kDriftClamp = 0x28E;
constexpr u32 kLinkedShift = 0x298;
} // namespace at

// The height approach of the entry and the hover: y toward -(hover_height),
// arriving with the rise velocity; non-zero once settled.
u32 height_approach(const OverlayCode& c, u32 s, u32 convert_at, u32 approach_at) {
    SH2Context& ctx = c.ctx;
    push(ctx, kApproachStep);
    const u32 target = 0 - c.call(p_mnk::f_0605B2F4, convert_at, lds16(s + kHoverHeight));
    const u32 settled =
        c.call(p_mnk::f_060452F2, approach_at, s + kVelocityY, kArrivalVelocity, s + kY, target);
    ctx.r[15] += 4;
    return settled;
}

void entry(const OverlayCode& c, u32 s) {
    if (ld16(s + kEntryPhase) == 0 && i32(lds16(s + kScreenY)) > kEntryScreenY) st16(s + kEntryPhase, 1);
    if (ld16(s + kEntryPhase) == 0) return;

    // Shrinking depth steps: a 64th of the depth left, at least 1.0.
    u32 step = u32(i32(ld32(s + kZ)) >> 6);
    if (i32(step) < 0) step = 0 - step;
    if (i32(step) < i32(kUnit)) step = kUnit;
    if (c.call(p_mnk::f_06045120, at::kDepthStep, s + kZ, 0, step) != 0) {
        st16(s + kModeFlags, ld16(s + kModeFlags) + kHoverMode);
        st16(s + kHoverHeight, kFirstHeight);
    }
    st16(s + kDriftLevel, ld32(s + kX) != 0 ? 2 : 0);

    if (lds16(s + kEntryPhase) == 1 && height_approach(c, s, at::kEntryHeight, at::kEntryApproach) != 0)
        st16(s + kEntryPhase, ld16(s + kEntryPhase) + 1);
}

u32 random_bits(const OverlayCode& c, u32 jsr, u32 mask) {
    return c.call(p_mnk::f_0605B91E, jsr) & mask;
}

// A new height after enough settled frames: high ones drop, low ones rise,
// middle ones move by a random amount up, down or not at all.
void new_height(const OverlayCode& c, u32 s) {
    const i32 height = i32(lds16(s + kHoverHeight));
    u32 next;
    if (height >= kHighHeight) {
        next = u32(height) - (random_bits(c, at::kDropRandom, 0x1F) + 64);
    } else if (height > kLowHeight) {
        const u32 amount = random_bits(c, at::kMiddleRandom, 0x1F) + 32;
        const u32 sign = c.remainder(at::kSign, c.call(p_mnk::f_0605B91E, at::kSignRandom), 2);
        next = u32(height) + exts16(sign * amount);
    } else {
        next = u32(height) + random_bits(c, at::kRaiseRandom, 0x1F) + 64;
    }
    st16(s + kHoverHeight, next);
    st16(s + kHoverCount, 0);
}

void hover(const OverlayCode& c, u32 s) {
    const i32 x = i32(ld32(s + kX));
    const i32 drift = i32(lds16(s + kDriftLevel));
    if (x < -kDriftEdge && drift < 0) {
        st16(s + kDriftLevel, u32(drift) + 1);
    } else if (x > kDriftEdge && drift > 0) {
        st16(s + kDriftLevel, u32(drift) - 1);
    } else if ((ld32(p_mnk::kFrameCounter) & 0xF) == 0) {
        const u32 odd = random_bits(c, at::kNudgeRandom, 1);
        st16(s + kDriftLevel, ld16(s + kDriftLevel) + (odd ? 1 : u32(-1)));
    }

    if (height_approach(c, s, at::kHoverHeight, at::kHoverApproach) != 0) {
        const u32 count = ld16(s + kHoverCount) + 1;
        st16(s + kHoverCount, count);
        if (i16(count) == i16(kSettledFrames)) new_height(c, s);
    }

    if (i32(ld32(s + kVelocityY)) > 0) st32(s + kVelocityY, 0);

    const u32 left = ld16(s + kLeaveTimer) - 1;
    st16(s + kLeaveTimer, left);
    if (u16(left) == 0) st16(s + kModeFlags, ld16(s + kModeFlags) | kLeaveMode);
}

void leave(const OverlayCode& c, u32 s) {
    const u32 target = c.call(p_mnk::f_0605B2F4, at::kLeaveTarget, kLeaveDepth);
    c.call(p_mnk::f_060451CC, at::kLeaveApproach, s + kVelocityY, s + kY, target, kLeaveStep);
}

void tail(const OverlayCode& c, u32 s, u32 frame) {
    const u32 vy = c.call(p_mnk::f_0602AE54, at::kClimbLimit, ld32(s + kVelocityY), kClimbLimit);
    st32(s + kVelocityY, vy);
    const u32 band = c.divide(at::kBand, vy, kBandDivisor);
    const u32 body = ld32(s + kRecordRun) + kChildRecordSize * kBodyRecord;
    st16(body + child_record::kPattern, band_entry(frame + kPatternCopy, band));

    if ((ld16(ld32(s + kParent) + kParentWord) & kParentHoldsDrift) == 0 &&
        (ld32(p_mnk::kFrameCounter) & 0x1F) == 0) {
        const u32 odd = random_bits(c, at::kPushRandom, 1);
        st32(s + kVelocityX, odd ? kPushSpeed : 0 - kPushSpeed);
        st32(s + kVelocityX, c.call(p_mnk::f_0602AE54, at::kPushLimit, ld32(s + kVelocityX), kPushLimit));
    }

    st16(s + kDriftLevel,
         c.call(p_mnk::f_0602AD80, at::kDriftClamp, lds16(s + kDriftLevel), 0 - kDriftLimit, kDriftLimit));
    c.call(p_mnk::f_06045D66, at::kLinkedShift, s);
}
} // namespace

void f_060E3B70(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3B70);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];

    copy_table(frame + kPatternCopy, kBodyPatterns, kBandTableBytes);
    switch (ld16(s + kModeFlags) & 0xFF) {
    case kEntryMode:
        entry(c, s);
        break;
    case kHoverMode:
        hover(c, s);
        break;
    case kLeaveMode:
        leave(c, s);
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

} // namespace p_stg_b
