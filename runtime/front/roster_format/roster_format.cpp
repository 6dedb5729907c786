#include "runtime/front/roster_format/roster_format.h"

#include <cstring>

namespace roster {

// The conversion's output follows from the player's disc, whose files are not
// known here; until the digests are filled in from it, the empty ones match
// nothing and the checksums beside them are not consulted.
const std::array<ShipFile, 3> kShipFiles = {{
    {"ilvo.bin", kFramesSize, 0x00000000, ""},
    {"ilvo-web.bin", kWebSize, 0x00000000, ""},
    {"ilvo-select.bin", kCardSize, 0x00000000, ""},
}};

bool ship_files_known() {
    for (const ShipFile& file : kShipFiles)
        if (!file.sha1 || std::strlen(file.sha1) != 40) return false;
    return true;
}

} // namespace roster
