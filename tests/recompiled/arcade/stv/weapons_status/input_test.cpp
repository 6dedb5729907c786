// The press history with its sequence match, and the players' input sources:
// live, recorded, played back, and the buffers and seeds behind them.
#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

// Each player has a ring of 16 words and an index byte naming the next slot to write. A frame with
// a new press stores the held byte, then compares backwards from the newest entry with the
// zero-terminated sequence. The answer in r0 is the matching player, 0 or 1, or 0xFFFFFFFF.
class PressHistory : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        run(f_0601ED74);
    }
    void sequence(std::initializer_list<u16> words) {
        put_words(kPressSequence, words);
    }
    // One frame: the held bytes of both players, new presses where non-zero.
    u32 frame(u32 held1, u32 held2 = 0, bool press1 = true, bool press2 = false) {
        put8(kPadHeld, held1);
        put8(kPlayer1Pressed, press1 ? held1 : 0);
        put8(kPadHeld + kPadStride, held2);
        put8(kPlayer1Pressed + kPadStride, press2 ? held2 : 0);
        mark_saved();
        run(f_0601EE08);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(PressHistory, clear_empties_both_rings) {
    // The index bytes lie before the rings, so one loop covers both, and 64 bytes are two rings of
    // 16 words. The byte after them is a guard.
    for (u32 a = kPressIndex; a < kPressHistory + 64; a++)
        put8(a, 0x5A);
    put8(kPressHistory + 64, 0x77);
    run(f_0601ED74);
    for (u32 a = kPressIndex; a < kPressHistory + 64; a++)
        EXPECT_EQ(get8(a), 0u) << std::hex << a;
    EXPECT_EQ(get8(kPressHistory + 64), 0x77u);
}

TEST_F(PressHistory, sequence_matches_newest_press_first) {
    sequence({0x10, 0x20, 0x30, 0}); // newest first: pressed 0x30, 0x20, 0x10
    EXPECT_EQ(frame(0x20), 0xFFFFFFFFu);
    EXPECT_EQ(frame(0x10), 0xFFFFFFFFu); // the cleared slot never matches 0x30
    EXPECT_EQ(frame(0x30), 0xFFFFFFFFu);
    EXPECT_EQ(frame(0x20), 0xFFFFFFFFu);
    EXPECT_EQ(frame(0x10), 0u);
    // A frame without a new press reports nothing.
    EXPECT_EQ(frame(0x10, 0, false), 0xFFFFFFFFu);
    // Five presses were stored; the frame without one did not advance the index.
    EXPECT_EQ(get8(kPressIndex), 5u);
    // The held byte is recorded, not the new bits.
    put8(kPadHeld, 0x13);
    put8(kPlayer1Pressed, 0x01);
    run(f_0601EE08);
    // Slot 5, at byte 10, takes the held 0x13 although only bit 0 was new.
    EXPECT_EQ(get16(kPressHistory + 10), 0x13u);
}

// The sequence is as long as the ring, so a match has to visit all 16 slots and step back from
// slot 0 to slot 15.
TEST_F(PressHistory, ring_wraps_and_matches_across_the_wrap) {
    std::vector<u16> words;
    for (u16 i = 0; i < 16; i++)
        words.push_back(0x40 + i);
    for (u32 i = 0; i < 16; i++)
        put16(kPressSequence + 2 * i, words[i]);
    // Five filler presses move the index to 5, so that the next sixteen run over the end of the
    // ring: 5 + 16 = 21, which wraps to 5 again.
    for (u32 k = 0; k < 5; k++)
        frame(0x7F);
    // Sixteen presses ending with the sequence's first word.
    u32 r = 0;
    // The test decrements before the body runs, so the body sees 15 down to 0 and 0x40 is pressed
    // last, as the newest.
    for (u32 i = 16; i-- > 0;)
        r = frame(words[i]);
    EXPECT_EQ(r, 0u);
    EXPECT_EQ(get8(kPressIndex), 5u);
    EXPECT_EQ(get16(kPressHistory + 2 * 4), 0x40u); // newest in slot 4
    // The newest entry still fits the first word, but the one behind it is now 0x40 where the
    // sequence wants 0x41.
    EXPECT_EQ(frame(0x40), 0xFFFFFFFFu);
    // A first word of 0 matches any new press; both players give 1.
    sequence({0});
    EXPECT_EQ(frame(0x01), 0u);
    EXPECT_EQ(frame(0, 0x02, false, true), 1u);
    // Both players match here and the answer is the later one, player 2.
    EXPECT_EQ(frame(0x01, 0x02, true, true), 1u);
    EXPECT_EQ(get8(kPressIndex + 1), 2u);
}

constexpr u32 kBuffer1 = 0x06092000, kBuffer2 = 0x06093000;

// A run is kept as a four-byte record: flags, frame count, input word. Flags of 0x40 mark an
// ordinary record and 0xC0 the last one; a count of 0 stands for 256 frames. Mode 0 is live, 1
// records, 2 plays back, and 3 is where playback ends, with the pads live again. The first-frame
// routine must run before update(), since it sets the run counters that update() continues.
class InputSources : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // The pointer table holds pairs, player 1 then player 2, for six slots. Spacing the
        // buffers 0x100 apart lets a test tell from the address which slot was chosen.
        for (u32 s = 0; s < 6; s++) {
            put32(kRecordBuffers + 8 * s, kBuffer1 + 0x100 * s);
            put32(kRecordBuffers + 8 * s + 4, kBuffer2 + 0x100 * s);
        }
    }
    void mode(u32 m) {
        put8(p_stv::kInputSourceMode, m);
    }
    void pads(u32 held1, u32 held2) {
        put8(kPadHeld, held1);
        put8(kPadHeld + kPadStride, held2);
    }
    void record(u32 at, u32 flags, u32 frames, u32 word) {
        put8(at, flags);
        put8(at + 1, frames);
        put16(at + 2, word);
    }
    void update() {
        mark_saved();
        run(f_0601F086);
        expect_saved();
    }
    u32 current(u32 p) { return get16(kInputCurrent + 2 * p); }
    u32 pressed(u32 p) { return get16(kInputPressed + 2 * p); }
    u32 previous(u32 p) { return get16(kInputPrevious + 2 * p); }
};

