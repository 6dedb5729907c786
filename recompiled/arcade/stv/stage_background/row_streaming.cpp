// The map row streaming: each call steps a map layer in y and writes, for
// every 16-pixel row that the step crosses, one ring-wide row of cells taken
// from the next row of the entry's row script, centred on x as the call found
// it; it spawns the placement objects of the band exposed, wraps y into the
// map, and steps x and z last.
//
// A ring width other than 2 or 4 pages has no piece layout: the working words
// are still written for each piece but nothing is copied. A map height whose
// pixel count adds nothing to the 16-bit target row (0, or a multiple of 128
// pages) or to the 16.16 position would make the game's add-the-height loops
// spin for ever; they stop instead.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/saturn/mnk/status_scenery/map_pieces.h"

namespace p_stv {

Routine r_06022800{module, 0x06022800, f_06022800, 1000};

using namespace stage_background;
using p_mnk::map_pieces::choose_piece;
using p_mnk::map_pieces::div_toward_zero;
using p_mnk::map_pieces::mulu;

namespace {

namespace w = stream;
constexpr u32 kRowMask = 0xFFFFFFF0; // a coordinate's 16-pixel row

// Frame words; the two passes swap the row offset and the source row offset.
constexpr u32 kHalfHeight = 0;  // then the band's upper bound, then the piece index
constexpr u32 kHalfWidth = 4;   // then the piece's start column
constexpr u32 kPieceCount = 8;  // long
constexpr u32 kPieceWidth = 12; // the piece count first
constexpr u32 kRowsCrossed = 16;
constexpr u32 kRowCounter = 20;
constexpr u32 kSourcePageRow = 28; // long
constexpr u32 kLocals = 36;

struct Pass {
    bool forward;
    u32 row_offset, source_row_offset; // frame offsets
    u32 spawn, next_row, source_row, wrap_column, wrap_row, target_row, ring_column, ring_row, copy2, copy4;
};
constexpr Pass kForward{true,       24,         32,         0x06022904, 0x06022936, 0x06022950, 0x06022A8A,
                        0x06022ABE, 0x06022AF8, 0x06022B02, 0x06022B10, 0x06022C00, 0x06022C1A};
constexpr Pass kBackward{false, 32,         24,         0x06022CBE, 0x06022CDE, 0x06022CF8, 0x06022E2E,
                         0,     0x06022E9A, 0x06022EA4, 0x06022EB2, 0x06022FA0, 0x06022FBA};

u32 word(u32 e, u32 field) {
    return lds16(e + field);
}

void piece(SH2Context& ctx, const Timing& tm, const Pass& p) {
    u32* r = ctx.r;
    const u32 f = r[15], e = r[14];
    const u32 ring_w = word(e, entry::kPlaneWidth);
    const bool laid_out = ring_w == 2 || ring_w == 4;
    if (laid_out) {
        const auto c = choose_piece(lds16(w::kPageColumn), ld16(w::kCellColumn), ld32(f + kPieceCount),
                                    ld16(f + kHalfHeight), ring_w);
        st16(f + kPieceWidth, c.cell_count);
        st16(f + kHalfWidth, c.first_cell);
        st16(w::kMapPageColumn, c.map_block);
    }

    const u32 m = lds16(w::kMapPageColumn);
    if (i32(m) < 0)
        st16(w::kMapPageColumn, m + word(e, entry::kMapWidth));
    else
        st16(w::kMapPageColumn,
             runtime_call(ctx, tm, f_06053374, m, word(e, entry::kMapWidth), p.wrap_column));

    const u32 half = u32(i32(word(e, entry::kPlaneHeight) << 9) / 2);
    const u32 offset = lds16(f + p.row_offset);
    const u32 extent = word(e, entry::kMapHeight) << 9;
    u32 t_y;
    if (p.forward) {
        t_y = word(e, entry::kPositionY) + half + offset;
        if (i32(exts16(t_y)) >= i32(extent))
            t_y = runtime_call(ctx, tm, f_060531F4, exts16(t_y), extent, p.wrap_row);
    } else {
        t_y = word(e, entry::kPositionY) - half - offset;
        while (i16(t_y) < 0 && u16(extent) != 0) {
            t_y += extent;
            branch_poll(ctx, tm);
        }
    }
    t_y = exts16(t_y);

    st16(w::kPageRow, div_toward_zero(t_y, 9));
    const u32 t = runtime_call(ctx, tm, f_060531F4, div_toward_zero(t_y, 4), 32, p.target_row);
    st16(w::kPlanePageColumn,
         runtime_call(ctx, tm, f_060531F4, lds16(w::kMapPageColumn), ring_w, p.ring_column));
    st16(w::kPlanePageRow,
         runtime_call(ctx, tm, f_060531F4, lds16(w::kPageRow), word(e, entry::kPlaneHeight), p.ring_row));

    const u32 size = r[8];
    const u32 start = ld16(f + kHalfWidth);
    ctx.macl = ld16(w::kPlanePageRow) * ring_w;
    const u32 k = ctx.macl + ld16(w::kPlanePageColumn);
    st32(w::kTargetAddress, ld32(e + entry::kPlanePages + 4 * k) + mulu(size, start) + (mulu(size, t) << 5));
    u32 attribute = 0;
    if (ld32(e + entry::kAttributeTable) != 0)
        attribute = ld32(e + entry::kAttributePages + 4 * k) + 2 * (start & 0xFFFF) + 64 * (t & 0xFFFF);
    ctx.macl = word(e, entry::kMapWidth) * ld32(f + kSourcePageRow);
    const u32 page = ld16(ld32(e + entry::kMapPageTable) + 2 * lds16(w::kMapPageColumn) + 2 * ctx.macl);
    st32(w::kSourceAddress, ld32(e + entry::kMapCells) + (mulu(size, page) << 10) + mulu(size, start) +
                                ld32(f + p.source_row_offset));

    const u32 cell_size = size & 0xFFFF;
    if (laid_out && (cell_size == 2 || cell_size == 4)) {
        push(ctx, attribute);
        push(ctx, 1);
        r[4] = ld32(w::kTargetAddress);
        r[5] = ld32(w::kSourceAddress);
        r[6] = e;
        r[7] = lds16(f + kPieceWidth);
        polled_call(ctx, tm, cell_size == 2 ? f_0602440C : f_060244EC, cell_size == 2 ? p.copy2 : p.copy4);
        r[15] += 8;
    }
    st16(f + kHalfHeight, ld16(f + kHalfHeight) + 1);
}

void rows(SH2Context& ctx, const Timing& tm, const Pass& p) {
    u32* r = ctx.r;
    const u32 f = r[15], e = r[14];
    const u32 y = word(e, entry::kPositionY), y0 = word(e, entry::kPreviousY);
    if (p.forward) {
        st16(f + kRowsCrossed, u32(i32((y & 0xFFF0) - (y0 & 0xFFF0)) >> 4));
    } else {
        st16(f + kRowsCrossed, (y0 & kRowMask) - (y & kRowMask));
        const u32 d = lds16(f + kRowsCrossed);
        st16(f + kRowsCrossed, u32(i32(i32(d) < 0 ? 0 - d : d) >> 4));
    }
    if (lds16(f + kRowsCrossed) == 0) return;

    if ((ld16(e + entry::kFlags) & flag::kPlacementObjects) != 0) {
        const u32 x = word(e, entry::kPositionX) & kRowMask;
        const u32 hw = lds16(f + kHalfWidth), hh = lds16(f + kHalfHeight);
        const u32 y_low = p.forward ? (y0 & kRowMask) + hh : (y & kRowMask) - hh;
        const u32 y_high = exts16(p.forward ? (y & kRowMask) + hh : (y0 & kRowMask) - hh);
        st16(f + kHalfHeight, y_high);
        r[4] = e;
        r[5] = x - hw;
        r[6] = x + hw;
        r[7] = y_low;
        push(ctx, y_high);
        polled_call(ctx, tm, f_0602134C, p.spawn);
        r[15] += 4;
    }

    st16(f + kRowCounter, 0);
    for (;;) {
        const u32 i = ld16(f + kRowCounter);
        st16(f + kRowCounter, i + 1);
        if (i32(i) >= i32(lds16(f + kRowsCrossed))) return;

        r[4] = e;
        polled_call(ctx, tm, f_060227A4, p.next_row);
        const u32 v = exts16(r[0]);
        const u32 s = runtime_call(ctx, tm, f_060531F4, div_toward_zero(v, 4), 32, p.source_row);
        st16(f + kHalfHeight, 0);
        st16(f + p.row_offset, (ld16(f + kRowCounter) - 2) * 16);
        st32(f + kSourcePageRow, div_toward_zero(v, 9));
        st32(f + p.source_row_offset, mulu(r[8], s) << 5);
        while (ld16(f + kHalfHeight) < ld32(f + kPieceCount)) {
            piece(ctx, tm, p);
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
}

} // namespace

void f_06022800(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06022800);
    u32* r = ctx.r;
    open_streamer_frame(ctx, kLocals);
    const u32 e = r[14], f = r[15];

    const u32 x = word(e, entry::kPositionX);
    st16(w::kCellColumn, runtime_call(ctx, tm, f_060531F4, div_toward_zero(x, 4), 32, 0x06022830));
    st16(w::kPageColumn, div_toward_zero(word(e, entry::kPositionX), 9));
    st16(f + kPieceWidth, word(e, entry::kPlaneWidth) + (ld16(w::kCellColumn) != 0 ? 1 : 0));
    r[8] = lds16(e + entry::kCellSize);
    st16(f + kHalfHeight, word(e, entry::kPlaneHeight) << 8);
    st16(f + kHalfWidth, word(e, entry::kPlaneWidth) << 8);
    st32(e + entry::kPreviousX, ld32(e + entry::kPositionX));
    st32(e + entry::kPreviousY, ld32(e + entry::kPositionY));
    st32(e + entry::kPreviousZ, ld32(e + entry::kPositionZ));
    r[9] = 32;
    r[10] = w::kCellColumn;
    r[11] = w::kPageColumn;
    r[12] = 0;
    r[13] = w::kMapPageColumn;

    if (ld32(e + entry::kVelocityY) != 0) {
        r[4] = e;
        polled_call(ctx, tm, f_060215DE, 0x06022890);
        st32(f + kPieceCount, ld16(f + kPieceWidth));
        rows(ctx, tm, i32(ld32(e + entry::kVelocityY)) > 0 ? kForward : kBackward);

        wrap_view(ctx, tm, e, entry::kPositionY, entry::kMapHeight, 0x06023000);
    }

    r[4] = e;
    polled_call(ctx, tm, f_060215AE, 0x0602301E);
    st32(e + entry::kPositionZ, ld32(e + entry::kPositionZ) + ld32(e + entry::kVelocityZ));
    close_streamer_frame(ctx, kLocals);
}

} // namespace p_stv
