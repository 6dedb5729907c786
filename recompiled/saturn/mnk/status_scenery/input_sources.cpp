// The players' input sources: each frame the three pad words of a player come
// from the live pads, are recorded as runs of (word, frames), or are played
// back from the attract demo's recording. The stage set-up points each player
// at the stage's buffer and seeds the random numbers, from the clock for live
// play and from a fixed table otherwise, so a recording replays the same draws.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Keeps a current, previous and newly pressed word for each of two players. Stage set-up points
// each player at a buffer, f_0602200E then primes the words and run length, and f_0602210C
// advances them once per frame; in playback the priming reads through the pointer that set-up
// stored, so this order matters. Records are four bytes: flags, frame count, then the pad word. A
// zero record pointer means that the player's stream has ended, and both recording and playback
// then skip it.
Routine r_06021F52{module, 0x06021F52, f_06021F52, 62};
Routine r_0602200E{module, 0x0602200E, f_0602200E, 127};
Routine r_0602210C{module, 0x0602210C, f_0602210C, 264};

namespace {
using namespace status;

// One mode byte serves both players. kLiveAfterPlayback reads the pads like kLive in the frame
// step, but the seed choice counts it as not live.
enum InputMode : i32 { kLive = 0, kRecording = 1, kPlayback = 2, kLiveAfterPlayback = 3 };

i32 input_mode() {
    return i32(lds8(kInputSourceMode));
}
u32 held_word(u32 p) {
    return kPadState + kPadStateSize * p + pad_word::kHeld;
}
u32 previous_held_word(u32 p) {
    return kPadState + kPadStateSize * p + pad_word::kPrevious;
}

// Playback keeps only the low byte of a record's word, one bit per button.
u32 unpacked(u32 packed) {
    // Bit 0 selects the first entry, so a packed 0x05 gives 0x0400 | 0x0200 = 0x0600. Bits above
    // the low eight are ignored.
    static constexpr u16 kButtons[8] = {0x0400, 0x0100, 0x0200, 0x0800, 0x2000, 0x1000, 0x8000, 0x4000};
    u32 word = 0;
    for (u32 b = 0; b < 8; b++)
        if (packed & (1u << b)) word |= kButtons[b];
    return word;
}

// Writes a run when it ends, not when it starts: the record holds the previous word and the number
// of frames it lasted. The caller must have stored the new current and previous words already, and
// must pass a nonzero address.
void record_step(SH2Context& ctx, const Timing& tm, u32 p, u32 at) {
    const u32 previous = ld16(kInputPrevious + 2 * p);
    // A pause ends the recording for good: the open run is written as the last record and the
    // pointer cleared, so later frames no longer get here.
    if (ld8(kPausePlayer) != 0) {
        block(ctx, tm, 12);
        st8(at, kRecordWritten | kRecordLast);
        st16(at + 2, previous);
        st8(at + 1, ld8(kRecordFrames + p));
        st32(kRecordPointer + 4 * p, 0);
        return;
    }
    block(ctx, tm, 8);
    if (previous == ld16(kInputCurrent + 2 * p)) {
        const u32 frames = (ld8(kRecordFrames + p) + 1) & 0xFF;
        st8(kRecordFrames + p, frames);
        // The count wraps from 255 to 0 after 256 equal frames, and the run is then written with
        // count 0. Playback decrements before testing, so it goes 0, 255, 254 and so on, and also
        // lasts 256 frames.
        if (frames != 0) return;
    }
    block(ctx, tm, 20);
    st8(at, kRecordWritten);
    st16(at + 2, previous);
    st8(at + 1, ld8(kRecordFrames + p));
    const u32 written = ld32(kRecordsWritten + 4 * p) + 1;
    st32(kRecordsWritten + 4 * p, written);
    if (i32(written) >= i32(kLongestRecording)) {
        // At the length limit, the record just written is marked as last, so playback finds an end
        // inside the buffer.
        st8(at, kRecordWritten | kRecordLast);
        st32(kRecordPointer + 4 * p, 0);
    } else {
        st32(kRecordPointer + 4 * p, at + 4);
    }
    // The new word has already been held for this frame, so its run starts at 1.
    st8(kRecordFrames + p, 1);
}
} // namespace

