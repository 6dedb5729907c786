// Where the setup program keeps everything and finds the game program and its
// font.
#pragma once
#include <filesystem>
#include <vector>

namespace setup {

struct Paths {
    std::filesystem::path data_dir;     // everything the setup writes; the games' working folder
    std::filesystem::path game_program; // the Saturn edition; the arcade program lies beside it
    std::filesystem::path ui_font;      // Inter-Regular.ttf
};

// Raises a runtime error with a message for the player.
Paths setup_paths();

// The system's font files that are there, in the order they are asked for
// the letters the interface font lacks: other scripts, symbols.
std::vector<std::filesystem::path> fallback_fonts();

} // namespace setup
