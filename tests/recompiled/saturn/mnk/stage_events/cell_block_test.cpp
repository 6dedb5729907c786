// The cell block: its copies and bands on the text layer, the sound and the
// return home, the removal, and the frame animation in loops and ping-pong.
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;
using namespace message_record;

std::vector<u32> sounds, frames;
int busy_left = 0;
void sound(SH2Context& c) {
    // The whole 32-bit register is kept, so a sound code that was sign-extended from 16 bits shows
    // up as such.
    sounds.push_back(c.r[4]);
    rts(c);
}
void dma_start(SH2Context& c) {
    // The copy must go to character 5 of the graphics at 0x25E78000, 32 bytes each: 0x25E780A0.
    // Tests that animate have to set kFrameTarget to this address.
    EXPECT_EQ(c.r[4], 0x25E78000u + 32 * 5);
    frames.push_back(c.r[5]);
    // The size is compared with the byte count stored in the record itself, which is reached by
    // its slot number, 330, because rec is a member of the fixture.
    EXPECT_EQ(c.r[6], get32(kObjectTable + 330 * kObjectSlotSize + kFrameBytes));
    busy_left = 1;
    rts(c);
}
void dma_state(SH2Context& c) {
    // After a start the first query answers 2 and the next one 0, so code that waits for the copy
    // has to ask more than once. Further queries keep answering 0, as the counter only falls.
    c.r[0] = busy_left-- > 0 ? 2 : 0;
    rts(c);
}

constexpr u32 kBase = 0x6000;

class CellBlockTest : public TextLayerTest {
  protected:
    u32 head = kObjectTable + 100 * kObjectSlotSize;
    u32 rec = kObjectTable + 330 * kObjectSlotSize;
    void SetUp() override {
        TextLayerTest::SetUp();
        stand_in(entry::kSoundRequestRaw, sound);
        stand_in(text_callee::kDmaStart, dma_start);
        stand_in(text_callee::kDmaState, dma_state);
        sounds.clear();
        frames.clear();
        // Builds the smallest list: a head of kind 0xE2 with one record of kind 0xE4, which is
        // both newest and oldest. The record's older link leads back to the head, and its newer
        // link is 0.
        put_bytes(head, {0xE2});
        put32(head + kHeadNewest, rec);
        put32(head + kHeadOldest, rec);
        put_bytes(rec, {0xE4});
        put32(rec + kOlderLink, head);
        put32(rec + kNewerLink, 0);
        put32(rec + kParent, head);
        put16(rec + kCellBase, kBase);
    }
    // Sets cursor and home to the same place and makes one call in state 1. That single call is
    // expected to draw the copies, request the sound and return to state 0. Negative arguments are
    // stored as 16-bit words.
    void start(i32 column, i32 row, i32 columns, i32 rows, i32 count, i32 column_step, i32 row_step,
               u32 first_cell = 5, u32 sound_code = 0) {
        put16(rec + kHomeColumn, u32(column));
        put16(rec + kCursorColumn, u32(column));
        put16(rec + kHomeRow, u32(row));
        put16(rec + kCursorRow, u32(row));
        put16(rec + kColumns, u32(columns));
        put16(rec + kRows, u32(rows));
        put16(rec + kBlockCount, u32(count));
        put16(rec + kColumnStep, u32(column_step));
        put16(rec + kRowStep, u32(row_step));
        put16(rec + kFirstCell, first_cell);
        put16(rec + kSound, sound_code);
        put16(rec + kState, 1);
        call();
    }
    void call() {
        ctx.r[4] = rec;
        run(f_06039B34);
    }
    // The 2 x 2 block of first cell 5 with its top-left at (c, r).
    void expect_block(i32 c, i32 r) {
        // Cells are numbered row by row from the first cell and added to the base: 0x6005 and
        // 0x6006 on top, 0x6007 and 0x6008 below.
        EXPECT_EQ(cell(c, r), kBase + 5) << c << "," << r;
        EXPECT_EQ(cell(c + 1, r), kBase + 6);
        EXPECT_EQ(cell(c, r + 1), kBase + 7);
        EXPECT_EQ(cell(c + 1, r + 1), kBase + 8);
    }
};

TEST_F(CellBlockTest, copies_flow_into_new_bands_at_the_limits) {
    // With two columns and two rows per block, the second case goes 38, 41, 44; 44 is the limit,
    // so the copy returns to column 38 and moves two rows down to 6. In the third, row 28 sends
    // the copy back to row 20 and two columns right to 12. The last case passes both limits in one
    // step.
    struct Case {
        i32 column, row, count, column_step, row_step;
        std::vector<std::pair<i32, i32>> at;
    } const cases[] = {
        {3, 4, 3, 3, 0, {{3, 4}, {6, 4}, {9, 4}}},
        {38, 4, 3, 3, 0, {{38, 4}, {41, 4}, {38, 6}}},     // column 44 itself starts a band
        {10, 20, 3, 0, 4, {{10, 20}, {10, 24}, {12, 20}}}, // row 28 itself moves right
        {40, 24, 2, 4, 4, {{40, 24}, {42, 24}}},           // both: a band lower, then right and home
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        SCOPED_TRACE(c.row);
        // A fresh set-up per case empties the sound list and the layer, which the count of written
        // cells depends on.
        SetUp();
        start(c.column, c.row, 2, 2, c.count, c.column_step, c.row_step, 5, 0x21);
        for (auto [x, y] : c.at)
            expect_block(x, y);
        // The blocks of a case do not overlap, so four cells for each rules out a stray extra
        // copy.
        EXPECT_EQ(written(), 4 * c.at.size());
        EXPECT_EQ(i16(get16(rec + kCursorColumn)), c.column);
        EXPECT_EQ(i16(get16(rec + kCursorRow)), c.row);
        EXPECT_EQ(get16(rec + kState), 0u);
        // One request is made for the whole run, however many copies it drew.
        EXPECT_EQ(sounds, std::vector<u32>{0x21});
    }
}

