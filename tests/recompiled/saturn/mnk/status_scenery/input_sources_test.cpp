// The players' input sources: the stage set-up's buffers, files and seed, the
// priming before play, and the per-frame step from the pads, from a playback
// and into a recording.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// The disc file library under the whole-file loader.
constexpr u32 kFindFile = 0x060625F8;
constexpr u32 kReadFile = 0x06062AC6;
constexpr u32 kSetSeed = 0x0605B918;
constexpr u32 kHeld[2] = {0x06073534, 0x0607353E};
constexpr u32 kPrevHeld[2] = {0x0607353A, 0x06073544};
constexpr u32 kBuffer[2] = {0x06060000, 0x06064000};

class InputSources : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        stub<kFindFile>([](SH2Context& c) { c.r[0] = 7; });
        stub<kReadFile>([](SH2Context& c) { c.r[0] = 64; });
        stub<kSetSeed>();
        for (u32 k = 0; k < 6; k++)
            for (u32 p = 0; p < 2; p++) {
                put32(kRecordBuffers + 8 * k + 4 * p, 0x06061000 + 0x100 * k + 0x10 * p);
                put32(kRecordFileNames + 8 * k + 4 * p, 0x06062000 + 0x100 * k + 0x10 * p);
            }
        for (u32 n = 0; n < 8; n++)
            put32(kStageSeeds + 4 * n, 0x5EED0000 + n);
    }
    static void mode(u32 m) { put_bytes(kInputSourceMode, {u8(m)}); }
    static u32 word(u32 base, u32 p) { return get16(base + 2 * p); }
    static u32 frames(u32 p) { return get8(kRecordFrames + p); }
    static u32 pointer(u32 p) { return get32(kRecordPointer + 4 * p); }
    static void record(u32 at, u8 flags, u8 count, u16 w) {
        put_bytes(at, {flags, count});
        put16(at + 2, w);
    }
    void play_frame(u16 held0 = 0, u16 held1 = 0) {
        put16(kHeld[0], held0);
        put16(kHeld[1], held1);
        run(f_0602210C);
    }
    // Playback from the buffers, primed as the dispatcher primes it.
    void start_playback() {
        mode(2);
        put32(kRecordPointer, kBuffer[0]);
        put32(kRecordPointer + 4, kBuffer[1]);
        run(f_0602200E);
    }
};

TEST_F(InputSources, set_up_takes_the_phase_row_loads_files_in_playback_and_seeds) {
    put32(0x060D9B94, 0x06063000);
    put_bytes(0x06063000, {0x11, 0x22, 0x33, 0xF4});
    struct Case {
        u32 phase, mode;
        u32 row;
        bool loads;
        u32 seed;
    } cases[] = {
        {1, 0, 0, false, 0xF4332211}, // live: the clock bytes as a little-endian long
        {3, 1, 2, false, 0x5EED0003}, {6, 2, 5, true, 0x5EED0006},
        {7, 2, 5, true, 0x5EED0007}, // phases 6 and 7 share a row, not a seed
        {7, 3, 5, false, 0x5EED0007},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase * 10 + k.mode);
        g_calls.clear();
        put32(p_mnk::kStagePhase, k.phase);
        mode(k.mode);
        put32(kRecordsWritten, 9);
        put32(kRecordsWritten + 4, 9);
        put16(kInputCurrent, 0x1234);
        run(f_06021F52);
        std::vector<u32> want;
        for (u32 p = 0; p < 2; p++) {
            EXPECT_EQ(pointer(p), 0x06061000 + 0x100 * k.row + 0x10 * p);
            EXPECT_EQ(get32(kRecordsWritten + 4 * p), 0u);
            if (k.loads) want.insert(want.end(), {kFindFile, kReadFile});
        }
        want.push_back(kSetSeed);
        EXPECT_EQ(called(), want);
        if (k.loads) {
            for (u32 p = 0; p < 2; p++) {
                EXPECT_EQ(g_calls[2 * p].r4, 0x06062000 + 0x100 * k.row + 0x10 * p) << "the player's file";
                EXPECT_EQ(g_calls[2 * p + 1].r6, 0x06061000 + 0x100 * k.row + 0x10 * p) << "into its buffer";
            }
        }
        EXPECT_EQ(g_calls.back().r4, k.seed);
        EXPECT_EQ(word(kInputCurrent, 0), 0x1234u) << "the words are not touched";
        EXPECT_EQ(get8(kInputSourceMode), k.mode);
    }
}

