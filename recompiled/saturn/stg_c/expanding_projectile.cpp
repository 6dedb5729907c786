// The expanding projectile (kind 121) and its puff: launched from a point on
// the parent turned by the parent's rotation; the projectile grows, drifts
// with a sixty-fourth of the scroll, is pulled toward depth 0 and can be shot
// down, after which it shrinks away; the puff drifts with the whole scroll
// and fades.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E1FB4{module, 0x060E1FB4, f_060E1FB4, 254};

namespace {
constexpr u32 kKindByte = 121;
constexpr u32 kSetUp = 0, kFlying = 1, kPuff = 2, kHit = 3;
constexpr u32 kSizeByte = 16;
constexpr u32 kPattern = 20;
constexpr u32 kScreenX = 28, kScreenY = 30;
constexpr u32 kParentRotation = 90;
constexpr u32 kReach = 0x98;
constexpr u32 kScript = 0x060E616E;
constexpr u32 kGraphicsTable = 0x060E8020;
constexpr u32 kLaunchSound = 46;
constexpr u32 kPuffVariant = 1;
constexpr i32 kFullSize = 0x200;
constexpr u32 kGrowth = 48;
constexpr u32 kDoubleHigh65536 = 0x40F00000; // 65536.0

// Where the handler's calls return to, from its entry.
namespace at {
constexpr u32 kStart = 0x2C, kPlace = 0x3E, kBlendFast = 0x6A, kBlendSlow = 0x5E, kBlendReach = 0x78,
              kSound = 0x86, kVelocity = 0x90, kRandom = 0x98;
constexpr u32 kDrift = 0xBA, kDepth = 0xC2, kMove = 0xC8, kToDouble = 0xDA, kMultiply = 0xEC,
              kToInteger = 0xF4, kHitTest = 0x100;
constexpr u32 kPuffDrift = 0x120, kPuffMove = 0x126, kHitMove = 0x144;
constexpr u32 kStep = 0x154, kDraw = 0x15C, kScreen = 0x164;
} // namespace at

// The hit size: n x 65536 through the run-time library's doubles, as the
// game forms it, with the operands on the SH-2 stack.
u32 hit_size(const OverlayCode& c, u32 n) {
    SH2Context& ctx = c.ctx;
    ctx.r[15] -= 8; // n as a double
    const u32 n_double = ctx.r[15];
    push(ctx, n_double);
    ctx.r[0] = n;
    c.call(p_mnk::f_060571A4, at::kToDouble);
    ctx.r[15] -= 8; // the product
    const u32 product = ctx.r[15];
    push(ctx, 0);
    push(ctx, kDoubleHigh65536);
    push(ctx, ld32(n_double + 4));
    push(ctx, ld32(n_double));
    push(ctx, product);
    c.call(p_mnk::f_0605729C, at::kMultiply);
    const u32 size = c.call(p_mnk::f_06057118, at::kToInteger);
    ctx.r[15] += 8;
    return size;
}

void set_up(const OverlayCode& c, u32 s) {
    st8(s + part::kKind, kKindByte);
    st16(s + part::kDrawFlags, 0x80);
    st32(s + part::kGraphics, kGraphicsTable);
    st16(s + kPattern, 1);
    st16(s + part::kColour, 0x04D0);
    st8(s + kSizeByte, 24);
    st8(s + part::kLockFlags, 0);
    st16(s + kScreenY, 0);
    st16(s + kScreenX, 0);
    c.call(p_mnk::f_0601617C, at::kStart, s + 16, kScript);
    st16(s + part::kHeading, ld16(s + part::kHeading) + ld16(ld32(s + part::kParent) + kParentRotation));
    // A parent gone frees the slot, yet the rest of the set-up still runs.
    if (c.call(p_mnk::f_06015CAA, at::kPlace, s) == 0xFFFFFFFFu) st8(s + part::kKind, 0);
    st16(s + part::kSize, 64);
    const u32 variant = lds16(s + part::kFlags);
    if (variant == kPuffVariant) {
        st8(s + part::kHitClass, 0);
        st8(s + part::kPhase, kPuff);
        st16(s + part::kSpeed, 0x0100);
    } else {
        st8(s + part::kHitClass, 0x41);
        const u32 speed = variant == 0 ? c.call(p_mnk::f_0602AF0C, at::kBlendSlow, 0x0600, 0x0A00)
                                       : c.call(p_mnk::f_0602AF0C, at::kBlendFast, 0x0800, 0x0E00);
        st16(s + part::kSpeed, speed);
        st8(s + kReach, c.call(p_mnk::f_0602AF0C, at::kBlendReach, 7, 20));
        st8(s + part::kPhase, kFlying);
        c.call(p_mnk::f_060120EC, at::kSound, kLaunchSound);
    }
    c.call(p_mnk::f_06034D68, at::kVelocity, s + 16);
    st16(s + part::kHeading, c.call(p_mnk::f_0605B91E, at::kRandom) & 0xFF00);
}

void fly(const OverlayCode& c, u32 s) {
    if (i32(lds16(s + part::kSize)) < kFullSize) st16(s + part::kSize, ld16(s + part::kSize) + kGrowth);
    c.call(p_mnk::f_0602AB44, at::kDrift, s + 16);
    c.call(p_mnk::f_0602AA4A, at::kDepth, s + 16, 0x10000);
    c.call(p_mnk::f_06016330, at::kMove, s);
    const u32 n = u32(i32(lds16(s + part::kSize) * 6) >> 8);
    const u32 size = hit_size(c, n);
    if (c.call(p_mnk::f_0602806C, at::kHitTest, s, size) != 0) st8(s + part::kPhase, kHit);
}

// Returns false when the shrinking freed the slot.
bool shrink(u32 s, u32 by) {
    st16(s + part::kSize, ld16(s + part::kSize) - by);
    if (i32(lds16(s + part::kSize)) >= 0) return true;
    st8(s + part::kKind, 0);
    return false;
}

void tail(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_0601612A, at::kStep, s + 16);
    c.call(p_mnk::f_0600F03E, at::kDraw, s + 16);
    if (c.call(p_mnk::f_060165E4, at::kScreen, s) == 0xFFFFFFFFu) st8(s + part::kKind, 0);
}
} // namespace

void f_060E1FB4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1FB4);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    bool drawn = true;
    switch (ld8(s + part::kPhase)) {
    case kSetUp:
        set_up(c, s);
        break;
    case kFlying:
        fly(c, s);
        break;
    case kPuff:
        drawn = shrink(s, 2);
        if (drawn) {
            c.call(p_mnk::f_0602AAF4, at::kPuffDrift, s + 16);
            c.call(p_mnk::f_060163C2, at::kPuffMove, s);
        }
        break;
    case kHit:
        drawn = shrink(s, 32);
        if (drawn) c.call(p_mnk::f_060163C2, at::kHitMove, s);
        break;
    default:
        break;
    }
    if (drawn) tail(c, s);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_c
