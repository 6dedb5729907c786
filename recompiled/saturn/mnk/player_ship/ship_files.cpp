// The play start, which puts the players' ship objects into play at a stage
// start, and the per-player ship file load, which reads a ship's file only
// when the chosen ship differs from the one loaded last.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk {

// Puts the players' ships into a new stage and tracks which ship file is loaded for whom.
// f_0601AFA6 zeroes the loaded-ship bytes, then runs start_player for a player whose bits in
// kShipWord are clear; that creates the ship object and ends in f_0601AF32. f_0601AF32 compares
// kShipChoice with kLoadedShipBytes and reads on a mismatch, so the bytes have to be cleared
// before the starts to force a fresh read.
Routine r_0601AF32{module, 0x0601AF32, f_0601AF32, 58};
Routine r_0601AFA6{module, 0x0601AFA6, f_0601AFA6, 120};

namespace {
constexpr u32 kReadUnit = 4;

// The stage's start flags for the ship handler.
u32 start_value(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 6);
    const u32 mode = ld8(kModeByte);
    if (mode != 6) return 0;
    block(ctx, tm, 10);
    const u32 stage = ld32(kStageNumber);
    // With kTestMenuStart set, the first stage is the one in kTestMenuValues: if that holds 3,
    // stage 3 counts as first and stage 0 does not.
    const bool first = ld32(kTestMenuStart) != 0 ? stage == ld8(kTestMenuValues) : stage == 0;
    if (!first) return 0x34;
    block(ctx, tm, 4);
    return ld32(kLoopNumber) == 0 ? 0x00 : 0x14;
}

void start_player(SH2Context& ctx, const Timing& tm, u32 p, u32 word, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[4] = kShipHandler;
    r[5] = kShipSlot0 + p;
    r[6] = word;
    polled_call(ctx, tm, f_06007E98, ret);
    block(ctx, tm, 2);
    r[4] = p;
    polled_call(ctx, tm, f_06022CA8, ret + 6);
    block(ctx, tm, 2);
    r[4] = p;
    polled_call(ctx, tm, f_0601AF32, ret + 10);
}
} // namespace

void f_0601AF32(SH2Context& ctx) {
    enter(ctx, r_0601AF32);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 p = r[4] & 0xFF;
    block(ctx, tm, 8);
    const u32 ship = ld8(kShipChoice + p);
    // Ship 0 has no file, and ship - 1 would index before the name table. This exit returns 0, the
    // same result as a finished load.
    if (ship == 0 || ld8(kLoadedShipBytes + p) == ship) {
        block(ctx, tm, 3);
        r[0] = 0;
        rts(ctx);
        return;
    }
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_0601252C, 0x0601AF52);
    block(ctx, tm, 3);
    // The negative result stays in r[0] for the caller, and the loaded byte is unchanged, so a
    // later call tries again.
    if (i32(r[0]) < 0) {
        ctx.pr = pop(ctx);
        rts(ctx);
        return;
    }
    block(ctx, tm, 14);
    // Two 4-byte entries per ship, one for each player: ship 2 for player 1 is at 8 * 1 + 4 = 12.
    r[4] = ld32(kShipFileNames + 8 * (ship - 1) + 4 * p);
    r[5] = kReadUnit;
    r[6] = ld32(kShipFileDestinations + 4 * p);
    polled_call(ctx, tm, f_060129A4, 0x0601AF7A);
    block(ctx, tm, 7);
    st8(kLoadedShipBytes + p, ld8(kShipChoice + p));
    r[0] = 0;
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0601AFA6(SH2Context& ctx) {
    enter(ctx, r_0601AFA6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 flag = r[4];
    push(ctx, ctx.pr);
    // Other modes never reach the stage start; they get no start flags.
    const u32 t = start_value(ctx, tm);
    block(ctx, tm, 5);
    st8(kLoadedShipBytes + 1, 0);
    st8(kLoadedShipBytes, 0);
    polled_call(ctx, tm, f_0601252C, 0x0601B002);
    block(ctx, tm, 5);
    // Choice 2 with flag 0 and t 0x34 gives the start word 0x0234, and 0x0235 for player 1. The
    // handler takes the player from bit 0 and the ship from bits 8 and 9.
    if ((ld16(kShipWord) & 0x0011) == 0)
        start_player(ctx, tm, 0, (ld8(kShipChoice) << 8) | flag | t, 0x0601B01A);
    block(ctx, tm, 5);
    if ((ld16(kShipWord) & 0x0022) == 0)
        start_player(ctx, tm, 1, (ld8(kShipChoice + 1) << 8) | flag | t | 1, 0x0601B046);
    block(ctx, tm, 4);
    r[4] = kExtraFileName;
    r[5] = kExtraFileDestination;
    // PR is restored before the jump, so f_060121FC returns straight to this routine's caller.
    ctx.pr = pop(ctx);
    branch_poll(ctx, tm);
    jump(ctx, f_060121FC);
}

} // namespace p_mnk
