// The leaderboard: both page formats read whole or refused whole, and pages
// fetched from the local service, kept, and shown from the saved copy when
// the service stops answering.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "setup/online/replay_board.h"
#include "tests/setup/online/service_fixture.h"
#include "tests/support/read_file.h"

namespace fs = std::filesystem;

namespace {

// Pins down which leaderboard pages can be read, first on text handed straight to the parser, then
// on pages fetched through the local service. Small helpers build both formats piece by piece, so
// a case can bend one part of an otherwise readable page. A refusal arrives as an exception, which
// parse_error and fetch_error turn into text to compare. In the fetch tests the page's file under
// "leaderboard" in the data folder links one call to the next: a good answer writes it, and a
// failed fetch falls back on it.
const char* const kUnreadable = "Could not read the online leaderboard. Try refreshing it.";

// Leaves out the final line feed, so that each case decides how its line ends.
std::string line(const std::string& id, const std::string& pilot, const std::string& score,
                 const std::string& details) {
    return id + "\t" + pilot + "\t" + score + "\t" + details;
}

// Ends each line with a line feed, the last one too. The runs share one id and differ in the
// pilot's number, so a page that repeats an id must still be readable.
std::string runs(int n) {
    std::string text;
    for (int i = 0; i < n; i++)
        text += line(kId, "P" + std::to_string(i), "1,000", "Stage 2") + "\n";
    return text;
}

// An empty link_id makes the replay link repeat the run's own id; any other value makes the row's
// two links disagree. The extra markup lands in the pilot's cell, right after the details.
std::string row(const std::string& id, const std::string& pilot, const std::string& details,
                const std::string& score, const std::string& link_id = "", const std::string& extra = "") {
    return "<tr><td>7</td><td><a href=\"/r/" + id + "\">" + pilot + "</a><small>" + details + "</small>" +
           extra + "</td><td class=\"points\">" + score + "</td><td><a href=\"/r/" +
           (link_id.empty() ? id : link_id) + ".oqr\" download>Replay</a></td></tr>";
}

// With section false only the opening tag is dropped, so the table itself stays well formed and
// just its place in the rankings is missing.
std::string html(const std::string& rows, const std::string& after = "", bool section = true) {
    return std::string("<html><body>") + (section ? "<section id=\"rankings\">" : "") +
           "<table aria-label=\"Verified scores\"><thead></thead><tbody>" + rows + "</tbody></table>" +
           after + "</section></body></html>";
}

// Returns an empty string when the text parses. An exception of another type is not caught here
// and fails the test that called it.
std::string parse_error(const std::string& text) {
    try {
        setup::parse_replay_board(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Limits are tested on both sides: 100 runs are read and 101 refused, details of 100 bytes are
// read and 101 refused. One bad line refuses the whole page; the run is not skipped to save the
// others. A single final line feed is optional, but a second one counts as an empty line and is
// refused.
TEST(BoardParser, reads_whole_pages_and_refuses_any_flaw) {
    struct Case {
        const char* what;
        std::string text;
        int runs; // -1: unreadable
        bool has_next;
    } cases[] = {
        {"first line only, more pages", "OQS3\t1", 0, true},
        {"first line and its line feed", "OQS3\t0\n", 0, false},
        {"first line with 2", "OQS3\t2\n", -1, false},
        {"first line with CR", "OQS3\t0\r\n", -1, false},
        {"first line with more", "OQS3\t01\n", -1, false},
        {"CR LF run lines", "OQS3\t0\n" + line(kId, "ACE", "1,234,500", "Stage 4") + "\r\n", -1, false},
        {"one run, no final line feed", "OQS3\t0\n" + line(kId, "ACE", "1,234,500", "Stage 4"), 1, false},
        {"100 runs", "OQS3\t1\n" + runs(100), 100, true},
        {"101 runs", "OQS3\t1\n" + runs(101), -1, false},
        {"two line feeds at the end", "OQS3\t0\n" + runs(1) + "\n", -1, false},
        {"empty line between runs", "OQS3\t0\n" + runs(1) + "\n" + runs(1), -1, false},
        {"details of 100 bytes", "OQS3\t0\n" + line(kId, "ACE", "1", std::string(100, 'd')), 1, false},
        {"details of 101 bytes", "OQS3\t0\n" + line(kId, "ACE", "1", std::string(101, 'd')), -1, false},
        {"details with markup", "OQS3\t0\n" + line(kId, "ACE", "1", "<b>bold</b>"), -1, false},
        {"score with a dot", "OQS3\t0\n" + line(kId, "ACE", "1.5", "x"), -1, false},
        {"empty score", "OQS3\t0\n" + line(kId, "ACE", "", "x"), -1, false},
        {"pilot of 21", "OQS3\t0\n" + line(kId, std::string(21, 'p'), "1", "x"), -1, false},
        {"pilot with a slash", "OQS3\t0\n" + line(kId, "../ACE", "1", "x"), -1, false},
        {"upper-case id", "OQS3\t0\n" + line("0123456789ABCDEF0123456789abcdef", "ACE", "1", "x"), -1, false},
        {"short id", "OQS3\t0\n" + line(kId.substr(1), "ACE", "1", "x"), -1, false},
        {"a fifth field", "OQS3\t0\n" + line(kId, "ACE", "1", "x") + "\tmore", -1, false},
        {"neither format", "OQS2\t0\n", -1, false},
        {"empty text", "", -1, false},
        {"html rows", html(row(kId, "ACE", "Stage 4", "9,000") + row(kId, "Bee", "All", "80")), 2, false},
        {"html next link", html(row(kId, "ACE", "Stage 4", "9,000"), "<a href=\"?page=2\">Next</a>"), 1,
         true},
        {"html empty table", html(""), 0, false},
        {"html optional small text", html(row(kId, "ACE", "Stage 4", "9", "", "<small>verified</small>")), 1,
         false},
        {"html table without rankings", html(row(kId, "ACE", "S", "9"), "", false), -1, false},
        {"html no scores yet", "<section id=\"rankings\"><h3>No verified scores yet</h3></section>", 0,
         false},
        {"html line feed before rows", html("\n" + row(kId, "ACE", "S", "9")), -1, false},
        {"html line feed between rows", html(row(kId, "ACE", "S", "9") + "\n" + row(kId, "B", "S", "9")), -1,
         false},
        {"html link to another run", html(row(kId, "ACE", "S", "9", "ffffffffffffffffffffffffffffffff")), -1,
         false},
        {"html row past 700 bytes",
         html(row(kId, "ACE", "S", "9", "", "<small>" + std::string(700, 'z') + "</small>")), -1, false},
        {"html without tbody", "<section id=\"rankings\"><table aria-label=\"Verified scores\"></table>", -1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.runs < 0) {
            EXPECT_EQ(parse_error(c.text), kUnreadable);
            // A refused page yields no board, so there is nothing more to compare.
            continue;
        }
        setup::ReplayBoard board = setup::parse_replay_board(c.text);
        EXPECT_EQ(int(board.runs.size()), c.runs);
        EXPECT_EQ(board.has_next, c.has_next);
        // The parser leaves the notice empty; the notices in the tests below come from fetching.
        EXPECT_EQ(board.notice, "");
    }
}

// Spaces around the details survive, and so do the two bytes C2 B7 of a UTF-8 character, so bytes
// above 7F must not be taken for control characters. In the second run the escape byte and the
// bell byte go while the printable rest stays, which turns "\x1b[31mred\x07" into "[31mred".
TEST(BoardParser, fields_are_taken_as_they_stand_less_control_characters) {
    setup::ReplayBoard board =
        setup::parse_replay_board("OQS3\t0\n" + line(kId, "ACE 1", "1,234,500", "  ST-V \xC2\xB7 Stage 4 ") +
                                  "\n" + line(kId, "B", "7", "\x1b[31mred\x07"));
    ASSERT_EQ(board.runs.size(), 2u);
    EXPECT_EQ(board.runs[0].id, kId);
    EXPECT_EQ(board.runs[0].pilot, "ACE 1");
    EXPECT_EQ(board.runs[0].score, "1,234,500");
    EXPECT_EQ(board.runs[0].details, "  ST-V \xC2\xB7 Stage 4 ");
    EXPECT_EQ(board.runs[1].details, "[31mred");

    board = setup::parse_replay_board(html(row(kId, "ACE", "Stage 4", "9,000")));
    ASSERT_EQ(board.runs.size(), 1u);
    EXPECT_EQ(board.runs[0].pilot, "ACE");
    EXPECT_EQ(board.runs[0].score, "9,000");
    EXPECT_EQ(board.runs[0].details, "Stage 4");
}

const std::string kPage3 = "OQS3\t1\n" + line(kId, "ACE", "1,234,500", "Stage 4") + "\n";
const std::string kUnreachable = "Could not reach the replay server. Please try again.";

// An empty result means a board came back, whether fresh or saved, because a fallback to the saved
// page shows in the notice and not as an exception.
std::string fetch_error(uint32_t page, const fs::path& data) {
    try {
        setup::fetch_replay_board(page, data);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST_F(Service, a_fetched_page_is_kept_and_shown_again_when_the_service_stops) {
    // The service looks up its answer by the end of the request, query included, so the file name
    // must match the client's query exactly.
    serve("leaderboard?format=launcher&page=3", kPage3);
    setup::ReplayBoard board = setup::fetch_replay_board(3, data.path);
    EXPECT_EQ(board.runs.size(), 1u);
    EXPECT_TRUE(board.has_next);
    EXPECT_EQ(board.notice, "");
    // The page is kept as the bytes received, not rebuilt from the parsed runs, so reading it back
    // goes through the same format rules.
    EXPECT_EQ(read_file(data.path / "leaderboard" / "3.scores"), kPage3);

    server.stop();
    board = setup::fetch_replay_board(3, data.path);
    ASSERT_EQ(board.runs.size(), 1u);
    EXPECT_EQ(board.runs[0].pilot, "ACE");
    EXPECT_EQ(board.notice, kUnreachable + " Showing saved scores.");
    // Saved pages stand in only for their own number: page 3 is on disk, yet page 2 still fails
    // with the plain error.
    EXPECT_EQ(fetch_error(2, data.path), kUnreachable) << "no saved page 2";
}

TEST_F(Service, an_unreadable_answer_is_never_kept_and_falls_back_to_the_saved_page) {
    // The carriage return makes this first line unreadable although the request itself succeeds.
    serve("leaderboard?format=launcher&page=1", "OQS3\t0\r\n");
    EXPECT_EQ(fetch_error(1, data.path), kUnreadable);
    EXPECT_FALSE(fs::exists(data.path / "leaderboard" / "1.scores"));

    // The service still gives the bad answer; only the saved page is new, so the same call now
    // returns a board with the parser's message in its notice.
    put(data.path / "leaderboard" / "1.scores", kPage3);
    setup::ReplayBoard board = setup::fetch_replay_board(1, data.path);
    EXPECT_EQ(board.runs.size(), 1u);
    EXPECT_EQ(board.notice, std::string(kUnreadable) + " Showing saved scores.");
    EXPECT_EQ(read_file(data.path / "leaderboard" / "1.scores"), kPage3) << "the saved page is not rewritten";
}

// The error tells how far the saved page got. An empty or oversized file is passed over, and the
// failure to reach the server is reported. A file of fitting size that does not parse replaces
// that message with the parser's own. The second case is padded to exactly 131073 bytes, and its
// trailing x's would not parse either, so the unreachable message shows that the size is checked
// first.
TEST_F(Service, a_saved_page_that_is_empty_too_large_or_unreadable_is_not_used) {
    server.stop();
    struct Case {
        std::string saved;
        std::string error;
    } cases[] = {
        {"", kUnreachable},
        {kPage3 + std::string(131073 - kPage3.size(), 'x'), kUnreachable},
        {"OQS3\t7\n", kUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.size());
        put(data.path / "leaderboard" / "5.scores", c.saved);
        EXPECT_EQ(fetch_error(5, data.path), c.error);
    }
}

TEST_F(Service, a_page_that_cannot_be_kept_is_still_shown_with_a_notice) {
    serve("leaderboard?format=launcher&page=1", kPage3);
    // A plain file holds the folder's name, so neither the folder nor the page inside it can be
    // created.
    put(data.path / "leaderboard", "a file where the folder should be");
    setup::ReplayBoard board = setup::fetch_replay_board(1, data.path);
    EXPECT_EQ(board.runs.size(), 1u);
    EXPECT_EQ(board.notice, "Scores loaded. Could not save this page for offline viewing.");
}

} // namespace
