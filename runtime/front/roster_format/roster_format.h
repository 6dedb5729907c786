// The fourth ship's three files: what the setup program's conversion writes
// and the game programs accept.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace roster {

constexpr size_t kFramesSize = 128030; // "ilvo.bin": 80 frames of 40 x 40 and 15 colours
constexpr size_t kWebSize = 160;       // "ilvo-web.bin": the lock-on web's numbers and colours
constexpr size_t kCardSize = 73072;    // "ilvo-select.bin": ship-select pictures and captions

struct ShipFile {
    const char* name;
    size_t size;
    std::optional<uint32_t> crc32;        // what the game programs check
    std::optional<std::string_view> sha1; // what the setup program checks: 40 lower-case hexadecimal digits
};

// "ilvo.bin", "ilvo-web.bin", "ilvo-select.bin", in this order. Both checksums
// of a row describe the same converted file, which follows from the player's
// disc; none is published for this build, so each is unknown (std::nullopt)
// and the files are checked by their size and layout (well_formed) instead.
// Constant here, so that checks built from them at start-up in other files
// never see them unset.
inline constexpr std::array<ShipFile, 3> kShipFiles = {{
    {"ilvo.bin", kFramesSize, std::nullopt, std::nullopt},
    {"ilvo-web.bin", kWebSize, std::nullopt, std::nullopt},
    {"ilvo-select.bin", kCardSize, std::nullopt, std::nullopt},
}};

// True when bytes, of the size of kShipFiles[file], are laid out as that file
// is: colour indices of 0 to 15 where pictures are, colour words with bit 15
// set where colours are, zeros where the layout has them.
bool well_formed(size_t file, std::span<const uint8_t> bytes);

} // namespace roster
