// The settings menu's frame and the pieces its driver draws with: the
// sub-list of the board's present entries, one framed line of it, the step
// to the next present entry, and the notice page of the leave line.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "recompiled/arcade/cabinet/pages/pages.h"

namespace p_cabinet {

// Prints the settings menu's fixed frame and gives its driver the pieces for the changing part.
// The frame routine has four 8-byte records built at kSubChoices, one per entry, each with the
// entry's index, or -1 when absent, and a pointer to its name. The line routine draws one such
// record at the cursor and the step routine moves kSubChoice over the records, so both need the
// list built first. The notice page stands apart: it clears the text screen, prints its own text
// and holds until a select switch is pressed.
Routine r_06010794{module, 0x06010794, f_06010794, 58};
Routine r_06010D44{module, 0x06010D44, f_06010D44, 55};
Routine r_06010DB2{module, 0x06010DB2, f_06010DB2, 149};
Routine r_06010EDC{module, 0x06010EDC, f_06010EDC, 28};
Routine r_06010F14{module, 0x06010F14, f_06010F14, 136};

namespace {
constexpr u32 kMenuColumnEntry = kLayoutTable + 4 * 7;
constexpr u32 kTitle = 0x06026B38;
constexpr u32 kEntryPresentBelow = 8;
constexpr u32 kBlank = 0x0020;
} // namespace

void f_06010794(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010794);
    push(ctx, ctx.pr);
    st16(kMenuColumn, ld8(kMenuColumnEntry + 2 * lds8(kLayoutByte)));
    polled_call(ctx, tm, f_06017F2A, 0x060107A6);
    polled_call(ctx, tm, f_06010D44, 0x060107AA);
    image_rmw16(0x00, 0xFFFF, 0x8000);
    polled_call(ctx, tm, f_060182F0, 0x060107BA);
    kit_cursor_to(ctx, tm, 6, 0x060107C0);
    // The saved return address comes off the stack before the jump, so the printer returns
    // straight to this routine's caller.
    ctx.pr = pop(ctx);
    ctx.r[4] = 0x4000;
    ctx.r[5] = kTitle;
    jump(ctx, f_06017DF4);
}

// An entry is present while its 4-bit field of the entry codes is below 8.
void f_06010D44(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010D44);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    // Marks the four records absent by writing -1 to their first longs. The name longs keep their
    // old content, so a name is valid only where the index is not negative.
    for (u32 a = kSubChoices; a != kSubChoices + 32; a += 16) {
        st32(a, 0xFFFFFFFF);
        st32(a + 8, 0xFFFFFFFF);
        if (a + 16 != kSubChoices + 32) branch_poll(ctx, tm);
    }
    for (r[14] = 0; r[14] < 4; r[14]++) {
        r[0] = ld16(kSlotStates);
        r[1] = 4 * r[14];
        polled_call(ctx, tm, f_0602670C, 0x06010D78);
        if (i32(r[0] & 0xF) < i32(kEntryPresentBelow)) {
            // Records are not packed: with entries 0 and 2 present the four indexes read 0, -1, 2,
            // -1.
            st32(kSubChoices + 8 * r[14], r[14]);
            st32(kSubChoices + 8 * r[14] + 4, kCartridgeSlotNames + 16 * r[14]);
        }
        if (r[14] + 1 < 4) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}

// Arrow, blank, bracket, the 16 name cells, bracket: 21 cells from the cursor.
void f_06010DB2(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010DB2);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11, 10});
    r[7] = kBlank;
    r[11] = kCursorColumn;
    r[12] = kCursorRow;
    r[13] = ld32(r[5] + 4);
    const TextPlace place = text_place(ld32(r[11]), ld32(r[12]), true);
    u32 at = place.at;
    auto cell = [&](u32 v) {
        st16(at, v);
        at += place.step;
    };
    const bool chosen = exts16(r[4]) == 0x2000;
    cell(chosen ? 0x202D : kBlank);
    cell(chosen ? 0x203E : kBlank);
    cell(kBlank);
    cell(0x705B);
    const bool absent = i32(ld32(r[5])) < 0;
    for (u32 k = 0; k < 16; k++) {
        if (absent) {
            cell(kBlank);
        } else {
            // A zero byte gives a blank instead of ending the name, so the brackets stay 16 cells
            // apart. With r4 = 0x2000 the byte 0x41 becomes the cell 0x2041.
            const u32 b = lds8(r[13]++);
            cell(b == 0 ? kBlank : (r[4] | b) & 0xFFFF);
        }
        if (k + 1 < 16) branch_poll(ctx, tm);
    }
    cell(0x705D);
    // The column goes back to the layout's start and the row moves on, so successive calls stack
    // their lines without the caller setting the cursor.
    st32(r[11], ld8(kLayoutTable + 2 * lds8(kLayoutByte)));
    st32(r[12], ld32(r[12]) + 1);
    pop_regs(ctx, {10, 11, 12, 13, 14});
    rts(ctx);
}

void f_06010EDC(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010EDC);
    u32* r = ctx.r;
    r[4] = kSubChoice;
    r[5] = 4;
    r[6] = kSubChoices;
    for (bool first = true;; first = false) {
        if (!first) branch_poll(ctx, tm);
        // The new position is stored before it is tested, so the byte is left at 4 when no entry
        // remains. With entries 0 and 2 present, a call at 0 passes over 1 and returns 1 at 2; the
        // next call returns 0.
        st8(r[4], ld8(r[4]) + 1);
        const u32 i = lds8(r[4]);
        if (i32(i) >= i32(r[5])) {
            r[0] = 0;
            return rts(ctx);
        }
        if (i32(ld32(r[6] + 8 * i)) >= 0) break;
    }
    r[0] = 1;
    rts(ctx);
}

void f_06010F14(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06010F14);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = kInputBlock;
    r[11] = kSelectBits;
    r[13] = kRunFlag;
    r[14] = 0;
    clear_text_screen(ctx, tm, r[14]);
    struct Line {
        u32 column, row, text, attribute;
    };
    constexpr Line kLines[] = {{19, 2, 0x06026B5C, 0x2000},
                               {7, 10, 0x06026B64, 0x7000},
                               {7, 12, 0x06026B84, 0x7000},
                               {7, 14, 0x06026BA0, 0x2000}};
    u32 ret = 0x06010F5A;
    for (const Line& l : kLines) {
        set_cursor(l.column, l.row);
        kit_print(ctx, tm, l.attribute, l.text, ret);
        ret += 12;
    }
    // No cursor is set for this text: it continues where the line at row 14 ended.
    kit_print(ctx, tm, 0x7000, 0x06026BA8, 0x06010F8E);
    polled_call(ctx, tm, f_0601839E, 0x06010F92);
    image_rmw16(0x00, 0xFFFF, 0x8000);
    st32(r[13], 1);
    while (ld32(r[13]) != 0) {
        // The flag is tested again only after the wait, so the wait still runs once after the
        // press.
        if ((menu_pressed() & r[11]) != 0) st32(r[13], 0);
        polled_call(ctx, tm, f_0601547E, 0x06010FB6);
        if (ld32(r[13]) != 0) branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
