// The untextured drawing commands: a line, a polyline and a polygon, in one
// colour or shaded through a Gouraud table of the frame's buffer, each
// appended to the chain of its priority level.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

Routine r_0605C30C{module, 0x0605C30C, f_0605C30C, 84};
Routine r_0605C3B4{module, 0x0605C3B4, f_0605C3B4, 60};
Routine r_0605C42C{module, 0x0605C42C, f_0605C42C, 76};

namespace {
using namespace vdp1;

// In colour mode 1 (a 16-colour lookup table) the colour is a table number.
u32 colour_word(u32 mode, u32 colour) {
    if ((mode & 0x38) == 0x08) return (4 * colour + lds16(kClutLink)) & 0xFFFF;
    return colour & 0xFFFF;
}
// 0xFFFF: no Gouraud table.
u32 gouraud_word(u32 number) {
    number &= 0xFFFF;
    if (number == 0xFFFF) return 0;
    return (number + lds16(kBufferGouraudLink)) & 0xFFFF;
}
// The append's head: the chain link, then the record taken and the count
// advanced. Leaves the record in r14.
void take_record(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    r[3] = kChainLink;
    polled_call(ctx, tm, f_060643C4, ret);
    block_at(ctx, tm, ret, ret + 0x1C);
    issue(ctx, tm, ret, ret + 0x1C);
    r[2] = kCommandWrite;
    r[14] = ld32(r[2]);
    st32(r[2], r[14] + command::kSize);
    r[1] = kCommandCount;
    st32(r[1], ld32(r[1]) + 1);
}

// The polygon and the polyline, which differ in their control word only.
void four_corners(SH2Context& ctx, const Timing& tm, u32 at, u32 control, u32 link_ret, u32 copy_ret) {
    u32* r = ctx.r;
    block_at(ctx, tm, at, at + 0x10);
    issue(ctx, tm, at, at + 0x10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    st16(r[15], r[5]);
    st16(r[15] + 4, r[6]);
    st32(r[15] + 8, r[7]);
    take_record(ctx, tm, link_ret);
    st16(r[14] + command::kControl, control);
    const u32 mode = ld16(r[15]);
    st16(r[14] + command::kMode, mode);
    st16(r[14] + command::kColour, colour_word(mode, ld16(r[15] + 4)));
    r[4] = r[14] + command::kAx;
    r[5] = ld32(r[15] + 8);
    r[6] = 8;
    r[3] = kCopyWords;
    polled_call(ctx, tm, f_060643B2, copy_ret);
    block_at(ctx, tm, copy_ret, copy_ret + 0x16);
    issue(ctx, tm, copy_ret, copy_ret + 0x16);
    st16(r[14] + command::kGouraud, gouraud_word(ld16(r[15] + 22)));
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_0605C30C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605C30C);
    u32* r = ctx.r;
    block_at(ctx, tm, 0x0605C30C, 0x0605C31C);
    issue(ctx, tm, 0x0605C30C, 0x0605C31C);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st16(r[15], r[6]);
    st16(r[15] + 4, r[5]);
    r[14] = r[7];
    r[3] = kChainLink;
    polled_call(ctx, tm, f_060643C4, 0x0605C31E);
    block_at(ctx, tm, 0x0605C31E, 0x0605C3AE);
    issue(ctx, tm, 0x0605C31E, 0x0605C3AE);
    r[2] = kCommandWrite;
    r[7] = ld32(r[2]);
    st32(r[2], r[7] + command::kSize);
    r[1] = kCommandCount;
    st32(r[1], ld32(r[1]) + 1);
    st16(r[7] + command::kControl, 0x1006);
    const u32 mode = ld16(r[15] + 4);
    st16(r[7] + command::kMode, mode);
    st16(r[7] + command::kColour, colour_word(mode, ld16(r[15])));
    st16(r[7] + command::kAx, ld16(r[14]));
    st16(r[7] + command::kAy, ld16(r[14] + 2));
    st16(r[7] + command::kBx, ld16(r[14] + 4));
    st16(r[7] + command::kBy, ld16(r[14] + 6));
    st16(r[7] + command::kGouraud, gouraud_word(ld16(r[15] + 18)));
    r[15] += 8;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605C3B4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605C3B4);
    four_corners(ctx, tm, 0x0605C3B4, 0x1005, 0x0605C3C8, 0x0605C40A);
}

void f_0605C42C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605C42C);
    four_corners(ctx, tm, 0x0605C42C, 0x1004, 0x0605C440, 0x0605C482);
}

} // namespace p_mnk
