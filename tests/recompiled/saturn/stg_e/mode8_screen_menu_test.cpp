// The mode-8 screen's menu: the cursor and the panels it brings up, the
// choices stepped row by row, the rows that open the pages, and the Start
// and B buttons with the rows that stand for them.
#include "tests/recompiled/saturn/stg_e/mode8_screen_fixture.h"

namespace stg_e_test {
namespace {

using namespace mode8;

// Runs the menu, state 1, one pass at a time with a chosen cursor row and pad words. Because the
// steppers and panels are recorders here, the choice bytes keep the values a test plants.
class Mode8MenuTest : public Mode8Test {
  protected:
    void SetUp() override {
        Mode8Test::SetUp();
        put32(kFrames, 1); // no caption refresh unless a case asks for one
    }
    // Cursor moves and choice steps are driven by the repeat word, the buttons by the pressed
    // word, so each case can exercise one without the other.
    void menu(u8 row, u16 repeat, u16 pressed = 0) {
        log().clear();
        put_bytes(kCursor, {row});
        put16(kRepeat, repeat);
        put16(kPad1, pressed);
        screen(1, 1);
    }
};

// Up from row 0 wraps to 4 and Down from row 4 wraps to 0. Up and Down together cancel out, yet
// the pass still counts as a move: row 2 is redrawn and its panels are brought up again. The row
// reached decides the panels: 2 and 4 show the ship panel, 3 the ranking, 0 and 1 none.
TEST_F(Mode8MenuTest, up_and_down_move_the_cursor_with_wrap_and_redraw_the_rows) {
    struct Case {
        u8 row;
        u16 word;
        u32 now;
        std::vector<u32> panels;
    } const cases[] = {
        {0, 0x1000, 4, {kRankingErase, kShipPanel}},
        {4, 0x2000, 0, {}},
        {2, 0x3000, 2, {kRankingErase, kShipPanel}},
        {2, 0x2000, 3, {kRanking1}},
        {1, 0x1000, 0, {}},
        {0, 0x2000, 1, {}},
        {3, 0x1000, 2, {kRankingErase, kShipPanel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.row));
        SCOPED_TRACE(c.word);
        put_bytes(kA, {2});
        menu(c.row, c.word);
        std::vector<u32> expected{kSound, kRow, kRow, kCaption};
        expected.insert(expected.end(), c.panels.begin(), c.panels.end());
        EXPECT_EQ(state_addresses(), expected);
        const auto calls = state_calls();
        EXPECT_EQ(calls[0].r4, 7u);
        // The row now under the cursor is drawn first with 0, then the row it left with 0x1000.
        // When both are the same row, the second call is the one that lasts.
        EXPECT_EQ(calls[1].r4, c.now);
        EXPECT_EQ(calls[1].r5, 0u);
        EXPECT_EQ(calls[2].r4, c.row);
        EXPECT_EQ(calls[2].r5, 0x1000u);
        EXPECT_EQ(get8(kCursor), c.now);
        EXPECT_EQ(get8(kPrevious), c.row);
        // The panel takes its argument from the choice byte planted as 2.
        if (!c.panels.empty() && c.panels.back() == kShipPanel) {
            EXPECT_EQ(calls.back().r4, 2u);
        }
    }
}

// The caption is due when the frame count is a multiple of 32: 0 and 32 refresh it, 31 and 33 do
// not. The brackets do not depend on the count, only on the row.
TEST_F(Mode8MenuTest, a_still_cursor_refreshes_the_caption_every_32_passes_and_blinks_the_brackets_on_row_3) {
    struct Case {
        u32 frames;
        u8 row;
        std::vector<u32> calls;
    } const cases[] = {
        {0, 0, {kCaption}},
        {32, 3, {kCaption, kBrackets}},
        {33, 3, {kBrackets}},
        {31, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        put32(kFrames, c.frames);
        menu(c.row, 0);
        EXPECT_EQ(state_addresses(), c.calls);
    }
}

// On row 3 Left and Right step C while L and R step B, and a word with both, 0x4008, does C first
// and draws the ranking after each step. The brackets come before either step.
TEST_F(Mode8MenuTest, left_and_right_step_the_choice_of_the_cursor_row) {
    struct Case {
        u8 row;
        u16 word;
        std::vector<u32> calls;
    } const cases[] = {
        {0, 0x4000, {}},
        {1, 0x8000, {kStepA, kShipPanel}},
        {2, 0x4000, {kStepB, kStagePanel}},
        {3, 0x8000, {kBrackets, kSound, kStepC, kRanking1}},
        {4, 0xC000, {}},
        {3, 0x4008, {kBrackets, kSound, kStepC, kRanking1, kStepB, kStagePanel, kRanking1}},
        {1, 0x0080, {}}, // L and R act on row 3 only
        {3, 0x0080, {kBrackets, kStepB, kStagePanel, kRanking1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.row));
        SCOPED_TRACE(c.word);
        put_bytes(kA, {1});
        put_bytes(kB, {0xFE});
        put_bytes(kC, {0xFD});
        // A marker: the index must change only when row 3 steps C.
        put32(kRecordIndex, 0x55);
        menu(c.row, c.word);
        EXPECT_EQ(state_addresses(), c.calls);
        // The mask follows from the argument itself, as the stepper must receive only the bits
        // that concern it: for 0x4008 on row 3 it gets 0x0008, and for 0x4000 on row 2 it gets
        // 0x4000.
        for (const Call& call : calls_to(kStepB))
            EXPECT_EQ(call.r4, c.word & (call.r4 & 0x88 ? 0x0088u : 0xC000u));
        for (const Call& call : calls_to(kStagePanel))
            EXPECT_EQ(call.r4, 0xFFFFFFFEu);
        for (const Call& call : calls_to(kShipPanel))
            EXPECT_EQ(call.r4, 1u);
        if (c.row == 3 && (c.word & 0xC000) != 0) {
            EXPECT_EQ(calls_to(kSound)[0].r4, 10u);
            EXPECT_EQ(get32(kRecordIndex), 0xFFFFFFFDu);
        } else {
            EXPECT_EQ(get32(kRecordIndex), 0x55u);
        }
    }
}

// Rows 1 and 2 open pages in states 2 and 3, row 0 plays and row 4 leaves. Row 3 stays in the menu
// and redraws a ranking only when the dates byte is set; the view byte then picks which one.
TEST_F(Mode8MenuTest, a_or_c_acts_on_the_cursor_row) {
    struct Case {
        u8 row;
        u8 dates, view;
        std::vector<u32> calls;
        u32 sub;
    } const cases[] = {
        {0, 0, 0, {kPlay}, 1},
        {1, 0, 0, {kSound, kBackdrop, kViewerClear}, 2},
        {2, 0, 0, {kSound, kViewerClear, kBackdrop}, 3},
        {3, 0, 1, {kBrackets}, 1},
        {3, 1, 0, {kBrackets, kRanking2}, 1},
        {3, 1, 1, {kBrackets, kRanking1}, 1},
        {4, 0, 0, {kLeave}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.row));
        put_bytes(p_mnk::kGameVariant, {c.dates});
        put_bytes(kView, {c.view});
        put_bytes(kStep, {9});
        // Target and speed start away from the expected values, so opening a page must visibly
        // write 0xFF01 and 5.
        put16(kTarget, 0);
        put16(kSpeed, 10);
        menu(c.row, 0, c.row == 0 ? 0x0400 : 0x0200);
        EXPECT_EQ(state_addresses(), c.calls);
        EXPECT_EQ(get8(kSubMode), c.sub);
        if (c.sub != 1) {
            EXPECT_EQ(calls_to(kSound)[0].r4, 0x8033u);
            // The argument is the page number counted from 0: state 2 passes 0 and state 3 passes
            // 1.
            EXPECT_EQ(calls_to(kViewerClear)[0].r4, c.sub - 2);
            EXPECT_EQ(get8(kStep), 0u);
            EXPECT_EQ(get16(kTarget), 0xFF01u);
            EXPECT_EQ(get16(kSpeed), 5u);
        }
    }
    // Relies on row 4 being the last case, since each case overwrites the word: 0x0200 with 0x0100
    // added is 0x0300.
    EXPECT_EQ(get16(kPad1), 0x0300u); // row 4 set B in the pressed word
}

// With Start and B both pressed only the play call is made. A and Start on row 1 open the page
// first and then still play, so opening a page does not end the button tests.
TEST_F(Mode8MenuTest, start_is_tested_before_b_and_after_a_page_is_opened) {
    struct Case {
        u8 row;
        u16 pressed;
        std::vector<u32> calls;
    } const cases[] = {
        {0, 0x0900, {kPlay}},
        {0, 0x0100, {kLeave}},
        {1, 0x0C00, {kSound, kBackdrop, kViewerClear, kPlay}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        menu(c.row, 0, c.pressed);
        EXPECT_EQ(state_addresses(), c.calls);
    }
}

// Equality alone is not enough, because a level and target of 0 must not reload. When it does
// reopen, the target becomes 0 and the speed 26; otherwise both keep their planted values.
TEST_F(Mode8MenuTest, a_closed_transition_is_reloaded_and_opened_again) {
    struct Case {
        u16 target, level;
        bool reopens;
    } const cases[] = {
        {0xFF01, 0xFF01, true}, {0xFF01, 0xFF38, false}, {0, 0, false}, {0xFFFF, 0xFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        put16(kTarget, c.target);
        put16(kLevel, c.level);
        put16(kSpeed, 3);
        menu(0, 0);
        EXPECT_EQ(state_addresses(), c.reopens ? std::vector<u32>{kReload} : std::vector<u32>{});
        EXPECT_EQ(get16(kTarget), c.reopens ? 0u : c.target);
        EXPECT_EQ(get16(kSpeed), c.reopens ? 26u : 3u);
    }
}

class Mode8MenuStepsTest : public Mode8StepsTest {};

// Uses the real steppers, so wrapping shows in the bytes: Left takes C from 0 to 7, and L takes B
// from 0 to 3, the planted limit. The passes build on each other, so C must still be 7 after B has
// moved.
TEST_F(Mode8MenuStepsTest, the_steppers_wrap_the_choices_the_menu_shows) {
    put32(kFrames, 1);
    put_bytes(kCursor, {3});
    put_bytes(kC, {0});
    put_bytes(kB, {0});
    put_bytes(0x060916CF, {3});
    put16(kRepeat, 0x4000); // Left steps C
    screen(1, 1);
    EXPECT_EQ(get8(kC), 7u);
    EXPECT_EQ(get32(kRecordIndex), 7u);
    put16(kRepeat, 0x0008); // L steps B up to the limit byte
    screen(1, 1);
    EXPECT_EQ(get8(kB), 3u);
    EXPECT_EQ(get8(kC), 7u);

    // The earlier passes left their calls in the log, and the counts below concern only the next
    // one.
    log().clear();
    put_bytes(kCursor, {1});
    put_bytes(kA, {1});
    put16(kRepeat, 0xC000); // both directions: no step, no sound, panel redrawn
    screen(1, 1);
    EXPECT_EQ(get8(kA), 1u);
    EXPECT_EQ(count(kSound), 0u);
    EXPECT_EQ(count(kShipPanel), 1u);
}

} // namespace
} // namespace stg_e_test