// The slot is the stage less one, held to 5, so stages 6 and 7 share the last pair. A non-zero
// mode takes the seed from the table by stage, which makes a recorded run repeatable; mode 0 takes
// the time count, through one service call.
TEST_F(InputSources, stage_start_sets_pointers_and_seed) {
    struct Case {
        u32 phase, mode, slot, seed;
    };
    for (u32 i = 0; i < 8; i++)
        put32(kSeedTable + 4 * i, 0x1000 + i);
    g_time_count = 0xCAFE;
    for (const Case c : {Case{1, 1, 0, 0x1001}, Case{6, 2, 5, 0x1006}, Case{7, 3, 5, 0x1007}, Case{3, 0, 2, 0xCAFE},
                         Case{7, 0x80, 5, 0x1007}}) {
        put32(kCurrentStage, c.phase);
        mode(c.mode);
        // Old counts of 9 show that the stage start resets them.
        put32(kRecordsWritten, 9);
        put32(kRecordsWritten + 4, 9);
        g_service_calls.clear();
        mark_saved();
        run(f_0601EF16);
        expect_saved();
        EXPECT_EQ(get32(kRecordPointer), kBuffer1 + 0x100 * c.slot) << c.phase;
        EXPECT_EQ(get32(kRecordPointer + 4), kBuffer2 + 0x100 * c.slot);
        EXPECT_EQ(get32(kRecordsWritten), 0u);
        EXPECT_EQ(get32(kRecordsWritten + 4), 0u);
        EXPECT_EQ(get32(kRandomSeed), c.seed);
        EXPECT_EQ(g_service_calls.size(), c.mode == 0 ? 1u : 0u);
    }
}

// Modes 0 and 1 take the pads and start a run of 1. Mode 2 loads the word of the first record as
// both current and previous, so nothing looks newly pressed, and copies its count to the run
// counter. Mode 3 clears the pressed words only.
TEST_F(InputSources, first_frame_from_pad_or_first_record) {
    put8(kPadPrevious, 0x05);
    put8(kPadPrevious + kPadStride, 0x06);
    pads(0x81, 0x42);
    put32(kRecordPointer, kBuffer1);
    put32(kRecordPointer + 4, kBuffer2);
    record(kBuffer1, 0x40, 5, 0x1234);
    record(kBuffer2, 0xC0, 0, 0x0022);
    struct Case {
        u32 mode, cur1, prev1, run1, cur2, prev2, run2;
    };
    for (const Case c : {Case{0, 0x81, 0x05, 1, 0x42, 0x06, 1}, Case{1, 0x81, 0x05, 1, 0x42, 0x06, 1},
                         Case{2, 0x1234, 0x1234, 5, 0x22, 0x22, 0}, Case{3, 0xAAAA, 0xBBBB, 9, 0xAAAA, 0xBBBB, 9}}) {
        // Every field is spoiled again before each case; the values left in mode 3 are these.
        for (u32 p = 0; p < 2; p++) {
            put16(kInputCurrent + 2 * p, 0xAAAA);
            put16(kInputPrevious + 2 * p, 0xBBBB);
            put16(kInputPressed + 2 * p, 0xCCCC);
            put8(kRunCounter + p, 9);
        }
        mode(c.mode);
        run(f_0601EFDC);
        EXPECT_EQ(current(0), c.cur1) << c.mode;
        EXPECT_EQ(previous(0), c.prev1);
        EXPECT_EQ(get8(kRunCounter), c.run1);
        EXPECT_EQ(current(1), c.cur2);
        EXPECT_EQ(previous(1), c.prev2);
        EXPECT_EQ(get8(kRunCounter + 1), c.run2);
        EXPECT_EQ(pressed(0), 0u);
        EXPECT_EQ(pressed(1), 0u);
        // Playback reads the first record without stepping past it.
        EXPECT_EQ(get32(kRecordPointer), kBuffer1);
    }
}

