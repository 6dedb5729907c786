// The start of the stage stream: the stage's data file streamed into low work
// RAM by the stage data loader object, a unit per frame.
#include <iterator>

#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/module.h"

namespace p_mnk {

// Starts channel 0 on the data file of the current stage phase: it picks the destination, clears
// the done flag, calls f_0601250E with the phase and then hands name, unit size, sector total and
// destination to f_06012D9C. That call's answer stays in r0, where f_06012652 tests its sign.
Routine r_0601360E{module, 0x0601360E, f_0601360E, 81};

namespace {
using namespace flow;
constexpr u32 kDestinations[] = {0x002D9000, 0x002C5000, 0x002CE000, 0x002C7000, 0x002D1000, 0x002C9000};
constexpr u32 kUnitSectors = 4;
constexpr u32 kSectors = 104;
constexpr u32 kRequestFirst = 0x10;
} // namespace

void f_0601360E(SH2Context& ctx) {
    enter(ctx, r_0601360E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = ld32(kStagePhase);
    // The subtraction is unsigned, so phase 0 wraps to 0xFFFFFFFF and fails the test as 7 does,
    // leaving the stored destination unchanged; phase 1 picks 0x002D9000.
    if (r[14] - 1 < std::size(kDestinations)) {
        block(ctx, tm, 4);
        st32(kStageStreamDestination, kDestinations[r[14] - 1]);
    }
    block(ctx, tm, 5);
    st32(kCh0StageDone, 0);
    r[4] = r[14];
    polled_call(ctx, tm, f_0601250E, 0x06013676);
    block(ctx, tm, 12);
    r[4] = ld32(kStageStreamNames + 4 * (r[14] - 1));
    r[5] = kUnitSectors;
    r[6] = kSectors;
    r[7] = ld32(kStageStreamDestination);
    push(ctx, kRequestFirst);
    polled_call(ctx, tm, f_06012D9C, 0x06013696);
    block(ctx, tm, 6);
    // Drops the pushed request word, which must go before the saved registers can be popped.
    r[15] += 4;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
