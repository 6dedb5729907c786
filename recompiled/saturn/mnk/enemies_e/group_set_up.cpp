// The swarm and wave work areas of two large-enemy handlers armed from a run
// of four parameter records of the game data: variant 0 a swarm of 50 parts
// and a wave table of two entries (reset first, so a full table takes both),
// variant 1 a swarm of 30 parts with the wave table left as it is. The
// records go by value on the stack; variant 0 keeps the swarm's copy there
// under the first wave entry's and releases both together.
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c_memory.h"

namespace p_mnk {

Routine r_0604E696{module, 0x0604E696, f_0604E696, 80};

namespace {
using remains_steps::Walk;
constexpr u32 kRecords = 0x06079C74;
constexpr u32 kRecordSize = 56;
constexpr u32 kSwarmOf50 = kRecords;
constexpr u32 kSwarmOf30 = kRecords + kRecordSize;
constexpr u32 kWaveFirst = kRecords + 2 * kRecordSize;
constexpr u32 kWaveSecond = kRecords + 3 * kRecordSize;

// The record copied below the stack pointer, long by long, then the call.
void call_with(Walk& w, u32 record, SH2Fn target) {
    SH2Context& ctx = w.c.ctx;
    w.run(4);
    ctx.r[15] -= kRecordSize;
    for (u32 k = 0; k < kRecordSize; k += 4) {
        w.run(3);
        st32(ctx.r[15] + k, ld32(record + k));
    }
    w.call(target);
}
} // namespace

void f_0604E696(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604E696);
    Walk w{c, 0};
    w.run(5);
    push(ctx, ctx.pr);
    const u32 variant = exts16(ctx.r[4]);
    if (variant == 0) {
        w.run(2);
        st16(drift_work::kToCreate, 50);
        w.call(f_060410AE);
        w.call(f_06042422);
        call_with(w, kSwarmOf50, f_060410B8);
        call_with(w, kWaveFirst, f_06042446);
        w.run(1);
        ctx.r[15] += 2 * kRecordSize;
        call_with(w, kWaveSecond, f_06042446);
        ctx.r[15] += kRecordSize;
    } else if (variant == 1) {
        w.at = 2 * 60;
        w.run(2);
        st16(drift_work::kToCreate, 30);
        w.call(f_060410AE);
        call_with(w, kSwarmOf30, f_060410B8);
        ctx.r[15] += kRecordSize;
    }
    w.at = 2 * (r_0604E696.size - 3);
    w.run(3);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
