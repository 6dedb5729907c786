// The players' input words: from the pads in live play, recorded as runs of
// equal input into the stage slot's buffers, or played back from them in
// demonstration play; the buffers taken at start-up with the recorded input
// laid over them, and the record pointers and seed of each stage start.
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

// Keeps each player's current, previous and newly pressed words, which follow the pads or come
// from a list of 4-byte records. The buffers are taken first, then a stage start sets the record
// pointers, and only then may the first words be loaded, since playback reads through those
// pointers at once. After that each update call counts as one frame. Run counters and pointers
// belong to one player, while the mode is shared; a zero pointer means that player's list is
// finished.
Routine r_0601EEB0{module, 0x0601EEB0, f_0601EEB0, 51};
Routine r_0601EF16{module, 0x0601EF16, f_0601EF16, 99};
Routine r_0601EFDC{module, 0x0601EFDC, f_0601EFDC, 85};
Routine r_0601F086{module, 0x0601F086, f_0601F086, 237};

using namespace weapons;

namespace {
constexpr u32 kSlots = 6;
constexpr u32 kLastSlot = 5;
constexpr u32 kLastPhase = 7;
constexpr u32 kBufferUnits = 0x400, kUnitSize = 4;
constexpr u32 kClosing = input_record::kWritten | input_record::kLast;

enum Mode : i32 { kLive = 0, kRecording = 1, kPlayback = 2, kEnded = 3 };

i32 mode() {
    return i32(lds8(kInputSourceMode));
}
u32 pointer(u32 p) {
    return ld32(kRecordPointer + 4 * p);
}
u32 current(u32 p) {
    return ld16(kInputCurrent + 2 * p);
}
void set_words(u32 p, u32 previous, u32 now) {
    st16(kInputPrevious + 2 * p, previous);
    st16(kInputCurrent + 2 * p, now);
    // Only bits that have just turned on are kept: going from 0x01 to 0x03 gives 0x02, and letting
    // a button go gives nothing.
    st16(kInputPressed + 2 * p, (previous ^ now) & now);
}
void write_record(u32 at, u32 flags, u32 p, u32 word) {
    st8(at + input_record::kFlags, flags);
    st8(at + input_record::kFrames, ld8(kRunCounter + p));
    st16(at + input_record::kInput, word);
}

// The recording step of mode 1 once the words are updated.
void record_run(u32 p, u32 previous, u32 now) {
    const u32 at = pointer(p);
    const u32 run = kRunCounter + p;
    if (ld8(kFreezeByte) != 0) {
        // A freeze closes the list with the run so far, and the zero pointer then stops this
        // player's recording until a stage start sets it again.
        write_record(at, kClosing, p, previous);
        st32(kRecordPointer + 4 * p, 0);
        return;
    }
    if (previous == now) {
        // The counter is a byte: at 255 the next equal frame wraps it to 0 and forces a record out
        // with count 0, which play_run counts down as 256 frames.
        st8(run, ld8(run) + 1);
        if (ld8(run) != 0) return;
    }
    // The record describes the run that has just ended, so it takes the previous word, and must be
    // written before the counter restarts at 1.
    write_record(at, input_record::kWritten, p, previous);
    const u32 written = ld32(kRecordsWritten + 4 * p) + 1;
    st32(kRecordsWritten + 4 * p, written);
    // At the limit the record just written is flagged as the last and the pointer is cleared, so
    // nothing is written beyond it.
    if (i32(written) >= i32(kRecordLimit)) {
        st8(at + input_record::kFlags, ld8(at + input_record::kFlags) | input_record::kLast);
        st32(kRecordPointer + 4 * p, 0);
    } else {
        st32(kRecordPointer + 4 * p, at + 4);
    }
    st8(run, 1);
}

// The playback step of mode 2.
void play_run(u32 p) {
    const u32 run = kRunCounter + p;
    st8(run, ld8(run) - 1);
    const u32 previous = current(p);
    if (ld8(run) != 0) {
        st16(kInputPrevious + 2 * p, previous);
        st16(kInputPressed + 2 * p, 0);
        return;
    }
    const u32 at = pointer(p) + 4;
    st32(kRecordPointer + 4 * p, at);
    st16(kInputPrevious + 2 * p, previous);
    const u32 now = ld16(at + input_record::kInput);
    st16(kInputCurrent + 2 * p, now);
    st8(run, ld8(at + input_record::kFrames));
    st16(kInputPressed + 2 * p, (previous ^ now) & now);
    // The last record's word serves for this frame only: its frame count is not played out,
    // because the shared mode now sends both players to the pads.
    if (ld8(at + input_record::kFlags) & input_record::kLast) {
        st32(kRecordPointer + 4 * p, 0);
        st8(kInputSourceMode, kEnded);
    }
}
} // namespace

