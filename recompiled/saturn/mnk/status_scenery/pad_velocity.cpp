// A record's x and y velocity from the second pad's direction buttons, eight
// directions at 1.0 a frame (0.7 an axis on the diagonals), doubled once,
// twice or three times while B, C, or both are held.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0602579C{module, 0x0602579C, f_0602579C, 150};

namespace {

constexpr u32 kSecondPadHeld = kPadState + kPadStateSize + pad_word::kHeld;
constexpr u32 kVelX = 0x30, kVelY = 0x34;
constexpr u32 kMinusOne = 0xFFFF0000;
constexpr u32 kMinusDiagonal = 0xFFFF4CCD;

struct Double {
    u32 high, low;
};
constexpr Double kOne{0x3FF00000, 0};
constexpr Double kDiagonal{0x3FE66666, 0x66666666};

// c x 65536.0 in doubles, truncated: a result area, both operands and the
// result's address on the stack, each routine removing its own.
u32 by_doubles(SH2Context& ctx, const Timing& tm, Double c, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    r[15] -= 8;
    const u32 area = r[15];
    push(ctx, c.low);
    push(ctx, c.high);
    push(ctx, 0);
    push(ctx, 0x40F00000);
    push(ctx, area);
    branch_poll(ctx, tm);
    call(ctx, f_0605729C, ret);
    branch_poll(ctx, tm);
    call(ctx, f_06057118, ret + 4);
    return r[0];
}

void shift_left(u32 at, u32 n) {
    st32(at, ld32(at) << n);
}

} // namespace

void f_0602579C(SH2Context& ctx) {
    enter(ctx, r_0602579C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 d = ld16(kSecondPadHeld) & 0xF000;
    u32 x = 0, y = 0;
    switch (d) {
    case 0x1000:
        y = kMinusOne;
        break;
    case 0x2000:
        y = by_doubles(ctx, tm, kOne, 0x060257D0);
        break;
    case 0x4000:
        x = kMinusOne;
        break;
    case 0x5000:
        x = y = kMinusDiagonal;
        break;
    case 0x6000:
        x = kMinusDiagonal;
        y = by_doubles(ctx, tm, kDiagonal, 0x06025800);
        break;
    case 0x8000:
        x = by_doubles(ctx, tm, kOne, 0x06025820);
        break;
    case 0x9000:
        x = by_doubles(ctx, tm, kDiagonal, 0x06025840);
        y = kMinusDiagonal;
        break;
    case 0xA000:
        x = y = by_doubles(ctx, tm, kDiagonal, 0x06025860);
        break;
    default:
        break;
    }
    block(ctx, tm, 8);
    st32(r[14] + kVelX, x);
    st32(r[14] + kVelY, y);
    const u32 s = ld16(kSecondPadHeld) & 0x0300;
    if (s != 0) {
        block(ctx, tm, 12);
        const u32 n = s == 0x0100 ? 1 : s == 0x0200 ? 2 : 3;
        shift_left(r[14] + kVelX, n);
        shift_left(r[14] + kVelY, n);
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
