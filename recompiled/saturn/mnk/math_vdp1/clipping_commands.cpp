// The commands that change VDP1's drawing state rather than draw: local
// coordinates, system clipping and user clipping, each appended to the chain
// of its priority level so that it acts at that place in the frame's order.
// The user-clipping window is the single pixel at its one point.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_0605C260{module, 0x0605C260, f_0605C260, 30};
Routine r_0605C29C{module, 0x0605C29C, f_0605C29C, 28};
Routine r_0605C2D4{module, 0x0605C2D4, f_0605C2D4, 28};

namespace {
// The append's shared steps after the chain link: the record taken and the
// count advanced, with the control word stored. Leaves the record in r0.
u32 take_record(SH2Context& ctx, u32 control) {
    using namespace vdp1;
    u32* r = ctx.r;
    r[2] = kCommandWrite;
    r[0] = ld32(r[2]);
    st32(r[2], r[0] + command::kSize);
    r[1] = kCommandCount;
    st32(r[1], ld32(r[1]) + 1);
    st16(r[0] + command::kControl, control);
    return r[0];
}
void link_at_level(SH2Context& ctx, const Timing& tm, u32 ret) {
    ctx.r[3] = vdp1::kChainLink;
    polled_call(ctx, tm, f_060643C4, ret);
}
} // namespace

void f_0605C260(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605C260);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C260, 0x0605C268);
    issue(ctx, tm, 0x0605C260, 0x0605C268);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[5];
    link_at_level(ctx, tm, 0x0605C26A);
    block_at(ctx, tm, 0x0605C26A, 0x0605C296);
    issue(ctx, tm, 0x0605C26A, 0x0605C296);
    const u32 rec = take_record(ctx, 0x100A);
    st16(rec + command::kAx, ld16(r[14]));
    st16(rec + command::kAy, ld16(r[14] + 2));
    st32(kLocalX, lds16(r[14]));
    st32(kLocalY, lds16(r[14] + 2));
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605C29C(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605C29C);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C29C, 0x0605C2A6);
    issue(ctx, tm, 0x0605C29C, 0x0605C2A6);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[5]);
    link_at_level(ctx, tm, 0x0605C2A8);
    block_at(ctx, tm, 0x0605C2A8, 0x0605C2CE);
    issue(ctx, tm, 0x0605C2A8, 0x0605C2CE);
    const u32 rec = take_record(ctx, 0x1009);
    r[5] = ld32(r[15]);
    st16(rec + command::kCx, ld16(r[5]));
    st16(rec + command::kCy, ld16(r[5] + 2));
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0605C2D4(SH2Context& ctx) {
    using namespace vdp1;
    const Timing tm = helper_entry(ctx, r_0605C2D4);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C2D4, 0x0605C2DC);
    issue(ctx, tm, 0x0605C2D4, 0x0605C2DC);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[5];
    link_at_level(ctx, tm, 0x0605C2DE);
    block_at(ctx, tm, 0x0605C2DE, 0x0605C306);
    issue(ctx, tm, 0x0605C2DE, 0x0605C306);
    const u32 rec = take_record(ctx, 0x1008);
    st16(rec + command::kAx, ld16(r[14]));
    st16(rec + command::kAy, ld16(r[14] + 2));
    st16(rec + command::kCx, ld16(r[14]));
    st16(rec + command::kCy, ld16(r[14] + 2));
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
