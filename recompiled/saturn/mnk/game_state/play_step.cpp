// One step of stage play (hit lists, part pool, display list, the objects,
// the stage frame count and the rank pacing), and the pause and resume with
// the sound driver's pause and resume commands.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"

namespace p_mnk {

// Advances stage play by one step, and stops and restarts it around a pause. A step runs its calls
// in a fixed order, then counts itself in two counters: one feeds the time part of the rank, the
// other decides when the rank sum is refreshed. Pausing records who paused and passes a command to
// the sound driver through a mailbox shared with it; resuming clears that record and ends in
// f_06012108.
Routine r_06013E20{module, 0x06013E20, f_06013E20, 22};
Routine r_06013E4C{module, 0x06013E4C, f_06013E4C, 10};
Routine r_06013E60{module, 0x06013E60, f_06013E60, 77};

namespace {
using namespace flow;
constexpr u32 kRankTimeStep = 0x400;
constexpr u32 kRankPace = 0x3F;
constexpr u32 kRankPaceAt = 36;
constexpr u32 kPauseCommand = 3;
constexpr u32 kMailboxBusy = 0x80;
constexpr u32 kCommandSize = 16;
} // namespace

void f_06013E60(SH2Context& ctx) {
    enter(ctx, r_06013E60);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 3);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_060277D0, 0x06013E68);
    polled_call(ctx, tm, f_0600DF0C, 0x06013E6E);
    block(ctx, tm, 5);
    // The count is cleared before the objects' call, so that list entries from the previous step
    // are not carried into this one.
    st16(kDisplayListCount, 0);
    polled_call(ctx, tm, f_06007F28, 0x06013E7A);
    block(ctx, tm, 14);
    r[4] = ld32(kSecondPassCounter) + 1;
    st32(kSecondPassCounter, r[4]);
    r[5] = ld32(kRankTimeFrames) + 1;
    st32(kRankTimeFrames, r[5]);
    // The comparison is strict and the remainder is kept: starting from 0, the time part first
    // rises on step 1025, which leaves 1 in the counter, and then every 1024 steps.
    if (r[5] > kRankTimeStep) {
        block(ctx, tm, 6);
        st32(kRankTimeFrames, r[5] - kRankTimeStep);
        st32(kRankTime, ld32(kRankTime) + 1);
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    // The low six bits equal 36 once in 64 steps, at counts 36, 100, 164 and so on. A change to a
    // rank part may therefore wait for that step before it shows in kGameProgress.
    if ((ld32(kSecondPassCounter) & kRankPace) == kRankPaceAt) return jump(ctx, f_060139B0);
    rts(ctx);
}

void f_06013E20(SH2Context& ctx) {
    enter(ctx, r_06013E20);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    push(ctx, ctx.pr);
    if (r[4] == 0 || r[4] == 1) {
        block(ctx, tm, 4);
        // Players are stored as 1 and 2 because 0 in kPausePlayer is what the resume writes. With
        // any other r4 the message and the record are skipped, but the sound command is still
        // sent.
        const u32 owner = r[4] + 1;
        r[4] = owner;
        polled_call(ctx, tm, f_06022B4A, r[4] == 1 ? 0x06013E30 : 0x06013E3C);
        block(ctx, tm, 3);
        st8(kPausePlayer, owner);
    }
    // The jumps into the music pause and the driver's command 3, done here.
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    r[4] = lds8(kMusicHandle);
    // The music handle is read before the queue is drained and kept on the stack, as r4 may not
    // survive that call.
    push(ctx, r[4]);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_0604F668, 0x06050548);
    do {
        block(ctx, tm, 4);
        branch_poll(ctx, tm);
    } while (ld8(kMailboxFlag) & kMailboxBusy);
    block(ctx, tm, 14);
    ctx.pr = pop(ctx);
    r[4] = pop(ctx);
    st32(kNextSlot, kMailboxCommands);
    st8(kMailboxCommands, kPauseCommand);
    st8(kMailboxCommands + 2, r[4]);
    st32(kNextSlot, ld32(kNextSlot) + kCommandSize);
    // Raised after the command bytes are in place, so the driver does not find the mailbox marked
    // full with a command half written.
    st8(kMailboxFlag, ld8(kMailboxFlag) | kMailboxBusy);
    rts(ctx);
}

void f_06013E4C(SH2Context& ctx) {
    enter(ctx, r_06013E4C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, ctx.pr);
    st8(kPausePlayer, 0);
    r[4] = 0;
    polled_call(ctx, tm, f_06022B4A, 0x06013E58);
    block(ctx, tm, 2);
    ctx.pr = pop(ctx);
    jump(ctx, f_06012108);
}

} // namespace p_mnk
