// Blocking use of the stream channels from the main flow: the stream task,
// which streams one file on channel 0 and returns when it has arrived, and
// the settle-and-stop of both channels (or of channel 0 alone).
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/game_state/stream_calls.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_060129A4{module, 0x060129A4, f_060129A4, 217};
Routine r_06012BE4{module, 0x06012BE4, f_06012BE4, 61};
Routine r_06012C5E{module, 0x06012C5E, f_06012C5E, 36};

namespace {
constexpr u32 kTaskSectors = 300;
constexpr u32 kHalfBufferedStart = 0x1000;
constexpr u32 kBlockingStart = 0x100;

bool in_use(u32 handle_field) {
    return ld32(ld32(handle_field) + open_file::kInUse) == 1;
}

// One channel 0 start, its flag word pushed for the call and taken off
// after it; r5-r7 are set from the values given, read before the push.
void start_channel0(SH2Context& ctx, const Timing& tm, u32 flags, u32 name, u32 units, u32 sectors,
                    u32 destination, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push(ctx, flags);
    r[4] = name == 0 ? r[15] : name;
    r[5] = units;
    r[6] = sectors;
    r[7] = destination;
    polled_call(ctx, tm, f_06012D9C, ret);
    block(ctx, tm, 3);
    r[15] += 4;
}
} // namespace

void f_060129A4(SH2Context& ctx) {
    enter(ctx, r_060129A4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // 1. Registers, MACL and the entry r5 and r6 on the stack.
    block(ctx, tm, 22);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 8;
    st32(r[15], r[5]);
    st32(r[15] + 4, r[6]);
    r[8] = r[4];
    r[9] = kStreamTransferState;
    r[11] = kStreamBytes;

    // 2. A running channel 1 window finishes first.
    block(ctx, tm, 6);
    if (ld32(kCh1Busy) != 0 && ld32(kCh1Open) == 1) {
        if (settle_wait(ctx, tm, 1, 0x060129D8) == Settle::failed) load_channel_whole(ctx, tm, 1, 0x060129F4);
        block(ctx, tm, 5);
        if (ld32(kCh1Sector) != kStreamIdle) run_step_to_end(ctx, tm, f_0601342C, 0x06012A10);
    }

    // 3. Channel 0 taken over from the stream that holds it.
    block(ctx, tm, 8);
    r[10] = kStreamResult;
    r[13] = kHalfBufferedStart;
    r[14] = kTaskSectors;
    bool restart = false;
    if (ld32(kCh0Unit) != 0) {
        block(ctx, tm, 4);
        if (ld32(kCh0Unit) != kStreamIdle) run_step_to_end(ctx, tm, f_06012F2E, 0x06012A34);
    } else {
        block(ctx, tm, 3);
        r[12] = kCh0Destination;
        restart = true;
        switch (settle_wait(ctx, tm, 0, 0x06012A48)) {
        case Settle::failed:
            load_channel_whole(ctx, tm, 0, 0x06012A64);
            break;
        case Settle::stalled:
            block(ctx, tm, 8);
            r[11] = ld32(kCh0UnitSectors);
            r[9] = ld32(kCh0UnitCount);
            r[12] = ld32(kCh0Destination);
            polled_call(ctx, tm, f_06012B56, 0x06012A80);
            break;
        case Settle::settled:
            break;
        }
    }

    // 4. The new stream, read ahead until half of it is buffered. The game
    // asks again at once after a refusal, but nothing between two attempts can
    // change the answer (the channel stays busy, the directory the same), so
    // it would ask forever; a refused start loads the file whole instead.
    start_channel0(ctx, tm, r[13], r[8], ld32(r[15]), r[14], ld32(r[15] + 4), 0x06012AA2);
    block(ctx, tm, 3);
    st32(r[10], r[0]);
    if (i32(r[0]) < 0) {
        block(ctx, tm, 4);
        r[4] = r[8];
        r[5] = ld32(r[15] + 4);
        polled_call(ctx, tm, f_060121FC, 0x06012AAC);
    }

    // 5. It runs to its end.
    run_step_to_end(ctx, tm, f_06012F2E, 0x06012AB6);

    // 6. A stream cut off at unit 0 starts again with its own unit size, sector
    // total and destination, in blocking unit reads.
    if (restart) {
        block(ctx, tm, 6);
        ctx.macl = r[9] * r[11];
        r[13] = ctx.macl;
        // The name is the flag word's own address, whose first byte is 0. A
        // refusal is final here too, for the same reason as above.
        start_channel0(ctx, tm, kBlockingStart, 0, r[11], r[13], r[12], 0x06012AD8);
    }

    // 7. Registers back.
    block(ctx, tm, 24);
    r[15] += 8;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void stream_shutdown(SH2Context& ctx, const Timing& tm, bool copied) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[13] = kStreamTransferState;
    r[14] = kStreamBytes;
    if (in_use(kCh0Handle)) {
        settle_wait(ctx, tm, 0, 0x06012BFE);
        polled_call(ctx, tm, f_06012B56, 0x06012C1A);
    }
    block(ctx, tm, 6);
    if (in_use(kCh1Handle)) {
        settle_wait(ctx, tm, 1, 0x06012C2C);
        block(ctx, tm, 6);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        if (copied) return channel1_reset(ctx, tm);
        return jump(ctx, f_06012B7C);
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_06012BE4(SH2Context& ctx) {
    enter(ctx, r_06012BE4);
    stream_shutdown(ctx, timing_at_entry(ctx, ModuleFamily::SaturnMain), false);
}

void f_06012C5E(SH2Context& ctx) {
    enter(ctx, r_06012C5E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[13] = kStreamTransferState;
    r[14] = kStreamBytes;
    if (in_use(kCh0Handle)) {
        settle_wait(ctx, tm, 0, 0x06012C76);
        block(ctx, tm, 6);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        return jump(ctx, f_06012B56);
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_mnk
