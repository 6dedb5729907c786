// The defaults of registers 0xE0-0xEE: sprite type 7 with palette and RGB
// dots mixed, no sprite window, sprite colour calculation by the MSB of the
// colour data; no shadow, colour RAM offset, line colour screen, special
// priority or special colour calculation on any screen; colour calculation
// off everywhere and set to add. A last mark after the run leaves bit 7 set
// even when a commit came between two changes.
#include <iterator>

#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605A7C8{module, 0x0605A7C8, f_0605A7C8, 364};

namespace {

using namespace vdp2;

constexpr Field kSteps[] = {
    {kSpctlImage, 0x0FFF, 0x3000}, {kColourCalculationImage, 0xFFBF, 0},           {kSpctlImage, 0xFFDF, 0x0020},
    {kSpctlImage, 0xFFEF, 0},      {kSpctlImage, 0xFFF0, 0x0007}, {kCraofaImage, 0xFFF0, 0},
    {kCraofaImage, 0xFF0F, 0},     {kCraofaImage, 0xF0FF, 0},     {kCraofaImage, 0x0FFF, 0},
    {kCraofbImage, 0xFFF0, 0},     {kCraofbImage, 0xFF0F, 0},     {kLnclenImage, 0xFFFE, 0},
    {kLnclenImage, 0xFFFD, 0},     {kLnclenImage, 0xFFFB, 0},     {kLnclenImage, 0xFFF7, 0},
    {kLnclenImage, 0xFFEF, 0},     {kLnclenImage, 0xFFDF, 0},     {kSfprmdImage, 0xFFFC, 0},
    {kSfprmdImage, 0xFFF3, 0},     {kSfprmdImage, 0xFFCF, 0},     {kSfprmdImage, 0xFF3F, 0},
    {kSfprmdImage, 0xFCFF, 0},     {kColourCalculationImage, 0x7FFF, 0},           {kColourCalculationImage, 0x8FFF, 0},
    {kColourCalculationImage, 0xFBFF, 0},           {kColourCalculationImage, 0xFDFF, 0},           {kColourCalculationImage, 0xFEFF, 0x0100},
    {kColourCalculationImage, 0xFFDF, 0},           {kColourCalculationImage, 0xFFEF, 0},           {kColourCalculationImage, 0xFFF7, 0},
    {kColourCalculationImage, 0xFFFB, 0},           {kColourCalculationImage, 0xFFFD, 0},           {kColourCalculationImage, 0xFFFE, 0},
    {kSfccmdImage, 0xFFFC, 0},     {kSfccmdImage, 0xFFF3, 0},     {kSfccmdImage, 0xFFCF, 0},
    {kSfccmdImage, 0xFF3F, 0},     {kSfccmdImage, 0xFCFF, 0},     {kSdctlImage, 0xFFFE, 0},
    {kSdctlImage, 0xFFFD, 0},      {kSdctlImage, 0xFFFB, 0},      {kSdctlImage, 0xFFF7, 0},
    {kSdctlImage, 0xFFEF, 0},      {kSdctlImage, 0xFFDF, 0},      {kSdctlImage, 0xFEFF, 0},
};
// The steps before the branch over the first literal pool, and where the
// run goes on after it.
constexpr size_t kBeforePool = 27;
constexpr u32 kAfterPool = 0x0605A99C;

} // namespace

void f_0605A7C8(SH2Context& ctx) {
    u32* r = ctx.r;
    ResetRun run{ctx, core_entry(ctx, r_0605A7C8), 0x0605A7C8};
    run.next(8);
    push_saved(ctx, 11);
    r[4] = kSpctlImage;
    r[5] = kRegisterChanges;
    for (size_t i = 0; i < std::size(kSteps); i++) {
        if (i == kBeforePool) {
            run.next(3);
            run.at = kAfterPool;
        }
        run.step(kSpriteControlBit, kSteps[i], i < kBeforePool ? 7 : 8);
    }
    run.next(20);
    mark_group(kSpriteControlBit);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
