// The credit settings page: its normaliser, the editor's credit table and the
// list's rate tables, computed from made-up values of the work area.
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

using namespace p_cabinet::credit;

// Puts made-up credit values into the work area, runs one recompiled routine and checks the stored
// values, the recorded printer calls and the cells written straight into the text map. The base
// fixture replaces the text and number printers and serves the normaliser and both table routines.
// Two fixtures build on it: one runs the whole page with its list state replaced, the other runs
// the real list and editor states with the tables replaced by recorders. All of them share
// g_calls, so loops that count or index calls empty it for each case.
class CreditPagesTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        stand_in(0x06017DF4, cursor_recorder<0x06017DF4>);
        stand_in(0x06017596, cursor_recorder<0x06017596>);
    }
    // Writes the four credit values as single bytes. The second step defaults to 1 for tests that
    // only use the first.
    void values(u32 bonus, u32 per_credit, u32 step1, u32 step2 = 1) {
        put8(kBonusEvery, bonus);
        put8(kUnitsPerCredit, per_credit);
        put8(kSteps, step1);
        put8(kSteps + 1, step2);
    }
    // Picks the number printer's calls out of the log and returns their r5 values in print order,
    // leaving the text calls out.
    static std::vector<u32> numbers() {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            if (c.at == 0x06017596) out.push_back(c.r5);
        return out;
    }
};

