// The control-settings panel of one player: the 20 x 4 block of the item
// under that player's cursor, copied from the cell sheet, or a blank panel
// for a value of 0.
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

// One player's cursor position is turned into a source rectangle on the cell sheet, which is
// copied to that player's panel on the text map. The extended list uses the cursor directly as the
// item number, while the short list searches the entry table for the action at that position.
// Option entries take their picture from the value stored in the player's settings, and 0 gives a
// blank panel. The cursor must already be wrapped and the entry table filled.
Routine r_060539EC{module, 0x060539EC, f_060539EC, 180};

using namespace modes;

namespace {

constexpr u32 kPanelRow = 48, kPanelWidth = 20, kPanelHeight = 4;
constexpr u32 kItemColumn = 24, kSideColumn = 44;
constexpr u32 kRows = 12;

struct Panel {
    SH2Context& ctx;
    const Timing& tm;
    // Left edge on the text map: column 2 for player 0 and 22 for player 1.
    u32 column;
    void copy(u32 source_column, u32 source_row, u32 ret) const {
        copy_cells(ctx, tm,
                   {column, kPanelRow, 0, source_column, source_row, kTextMap, kCellSheet, kPanelWidth,
                    kPanelHeight},
                   ret);
    }
    void blank(u32 ret) const { blank_cells(ctx, tm, column, kPanelRow, kPanelWidth, kPanelHeight, ret); }
    // Items 0-10 down the item column, item 11 at the top of the side column.
    void item(u32 i, u32 ret) const {
        if (i == 11) return copy(kSideColumn, 4, ret);
        // Item 0 starts at sheet row 4 and item 10 at row 44. Row 48 below them belongs to option
        // value 1, so item 11 needs its own place.
        copy(kItemColumn, 4 * i + 4, ret);
    }
};

} // namespace

void f_060539EC(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_060539EC);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 4;
    r[14] = r[4];
    ctx.macl = r[14] * kControlRecordSize;
    // The product is taken as a signed byte, so it must stay below 128 to reach the right record.
    r[13] = kControlSettings + exts8(ctx.macl);
    const Panel panel{ctx, tm, kPanelWidth * r[14] + 2};
    const u32 v = ld32(kListCursors + 4 * r[14]);
    block(ctx, tm, 6);
    if (extended_list()) {
        block(ctx, tm, 3);
        if (i32(v) < i32(kRows)) {
            block(ctx, tm, 6);
            if (ld16(kEntryTable + 2 * v) == kNotListed)
                panel.copy(kSideColumn, 8, 0x06053A4A);
            else
                panel.item(v, v == 11 ? 0x06053A66 : 0x06053A86);
        } else {
            block(ctx, tm, 8);
            u32 n;
            // Position 12 shows the first option. Any later position shows the second, held in the
            // mode word for kind 1 and in the switch word otherwise.
            if (v == 12)
                n = ld16(r[13] + 2 * control_word::kActions);
            else if (ld16(kPadDeviceKind + 2 * r[14]) == 1)
                n = ld16(r[13] + control_word::kMode);
            else
                n = ld16(r[13] + control_word::kSwitch);
            block(ctx, tm, 3);
            if (n == 0)
                panel.blank(0x06053AD0);
            else
                panel.copy(kItemColumn, exts16(n) * 4 + 44, 0x06053AF4);
        }
    } else {
        // The reduced set's address of halfword 12 stays in the local.
        st32(r[15], r[13] + 2 * control_word::kActions);
        bool found = false;
        // The loop covers the actions alone, so position 5, the first option, finds nothing here
        // and is handled below.
        for (u32 i = 0; i < kRows && !found; i++) {
            block(ctx, tm, 6);
            if (ld16(kEntryTable + 2 * i) == v) {
                panel.item(i, i == 11 ? 0x06053B3A : 0x06053B5A);
                found = true;
            }
            branch_poll(ctx, tm);
        }
        for (u32 k = 0; k < 3 && !found; k++) {
            block(ctx, tm, 5);
            // In the short list any value other than 0 shows row 48, the same picture as value 1
            // in the extended list.
            if (ld16(ld32(r[15])) == 0)
                panel.blank(0x06053B8A);
            else
                panel.copy(kItemColumn, 48, 0x06053BAA);
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 12);
    // The local word must be released before the pops, which run in reverse order of the pushes.
    r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
