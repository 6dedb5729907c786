// The library's defaults of the second-block groups up to the ratios: sprite
// and colour control, the priority numbers and the colour-calculation ratios.
// Each is a fixed run of marked field changes; a last mark after the run
// leaves the group's bit set even when a copy came between two changes.
#include <iterator>

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605DF6C{module, 0x0605DF6C, f_0605DF6C, 364};
Routine r_0605E2B0{module, 0x0605E2B0, f_0605E2B0, 52};
Routine r_0605E320{module, 0x0605E320, f_0605E320, 37};
Routine r_0605E372{module, 0x0605E372, f_0605E372, 54};
Routine r_0605E404{module, 0x0605E404, f_0605E404, 46};

namespace {

using namespace vdp2;

struct Field {
    u32 word, keep, value;
};

// Registers 0x0E0-0x0EF. The colour RAM offsets are cleared twice and SPCCEN
// twice, as the library does.
constexpr Field kSpriteControl[] = {
    {kSpctlImage, 0x0FFF, 0x3000}, {kCcctlImage, 0xFFBF, 0},      {kSpctlImage, 0xFFDF, 0x0020},
    {kSpctlImage, 0xFFEF, 0},      {kSpctlImage, 0xFFF0, 0x0007}, {kCraofa, 0xFFF0, 0},
    {kCraofa, 0xFF0F, 0},     {kCraofa, 0xF0FF, 0},     {kCraofa, 0x0FFF, 0},
    {kCraofb, 0xFFF0, 0},     {kCraofb, 0xFF0F, 0},     {kCraofa, 0xFFF0, 0},
    {kCraofa, 0xFF0F, 0},     {kCraofa, 0xF0FF, 0},     {kCraofa, 0x0FFF, 0},
    {kCraofb, 0xFFF0, 0},     {kCraofb, 0xFF0F, 0},     {kLnclenImage, 0xFFFE, 0},
    {kLnclenImage, 0xFFFD, 0},     {kLnclenImage, 0xFFFB, 0},     {kLnclenImage, 0xFFF7, 0},
    {kLnclenImage, 0xFFEF, 0},     {kLnclenImage, 0xFFDF, 0},     {kSfprmdImage, 0xFFFC, 0},
    {kSfprmdImage, 0xFFF3, 0},     {kSfprmdImage, 0xFFCF, 0},     {kSfprmdImage, 0xFF3F, 0},
    {kSfprmdImage, 0xFCFF, 0},     {kCcctlImage, 0x7FFF, 0},      {kCcctlImage, 0x8FFF, 0},
    {kCcctlImage, 0xFBFF, 0},      {kCcctlImage, 0xFDFF, 0},      {kCcctlImage, 0xFEFF, 0x0100},
    {kCcctlImage, 0xFFBF, 0},      {kCcctlImage, 0xFFDF, 0},      {kCcctlImage, 0xFFEF, 0},
    {kCcctlImage, 0xFFF7, 0},      {kCcctlImage, 0xFFFB, 0},      {kCcctlImage, 0xFFFD, 0},
    {kCcctlImage, 0xFFFE, 0},      {kSfccmdImage, 0xFFFC, 0},     {kSfccmdImage, 0xFFF3, 0},
    {kSfccmdImage, 0xFFCF, 0},     {kSfccmdImage, 0xFF3F, 0},     {kSfccmdImage, 0xFCFF, 0},
    {kSdctlImage, 0xFFFE, 0},      {kSdctlImage, 0xFFFD, 0},      {kSdctlImage, 0xFFFB, 0},
    {kSdctlImage, 0xFFF7, 0},      {kSdctlImage, 0xFFEF, 0},      {kSdctlImage, 0xFFDF, 0},
    {kSdctlImage, 0xFEFF, 0},
};
static_assert(std::size(kSpriteControl) == 52);
// The steps that lie before the branch over the first literal pool.
constexpr size_t kBeforePool = 27;

constexpr Field kSpritePriorities[] = {
    {kPrisaImage, 0xFFF0, 0}, {kPrisaImage, 0xF0FF, 0}, {kPrisbImage, 0xFFF0, 0}, {kPrisbImage, 0xF0FF, 0},
    {kPriscImage, 0xFFF0, 0}, {kPriscImage, 0xF0FF, 0}, {kPrisdImage, 0xFFF0, 0}, {kPrisdImage, 0xF0FF, 0},
};
// PRIR follows as a whole-word store.
constexpr Field kScreenPriorities[] = {
    {kPrinaImage, 0xFF00, 0x0003},
    {kPrinaImage, 0x00FF, 0x0200},
    {kPrinbImage, 0xFF00, 0x0001},
    {kPrinbImage, 0x00FF, 0},
};
constexpr Field kSpriteRatios[] = {
    {kCcrsaImage, 0xFF00, 0}, {kCcrsaImage, 0x00FF, 0}, {kCcrsbImage, 0xFF00, 0}, {kCcrsbImage, 0x00FF, 0},
    {kCcrscImage, 0xFF00, 0}, {kCcrscImage, 0x00FF, 0}, {kCcrsdImage, 0xFF00, 0}, {kCcrsdImage, 0x00FF, 0},
};
constexpr Field kScreenRatiosBeforeRbg0[] = {
    {kCcrnaImage, 0xFF00, 0},
    {kCcrnaImage, 0x00FF, 0},
    {kCcrnbImage, 0xFF00, 0},
    {kCcrnbImage, 0x00FF, 0},
};
constexpr Field kScreenRatiosAfterRbg0[] = {
    {kCcrlbImage, 0xFF00, 0},
    {kCcrlbImage, 0x00FF, 0},
};

template <size_t N> void fields(CodeRun& code, u32 group, const Field (&steps)[N], u32 words) {
    for (const Field& f : steps) {
        code.next(words);
        marked_field(group, f.word, f.keep, f.value);
    }
}
// The whole-word store of a ratio or priority register: no read of the word.
void stored(CodeRun& code, u32 group, u32 word, u32 value, u32 words) {
    code.next(words);
    mark_group(group);
    st16(word, value);
}
// The run's last mark and the return.
void close(SH2Context& ctx, CodeRun& code, u32 group, u32 words) {
    code.next(words);
    mark_group(group);
    rts(ctx);
}

} // namespace

