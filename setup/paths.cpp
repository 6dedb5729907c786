/*
 * Works out, afresh on each call and with no shared state, the save folder from SDL's preference
 * path, the program and interface font from the setup's own folder, and which of a fixed
 * per-platform list of system fonts exist.
 */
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
    // SDL creates this folder when it is absent and hands over an allocated string, freed below
    // once copied into data_dir; base stays SDL's own and must not be freed.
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

std::vector<std::filesystem::path> fallback_fonts() {
    std::vector<std::filesystem::path> candidates;
#if defined(_WIN32)
    const char* root = SDL_getenv("SystemRoot");
    // Without SystemRoot the list stays empty and no fallback font is offered.
    if (root)
        for (const char* name : {"segoeui.ttf", "YuGothR.ttc", "msyh.ttc", "malgun.ttf", "seguisym.ttf"})
            candidates.push_back(path_from_utf8(root) / "Fonts" / name);
#elif defined(__APPLE__)
    candidates = {"/System/Library/Fonts/Supplemental/Arial Unicode.ttf", "/Library/Fonts/Arial Unicode.ttf"};
#else
    candidates = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                  "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                  "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
#endif
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::path& font : candidates) {
        // The error_code form counts a font that cannot be examined as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(font, ec)) found.push_back(font);
    }
    return found;
}

} // namespace setup
