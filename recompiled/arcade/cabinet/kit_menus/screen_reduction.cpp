// Reduction of NBG0 or NBG1 about a fixed screen point, and the BGON switches.
// The coordinate step is the inverse of the scale factor; the scroll keeps
// the fixed point on the same map dot.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Two entries share reduce and differ in the block of register images they write, 0x070 or 0x080;
// two more share switch_bit to set or clear one bit of the BGON image.
Routine r_060168E0{module, 0x060168E0, f_060168E0, 72};
Routine r_06016970{module, 0x06016970, f_06016970, 66};
Routine r_060169F4{module, 0x060169F4, f_060169F4, 28};
Routine r_06016A2C{module, 0x06016A2C, f_06016A2C, 16};

namespace {
constexpr u32 kOne = 0x00010000;
constexpr u32 kBgon = 0x020;

// The inverse of a 16.16 factor: 0x8000 gives 0x10000 / 0x80 << 8 = 0x20000, two map dots per
// screen dot. The factor must be at least 0x100, or the divisor becomes 0.
u32 step_of(SH2Context& ctx, const Timing& tm, u32 factor, u32 ret) {
    return divide_via(ctx, tm, f_06026350, kOne, u32(i32(factor) >> 8), ret) << 8;
}

void reduce(SH2Context& ctx, const Timing& tm, u32 first_word, u32 ret) {
    u32* r = ctx.r;
    // The factors are stack arguments, so they are read before the pushes move r15.
    const u32 factor_x = ld32(r[15]), factor_y = ld32(r[15] + 4);
    push_regs(ctx, {14, 12, 11});
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 step_x = step_of(ctx, tm, factor_x, ret);
    r[14] = step_x;
    const u32 step_y = step_of(ctx, tm, factor_y, ret + 12);
    r[12] = step_y;
    r[4] = exts16(r[4]);
    r[5] = exts16(r[5]);
    r[6] <<= 16;
    r[7] <<= 16;
    st32(image_word(first_word + 8), r[14]);
    st32(image_word(first_word + 12), r[12]);
    // At fixed point x the map position is scroll + step * x, which this makes r6 + x whatever the
    // step. For x = 160 and step 2.0 the scroll moves by -160.
    ctx.macl = (kOne - r[14]) * r[4];
    st32(image_word(first_word), r[6] + ctx.macl);
    ctx.macl = (kOne - r[12]) * r[5];
    st32(image_word(first_word + 4), r[7] + ctx.macl);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {11, 12, 14});
    rts(ctx);
}

void switch_bit(SH2Context& ctx, const Timing& tm, bool on, u32 ret) {
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 a = image_word(kBgon);
    // The old value waits in r3 across the shift call, which must leave that register alone.
    r[3] = ld16(a);
    r[0] = 1;
    r[1] = r[4];
    polled_call(ctx, tm, f_0602664C, ret);
    const u32 mask = r[0];
    r[3] = (r[3] & ~mask) | (on ? mask : 0);
    st16(a, r[3]);
    r[0] = 32;
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060168E0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060168E0);
    reduce(ctx, tm, 0x070, 0x06016900);
}

void f_06016970(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06016970);
    reduce(ctx, tm, 0x080, 0x06016990);
}

void f_060169F4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060169F4);
    switch_bit(ctx, tm, true, 0x06016A08);
}

void f_06016A2C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06016A2C);
    switch_bit(ctx, tm, false, 0x06016A3C);
}

} // namespace p_cabinet
