// The layer edge refresh: each call moves a map layer and copies into its
// page grid the cells that the move brings into the window, row strips for a
// y move first and then column strips for an x move, each strip cut into
// blocks at page boundaries; it spawns the placed objects of every band
// uncovered, wraps each coordinate that moved into the map, and steps z.
//
// The four strip passes are one procedure with the axes exchanged. The game's
// own asymmetries are kept: the passes toward smaller coordinates count their
// strips as a magnitude, and the leftward column pass counts them from the y
// words (a purely leftward step writes no column); the upper wraps take one
// remainder while the lower ones add whole map sizes; the passes toward
// greater coordinates test their block loop after the first block.
//
// A map size that adds nothing to the 16-bit strip position (0, or a multiple
// of 128 pages) or to the 16.16 view position would make the add-the-size
// loops spin for ever; they stop instead.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/saturn/mnk/status_scenery/map_pieces.h"

namespace p_stv {

Routine r_06023050{module, 0x06023050, f_06023050, 1800};

using namespace stage_background;
using p_mnk::map_pieces::choose_piece;
using p_mnk::map_pieces::div_toward_zero;
using p_mnk::map_pieces::muls;
using p_mnk::map_pieces::mulu;
using p_mnk::map_pieces::Piece;

namespace {

namespace w = edge;
constexpr u32 kRowMask = 0xFFFFFFF0; // a coordinate's 16-pixel cell

// Frame words that keep one role through the call.
constexpr u32 kStripBlocks = 0; // blocks per strip, before the long copy
constexpr u32 kBlockCount = 8;  // long
constexpr u32 kHalfHeight = 12; // grid height << 8
constexpr u32 kHalfWidth = 20;  // grid width << 8
constexpr u32 kLocals = 36;

struct Returns {
    u32 spawn, wrap_page, strip, cell, grid_column, grid_row, write2, write4;
};

struct StripPass {
    bool columns; // strips along y, blocks cut along y
    bool forward; // toward greater coordinates
    // Frame words of the pass.
    u32 count, counter, offset, index, cell_count;
    Returns ret;
};

constexpr StripPass kRowsDown{
    false, true,
    24,    28,
    32,    4,
    16,    {0x06023154, 0x060232A8, 0x060232E2, 0x0602331C, 0x06023326, 0x06023332, 0x0602342A, 0x06023444}};
constexpr StripPass kRowsUp{
    false, false,
    24,    32,
    28,    4,
    16,    {0x060234EC, 0x06023620, 0, 0x06023690, 0x0602369A, 0x060236A6, 0x0602379C, 0x060237B4}};
constexpr StripPass kColumnsRight{
    true, true,
    4,    20,
    16,   0,
    12,   {0x060238EC, 0x06023A20, 0x06023A58, 0x06023A92, 0x06023A9C, 0x06023AA8, 0x06023B98, 0x06023BB0}};
constexpr StripPass kColumnsLeft{
    true, false, 4,  20,
    16,   0,     12, {0x06023C58, 0x06023D68, 0, 0x06023DF2, 0x06023DFC, 0x06023E08, 0x06023ED4, 0x06023F0C}};

u32 word(u32 e, u32 field) {
    return lds16(e + field);
}

// The start cell of a block lives in frame word +0 for rows and in r9 for columns.
u32 start_cell(SH2Context& ctx, const StripPass& p) {
    return p.columns ? ctx.r[9] : ld16(ctx.r[15] + 0);
}

void block_of_strip(SH2Context& ctx, const Timing& tm, const StripPass& p) {
    u32* r = ctx.r;
    const u32 f = r[15], e = r[14];
    const u32 centre_page = p.columns ? w::kCentrePageRow : w::kCentrePageColumn;
    const u32 centre_cell = p.columns ? w::kCentreCellRow : w::kCentreCellColumn;
    const u32 along_page = p.columns ? w::kBlockPageRow : w::kBlockPageColumn; // r12 or r13
    const u32 strip_page = p.columns ? w::kBlockPageColumn : w::kBlockPageRow;
    const u32 strip = p.columns ? w::kStripColumn : w::kStripRow;
    const u32 along_size = word(e, p.columns ? entry::kPlaneHeight : entry::kPlaneWidth);
    const u32 strip_size = word(e, p.columns ? entry::kPlaneWidth : entry::kPlaneHeight);
    const u32 along_extent = word(e, p.columns ? entry::kMapHeight : entry::kMapWidth);
    const u32 strip_extent = word(e, p.columns ? entry::kMapWidth : entry::kMapHeight);
    const u32 position = word(e, p.columns ? entry::kPositionX : entry::kPositionY);

    const Piece c = choose_piece(lds16(centre_page), ld16(centre_cell), ld32(f + kBlockCount),
                                 ld16(f + p.index), along_size);
    if (c.cells) {
        if (p.columns)
            r[9] = c.first_cell;
        else
            st16(f + 0, c.first_cell);
        st16(f + p.cell_count, c.cell_count);
    }
    if (c.block) st16(along_page, c.map_block);

    const u32 m = lds16(along_page);
    if (i32(m) >= 0)
        st16(along_page, runtime_call(ctx, tm, f_06053374, m, along_extent, p.ret.wrap_page));
    else
        st16(along_page, m + along_extent);

    const u32 half = u32(i32(strip_size << 9) / 2);
    const u32 offset = lds16(f + p.offset);
    const u32 extent = strip_extent << 9;
    if (p.forward) {
        st16(strip, position + half + offset);
        if (i32(lds16(strip)) >= i32(extent))
            st16(strip, runtime_call(ctx, tm, f_060531F4, lds16(strip), extent, p.ret.strip));
    } else {
        st16(strip, position - half - offset);
        while (i32(lds16(strip)) < 0 && u16(extent) != 0) {
            st16(strip, lds16(strip) + extent);
            branch_poll(ctx, tm);
        }
    }

    st16(strip_page, div_toward_zero(lds16(strip), 9));
    const u32 strip_cell =
        runtime_call(ctx, tm, f_060531F4, div_toward_zero(lds16(strip), 4), 32, p.ret.cell);
    if (p.columns)
        r[5] = strip_cell;
    else
        r[9] = strip_cell;
    st16(w::kGridColumn, runtime_call(ctx, tm, f_060531F4, lds16(w::kBlockPageColumn),
                                      word(e, entry::kPlaneWidth), p.ret.grid_column));
    st16(w::kGridRow, runtime_call(ctx, tm, f_060531F4, lds16(w::kBlockPageRow), word(e, entry::kPlaneHeight),
                                   p.ret.grid_row));

    const u32 first = start_cell(ctx, p);
    const u32 column_in = p.columns ? strip_cell : first;
    const u32 row_in = p.columns ? first : strip_cell;
    ctx.macl = ld16(w::kGridRow) * word(e, entry::kPlaneWidth);
    const u32 i = ctx.macl + ld16(w::kGridColumn);
    const u32 size = r[8];
    st32(w::kDestination,
         ld32(e + entry::kPlanePages + 4 * i) + mulu(size, column_in) + mulu(size, row_in) * 32);
    u32 attribute = 0;
    if (ld32(e + entry::kAttributeTable) != 0)
        attribute =
            ld32(e + entry::kAttributePages + 4 * i) + 2 * (column_in & 0xFFFF) + 64 * (row_in & 0xFFFF);
    const u32 n = lds16(ld32(e + entry::kMapPageTable) + 2 * lds16(w::kBlockPageColumn) +
                        2 * muls(lds16(w::kBlockPageRow), word(e, entry::kMapWidth)));
    st32(w::kSource,
         ld32(e + entry::kMapCells) + mulu(size, n) * 1024 + mulu(size, column_in) + mulu(size, row_in) * 32);

    const u32 cell_size = size & 0xFFFF;
    if (cell_size == 2 || cell_size == 4) {
        const u32 count = lds16(f + p.cell_count);
        push(ctx, attribute);
        push(ctx, p.columns ? count : 1);
        r[4] = ld32(w::kDestination);
        r[5] = ld32(w::kSource);
        r[6] = e;
        r[7] = p.columns ? 1 : count;
        if (cell_size == 2)
            polled_call(ctx, tm, f_0602440C, p.ret.write2);
        else
            polled_call(ctx, tm, f_060244EC, p.ret.write4);
        r[15] += 8;
    }
    st16(f + p.index, ld16(f + p.index) + 1);
}

// One pass: the strip count, the objects of the uncovered band, then each
// strip with its blocks. Returns to the wrap of its axis.
void strip_pass(SH2Context& ctx, const Timing& tm, const StripPass& p) {
    u32* r = ctx.r;
    const u32 f = r[15], e = r[14];
    // The leftward column pass takes its count from y, as the game does.
    const bool count_from_y = !p.columns || !p.forward;
    const u32 a = word(e, count_from_y ? entry::kPositionY : entry::kPositionX);
    const u32 a0 = word(e, count_from_y ? entry::kPreviousY : entry::kPreviousX);
    if (p.forward) {
        st16(f + p.count, u32(i32((a & 0xFFF0) - (a0 & 0xFFF0)) >> 4));
    } else {
        st16(f + p.count, (a0 & kRowMask) - (a & kRowMask));
        const u32 d = lds16(f + p.count);
        st16(f + p.count, u32(i32(i32(d) < 0 ? 0 - d : d) >> 4));
    }
    if (lds16(f + p.count) == 0) return;

    if ((ld16(e + entry::kFlags) & flag::kPlacementObjects) != 0) {
        const u32 x = word(e, entry::kPositionX) & kRowMask, x0 = word(e, entry::kPreviousX) & kRowMask;
        const u32 y = word(e, entry::kPositionY) & kRowMask, y0 = word(e, entry::kPreviousY) & kRowMask;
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
        polled_call(ctx, tm, f_0602134C, p.ret.spawn);
        r[15] += 4;
    }

    st16(f + p.counter, 0);
    for (;;) {
        const u32 k = ld16(f + p.counter) + 1;
        st16(f + p.counter, k);
        if (i32((k - 1) & 0xFFFF) >= i32(lds16(f + p.count))) return;
        st16(f + p.index, 0);
        st16(f + p.offset, (k - 2) * 16);
        if (p.forward) {
            if (i32(ld32(f + kBlockCount)) > 0) {
                do {
                    block_of_strip(ctx, tm, p);
                    branch_poll(ctx, tm);
                } while (i32(ld16(f + p.index)) < i32(ld32(f + kBlockCount)));
            }
        } else {
            while (i32(ld16(f + p.index)) < i32(ld32(f + kBlockCount))) {
                block_of_strip(ctx, tm, p);
                branch_poll(ctx, tm);
            }
        }
        branch_poll(ctx, tm);
    }
}

} // namespace

void f_06023050(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06023050);
    u32* r = ctx.r;
    open_streamer_frame(ctx, kLocals);
    const u32 e = r[14], f = r[15];

