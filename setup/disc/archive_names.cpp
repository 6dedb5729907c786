/*
 * Vets an archive entry name by splitting it at both kinds of slash and testing each part, so one
 * bad part anywhere rejects the whole name.
 */
#include "setup/disc/archive_names.h"

#include <cctype>
#include <string>

namespace disc {

namespace {

bool reserved_device(std::string_view part) {
    // The extension and any blanks before it are dropped first, so "nul .txt" is compared as
    // "NUL".
    std::string stem(part.substr(0, part.find('.')));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' &&
           stem[3] <= '9';
}

bool safe_part(std::string_view part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == ':' || u < 0x20 || u == 0x7F) return false;
    }
    return !reserved_device(part);
}

} // namespace

bool safe_entry_name(std::string_view name) {
    // Only one separator is removed: "a/" passes as "a", while "a//" and "/a" still leave an empty
    // part, which safe_part refuses.
    if (!name.empty() && (name.back() == '/' || name.back() == '\\')) name.remove_suffix(1);
    if (name.empty()) return false;
    size_t start = 0;
    for (;;) {
        size_t end = name.find_first_of("/\\", start);
        if (!safe_part(
                name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)))
            return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

} // namespace disc
