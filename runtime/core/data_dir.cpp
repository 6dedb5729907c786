#include "runtime/core/data_dir.h"

#include <cstdlib>

std::string sat_data_dir() {
#if !defined(__APPLE__)
    // Relative values are to be ignored, so a stray setting cannot move the
    // files into whatever folder the program was started from.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
#endif
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) return {};
#if defined(__APPLE__)
    return std::string(home) + "/Library/Application Support";
#else
    return std::string(home) + "/.local/share";
#endif
}
