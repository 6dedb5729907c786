// Background loads through loader objects in object_table slots 7-13: the
// stage event's start of a channel 1 stream, the record of that request, the
// restart of the stage's channel 1 window, and the stage data load on
// channel 0.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Ties channel loads to loader objects: both starts first spawn an object, then ask for the
// stream, and free the object again by clearing its kind when the request is refused. f_06012592
// records an accepted channel 1 request in kCh1Request and f_060125DE replaces it with -1;
// f_060125E6 reads it to decide whether the window is restarted. f_06012652 makes the same kind of
// start for channel 0 through f_0601360E but records no request.
Routine r_06012592{module, 0x06012592, f_06012592, 38};
Routine r_060125DE{module, 0x060125DE, f_060125DE, 4};
Routine r_060125E6{module, 0x060125E6, f_060125E6, 100}; // with the routine at 0x060132B8
Routine r_06012652{module, 0x06012652, f_06012652, 31};

namespace {
bool ch1_in_use() {
    // Two loads: kCh1Handle holds the handle's address, and the in-use word is read from what that
    // address points to.
    return ld32(ld32(kCh1Handle) + open_file::kInUse) == 1;
}

// A loader object spawned in slots 7-13 with the given handler.
void spawn_loader(SH2Context& ctx, const Timing& tm, u32 handler, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    r[4] = handler;
    r[5] = kLoaderFirstSlot;
    r[6] = kLoaderSlots;
    polled_call(ctx, tm, f_06007C38, ret);
}

// The SH-2 routine at 0x060132B8 with r4 = 0, which has no entry of its own:
// re-arm the channel 1 loader object and rewind the file, or load it whole.
void restart_window(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[15] -= 4;
    // The stacked r4 is not read again, but it takes up a word, so both exits add 4 to r15 before
    // popping PR.
    st32(r[15], r[4]);
    r[14] = ld32(kStagePhase);
    const u32 phase = ld32(kCh1Phase);
    bool streamed = false;
    if (ld32(kCh1Open) != 0 && (phase == 0 || phase == 2)) {
        block(ctx, tm, 5);
        r[4] = kCh1LoaderKind;
        r[5] = kLoaderFirstSlot;
        r[6] = kLoaderSlots;
        polled_call(ctx, tm, f_06007EDA, 0x060132E2);
        block(ctx, tm, 3);
        if (r[0] != 0) {
            // Phase 0 again: the object claims the channel in its next frame.
            st8(r[0] + loader_slot::kPhase, 0);
        } else {
            spawn_loader(ctx, tm, gs_entry::kCh1Loader, 0x060132F2);
            block(ctx, tm, 3);
            // With no object to drive the stream, the channel is reset if it is in use and the
            // phase's file is loaded whole. The answer -1 tells this apart from 0 for a re-armed
            // stream and 1 for the whole load further down.
            if (r[0] == 0) {
                block(ctx, tm, 4);
                if (ch1_in_use()) polled_call(ctx, tm, f_06012B7C, 0x06013300);
                block(ctx, tm, 6);
                r[4] = ld32(kCh1FileTable + 4 * r[14]);
                r[5] = kCh1Window;
                polled_call(ctx, tm, f_060121FC, 0x0601330C);
                block(ctx, tm, 12);
                r[0] = u32(-1);
                r[15] += 4;
                ctx.pr = pop(ctx);
                pop_saved(ctx, 11);
                return rts(ctx);
            }
        }
        block(ctx, tm, 4);
        if (ch1_in_use()) {
            block(ctx, tm, 10);
            // The window goes back to its start: no current sector, not busy, and the write
            // position at its first byte. Unlike in channel1_reset, kCh1Open and kCh1Phase are
            // left alone and the handle is not closed, since the same file is read again.
            st32(kCh1Sector, kStreamIdle);
            st32(kCh1Busy, 0);
            st32(kCh1Write, kCh1Window);
            r[4] = ld32(kCh1Handle);
            polled_call(ctx, tm, f_06062E18, 0x06013334);
            block(ctx, tm, 5);
            r[4] = ld32(kCh1Handle);
            r[5] = 0;
            r[6] = 0;
            polled_call(ctx, tm, f_0606285E, 0x06013340);
        }
        r[0] = 0;
        streamed = true;
    }
    if (!streamed) {
        block(ctx, tm, 4);
        if (ch1_in_use()) polled_call(ctx, tm, f_06012B7C, 0x06013356);
        block(ctx, tm, 8);
        // Request 0 takes the file of the current stage phase, any other request the fixed entry.
        // Entries are 4 bytes, so entry 3 is read at kCh1FileTable + 12.
        const u32 entry = ld32(kCh1Request) == 0 ? r[14] : kCh1FixedEntry;
        r[4] = ld32(kCh1FileTable + 4 * entry);
        r[5] = kCh1Window;
        polled_call(ctx, tm, f_060121FC, 0x0601336C);
        r[0] = 1;
    }
    block(ctx, tm, 12);
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}
} // namespace

