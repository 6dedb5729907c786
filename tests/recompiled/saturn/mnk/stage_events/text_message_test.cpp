// The text message: pacing and unpaced runs, the drawing modes and their
// wraps, the control words, and the blink passes.
#include <tuple>

#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace {
using namespace stage_events_test;
using namespace message_record;

// Drives the text message routine through small scripts of 16-bit words and watches the cells,
// cursor and state it leaves. start() writes a script and resets the record to its beginning, then
// call() runs the routine once per step, so a test can count calls as time. The record sits in a
// list of one under a head object, which matters for the removal test. Drawing modes, waits and
// blinks are read back from the same record fields that the routine updates.
constexpr u32 kScriptAt = 0x06058000;
constexpr u32 kBase = 0x3000;
// Text message fields.
constexpr u32 kScript = 52, kScriptStart = 64, kMode = 98, kBlinkPhase = 114, kBlinkPeriod = 124,
              kBlinksLeft = 126, kPictureCounter = 130;

std::vector<u32> sounds;
void sound(SH2Context& c) {
    sounds.push_back(c.r[4]);
    rts(c);
}
// The C++ remainder takes the sign of the dividend r1, and r0 must not be 0.
void remainder(SH2Context& c) {
    c.r[0] = u32(i32(c.r[1]) % i32(c.r[0]));
    rts(c);
}

class TextMessageTest : public TextLayerTest {
  protected:
    u32 head = kObjectTable + 100 * kObjectSlotSize;
    u32 rec = kObjectTable + 330 * kObjectSlotSize;
    void SetUp() override {
        TextLayerTest::SetUp();
        stand_in(entry::kSoundRequestRaw, sound);
        stand_in(text_callee::kRemainder, remainder);
        sounds.clear();
        // Builds a list of one: the head's newest and oldest links both name the record, whose
        // older link leads back to the head and whose newer link is 0.
        put_bytes(head, {0xE2});
        put32(head + kHeadNewest, rec);
        put32(head + kHeadOldest, rec);
        put_bytes(rec, {0xE3});
        put32(rec + kOlderLink, head);
        put32(rec + kNewerLink, 0);
        put32(rec + kParent, head);
    }
    // A delay of 0 or more paces the text, while -1 lets one call run on to a wait or the end of
    // the pass. Home and cursor start equal, so a test of wrapping has to move one of them
    // afterwards.
    void start(std::initializer_list<u16> script, i32 mode, i32 delay, u32 blinks = 0, u32 period = 0,
               i32 column = 4, i32 row = 6, u32 sound_code = 0) {
        put_words(kScriptAt, script);
        put32(rec + kScript, kScriptAt);
        put32(rec + kScriptStart, kScriptAt);
        put16(rec + kCellBase, kBase);
        put16(rec + kHomeColumn, u32(column));
        put16(rec + kCursorColumn, u32(column));
        put16(rec + kHomeRow, u32(row));
        put16(rec + kCursorRow, u32(row));
        put16(rec + kMode, u32(mode));
        put16(rec + kDelay, u32(delay));
        put16(rec + kWait, 0);
        put16(rec + kSound, sound_code);
        put16(rec + kPictureCounter, 0);
        put16(rec + kBlinkPhase, 0);
        put16(rec + kBlinksLeft, blinks);
        put16(rec + kBlinkPeriod, period);
        // State 1 is the running state; the routine sets it to 0 when the message is finished.
        put16(rec + kState, 1);
    }
    void call(int times = 1) {
        for (int i = 0; i < times; i++) {
            // r4 is set again for every call because run() checks only r8-r14 as kept.
            ctx.r[4] = rec;
            run(f_060396A8);
        }
    }
    i32 column() { return i16(get16(rec + kCursorColumn)); }
    i32 row() { return i16(get16(rec + kCursorRow)); }
};

