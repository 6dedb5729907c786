// The two string printers at the text cursor: byte strings with an attribute,
// and strings of ready-made cells. Both handle their first element before any
// test for the terminator, as the cabinet does.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Writes strings into the text map at the shared cursor and moves the cursor along, so a following
// print goes on where this one stopped. The byte printer follows the screen layout, while the cell
// printer uses the upright arrangement only. A string needs at least one element before its zero.
Routine r_06017DF4{module, 0x06017DF4, f_06017DF4, 116};
Routine r_06017EDC{module, 0x06017EDC, f_06017EDC, 39};

void f_06017DF4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06017DF4);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 11, 10, 9});
    const bool vertical = ld8(kLayoutByte) != 0;
    u32 base = 0;
    TextPlace place{};
    if (vertical) {
        // On the turned screen a text column is a map row, and text rows count back from the base:
        // column 5, row 2 with base 43 lies at 5 * 128 + 41 * 2 = 722.
        base = ld32(kBoardClockSelect) != 0 ? 43 : 39;
        place = {kTextMap + ld32(kCursorColumn) * 128 + (base - ld32(kCursorRow)) * 2, 128};
    } else {
        place = {kTextMap + ld32(kCursorRow) * 128 + ld32(kCursorColumn) * 2, 2};
    }
    u32 c = ld8(r[5]++);
    for (;;) {
        if (c == 10) {
            st32(kCursorColumn, 0);
            const u32 row = ld32(kCursorRow) + 1;
            st32(kCursorRow, row);
            place.at = vertical ? kTextMap + (base - row) * 2 : kTextMap + row * 128;
        } else {
            st16(place.at, r[4] | c);
            place.at += place.step;
            advance_column(1);
        }
        c = ld8(r[5]++);
        if (c == 0) break;
        branch_poll(ctx, tm);
    }
    pop_regs(ctx, {9, 10, 11, 13, 14});
    rts(ctx);
}

void f_06017EDC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06017EDC);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    u32 at = kTextMap + ld32(kCursorRow) * 128 + ld32(kCursorColumn) * 2;
    u32 cell = ld16(r[4]);
    r[4] += 2;
    for (;;) {
        // Only the low byte is compared, so 0x700A breaks the line too. The end needs a whole zero
        // cell: 0x7000 is written like any other.
        if ((cell & 0xFF) == 10) {
            st32(kCursorColumn, 0);
            st32(kCursorRow, ld32(kCursorRow) + 1);
        } else {
            st16(at, cell);
            at += 2;
            advance_column(1);
        }
        cell = ld16(r[4]);
        r[4] += 2;
        if (cell == 0) break;
        branch_poll(ctx, tm);
    }
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

} // namespace p_cabinet
