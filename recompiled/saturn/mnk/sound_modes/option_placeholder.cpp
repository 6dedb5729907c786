// The rectangle fill of a map given by address, and the look of an option item
// that is not available: its label blanked and three marks where its value
// would stand, plain or highlighted.
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

// Draws an unavailable option item in two steps: f_06056394 has f_0605645C fill the label's area
// of the screen map with the blank cell, then copies three marks from the cell sheet into the text
// map. The fill takes position and size in registers and its cell and map address as two stack
// words, which the caller pushes and removes itself.
Routine r_0605645C{module, 0x0605645C, f_0605645C, 40};
Routine r_06056394{module, 0x06056394, f_06056394, 100};

using namespace modes;

namespace {
constexpr u32 kMarkColumn = 9;
constexpr u32 kMarkRow = 4;
constexpr u32 kMarkColumns[] = {12, 16, 20};
constexpr u32 kMarkReturns[] = {0x06056414, 0x0605642C, 0x06056444};
constexpr u32 kLabelColumn = 9;
constexpr u32 kLabelWidth = 23;
constexpr u32 kItemRows = 4;
constexpr u32 kHighlight = 0x1000;
} // namespace

void f_0605645C(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_0605645C);
    u32* r = ctx.r;
    block(ctx, tm, 22);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, r[9]);
    // The caller's words lie above the five saves.
    r[4] = exts16(r[4]);
    r[5] = exts16(r[5]);
    // Offsets 20 and 24 skip the five saved registers to the cell word and, above it, the map
    // address. Only the cell's high byte survives the mask.
    r[3] = ld32(r[15] + 20) & 0xFF00;
    // Cells are two bytes, 64 to a row: column 9, row 10 lies (640 + 9) * 2 = 1298 bytes into the
    // map.
    r[2] = ld32(r[15] + 24) + (r[5] * 64 + r[4]) * 2;
    for (r[0] = 0;; r[0]++) {
        block(ctx, tm, 4);
        // Height and width count as signed 16-bit values, so zero or less writes nothing.
        if (i32(r[0]) >= i32(exts16(r[7]))) break;
        block(ctx, tm, 4);
        r[5] = r[2];
        const i32 width = i32(exts16(r[6]));
        for (i32 k = 0; k < width; k++) {
            block(ctx, tm, 6);
            st16(r[5], r[3]);
            r[5] += 2;
            branch_poll(ctx, tm);
        }
        block(ctx, tm, 3);
        r[2] += kMapRowBytes;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 17);
    r[9] = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06056394(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06056394);
    u32* r = ctx.r;
    block(ctx, tm, 27);
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[5]);
    r[14] = r[4];
    push(ctx, kScreenMap);
    push(ctx, kBlankCell);
    r[4] = kLabelColumn;
    r[5] = r[14];
    r[6] = kLabelWidth;
    r[7] = kItemRows;
    polled_call(ctx, tm, f_0605645C, 0x060563C6);
    block(ctx, tm, 6);
    r[15] += 8;
    r[13] = ld32(r[15]) != 0 ? kHighlight : 0;
    for (u32 i = 0; i < 3; i++) {
        const CellBlock mark{kMarkColumns[i], r[14],      r[13], kMarkColumn, kMarkRow,
                             kTextMap,        kCellSheet, 2,     kItemRows};
        copy_cells(ctx, tm, mark, kMarkReturns[i], false);
    }
    block(ctx, tm, 25);
    // The three copies left five words each, 60 bytes, and the flag's local takes 4 more.
    r[15] += 64;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    rts(ctx);
}

} // namespace p_mnk
