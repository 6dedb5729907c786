// The print into a buffer with a prepared argument list: the arguments are
// rearranged for the formatted conversion engine, which is told to write into
// memory and returns the count of characters, without the terminating zero.
// The buffer's length is not limited.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06057490{module, 0x06057490, f_06057490, 17};

namespace {
constexpr u32 kFormatEngine = 0x06057E14;
constexpr u32 kIntoMemory = 1;
constexpr u32 kEngineReturn = 0x060574AA;
} // namespace

void f_06057490(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06057490);
    u32* r = ctx.r;
    block(ctx, tm, 28);
    issue(ctx, tm, 0x06057490);
    push(ctx, ctx.pr);
    issue(ctx, tm, 0x06057492, 0x06057496);
    r[3] = r[6];
    r[3] = kFormatEngine;
    r[15] -= 12;
    issue(ctx, tm, 0x06057498);
    st32(r[15], r[4]);
    issue(ctx, tm, 0x0605749A);
    st32(r[15] + 4, r[5]);
    issue(ctx, tm, 0x0605749C);
    st32(r[15] + 8, r[6]);
    issue(ctx, tm, 0x0605749E);
    r[5] = 0;
    // The engine's stack argument: the address of the first variable argument.
    issue(ctx, tm, 0x060574A0);
    push(ctx, r[6]);
    issue(ctx, tm, 0x060574A2);
    r[7] = ld32(r[15] + 8);
    issue(ctx, tm, 0x060574A4);
    r[6] = ld32(r[15] + 4);
    issue(ctx, tm, 0x060574A6);
    r[4] = kIntoMemory;
    ctx.pr = kEngineReturn;
    branch_poll(ctx, tm);
    call(ctx, f_06057E14, kEngineReturn);

    block(ctx, tm, {0x060574AA, 0x060574AE, 7});
    r[15] += 16;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
