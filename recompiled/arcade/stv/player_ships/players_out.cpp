// The ship word after a player's state has changed: the pause bit follows the
// countdown bits, and with both players out and no countdown left the play
// stops (at once in the demonstration, through the game-over sequence in a
// game).
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_stv {

Routine r_060193F4{module, 0x060193F4, f_060193F4, 49};
Routine r_06019456{module, 0x06019456, f_06019456, 49};

namespace {
using namespace ships;
constexpr u32 kGameOverSounds = 9;
constexpr u32 kGameOverMusic = 0x806A;
constexpr u32 kGameOverWait = 720;
constexpr u32 kGameOverReport = 1;
} // namespace

void f_06019456(SH2Context& ctx) {
    core_entry(ctx, r_06019456);
    u32* r = ctx.r;
    if ((ld16(player::kShipWord) & player::kPausePair) != 0) {
        st16(player::kShipWord, ld16(player::kShipWord) | player::kPauseBit);
    } else {
        r[0] = ld16(player::kShipWord) & ~player::kPauseBit & 0xFFFF;
        st16(player::kShipWord, r[0]);
    }
    rts(ctx);
}

// The check does not look at the stopped bit: a repeated call repeats the
// game-over sequence.
void f_060193F4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060193F4);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const u32 w = ld16(player::kShipWord);
    if ((w & player::kOutPair) != player::kOutPair || (w & player::kPausePair) != 0) {
        r[0] = 0;
        ctx.pr = pop(ctx);
        return rts(ctx);
    }
    st16(player::kShipWord, ld16(player::kShipWord) | player::kStopped);
    if (demo_play()) {
        st16(kGameFlags, ld16(kGameFlags) | player::kEndOfPlay);
    } else {
        r[4] = kGameOverReport;
        service_call(ctx, tm, service::kPlayReport, 0x0601941C);
        direct(ctx, tm, f_0602089A, 0x06019422);
        direct_on(ctx, tm, f_0604B5CA, kGameOverSounds, 0x0601942A);
        direct_on(ctx, tm, f_06011A38, kGameOverMusic, 0x06019432);
        st16(kCountdownWord, kGameOverWait);
    }
    r[0] = 0xFFFFFFFF;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
