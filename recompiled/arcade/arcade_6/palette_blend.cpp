// The stage palette blend: the stage's two colour-RAM ranges queued as their
// own palette items mixed toward the common item 2 by a weight of 0 (their
// own colours) to 32 (item 2's); the weight is compared unsigned, so a
// negative one gives item 2.
#include <iterator>

#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_arcade_6 {

Routine r_060E00A6{module, 0x060E00A6, f_060E00A6, 25};

namespace {
constexpr u32 kCommonItem = 2;
struct Blend {
    u32 item, colours, colour_ram, at;
};
constexpr Blend kBlends[] = {{168, 256, 0x25F00800, 0x16}, {169, 112, 0x25F00200, 0x28}};
} // namespace

void f_060E00A6(SH2Context& ctx) {
    enter(ctx, r_060E00A6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E00A6.address};
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    const u32 weight_at = ctx.r[15];
    st32(weight_at, ctx.r[4]);
    // Each call's fifth argument stays pushed until the end.
    for (const Blend& b : kBlends) {
        push(ctx, b.colour_ram);
        c.call(p_stv::f_060115BA, b.at, b.item, kCommonItem, b.colours, ld32(weight_at));
    }
    ctx.r[15] += 4 + 4 * std::size(kBlends);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_6
