// The edition chooser: one large button per edition in a small window of its
// own, torn down before the game opens its window.
#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>
#include <imgui_impl_sdlrenderer3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/core/stop_signal.h"
#include "runtime/front/command_line.h"
#include "runtime/front/edition.h"
#include "runtime/front/media_catalog.h"
#include "runtime/host/fonts/fonts.h"

namespace ostrel_edition {

namespace {

// Builds a list of editions and lets the player pick one in an SDL window drawn with Dear ImGui.
// packaged makes its list from the files found under a folder and choose_source from command-line
// ids, which it then passes to choose. The pick comes back through chosen, while the status tells
// only whether the window could be opened: cancelling or closing leaves chosen empty and still
// returns 0. Once its loop ends, choose shuts down all it opened, so that another window can
// follow.
constexpr SDL_InitFlags kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMEPAD;
const char kScriptCollection[] = "private/variants/collection";

// Needs the ImGui context to exist already, since GetStyle returns that context's style.
void style_chooser() {
    ImGui::StyleColorsDark();
    ImGuiStyle& s = ImGui::GetStyle();
    s.FontSizeBase = 18;
    s.WindowPadding = {28, 24};
    s.FramePadding = {16, 8};
    s.FrameRounding = 6;
    s.ItemSpacing = {12, 10};
    s.ButtonTextAlign = {0, 0.5f};
    s.Colors[ImGuiCol_WindowBg] = {0.065f, 0.09f, 0.11f, 1};
    s.Colors[ImGuiCol_Button] = {0.14f, 0.20f, 0.23f, 1};
    s.Colors[ImGuiCol_ButtonHovered] = {0.20f, 0.31f, 0.34f, 1};
    s.Colors[ImGuiCol_ButtonActive] = {0.18f, 0.40f, 0.36f, 1};
    s.Colors[ImGuiCol_NavCursor] = {0.5f, 0.91f, 0.78f, 1};
}

std::string label_of(const Edition& e) {
    if (std::strcmp(e.id, "media") == 0) return "Saturn disc audio";
    return std::string("Play ") + e.label;
}

} // namespace

// The cartridge file decides between the two base lists, and media editions follow at the end.
// With the error code overload, a path that cannot be examined counts as no cartridge instead of
// throwing.
std::vector<Edition> packaged(const std::filesystem::path& base) {
    std::error_code ec;
    std::vector<Edition> list =
        std::filesystem::is_regular_file(base / "stv/cartridge.bin", ec) ? games : saturn;
    if (ostrel_has_media(base / "collection")) list.insert(list.end(), media.begin(), media.end());
    return list;
}

// chosen is a view of the edition's id and not a copy, so that text must outlive its use.
int choose(const std::vector<Edition>& editions, std::string_view& chosen) {
    chosen = {};
    if (editions.empty()) return 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!SDL_Init(kSubsystems) ||
        !SDL_CreateWindowAndRenderer(ostrel_game_title, 448, 128 + 58 * int(editions.size()),
                                     SDL_WINDOW_HIGH_PIXEL_DENSITY, &window, &renderer)) {
        // SDL_GetError is read before the shutdown, while it still describes the call that failed.
        std::fprintf(stderr, "%s: could not open the edition chooser: %s; --headless runs without a window\n",
                     kCommandLine.name, SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return 2;
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its settings file.
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    io.ConfigNavCursorVisibleAlways = true;
    ImFontConfig borrowed;
    // The font data is part of the program, and the atlas would otherwise free it along with
    // itself.
    borrowed.FontDataOwnedByAtlas = false;
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(inter_regular), int(inter_regular_size), 18,
                                   &borrowed);
    ImFont* emphasis = io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(inter_semibold),
                                                      int(inter_semibold_size), 20, &borrowed);
    style_chooser();
    ImGui_ImplSDL3_InitForSDLRenderer(window, renderer);
    ImGui_ImplSDLRenderer3_Init(renderer);
    ImGui_ImplSDL3_SetGamepadMode(ImGui_ImplSDL3_GamepadMode_AutoAll);

