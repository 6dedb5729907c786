/*
 * Shows the page on which a player picks start options, multitaps, display settings and bindings
 * before the machine starts. host_launch fills a Launcher with remembered choices and calls run,
 * whose loop passes events to handle and then has draw build the page from the current state.
 * capture_key is the switch between the two: while it holds a binding's key, handle looks for that
 * binding's new input and draw shows it as waiting. Start stores the choices, puts their words
 * into config.launch_options and ends the loop through started; leaving in another way makes run
 * return false.
 */
#include "runtime/front/launcher.h"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>
#include <imgui_impl_sdlrenderer3.h>

#include <algorithm>
#include <cstring>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/stop_signal.h"
#include "runtime/host/bindings.h"
#include "runtime/host/fonts/fonts.h"
#include "runtime/host/pads.h"
#include "runtime/host/settings/settings.h"
#include "runtime/host/settings/settings_file.h"
#include "runtime/host/settings/settings_keys.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/window.h"
#include "runtime/tools/movie.h"
#include "runtime/video/frame.h"

namespace {

// Half of SDL's trigger range of 0 to 32767, so a light touch does not count as a press.
constexpr Sint16 kPulled = 16384;

// The key is the name under which both the "keyboard" and the "gamepad" section of the settings
// store this input; the label is what the page shows.
struct Binding {
    const char* label;
    const char* key;
};
constexpr Binding kBindings[] = {{"Up", "up"},       {"Down", "down"}, {"Left", "left"}, {"Right", "right"},
                                 {"Start", "start"}, {"A", "a"},       {"B", "b"},       {"C", "c"},
                                 {"X", "x"},         {"Y", "y"},       {"Z", "z"},       {"L", "l"},
                                 {"R", "r"}};

const ImVec4 kHeld = {0.5f, 1, 0.5f, 1};
const ImVec4 kWaiting = {1, 0.9f, 0.2f, 1};

// Looks at buttons and triggers but not at sticks, so a stick resting off centre cannot hold back
// gamepad navigation in run.
bool any_pad_held() {
    int count = 0;
    SDL_JoystickID* ids = SDL_GetGamepads(&count);
    bool held = false;
    for (int i = 0; ids && i < count && !held; ++i) {
        // SDL returns null for a gamepad that is connected but not opened; such a pad is passed
        // over.
        SDL_Gamepad* pad = SDL_GetGamepadFromID(ids[i]);
        if (!pad) continue;
        for (int b = 0; b < SDL_GAMEPAD_BUTTON_COUNT && !held; ++b)
            held = SDL_GetGamepadButton(pad, SDL_GamepadButton(b));
        held = held || SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER) >= kPulled ||
               SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) >= kPulled;
    }
    SDL_free(ids);
    return held;
}

// The state array belongs to SDL and is not freed, unlike the gamepad list above.
bool any_key_held() {
    int count = 0;
    const bool* keys = SDL_GetKeyboardState(&count);
    return keys && std::any_of(keys, keys + count, [](bool k) { return k; });
}

void heading(const char* text) {
    ImGui::Spacing();
    ImGui::SeparatorText(text);
}

void settings_changed() {
    host_settings_save();
    host_rebind();
}

} // namespace

// Reads what has been drawn but not yet presented, so it has to be called before
// SDL_RenderPresent, after which the back buffer's content is undefined. A failed read or
// conversion ends it without a message.
void save_picture(SDL_Renderer* renderer, const std::string& path) {
    SDL_Surface* read = SDL_RenderReadPixels(renderer, nullptr);
    if (!read) return;
    SDL_Surface* xrgb = SDL_ConvertSurface(read, SDL_PIXELFORMAT_XRGB8888);
    SDL_DestroySurface(read);
    if (!xrgb) return;
    Frame frame;
    frame.width = xrgb->w;
    frame.height = xrgb->h;
    frame.pixels.resize(size_t(xrgb->w) * size_t(xrgb->h));
    // Rows are copied one at a time because a surface may pad them: at 333 pixels a row holds 1332
    // bytes, while pitch may be larger. The conversion above ensures four bytes per pixel.
    for (int y = 0; y < xrgb->h; ++y)
        std::memcpy(&frame.pixels[size_t(y) * size_t(xrgb->w)],
                    static_cast<const u8*>(xrgb->pixels) + y * xrgb->pitch, size_t(xrgb->w) * 4);
    SDL_DestroySurface(xrgb);
    if (write_png(path, frame)) sat_note("picture saved: %s", path.c_str());
}

