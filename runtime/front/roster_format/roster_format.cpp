#include "runtime/front/roster_format/roster_format.h"

#include <cstring>

namespace roster {

bool ship_files_known() {
    for (const ShipFile& file : kShipFiles)
        if (!file.sha1 || std::strlen(file.sha1) != 40) return false;
    return true;
}

} // namespace roster
