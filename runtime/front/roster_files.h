// The fourth ship's three files, converted by the setup program from the
// player's PlayStation disc and read once at the start of a run.
#pragma once
#include <cstddef>
#include <filesystem>

#include "runtime/core/types.h"

namespace roster {

// The ship folder: "--ship-library", else "ps1-ilvo" in the per-user folder.
extern std::filesystem::path library;

constexpr size_t kFramesSize = 128030;  // "ilvo.bin"
constexpr size_t kWebSize = 160;        // "ilvo-web.bin"
constexpr size_t kCardSize = 73072;     // "ilvo-select.bin"

// CRC-32 of each file as the setup program's conversion writes it.
struct Checksums {
    u32 frames;
    u32 web;
    u32 card;
};
extern const Checksums kChecksums;

// Reads the three files and, when all have their size and checksum, installs
// them and sets roster::available; otherwise changes nothing visible.
bool load(const std::filesystem::path& folder);
bool load(const std::filesystem::path& folder, const Checksums& expected);

// Reads one file of exactly size bytes into out and checks its CRC-32.
bool asset(const std::filesystem::path& file, size_t size, u32 crc, u8* out);

}  // namespace roster
