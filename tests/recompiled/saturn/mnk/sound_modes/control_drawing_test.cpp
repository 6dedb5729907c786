// The control-settings screen's drawing and captions, seen as the message
// objects and button-mark rows they place, in order.
#include <algorithm>
#include <ostream>
#include <vector>

#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace {
using namespace modes_test;
using namespace p_mnk;
using namespace p_mnk::modes;
namespace t = p_mnk::modes::control_text;

// Runs the screen's drawing routines on hand-written tables and compares what they place, in
// order, with a written-out list. Messages and marks rows share that list, so 0xBB and 0x1BB stand
// in the first field, where a message has its column; the columns set up here are at most 32 and
// cannot be mistaken for them. The entry table, list cursors, device kinds, settings, variant byte
// and lock byte steer the result, so a test writes those it depends on before the run.
constexpr u32 kMarks = 0xBB;   // the marks of player 0 in a placement list
constexpr u32 kMarks1 = 0x1BB; // and of player 1
constexpr u32 kH = kHighlighted, kP = kPlain;

// One placement: a message (column, row, attribute, text) or a marks row
// (kMarks, action, row, attribute).
struct Placement {
    u32 a, b, c, d;
    bool operator==(const Placement&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Placement& p) {
    return o << std::hex << "{" << p.a << "," << p.b << "," << p.c << "," << p.d << "}";
}

class ControlDrawing : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        stubs<callee::kMessage, callee::kButtonMarks>();
        // Every text pointer names its own table slot, so a placement shows
        // which slot it read.
        for (u32 a = 0x0607AA30; a < 0x0607AAF0; a += 4)
            put32(a, a);
        // The words at player and at 2 + player go together: player 0 has option labels at column
        // 3 and values at 12, player 1 has its action labels at 32. Caption columns pair the same
        // way, 5 with 7 and 25 with 27.
        put_words(kListColumns, {3, 23, 12, 32});
        put_words(kCaptionColumns, {5, 25, 7, 27});
        put32(kListCursors, 0xFFFFFFFF);
        put32(kListCursors + 4, 0xFFFFFFFF);
    }
    // Fills r8 to r14 with marker values and checks them after the call, since the SH-2 calling
    // convention has a callee restore them. The stack pointer must come back too, and pc must end
    // at the return address.
    void run(SH2Fn fn) {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x400 + u32(i);
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x400u + u32(i));
    }
    // The index names the line and the value its place in the shown list, with 0xFF for not
    // offered. Index 11 has place 4, so its label is slot 11 (offset 44) and its row 22 + 4 * 4 =
    // 38. Index 12 has place 5, which a cursor of 5 highlights.
    void short_table() {
        const u16 w[kEntries] = {0, 1, 2, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 4, 5, 0xFF, 0xFF};
        for (u32 k = 0; k < kEntries; k++)
            put16(kEntryTable + 2 * k, w[k]);
    }
    void full_table() {
        for (u32 k = 0; k < kEntries; k++)
            put16(kEntryTable + 2 * k, k);
    }
    // Every placement in order; a marks row carries its player in the high bits.
    std::vector<Placement> placed() const {
        std::vector<Placement> all;
        for (const Call& c : g_calls) {
            // The attribute can arrive sign-extended, as 0xFFFFAEC0, so the upper half is dropped
            // to match the 16-bit constants.
            if (c.address == callee::kMessage) all.push_back({c.r4, c.r5, c.r6 & 0xFFFF, c.r7});
            if (c.address == callee::kButtonMarks) all.push_back({kMarks + 0x100 * c.r4, c.r5, c.r6, c.r7});
        }
        return all;
    }
};

