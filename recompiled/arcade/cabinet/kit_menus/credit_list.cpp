// The credit settings page's list state: five lines, the current values and
// one or two rate tables computed from them, redrawn every frame.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Draws the credit settings list and acts on its input, once for each pass of the page loop.
// f_06019824 prints the five lines through f_0601A1F8, adds the current values, wipes the rate
// area with f_0601A796 and has f_06019EB4 work out one or two tables. Only then does it read the
// controls, so a change shows on the next pass. The routines share the credit work area; clearing
// kRunning ends the page, and changing kState hands it to the editor.
Routine r_06019824{module, 0x06019824, f_06019824, 436};
Routine r_06019EB4{module, 0x06019EB4, f_06019EB4, 418};
Routine r_0601A1F8{module, 0x0601A1F8, f_0601A1F8, 66};
Routine r_0601A796{module, 0x0601A796, f_0601A796, 98};

namespace {
using namespace credit;
constexpr u32 kEditorState = 0x06019B8C;
constexpr u32 kPlain = 0x7000, kSelected = 0x2000, kNumber = 0x6000, kSecondary = 0x3000, kNotice = 0x4000;
constexpr u32 kOnlyFirstStep = 0x04;
constexpr u32 kOneCredit = 0x06027819, kManyCredits = 0x06027822;

// The entry of list line n: the layout's block offset is a signed byte.
u32 list_entry(u32 n) {
    return kListPositions + exts8(20 * ld8(kLayoutByte)) + 4 * n;
}
u32 rate_entry(u32 t) {
    return kRatePositions + 8 * lds8(kLayoutByte) + 4 * t;
}
void cursor_signed(u32 a) {
    set_cursor(lds8(a), lds8(a + 1));
}
// Presets 0 to 24 come from the table; 25 goes with bit 0x01 of kMode, so number and bit have to
// change together. With bit 0x80 set, the step only clears that bit and restarts at preset 0.
void preset_step() {
    const u32 mode = ld32(kMode);
    if (mode & 0x80) {
        st32(kMode, mode & 0xFFFFFF7F);
        st32(kPreset, 0);
        return;
    }
    if (mode & kOnlyFirstStep) {
        st32(kPreset, lds8(kPresetOrder + ld32(kPreset)));
        if (ld32(kPreset) == 25) st32(kMode, ld32(kMode) | 0x01);
        if (ld32(kPreset) == 0) st32(kMode, ld32(kMode) & 0xFFFFFFFE);
        return;
    }
    st32(kPreset, ld32(kPreset) + 1);
    if (ld32(kPreset) == 25) st32(kMode, ld32(kMode) | 0x01);
    if (ld32(kPreset) == 26) {
        st32(kMode, ld32(kMode) & 0xFFFFFFFE);
        st32(kPreset, 0);
    }
}
} // namespace

