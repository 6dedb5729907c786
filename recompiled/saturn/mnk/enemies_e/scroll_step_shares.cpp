// A share of the stage's scroll step added to a record's velocity, axis by
// axis: by an arithmetic shift (rounding toward minus infinity) or by a
// signed division (rounding toward zero). Each axis is stored before the next
// one is read.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"

namespace p_mnk {

Routine r_0604E188{module, 0x0604E188, f_0604E188, 26};
Routine r_0604E1BC{module, 0x0604E1BC, f_0604E1BC, 27};

namespace {
using remains_steps::Walk;
constexpr u32 kVelocity = 0x30; // x, y, z longs of the record

// r0 and r1 set for the library routine, the share added to the axis.
template <typename Reduce> void add_shares(SH2Context& ctx, Walk& w, Reduce reduce) {
    push(ctx, ctx.pr);
    const u32 record = ctx.r[4];
    const u32 amount = exts16(ctx.r[5]);
    w.run(2);
    for (u32 k = 0; k < 3; k++) {
        const u32 share = reduce(ld32(kScrollStep + 4 * k), amount);
        w.run(4);
        const u32 v = record + kVelocity + 4 * k;
        ctx.r[7] = ld32(v) + share;
        st32(v, ctx.r[7]);
    }
    w.run(3);
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0604E188(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E188);
    Walk w{c, 0};
    add_shares(ctx, w, [&](u32 step, u32 count) {
        w.run(2);
        ctx.r[0] = step;
        ctx.r[1] = count;
        polled_call(ctx, c.tm, f_06056B64, c.base + w.at);
        return ctx.r[0];
    });
}

void f_0604E1BC(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E1BC);
    Walk w{c, 0};
    add_shares(ctx, w, [&](u32 step, u32 divisor) {
        w.run(2);
        return runtime_divide(ctx, c.tm, step, divisor, c.base + w.at);
    });
}

} // namespace p_mnk
