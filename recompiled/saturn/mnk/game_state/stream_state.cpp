// The two background stream channels' shared kit: channel 1 reset, channel 0
// stop, the status poll, the stall detector, the read-ahead and transfer
// requests with their fall-back to a whole-file load, and the settling of both
// channels before channel 1 starts again.
//
// -16, -18 and -20 are the library's "ask again" answers; any other negative
// answer gives up streaming for the channel and loads its file at once.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/game_state/stream_calls.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Drives the two stream channels through the disc library and keeps their state words in step with
// it. Waiting goes through settle_wait, which pairs the poll f_0601292C with the stall detector
// f_060126A0; the poll refreshes the transfer state and byte count that the wait then reads.
// Requests go through f_060127BC and f_06012876, where a hard error leads to load_channel_whole,
// which stops the channel before it loads. Both channels share the result, status and stall words,
// so these hold the values of whichever was polled last.
Routine r_060126A0{module, 0x060126A0, f_060126A0, 21};
Routine r_060126CA{module, 0x060126CA, f_060126CA, 95};
Routine r_060127BC{module, 0x060127BC, f_060127BC, 93};
Routine r_06012876{module, 0x06012876, f_06012876, 91};
Routine r_0601292C{module, 0x0601292C, f_0601292C, 60};
Routine r_06012B56{module, 0x06012B56, f_06012B56, 19};
Routine r_06012B7C{module, 0x06012B7C, f_06012B7C, 52};

namespace {
constexpr u32 kStallRepeats = 2; // a count above this fires

bool transient(u32 code) {
    return code == disc_code::kTransient16 || code == disc_code::kTransient18 ||
           code == disc_code::kTransient20;
}
u32 handle_of(u32 channel) {
    return ld32(channel == 0 ? kCh0Handle : kCh1Handle);
}
} // namespace

Settle settle_wait(SH2Context& ctx, const Timing& tm, u32 channel, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[4] = handle_of(channel);
    r[5] = kStreamTransferState;
    r[6] = kStreamBytes;
    polled_call(ctx, tm, f_06062E70, ret);
    for (;;) {
        block(ctx, tm, 4);
        // Tested before the first poll, so a channel that is not reading ahead settles after the
        // one status read. On later passes the word is the one the poll has just refreshed.
        if (ld32(kStreamTransferState) != kReadingAhead) return Settle::settled;
        block(ctx, tm, 3);
        r[4] = channel;
        polled_call(ctx, tm, f_0601292C, ret + 8);
        block(ctx, tm, 3);
        if (r[0] == kPollFailed) return Settle::failed;
        block(ctx, tm, 3);
        // The poll has just rewritten this count, so the detector compares the amount of this pass
        // with that of the pass before.
        r[4] = ld32(kStreamBytes);
        polled_call(ctx, tm, f_060126A0, ret + 16);
        block(ctx, tm, 3);
        // A stall only ends the wait: nothing is stopped here, and the next move is left to the
        // caller.
        if (r[0] != 0) return Settle::stalled;
        branch_poll(ctx, tm);
    }
}

void load_channel_whole(SH2Context& ctx, const Timing& tm, u32 channel, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    if (channel != 0) {
        // The channel is shut before the load. The stop routines store to neither the file names
        // nor the channel 0 destination, so these can still be read afterwards.
        polled_call(ctx, tm, f_06012B7C, ret);
        block(ctx, tm, 5);
        r[4] = ld32(kCh1FileName);
        r[5] = kCh1Window;
    } else {
        polled_call(ctx, tm, f_06012B56, ret);
        block(ctx, tm, 5);
        r[4] = ld32(kCh0FileName);
        r[5] = ld32(kCh0Destination);
    }
    polled_call(ctx, tm, f_060121FC, ret + 8);
}

