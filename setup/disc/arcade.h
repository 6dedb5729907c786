// The arcade edition's three images, built from the player's two ZIP sets (or
// copied from a folder that already holds them), checked and installed.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "setup/disc/progress.h"
#include "setup/disc/reference.h"

namespace arcade {

// The sources chosen so far; the two sets may come from different folders.
struct Files {
    std::filesystem::path game_set;         // "minkobar.zip"
    std::filesystem::path bios_set;         // "stvbios.zip"
    std::filesystem::path installed_folder; // a finished set; when set, the ZIPs are ignored

    // Recognises a chosen file or folder. Raises a runtime error with a
    // message for the player, or a file-system error when the folder cannot
    // be listed.
    void select(const std::filesystem::path& chosen);
};

struct Image {
    const char* name;
    uint64_t size;
    disc::Digest sha1;
};

using ImageTable = std::span<const Image, 3>;

// cartridge.bin, firmware.bin and cabinet.bin, in this order.
extern const std::array<Image, 3> images;

// True when folder holds the three images at their sizes.
bool installed(const std::filesystem::path& folder);

// Builds the images and installs them into destination; the destination
// changes only once all three are staged. Raises a runtime error with a
// message for the player; file-system failures propagate as file-system errors.
void import(const Files& files, const std::filesystem::path& destination, disc::Progress& progress);
void import(const Files& files, const std::filesystem::path& destination, disc::Progress& progress,
            ImageTable table);

// The first 4 MiB of the cartridge image, as the board's slot reads them:
// the game's first chip (1 MiB) on the odd bytes of the first 2 MiB, whose
// even bytes are 0xFF, then the chip whole, twice.
std::vector<uint8_t> first_chip_area(std::span<const uint8_t> first_chip);

// The cabinet memory image derived from the game's first chip.
std::array<uint8_t, 128> cabinet_image(std::span<const uint8_t> first_chip);

} // namespace arcade