void f_06012592(SH2Context& ctx) {
    enter(ctx, r_06012592);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    spawn_loader(ctx, tm, gs_entry::kCh1Loader, 0x060125A4);
    block(ctx, tm, 3);
    if (r[0] == 0) {
        r[0] = u32(-1);
    } else {
        block(ctx, tm, 3);
        // The object's address moves to r13 because the two calls below answer in r0, and the
        // refusal path needs it to free the slot.
        r[13] = r[0];
        r[4] = ld32(kStagePhase);
        polled_call(ctx, tm, f_0601250E, 0x060125B0);
        block(ctx, tm, 3);
        r[4] = r[14];
        polled_call(ctx, tm, f_0601311C, 0x060125B8);
        block(ctx, tm, 3);
        // The sign decides. The request is recorded only when the answer is zero or more, so a
        // refusal leaves the former kCh1Request in place.
        if (i32(r[0]) >= 0) {
            block(ctx, tm, 3);
            st32(kCh1Request, r[14]);
            r[0] = 0;
        } else {
            // Freed before its handler has run.
            block(ctx, tm, 3);
            st8(r[13] + loader_slot::kKind, 0);
            r[0] = u32(-1);
        }
    }
    block(ctx, tm, 8);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_060125DE(SH2Context& ctx) {
    enter(ctx, r_060125DE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 5);
    ctx.r[2] = u32(-1);
    // As a signed word this is negative, which makes f_060125E6 return before the restart.
    st32(kCh1Request, ctx.r[2]);
    rts(ctx);
}

void f_060125E6(SH2Context& ctx) {
    enter(ctx, r_060125E6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    push(ctx, ctx.pr);
    r[4] = ld32(kStagePhase);
    polled_call(ctx, tm, f_0601250E, 0x060125EE);
    block(ctx, tm, 6);
    // PR comes off the stack before the test because restart_window saves and restores it itself;
    // its rts then goes straight back to this routine's caller.
    ctx.pr = pop(ctx);
    if (i32(ld32(kCh1Request)) < 0) return rts(ctx);
    r[4] = 0;
    restart_window(ctx, tm);
}

void f_06012652(SH2Context& ctx) {
    enter(ctx, r_06012652);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 4);
    push(ctx, ctx.pr);
    // One word of frame keeps the loader object's address across f_0601360E, whose answer replaces
    // it in r0.
    r[15] -= 4;
    spawn_loader(ctx, tm, gs_entry::kStageDataLoader, 0x06012660);
    block(ctx, tm, 3);
    if (r[0] == 0) {
        r[0] = u32(-1);
    } else {
        block(ctx, tm, 3);
        st32(r[15], r[0]);
        polled_call(ctx, tm, f_0601360E, 0x0601266C);
        block(ctx, tm, 3);
        if (i32(r[0]) >= 0) {
            r[0] = 0;
        } else {
            block(ctx, tm, 4);
            // A refused start frees the object through the address kept on the stack, so no loader
            // is left waiting for a stream that did not begin.
            st8(ld32(r[15]) + loader_slot::kKind, 0);
            r[0] = u32(-1);
        }
    }
    block(ctx, tm, 5);
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
