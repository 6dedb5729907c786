// The ship selection's text-layer panels: a player's ship panel for the ship
// under the cursor, the confirmation panel, and a player message.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"

namespace p_mnk {

// Puts ready-made cell blocks and messages into the text plane for one player. The two panel
// routines find their source in the same graphics item, chosen by the text language, add a
// per-player offset from a table and leave the copying to f_0605D17E. The message routine works
// out its cell and text and hands over to the text print.
Routine r_06009BB4{module, 0x06009BB4, f_06009BB4, 60};
Routine r_06009C46{module, 0x06009C46, f_06009C46, 54};
Routine r_06009EF6{module, 0x06009EF6, f_06009EF6, 2};
Routine r_06009EFA{module, 0x06009EFA, f_06009EFA, 22};

namespace {
// Pairs are 4 bytes long, one item word per language, so this is the fourth pair of the table.
constexpr u32 kPanelPair = kSelectItemTable + 12;
constexpr u32 kShipPanelTarget = 0x0606A07C;
constexpr u32 kShipPanelSource = 0x0606A084; // [player][ship - 1]
constexpr u32 kConfirmPanelTarget = 0x0606A09C;
constexpr u32 kConfirmPanelSource = 0x0606A0A4;
constexpr u32 kShipPanelBytes = 0x200;
constexpr u32 kConfirmPanelBytes = 0x400;
} // namespace

// Copies the panel of ship r5 (1 to 3) for player r4. The player must be 0 or 1, as the mask lets
// larger values through to the tables.
void f_06009BB4(SH2Context& ctx) {
    enter(ctx, r_06009BB4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4] & 0xFF, ship = ctx.r[5] & 3;
    block(ctx, tm, 8);
    // Ship 0 has no panel. The return comes before pr is pushed, so the stack needs no repair.
    if (ship == 0) return rts(ctx);
    push(ctx, ctx.pr);
    block(ctx, tm, 30);
    const u32 data = item_data(kPanelPair);
    // Three longs per player: player 1 with ship 2 reads the offset at 12 + 4 = 16.
    const u32 source = data + ld32(kShipPanelSource + 12 * p + 4 * (ship - 1));
    const u32 target = ld32(kTextPlane) + ld32(kShipPanelTarget + 4 * p);
    set_arguments(ctx, target, source, kShipPanelBytes);
    polled_call(ctx, tm, f_0605D17E, 0x06009C34);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Copies player r4's confirmation panel, twice the size of a ship panel. It does not depend on the
// ship, so the tables are indexed by player alone.
void f_06009C46(SH2Context& ctx) {
    enter(ctx, r_06009C46);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4] & 0xFF;
    push(ctx, ctx.pr);
    block(ctx, tm, 30);
    const u32 data = item_data(kPanelPair);
    const u32 source = data + ld32(kConfirmPanelSource + 4 * p);
    const u32 target = ld32(kTextPlane) + ld32(kConfirmPanelTarget + 4 * p);
    set_arguments(ctx, target, source, kConfirmPanelBytes);
    polled_call(ctx, tm, f_0605D17E, 0x06009CBA);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

// Nothing calls it; it only returns.
void f_06009EF6(SH2Context& ctx) {
    enter(ctx, r_06009EF6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 3);
    rts(ctx);
}

// Message r5 (from 1) on row 14 of player r4's half; ends in the text print.
void f_06009EFA(SH2Context& ctx) {
    enter(ctx, r_06009EFA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4] & 0xFF, k = exts8(ctx.r[5]);
    block(ctx, tm, 18);
    // Row 14 starts at 14 * 0x80 = 0x700, so the text begins at cell 4 for player 0 and at cell 34
    // otherwise.
    ctx.r[4] = ld32(kTextPlane) + (p == 0 ? 0x708 : 0x744);
    ctx.r[5] = ld32(status::kShipMessages + 4 * (k - 1));
    // A jump and not a call: pr was left untouched, so the print returns straight to this
    // routine's caller.
    jump(ctx, f_06011418);
}

} // namespace p_mnk
