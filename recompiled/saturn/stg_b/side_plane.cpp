// The side plane: entry 1 reopened as a sideways-scrolling NBG1 plane with
// its colour calculation, one drifting sprite spawned with it, and the
// plane's handler that steps it 64.0 sideways on every fifth call.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_b/stg_b.h"

namespace p_stg_b {

Routine r_060E0108{module, 0x060E0108, f_060E0108, 21};
Routine r_060E0132{module, 0x060E0132, f_060E0132, 60};

namespace {
constexpr u32 kStepEvery = 5;
constexpr u32 kSideStep = 0x00400000, kWrap = 0x03FFFFFF;
constexpr u32 kRunFlag = 0x80;
} // namespace

// The counter wraps as a halfword; the remainder keeps the old count's sign.
void f_060E0108(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0108);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 6);
    push(ctx, ctx.pr);
    const u32 entry = r[4];
    const u32 count = lds16(entry + side_plane::kCounter);
    st16(entry + side_plane::kCounter, count + 1);
    const u32 rest = c.remainder(0x0C, count, kStepEvery);
    c.run(0x10, 0x14, 3);
    if (rest == 0) {
        c.run(0x16, 0x20, 6);
        st32(entry + plane::kX, (ld32(entry + plane::kX) + kSideStep) & kWrap);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

// The VDP2 changes and the spawn do not depend on the entry's reopening.
void f_060E0132(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0132);
    u32* r = ctx.r;
    c.run(0x00, 0x08, 5);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    c.call(p_mnk::f_0605E920, 0x0A, side_plane::kNbg1, 2);
    const u32 entry = c.call(p_mnk::f_06024EE0, 0x1A, side_plane::kScreenRecord,
                                 side_plane::kLayoutRecord, 0, 1);
    c.run(0x1E, 0x22, 3);
    if (entry != 0) {
        c.run(0x24, 0x34, 9);
        st32(entry + plane::kHandler, 0x060E0108);
        st8(entry + plane::kHandlerFlags, kRunFlag);
        st16(entry + side_plane::kWordB2, 0);
        st16(entry + side_plane::kModeWord, 0);
    }
    c.run(0x36, 0x62, 22);
    const u32 changed = p_mnk::kVdp2ChangedGroups;
    st8(changed, ld8(changed) | kChangedCcctl);
    st16(kCcctlImage, (ld16(kCcctlImage) & 0xFDFF) | 0x0200);
    st8(changed, ld8(changed) | kChangedCcctl);
    st16(kCcctlImage, (ld16(kCcctlImage) & 0xFFFD) | 0x0002);
    st8(changed, ld8(changed) | side_plane::kChangedCcrsa);
    st16(side_plane::kCcrsaImage, (ld16(side_plane::kCcrsaImage) & 0xFF00) | 0x0005);
    r[4] = 0x060E06DC;
    r[5] = drifting_sprite::kFirstSlot;
    r[6] = drifting_sprite::kSlots;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    jump(ctx, p_mnk::f_06007C38);
}

} // namespace p_stg_b
