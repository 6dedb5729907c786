// The full refresh of an entry's page ring: the position wrapped into the
// map, then the window of map cells around it copied into the ring in pieces
// (a whole page, or the two parts of a page that the window cuts), rows of
// pieces outer and columns inner, through the cell copiers.
//
// Only rings of 2 and 4 pages each way have pieces; a ring of another size is
// left as it is once the position has been wrapped. Negative whole parts are
// not wrapped and go through the same arithmetic as the game's.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/library_calls.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06025314{module, 0x06025314, f_06025314, 580};

namespace {

struct Piece {
    i32 page; // before the wrap into the map
    u32 first, count;
};

// The piece i of a row (or column) of pieces along one axis.
bool piece(i32 page0, u32 cell0, i32 ring, u32 i, Piece& p) {
    if (ring != 2 && ring != 4) return false;
    const i32 before = ring / 2; // whole pages before the position's page
    if (cell0 == 0) {
        p = {ring == 2 ? page0 - i32(i) : page0 + i32(i) - 2, 0, 32};
        return true;
    }
    const u32 whole = u32(ring) - 1;
    if (i < whole)
        p = {page0 + i32(i) - (before - 1), 0, 32};
    else if (i == whole)
        p = {page0 + before, 0, cell0};
    else
        p = {page0 - before, cell0, 32 - cell0};
    return true;
}

// A page index wrapped into the map once, and its place in the ring.
struct Wrapped {
    u32 page, ring_index;
};
Wrapped wrap(SH2Context& ctx, const Timing& tm, i32 page, u32 map_pages, u32 ring, u32 ret) {
    block(ctx, tm, 6);
    u32 w = u32(page);
    if (i32(i16(w)) < 0)
        w = exts16(w + map_pages);
    else
        w = runtime(ctx, tm, f_06056870, w, map_pages, ret);
    const u32 in_ring = runtime(ctx, tm, f_060566F0, w, ring, ret + 12);
    return {w, in_ring};
}

// The whole part of a position, wrapped once when it lies past the map.
void wrap_position(SH2Context& ctx, const Timing& tm, u32 e, u32 field, u32 map_pages, u32 ret) {
    block(ctx, tm, 8);
    const u32 extent = map_pages * 512;
    const u32 whole = lds16(e + field);
    if (i32(whole) > i32(extent)) {
        block(ctx, tm, 3);
        st16(e + field, runtime(ctx, tm, f_060566F0, whole, extent, ret));
    }
}

} // namespace

void f_06025314(SH2Context& ctx) {
    enter(ctx, r_06025314);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 e = r[14];
    wrap_position(ctx, tm, e, entry::kPosX, lds16(e + entry::kMapWidth), 0x0602533A);
    wrap_position(ctx, tm, e, entry::kPosY, lds16(e + entry::kMapHeight), 0x06025360);

    block(ctx, tm, 20);
    const u32 x = lds16(e + entry::kPosX);
    const u32 y = lds16(e + entry::kPosY);
    const i32 page_col0 = i16(runtime(ctx, tm, f_06056594, x, 512, 0x06025378));
    const u32 cell_col0 =
        exts16(runtime(ctx, tm, f_060566F0, runtime(ctx, tm, f_06056594, x, 16, 0x06025384), 32, 0x0602538C));
    const i32 page_row0 = i16(runtime(ctx, tm, f_06056594, y, 512, 0x06025396));
    const u32 cell_row0 =
        exts16(runtime(ctx, tm, f_060566F0, runtime(ctx, tm, f_06056594, y, 16, 0x060253A2), 32, 0x060253AA));

    const i32 ring_w = i16(ld16(e + entry::kRingWidth));
    const i32 ring_h = i16(ld16(e + entry::kRingHeight));
    const u32 columns = u32(ring_w + (cell_col0 != 0 ? 1 : 0));
    const u32 rows = u32(ring_h + (cell_row0 != 0 ? 1 : 0));
    const u32 map_w = lds16(e + entry::kMapWidth);
    const u32 map_h = lds16(e + entry::kMapHeight);
    const u32 cell = lds16(e + entry::kCellSize);

    for (u32 row = 0; i32(row) < i32(rows); row++) {
        Piece pr{};
        if (!piece(page_row0, cell_row0, ring_h, row, pr)) break;
        const Wrapped wr = wrap(ctx, tm, pr.page, map_h, u32(ring_h), 0x06025440);
        for (u32 col = 0; i32(col) < i32(columns); col++) {
            Piece pc{};
            if (!piece(page_col0, cell_col0, ring_w, col, pc)) break;
            const Wrapped wc = wrap(ctx, tm, pc.page, map_w, u32(ring_w), 0x060254F0);
            block(ctx, tm, 40);
            const u32 p = wr.ring_index * u32(ring_w) + wc.ring_index;
            r[4] = ld32(e + entry::kRingPages + 4 * p) + cell * pc.first + cell * 32 * pr.first;
            u32 attribute = 0;
            if (ld32(e + entry::kAttributeTable) != 0)
                attribute = ld32(e + entry::kAttributePages + 4 * p) + 2 * pc.first + 64 * pr.first;
            const u32 n = ld16(ld32(e + entry::kPageMap) + 2 * (wr.page * map_w + wc.page));
            r[5] = ld32(e + entry::kPageData) + n * cell * 1024 + cell * pc.first + cell * 32 * pr.first;
            r[6] = e;
            r[7] = pc.count;
            if (cell == 2 || cell == 4) {
                push(ctx, attribute);
                push(ctx, pr.count);
                branch_poll(ctx, tm);
                call(ctx, cell == 2 ? f_060275CC : f_060276AC,
                         cell == 2 ? 0x06025720 : 0x06025738);
                r[15] += 8;
            }
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 10);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
