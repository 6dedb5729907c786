// The status rows: the row printer's entry byte, the countdown rows in both
// forms, and the counter text's class, digits and cap.
#include "tests/recompiled/saturn/mnk/status_scenery/status_fixture.h"

namespace {
using namespace status_test;

// Checks the row printer, the countdown rows and the counter text through the cells they leave in
// the layer. SetUp makes the formatted print and the divisions available, plants rows whose cell
// values name their entry, and gives each large digit a cell of its own. The countdown takes its
// form from the ship word and its number from the continue count, so both are set before a run.
class StatusRows : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        formatted_print();
        divisions();
        for (u32 n : {0u, 7u, 11u})
            row_entry(n);
        // Digit d gets 0x0100 + 0x10 * d, so digit 3 is seen as 0x0130 and digit 9 as 0x0190.
        for (u32 d = 0; d < 10; d++)
            put16(kLargeDigitCells + 2 * d, 0x0100 + 0x10 * d);
    }
};

TEST_F(StatusRows, row_printer_takes_the_low_byte_of_the_entry) {
    for (u32 n : {0x10Bu, 0u}) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
        ctx.r[4] = kPlane + 0x246;
        ctx.r[5] = n;
        run(f_060227E0);
        EXPECT_EQ(rows_at(0x246), int(n & 0xFF));
    }
}

TEST_F(StatusRows, countdown_rows_small_form_writes_a_clamped_digit_cell) {
    struct Case {
        u32 player;
        i16 count;
        u32 digit_cell;
    } cases[] = {{0, -1, 0xCA30}, {1, 12, 0xCA39}, {0x100, 5, 0xCA35}, {1, 9, 0xCA39}, {0, 0, 0xCA30}};
    for (const Case& k : cases) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
        // All bits but 0x0400 are set, which shows that this bit alone selects the large form.
        put16(kShipWord, 0xFBFF);
        put16(kContinueCount, u16(k.count));
        ctx.r[4] = k.player;
        run(f_060228AC);
        // The digit is a text cell, 0xCA30 plus the number held between 0 and 9: -1 gives 0xCA30
        // and 12 gives 0xCA39.
        EXPECT_EQ(get16(kRowDigitCell), k.digit_cell) << k.count;
        EXPECT_EQ(rows_at((k.player & 0xFF) ? 0xBC : 0x84), 7);
        EXPECT_TRUE(g_calls.empty()) << "no score print in this form";
    }
    // A value the routine would not write shows whether the digit cell was touched.
    put16(kRowDigitCell, 0x9999);
    std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
    ctx.r[4] = 2;
    run(f_060228AC);
    EXPECT_EQ(get16(kRowDigitCell), 0x9999u) << "player 2 draws nothing";
    for (u32 o = 0; o < kPlaneBytes; o += 2)
        ASSERT_EQ(cell(o), 0u);
}

TEST_F(StatusRows, countdown_rows_large_form_draws_the_digit_rows_and_score) {
    for (u32 player : {0u, 1u, 2u}) {
        SCOPED_TRACE(player);
        clear_calls();
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
        put16(kShipWord, 0x0400);
        put16(kContinueCount, 3);
        // Only two scores exist, so the mask keeps player 2 from writing past them.
        put32(kPlayerScores + 4 * (player & 1), 4321);
        ctx.r[4] = player;
        run(f_060228AC);
        EXPECT_EQ(cell(0x7A8), 0xEC00u | 0x0130) << "the large digit 3";
        const auto prints = g_prints;
        // Player 2 still gets the large digit, which belongs to no player, but neither rows nor a
        // score.
        if (player == 2) {
            EXPECT_TRUE(prints.empty());
            EXPECT_EQ(rows_at(0x84), -1);
            EXPECT_EQ(rows_at(0xBC), -1);
            continue;
        }
        const u32 base = player ? 0xBC : 0x84;
        // The score covers the first row, so rows_at cannot recognise the entry; the second and
        // third rows, 0x10B1 and 0x10B2, still show entry 11.
        EXPECT_EQ(cell(base + 0x80), 0x1000u + 16 * 11 + 1);
        EXPECT_EQ(cell(base + 0x100), 0x1000u + 16 * 11 + 2);
        EXPECT_EQ(text_at(base), "4321") << "the score over the first row, after it";
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(get32(kShownScores + 4 * player), 4321u);
    }
    clear_calls();
    put16(kContinueCount, u16(-1));
    ctx.r[4] = 0;
    run(f_060228AC);
    EXPECT_EQ(cell(0x7A8), 0xEC00u | 0x0190) << "-1 reaches the large digit unclamped, drawn as 9";
}

TEST_F(StatusRows, counter_text_patches_class_digits_in_place) {
    // The two question marks are bytes 9 and 10. Class 0 covers counts 0 and 1, class 1 covers 2
    // to 9 and class 2 the rest up to 254; only class 2 writes the tens at byte 9.
    for (u32 c = 0; c < 3; c++)
        pointer_text(kCounterTexts, c, kTexts + 0x20 * c, std::string("K") + char('0' + c) + ".......??");
    put_text(kCounterFixedText, "FREE PLAY");
    struct Case {
        u32 v;
        const char* want;
    } cases[] = {
        {0, "K0.......?0"},   {1, "K0.......?1"},   {2, "K1.......?2"},
        {9, "K1.......?9"},   {10, "K2.......10"},  {99, "K2.......99"},
        {100, "K2.......90"}, {254, "K2.......94"}, {255, "FREE PLAY"},
    };
    // Tens stop at 9 while the ones stay true, so 100 prints 90 and 254 prints 94. Count 255
    // prints the fixed text instead.
    for (const Case& k : cases) {
        std::memset(g_wram_h + (kPlane & 0xFFFFF), 0, kPlaneBytes);
        put_bytes(kCreditsStale, {1});
        put_bytes(kCreditCount, {u8(k.v)});
        run(f_0602278C);
        EXPECT_EQ(text_at(0xD1E), k.want) << k.v;
        EXPECT_EQ(get8(kCreditsStale), 0u);
    }
    EXPECT_EQ(get8(kTexts + 9), u32('?')) << "a class 0 print leaves byte 9";
    EXPECT_EQ(get8(kTexts + 0x20 + 10), u32('9')) << "class 2 prints leave the class 1 text";
}

} // namespace
