/*
 * Turns tab-separated text into a list of start options, restores which entry of each was chosen,
 * and gives that state back as text or as command-line words. The caller owns the list:
 * parse_start_options builds it, apply_chosen then changes only the chosen indexes, and
 * chosen_text and chosen_words read it. Words pass through allowed_words while parsing, so
 * chosen_words can emit them unchecked. The remembered text holds names and labels, not words, so
 * it cannot bring in a word of its own.
 */
#include "runtime/front/launcher_options.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "runtime/core/log.h"

namespace {

// Start options worth picking before a game: how it looks, plays and what it
// patches. Everything that names a file, a socket or a diagnostic is left out.
const char* const kFlags[] = {"--fullscreen", "--realtime", "--accurate-drive", "--interp"};
// A word listed here counts only together with the word after it; allowed_words refuses it when no
// value follows.
const char* const kWithValue[] = {"--cheat", "--write", "--multitap", "--scale", "--clock"};

bool listed(const std::string& word, const char* const* first, const char* const* last) {
    for (const char* const* p = first; p != last; ++p)
        if (word == *p) return true;
    return false;
}

// Whitespace of any length separates words and there is no quoting, so a value cannot contain a
// space.
std::vector<std::string> split_words(const std::string& words) {
    std::vector<std::string> out;
    std::istringstream in(words);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Passes each line without its newline. Blank lines are passed too, while a final newline adds no
// extra line: "a\n\nb\n" gives "a", "" and "b".
template <typename F> void each_line(const std::string& text, F f) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        f(text.substr(at, end - at));
        at = end + 1;
    }
}

} // namespace

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < line.size()) {
        size_t tab = line.find('\t', at);
        if (tab == std::string::npos) tab = line.size();
        out.push_back(line.substr(at, tab - at));
        at = tab + 1;
    }
    return out;
}

std::string allowed_words(const std::string& words, std::vector<std::string>& refused) {
    std::vector<std::string> list = split_words(words);
    std::string kept;
    auto keep = [&kept](const std::string& w) {
        if (!kept.empty()) kept += ' ';
        kept += w;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& w = list[i];
        if (listed(w, std::begin(kFlags), std::end(kFlags))) {
            keep(w);
        } else if (listed(w, std::begin(kWithValue), std::end(kWithValue)) && i + 1 < list.size() &&
                   list[i + 1].rfind("--", 0) != 0) {
            keep(w);
            // Taking the value here also moves i past it, so it is not judged as a word of its
            // own: "--scale 2 --foo x" keeps "--scale 2" and refuses both "--foo" and "x".
            keep(list[++i]);
        } else {
            refused.push_back(w);
        }
    }
    return kept;
}

std::vector<StartOption> parse_start_options(const std::string& text) {
    std::vector<StartOption> options;
    auto checked = [](const std::vector<std::string>& f) {
        if (f.size() < 3) return std::string();
        std::vector<std::string> refused;
        std::string kept = allowed_words(f[2], refused);
        for (const std::string& w : refused)
            sat_note("launcher: dropped \"%s\" from the start option %s", w.c_str(), f[1].c_str());
        return kept;
    };
    each_line(text, [&](const std::string& line) {
        std::vector<std::string> f = fields(line);
        if (f.size() < 2) return;
        if (f[0] == "choice") {
            options.push_back({f[1], false, {}, 0});
        } else if (f[0] == "item") {
            // Items join the latest choice. One that comes before any choice or after a toggle is
            // ignored, which keeps a toggle at its single item.
            if (options.empty() || options.back().toggle) return;
            options.back().items.emplace_back(f[1], checked(f));
        } else if (f[0] == "toggle") {
            options.push_back({f[1], true, {{f[1], checked(f)}}, 0});
        }
    });
    return options;
}

std::vector<StartOption> read_start_options(const std::string& path) {
    return parse_start_options(read_text(path));
}

void apply_chosen(std::vector<StartOption>& options, const std::string& text) {
    each_line(text, [&](const std::string& line) {
        std::vector<std::string> f = fields(line);
        if (f.size() != 2) return;
        for (StartOption& o : options) {
            if (o.name != f[0]) continue;
            if (o.toggle) {
                o.chosen = f[1] == "on" ? 1 : 0;
                continue;
            }
            // A label that matches no item leaves chosen as it was, so the index stays within
            // items.
            for (size_t i = 0; i < o.items.size(); ++i)
                if (o.items[i].first == f[1]) o.chosen = int(i);
        }
    });
}

void read_chosen(std::vector<StartOption>& options, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    apply_chosen(options, read_text(path));
}

std::string chosen_text(const std::vector<StartOption>& options) {
    std::string out;
    for (const StartOption& o : options) {
        // A choice that got no items has nothing at index 0, so it must be skipped before the
        // lookup below.
        if (o.items.empty()) continue;
        out += o.name + '\t';
        if (o.toggle)
            out += o.chosen ? "on" : "off";
        else
            out += o.items[size_t(o.chosen)].first;
        out += '\n';
    }
    return out;
}

std::vector<std::string> chosen_words(const std::vector<StartOption>& options) {
    std::vector<std::string> out;
    for (const StartOption& o : options) {
        if (o.items.empty() || (o.toggle && !o.chosen)) continue;
        // For a toggle, chosen is a flag and not an index: its words sit in items[0] even when
        // chosen is 1.
        const std::string& words = o.toggle ? o.items[0].second : o.items[size_t(o.chosen)].second;
        for (std::string& w : split_words(words))
            out.push_back(std::move(w));
    }
    return out;
}
