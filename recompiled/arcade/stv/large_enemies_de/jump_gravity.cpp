// A vertical jump under the one gravity: the launch speed that peaks at a
// given height, and the frame step that moves the height by the old speed
// before the speed loses the gravity.
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"

namespace p_stv {

Routine r_06040CE2{module, 0x06040CE2, f_06040CE2, 41};
Routine r_06040D34{module, 0x06040D34, f_06040D34, 46};

namespace {
constexpr u32 kGravity = 0x3EB8;
constexpr u32 kTwo = 0x00020000;
} // namespace

// |g x sqrt(2a / g)|: the product is taken twice, the first only for its sign.
void f_06040CE2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06040CE2);
    u32* r = ctx.r;
    const u32 at = r_06040CE2.address;
    push(ctx, ctx.pr);
    const u32 doubled = math_vdp1::mul(ctx, tm, magnitude(r[4]), kTwo, at + 0x12);
    r[4] = math_vdp1::div(ctx, tm, doubled, kGravity, at + 0x1A);
    const u32 frames = enemies_bc::call_fn(ctx, tm, f_06056DB0, at + 0x20);
    const u32 v = math_vdp1::mul(ctx, tm, kGravity, frames, at + 0x2A);
    const u32 w = math_vdp1::mul(ctx, tm, kGravity, frames, at + 0x36);
    r[0] = i32(v) >= 0 ? w : 0u - w;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06040D34(SH2Context& ctx) {
    core_entry(ctx, r_06040D34);
    const u32 speed = ctx.r[4], height = ctx.r[5];
    const u32 h = ld32(height) + ld32(speed);
    st32(height, h);
    if (i32(h) > 0) {
        st32(speed, ld32(speed) - kGravity);
        ctx.r[0] = 0;
    } else {
        st32(speed, 0);
        st32(height, 0);
        ctx.r[0] = 1;
    }
    rts(ctx);
}

} // namespace p_stv