void Launcher::store_capture(const std::string& value) {
    // SDL gives an empty name for a key it cannot name; the capture then goes on waiting.
    if (value.empty()) return;
    settings.set(capture_device, capture_key, value);
    capture_key.clear();
    // The button just bound is still down. The flag keeps gamepad navigation off in run until it
    // is released, or the same press would also work the page.
    rebound = true;
    settings_changed();
}

// Only ever raises closing, so one quit among a frame's events is enough. During a capture, input
// of the awaited kind is kept from ImGui, or it would move the focus or press a button on the
// page.
void Launcher::handle(const SDL_Event& e, bool& closing) {
    if (e.type == SDL_EVENT_QUIT || (e.type == SDL_EVENT_KEY_DOWN && e.key.scancode == SDL_SCANCODE_AC_BACK))
        closing = true;
    if (e.type == SDL_EVENT_KEY_DOWN && e.key.scancode == SDL_SCANCODE_F12) picture_wanted = true;
    // Comes before the capture branch, so the host gets pad events while a binding waits as well.
    host_pad_event(e);
    if (capture_key.empty()) {
        ImGui_ImplSDL3_ProcessEvent(&e);
        return;
    }
    bool keyboard = capture_device == "keyboard";
    switch (e.type) {
    case SDL_EVENT_KEY_DOWN:
        // The key that pressed the binding's button may still be held; its repeats must not become
        // the new binding.
        if (e.key.repeat) return;
        // Cancels a capture for either device, which also means that Escape cannot be bound here.
        if (e.key.scancode == SDL_SCANCODE_ESCAPE) {
            capture_key.clear();
            return;
        }
        if (keyboard) store_capture(SDL_GetScancodeName(e.key.scancode));
        return;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        if (keyboard) break;
        if (const char* name = SDL_GetGamepadStringForButton(SDL_GamepadButton(e.gbutton.button)))
            store_capture(name);
        return;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        // A trigger sends many values on its way down; those below the threshold leave the capture
        // waiting. A stick pushed past it is swallowed without being bound.
        if (keyboard || e.gaxis.value < kPulled) break;
        if (e.gaxis.axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER) store_capture("lefttrigger");
        if (e.gaxis.axis == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) store_capture("righttrigger");
        return;
    case SDL_EVENT_KEY_UP:
    case SDL_EVENT_TEXT_INPUT:
        return;
    default:
        break;
    }
    // The window's own context; a page driven without its window has none.
    if (ImGui::GetCurrentContext()) ImGui_ImplSDL3_ProcessEvent(&e);
}

// Runs inside draw, so the current frame is still finished before the loop in run sees started.
void Launcher::start() {
    settings.set("launcher", "multitap", std::to_string(multitap));
    settings_changed();
    if (!options.empty()) {
        // A chosen file that cannot be written only loses the memory of this start.
        std::string unflushed;
        settings_store(config.options + ".chosen", chosen_text(options), &unflushed);
        if (!unflushed.empty()) sat_note("launcher: %s", unflushed.c_str());
        // The words go to ostrel_saturn_main, which parses them as a command line of their own
        // once host_launch returns true.
        for (std::string& w : chosen_words(options))
            config.launch_options.push_back(std::move(w));
    }
    started = true;
}

