// The map window streamer: each call steps a map screen and copies into its
// ring of window blocks the cells that the step brings into view, rows for a
// y move first and then columns for an x move, each line cut into pieces at
// block boundaries; it places the map objects of every strip uncovered and
// wraps the position into the map.
//
// The four line passes are one procedure with the axes exchanged. The game's
// own asymmetries are kept: the passes toward smaller coordinates count their
// lines as a magnitude and the left-hand column pass counts them from the y
// words (a purely leftward step draws no column); the upper wraps take one
// remainder while the lower ones add whole map sizes; the passes toward
// greater coordinates test their piece loop after the first piece.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/map_pieces.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_060261F8{module, 0x060261F8, f_060261F8, 1800};

namespace {

using namespace map_pieces;
namespace w = window_work;

// Frame words that keep one role through the call.
constexpr u32 kLineBlocks = 0;  // block count of a line, before the long copy
constexpr u32 kBlockCount = 8;  // long
constexpr u32 kHalfHeight = 12; // window_height << 8
constexpr u32 kHalfWidth = 20;  // window_width << 8
constexpr u32 kLocals = 36;

struct Returns {
    u32 objects, wrap_index, strip, cell, window_column, window_row, copy2, copy4;
};

struct LinePass {
    bool columns; // lines along y, pieces cut along y
    bool forward; // toward greater coordinates
    // Frame words of the pass.
    u32 count, counter, offset, index, cell_count;
    Returns ret;
};

constexpr LinePass kPass1{
    false, true,
    24,    28,
    32,    4,
    16,    {0x060262FC, 0x06026450, 0x0602648A, 0x060264C4, 0x060264CE, 0x060264DA, 0x060265D2, 0x060265EC}};
constexpr LinePass kPass2{
    false, false,
    24,    32,
    28,    4,
    16,    {0x06026694, 0x060267C8, 0, 0x06026838, 0x06026842, 0x0602684E, 0x06026944, 0x0602695C}};
constexpr LinePass kPass3{
    true, true,
    4,    20,
    16,   0,
    12,   {0x06026A94, 0x06026BC8, 0x06026C00, 0x06026C3A, 0x06026C44, 0x06026C50, 0x06026D40, 0x06026D58}};
constexpr LinePass kPass4{
    true, false, 4,  20,
    16,   0,     12, {0x06026E00, 0x06026F10, 0, 0x06026F9A, 0x06026FA4, 0x06026FB0, 0x0602707C, 0x060270B4}};

u32 word(u32 e, u32 field) {
    return lds16(e + field);
}

// The first cell of a piece lives in frame word +0 for rows and in r9 for columns.
u32 first_cell(SH2Context& ctx, const LinePass& p) {
    return p.columns ? ctx.r[9] : ld16(ctx.r[15] + 0);
}

void piece(SH2Context& ctx, const Timing& tm, const LinePass& p) {
    u32* r = ctx.r;
    const u32 f = r[15], e = r[14];
    const u32 along_block = p.columns ? w::kBlockRow : w::kBlockColumn;
    const u32 along_cell = p.columns ? w::kCellRow : w::kCellColumn;
    const u32 along_map = p.columns ? w::kMapRow : w::kMapColumn; // r12 or r13
    const u32 line_map = p.columns ? w::kMapColumn : w::kMapRow;
    const u32 strip = p.columns ? w::kStripX : w::kStripY;
    const u32 along_size = word(e, p.columns ? entry::kRingHeight : entry::kRingWidth);
    const u32 line_size = word(e, p.columns ? entry::kRingWidth : entry::kRingHeight);
    const u32 along_extent = word(e, p.columns ? entry::kMapHeight : entry::kMapWidth);
    const u32 line_extent = word(e, p.columns ? entry::kMapWidth : entry::kMapHeight);
    const u32 position = word(e, p.columns ? entry::kPosX : entry::kPosY);

    block(ctx, tm, 24);
    const Piece c = choose_piece(lds16(along_block), ld16(along_cell), ld32(f + kBlockCount),
                                 ld16(f + p.index), along_size);
    if (c.cells) {
        if (p.columns)
            r[9] = c.first_cell;
        else
            st16(f + 0, c.first_cell);
        st16(f + p.cell_count, c.cell_count);
    }
    if (c.block) st16(along_map, c.map_block);

    block(ctx, tm, 6);
    const u32 m = lds16(along_map);
    if (i32(m) >= 0) {
        st16(along_map, runtime(ctx, tm, f_06056870, m, along_extent, p.ret.wrap_index));
    } else {
        block(ctx, tm, 3);
        st16(along_map, m + along_extent);
    }

    block(ctx, tm, 14);
    const u32 half = u32(i32(line_size << 9) / 2);
    const u32 offset = lds16(f + p.offset);
    const u32 extent = line_extent << 9;
    if (p.forward) {
        st16(strip, position + half + offset);
        if (i32(lds16(strip)) >= i32(extent)) {
            block(ctx, tm, 4);
            st16(strip, runtime(ctx, tm, f_060566F0, lds16(strip), extent, p.ret.strip));
        }
    } else {
        st16(strip, position - half - offset);
        while (i32(lds16(strip)) < 0) {
            block(ctx, tm, 7);
            st16(strip, lds16(strip) + extent);
            branch_poll(ctx, tm);
        }
    }

    block(ctx, tm, 12);
    st16(line_map, div_toward_zero(lds16(strip), 9));
    const u32 line_cell = runtime(ctx, tm, f_060566F0, div_toward_zero(lds16(strip), 4), 32, p.ret.cell);
    if (p.columns)
        r[5] = line_cell;
    else
        r[9] = line_cell;
    block(ctx, tm, 4);
    st16(w::kWindowColumn,
         runtime(ctx, tm, f_060566F0, lds16(w::kMapColumn), word(e, entry::kRingWidth), p.ret.window_column));
    block(ctx, tm, 4);
    st16(w::kWindowRow,
         runtime(ctx, tm, f_060566F0, lds16(w::kMapRow), word(e, entry::kRingHeight), p.ret.window_row));

    block(ctx, tm, 60);
    const u32 first = first_cell(ctx, p);
    const u32 column_in = p.columns ? line_cell : first;
    const u32 row_in = p.columns ? first : line_cell;
    ctx.macl = ld16(w::kWindowRow) * word(e, entry::kRingWidth);
    const u32 i = ctx.macl + ld16(w::kWindowColumn);
    const u32 size = r[8];
    st32(w::kDestination,
         ld32(e + entry::kRingPages + 4 * i) + mulu(size, column_in) + mulu(size, row_in) * 32);
    u32 attribute = 0;
    if (ld32(e + entry::kAttributeTable) != 0) {
        block(ctx, tm, 10);
        attribute =
            ld32(e + entry::kAttributePages + 4 * i) + 2 * (column_in & 0xFFFF) + 64 * (row_in & 0xFFFF);
    }
    block(ctx, tm, 30);
    const u32 b = lds16(ld32(e + entry::kPageMap) + 2 * lds16(w::kMapColumn) +
                        2 * muls(lds16(w::kMapRow), word(e, entry::kMapWidth)));
    st32(w::kSource,
         ld32(e + entry::kPageData) + mulu(size, b) * 1024 + mulu(size, column_in) + mulu(size, row_in) * 32);

    block(ctx, tm, 6);
    const u32 cell_size = size & 0xFFFF;
    if (cell_size == 2 || cell_size == 4) {
        block(ctx, tm, 12);
        const u32 count = lds16(f + p.cell_count);
        push(ctx, attribute);
        push(ctx, p.columns ? count : 1);
        r[4] = ld32(w::kDestination);
        r[5] = ld32(w::kSource);
        r[6] = e;
        r[7] = p.columns ? 1 : count;
        branch_poll(ctx, tm);
        if (cell_size == 2)
            call(ctx, f_060275CC, p.ret.copy2);
        else
            call(ctx, f_060276AC, p.ret.copy4);
        r[15] += 8;
    }
    block(ctx, tm, 4);
    st16(f + p.index, ld16(f + p.index) + 1);
}

// One pass: the line count, the objects of the uncovered band, then each line
// with its pieces. Returns to the wrap of its axis.
void line_pass(SH2Context& ctx, const Timing& tm, const LinePass& p) {
    u32* r = ctx.r;
    const u32 f = r[15], e = r[14];
    block(ctx, tm, 14);
    // The left-hand column pass takes its count from y, as the game does.
    const bool count_from_y = !p.columns || !p.forward;
    const u32 a = word(e, count_from_y ? entry::kPosY : entry::kPosX);
    const u32 a0 = word(e, count_from_y ? entry::kPrevY : entry::kPrevX);
    if (p.forward) {
        st16(f + p.count, u32(i32((a & 0xFFF0) - (a0 & 0xFFF0)) >> 4));
    } else {
        st16(f + p.count, (a0 & kCellMask) - (a & kCellMask));
        const u32 d = lds16(f + p.count);
        block(ctx, tm, 4);
        st16(f + p.count, u32(i32(i32(d) < 0 ? 0 - d : d) >> 4));
    }
    if (lds16(f + p.count) == 0) return;

    if ((ld16(e + entry::kFlags) & entry_flag::kPlaceObjects) != 0) {
        block(ctx, tm, 34);
        const u32 x = word(e, entry::kPosX) & kCellMask, x0 = word(e, entry::kPrevX) & kCellMask;
        const u32 y = word(e, entry::kPosY) & kCellMask, y0 = word(e, entry::kPrevY) & kCellMask;
        const u32 hw = lds16(f + kHalfWidth), hh = lds16(f + kHalfHeight);
        u32 x_from = x - hw, x_to = x + hw, y_from = y - hh, y_to = y + hh;
        if (!p.columns) {
            y_from = p.forward ? y0 + hh : y - hh;
            y_to = p.forward ? y + hh : y0 - hh;
        } else {
            x_from = p.forward ? x0 + hw : x - hw;
            x_to = p.forward ? x + hw : x0 - hw;
        }
        r[4] = e;
        r[5] = x_from;
        r[6] = x_to;
        r[7] = y_from;
        push(ctx, y_to);
        branch_poll(ctx, tm);
        call(ctx, f_06024308, p.ret.objects);
        r[15] += 4;
    }

    block(ctx, tm, 2);
    st16(f + p.counter, 0);
    for (;;) {
        block(ctx, tm, 10);
        const u32 k = ld16(f + p.counter) + 1;
        st16(f + p.counter, k);
        if (i32((k - 1) & 0xFFFF) >= i32(lds16(f + p.count))) return;
        st16(f + p.index, 0);
        st16(f + p.offset, (k - 2) * 16);
        if (p.forward) {
            if (i32(ld32(f + kBlockCount)) > 0) {
                do {
                    piece(ctx, tm, p);
                    branch_poll(ctx, tm);
                } while (i32(ld16(f + p.index)) < i32(ld32(f + kBlockCount)));
            }
        } else {
            while (i32(ld16(f + p.index)) < i32(ld32(f + kBlockCount))) {
                piece(ctx, tm, p);
                branch_poll(ctx, tm);
            }
        }
        branch_poll(ctx, tm);
    }
}

// The wrap of a position long into 0 .. extent << 25: one remainder from
// above, whole extents added from below; the extent itself stays.
void wrap_position(SH2Context& ctx, const Timing& tm, u32 field, u32 extent_field, u32 ret) {
    const u32 e = ctx.r[14];
    block(ctx, tm, 8);
    const u32 extent = word(e, extent_field) << 25;
    if (i32(ld32(e + field)) > i32(extent)) {
        block(ctx, tm, 3);
        st32(e + field, runtime(ctx, tm, f_060566F0, ld32(e + field), extent, ret));
        return;
    }
    while (i32(ld32(e + field)) < 0) {
        block(ctx, tm, 5);
        st32(e + field, ld32(e + field) + extent);
        branch_poll(ctx, tm);
    }
}

} // namespace

