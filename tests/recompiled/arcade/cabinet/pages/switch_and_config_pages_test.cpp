// The switch state page (its header, rows and exit rule, on made-up layout
// tables) and the cabinet configuration page (its cursor, item actions,
// drawing, packing and the re-initialisation after a changed player count).
#include "tests/recompiled/arcade/cabinet/pages/board_pages_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kCursorEntry = 0x060182D0, kFooter = 0x0601839E, kHelpTwo = 0x060182F0, kTwoDigits = 0x06017596;
constexpr u32 kSetText = 0x06033080, kClearText = 0x06033084;

// The cursor to layout entry r4: column r4, row 0.
void cursor_entry(SH2Context& ctx) {
    set_cursor(ctx.r[4], 0);
    g_seen.push_back({kCursorEntry, ctx.r[4], 0, 0, 0});
    rts(ctx);
}

class SwitchPageTest : public BoardPageTest {
  protected:
    void SetUp() override {
        BoardPageTest::SetUp();
        stand_in(kStringPrinter, seen<kStringPrinter>);
        stand_in(kCursorEntry, cursor_entry);
        stand_in(kFooter, seen<kFooter>);
        // Row table: header row 3 + 10 L, rows k at 4 + k + 10 L.
        for (u32 l = 0; l < 2; l++) {
            // In layout 0 the header is on row 3 and rows 1 to 5 are on screen rows 5 to 9; layout
            // 1 has them ten lower.
            for (u32 k = 0; k < 6; k++)
                put16(0x06032FDC + 12 * l + 2 * k, k == 0 ? 3 + 10 * l : 4 + k + 10 * l);
            // Column groups: label column 2, player p at 10 + 6p + group + L.
            for (u32 g = 0; g < 4; g++)
                for (u32 e = 0; e < 5; e++)
                    put16(0x06032FF4 + 40 * l + 10 * g + 2 * e, e == 0 ? 2 : 10 + 6 * (e - 1) + g + l);
            // For row 3: a dash at column 1 with its state at 12, and a dash at 20 with its state
            // at 30.
            put_words(0x06033044 + 8 * l, {1, 12, 20, 30});
            put_words(0x06033054 + 4 * l, {3, 25});
            put16(0x0603305C + 2 * l, 6);
        }
        put_words(0x06033060, {0x0010, 0x0020, 0x0030, 0x0040});
    }
    // The states printed at (column, row), in order.
    static std::vector<Seen> states() {
        // Keeps only prints of the set and clear texts, so labels and the header don't disturb the
        // comparison. The order stays as drawn, so the tests check that too.
        std::vector<Seen> v;
        for (const Seen& s : g_seen)
            if (s.at == kStringPrinter && (s.r5 == kSetText || s.r5 == kClearText)) v.push_back(s);
        return v;
    }
    static Seen state(bool set, u32 column, u32 row) {
        return set ? Seen{kStringPrinter, 0x1000, kSetText, column, row} : Seen{kStringPrinter, 0x2000, kClearText, column, row};
    }
    // One frame of the page: left after the first pass.
    void run_one_pass() {
        g_seen.clear();
        g_frames = 0;
        // Clearing the flag from the second frame callback lets the page draw its rows once before
        // it ends by itself.
        g_on_frame = [](int f) {
            if (f == 2) put32(kRunFlag, 0);
        };
        mark_saved();
        run(f_0602365C);
        expect_saved();
        EXPECT_EQ(ctx.r[0], 0u);
    }
};

TEST_F(SwitchPageTest, header_has_a_column_per_player) {
    for (u32 players_less1 : {0u, 3u}) {
        SCOPED_TRACE(players_less1);
        // Clears 44 map rows of 128 bytes, so that a column left by an earlier player count can't
        // pass for a new one, and absent players must read 0.
        std::memset(g_wram_h + (kTextMap & 0xFFFFF), 0, 0x1600);
        put32(kBoardConfigWord, players_less1);
        put8(kLayoutByte, 0);
        run_one_pass();
        for (u32 p = 0; p < 4; p++) {
            // The player count also picks the column group: one player sits at column 10, four
            // players at 13, 19, 25 and 31. The three cells are a space, the player's digit and a
            // P, with the attribute in the top four bits.
            const u32 column = 10 + 6 * p + players_less1;
            EXPECT_EQ(cell(column, 3), p <= players_less1 ? 0x4020u : 0u) << p;
            EXPECT_EQ(cell(column + 1, 3), p <= players_less1 ? 0x5031u + p : 0u);
            EXPECT_EQ(cell(column + 2, 3), p <= players_less1 ? 0x4050u : 0u);
        }
        EXPECT_EQ(g_seen[0], (Seen{kCursorEntry, 0x15, 0, 0, 0}));
        EXPECT_EQ(g_seen[1], (Seen{kStringPrinter, 0x7000, 0x06026A8E, 0x15, 0}));
    }
}

