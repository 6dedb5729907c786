// The mode-4 screen's countdown: the values shown and the ticks through the
// turn from counting down to counting up, the minus mark, both layouts'
// print calls, and the silenced ticks.
#include "tests/recompiled/saturn/stg_e/mode4_screen_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kTable = 0x06071D70;

class CountdownTest : public Mode4Test {
  protected:
    void SetUp() override {
        Mode4Test::SetUp();
        put32(0x060EFAC8, 0x060C970C);
        put32(0x060EFACC, 0x060C984C);
        // Each of the 60 entries is 100 plus its own index, so a printed fraction tells which
        // entry was read: 156 means entry 56.
        for (u32 f = 0; f < 60; f++)
            put_bytes(kTable + f, {u8(100 + f)});
        put32(0x060E9B94, 0x00050006); // block start: column 5, row 6
        put32(0x060E9B98, 0x00140007); // glyph start: column 20, row 7
        // This bit lets the countdown run; the last test clears it and the count stands still.
        put32(kCues, 2);
        put32(kInputMode, 1);
        // Starts at -3 with no frames left, so the very first turn shows -3 with entry 0 and then
        // moves on to -2 with 59 frames.
        put32(kCount, 0xFFFFFFFD);
        put32(kFrames, 0);
    }
    // The cursor (column, row) that each call to a printer was handed.
    template <u32 A> void watch_cursor() {
        stand_in(
            A, +[](SH2Context& x) {
                log().push_back({A, x.r[4], x.r[5], x.r[6], x.r[7], get32(x.r[15])});
                log().push_back({A | 1, get32(x.r[4]), 0, 0, 0, 0});
                rts(x);
            });
    }
    std::vector<u32> cursors(u32 printer) const {
        std::vector<u32> out;
        for (const Call& c : calls_to(printer | 1))
            out.push_back(c.r4);
        return out;
    }
    // The fraction and whole values of one turn's number prints.
    std::pair<u32, u32> shown(u32 printer) const {
        const auto prints = calls_to(printer);
        if (printer == kGlyphNumber) return {prints.at(0).r7, prints.at(1).r7};
        return {prints.at(0).extra, prints.at(1).extra};
    }
};

// While the count is below zero, the entry read is the number of frames left. Past zero it is 59
// less the frames, and the whole shown is the count less 1, so the fraction climbs. Turn 181 shows
// 0 with entry 0; turn 182 goes straight to entry 1, so that pair is not shown again, and prints
// the mark once.
TEST_F(CountdownTest, counts_down_to_zero_then_up_without_showing_zero_twice) {
    struct Case {
        u32 turn;            // countdown turn, from 1
        u32 whole, fraction; // whole as passed: the count itself while counting down
        // Both sounds come when the frame count is 0, as on turns 1, 61 and 240. Turn 5 has 56
        // frames left and gets sound 4 alone.
        std::vector<u32> sounds;
        bool mark;
    } const cases[] = {
        {1, u32(-3), 100, {4, 5}, false},  {2, u32(-2), 159, {}, false},       {5, u32(-2), 156, {4}, false},
        {61, u32(-2), 100, {4, 5}, false}, {121, u32(-1), 100, {4, 5}, false}, {181, 0, 100, {4, 5}, false},
        {182, 0, 101, {}, true},           {183, 0, 102, {}, false},           {240, 0, 159, {4, 5}, false},
        {241, 1, 100, {}, false},
    };
    u32 done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        // Runs the turns between two cases unchecked. From turn 5 to turn 61 that is 61 - 1 - 5 =
        // 55 turns, after which the turn under test runs by itself on an empty log.
        if (c.turn - 1 > done) screen(2, c.turn - 1 - done);
        done = c.turn;
        log().clear();
        screen(2, 1);
        EXPECT_EQ(shown(kBlockNumber), (std::pair<u32, u32>{c.fraction, c.whole}));
        std::vector<u32> sounds;
        for (const Call& s : calls_to(kSound))
            sounds.push_back(s.r4);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(count(kBlock), c.mark ? 1u : 0u);
        EXPECT_EQ(count(kRunObjects), 1u);
    }
    // After turn 241, which showed 1 with entry 0, the stored count is 2 and one more frame is
    // gone, from 59 to 58.
    EXPECT_EQ(get32(kCount), 2u);
    EXPECT_EQ(get32(kFrames), 58u);
}

TEST_F(CountdownTest, the_block_layout_prints_from_its_start_and_its_size_tables) {
    // Count 1 with 59 frames is the turn just past zero, the one that prints the mark, so one turn
    // covers all three print calls of this layout.
    put32(kCount, 1);
    put32(kFrames, 59);
    watch_cursor<kBlockNumber>();
    watch_cursor<kBlock>();
    screen(2, 1);
    // Column 29 and row 5, which is 24 columns right of the block start and one row above it.
    EXPECT_EQ(cursors(kBlock), (std::vector<u32>{0x001D0005}));
    const Call mark = calls_to(kBlock).at(0);
    EXPECT_EQ((std::vector<u32>{mark.r4, mark.r5, mark.r6, mark.r7}),
              (std::vector<u32>{kFrameBase + 4, 161, kFrameBase + 48, 0xF400}));
    const auto prints = calls_to(kBlockNumber);
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ((std::vector<u32>{prints[0].r4, prints[0].r5, prints[0].r6, prints[0].r7}),
              (std::vector<u32>{kFrameBase + 4, 121, kFrameBase + 8, 0xF400}));
    EXPECT_EQ((std::vector<u32>{prints[1].r5, prints[1].r6}), (std::vector<u32>{1, kFrameBase + 52}));
    // The fraction is printed at the start itself, the whole value two rows higher in the same
    // column.
    EXPECT_EQ(cursors(kBlockNumber), (std::vector<u32>{0x00050006, 0x00050004}));
    EXPECT_EQ(get32(kFrameBase), kTable);
    EXPECT_EQ(count(kGlyphNumber), 0u);
}