void f_0601EEB0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601EEB0);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    for (u32 s = 0; s < kSlots; s++) {
        for (u32 p = 0; p < 2; p++) {
            const u32 block = call2(ctx, tm, f_0605EDC8, kBufferUnits, kUnitSize, 0x0601EECE);
            st32(kRecordBuffers + 8 * s + 4 * p, block);
            branch_poll(ctx, tm);
        }
        branch_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    // The tail jump into the word-to-byte copy, run here.
    r[4] = kRecordedInput;
    r[5] = kRecordPool;
    r[6] = kRecordPoolSize;
    r[2] = 0;
    for (;;) {
        r[3] = lds16(r[4]);
        r[4] += 2;
        // Only the low byte of each 16-bit source word is stored. The size counts bytes written
        // and is tested after the decrement, so it must not be zero.
        st8(r[5], r[3]);
        r[5] += 1;
        if (--r[6] == 0) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_0601EF16(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601EF16);
    u32* r = ctx.r;
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    u32 phase = 0, slot = 0;
    for (u32 p = 0; p < 2; p++) {
        phase = ld32(kCurrentStage);
        // Stages 1 to 6 use slots 0 to 5, and stage 7 shares slot 5 with stage 6.
        slot = phase == kLastPhase ? kLastSlot : phase - 1;
        st32(kRecordPointer + 4 * p, ld32(kRecordBuffers + 8 * slot + 4 * p));
        st32(kRecordsWritten + 4 * p, 0);
        branch_poll(ctx, tm);
    }
    if (mode() != kLive) {
        // Recording and playback take the same fixed seed for a stage, so that the recorded input
        // meets the same random sequence; live play is seeded from the time count.
        r[4] = ld32(kSeedTable + 4 * (phase & 7));
    } else {
        r[4] = 8;
        r[5] = slot;
        r[6] = kRecordsWritten + 4;
        r[7] = 0;
        polled_via(ctx, tm, ld32(service::kTimeCount), 0x0601EFAA);
        r[4] = r[0];
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    // The tail jump into the seed store, run here.
    st32(kRandomSeed, r[4]);
    rts(ctx);
}

void f_0601EFDC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601EFDC);
    for (u32 p = 0; p < 2; p++) {
        const i32 m = mode();
        if (m == kLive || m == kRecording) {
            st16(kInputCurrent + 2 * p, ld8(kPadHeld + kPadStride * p));
            st16(kInputPrevious + 2 * p, ld8(kPadPrevious + kPadStride * p));
            st8(kRunCounter + p, 1);
        } else if (m == kPlayback) {
            const u32 at = pointer(p);
            st8(kRunCounter + p, ld8(at + input_record::kFrames));
            const u32 word = ld16(at + input_record::kInput);
            st16(kInputCurrent + 2 * p, word);
            // Previous starts equal to current, so a button already held is not seen as a new
            // press. The pointer stays on this record because play_run steps forward before it
            // loads.
            st16(kInputPrevious + 2 * p, word);
        }
        st16(kInputPressed + 2 * p, 0);
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

void f_0601F086(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601F086);
    push_saved(ctx, 12);
    for (u32 p = 0; p < 2; p++) {
        // The mode is read again for each player because play_run can end playback on player 0's
        // last record; player 1 then takes its pad in the same pass.
        const i32 m = mode();
        if (m == kLive || m == kRecording || m == kEnded) {
            const u32 previous = current(p);
            const u32 now = ld8(kPadHeld + kPadStride * p);
            set_words(p, previous, now);
            if (m == kRecording && pointer(p) != 0) record_run(p, previous, now);
        } else if (m == kPlayback && pointer(p) != 0) {
            play_run(p);
        }
        branch_poll(ctx, tm);
    }
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
