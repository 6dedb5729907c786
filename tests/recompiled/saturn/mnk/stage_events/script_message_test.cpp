/*
 * Feeds byte scripts to the frame handler of a single message object and checks what each call
 * leaves behind. A test sets up the slot and its tables, stores a script and points the slot at
 * it, then runs frames one at a time. Results are read from the slot's fields, the plane's cells,
 * the log of glyph lookups and the log of calls to replaced routines. Both logs build up over the
 * frames of a test, so the counts in the checks are running totals.
 */
#include <deque>

#include "recompiled/saturn/mnk/stage_events/script_message.h"
#include "tests/recompiled/saturn/mnk/stage_events/stage_texts_fixture.h"

namespace stage_events_test {
namespace {
using namespace script_message;

constexpr u32 kSlot = kObjectTable + 330 * kObjectSlotSize;
constexpr u32 kScriptAt = 0x06052000;
constexpr u32 kItems = 0x06053000;
constexpr u32 kFontMap = 0x06060000;

// Pre-scan offsets of codes 0x80.. (288: none), display offsets of 0x80..0x94.
constexpr u16 kPrescan[20] = {280, 42,  60,  78,  92,  106, 126, 156, 288, 288,
                              174, 196, 218, 288, 238, 288, 288, 288, 288, 288};
// Entry n belongs to code 0x80 + n, so the order must match the enum below: ClearRows is 0x89 and
// takes entry 9, offset 232.
constexpr u16 kDisplay[21] = {44,  48,  66,  84,  98,  112, 128, 154, 168, 232, 338,
                              368, 426, 236, 390, 172, 240, 280, 444, 322, 330};
// The values follow from the position, counting up from 0x80 to 0x94 for BackToMark. Inserting a
// code in the middle would shift the later ones away from their table entries.
enum : u8 {
    End = 0x80,
    MoveX,
    MoveY,
    SetX,
    SetY,
    WaitFrames,
    WaitSeconds,
    TypeSound,
    ShowPercent,
    ClearRows,
    CharDelay,
    Colour,
    FontPage,
    StepBreak,
    Style,
    PercentCounter,
    Bonus,
    HalfBonus,
    ClearTopRows,
    Mark,
    BackToMark
};

// One call to a replaced routine: its address and the four argument registers as they were on
// entry. Memory that a register points at is not saved, so tests read it after the frame.
struct Request {
    u32 at, r4, r5, r6, r7;
};
std::vector<Request>& requests() {
    static std::vector<Request> v;
    return v;
}
std::deque<u32>& randoms() {
    static std::deque<u32> q;
    return q;
}
template <u32 A> void recorded(SH2Context& c) {
    requests().push_back({A, c.r[4], c.r[5], c.r[6], c.r[7]});
    rts(c);
}
// Hands out the queued values in order, then 0 once the queue is empty, which keeps tests that
// queue nothing repeatable.
void random(SH2Context& c) {
    c.r[0] = randoms().empty() ? 0 : randoms().front();
    if (!randoms().empty()) randoms().pop_front();
    rts(c);
}
// Takes the divisor in r0 and the dividend in r1 and returns the remainder in r0. A divisor of 0
// gives 0 instead of dividing.
void unsigned_remainder(SH2Context& c) {
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
    rts(c);
}

constexpr u32 kSound = 0x060120EC;
constexpr u32 kShowValue = 0x0603ADBE;
constexpr u32 kCounterPrint = 0x0603ADF6;
constexpr u32 kBonusPrint = 0x0603AFAE;
constexpr u32 kFill = 0x0603ACB4;

class ScriptMessageTest : public TextLayerTest {
  protected:
    // Some tests call this again in mid-test to get a fresh object and empty logs.
    void SetUp() override {
        TextLayerTest::SetUp();
        requests().clear();
        randoms().clear();
        stand_in(kSound, recorded<kSound>);
        stand_in(kShowValue, recorded<kShowValue>);
        stand_in(kCounterPrint, recorded<kCounterPrint>);
        stand_in(kBonusPrint, recorded<kBonusPrint>);
        stand_in(kFill, recorded<kFill>);
        stand_in(message_callee::kRandom, random);
        stand_in(message_callee::kRemainder, unsigned_remainder);
        for (u32 i = 0; i < 20; i++)
            put16(kPrescanTable + 2 * i, kPrescan[i]);
        for (u32 i = 0; i < 21; i++)
            put16(kDisplayTable + 2 * i, kDisplay[i]);
        put32(kGraphicsIndex + graphics_index::kVdp2ItemTable, kItems);
        // Item entries are 8 bytes with the data pointer at offset 4. Item 0x81 is the one the
        // slot's font field names below.
        put32(kItems + 8 * 0x81 + 4, kFontMap);
        // Two pages of 64 by 64 cells, each holding 0x1000 plus its index, so a drawn cell tells
        // which map cell it came from. Page 1 starts at 0x2000.
        for (u32 i = 0; i < 64 * 64 * 2; i++)
            put16(kFontMap + 2 * i, 0x1000 + i);
        // Width, height, then column and row in the font map: 'A' is 2 wide and 3 high, with its
        // top left at column 4, row 1. The glyph's rows end just above the cursor row, so at row
        // 10 it covers rows 7 to 9.
        glyphs()['A'] = {2, 3, 4, 1};
        glyphs()['B'] = {1, 2, 10, 2};
        glyphs()[':'] = {1, 3, 6, 0};
        glyphs()['\''] = {1, 3, 7, 0};
        put_bytes(kSlot, {kKind, 0, 0});
        put16(kSlot + kFontItem, 0x81);
        put16(kSlot + kColour, 0x0200);
        place(5, 10);
    }
    // Sets the margin along with the cursor, so a wrap returns to this same place. A test that
    // wants them apart overwrites the cursor afterwards.
    static void place(u32 column, u32 row) {
        put16(kSlot + script_message::kCursor, column);
        put16(kSlot + kCursorRow, row);
        put16(kSlot + kMargin, column);
        put16(kSlot + kMarginRow, row);
    }
    void script(std::initializer_list<u8> bytes) {
        put_bytes(kScriptAt, bytes);
        put32(kSlot + kScript, kScriptAt);
    }
    void frame() {
        ctx.r[4] = kSlot;
        run(f_0603B508);
    }
    static u32 phase() { return get8(kSlot + slot::kPhase); }
    // The slot's first byte holds the kind while the object exists; any other value counts as
    // freed.
    static bool alive() { return get8(kSlot) == kKind; }
    // Sign-extends the 16-bit field so that it compares with plain signed numbers.
    static i32 word(u32 field) { return i16(get16(kSlot + field)); }
    static std::vector<u32> codes_looked_up() {
        std::vector<u32> v;
        for (const Lookup& l : lookups())
            v.push_back(l.code & 0xFF);
        return v;
    }
    static std::vector<Request> to(u32 at) {
        std::vector<Request> v;
        for (const Request& r : requests())
            if (r.at == at) v.push_back(r);
        return v;
    }
};

TEST_F(ScriptMessageTest, empty_scripts_end_in_their_first_run) {
    for (std::initializer_list<u8> s :
         {std::initializer_list<u8>{0}, {End, 'A', 0}, {MoveX, 3, Colour, 7, 0}}) {
        // Each script needs a new object, since the one before has been freed.
        SetUp();
        script(s);
        frame();
        EXPECT_FALSE(alive());
        EXPECT_TRUE(lookups().empty());
        EXPECT_EQ(written(), 0u);
    }
    // 5 from the set-up plus the 3 of MoveX.
    EXPECT_EQ(word(script_message::kCursor), 8) << "the leading run made its changes";
    EXPECT_EQ(get16(kSlot + kColour), 0x0700u);
    SetUp();
    // A null script pointer frees the object just as an empty script does.
    put32(kSlot + kScript, 0);
    frame();
    EXPECT_FALSE(alive());
}

// The codes in front of 'A' add up within one frame: column 20 + 2 is 22 and row 15 + 1 is 16,
// where 'A' is drawn. Its width of 2 then moves the cursor to 24. The delay of 4 ends the step
// there, so 'B' is not looked up yet.
TEST_F(ScriptMessageTest, the_leading_run_sets_fields_without_time_passing) {
    script({SetX, 20, SetY, 15, MoveX, 2, MoveY, 1, CharDelay, 4, TypeSound, 9, FontPage, 1, Style, 2, 'A',
            'B', 0});
    frame();
    EXPECT_EQ(phase(), kDisplaying);
    EXPECT_EQ(codes_looked_up(), std::vector<u32>{'A'});
    EXPECT_EQ(lookups()[0].font, 2u);
    EXPECT_EQ(word(kCharDelay), 4);
    EXPECT_EQ(word(kTimer), 4) << "set by the character, not by the leading run";
    EXPECT_EQ(word(script_message::kCursor), 22 + 2);
    EXPECT_EQ(word(kCursorRow), 16);
    EXPECT_EQ(to(kSound).size(), 1u);
    EXPECT_EQ(to(kSound)[0].r4, 9u);
    // The glyph came from page 1 of the font map.
    EXPECT_EQ(cell(22, 13), (0x1000 + 0x1000 + 1 * 64 + 4 + 0x200) & 0xFFFF);
}

TEST_F(ScriptMessageTest, a_delay_of_zero_draws_up_to_the_step_end_in_one_call) {
    script({TypeSound, 5, 'A', 'B', StepBreak, 'B', 0});
    frame();
    EXPECT_EQ(codes_looked_up(), (std::vector<u32>{'A', 'B'}));
    EXPECT_EQ(to(kSound).size(), 1u) << "one typing sound per step";
    EXPECT_TRUE(alive());
    frame();
    EXPECT_EQ(codes_looked_up(), (std::vector<u32>{'A', 'B', 'B'}));
    EXPECT_FALSE(alive());
    EXPECT_EQ(to(kSound).size(), 1u) << "a step that ends the message requests none";
}

TEST_F(ScriptMessageTest, a_character_delay_spaces_the_steps) {
    script({CharDelay, 3, 'A', WaitFrames, 5, 'B', 'A', 0});
    std::vector<size_t> drawn;
    // The bound of 12 keeps the loop finite should the message never end; nine calls are expected.
    for (int i = 0; i < 12 && alive(); i++) {
        frame();
        drawn.push_back(lookups().size());
    }
    // 'A' at once; the wait of 5 set after it; 'B' then 3 frames later.
    EXPECT_EQ(drawn, (std::vector<size_t>{1, 1, 1, 1, 1, 2, 2, 2, 3}));
    EXPECT_FALSE(alive());
}

// After 'B' the remaining codes run in the same frame until the next character. 255 seconds become
// 255 * 60 = 15300 frames, which replace the delay of 2. The bytes 0x95 and 0xFF lie past the last
// code and are stepped over one at a time, which is how the pointer arrives at offset 11.
TEST_F(ScriptMessageTest, the_display_codes_act_between_characters) {
    script({'B', SetX, 30, CharDelay, 2, WaitSeconds, 255, 0x95, 0xFF, TypeSound, 0, 'B', 0});
    frame();
    EXPECT_EQ(word(script_message::kCursor), 30);
    EXPECT_EQ(word(kCharDelay), 2);
    EXPECT_EQ(word(kTimer), 15300) << "the later wait wins";
    EXPECT_EQ(word(kTypeSound), 0);
    EXPECT_EQ(get32(kSlot + kScript), kScriptAt + 11) << "the step ends in front of the next character";
}

TEST_F(ScriptMessageTest, colon_and_apostrophe_draw_their_rows_their_own_way) {
    script({':', '\'', 0});
    frame();
    // ':' repeats map row 1 on each of its three rows, at rows 7-9 of column 5.
    for (u32 k = 0; k < 3; k++)
        EXPECT_EQ(cell(5, 7 + k), 0x1000 + 64 + 6 + 0x200u) << k;
    // The apostrophe lays its three rows onto row 7; the last stays.
    EXPECT_EQ(cell(6, 7), 0x1000 + 2 * 64 + 7 + 0x200u);
    // Rows 8 and 9 still hold the marker, so the apostrophe touched only the top row of its three.
    EXPECT_EQ(cell(6, 8), kMarker);
    EXPECT_EQ(cell(6, 9), kMarker);
}

TEST_F(ScriptMessageTest, style_3_flips_the_plane_and_keeps_the_glyph_set) {
    for (i32 i = 0; i < 64 * 64; i++)
        put16(kPlane - 0x10000 + 2 * u32(i), kMarker);
    // Style 2 picks the glyph set. The first style 3 sends 'B' to the other plane at column 5, the
    // second brings the next 'B' back at column 6. The lookup still asks for font 2, so style 3
    // leaves the set alone.
    script({Style, 2, Style, 3, 'B', Style, 3, 'B', 0});
    frame();
    EXPECT_EQ(lookups()[0].font, 2u);
    EXPECT_EQ(get16(kPlane - 0x10000 + 2 * (8 * 64 + 5)), 0x1000 + 2 * 64 + 10 + 0x200u)
        << "the second plane";
    EXPECT_EQ(cell(6, 8), 0x1000 + 2 * 64 + 10 + 0x200u) << "back on the first";
    EXPECT_EQ(cell(5, 8), kMarker);
}

TEST_F(ScriptMessageTest, the_cursor_wraps_at_column_44_and_row_28) {
    place(43, 27);
    glyphs()['A'] = {2, 3, 4, 1};
    script({'A', 'A', 'A', 0});
    frame();
    // 'A' at 43 -> 45 wraps to the margin 43 on row 30, past 28: top margin, margin + width.
    EXPECT_EQ(lookups().size(), 3u);
    EXPECT_EQ(word(kCursorRow), 27);
    EXPECT_EQ(word(script_message::kCursor), 45);
    SetUp();
    place(40, 5);
    // Here 42 + 2 is exactly 44, which already wraps: back to margin column 40 and down by the
    // glyph's height, 5 + 3 = 8.
    put16(kSlot + script_message::kCursor, 42);
    script({'A', 0});
    frame();
    EXPECT_EQ(word(script_message::kCursor), 40);
    EXPECT_EQ(word(kCursorRow), 8);
}

TEST_F(ScriptMessageTest, a_glyph_of_no_height_draws_nothing_but_moves_on) {
    glyphs()['A'] = {3, 0, 4, 1};
    script({'A', 0});
    frame();
    EXPECT_EQ(written(), 0u);
    EXPECT_EQ(word(script_message::kCursor), 8);
}

// 'B' is drawn in the first frame, and CharDelay 0 cancels the wait of 3 that the slot started
// with. Each later frame then runs one of the four printing or clearing codes, and the last of
// them also reaches the end of the script.
TEST_F(ScriptMessageTest, the_head_codes_print_clear_and_sound) {
    put32(kSlot + kValue, 57);
    put16(kSlot + kCharDelay, 3);
    script({'B', CharDelay, 0, ShowPercent, 0, ShowPercent, 7, ClearRows, 3, ClearTopRows, 4, 0});
    frame();
    EXPECT_TRUE(to(kShowValue).empty()) << "the step ends in front of the code";
    frame();
    ASSERT_EQ(to(kShowValue).size(), 1u);
    EXPECT_EQ(to(kShowValue)[0].r4, kSlot + script_message::kCursor);
    EXPECT_EQ(to(kShowValue)[0].r5, 57u);
    EXPECT_TRUE(to(kSound).empty()) << "operand 0 requests no sound";
    frame();
    EXPECT_EQ(to(kShowValue).size(), 2u);
    ASSERT_EQ(to(kSound).size(), 1u);
    EXPECT_EQ(to(kSound)[0].r4, 7u);
    frame();
    ASSERT_EQ(to(kFill).size(), 1u);
    EXPECT_EQ(to(kFill)[0].r4, kSlot + script_message::kCursor);
    // 44 columns wide, the same limit at which the cursor wraps; r7 carries the slot's colour.
    EXPECT_EQ(to(kFill)[0].r5, 44u);
    EXPECT_EQ(to(kFill)[0].r6, 3u);
    EXPECT_EQ(to(kFill)[0].r7, 0x200u);
    frame();
    ASSERT_EQ(to(kFill).size(), 2u);
    // Reads the column and row words as one 32-bit value, so 0 means both are 0.
    EXPECT_EQ(get32(to(kFill)[1].r4), 0u) << "from column 0, row 0";
    EXPECT_EQ(to(kFill)[1].r6, 4u);
    EXPECT_FALSE(alive());
}

// Unlike the percent and clear codes, these run in the same frame as the character before them.
// Both reach the same print routine, the second with the value negated. Only the operand 3 leads
// to a sound, as 0 requests none.
TEST_F(ScriptMessageTest, the_bonus_codes_award_for_the_value_and_its_negation) {
    put32(kSlot + kValue, 0);
    script({'B', Bonus, 0, HalfBonus, 3, 0});
    // Replaces the 0 stored before; the value is read when the code runs.
    put32(kSlot + kValue, 12);
    frame();
    const auto awards = to(kBonusPrint);
    ASSERT_EQ(awards.size(), 2u);
    EXPECT_EQ(awards[0].r5, 12u);
    EXPECT_EQ(awards[1].r5, u32(-12));
    EXPECT_EQ(awards[0].r4, kSlot + script_message::kCursor);
    ASSERT_EQ(to(kSound).size(), 1u);
    EXPECT_EQ(to(kSound)[0].r4, 3u);
}

TEST_F(ScriptMessageTest, the_percent_counter_rolls_while_waiting_and_ends_on_the_value) {
    put32(kSlot + kValue, 88);
    script({CharDelay, 4, TypeSound, 2, 'B', PercentCounter, 6, 'B', 0});
    // The counter shows the remainder by 100: 205 gives 5 and 1099 gives 99. The third waiting
    // frame shows the real 88, so the queued 3 never appears.
    randoms() = {205, 1099, 3};
    frame();
    EXPECT_EQ(word(kCounterActive), 1);
    EXPECT_EQ(word(kTimer), 4);
    for (int i = 0; i < 3; i++)
        frame();
    const auto shown = to(kCounterPrint);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].r5, 5u);
    EXPECT_EQ(shown[1].r5, 99u);
    EXPECT_EQ(shown[2].r5, 88u) << "the last waiting frame shows the value";
    EXPECT_EQ(word(kCounterActive), 0);
    const auto sounds = to(kSound);
    // One typing sound comes from the step that drew 'B' and one from each of the three waiting
    // frames, the last using the code's operand 6.
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[1].r4, 2u);
    EXPECT_EQ(sounds[3].r4, 6u);
    // 5 plus the width 1 of the 'B' drawn before.
    EXPECT_EQ(get16(shown[0].r4), 6u) << "at the cursor the code saved";
}

TEST_F(ScriptMessageTest, a_mark_loops_the_message_until_it_is_freed) {
    script({CharDelay, 1, 'A', Mark, 'B', BackToMark, 0});
    for (int i = 0; i < 6; i++)
        frame();
    EXPECT_TRUE(alive());
    // The first frame draws 'A' and stops in front of 'B'; the other five each draw 'B' and jump
    // back to the mark. The closing 0 is never reached, so only the phase change below ends the
    // message.
    EXPECT_EQ(codes_looked_up(), (std::vector<u32>{'A', 'B', 'B', 'B', 'B', 'B'}));
    put_bytes(kSlot + slot::kPhase, {kEnding});
    frame();
    EXPECT_FALSE(alive());
}

TEST_F(ScriptMessageTest, other_phases_leave_the_object_idle) {
    for (u8 p : {4, 0xFF}) {
        put_bytes(kSlot + slot::kPhase, {p});
        script({'A', 0});
        frame();
        EXPECT_TRUE(alive());
        EXPECT_TRUE(lookups().empty());
    }
}

} // namespace
} // namespace stage_events_test
