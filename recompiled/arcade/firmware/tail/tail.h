// The firmware's text and video kit for the cabinet pages: printers of
// numbers, durations and strings into the cabinet's text map, a font
// expander, rotation-table defaults and the rotation screen's map registers.
// The kit is the same code as the cabinet program's own copy 0x06008000
// higher and works on the cabinet program's data, so it runs only while that
// program is loaded.
#pragma once
#include "recompiled/arcade/firmware/module.h"
#include "recompiled/arcade/firmware/tail/tail_memory.h"
#include "runtime/core/frame.h"
#include "runtime/core/frame_timing.h"

namespace p_firmware {

void f_0000EA2C(SH2Context& ctx); // clears BGON bit r4 of the cabinet's register image
void f_0000EA4C(SH2Context& ctx); // r4 characters of 1-bit font at r5 to 4-bit patterns at r6
void f_0000EE9E(SH2Context& ctx); // rotation parameter A's map registers from 16 plane addresses
void f_0000F044(SH2Context& ctx); // rotation parameter table defaults at GBR
void f_0000F0AC(SH2Context& ctx); // ... applied to table A
void f_0000F0C4(SH2Context& ctx); // ... applied to table B
void f_0000F0DC(SH2Context& ctx); // map registers of parameter r4 (0 A, 1 B)
// Hexadecimal at a cell (r4 column, r5 row, r6 attribute, r7 value): byte,
// half-word, long.
void f_0000F3F0(SH2Context& ctx);
void f_0000F450(SH2Context& ctx);
void f_0000F4D8(SH2Context& ctx);
// Numbers at the cursor (r4 attribute, r5 value): two decimal digits with a
// blank or a zero tens digit, decimal fields of 8 and 6, a hexadecimal byte.
void f_0000F596(SH2Context& ctx);
void f_0000F65A(SH2Context& ctx);
void f_0000F716(SH2Context& ctx);
void f_0000F7E0(SH2Context& ctx);
void f_0000F8B0(SH2Context& ctx);
// Hexadecimal half-word and long at the cursor (r4 attribute, r5 value).
void f_0000F95C(SH2Context& ctx);
void f_0000F9E8(SH2Context& ctx);
// Durations in sixtieths of a second (r4): days to seconds; an empty
// routine; minutes and seconds.
void f_0000FA6E(SH2Context& ctx);
void f_0000FCCC(SH2Context& ctx);
void f_0000FCD0(SH2Context& ctx);
// A byte string (r4 attribute, r5 string) and a string of cells (r4).
void f_0000FDF4(SH2Context& ctx);
void f_0000FEDC(SH2Context& ctx);

namespace tail {

inline Timing firmware_timing(const SH2Context& ctx) {
    return timing_at_entry(ctx, ModuleFamily::Firmware);
}

// The cabinet run time's shifts and divisions, called at their addresses.
using p_cabinet::divide_via;
using p_cabinet::shift_via;

// A digit's character: 0-9, then the letters from A.
inline u32 digit_code(u32 d) {
    return d > 9 ? d + 55 : d + 48;
}
// A text cell of a character with an attribute (its low 16 bits count).
inline u32 text_cell(u32 code, u32 attribute) {
    return code | exts16(attribute);
}

// The cabinet cursor's cell and the byte step to the next cell of a line.
struct CursorCell {
    u32 cell, step;
};
inline CursorCell cursor_cell() {
    const u32 column = ld32(kCabinetColumn), row = ld32(kCabinetRow);
    if (ld8(kCabinetLayout) == 0) return {kCabinetTextMap + row * kTextRowBytes + column * 2, 2};
    return {kCabinetTextMap + column * kTextRowBytes + (kVerticalLastColumn - row) * 2, kTextRowBytes};
}
// The column long moved on by n; returns the new column.
inline u32 advance_column(u32 n) {
    const u32 column = ld32(kCabinetColumn) + n;
    st32(kCabinetColumn, column);
    return column;
}

} // namespace tail
} // namespace p_firmware
