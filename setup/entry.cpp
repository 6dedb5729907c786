#include "setup/entry.h"

#include <imgui_impl_sdl3.h>
#include <imgui_impl_sdlrenderer3.h>

#ifndef _WIN32
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "runtime/core/file_lock/file_lock.h"
#include "runtime/core/files/utf8_path.h"
#include "runtime/host/fonts/fonts.h"
#include "setup/wizard.h"

namespace setup {

namespace {

constexpr const char* kUsage =
    "usage: setup [--help]\n"
    "Opens the setup window, which imports your game data, edits the settings and starts the games.\n"
    "It takes no other options.\n";

// A start-up failure of SDL's: the message box shows the player's sentence,
// the log also gets SDL's reason, which the message box cannot show without a display.
class SdlStartError : public std::runtime_error {
  public:
    enum Window { window_opened, no_window };
    SdlStartError(const std::string& failed, const std::string& advice = "", Window window = window_opened)
        : std::runtime_error(sentence(failed, "", advice)), line_(sentence(failed, SDL_GetError(), advice)),
          box_(window == window_opened) {}
    const std::string& line() const { return line_; }
    bool box() const { return box_; }

  private:
    static std::string sentence(const std::string& failed, std::string reason, const std::string& advice) {
        while (!reason.empty() && reason.back() == '.')
            reason.pop_back();
        return failed + (reason.empty() ? "" : ": " + reason) + "." + (advice.empty() ? "" : " " + advice);
    }
    std::string line_;
    bool box_;
};

#ifndef _WIN32
volatile std::sig_atomic_t g_hung_up;

void note_hang_up(int) {
    g_hung_up = 1;
}
#endif

// A closed terminal or an ending session hangs up on setup: the hang-up is
// a quit, as SDL makes SIGTERM one (unless the start asked for it to be
// ignored, as "nohup" does), so that setup ends as it does on SIGTERM,
// cancelling its job and clearing what the job staged. Taken before SDL
// starts, so that a program that takes SIGTERM takes it too.
void take_hang_up_as_quit() {
#ifndef _WIN32
    struct sigaction before {};
    sigaction(SIGHUP, nullptr, &before);
    if (before.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = note_hang_up;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
#endif
}

// The quit of a hang-up, once it came.
void push_hang_up() {
#ifndef _WIN32
    if (!g_hung_up) return;
    g_hung_up = 0;
    SDL_Event quit{};
    quit.type = SDL_EVENT_QUIT;
    SDL_PushEvent(&quit);
#endif
}

#ifndef _WIN32
// The process group that shows a message box for setup, 0 while there is none.
volatile std::sig_atomic_t g_box_group;

// A stop signal to setup while its box is up ends the box's group with it;
// setup then ends of the signal as it would have without a box.
void end_box_and_setup(int signal) {
    if (g_box_group > 0) ::kill(-pid_t(g_box_group), SIGKILL);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// In the box's process: ends its whole group, the box SDL shows from a
// process of its own included.
void end_own_group(int) {
    ::kill(0, SIGKILL);
}
#endif

// SDL shows a message box from a process of its own (X11's, or the dialog
// program it starts under Wayland), which a setup ended by a signal would
// leave open, orphaned, with its window. Before SDL has started (so that no
// thread is lost to the fork) the box is shown from a child in a group of its
// own, which ends with setup however setup ends: on a stop signal setup ends
// the group; killed, its child is told (SIGTERM) and ends the group itself.
void show_box(const char* message) {
    auto show = [message] {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ostrel Quindle setup", message, nullptr);
    };
#ifndef _WIN32
    if (SDL_WasInit(0) != 0) return show();
    constexpr int kStops[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction before[3]{};
    struct sigaction ending {};
    ending.sa_handler = end_box_and_setup;
    sigemptyset(&ending.sa_mask);
    for (int i = 0; i < 3; i++) {
        sigaction(kStops[i], nullptr, &before[i]);
        // One that was ignored at the start ("nohup") stays so.
        if (before[i].sa_handler != SIG_IGN) sigaction(kStops[i], &ending, nullptr);
    }
    const pid_t parent = ::getpid();
    const pid_t box = ::fork();
    if (box == 0) {
        ::setpgid(0, 0);
        struct sigaction end {};
        end.sa_handler = end_own_group;
        sigemptyset(&end.sa_mask);
        sigaction(SIGTERM, &end, nullptr);
        // A dialog program it starts finds the signals as a fresh process does.
        for (int s : {SIGINT, SIGHUP, SIGPIPE})
            ::signal(s, SIG_DFL);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
        show();
        ::_exit(0);
    }
    if (box > 0) {
        ::setpgid(box, box);
        g_box_group = box;
        while (::waitpid(box, nullptr, 0) < 0 && errno == EINTR) {
        }
        g_box_group = 0;
    }
    for (int i = 0; i < 3; i++)
        sigaction(kStops[i], &before[i], nullptr);
    if (box < 0) show();
#else
    show();
#endif
}

// Where no window could open, the line alone: a message box would need the
// display the window could not get, and one that gets it after all (a server
// that was starting over when the window asked) waits for a click nobody may
// be there to give, holding the program and the box's own process.
int fail(const char* message, const std::string& line, bool box = true) {
    std::fprintf(stderr, "%s\n", line.c_str());
    if (box) show_box(message);
    SDL_Quit();
    return 1;
}

void set_style() {
    ImGuiStyle& style = ImGui::GetStyle();
    style.FontSizeBase = 17;
    style.WindowPadding = ImVec2(28, 24);
    style.WindowBorderSize = 0;
    style.ChildBorderSize = 0;
    style.PopupRounding = 10;
    style.PopupBorderSize = 0;
    style.FramePadding = ImVec2(14, 8);
    style.FrameRounding = 12;
    style.FrameBorderSize = 0;
    style.ItemSpacing = ImVec2(12, 8);
    style.CellPadding = ImVec2(6, 4);
    style.ScrollbarRounding = 10;
    style.GrabRounding = 10;

    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = c[ImGuiCol_TableHeaderBg] = ImVec4(0.075f, 0.09f, 0.10f, 1.0f);
    c[ImGuiCol_FrameBg] = ImVec4(0.13f, 0.16f, 0.17f, 1.0f);
    c[ImGuiCol_Button] = c[ImGuiCol_Header] = ImVec4(0.17f, 0.20f, 0.21f, 1.0f);
    c[ImGuiCol_ButtonHovered] = c[ImGuiCol_FrameBgHovered] = c[ImGuiCol_HeaderHovered] =
        ImVec4(0.25f, 0.40f, 0.43f, 1.0f);
    c[ImGuiCol_ButtonActive] = c[ImGuiCol_FrameBgActive] = c[ImGuiCol_HeaderActive] =
        ImVec4(0.18f, 0.48f, 0.40f, 1.0f);
    c[ImGuiCol_CheckMark] = c[ImGuiCol_SliderGrab] = c[ImGuiCol_NavCursor] = mint;
}

void load_fonts(const Paths& paths, Display& display) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    add_ui_font(*atlas, paths.ui_font, fallback_fonts());
    ImFontConfig embedded;
    // The atlas must never free the program's own font data.
    embedded.FontDataOwnedByAtlas = false;
    display.title_font = atlas->AddFontFromMemoryTTF(const_cast<unsigned char*>(inter_semibold),
                                                     int(inter_semibold_size), 20, &embedded);
}

bool navigation_allowed(const Wizard& wizard) {
    return wizard.page != Page::controls;
}

} // namespace

ImFont* add_ui_font(ImFontAtlas& atlas, const std::filesystem::path& ui_font,
                    const std::vector<std::filesystem::path>& fallbacks) {
    auto loadable = [](const std::filesystem::path& file) {
        std::error_code ec;
        auto type = std::filesystem::status(file, ec).type();
        return type != std::filesystem::file_type::none && type != std::filesystem::file_type::not_found;
    };
    ImFontConfig from_file;
    from_file.Flags |= ImFontFlags_NoLoadError;
    ImFont* ui = nullptr;
    if (loadable(ui_font)) ui = atlas.AddFontFromFileTTF(path_to_utf8(ui_font).c_str(), 17, &from_file);
    if (!ui) {
        // The cut covers the ASCII letters and a few symbols only.
        ImFontConfig embedded;
        embedded.FontDataOwnedByAtlas = false;
        ui = atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(inter_regular), int(inter_regular_size),
                                        17, &embedded);
    }
    ImFontConfig merged = from_file;
    merged.MergeMode = true;
    for (const std::filesystem::path& fallback : fallbacks)
        if (loadable(fallback)) atlas.AddFontFromFileTTF(path_to_utf8(fallback).c_str(), 17, &merged);
    return ui;
}

Display open_display(const Paths& paths) {
    Display display;
    display.window =
        SDL_CreateWindow(ostrel_game_title, 680, 520, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY);
    if (!display.window) throw SdlStartError("The setup window could not open", "", SdlStartError::no_window);
    SDL_SetWindowMinimumSize(display.window, 560, 470);
    display.renderer = SDL_CreateRenderer(display.window, nullptr);
    if (!display.renderer) {
        SDL_DestroyWindow(display.window);
        throw SdlStartError("Could not start the setup display");
    }
    SDL_SetRenderVSync(display.renderer, 1);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    load_fonts(paths, display);
    set_style();
    ImGui_ImplSDL3_InitForSDLRenderer(display.window, display.renderer);
    ImGui_ImplSDLRenderer3_Init(display.renderer);
    return display;
}

void close_display(Display& display) {
    ImGui_ImplSDLRenderer3_Shutdown();
    ImGui_ImplSDL3_Shutdown();
    ImGui::DestroyContext();
    SDL_DestroyRenderer(display.renderer);
    SDL_DestroyWindow(display.window);
    display = {};
}

void dispatch_event(Wizard& wizard, const SDL_Event& event) {
    // Presses on the Controls page become bindings and must not move the UI.
    bool withheld = wizard.page == Page::controls &&
                    (event.type == SDL_EVENT_KEY_DOWN || event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN);
    wizard.handle_event(event);
    if (!withheld) ImGui_ImplSDL3_ProcessEvent(&event);
}

void render_frame(Wizard& wizard, SDL_Renderer* renderer) {
    ImGuiIO& io = ImGui::GetIO();
    constexpr ImGuiConfigFlags nav = ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    if (navigation_allowed(wizard))
        io.ConfigFlags |= nav;
    else
        io.ConfigFlags &= ~nav;
    wizard.poll_import();
    ImGui_ImplSDLRenderer3_NewFrame();
    ImGui_ImplSDL3_NewFrame();
    ImGui::NewFrame();
    wizard.draw();
    ImGui::Render();
    SDL_SetRenderDrawColor(renderer, 20, 27, 32, 255);
    SDL_RenderClear(renderer);
    ImGui_ImplSDLRenderer3_RenderDrawData(ImGui::GetDrawData(), renderer);
}

int run(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") continue;
        std::fprintf(stderr, "setup: %s is not an option it takes.\n%s", argv[i], kUsage);
        return 2;
    }
    if (argc > 1) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    try {
        Paths paths = setup_paths();
        // Two setups on one data folder would undo each other's installs. A
        // folder where no lock can be made cannot be written either, so the
        // setup still opens there to play. Asked before SDL starts, so that
        // the answer needs no display.
        const FileLock one_setup(path_to_utf8(paths.data_dir / "setup.lock"), 0);
        if (one_setup.busy()) {
            const std::filesystem::path shown =
                paths.data_dir.has_filename() ? paths.data_dir : paths.data_dir.parent_path();
            // Told once the lock file is closed again, so that the box holds none of it.
            throw std::runtime_error("Setup is already running for " + path_to_utf8(shown) + ".");
        }
        // Closing the window is a close request only, which may wait for a
        // dialog or a save; a quit ends setup at once.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        take_hang_up_as_quit();
        if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD))
            throw SdlStartError("The setup window could not open", "Check that your display is connected.",
                                SdlStartError::no_window);
        Display display = open_display(paths);
        {
            Wizard wizard(display.window, paths);
            wizard.title_font = display.title_font;
            while (!wizard.quitting) {
                push_hang_up();
                SDL_Event event;
                while (SDL_PollEvent(&event))
                    dispatch_event(wizard, event);
                // While a game runs the window is hidden and nothing is drawn.
                if (wizard.poll_running_game()) {
                    SDL_Delay(80);
                    continue;
                }
                render_frame(wizard, display.renderer);
                SDL_RenderPresent(display.renderer);
                SDL_Delay(10);
            }
            // A worker held in a read that the system never answers cannot
            // see the cancel. The program ends without it: nothing is in
            // place before its final renames, and what it staged, or moved
            // halfway, the next start clears up or puts back.
            if (!wizard.let_job_end(wizard.job_grace)) {
                std::fflush(nullptr);
                std::_Exit(0);
            }
        }
        close_display(display);
        SDL_Quit();
        return 0;
    } catch (const SdlStartError& e) {
        return fail(e.what(), e.line(), e.box());
    } catch (const std::exception& e) {
        return fail(e.what(), e.what());
    }
}

} // namespace setup