TEST_F(ControlDrawing, short_list_places_offered_rows_four_rows_apart_and_the_option_lines) {
    short_table();
    put16(kPadDeviceKind, 1);
    put16(kPadDeviceKind + 2, 1);
    put16(kControlSettings + 24, 2);
    put_bytes(kGameVariant, {0});
    put32(kListCursors, 5); // the first option line
    put16(kPadDeviceKind + 2, 0);
    run(f_06052E5E);
    const std::vector<Placement> want = {
        {12, 22, kP, t::kActions},
        {kMarks, 0, 22, kP},
        {12, 26, kP, t::kActions + 4},
        {kMarks, 1, 26, kP},
        {12, 30, kP, t::kActions + 8},
        {kMarks, 2, 30, kP},
        {12, 34, kP, t::kActions + 12},
        {kMarks, 3, 34, kP},
        {12, 38, kP, t::kActions + 44},
        {kMarks, 11, 38, kP},
        // Highlighted, so the first option's value is shown whole.
        {3, 45, kH, t::kModeFirstLabel},
        {12, 45, kH, t::kModeFirstValues + 8},
        // Player 1 without options.
        {32, 22, kP, t::kActions},
        {kMarks1, 0, 22, kP},
        {32, 26, kP, t::kActions + 4},
        {kMarks1, 1, 26, kP},
        {32, 30, kP, t::kActions + 8},
        {kMarks1, 2, 30, kP},
        {32, 34, kP, t::kActions + 12},
        {kMarks1, 3, 34, kP},
        {32, 38, kP, t::kActions + 44},
        {kMarks1, 11, 38, kP},
        {32, 45, kP, t::kNoOptions},
        {32, 47, kP, t::kNoOptions},
    };
    EXPECT_EQ(placed(), want);
}

// The setting is 2, so the cut to bit 0 gives slot 0 and the whole value slot 2. The cut applies
// when the variant byte is 0 or lock bit 0 is set, but a cursor on the line, 12 here, shows the
// whole value. The second line needs a nonzero variant byte, and locks of 7 remove it even with
// the cursor at 13.
TEST_F(ControlDrawing, kind_1_first_value_is_cut_to_bit_0_on_a_plain_line_when_locked) {
    struct Case {
        bool variant;
        u8 locks;
        u32 cursor;
        u32 value_slot;
        bool second_line;
    } cases[] = {
        {false, 0, 0xFFFFFFFF, 0, false},  {true, 0x01, 0xFFFFFFFF, 0, true},
        {true, 0x00, 0xFFFFFFFF, 2, true}, {true, 0x01, 12, 2, true},
        {true, 0x07, 13, 0, false},        {false, 0, 13, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        put_bytes(kGameVariant, {u8(c.variant)});
        put_bytes(kLockByte, {1}); // the short list, with entry 12 on list position 12
        short_table();
        put16(kEntryTable + 24, 12);
        put_bytes(kPresetLocks, {c.locks});
        put16(kPadDeviceKind, 1);
        put16(kPadDeviceKind + 2, 3);
        put16(kControlSettings + 24, 2);
        put16(kModeCaptions, 3);
        put32(kListCursors, c.cursor);
        run(f_06052E5E);
        std::vector<Placement> options;
        for (const Placement& p : placed())
            if (p.b >= 45 && p.a != 32) options.push_back(p);
        std::vector<Placement> want = {
            {3, 45, c.cursor == 12 ? kH : kP, t::kModeFirstLabel},
            {12, 45, c.cursor == 12 ? kH : kP, t::kModeFirstValues + 4 * c.value_slot}};
        if (c.second_line) {
            want.push_back({3, 47, c.cursor == 13 ? kH : kP, t::kModeSecondLabel});
            want.push_back({12, 47, c.cursor == 13 ? kH : kP, t::kModeSecondValues + 12});
        }
        EXPECT_EQ(options, want) << int(c.variant) << " " << int(c.locks) << " " << c.cursor;
    }
}

// Without the lock, a cursor of 13 or a 14 at table index 14 is enough to show the line; lock bit
// 1 hides it even with both.
TEST_F(ControlDrawing, kind_2_second_line_needs_the_cursor_or_entry_14) {
    struct Case {
        u8 locks;
        u32 cursor, entry14;
        bool second_line;
    } cases[] = {
        {0, 13, 0xFF, true},
        {0, 3, 0xFF, false},
        {0, 3, 14, true},
        {0x02, 13, 14, false},
    };
    for (const Case& c : cases) {
        SetUp();
        full_table();
        put16(kEntryTable + 28, c.entry14);
        put_bytes(kGameVariant, {1});
        put_bytes(kPresetLocks, {c.locks});
        put16(kPadDeviceKind, 2);
        put16(kPadDeviceKind + 2, 0);
        put16(kControlSettings + 24, 1);
        put16(kSwitchCaptions, 1);
        put32(kListCursors, c.cursor);
        run(f_06052E5E);
        std::vector<Placement> options;
        for (const Placement& p : placed())
            if (p.b >= 45 && p.a != 32) options.push_back(p);
        std::vector<Placement> want = {{3, 45, kP, t::kSwitchFirstLabel},
                                       {12, 45, kP, t::kSwitchFirstValues + 4}};
        if (c.second_line) {
            const u32 at = c.cursor == 13 ? kH : kP;
            want.push_back({3, 47, at, t::kSwitchSecondLabel});
            want.push_back({12, 47, at, t::kSwitchSecondValues + 4});
        }
        EXPECT_EQ(options, want) << c.cursor << " " << c.entry14;
    }
}

TEST_F(ControlDrawing, extended_list_rows_stand_two_apart_with_withheld_and_second_labels) {
    full_table();
    // A withheld action keeps its row in the longer list, 21 + 2 * 2 = 25, where the short list
    // leaves it out.
    put16(kEntryTable + 2 * 2, 0xFF);
    put_bytes(kGameVariant, {1});
    // Actions 0 and 4 are compared by their button words, at offsets 0 and 8; player 1's words
    // begin 30 bytes on. 0x0400 AND 0x0100 is 0, which gives action 0 its second label, while
    // player 1's equal words keep the normal one.
    put16(kControlSettings + 0, 0x0400);
    put16(kControlSettings + 8, 0x0100); // no button shared with action 0
    put16(kControlSettings + 30 + 0, 0x0400);
    put16(kControlSettings + 30 + 8, 0x0400);
    put32(kListCursors, 2);
    put32(kListCursors + 4, 0);
    run(f_06052E5E);
    const std::vector<Placement> all = placed();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[0], (Placement{12, 21, kP, t::kSecondAction0}));
    EXPECT_EQ(all[1], (Placement{kMarks, 0, 21, kP}));
    EXPECT_EQ(all[4], (Placement{12, 25, kH, t::kWithheld})); // withheld, highlighted, no marks
    EXPECT_EQ(all[5], (Placement{12, 27, kP, t::kActions + 12}));
    // Player 1 shares a button between actions 0 and 4: the normal label.
    const auto p1 = std::find(all.begin(), all.end(), Placement{32, 21, kH, t::kActions});
    EXPECT_NE(p1, all.end());
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Placement& p) { return p.a == kMarks; }), 11);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Placement& p) { return p.a == kMarks1; }), 11);
}

