// The credit settings page's value editor: five lines redrawn every frame
// from the work area, with the credit table of each step value in use.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_06019B8C{module, 0x06019B8C, f_06019B8C, 404};
Routine r_0601A27C{module, 0x0601A27C, f_0601A27C, 66};
Routine r_0601A300{module, 0x0601A300, f_0601A300, 165};
Routine r_0601A44A{module, 0x0601A44A, f_0601A44A, 83};
Routine r_0601A4F0{module, 0x0601A4F0, f_0601A4F0, 267};

namespace {
using namespace credit;
constexpr u32 kEditorState = 0x06019B8C;
constexpr u32 kListState = 0x06019824;
constexpr u32 kPlain = 0x7000, kSelected = 0x2000, kNumber = 0x6000, kSecondary = 0x3000;
constexpr u32 kOneWord = 0x0602780B, kManyWord = 0x06027812, kBesideValue = 0x060279E4;
constexpr u32 kStepFirst = 0x0602782B, kStepNumbered = 0x060279B4, kStepLast = 0x06027837;
constexpr u32 kOnlyFirstStep = 0x04;

void cursor_from(u32 table) {
    set_cursor(ld8(table), ld8(table + 1));
}
u32 editor_line(u32 line) {
    return kEditorLines + 10 * ld8(kLayoutByte) + 2 * line;
}
// The two editor line printers: r4 line (kept in r14), r5 (kept in r13),
// the cursor at the line's place; true when the line is the selected one.
bool begin_line(SH2Context& ctx) {
    u32* r = ctx.r;
    push_regs(ctx, {14, 13});
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    cursor_from(editor_line(r[14]));
    return ld32(kEditLine) == r[14];
}
void end_line(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    pop_regs(ctx, {13, 14});
    rts(ctx);
}
// A value byte stepped as a byte, its wrap tested on the signed byte.
void step_value(u32 a, i32 wrap_at, u32 wrap_to) {
    st8(a, ld8(a) + 1);
    // With a wrap at 10 back to 1, 9 steps to 1 and the value never rests on 10. The test is for
    // equality, so it works only for values that start below the wrap point.
    if (i32(lds8(a)) == wrap_at) st8(a, wrap_to);
}
} // namespace

