// The map cell patch: a rectangle of two-word cells written over a map
// screen's map data and, for the cells within 32 cells of the position, over
// the window block as well, so the window changes at once. The block, window
// block and in-block column are taken from the patch's first cell and nothing
// is clipped to the block. The window bounds are unsigned, so near the map's
// origin (position below 32 cells) the lower bound wraps and no cell reaches
// the window.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/library_calls.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06027450{module, 0x06027450, f_06027450, 175};

namespace {

namespace patch {
constexpr u32 kCells = 0;
constexpr u32 kColumn = 4;
constexpr u32 kRow = 6;
constexpr u32 kWidth = 8;
constexpr u32 kHeight = 10;
} // namespace patch

bool within(u32 v, u32 low, u32 high) {
    return low < v && v < high;
}

} // namespace

void f_06027450(SH2Context& ctx) {
    enter(ctx, r_06027450);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 28;
    const u32 frame = r[15];
    r[13] = r[4];
    r[14] = r[5];
    const u32 p = r[13], e = r[14];

    const u32 sx = runtime(ctx, tm, f_06056594, ld16(e + entry::kPosX), 16, 0x06027470);
    block(ctx, tm, 3);
    r[11] = sx;
    const u32 sy = runtime(ctx, tm, f_06056594, ld16(e + entry::kPosY), 16, 0x0602747C);
    block(ctx, tm, 5);
    const u32 x = ld16(p + patch::kColumn), y = ld16(p + patch::kRow);
    st32(frame + 8, x);
    st32(frame + 0, y);
    const u32 cx = runtime(ctx, tm, f_060566F0, x, 32, 0x0602748C);
    block(ctx, tm, 3);
    st32(frame + 24, cx);
    const u32 cy = runtime(ctx, tm, f_060566F0, y, 32, 0x0602749C);
    block(ctx, tm, 8);
    r[10] = cy;
    const u32 bx = x >> 5, by = y >> 5;
    st32(frame + 4, by);
    const u32 wx = runtime(ctx, tm, f_060566F0, bx, lds16(e + entry::kRingWidth), 0x060274B8);
    block(ctx, tm, 5);
    st32(frame + 8, wx);
    const u32 wy = runtime(ctx, tm, f_060566F0, by, lds16(e + entry::kRingHeight), 0x060274D4);
    block(ctx, tm, 30);
    st32(frame + 20, wy);
    const u32 b = ld16(ld32(e + entry::kPageMap) + 2 * (bx + lds16(e + entry::kMapWidth) * by));
    st32(frame + 0, b);
    const u32 block_data = ld32(e + entry::kPageData) + 4096 * b;
    st32(frame + 12, 4096 * b);
    const u32 window = ld32(e + entry::kRingPages + 4 * (lds16(e + entry::kRingWidth) * wy + wx));
    st32(frame + 16, sy - 32);
    st32(frame + 4, sy + 32);

    u32 source = ld32(p + patch::kCells);
    const u32 width = ld16(p + patch::kWidth), height = ld16(p + patch::kHeight);
    for (u32 row = 0; row < height; row++) {
        block(ctx, tm, 18);
        const u32 o = (32 * (cy + row) + cx) * 4;
        u32 to_map = block_data + o, to_window = window + o;
        const u32 row_passes = within(y + row, sy - 32, sy + 32) ? 1 : 0;
        st32(frame + 0, row_passes);
        for (u32 col = 0; col < width; col++) {
            block(ctx, tm, 8);
            st32(to_map, ld32(source));
            if (row_passes && within(x + col, sx - 32, sx + 32)) {
                block(ctx, tm, 5);
                st32(to_window, ld32(source));
            }
            block(ctx, tm, 5);
            source += 4;
            to_map += 4;
            to_window += 4;
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 12);
    r[15] += 28;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
