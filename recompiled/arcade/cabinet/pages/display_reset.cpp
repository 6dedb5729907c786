// The display-state reset: the VDP2 register image to its defaults, the
// whole VDP2 VRAM and colour RAM to zero and the rotation parameters reset,
// with the vertical-blank copy held off meanwhile and the text transfer on
// afterwards.
#include <iterator>

#include "recompiled/arcade/board_bus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_06024860{module, 0x06024860, f_06024860, 25};
Routine r_06024892{module, 0x06024892, f_06024892, 100};
Routine r_060249F8{module, 0x060249F8, f_060249F8, 14};
Routine r_06024A14{module, 0x06024A14, f_06024A14, 14};

namespace {
constexpr u32 kVramLongs = 0x20000;
constexpr u32 kColourRamLongs = 1024;
constexpr u32 kVramStepNs = 45;

// The image's non-zero longs; every other long of its 72 is 0. The table
// address is the rotation parameters' VRAM offset 0x20000 in VDP2 words.
struct ImageLong {
    u32 offset, value;
};
constexpr ImageLong kImageDefaults[] = {
    {0x0C, 0x00001000}, {0x10, 0xFFFFFFFF}, {0x14, 0xFFFFFFFF}, {0x18, 0xFFFFFFFF},
    {0x1C, 0xFFFFFFFF}, {0x78, 0x00010000}, {0x7C, 0x00010000}, {0x88, 0x00010000},
    {0x8C, 0x00010000}, {0xBC, 0x12F10000}, {0xE0, 0x00200000},
};
constexpr u32 kImageLongs = 72;

// Two zero longs a step, a tick between steps.
void zero_fill(SH2Context& ctx, const Timing& tm, u32 base, u32 longs, u32 step_ns) {
    u32* r = ctx.r;
    r[4] = 0;
    r[5] = longs;
    r[6] = base;
    while (r[5] != 0) {
        if (step_ns != 0) board_bus::charge(ctx, step_ns);
        r[3] = r[6];
        r[2] = r[6] + 4;
        st32(r[3], r[4]);
        st32(r[2], r[4]);
        r[6] += 8;
        r[5] -= 2;
        if (r[5] != 0) branch_poll(ctx, tm);
    }
}
} // namespace

void f_06024860(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024860);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = kVdp2Commit;
    push(ctx, ld32(r[14]));
    st32(r[14], 0);
    polled_call(ctx, tm, f_06024892, 0x06024874);
    polled_call(ctx, tm, f_060249F8, 0x06024878);
    polled_call(ctx, tm, f_06024A14, 0x0602487C);
    polled_call(ctx, tm, f_06024A30, 0x06024880);
    st32(r[14], ld32(r[15]));
    st32(kTextCommit, 1);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_06024892(SH2Context& ctx) {
    kit_entry(ctx, r_06024892);
    u32* r = ctx.r;
    r[3] = kVdp2Base;
    r[4] = kVdp2Image;
    st32(r[3], r[4]);
    ctx.gbr = r[4];
    r[0] = 0;
    const ImageLong* next = kImageDefaults;
    for (u32 k = 0; k < kImageLongs; k++) {
        u32 value = r[0];
        if (next != std::end(kImageDefaults) && next->offset == 4 * k) value = (next++)->value;
        st32(ctx.gbr + 4 * k, value);
    }
    rts(ctx);
}

void f_060249F8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060249F8);
    zero_fill(ctx, tm, kPatternBitmap, kVramLongs, kVramStepNs);
    rts(ctx);
}

void f_06024A14(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06024A14);
    zero_fill(ctx, tm, kColourRamStart, kColourRamLongs, 0);
    rts(ctx);
}

} // namespace p_cabinet
