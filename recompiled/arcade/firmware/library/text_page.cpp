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
// The loop at 0xAB48, which has no entry of its own: its pass's call sites,
// not on record (each call keeps PR as the caller left it).
constexpr library::PassSites kPass{library::kCallerPr, library::kCallerPr, 0, library::kCallerPr,
                                   library::kCallerPr};
} // namespace

void f_0000A9FE(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000A9FE);
    u32* r = ctx.r;
    push_saved(ctx, 9);
    push(ctx, ctx.pr);
    const u32 rows = kRowTable + exts8(lds8(kCabinetLayout) * 6);
    r[14] = rows;
    library::jsr(ctx, tm, kCabPageSetUp, library::kCallerPr);
    library::jsr(ctx, tm, kCabSpriteQueueSetUp, library::kCallerPr);
    library::colour_offsets(kColourOffset);
    library::sprite_priorities(kPriorities);
    library::reset_heap();
    library::jsr(ctx, tm, kCabEmptyTasks, library::kCallerPr);
    r[4] = kTaskList;
    library::jsr(ctx, tm, kCabStartTasks, library::kCallerPr);
    for (u32 k = 0; k < 6; k++) {
        st32(kCabinetColumn, kLineColumn);
        st32(kCabinetRow, lds8(rows + k));
        r[4] = 0x7000;
        r[5] = kLines[k];
        library::jsr(ctx, tm, p_cabinet::kit::kStringPrinter, library::kCallerPr);
    }
    library::jsr(ctx, tm, kCabFirstFrame, library::kCallerPr);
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
