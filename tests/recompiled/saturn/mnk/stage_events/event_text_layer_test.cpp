// Event commands on the text layer and the character patterns: the two
// rectangle fills, the character copy, the object's cell animation start, the
// layer clear, and the sound and routine-call commands.
#include "tests/recompiled/saturn/mnk/stage_events/stage_events_fixture.h"

namespace {
using namespace events_test;

class EventLayerTest : public EventTest {
  protected:
    // A row is 64 cells of two bytes, so one row down is 128 bytes: column 3 of row 2 lies at byte
    // (2 * 64 + 3) * 2 = 0x106 of the plane.
    u32 cell(i32 column, i32 row) const { return get16(kPlane + u32((row * 64 + column) * 2)); }
    // Counts over the whole plane of 0x2000 bytes, 64 by 64 cells, so a cell written outside the
    // expected rectangle shows up as a wrong total.
    u32 filled() const {
        u32 n = 0;
        for (u32 a = 0; a < 0x2000; a += 2)
            n += get16(kPlane + a) == 0xCA00;
        return n;
    }
};

// kFillRect takes left, top, right and bottom, the last two exclusive: 2, 3, 5, 5 covers columns 2
// to 4 and rows 3 to 4, six cells. kFillArea takes left, top, width and height instead. An empty
// or negative extent writes nothing, and a width past column 63 runs on in memory: 8 cells from
// column 60 of row 1 end at column 3 of row 2.
TEST_F(EventLayerTest, the_rectangle_fills_write_the_fill_cell_without_clipping) {
    struct Case {
        const char* name;
        std::initializer_list<u16> entry;
        u32 cells;
        i32 first_column, first_row, last_column, last_row;
    } const cases[] = {
        {"corners", {kFillRect, 0, 2, 3, 5, 5}, 6, 2, 3, 4, 4},
        {"two whole rows", {kFillRect, 0, 0, 0, 64, 2}, 128, 0, 0, 63, 1},
        {"right not past left", {kFillRect, 0, 5, 3, 5, 9}, 0, -1, -1, -1, -1},
        {"bottom not past top", {kFillRect, 0, 1, 3, 9, 3}, 0, -1, -1, -1, -1},
        {"size", {kFillArea, 0, 1, 2, 3, 2}, 6, 1, 2, 3, 3},
        {"height 0", {kFillArea, 0, 1, 2, 3, 0}, 0, -1, -1, -1, -1},
        {"negative width", {kFillArea, 0, 1, 2, 0xFFFF, 4}, 0, -1, -1, -1, -1},
        {"running into the next row", {kFillArea, 0, 60, 1, 8, 1}, 8, 60, 1, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count covers the whole plane, so cells left by the previous case have to go first.
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, 0x2000);
        running(c.entry);
        // Each entry is six words, 12 bytes, so the end command sits directly behind it.
        put_words(kScriptArea + 12, {kEnd, 0});
        frame();
        EXPECT_EQ(filled(), c.cells);
        // The empty cases carry -1 as coordinates, which would address memory in front of the
        // plane.
        if (c.cells) {
            EXPECT_EQ(cell(c.first_column, c.first_row), 0xCA00u);
            EXPECT_EQ(cell(c.last_column, c.last_row), 0xCA00u);
        }
        // A zero here after a single frame shows that the end command ran too, so a fill does not
        // use up the frame.
        EXPECT_EQ(get8(kObject), 0u);
    }
}

TEST_F(EventLayerTest, the_fill_follows_the_fill_cell_and_the_plane_pointer) {
    running({kFillArea, 0, 0, 0, 2, 1, kEnd, 0});
    put16(kObject + event_slot::kFillCell, 0x1234);
    // The plane pointer moves by 0x100 bytes, two rows of 128, so the two filled cells must appear
    // there and the old plane start must stay 0.
    put32(kTextPlane, kPlane + 0x100);
    frame();
    EXPECT_EQ(get16(kPlane + 0x100), 0x1234u);
    EXPECT_EQ(get16(kPlane + 0x102), 0x1234u);
    EXPECT_EQ(get16(kPlane), 0u);
}

// Number of status polls that still answer busy; the test sets it before the script runs.
u32 g_busy_polls;
void dma_status(SH2Context& c) {
    call_log().push_back({event_callee::kDmaStatus, 0, 0, 0});
    // Answers the count before lowering it: a start value of 2 gives 2, 1, 0, so the waiting code
    // polls three times.
    c.r[0] = g_busy_polls > 0 ? g_busy_polls-- : 0;
    rts(c);
}

TEST_F(EventLayerTest, the_character_load_copies_and_waits_before_the_next_command) {
    stand_in(event_callee::kDmaStatus, dma_status);
    g_busy_polls = 2;
    // Characters are 32 bytes each: character 3 starts at byte 96, and 2 by 2 characters make a
    // copy of 128 bytes. The last two words join into the source address 0x06050000.
    running({kLoadCharacters, 3, 2, 2, 0x0605, 0x0000, kRequestSound, 4, kEnd, 0});
    frame();
    const auto copies = calls_to(event_callee::kDmaCopy);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], (Call{event_callee::kDmaCopy, 0x25E78000 + 96, 0x06050000, 128}));
    EXPECT_EQ(calls_to(event_callee::kDmaStatus).size(), 3u);
    // The sound of the next command comes after the last poll of the transfer.
    ASSERT_GE(call_log().size(), 5u);
    // The log holds the copy at index 0, the three polls at 1 to 3 and the sound request at 4.
    EXPECT_EQ(call_log()[3].target, event_callee::kDmaStatus);
    EXPECT_EQ(call_log()[4].target, entry::kSoundRequestRaw);
    EXPECT_EQ(get8(kObject), 0u);
}

