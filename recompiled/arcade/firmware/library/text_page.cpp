// A cabinet page of six fixed text lines: the page set up, its tasks started,
// the lines printed, then one frame per pass until the page is ended.
#include "recompiled/arcade/firmware/library/page_loop.h"

namespace p_firmware {

Routine r_0000A9FE{module, 0x0000A9FE, f_0000A9FE, 189};

namespace {
// The cabinet image's row table (six rows per layout), texts and tasks.
constexpr u32 kRowTable = 0x0602729F;
constexpr u32 kLines[6] = {0x060271DE, 0x060271E7, 0x0602720E, 0x0602721F, 0x06027234, 0x0602724A};
constexpr u32 kTaskList = 0x06026F90;
constexpr u32 kLineColumn = 3;
constexpr u32 kColourOffset = 0xFF00;
constexpr u32 kPriorities = 0x0606;
// The loop at 0xAB48, which has no entry of its own: its pass's call sites.
constexpr library::PassSites kPass{0xAB5E, 0xAB62, 0, 0xAB66, 0xAB6A};
} // namespace

void f_0000A9FE(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000A9FE);
    u32* r = ctx.r;
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    const u32 rows = kRowTable + exts8(lds8(kCabinetLayout) * 6);
    r[14] = rows;
    library::jsr(ctx, tm, kCabPageSetUp, 0xAA12);
    library::jsr(ctx, tm, kCabSpriteQueueSetUp, 0xAA16);
    library::colour_offsets(kColourOffset);
    library::sprite_priorities(kPriorities);
    library::reset_heap();
    library::jsr(ctx, tm, kCabEmptyTasks, 0xAA5A);
    r[4] = kTaskList;
    library::jsr(ctx, tm, kCabStartTasks, 0xAA60);
    const u32 sites[6] = {0xAA70, 0xAA82, 0xAA94, 0xAAA6, 0xAAB8, 0xAACA};
    for (u32 k = 0; k < 6; k++) {
        st32(kCabinetColumn, kLineColumn);
        st32(kCabinetRow, lds8(rows + k));
        r[4] = 0x7000;
        r[5] = kLines[k];
        library::jsr(ctx, tm, p_cabinet::kit::kStringPrinter, sites[k]);
    }
    library::jsr(ctx, tm, kCabFirstFrame, 0xAAD0);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 9);
    // The loop's own frame, then the passes.
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[14] = kCabinetPageActive;
    library::run_page(ctx, tm, kPass, [] {});
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_firmware
