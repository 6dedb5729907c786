// The commit of one frame, run from the vertical-blank work: the lower image
// by the request word, one step of the running fade, then each marked group
// of the upper block, its bit taken away right after its own copy.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605992A{module, 0x0605992A, f_0605992A, 131};

namespace {

using namespace vdp2;

// The groups in the order of their registers; ret is the return address of
// the group's copy, and the group's twelve words lie from ret - 14 on.
struct Group {
    u32 bit, image, bytes, ret;
};
constexpr Group kGroups[] = {
    {kSpriteControlBit, kSpctlImage, 16, 0x06059A7A}, {kSpritePriorityBit, kPrisaImage, 8, 0x06059A92},
    {kScreenPriorityBit, kPrinaImage, 6, 0x06059AAA}, {kSpriteRatiosBit, kCcrsaImage, 8, 0x06059AC2},
    {kScreenRatiosBit, kCcrnaImage, 8, 0x06059ADA},   {kColourOffsetBit, kColourOffsetEnable, 16, 0x06059AF2},
};

// A block copy of a commit at value 2: destination and source longs, and the
// length word counting longs.
void block_copy(SH2Context& ctx, const Timing& tm, u32 copy, u32 count, u32 ret) {
    u32* r = ctx.r;
    r[3] = count;
    r[6] = ld16(r[3]) << 2;
    r[5] = ld32(copy + 4);
    r[4] = ld32(copy);
    polled_call(ctx, tm, f_060599D6, ret);
}

} // namespace

void f_0605992A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605992A);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605992A, 0x06059952);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = kVdp2Dirty;
    r[0] = ld16(r[14]);
    const bool write = r[0] == kDirtyImage || r[0] == kDirtyBlocks;
    if (r[0] == kDirtyImage) {
        span(ctx, tm, 0x0605999C, 0x0605999E);
        polled_call(ctx, tm, f_06059860, 0x060599A0);
        span(ctx, tm, 0x060599A0, 0x060599A2);
    } else if (r[0] == kDirtyBlocks) {
        span(ctx, tm, 0x060599A4, 0x060599B4);
        block_copy(ctx, tm, kVdp2BlockCopies, kVdp2BlockCounts, 0x060599B6);
        span(ctx, tm, 0x060599B6, 0x060599C6);
        block_copy(ctx, tm, kVdp2BlockCopies + 8, kVdp2BlockCounts + 2, 0x060599C8);
        span(ctx, tm, 0x060599C8, 0x060599CA);
        polled_call(ctx, tm, f_06059860, 0x060599CC);
    }
    if (write) {
        span(ctx, tm, 0x060599CC, 0x060599CE);
        r[2] = 0;
        st16(r[14], r[2]);
    }
    span(ctx, tm, 0x060599D0, 0x060599D4);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);

    // The group step, entered by a branch: it saves r14 and PR again.
    span(ctx, tm, 0x06059A5C, 0x06059A64);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[3] = 0x0605A2B0;
    polled_call(ctx, tm, f_0605A2B0, 0x06059A66);
    span(ctx, tm, 0x06059A66, 0x06059A6A);
    r[14] = kRegisterChanges;
    for (const Group& g : kGroups) {
        span(ctx, tm, g.ret - 14, g.ret - 10);
        r[0] = lds8(r[14]);
        ctx.t = (r[0] & g.bit) == 0;
        if (ctx.t) continue;
        span(ctx, tm, g.ret - 8, g.ret - 2);
        r[5] = g.image;
        r[6] = g.bytes;
        r[3] = kVdp2GroupTargets + 4 * u32(&g - kGroups);
        r[4] = ld32(r[3]);
        polled_call(ctx, tm, f_060599D6, g.ret);
        span(ctx, tm, g.ret, g.ret + (g.bit == kColourOffsetBit ? 6 : 8));
        r[0] = lds8(r[14]) & (~g.bit & 0xFF);
        st8(r[14], r[0]);
    }
    span(ctx, tm, 0x06059AFA, 0x06059AFA);
    ctx.pr = pop(ctx);
    rts(ctx);
    r[14] = pop(ctx);
}

} // namespace p_stv
