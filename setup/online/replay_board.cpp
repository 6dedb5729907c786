/*
 * Turns one leaderboard page into a ReplayBoard. fetch_replay_board downloads the page,
 * parse_replay_board picks the launcher or HTML reader by the first bytes, and both readers build
 * their rows through make_run. A line or row that does not match its pattern in full raises, so a
 * board is complete or not returned. A page is cached after it has parsed, and the cached text
 * goes through the same parser when the service fails.
 */
#include "setup/online/replay_board.h"

#include <regex>
#include <stdexcept>
#include <system_error>

#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"
#include "setup/online/transfer.h"
#include "setup/preferences/preferences.h"

namespace setup {

namespace fs = std::filesystem;

namespace {

constexpr size_t kPageRuns = 100;
constexpr size_t kRowLimit = 700;

const std::runtime_error board_read_error("Could not read the online leaderboard. Try refreshing it.");

[[noreturn]] void unreadable() {
    throw board_read_error;
}

const std::regex& launcher_line_pattern() {
    static const std::regex pattern(
        "([0-9a-f]{32})\t([A-Za-z0-9 ._-]{1,20})\t([0-9,]{1,15})\t([^\t\r\n<>]{1,100})");
    return pattern;
}

const std::regex& html_row_pattern() {
    // Groups are id, pilot, details, score. The \1 makes the replay link carry the same id as the
    // row's first link.
    static const std::regex pattern(
        "<tr><td>[0-9]+</td><td><a href=\"/r/([0-9a-f]{32})\">([A-Za-z0-9 "
        "._-]{1,20})</a><small>([^<>]{1,100})"
        "</small>(?:<small>[^<>]{1,180}</small>)?</td><td class=\"points\">([0-9,]{1,15})</td><td><a "
        "href=\"/r/\\1\\.oqr\" [^<>]{1,100}>[^<>]*</a></td></tr>");
    return pattern;
}

// The service's details may hold any byte but the few the formats forbid;
// the page shows them as plain text without control characters.
OnlineRun make_run(const std::smatch& m, int id, int pilot, int score, int details) {
    return OnlineRun{m[id].str(), m[pilot].str(), m[score].str(), printable(m[details].str())};
}

// Reads a header whose last character tells whether another page follows, then one run per line.
// "OQS3", a tab and "1" means there is a next page. The last line may lack its newline, but an
// empty line matches no run and raises.
ReplayBoard parse_launcher(const std::string& text) {
    ReplayBoard board;
    size_t end = text.find('\n');
    std::string_view first = std::string_view(text).substr(0, end);
    if (first != "OQS3\t0" && first != "OQS3\t1") unreadable();
    board.has_next = first.back() == '1';
    size_t start = end == std::string::npos ? text.size() : end + 1;
    while (start < text.size()) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Checked before the push, so 100 runs pass and a 101st raises.
        if (board.runs.size() == kPageRuns) unreadable();
        const std::string line = text.substr(start, end - start);
        std::smatch m;
        if (!std::regex_match(line, m, launcher_line_pattern())) unreadable();
        board.runs.push_back(make_run(m, 1, 2, 3, 4));
        start = end + 1;
    }
    return board;
}

ReplayBoard parse_html(const std::string& text) {
    ReplayBoard board;
    if (text.find("<section id=\"rankings\">") == std::string::npos) unreadable();
    const size_t table = text.find("<table aria-label=\"Verified scores\">");
    if (table == std::string::npos) {
        if (text.find("<h3>No verified scores yet</h3>") != std::string::npos) return board;
        unreadable();
    }
    size_t p = text.find("<tbody>", table);
    if (p == std::string::npos) unreadable();
    p += 7;
    for (;;) {
        if (text.compare(p, 8, "</tbody>") == 0) {
            board.has_next = text.find(">Next</a>", p) != std::string::npos;
            return board;
        }
        // Rows must follow one another without a gap, since each is matched from p through the
        // five characters of its closing tag. The length limit comes before the regex, whose cost
        // in time and stack can grow with the text.
        const size_t close = text.find("</tr>", p);
        if (close == std::string::npos || close - p > kRowLimit || board.runs.size() == kPageRuns)
            unreadable();
        const std::string row = text.substr(p, close + 5 - p);
        std::smatch m;
        if (!std::regex_match(row, m, html_row_pattern())) unreadable();
        // Score and details swap places here because the HTML row prints the details first.
        board.runs.push_back(make_run(m, 1, 2, 4, 3));
        p = close + 5;
    }
}

} // namespace

ReplayBoard parse_replay_board(const std::string& text) {
    if (text.compare(0, 5, "OQS3\t") == 0) return parse_launcher(text);
    return parse_html(text);
}

ReplayBoard fetch_replay_board(uint32_t page, const fs::path& data_folder, service::Stop stop) {
    const fs::path folder = data_folder / "leaderboard";
    const fs::path cache = folder / (std::to_string(page) + ".scores");
    std::string body;
    ReplayBoard board;
    // Parsing is inside the try too, so a page that arrives but cannot be read also falls back to
    // the saved copy.
    try {
        body =
            service::transfer({replay_server + "/leaderboard?format=launcher&page=" + std::to_string(page)},
                              kBoardPageLimit, stop);
        board = parse_replay_board(body);
    } catch (const std::exception& failure) {
        const FileRead saved = file_read(path_to_utf8(cache), kBoardPageLimit);
        if (saved.status != FileRead::loaded || saved.bytes.empty()) throw;
        board = parse_replay_board(saved.bytes);
        board.notice = std::string(failure.what()) + " Showing saved scores.";
        return board;
    }
    try {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) throw std::runtime_error(ec.message());
        write_settings_file(cache, body);
    } catch (const std::exception&) {
        board.notice = "Scores loaded. Could not save this page for offline viewing.";
    }
    return board;
}

} // namespace setup
