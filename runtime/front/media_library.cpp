// The disc-audio media library: a list of recordings and a playback pane in a
// window of its own; no machine runs while it is open.
#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>
#include <imgui_impl_sdlrenderer3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include "runtime/core/stop_signal.h"
#include "runtime/front/command_line.h"
#include "runtime/front/edition.h"
#include "runtime/front/media_catalog.h"
#include "runtime/front/media_player.h"
#include "runtime/host/fonts/fonts.h"

namespace {

using ostrel_media::Item;
using ostrel_media::Player;

constexpr SDL_InitFlags kSubsystems = SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMEPAD;

void style_library() {
    ImGui::StyleColorsDark();
    ImGuiStyle& s = ImGui::GetStyle();
    s.WindowPadding = {16, 18};
    s.FramePadding = {8, 6};
    s.FrameRounding = 4;
    s.ItemSpacing = {8, 8};
    s.Colors[ImGuiCol_WindowBg] = {0.065f, 0.09f, 0.11f, 1};
    s.Colors[ImGuiCol_NavCursor] = {0.5f, 0.91f, 0.78f, 1};
}

// Drops the fraction and shows minutes without hours: 75.9 gives "1:15" and 3600 gives "60:00".
// Negative times show as "0:00".
std::string clock_text(double seconds) {
    int whole = int(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// State of the window between frames. player exists only while a recording is loaded, and error
// holds the text of the last failure. current is an index into items, or -1 before the first pick,
// and it survives a failed load so the pane can show the title above the error.
struct Library {
    std::vector<Item> items;
    int current = -1;
    std::string error;
    std::unique_ptr<Player> player;
    SDL_Renderer* renderer = nullptr;

    void select(int index) {
        error.clear();
        // Replacing the pointer destroys the previous player before the new recording is loaded.
        player = std::make_unique<Player>();
        player->width = items[size_t(index)].width;
        player->height = items[size_t(index)].height;
        current = index;
        error = ostrel_media::load(*player, items[size_t(index)], renderer);
        if (!error.empty()) player.reset();
    }

    // Takes the result of a player call directly: empty text means success and changes nothing.
    // Any other text destroys the player, so callers must test player again before using it.
    void fail(std::string text) {
        if (text.empty()) return;
        error = std::move(text);
        player.reset();
    }

    void draw_picture() {
        if (!player->picture) return;
        ImVec2 free = ImGui::GetContentRegionAvail();
        // With a stream, 108 units of height stay free below the picture for the slider, time and
        // button.
        float reserve = player->stream ? 108.0f : 0.0f;
        // The smaller ratio keeps the whole picture visible in proportion. A 320 by 240 picture in
        // a free area of 600 by 500 with a stream gets min(600 / 320, 392 / 240), about 1.63. The
        // floor of 0.1 keeps the size positive when the reserve exceeds the free height.
        float scale = std::max(
            0.1f, std::min(free.x / float(player->width), (free.y - reserve) / float(player->height)));
        ImGui::Image(ImTextureRef(ImTextureID(reinterpret_cast<std::uintptr_t>(player->picture.get()))),
                     {float(player->width) * scale, float(player->height) * scale}, {0, 0}, {1, 1});
    }

    void draw_controls() {
        if (!player->stream) return;
        double length = ostrel_media::duration(*player);
        double at = ostrel_media::position(*player);
        float seek_to = float(at);
        ImGui::SetNextItemWidth(-FLT_MIN);
        if (ImGui::SliderFloat("##Seek", &seek_to, 0, float(length), "", ImGuiSliderFlags_AlwaysClamp)) {
            fail(ostrel_media::seek(*player, seek_to));
            // A failed seek has just destroyed the player, and the code below still uses it.
            if (!player) return;
        }
        // at was read before the slider, so after a seek this text shows the new position from the
        // next frame on.
        ImGui::Text("%s / %s", clock_text(at).c_str(), clock_text(length).c_str());
        const char* label = at >= length ? "Replay" : player->paused ? "Resume" : "Pause";
        bool pressed = ImGui::Button(label);
        if (pressed || ImGui::IsKeyPressed(ImGuiKey_GamepadStart, false))
            fail(ostrel_media::pause_button(*player));
    }

    void draw() {
        const ImGuiViewport* viewport = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(viewport->WorkPos);
        ImGui::SetNextWindowSize(viewport->WorkSize);
        ImGui::Begin(ostrel_media::kShelf, nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse);
        ImGui::TextUnformatted(ostrel_media::kShelf);
        // 28 percent of the width within fixed bounds: 900 gives 252, and from 1000 upwards it
        // stays at 280.
        float list_width = std::clamp(viewport->WorkSize.x * 0.28f, 145.0f, 280.0f);
        ImGui::BeginChild("Tracks", {list_width, 0}, ImGuiChildFlags_Borders);
        for (int i = 0; i < int(items.size()); ++i) {
            // The index serves as the ID, since two recordings with the same title would otherwise
            // clash in ImGui.
            ImGui::PushID(i);
            // Selecting happens before the playback pane is built, so the new recording or its
            // error appears in this same frame.
            if (ImGui::Selectable(items[size_t(i)].title.c_str(), i == current)) select(i);
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::SameLine();
        ImGui::BeginChild("Playback", {0, 0}, ImGuiChildFlags_None);
        ImGui::TextUnformatted(current >= 0 ? items[size_t(current)].title.c_str() : "Choose a recording");
        if (!error.empty()) ImGui::TextWrapped("%s", error.c_str());
        if (player && !error.empty()) player.reset();
        if (player) {
            // Each step may drop the player through fail, hence the new test before each of the
            // next two.
            fail(ostrel_media::show_frame(*player));
            if (player) draw_picture();
            if (player) draw_controls();
        }
        ImGui::EndChild();
        ImGui::End();
    }
};

} // namespace

int ostrel_media_library(const std::filesystem::path& folder) {
    Library library;
    // The collection is checked before SDL starts, so an empty one ends with a message and no
    // window.
    library.items = ostrel_media::catalog(folder);
    if (library.items.empty()) {
        std::error_code ec;
        // Tests run from the folder inwards and the first that fails names the reason. The
        // error_code overloads report trouble without throwing.
        const char* why =
            !std::filesystem::exists(folder, ec)         ? "there is no such folder"
            : !std::filesystem::is_directory(folder, ec) ? "it is not a folder"
            : !std::filesystem::is_regular_file(folder / "index.tsv", ec)
                ? "it has no index.tsv; prepare the collection and its index.tsv first"
                : "its index.tsv lists nothing to play; prepare the collection and its index.tsv first";
        std::fprintf(stderr, "%s: media library %s: %s\n", kCommandLine.name, folder.string().c_str(), why);
        return 2;
    }
    SDL_Window* window = nullptr;
    std::string title = std::string(ostrel_game_title) + " \u00b7 " + ostrel_media::kShelf;
    if (!SDL_Init(kSubsystems) ||
        !SDL_CreateWindowAndRenderer(title.c_str(), 900, 540,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY, &window,
                                     &library.renderer)) {
        std::fprintf(stderr, "Media library: %s\n", SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return 2;
    }
    SDL_SetWindowMinimumSize(window, 560, 360);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    io.ConfigNavCursorVisibleAlways = true;
    ImFontConfig borrowed;
    // The font bytes are part of the program, so the atlas must not free them when the context is
    // destroyed.
    borrowed.FontDataOwnedByAtlas = false;
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(inter_regular), int(inter_regular_size), 18,
                                   &borrowed);
    style_library();
    ImGui_ImplSDL3_InitForSDLRenderer(window, library.renderer);
    ImGui_ImplSDLRenderer3_Init(library.renderer);
    ImGui_ImplSDL3_SetGamepadMode(ImGui_ImplSDL3_GamepadMode_AutoAll);

    for (bool done = false; !done;) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
            ImGui_ImplSDL3_ProcessEvent(&e);
            done = done || e.type == SDL_EVENT_QUIT || e.type == SDL_EVENT_WINDOW_CLOSE_REQUESTED;
        }
        // The stop signal ends the loop just as closing the window does.
        done = done || g_stop_signal;
        ImGui_ImplSDLRenderer3_NewFrame();
        ImGui_ImplSDL3_NewFrame();
        ImGui::NewFrame();
        // Keys are queried after NewFrame, which is where ImGui brings their state up to date from
        // the events passed in above.
        done = done || ImGui::IsKeyPressed(ImGuiKey_Escape, true) ||
               ImGui::IsKeyPressed(ImGuiKey_GamepadFaceRight, true);
        // Even when done is already set, the frame is completed, so NewFrame is matched by Render
        // before the loop ends.
        library.draw();
        ImGui::Render();
        SDL_SetRenderDrawColor(library.renderer, 16, 23, 28, 255);
        SDL_RenderClear(library.renderer);
        ImGui_ImplSDLRenderer3_RenderDrawData(ImGui::GetDrawData(), library.renderer);
        SDL_RenderPresent(library.renderer);
        SDL_Delay(10);
    }

    // The player may hold a picture made with this renderer, so it goes first. Left to the
    // destructor of library, it would be released after the renderer and the SDL subsystems are
    // gone.
    library.player.reset();
    // The backends shut down while the ImGui context still exists, because they keep their state
    // in it.
    ImGui_ImplSDLRenderer3_Shutdown();
    ImGui_ImplSDL3_Shutdown();
    ImGui::DestroyContext();
    SDL_DestroyRenderer(library.renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
    return 0;
}