    // The cell column must be known before the block count of a row strip.
    const u32 x = word(e, entry::kPositionX);
    st16(w::kCentreCellColumn, runtime_call(ctx, tm, f_060531F4, div_toward_zero(x, 4), 32, 0x0602307E));
    st16(w::kCentrePageColumn, div_toward_zero(word(e, entry::kPositionX), 9));
    st16(f + kStripBlocks, word(e, entry::kPlaneWidth) + (ld16(w::kCentreCellColumn) != 0 ? 1 : 0));
    r[8] = lds16(e + entry::kCellSize);
    st32(e + entry::kPreviousX, ld32(e + entry::kPositionX));
    st32(e + entry::kPreviousY, ld32(e + entry::kPositionY));
    st32(e + entry::kPreviousZ, ld32(e + entry::kPositionZ));
    st16(f + kHalfHeight, word(e, entry::kPlaneHeight) << 8);
    st16(f + kHalfWidth, word(e, entry::kPlaneWidth) << 8);
    r[10] = 32;
    r[12] = w::kBlockPageRow;
    r[13] = w::kBlockPageColumn;
    r[11] = 0;

    if (ld32(e + entry::kVelocityY) != 0) {
        r[4] = e;
        polled_call(ctx, tm, f_060215DE, 0x060230EA);
        st32(f + kBlockCount, ld16(f + kStripBlocks));
        strip_pass(ctx, tm, i32(ld32(e + entry::kVelocityY)) > 0 ? kRowsDown : kRowsUp);
        wrap_view(ctx, tm, e, entry::kPositionY, entry::kMapHeight, 0x06023802);
    }

    const u32 y = word(e, entry::kPositionY);
    st16(w::kCentreCellRow, runtime_call(ctx, tm, f_060531F4, div_toward_zero(y, 4), 32, 0x0602383C));
    st16(f + kStripBlocks, word(e, entry::kPlaneHeight) + (ld16(w::kCentreCellRow) != 0 ? 1 : 0));
    st16(w::kCentrePageRow, div_toward_zero(word(e, entry::kPositionY), 9));
    if (ld32(e + entry::kVelocityX) != 0) {
        r[4] = e;
        polled_call(ctx, tm, f_060215AE, 0x06023882);
        st32(f + kBlockCount, ld16(f + kStripBlocks));
        strip_pass(ctx, tm, i32(ld32(e + entry::kVelocityX)) > 0 ? kColumnsRight : kColumnsLeft);
        wrap_view(ctx, tm, e, entry::kPositionX, entry::kMapWidth, 0x06023F54);
    }

    st32(e + entry::kPositionZ, ld32(e + entry::kPositionZ) + ld32(e + entry::kVelocityZ));
    close_streamer_frame(ctx, kLocals);
}

} // namespace p_stv