void f_06019824(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06019824);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = 0;
    r[9] = kLayoutByte;
    r[10] = kCursorRow;
    r[11] = kit::kStringPrinter;
    r[12] = kCursorColumn;
    r[13] = kPreset;
    r[14] = kMode;
    const u32 labels[5] = {0x06027960, 0x06027978, 0x06027988, 0x060277FC, 0x06026AF1};
    for (u32 n = 0; n < 5; n++) {
        r[4] = n;
        r[5] = labels[n];
        polled_call(ctx, tm, f_0601A1F8, 0x06019840 + 8 * n);
    }
    cursor_signed(list_entry(0) + 2);
    kit_print(ctx, tm, kNotice, (ld32(kMode) & kOnlyFirstStep) ? 0x060279A8 : 0x0602799C, 0x0601987A);
    cursor_signed(list_entry(1) + 2);
    const bool two = (ld32(kMode) & 0x02) != 0;
    cell_at_cursor(two ? 0x6032 : 0x6031);
    kit_print(ctx, tm, kPlain, two ? kManyCredits : kOneCredit, 0x060198C6);
    cursor_signed(list_entry(2) + 2);
    switch (ld32(kMode) & 0x81) {
    case 0x01:
        kit_print(ctx, tm, kNotice, 0x060277B8, 0x060198EA);
        break;
    case 0x80:
        kit_print(ctx, tm, kSecondary, 0x060277DA, 0x060198FA);
        break;
    default:
        kit_print(ctx, tm, kNumber, 0x060279B4, 0x06019908);
        kit_number(ctx, tm, kNumber, (ld32(kPreset) + 1) & 0xFF, 0x06019914);
        kit_print(ctx, tm, kPlain, 0x060279B8, 0x0601991E);
        break;
    }
    // The wipe starts at table 0's title cell, so it has to come before the tables are drawn.
    polled_call(ctx, tm, f_0601A796, 0x06019926);
    r[4] = 0;
    polled_call(ctx, tm, f_06019EB4, 0x0601992C);
    if ((ld32(kMode) & kOnlyFirstStep) == 0) {
        r[4] = 1;
        polled_call(ctx, tm, f_06019EB4, 0x0601993A);
    }
    if (menu_pressed() & kMoveBits) {
        // The move is applied before the select test, so when both are pressed in one pass the
        // select acts on the new line.
        st32(kListLine, ld32(kListLine) + 1);
        if (ld32(kListLine) == 5) st32(kListLine, 0);
    }
    if (menu_pressed() & kSelectBits) {
        switch (ld32(kListLine)) {
        case 0:
            // f_0601A760 loads a preset only while bits 0x81 are clear, so they go first;
            // otherwise kPreset would say 0 while the step and bonus fields kept their old values.
            st32(kMode, ld32(kMode) & 0xFFFFFF7E);
            st32(kPreset, 0);
            r[4] = 0;
            polled_call(ctx, tm, f_0601A760, 0x06019996);
            st32(kMode, ld32(kMode) ^ kOnlyFirstStep);
            break;
        case 1:
            st32(kMode, ld32(kMode) ^ 0x02);
            break;
        case 2:
            preset_step();
            // At preset 25 bit 0x01 is already set, so this load does nothing and the fields keep
            // their values.
            r[4] = ld32(kPreset);
            polled_call(ctx, tm, f_0601A760, 0x06019A2E);
            break;
        case 3:
            polled_call(ctx, tm, f_0601A706, 0x060199BA);
            // The page loop reads kState afresh on each pass, so the editor takes over from the
            // next one, with the four bytes copied below.
            st32(kState, kEditorState);
            for (u32 k = 0; k < 4; k++)
                st8(kEntryValues + k, ld8(kBonusEvery + k));
            break;
        case 4:
            st32(kRunning, 0);
            break;
        default:
            break;
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0601A1F8(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601A1F8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[5]);
    r[14] = r[4];
    cursor_signed(list_entry(r[14]));
    const bool selected = ld32(kListLine) == r[14];
    const u32 attribute = selected ? kSelected : kPlain;
    kit_print(ctx, tm, attribute, selected ? 0x06026CDA : 0x06026CDE, 0x0601A234);
    kit_print(ctx, tm, attribute, ld32(r[15]), 0x0601A23E);
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0601A796(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601A796);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 10});
    push(ctx, ctx.macl);
    r[15] -= 4;
    const u32 block = kRatePositions + 8 * lds8(kLayoutByte);
    const u32 c = lds8(block), row = lds8(block + 1);
    for (u32 y = 0; y < 11; y++) {
        for (u32 x = 0; x < 32; x++) {
            st16(text_place(c + x, row + y, true).at, 0);
            if (x + 1 < 32) branch_poll(ctx, tm);
        }
        if (y + 1 < 11) branch_poll(ctx, tm);
    }
    r[15] += 4;
    ctx.macl = pop(ctx);
    pop_regs(ctx, {10, 12, 13, 14});
    rts(ctx);
}