void run_step_to_end(SH2Context& ctx, const Timing& tm, SH2Fn step, u32 ret) {
    for (;;) {
        block(ctx, tm, 3);
        polled_call(ctx, tm, step, ret);
        block(ctx, tm, 3);
        // The number of passes has no limit, so the step must reach a non-zero answer by itself.
        if (ctx.r[0] != 0) return;
        branch_poll(ctx, tm);
    }
}

void channel1_reset(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    // The state is idle before the handle is touched, so a failing close
    // still leaves the channel reset.
    block(ctx, tm, 22);
    push(ctx, ctx.pr);
    st32(kCh1Sector, kStreamIdle);
    st32(kCh1Busy, 0);
    st32(kCh1Open, 0);
    st32(kCh1Phase, u32(-1));
    st32(kCh1Write, kCh1Window);
    r[4] = ld32(kCh1Handle);
    polled_call(ctx, tm, f_06062E18, 0x06012BA6);
    block(ctx, tm, 6);
    r[4] = ld32(kCh1Handle);
    // With PR restored first, the close is entered by a jump and returns straight to the caller of
    // the reset.
    ctx.pr = pop(ctx);
    jump(ctx, f_06062840);
}

void f_06012B7C(SH2Context& ctx) {
    enter(ctx, r_06012B7C);
    channel1_reset(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain));
}

void f_06012B56(SH2Context& ctx) {
    enter(ctx, r_06012B56);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 16);
    push(ctx, ctx.pr);
    // Idle here also keeps f_060126CA from taking the channel for one still waiting for its first
    // unit, which it recognises by 0.
    st32(kCh0Unit, kStreamIdle);
    st32(kCh0Rewind, 0);
    st32(kCh0Phase, u32(-1));
    r[4] = ld32(kCh0Handle);
    polled_call(ctx, tm, f_06062E18, 0x06012B70);
    block(ctx, tm, 6);
    r[4] = ld32(kCh0Handle);
    ctx.pr = pop(ctx);
    jump(ctx, f_06062840);
}

