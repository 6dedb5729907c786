// The sprite palette loader: a one-shot object that loads the stage's 128
// sprite colours, upper half first, and frees the byte (its slot's kind) it
// was started with.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "runtime/core/frame.h"

namespace p_arcade_5 {

Routine r_060E5AB8{module, 0x060E5AB8, f_060E5AB8, 28};

namespace {
constexpr u32 kSpriteScreen = 0x100, kHalf = 64;
constexpr u32 kLowFirst = 0x340, kHighFirst = 0x380;

void load(SH2Context& ctx, const Timing& tm, u32 first, u32 source, u32 ret) {
    ctx.r[4] = kSpriteScreen;
    ctx.r[5] = first;
    ctx.r[7] = source;
    branch_poll(ctx, tm);
    ctx.r[6] = kHalf;
    call(ctx, p_stv::f_0605AFAC, ret);
}
} // namespace

void f_060E5AB8(SH2Context& ctx) {
    enter(ctx, r_060E5AB8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    st32(ctx.r[15], ctx.r[4]);
    load(ctx, tm, kHighFirst, kSpriteColoursHigh, 0x060E5ACA);
    // A count with no effect but its time, kept as the game runs it.
    ctx.r[4] = 0;
    ctx.r[5] = 15;
    for (;;) {
        ctx.r[4] += 3;
        ctx.r[2] = exts16(ctx.r[4]);
        ctx.t = i32(ctx.r[2]) >= i32(ctx.r[5]);
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    load(ctx, tm, kLowFirst, kSpriteColoursLow, 0x060E5AE2);
    ctx.r[3] = ld32(ctx.r[15]);
    ctx.r[2] = 0;
    st8(ctx.r[3], ctx.r[2]);
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace p_arcade_5