void f_06019B8C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06019B8C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const auto line = [&](u32 n, u32 label, u32 ret) {
        r[4] = n;
        r[5] = label;
        polled_call(ctx, tm, f_0601A27C, ret);
    };
    const auto two_first = [&](u32 n, u32 s, u32 ret) {
        r[4] = n;
        r[5] = s;
        polled_call(ctx, tm, f_0601A300, ret);
    };
    kit_cursor_to(ctx, tm, 24, 0x06019BA0);
    kit_print(ctx, tm, kPlain, 0x060277FC, 0x06019BAA);
    line(0, 0x060279C4, 0x06019BB4);
    line(1, 0x060279D8, 0x06019BBE);
    two_first(2, 0, 0x06019BC8);
    if ((ld32(kMode) & kOnlyFirstStep) == 0) two_first(3, 1, 0x06019BD8);
    line(4, 0x06026AF1, 0x06019BE2);

    // Only the row comes from the line's table entry; the column is fixed so that the value stands
    // to the right of the label.
    set_cursor(25, ld8(editor_line(0) + 1));
    kit_number(ctx, tm, kNumber, lds8(kUnitsPerCredit), 0x06019C00);
    kit_print(ctx, tm, kPlain, lds8(kUnitsPerCredit) == 1 ? kOneWord : kManyWord, 0x06019C14);
    kit_print(ctx, tm, kNumber, kBesideValue, 0x06019C1E);
    kit_print(ctx, tm, kPlain, 0x06027819, 0x06019C28);

    set_cursor(16, ld8(editor_line(1) + 1));
    // Mode bit 0 takes precedence over the stored bonus value, and 0 in kBonusEvery means no
    // bonus, so each of these cases has its own text.
    if (ld32(kMode) & 0x01) {
        kit_print(ctx, tm, 0x4000, 0x060279E8, 0x06019C4A);
    } else if (lds8(kBonusEvery) == 0) {
        kit_print(ctx, tm, kSecondary, 0x06027A04, 0x06019C5A);
    } else {
        kit_number(ctx, tm, kNumber, lds8(kBonusEvery), 0x06019C6A);
        kit_print(ctx, tm, kPlain, 0x06027A20, 0x06019C74);
        kit_print(ctx, tm, kNumber, kBesideValue, 0x06019C7E);
        kit_print(ctx, tm, kPlain, 0x06027A2C, 0x06019C88);
    }
    // The table routine follows the step text directly, its ret 6 bytes on. r4 picks the place on
    // the screen and r5 the step value, which are the same number here.
    const auto step_lines = [&](u32 s, u32 ret) {
        r[4] = s;
        r[5] = s;
        polled_call(ctx, tm, f_0601A44A, ret);
        r[4] = s;
        r[5] = s;
        polled_call(ctx, tm, f_0601A4F0, ret + 6);
    };
    step_lines(0, 0x06019C94);
    if ((ld32(kMode) & kOnlyFirstStep) == 0) step_lines(1, 0x06019CAC);

    if (menu_pressed() & kMoveBits) {
        const u32 at = ld32(kEditLine);
        u32 next = at == 4 ? 0 : at + 1;
        if (at == 2 && (ld32(kMode) & kOnlyFirstStep)) next = 4;
        st32(kEditLine, next);
    }
    if (menu_pressed() & kSelectBits) {
        switch (ld32(kEditLine)) {
        case 0:
            step_value(kUnitsPerCredit, 10, 1);
            break;
        case 1:
            // The first select only clears mode bit 0 and sets the bonus to 0. Later ones run 0,
            // 2, 3 and so on to 9, then 0 again; 1 is skipped.
            if (ld32(kMode) & 0x01) {
                st8(kBonusEvery, 0);
                st32(kMode, ld32(kMode) & 0xFFFFFFFE);
            } else if (lds8(kBonusEvery) == 0) {
                st8(kBonusEvery, 2);
            } else if (lds8(kBonusEvery) == 9) {
                st8(kBonusEvery, 0);
            } else {
                st8(kBonusEvery, ld8(kBonusEvery) + 1);
            }
            break;
        case 2:
            step_value(kSteps, 10, 1);
            break;
        case 3:
            step_value(kSteps + 1, 10, 1);
            break;
        case 4: {
            // This call comes before kMode is read, so any change it makes to the mode counts in
            // the tests below.
            polled_call(ctx, tm, f_0601A706, 0x06019E3A);
            st32(kState, kListState);
            const u32 mode = ld32(kMode);
            // With bit 0 set the values are not compared, and with 0x80 already set the mark
            // simply stays.
            if (mode & 0x01) break;
            if (mode & 0x80) {
                st32(kMode, mode | 0x80);
                break;
            }
            // The order must match the bytes at kEntryValues: bonus, units per credit, first step,
            // second step. One difference is enough to set 0x80.
            const u32 fields[4] = {kBonusEvery, kUnitsPerCredit, kSteps, kSteps + 1};
            for (u32 k = 0; k < 4; k++) {
                if (ld8(kEntryValues + k) != ld8(fields[k])) {
                    st32(kMode, mode | 0x80);
                    break;
                }
            }
            break;
        }
        default:
            break;
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0601A27C(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601A27C);
    // The attribute doubles as the selected flag, so the marker on the next line always agrees
    // with the colour.
    const u32 attribute = begin_line(ctx) ? kSelected : kPlain;
    kit_print(ctx, tm, attribute, attribute == kSelected ? kMarkerSelected : kMarkerOther, 0x0601A2B2);
    kit_print(ctx, tm, attribute, ctx.r[13], 0x0601A2BA);
    end_line(ctx);
}

void f_0601A300(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601A300);
    u32* r = ctx.r;
    const bool selected = begin_line(ctx);
    const u32 plain = selected ? kSelected : kPlain, numbered = selected ? kSelected : kSecondary;
    kit_print(ctx, tm, plain, selected ? kMarkerSelected : kMarkerOther, 0x0601A334);
    kit_print(ctx, tm, plain, kStepFirst, 0x0601A33E);
    kit_print(ctx, tm, numbered, kStepNumbered, 0x0601A348);
    // Steps count from 0 but are shown from 1: 0x31 plus step 0 is the character 1.
    cell_at_cursor((0x31 + r[13]) | numbered);
    kit_print(ctx, tm, plain, kStepLast, 0x0601A3A4);
    end_line(ctx);
}

