// The map row streamer: each call steps a map screen in y and draws, for
// every cell row the step crosses, one window-wide row of cells taken from
// the next row of the screen's row stream rather than from the map at the
// position; it places the map objects of the band reached and wraps y into
// the map. Rows are centred on x as the call found it: x is stepped last and
// never wrapped.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/map_pieces.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// The entry routine saves the old position, has y stepped, and picks a pass by the sign of the y
// velocity. The pass turns the old and new y into a count of cell rows and asks for one stream
// position per row. Each row is then cut into pieces, and every piece becomes one call of a cell
// copier. Values travel between these steps in the work words and in a stack frame whose words
// change meaning, so the order of the steps matters. The entry stays in r14 and the cell size in
// r8 throughout.
Routine r_060259A8{module, 0x060259A8, f_060259A8, 980};

namespace {

using namespace map_pieces;
namespace w = row_work;

// Frame words; the two passes swap the row offset and the source row offset.
constexpr u32 kHalfHeight = 0; // then the band's upper bound, then the piece index
constexpr u32 kHalfWidth = 4;  // then the piece's first cell
constexpr u32 kBlockCount = 8; // long
constexpr u32 kCellCount = 12; // the set-up's block count first
constexpr u32 kRowCount = 16;
constexpr u32 kRowCounter = 20;
constexpr u32 kSourceBlockRow = 28; // long
constexpr u32 kLocals = 36;

// What differs between the passes toward greater and smaller y: the direction, two frame offsets,
// and the return address for each call site.
struct RowPass {
    bool forward;
    u32 row_offset, source_row_offset; // frame offsets
    u32 objects, next_row, source_cell, wrap_column, wrap_row, cell_row, window_column, window_row, copy2,
        copy4;
};
constexpr RowPass kPass1{true,       24,         32,         0x06025AAA, 0x06025ADC, 0x06025AF6, 0x06025C30,
                         0x06025C64, 0x06025C9E, 0x06025CA8, 0x06025CB6, 0x06025DA6, 0x06025DC0};
// wrap_row is 0 because this direction wraps by repeated addition and makes no remainder call
// there.
constexpr RowPass kPass2{false, 32,         24,         0x06025E64, 0x06025E84, 0x06025E9E, 0x06025FD4,
                         0,     0x06026040, 0x0602604A, 0x06026058, 0x06026146, 0x06026160};

// Sign-extended word read. On a 16.16 position long it yields the whole part, since the high half
// comes first in memory.
u32 word(u32 e, u32 field) {
    return lds16(e + field);
}

void piece(SH2Context& ctx, const Timing& tm, const RowPass& p) {
    u32* r = ctx.r;
    const u32 f = r[15], e = r[14];
    block(ctx, tm, 24);
    // With ring width 2, block column 3 and cell column 5 there are three pieces: all 32 cells of
    // block 3, cells 0 to 4 of block 4, and cells 5 to 31 of block 2, together 64 cells.
    const Piece c = choose_piece(lds16(w::kBlockColumn), ld16(w::kCellColumn), ld32(f + kBlockCount),
                                 ld16(f + kHalfHeight), word(e, entry::kRingWidth));
    if (c.cells) {
        st16(f + kCellCount, c.cell_count);
        st16(f + kHalfWidth, c.first_cell);
    }
    if (c.block) st16(w::kMapColumn, c.map_block);

    block(ctx, tm, 6);
    const u32 m = lds16(w::kMapColumn);
    // Pieces left of the map's edge have negative columns: with map width 8, column -1 becomes 7,
    // while column 9 becomes 1 through the remainder.
    if (i32(m) < 0) {
        block(ctx, tm, 3);
        st16(w::kMapColumn, m + word(e, entry::kMapWidth));
    } else {
        st16(w::kMapColumn, runtime(ctx, tm, f_06056870, m, word(e, entry::kMapWidth), p.wrap_column));
    }

    block(ctx, tm, 14);
    // Half the window's height in position units, 512 to a block. The row offset is signed: the
    // first row of a pass has -16, so y 1000 with ring height 2 gives 1000 + 512 - 16 = 1496 going
    // forward.
    const u32 half = u32(i32(word(e, entry::kRingHeight) << 9) / 2);
    const u32 offset = lds16(f + p.row_offset);
    const u32 extent = word(e, entry::kMapHeight) << 9;
    u32 d;
    if (p.forward) {
        d = word(e, entry::kPosY) + half + offset;
        if (i32(exts16(d)) >= i32(extent)) {
            block(ctx, tm, 4);
            d = runtime(ctx, tm, f_060566F0, exts16(d), extent, p.wrap_row);
        }
    } else {
        d = word(e, entry::kPosY) - half - offset;
        while (i16(d) < 0) {
            block(ctx, tm, 4);
            d += extent;
            branch_poll(ctx, tm);
        }
    }
    d = exts16(d);

    block(ctx, tm, 8);
    // For d = 1496 the map row is 1496 / 512 = 2, and the cell row within that block is 93 mod 32
    // = 29.
    st16(w::kMapRow, div_toward_zero(d, 9));
    const u32 t = runtime(ctx, tm, f_060566F0, div_toward_zero(d, 4), 32, p.cell_row);
    block(ctx, tm, 4);
    // The window is a ring: a block's slot is its map coordinate modulo the ring size, so map
    // column 5 in a ring of width 2 uses slot 1.
    st16(w::kWindowColumn,
         runtime(ctx, tm, f_060566F0, lds16(w::kMapColumn), word(e, entry::kRingWidth), p.window_column));
    block(ctx, tm, 4);
    st16(w::kWindowRow,
         runtime(ctx, tm, f_060566F0, lds16(w::kMapRow), word(e, entry::kRingHeight), p.window_row));

    block(ctx, tm, 60);
    const u32 size = r[8];
    const u32 first = ld16(f + kHalfWidth);
    ctx.macl = ld16(w::kWindowRow) * word(e, entry::kRingWidth);
    const u32 i = ctx.macl + ld16(w::kWindowColumn);
    st32(w::kDestination, ld32(e + entry::kRingPages + 4 * i) + mulu(size, first) + (mulu(size, t) << 5));
    // An attribute address of 0 makes the copier skip the attribute words. Otherwise they lie two
    // bytes a cell and 64 bytes a row in the page of the same slot.
    u32 attribute = 0;
    if (ld32(e + entry::kAttributeTable) != 0) {
        block(ctx, tm, 10);
        attribute = ld32(e + entry::kAttributePages + 4 * i) + 2 * (first & 0xFFFF) + 64 * (t & 0xFFFF);
    }
    block(ctx, tm, 30);
    ctx.macl = word(e, entry::kMapWidth) * ld32(f + kSourceBlockRow);
    // The column comes from the map column, but the block row comes from the stream position, so
    // source and destination rows are independent.
    const u32 b = lds16(ld32(e + entry::kPageMap) + 2 * lds16(w::kMapColumn) + 2 * ctx.macl);
    st32(w::kSource, ld32(e + entry::kPageData) + (mulu(size, b) << 10) + mulu(size, first) +
                         ld32(f + p.source_row_offset));

    block(ctx, tm, 6);
    const u32 cell_size = size & 0xFFFF;
    if (cell_size == 2 || cell_size == 4) {
        block(ctx, tm, 12);
        // The attribute address is pushed before the height of 1, because the copier expects the
        // height at the lower address.
        push(ctx, attribute);
        push(ctx, 1);
        r[4] = ld32(w::kDestination);
        r[5] = ld32(w::kSource);
        r[6] = e;
        r[7] = lds16(f + kCellCount);
        branch_poll(ctx, tm);
        if (cell_size == 2)
            call(ctx, f_060275CC, p.copy2);
        else
            call(ctx, f_060276AC, p.copy4);
        r[15] += 8;
    }
    block(ctx, tm, 4);
    // The index advances even when the cell size matched neither copier; the caller's loop ends by
    // it.
    st16(f + kHalfHeight, ld16(f + kHalfHeight) + 1);
}

void row_pass(SH2Context& ctx, const Timing& tm, const RowPass& p) {
    u32* r = ctx.r;
    const u32 f = r[15], e = r[14];
    block(ctx, tm, 14);
    const u32 y = word(e, entry::kPosY), y0 = word(e, entry::kPrevY);
    if (p.forward) {
        st16(f + kRowCount, u32(i32((y & 0xFFF0) - (y0 & 0xFFF0)) >> 4));
    } else {
        // Old minus new, then the magnitude: from y 50 to y 30 the masked values are 48 and 16, so
        // 32 >> 4 = 2 rows. A step within one cell row counts 0 and ends the pass without placing
        // objects.
        st16(f + kRowCount, (y0 & kCellMask) - (y & kCellMask));
        const u32 d = lds16(f + kRowCount);
        block(ctx, tm, 4);
        st16(f + kRowCount, u32(i32(i32(d) < 0 ? 0 - d : d) >> 4));
    }
    if (lds16(f + kRowCount) == 0) return;

    if ((ld16(e + entry::kFlags) & entry_flag::kPlaceObjects) != 0) {
        block(ctx, tm, 34);
        const u32 x = word(e, entry::kPosX) & kCellMask;
        // Both halves must be read before the band's upper bound overwrites the half-height word
        // below. Going forward from masked y 16 to 48 with half height 512, the band is 528 up to
        // but not including 560.
        const u32 hw = lds16(f + kHalfWidth), hh = lds16(f + kHalfHeight);
        const u32 y_from = p.forward ? (y0 & kCellMask) + hh : (y & kCellMask) - hh;
        const u32 y_to = exts16(p.forward ? (y & kCellMask) + hh : (y0 & kCellMask) - hh);
        st16(f + kHalfHeight, y_to);
        r[4] = e;
        r[5] = x - hw;
        r[6] = x + hw;
        r[7] = y_from;
        push(ctx, y_to);
        branch_poll(ctx, tm);
        call(ctx, f_06024308, p.objects);
        r[15] += 4;
    }

    block(ctx, tm, 2);
    st16(f + kRowCounter, 0);
    for (;;) {
        block(ctx, tm, 8);
        const u32 k = ld16(f + kRowCounter);
        st16(f + kRowCounter, k + 1);
        if (i32(k) >= i32(lds16(f + kRowCount))) return;

        block(ctx, tm, 3);
        r[4] = e;
        branch_poll(ctx, tm);
        call(ctx, f_06025944, p.next_row);
        block(ctx, tm, 4);
        const u32 v = exts16(r[0]);
        const u32 s = runtime(ctx, tm, f_060566F0, div_toward_zero(v, 4), 32, p.source_cell);
        block(ctx, tm, 24);
        st16(f + kHalfHeight, 0);
        // The counter has already been advanced, so the first row gets (1 - 2) * 16 = -16 and the
        // second 0.
        st16(f + p.row_offset, (ld16(f + kRowCounter) - 2) * 16);
        st32(f + kSourceBlockRow, div_toward_zero(v, 9));
        st32(f + p.source_row_offset, mulu(r[8], s) << 5);
        while (i32(ld16(f + kHalfHeight)) < i32(ld32(f + kBlockCount))) {
            piece(ctx, tm, p);
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
}

} // namespace

void f_060259A8(SH2Context& ctx) {
    enter(ctx, r_060259A8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 20);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kLocals;
    r[14] = r[4];
    const u32 e = r[14], f = r[15];

    const u32 x = word(e, entry::kPosX);
    st16(w::kCellColumn, runtime(ctx, tm, f_060566F0, div_toward_zero(x, 4), 32, 0x060259D8));
    block(ctx, tm, 34);
    st16(w::kBlockColumn, div_toward_zero(word(e, entry::kPosX), 9));
    // A view that starts inside a block touches one block more than the ring's width, so the cell
    // column has to be stored first.
    st16(f + kCellCount, word(e, entry::kRingWidth) + (ld16(w::kCellColumn) != 0 ? 1 : 0));
    r[8] = lds16(e + entry::kCellSize);
    st16(f + kHalfHeight, word(e, entry::kRingHeight) << 8);
    st16(f + kHalfWidth, word(e, entry::kRingWidth) << 8);
    // The old position must be saved before the step, as the pass derives its row count from the
    // difference.
    st32(e + entry::kPrevX, ld32(e + entry::kPosX));
    st32(e + entry::kPrevY, ld32(e + entry::kPosY));
    st32(e + entry::kPrevZ, ld32(e + entry::kPosZ));
    r[9] = 32;
    r[10] = w::kCellColumn;
    r[11] = w::kBlockColumn;
    r[12] = 0;
    r[13] = w::kMapColumn;

    if (ld32(e + entry::kVelY) != 0) {
        block(ctx, tm, 3);
        r[4] = e;
        branch_poll(ctx, tm);
        call(ctx, f_0602459A, 0x06025A38);
        block(ctx, tm, 8);
        // The count moves to its own long here because each piece reuses the kCellCount word for
        // its cell count.
        st32(f + kBlockCount, ld16(f + kCellCount));
        r[4] = kCellMask;
        r[5] = entry_flag::kPlaceObjects;
        row_pass(ctx, tm, i32(ld32(e + entry::kVelY)) > 0 ? kPass1 : kPass2);

        block(ctx, tm, 8);
        // The map's height as a 16.16 long: 2 blocks give 1024.0, or 0x04000000. The wrap follows
        // the pass, since a wrapped y compared with the saved one would give a false row count. A
        // y equal to the height is left as it is.
        const u32 height = word(e, entry::kMapHeight) << 25;
        if (i32(ld32(e + entry::kPosY)) > i32(height)) {
            block(ctx, tm, 3);
            st32(e + entry::kPosY, runtime(ctx, tm, f_060566F0, ld32(e + entry::kPosY), height, 0x060261A8));
        } else {
            while (i32(ld32(e + entry::kPosY)) < 0) {
                block(ctx, tm, 5);
                st32(e + entry::kPosY, ld32(e + entry::kPosY) + height);
                branch_poll(ctx, tm);
            }
        }
    }

    block(ctx, tm, 3);
    r[4] = e;
    branch_poll(ctx, tm);
    call(ctx, f_0602456A, 0x060261C6);
    block(ctx, tm, 16);
    st32(e + entry::kPosZ, ld32(e + entry::kPosZ) + ld32(e + entry::kVelZ));
    r[15] += kLocals;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
