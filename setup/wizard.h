// The one controller of the setup window: the page shown, the messages, the
// edited choices, the opened gamepads and the background job. Everything here
// runs on the main thread; only progress is shared with a worker.
#pragma once
#include <SDL3/SDL.h>
#include <imgui.h>

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/disc/arcade.h"
#include "setup/disc/progress.h"
#include "setup/download/download.h"
#include "setup/online/replay_board.h"
#include "setup/paths.h"
#include "setup/preferences/preferences.h"

namespace setup {

enum class Page { files = 0, controls = 1, picture = 2, play = 3, replays = 4, online = 5, experimental = 6 };

inline const ImVec4 mint{0.5f, 0.93f, 0.77f, 1.0f};
inline const ImVec4 muted{0.68f, 0.75f, 0.8f, 1.0f};
inline const ImVec4 error_colour{1.0f, 0.7f, 0.56f, 1.0f};
inline const ImVec4 heading_colour{0.9f, 0.93f, 0.95f, 1.0f};

// The kinds of file dialog; the Wizard keeps the last one shown.
enum class FileDialog { disc_folder = 0, arcade_zip = 1, ps1_disc = 2, open_replay = 3, save_replay = 4 };

// What a file dialog hands back, written by its callback on whatever thread
// SDL calls it and read by the window's thread, both under the mutex. An open
// dialog holds it too, so that an answer coming after the window has closed
// lands here rather than in a Wizard that is gone.
struct Selection {
    std::mutex mutex;
    bool open = false;
    std::string path;  // the path picked, empty when none waits
    std::string error; // why the dialog could not be shown
};

// Whether a dialog's answer can become a path: absolute, free of control
// characters, and for the open dialogs something of the asked-for kind that exists.
bool usable_pick(FileDialog kind, const std::string& path);
// What the player can do instead when no dialog of that kind can show.
const char* no_chooser_message(FileDialog kind);
// The sentence, then the file a file-system error names and the system's reason.
std::string file_system_failure(const std::string& sentence, const std::filesystem::filesystem_error& e);

// The medium's name as the window shows it.
const char* media_label(game_download::Media media);
// The data folder as a file:// address: letters, digits and "/:-_.~" kept,
// every other byte written as %XX.
std::string folder_address(const std::filesystem::path& folder);

// A game program's command line, the program first, for an edition of the
// data folder; raises a runtime error with a message for the player when the
// Saturn fourth ship's patch list is missing.
std::vector<std::string> game_command(const std::string& program, const std::filesystem::path& data_dir,
                                      game_download::Media media, bool ilvo, const std::string& replay,
                                      bool record, bool enhanced);

// Text wrapped at the right edge of the content region.
void body_text(std::string_view text, ImVec4 colour);
// A plain button, or the accented one when primary.
bool button(const char* label, bool primary, ImVec2 size);
// A download button, disabled with the reason while no mirror of the media is published.
bool download_button(const char* label, bool primary, ImVec2 size, bool published);

// The samples of the test tone: 0.3 s of 440 Hz, mono float at 44100 Hz,
// faded in and out so it starts and ends without a click.
std::vector<float> test_tone();

class Wizard {
  public:
    SDL_Window* window;
    ImFont* title_font = nullptr;
    Paths paths;
    Preferences preferences;
    // The running job's, each job's its own: a job given up on still writes
    // to its own.
    std::shared_ptr<disc::Progress> progress = std::make_shared<disc::Progress>();
    std::shared_ptr<game_download::Status> download_status = std::make_shared<game_download::Status>();
    std::future<std::string> job; // the running import or download; empty text on success
    game_download::Media job_media = game_download::Media::saturn;
    // How long a cancelled job is waited for before it is given up: one held
    // in a read that the system does not answer (a hung network share) can
    // see no cancel.
    std::chrono::milliseconds job_grace = std::chrono::seconds(5);
    std::optional<std::chrono::steady_clock::time_point> cancel_asked; // when the running job was cancelled
    // The jobs given up on: each still ends by itself, once its read returns,
    // putting nothing in place.
    std::vector<std::future<std::string>> abandoned;
    bool quick_install = false;
    int quick_step = 0;
    std::vector<game_download::Media> quick_failed;
    std::string quick_errors;
    std::shared_ptr<Selection> selection = std::make_shared<Selection>();
    FileDialog dialog = FileDialog::disc_folder;
    arcade::Files arcade_files;
    std::array<char, 2048> path_text{};
    std::array<char, 2048> ps1_path_text{};
    SDL_Process* game_process = nullptr; // the game program running, null when none
    std::string game_replay;             // the replay handed to it, empty when none
    bool game_recording = false;         // that replay is being recorded
    std::string selected_replay;
    std::vector<std::filesystem::path> replay_list; // the library, newest first
    std::future<ReplayTransfer> replay_transfer;    // the running upload, link import or run save
    std::future<ReplayBoard> board_request;         // the running leaderboard page load
    // Set as the Wizard goes: the transfers end then rather than keep the
    // program, its window and its display for their servers' time-outs.
    std::atomic<bool> closing{false};
    std::optional<ReplayBoard> board;               // the page shown
    uint32_t board_page = 1;
    std::string board_error;
    std::string share_link;
    std::array<char, 21> pilot_text{};
    std::string default_pilot;
    Page page = Page::files;
    std::deque<std::string> import_queue;
    bool share_score = false;
    bool saturn_installed = false;
    bool arcade_installed = false;
    bool ilvo_installed = false;
    bool quitting = false;
    std::string error;
    std::string status;
    std::string error_in_view; // the error line as last brought into view
    SDL_AudioStream* test_stream = nullptr;
    std::map<SDL_JoystickID, SDL_Gamepad*> gamepads;
    int control_row = -1;
    bool control_pad = false;
    bool focus_page = true;
    std::array<bool, 2> trigger_ready{false, false};
    bool scroll_to_control = false;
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
    // A new job's own progress and download status, not cancelled: a job
    // given up on keeps writing to the ones it was started with.
    void begin_job();
    // Asks the running job to stop; the poll gives it up when it has not
    // ended within job_grace.
    void cancel_job();
    // Cancels the job and waits up to grace for it and the jobs given up on
    // to end; false when one is still held in a call the system has not
    // answered (a read of a hung network share), which no cancel can end.
    bool let_job_end(std::chrono::milliseconds grace);