void f_0601A44A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601A44A);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[5];
    // Two column and row pairs per layout, one for each step.
    cursor_from(kEditorSteps + 4 * ld8(kLayoutByte) + 2 * r[4]);
    kit_print(ctx, tm, kNumber, kBesideValue, 0x0601A46A);
    kit_print(ctx, tm, kPlain, kOneWord, 0x0601A474);
    kit_print(ctx, tm, kPlain, 0x06027A38, 0x0601A47E);
    const u32 v = lds8(kSteps + r[14]);
    kit_number(ctx, tm, kNumber, v, 0x0601A48A);
    kit_print(ctx, tm, kPlain, v == 1 ? kOneWord : kManyWord, 0x0601A49C);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Works out the credits after each of nine equal insertions of the step's value. Units left over
// carry into the next insertion, and a countdown adds one extra unit each time the bonus amount
// has gone in.
void f_0601A4F0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601A4F0);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 s = r[5];
    cursor_from(kTablePositions + 4 * ld8(kLayoutByte) + 2 * r[4]);
    kit_print(ctx, tm, 0x5000, kOneWord, 0x0601A516);
    set_cursor(5, ld32(kCursorRow) + 1);
    kit_print(ctx, tm, kPlain, 0x06027A44, 0x0601A52C);
    set_cursor(4, ld32(kCursorRow) + 1);
    const i32 v = i32(lds8(kSteps + s));
    const i32 bonus = i32(lds8(kBonusEvery));
    // Without a bonus the countdown starts so high that nine subtractions of a signed byte can't
    // bring it to zero.
    i32 b = bonus != 0 ? bonus : 0x7FFFFFFF;
    i32 units = 0, credits = 0;
    for (u32 step = 0; step < 9; step++) {
        const i32 per = i32(lds8(kUnitsPerCredit));
        units = i32(u32(units) + u32(v));
        b = i32(u32(b) - u32(v));
        // A negative bonus period or fewer than one unit a credit would never
        // end these loops; the page's own values never hold one.
        while (b <= 0 && bonus > 0) {
            units++;
            b += bonus;
            branch_poll(ctx, tm);
        }
        while (per >= 1 && units >= per) {
            credits++;
            units -= per;
            branch_poll(ctx, tm);
        }
        const i32 limit = i32(ld32(kCreditLimits + 4 * ((ld32(kBoardAreaWord) >> 12) & 15)));
        // At the area's limit the remainder is dropped too, so a capped entry shows no fraction.
        if (credits >= limit) {
            credits = limit;
            units = 0;
        }
        kit_number(ctx, tm, kNumber, u32(credits) & 0xFF, 0x0601A5A6);
        if (per == 1 || units == 0) {
            kit_print(ctx, tm, kPlain, 0x06027A68, 0x0601A5BC);
        } else {
            // The remainder is below the divisor here. With values up to 9, numerators 1 to 8 use
            // cells 0x1080 to 0x1087 and divisors 2 to 9 use 0x1088 to 0x108F, so 1 of 2 gives
            // 0x1080 and 0x1088.
            cell_at_cursor(0x107F + u32(units));
            cell_at_cursor(0x1086 + u32(per));
        }
        branch_poll(ctx, tm);
    }
    set_cursor(0, ld32(kCursorRow) + 1);
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    r[4] = 0x5000;
    r[5] = 0x06027819;
    // The closing text is printed by a tail jump, so the frame, PR and saved registers must be
    // restored first; the printer then returns to this routine's caller.
    jump(ctx, f_06017DF4);
}

} // namespace p_cabinet
