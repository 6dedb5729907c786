// The button history: what a frame records, where the ring wraps, and which
// pads the sequence test reports.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Feeds pad words to the button recorder one frame at a time and checks the rings, the write
// positions and the returned pad number. sequence() installs the wanted combination, frame()
// writes both pads and calls the recorder, and entry() and position() read what it stored. History
// carries over from one frame() to the next within a test, so the order of the calls is part of
// what is tested.
constexpr u32 kPad[2] = {0x06073534, 0x0607353E};

class ButtonHistory : public WeaponsTest {
  protected:
    void sequence(std::initializer_list<u16> words) {
        // All 16 words are cleared first, so a shorter sequence is followed by a zero that ends it
        // and nothing of a longer one remains.
        for (u32 i = 0; i < 16; i++)
            put16(kButtonSequenceTable + 2 * i, 0);
        put_words(kButtonSequenceTable, words);
    }
    // One frame: the pads' held and newly pressed words, then the recording.
    u32 frame(u16 held0, u16 pressed0, u16 held1 = 0, u16 pressed1 = 0) {
        put16(kPad[0], held0);
        put16(kPad[0] + 2, pressed0);
        put16(kPad[1], held1);
        put16(kPad[1] + 2, pressed1);
        ctx.pr = kReturn;
        // Marks r8 to r14, which the routine must hand back unchanged, as it must the stack
        // pointer.
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x900 + i;
        f_06021EC8(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x900u + i);
        return ctx.r[0];
    }
    static u32 entry(u32 pad, u32 i) { return get16(kButtonRings + 32 * pad + 2 * i); }
    static u32 position(u32 pad) { return get8(kButtonPositions + pad); }
};

TEST_F(ButtonHistory, clearing_zeroes_both_positions_and_rings) {
    // 66 bytes are two position bytes and two rings of 16 halfwords; the marked byte after them
    // must survive.
    for (u32 a = kButtonPositions; a < kButtonPositions + 66; a++)
        put_bytes(a, {0xAB});
    put_bytes(kButtonPositions + 66, {0xCD});
    ctx.pr = kReturn;
    f_06021E34(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    for (u32 a = kButtonPositions; a < kButtonPositions + 66; a++)
        EXPECT_EQ(get8(a), 0u) << std::hex << a;
    EXPECT_EQ(get8(kButtonPositions + 66), 0xCDu);
}

TEST_F(ButtonHistory, only_frames_with_a_new_press_record_the_held_combination) {
    sequence({0x9999});
    EXPECT_EQ(frame(0x0400, 0), u32(-1));
    EXPECT_EQ(position(0), 0u) << "held only: nothing recorded";
    EXPECT_EQ(frame(0x0500, 0x0100), u32(-1));
    EXPECT_EQ(entry(0, 0), 0x0500u) << "the whole combination held";
    EXPECT_EQ(position(0), 1u);
    EXPECT_EQ(position(1), 0u);
}

TEST_F(ButtonHistory, sequence_matches_the_newest_entries_newest_first) {
    // The table lists the newest press first, so the presses below come in the reverse order:
    // 0x1000, 0x0400, 0x0100.
    sequence({0x0100, 0x0400, 0x1000});
    EXPECT_EQ(frame(0x1000, 0x1000), u32(-1));
    EXPECT_EQ(frame(0x0400, 0x0400), u32(-1));
    EXPECT_EQ(frame(0x0100, 0x0100), 0u);
    EXPECT_EQ(frame(0x0100, 0x0100), u32(-1)) << "one more press no longer matches";
    // With a fourth entry wanted but three presses made since clearing, the comparison reaches a
    // zeroed ring entry, which must count as a mismatch.
    sequence({0x0100, 0x0400, 0x1000, 0x0800});
    f_06021E34(ctx);
    for (u16 w : {0x1000, 0x0400, 0x0100})
        EXPECT_EQ(frame(w, w), u32(-1)) << "a cleared entry never matches";
    sequence({});
    EXPECT_EQ(frame(0x0800, 0x0800), 0u) << "an empty sequence reports every press";
    EXPECT_EQ(frame(0, 0), u32(-1)) << "no press, no test";
}

TEST_F(ButtonHistory, both_pads_completing_in_one_frame_report_the_second) {
    sequence({0x0200});
    // Pad 1 overrides pad 0 in the single return value; the next two lines show that either pad
    // alone is reported by its own number.
    EXPECT_EQ(frame(0x0200, 0x0200, 0x0200, 0x0200), 1u);
    EXPECT_EQ(frame(0x0200, 0x0200, 0, 0), 0u);
    EXPECT_EQ(frame(0, 0, 0x0200, 0x0200), 1u);
}

TEST_F(ButtonHistory, the_ring_wraps_from_fifteen_to_zero) {
    sequence({0x0020, 0x0010});
    // Starting at 15 puts the first press in the last entry and the second in entry 0, so the
    // match has to step back from 0 to 15.
    put_bytes(kButtonPositions, {15});
    EXPECT_EQ(frame(0x0010, 0x0010), u32(-1));
    EXPECT_EQ(entry(0, 15), 0x0010u);
    EXPECT_EQ(position(0), 0u);
    EXPECT_EQ(frame(0x0020, 0x0020), 0u) << "the entry before 0 is 15";
    EXPECT_EQ(entry(0, 0), 0x0020u);
    put_bytes(kButtonPositions + 1, {0x20});
    EXPECT_EQ(frame(0, 0, 0x0001, 0x0001), u32(-1));
    EXPECT_EQ(position(1), 0u) << "any position past 15 restarts at 0";
}

TEST_F(ButtonHistory, the_empty_routine_only_returns) {
    ctx.pr = kReturn;
    ctx.r[0] = 0x1234;
    f_06021F4E(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ctx.r[0], 0x1234u);
}

} // namespace
