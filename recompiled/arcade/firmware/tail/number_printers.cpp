// Numbers at the cabinet cursor (r4 attribute, r5 value), moving the column
// on: a byte as two decimal digits, a signed long right-aligned in a decimal
// field of 8 or 6 cells, a byte as two hexadecimal digits. The decimal
// printers divide by 10 with the cabinet program's routines; a negative value
// prints its digits as 48 - |digit| without a sign, as the game does.
#include "recompiled/arcade/firmware/tail/tail.h"

namespace p_firmware {

Routine r_0000F596{module, 0x0000F596, f_0000F596, 98};
Routine r_0000F65A{module, 0x0000F65A, f_0000F65A, 94};
Routine r_0000F716{module, 0x0000F716, f_0000F716, 101};
Routine r_0000F7E0{module, 0x0000F7E0, f_0000F7E0, 104};
Routine r_0000F8B0{module, 0x0000F8B0, f_0000F8B0, 86};

namespace {
using namespace tail;

// The SH-2 return addresses of the division calls are not recorded; these
// points inside each routine stand for them.
namespace ret {
constexpr u32 kTwoDigitsBlank = 0x0000F5C2;
constexpr u32 kTwoDigitsZero = 0x0000F686;
constexpr u32 kField8Quotient = 0x0000F77A;
constexpr u32 kField8Remainder = 0x0000F786;
constexpr u32 kField6Quotient = 0x0000F844;
constexpr u32 kField6Remainder = 0x0000F850;
} // namespace ret

constexpr u32 kBlankCell = 0x0000;
constexpr u32 kSpaceCell = 0x0020;

u32 divide_by_10(SH2Context& ctx, const Timing& tm, u32 routine_ret, u32 dividend, bool remainder) {
    return remainder ? divide_via(ctx, tm, p_cabinet::kit::kSignedRemainder, dividend, 10, routine_ret)
                     : divide_via(ctx, tm, p_cabinet::kit::kSignedDivide, dividend, 10, routine_ret);
}

// Two decimal digits of the low byte; a zero tens digit blank or printed.
void two_digits(SH2Context& ctx, const Timing& tm, bool blank_zero, u32 return_address) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    const CursorCell at = cursor_cell();
    const u32 v = r[5] & 0xFF;
    push(ctx, v);
    const u32 a = exts16(r[4]);
    const u32 q = divide_by_10(ctx, tm, return_address, v, false);
    if (!blank_zero) st32(r[15], a);
    if (q == 0 && blank_zero) {
        r[1] = 0;
        st16(at.cell, kBlankCell);
    } else {
        r[1] = a;
        st16(at.cell, text_cell(digit_code(q), a));
    }
    r[6] = at.cell + at.step;
    st16(r[6], text_cell(digit_code(v - 10 * q), a));
    r[7] = kCabinetColumn;
    r[3] = advance_column(2);
    r[0] = r[5] = q;
    r[2] = 9;
    r[4] = a;
    ctx.t = 0;
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
}

// A decimal field of width cells, right-aligned; the value 0 fills it with
// spaces before its digit.
void decimal_field(SH2Context& ctx, const Timing& tm, u32 width, u32 quotient_ret, u32 remainder_ret) {
    u32* r = ctx.r;
    const bool eight = width == 8;
    push(ctx, r[14]);
    if (eight) push(ctx, r[13]);
    push(ctx, r[12]);
    if (!eight) push(ctx, r[11]);
    push(ctx, r[10]);
    push(ctx, ctx.pr);
    const u32 column = ld32(kCabinetColumn), row = ld32(kCabinetRow);
    const CursorCell at = cursor_cell();
    const u32 a = r[4];
    u32 v = r[5];
    r[1] = at.step / 2;
    if (v == 0) {
        u32 p = at.cell;
        for (u32 k = 0; k + 1 < width; k++) {
            st16(p, kSpaceCell);
            p += at.step;
        }
        // The fill loops poll six and five times.
        for (u32 k = 0; k < (eight ? 6u : 5u); k++)
            branch_poll(ctx, tm);
        r[0] = text_cell(48, a);
        st16(p, r[0]);
        r[6] = p;
        r[5] = eight ? 0 : at.step;
        r[2] = !eight                         ? 32
               : ld8(kCabinetLayout) == 0 ? column * 2
                                              : column * kTextRowBytes + (kVerticalLastColumn - row) * 2;
    } else {
        u32 p = at.cell + width * at.step;
        for (bool first = true;; first = false) {
            if (!first) branch_poll(ctx, tm);
            const u32 q = divide_by_10(ctx, tm, quotient_ret, v, false);
            const u32 d = divide_by_10(ctx, tm, remainder_ret, v, true);
            p -= at.step;
            r[5] = text_cell(48 + d, a);
            st16(p, r[5]);
            r[0] = d;
            v = q;
            if (q == 0) break;
        }
        r[6] = p;
        r[2] = eight ? p_cabinet::kit::kSignedRemainder : exts16(a);
    }
    r[7] = 10;
    ctx.t = 1;
    r[3] = advance_column(width);
    ctx.pr = pop(ctx);
    r[10] = pop(ctx);
    if (!eight) r[11] = pop(ctx);
    r[12] = pop(ctx);
    if (eight) r[13] = pop(ctx);
    r[14] = pop(ctx);
}
} // namespace

void f_0000F596(SH2Context& ctx) {
    enter(ctx, r_0000F596);
    two_digits(ctx, firmware_timing(ctx), true, ret::kTwoDigitsBlank);
    rts(ctx);
}

void f_0000F65A(SH2Context& ctx) {
    enter(ctx, r_0000F65A);
    two_digits(ctx, firmware_timing(ctx), false, ret::kTwoDigitsZero);
    rts(ctx);
}

void f_0000F716(SH2Context& ctx) {
    enter(ctx, r_0000F716);
    decimal_field(ctx, firmware_timing(ctx), 8, ret::kField8Quotient, ret::kField8Remainder);
    rts(ctx);
}

void f_0000F7E0(SH2Context& ctx) {
    enter(ctx, r_0000F7E0);
    decimal_field(ctx, firmware_timing(ctx), 6, ret::kField6Quotient, ret::kField6Remainder);
    rts(ctx);
}

void f_0000F8B0(SH2Context& ctx) {
    enter(ctx, r_0000F8B0);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    const CursorCell at = cursor_cell();
    const u32 v = r[5] & 0xFF;
    push(ctx, v);
    const u32 a = exts16(r[4]);
    push(ctx, a);
    if (at.step != 2) r[1] = ld32(kCabinetColumn) * kTextRowBytes;
    st16(at.cell, text_cell(digit_code(v >> 4 & 15), a));
    r[0] = r[4] = v & 15;
    ctx.t = r[0] > 9;
    r[6] = at.cell + at.step;
    st16(r[6], text_cell(digit_code(r[0]), a));
    r[2] = a;
    r[7] = kCabinetColumn;
    r[3] = advance_column(2);
    r[15] += 8;
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_firmware
