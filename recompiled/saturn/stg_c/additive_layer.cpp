// The NBG2 layer that is added onto the screens behind it: opened from the
// overlay's layer data, with the colour calculation switched to addition and
// NBG2 taking part. The stage's command data's variant also replaces any
// NBG2 layer, takes NBG0 and NBG1 out of the calculation and raises NBG2.
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E0E40{module, 0x060E0E40, f_060E0E40, 82};
Routine r_060E0EE4{module, 0x060E0EE4, f_060E0EE4, 63};

namespace {
constexpr u32 kConfiguration = 0x060E7504;
constexpr u32 kDescription = 0x060E9DB0;
constexpr u32 kNbg2 = 16;
constexpr u32 kNbg2Priority = 6;

struct Step {
    u16 keep, set;
};
constexpr Step kRatioOfUpper{0xFDFF, 0};
constexpr Step kAddition{0xFEFF, 0x0100};
constexpr Step kNbg2On{0xFFFB, 0x0004};
constexpr Step kNbg0Off{0xFFFE, 0};
constexpr Step kNbg1Off{0xFFFD, 0};

// The register images are marked changed before each write of CCCTL.
void colour_step(Step s) {
    st8(kRegisterImagesChanged, ld8(kRegisterImagesChanged) | 0x80);
    st16(kCcctlImage, (ld16(kCcctlImage) & s.keep) | s.set);
}
} // namespace

void f_060E0E40(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0E40);
    push(ctx, ctx.pr);
    c.call(p_mnk::f_06024EE0, 0x0C, kConfiguration, kDescription, 0x060E8F22, 0xFFFFFFFFu);
    for (Step s : {kRatioOfUpper, kAddition, kNbg2On})
        colour_step(s);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060E0EE4(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0EE4);
    push(ctx, ctx.pr);
    c.call(p_mnk::f_06024256, 0x06, kNbg2);
    const u32 entry = c.call(p_mnk::f_06024EE0, 0x12, kConfiguration, kDescription, 0x060E8DD0, 0xFFFFFFFFu);
    if (entry != 0) st16(entry + layer::kNameOffset, 0);
    for (Step s : {kRatioOfUpper, kAddition, kNbg2On, kNbg0Off, kNbg1Off})
        colour_step(s);
    ctx.pr = pop(ctx);
    ctx.r[4] = kNbg2;
    ctx.r[5] = kNbg2Priority;
    branch_poll(ctx, c.tm);
    jump(ctx, p_mnk::f_0605E920);
}

} // namespace p_stg_c
