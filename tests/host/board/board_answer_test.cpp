/*
 * Checks the parser for the score board's answers and the text shown around them. An answer is a
 * header line, OQS1 or OQS2, followed by at most ten rows of score, edition, ship and pilot
 * separated by tabs. parse_answer either replaces the caller's rows with the complete new list or
 * returns false and leaves them as they were. The remaining tests cover digit grouping, the
 * panel's status and footer, and the removal of control characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/host/board.h"

namespace {

using ostrel_scores::parse_answer;
using ostrel_scores::Score;

// Every row is valid by itself, so a refusal can only come from their number: 10 pass and 11
// don't.
std::string rows_text(int n) {
    std::string text = "OQS1\n";
    for (int i = 0; i < n; i++)
        text += std::to_string(1000 - i) + "\t1\t2\tpilot" + std::to_string(i) + "\n";
    return text;
}

TEST(BoardAnswer, a_good_answer_becomes_rows_with_grouped_scores_and_labels) {
    std::vector<Score> rows;
    ASSERT_TRUE(parse_answer("OQS2\n1234567\t0\t1\tACE\n", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].pilot, "ACE");
    EXPECT_EQ(rows[0].score, "1,234,567");
    EXPECT_STREQ(ostrel_scores::ship_label(rows[0]), "Duzud");
    EXPECT_STREQ(ostrel_scores::edition_label(rows[0]), "Saturn");

    // The last row may lack its newline. Ship 0 is accepted and labelled "?", while ship 5 is
    // refused below.
    ASSERT_TRUE(parse_answer("OQS1\n5\t2\t0\tA b.c_d-9\n42\t1\t4\tzz", rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].pilot, "A b.c_d-9");
    EXPECT_STREQ(ostrel_scores::ship_label(rows[0]), "?");
    EXPECT_STREQ(ostrel_scores::edition_label(rows[0]), "Enhanced");
    EXPECT_STREQ(ostrel_scores::edition_label(rows[1]), "ST-V");
    EXPECT_STREQ(ostrel_scores::ship_label(rows[1]), "Ilvo");

    for (const char* empty : {"OQS1", "OQS1\n", "OQS2\n"}) {
        // Stale rows go in first, to show that a header without rows is a good answer that clears
        // the list.
        rows.assign(3, Score{});
        EXPECT_TRUE(parse_answer(empty, rows)) << empty;
        EXPECT_TRUE(rows.empty());
    }
    ASSERT_TRUE(parse_answer(rows_text(10), rows));
    EXPECT_EQ(rows.size(), 10u);
}

TEST(BoardAnswer, a_bad_line_rejects_the_whole_answer_and_keeps_the_old_rows) {
    // Each text breaks one rule of the format. An empty text is refused although a bare "OQS1" is
    // accepted, so a transfer that brought nothing can't pass for an empty board.
    const char* bad[] = {
        "",
        "OQS3\n1\t0\t1\tACE\n",
        "oqs1\n",
        "OQS1\r\n",
        "OQS1\n1\t0\t1\tACE\r\n", // carriage return
        "OQS1\n\n",               // empty line
        "OQS1\n1\t0\t1\tACE\n\n",
        "OQS1\n1\t0\t1\t\n",                      // empty name
        "OQS1\n1\t0\t1\tABCDEFGHIJKLMNOPQRSTU\n", // 21 characters
        "OQS1\n1\t0\t1\tACE!\n",
        "OQS1\n1\t0\t1\tA\tB\n",
        "OQS1\n1\t0\t1\tA\x1b[2J\n", // control characters never reach the screen
        "OQS1\n1\t0\t5\tACE\n",      // ship 5
        "OQS1\n1\t3\t1\tACE\n",      // edition 3
        "OQS1\n1\t00\t1\tACE\n",
        "OQS1\n1\t0\t1\n",                // missing field
        "OQS1\n\t0\t1\tACE\n",            // empty score
        "OQS1\n12345678901\t0\t1\tACE\n", // 11 digits
        "OQS1\n12a\t0\t1\tACE\n",
        "OQS1\n-1\t0\t1\tACE\n",
        "OQS1 \n",
    };
    for (const char* text : bad) {
        // The old row must survive each refusal, even where the fault comes after a good row.
        std::vector<Score> rows(1, Score{"OLD", "1", 0, 1});
        EXPECT_FALSE(parse_answer(text, rows)) << text;
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].pilot, "OLD");
    }
    std::vector<Score> rows;
    EXPECT_FALSE(parse_answer(rows_text(11), rows));
    // Ten good rows came before the eleventh, yet none of them may reach the caller.
    EXPECT_TRUE(rows.empty());
}

TEST(BoardAnswer, digits_are_grouped_by_three_from_the_right) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The grouping works on the digits as text. Ten digits is the longest score the parser takes,
    // and 9999999999 would not fit in 32 bits.
    const Case cases[] = {{"0", "0"},
                          {"12", "12"},
                          {"123", "123"},
                          {"1234", "1,234"},
                          {"123456", "123,456"},
                          {"1234567", "1,234,567"},
                          {"9999999999", "9,999,999,999"}};
    for (const Case& c : cases)
        EXPECT_EQ(ostrel_scores::group_digits(c.in), c.out);
}

TEST(BoardAnswer, the_panel_says_what_the_record_holds) {
    // The board has no rows throughout, so only the two flags decide the text. Once loaded is set,
    // the status no longer depends on failed; the offline footer needs both.
    ostrel_scores::Board b;
    EXPECT_STREQ(ostrel_scores::status_text(b), "Loading verified scores...");
    EXPECT_STREQ(ostrel_scores::footer_text(b), "ThePallwick");
    b.failed = true;
    EXPECT_STREQ(ostrel_scores::status_text(b), "Internet scores unavailable.");
    EXPECT_STREQ(ostrel_scores::footer_text(b), "ThePallwick");
    b.loaded = true;
    EXPECT_STREQ(ostrel_scores::status_text(b), "No verified scores for this selection.");
    EXPECT_STREQ(ostrel_scores::footer_text(b), "Offline - last verified scores");
    b.failed = false;
    EXPECT_STREQ(ostrel_scores::status_text(b), "No verified scores for this selection.");
    EXPECT_STREQ(ostrel_scores::footer_text(b), "ThePallwick");
}

TEST(BoardAnswer, printable_drops_control_characters) {
    // The literal is split after \x7f because the following d is a hex digit and would be read as
    // part of the escape. The %s has to come through unchanged, as ordinary text.
    EXPECT_EQ(ostrel_scores::printable(std::string("a\nb\tc\x7f"
                                                   "d\x01%s")),
              "abcd%s");
}

} // namespace