void f_0601292C(SH2Context& ctx) {
    enter(ctx, r_0601292C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 9);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    st32(kStreamPollChannel, r[4]);
    r[14] = r[4];
    for (;;) {
        // The handle is read afresh on every pass.
        block(ctx, tm, 6);
        r[13] = handle_of(r[14]);
        r[4] = r[13];
        polled_call(ctx, tm, f_06062EFC, 0x06012950);
        block(ctx, tm, 7);
        // Stored at once because the status read below uses r0 for its own answer; the result is
        // loaded back after it.
        st32(kStreamResult, r[0]);
        r[4] = r[13];
        r[5] = kStreamTransferState;
        r[6] = kStreamBytes;
        polled_call(ctx, tm, f_06062E70, 0x0601295E);
        block(ctx, tm, 6);
        r[0] = ld32(kStreamResult);
        if (r[0] == 0) break;
        block(ctx, tm, 10);
        // These codes mean that the work goes on. With kPollWait set in the argument the loop asks
        // again; without it the code is returned unchanged after a single pass.
        if (transient(r[0]) || r[0] == 1 || r[0] == 2) {
            if ((r[14] & kPollWait) == 0) break;
            branch_poll(ctx, tm);
            continue;
        }
        block(ctx, tm, 3);
        // Whatever else the library answers becomes one value, so settle_wait needs a single
        // comparison to see a failure.
        r[0] = kPollFailed;
        st32(kStreamResult, r[0]);
        break;
    }
    block(ctx, tm, 8);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_060126A0(SH2Context& ctx) {
    enter(ctx, r_060126A0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 7);
    // A new amount starts the count over. When 5 is passed four times after some other value, the
    // first call stores it, the next two raise the count to 1 and 2 and answer 0, and the fourth
    // raises it to 3 and answers 1.
    if (r[4] != ld32(kStallLast)) {
        block(ctx, tm, 6);
        st32(kStallLast, r[4]);
        st32(kStallCount, 0);
        r[0] = 0;
        return rts(ctx);
    }
    block(ctx, tm, 6);
    r[1] = ld32(kStallCount) + 1;
    st32(kStallCount, r[1]);
    r[0] = 0;
    if (i32(r[1]) > i32(kStallRepeats)) {
        // Cleared to 0, so a run of zeros fires again after three more.
        block(ctx, tm, 5);
        st32(kStallLast, 0);
        st32(kStallCount, 0);
        r[0] = 1;
    }
    rts(ctx);
}

void f_060127BC(SH2Context& ctx) {
    enter(ctx, r_060127BC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    const u32 channel = r[4];
    for (;;) {
        block(ctx, tm, 8);
        if (channel != 0) {
            r[4] = ld32(kCh1Handle);
            r[5] = kCh1WindowSectors;
        } else {
            block(ctx, tm, 4);
            // The request covers the whole file: 26 units of 4 sectors ask for 104. The product
            // overwrites MACL, which is why the routine saves it on entry.
            ctx.macl = ld32(kCh0UnitCount) * ld32(kCh0UnitSectors);
            r[4] = ld32(kCh0Handle);
            r[5] = ctx.macl;
        }
        polled_call(ctx, tm, f_06062D44, 0x060127E4);
        block(ctx, tm, 8);
        // Transient answers are asked again without limit, so the routine returns only with 0 for
        // an accepted request or 1 after the whole-file load.
        if (!transient(r[0])) break;
        branch_poll(ctx, tm);
    }
    if (r[0] != 0) {
        load_channel_whole(ctx, tm, channel, 0x06012820);
        r[0] = 1;
    }
    block(ctx, tm, 6);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06012876(SH2Context& ctx) {
    enter(ctx, r_06012876);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, ctx.pr);
    const u32 channel = r[4];
    if (channel != 0) {
        r[4] = ld32(kCh1Handle);
        r[5] = 1;
        r[6] = ld32(kCh1Write);
        r[7] = kSectorBytes;
    } else {
        block(ctx, tm, 6);
        r[4] = ld32(kCh0Handle);
        r[5] = ld32(kCh0UnitSectors);
        r[6] = ld32(kCh0Write);
        // A sector is 2048 bytes, so a unit of 4 sectors gives 8192 here.
        r[7] = r[5] << 11;
    }
    polled_call(ctx, tm, f_06062C66, 0x060128A4);
    block(ctx, tm, 8);
    // Unlike in f_060127BC, a transient answer is not retried here but handed back as 1. The
    // whole-file load below gives the same 1, so r0 alone does not tell the caller which of the
    // two happened; 0 means the request was taken.
    if (transient(r[0])) {
        r[0] = 1;
    } else if (r[0] != 0) {
        load_channel_whole(ctx, tm, channel, 0x060128D8);
        r[0] = 1;
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060126CA(SH2Context& ctx) {
    enter(ctx, r_060126CA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 12);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);

    // Channel 1: a running read-ahead settles, then the window finishes.
    if (ld32(kCh1Busy) != 0 && ld32(kCh1Open) == 1) {
        // Only a failure loads the file whole; a stall goes on to the step just as a settled
        // channel does. The reset inside that load sets kCh1Sector to idle, which lets the test
        // below skip the step.
        if (settle_wait(ctx, tm, 1, 0x060126F0) == Settle::failed) load_channel_whole(ctx, tm, 1, 0x0601270C);
        block(ctx, tm, 5);
        if (ld32(kCh1Sector) != kStreamIdle) run_step_to_end(ctx, tm, f_0601342C, 0x06012728);
    }

    // Channel 0 only when a file was started and its first unit has not come.
    block(ctx, tm, 5);
    if (ld32(kCh0Unit) == 0) {
        // The first unit itself is not waited for: once the read-ahead has settled or stalled, the
        // routine returns with channel 0 as it stands.
        if (settle_wait(ctx, tm, 0, 0x06012744) == Settle::failed) load_channel_whole(ctx, tm, 0, 0x06012760);
    }
    block(ctx, tm, 12);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
