// The fourth ship's three files: what the setup program's conversion writes
// and the game programs accept.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace roster {

constexpr size_t kFramesSize = 128030; // "ilvo.bin": 80 frames of 40 x 40 and 15 colours
constexpr size_t kWebSize = 160;       // "ilvo-web.bin": the lock-on web's numbers and colours
constexpr size_t kCardSize = 73072;    // "ilvo-select.bin": ship-select pictures and captions

struct ShipFile {
    const char* name;
    size_t size;
    uint32_t crc32;   // what the game programs check
    const char* sha1; // what the setup program checks: 40 lower-case hexadecimal digits
};

// "ilvo.bin", "ilvo-web.bin", "ilvo-select.bin", in this order. Both checksums
// of a row describe the same converted file. The conversion's output follows
// from the player's disc, whose files are not known here; until the digests
// are filled in from it, the empty ones match nothing and the checksums beside
// them are not consulted. Constant here, so that checks built from them at
// start-up in other files never see them unset.
inline constexpr std::array<ShipFile, 3> kShipFiles = {{
    {"ilvo.bin", kFramesSize, 0x00000000, ""},
    {"ilvo-web.bin", kWebSize, 0x00000000, ""},
    {"ilvo-select.bin", kCardSize, 0x00000000, ""},
}};

// False while the files' checksums are not filled in: no file may then pass
// for the converted one.
bool ship_files_known();

} // namespace roster
