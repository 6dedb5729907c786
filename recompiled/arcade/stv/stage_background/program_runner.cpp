// The background driver's two programs, one frame each call: the paced one
// counts frames at each of its waits, the timed one waits for a frame number
// of the programs' own clock, which counts from 1 in their first frame and
// wraps after 0x7FFF. Each runs commands until it stands at a wait that is
// not over; only then is its position written back.
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_060211B0{module, 0x060211B0, f_060211B0, 94};

using namespace stage_background;

namespace {
constexpr u32 kCommand = 0x8000;
constexpr u32 kWaitSize = 4;

u32 command(SH2Context& ctx, const Timing& tm, u32 at, u32 loops, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = loops;
    polled_call(ctx, tm, f_06020A3C, ret);
    return ctx.r[0];
}
} // namespace

void f_060211B0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060211B0);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    st16(r[14] + driver::kFrameCount, (ld16(r[14] + driver::kFrameCount) + 1) & 0x7FFF);
    r[13] = ld32(r[14] + driver::kWaitScript);
    if (r[13] != 0) {
        for (;;) {
            const u32 w = ld16(r[13]);
            if (w & kCommand) {
                r[13] = command(ctx, tm, r[13], r[14] + driver::kWaitScriptState, 0x06021200);
                continue;
            }
            const u32 waited = ld16(r[14] + driver::kWaitCount);
            st16(r[14] + driver::kWaitCount, waited + 1);
            if (waited != w) {
                st32(r[14] + driver::kWaitScript, r[13]);
                break;
            }
            st16(r[14] + driver::kWaitCount, 0);
            r[13] += kWaitSize;
            branch_poll(ctx, tm);
        }
    }
    r[13] = ld32(r[14] + driver::kFrameScript);
    if (r[13] != 0) {
        for (;;) {
            const u32 w = ld16(r[13]);
            if (w & kCommand) {
                r[13] = command(ctx, tm, r[13], r[14] + driver::kFrameScriptState, 0x0602125A);
                continue;
            }
            if (lds16(r[14] + driver::kFrameCount) != exts16(w)) {
                st32(r[14] + driver::kFrameScript, r[13]);
                break;
            }
            r[13] += kWaitSize;
            branch_poll(ctx, tm);
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
