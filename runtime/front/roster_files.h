// The fourth ship's three files, converted by the setup program from the
// player's PlayStation disc and read once at the start of a run.
#pragma once
#include <cstddef>
#include <filesystem>

#include "runtime/core/types.h"
#include "runtime/front/roster_format/roster_format.h"

namespace roster {

// The ship folder: "--ship-library", else "ps1-ilvo" in the per-user folder.
extern std::filesystem::path library;

// CRC-32 of each file as the setup program's conversion writes it (kShipFiles).
struct Checksums {
    u32 frames;
    u32 web;
    u32 card;
};
extern const Checksums kChecksums;

// Reads the three files and, when all have their size and checksum, installs
// them and sets roster::available; otherwise changes nothing visible. Without
// known checksums (roster::ship_files_known) nothing is read.
bool load(const std::filesystem::path& folder);
bool load(const std::filesystem::path& folder, const Checksums& expected);

// Reads one file of exactly size bytes into out and checks its CRC-32.
bool asset(const std::filesystem::path& file, size_t size, u32 crc, u8* out);

} // namespace roster