// The whole value starts at column 20 and moves to 19 when it is 1 or -1. Count 2 shows 2 - 1 = 1
// and so moves, while count 5 shows 4 and does not.
TEST_F(CountdownTest, the_glyph_layout_moves_a_whole_one_left_and_always_draws_its_zero) {
    put32(kScreenValue, 1);
    struct Case {
        u32 count, frames;
        u32 whole;
        u16 column; // of the whole value's print
    } const cases[] = {
        {0xFFFFFFFF, 30, 0xFFFFFFFF, 19}, {2, 30, 1, 19}, {0xFFFFFFFE, 30, 0xFFFFFFFE, 20}, {5, 30, 4, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        log().clear();
        put32(kCount, c.count);
        put32(kFrames, c.frames);
        u16 column = 0;
        watch_cursor<kGlyph>();
        stand_in(
            kGlyphNumber, +[](SH2Context& x) {
                log().push_back({kGlyphNumber, x.r[4], x.r[5], x.r[6], x.r[7], get32(x.r[15])});
                // Without a capture the lambda cannot write to the local column, so it leaves the
                // column in results() under the key 0xC0, which stands for no routine here. Both
                // number prints add an entry, and the loop below keeps the last, that of the whole
                // value.
                results().push_back({0xC0, get16(x.r[4])});
                rts(x);
            });
        screen(2, 1);
        for (auto& [a, v] : results())
            if (a == 0xC0) column = u16(v);
        // Takes the borrowed entries out again, so they do not pile up from case to case.
        std::erase_if(results(), [](auto& r) { return r.first == 0xC0; });
        const auto numbers = calls_to(kGlyphNumber);
        ASSERT_EQ(numbers.size(), 2u);
        EXPECT_EQ(numbers[1].r7, c.whole);
        EXPECT_EQ(column, c.column);
        const auto fill = calls_to(kFill).at(0);
        EXPECT_EQ((std::vector<u32>{fill.r4, fill.r5, fill.r6, fill.r7, fill.extra}),
                  (std::vector<u32>{27, 4, 4, 4, 0xFC00}));
        const auto zero = calls_to(kGlyph).at(0);
        EXPECT_EQ((std::vector<u32>{zero.r5, zero.r6, zero.r7, zero.extra}),
                  (std::vector<u32>{129, 48, 0xFC00, 2}));
        // Column 24 and row 7: four columns right of the glyph start, and unmoved even when the
        // whole value shifts left.
        EXPECT_EQ(cursors(kGlyph), (std::vector<u32>{0x00180007}));
    }
}

TEST_F(CountdownTest, stack_arguments_of_the_glyph_number_are_digits_then_size) {
    put32(kScreenValue, 1);
    stand_in(
        kGlyphNumber, +[](SH2Context& x) {
            // Here the r4 and r5 fields of the log entry hold the two stack longs, not the
            // registers, since the log has room for one stack value only.
            log().push_back({kGlyphNumber, get32(x.r[15]), get32(x.r[15] + 4), 0, 0, 0});
            rts(x);
        });
    screen(2, 1);
    const auto numbers = calls_to(kGlyphNumber);
    EXPECT_EQ((std::vector<u32>{numbers[0].r4, numbers[0].r5}), (std::vector<u32>{0xFFFFFFFE, 1}));
    EXPECT_EQ((std::vector<u32>{numbers[1].r4, numbers[1].r5}), (std::vector<u32>{0xFFFFFFFF, 2}));
}

// From this start the first turn would sound 4 and 5. With the flag set both are dropped, yet the
// count still goes from -3 to -2 and the frames reload to 59.
TEST_F(CountdownTest, the_silence_flag_stops_the_ticks_but_not_the_count) {
    put32(kFlags, 0x1000);
    screen(2, 1);
    EXPECT_EQ(count(kSound), 0u);
    EXPECT_EQ(get32(kCount), u32(-2));
    EXPECT_EQ(get32(kFrames), 59u);
}

TEST_F(CountdownTest, without_its_cue_bit_the_countdown_holds) {
    put32(kCues, 0);
    screen(2, 3);
    EXPECT_EQ(count(kBlockNumber), 0u);
    EXPECT_EQ(get32(kCount), u32(-3));
    // Holding the countdown does not hold the screen: the objects still run on each of the three
    // turns.
    EXPECT_EQ(count(kRunObjects), 3u);
}

} // namespace
} // namespace stg_e_test
