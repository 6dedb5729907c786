// The second boss's next destination: a random point ahead of it, drawn
// again (four draws at most) until it lies more than 100 units away. Each
// coordinate goes to 16.16 through the library's doubles, as the game does.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E4BE4{module, 0x060E4BE4, f_060E4BE4, 186};

namespace {
namespace at {
constexpr u32 kPosition = 52;
constexpr u32 kDestinationX = 76;
constexpr u32 kDestinationY = 80;
constexpr u32 kDestinationZ = 84;
} // namespace at
constexpr u32 kDraws = 4;
constexpr u32 kNear = 100;
constexpr u32 k65536High = 0x40F00000; // 65536.0, the low word 0

// value (taken unsigned) x 65536.0, back to an integer. The product's slot is
// reserved by the caller before its random draw.
u32 to_fixed(const OverlayCode& c, u32 value, u32 product, u32 convert, u32 multiply, u32 truncate) {
    SH2Context& ctx = c.ctx;
    ctx.r[15] -= 8;
    const u32 converted = ctx.r[15];
    push(ctx, converted);
    ctx.r[0] = value;
    c.call(p_mnk::f_0605740C, convert);
    push(ctx, 0);
    push(ctx, k65536High);
    push(ctx, product);
    c.call(p_mnk::f_0605729C, multiply);
    return c.call(p_mnk::f_06057118, truncate);
}
} // namespace

void f_060E4BE4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E4BE4);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    st32(s + at::kDestinationZ, 0);
    for (u32 draw = 1;; draw++) {
        ctx.r[15] -= 8;
        u32 product = ctx.r[15];
        const u32 x = (c.random(0x14) & 0xFF) - 128;
        st32(s + at::kDestinationX, to_fixed(c, x, product, 0x24, 0x34, 0x3A));

        ctx.r[15] -= 8;
        product = ctx.r[15];
        const u32 m = c.random(0x48) & 0x7F;
        push(ctx, m);
        const u32 lowest = exts16(c.call(p_mnk::f_0602AF0C, 0x52, 192, 96));
        ctx.r[15] += 4;
        st32(s + at::kDestinationY, to_fixed(c, m - lowest, product, 0x62, 0x72, 0x78));

        const u32 d = c.call(p_mnk::f_060044B6, 0x84, s + at::kDestinationX, s + at::kPosition);
        if (i32(d) > i32(kNear) || draw == kDraws) break;
        branch_poll(ctx, c.tm);
    }
    ctx.pr = pop(ctx);
    for (int r = 8; r <= 14; r++)
        ctx.r[r] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_s
