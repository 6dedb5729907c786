// The ship choice cursor of a player choosing during play: left and right
// step through ships 1-3, or through four ships with the fourth-ship roster,
// and the icon blinks between its own cells and the cursor cells.
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "recompiled/saturn/mnk/player_ship/ship_handler.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "runtime/video/roster.h"

namespace p_mnk {

// Moves a player's ship choice with left and right. Without a direction, f_0601B134 only redraws
// the icon with the blink bit and returns the current ship. With one, it restores the old icon,
// steps through f_0601B100, stores the choice, steps past the other player's ship where the two
// must differ, then draws the new icon and plays the sound. With the roster enabled, roster::move
// replaces the stepped value and gets the clash flag itself.
Routine r_0601B096{module, 0x0601B096, f_0601B096, 53};
Routine r_0601B100{module, 0x0601B100, f_0601B100, 26};
Routine r_0601B134{module, 0x0601B134, f_0601B134, 100};

namespace {
constexpr u32 kDirections = kRight | kLeft;
constexpr u32 kCursorSound = 7;
constexpr u32 kBlinkBit = 0x04;

void icon(SH2Context& ctx, const Timing& tm, u32 p, u32 ship, u32 own_cells, u32 ret) {
    ctx.r[4] = p;
    ctx.r[5] = ship;
    ctx.r[6] = own_cells;
    polled_call(ctx, tm, f_06023550, ret);
}
} // namespace

void f_0601B096(SH2Context& ctx) {
    enter(ctx, r_0601B096);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 5);
    ctx.r[0] = ctx.r[4] & 3;
    // Masking gives 0 to 3 and 0 becomes 1: 7 gives 3, while 4 and 8 give 1.
    if (ctx.r[0] == 0) ctx.r[0] = 1;
    rts(ctx);
}

// Steps r4 around the ring 1, 2, 3: right from 3 gives 1, left from 1 gives 3. A pad word with
// neither direction would also step back, so f_0601B134 tests for a direction first.
void f_0601B100(SH2Context& ctx) {
    enter(ctx, r_0601B100);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 8);
    u32 v;
    if ((ctx.r[5] & kDirections) == kRight) {
        v = ctx.r[4] + 1;
        if (i8(v) > 3) v = 1;
    } else {
        // Both bits together step backward, like left alone.
        v = ctx.r[4] - 1;
        if (i8(v) < 1) v = 3;
    }
    block(ctx, tm, 3);
    ctx.r[0] = v;
    rts(ctx);
}

void f_0601B134(SH2Context& ctx) {
    enter(ctx, r_0601B134);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 p = r[4] & 0xFF, cur = r[5], pad = r[6];
    push(ctx, ctx.pr);
    block(ctx, tm, 8);
    if ((pad & 0xFFFF & kDirections) == 0) {
        // Bit 2 of the frame byte gives 4 or 0, so the icon changes cells every four counts.
        icon(ctx, tm, p, cur, ld8(kPlayFrameLowByte) & kBlinkBit, 0x0601B150);
        block(ctx, tm, 3);
        r[0] = cur;
        ctx.pr = pop(ctx);
        rts(ctx);
        return;
    }
    icon(ctx, tm, p, cur, 1, 0x0601B15C);
    block(ctx, tm, 2);
    r[4] = cur;
    r[5] = pad;
    polled_call(ctx, tm, f_0601B100, 0x0601B162);
    block(ctx, tm, 12);
    u32 v = r[0] & 3;
    if (v == 0) v = 1;
    const u32 w = ld16(kShipWord);
    const bool avoid = (w & kOutOfPlayBits) == 0 || (w & player_word(kShipClashMask, p)) != 0;
    if (roster::enabled) {
        v = roster::move(p, (pad & kDirections) == kRight, avoid);
    } else {
        roster::fourth[p & 1] = false;
    }
    st8(kShipChoice + p, v);
    block(ctx, tm, 8);
    // The new choice has to be stored before this test, which compares both players' bytes. With
    // three ships, one more step the same way is enough: going from 1 to 2 while the other player
    // holds 2 gives 3.
    if (!roster::enabled && avoid && ld8(kShipChoice) == ld8(kShipChoice + 1)) {
        r[4] = v;
        r[5] = pad;
        polled_call(ctx, tm, f_0601B100, 0x0601B1A0);
        v = r[0];
    }
    block(ctx, tm, 3);
    r[4] = p;
    r[5] = v;
    polled_call(ctx, tm, f_060235EC, 0x0601B1AC);
    icon(ctx, tm, p, v, 0, 0x0601B1B6);
    block(ctx, tm, 2);
    r[4] = kCursorSound;
    polled_call(ctx, tm, f_060120EC, 0x0601B1BC);
    block(ctx, tm, 4);
    r[0] = v;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
