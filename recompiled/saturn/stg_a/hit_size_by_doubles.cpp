// The seeker family's hit size, formed through the run-time library's
// double-precision routines with their operands on the SH-2 stack.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/stg_a/effect_objects.h"

namespace p_stg_a {

namespace {
constexpr u32 kDoubleHigh65536 = 0x40F00000;
}

u32 hit_size_by_doubles(const OverlayCode& c, u32 n, const DoubleSites& at) {
    SH2Context& ctx = c.ctx;
    ctx.r[15] -= 16;
    const u32 area = ctx.r[15];
    push(ctx, area);
    ctx.r[0] = n;
    c.call(p_mnk::f_060571A4, at.to_double);
    push(ctx, 0);
    push(ctx, kDoubleHigh65536);
    push(ctx, area + 8);
    c.call(p_mnk::f_0605729C, at.multiply);
    return c.call(p_mnk::f_06057118, at.to_integer);
}

} // namespace p_stg_a
