/*
 * Parses sections of key = value lines into maps, checks them and merges the result back into
 * existing text. The built-in text, parsed once without checks, defines which sections and keys
 * exist; a new Settings starts as a copy of it, and read and set then change values in that copy.
 * A section named "gamepad " plus an identifier falls back to the plain gamepad section for
 * lookup, checking and comparison. write_over edits lines in place and adds only keys that differ
 * from what a later read would fill in by itself. settings_upgrade works on raw text, apart from
 * the model.
 */
#include "runtime/host/settings/settings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>
#include "runtime/host/settings/settings_keys.h"

namespace {

// Calls each(line) for every line of text cut at line feeds; a final line feed
// makes no extra empty line.
template <class Each>
void for_each_line(std::string_view text, Each each) {
    // "a\n\nb\n" gives "a", "" and "b". The views point into text, so a callback that keeps a line
    // has to copy it.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

// Reads the first character, so callers test for an empty line before this.
bool is_comment(std::string_view trimmed) { return trimmed[0] == '#' || trimmed[0] == ';'; }

// The name of a trimmed "[name]" line; a missing "]" runs the name to the line's end.
std::string header_name(std::string_view trimmed) {
    // Anything after the "]" is ignored: "[ gamepad ] x" names "gamepad".
    std::string_view inner = trimmed.substr(1);
    return trim(inner.substr(0, inner.find(']')));
}

// A missing section, a missing key and an empty value all come back empty. The view points into
// the map and lasts only until that value changes.
std::string_view lookup(const Settings::Section* section, std::string_view key) {
    if (!section) return {};
    auto it = section->find(std::string(key));
    return it == section->end() ? std::string_view() : std::string_view(it->second);
}

// strtol must take every character: "3x" and "" are not numbers.
bool whole_number(const std::string& text, long& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && errno != ERANGE;
}

constexpr std::string_view kOldGamepadBlock = "[gamepad]\n"
                                              "up = dpup\n"
                                              "down = dpdown\n"
                                              "left = dpleft\n"
                                              "right = dpright\n"
                                              "start = start\n"
                                              "a = a\n"
                                              "b = b\n"
                                              "c = rightshoulder\n"
                                              "x = x\n"
                                              "y = y\n"
                                              "z = leftshoulder\n"
                                              "l = lefttrigger\n"
                                              "r = righttrigger\n";

// The same keys in the same order; directions and start stay, and the other buttons move, as c
// does from rightshoulder to b.
constexpr std::string_view kNewGamepadBlock = "[gamepad]\n"
                                              "up = dpup\n"
                                              "down = dpdown\n"
                                              "left = dpleft\n"
                                              "right = dpright\n"
                                              "start = start\n"
                                              "a = x\n"
                                              "b = a\n"
                                              "c = b\n"
                                              "x = y\n"
                                              "y = lefttrigger\n"
                                              "z = righttrigger\n"
                                              "l = leftshoulder\n"
                                              "r = rightshoulder\n";

// Both blocks use the same words in a different arrangement, so a word lost from one of them stops
// the build.
static_assert(kOldGamepadBlock.size() == kNewGamepadBlock.size());

}  // namespace

std::string trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    // Text of blanks alone has no first character to cut from, and substr at npos would throw.
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

Settings::Settings(FromText, std::string_view text) {
    std::string current;
    for_each_line(text, [&](std::string_view raw) {
        std::string line = trim(raw);
        if (line.empty() || is_comment(line)) return;
        if (line[0] == '[') {
            current = header_name(line);
            // Indexing creates the entries, so a section without keys is still a known one.
            values[current];
            order[current];
            return;
        }
        size_t eq = line.find('=');
        std::string key = trim(std::string_view(line).substr(0, eq));
        // A line without "=" becomes a key with an empty value here, whereas read refuses such a
        // line.
        std::string value = eq == std::string::npos ? std::string() : trim(std::string_view(line).substr(eq + 1));
        values[current][key] = value;
        order[current].push_back(key);
    });
}

const Settings& settings_defaults() {
    // Needs the tagged constructor: the public one copies this object and would call back here
    // while it is still being built.
    static const Settings defaults = Settings(Settings::FromText{}, settings_default_text());
    return defaults;
}

Settings::Settings() : Settings(settings_defaults()) {}

std::string_view Settings::default_text() { return settings_default_text(); }

std::string Settings::kind_of(std::string_view section) {
    // The trailing space matters: "gamepad" and "gamepad2" are their own kinds, and only "gamepad
    // 03" becomes "gamepad".
    constexpr std::string_view pad = "gamepad ";
    if (section.substr(0, pad.size()) == pad) return "gamepad";
    return std::string(section);
}

const Settings::Section* Settings::find(std::string_view section) const {
    auto it = values.find(std::string(section));
    // For a plain name the kind is the name itself, so this second search simply misses again.
    if (it == values.end()) it = values.find(kind_of(section));
    return it == values.end() ? nullptr : &it->second;
}

Settings::Section& Settings::section_for_write(std::string_view section) {
    std::string name(section);
    auto it = values.find(name);
    if (it != values.end()) return it->second;
    std::string kind = kind_of(section);
    Section copy;
    if (auto k = values.find(kind); k != values.end()) copy = k->second;
    // The key order is copied too, because write_over and keys walk order: without it a new device
    // section would have values that are not written out.
    if (auto k = order.find(kind); k != order.end()) order[name] = k->second;
    return values[name] = std::move(copy);
}

// Works on top of the values already held: a refused line leaves the earlier value, and of several
// accepted lines for one key the last wins.
void Settings::read(std::string_view text, std::vector<std::string>& problems) {
    std::string current;
    int number = 0;
    // The keys each "gamepad GUID" section gives itself; the rest follow its kind
    // as the whole text leaves it, wherever the kind's section stands.
    std::map<std::string, std::set<std::string>> given;
    for_each_line(text, [&](std::string_view raw) {
        // Blank and comment lines count too, so the number in a message matches what a text editor
        // shows.
        number++;
        std::string line = trim(raw);
        if (line.empty() || is_comment(line)) return;
        if (line[0] == '[') {
            current = header_name(line);
            return;
        }
        size_t eq = line.find('=');
        std::string key, value;
        if (eq != std::string::npos) {
            key = trim(std::string_view(line).substr(0, eq));
            value = trim(std::string_view(line).substr(eq + 1));
        }
        std::string prefix = "settings line " + std::to_string(number) + ": ";

        // Checks against the kind, so a device section is accepted before it has an entry of its
        // own.
        auto kind = values.find(kind_of(current));
        if (kind == values.end()) {
            problems.push_back(prefix + "no section [" + current + "]");
            return;
        }
        // Catches both a line without "=" and one with nothing before it.
        if (key.empty()) {
            problems.push_back(prefix + "not key = value");
            return;
        }
        auto known = kind->second.find(key);
        if (known == kind->second.end()) {
            problems.push_back(prefix + "no setting " + key + " in [" + current + "]");
            return;
        }
        // Whether a key is a flag is the built-in default's to say, not what an
        // earlier line of this text left in it.
        std::string_view was = lookup(settings_defaults().find(kind_of(current)), key);
        if ((was == "true" || was == "false") && value != "true" && value != "false") {
            problems.push_back(prefix + key + " is true or false");
            return;
        }
        if (const SettingChoice* choice = settings_choice(key)) {
            bool found = false;
            // Null entries in the word list are skipped; the comparison is exact, including case.
            for (const char* word : choice->words)
                if (word && value == word) found = true;
            if (!found) {
                problems.push_back(prefix + "no " + key + " " + value);
                return;
            }
        }
        if (const SettingRange* range = settings_range(key)) {
            long n = 0;
            if (!whole_number(value, n) || n < range->lowest || n > range->highest) {
                problems.push_back(prefix + key + " is a number from " + std::to_string(range->lowest) + " to " +
                                   std::to_string(range->highest));
                return;
            }
        }
        // Reached only after the checks pass, so a device section whose lines are all refused is
        // not created.
        section_for_write(current)[key] = value;
        if (kind_of(current) != current) given[current].insert(key);
    });
    // section_for_write copied the kind as it stood at that moment. If [gamepad 03] sets a and a
    // later [gamepad] changes b, the copy still has the old b; this pass brings in the new b and
    // leaves a alone. Without it the result would depend on the order of sections.
    for (const auto& [name, keys] : given) {
        const Section& kind = values[kind_of(name)];
        Section& section = values[name];
        for (const auto& [key, value] : kind)
            if (!keys.count(key)) section[key] = value;
    }
}

std::string Settings::get(std::string_view section, std::string_view key) const {
    return std::string(lookup(find(section), key));
}

// Anything but the exact text "true" counts as false, a missing key included.
bool Settings::flag(std::string_view section, std::string_view key) const { return get(section, key) == "true"; }

int Settings::number(std::string_view section, std::string_view key) const {
    std::string text = get(section, key);
    long n = std::strtol(text.c_str(), nullptr, 10);
    // long can be wider than int, so 3000000000 becomes INT_MAX instead of wrapping in the cast.
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return int(n);
}

// Exact names only: unlike get, this does not fall back to the kind, so it tells whether a device
// has its own section.
bool Settings::has_section(std::string_view section) const { return values.count(std::string(section)) != 0; }

std::vector<std::string> Settings::keys(std::string_view section) const {
    auto it = order.find(std::string(section));
    if (it == order.end()) it = order.find(kind_of(section));
    return it == order.end() ? std::vector<std::string>() : it->second;
}

// Makes none of the checks that read makes, so the caller has to pass a valid value.
void Settings::set(std::string_view section, std::string_view key, std::string_view value) {
    section_for_write(section)[std::string(key)] = std::string(value);
}

// Works in two passes: the first walks the old lines and updates values where they stand, the
// second collects the keys that the text lacks and places them by section.
std::string Settings::write_over(std::string_view old_text) const {
    std::vector<std::string> lines;
    std::map<std::string, size_t> after;  // section -> number of output lines before its additions
    std::set<std::pair<std::string, std::string>> written;
    std::string current;

    for_each_line(old_text, [&](std::string_view raw) {
        std::string line = trim(raw);
        // Starts as the raw line, so comments, unknown keys and unchanged values keep their exact
        // spacing.
        std::string out(raw);
        if (!line.empty() && line[0] == '[') {
            current = header_name(line);
        } else if (!line.empty() && !is_comment(line)) {
            size_t eq = line.find('=');
            if (eq != std::string::npos) {
                std::string key = trim(std::string_view(line).substr(0, eq));
                // Looks for the exact section, not its kind, so lines of a device that the model
                // does not hold stay as they are.
                auto section = values.find(current);
                if (section != values.end()) {
                    auto value = section->second.find(key);
                    if (value != section->second.end()) {
                        // Recorded even when the value is unchanged; otherwise the second pass
                        // could add the key again.
                        written.emplace(current, key);
                        if (trim(std::string_view(line).substr(eq + 1)) != value->second)
                            out = key + " =" + (value->second.empty() ? "" : " " + value->second);
                    }
                }
            }
        }
        lines.push_back(std::move(out));
        // Marks the place after the section's last header or key line, so additions go before
        // blank lines and comments that lead into the next section. With a header, one key and a
        // blank line, the mark is 2.
        if (!line.empty() && !is_comment(line)) after[current] = lines.size();
    });

    const Settings& defaults = settings_defaults();
    std::map<size_t, std::string> inserts;
    std::string appended;
    for (const auto& [name, section] : values) {
        std::string kind = kind_of(name);
        // What a reader would assume for an absent key: the built-in default for a plain section,
        // the model's own gamepad values for a device. If both have a = x, nothing is added; if
        // the device has a = b, that line is.
        const Section* baseline = nullptr;
        if (kind == name) {
            auto it = defaults.values.find(name);
            if (it != defaults.values.end()) baseline = &it->second;
        } else {
            auto it = values.find(kind);
            if (it != values.end()) baseline = &it->second;
        }
        std::string block;
        auto keys_of = order.find(name);
        if (keys_of != order.end()) {
            for (const std::string& key : keys_of->second) {
                if (written.count({name, key})) continue;
                std::string_view value = lookup(&section, key);
                if (value != lookup(baseline, key)) block += key + " = " + std::string(value) + "\n";
            }
        }
        // A section with nothing to add gets no header either.
        if (block.empty()) continue;
        // Sections present in the old text grow in place; the others go to the end under a new
        // header.
        if (auto at = after.find(name); at != after.end())
            inserts[at->second] += block;
        else
            appended += "\n[" + name + "]\n" + block;
    }

    std::string text;
    for (size_t i = 0; i < lines.size(); i++) {
        text += lines[i];
        text += '\n';
        // inserts is keyed by the number of lines that come before, hence i + 1. Every line gets a
        // line feed, even a last one that had none.
        if (auto it = inserts.find(i + 1); it != inserts.end()) text += it->second;
    }
    return text + appended;
}

std::string settings_upgrade(std::string_view text) {
    std::string out(text);
    // The match is byte for byte, so a block with a single changed binding is left as the user has
    // it.
    size_t at = out.find(kOldGamepadBlock);
    if (at != std::string::npos) out.replace(at, kOldGamepadBlock.size(), kNewGamepadBlock);
    return out;
}
