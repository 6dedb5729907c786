#include "runtime/front/roster_format/roster_format.h"

#include <algorithm>

namespace roster {

namespace {

bool indices(std::span<const uint8_t> bytes, size_t from, size_t count) {
    return std::all_of(bytes.begin() + from, bytes.begin() + from + count, [](uint8_t b) { return b < 16; });
}

// Big-endian colour words, each with bit 15 set.
bool colours(std::span<const uint8_t> bytes, size_t from, size_t count) {
    for (size_t i = 0; i < count; i++)
        if (!(bytes[from + 2 * i] & 0x80)) return false;
    return true;
}

} // namespace

bool well_formed(size_t file, std::span<const uint8_t> bytes) {
    if (file >= kShipFiles.size() || bytes.size() != kShipFiles[file].size) return false;
    switch (file) {
    case 0: // 80 frames of colour indices, then 15 colours
        return indices(bytes, 0, 128000) && colours(bytes, 128000, 15);
    case 1: // 27 and 18 numbers, then 8 colours
        return colours(bytes, 144, 8);
    default: // pictures, 320 zero bytes, the Japanese caption's indices
        return std::all_of(bytes.begin() + 44320, bytes.begin() + 44640, [](uint8_t b) { return b == 0; }) &&
               indices(bytes, 44640, 4608);
    }
}

} // namespace roster
