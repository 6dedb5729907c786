// Back from low work RAM to high: the firmware's block copy, run three times
// over the data behind the code, brings the program back; the return and the
// stack move up by the distance between the two work RAMs.
#include "recompiled/arcade/work_ram_restore/module.h"
#include "recompiled/arcade/work_ram_restore/work_ram_restore.h"
#include "recompiled/arcade/work_ram_restore/work_ram_restore_memory.h"
#include "runtime/core/frame_timing.h"

namespace p_work_ram_restore {

Routine r_0021CD1C{module, 0x0021CD1C, f_0021CD1C, 17};

// Each copy call gets r0 and r5 as the one before left them.
void f_0021CD1C(SH2Context& ctx) {
    enter(ctx, r_0021CD1C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::Firmware);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[0] = kRestoreData;
    r[5] = ld32(kLowBlockCopySlot);
    for (u32 ret : {0x0021CD28u, 0x0021CD2Cu, 0x0021CD30u}) {
        branch_poll(ctx, tm);
        call_via(ctx, r[5], ret);
    }
    r[0] = pop(ctx) + kWorkRamDistance;
    r[1] = kWorkRamDistance;
    r[15] += kWorkRamDistance;
    ctx.pr = r[0];
    rts(ctx);
}

} // namespace p_work_ram_restore