void Launcher::draw_options() {
    if (!options.empty()) {
        heading("Start options");
        for (StartOption& o : options) {
            if (o.toggle) {
                bool on = o.chosen != 0;
                if (ImGui::Checkbox(o.name.c_str(), &on)) o.chosen = on ? 1 : 0;
            } else if (!o.items.empty()) {
                // chosen is an index into items and has to stay below their count. An option that
                // is no toggle and has no items draws nothing.
                if (ImGui::BeginCombo(o.name.c_str(), o.items[size_t(o.chosen)].first.c_str())) {
                    for (size_t i = 0; i < o.items.size(); ++i) {
                        // The index keeps two items with the same text apart, as ImGui would
                        // otherwise give them one identity.
                        ImGui::PushID(int(i));
                        if (ImGui::Selectable(o.items[i].first.c_str(), int(i) == o.chosen))
                            o.chosen = int(i);
                        ImGui::PopID();
                    }
                    ImGui::EndCombo();
                }
            }
        }
    }
    heading("Players");
    const char* taps[] = {"No multitap: 2 players", "Multitap on port 1: 7 players",
                          "Multitaps on both ports: 12 players"};
    // The index is the number of multitaps. Each one turns a port's single player into six, hence
    // 2, 7 and 12. The choice stays in the Launcher until start saves it.
    for (int i = 0; i < 3; ++i)
        ImGui::RadioButton(taps[i], &multitap, i);
    // Not lit during a capture, when a pressed key is meant for the binding.
    bool keys = capture_key.empty() && any_key_held();
    ImGui::TextColored(keys ? kHeld : ImGui::GetStyleColorVec4(ImGuiCol_Text), "Player %d: %s", 1,
                       "keyboard");
    for (const HostController& c : host_controllers())
        ImGui::TextColored(c.held ? kHeld : ImGui::GetStyleColorVec4(ImGuiCol_Text), "Player %d: %s",
                           c.player + 1, c.name.c_str());
    ImGui::TextDisabled("Press a button on a gamepad to see its player.");

    heading("Display and sound");
    int mode = int(ostrel_window::current());
    if (ImGui::Combo("Window mode", &mode, ostrel_window::names, 3))
        ostrel_window::select(ostrel_window::Mode(mode));
    int scale = settings.number("display", "scale");
    if (ImGui::SliderInt("Window size", &scale, 1, 8, "%dx")) {
        settings.set("display", "scale", std::to_string(scale));
        // The scale is stored in each window mode, but the window is resized at once only when
        // windowed: 3x gives 960 by 720.
        if (ostrel_window::current() == ostrel_window::windowed)
            SDL_SetWindowSize(host_sdl_window(), 320 * scale, 240 * scale);
        settings_changed();
    }
    int volume = settings.number("audio", "volume");
    if (ImGui::SliderInt("Volume", &volume, 0, 100, "%d%%")) {
        settings.set("audio", "volume", std::to_string(volume));
        settings_changed();
    }
}

void Launcher::draw_controls() {
    heading("Controls");
    if (!capture_key.empty()) {
        const char* label = capture_key.c_str();
        for (const Binding& b : kBindings)
            if (capture_key == b.key) label = b.label;
        ImGui::TextColored(kWaiting, "Press the %s for %s (Esc cancels)",
                           capture_device == "keyboard" ? "key" : "gamepad button", label);
    } else {
        ImGui::TextWrapped("Choose a binding, then press its new key or button. Every gamepad uses these.");
    }
    if (ImGui::BeginTable("controls", 3)) {
        for (const char* head : {"Saturn", "Keyboard", "Gamepad"})
            ImGui::TableSetupColumn(head);
        ImGui::TableHeadersRow();
        for (const Binding& b : kBindings) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(b.label);
            for (const char* section : {"keyboard", "gamepad"}) {
                ImGui::TableNextColumn();
                bool waiting = capture_key == b.key && capture_device == section;
                std::string text = waiting ? "..." : settings.get(section, b.key);
                // ImGui tells buttons apart by their label, and two bindings may show the same
                // text. What follows "##" is hidden but counts, so "A##keyboarda" and
                // "A##gamepada" stay separate.
                std::string id = text + "##" + section + b.key;
                // A click while another binding waits is ignored, so the device and key of a
                // running capture cannot change under it. The width of -FLT_MIN stretches the
                // button to the cell's right edge.
                if (ImGui::Button(id.c_str(), {-FLT_MIN, 0}) && capture_key.empty()) {
                    capture_key = b.key;
                    capture_device = section;
                }
            }
        }
        ImGui::EndTable();
    }
    if (ImGui::Button("Default controls")) {
        // A fresh Settings object supplies the values. All keys of both sections are copied, not
        // just those in kBindings, and the result is saved once at the end.
        const Settings defaults;
        for (const char* section : {"keyboard", "gamepad"})
            for (const std::string& key : defaults.keys(section))
                settings.set(section, key, defaults.get(section, key));
        settings_changed();
    }
}