TEST_F(CellBlockTest, no_copies_still_sound_and_go_home) {
    // The count is signed: -3 is stored as 0xFFFD and has to mean no copies, not 65533 of them.
    for (i32 count : {0, -3}) {
        SetUp();
        put16(rec + kCursorColumn, 9);
        start(3, 4, 2, 2, count, 3, 0, 5, 0xFF80);
        EXPECT_EQ(written(), 0u);
        // The 16-bit code 0xFF80 reaches the sound routine sign-extended.
        EXPECT_EQ(sounds, std::vector<u32>{0xFFFFFF80});
        EXPECT_EQ(get16(rec + kCursorColumn), 3u);
        EXPECT_EQ(get16(rec + kState), 0u);
    }
    // Without a sound code nothing is requested.
    SetUp();
    start(3, 4, 2, 2, 1, 3, 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CellBlockTest, idle_and_other_states_draw_nothing) {
    for (u32 state : {0u, 3u, 0xFFFFu}) {
        SetUp();
        // The block fields are filled in below so that a draw in one of these states would leave
        // cells behind.
        put16(rec + kState, state);
        put16(rec + kBlockCount, 2);
        put16(rec + kRows, 2);
        put16(rec + kColumns, 2);
        call();
        EXPECT_EQ(written(), 0u);
        EXPECT_EQ(get8(rec), 0xE4u);
        EXPECT_EQ(get16(rec + kState), state);
    }
}

TEST_F(CellBlockTest, removal_unlinks_frees_and_still_animates) {
    put16(rec + kState, 2);
    // One frame is left and no wait is pending, so an animation step in the removing call has
    // something to copy.
    put16(rec + kFramesLeft, 1);
    put16(rec + kFrameWait, 0);
    put16(rec + kRows, 1);
    put16(rec + kColumns, 1);
    put32(rec + kFrameTarget, 0x25E78000 + 32 * 5);
    put32(rec + kFrameSource, 0x06070000);
    call();
    EXPECT_EQ(get8(rec), 0u);
    // Freeing clears the kind byte but leaves the state word at 2.
    EXPECT_EQ(get16(rec + kState), 2u);
    EXPECT_EQ(get32(head + kHeadOldest), 0u);
    // The removed record's older link was the head, so the newest link falls back to the head
    // itself, while the oldest link becomes 0.
    EXPECT_EQ(get32(head + kHeadNewest), head);
    EXPECT_EQ(frames, std::vector<u32>{0x06070000});
}

TEST_F(CellBlockTest, animation_loops_or_goes_back_and_forth) {
    constexpr u32 kFirst = 0x06070000;
    // A frame is two rows by three columns of 32-byte characters, 192 bytes, which puts frame 2 at
    // 0x06070180.
    constexpr u32 kFrame = 2 * 3 * 32;
    // There are more calls than copies, so the surplus calls show that nothing follows the last
    // frame. A delay of 1 copies on calls 1, 3 and 5; a delay of 2 copies on calls 1 and 4, and
    // its third copy would need a seventh call.
    struct Case {
        u32 mode, cycles, delay;
        int calls;
        std::vector<u32> frames; // frame numbers copied, in order
    } const cases[] = {
        {0, 0, 0, 6, {0, 1, 2}},
        {0, 1, 0, 8, {0, 1, 2, 0, 1, 2}},
        {0x8000, 2, 0, 12, {0, 1, 2, 2, 1, 0, 0, 1, 2}},
        {0, 0, 1, 6, {0, 1, 2}},
        {0, 0, 2, 6, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SCOPED_TRACE(c.delay);
        SetUp();
        // State 0 draws no blocks, which leaves the animation as the only work of each call.
        put16(rec + kState, 0);
        put16(rec + kRows, 2);
        put16(rec + kColumns, 3);
        put32(rec + kFrameTarget, 0x25E78000 + 32 * 5);
        put32(rec + kFirstFrame, kFirst);
        put32(rec + kFrameSource, kFirst);
        put16(rec + kDelay, c.delay);
        put16(rec + kCycleFrames, 3);
        put16(rec + kFramesLeft, 3);
        put16(rec + kCyclesLeft, c.cycles);
        put16(rec + kCycleMode, c.mode);
        put16(rec + kFrameWait, 0);
        for (int i = 0; i < c.calls; i++)
            call();
        std::vector<u32> want;
        for (u32 f : c.frames)
            want.push_back(kFirst + f * kFrame);
        EXPECT_EQ(frames, want);
        // The end of the animation does not free the record.
        EXPECT_EQ(get8(rec), 0xE4u);
    }
}

} // namespace
