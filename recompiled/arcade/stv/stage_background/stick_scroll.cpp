// The stick scroll control: a layer's x and y velocity from player 2's stick,
// eight directions at 1.0 a frame (0.7 an axis on the diagonals), doubled
// once, twice or three times while the second, third or both buttons are
// held. The positive speeds come from the run-time doubles, as the game
// computes them; the negative ones are constants.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_06022624{module, 0x06022624, f_06022624, 192};

using namespace stage_background;

namespace {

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
    r[15] -= 8;
    const u32 area = r[15];
    push(ctx, c.low);
    push(ctx, c.high);
    push(ctx, 0);
    push(ctx, 0x40F00000);
    push(ctx, area);
    polled_call(ctx, tm, f_06053CEC, ret);
    polled_call(ctx, tm, f_06053B68, ret + 4);
    return r[0];
}

void shift_left(u32 at, u32 n) {
    st32(at, ld32(at) << n);
}

} // namespace

void f_06022624(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06022624);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 e = r[4];
    r[7] = kPlayer2Held;
    r[6] = kMinusDiagonal;
    r[5] = 0;
    u32 x = 0, y = 0;
    switch (ld8(r[7]) & 0xF0) {
    case 0x10:
        y = by_doubles(ctx, tm, kOne, 0x0602266C);
        break;
    case 0x20:
        y = kMinusOne;
        break;
    case 0x40:
        x = by_doubles(ctx, tm, kOne, 0x0602269C);
        break;
    case 0x50:
        x = y = r[5] = by_doubles(ctx, tm, kDiagonal, 0x060226CC);
        break;
    case 0x60:
        x = by_doubles(ctx, tm, kDiagonal, 0x060226FC);
        y = r[6];
        break;
    case 0x80:
        x = kMinusOne;
        break;
    case 0x90:
        x = r[6];
        y = by_doubles(ctx, tm, kDiagonal, 0x0602272C);
        break;
    case 0xA0:
        x = y = r[6];
        break;
    default:
        break;
    }
    st32(e + entry::kVelocityX, x);
    st32(e + entry::kVelocityY, y);
    const u32 s = ld8(r[7]) & 0x06;
    if (s != 0) {
        const u32 n = s == 2 ? 1 : s == 4 ? 2 : 3;
        shift_left(e + entry::kVelocityX, n);
        shift_left(e + entry::kVelocityY, n);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