// The low byte of the mode word is the delay, bits 8 to 14 are the repeats and the top bit goes
// into the ping-pong word: 0x8103 gives delay 3, one repeat and 0x8000. With an upper byte of 0,
// as in 0x0005, the ping-pong word keeps its earlier value while the repeats are still set to 0.
TEST_F(EventLayerTest, the_cell_animation_start_splits_its_mode_word) {
    struct Case {
        u16 mode;
        u32 delay, repeats, ping_pong_before, ping_pong;
    } const cases[] = {
        {0x0203, 3, 2, 1, 0},
        {0x8103, 3, 1, 0, 0x8000},
        {0x0005, 5, 0, 0x8001, 0x8001},
        {0xFFFF, 0xFF, 0x7F, 0, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        running({kStartCellAnimation, 4, 2, 3, 0x0605, 0x1000, c.mode, 6, kEnd, 0});
        put16(kObject + cell_anim::kPingPong, c.ping_pong_before);
        // A value that no case expects, so a repeat count of 0 passes only if it was really
        // written.
        put16(kObject + cell_anim::kRepeats, 0x55);
        frame();
        EXPECT_EQ(get32(kObject + cell_anim::kDestination), 0x25E78000u + 4 * 32);
        EXPECT_EQ(get32(kObject + cell_anim::kFirst), 0x06051000u);
        // One frame is 2 by 3 characters of 32 bytes, 192 bytes in all.
        EXPECT_EQ(get32(kObject + cell_anim::kFrameSize), 2u * 3 * 32);
        EXPECT_EQ(get16(kObject + cell_anim::kDelay), c.delay);
        EXPECT_EQ(get16(kObject + cell_anim::kRunFrames), 6u);
        EXPECT_EQ(get16(kObject + cell_anim::kFramesLeft), 6u);
        EXPECT_EQ(get16(kObject + cell_anim::kRepeats), c.repeats);
        EXPECT_EQ(get16(kObject + cell_anim::kPingPong), c.ping_pong);
        EXPECT_EQ(get32(kObject + cell_anim::kNext), 0x06051000u);
        EXPECT_EQ(pointer(), kScriptArea + 16);
        EXPECT_TRUE(calls_to(event_callee::kDmaCopy).empty()); // the end skipped the frame end
    }
}

TEST_F(EventLayerTest,
       a_running_cell_animation_is_not_restarted_and_its_first_frame_is_copied_at_the_frame_end) {
    // The second start names other characters and another source. It is still consumed, which puts
    // the pointer at 32 after two entries of 16 bytes, but the fields keep the first animation.
    // The wait behind it ends the frame with the script still alive, so the frame end runs, copies
    // one character and lowers the frames left from 3 to 2.
    running({kStartCellAnimation, 4, 1, 1, 0x0605, 0x1000, 0, 3, kStartCellAnimation, 9, 1, 1, 0x0606, 0, 0,
             9, kWaitFrames, 5});
    frame();
    EXPECT_EQ(get32(kObject + cell_anim::kFirst), 0x06051000u);
    const auto copies = calls_to(event_callee::kDmaCopy);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], (Call{event_callee::kDmaCopy, 0x25E78000 + 128, 0x06051000, 32}));
    EXPECT_EQ(get16(kObject + cell_anim::kFramesLeft), 2u);
    EXPECT_EQ(pointer(), kScriptArea + 32);
}

TEST_F(EventLayerTest, the_layer_clear_blanks_every_cell_and_ends_the_frame) {
    running({kClearLayer, 0, kEnd, 0});
    // Marks the last cell of the plane, so a clear that stops short of it is noticed.
    put16(kPlane + 0x1FFE, 0x1111);
    frame();
    EXPECT_EQ(get32(kPlane), 0x0A000A00u);
    EXPECT_EQ(get16(kPlane + 0x1FFE), 0x0A00u);
    EXPECT_EQ(pointer(), kScriptArea + 4);
    // The object is still alive and the pointer rests on the end command: unlike the fills, the
    // clear gives up the rest of its frame.
    EXPECT_EQ(get8(kObject), 0xE2u);
    EXPECT_EQ(clock(), 1u);
}

// What the called routine found in the top long of the stack, r13 and r14, kept for the test to
// check after the frame.
u32 g_seen_scratch, g_seen_r13, g_seen_r14;
void event_routine(SH2Context& c) {
    call_log().push_back({0x0604ABC0, c.r[4], c.r[5], c.r[6]});
    g_seen_scratch = get32(c.r[15]);
    g_seen_r13 = c.r[13];
    g_seen_r14 = c.r[14];
    // A conspicuous answer: the script pointer must still move on by the entry's 12 bytes whatever
    // the routine returns in r0.
    c.r[0] = 0xDEAD;
    rts(c);
}

TEST_F(EventLayerTest, the_routine_call_passes_its_argument_and_finds_its_address_on_the_stack) {
    stand_in(0x0604ABC0, event_routine);
    running({kCallRoutine, 0, 0x1234, 0x5678, 0x0604, 0xABC0, kEnd, 0});
    frame();
    ASSERT_EQ(calls_to(0x0604ABC0).size(), 1u);
    // The words 0x1234 and 0x5678 join into the argument in r4, and 0x0604 and 0xABC0 into the
    // address. r5 and r6 arrive as 1 and the address of the plane pointer.
    EXPECT_EQ(calls_to(0x0604ABC0)[0], (Call{0x0604ABC0, 0x12345678, 1, kTextPlane}));
    EXPECT_EQ(g_seen_scratch, 0x0604ABC0u);
    EXPECT_EQ(g_seen_r13, kObject);
    EXPECT_EQ(g_seen_r14, kScriptArea);
    EXPECT_EQ(pointer(), kScriptArea + 12);
}

} // namespace
