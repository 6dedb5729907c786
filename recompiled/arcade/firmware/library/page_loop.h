// The page loop that the cabinet pages share: while cabinet_page_active
// reads non-zero, one frame per pass.
#pragma once
#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware::library {

// Call sites of one pass: frame commands, tasks, the optional status step,
// sprites, the vertical-blank wait (return addresses).
struct PassSites {
    u32 commands, tasks, status, sprites, wait;
};

// Runs the passes; with sites.status 0 the pass has no status step. each_pass
// runs at the start of every pass. Leaves r0 = 0, the flag's last value.
template <typename Before>
void run_page(SH2Context& ctx, const Timing& tm, const PassSites& sites, Before each_pass) {
    st32(kCabinetPageActive, 1);
    ctx.r[0] = ld32(kCabinetPageActive);
    while (ctx.r[0] != 0) {
        each_pass();
        jsr(ctx, tm, kCabFrameCommands, sites.commands);
        jsr(ctx, tm, kCabRunTasks, sites.tasks);
        if (sites.status != 0) jsr(ctx, tm, kCabStatusStep, sites.status);
        jsr(ctx, tm, kCabDrawSprites, sites.sprites);
        jsr(ctx, tm, kCabWaitVblank, sites.wait);
        ctx.r[0] = ld32(kCabinetPageActive);
        if (ctx.r[0] != 0) loop_poll(ctx, tm);
    }
}

} // namespace p_firmware::library
