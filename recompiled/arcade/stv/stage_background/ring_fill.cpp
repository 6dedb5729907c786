// The page ring filled whole: the position wrapped into the map when it lies
// past the far edge, then the window of map cells around it copied in pieces
// (a whole page, or the two parts of a page that the window cuts), rows of
// pieces outer and columns inner, through the cell copiers.
//
// Only rings of 2 and 4 pages each way have a piece layout: an entry with
// another ring size, or no entry at all (r4 = 0), is left as it is after the
// wraps. Negative positions go through the game's arithmetic unchanged.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/saturn/mnk/status_scenery/map_pieces.h"

namespace p_stv {

Routine r_0602219C{module, 0x0602219C, f_0602219C, 720};

using namespace stage_background;
using p_mnk::map_pieces::choose_piece;
using p_mnk::map_pieces::muls;
using p_mnk::map_pieces::mulu;

namespace {

// The integer word of a position, wrapped once when it lies past the map.
void wrap_position(SH2Context& ctx, const Timing& tm, u32 e, u32 field, u32 map_pages, u32 ret) {
    const u32 extent = lds16(e + map_pages) << 9;
    const u32 whole = lds16(e + field);
    if (i32(whole) > i32(extent)) st16(e + field, runtime_call(ctx, tm, f_060531F4, whole, extent, ret));
}

// A page row or column wrapped into the map once, and its place in the ring.
struct Wrapped {
    u32 page, ring;
};
Wrapped wrap_page(SH2Context& ctx, const Timing& tm, u32 page, u32 map_pages, u32 ring_pages, u32 ret) {
    u32 w = page;
    if (i16(w) < 0)
        w = exts16(w + map_pages);
    else
        w = runtime_call(ctx, tm, f_06053374, w, map_pages, ret);
    return {w, runtime_call(ctx, tm, f_060531F4, w, ring_pages, ret + 0x0C)};
}

bool has_layout(u32 ring_pages) {
    return ring_pages == 2 || ring_pages == 4;
}

} // namespace

void f_0602219C(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602219C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 104;
    r[14] = r[4];
    const u32 e = r[14];
    if (e != 0) {
        wrap_position(ctx, tm, e, entry::kPositionX, entry::kMapWidth, 0x060221CE);
        wrap_position(ctx, tm, e, entry::kPositionY, entry::kMapHeight, 0x060221F4);

        const u32 cell = lds16(e + entry::kCellSize);
        r[8] = cell;
        const u32 x = lds16(e + entry::kPositionX), y = lds16(e + entry::kPositionY);
        const u32 px = runtime_call(ctx, tm, f_06053098, x, 512, 0x06022210);
        const u32 py = runtime_call(ctx, tm, f_06053098, y, 512, 0x0602221C);
        const u32 cx = exts16(runtime_call(
            ctx, tm, f_060531F4, runtime_call(ctx, tm, f_06053098, x, 16, 0x06022228), 32, 0x06022230));
        const u32 cy = exts16(runtime_call(
            ctx, tm, f_060531F4, runtime_call(ctx, tm, f_06053098, y, 16, 0x0602223C), 32, 0x06022244));
        const u32 ring_w = lds16(e + entry::kPlaneWidth), ring_h = lds16(e + entry::kPlaneHeight);
        const u32 columns = ring_w + (cx != 0 ? 1 : 0);
        const u32 rows = ring_h + (cy != 0 ? 1 : 0);
        const u32 map_w = lds16(e + entry::kMapWidth), map_h = lds16(e + entry::kMapHeight);

        if (has_layout(ring_w) && has_layout(ring_h)) {
            for (u32 i = 0; i < rows; i++) {
                const auto pr = choose_piece(py, cy, rows, i, ring_h);
                const Wrapped wr = wrap_page(ctx, tm, pr.map_block, map_h, ring_h, 0x060222F0);
                const u32 a = mulu(cell, pr.first_cell) * 32;
                const u32 b = (pr.first_cell & 0xFFFF) * 64;
                for (u32 j = 0; i32(j) < i32(columns); j++) {
                    const auto pc = choose_piece(px, cx, columns, j, ring_w);
                    const Wrapped wc = wrap_page(ctx, tm, pc.map_block, map_w, ring_w, 0x060223A0);
                    const u32 k = (wr.ring & 0xFFFF) * ring_w + (wc.ring & 0xFFFF);
                    r[4] = ld32(e + entry::kPlanePages + 4 * k) + mulu(cell, pc.first_cell) + a;
                    u32 attribute = 0;
                    if (ld32(e + entry::kAttributeTable) != 0)
                        attribute = ld32(e + entry::kAttributePages + 4 * k) + 2 * pc.first_cell + b;
                    const u32 p =
                        ld16(ld32(e + entry::kMapPageTable) + 2 * muls(wr.page, map_w) + 2 * wc.page);
                    r[5] = ld32(e + entry::kMapCells) + (mulu(cell, p) << 10) + mulu(cell, pc.first_cell) + a;
                    r[6] = e;
                    r[7] = pc.cell_count;
                    if (cell == 2 || cell == 4) {
                        push(ctx, attribute);
                        push(ctx, pr.cell_count);
                        polled_call(ctx, tm, cell == 2 ? f_0602440C : f_060244EC,
                                    cell == 2 ? 0x060225D0 : 0x060225E8);
                        r[15] += 8;
                    }
                    branch_poll(ctx, tm);
                }
                branch_poll(ctx, tm);
            }
        }
    }
    r[15] += 104;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