void Launcher::draw() {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::Begin("launcher", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    if (ImGui::Button("  Start  ")) start();
    // Acts only while the window's first focus is being placed.
    ImGui::SetItemDefaultFocus();
    ImGui::SameLine();
    if (ImGui::Button("Quit")) {
        // Quit goes through the event queue, so the next frame's handle treats it like a closed
        // window.
        SDL_Event quit{};
        quit.type = SDL_EVENT_QUIT;
        SDL_PushEvent(&quit);
    }
    if (ImGui::BeginTable("layout", 2, ImGuiTableFlags_SizingStretchSame)) {
        ImGui::TableNextColumn();
        draw_options();
        ImGui::TableNextColumn();
        draw_controls();
        ImGui::EndTable();
    }
    ImGui::End();
}

bool Launcher::run() {
    SDL_Window* window = host_sdl_window();
    SDL_Renderer* renderer = host_sdl_renderer();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui writes no layout file into the working directory.
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    ImGui::StyleColorsDark();
    io.ConfigNavCursorVisibleAlways = true;
    ImFontConfig borrowed;
    // The font is part of the program's own data. By default the atlas would take ownership and
    // free it.
    borrowed.FontDataOwnedByAtlas = false;
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(inter_regular), int(inter_regular_size), 16,
                                   &borrowed);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Sized once from the window's height at opening: 480 stays at 1, 960 gives 1.6 and 1920 is
    // held at 3. Resizing the window from the page does not change it.
    float scale = std::clamp(float(height) / 600.0f, 1.0f, 3.0f);
    ImGui::GetStyle().ScaleAllSizes(scale);
    ImGui::GetStyle().FontScaleMain = scale;
    ImGui_ImplSDL3_InitForSDLRenderer(window, renderer);
    ImGui_ImplSDLRenderer3_Init(renderer);
    ImGui_ImplSDL3_SetGamepadMode(ImGui_ImplSDL3_GamepadMode_AutoAll);
    // When set, it names the picture file: the fourth frame is saved there and the launcher closes
    // as if it had been left.
    const char* shot = SDL_getenv("SATURN_LAUNCHER_SHOT");

    for (int frame = 0; !started; ++frame) {
        bool closing = false;
        for (SDL_Event e; SDL_PollEvent(&e);)
            handle(e, closing);
        closing = closing || g_stop_signal;
        // Gamepad navigation is off during a capture and, after one, until no button or trigger is
        // held. It is decided afresh each frame, before ImGui reads the pads in NewFrame.
        bool pad_nav = capture_key.empty();
        if (pad_nav && rebound) {
            if (any_pad_held())
                pad_nav = false;
            else
                rebound = false;
        }
        if (pad_nav)
            io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
        else
            io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad;

        ImGui_ImplSDLRenderer3_NewFrame();
        ImGui_ImplSDL3_NewFrame();
        ImGui::NewFrame();
        draw();
        ImGui::Render();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        ImGui_ImplSDLRenderer3_RenderDrawData(ImGui::GetDrawData(), renderer);
        // Taken between drawing and presenting, as save_picture needs.
        if (picture_wanted) {
            save_picture(renderer, config.out + "/launcher.png");
            picture_wanted = false;
        }
        if (shot && frame == 3) {
            save_picture(renderer, shot);
            closing = true;
        }
        SDL_RenderPresent(renderer);
        // About 20 frames a second at most while the window cannot be seen, and 125 otherwise.
        SDL_Delay(SDL_GetWindowFlags(window) & (SDL_WINDOW_OCCLUDED | SDL_WINDOW_MINIMIZED) ? 50 : 8);
        if (closing) break;
    }

    // Both backends keep their data in the ImGui context, so they are shut down before it is
    // destroyed.
    ImGui_ImplSDLRenderer3_Shutdown();
    ImGui_ImplSDL3_Shutdown();
    ImGui::DestroyContext();
    // Leaving without a start keeps the caller's multitap value; settings changed on the page have
    // already been saved by then.
    if (started) config.multitap = multitap;
    return started;
}

bool host_launch(SaturnConfig& config) {
    // False stands for a window that could not be opened as well as for one that was left;
    // ostrel_saturn_main tells them apart with host_wants_frame.
    if (!host_window(config)) return false;
    Launcher launcher(config, host_settings());
    // A nonzero count already in config wins; 0 falls back to the one saved by an earlier start.
    launcher.multitap =
        config.multitap != 0 ? config.multitap : host_settings().number("launcher", "multitap");
    // The options file gives the list, and the ".chosen" file beside it, written by start, brings
    // back the last picks.
    if (!config.options.empty()) {
        launcher.options = read_start_options(config.options);
        read_chosen(launcher.options, config.options + ".chosen");
    }
    return launcher.run();
}
