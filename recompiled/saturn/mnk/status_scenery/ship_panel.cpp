// The ship choice panel of a player: a label, the three ships' 2 x 2 icons (or
// the choice marker on one of them) and the chosen ship's message.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Draws one player's ship choice panel into the text plane, for player 0 or 1 only. f_060234E4
// lays out the whole panel by calling f_06023550 for ships 1 to 3, and that in turn picks a first
// cell and a place and ends in f_060234CE, which writes the square. f_060235EC prints a ship's
// message separately. The last two steps are jumps rather than calls, so the callee's return goes
// straight back to the first caller.
Routine r_060234CE{module, 0x060234CE, f_060234CE, 11};
Routine r_060234E4{module, 0x060234E4, f_060234E4, 54};
Routine r_06023550{module, 0x06023550, f_06023550, 78};
Routine r_060235EC{module, 0x060235EC, f_060235EC, 25};

namespace {
using namespace status;

constexpr u32 kLabelPlaces[2] = {0x004, 0x03C};
constexpr u32 kIconOrigins[2] = {0x084, 0x0C4};
// Byte offsets with 0x80 to a row and 2 to a cell: 0x184 is row 3, column 2, and 0x1BC is row 3,
// column 30.
constexpr u32 kMessagePlaces[2] = {0x184, 0x1BC};
constexpr u32 kChoiceMarker = 0xCB80;
constexpr u32 kLabelBufferSize = 16; // the 13 bytes, long-aligned
} // namespace

void f_060234CE(SH2Context& ctx) {
    enter(ctx, r_060234CE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 11);
    st16(r[4], r[5]);
    st16(r[4] + 2, r[5] + 1);
    st16(r[4] + 0x80, r[5] + 2);
    st16(r[4] + 0x82, r[5] + 3);
    rts(ctx);
}

void f_06023550(SH2Context& ctx) {
    enter(ctx, r_06023550);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    const u32 p = r[4] & 0xFF;
    if (p > 1) return rts(ctx);
    block(ctx, tm, 14);
    // Ship numbers count from 1, so ship 1 reads entry 0 of both tables.
    const u32 i = (r[5] & 0xFF) - 1;
    r[5] = (r[6] & 0xFF) ? ld16(kShipIconCells + 2 * i) : kChoiceMarker;
    r[4] = ld32(kTextPlane) + kIconOrigins[p] + 2 * ld16(kShipIconPlaces + 2 * i);
    jump(ctx, f_060234CE);
}

void f_060234E4(SH2Context& ctx) {
    enter(ctx, r_060234E4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // The text printer gets this stack copy of the label; the space must be given back before pr
    // and r14 are popped.
    r[15] -= kLabelBufferSize;
    r[14] = r[4] & 0xFF;
    for (u32 k = 0; k < kPanelLabelSize; k++) {
        block(ctx, tm, 5);
        st8(r[15] + k, ld8(kPanelLabel + k));
        if (k + 1 < kPanelLabelSize) branch_poll(ctx, tm);
    }
    if (r[14] <= 1) {
        block(ctx, tm, 6);
        r[4] = ld32(kTextPlane) + kLabelPlaces[r[14]];
        r[5] = r[15];
        polled_call(ctx, tm, f_06011418, 0x0602351A);
        for (u32 ship = 1; ship <= 3; ship++) {
            // r4 and r5 are set again on each pass because f_06023550 overwrites them. The return
            // addresses run 0x0602352C, 0x06023534, 0x0602353C.
            block(ctx, tm, 4);
            r[4] = r[14];
            r[5] = ship;
            r[6] = 1;
            polled_call(ctx, tm, f_06023550, 0x06023524 + 8 * ship);
        }
    }
    block(ctx, tm, 5);
    r[15] += kLabelBufferSize;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060235EC(SH2Context& ctx) {
    enter(ctx, r_060235EC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    const u32 p = r[4] & 0xFF;
    if (p > 1) return rts(ctx);
    block(ctx, tm, 10);
    r[4] = ld32(kTextPlane) + kMessagePlaces[p];
    r[5] = ld32(kShipMessages + 4 * ((r[5] & 0xFF) - 1));
    jump(ctx, f_06011418);
}

} // namespace p_mnk
