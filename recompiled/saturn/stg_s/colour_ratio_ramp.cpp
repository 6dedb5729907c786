// The colour-ratio ramp at the overlay's first address: while its object is
// in phase 1, the RBG0 ratio and sprite ratio 1 climb from 0 to 31 over 256
// frames and start again. The stage-event command that calls this address as
// a condition hands it a count instead of a slot; the accesses then go to
// wherever the bus maps that value, and the result is never -1, so the
// condition stays false.
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E0000{module, 0x060E0000, f_060E0000, 57};

namespace {
constexpr u32 kCounter = 0x7A; // signed halfword
}

void f_060E0000(SH2Context& ctx) {
    enter(ctx, r_060E0000);
    const u32 s = ctx.r[4];
    const u32 phase = ld8(s + p_mnk::slot::kPhase);
    ctx.r[0] = phase;
    if (phase == 0) {
        st16(s + kCounter, 0);
        ctx.r[0] = 0;
    } else if (phase == 1) {
        const u32 n = exts16(ld16(s + kCounter) + 1);
        st16(s + kCounter, n);
        const u32 ratio = u32(i32(n) >> 3) & 31;
        st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | kChangedControl);
        st16(kCcctlImage, (ld16(kCcctlImage) & 0xFDFF) | 0x0200);
        st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | kChangedScreenRatio);
        st16(kCcrrImage, ratio);
        st8(p_mnk::kVdp2ChangedGroups, ld8(p_mnk::kVdp2ChangedGroups) | kChangedSpriteRatio);
        ctx.r[0] = (ld16(kCcrsaImage) & 0x00FF) | ratio << 8;
        st16(kCcrsaImage, ctx.r[0]);
    }
    rts(ctx);
}

} // namespace p_stg_s
