// The bookkeeping page: its frame loop and view switching, the totals view
// with its counter printer, and the slot view with the block and text table
// printers. The backup memory is answered by a stand-in for the firmware's
// access routine, from a map of made-up values.
#include <map>

#include "tests/recompiled/arcade/cabinet/pages/board_pages_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kBackupService = 0x06070040;
constexpr u32 kCounterPrinter = 0x06023578, kDuration = 0x06017A6E, kMinutes = 0x06017CD0;
constexpr u32 kSixDigits = 0x060177E0, kBlockPrinter = 0x06023368, kTextTable = 0x06023540;

std::map<u32, u32> g_backup;
std::vector<u32> g_backup_reads;
// Answers from g_backup and logs the address, so tests can also check what was not read. Each call
// must come with r4 at 1 and r6 at 0.
void backup_access(SH2Context& ctx) {
    EXPECT_EQ(ctx.r[4], 1u);
    EXPECT_EQ(ctx.r[6], 0u);
    g_backup_reads.push_back(ctx.r[5]);
    // The count test keeps an unknown address from being inserted into the map by the lookup. Such
    // an address reads as 0.
    ctx.r[0] = g_backup.count(ctx.r[5]) ? g_backup[ctx.r[5]] : 0;
    rts(ctx);
}

class BookkeepingTest : public BoardPageTest {
  protected:
    void SetUp() override {
        BoardPageTest::SetUp();
        // The map and the log are globals and would otherwise carry values over from an earlier
        // test.
        g_backup.clear();
        g_backup_reads.clear();
        put32(service::kByteWideMemory, kBackupService);
        stand_in(kBackupService, backup_access);
        stand_in(kStringPrinter, seen<kStringPrinter>);
    }
};

TEST_F(BookkeepingTest, counter_printer_field_or_overflow) {
    // The real number and string printers, turned screen at clock 0: the
    // page's own cells use 43 like the number printer.
    struct Case {
        u32 value, layout;
        std::vector<u32> cells;
        bool overflow;
    };
    // Ten cells are checked: two leading cells, then an eight-digit field. 99999999 is the largest
    // value that fits and 100000000 overflows. 0x80000000 must overflow too, so the limit is
    // compared unsigned. Cells given as 0 are ones the printer leaves alone, unlike the 0x0020
    // blanks of the second row.
    const std::vector<Case> cases = {
        {99999999, 0, {0x7020, 0x7020, 0x6039, 0x6039, 0x6039, 0x6039, 0x6039, 0x6039, 0x6039, 0x6039}, false},
        {0, 1, {0x7020, 0x7020, 0x0020, 0x0020, 0x0020, 0x0020, 0x0020, 0x0020, 0x0020, 0x6030}, false},
        {1234, 0, {0x7020, 0x7020, 0, 0, 0, 0, 0x6031, 0x6032, 0x6033, 0x6034}, false},
        {100000000, 0, {}, true},
        {0x80000000, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Clears 44 map rows of 128 bytes, so an untouched cell reads 0 and no digit remains from
        // the previous case.
        std::memset(g_wram_h + (kTextMap & 0xFFFFF), 0, 0x1600);
        g_seen.clear();
        cursor(4, 6, c.layout);
        put32(kBoardClockSelect, 0);
        ctx.r[4] = c.value;
        // Marker values show whether registers are restored, and r15 shows that the stack is
        // balanced on the normal and on the overflow path.
        ctx.r[11] = 0x11;
        ctx.r[12] = 0x12;
        ctx.r[13] = 0x13;
        ctx.r[14] = 0x14;
        run(f_06023578);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.r[11], 0x11u);
        EXPECT_EQ(ctx.r[14], 0x14u);
        if (c.overflow) {
            EXPECT_EQ(g_seen, (std::vector<Seen>{{kStringPrinter, 0x2000, 0x06032FD0, 4, 6}}));
            continue;
        }
        EXPECT_TRUE(g_seen.empty());
        for (u32 k = 0; k < 10; k++) {
            // In the turned screen the column picks the map row and the row counts back from 43.
            // The first cell at (4, 6) is thus at offset 6 * 128 + 8 = 0x308 normally and at 4 *
            // 128 + 37 * 2 = 0x24A when turned.
            const u32 at = c.layout == 0 ? kTextMap + 6 * 128 + (4 + k) * 2 : kTextMap + (4 + k) * 128 + 37 * 2;
            EXPECT_EQ(get16(at), c.cells[k]) << k;
        }
        EXPECT_EQ(get32(kCursorColumn), 14u);
    }
}

