/*
 * Reads a collection's tab-separated index into a list of items, keeping those on one shelf.
 * catalog loads the file and hands its text to catalog_text, which cuts it into lines and has
 * parse_line check each one. A single bad line empties the whole result, so callers get either a
 * fully checked list or nothing.
 */
#include "runtime/front/media_catalog.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ostrel_media {

// Has external linkage only because the header declares it extern; a const array would otherwise
// be private to this source file.
const char kShelf[] = "Saturn disc audio";

namespace {

// Longer fields or more lines than any prepared collection holds mean the
// file is not an index at all; reading on would only grow memory.
constexpr size_t kLongestField = 1024;
constexpr size_t kMostLines = 100000;
constexpr i32 kLargestSide = 1024;

// Accepts even numbers from 0 to 1024 and leaves out alone on failure. The four-digit limit keeps
// v far from overflow: "640" builds up as 6, 64, 640.
bool side(const std::string& word, i32& out) {
    if (word.empty() || word.size() > 4) return false;
    i32 v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > kLargestSide || v % 2) return false;
    out = v;
    return true;
}

bool take_field(const std::string& line, size_t& at, std::string& out) {
    size_t tab = line.find('\t', at);
    if (tab == std::string::npos) return false;
    out = line.substr(at, tab - at);
    at = tab + 1;
    return !out.empty() && out.size() <= kLongestField;
}

bool parse_line(const std::filesystem::path& folder, const std::string& line, Item& item) {
    size_t at = 0;
    std::string name;
    if (!take_field(line, at, item.shelf) || !take_field(line, at, item.title) || !take_field(line, at, name))
        return false;
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "../b".
    if (name.find("..") != std::string::npos) return false;
    std::filesystem::path relative(name);
    // Joining a rooted path with / could discard folder, so such names stop here.
    if (relative.has_root_path()) return false;
    std::istringstream rest(line.substr(at));
    std::string w, h, kind;
    if (!(rest >> w >> h) || !side(w, item.width) || !side(h, item.height)) return false;
    // 0 by 0 is a valid pair, while a single zero is not.
    if ((item.width == 0) != (item.height == 0)) return false;
    rest >> kind;
    if (!kind.empty() && (kind != "still" || item.width == 0)) return false;
    item.still = kind == "still";
    item.file = folder / relative;
    return true;
}

} // namespace

std::vector<Item> catalog_text(const std::filesystem::path& folder, const std::string& text) {
    std::vector<Item> items;
    size_t at = 0, lines = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (++lines > kMostLines || end - at > 4 * kLongestField) return {};
        Item item;
        if (!parse_line(folder, text.substr(at, end - at), item)) return {};
        // The shelf is tested after parsing, so a malformed line on another shelf still empties
        // the list.
        if (item.shelf == kShelf) items.push_back(std::move(item));
        at = end + 1;
    }
    return items;
}

std::vector<Item> catalog(const std::filesystem::path& folder) {
    std::filesystem::path index = folder / "index.tsv";
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(index, ec);
    // The line and field limits cap any real index well below this.
    if (ec || size > (std::uintmax_t(64) << 20)) return {};
    std::ifstream in(index, std::ios::binary);
    if (!in) return {};
    std::string text(size_t(size), '\0');
    in.read(text.data(), std::streamsize(size));
    text.resize(size_t(in.gcount()));
    return catalog_text(folder, text);
}

} // namespace ostrel_media

bool ostrel_has_media(const std::filesystem::path& folder) {
    return !ostrel_media::catalog(folder).empty();
}
