#include "setup/paths.h"

#include <SDL3/SDL.h>

#include <stdexcept>

namespace setup {

Paths setup_paths() {
    const char* base = SDL_GetBasePath();
    if (!base)
        throw std::runtime_error(
            "The game folder could not be opened. Extract the full download and try again.");
    char* pref = SDL_GetPrefPath("Ostrel Quindle", "Rarazede");
    if (!pref) throw std::runtime_error("Your computer could not create a folder for game saves.");
    Paths paths;
    paths.data_dir = pref;
    SDL_free(pref);
    // The build puts the game programs and the setup program in one folder.
    paths.game_program = std::filesystem::path(base) / "OstrelQuindle";
    paths.ui_font = std::filesystem::path(base) / "Inter-Regular.ttf";
    return paths;
}

} // namespace setup
