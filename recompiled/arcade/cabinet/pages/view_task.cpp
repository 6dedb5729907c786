// The view task: its first step takes the 232-byte view block and publishes
// the task, its later step does nothing; the transform builder turns the
// block's two angles and position into a rotation X(a1) Y(a2) in units of
// twice the sine table's amplitude and the translation -(M x position).
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

Routine r_060245DC{module, 0x060245DC, f_060245DC, 2};
Routine r_060245E0{module, 0x060245E0, f_060245E0, 22};
Routine r_0602460C{module, 0x0602460C, f_0602460C, 298};

namespace {
constexpr u32 kViewBlockSize = 232;
constexpr u32 kLaterStep = 0x060245DC;
// Offsets from the block header.
constexpr u32 kX = 8, kY = 12, kZ = 16, kFirstAngle = 24, kSecondAngle = 26;
constexpr u32 kRow0 = 116, kRow1 = 132, kRow2 = 148;
constexpr u32 kCosineDistance = 2048;

u32 sine_at(u32 angle) {
    return kSines + ((angle >> 4) & 0xFFF) * 2;
}
u32 twice(u32 entry_address) {
    return lds16(entry_address) * 2;
}
u32 sar(u32 v, u32 n) {
    return u32(i32(v) >> n);
}
} // namespace

void f_060245DC(SH2Context& ctx) {
    kit_entry(ctx, r_060245DC);
    rts(ctx);
}

void f_060245E0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060245E0);
    u32* r = ctx.r;
    push_regs(ctx, {14});
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[5] = 1;
    r[6] = kViewBlockSize;
    polled_call(ctx, tm, f_06025124, 0x060245EE);
    st32(kCamera, r[14]);
    st32(r[14], kLaterStep);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {14});
    rts(ctx);
}

void f_0602460C(SH2Context& ctx) {
    kit_entry(ctx, r_0602460C);
    u32* r = ctx.r;
    push_regs(ctx, {12});
    push(ctx, ctx.macl);
    r[15] -= 16;
    r[5] = kSines;
    const u32 b = ld32(ld32(kCamera) + 8);
    const u32 a1 = ld16(b + kFirstAngle), a2 = ld16(b + kSecondAngle);
    st16(r[15] + 12, a2);
    st32(r[15], a2);
    st32(r[15] + 4, sine_at(a1 + a2));
    st32(r[15] + 8, sine_at(a1 - a2));
    const u32 sp = twice(ld32(r[15] + 4)), sm = twice(ld32(r[15] + 8));
    const u32 cp = twice(ld32(r[15] + 4) + kCosineDistance), cm = twice(ld32(r[15] + 8) + kCosineDistance);
    st32(b + kRow0, twice(sine_at(a2) + kCosineDistance));
    st32(b + kRow0 + 8, twice(sine_at(a2)));
    st32(b + kRow1, sar(cm - cp, 1));
    st32(b + kRow1 + 4, twice(sine_at(a1) + kCosineDistance));
    st32(b + kRow1 + 8, sar(0u - sp - sm, 1));
    st32(b + kRow2, sar(sm - sp, 1));
    st32(b + kRow2 + 4, twice(sine_at(a1)));
    st32(b + kRow2 + 8, sar(cm + cp, 1));
    // Each operand loses its low 8 bits before the 32-bit products; the
    // first product is negated and the others subtracted from it.
    const u32 x = sar(ld32(b + kX), 8), y = sar(ld32(b + kY), 8), z = sar(ld32(b + kZ), 8);
    auto entry = [b](u32 at) { return sar(ld32(b + at), 8); };
    ctx.macl = entry(kRow0) * x;
    r[0] = 0u - ctx.macl;
    ctx.macl = entry(kRow0 + 8) * z;
    st32(b + kRow0 + 12, r[0] - ctx.macl);
    for (u32 row : {kRow1, kRow2}) {
        ctx.macl = entry(row) * x;
        r[0] = 0u - ctx.macl;
        ctx.macl = entry(row + 4) * y;
        r[0] -= ctx.macl;
        ctx.macl = entry(row + 8) * z;
        st32(b + row + 12, r[0] - ctx.macl);
    }
    r[15] += 16;
    ctx.macl = pop(ctx);
    pop_regs(ctx, {12});
    rts(ctx);
}

} // namespace p_cabinet