TEST_F(BookkeepingTest, totals_view_lines_for_the_player_count) {
    stand_in(kCounterPrinter, seen<kCounterPrinter>);
    stand_in(kDuration, seen<kDuration>);
    for (u32 k = 0; k < 4; k++)
        g_backup[0x20183D0C + 8 * k] = 100 + k;
    g_backup[0x20183D2C] = 500;
    g_backup[0x20183D34] = 30;
    g_backup[0x20183D3C] = 20; // the difference wraps
    g_backup[0x20183D44] = 44;
    g_backup[0x20180000] = 7200;
    g_backup[0x20183D54] = 60;
    struct Case {
        u32 settings_byte, config_byte, players;
    };
    // Bit 2 of the settings byte decides whether the config byte counts. When it is set there are
    // config + 1 players, so 3 gives 4 and 0 gives 1. When it is clear there are 2, which 0xFB
    // with config 2 confirms, as that would otherwise give 3.
    const Case cases[] = {{0x00, 3, 2}, {0x04, 3, 4}, {0x04, 0, 1}, {0xFB, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        g_seen.clear();
        put8(kBoardCreditSettings, c.settings_byte);
        put8(0x0600079B, c.config_byte);
        put8(kLayoutByte, 0);
        mark_saved();
        run(f_06022E24);
        expect_saved();
        const auto counters = seen_at(kCounterPrinter);
        ASSERT_EQ(counters.size(), c.players + 5);
        for (u32 i = 0; i < c.players; i++) {
            // Comparing r5 with its own recorded value leaves it out of the check while the other
            // fields stay strict.
            EXPECT_EQ(counters[i], (Seen{kCounterPrinter, 100 + i, counters[i].r5, 12, 5 + i}));
            EXPECT_EQ(cell(10, 5 + i), 0x3023u);
            EXPECT_EQ(cell(11, 5 + i), 0x3031u + i);
        }
        EXPECT_EQ(counters[c.players].r4, 500u);
        // This line follows directly below the players and moves with their number, while the four
        // counters after it keep fixed rows.
        EXPECT_EQ(counters[c.players].row, 5 + c.players);
        // The first value is 20 - 30 in 32 bits, 0xFFFFFFF6. It reaches the counter printer
        // wrapped, without being clamped to 0.
        const u32 rows[4] = {11, 12, 13, 15}, values[4] = {0xFFFFFFF6, 30, 20, 44};
        for (u32 k = 0; k < 4; k++) {
            EXPECT_EQ(counters[c.players + 1 + k].r4, values[k]);
            EXPECT_EQ(counters[c.players + 1 + k].row, rows[k]);
            EXPECT_EQ(counters[c.players + 1 + k].column, 8u);
        }
        const auto times = seen_at(kDuration);
        ASSERT_EQ(times.size(), 2u);
        EXPECT_EQ(times[0], (Seen{kDuration, 7200, times[0].r5, 7, 17}));
        EXPECT_EQ(times[1], (Seen{kDuration, 60, times[1].r5, 7, 18}));
        EXPECT_EQ(get32(kCursorRow), 19u);
        const auto prints = seen_at(kStringPrinter);
        EXPECT_EQ(prints[0], (Seen{kStringPrinter, 0x4000, 0x06032FA0, 35, 2}));
        EXPECT_EQ(prints[1], (Seen{kStringPrinter, 0x7000, 0x06032D62, 10, 5}));
    }
}

TEST_F(BookkeepingTest, totals_view_cells_in_the_turned_screen_use_43) {
    stand_in(kCounterPrinter, seen<kCounterPrinter>);
    stand_in(kDuration, seen<kDuration>);
    put8(kBoardCreditSettings, 0);
    put8(kLayoutByte, 1);
    put32(kBoardClockSelect, 0);
    run(f_06022E24);
    // Cell (10, 5) lands at map row 10, column 38. The second check is the digit of the second
    // player at (11, 6), so it also shows that each further line moves one map column back.
    EXPECT_EQ(get16(kTextMap + 10 * 128 + (43 - 5) * 2), 0x3023u);
    EXPECT_EQ(get16(kTextMap + 11 * 128 + (43 - 6) * 2), 0x3032u);
}

constexpr u32 kViewA = 0x06071000, kViewB = 0x06071100, kTotals = 0x06022E24;

TEST_F(BookkeepingTest, page_switches_views_and_leaves_on_the_test_switch) {
    stand_in(kHelpLines, seen<kHelpLines>);
    stand_in(kTotals, seen<kTotals>);
    stand_in(kViewA, seen<kViewA>);
    stand_in(kViewB, seen<kViewB>);
    put_longs(0x06032F84, {kViewA, kViewB});
    g_on_frame = [](int f) {
        // Each pass draws the current view and then acts on the switch. 0x0008 and 0x0400 both
        // change the view, from the totals to table entry 1 and then to entry 0. 0x000C changes it
        // once more and leaves, so that last view is not drawn.
        put16(kSwitchWord, f == 1 ? 0x0008 : f == 2 ? 0x0400 : f == 3 ? 0x000C : 0);
        // The mark is planted together with the last press, so only a wipe in the exit pass can
        // remove it.
        if (f == 3) put16(kTextMap + 2 * 40, 0x7777);
    };
    mark_saved();
    run(f_06022D24);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(get32(kRunFlag), 0u);
    EXPECT_EQ(g_frames, 4);
    std::vector<u32> views;
    for (const Seen& s : g_seen)
        if (s.at == kTotals || s.at == kViewA || s.at == kViewB) views.push_back(s.at);
    EXPECT_EQ(views, (std::vector<u32>{kTotals, kViewB, kViewA}));
    // The exit frame still switched the view and wiped.
    EXPECT_EQ(get16(kTextMap + 2 * 40), 0u);
    EXPECT_EQ(seen_at(kStringPrinter).size(), 3u);
    EXPECT_EQ(seen_at(kStringPrinter)[0], (Seen{kStringPrinter, 0x7000, 0x06032F8C, 13, 1}));
}

TEST_F(BookkeepingTest, page_ends_when_the_flag_is_cleared_from_outside) {
    stand_in(kHelpLines, seen<kHelpLines>);
    stand_in(kTotals, seen<kTotals>);
    g_on_frame = [](int f) {
        // No switch is pressed. The page draws the totals in two passes and notices the cleared
        // flag after frame 3, so the loop condition reads the flag from memory again each time.
        if (f == 3) put32(kRunFlag, 0);
    };
    run(f_06022D24);
    EXPECT_EQ(g_frames, 3);
    EXPECT_EQ(seen_at(kTotals).size(), 2u);
}

class SlotViewTest : public BookkeepingTest {
  protected:
    void SetUp() override {
        BookkeepingTest::SetUp();
        stand_in(kSixDigits, seen<kSixDigits>);
        stand_in(kMinutes, seen<kMinutes>);
        // Each slot has a 64-byte record. C divided by A is 5 in every slot, 5000 / 1000 or 20000
        // / 4000, while the other values differ by slot so that a mix-up shows.
        for (u32 k = 0; k < 4; k++) {
            const u32 b = 0x20183D80 + 64 * k;
            g_backup[b + 4] = 1000 * (k + 1); // A
            g_backup[b + 12] = 10 * (k + 1);  // B
            g_backup[b + 20] = 7 + k;         // D
            g_backup[b + 28] = 9 + k;         // E
            g_backup[b + 36] = 5000 * (k + 1); // C
        }
        // These are the row steps between a block's lines. From row 14 the first five lead to 15,
        // 16, 20, 21 and 22, and the 9 comes after the last line.
        put_bytes(0x06032FC9, {1, 1, 4, 1, 1, 9});
        // The text tables: one entry each, then the end.
        for (u32 table : {0x06032E4Cu, 0x06032F18u}) {
            // An entry is 12 bytes: column, row and attribute as words, then the text address at
            // offset 8. The 0xFFFF in the next column field ends the table.
            put16(table, 3);
            put16(table + 2, 4);
            put16(table + 4, 0x7000);
            put32(table + 8, table + 0x100);
            put16(table + 12, 0xFFFF);
        }
    }
    // The block printer's six lines of slot k at (column, row).
    void expect_block(u32 k, u32 column, u32 row, size_t& six, size_t& minutes) const {
        const auto d6 = seen_at(kSixDigits), mm = seen_at(kMinutes);
        const u32 a = 1000 * (k + 1), b = 10 * (k + 1);
        EXPECT_EQ(d6[six], (Seen{kSixDigits, 0x6000, a - b, column, row}));
        EXPECT_EQ(d6[six + 1], (Seen{kSixDigits, 0x6000, b, column, row + 1}));
        EXPECT_EQ(d6[six + 2], (Seen{kSixDigits, 0x6000, a, column, row + 2}));
        EXPECT_EQ(mm[minutes].r4, 5u);
        EXPECT_EQ(mm[minutes].row, row + 6);
        EXPECT_EQ(mm[minutes + 1].r4, 7 + k);
        EXPECT_EQ(mm[minutes + 1].row, row + 7);
        EXPECT_EQ(mm[minutes + 2].r4, 9 + k);
        EXPECT_EQ(mm[minutes + 2], (Seen{kMinutes, 9 + k, mm[minutes + 2].r5, column, row + 8}));
        six += 3;
        minutes += 3;
    }
};

TEST_F(SlotViewTest, single_slot_layout_shows_slot_0_only) {
    put32(kBoardConfigWord, 0x20);
    // Each slot has four bits, slot 0 lowest. Slot 0 reads 7 and counts as present, the others
    // read 8 and are absent. Bit 5 of the config word chooses the single-slot layout.
    put16(kSlotStates, 0x8887);
    mark_saved();
    run(f_06023512);
    expect_saved();
    const auto prints = seen_at(kStringPrinter);
    EXPECT_EQ(prints, (std::vector<Seen>{{kStringPrinter, 0x4000, 0x06032FAC, 35, 2},
                                         {kStringPrinter, 0x7000, 0x06032F18 + 0x100, 3, 4}}));
    size_t six = 0, minutes = 0;
    expect_block(0, 28, 8, six, minutes);
    EXPECT_EQ(seen_at(kSixDigits).size(), 3u);
}

TEST_F(SlotViewTest, four_slot_layout_lines_and_blocks) {
    put32(kBoardConfigWord, 0);
    put8(kLayoutByte, 0);
    // Slots 0-2 present (1, 0, 7), slot 3 absent (8).
    put16(kSlotStates, 0x8701);
    for (u32 k = 0; k < 16; k++)
        put8(kCartridgeSlotNames + 16 * 1 + k, 0x41 + k);
    // A name byte from 0x80 must keep its attribute and become 0x5085, so this path does not
    // sign-extend the byte.
    put8(kCartridgeSlotNames + 16 * 1 + 3, 0x85);
    mark_saved();
    run(f_06023512);
    expect_saved();
    // Slot line 1 (row 6): label, #, digit 2, the present text, 16 label
    // cells, the closing cell.
    EXPECT_EQ(cell(8, 6), 0x3023u);
    EXPECT_EQ(cell(9, 6), 0x3032u);
    EXPECT_EQ(cell(10, 6), 0x5041u);
    EXPECT_EQ(cell(13, 6), 0x5085u);
    EXPECT_EQ(cell(25, 6), 0x5050u);
    EXPECT_EQ(cell(26, 6), 0x705Du);
    // Slot 3 absent: its text and no label cells.
    EXPECT_EQ(cell(9, 8), 0x3034u);
    EXPECT_EQ(cell(10, 8), 0u);
    const auto prints = seen_at(kStringPrinter);
    auto has = [&](const Seen& s) { return std::find(prints.begin(), prints.end(), s) != prints.end(); };
    EXPECT_TRUE(has({kStringPrinter, 0x3000, 0x06032FBC, 10, 8}));
    EXPECT_TRUE(has({kStringPrinter, 0x7000, 0x06032FB8, 10, 7}));
    size_t six = 0, minutes = 0;
    expect_block(0, 14, 14, six, minutes);
    expect_block(1, 21, 14, six, minutes);
    expect_block(2, 28, 14, six, minutes);
    // Three six-digit values for each of the three present slots. The absent slot adds none.
    EXPECT_EQ(seen_at(kSixDigits).size(), 9u);
    // The absent slot's six blank texts at column 37, rows by the steps.
    std::vector<u32> blank_rows;
    for (const Seen& s : prints)
        if (s.r5 == 0x06032E45) {
            EXPECT_EQ(s.column, 37u);
            EXPECT_EQ(s.r4, 0x3000u);
            blank_rows.push_back(s.row);
        }
    // The blank texts use the same row steps as a filled block, so the columns of the table stay
    // aligned.
    EXPECT_EQ(blank_rows, (std::vector<u32>{14, 15, 16, 20, 21, 22}));
    // Nothing read for the absent slot.
    for (u32 a : g_backup_reads)
        EXPECT_LT(a, 0x20183D80u + 64 * 3);
}

TEST_F(SlotViewTest, block_with_value_a_zero_shows_zero_without_reading_c) {
    // With A at 0 the quotient C / A cannot be formed, so the line shows 0. The four reads left
    // are A, B, D and E.
    g_backup[0x20183D80 + 64 * 2 + 4] = 0;
    put16(kSlotStates, 0x0000);
    ctx.r[4] = 5;
    ctx.r[5] = 3;
    ctx.r[6] = 2;
    mark_saved();
    run(f_06023368);
    expect_saved();
    const auto mm = seen_at(kMinutes);
    ASSERT_EQ(mm.size(), 3u);
    EXPECT_EQ(mm[0], (Seen{kMinutes, 0, mm[0].r5, 5, 9}));
    EXPECT_EQ(std::count(g_backup_reads.begin(), g_backup_reads.end(), 0x20183D80u + 64 * 2 + 36), 0);
    EXPECT_EQ(g_backup_reads.size(), 4u);
}

TEST_F(SlotViewTest, text_table_printer_stops_at_a_negative_column) {
    constexpr u32 kTable = 0x06054000;
    put16(kTable, 0xFFFE);
    ctx.r[4] = kTable;
    run(f_06023540);
    EXPECT_TRUE(g_seen.empty());
    // The column is stored, sign-extended, before it is tested for the end, so the cursor keeps -2
    // although nothing was printed.
    EXPECT_EQ(get32(kCursorColumn), 0xFFFFFFFEu);
    // Two entries with signed fields.
    put_words(kTable, {2, 3, 0x7000, 0, 0, 0, 40, 0xFFFF, 0xA000, 0, 0, 0, 0x8000});
    // The addresses go in after the words because the word list fills their places with zeros.
    put32(kTable + 8, 0x06055000);
    put32(kTable + 20, 0x06055100);
    ctx.poll_budget = 1 << 30;
    run(f_06023540);
    // Row 0xFFFF and attribute 0xA000 arrive sign-extended as 0xFFFFFFFF and 0xFFFFA000. Only a
    // negative column ends the table, here the 0x8000 of the third entry, so a negative row still
    // prints.
    EXPECT_EQ(g_seen, (std::vector<Seen>{{kStringPrinter, 0x7000, 0x06055000, 2, 3},
                                         {kStringPrinter, 0xFFFFA000, 0x06055100, 40, 0xFFFFFFFF}}));
    EXPECT_EQ(ticks_used(), 4);
}

} // namespace
} // namespace kit_test