void f_0605DF6C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605DF6C);
    CodeRun code{ctx, tm, 0x0605DF6C};
    code.next(8);
    push_saved(ctx, 11);
    for (size_t i = 0; i < std::size(kSpriteControl); i++) {
        if (i == kBeforePool) {
            code.next(3);
            code.at = 0x0605E140;
        }
        code.next(i < kBeforePool ? 7 : 6);
        const Field& f = kSpriteControl[i];
        marked_field(group::kSpriteControl, f.word, f.keep, f.value);
    }
    code.next(14);
    mark_group(group::kSpriteControl);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_0605E2B0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605E2B0);
    CodeRun code{ctx, tm, 0x0605E2B0};
    code.next(4);
    fields(code, group::kSpritePriority, kSpritePriorities, 5);
    close(ctx, code, group::kSpritePriority, 8);
}

void f_0605E320(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605E320);
    CodeRun code{ctx, tm, 0x0605E320};
    code.next(4);
    fields(code, group::kScreenPriority, kScreenPriorities, 5);
    stored(code, group::kScreenPriority, kPrirImage, 0x0004, 5);
    close(ctx, code, group::kScreenPriority, 8);
}

void f_0605E372(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605E372);
    CodeRun code{ctx, tm, 0x0605E372};
    code.next(6);
    fields(code, group::kSpriteRatios, kSpriteRatios, 5);
    close(ctx, code, group::kSpriteRatios, 8);
}

void f_0605E404(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605E404);
    CodeRun code{ctx, tm, 0x0605E404};
    code.next(3);
    fields(code, group::kScreenRatios, kScreenRatiosBeforeRbg0, 5);
    stored(code, group::kScreenRatios, kCcrrImage, 0, 5);
    fields(code, group::kScreenRatios, kScreenRatiosAfterRbg0, 5);
    close(ctx, code, group::kScreenRatios, 8);
}

} // namespace p_mnk
