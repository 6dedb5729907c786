// The commit of one field: the first register block and its tables by the
// pending word, one fade step, then the marked groups of the second block,
// each group's bit taken away right after its own copy.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605D0D2{module, 0x0605D0D2, f_0605D0D2, 131};

namespace {

using namespace vdp2;

struct Group {
    u32 bit, image, bytes, destination, ret;
    u32 first, last; // the block after the copy
};
constexpr Group kGroups[] = {
    {group::kSpriteControl, kSpctlImage, 16, 0x0607ADDC, 0x0605D222, 0x0605D222, 0x0605D22A},
    {group::kSpritePriority, 0x060D94AC, 8, 0x0607ADE0, 0x0605D23A, 0x0605D23A, 0x0605D242},
    {group::kScreenPriority, 0x060D94B4, 6, 0x0607ADE4, 0x0605D252, 0x0605D252, 0x0605D25A},
    {group::kSpriteRatios, kCcrsaImage, 8, 0x0607ADE8, 0x0605D26A, 0x0605D26A, 0x0605D272},
    {group::kScreenRatios, kCcrnaImage, 8, 0x0607ADEC, 0x0605D282, 0x0605D282, 0x0605D28A},
    {group::kColourOffset, 0x060D94CA, 16, 0x0607ADF0, 0x0605D29A, 0x0605D29A, 0x0605D2A0},
};

// A word copy of a table described by its count word (4-byte entries) and
// its destination and source longs.
void copy_table(SH2Context& ctx, const Timing& tm, u32 count, u32 to, u32 from, u32 ret) {
    u32* r = ctx.r;
    r[3] = count;
    r[6] = ld16(r[3]) << 2;
    r[5] = ld32(from);
    r[4] = ld32(to);
    polled_call(ctx, tm, f_0605D17E, ret);
}

} // namespace

void f_0605D0D2(SH2Context& ctx) {
    using vdp2::span;
    const Timing tm = helper_entry(ctx, r_0605D0D2);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605D0D2, 0x0605D0FA);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = kVdp2Dirty;
    r[0] = ld16(r[14]);
    const bool upload = r[0] == 1 || r[0] == 2;
    ctx.t = upload;
    if (r[0] == 1) {
        span(ctx, tm, 0x0605D144, 0x0605D146);
        polled_call(ctx, tm, f_0605D008, 0x0605D148);
    } else if (r[0] == 2) {
        span(ctx, tm, 0x0605D14C, 0x0605D15C);
        copy_table(ctx, tm, 0x0607ADA4, 0x060D85B8, 0x060D85BC, 0x0605D15E);
        span(ctx, tm, 0x0605D15E, 0x0605D16E);
        copy_table(ctx, tm, 0x0607ADA6, 0x060D85C0, 0x060D85C4, 0x0605D170);
        span(ctx, tm, 0x0605D170, 0x0605D172);
        polled_call(ctx, tm, f_0605D008, 0x0605D174);
    }
    if (upload) {
        span(ctx, tm, 0x0605D176, 0x0605D17C);
        r[2] = 0;
        st16(r[14], r[2]);
    } else {
        span(ctx, tm, 0x0605D148, 0x0605D14A);
    }
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);

    // The second-block commit, entered by a tail branch.
    span(ctx, tm, 0x0605D204, 0x0605D20C);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[3] = 0x0605DA54;
    polled_call(ctx, tm, f_0605DA54, 0x0605D20E);
    span(ctx, tm, 0x0605D20E, 0x0605D212);
    r[14] = kVdp2ChangedGroups;
    for (const Group& g : kGroups) {
        r[0] = lds8(r[14]);
        ctx.t = (r[0] & g.bit) == 0;
        if (ctx.t) continue;
        span(ctx, tm, g.ret - 14, g.ret - 2);
        r[5] = g.image;
        r[6] = g.bytes;
        r[3] = g.destination;
        r[4] = ld32(r[3]);
        polled_call(ctx, tm, f_0605D17E, g.ret);
        span(ctx, tm, g.first, g.last);
        r[0] = lds8(r[14]) & (~g.bit & 0xFF);
        st8(r[14], r[0]);
    }
    span(ctx, tm, 0x0605D2A2, 0x0605D2A4);
    ctx.pr = pop(ctx);
    rts(ctx);
    r[14] = pop(ctx);
}

} // namespace p_mnk
