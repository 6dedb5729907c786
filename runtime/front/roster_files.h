// The fourth ship's three files, converted by the setup program from the
// player's PlayStation disc and read once at the start of a run.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>

#include "runtime/core/types.h"
#include "runtime/front/roster_format/roster_format.h"

namespace roster {

// The ship folder: "--ship-library", else "ps1-ilvo" in the per-user folder.
extern std::filesystem::path library;

// CRC-32 of each file as the setup program's conversion writes it (kShipFiles);
// std::nullopt where this build does not know it.
struct Checksums {
    std::optional<u32> frames;
    std::optional<u32> web;
    std::optional<u32> card;
};
extern const Checksums kChecksums;

// Reads the three files and, when all have their size and checksum, installs
// them and sets roster::available; otherwise changes nothing visible. A file
// whose checksum is unknown must be laid out as the file is (well_formed).
bool load(const std::filesystem::path& folder);
bool load(const std::filesystem::path& folder, const Checksums& expected);

// Reads one file of exactly size bytes into out and checks its CRC-32 when it is known.
bool asset(const std::filesystem::path& file, size_t size, std::optional<u32> crc, u8* out);

} // namespace roster
