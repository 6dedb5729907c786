// Hexadecimal numbers and strings at the cabinet cursor. The hexadecimal
// printers always write along the map row; the byte-string printer follows
// the layout, placing text row 0 by the clock setting in the vertical one;
// the cell-string printer stores ready-made cells. Byte 10 (a cell whose low
// byte is 10) starts a new line.
#include "recompiled/arcade/firmware/tail/tail.h"

namespace p_firmware {

Routine r_0000F95C{module, 0x0000F95C, f_0000F95C, 70};
Routine r_0000F9E8{module, 0x0000F9E8, f_0000F9E8, 61};
Routine r_0000FDF4{module, 0x0000FDF4, f_0000FDF4, 105};
Routine r_0000FEDC{module, 0x0000FEDC, f_0000FEDC, 39};

namespace {
using namespace tail;

constexpr u32 kNewLine = 10;

// Column 0 of the next row; returns the new row.
u32 new_line() {
    st32(kCabinetColumn, 0);
    const u32 row = ld32(kCabinetRow) + 1;
    st32(kCabinetRow, row);
    return row;
}

// The hexadecimal digits of r5 from the top, digits of them, along the map
// row from the cursor; half_word rotates within the low 16 bits.
void hex_at_cursor(SH2Context& ctx, const Timing& tm, u32 digits, bool half_word) {
    u32* r = ctx.r;
    push_saved(ctx, 10);
    r[6] = 15;
    r[14] = 9;
    r[13] = 0xFFFFFFF0;
    r[11] = kCabinetColumn;
    r[12] = kCabinetTextMap + ld32(kCabinetRow) * kTextRowBytes + ld32(r[11]) * 2;
    const u32 a = exts16(r[4]);
    for (r[10] = digits - 1;; r[10]--) {
        if (half_word) {
            const u32 v = r[5] & 0xFFFF;
            r[5] = (v << 4 & 0xFFF0) | (v >> 12 & 15);
        } else {
            r[5] = (r[5] << 4 & r[13]) | (r[5] >> 28 & 15);
        }
        r[7] = r[5] & r[6];
        r[2] = text_cell(digit_code(r[7]), a);
        st16(r[12], r[2]);
        r[12] += 2;
        ctx.t = r[10] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    r[half_word ? 0 : 1] = a;
    r[3] = ld32(r[11]) + digits;
    st32(r[11], r[3]);
    pop_saved(ctx, 10);
}
} // namespace

void f_0000F95C(SH2Context& ctx) {
    enter(ctx, r_0000F95C);
    hex_at_cursor(ctx, firmware_timing(ctx), 4, true);
    rts(ctx);
}

void f_0000F9E8(SH2Context& ctx) {
    enter(ctx, r_0000F9E8);
    hex_at_cursor(ctx, firmware_timing(ctx), 8, false);
    rts(ctx);
}

// An empty string (the terminator first) ends at once and writes nothing.
void f_0000FDF4(SH2Context& ctx) {
    enter(ctx, r_0000FDF4);
    const Timing tm = firmware_timing(ctx);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[11]);
    push(ctx, r[10]);
    push(ctx, r[9]);
    r[10] = kTextRowBytes;
    r[13] = kCabinetTextMap;
    r[14] = 0;
    r[6] = kCabinetColumn;
    r[7] = kCabinetRow;
    const bool vertical = ld8(kCabinetLayout) != 0;
    const u32 last_column =
        vertical ? (ld32(kSystemClockSetting) != 0 ? kVerticalLastColumn : kVerticalLastColumn320) : 0;
    const u32 a = exts16(r[4]);
    u32 p = vertical ? r[13] + ld32(r[6]) * kTextRowBytes + (last_column - ld32(r[7])) * 2
                     : r[13] + ld32(r[7]) * kTextRowBytes + ld32(r[6]) * 2;
    u32 c = ld8(r[5]++);
    for (bool first = true; c != 0; first = false) {
        if (!first) branch_poll(ctx, tm);
        r[0] = c;
        if (c == kNewLine) {
            r[2] = new_line();
            p = vertical ? r[13] + (last_column - r[2]) * 2 : r[13] + r[2] * kTextRowBytes;
        } else {
            st16(p, text_cell(c, a));
            p += vertical ? kTextRowBytes : 2;
            const u32 column = advance_column(1);
            r[2] = vertical ? a : column;
        }
        c = ld8(r[5]++);
    }
    r[1] = 0;
    r[3] = 0;
    ctx.t = 1;
    r[9] = pop(ctx);
    r[10] = pop(ctx);
    r[11] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// An empty string (the terminator first) ends at once and writes nothing.
void f_0000FEDC(SH2Context& ctx) {
    enter(ctx, r_0000FEDC);
    const Timing tm = firmware_timing(ctx);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    r[13] = 0;
    r[14] = 0xFF;
    r[5] = kCabinetColumn;
    r[6] = kCabinetRow;
    r[1] = kCabinetTextMap + ld32(r[6]) * kTextRowBytes + ld32(r[5]) * 2;
    u32 w = ld16(r[4]);
    r[4] += 2;
    for (bool first = true; w != 0; first = false) {
        if (!first) branch_poll(ctx, tm);
        r[0] = w & r[14];
        if (r[0] == kNewLine) {
            r[2] = new_line();
            r[1] = kCabinetTextMap + r[2] * kTextRowBytes;
        } else {
            st16(r[1], w);
            r[2] = r[1];
            r[1] += 2;
            advance_column(1);
        }
        w = ld16(r[4]);
        r[4] += 2;
    }
    r[3] = 0;
    r[7] = 0;
    ctx.t = 1;
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
