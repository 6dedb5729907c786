// Large characters of 3 x 3 cells (nine consecutive cell words from
// 9 x (code - 47) plus an attribute) for the name fields and the ranking
// tables, and a player's label block by the language.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/select_calls.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

Routine r_0600AD64{module, 0x0600AD64, f_0600AD64, 16};
Routine r_0600AD84{module, 0x0600AD84, f_0600AD84, 38};
Routine r_0600ADD0{module, 0x0600ADD0, f_0600ADD0, 38};
Routine r_0600AE1E{module, 0x0600AE1E, f_0600AE1E, 36};
Routine r_0600AE66{module, 0x0600AE66, f_0600AE66, 20};
Routine r_0600AE8E{module, 0x0600AE8E, f_0600AE8E, 24};

namespace {
constexpr u32 kAlternate = 0xA000;

u32 first_word(u32 attribute, u32 code) {
    return (attribute + 9 * (code - 47)) & 0xFFFF;
}
u32 field_cell(u32 p, u32 position) {
    return ld32(kEntryFieldAddress + 4 * p) + 6 * position;
}
u32 cursor_position(u32 p) {
    return ld32(kEntryCursor + 8 * p);
}
u32 selected_code(u32 p) {
    return ld8(kEntryCharset + ld32(kEntryCursor + 8 * p + 4));
}

// The nine cells through the block writer, which returns to our caller.
void glyph(SH2Context& ctx, u32 at, u32 first) {
    set_arguments(ctx, at, first, 3, 3);
    jump(ctx, f_0601145A);
}
} // namespace

// r4 text-layer cell, r5 index: the label block of the current language.
void f_0600AD64(SH2Context& ctx) {
    enter(ctx, r_0600AD64);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 12);
    ctx.r[5] = ld32(kScreenBlockTable + 8 * ld32(kTextLanguage) + 4 * (ctx.r[5] & 0xFFFF));
    jump(ctx, f_06011498);
}

// r4 player: the selected character, plain, at the cursor.
void f_0600AD84(SH2Context& ctx) {
    enter(ctx, r_0600AD84);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4] & 0xFFFF;
    block(ctx, tm, 24);
    glyph(ctx, field_cell(p, cursor_position(p)), first_word(0, selected_code(p)));
}

// r4 player: the selected character in the alternate form at the cursor.
void f_0600ADD0(SH2Context& ctx) {
    enter(ctx, r_0600ADD0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4] & 0xFFFF;
    block(ctx, tm, 24);
    glyph(ctx, field_cell(p, cursor_position(p)), first_word(kAlternate, selected_code(p)));
}

// r4 player, r5 position, r6 code, r7 attribute.
void f_0600AE1E(SH2Context& ctx) {
    enter(ctx, r_0600AE1E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4] & 0xFFFF, position = ctx.r[5];
    block(ctx, tm, 22);
    glyph(ctx, field_cell(p, position), first_word(ctx.r[7] & 0xFFFF, ctx.r[6] & 0xFF));
}

// r4 any name-table cell, r5 code, r6 attribute.
void f_0600AE66(SH2Context& ctx) {
    enter(ctx, r_0600AE66);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 12);
    glyph(ctx, ctx.r[4], first_word(ctx.r[6] & 0xFFFF, ctx.r[5] & 0xFF));
}

// r4 player: the cursor position blanked with glyph slot 0.
void f_0600AE8E(SH2Context& ctx) {
    enter(ctx, r_0600AE8E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    const u32 p = ctx.r[4] & 0xFFFF;
    block(ctx, tm, 16);
    glyph(ctx, field_cell(p, cursor_position(p)), 0);
}

} // namespace p_mnk
