// The number printers: decimal through the division run time, hexadecimal by
// nibble rotation. The cursor printers take the attribute in r4 and the value
// in r5; the position printers column r4, row r5, attribute r6, value r7.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

// Writes numbers as 16-bit cells, each the attribute joined with a digit's character code,
// starting at the address text_place gives and moving by its step. The entry points fix the width
// and hand over to two_digits, field_digits or hex_digits. The cursor printers start at the stored
// cursor and move its column on by the width, so calls can follow one another; the position
// printers leave the cursor alone.
Routine r_060173F0{module, 0x060173F0, f_060173F0, 48};
Routine r_06017450{module, 0x06017450, f_06017450, 68};
Routine r_060174D8{module, 0x060174D8, f_060174D8, 95};
Routine r_06017596{module, 0x06017596, f_06017596, 98};
Routine r_0601765A{module, 0x0601765A, f_0601765A, 94};
Routine r_06017716{module, 0x06017716, f_06017716, 101};
Routine r_060177E0{module, 0x060177E0, f_060177E0, 104};
Routine r_060178B0{module, 0x060178B0, f_060178B0, 86};
Routine r_0601795C{module, 0x0601795C, f_0601795C, 70};
Routine r_060179E8{module, 0x060179E8, f_060179E8, 67};

namespace {

TextPlace cursor_place(bool honour_layout) {
    return text_place(ld32(kCursorColumn), ld32(kCursorRow), honour_layout);
}

// Two decimal digits of the low byte of r5; a zero tens digit is the cell 0
// when blank_tens is set.
void two_digits(SH2Context& ctx, const Timing& tm, bool blank_tens, u32 ret) {
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    const TextPlace place = cursor_place(true);
    const u32 attribute = r[4];
    r[15] -= 4;
    st32(r[15], r[5] & 0xFF);
    const u32 v = ld32(r[15]);
    // For 47 the quotient is 4 and the units are 47 - 40 = 7. The low byte must stay at 99 or
    // below, since q is shown as one digit.
    const u32 q = divide_via(ctx, tm, f_06026350, v, 10, ret);
    const u32 u = ld32(r[15]) - 10 * q;
    st16(place.at, blank_tens && q == 0 ? 0 : attribute | digit_code(q));
    st16(place.at + place.step, attribute | digit_code(u));
    advance_column(2);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// A signed decimal right-aligned in a field of width cells.
void field_digits(SH2Context& ctx, const Timing& tm, u32 width, u32 ret_quotient, u32 ret_remainder) {
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12});
    push(ctx, ctx.pr);
    const TextPlace place = cursor_place(true);
    r[14] = r[4];
    // Zero is written apart: blank cells without the attribute, then a 0 in the last cell. Any
    // other value writes just the cells its digits need.
    if (r[5] == 0) {
        for (u32 k = 0; k + 1 < width; k++) {
            st16(place.at + k * place.step, 0x0020);
            branch_poll(ctx, tm);
        }
        st16(place.at + (width - 1) * place.step, r[14] | 0x30);
    } else {
        r[13] = r[5];
        r[12] = place.at + width * place.step;
        // Digits come out from the right: 305 in six cells writes 5, 0 and 3 into cells 5, 4 and 3
        // as the quotient goes 30, 3, 0. The loop ends on the quotient, not at the field's edge,
        // so the value must fit the width.
        for (;;) {
            const u32 q = divide_via(ctx, tm, f_06026350, r[13], 10, ret_quotient);
            const u32 v = r[13];
            r[13] = q;
            const u32 d = divide_via(ctx, tm, f_060264AC, v, 10, ret_remainder);
            r[12] -= place.step;
            st16(r[12], r[14] | (0x30 + d));
            if (q == 0) break;
            branch_poll(ctx, tm);
        }
    }
    advance_column(width);
    ctx.pr = pop(ctx);
    pop_regs(ctx, {12, 13, 14});
    rts(ctx);
}

void hex_digits(const TextPlace& place, u32 attribute, u32 value, u32 digits) {
    u32 at = place.at;
    if (digits == 2) {
        const u32 v = value & 0xFF;
        st16(at, attribute | digit_code((v >> 4) & 15));
        st16(at + place.step, attribute | digit_code(v & 15));
        return;
    }
    u32 v = value;
    for (u32 k = 0; k < digits; k++) {
        // Rotating left by four brings the top digit to the bottom: 0x12AB becomes 0x2AB1 and
        // prints 1, then 0xAB12 and prints 2. Four digits rotate within 16 bits, so the upper half
        // of the value drops out.
        v = digits == 4 ? ((v << 4) & 0xFFF0) | ((v >> 12) & 0xF) : (v << 4) | (v >> 28);
        st16(at, attribute | digit_code(v & 15));
        at += place.step;
    }
}

void cursor_hex(SH2Context& ctx, u32 digits, bool honour_layout) {
    u32* r = ctx.r;
    hex_digits(cursor_place(honour_layout), r[4], r[5], digits);
    // One tick for each step between digits, 3 for four digits and 7 for eight; two digits are
    // written without a loop.
    ticks(ctx, digits == 2 ? 0 : digits - 1);
    advance_column(digits);
    rts(ctx);
}

void position_hex(SH2Context& ctx, u32 digits, bool honour_layout) {
    u32* r = ctx.r;
    hex_digits(text_place(r[4], r[5], honour_layout), r[6], r[7], digits);
    ticks(ctx, digits == 2 ? 0 : digits - 1);
    rts(ctx);
}

} // namespace

void f_06017596(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06017596);
    two_digits(ctx, tm, true, 0x060175E0);
}

void f_0601765A(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_0601765A);
    two_digits(ctx, tm, false, 0x060176A4);
}

// Eight cells; the settings menu prints its number with this one.
void f_06017716(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06017716);
    field_digits(ctx, tm, 8, 0x06017780, 0x0601778C);
}

void f_060177E0(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060177E0);
    field_digits(ctx, tm, 6, 0x0601784C, 0x06017858);
}

void f_060178B0(SH2Context& ctx) {
    kit_entry(ctx, r_060178B0);
    cursor_hex(ctx, 2, true);
}

void f_0601795C(SH2Context& ctx) {
    kit_entry(ctx, r_0601795C);
    cursor_hex(ctx, 4, false);
}

void f_060179E8(SH2Context& ctx) {
    kit_entry(ctx, r_060179E8);
    cursor_hex(ctx, 8, false);
}

void f_060173F0(SH2Context& ctx) {
    kit_entry(ctx, r_060173F0);
    position_hex(ctx, 2, false);
}

void f_06017450(SH2Context& ctx) {
    kit_entry(ctx, r_06017450);
    position_hex(ctx, 4, false);
}

// Unlike the two shorter position printers, this one asks text_place to honour the layout.
void f_060174D8(SH2Context& ctx) {
    kit_entry(ctx, r_060174D8);
    position_hex(ctx, 8, true);
}

} // namespace p_cabinet