// The counter is a byte that is decremented and then tested, so a count of 3 lasts three frames,
// the first one included, and a count of 0 wraps through 255 and lasts 256.
TEST_F(InputSources, playback_holds_each_record_for_its_frames_then_ends) {
    mode(2);
    put32(kRecordPointer, kBuffer1);
    put32(kRecordPointer + 4, kBuffer2);
    record(kBuffer1, 0x40, 3, 0x0011);
    record(kBuffer1 + 4, 0x40, 0, 0x0013); // 256 frames
    record(kBuffer1 + 8, 0xC0, 7, 0x0002);
    record(kBuffer2, 0x40, 255, 0x0100);
    run(f_0601EFDC);
    std::vector<u32> words;
    for (u32 f = 0; f < 3 + 256; f++) {
        words.push_back(current(0));
        // Frame 3 is the first of the second record: 0x13 without the bits of 0x11 leaves 0x02.
        if (f == 3) {
            EXPECT_EQ(pressed(0), 0x02u); // 0x11 to 0x13
            EXPECT_EQ(previous(0), 0x11u);
        } else {
            EXPECT_EQ(pressed(0), 0u) << f;
        }
        update();
    }
    EXPECT_EQ(std::count(words.begin(), words.end(), 0x11u), 3);
    EXPECT_EQ(std::count(words.begin(), words.end(), 0x13u), 256);
    // The last record is loaded: mode 3 from now on, for player 2 at once.
    EXPECT_EQ(current(0), 0x02u);
    EXPECT_EQ(get32(kRecordPointer), 0u);
    EXPECT_EQ(get8(p_stv::kInputSourceMode), 3u);
    pads(0x08, 0x09);
    put16(kInputCurrent + 2, 0x0100);
    mode(2);
    // Player 1 has one frame left before the closing record at +12, while player 2 still has 50.
    put32(kRecordPointer, kBuffer1 + 8);
    put8(kRunCounter, 1);
    put8(kRunCounter + 1, 50);
    put8(kBuffer1 + 12, 0x40);
    put16(kBuffer1 + 14, 0x0004);
    record(kBuffer1 + 12, 0xC0, 1, 0x0004);
    update();
    EXPECT_EQ(current(0), 0x04u);
    // Player 1 is handled first and switches the shared mode to 3, which player 2 then sees. That
    // is why player 2's counter stays at 50.
    EXPECT_EQ(current(1), 0x09u); // player 2 took the pad in the same update
    EXPECT_EQ(pressed(1), 0x09u);
    EXPECT_EQ(get8(kRunCounter + 1), 50u);
    update();
    EXPECT_EQ(current(0), 0x08u);
}

