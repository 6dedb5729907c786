// The map cell copiers: a rectangle of one-word or two-word cells from the
// map data into a window block, each cell moved by the screen's cell offset,
// and on request one attribute word per cell looked up from the cell before
// the offset is added. Rows are 32 cells whatever the width, so a rectangle
// wider than the rest of its row runs on into the next row's cells.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_060275CC{module, 0x060275CC, f_060275CC, 100};
Routine r_060276AC{module, 0x060276AC, f_060276AC, 104};

namespace {

constexpr u32 kShiftRight = 0x06056C7C;

struct Copier {
    bool long_cells;
    u32 shift_return;
};

u32 load_cell(const Copier& k, u32 at) {
    return k.long_cells ? ld32(at) : ld16(at);
}

void copy_cells(SH2Context& ctx, const Timing& tm, const Copier& k) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 frame = r[15];
    const u32 args = frame + 44; // height word at +2, attribute address at +4
    const u32 e = r[6];
    const u32 cell = k.long_cells ? 4 : 2;
    const u32 row_step = 32 * cell;
    const u32 offset = k.long_cells ? ld32(e + entry::kCellOffsetLong) : lds16(e + entry::kCellOffsetWord);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = e;
    r[11] = r[7] & 0xFFFF;
    r[10] = ld16(args + 2);
    r[9] = ld32(args + 4);
    const u32 width = r[11], height = r[10];

    if (r[9] == 0) {
        for (u32 row = 0; row < height; row++) {
            block(ctx, tm, 4);
            u32 d = r[14], s = r[13];
            for (u32 col = 0; col < width; col++) {
                block(ctx, tm, 8);
                if (k.long_cells)
                    st32(d, ld32(s) + offset);
                else
                    st16(d, ld16(s) + offset);
                d += cell;
                s += cell;
                branch_poll(ctx, tm);
            }
            block(ctx, tm, 5);
            r[14] += row_step;
            r[13] += row_step;
            branch_poll(ctx, tm);
        }
    } else {
        u32 attribute_row = r[9];
        for (u32 row = 0; row < height; row++) {
            block(ctx, tm, 8);
            st16(frame + 0, row);
            u32 d = r[14], s = r[13];
            u32 a = k.long_cells ? ld32(args + 4) : attribute_row;
            st32(frame + 4, d);
            st32(frame + 8, a);
            for (u32 col = 0; col < width; col++) {
                block(ctx, tm, 10);
                r[0] = load_cell(k, s) & ld32(e + entry::kAttributeMask);
                r[1] = ld8(e + entry::kAttributeShift);
                branch_poll(ctx, tm);
                call(ctx, f_06056C7C, k.shift_return);
                block(ctx, tm, 16);
                st16(a, ld16(ld32(e + entry::kAttributeTable) + 2 * r[0]));
                a += 2;
                st32(frame + 8, a);
                if (k.long_cells)
                    st32(d, ld32(s) + offset);
                else
                    st16(d, ld16(s) + offset);
                d += cell;
                s += cell;
                st32(frame + 4, d);
                branch_poll(ctx, tm);
            }
            block(ctx, tm, 9);
            r[14] += row_step;
            r[13] += row_step;
            if (k.long_cells)
                st32(args + 4, ld32(args + 4) + 64);
            else
                attribute_row += 64;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 11);
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace

void f_060275CC(SH2Context& ctx) {
    enter(ctx, r_060275CC);
    copy_cells(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain), {false, 0x0602764A});
}

void f_060276AC(SH2Context& ctx) {
    enter(ctx, r_060276AC);
    copy_cells(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain), {true, 0x0602772A});
}

} // namespace p_mnk
