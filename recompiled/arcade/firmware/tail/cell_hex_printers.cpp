// Hexadecimal numbers at a cell the caller names (r4 column, r5 row): they
// neither read nor move the text cursor, and only the long printer follows
// the vertical layout.
#include "recompiled/arcade/firmware/tail/tail.h"

namespace p_firmware {

Routine r_0000F3F0{module, 0x0000F3F0, f_0000F3F0, 48};
Routine r_0000F450{module, 0x0000F450, f_0000F450, 68};
Routine r_0000F4D8{module, 0x0000F4D8, f_0000F4D8, 95};

namespace {
using namespace tail;
}

// Prints the low byte of r7 as two digits, high one first: 0x3A gives 3, then 10 as its hex digit.
// r6 supplies the attribute passed with each digit.
void f_0000F3F0(SH2Context& ctx) {
    enter(ctx, r_0000F3F0);
    u32* r = ctx.r;
    r[15] -= 8;
    const u32 cell = r[5] * kTextRowBytes + r[4] * 2 + kCabinetTextMap;
    st32(r[15] + 4, r[7] & 0xFF);
    const u32 high = ld32(r[15] + 4) >> 4 & 15;
    r[6] = exts16(r[6]);
    st32(r[15], r[6]);
    r[1] = text_cell(digit_code(high), r[6]);
    st16(cell, r[1]);
    r[0] = ld32(r[15] + 4) & 15;
    r[4] = r[0];
    r[2] = ld32(r[15]);
    // T leaves the routine holding the low digit's above-nine test.
    ctx.t = r[0] > 9;
    r[3] = text_cell(digit_code(r[0]), r[2]);
    r[5] = cell + 2;
    st16(r[5], r[3]);
    r[15] += 8;
    rts(ctx);
}

// Prints the low 16 bits of r7 as four digits, with a row taken as 128 bytes in either layout.
void f_0000F450(SH2Context& ctx) {
    enter(ctx, r_0000F450);
    const Timing tm = firmware_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    r[11] = (r[5] << 7) + (r[4] << 1) + kCabinetTextMap;
    for (r[10] = 3;; r[10]--) {
        const u32 v = r[7] & 0xFFFF;
        // Turns the 16-bit value left by one digit, so the next digit to print lands in the low
        // four bits: 0x12AB becomes 0x2AB1 and prints 1. After four passes the value is back in
        // its first order.
        r[7] = (v << 4 & 0xFFF0) | (v >> 12 & 15);
        r[4] = r[7] & 15;
        r[0] = exts16(r[6]);
        r[2] = exts16(text_cell(digit_code(r[4]), r[0]));
        st16(r[11], r[2]);
        r[11] += 2;
        r[3] = r[10];
        // Tested before the decrement, so counts 3 to 0 print four digits, and the poll runs only
        // when the loop goes round again.
        ctx.t = r[3] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    pop_saved(ctx, 10);
    rts(ctx);
}

void f_0000F4D8(SH2Context& ctx) {
    enter(ctx, r_0000F4D8);
    const Timing tm = firmware_timing(ctx);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    r[14] = 15;
    r[13] = 9;
    r[12] = 0xFFFFFFF0;
    r[0] = lds8(kCabinetLayout);
    if (r[0] == 0) {
        r[4] = kCabinetTextMap + r[5] * kTextRowBytes + r[4] * 2;
        r[5] = 1;
    } else {
        // In the vertical layout the caller's column picks the map row and its row counts back
        // from the last map column. The step of 64 cells then puts each digit one map row below
        // the last.
        r[2] = (kVerticalLastColumn - r[5]) * 2 + r[4] * kTextRowBytes;
        r[4] = kCabinetTextMap + r[2];
        r[5] = 64;
    }
    r[11] = r[5] * 2;
    for (r[10] = 7;; r[10]--) {
        // The same turn over all 32 bits, 0x12345678 becoming 0x23456781; eight passes bring r7
        // back to its starting value.
        r[7] = (r[7] << 4 & r[12]) | (r[7] >> 28 & r[14]);
        r[5] = r[7] & 15;
        r[2] = exts16(r[6]);
        r[3] = text_cell(digit_code(r[5]), r[2]);
        st16(r[4], r[3]);
        r[4] += r[11];
        r[3] = r[10];
        ctx.t = r[3] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_firmware
