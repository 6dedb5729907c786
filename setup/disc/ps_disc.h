// The fourth ship, converted from the player's PlayStation disc into the three
// files the game programs load.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "runtime/front/roster_format/roster_format.h"
#include "setup/disc/progress.h"
#include "setup/disc/reference.h"

namespace ps_disc {

// True when file looks like a PlayStation disc image (any ".iso" does). Never raises.
bool recognizes(const std::filesystem::path& file);

// A file of the disc the conversion reads, and what identifies it.
struct DonorFile {
    const char* path; // folders and file name, separated by "/"
    std::optional<uint32_t> size;
    disc::Digest sha1;
};

using DonorTable = std::span<const DonorFile, 3>;
using ShipTable = std::span<const roster::ShipFile, 3>;

// ZIKI_03.AM (frames), AC.BIN (web graphics), SEL_G.BIN (select pictures).
extern const std::array<DonorFile, 3> donor_files;

// The English captions that the disc has only in Japanese: a 218 x 88 picture
// of grey levels, then a 144 x 32 one whose values above 215 are transparent.
constexpr size_t kCaptionBlockSize = 218 * 88 + 144 * 32;
const std::array<uint8_t, kCaptionBlockSize>& english_captions();

struct Converted {
    std::vector<uint8_t> frames, web, card; // "ilvo.bin", "ilvo-web.bin", "ilvo-select.bin"
};

// The three files from the three disc files. Raises the texture decoder's
// errors, and an out-of-range error for a disc file too short for a field.
Converted convert(const std::vector<uint8_t>& frames, const std::vector<uint8_t>& web,
                  const std::vector<uint8_t>& select);

// Reads the disc that source names, converts and installs the three files in
// destination. Raises a runtime error with a message for the player, or a
// file-system error from the folder operations.
void import(const std::filesystem::path& source, const std::filesystem::path& destination,
            disc::Progress& progress);
void import(const std::filesystem::path& source, const std::filesystem::path& destination,
            disc::Progress& progress, DonorTable donors, ShipTable ship);

// True when folder holds the three files at their sizes and digests (where a
// digest is unknown, laid out as the file is). Never raises.
bool installed(const std::filesystem::path& folder);
bool installed(const std::filesystem::path& folder, ShipTable ship);

} // namespace ps_disc