void f_060261F8(SH2Context& ctx) {
    enter(ctx, r_060261F8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 20);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kLocals;
    r[14] = r[4];
    const u32 e = r[14], f = r[15];

    // The cell column must be known before the block count of a row.
    const u32 x = word(e, entry::kPosX);
    st16(w::kCellColumn, runtime(ctx, tm, f_060566F0, div_toward_zero(x, 4), 32, 0x06026226));
    block(ctx, tm, 30);
    st16(w::kBlockColumn, div_toward_zero(word(e, entry::kPosX), 9));
    st16(f + kLineBlocks, word(e, entry::kRingWidth) + (ld16(w::kCellColumn) != 0 ? 1 : 0));
    r[8] = lds16(e + entry::kCellSize);
    st32(e + entry::kPrevX, ld32(e + entry::kPosX));
    st32(e + entry::kPrevY, ld32(e + entry::kPosY));
    st32(e + entry::kPrevZ, ld32(e + entry::kPosZ));
    st16(f + kHalfHeight, word(e, entry::kRingHeight) << 8);
    st16(f + kHalfWidth, word(e, entry::kRingWidth) << 8);
    r[10] = 32;
    r[12] = w::kMapRow;
    r[13] = w::kMapColumn;
    r[11] = 0;

    if (ld32(e + entry::kVelY) != 0) {
        block(ctx, tm, 3);
        r[4] = e;
        branch_poll(ctx, tm);
        call(ctx, f_0602459A, 0x06026292);
        block(ctx, tm, 6);
        st32(f + kBlockCount, ld16(f + kLineBlocks));
        line_pass(ctx, tm, i32(ld32(e + entry::kVelY)) > 0 ? kPass1 : kPass2);
        wrap_position(ctx, tm, entry::kPosY, entry::kMapHeight, 0x060269AA);
    }

    block(ctx, tm, 8);
    const u32 y = word(e, entry::kPosY);
    st16(w::kCellRow, runtime(ctx, tm, f_060566F0, div_toward_zero(y, 4), 32, 0x060269E4));
    block(ctx, tm, 16);
    st16(f + kLineBlocks, word(e, entry::kRingHeight) + (ld16(w::kCellRow) != 0 ? 1 : 0));
    st16(w::kBlockRow, div_toward_zero(word(e, entry::kPosY), 9));
    if (ld32(e + entry::kVelX) != 0) {
        block(ctx, tm, 3);
        r[4] = e;
        branch_poll(ctx, tm);
        call(ctx, f_0602456A, 0x06026A2A);
        block(ctx, tm, 6);
        st32(f + kBlockCount, ld16(f + kLineBlocks));
        line_pass(ctx, tm, i32(ld32(e + entry::kVelX)) > 0 ? kPass3 : kPass4);
        wrap_position(ctx, tm, entry::kPosX, entry::kMapWidth, 0x060270FC);
    }

    block(ctx, tm, 16);
    st32(e + entry::kPosZ, ld32(e + entry::kPosZ) + ld32(e + entry::kVelZ));
    r[15] += kLocals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
