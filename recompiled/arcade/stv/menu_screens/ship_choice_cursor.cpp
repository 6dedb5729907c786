// One step of a player's ship choice on the selection screen, handed to the
// runtime's roster while it offers the fourth ship.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "runtime/video/roster.h"

namespace p_stv {

// Turns a direction press into a new choice, stores it in the player's ship byte and returns the
// result in r0. Without a direction the current choice comes back untouched and silent.
Routine r_06009DD0{module, 0x06009DD0, f_06009DD0, 54};

namespace {
constexpr u32 kDirections = 0xC0, kUp = 0x40;
constexpr u32 kCursorSound = 7;
} // namespace

void f_06009DD0(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009DD0);
    u32* r = ctx.r;
    const u32 player = r[4] & 0xFF, current = r[5], input = r[6];
    if ((input & kDirections) == 0) {
        r[0] = current;
        return rts(ctx);
    }
    push(ctx, ctx.pr);
    r[4] = current;
    r[5] = input;
    polled_call(ctx, tm, f_06018B68, 0x06009DF2);
    r[4] = exts8(r[0]);
    polled_call(ctx, tm, f_06018B2C, 0x06009DFA);
    u32 n = r[0];
    const bool both_play = (ld16(menu::kShipWord) & menu::kOutOfGame) == 0;
    // The roster's own move replaces the step computed above; with both direction bits set it
    // counts as not up.
    if (roster::enabled)
        n = roster::move(player, (input & kDirections) == kUp, both_play);
    else
        roster::fourth[player & 1] = false;
    // Stored before the comparison, which reads both players' bytes. If they match, one more step
    // the same way avoids the other player's ship, and that result leaves only in r0.
    st8(kShipBytes + player, n);
    if (!roster::enabled && both_play && ld8(kShipBytes) == ld8(kShipBytes + 1)) {
        r[4] = n;
        r[5] = input;
        polled_call(ctx, tm, f_06018B68, 0x06009E24);
        n = r[0];
    }
    r[4] = kCursorSound;
    polled_call(ctx, tm, f_06011B44, 0x06009E2E);
    r[0] = n;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
