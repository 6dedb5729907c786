// Play options: while custom_mode is 0 the lives, option value and player
// type row come from the game image's defaults instead of the saved bytes;
// the other flags always come from the saved bytes.
#include "recompiled/saturn/mnk/main_loop/play_options.h"

#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Spreads packed option bits into one long per option. f_0600704A first hands each player's stored
// choice to f_06022478 and then jumps into f_06006284, so one call refreshes presets and options
// together. The sound output mode is set last, by a tail jump.
Routine r_06006284{module, 0x06006284, f_06006284, 75};
Routine r_0600704A{module, 0x0600704A, f_0600704A, 29};

using namespace saves;

namespace {
constexpr u32 kSoundOutputMode = 0x06050800;
constexpr u32 kApplyPreset = 0x06022478;
} // namespace

void f_06006284(SH2Context& ctx) {
    enter(ctx, r_06006284);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    u32 a, b;
    if (ld8(kGameVariant) != 0) {
        block(ctx, tm, 6);
        a = ld8(kPackedSettings);
        b = ld8(kOutputOption);
    } else {
        block(ctx, tm, 7);
        a = ld8(kDefaultOptionBits + 1);
        b = ld8(kDefaultOptionBits + 2);
    }
    block(ctx, tm, 40);
    // With a = 0x68 the top three bits give 0x60 >> 5 = 3 lives and the next three give 0x08 >> 2
    // = 2 as the option value.
    st32(kStartingLives, (a & 0xE0) >> 5);
    st32(kOptionValue, (a & 0x1C) >> 2);
    st32(kExtendSetting, b & 7);
    st32(kNoContinue, (ld8(kOptionBits) & 2) >> 1);
    st32(kPlayFlagB, (ld8(kOutputOption) & 8) >> 3);
    block(ctx, tm, 36);
    st32(kCodeSoundOption, (ld8(kOutputOption) & 0x10) >> 4);
    st32(kNoLossOption, (ld8(kOptionBits) & 4) >> 2);
    st32(kPlayFlagD, ld8(kOptionBits) & 1);
    st32(kPlayFlagE, (ld8(kOptionBits) & 0x10) >> 4);
    // Bit 5 travels in r4 as 0 or 1, and the routine jumped to returns directly to the caller.
    r[4] = (ld8(kOutputOption) & 0x20) >> 5;
    jump(ctx, f_06050800);
}

void f_0600704A(SH2Context& ctx) {
    enter(ctx, r_0600704A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 8);
        // r4 is the player number and r5 that player's stored choice.
        r[14] = p;
        r[4] = p;
        r[5] = ld8(kControlChoice + p);
        branch_poll(ctx, tm);
        call(ctx, f_06022478, 0x0600706A);
        if (p == 0) branch_poll(ctx, tm);
    }
    block(ctx, tm, 7);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    // pr and r14 are restored before the jump, because f_06006284 saves neither.
    jump(ctx, f_06006284);
}

} // namespace p_mnk