TEST_F(SwitchPageTest, turned_header_cell_by_the_fixed_rule) {
    // Moves player 1's header in layout 1 to column 5, row 10. Turned, the column becomes the map
    // row and row 10 becomes map column 33, so the next character lands one map row further down.
    put16(0x06032FF4 + 40 + 2, 5);
    put16(0x06032FDC + 12, 10);
    put32(kBoardConfigWord, 0);
    put8(kLayoutByte, 1);
    put32(kBoardClockSelect, 0);
    run_one_pass();
    EXPECT_EQ(get16(kTextMap + 5 * 128 + 33 * 2), 0x4020u);
    EXPECT_EQ(get16(kTextMap + 6 * 128 + 33 * 2), 0x5031u);
}

TEST_F(SwitchPageTest, rows_drawn_by_the_settings_and_their_states) {
    struct Case {
        const char* name;
        u32 settings_byte, config;
        bool row1, row4, row5;
    };
    // Bit 2 of the settings byte brings row 1. Bit 2 of the configuration word brings rows 4 and
    // 5, and its bit 5 takes row 5 away again.
    const Case cases[] = {
        {"row 1, no row 5", 0x04, 0x00000001, true, false, false},
        {"row 4 and row 5", 0x00, 0x00000004, false, true, true},
        {"row 5 held off by bit 5", 0x00, 0x00000024, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put8(kBoardCreditSettings, c.settings_byte);
        put32(kBoardConfigWord, c.config);
        put8(kLayoutByte, 0);
        put16(kMenuSwitches, 0x2025); // bits 0, 2, 5 (player 2's mask), 13
        put16(kInputWord08 + 8, 0x0400); // player 2
        run_one_pass();
        // The low two bits are the player count less one and also the column group. For
        // configuration 1 there are two players, so row 1 shows clear at column 11 and set at
        // column 17.
        const u32 players = (c.config & 3) + 1, g = c.config & 3;
        std::vector<Seen> want;
        if (c.row1)
            for (u32 p = 0; p < players; p++)
                want.push_back(state((0x2025 & (0x10u << p)) != 0, 10 + 6 * p + g, 5));
        for (u32 p = 0; p < players; p++)
            want.push_back(state(p == 1, 10 + 6 * p + g, 6));
        want.push_back(state(true, 12, 7));
        want.push_back(state(false, 30, 7));
        if (c.row4) {
            // Row 4 spreads over two screen rows: its first state is on row 8 and its second on
            // row 9, the screen row that row 5 also uses.
            want.push_back(state(true, 8, 8));
            want.push_back(state(false, 18, 9));
        }
        if (c.row5) want.push_back(state(true, 25, 9));
        EXPECT_EQ(states(), want);
        // The dashes beside row 3's labels.
        EXPECT_EQ(cell(1, 7), 0x702Du);
        EXPECT_EQ(cell(20, 7), 0x702Du);
        if (c.row4) {
            EXPECT_EQ(cell(6, 8), 0x4031u);
            EXPECT_EQ(cell(7, 8), 0x702Du);
            EXPECT_EQ(cell(17, 9), 0x702Du);
        }
    }
}

TEST_F(SwitchPageTest, any_two_frames_with_a_release_end_the_page) {
    put32(kBoardConfigWord, 0);
    // Each release lasts one frame, with 0 written on the others. The two 0x0200 frames need not
    // be adjacent, and the 0x0408 between them does not complete the pair, or the page would end
    // before frame 6.
    g_on_frame = [](int f) { put16(kSwitchReleased, f == 2 || f == 5 ? 0x0200 : f == 3 ? 0x0408 : 0); };
    run(f_0602365C);
    EXPECT_EQ(g_frames, 6);
    EXPECT_EQ(get32(kRunFlag), 0u);
    EXPECT_EQ(ctx.r[15], kStack);
}

// The configuration page.
constexpr u32 kFill = 0x06018C96, kCopy = 0x06018C7A, kInitRoutine = 0x06070050, kResetRoutine = 0x06070060;
constexpr u32 kCheckRoutine = 0x06070070;
u32 g_checks;
void check_routine(SH2Context& ctx) {
    g_seen.push_back({kCheckRoutine, ctx.r[4], ctx.r[5], 0, 0});
    // The count in the low half makes each call's result different.
    ctx.r[0] = 0xABCD0000 | ++g_checks;
    rts(ctx);
}

class ConfigPageTest : public BoardPageTest {
  protected:
    void SetUp() override {
        BoardPageTest::SetUp();
        stand_in(kStringPrinter, seen<kStringPrinter>);
        stand_in(kTwoDigits, seen<kTwoDigits>);
        stand_in(kPageSetup, seen<kPageSetup>);
        stand_in(kCursorEntry, cursor_entry);
        stand_in(kHelpTwo, seen<kHelpTwo>);
        stand_in(kFill, seen<kFill>);
        stand_in(kCopy, seen<kCopy>);
        stand_in(kInitRoutine, seen<kInitRoutine>);
        stand_in(kResetRoutine, seen<kResetRoutine>);
        stand_in(kCheckRoutine, check_routine);
        put32(kCheckService, kCheckRoutine);
        // The page finds the two routines through big-endian pointers in the firmware image, so
        // these are stored byte by byte, highest first: 06 07 00 50 for kInitRoutine. The rest
        // stays 0xFF.
        g_board.firmware.assign(0x80000, 0xFF);
        for (u32 k = 0; k < 4; k++) {
            g_board.firmware[0x10FC + k] = u8(kInitRoutine >> (24 - 8 * k));
            g_board.firmware[0x10D0 + k] = u8(kResetRoutine >> (24 - 8 * k));
        }
        g_checks = 0;
        // Label column 4 (+L), item rows 5 + 2i, value columns 20 + k.
        for (u32 l = 0; l < 2; l++) {
            put8(0x06033170 + l, 4 + l);
            for (u32 i = 0; i < 9; i++)
                put8(0x06033172 + 9 * l + i, 5 + 2 * i);
            for (u32 k = 0; k < 8; k++)
                put8(0x06033160 + 8 * l + k, 20 + k);
        }
        for (u32 i = 0; i < 9; i++)
            put32(0x06033184 + 4 * i, 0x06056000 + i);
        // Value texts: a pair each for items 2, 1, 6 and 7, judged by the drawing test for 2, 1
        // and 7, then three for item 3, whose value 0 has a null entry. Item 3 = 2 gives
        // 0x06057042.
        put_longs(0x060331B0, {0x06057000, 0x06057001, 0x06057010, 0x06057011, 0x06057020, 0x06057021,
                               0x06057030, 0x06057031, 0, 0x06057041, 0x06057042});
        put8(kLayoutByte, 0);
    }
    void TearDown() override {
        // g_board outlives the test, so the image is removed before the base class tears down.
        g_board.firmware.clear();
        BoardPageTest::TearDown();
    }
    // Presses: entry 0 before the first pass, then one per frame.
    void run_page(std::vector<u32> presses) {
        g_seen.clear();
        g_frames = 0;
        put16(kSwitchWord, presses.empty() ? 0 : presses[0]);
        // The callback is stored in a global and takes its own copy of the script. Bit 3 moves the
        // cursor and bit 2 changes the item or, on the exit entry where the cursor starts, leaves.
        // A script has to end with that leave, since later frames read 0.
        g_on_frame = [presses](int f) { put16(kSwitchWord, size_t(f) < presses.size() ? presses[f] : 0); };
        mark_saved();
        run(f_06023E5C);
        expect_saved();
    }
    static u32 pack(u32 w) {
        // bits 13-15 to 0, bit 2 to 1 while bit 5 is set, bit 7 = item 1.
        const u32 item1 = (w & 0x20) ? (w >> 7 & 1) : (w >> 2 & 1);
        u32 out = w & 0x1F7B & ~0x84u;
        out |= item1 << 7;
        out |= ((w & 0x20) ? 1 : item1) << 2;
        return out;
    }
};

TEST_F(ConfigPageTest, leaving_at_once_repacks_without_reinitialising) {
    for (u32 w : {0xE0A5u, 0x0084u, 0x0004u, 0x1F7Bu, 0x00A0u}) {
        SCOPED_TRACE(testing::Message() << std::hex << w);
        put16(kBoardConfigLow, w);
        // A marker that the re-initialisation would overwrite; it must survive a visit without
        // changes.
        put16(kSettingsBlock, 0x5A5A);
        run_page({0x0004});
        EXPECT_EQ(g_frames, 1);
        EXPECT_EQ(get16(kBoardConfigLow), pack(w));
        EXPECT_EQ(get16(kSettingsBlock), 0x5A5Au);
        EXPECT_TRUE(seen_at(kFill).empty());
        EXPECT_TRUE(seen_at(kCopy).empty());
        EXPECT_EQ(seen_at(kPageSetup).size(), 1u);
        EXPECT_EQ(get16(kVdp2Image) & 0x8000, 0x8000u);
    }
}

TEST_F(ConfigPageTest, a_changed_player_count_reinitialises_and_ends_in_the_copy) {
    put16(kBoardConfigLow, 0x0301);
    // Move and change at once: item 0 steps to 3 players; eight moves to the
    // exit and leave.
    run_page({0x000C, 8, 8, 8, 8, 8, 8, 8, 8, 4});
    EXPECT_EQ(get16(kBoardConfigLow), 0x0302u);
    std::vector<Seen> tail;
    // Column and row are dropped, since the text cursor's position says nothing about this
    // sequence.
    for (const Seen& s : g_seen)
        if (s.at == kFill || s.at == kCopy || s.at == kInitRoutine || s.at == kResetRoutine || s.at == kCheckRoutine)
            tail.push_back({s.at, s.r4, s.r5, 0, 0});
    // The init and reset entries are compared with their own arguments, so only their place in the
    // order counts. Check and copy run once after each of them. The checked 56 bytes start at
    // 0x0600078C and end where 0x060007C4 begins.
    EXPECT_EQ(tail, (std::vector<Seen>{{kFill, 0x20180000, 0, 0, 0},
                                       {kInitRoutine, tail[1].r4, tail[1].r5, 0, 0},
                                       {kCheckRoutine, 0x0600078C, 56, 0, 0},
                                       {kCopy, 0x060007C4, 0x06000788, 0, 0},
                                       {kResetRoutine, tail[4].r4, tail[4].r5, 0, 0},
                                       {kCheckRoutine, 0x0600078C, 56, 0, 0},
                                       {kCopy, 0x060007C4, 0x06000788, 0, 0}}));
    EXPECT_EQ(get16(kSettingsBlock), 2u);
}

TEST_F(ConfigPageTest, cursor_skips_the_hidden_items_while_item_6_is_set) {
    put16(kBoardConfigLow, 0x0020);
    // From the exit: 0, then 5 (skipping 1-4), 6; change item 6 (clears
    // it), then 7, 8, 0, 1: change item 1; then to the exit and leave.
    run_page({8, 8, 8, 4, 8, 8, 8, 8, 4, 8, 8, 8, 8, 8, 8, 8, 4});
    // Item 6 cleared, item 1 set: bits 2 and 7; item 6 changed, so the
    // re-initialisation runs.
    EXPECT_EQ(get16(kBoardConfigLow), 0x0084u);
    EXPECT_EQ(seen_at(kFill).size(), 1u);
}

TEST_F(ConfigPageTest, items_cycle_and_changing_back_gives_no_reinitialisation) {
    put16(kBoardConfigLow, 0x0C03);
    // Item 0 four steps (3 -> 0 -> 1 -> 2 -> 3), item 3 one step (3 -> 0).
    run_page({8, 4, 4, 4, 4, 8, 8, 8, 4, 8, 8, 8, 8, 8, 4});
    // Bits 10 and 11 hold item 3, so its step from 3 to 0 clears 0x0C00. That change alone doesn't
    // call for a re-initialisation, and item 0 is back at its first value.
    EXPECT_EQ(get16(kBoardConfigLow), 0x0003u);
    EXPECT_TRUE(seen_at(kFill).empty());
}

TEST_F(ConfigPageTest, item_7_turns_the_layout_and_rebuilds_the_screen) {
    put16(kBoardConfigLow, 0);
    // Eight moves from the exit reach item 7; one more returns to the exit. The new layout is
    // stored as bit 12 of the configuration word.
    run_page({8, 8, 8, 8, 8, 8, 8, 8, 4, 8, 4});
    EXPECT_EQ(get8(kLayoutByte), 1u);
    EXPECT_EQ(get8(kDoubleInterlace), 1u);
    EXPECT_EQ(get16(kBoardConfigLow), 0x1000u);
    // Once on entry and once for the turned layout, whose second pass uses cursor entry 22.
    EXPECT_EQ(seen_at(kPageSetup).size(), 2u);
    EXPECT_EQ(seen_at(kHelpTwo).size(), 2u);
    const auto entries = seen_at(kCursorEntry);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].r4, 22u);
}

