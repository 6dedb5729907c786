// A shot-down burst-firing enemy on the ground: it walks toward the side its
// flags name with a looping walk animation, hops now and then (one burst
// object at each take-off), falls back under gravity and lands on its linked
// entry. At the screen's edge it tells its handler to end the walk.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

// Each call advances one slot by a frame, in the order walk, animate, hop. The word at 112 links
// the steps: one bit gives the direction, the airborne bit suspends the sideways push and selects
// the branch in hop, and the top four bits hold a stage that landing sets to 1. The result of walk
// tells animate which way to step, or to leave the pattern alone. Because hop runs last, a
// take-off or landing reaches walk on the next frame.
Routine r_060E5882{module, 0x060E5882, f_060E5882, 239};

namespace {
constexpr u32 kBurstRecord = 0x060E7EE0; // nine longs, copied to the stack
constexpr u32 kRecordBytes = 36;
constexpr u32 kPattern = 20, kScreenX = 28, kHopSpeed = 72, kHopHeight = 84;
constexpr u32 kMoveFlags = 112, kWalkTimer = 114, kAnimation = 126;
constexpr u32 kAirborne = 0x0100, kForward = 0x0010, kAnimated = 0x0003;
constexpr u32 kWalkStep = 0x1999;
constexpr i32 kEdge = 100;
constexpr u32 kCycle = 29;
constexpr u32 kTakeOffChance = 0x08000000;
constexpr u32 kPlayerView = 0x060C5534;

namespace at {
constexpr u32 kForwardStep = 0x106, kBackwardStep = 0x136, kSettleY = 0x164, kHopDraw = 0x16A;
constexpr u32 kHeightDraw = 0x180, kLaunch = 0x18C, kBurst = 0x1A0, kFlight = 0x1D6, kSettleX = 0x1E2;
constexpr u32 kCarry = 0x1F2, kPlace = 0x1FE;
} // namespace at

enum class Animation { none, forward, backward };

Animation walk(u32 s) {
    const u32 flags = lds16(s + kMoveFlags);
    // The shift keeps the sign: 0x2000 gives 2 and stops the walk, while a word with bit 15 set
    // gives a negative stage and passes.
    const u32 stage = u32(i32(flags) >> 12);
    if (i32(stage) >= 2) return Animation::none;
    const bool forward = (flags & kForward) != 0;
    const i32 x = i32(lds16(s + kScreenX));
    // Only the edge ahead counts, so a forward walker at -120 keeps going. The test precedes the
    // airborne one and so also applies in mid-hop.
    if (forward ? x >= kEdge : x <= -kEdge) {
        st16(s + kWalkTimer, 1);
        return Animation::none;
    }
    const Animation mode = forward ? Animation::forward : Animation::backward;
    if ((flags & kAirborne) != 0) return mode;
    st32(s + part::kVelocityX, ld32(s + part::kVelocityX) + (forward ? kWalkStep : 0 - kWalkStep));
    // Before a landing sets stage 1, a slot with both animation bits clear slides along on one
    // fixed pattern.
    if (stage == 0 && (flags & kAnimated) == 0) {
        st16(s + kPattern, forward ? 38 : 34);
        return Animation::none;
    }
    return mode;
}

// The walk cycle skips two patterns each way.
void animate(const OverlayCode& c, u32 s, Animation mode) {
    if (mode == Animation::none) return;
    const bool forward = mode == Animation::forward;
    const u32 whole = c.call(p_mnk::f_06031A92, forward ? at::kForwardStep : at::kBackwardStep,
                             s + kAnimation, forward ? 0x100 : 0xFF00, kCycle);
    const u32 pattern = whole + 3;
    st16(s + kPattern, pattern);
    // The counter is rewritten together with the pattern, so the next step starts beyond the gap;
    // forward, a result of 13 makes 16 and is shown as 20.
    if (forward && u16(pattern) == 16) {
        st16(s + kPattern, 20);
        st16(s + kAnimation, 0x1300);
    } else if (!forward && u16(pattern) == 19) {
        st16(s + kPattern, 15);
        st16(s + kAnimation, 0x0E00);
    }
}

void hop(const OverlayCode& c, u32 s, u32 record) {
    if ((lds16(s + kMoveFlags) & kAirborne) == 0) {
        c.call(p_mnk::f_06016FDE, at::kSettleY, s + 16);
        if (c.call(p_mnk::f_0605B91E, at::kHopDraw) >= kTakeOffChance) return;
        st16(s + kMoveFlags, lds16(s + kMoveFlags) | kAirborne);
        // The mask leaves out bit 20, so the height is 16 to 31 or 48 to 63 whole units, never 32
        // to 47.
        const u32 height = (c.call(p_mnk::f_0605B91E, at::kHeightDraw) & 0x002F0000) + 0x00100000;
        st32(s + kHopSpeed, c.call(p_mnk::f_06044816, at::kLaunch, height));
        c.call(p_mnk::f_0602B58E, at::kBurst, s + 16, record, 0x140, 64);
        return;
    }
    if (c.call(p_mnk::f_06044868, at::kFlight, s + kHopSpeed, s + kHopHeight) == 0) return;
    c.call(p_mnk::f_06016FAA, at::kSettleX, s + 16);
    const u32 carry = c.divide(at::kCarry, ld32(ld32(kPlayerView) + 52), 3);
    st32(s + part::kVelocityY, ld32(s + part::kVelocityY) - carry);
    c.call(p_mnk::f_060156D8, at::kPlace, s);
    // Clears the airborne bit and the old stage, then sets stage 1: 0x0110 becomes 0x1010.
    st16(s + kMoveFlags, (lds16(s + kMoveFlags) & 0x0EFF) | 0x1000);
}
} // namespace

void f_060E5882(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5882);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    // Lowering r15 keeps the pushes of called routines off the record; it must be raised again
    // before the pops.
    ctx.r[15] -= kRecordBytes;
    const u32 record = ctx.r[15];
    copy_table(record, kBurstRecord, kRecordBytes);
    const u32 s = ctx.r[14] = ctx.r[4];
    animate(c, s, walk(s));
    hop(c, s, record);
    ctx.r[15] += kRecordBytes;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_c
