// The defaults of the priority and colour-ratio groups: sprite priority
// numbers 0, scroll-screen priority numbers 3, 2, 1, 0 and 4 for NBG0-NBG3 and
// RBG0, and every colour-calculation ratio 0. Each routine marks its own bit
// before every change and once more after the last.
#include <array>

#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605AB0C{module, 0x0605AB0C, f_0605AB0C, 56};
Routine r_0605AB7C{module, 0x0605AB7C, f_0605AB7C, 41};
Routine r_0605ABCE{module, 0x0605ABCE, f_0605ABCE, 58};
Routine r_0605AC60{module, 0x0605AC60, f_0605AC60, 50};

namespace {

using namespace vdp2;

// Two byte fields per word, low then high, cleared in word order: 4-bit
// priority numbers, whole ratio bytes.
template <size_t Words>
constexpr std::array<Field, 2 * Words> byte_pairs(u32 first, u32 low_keep, u32 high_keep) {
    std::array<Field, 2 * Words> steps{};
    for (u32 w = 0; w < Words; w++) {
        steps[2 * w] = {first + 2 * w, low_keep, 0};
        steps[2 * w + 1] = {first + 2 * w, high_keep, 0};
    }
    return steps;
}
constexpr auto kSpritePriorities = byte_pairs<4>(kPrisaImage, 0xFFF0, 0xF0FF);
constexpr auto kSpriteRatios = byte_pairs<4>(kCcrsaImage, 0xFF00, 0x00FF);
constexpr auto kScreenRatios = byte_pairs<2>(kCcrnaImage, 0xFF00, 0x00FF);
constexpr auto kLineBackRatios = byte_pairs<1>(kCcrlbImage, 0xFF00, 0x00FF);
constexpr Field kScreenPriorities[] = {
    {kPrinaImage, 0xFF00, 0x0003},
    {kPrinaImage, 0x00FF, 0x0200},
    {kPrinaImage + 2, 0xFF00, 0x0001},
    {kPrinaImage + 2, 0x00FF, 0},
};

// A routine's entry and its first block: it leaves r4 its group's first
// word, r5 the change byte's address and r6 its first mask.
ResetRun begin(SH2Context& ctx, const Routine& self, u32 prologue, u32 group_word, u32 first_mask) {
    ResetRun run{ctx, core_entry(ctx, self), self.address};
    run.next(prologue);
    ctx.r[4] = group_word;
    ctx.r[5] = kRegisterChanges;
    ctx.r[6] = first_mask;
    return run;
}

} // namespace

void f_0605AB0C(SH2Context& ctx) {
    ResetRun run = begin(ctx, r_0605AB0C, 4, kPrisaImage, 0xFFF0);
    ctx.r[7] = 0xF0FF;
    run.fields(kSpritePriorityBit, kSpritePriorities, 6);
    ctx.r[2] = ld16(kPrisaImage);
    ctx.r[3] = run.first_word;
    run.close(kSpritePriorityBit, 4);
}

void f_0605AB7C(SH2Context& ctx) {
    ResetRun run = begin(ctx, r_0605AB7C, 5, kPrinaImage, 0xFF00);
    ctx.r[3] = 0x0200;
    // The three steps that OR a number in take one instruction more.
    for (const Field& f : kScreenPriorities)
        run.step(kScreenPriorityBit, f, f.value != 0 ? 7 : 6);
    run.whole(kScreenPriorityBit, kPrinaImage + 4, 0x0004, 5);
    run.close(kScreenPriorityBit, 4);
}

void f_0605ABCE(SH2Context& ctx) {
    ResetRun run = begin(ctx, r_0605ABCE, 6, kCcrsaImage, 0xFF00);
    run.fields(kSpriteRatiosBit, kSpriteRatios, 6);
    ctx.r[3] = run.first_word;
    run.close(kSpriteRatiosBit, 4);
}

void f_0605AC60(SH2Context& ctx) {
    ResetRun run = begin(ctx, r_0605AC60, 5, kCcrnaImage, 0xFF00);
    run.fields(kScreenRatiosBit, kScreenRatios, 6);
    run.whole(kScreenRatiosBit, kCcrrImage, 0, 5);
    run.fields(kScreenRatiosBit, kLineBackRatios, 6);
    ctx.r[3] = run.first_word;
    run.close(kScreenRatiosBit, 4);
}

} // namespace p_stv
