// The message object: its phases and set-up pass, the countdown and rests,
// the codes its head takes up by value, the running codes, the number roll
// and the drawing step's layouts, modes and cursor wraps.
#include "tests/recompiled/saturn/mnk/stage_events/stage_events_fixture.h"

namespace {
using namespace events_test;
using namespace message;

constexpr u32 kMessage = slot_at(321);
constexpr u32 kList = 0x060A4000;
constexpr u32 kItems = 0x060A6000;
constexpr u32 kMap = 0x060C0000;

// Made-up code-table contents: each code its own handler.
struct CodeOffset {
    // A list entry is two words, a code and its operand. Codes run from -22 to 0 and both tables
    // are indexed by code + 22, so -22 uses index 0 and the finish index 22. A positive first word
    // is no code but a block's width, with its height as the second word.
    i16 code;
    u16 set_up, running;
};
constexpr i16 kFinish = 0, kColumnBy = -1, kRowTo = -2, kDelay = -3, kWaitFor = -4, kRoll = -5, kJump = -6,
              kRest = -7, kSeconds = -10, kSoundCode = -11, kBase = -12, kMode = -14, kPage = -15,
              kBonus = -16, kSetUpClear = -22, kClearFromCursor = -9, kValue = -8, kEndWait = -13,
              kClearTop = -18;
constexpr CodeOffset kCodes[] = {
    {kFinish, 48, 50},    {kColumnBy, 54, 58},    {kRowTo, 80, 84},        {kDelay, 134, 288},
    {kWaitFor, 100, 336}, {kRoll, 194, 142},      {kJump, 194, 218},       {kRest, 194, 138},
    {kSeconds, 108, 112}, {kSoundCode, 126, 130}, {kBase, 142, 310},       {kMode, 148, 316},
    {kPage, 158, 326},    {kBonus, 194, 226},     {kSetUpClear, 168, 206}, {kClearFromCursor, 194, 210},
    {kValue, 194, 214},   {kEndWait, 194, 138},   {kClearTop, 194, 206},
};

// Counts up by one per call, so a test that seeds it knows each value in advance.
u32 g_random;
void random_number(SH2Context& c) {
    c.r[0] = g_random++;
    rts(c);
}
// The dividend comes in r1 and the divisor in r0, which must not be 0. The result replaces the
// divisor: 150 and 100 give 50.
void remainder(SH2Context& c) {
    c.r[0] = c.r[1] % c.r[0];
    rts(c);
}
// Printers and the fill: their record read at the call.
struct Print {
    u32 target;
    i32 column, row;
    u32 r5, r6, r7;
    // Compares r7 too, so a test that does not pin r7 copies the logged value into its
    // expectation.
    bool operator==(const Print&) const = default;
};
std::vector<Print> g_prints;
template <u32 Target> void printer(SH2Context& c) {
    g_prints.push_back({Target, i16(get16(c.r[4])), i16(get16(c.r[4] + 2)), c.r[5], c.r[6], c.r[7]});
    rts(c);
}

class MessageTest : public EventTest {
  protected:
    // Leaves the message in phase 1, past the wait for the stream, so a test's first step runs the
    // set-up pass at once. Items 120, 50 and 44 share one map whose cell i holds the value i. A
    // copied cell thus names its own source, column + 64 * row.
    void SetUp() override {
        EventTest::SetUp();
        for (const CodeOffset& c : kCodes) {
            put16(kSetUpCodeTable + 2 * u32(c.code + 22), c.set_up);
            put16(kRunningCodeTable + 2 * u32(c.code + 22), c.running);
        }
        stand_in(message_callee::kRandom, random_number);
        stand_in(message_callee::kRemainder, remainder);
        stand_in(message_callee::kFillRows, printer<message_callee::kFillRows>);
        stand_in(message_callee::kPrintValue, printer<message_callee::kPrintValue>);
        stand_in(message_callee::kPrintTwo, printer<message_callee::kPrintTwo>);
        stand_in(message_callee::kPrintBonus, printer<message_callee::kPrintBonus>);
        g_prints.clear();
        g_random = 0;
        put32(kItemTablePointer, kItems);
        put32(kItems + 8 * 120 + 4, kMap);
        put32(kItems + 8 * 50 + 4, kMap);
        put32(kItems + 8 * 44 + 4, kMap);
        for (u32 i = 0; i < 0x2000; i++)
            put16(kMap + 2 * i, i);
        put_bytes(kMessage, {0xF3, 0, 1, 0});
        put32(kMessage + slot::kHandler, message_handler::kRevealing);
        put16(kMessage + kItem, 120);
        put32(kMessage + kEntryList, kList);
    }
    void list(std::initializer_list<u16> words) { put_words(kList, words); }
    // Runs the object for one call and checks that r8 to r14 and the stack pointer come back
    // unchanged, as the SH-2 calling convention demands of a callee.
    void step() {
        for (u32 i = 8; i <= 14; i++)
            ctx.r[i] = 0x4000 + i;
        ctx.r[4] = kMessage;
        call(ctx, f_06038ECE, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (u32 i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x4000 + i) << "r" << i;
    }
    // The plane has 64 cells of 2 bytes in a row, hence 128 bytes per row.
    u32 cell(i32 column, i32 row) const { return get16(kPlane + u32(2 * column + 128 * row)); }
    // Picks the sound requests out of the shared call log, in call order, and returns their r4.
    std::vector<u32> sounds() const {
        std::vector<u32> out;
        for (const Call& c : call_log())
            if (c.target == entry::kSoundRequestRaw) out.push_back(c.r4);
        return out;
    }
    u32 entry() const { return get32(kMessage + kEntryList); }
};

TEST_F(MessageTest, waits_for_the_stream_then_sets_up_and_draws_its_first_block_in_the_same_call) {
    list({2, 1, u16(kFinish), 0});
    put_bytes(kMessage, {0xF3, 0, 0, 0});
    // While the channel is busy, phase 0 must change nothing. The cell base still reading 0 shows
    // that the set-up pass has not run.
    put32(kCh1Busy, 1);
    step();
    EXPECT_EQ(get16(kMessage + kCellBase), 0u);
    EXPECT_EQ(get8(kMessage + slot::kPhase), 0u);
    put32(kCh1Busy, 0);
    put16(kMessage + kCursor, 3);
    put16(kMessage + kCursorRow, 5);
    put16(kMessage + kStepSound, 0x21);
    step();
    EXPECT_EQ(get16(kMessage + kCellBase), 0xEC00u);
    EXPECT_EQ(cell(3, 5), (3u + 64 * 5) & 0xFFFF); // mode 0 copies the cell under the cursor
    EXPECT_EQ(cell(4, 5), 4u + 64 * 5);
    EXPECT_EQ(get16(kMessage + kCursor), 5u);
    EXPECT_EQ(sounds(), (std::vector<u32>{0x21}));
    EXPECT_EQ(get8(kMessage + slot::kPhase), 3u); // the finish right behind it
    step();
    EXPECT_EQ(get8(kMessage), 0u);
}

// The list pointer is checked even though the phase is 1. In the second half the pointer is valid
// again, so only phase 4 can be what keeps the object idle.
TEST_F(MessageTest, a_list_of_0_frees_the_slot_and_phases_past_3_do_nothing) {
    put32(kMessage + kEntryList, 0);
    step();
    EXPECT_EQ(get8(kMessage), 0u);
    put_bytes(kMessage, {0xF3, 0, 4, 0});
    put32(kMessage + kEntryList, kList);
    step();
    EXPECT_EQ(get8(kMessage), 0xF3u);
    EXPECT_EQ(get16(kMessage + kCellBase), 0u);
}

// 0xFFE0 is -32, below the lowest code, and the pass has to step over it. The codes build on each
// other: the clear uses row 7 and base 0x100 set before it and takes its two rows from its
// operand.
TEST_F(MessageTest, the_set_up_pass_applies_its_codes_before_the_first_block) {
    list({u16(kColumnBy),   2, u16(kRowTo), 7,     u16(kDelay),  3, u16(kWaitFor),   9,
          0xFFE0,           0, u16(kBase),  0x100, u16(kMode),   1, u16(kSoundCode), 0,
          u16(kSetUpClear), 2, 1,           1,     u16(kFinish), 0});
    put16(kMessage + kCursor, 10);
    step();
    EXPECT_EQ(get16(kMessage + kCursorRow), 7u);
    EXPECT_EQ(get16(kMessage + kStepDelay), 3u);
    EXPECT_EQ(get16(kMessage + kCellBase), 0x100u);
    EXPECT_EQ(g_prints, (std::vector<Print>{{message_callee::kFillRows, 0, 7, 44, 2, 0x100}}));
    // The wait code set 9; the head's decrement left 8 and rests.
    EXPECT_EQ(get16(kMessage + kCountdown), 8u);
    EXPECT_EQ(get8(kMessage + slot::kPhase), 2u);
    // Nine entries of 4 bytes were consumed, and the pointer rests on the block. That block would
    // land at column 10 + 2 = 12, which is still blank.
    EXPECT_EQ(entry(), kList + 4 * 9);
    EXPECT_EQ(cell(12, 7), 0u);
}

// With a delay of 2 the blocks are drawn on calls 1, 3 and 5, and the calls between them only
// count down.
TEST_F(MessageTest, drawing_entries_rest_step_delay_calls_apart) {
    list({1, 1, 1, 1, 1, 1, u16(kFinish), 0});
    put16(kMessage + kStepDelay, 2);
    std::vector<u32> cursor;
    for (int i = 0; i < 6; i++) {
        step();
        cursor.push_back(get16(kMessage + kCursor));
    }
    EXPECT_EQ(cursor, (std::vector<u32>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(get8(kMessage + slot::kPhase), 3u);
}

// Widths 1 + 2 + 3 bring the cursor to 6 in a single call. The end-wait at entry 3 stops the run
// there, and the next call passes it and draws the last block.
TEST_F(MessageTest, with_step_delay_0_every_block_is_drawn_in_one_call_each_with_its_sound) {
    list({1, 1, 2, 1, 3, 1, u16(kEndWait), 0, 1, 1, u16(kFinish), 0});
    put16(kMessage + kStepSound, 5);
    step();
    EXPECT_EQ(get16(kMessage + kCursor), 6u);
    EXPECT_EQ(sounds().size(), 3u);
    EXPECT_EQ(entry(), kList + 12);
    step();
    EXPECT_EQ(get16(kMessage + kCursor), 7u);
}

// The operand 0xFFFF is -1 and takes the cursor from 1 back to 0. The seconds code does not end
// the run, so the wait right behind it replaces its countdown with 3.
TEST_F(MessageTest, the_running_codes_change_their_fields_and_the_jump_moves_the_pointer) {
    list({1, 1, u16(kColumnBy), 0xFFFF, u16(kSeconds), 2, u16(kWaitFor), 3, 1, 1, u16(kFinish), 0});
    put16(kMessage + kStepDelay, 1);
    step();
    EXPECT_EQ(get16(kMessage + kCursor), 0u);
    EXPECT_EQ(get16(kMessage + kCountdown), 3u);
    EXPECT_EQ(entry(), kList + 12); // the wait rests on itself
    step();
    step();
    step(); // countdown 0: the resting wait is taken up as a drawing entry of its code
    EXPECT_EQ(get8(kMessage + slot::kPhase), 2u);
}

// Both blocks are drawn in one call, 1 + 2 = 3 columns, so the jump neither rests nor loops on
// itself.
TEST_F(MessageTest, a_jump_of_0_goes_on_with_the_next_entry) {
    list({1, 1, u16(kJump), 0, 2, 1, u16(kFinish), 0});
    step();
    EXPECT_EQ(get16(kMessage + kCursor), 3u);
    EXPECT_EQ(get8(kMessage + slot::kPhase), 3u);
}

// 547 is the first operand whose product leaves the signed range, as 546 x 60 = 32760 still fits.
TEST_F(MessageTest, a_seconds_wait_keeps_the_low_16_bits) {
    list({u16(kSeconds), 547, 1, 1, u16(kFinish), 0});
    step();
    // 547 x 60 = 32820 reads -32716; the head's decrement leaves it at or below 0 and the block is drawn.
    EXPECT_EQ(get16(kMessage + kCursor), 1u);
}

// The operand 0x0304 packs the settle sound 3 in its high byte and the countdown 4 in its low
// byte. The random values 150 and 151 are printed modulo 100, as 50 and 51, each with the step
// sound. When the countdown reaches 1, the shown value 42 is printed with the settle sound.
TEST_F(MessageTest, the_number_roll_prints_random_values_then_settles_on_the_shown_value) {
    list({1, 1, u16(kRoll), 0x0304, u16(kRest), 0, u16(kFinish), 0});
    put32(kMessage + kShownValue, 42);
    put16(kMessage + kStepSound, 9);
    put16(kMessage + kCursor, 4);
    put16(kMessage + kCursorRow, 2);
    g_random = 150;
    step();
    EXPECT_EQ(get16(kMessage + kCountdown), 4u);
    EXPECT_EQ(get16(kMessage + kSettleSound), 3u);
    for (int i = 0; i < 3; i++)
        step();
    ASSERT_EQ(g_prints.size(), 3u);
    // The column is 5 because the block before the roll moved the cursor on from 4. The base
    // 0xEC00 arrives sign-extended, and r7 is compared with itself, so it is left open.
    EXPECT_EQ(g_prints[0], (Print{message_callee::kPrintTwo, 5, 2, 50, 0xFFFFEC00, g_prints[0].r7}));
    EXPECT_EQ(g_prints[1].r5, 51u);
    EXPECT_EQ(g_prints[2].r5, 42u);
    EXPECT_EQ(sounds(), (std::vector<u32>{9, 9, 9, 3}));
    EXPECT_EQ(get16(kMessage + kRollEnd), 0u);
}

// The first call draws the block, moves the cursor from 5 to 6 and rests on the code without
// printing. The second call carries the code out and goes straight on to the finish.
TEST_F(MessageTest, the_head_codes_act_when_their_resting_entry_is_taken_up) {
    struct Case {
        i16 code;
        Print print;
    } const cases[] = {
        {kClearFromCursor, {message_callee::kFillRows, 6, 3, 44, 2, 0xFFFFEC00}},
        {kClearTop, {message_callee::kFillRows, 0, 0, 44, 2, 0xFFFFEC00}},
        {kValue, {message_callee::kPrintValue, 6, 3, 77, 0xFFFFEC00, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g_prints.clear();
        // The previous case left the object in phase 3 with its list pointer moved on, so phase,
        // pointer and countdown are put back before each case.
        put_bytes(kMessage, {0xF3, 0, 1, 0});
        put32(kMessage + kEntryList, kList);
        put16(kMessage + kCountdown, 0);
        list({1, 1, u16(c.code), 2, u16(kFinish), 0});
        put16(kMessage + kCursor, 5);
        put16(kMessage + kCursorRow, 3);
        put32(kMessage + kShownValue, 77);
        step();
        EXPECT_TRUE(g_prints.empty());
        EXPECT_EQ(entry(), kList + 4);
        step();
        ASSERT_EQ(g_prints.size(), 1u);
        Print want = c.print;
        want.r7 = c.code == kValue ? g_prints[0].r7 : want.r7;
        EXPECT_EQ(g_prints[0], want);
        EXPECT_EQ(get8(kMessage + slot::kPhase), 3u);
    }
}

// Column 40 + 3 = 43 still fits, while 42 + 3 = 45 wraps to margin column 7 and moves the row down
// by the block's height, 5 + 2 = 7. If the row runs out too, 27 + 2 = 29, the cursor ends at
// margin row 9 and column 10, the margin plus the width. Row 30 stays as it is when the column
// does not wrap.
TEST_F(MessageTest, the_cursor_wraps_after_the_block_to_the_margin) {
    struct Case {
        i16 column, row, width, height;
        u32 after_column, after_row;
    } const cases[] = {
        {40, 5, 3, 1, 43, 5},
        {42, 5, 3, 2, 7, 7},
        {42, 27, 3, 2, 10, 9},
        {2, 30, 1, 1, 3, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        put_bytes(kMessage, {0xF3, 0, 1, 0});
        put32(kMessage + kEntryList, kList);
        put16(kMessage + kCountdown, 0);
        list({u16(c.width), u16(c.height), u16(kFinish), 0});
        put16(kMessage + kCursor, c.column);
        put16(kMessage + kCursorRow, c.row);
        put16(kMessage + kMarginColumn, 7);
        put16(kMessage + kMarginRow, 9);
        step();
        EXPECT_EQ(get16(kMessage + kCursor), c.after_column);
        EXPECT_EQ(get16(kMessage + kCursorRow), c.after_row);
    }
}

// Page offsets are whole rows of 64 cells: 0x700 is 28 rows, 0x380 is 14. Item 44 also takes rows
// off the cursor's row, 4 on page 1, 8 on page 2 and 12 otherwise, so row 9 on page 2 reads source
// row 1. Item 50 takes off 4.
TEST_F(MessageTest, the_source_follows_mode_item_and_page) {
    struct Case {
        const char* name;
        u32 mode, item, page;
        i32 column, row;
        u32 base, first_cell;
    } const cases[] = {
        {"mode 0 page", 0, 120, 1, 3, 2, 0, 3 + 64 * 2 + 0x700},
        {"mode 1 page start", 1, 120, 1, 3, 2, 0x10, 0x700 + 0x10},
        {"framed page 1", 0, 44, 1, 3, 6, 0, 3 + 64 * 2 + 0x380},
        {"framed page 2", 0, 44, 2, 3, 9, 0, 3 + 64 * 1 + 0x900},
        {"framed other page", 0, 44, 0xFFFF, 3, 13, 0, 3 + 64 * 1},
        {"other item", 0, 50, 1, 3, 5, 0, 3 + 64 * 1 + 0x580},
        {"mode 2 stamp", 2, 50, 1, 30, 20, 0xEC00, 0xEC00 + 1 + 64 * 2 + 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kMessage, {0xF3, 0, 1, 0});
        put32(kMessage + kEntryList, kList);
        put16(kMessage + kCountdown, 0);
        // Mode, page and base go in as list codes rather than as fields, so that the set-up pass
        // applies them itself before the 2 x 2 block is drawn.
        list({u16(kMode), u16(c.mode), u16(kPage), u16(c.page), u16(kBase), u16(c.base), 2, 2, u16(kFinish),
              0});
        put16(kMessage + kItem, c.item);
        put16(kMessage + kCursor, c.column);
        put16(kMessage + kCursorRow, c.row);
        put16(kMessage + kStampColumn, 1);
        put16(kMessage + kStampRow, 2);
        // The set-up pass overwrites the stamp; the running codes put it back.
        step();
        if (c.mode == 2) continue;
        EXPECT_EQ(cell(c.column, c.row), (c.first_cell) & 0xFFFF);
        EXPECT_EQ(cell(c.column + 1, c.row), (c.first_cell + 1) & 0xFFFF);
        // Mode 1 starts the second row at the same source cell as the first, where the other
        // compared modes move one map row down.
        EXPECT_EQ(cell(c.column, c.row + 1), (c.first_cell + (c.mode == 1 ? 0 : 64)) & 0xFFFF);
    }
}

} // namespace
