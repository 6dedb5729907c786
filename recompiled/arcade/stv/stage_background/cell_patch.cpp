// The layer cell patch: a rectangle of 4-byte cells written over a layer's
// page data and, for the cells within 32 cells of the view centre, over the
// name-table page as well, so that the picture changes at once. The page, the
// grid page and the cell position are taken from the patch's first cell and
// nothing is clipped to the page. The near bounds are unsigned, so near the
// map's origin (a view below 32 cells) the lower bound wraps and no cell
// reaches the name table. Pages are stepped by 0x4000 bytes here, four times
// the step of the edge refresh in the same page data, as the game does.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_06024280{module, 0x06024280, f_06024280, 196};

using namespace stage_background;

namespace {

namespace patch {
constexpr u32 kCells = 0;
constexpr u32 kColumn = 4;
constexpr u32 kRow = 6;
constexpr u32 kWidth = 8;
constexpr u32 kHeight = 10;
} // namespace patch

bool near(u32 v, u32 low, u32 high) {
    return low < v && v < high;
}

} // namespace

void f_06024280(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06024280);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 28;
    const u32 f = r[15];
    const u32 p = r[4], e = r[5];

    r[13] = runtime_call(ctx, tm, f_06053098, ld16(e + entry::kPositionX), 16, 0x060242A0);
    r[6] = runtime_call(ctx, tm, f_06053098, ld16(e + entry::kPositionY), 16, 0x060242AC);
    const u32 cx = r[13], cy = r[6];
    st32(f + 8, ld16(p + patch::kColumn));
    st32(f + 24, runtime_call(ctx, tm, f_060531F4, ld32(f + 8), 32, 0x060242BC));
    st32(f + 0, ld16(p + patch::kRow));
    r[11] = runtime_call(ctx, tm, f_060531F4, ld32(f + 0), 32, 0x060242CC);

    const u32 page_column = ld32(f + 8) >> 5;
    st32(f + 8, runtime_call(ctx, tm, f_060531F4, page_column, lds16(e + entry::kPlaneWidth), 0x060242E8));
    st32(f + 4, ld32(f + 0) >> 5);
    st32(f + 20, runtime_call(ctx, tm, f_060531F4, ld32(f + 4), lds16(e + entry::kPlaneHeight), 0x06024304));

    ctx.macl = lds16(e + entry::kMapWidth) * ld32(f + 4);
    const u32 n = ld16(ld32(e + entry::kMapPageTable) + 2 * page_column + 2 * ctx.macl);
    st32(f + 0, n);
    st32(f + 12, n * 0x4000);
    r[7] = ld32(p + patch::kCells);
    st32(f + 16, cy - 32);
    st32(f + 4, cy + 32);
    r[9] = cx - 32;
    r[8] = cx + 32;
    r[12] = 0;

    for (r[14] = 0; r[14] < ld16(p + patch::kHeight); r[14]++, r[11]++) {
        const u32 o = (r[11] * 32 + ld32(f + 24)) * 4;
        r[10] = ld32(e + entry::kMapCells) + ld32(f + 12) + o;
        ctx.macl = lds16(e + entry::kPlaneWidth) * ld32(f + 20);
        r[13] = ld32(e + entry::kPlanePages + 4 * (ctx.macl + ld32(f + 8))) + o;
        st32(f + 0, near(ld16(p + patch::kRow) + r[14], ld32(f + 16), ld32(f + 4)) ? 1 : 0);
        for (r[6] = 0; r[6] < ld16(p + patch::kWidth); r[6]++, r[7] += 4, r[13] += 4) {
            st32(r[10], ld32(r[7]));
            r[10] += 4;
            if (ld32(f + 0) != 0 && near(ld16(p + patch::kColumn) + r[6], r[9], r[8]))
                st32(r[13], ld32(r[7]));
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    r[0] = ld16(p + patch::kHeight);
    r[15] += 28;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
