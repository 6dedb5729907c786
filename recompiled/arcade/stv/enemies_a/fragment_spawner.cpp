// One object started near a parent from a fragment_descriptor: the handler
// in a slot range, the parent's position plus an offset plus a random part
// in [-spread, spread) on each axis, and a fixed or random heading. Every
// spread draws its number even when it is 0 (the remainder routine then
// records a division by zero and gives 0), and a last number may be drawn
// and thrown away; the game's later random numbers depend on both.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0602826E{module, 0x0602826E, f_0602826E, 120};

namespace {
using namespace enemies_a;

u32 remainder(SH2Context& ctx, const Timing& tm, u32 value, u32 divisor, u32 ret) {
    ctx.r[1] = value;
    ctx.r[0] = divisor;
    polled_call(ctx, tm, f_060532BC, ret);
    return ctx.r[0];
}
u32 drawn_below(SH2Context& ctx, const Timing& tm, u32 divisor, u32 ret) {
    const u32 v = random_number(ctx, tm, ret);
    return remainder(ctx, tm, v, divisor, ret + 8);
}
} // namespace

void f_0602826E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602826E);
    u32* r = ctx.r;
    const u32 parent = r[4], descriptor = r[5];
    push(ctx, ctx.pr);
    r[4] = ld32(descriptor + fragment::kHandler);
    r[5] = r[6];
    r[6] = r[7];
    polled_call(ctx, tm, f_06005CD8, 0x06028290);
    const u32 object = r[0];
    if (object != 0) {
        for (u32 k = 0; k < 3; k++) {
            const u32 base = ld32(parent + 36 + 4 * k) + ld32(descriptor + fragment::kOffsets + 4 * k);
            const u32 spread = ld32(descriptor + fragment::kSpreads + 4 * k);
            const u32 part = drawn_below(ctx, tm, 2 * spread, 0x0602829C + 0x18 * k);
            st32(object + slot::kX + 4 * k, base + part - spread);
        }
        const u32 heading = ld16(descriptor + fragment::kHeading);
        const u32 range = lds16(descriptor + fragment::kHeadingRange);
        st16(object + slot::kHeading,
             range != 0 ? heading + drawn_below(ctx, tm, range, 0x060282F0) : heading);
        const u32 extra = lds16(descriptor + fragment::kExtraRange);
        if (extra != 0 && ld16(descriptor + fragment::kExtraSwitch) != 0 && extra != 1)
            drawn_below(ctx, tm, extra, 0x06028318);
        r[0] = object;
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