// With mode bits 0x01 and 0x80 clear, the preset is loaded. With 0x80 set, the individual values
// stay if all of them are in range, and one bad value resets all four. A reset means preset 25, no
// bonus and 1 for the rest; the mode itself is never changed.
TEST_F(CreditPagesTest, NormaliserKeepsValidValuesAndResetsTheRest) {
    struct Case {
        const char* why;
        u32 mode, preset, bonus, per_credit, step1, step2;
        u32 want_preset, want_bonus, want_per_credit, want_step1, want_step2;
    };
    // Preset 3's entry: bytes 0, 2, 4 and 5 load the four values.
    const Case cases[] = {
        {"preset 3 loads its entry", 0, 3, 7, 7, 7, 7, 3, 4, 5, 2, 3},
        {"preset 25 is out of range", 0, 25, 7, 7, 7, 7, 25, 0, 1, 1, 1},
        {"a negative preset", 0, 0xFFFFFFFF, 7, 7, 7, 7, 25, 0, 1, 1, 1},
        {"no credits counted", 1, 3, 7, 7, 7, 7, 25, 0, 1, 1, 1},
        {"individual values stay", 0xFFFFFF80, 9, 9, 0x20, 1, 9, 9, 9, 0x20, 1, 9},
        {"individual: no bonus is valid", 0x80, 9, 0, 5, 9, 1, 9, 0, 5, 9, 1},
        {"individual: a bonus of 1", 0x80, 9, 1, 5, 9, 1, 25, 0, 1, 1, 1},
        {"individual: a step of 0", 0x80, 9, 0, 5, 0, 1, 25, 0, 1, 1, 1},
        {"individual: a second step of 10", 0x80, 9, 0, 5, 1, 10, 25, 0, 1, 1, 1},
    };
    // Presets are six bytes long, so offset 18 is preset 3. Bytes 0 and 2 are the steps, 4 the
    // bonus and 5 the units per credit; 0xEE marks the two bytes that must not end up in a value.
    put_bytes(kPresets + 18, {2, 0xEE, 3, 0xEE, 4, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        put32(kMode, c.mode);
        put32(kPreset, c.preset);
        values(c.bonus, c.per_credit, c.step1, c.step2);
        mark_saved();
        run(f_0601A85A);
        expect_saved();
        EXPECT_EQ(get32(kMode), c.mode);
        EXPECT_EQ(get32(kPreset), c.want_preset);
        EXPECT_EQ(get8(kBonusEvery), c.want_bonus);
        EXPECT_EQ(get8(kUnitsPerCredit), c.want_per_credit);
        EXPECT_EQ(get8(kSteps), c.want_step1);
        EXPECT_EQ(get8(kSteps + 1), c.want_step2);
    }
}

// After n steps the units are n times the step, plus one for every full bonus count, and are then
// divided by the units per credit. In "the limit cuts", eight steps give 8 + 2 = 10 units, or 5
// credits; nine give 11, but at the limit of 5 the odd unit is dropped and the entry stays 5, 0.
TEST_F(CreditPagesTest, CreditTableCountsNineStepsWithBonusAndLimit) {
    struct Case {
        const char* why;
        u32 per_credit, bonus, step, limit;
        std::vector<std::pair<u32, u32>> want; // credits, units left over
    };
    const Case cases[] = {
        {"one unit a credit", 1, 0, 1, 99, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        {"halves", 2, 0, 1, 99, {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}}},
        {"a unit free every two", 1, 2, 1, 99, {{1, 0}, {3, 0}, {4, 0}, {6, 0}, {7, 0}, {9, 0}, {10, 0}, {12, 0}, {13, 0}}},
        {"thirds", 3, 0, 2, 99, {{0, 2}, {1, 1}, {2, 0}, {2, 2}, {3, 1}, {4, 0}, {4, 2}, {5, 1}, {6, 0}}},
        {"the limit cuts", 2, 4, 1, 5, {{0, 1}, {1, 0}, {1, 1}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {5, 0}, {5, 0}}},
        {"a limit of 0", 1, 0, 1, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    put_bytes(kTablePositions + 2, {3, 10}); // entry 1 of the upright layout
    put32(kBoardAreaWord, 0x00002000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        g_calls.clear();
        // Clears the first 16 rows, which include row 12. Fractions from the case before would
        // otherwise still stand in cells expected to be 0.
        for (u32 k = 0; k < 0x800; k += 4)
            put32(kTextMap + k, 0);
        put32(kCreditLimits + 8, c.limit);
        // The first step is set to 0x77 so that the counts come out wrong if the routine reads it
        // instead of the second.
        values(c.bonus, c.per_credit, 0x77, c.step);
        mark_saved();
        ctx.r[4] = 1;
        ctx.r[5] = 1;
        run(f_0601A4F0);
        expect_saved();
        // Each of the nine columns makes two printer calls, one fewer where a fraction is written
        // straight into the map. "halves" has five fractions, so 21 - 5 = 16 calls.
        ASSERT_EQ(g_calls.size(), 2u + 9u + 9u + 1u - std::count_if(c.want.begin(), c.want.end(), [&](auto& w) {
                                                       return c.per_credit != 1 && w.second != 0;
                                                   }));
        EXPECT_EQ(g_calls.front(), (Call{0x06017DF4, 0x5000, 0x0602780B, 3, 10}));
        EXPECT_EQ(g_calls[1], (Call{0x06017DF4, 0x7000, 0x06027A44, 5, 11}));
        EXPECT_EQ(g_calls.back(), (Call{0x06017DF4, 0x5000, 0x06027819, 0, 13}));
        std::vector<u32> want_numbers;
        for (const auto& w : c.want)
            want_numbers.push_back(w.first);
        EXPECT_EQ(numbers(), want_numbers);
        for (u32 k = 0; k < 9; k++) {
            const u32 units = c.want[k].second;
            // Columns are four cells wide and the fraction takes two of them, the first at column
            // 6. One half is 0x107F + 1 = 0x1080 followed by 0x1086 + 2 = 0x1088.
            const u32 column = 4 + 4 * k + 2;
            if (c.per_credit != 1 && units != 0) {
                EXPECT_EQ(cell(column, 12), 0x107F + units) << k;
                EXPECT_EQ(cell(column + 1, 12), 0x1086 + c.per_credit) << k;
            } else {
                EXPECT_EQ(cell(column, 12), 0u) << k;
            }
        }
    }
}

// Each line gives a pair of steps and credits. With three units a credit and two a step, the lines
// reach 2, 4, 6, 8 and 10 units and show 1, 2, 2, 3 and 4 credits, so a part-paid credit counts.
// With a bonus every four, the fourth step already gives 5 credits and the fifth line repeats 4,
// 5.
TEST_F(CreditPagesTest, RateTableTotalsStepsAndCreditsLineByLine) {
    struct Case {
        const char* why;
        u32 per_credit, step, bonus, lines;
        std::vector<u32> want; // steps, credits of each line
    };
    const Case cases[] = {
        {"one for one", 1, 1, 0, 5, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5}},
        {"two units a credit", 2, 1, 0, 3, {2, 1, 4, 2, 6, 3}},
        {"two units a step", 1, 2, 0, 3, {1, 2, 2, 4, 3, 6}},
        {"a credit as soon as a unit is pending", 3, 2, 0, 5, {1, 1, 2, 2, 3, 2, 4, 3, 5, 4}},
        {"the step limit ends the steps", 1, 1, 4, 5, {1, 1, 2, 2, 3, 3, 4, 5, 4, 5}},
    };
    put_bytes(kRatePositions, {2, 20, 4, 21});
    put32(kMode, 0);
    put32(kPreset, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        g_calls.clear();
        // The map is filled with ones so that a cell blanked to 0 can be told from one never
        // touched.
        for (u32 k = 0; k < 0x1800; k += 4)
            put32(kTextMap + k, 0xFFFFFFFF);
        // Byte 1 of a preset is its number of lines; mode 0 and preset 0 make the routine read it
        // from here.
        put8(kPresets + 1, c.lines);
        values(c.bonus, c.per_credit, c.step);
        mark_saved();
        ctx.r[4] = 0;
        run(f_06019EB4);
        expect_saved();
        EXPECT_EQ(numbers(), c.want);
        EXPECT_EQ(cell(6, 20), 0x3031u); // the title's digit after its two texts
        // The lines left blank: 18 cells each, below the computed ones.
        for (u32 row = 21 + c.lines; row < 26; row++) {
            EXPECT_EQ(cell(4, row), 0u) << row;
            EXPECT_EQ(cell(21, row), 0u) << row;
            EXPECT_EQ(cell(22, row), 0xFFFFu) << row;
        }
        EXPECT_EQ(cell(4, 26), 0xFFFFu);
    }
}

// Outside the presets there are no rates to compute: the two title texts are followed by a single
// message, one for the mode without credits and another for individual values.
TEST_F(CreditPagesTest, RateTableShowsOneTextOutsideThePresets) {
    for (u32 mode : {0x01u, 0xFFFFFF80u}) {
        SCOPED_TRACE(mode);
        g_calls.clear();
        put32(kMode, mode);
        values(0, 1, 1, 1);
        ctx.r[4] = 1;
        run(f_06019EB4);
        EXPECT_TRUE(numbers().empty());
        ASSERT_EQ(g_calls.size(), 3u);
        EXPECT_EQ(g_calls[2].r5, mode == 1 ? 0x060277C7u : 0x060277E9u);
    }
}


// The values that kState takes: the page calls the routine whose address is stored there.
constexpr u32 kListState = 0x06019824, kEditorState = 0x06019B8C;
constexpr u32 kBackupService = 0x06030200;

// The page around its states: each test's state routine decides the frame.
void (*g_state)(SH2Context&);
// Logs the frame under the list state's address, then lets the test's own function act. It also
// does the return, so g_state must be set before the page runs and must not return through rts
// itself.
void state_stand_in(SH2Context& ctx) {
    g_calls.push_back({kListState, 0, 0, 0, 0});
    g_state(ctx);
    rts(ctx);
}

class CreditPageEntryTest : public CreditPagesTest {
  protected:
    void SetUp() override {
        CreditPagesTest::SetUp();
        stand_in(0x06017F2A, recorder<0x06017F2A>);
        stand_in(kit::kVdp1Setup, recorder<kit::kVdp1Setup>);
        stand_in(kit::kFieldWait, recorder<kit::kFieldWait>);
        stand_in(0x0601A706, recorder<0x0601A706>);
        stand_in(0x06018C96, recorder<0x06018C96>);
        stand_in(kBackupService, recorder<kBackupService>);
        stand_in(kListState, state_stand_in);
        g_board.firmware.assign(0x80000, 0xFF);
        // The page reads the service's address from the firmware image, so it is written there
        // high byte first: 06 03 02 00.
        const u32 at = service::kBackupInitRom;
        for (u32 k = 0; k < 4; k++)
            g_board.firmware[at + k] = u8(kBackupService >> (24 - 8 * k));
        put_bytes(kPresets + 18, {2, 0xEE, 3, 0xEE, 4, 5});
    }
    // The board is global, so the image is emptied again before the base fixture finishes; later
    // tests would otherwise see it.
    void TearDown() override {
        g_board.firmware.clear();
        CreditPagesTest::TearDown();
    }
    // The order is units per credit, bonus, first step, second step, preset and mode, which
    // differs from the argument order of values().
    void firmware_bytes(std::initializer_list<u8> six) { put_bytes(kCreditBytes, six); }
    size_t count(u32 at) const {
        return size_t(std::count_if(g_calls.begin(), g_calls.end(), [&](const Call& c) { return c.at == at; }));
    }
};

// The page leaves after one state run. As the six bytes to store equal those read, neither the
// window fill nor the backup service is called. Mode 0x80 is held sign-extended as 0xFFFFFF80 in
// the work area, yet goes back as the byte 0x80.
TEST_F(CreditPageEntryTest, PageWithoutAnEditStoresTheBytesBackUntouched) {
    g_state = [](SH2Context&) { put32(kRunning, 0); };
    // Units 1, no bonus, steps 1 and 1, preset 3, individual values.
    firmware_bytes({1, 0, 1, 1, 3, 0x80});
    put16(kVdp2Image, 0x0001);
    mark_saved();
    run(f_06019658);
    expect_saved();
    EXPECT_EQ(get16(kVdp2Image), 0x8001u);
    EXPECT_EQ(count(kit::kFieldWait), 7u);
    EXPECT_EQ(count(kListState), 1u);
    EXPECT_EQ(count(0x06018C96), 0u);
    EXPECT_EQ(count(kBackupService), 0u);
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(get8(kCreditBytes + k), (std::vector<u32>{1, 0, 1, 1, 3, 0x80})[k]) << k;
    EXPECT_EQ(get32(kMode), 0xFFFFFF80u);
    EXPECT_EQ(get32(kListLine), 4u);
    EXPECT_EQ(get32(kEditLine), 4u);
}

// Differences count after normalising, even where the state edited no value. In the last case the
// state only clears bit 0x80, so preset 3 is loaded again: 5 units, bonus 4, steps 2 and 3. Only
// the low byte of the mode is stored, here 0x00.
TEST_F(CreditPageEntryTest, ChangedValuesClearTheBackupWindowFirst) {
    struct Case {
        const char* why;
        std::initializer_list<u8> before;
        void (*state)(SH2Context&);
        std::vector<u32> after;
    };
    const Case cases[] = {
        {"an edited value", {1, 0, 1, 1, 3, 0x80},
         [](SH2Context&) {
             put8(kUnitsPerCredit, 5);
             put32(kRunning, 0);
         },
         {5, 0, 1, 1, 3, 0x80}},
        {"no credits counted resets the values", {4, 6, 2, 2, 3, 0x01}, [](SH2Context&) { put32(kRunning, 0); },
         {1, 0, 1, 1, 25, 0x01}},
        {"bit 0x80 cleared from a sign-extended mode", {1, 0, 1, 1, 3, 0x80},
         [](SH2Context&) {
             put32(kMode, 0xFFFFFF00);
             put32(kRunning, 0);
         },
         {5, 4, 2, 3, 3, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        g_calls.clear();
        g_state = c.state;
        firmware_bytes(c.before);
        run(f_06019658);
        ASSERT_EQ(count(0x06018C96), 1u);
        const auto fill = std::find_if(g_calls.begin(), g_calls.end(), [](const Call& x) { return x.at == 0x06018C96; });
        // The fill's r7 is compared with itself and so left open; address, value 0 and length
        // 0x1000 are fixed. The backup service must be the very next call.
        EXPECT_EQ(*fill, (Call{0x06018C96, kBackupWindow, 0, 0x1000, fill->r7}));
        ASSERT_EQ(std::next(fill)->at, kBackupService);
        for (u32 k = 0; k < 6; k++)
            EXPECT_EQ(get8(kCreditBytes + k), c.after[k]) << k;
    }
}

// The state switches to the editor and ends the page in one frame. The running flag has to win:
// the editor is not called and the frame still ends in a field wait.
TEST_F(CreditPageEntryTest, AStateThatEndsThePageIsNotFollowedByTheNewState) {
    g_state = [](SH2Context&) {
        put32(kState, kEditorState);
        put32(kRunning, 0);
    };
    stand_in(kEditorState, recorder<kEditorState>);
    firmware_bytes({1, 0, 1, 1, 3, 0x80});
    run(f_06019658);
    EXPECT_EQ(count(kEditorState), 0u);
    EXPECT_EQ(g_calls.back().at, kit::kFieldWait);
}

class CreditStatesTest : public CreditPagesTest {
  protected:
    // The table routines become recorders, so these tests see only the states' own work. Presets 0
    // and 11 carry values unlike the 1s used elsewhere, which makes a load visible, and the order
    // table is filled as the chain 3, 11, 25, 0.
    void SetUp() override {
        CreditPagesTest::SetUp();
        stand_in(0x06019EB4, recorder<0x06019EB4>);
        stand_in(0x0601A706, recorder<0x0601A706>);
        stand_in(0x0601A4F0, recorder<0x0601A4F0>);
        put_bytes(kPresets, {7, 0, 8, 0, 9, 6});      // preset 0
        put_bytes(kPresets + 66, {7, 0, 8, 0, 9, 6}); // preset 11
        put_bytes(kPresetOrder + 3, {11});          // preset 3 is followed by 11
        put_bytes(kPresetOrder + 11, {25});
        put_bytes(kPresetOrder + 25, {0});
    }
    void press(u32 bits) { put16(kMenuSwitches + kPressedOffset, bits); }
};

TEST_F(CreditStatesTest, ListStateActsOnTheLineAfterTheMove) {
    struct Case {
        const char* why;
        u32 mode, preset, line, pressed;
        u32 want_mode, want_preset, want_line;
        bool preset_values;
    };
    const Case cases[] = {
        {"move on line 4 selects line 0", 0, 3, 4, kMoveBits, 0, 3, 0, false},
        {"move and select on line 4 act on line 0", 0, 3, 4, kMoveBits | kSelectBits, 4, 0, 0, true},
        {"line 0 leaves the individual values", 0x80, 7, 0, kSelectBits, 0x04, 0, 0, true},
        {"line 0 from a sign-extended mode", 0xFFFFFF80, 7, 0, kSelectBits, 0xFFFFFF04, 0, 0, true},
        {"line 0 again", 0x04, 0, 0, kSelectBits, 0, 0, 0, true},
        {"line 1 toggles its digit", 0x04, 3, 1, kSelectBits, 0x06, 3, 1, false},
        {"preset 24 steps to no credits", 0, 24, 2, kSelectBits, 0x01, 25, 2, false},
        {"preset 25 steps back to 0", 0x01, 25, 2, kSelectBits, 0, 0, 2, true},
        {"individual values go back to preset 0", 0x80, 9, 2, kSelectBits, 0, 0, 2, true},
        {"no credits stays without a load", 0x81, 9, 2, kSelectBits, 0x01, 0, 2, false},
        {"the order table with one step value", 0x04, 3, 2, kSelectBits, 0x04, 11, 2, true},
        {"the order table reaching 25", 0x04, 11, 2, kSelectBits, 0x05, 25, 2, false},
        {"the order table reaching 0", 0x05, 25, 2, kSelectBits, 0x04, 0, 2, true},
        {"a line outside the list selects nothing", 0, 3, 7, kSelectBits, 0, 3, 7, false},
        {"six moves on from 5 never wrap", 0, 3, 5, kMoveBits, 0, 3, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        put32(kMode, c.mode);
        put32(kPreset, c.preset);
        put32(kListLine, c.line);
        put32(kRunning, 1);
        put32(kState, kListState);
        values(1, 1, 1, 1);
        press(c.pressed);
        mark_saved();
        run(f_06019824);
        expect_saved();
        EXPECT_EQ(get32(kMode), c.want_mode);
        EXPECT_EQ(get32(kPreset), c.want_preset);
        EXPECT_EQ(get32(kListLine), c.want_line);
        EXPECT_EQ(get32(kRunning), 1u);
        EXPECT_EQ(get32(kState), kListState);
        // A loaded preset leaves 7 and 6 here; without a load both bytes keep the 1 set before the
        // run.
        EXPECT_EQ(get8(kSteps), c.preset_values ? 7u : 1u);
        EXPECT_EQ(get8(kUnitsPerCredit), c.preset_values ? 6u : 1u);
    }
}

TEST_F(CreditStatesTest, ListStateOpensTheEditorAndEndsThePage) {
    put32(kMode, 0);
    put32(kPreset, 3);
    values(2, 3, 4, 5);
    put32(kListLine, 3);
    put32(kRunning, 1);
    press(kSelectBits);
    run(f_06019824);
    EXPECT_EQ(get32(kState), kEditorState);
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(get8(kEntryValues + k), 2 + k);
    EXPECT_EQ(g_calls.back().at, 0x0601A706u);
    put32(kListLine, 4);
    run(f_06019824);
    EXPECT_EQ(get32(kRunning), 0u);
    // Two tables while both step values are in use, one otherwise.
    EXPECT_EQ(std::count_if(g_calls.begin(), g_calls.end(), [](const Call& c) { return c.at == 0x06019EB4; }), 4);
}

TEST_F(CreditStatesTest, ListStateWritesTheLineOneDigitItself) {
    put_bytes(kListPositions + 20 + 4, {0, 0, 6, 9}); // line 1 of the turned layout
    put_bytes(kRatePositions + 8, {40, 30});          // the table area well away
    put8(kLayoutByte, 1);
    put32(kMode, 0x02);
    put32(kListLine, 0);
    press(0);
    run(f_06019824);
    // In the turned layout the first position byte, 6, becomes the row, and the second counts back
    // from column 43: 43 - 9 = 34. Mode bit 0x02 gives the digit 2, 0x32 in the low byte.
    EXPECT_EQ(get16(kTextMap + 6 * 128 + (43 - 9) * 2), 0x6032u);
}

TEST_F(CreditStatesTest, EditorStepsItsLinesAndValues) {
    struct Case {
        const char* why;
        u32 mode, line, pressed;
        u8 bonus, per_credit, step1, step2;
        u32 want_mode, want_line;
        u8 want_bonus, want_per_credit, want_step1, want_step2;
    };
    const Case cases[] = {
        {"units per credit wrap to 1", 0x80, 0, kSelectBits, 0, 9, 1, 1, 0x80, 0, 0, 1, 1, 1},
        {"no bonus becomes 2", 0x80, 1, kSelectBits, 0, 1, 1, 1, 0x80, 1, 2, 1, 1, 1},
        {"a bonus of 8 becomes 9", 0x80, 1, kSelectBits, 8, 1, 1, 1, 0x80, 1, 9, 1, 1, 1},
        {"a bonus of 9 becomes none", 0x80, 1, kSelectBits, 9, 1, 1, 1, 0x80, 1, 0, 1, 1, 1},
        {"the no-credit mode is left on line 1", 0x81, 1, kSelectBits, 5, 1, 1, 1, 0x80, 1, 0, 1, 1, 1},
        {"the second step wraps", 0x80, 3, kSelectBits, 0, 1, 1, 9, 0x80, 3, 0, 1, 1, 1},
        {"one step value skips line 3", 0x84, 2, kMoveBits, 0, 1, 1, 1, 0x84, 4, 0, 1, 1, 1},
        {"line 4 moves to line 0", 0x80, 4, kMoveBits, 0, 1, 1, 1, 0x80, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        put32(kMode, c.mode);
        put32(kEditLine, c.line);
        put32(kState, kEditorState);
        values(c.bonus, c.per_credit, c.step1, c.step2);
        press(c.pressed);
        run(f_06019B8C);
        EXPECT_EQ(get32(kMode), c.want_mode);
        EXPECT_EQ(get32(kEditLine), c.want_line);
        EXPECT_EQ(get8(kBonusEvery), c.want_bonus);
        EXPECT_EQ(get8(kUnitsPerCredit), c.want_per_credit);
        EXPECT_EQ(get8(kSteps), c.want_step1);
        EXPECT_EQ(get8(kSteps + 1), c.want_step2);
        EXPECT_EQ(get32(kState), kEditorState);
    }
}

// The current values are compared with those saved on entry, so an edit that was taken back counts
// as no change. Here only the saved units per credit varies: 3 matches, while 2 differs and sets
// bit 0x80 unless bit 0x01 is set.
TEST_F(CreditStatesTest, LeavingTheEditorMakesLastingChangesIndividual) {
    struct Case {
        const char* why;
        u32 mode;
        u8 entry_per_credit;
        u32 want_mode;
    };
    const Case cases[] = {
        {"no change keeps the preset", 0, 3, 0},
        {"a change makes individual values", 0, 2, 0x80},
        {"the no-credit mode is kept", 0x01, 2, 0x01},
        {"individual values stay so", 0x80, 3, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        put32(kMode, c.mode);
        put32(kEditLine, 3);
        values(2, 3, 4, 5);
        put_bytes(kEntryValues, {2, c.entry_per_credit, 4, 5});
        press(kMoveBits | kSelectBits); // onto the exit line and out at once
        run(f_06019B8C);
        EXPECT_EQ(get32(kEditLine), 4u);
        EXPECT_EQ(get32(kState), kListState);
        EXPECT_EQ(get32(kMode), c.want_mode);
    }
}

} // namespace
} // namespace kit_test
