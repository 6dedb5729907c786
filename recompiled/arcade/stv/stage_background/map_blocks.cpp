// The map block writers: a rectangle of 2-byte or 4-byte map cells copied
// into a name-table page, each cell moved by the layer's cell base, and on
// request one attribute word per cell looked up from the cell before the base
// is added. Rows are 32 cells apart whatever the width, so a rectangle wider
// than the rest of its row runs on into the next row's cells.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_0602440C{module, 0x0602440C, f_0602440C, 112};
Routine r_060244EC{module, 0x060244EC, f_060244EC, 106};

using namespace stage_background;

namespace {

struct Writer {
    bool long_cells;
    u32 shift_return;
};

u32 load_cell(const Writer& k, u32 at) {
    return k.long_cells ? ld32(at) : ld16(at);
}
void store_cell(const Writer& k, u32 at, u32 v) {
    if (k.long_cells)
        st32(at, v);
    else
        st16(at, v);
}

void write_block(SH2Context& ctx, const Timing& tm, const Writer& k) {
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 frame = r[15];
    const u32 args = frame + 44; // row count word at +2, attribute address at +4
    const u32 e = r[6];
    const u32 cell = k.long_cells ? 4 : 2;
    const u32 row_step = 32 * cell;
    const u32 base =
        k.long_cells ? ld32(e + entry::kCharacterOffsetLong) : lds16(e + entry::kCharacterOffset);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = e;
    r[11] = r[7] & 0xFFFF;
    r[10] = ld16(args + 2);
    r[9] = ld32(args + 4);
    const u32 cells = r[11], rows = r[10];

    if (r[9] == 0) {
        for (u32 row = 0; row < rows; row++) {
            u32 d = r[14], s = r[13];
            for (u32 col = 0; col < cells; col++) {
                store_cell(k, d, load_cell(k, s) + base);
                d += cell;
                s += cell;
                branch_poll(ctx, tm);
            }
            r[14] += row_step;
            r[13] += row_step;
            branch_poll(ctx, tm);
        }
    } else {
        u32 attribute_row = r[9];
        for (u32 row = 0; row < rows; row++) {
            st16(frame + 0, row);
            u32 d = r[14], s = r[13];
            u32 a = k.long_cells ? ld32(args + 4) : attribute_row;
            st32(frame + 4, d);
            st32(frame + 8, a);
            for (u32 col = 0; col < cells; col++) {
                r[0] = load_cell(k, s) & ld32(e + entry::kCharacterMask);
                r[1] = ld8(e + entry::kCharacterShift);
                branch_poll(ctx, tm);
                call(ctx, f_060536CC, k.shift_return);
                st16(a, ld16(ld32(e + entry::kAttributeTable) + 2 * r[0]));
                a += 2;
                st32(frame + 8, a);
                store_cell(k, d, load_cell(k, s) + base);
                d += cell;
                s += cell;
                st32(frame + 4, d);
                branch_poll(ctx, tm);
            }
            r[14] += row_step;
            r[13] += row_step;
            if (k.long_cells)
                st32(args + 4, ld32(args + 4) + 64);
            else
                attribute_row += 64;
            branch_poll(ctx, tm);
        }
    }
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace

void f_0602440C(SH2Context& ctx) {
    write_block(ctx, core_entry(ctx, r_0602440C), {false, 0x0602448A});
}

void f_060244EC(SH2Context& ctx) {
    write_block(ctx, core_entry(ctx, r_060244EC), {true, 0x0602456A});
}

} // namespace p_stv