// A record is written when the word changes or the byte counter wraps, not on each frame.
TEST_F(InputSources, recording_writes_runs_with_the_wrap_and_stops) {
    mode(1);
    put32(kRecordPointer, kBuffer1);
    // A pointer of 0 turns recording off for one player; the input itself still follows the pad.
    put32(kRecordPointer + 4, 0); // player 2 records nothing
    pads(0x01, 0x02);
    run(f_0601EFDC);
    // The wrap comes at frame 256 and restarts the counter at 1, leaving 300 - 256 = 44 frames to
    // add: 1 + 44 = 45.
    for (u32 f = 1; f < 300; f++) // 300 frames of 0x01, the first one's included
        update();
    pads(0x04, 0x02);
    update();
    // 256 frames in a record of count 0, then the rest counted again from 1.
    EXPECT_EQ(get8(kBuffer1), 0x40u);
    EXPECT_EQ(get8(kBuffer1 + 1), 0u);
    EXPECT_EQ(get16(kBuffer1 + 2), 0x01u);
    EXPECT_EQ(get8(kBuffer1 + 4), 0x40u);
    EXPECT_EQ(get8(kBuffer1 + 5), 45u); // one more than the 44 frames after the wrap
    EXPECT_EQ(get16(kBuffer1 + 6), 0x01u);
    EXPECT_EQ(get32(kRecordsWritten), 2u);
    EXPECT_EQ(get32(kRecordPointer), kBuffer1 + 8);
    EXPECT_EQ(pressed(0), 0x04u);
    EXPECT_EQ(current(1), 0x02u);
    // A pause closes the recording with the run in progress.
    update();
    put8(kFreezeByte, 1);
    pads(0x10, 0x02);
    update();
    EXPECT_EQ(get8(kBuffer1 + 8), 0xC0u);
    EXPECT_EQ(get8(kBuffer1 + 9), 2u);
    EXPECT_EQ(get16(kBuffer1 + 10), 0x04u);
    // The closing record is written but not counted, so the total stays at 2.
    EXPECT_EQ(get32(kRecordsWritten), 2u);
    EXPECT_EQ(get32(kRecordPointer), 0u);
    EXPECT_EQ(current(0), 0x10u);
    // The 1024th record is the last.
    put8(kFreezeByte, 0);
    // One record short of the limit, with a run of three frames of 0x10 in progress. The change to
    // 0x20 writes that run with the closing flags and clears the pointer, so nothing can be
    // written past 1024 records.
    put32(kRecordPointer, kBuffer2);
    put32(kRecordsWritten, 1023);
    put8(kRunCounter, 3);
    pads(0x20, 0x02);
    update();
    EXPECT_EQ(get8(kBuffer2), 0xC0u);
    EXPECT_EQ(get8(kBuffer2 + 1), 3u);
    EXPECT_EQ(get16(kBuffer2 + 2), 0x10u);
    EXPECT_EQ(get32(kRecordsWritten), 1024u);
    EXPECT_EQ(get32(kRecordPointer), 0u);
    EXPECT_EQ(get8(kRunCounter), 1u);
}

// Mode 4 leaves even the current word alone. Mode 0 then shifts current to previous and reports
// new bits only: 0x03 without the bits of 0x0101 is 0x02.
TEST_F(InputSources, other_modes_change_nothing_and_live_takes_the_pad) {
    pads(0x03, 0x05);
    put16(kInputCurrent, 0x0101);
    put16(kInputCurrent + 2, 0x0005);
    mode(4);
    update();
    EXPECT_EQ(current(0), 0x0101u);
    mode(0);
    put32(kRecordPointer, kBuffer1);
    update();
    EXPECT_EQ(current(0), 0x03u);
    EXPECT_EQ(previous(0), 0x0101u);
    EXPECT_EQ(pressed(0), 0x02u);
    EXPECT_EQ(pressed(1), 0u);
    EXPECT_EQ(get8(kBuffer1), 0u); // live mode records nothing
}

TEST_F(InputSources, start_up_takes_twelve_buffers_and_lays_the_image) {
    constexpr u32 next = 0x0024C000;
    stand_in(kCleared, [](SH2Context& c) {
        g_calls.push_back({kCleared, c.r[4], c.r[5], 0, 0});
        // The call is logged first, so the first request sees a size of 1 and gets 0x0024C000;
        // each later block lies 0x1008 lower, and the twelfth request gets 0.
        c.r[0] = g_calls.size() == 12 ? 0 : 0x0024C000 - 0x1008 * u32(g_calls.size() - 1);
        rts(c);
    });
    mark_saved();
    run(f_0601EEB0);
    expect_saved();
    ASSERT_EQ(g_calls.size(), 12u);
    for (const Call& c : g_calls) {
        // 0x400 elements of 4 bytes hold the 1024 records at which recording stops.
        EXPECT_EQ(c.r4, 0x400u);
        EXPECT_EQ(c.r5, 4u);
    }
    for (u32 i = 0; i < 11; i++)
        EXPECT_EQ(get32(kRecordBuffers + 4 * i), next - 0x1008 * i) << i;
    EXPECT_EQ(get32(kRecordBuffers + 44), 0u); // a failed request is kept as 0
    EXPECT_EQ(ctx.r[4], kRecordedInput + 2 * kRecordPoolSize);
    EXPECT_EQ(ctx.r[5], kRecordPool + kRecordPoolSize);
    EXPECT_EQ(ctx.r[6], 0u);
    EXPECT_EQ(ctx.r[2], 0u);
}

} // namespace
} // namespace stv_test
