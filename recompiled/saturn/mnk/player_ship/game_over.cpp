// The ship word's summary bits: the caption bit kept by the countdown bits,
// and the game-over test once both players are out with no countdown left.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"

namespace p_mnk {

// Derives two results from the ship word that holds both players' bits. f_0601B8D6 decides whether
// the game is over, answering -1 after marking it and 0 otherwise, and f_0601B936 makes the
// caption bit follow the countdown bits. A running countdown therefore holds back the game over
// and also keeps the caption bit set.
Routine r_0601B8D6{module, 0x0601B8D6, f_0601B8D6, 48};
Routine r_0601B936{module, 0x0601B936, f_0601B936, 17};

namespace {
constexpr u32 kGameOverFrames = 720;
constexpr u32 kGameOverMusic = 0x806A;
constexpr u32 kGameOverSoundBank = 9;
constexpr u8 kDemonstrationMode = 14;
} // namespace

void f_0601B8D6(SH2Context& ctx) {
    enter(ctx, r_0601B8D6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    const u32 s = ld16(kShipWord);
    // Both out-of-play bits have to be set, hence the compare with the whole mask; a single player
    // out leaves a nonzero value that still must not pass.
    if ((s & kOutOfPlayBits) != kOutOfPlayBits || (s & kCountdownBits) != 0) {
        block(ctx, tm, 3);
        r[0] = 0;
        rts(ctx);
        return;
    }
    // pr is saved after the early exit, which makes no calls and so returns without a pop.
    push(ctx, ctx.pr);
    block(ctx, tm, 9);
    or16(kShipWord, kGameOver);
    // Mode 14 sets a player flag in place of the sound calls and the 720-frame count.
    if (ld8(kModeByte) == kDemonstrationMode) {
        block(ctx, tm, 8);
        or16(kPlayerFlags, 0x0001);
    } else {
        block(ctx, tm, 2);
        polled_call(ctx, tm, f_06023846, 0x0601B90A);
        polled_call(ctx, tm, f_06062748, 0x0601B90E);
        block(ctx, tm, 2);
        r[4] = kGameOverSoundBank;
        polled_call(ctx, tm, f_0604F438, 0x0601B914);
        block(ctx, tm, 2);
        r[4] = kGameOverMusic;
        polled_call(ctx, tm, f_06011FF4, 0x0601B91A);
        block(ctx, tm, 4);
        st16(kContinueCount, kGameOverFrames);
    }
    block(ctx, tm, 4);
    r[0] = 0xFFFFFFFF;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0601B936(SH2Context& ctx) {
    enter(ctx, r_0601B936);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 12);
    if (ld16(kShipWord) & kCountdownBits)
        or16(kShipWord, kCaptionBit);
    else
        and16(kShipWord, 0xFBFF);
    rts(ctx);
}

} // namespace p_mnk
