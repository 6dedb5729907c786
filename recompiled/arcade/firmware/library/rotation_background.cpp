// The first step of the rotation background's task: a cleared work block,
// the scrolling step installed as the next handler, and the background set
// upright for the layout (a quarter turn for the vertical one).
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000B92C{module, 0x0000B92C, f_0000B92C, 58};

namespace {
constexpr u32 kBlockBytes = 0xE8;
constexpr u32 kQuarter = 0x4000;
constexpr u32 kVerticalStart = 0xFFC00000; // -64.0
constexpr u32 kXst = 0, kYst = 4, kA = 28, kB = 32, kD = 40, kE = 44;
} // namespace

void f_0000B92C(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000B92C);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[4]);
    r[5] = 1;
    r[6] = kBlockBytes;
    library::jsr(ctx, tm, kCabClearedBlock, 0xB93C);
    st32(ld32(r[15]) + kTaskHandler, kCabRotationScroll);
    const bool vertical = lds8(kCabinetLayout) != 0;
    const u32 angle = vertical ? kQuarter : 0;
    const u32 start = vertical ? kVerticalStart : 0;
    const u32 sin2 = 2 * library::sine(angle), cos2 = 2 * library::cosine(angle);
    auto rotation = [](u32 field, u32 v) { st32(ld32(kCabinetRotationTable) + field, v); };
    rotation(kA, cos2);
    rotation(kB, sin2);
    rotation(kD, 0 - sin2);
    rotation(kE, cos2);
    rotation(kXst, start);
    rotation(kYst, 0);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
