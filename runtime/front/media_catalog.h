// The media collection's index: which recordings the library lists.
#pragma once
#include <filesystem>
#include <vector>

#include "runtime/core/types.h"

namespace ostrel_media {

// The only shelf the library lists.
extern const char kShelf[];

struct Item {
    std::string shelf;
    std::string title;
    std::filesystem::path file; // folder / file name; the media suffixes follow it
    i32 width = 0;
    i32 height = 0;
    bool still = false;
};

// The listed items of folder / "index.tsv", in line order; empty when the
// file is missing or any line is malformed.
std::vector<Item> catalog(const std::filesystem::path& folder);
// The same from the index text.
std::vector<Item> catalog_text(const std::filesystem::path& folder, const std::string& text);

} // namespace ostrel_media

// Whether the collection in folder lists at least one item.
bool ostrel_has_media(const std::filesystem::path& folder);
// Runs the library window until it is closed: 0 then, 2 when the collection is
// empty or no window could be opened.
int ostrel_media_library(const std::filesystem::path& folder);