TEST_F(ConfigPageTest, drawing_of_the_items) {
    put16(kBoardConfigLow, 0x0805); // 2 players, item 1 = 1, item 3 = 2
    run_page({0x0004});
    for (u32 i = 0; i < 9; i++) {
        // The cursor rests on the exit, item 8, so that line alone has the selected attribute.
        // Blanks are checked in the map, texts as recorded calls.
        const u32 attribute = i == 8 ? 0x2000 : 0x7000;
        EXPECT_EQ(cell(4, 5 + 2 * i), attribute | 0x20) << i;
    }
    const auto prints = seen_at(kStringPrinter);
    auto has = [&](const Seen& x) { return std::find(prints.begin(), prints.end(), x) != prints.end(); };
    EXPECT_TRUE(has({kStringPrinter, 0x7000, kMarkerOther, 4, 5}));
    EXPECT_TRUE(has({kStringPrinter, 0x2000, kMarkerSelected, 4, 21}));
    EXPECT_TRUE(has({kStringPrinter, 0x2000, 0x06056008, 5, 21}));
    EXPECT_TRUE(has({kStringPrinter, 0x5000, 0x06057011, 21, 7}));   // item 1 = 1
    EXPECT_TRUE(has({kStringPrinter, 0x5000, 0x06057000, 22, 9}));   // item 2 = 0
    EXPECT_TRUE(has({kStringPrinter, 0x6000, 0x06057042, 23, 11}));  // item 3 = 2, first text
    EXPECT_TRUE(has({kStringPrinter, 0x5000, 0x060331EC, 23, 11}));  // and its second
    EXPECT_TRUE(has({kStringPrinter, 0x5000, 0x06057030, 27, 19}));  // item 7 by the layout
    const auto number = seen_at(kTwoDigits);
    ASSERT_EQ(number.size(), 1u);
    EXPECT_EQ(number[0], (Seen{kTwoDigits, 0x6000, 2, 20, 5}));
    EXPECT_EQ(cell(20, 5), 0x5050u);
}

TEST_F(ConfigPageTest, item_6_blanks_the_lines_of_items_1_to_4) {
    put16(kBoardConfigLow, 0x0020);
    // A filler that neither a blank nor a drawn character equals, so any untouched cell can be
    // told apart.
    for (u32 row = 0; row < 20; row++)
        for (u32 column = 0; column < 40; column++)
            put16(kTextMap + row * 128 + column * 2, 0x1111);
    // The page set-up stand-in leaves the map; the pass draws, then blanks.
    run_page({0x0004});
    // Items 1 to 4 are on rows 5 + 2i. Blanking covers columns 0 to 34 and stops there, and leaves
    // the rows between them alone.
    for (u32 row : {7u, 9u, 11u, 13u}) {
        EXPECT_EQ(cell(0, row), 0u) << row;
        EXPECT_EQ(cell(34, row), 0u) << row;
        EXPECT_EQ(cell(35, row), 0x1111u) << row;
    }
    EXPECT_EQ(cell(0, 8), 0x1111u);
    EXPECT_EQ(cell(0, 15), 0x1111u);
    EXPECT_EQ(cell(4, 15), 0x7020u); // item 5's line is drawn
}

} // namespace
} // namespace kit_test