// With a delay of 2 a character appears on calls 1, 4 and 7, each with its own sound request.
// Three more calls reach the end word 0xF200, which clears the state and takes the cursor back to
// column 4.
TEST_F(TextMessageTest, paced_text_types_one_character_per_delay_plus_one_calls) {
    start({1, 2, 3, 0xF200}, 1, 2, 0, 0, 4, 6, 0x40);
    const u32 cells_after[] = {1, 1, 1, 2, 2, 2, 3};
    for (u32 n : cells_after) {
        call();
        EXPECT_EQ(written(), n);
    }
    EXPECT_EQ(cell(4, 6), kBase + 1);
    EXPECT_EQ(cell(6, 6), kBase + 3);
    EXPECT_EQ(sounds, (std::vector<u32>{0x40, 0x40, 0x40}));
    call(3);
    EXPECT_EQ(get16(rec + kState), 0u);
    EXPECT_EQ(column(), 4);
}

// 0xFFFD is -3 as a signed word and sets a wait of 3. The first call stops there with two
// characters drawn; the second uses up the wait and goes on to the end.
TEST_F(TextMessageTest, unpaced_text_runs_to_a_wait_or_the_end_of_pass) {
    start({1, 2, 0xFFFD, 3, 0xF200}, 1, -1, 0, 0, 4, 6, 0x41);
    call();
    EXPECT_EQ(written(), 2u);
    EXPECT_EQ(get16(rec + kWait), 3u);
    // The wait is counted down within the next call.
    call();
    EXPECT_EQ(written(), 3u);
    EXPECT_EQ(get16(rec + kState), 0u);
    // One sound for the whole drawing pass.
    EXPECT_EQ(sounds, std::vector<u32>{0x41});
}