// Row 7 turns the configuration caption plain, the other rows tried leave it highlighted, and the
// peripheral caption stays highlighted throughout. Choice 4 reads slot 4 at offset 16, and kind 2
// reads slot 2 at offset 8.
TEST_F(ControlDrawing, captions_take_the_plain_attribute_while_editing) {
    for (u32 row : {0u, 4u, 6u, 7u}) {
        for (u32 p = 0; p < 2; p++) {
            SetUp();
            put_bytes(kRowBytes + p, {u8(row)});
            put_bytes(kControlChoice + p, {4});
            put16(kPadDeviceKind + 2 * p, 2);
            ctx.r[4] = p;
            run(f_060528C6);
            const std::vector<Placement> want = {
                {p ? 25u : 5u, 13, row == 7 ? kP : kH, t::kConfigurations + 16},
                {p ? 27u : 7u, 16, kH, t::kPeripherals + 8},
            };
            EXPECT_EQ(placed(), want) << row << " " << p;
            EXPECT_EQ(calls_to(callee::kMessage)[1].r6, 0xFFFFAEC0u);
            // The second message is reached by a tail jump: pr still holds the test's return
            // address, so the message routine returns straight to the caller.
            EXPECT_EQ(calls_to(callee::kMessage)[1].pr, kReturn);
        }
    }
}

TEST_F(ControlDrawing, redraw_pair_is_the_captions_then_the_rows) {
    short_table();
    put16(kControlSettings + 28, 4);
    put16(kSwitchCaptions, 0);
    // The captions step changes words and places no message: with a setting of 4, kSwitchCaptions
    // goes from 0 to 1. Running the rows routine again on those words must place the same list,
    // five actions with marks and two option lines per player, 2 * 12 = 24.
    run(f_060524F2);
    EXPECT_EQ(get16(kSwitchCaptions), 1u);
    const std::vector<Placement> pair = placed();
    g_calls.clear();
    run(f_06052E5E);
    EXPECT_EQ(placed(), pair);
    EXPECT_EQ(pair.size(), 24u);
}

} // namespace
