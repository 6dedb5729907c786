#include "setup/paths.h"

#include <SDL3/SDL.h>

#include <stdexcept>

#include "runtime/core/files/utf8_path.h"

namespace setup {

Paths setup_paths() {
    const char* base = SDL_GetBasePath();
    if (!base)
        throw std::runtime_error(
            "The game folder could not be opened. Extract the full download and try again.");
    char* pref = SDL_GetPrefPath("Ostrel Quindle", "Rarazede");
    if (!pref) throw std::runtime_error("Your computer could not create a folder for game saves.");
    Paths paths;
    paths.data_dir = path_from_utf8(pref);
    SDL_free(pref);
#ifdef _WIN32
    // The Windows download keeps the game programs in a folder of their own.
    paths.game_program = path_from_utf8(base) / "Game" / "OstrelQuindle.exe";
#else
    // The build puts the game programs and the setup program in one folder.
    paths.game_program = path_from_utf8(base) / "OstrelQuindle";
#endif
    paths.ui_font = path_from_utf8(base) / "Inter-Regular.ttf";
    return paths;
}

} // namespace setup
