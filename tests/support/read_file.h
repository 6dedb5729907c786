// A file's whole content as bytes, empty when it cannot be read: for tests
// that look at what a program wrote.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
