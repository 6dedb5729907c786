// The setup window's start-up, one frame of it and the program's whole run.
#pragma once
#include <SDL3/SDL.h>
#include <imgui.h>

#include <filesystem>
#include <vector>

#include "setup/paths.h"

namespace setup {

inline constexpr const char* ostrel_game_title = "Ostrel Quindle Enhanced Edition";

struct Display {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ImFont* title_font = nullptr;
};

class Wizard;

// Adds the interface font to the atlas at 17 px: the file when it loads, else
// the program's own cut of the same face; each fallback that loads is merged
// into it for the letters it lacks, so that a path in a message stays readable.
ImFont* add_ui_font(ImFontAtlas& atlas, const std::filesystem::path& ui_font,
                    const std::vector<std::filesystem::path>& fallbacks);

// Opens the window and its renderer, and starts Dear ImGui on them with the
// fonts and the style. Raises a runtime error with a message for the player.
Display open_display(const Paths& paths);
void close_display(Display& display);

// One drawn frame into the renderer, not yet presented.
void render_frame(Wizard& wizard, SDL_Renderer* renderer);

// Hands one event to the Wizard and, unless the Controls page takes it as a
// binding, to Dear ImGui.
void dispatch_event(Wizard& wizard, const SDL_Event& event);

// The program: 2 for any argument (after the usage on stderr), 1 after a
// fatal error (on stderr and in a message box), 0 after a normal close.
int run(int argc, char** argv);

} // namespace setup