void f_06019EB4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06019EB4);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 36;
    const u32 t = r[4];
    r[8] = 1;
    r[9] = kLayoutByte;
    r[11] = kit::kStringPrinter;
    r[12] = kPlain;
    r[13] = kCursorColumn;
    r[14] = kCursorRow;
    const u32 p = rate_entry(t);
    cursor_signed(p);
    kit_print(ctx, tm, kPlain, 0x0602782B, 0x06019EE6);
    kit_print(ctx, tm, kSecondary, 0x060279B4, 0x06019EF0);
    st16(cursor_cell(), 0x3031 + t);
    cursor_signed(p + 2);
    i32 steps = 0, credits = 0, units = 0;
    const i32 v = i32(lds8(kSteps + t));
    const i32 bonus = i32(lds8(kBonusEvery));
    // A bonus of 0 means none; the huge start value keeps limit and countdown from running out.
    const i32 x = bonus != 0 ? bonus : 0x7FFFFFFF;
    i32 limit = x, countdown = x, lines = 0, blanks = 0;
    const auto next_row = [&] { set_cursor(lds8(p + 2), ld32(kCursorRow) + 1); };
    switch (ld32(kMode) & 0x81) {
    case 0x01:
        blanks = 4;
        kit_print(ctx, tm, kNotice, 0x060277C7, 0x06019F6A);
        next_row();
        break;
    case 0x80:
        blanks = 4;
        kit_print(ctx, tm, kSecondary, 0x060277E9, 0x06019F8A);
        next_row();
        break;
    default: {
        // Preset records are 6 bytes: a step value and a row count for each table, then the bonus
        // and the units for a credit. Preset 2 starts at 3 * 2 * 2 = 12, and its row count for
        // table 1 is at 12 + 3 = 15.
        const u32 e = kPresets + ((3 * ld32(kPreset)) & 0x7F) * 2;
        lines = i32(lds8(e + 2 * t + 1));
        // Rows and blanks add up to 5, so a short table also overwrites what a longer one left; a
        // notice with its 4 blanks does the same.
        blanks = 5 - lines;
        break;
    }
    }
    // steps, units and credits run on from row to row. The unit taken when countdown reaches 0 is
    // not used up and counts again, which is the bonus. With v = 1, per = 1 and bonus = 4, rows 1
    // to 3 show 1, 2 and 3 credits; in row 4 the unit survives, a second round follows, and 4
    // steps show 5 credits.
    for (; lines >= 1; lines--) {
        const i32 per = i32(lds8(kUnitsPerCredit));
        const i32 q = i32(divide_via(ctx, tm, f_06026350, u32(per), u32(v), 0x06019FC4));
        // per / v rounds down, so 1 unit a credit at 2 units a step gives 0, yet a row must add a
        // step.
        const i32 k = q > 1 ? q : 1;
        for (i32 pass = 0; pass < k && limit >= 0; pass++) {
            steps++;
            limit = i32(u32(limit) - u32(v));
            units = i32(u32(units) + u32(v));
            if (limit <= 0) limit = -1;
            branch_poll(ctx, tm);
        }
        // Fewer than one unit a credit would never lower the units; a preset
        // of the image holding one is the only way here, and takes no credit.
        while (units >= 1 && per >= 1) {
            for (i32 pass = 0; pass < per; pass++) {
                countdown--;
                if (countdown != 0) units--;
                branch_poll(ctx, tm);
            }
            credits++;
            branch_poll(ctx, tm);
        }
        kit_number(ctx, tm, kNumber, u32(steps) & 0xFF, 0x0601A06E);
        kit_print(ctx, tm, kPlain, steps == 1 ? 0x0602780B : 0x06027812, 0x0601A084);
        kit_number(ctx, tm, kNumber, u32(credits) & 0xFF, 0x0601A090);
        kit_print(ctx, tm, kPlain, credits == 1 ? kOneCredit : kManyCredits, 0x0601A0A6);
        next_row();
        branch_poll(ctx, tm);
    }
    for (; blanks >= 1; blanks--) {
        const TextPlace at = text_place(ld32(kCursorColumn), ld32(kCursorRow), true);
        for (u32 c = 0; c < 18; c++) {
            st16(at.at + c * at.step, 0);
            if (c + 1 < 18) branch_poll(ctx, tm);
        }
        next_row();
        branch_poll(ctx, tm);
    }
    r[15] += 36;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_cabinet
