// The whole VDP2 picture switched off and on, and the sprite layer set up as
// the sprite window of NBG1.
//
// The display switch writes TVMD at once and changes the TVMD word of the
// register image too, so that the VDP2 library's next commit of the image
// keeps the display as last chosen.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0601168A{module, 0x0601168A, f_0601168A, 15};
Routine r_060116A8{module, 0x060116A8, f_060116A8, 11};
Routine r_06011D24{module, 0x06011D24, f_06011D24, 34};

void f_0601168A(SH2Context& ctx) {
    enter(ctx, r_0601168A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 19);
    r[2] = ld16(kVdp2Tvmd);
    st16(kVdp2Tvmd, (r[2] & 0x7FFF) | kTvmdDisplay);
    r[1] = ld16(kVdp2RegisterImage);
    st16(kVdp2RegisterImage, r[1] | kTvmdDisplay);
    rts(ctx);
}

void f_060116A8(SH2Context& ctx) {
    enter(ctx, r_060116A8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    // TVMD loses its border colour mode as well; the image keeps its own.
    block(ctx, tm, 15);
    r[2] = ld16(kVdp2Tvmd);
    st16(kVdp2Tvmd, r[2] & 0x7EFF);
    r[1] = ld16(kVdp2RegisterImage);
    st16(kVdp2RegisterImage, r[1] & 0x7FFF);
    rts(ctx);
}

void f_06011D24(SH2Context& ctx) {
    enter(ctx, r_06011D24);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    constexpr u32 kSpriteType = 3;
    constexpr u32 kNbg1 = 0x08;

    block(ctx, tm, 8);
    push(ctx, ctx.pr);
    r[4] = kSpriteType;
    r[5] = 0;
    r[6] = 1;
    polled_call(ctx, tm, f_0605E6F0, 0x06011D32);

    block(ctx, tm, 6);
    r[4] = 0;
    r[5] = kNbg1;
    r[6] = 0;
    polled_call(ctx, tm, f_06060FB0, 0x06011D3E);

    block(ctx, tm, 16);
    st8(kVdp2ChangedGroups, ld8(kVdp2ChangedGroups) | 0x80);
    r[2] = ld16(kSpctlImage);
    st16(kSpctlImage, (r[2] & 0xFFEF) | kSpriteWindowEnable);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