TEST_F(InputSources, priming_takes_the_pads_or_the_first_record_unconverted) {
    for (u32 p = 0; p < 2; p++) {
        put16(kHeld[p], 0x8400 + p);
        put16(kPrevHeld[p], 0x0100 + p);
        put16(kInputPressed + 2 * p, 0xFFFF);
    }
    for (u32 m : {0u, 1u}) {
        mode(m);
        run(f_0602200E);
        for (u32 p = 0; p < 2; p++) {
            EXPECT_EQ(word(kInputCurrent, p), 0x8400 + p);
            EXPECT_EQ(word(kInputPrevious, p), 0x0100 + p);
            EXPECT_EQ(word(kInputPressed, p), 0u);
            EXPECT_EQ(frames(p), 1u);
        }
    }
    record(kBuffer[0], 0x40, 7, 0xAB01);
    record(kBuffer[1], 0x80, 0, 0x00FF);
    start_playback();
    EXPECT_EQ(word(kInputCurrent, 0), 0xAB01u) << "high byte included";
    EXPECT_EQ(word(kInputPrevious, 0), 0xAB01u);
    EXPECT_EQ(frames(0), 7u);
    EXPECT_EQ(word(kInputCurrent, 1), 0x00FFu);
    EXPECT_EQ(pointer(0), kBuffer[0]) << "not moved";
    mode(3);
    put16(kInputPressed, 0x55);
    put16(kInputCurrent, 0x77);
    run(f_0602200E);
    EXPECT_EQ(word(kInputPressed, 0), 0u);
    EXPECT_EQ(word(kInputCurrent, 0), 0x77u) << "mode 3 only clears the newly pressed words";
}

TEST_F(InputSources, live_frames_give_each_press_once) {
    for (u32 m : {0u, 1u, 3u}) {
        SCOPED_TRACE(m);
        mode(m);
        put32(kRecordPointer, 0);
        put32(kRecordPointer + 4, 0);
        put16(kInputCurrent, 0);
        put16(kInputCurrent + 2, 0);
        play_frame(0x0400, 0x8000);
        EXPECT_EQ(word(kInputPressed, 0), 0x0400u);
        EXPECT_EQ(word(kInputPressed, 1), 0x8000u);
        play_frame(0x0500, 0x8000);
        EXPECT_EQ(word(kInputPressed, 0), 0x0100u) << "only the bit clear before";
        EXPECT_EQ(word(kInputPrevious, 0), 0x0400u);
        EXPECT_EQ(word(kInputCurrent, 0), 0x0500u);
        EXPECT_EQ(word(kInputPressed, 1), 0u) << "held, not pressed again";
    }
    mode(9);
    put16(kInputCurrent, 0x1111);
    play_frame(0x2222, 0x2222);
    EXPECT_EQ(word(kInputCurrent, 0), 0x1111u) << "an unknown mode leaves the words";
}

TEST_F(InputSources, playback_holds_each_record_for_its_count_and_ends_at_the_last) {
    // Player 0: first record count 2, then count 1 with the packed A + Right
    // bits, then a high-byte-only word, then the last record. Player 1: count 0
    // (256 frames) all along.
    record(kBuffer[0], 0x40, 2, 0x0001);
    record(kBuffer[0] + 4, 0x40, 1, 0xFF41);
    record(kBuffer[0] + 8, 0x40, 3, 0x7F00);
    record(kBuffer[0] + 12, 0xC0, 5, 0x0080);
    record(kBuffer[1], 0x40, 0, 0x0008);
    record(kBuffer[1] + 4, 0x40, 9, 0x0002);
    start_playback();
    struct Step {
        u32 current, pressed, frames;
        u32 mode;
    } steps[] = {
        {0x0001, 0, 1, 2},      // the first record's word stays, nothing pressed
        {0x8400, 0x8400, 1, 2}, // count 1: one frame, A and Right
        {0x0000, 0, 3, 2},      // high byte only: nothing
        {0x0000, 0, 2, 2},      {0x0000, 0, 1, 2},
        {0x4000, 0x4000, 5, 3}, // the last record: Left, and the mode changes
    };
    for (const Step& s : steps) {
        play_frame(0x0F0F, 0x0200);
        EXPECT_EQ(word(kInputCurrent, 0), s.current);
        EXPECT_EQ(word(kInputPressed, 0), s.pressed);
        EXPECT_EQ(frames(0), s.frames);
        EXPECT_EQ(get8(kInputSourceMode), s.mode);
    }
    EXPECT_EQ(pointer(0), 0u);
    EXPECT_EQ(word(kInputCurrent, 1), 0x0200u) << "the second player follows the pads in that same frame";
    EXPECT_EQ(word(kInputPressed, 1), 0x0200u & ~0x0008u);
}

