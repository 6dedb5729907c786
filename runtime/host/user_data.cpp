#include "runtime/host/user_data.h"

#include <cstdlib>

std::filesystem::path user_data_folder() {
#if !defined(__APPLE__)
    // Relative values are to be ignored, so a stray setting cannot move the
    // files into whatever folder the program was started from.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg);
#endif
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) return {};
#if defined(__APPLE__)
    return std::filesystem::path(home) / "Library" / "Application Support";
#else
    return std::filesystem::path(home) / ".local" / "share";
#endif
}
