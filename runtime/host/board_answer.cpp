/*
 * Checks and decodes a leaderboard answer, and supplies the words the Internet view shows for a
 * row or a record. parse_answer takes the text line by line, hands each line after the header to
 * parse_row and gathers the rows in a local list. One bad line rejects the whole answer, so the
 * caller's rows are either fully replaced or left alone.
 */
#include "runtime/host/board.h"

namespace ostrel_scores {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool pilot_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || is_digit(c) || c == ' ' || c == '.' ||
           c == '_' || c == '-';
}

// One digit from lo to hi, as a whole field.
bool small_field(std::string_view f, char hi, i32& out) {
    if (f.size() != 1 || f[0] < '0' || f[0] > hi) return false;
    out = f[0] - '0';
    return true;
}

// Three fields that each end in a tab, then the pilot as the rest of the line: "1234567", "0",
// "2", "ACE" gives score 1,234,567, edition 0 and ship 2. A further tab lands in the pilot and
// fails pilot_char.
bool parse_row(std::string_view line, Score& row) {
    std::string_view fields[3];
    for (std::string_view& f : fields) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return false;
        f = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    std::string_view digits = fields[0];
    // The score stays text and is never converted to a number, so ten digits cannot overflow.
    if (digits.empty() || digits.size() > 10) return false;
    for (char c : digits)
        if (!is_digit(c)) return false;
    if (!small_field(fields[1], '2', row.edition) || !small_field(fields[2], '4', row.ship)) return false;
    if (line.empty() || line.size() > 20) return false;
    for (char c : line)
        if (!pilot_char(c)) return false;
    row.score = group_digits(digits);
    row.pilot = std::string(line);
    return true;
}

} // namespace

bool parse_answer(std::string_view text, std::vector<Score>& rows) {
    size_t pos = 0;
    // The last line may end with or without a newline. A blank line in between is returned as an
    // empty one, which parse_row rejects.
    auto next_line = [&](std::string_view& line) {
        if (pos >= text.size()) return false;
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(pos, end - pos);
        pos = end + 1;
        return true;
    };
    std::string_view line;
    if (!next_line(line) || (line != "OQS1" && line != "OQS2")) return false;
    std::vector<Score> got;
    // A header alone is a valid answer with no rows; an eleventh row makes the answer invalid.
    while (next_line(line)) {
        if (got.size() == kMaxRows) return false;
        Score row;
        if (!parse_row(line, row)) return false;
        got.push_back(std::move(row));
    }
    rows = std::move(got);
    return true;
}

std::string group_digits(std::string_view digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); i++) {
        // A comma goes in where the digits left are a multiple of three: in "1234567" before the 2
        // (six left) and before the 5 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

const char* edition_label(const Score& row) {
    // Entry 0 of the labels is the "all" filter, so row edition 0 reads entry 1, "Saturn". Ships
    // already count from 1 and need no shift.
    return row.edition >= 0 && row.edition <= 2 ? edition_labels[row.edition + 1] : "?";
}

const char* ship_label(const Score& row) {
    return row.ship >= 1 && row.ship <= 4 ? ship_labels[row.ship] : "?";
}

const char* status_text(const Board& board) {
    // The order matters: a failure after an earlier accepted answer gets the "no scores" text, and
    // "loading" remains for a record with neither flag set.
    if (board.failed && !board.loaded) return "Internet scores unavailable.";
    if (board.failed || board.loaded) return "No verified scores for this selection.";
    return "Loading verified scores...";
}

const char* footer_text(const Board& board) {
    return board.failed && board.loaded ? "Offline - last verified scores" : "ThePallwick";
}

} // namespace ostrel_scores
