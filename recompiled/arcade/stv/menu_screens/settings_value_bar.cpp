// The value bar of the game-settings display: 31 cells, one filled per 8 of
// the value's low byte.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"

namespace p_stv {

Routine r_060081A0{module, 0x060081A0, f_060081A0, 53};

void f_060081A0(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_060081A0);
    u32* r = ctx.r;
    constexpr u32 kCells = 31;
    const u32 filled = (r[5] & 0xFF) >> 3;
    for (u32 k = 0; k < kCells; k++) {
        st16(r[4] + 2 * k, k < filled ? menu::kFilledCell : menu::kEmptyCell);
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_stv