// Odd modes here draw one cell, even ones a 2 x 2 block numbered row by row, so character 7 in
// mode 2 gives base + 7 to base + 10. Modes 17 and 18 write the bare base instead. A cursor that
// reaches column 45 or more goes back to the home column, one row down in mode 1 and two in mode
// 2.
TEST_F(TextMessageTest, modes_draw_and_wrap) {
    struct Case {
        i32 mode, column;
        std::vector<std::tuple<i32, i32, u32>> cells;
        i32 column_after, row_after;
    } const cases[] = {
        {1, 10, {{10, 6, kBase + 7}}, 11, 6},
        {1, 44, {{44, 6, kBase + 7}}, 4, 7}, // column 45 wraps
        {2, 10, {{10, 6, kBase + 7}, {11, 6, kBase + 8}, {10, 7, kBase + 9}, {11, 7, kBase + 10}}, 12, 6},
        {2, 43, {{43, 6, kBase + 7}, {44, 6, kBase + 8}}, 4, 8},
        {2, 44, {{44, 6, kBase + 7}, {45, 6, kBase + 8}}, 4, 8},
        {17, 44, {{44, 6, kBase}}, 45, 6}, // erase modes never wrap
        {18, 50, {{50, 6, kBase}, {51, 7, kBase}}, 52, 6},
        {-5, 10, {{10, 6, kBase + 7}}, 11, 6},
        {19, 10, {{10, 6, kBase + 7}}, 11, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SCOPED_TRACE(c.column);
        SetUp();
        start({7, 0xF200}, c.mode, 5, 0, 0, c.column, 6);
        // start() made home equal to the starting column; setting it to 4 lets the wrap cases show
        // a return to home.
        put16(rec + kHomeColumn, 4);
        call();
        for (auto [x, y, v] : c.cells)
            EXPECT_EQ(cell(x, y), v) << x << "," << y;
        EXPECT_EQ(column(), c.column_after);
        EXPECT_EQ(row(), c.row_after);
        // One word of two bytes has been consumed: the delay of 5 ends the call before the end
        // word is read.
        EXPECT_EQ(get32(rec + kScript), kScriptAt + 2);
    }
}

TEST_F(TextMessageTest, picture_modes_lay_768_characters_before_the_next_word) {
    for (i32 mode : {3, 4}) {
        SCOPED_TRACE(mode);
        SetUp();
        start({0x7777, 0xF200}, mode, 0, 0, 0, 0, 0);
        put16(rec + kHomeColumn, 0);
        // Mode 3 lays one character a step and mode 4 lays four, so 768 characters take 768 or 192
        // calls. The script pointer stays on the same word until the last step.
        const int steps = mode == 3 ? 768 : 192;
        for (int i = 0; i < steps; i++) {
            EXPECT_EQ(get32(rec + kScript), kScriptAt);
            call(); // a delay of 0: one picture step a call
        }
        EXPECT_EQ(get32(rec + kScript), kScriptAt + 2);
        EXPECT_EQ(get16(rec + kPictureCounter), 0u);
        EXPECT_EQ(cell(0, 0), kBase + 0);
        EXPECT_EQ(cell(1, 0), kBase + 1);
        EXPECT_TRUE(sounds.empty());
    }
}

// 0xF400 and 0xF100 each take the following word as an argument. So does 0xF700, which is why the
// 0xFFFF after it is the value -1 and not a wait. The skip of 3 moves column 4 to 7 before the
// first character is drawn.
TEST_F(TextMessageTest, control_words) {
    start(
        {0xF400, 0x5000, 0xF100, 3, 9, 0xF300, 0xF700, 0xFFFF, 9, 0xF500, 0, 0xF600, 0x22, 9, 0xF300, 0xF200},
        1, -1, 0, 0, 4, 6);
    call();
    // Cell base, a skip of 3 single columns, a character, a new line.
    EXPECT_EQ(cell(7, 6), 0x5000u + 9);
    // Glyph size with -1 selects picture mode 3: the next character word lays
    // a picture cell at the home column of the next line.
    EXPECT_EQ(cell(4, 7), 0x5000u);
    EXPECT_EQ(get16(rec + kMode), 3u);
}

// Odd modes step one cell and even ones two: a skip of 3 from column 4 ends at 7 or 10, and a new
// line from row 6 at 7 or 8. The 0xFFFF words are waits of 1 that split the script, so the cursor
// can be read between the two steps.
TEST_F(TextMessageTest, skip_and_new_line_follow_the_mode_s_parity) {
    struct Case {
        i32 mode, column_after_skip, row_after_line;
    } const cases[] = {{1, 7, 7}, {2, 10, 8}, {17, 7, 7}, {18, 10, 8}, {-3, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        start({0xF100, 3, 0xFFFF, 0xF300, 0xFFFF, 0xF200}, c.mode, -1, 0, 0, 4, 6);
        call();
        EXPECT_EQ(column(), c.column_after_skip);
        call();
        EXPECT_EQ(column(), 4);
        EXPECT_EQ(row(), c.row_after_line);
    }
}

// Two blinks take four calls: draw, erase, draw, erase. The mode flips between 1 and 0x11, the
// matching erase mode, and the wait before an erasing pass is the period of 3. The count of blinks
// left drops on the erasing pass.
TEST_F(TextMessageTest, blinks_alternate_drawing_and_erasing_passes) {
    start({5, 0xF200}, 1, -1, 2, 3, 4, 6);
    call(); // drawing pass
    EXPECT_EQ(cell(4, 6), kBase + 5);
    EXPECT_EQ(get16(rec + kMode), 0x11u);
    EXPECT_EQ(get16(rec + kWait), 3u);
    call(); // the wait, then the erasing pass
    EXPECT_EQ(cell(4, 6), kBase);
    EXPECT_EQ(get16(rec + kBlinksLeft), 1u);
    EXPECT_EQ(get16(rec + kMode), 1u);
    call();
    EXPECT_EQ(cell(4, 6), kBase + 5);
    call(); // the second erasing pass ends the blinking, text erased
    EXPECT_EQ(cell(4, 6), kBase);
    EXPECT_EQ(get16(rec + kState), 0u);
    EXPECT_EQ(get16(rec + kMode), 1u);
    EXPECT_EQ(get16(rec + kBlinkPhase), 0u);
    // Idle: nothing more happens.
    call();
    EXPECT_EQ(cell(4, 6), kBase);
}

// State 2 asks for removal. The emptied list is not all zeros: the oldest link becomes 0 while the
// newest link points at the head itself.
TEST_F(TextMessageTest, removal_unlinks_and_frees) {
    put16(rec + kState, 2);
    call();
    EXPECT_EQ(get8(rec), 0u);
    EXPECT_EQ(get32(head + kHeadOldest), 0u);
    EXPECT_EQ(get32(head + kHeadNewest), head);
}

} // namespace
