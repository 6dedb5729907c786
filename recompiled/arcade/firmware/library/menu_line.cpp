// One line of a menu's item list at the text cursor: the selection arrow or
// two blanks, a blank, the item's 16-character name in brackets; then the
// cursor goes to the start of the next line.
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_00008DB2{module, 0x00008DB2, f_00008DB2, 126};

namespace {
constexpr u32 kSelected = 0x2000;
constexpr u32 kBlank = 0x0020;
constexpr u32 kNameCells = 16;
// Entry 8 of cabinet_layout_table: where the item lines start.
constexpr u32 kLineColumn = kCabinetLayoutTable + 4 * 8;
} // namespace

void f_00008DB2(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00008DB2);
    u32* r = ctx.r;
    const u32 attribute = r[4] & 0xFFFF;
    const u32 record = r[5];
    const u32 layout = lds8(kCabinetLayout);
    const u32 name = ld32(record + 4);
    const u32 row = ld32(kCabinetRow);
    const u32 column = ld32(kCabinetColumn);
    u32 at, step;
    if (layout == 0) {
        at = kCabinetTextMap + row * 128 + column * 2;
        step = 2;
    } else {
        at = kCabinetTextMap + column * 128 + (43 - row) * 2;
        step = 128;
    }
    auto put = [&](u32 cell) {
        st16(at, cell);
        at += step;
    };
    const bool selected = attribute == kSelected;
    put(selected ? 0x202D : kBlank);
    put(selected ? 0x203E : kBlank);
    put(kBlank);
    put(0x705B);
    if (i32(ld32(record)) < 0) {
        for (u32 i = 0; i < kNameCells; i++) {
            put(kBlank);
            if (i + 1 < kNameCells) library::loop_poll(ctx, tm);
        }
    } else {
        for (u32 i = 0; i < kNameCells; i++) {
            const u32 c = ld8(name + i);
            put(c == 0 ? kBlank : (attribute | exts8(c)) & 0xFFFF);
            if (i + 1 < kNameCells) library::loop_poll(ctx, tm);
        }
    }
    put(0x705D);
    st32(kCabinetColumn, ld8(kLineColumn + 2 * lds8(kCabinetLayout)));
    st32(kCabinetRow, ld32(kCabinetRow) + 1);
    rts(ctx);
}

} // namespace p_firmware
