// The defaults of the priority and colour-ratio groups: sprite priority
// numbers 0, scroll-screen priority numbers 3, 2, 1, 0 and 4 for NBG0-NBG3 and
// RBG0, and every colour-calculation ratio 0. Each routine marks its own bit
// before every change and once more after the last.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605AB0C{module, 0x0605AB0C, f_0605AB0C, 56};
Routine r_0605AB7C{module, 0x0605AB7C, f_0605AB7C, 41};
Routine r_0605ABCE{module, 0x0605ABCE, f_0605ABCE, 58};
Routine r_0605AC60{module, 0x0605AC60, f_0605AC60, 50};

namespace {

using namespace vdp2;

// Two byte fields per word, low then high: 4-bit priority numbers, whole
// ratio bytes.
constexpr Field kSpritePriorities[] = {
    {kPrisaImage, 0xFFF0, 0},     {kPrisaImage, 0xF0FF, 0},     {kPrisaImage + 2, 0xFFF0, 0},
    {kPrisaImage + 2, 0xF0FF, 0}, {kPrisaImage + 4, 0xFFF0, 0}, {kPrisaImage + 4, 0xF0FF, 0},
    {kPrisaImage + 6, 0xFFF0, 0}, {kPrisaImage + 6, 0xF0FF, 0},
};
constexpr Field kScreenPriorities[] = {
    {kPrinaImage, 0xFF00, 0x0003},
    {kPrinaImage, 0x00FF, 0x0200},
    {kPrinaImage + 2, 0xFF00, 0x0001},
};
constexpr Field kSpriteRatios[] = {
    {kCcrsaImage, 0xFF00, 0},     {kCcrsaImage, 0x00FF, 0},     {kCcrsaImage + 2, 0xFF00, 0},
    {kCcrsaImage + 2, 0x00FF, 0}, {kCcrsaImage + 4, 0xFF00, 0}, {kCcrsaImage + 4, 0x00FF, 0},
    {kCcrsaImage + 6, 0xFF00, 0}, {kCcrsaImage + 6, 0x00FF, 0},
};
constexpr Field kScreenRatios[] = {
    {kCcrnaImage, 0xFF00, 0},
    {kCcrnaImage, 0x00FF, 0},
    {kCcrnaImage + 2, 0xFF00, 0},
    {kCcrnaImage + 2, 0x00FF, 0},
};
constexpr Field kLineBackRatios[] = {
    {kCcrlbImage, 0xFF00, 0},
    {kCcrlbImage, 0x00FF, 0},
};

// The registers a routine leaves: its group, the change byte's address and
// its first mask; r3 the first word after the first step.
void load(SH2Context& ctx, u32 group_word, u32 first_mask) {
    ctx.r[4] = group_word;
    ctx.r[5] = kRegisterChanges;
    ctx.r[6] = first_mask;
}

} // namespace

void f_0605AB0C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605AB0C);
    ResetRun run{ctx, tm, 0x0605AB0C};
    run.next(4);
    load(ctx, kPrisaImage, 0xFFF0);
    ctx.r[7] = 0xF0FF;
    run.fields(kSpritePriorityBit, kSpritePriorities, 6);
    ctx.r[2] = ld16(kPrisaImage);
    ctx.r[3] = ctx.r[2];
    run.close(kSpritePriorityBit, 4);
}

void f_0605AB7C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605AB7C);
    ResetRun run{ctx, tm, 0x0605AB7C};
    run.next(5);
    load(ctx, kPrinaImage, 0xFF00);
    ctx.r[3] = 0x0200;
    run.fields(kScreenPriorityBit, kScreenPriorities, 7);
    const Field kPrinbHigh[] = {{kPrinaImage + 2, 0x00FF, 0}};
    run.fields(kScreenPriorityBit, kPrinbHigh, 6);
    run.whole(kScreenPriorityBit, kPrinaImage + 4, 0x0004, 5);
    run.close(kScreenPriorityBit, 4);
}

void f_0605ABCE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605ABCE);
    ResetRun run{ctx, tm, 0x0605ABCE};
    run.next(6);
    load(ctx, kCcrsaImage, 0xFF00);
    run.fields(kSpriteRatiosBit, kSpriteRatios, 6);
    ctx.r[3] = ld16(kCcrsaImage);
    run.close(kSpriteRatiosBit, 4);
}

void f_0605AC60(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605AC60);
    ResetRun run{ctx, tm, 0x0605AC60};
    run.next(5);
    load(ctx, kCcrnaImage, 0xFF00);
    run.fields(kScreenRatiosBit, kScreenRatios, 6);
    run.whole(kScreenRatiosBit, kCcrrImage, 0, 5);
    run.fields(kScreenRatiosBit, kLineBackRatios, 6);
    ctx.r[3] = ld16(kCcrnaImage);
    run.close(kScreenRatiosBit, 4);
}

} // namespace p_stv