TEST_F(InputSources, playback_count_zero_lasts_256_frames_and_a_null_pointer_freezes) {
    record(kBuffer[0], 0x40, 1, 0x0000);
    record(kBuffer[0] + 4, 0x40, 0, 0x0002);
    record(kBuffer[0] + 8, 0x80, 1, 0x0004);
    record(kBuffer[1], 0x40, 1, 0x0000);
    put32(kRecordPointer + 4, kBuffer[1]);
    mode(2);
    put32(kRecordPointer, kBuffer[0]);
    run(f_0602200E);
    put32(kRecordPointer + 4, 0);
    put16(kInputCurrent + 2, 0x4321);
    play_frame();
    EXPECT_EQ(word(kInputCurrent, 0), 0x0100u) << "a first record of count 1 is left at once";
    EXPECT_EQ(frames(0), 0u);
    for (int f = 0; f < 255; f++)
        play_frame();
    EXPECT_EQ(word(kInputCurrent, 0), 0x0100u);
    EXPECT_EQ(frames(0), 1u);
    EXPECT_EQ(word(kInputCurrent, 1), 0x4321u) << "no pointer: the player's words stay";
    play_frame();
    EXPECT_EQ(word(kInputCurrent, 0), 0x0200u) << "after 256 frames";
}

TEST_F(InputSources, recording_writes_runs_of_words_and_ends_at_1024_or_a_pause) {
    mode(1);
    put32(kRecordPointer, kBuffer[0]);
    put32(kRecordPointer + 4, kBuffer[1]);
    put16(kInputCurrent, 0);
    put16(kInputCurrent + 2, 0);
    put_bytes(kRecordFrames, {1, 1});
    // Player 0 holds 0x0400 for 300 frames; the first frame ends the run of 0.
    for (int f = 0; f < 300; f++)
        play_frame(0x0400, 0);
    play_frame(0x0800, 0);
    EXPECT_EQ(get32(kBuffer[0]), 0x40010000u) << "the run of 0, one frame";
    EXPECT_EQ(get32(kBuffer[0] + 4), 0x40000400u) << "256 frames of 0x0400";
    EXPECT_EQ(get32(kBuffer[0] + 8), 0x402D0400u) << "then the other 45";
    EXPECT_EQ(pointer(0), kBuffer[0] + 12);
    EXPECT_EQ(get32(kRecordsWritten), 3u);
    EXPECT_EQ(frames(0), 1u);
    // A pause ends both recordings with the word in progress and its count.
    play_frame(0x0800, 0);
    put_bytes(kPausePlayer, {2});
    play_frame(0x0800, 0);
    EXPECT_EQ(get32(kBuffer[0] + 12), 0xC0020800u) << "the pause frame itself is not counted";
    EXPECT_EQ(pointer(0), 0u);
    EXPECT_EQ(get32(kRecordsWritten), 3u);
    EXPECT_EQ(pointer(1), 0u);
    EXPECT_EQ(get8(kBuffer[1]), 0x40u) << "the second player's 256 frames of 0";
    EXPECT_EQ(get8(kBuffer[1] + 4), 0xC0u) << "and the rest of its run of 0";
    put_bytes(kPausePlayer, {0});
    // The 1024th record is flagged last; the other player goes on.
    put32(kRecordPointer, kBuffer[0]);
    put32(kRecordPointer + 4, kBuffer[1]);
    put32(kRecordsWritten, 1022);
    put32(kRecordsWritten + 4, 0);
    play_frame(0x0001, 0x0001);
    play_frame(0x0002, 0x0002);
    EXPECT_EQ(get8(kBuffer[0]), 0x40u);
    EXPECT_EQ(get8(kBuffer[0] + 4), 0xC0u) << "the 1024th";
    EXPECT_EQ(get32(kRecordsWritten), 1024u);
    EXPECT_EQ(pointer(0), 0u);
    EXPECT_EQ(pointer(1), kBuffer[1] + 8);
}

} // namespace
