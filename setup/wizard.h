// The one controller of the setup window: the page shown, the messages, the
// edited choices, the opened gamepads and the background job. Everything here
// runs on the main thread; only progress is shared with a worker.
#pragma once
#include <SDL3/SDL.h>
#include <imgui.h>

#include <array>
#include <deque>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "setup/disc/progress.h"
#include "setup/paths.h"
#include "setup/preferences/preferences.h"

namespace setup {

enum class Page { files = 0, controls = 1, picture = 2, play = 3, replays = 4, online = 5, experimental = 6 };

inline const ImVec4 mint{0.5f, 0.93f, 0.77f, 1.0f};
inline const ImVec4 muted{0.68f, 0.75f, 0.8f, 1.0f};
inline const ImVec4 error_colour{1.0f, 0.7f, 0.56f, 1.0f};
inline const ImVec4 heading_colour{0.9f, 0.93f, 0.95f, 1.0f};

// Text wrapped at the right edge of the content region.
void body_text(std::string_view text, ImVec4 colour);
// A plain button, or the accented one when primary.
bool button(const char* label, bool primary, ImVec2 size);

// The samples of the test tone: 0.3 s of 440 Hz, mono float at 44100 Hz,
// faded in and out so it starts and ends without a click.
std::vector<float> test_tone();

class Wizard {
  public:
    SDL_Window* window;
    ImFont* title_font = nullptr;
    Paths paths;
    Preferences preferences;
    disc::Progress progress;
    std::future<std::string> job; // the running import or download; empty text on success
    Page page = Page::files;
    std::deque<std::string> import_queue;
    bool share_score = false;
    bool saturn_installed = false;
    bool arcade_installed = false;
    bool ilvo_installed = false;
    bool quitting = false;
    std::string error;
    std::string status;
    SDL_AudioStream* test_stream = nullptr;
    std::map<SDL_JoystickID, SDL_Gamepad*> gamepads;
    int control_row = -1;
    bool control_pad = false;
    bool focus_page = true;
    std::array<bool, 2> trigger_ready{false, false};
    int volume = 85;
    int window_mode = 0; // 0 windowed, 1 borderless, 2 full screen
    bool early_sprites = true;
    bool arcade_early_sprites = true;
    bool preview_sprites = true;
    int picture_scale = 0;
    int vsync = 0;
    int reflex = 2;
    int crt_filter = 0;
    int rank_hud = 0;
    const char* const crt_filters[3] = {"off", "lottes-fast", "royale"};
    const char* const rank_huds[4] = {"off", "number", "graph", "both"};
    const char* const vsync_modes[3] = {"off", "on", "adaptive"};
    const char* const reflex_modes[3] = {"off", "on", "boost"};

    Wizard(SDL_Window* window, Paths paths);
    ~Wizard();
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;

    void show_page(Page next);
    void draw();
    void handle_event(const SDL_Event& event);
    void open_controller(SDL_JoystickID id);
    void refresh_games();

    void load_choices();
    bool save_options();
    void save_preference(std::string_view section, std::string_view key, std::string_view value);

    void test_audio();

    // A job is pending while its future holds no result yet.
    bool job_pending() const;

  private:
    void files_page();
    void controls_page();
    void picture_page();
    void ready_page();
    void replays_page();
    void online_replays_page();
    void experimental_page();
};

} // namespace setup
