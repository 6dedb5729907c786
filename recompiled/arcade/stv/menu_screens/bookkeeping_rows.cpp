// The parts of a bookkeeping table: the scale above the bars, the labels of
// the loop-and-stage rows, and one row's count with its bar in steps of 5
// percent of the table's total.
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Draws the shared parts of a table straight into text-layer cells, 2 bytes to a cell and 0x80 to
// a row. A page calls for the scale and labels first, then for each row's count and bar, passing
// the same total so that the bars can be compared.
Routine r_060091C4{module, 0x060091C4, f_060091C4, 23};
Routine r_060091F2{module, 0x060091F2, f_060091F2, 55};
Routine r_06009260{module, 0x06009260, f_06009260, 155};

using namespace menu;

void f_060091C4(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_060091C4);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    print(ctx, tm, ctx.r[14], kScaleTop, 0x060091D4);
    print(ctx, tm, ctx.r[14] + 0x80, kScaleBottom, 0x060091E0);
    // Ten cells are ten steps of 5 percent, so the marks stand half a scale apart. They come after
    // the print so that they win over its top line.
    for (u32 c : {1u, 11u, 21u})
        st16(ctx.r[14] + 2 * c, kMarkCell);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

void f_060091F2(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_060091F2);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    for (ctx.r[13] = 0; ctx.r[13] < kStageRows; ctx.r[13]++) {
        print(ctx, tm, cell(9, 5) + 0x80 * ctx.r[13], kStageLabels + kStageLabelSize * ctx.r[13], 0x06009244);
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_06009260(SH2Context& ctx) {
    const Timing tm = page_entry(ctx, r_06009260);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];
    // The cut to 16 bits keeps count * 100 at 6,553,500 or less, so the product cannot overflow.
    r[13] = r[5] & 0xFFFF;
    r[12] = r[6];
    print(ctx, tm, r[14], kCountFormat, r[13], 0x0600928A);
    // A zero total would divide by zero. A zero count leaves the bar cells as they were, not even
    // writing empty ones.
    if (r[12] != 0 && r[13] != 0) {
        r[1] = r[13] * 100;
        r[0] = r[12];
        polled_call(ctx, tm, f_0605314C, 0x060092A4);
        r[1] = r[0];
        r[0] = 5;
        polled_call(ctx, tm, f_0605314C, 0x060092B0);
        // 30 of 120 gives 25 percent, 5 steps and 6 filled cells; the extra one keeps a count
        // under 5 percent visible.
        const u32 filled = r[0] + 1;
        for (u32 k = 0; k < kBarCells; k++) {
            st16(r[14] + kBarOffset + 2 * k, k < filled ? kFilledCell : kEmptyCell);
            branch_poll(ctx, tm);
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
