// The cell-rectangle writer: entry r5 of the game's 11-entry table (width,
// height, first cell number) written as consecutive cell numbers from r4 in
// rows 64 cells apart; r0 is the address right of the first row, where a
// second rectangle can follow.
#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_0604FBE0{module, 0x0604FBE0, f_0604FBE0, 53};

namespace {
constexpr u32 kCellRectangleTable = 0x0606D17A;
constexpr u32 kTableBytes = 66;
constexpr u32 kTableEntries = 11;
constexpr u32 kArea = 68;
} // namespace

void f_0604FBE0(SH2Context& ctx) {
    enter(ctx, r_0604FBE0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeMain);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kArea;
    ctx.r[1] = ctx.r[15];
    ctx.r[2] = kCellRectangleTable;
    ctx.r[0] = kTableBytes;
    polled_call(ctx, tm, f_0605349C, 0x0604FBF4);

    // An index past the table would take its triple from the stack; such an
    // entry draws nothing and leaves the pointer where it was.
    u32 width = 0, height = 0, cell = 0;
    if (ctx.r[5] < kTableEntries) {
        const u32 entry = ctx.r[15] + exts8(ctx.r[5] * 6);
        width = ld16(entry);
        height = ld16(entry + 2);
        cell = ld16(entry + 4);
    }
    // Rows are 64 cells apart whatever the width: a row of more than 64 cells
    // runs into the next one, which then overwrites it.
    const u32 skip = (64 - width) * 2;
    u32 at = ctx.r[4];
    // The row test sits at the loop's foot, so each row is entered by a
    // branch back; the columns of a row are a loop guarded by the width test.
    for (u32 row = 0; i32(row) < i32(height); row++) {
        branch_poll(ctx, tm);
        if (i32(width) > 0) {
            for (u32 column = 0; column < width; column++) {
                if (column != 0) branch_poll(ctx, tm);
                st16(at, cell++);
                at += 2;
            }
        }
        at += skip;
    }
    ctx.r[0] = ctx.r[4] + 2 * width;
    ctx.r[15] += kArea;
    ctx.pr = pop(ctx);
    ctx.r[11] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
