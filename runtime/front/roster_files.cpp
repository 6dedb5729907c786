/*
 * Reads the three ship files from a folder, accepts them by size and then by checksum or layout,
 * and installs their bytes for the game. asset does the reading, checked picks the test, and load
 * takes the files in the order of kShipFiles, stopping at the first refusal.
 */
#include "runtime/front/roster_files.h"

#include <fstream>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/video/roster.h"

namespace roster {

std::filesystem::path library;

static_assert(sizeof(web_data) == kWebSize);

const Checksums kChecksums = {kShipFiles[0].crc32, kShipFiles[1].crc32, kShipFiles[2].crc32};

bool asset(const std::filesystem::path& file, size_t size, std::optional<u32> crc, u8* out) {
    // Opened at the end so that tellg gives the length before anything is written to out.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff length = in.tellg();
    if (length < 0 || size_t(length) != size) return false;
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(out), std::streamsize(size)) || size_t(in.gcount()) != size)
        return false;
    return !crc || sh2_crc32(out, size, 0) == *crc;
}

namespace {

// One file of kShipFiles: its checksum when known, else its layout.
bool checked(const std::filesystem::path& folder, size_t file, std::optional<u32> crc, u8* out) {
    const ShipFile& ship = kShipFiles[file];
    // asset lets an unknown checksum pass, so the layout test takes its place. The checksums in
    // kShipFiles are all unset, so the one-argument load relies on the layout for each file.
    return asset(folder / ship.name, ship.size, crc, out) && (crc || well_formed(file, {out, ship.size}));
}

} // namespace

bool load(const std::filesystem::path& folder, const Checksums& expected) {
    std::vector<u8> frames_buffer(kFramesSize), card_buffer(kCardSize);
    if (!checked(folder, 0, expected.frames, frames_buffer.data())) return false;
    if (!checked(folder, 1, expected.web, web_data)) return false;
    if (!checked(folder, 2, expected.card, card_buffer.data())) return false;
    frames = std::move(frames_buffer);
    card = std::move(card_buffer);
    available = true;
    return true;
}

bool load(const std::filesystem::path& folder) {
    return load(folder, kChecksums);
}

} // namespace roster