void f_06021F52(SH2Context& ctx) {
    enter(ctx, r_06021F52);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    static constexpr u32 kReturns[2] = {0x06021F8C, 0x06021F8C};
    for (r[14] = 0; r[14] < 2; r[14]++) {
        block(ctx, tm, 16);
        const u32 phase = ld32(kStagePhase);
        // Phases 1 to 6 use rows 0 to 5, and phase 7 shares row 5 with phase 6. Phase 0 must not
        // occur here, as the subtraction would wrap.
        const u32 row = phase == 7 ? 5 : phase - 1;
        r[13] = ld32(kRecordBuffers + 8 * row + 4 * r[14]);
        st32(kRecordPointer + 4 * r[14], r[13]);
        st32(kRecordsWritten + 4 * r[14], 0);
        if (input_mode() == kPlayback) {
            block(ctx, tm, 5);
            r[4] = ld32(kRecordFileNames + 8 * row + 4 * r[14]);
            r[5] = r[13];
            polled_call(ctx, tm, f_060121FC, kReturns[r[14]]);
        }
        if (r[14] == 0) branch_poll(ctx, tm);
    }
    block(ctx, tm, 8);
    if (input_mode() != kLive) {
        // The seed is indexed by the phase itself, so phases 6 and 7 have separate seeds although
        // they share a buffer row.
        r[4] = ld32(kStageSeeds + 4 * (ld32(kStagePhase) & 7));
    } else {
        block(ctx, tm, 14);
        const u32 a = ld32(kSmpcClockReading);
        // The first byte becomes the lowest: bytes 12 34 56 78 in hex give the seed 0x78563412.
        r[4] = ld8(a) | ld8(a + 1) << 8 | ld8(a + 2) << 16 | ld8(a + 3) << 24;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    // With pr and the saved registers already restored, f_0605B918 receives the seed in r4 and
    // returns straight to this routine's caller.
    jump(ctx, f_0605B918);
}

void f_0602200E(SH2Context& ctx) {
    enter(ctx, r_0602200E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 4);
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 6);
        const i32 mode = input_mode();
        if (mode == kLive || mode == kRecording) {
            block(ctx, tm, 14);
            st16(kInputCurrent + 2 * p, ld16(held_word(p)));
            st16(kInputPrevious + 2 * p, ld16(previous_held_word(p)));
            st8(kRecordFrames + p, 1);
        } else if (mode == kPlayback) {
            block(ctx, tm, 14);
            const u32 at = ld32(kRecordPointer + 4 * p);
            st8(kRecordFrames + p, ld8(at + 1));
            const u32 word = ld16(at + 2);
            st16(kInputPrevious + 2 * p, word);
            st16(kInputCurrent + 2 * p, word);
        }
        block(ctx, tm, 4);
        // Clearing the pressed word keeps a button already held at the start from counting as a
        // new press.
        st16(kInputPressed + 2 * p, 0);
        if (p == 0) branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_0602210C(SH2Context& ctx) {
    enter(ctx, r_0602210C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 4);
    for (u32 p = 0; p < 2; p++) {
        block(ctx, tm, 6);
        // The mode is read again for each player. If player 0's stream ends in this call, player 1
        // already takes the live pads in the same frame.
        const i32 mode = input_mode();
        const u32 current_at = kInputCurrent + 2 * p;
        if (mode == kLive || mode == kRecording || mode == kLiveAfterPlayback) {
            block(ctx, tm, 18);
            const u32 previous = ld16(current_at);
            st16(kInputPrevious + 2 * p, previous);
            const u32 current = ld16(held_word(p));
            st16(current_at, current);
            // Keeps bits that are set now and were clear before: previous 0x0400 and current
            // 0x0500 give 0x0100. Released buttons drop out.
            st16(kInputPressed + 2 * p, current & (current ^ previous));
            if (mode == kRecording) {
                const u32 at = ld32(kRecordPointer + 4 * p);
                if (at != 0) record_step(ctx, tm, p, at);
            }
        } else if (mode == kPlayback) {
            block(ctx, tm, 6);
            u32 at = ld32(kRecordPointer + 4 * p);
            if (at != 0) {
                block(ctx, tm, 8);
                // A count of 1 reaches 0 on this frame and moves to the next record; a larger
                // count keeps the current word, so nothing is newly pressed.
                const u32 frames = (ld8(kRecordFrames + p) - 1) & 0xFF;
                st8(kRecordFrames + p, frames);
                const u32 previous = ld16(current_at);
                st16(kInputPrevious + 2 * p, previous);
                if (frames != 0) {
                    block(ctx, tm, 3);
                    st16(kInputPressed + 2 * p, 0);
                } else {
                    block(ctx, tm, 26);
                    at += 4;
                    const u32 current = unpacked(ld8(at + 3));
                    st16(current_at, current);
                    st8(kRecordFrames + p, ld8(at + 1));
                    st16(kInputPressed + 2 * p, current & (current ^ previous));
                    if (ld8(at) & kRecordLast) {
                        // The last record's word is applied for this frame, but its count is never
                        // run down, since the mode changes at once for both players.
                        st8(kInputSourceMode, kLiveAfterPlayback);
                        st32(kRecordPointer + 4 * p, 0);
                    } else {
                        st32(kRecordPointer + 4 * p, at);
                    }
                }
            }
        }
        if (p == 0) branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_mnk