    // The install queue: downloads one after the other, paused by the player
    // or by a drop; polled once a frame for finished jobs and picked files.
    void begin_quick_install();
    void next_download();
    bool needs_download(game_download::Media media) const;
    void start_download();
    void pause_install();
    void poll_import();

    // Local files: a path classified and imported on a worker.
    void start_import(std::string text, std::optional<game_download::Media> media = std::nullopt);
    bool dialog_open();
    void browse(bool file, FileDialog kind);
    // Writes [setup] key = value; false (with the message in error) when it cannot be saved.
    bool save_setup_choice(std::string_view key, std::string_view value);

    // Starts an edition's game program (reporting through error); the poll
    // collects it once it ends and is true while it runs.
    void launch(game_download::Media media, bool ilvo, const std::string& replay, bool record, bool enhanced);
    bool poll_running_game();

    // The Controls page's binding model: actions 0-13 are kButtonDefaults'
    // rows, 14-18 the game shortcuts.
    struct ControlRow {
        int action;
        const char* label;
    };
    std::string pad_section(SDL_JoystickID id) const;
    std::string gamepad_binding(SDL_JoystickID id, int action) const;
    static int pad_input(std::string_view name);
    std::string friendly_pad(SDL_Gamepad* pad, const std::string& binding) const;
    std::vector<ControlRow> control_rows() const;
    void select_control(int action, bool pad);
    void assign_control(bool pad, SDL_JoystickID id, int code);
    // The Controls page's share of handle_event: presses become bindings.
    void capture_control(const SDL_Event& event);

    // The replay library under replays/ and the service's transfers.
    void refresh_replays();
    void record_game(game_download::Media media, bool enhanced);
    void watch_replay();
    void import_replay(const std::filesystem::path& file);
    void export_replay(const std::filesystem::path& target);
    void poll_replay_transfer();
    bool transfer_pending() const;
    void request_board(uint32_t number);
    // Saves a listed run (or the sample) into the library and then plays it;
    // a failure names the run, so that it reads as the answer to its Watch.
    void watch_online_run(const OnlineRun& run);

    void download_progress();
    void transfer_progress();
    void path_entry();

  private:
    void files_page();
    void controls_page();
    void picture_page();
    void ready_page();
    void replays_page();
    void online_replays_page();
    void experimental_page();
    void share_replay_controls();
    void online_run_controls(const OnlineRun& run);
};

} // namespace setup
