// The start of stream channel 0, the buffer stream: a named file read ahead
// into the CD block's buffer and then moved into the caller's buffer a unit at
// a time by the channel's step; and the handler of the stage data loader
// object that steps it once a frame.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06012D9C{module, 0x06012D9C, f_06012D9C, 146};
Routine r_060136B0{module, 0x060136B0, f_060136B0, 30};

namespace {
constexpr u32 kChannelBusy = u32(-100);
constexpr u32 kStartFailed = 0xFF;
constexpr u32 kTransferMode = 3;
namespace flag {
constexpr u32 kRewind = 0x0001;
constexpr u32 kRequestFirst = 0x0010;
constexpr u32 kBlocking = 0x0100;
constexpr u32 kHalfBuffered = 0x1000;
} // namespace flag
} // namespace

void f_06012D9C(SH2Context& ctx) {
    enter(ctx, r_06012D9C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // 1. One buffer stream at a time.
    block(ctx, tm, 6);
    if (ld32(kCh0Unit) != kStreamIdle) {
        r[0] = kChannelBusy;
        return rts(ctx);
    }
    block(ctx, tm, 10);
    const u32 flags = ld32(r[15]);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = flags;
    r[13] = r[5]; // sectors per unit
    r[12] = r[6]; // sectors in all
    r[11] = r[7]; // buffer

    // 2. The name looked up in the current directory.
    st32(kCh0FileName, r[4]);
    polled_call(ctx, tm, f_060625F8, 0x06012DC2);
    block(ctx, tm, 4);
    st32(kStreamResult, r[0]);
    if (i32(r[0]) < 0) {
        block(ctx, tm, 10);
        ctx.pr = pop(ctx);
        pop_saved(ctx, 11);
        return rts(ctx);
    }

    // 3-4. Open from here on: buffer, position, unit count and size.
    block(ctx, tm, 10);
    st32(kCh0Destination, r[11]);
    st32(kCh0Write, r[11]);
    st32(kCh0Unit, 0);
    r[1] = r[12];
    r[0] = r[13];
    polled_call(ctx, tm, f_06056594, 0x06012DE0);
    block(ctx, tm, 5);
    st32(kCh0UnitCount, r[0]);
    st32(kCh0UnitSectors, r[13]);

    // 5. A file kept open by the last stream is closed first.
    block(ctx, tm, 3);
    if (ld32(kCh0Rewind) != 0) {
        block(ctx, tm, 3);
        r[4] = ld32(kCh0Handle);
        polled_call(ctx, tm, f_06062E18, 0x06012DF4);
        block(ctx, tm, 3);
        r[4] = ld32(kCh0Handle);
        polled_call(ctx, tm, f_06062840, 0x06012DFC);
    }

    // 6-7. The file opened and set up; the setters' answers are not looked at.
    block(ctx, tm, 3);
    r[4] = ld32(kStreamResult);
    polled_call(ctx, tm, f_06062796, 0x06012E06);
    block(ctx, tm, 4);
    st32(kCh0Handle, r[0]);
    r[4] = r[0];
    r[5] = kTransferMode;
    polled_call(ctx, tm, f_0606309A, 0x06012E12);
    block(ctx, tm, 4);
    r[4] = ld32(kCh0Handle);
    r[5] = r[13];
    polled_call(ctx, tm, f_0606316A, 0x06012E1C);
    block(ctx, tm, 6);
    r[5] = r[14] & flag::kRewind;
    st32(kCh0Rewind, r[5]);
    r[4] = ld32(kCh0Handle);
    polled_call(ctx, tm, f_06063032, 0x06012E2C);

    // 8. The whole stream asked for; a failure has loaded the file whole.
    block(ctx, tm, 3);
    r[4] = 0;
    polled_call(ctx, tm, f_060127BC, 0x06012E34);
    block(ctx, tm, 3);
    bool abandon = false;
    if (r[0] != 0) {
        r[0] = kStartFailed;
    } else {
        // 9. The first state by the flags, 0x1000 first.
        block(ctx, tm, 6);
        u32 phase;
        bool poll = true;
        if (r[14] & flag::kHalfBuffered) {
            phase = 3;
        } else if (r[14] & flag::kBlocking) {
            phase = 0;
        } else if (r[14] & flag::kRequestFirst) {
            phase = 2;
            poll = false;
        } else {
            phase = 1;
        }
        if (poll) {
            block(ctx, tm, 3);
            r[4] = 0;
            polled_call(ctx, tm, f_0601292C, 0x06012E60);
            block(ctx, tm, 3);
            abandon = r[0] == kPollFailed;
        }
        if (!abandon) {
            block(ctx, tm, 5);
            st32(kCh0Phase, phase);
            r[0] = ld32(kStreamResult);
        }
    }
    if (abandon) {
        // 10. Streaming given up: the whole file into the buffer.
        polled_call(ctx, tm, f_06012B56, 0x06012EE6);
        block(ctx, tm, 5);
        r[4] = ld32(kCh0FileName);
        r[5] = ld32(kCh0Destination);
        polled_call(ctx, tm, f_060121FC, 0x06012EF0);
        r[0] = kStartFailed;
    }
    block(ctx, tm, 10);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

void f_060136B0(SH2Context& ctx) {
    enter(ctx, r_060136B0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 7);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[0] = ld8(r[14] + loader_slot::kPhase);
    if (r[0] == 0) {
        // The first frame only clears the scratch bytes and moves on.
        block(ctx, tm, 8);
        st8(r[14] + loader_slot::kScratch0, 0);
        st8(r[14] + loader_slot::kScratch1, 0);
        st8(r[14] + loader_slot::kPhase, r[0] + 1);
    } else if (r[0] == 1) {
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_06012F2E, 0x060136E2);
        block(ctx, tm, 3);
        if (r[0] != 0) {
            block(ctx, tm, 6);
            st32(kCh0StageDone, 1);
            st8(r[14] + loader_slot::kKind, 0);
        }
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
