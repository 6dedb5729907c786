// Paths as UTF-8 text and back. Every path this program shows, hands to SDL or
// to another program, or reads from them is UTF-8; on Windows a path is wide
// inside, and the plain narrow conversions of std::filesystem would go through
// the system's code page and lose every letter outside it.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string path_to_utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
