// Two callable lookups of the selection and results screens, reached only by
// computed calls: a player's message at the middle row of the text layer, and
// a player's cell block in the current language.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status_memory.h"

namespace p_stv {

namespace {
constexpr u32 kMessageLeft = 0x708;  // row 14, column 4
constexpr u32 kMessageRight = 0x744; // row 14, column 34
} // namespace

Routine r_06009D14{module, 0x06009D14, f_06009D14, 16};
Routine r_0600AB6C{module, 0x0600AB6C, f_0600AB6C, 10};

void f_06009D14(SH2Context& ctx) {
    menu::page_entry(ctx, r_06009D14);
    u32* r = ctx.r;
    r[15] -= 4;
    st8(r[15], r[5]);
    const u32 plane = ld32(menu::kTextPlane);
    const u32 player = r[4] & 0xFF;
    u32 at = r[4];
    if (player == 0)
        at = plane + kMessageLeft;
    else if (player == 1)
        at = plane + kMessageRight;
    const u32 n = lds8(r[15]);
    r[15] += 4;
    r[4] = at;
    r[5] = ld32(weapons::kShipTexts + 4 * (n - 1));
    jump(ctx, f_06010F5C);
}

void f_0600AB6C(SH2Context& ctx) {
    menu::page_entry(ctx, r_0600AB6C);
    u32* r = ctx.r;
    r[15] -= 4;
    st16(r[15], r[5]);
    const u32 i = ld16(r[15]);
    r[15] += 4;
    r[5] = ld32(menu::kPlayerCellBlocks + 8 * ld32(kLanguageWord) + 4 * i);
    jump(ctx, f_06010FDC);
}

} // namespace p_stv