    const int count = int(editions.size());
    int last_focused = 0;
    for (bool done = false; !done;) {
        bool closing = false;
        for (SDL_Event e; SDL_PollEvent(&e);) {
            ImGui_ImplSDL3_ProcessEvent(&e);
            closing = closing || e.type == SDL_EVENT_QUIT || e.type == SDL_EVENT_WINDOW_CLOSE_REQUESTED;
        }
        closing = closing || g_stop_signal;
        // Leaves before NewFrame, so that no ImGui frame is begun without being rendered.
        if (closing) break;
        ImGui_ImplSDLRenderer3_NewFrame();
        ImGui_ImplSDL3_NewFrame();
        ImGui::NewFrame();

        bool cancel = ImGui::IsKeyPressed(ImGuiKey_Escape, true) ||
                      ImGui::IsKeyPressed(ImGuiKey_GamepadFaceRight, true) ||
                      ImGui::IsKeyPressed(ImGuiKey_GamepadBack, true);
        // Dear ImGui navigates with the D-pad only; the left stick steps one
        // row a push.
        bool up = ImGui::IsKeyPressed(ImGuiKey_GamepadLStickUp, false);
        bool down = ImGui::IsKeyPressed(ImGuiKey_GamepadLStickDown, false);
        // Neither direction, or both at once, gives -1, which matches no row. From row 0 of three,
        // down gives 1 and up stays at 0.
        int target = up != down ? std::clamp(last_focused + (down ? 1 : -1), 0, count - 1) : -1;

        const ImGuiViewport* viewport = ImGui::GetMainViewport();
        ImGui::SetNextWindowPos(viewport->WorkPos);
        ImGui::SetNextWindowSize(viewport->WorkSize);
        ImGui::Begin("Editions", nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse);
        ImGui::PushFont(nullptr, 28);
        ImGui::TextUnformatted("Ostrel Quindle");
        ImGui::PopFont();
        bool picked = false;
        for (int row = 0; row < count; ++row) {
            const Edition& edition = editions[size_t(row)];
            // Acts on the next widget, so it has to come before the button.
            if (row == target) ImGui::SetKeyboardFocusHere();
            bool emphasised = std::strcmp(edition.id, "enhanced") == 0;
            if (emphasised) ImGui::PushFont(emphasis, 20);
            // ImGui does not show what follows "##" but uses it to tell widgets apart, so two
            // editions may have the same label.
            std::string label = label_of(edition) + "##" + edition.id;
            bool activated = ImGui::Button(label.c_str(), {ImGui::GetContentRegionAvail().x, 48});
            if (emphasised) ImGui::PopFont();
            // This call and the focus test below refer to the last widget, so no other may come
            // between them and the button.
            if (row == 0) ImGui::SetItemDefaultFocus();
            bool focused = ImGui::IsItemFocused();
            if (focused) last_focused = row;
            // Start counts on release, so the press that opened the window
            // (or a held button) cannot pick a row by itself.
            bool started = focused && ImGui::IsKeyReleased(ImGuiKey_GamepadStart);
            // A cancel in the same frame wins over a pick, and the first row picked stands. The
            // loop still draws the remaining rows, which completes the frame.
            if (!picked && !cancel && (activated || started)) {
                chosen = edition.id;
                picked = true;
            }
        }
        ImGui::Spacing();
        bool pad = (io.BackendFlags & ImGuiBackendFlags_HasGamepad) != 0;
        ImGui::TextDisabled("%s",
                            pad ? "D-pad to choose. Start to play." : "Arrow keys to choose. Enter to play.");
        ImGui::End();

        ImGui::Render();
        // Matches the window background in style_chooser: 0.065, 0.09 and 0.11 of 255 are about
        // 16, 23 and 28.
        SDL_SetRenderDrawColor(renderer, 16, 23, 28, 255);
        SDL_RenderClear(renderer);
        ImGui_ImplSDLRenderer3_RenderDrawData(ImGui::GetDrawData(), renderer);
        SDL_RenderPresent(renderer);
        // Limits the loop to about 125 passes a second even when presenting does not wait for the
        // display.
        SDL_Delay(8);
        done = picked || cancel;
    }

    // Taken down in reverse: the ImGui backends still need the context and the renderer, and the
    // renderer belongs to the window.
    ImGui_ImplSDLRenderer3_Shutdown();
    ImGui_ImplSDL3_Shutdown();
    ImGui::DestroyContext();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
    return 0;
}

// The ids start at argv[2]; without any, all games and the media editions are offered. Named games
// keep the order of the games list, whatever the order of the arguments, and an unknown id matches
// nothing.
int choose_source(int argc, char** argv) {
    std::vector<Edition> list;
    bool with_media;
    if (argc < 3) {
        list = games;
        with_media = true;
    } else {
        auto named = [&](const char* id) {
            for (int i = 2; i < argc; ++i)
                if (argv[i] && std::strcmp(argv[i], id) == 0) return true;
            return false;
        };
        for (const Edition& e : games)
            if (named(e.id)) list.push_back(e);
        with_media = named("media");
    }
    // Media editions are left out when the collection is not there, even if "media" was named.
    if (with_media && ostrel_has_media(kScriptCollection))
        list.insert(list.end(), media.begin(), media.end());
    std::string_view name;
    int status = choose(list, name);
    // Only the id goes to standard output, so that a calling script can read it; no output means
    // no choice. The length is given because a string_view need not end in a null.
    if (!name.empty()) std::printf("%.*s\n", int(name.size()), name.data());
    return status;
}

} // namespace ostrel_edition
