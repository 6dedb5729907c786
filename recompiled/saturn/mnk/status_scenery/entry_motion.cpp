// The x and y steps of an entry: position plus velocity, or with the divided
// step (flags bit 6) plus the 16.16 quotient of the velocity shifted left by 8
// by the divisor long. The velocity itself is not changed.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0602456A{module, 0x0602456A, f_0602456A, 20};
Routine r_0602459A{module, 0x0602459A, f_0602459A, 24};

namespace {

constexpr u32 kFixedDivide = 0x0605B2E0;
constexpr u32 kDividedStep = 0x0040;
constexpr u32 kDivisor = entry::kRefDepth;

void step(SH2Context& ctx, const Timing& tm, u32 position, u32 velocity, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    if ((ld16(r[14] + entry::kFlags) & kDividedStep) == 0) {
        block(ctx, tm, 8);
        st32(r[14] + position, ld32(r[14] + position) + ld32(r[14] + velocity));
    } else {
        block(ctx, tm, 6);
        r[4] = ld32(r[14] + velocity) << 8;
        r[5] = ld32(r[14] + kDivisor);
        branch_poll(ctx, tm);
        call(ctx, f_0605B2E0, ret);
        block(ctx, tm, 5);
        st32(r[14] + position, ld32(r[14] + position) + r[0]);
    }
    block(ctx, tm, 5);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace

void f_0602456A(SH2Context& ctx) {
    enter(ctx, r_0602456A);
    step(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain), entry::kPosX, entry::kVelX, 0x0602458C);
}

void f_0602459A(SH2Context& ctx) {
    enter(ctx, r_0602459A);
    step(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain), entry::kPosY, entry::kVelY, 0x060245BC);
}

} // namespace p_mnk
