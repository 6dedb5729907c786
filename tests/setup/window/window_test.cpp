// The setup program's window on a private Xvfb server, drawn by the software
// renderer and read back; and the program itself, started as players start it.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <fcntl.h>
#include <imgui_impl_sdl3.h>
#include <imgui_impl_sdlrenderer3.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>
#include <future>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/file_lock/file_lock.h"
#include "runtime/core/files/files.h"
#include "runtime/core/files/utf8_path.h"
#include "runtime/tools/replay/replay.h"
#include "setup/entry.h"
#include "setup/wizard.h"
#include "tests/support/default_signals.h"
#include "tests/support/golden.h"
#include "tests/support/own_homes.h"
#include "tests/support/process_group.h"
#include "tests/support/wait.h"
#include "tests/support/xvfb.h"
#include "tests/support/held_temporary.h"

namespace fs = std::filesystem;

namespace {

// The suite's shared state, filled once by SetUpTestSuite and taken down by TearDownTestSuite. The
// tests of SetupWindow share one server, one window and one ImGui context, while each makes
// Wizards of its own on them. The data folder is shared too, so a test that writes settings.ini or
// replays removes them again, or a later Wizard would start from them.
Xvfb* server = nullptr;
fs::path data_home;
// Set as the last step of SetUpTestSuite. Each early return there leaves it false, and then SetUp
// skips the tests and TearDownTestSuite closes no display.
bool display_open = false;
setup::Display display;
// What setup_paths found, with ui_font replaced. Tests pass it to their Wizards and reach the data
// folder through paths.data_dir.
setup::Paths paths;

// Runs the wizard inside the test process: a test sets a Wizard's fields or pushes SDL events,
// draws with frames() or frame_text(), and then looks at the pixels, the text or the fields.
class SetupWindow : public testing::Test {
  protected:
    // The order matters: the folder and the environment come first because setup_paths depends on
    // them, then the server, then the hints, then SDL_Init, and the window last.
    static void SetUpTestSuite() {
        char name[] = "/tmp/setup-window-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so name has to be a writable array. On
        // failure data_home stays empty and the tests are skipped.
        if (!mkdtemp(name)) return;
        data_home = name;
        // SDL's preference folder lies below it: an empty data folder. SDL
        // reads its own copy of the environment, made when the tests before
        // these first started a process.
        setenv("XDG_DATA_HOME", name, 1);
        SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "XDG_DATA_HOME", name, true);
        // The programs these tests start have their config home here too.
        fs::create_directories(data_home / "config");
        setenv("XDG_CONFIG_HOME", (data_home / "config").c_str(), 1);
        server = new Xvfb;
        // The server has to run before SDL_Init, where SDL's x11 driver connects to the display.
        if (!server->start()) return;
        // SDL picks its video driver inside SDL_Init, so the hint has to be set before it. The
        // software renderer draws on the processor, which keeps the pixels compared with the
        // stored pictures independent of a graphics card. The audio hint waits for the test sound,
        // since audio is not among the subsystems started here.
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11");
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) return;
        paths = setup::setup_paths();
        // No font file beside the program: the built-in face, as on a machine
        // without Inter-Regular.ttf.
        paths.ui_font = data_home / "Inter-Regular.ttf";
        display = setup::open_display(paths);
        display_open = true;
    }
    static void TearDownTestSuite() {
        // The reverse of the set-up: the display, then SDL, then the server, so that the window's
        // connection ends while there is still a server behind it. After an early return server
        // may be null, which delete accepts.
        if (display_open) setup::close_display(display);
        SDL_Quit();
        delete server;
        server = nullptr;
        std::error_code ignored;
        // The error code keeps a failed removal from throwing out of the tear-down.
        fs::remove_all(data_home, ignored);
    }
    void SetUp() override {
        if (!display_open) GTEST_SKIP() << "no Xvfb server or no window on it";
    }

    // A few frames, so that the layout settles, then the window's pixels.
    static std::vector<u32> frames(setup::Wizard& wizard, int& w, int& h) {
        // The one ImGui context outlives each test's Wizard: a page that
        // showed the navigation cursor must not leave it to the next one.
        ImGui::SetNavCursorVisible(false);
        // Events queued by push_escape, click or park_mouse reach the wizard here, through
        // dispatch_event, before the frame that shows their effect. One call therefore both
        // handles a press and draws its result.
        for (int i = 0; i < 4; i++) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                setup::dispatch_event(wizard, event);
            setup::render_frame(wizard, display.renderer);
            // The fourth frame is not presented yet: SDL's back buffer has to be read before
            // SDL_RenderPresent, as its content is undefined afterwards. It is presented at the
            // end, once its pixels are copied.
            if (i < 3) SDL_RenderPresent(display.renderer);
        }
        SDL_Surface* read = SDL_RenderReadPixels(display.renderer, nullptr);
        EXPECT_NE(read, nullptr) << SDL_GetError();
        // The function returns a value, so a fatal ASSERT cannot be used here. On failure the
        // result is empty and w and h keep the callers' zeros, so a check such as ASSERT_EQ(w,
        // 680) stops the test before the pictures are compared.
        if (!read) return {};
        SDL_Surface* xrgb = SDL_ConvertSurface(read, SDL_PIXELFORMAT_XRGB8888);
        SDL_DestroySurface(read);
        w = xrgb->w;
        h = xrgb->h;
        // The result is packed, w pixels to a row, while a surface's rows may be padded: the
        // source steps by pitch / 4 pixels. With w = 680 and a pitch of 2752 bytes, row 1 would
        // start at source pixel 688 and at result pixel 680. The mask drops the unused top byte,
        // leaving 0xRRGGBB.
        std::vector<u32> out(size_t(w) * size_t(h));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                out[size_t(y) * size_t(w) + size_t(x)] =
                    static_cast<const u32*>(xrgb->pixels)[y * (xrgb->pitch / 4) + x] & 0xFFFFFF;
        SDL_DestroySurface(xrgb);
        SDL_RenderPresent(display.renderer);
        return out;
    }

    // The texts of one frame as the frame loop draws it, shown or scrolled
    // away, one line per row of the layout: ImGui's log, caught on its way to
    // the clipboard.
    static std::string frame_text(setup::Wizard& wizard) {
        // Static, because the clipboard hook is a plain function pointer: a lambda that captured a
        // local variable could not be converted to one.
        static std::string logged;
        ImGuiPlatformIO& platform = ImGui::GetPlatformIO();
        // The backend's own hook is put back before the return, so the replacement lasts for this
        // one frame.
        auto* clipboard = platform.Platform_SetClipboardTextFn;
        platform.Platform_SetClipboardTextFn = [](ImGuiContext*, const char* text) { logged = text; };
        // LogFinish does not call the hook when nothing was logged. Without this line such a frame
        // would return the text of an earlier call.
        logged.clear();
        // A future that is already ready is taken up within this one call, so its result is part
        // of the text returned. Unlike frames(), this dispatches no events: queued presses stay
        // queued.
        wizard.poll_import();
        ImGui_ImplSDLRenderer3_NewFrame();
        ImGui_ImplSDL3_NewFrame();
        ImGui::NewFrame();
        // Logging belongs to the current frame. It starts after NewFrame and ends before Render,
        // so it takes in what wizard.draw() submits in between.
        ImGui::LogToClipboard();
        wizard.draw();
        ImGui::LogFinish();
        ImGui::Render();
        ImGui_ImplSDLRenderer3_RenderDrawData(ImGui::GetDrawData(), display.renderer);
        SDL_RenderPresent(display.renderer);
        platform.Platform_SetClipboardTextFn = clipboard;
        return logged;
    }

    // The high scores page with no saved scores, its load failed: no service answers in the tests.
    static void show_scores_offline(setup::Wizard& wizard, const fs::path& data_dir) {
        // With the saved pages gone, the failed load has nothing to fall back to, and the reason
        // ends up in board_error without any addition.
        std::error_code ignored;
        fs::remove_all(data_dir / "leaderboard", ignored);
        fs::remove_all(data_dir / "replays" / "online", ignored);
        wizard.show_page(setup::Page::online);
        int w = 0, h = 0;
        // board_request stops being valid when the wizard has collected the result, which happens
        // while frames are drawn. The wait is 400 rounds with 20 ms of delay each, at least 8
        // seconds. A load still running after that ends the loop silently, and the caller's ASSERT
        // on board_error notices it.
        for (int i = 0; i < 400 && wizard.board_request.valid(); i++) {
            frames(wizard, w, h);
            SDL_Delay(20);
        }
    }
};

// Counts without overlap, as the search goes on behind each find: "aa" occurs twice in "aaaa", not
// three times. part must not be empty, since its length is the step forward.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        n++;
    return n;
}

TEST_F(SetupWindow, the_data_folder_is_sdls_preference_folder) {
    // The last, empty component makes the expected path end in a separator, as SDL's preference
    // folder does. Paths compare by their components, so without it the two would differ.
    EXPECT_EQ(paths.data_dir, data_home / "Ostrel Quindle" / "Rarazede" / "");
    EXPECT_TRUE(fs::is_directory(paths.data_dir));
    EXPECT_EQ(paths.game_program.filename(), "OstrelQuindle");
}

TEST_F(SetupWindow, an_empty_data_folder_opens_on_files_with_only_three_tabs) {
    setup::Wizard wizard(display.window, paths);
    // The title font belongs to the shared display and is handed to each Wizard whose pixels are
    // compared with a stored picture. Tests that look at fields or text can mostly do without it.
    wizard.title_font = display.title_font;
    EXPECT_EQ(wizard.page, setup::Page::files);
    int w = 0, h = 0;
    std::vector<u32> pixels = frames(wizard, w, h);
    // The size is checked first and fatally: the picture comparison reads w * h pixels, and after
    // a failed read-back the vector is empty.
    ASSERT_EQ(w, 680);
    ASSERT_EQ(h, 520);
    golden::expect_matches("setup/window", "empty_data_folder", pixels.data(), w, h, 8);
    EXPECT_FALSE(fs::exists(paths.data_dir / "settings.ini")) << "looking writes nothing";
}

// A start clears the data folder of what killed saves left there, and of
// nothing of the player's that only looks like it.
TEST_F(SetupWindow, a_start_removes_killed_saves_and_none_of_the_players_files) {
    // Names that end like a leftover of a save but are not the name a save of settings.ini uses.
    // Each holds "mine", so the test also notices a file that was emptied or rewritten, not just
    // one that is missing.
    const char* players[] = {"settings.ini.new", "notes.txt.new", "letter.new", ".hidden.new"};
    for (const char* name : players) std::ofstream(paths.data_dir / name) << "mine";
    // The name comes from file_temporary, the function that names a save's temporary file, so the
    // test follows that naming instead of repeating it.
    const fs::path killed = path_from_utf8(file_temporary(path_to_utf8(paths.data_dir / "settings.ini")));
    std::ofstream(killed) << "a killed save";
    { setup::Wizard wizard(display.window, paths); }
    EXPECT_FALSE(fs::exists(killed));
    for (const char* name : players) {
        std::ifstream in(paths.data_dir / name);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine") << name;
        fs::remove(paths.data_dir / name);
    }
}

TEST_F(SetupWindow, the_picture_page_shows_every_row_with_both_editions) {
    setup::Wizard wizard(display.window, paths);
    wizard.title_font = display.title_font;
    // Set by hand in place of installed games: the page is drawn from these two fields, and no
    // game file is needed.
    wizard.saturn_installed = wizard.arcade_installed = true;
    wizard.show_page(setup::Page::picture);
    int w = 0, h = 0;
    std::vector<u32> pixels = frames(wizard, w, h);
    ASSERT_EQ(w, 680);
    golden::expect_matches("setup/window", "picture_page", pixels.data(), w, h, 8);
}

TEST_F(SetupWindow, a_running_job_shows_its_phase_its_counts_and_its_source) {
    using game_download::Media;
    // The sizes in the table are bytes, and the wizard shows whole MiB: 300 * MiB must appear as
    // 300.
    constexpr uint64_t MiB = 1048576;
    struct Case {
        const char* what;
        Media media;
        int phase, attempt;
        uint64_t fetched, size; // the download's bytes
        int step;
        uint64_t done, total; // the job's bytes
        bool cancel, quick;
        int quick_step;
        const char* title;
        const char* percent; // "" for a moving bar without one
        const char* details; // "" for no line
        const char* button;
    };
    // The expected texts follow from the numbers. One of 4 MiB is 25%, and attempt 3 is "Backup
    // 2", since the first attempt is no backup. Step 2 of 3 files is 66%, rounded down from 66.7.
    // 900 of 600 MiB is held to 600 and 100%. While stopping, the fetched 5 of 700 MiB show
    // neither a percentage nor a count.
    const Case cases[] = {
        {"a download before its first byte", Media::saturn, 1, 1, 0, 700 * MiB, 0, 0, 0, false, false, 0,
         "Connecting \xC2\xB7 Saturn", "", "0 / 700 MiB", "Cancel"},
        {"a download from its second backup", Media::arcade, 1, 3, MiB, 4 * MiB, 0, 0, 0, false, false, 0,
         "Downloading ST-V Arcade", "25%", "1 / 4 MiB \xC2\xB7 Backup 2", "Cancel"},
        {"the quick install's second item", Media::saturn, 2, 1, 0, 0, 0, 300 * MiB, 600 * MiB, false, true,
         2, "Verifying Saturn", "50%", "Item 2 of 2 \xC2\xB7 300 / 600 MiB", "Pause download"},
        {"an arcade import counts files", Media::arcade, 0, 1, 0, 0, 2, 0, 0, false, false, 0,
         "Installing ST-V Arcade", "66%", "2 / 3 files", "Cancel"},
        {"more than the total shows the total", Media::saturn, 4, 1, 0, 0, 0, 900 * MiB, 600 * MiB, false,
         false, 0, "Installing Saturn", "100%", "600 / 600 MiB", "Cancel"},
        {"stopping", Media::saturn, 1, 2, 5 * MiB, 700 * MiB, 0, 0, 0, true, false, 0, "Stopping Saturn", "",
         "Backup 1", "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setup::Wizard wizard(display.window, paths);
        wizard.arcade_installed = true; // so the quick install has one item left
        wizard.show_page(setup::Page::files);
        // A promise without a value makes a future that is valid but not ready, which the wizard
        // takes for a running job. No thread or download is involved, so the counts stay as the
        // table sets them.
        std::promise<std::string> never;
        wizard.job = never.get_future();
        wizard.job_media = c.media;
        // The download's own phase, attempt and bytes are in download_status, and the later work's
        // steps and bytes in progress. Both are filled for each case, so the text also shows which
        // of them the page goes by.
        wizard.download_status->phase = c.phase;
        wizard.download_status->attempt = c.attempt;
        wizard.download_status->done = c.fetched;
        wizard.download_status->total = c.size;
        wizard.progress->step = c.step;
        wizard.progress->done = c.done;
        wizard.progress->total = c.total;
        wizard.progress->cancel = c.cancel;
        wizard.quick_install = c.quick;
        wizard.quick_step = c.quick_step;
        const std::string text = frame_text(wizard);
        EXPECT_NE(text.find(c.title), std::string::npos) << text;
        if (*c.percent) {
            EXPECT_NE(text.find(c.percent), std::string::npos) << text;
        } else {
            // A moving bar must show no percentage at all, so the sign itself is looked for rather
            // than one number.
            EXPECT_EQ(text.find('%'), std::string::npos) << text;
        }
        EXPECT_NE(text.find(c.details), std::string::npos) << text;
        // Byte counts appear exactly when the expected details have them. This catches a stray "0
        // / 0 MiB" beside "2 / 3 files" or beside "Backup 1", which the search for the details
        // alone would let pass.
        EXPECT_EQ(text.find("MiB") != std::string::npos,
                  std::string(c.details).find("MiB") != std::string::npos)
            << text;
        // ImGui's log writes a button as its label between brackets, so "[ Cancel ]" is found for
        // a button and not for the same word in a sentence.
        EXPECT_NE(text.find(std::string("[ ") + c.button + " ]"), std::string::npos) << text;
        EXPECT_EQ(text.find("Download both editions"), std::string::npos) << "nothing else while a job runs";
        // never is destroyed before wizard. Left without a value it would put a broken promise
        // into the job the wizard still holds, where this leaves a finished one.
        never.set_value("");
    }
}

TEST_F(SetupWindow, the_interface_font_has_the_letters_of_the_players_folder_names) {
    const fs::path shipped = fs::path(SETUP_PROGRAM).parent_path() / "Inter-Regular.ttf";
    ASSERT_TRUE(fs::is_regular_file(shipped)) << "the build places the whole face beside the setup program";
    // A path at which no file exists, standing for a face that cannot be loaded.
    const fs::path missing = data_home / "no-such-font.ttf";
    struct Case {
        const char* what;
        fs::path ui_font;
        std::vector<fs::path> fallbacks;
        ImWchar letter;
        bool covered;
    };
    // 0x00F6 is ö and 0x00DC is Ü. The rows build on each other: the program's own cut has J but
    // lacks ö, so in the row after that an ö can only have come from the fallback. The last row
    // puts a missing file first, to show that the list is followed past it.
    const Case cases[] = {
        {"the shipped face", shipped, {}, 0x00F6, true},
        {"the shipped face", shipped, {}, 0x00DC, true},
        {"the program's own cut", missing, {}, 'J', true},
        {"the program's own cut", missing, {}, 0x00F6, false},
        {"a fallback for what the cut lacks", missing, {shipped}, 0x00F6, true},
        {"a fallback that cannot load is passed over", missing, {missing, shipped}, 0x00DC, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new atlas for each case, so that no glyph of an earlier font is found and the count of
        // fonts starts at zero.
        ImFontAtlas atlas;
        ImFont* font = setup::add_ui_font(atlas, c.ui_font, c.fallbacks);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->IsGlyphInFont(c.letter), c.covered) << int(c.letter);
        EXPECT_EQ(atlas.Fonts.Size, 1) << "fallbacks are merged into the one font";
    }
}

// Escape pressed or let go, as SDL reports it.
void push_escape(SDL_Window* window, bool down) {
    SDL_Event key{};
    key.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
    // ImGui's SDL backend ignores key events whose window is not its own, so the event has to
    // carry this window's number.
    key.key.windowID = SDL_GetWindowID(window);
    key.key.key = SDLK_ESCAPE;
    key.key.scancode = SDL_SCANCODE_ESCAPE;
    key.key.down = down;
    // The event is only queued here. It takes effect when the next frames() call polls it.
    SDL_PushEvent(&key);
}

// Pixels of the error line's orange, where the window shows it: its text's
// cores, whatever the smoothing of their edges.
size_t error_pixels(const std::vector<u32>& pixels) {
    // p is 0xRRGGBB, as frames() returns it. 0xF0B080 counts: red 240 is at least 208, green 176
    // lies between 144 and 200, blue 128 is at most 168, and red exceeds green by more than 40.
    // White fails on its green of 255, and grey on the distance between red and green. An empty
    // vector gives 0.
    return size_t(std::count_if(pixels.begin(), pixels.end(), [](u32 p) {
        const u32 r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return r >= 0xD0 && g >= 0x90 && g <= 0xC8 && b <= 0xA8 && r > g + 40;
    }));
}

TEST_F(SetupWindow, a_refused_page_change_scrolls_its_reason_into_view) {
    const fs::path settings = paths.data_dir / "settings.ini";
    // Another writer's temporary file: the save is refused.
    HeldTemporary busy(file_temporary(settings.string()));
    {
        setup::Wizard wizard(display.window, paths);
        wizard.saturn_installed = wizard.arcade_installed = true;
        wizard.show_page(setup::Page::picture);
        int w = 0, h = 0;
        // The page shows none of this orange before the press, so what is counted later comes from
        // the error line.
        EXPECT_EQ(error_pixels(frames(wizard, w, h)), 0u);
        for (bool down : {true, false})
            push_escape(display.window, down);
        std::vector<u32> pixels;
        // pixels starts empty, which counts as 0, so the first round is always drawn. It handles
        // the queued Escape, and further rounds give the page time to scroll, up to 10 rounds of 4
        // frames.
        for (int i = 0; i < 10 && error_pixels(pixels) == 0; i++)
            pixels = frames(wizard, w, h);
        EXPECT_EQ(wizard.page, setup::Page::picture) << "the page stays";
        EXPECT_EQ(wizard.error,
                  "Could not update your settings. Close any other copy of the game and try again.");
        // More than a few pixels are asked for, so that a line just touching the visible edge does
        // not pass for a shown one.
        EXPECT_GT(error_pixels(pixels), 20u) << "the reason shows in the window";
    }
    busy.let_go();
    std::error_code ignored;
    fs::remove(settings, ignored);
}

TEST_F(SetupWindow, the_play_page_with_only_the_arcade_edition) {
    setup::Wizard wizard(display.window, paths);
    wizard.title_font = display.title_font;
    wizard.arcade_installed = true;
    wizard.show_page(setup::Page::play);
    int w = 0, h = 0;
    std::vector<u32> pixels = frames(wizard, w, h);
    ASSERT_EQ(w, 680);
    golden::expect_matches("setup/window", "play_page_arcade_only", pixels.data(), w, h, 8);
}

TEST_F(SetupWindow, escape_goes_back_only_when_nothing_runs_and_a_game_is_installed) {
    struct Case {
        const char* what;
        bool installed;
        bool job_running;
        setup::Page from, to;
    } cases[] = {
        {"from Files to Play", true, false, setup::Page::files, setup::Page::play},
        {"from the high scores to Replays", true, false, setup::Page::online, setup::Page::replays},
        {"Play stays", true, false, setup::Page::play, setup::Page::play},
        {"Controls takes Escape as its own way back", true, false, setup::Page::controls, setup::Page::play},
        {"not while a job runs", true, true, setup::Page::files, setup::Page::files},
        {"nowhere to go back to", false, false, setup::Page::experimental, setup::Page::experimental},
    };
    for (const Case& c : cases) {
        setup::Wizard wizard(display.window, paths);
        wizard.saturn_installed = c.installed;
        std::promise<std::string> never;
        // The unset promise again stands for a running job; without it wizard.job is not valid and
        // nothing runs.
        if (c.job_running) wizard.job = never.get_future();
        wizard.show_page(c.from);
        int w = 0, h = 0;
        // The page is drawn once before the key arrives, as it is when a player presses it.
        frames(wizard, w, h);
        // The press and the release each get frames of their own, so a page that acted on both
        // would go back twice and miss the expected one.
        for (bool down : {true, false}) {
            push_escape(display.window, down);
            frames(wizard, w, h);
        }
        // Compared as int, so that a failure prints the two page numbers.
        EXPECT_EQ(int(wizard.page), int(c.to)) << c.what;
        if (c.job_running) {
            // The job is finished and its result taken while the promise still exists. After get()
            // the future is no longer valid, and the wizard is destroyed with no job at all.
            never.set_value("");
            wizard.job.get();
        }
    }
}

// A click at a point of the window, as SDL reports it.
void click(SDL_Window* window, float x, float y) {
    SDL_Event move{};
    // The motion goes first, since ImGui applies a press at the position it last heard of. The
    // press and release are queued together: by default ImGui spreads them over successive frames,
    // so the four frames of one frames() call see both.
    move.type = SDL_EVENT_MOUSE_MOTION;
    move.motion.windowID = SDL_GetWindowID(window);
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
    for (bool down : {true, false}) {
        SDL_Event press{};
        press.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
        press.button.windowID = SDL_GetWindowID(window);
        press.button.button = SDL_BUTTON_LEFT;
        press.button.down = down;
        press.button.x = x;
        press.button.y = y;
        SDL_PushEvent(&press);
    }
}

TEST_F(SetupWindow, toggling_an_online_switch_withdraws_the_shared_score_even_when_the_save_fails) {
    struct Case {
        const char* what;
        bool save_fails;
        // The switch starts as false in the file, so "true" afterwards means that the click was
        // saved and "false" that the file was left as it was.
        const char* leaderboards; // in the file afterwards
    } cases[] = {{"saved", false, "true"}, {"not saved", true, "false"}};
    for (const Case& c : cases) {
        std::ofstream(paths.data_dir / "settings.ini") << "[online]\nleaderboards = false\n";
        // Empty in the first case. In the second it holds the temporary file a save of
        // settings.ini needs, which makes the save fail.
        std::optional<HeldTemporary> busy;
        if (c.save_fails) busy.emplace(file_temporary((paths.data_dir / "settings.ini").string()));
        {
            setup::Wizard wizard(display.window, paths);
            wizard.show_page(setup::Page::experimental);
            wizard.share_score = true;
            int w = 0, h = 0;
            frames(wizard, w, h);
            // The "Show in game" box, where the page's picture has it.
            click(display.window, 52, 149);
            frames(wizard, w, h);
            EXPECT_FALSE(wizard.share_score) << c.what;
            // A new Preferences reads the file from disk. The wizard's own copy could not tell a
            // saved change from one that was refused.
            EXPECT_EQ(setup::Preferences(paths.data_dir / "settings.ini").get("online", "leaderboards", ""),
                      c.leaderboards)
                << c.what;
            // An error is shown exactly when the save failed.
            EXPECT_EQ(wizard.error.empty(), !c.save_fails) << c.what;
        }
        if (busy) busy->let_go();
        std::error_code ignored;
        fs::remove(paths.data_dir / "settings.ini", ignored);
    }
}

TEST_F(SetupWindow, the_test_sound_restarts_and_asks_for_volume_at_zero) {
    setup::Wizard wizard(display.window, paths);
    struct Case {
        int volume;
        const char* status;
    } cases[] = {{85, "Playing test sound."},
                 {0, "Turn up the volume to hear the test."},
                 {100, "Playing test sound."}};
    for (const Case& c : cases) {
        wizard.volume = c.volume;
        // Pressed twice for each volume, on one Wizard for all cases, so a tone is still queued
        // when the next press comes.
        wizard.test_audio();
        wizard.test_audio();
        EXPECT_EQ(wizard.status, c.status) << c.volume;
        ASSERT_NE(wizard.test_stream, nullptr);
        // The queue is counted in bytes. The limit is an upper bound, not an exact value, because
        // the device may have taken some of the tone already.
        EXPECT_LE(SDL_GetAudioStreamQueued(wizard.test_stream), 52920)
            << "a second press replaces the first tone";
        // The percentage becomes the stream's gain: 85 gives 0.85. At 0 the stream is still made,
        // with a gain of 0, and the status asks for more volume instead.
        EXPECT_FLOAT_EQ(SDL_GetAudioStreamGain(wizard.test_stream), float(c.volume) / 100.0f);
    }
}

TEST_F(SetupWindow, a_gamepad_is_opened_once_and_forgotten_when_unplugged) {
    SDL_VirtualJoystickDesc desc;
    // Clears the whole structure and sets its version, so it has to come before the fields are
    // filled in.
    SDL_INIT_INTERFACE(&desc);
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = 6;
    desc.nbuttons = 15;
    desc.name = "Test pad";
    // Attached before the Wizard is made, so that the pad is found at its start and not through an
    // event.
    SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
    ASSERT_NE(id, 0u) << SDL_GetError();
    {
        setup::Wizard wizard(display.window, paths);
        EXPECT_EQ(wizard.gamepads.count(id), 1u) << "pads present at start are opened";
        SDL_Event added{};
        added.type = SDL_EVENT_GAMEPAD_ADDED;
        added.gdevice.which = id;
        // The pad is announced and opened again although it is already open, as SDL may report a
        // pad that was present at the start. Pads are kept by their id, so the count stays at 1.
        wizard.handle_event(added);
        wizard.open_controller(id);
        EXPECT_EQ(wizard.gamepads.size(), 1u);
        SDL_Event removed{};
        removed.type = SDL_EVENT_GAMEPAD_REMOVED;
        removed.gdevice.which = id;
        wizard.handle_event(removed);
        EXPECT_TRUE(wizard.gamepads.empty());
        // A second removal finds no such pad and must pass without harm. There is nothing to
        // compare: reaching the next line is the test.
        wizard.handle_event(removed);
    }
    SDL_DetachVirtualJoystick(id);
}

TEST_F(SetupWindow, switches_of_the_experimental_page_follow_the_file) {
    // Score uploads on, replay uploads absent: shown ticked and disabled.
    std::ofstream(paths.data_dir / "settings.ini") << "[online]\nscore_uploads = true\nleaderboards = TRUE\n";
    {
        setup::Wizard wizard(display.window, paths);
        wizard.title_font = display.title_font;
        wizard.show_page(setup::Page::experimental);
        int w = 0, h = 0;
        std::vector<u32> pixels = frames(wizard, w, h);
        ASSERT_EQ(w, 680);
        // The file spells one value TRUE in capitals, so the picture also fixes how the page shows
        // that spelling.
        golden::expect_matches("setup/window", "experimental_page", pixels.data(), w, h, 8);
    }
    fs::remove(paths.data_dir / "settings.ini");
}

// The program's exit code, with what it wrote on stderr when asked for.
int run_program(const std::vector<std::string>& args, std::string* err = nullptr,
                std::string* out = nullptr) {
    std::vector<char*> argv;
    std::string program = SETUP_PROGRAM;
    argv.push_back(program.data());
    // posix_spawn takes pointers to writable characters, so the arguments are copied. The pointers
    // are collected when the vector is complete, since growing it could move its strings, and both
    // program and copies have to outlive the call.
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The process number keeps the files of two test processes running at once apart. Files are
    // used rather than pipes, so the program can write any amount while this function just waits
    // for its end.
    fs::path err_file = fs::temp_directory_path() / ("setup-stderr-" + std::to_string(getpid()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    fs::path out_file = fs::temp_directory_path() / ("setup-stdout-" + std::to_string(getpid()));
    if (err)
        posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out)
        posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    // The program gets this process's environment as it is now, so what a fixture sets or unsets
    // before the call decides which display it sees.
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // Waits without a limit, so this is for runs in which the program ends by itself.
    waitpid(pid, &status, 0);
    if (err) {
        std::ifstream in(err_file);
        *err = std::string(std::istreambuf_iterator<char>(in), {});
        fs::remove(err_file);
    }
    if (out) {
        std::ifstream in(out_file);
        *out = std::string(std::istreambuf_iterator<char>(in), {});
        fs::remove(out_file);
    }
    // -1 stands for a program killed by a signal as well as for one that could not be started.
    // Neither can be mistaken for an exit status, which lies between 0 and 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A termination signal, or the hang-up of a closed terminal or an ending
// session, is a quit: the program ends in order, with 0.
TEST_F(SetupWindow, the_program_opens_its_window_and_ends_with_0_when_asked_to_close) {
    std::string program = SETUP_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    default_stop_signals(attributes);
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        pid_t pid;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv, environ), 0);
        // Either signal becomes a quit request once SDL's handler is in.
        int status = 0;
        bool ended = false;
        // A signal sent before the handler is in would kill the program, and WIFEXITED would fail
        // below. The wait watches for SIGTERM's handler in the round that sends SIGHUP too. It
        // also ends when the program has ended early, and then no signal is sent, because a
        // collected process number may already belong to another process.
        ASSERT_TRUE(wait_until([&] {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            return ended || catches_signal(pid, SIGTERM);
        }));
        if (!ended) {
            kill(pid, signal);
            waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(WIFEXITED(status)) << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "");
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    posix_spawnattr_destroy(&attributes);
    // Its window took the keyboard focus from the suite's, and the server,
    // with no window manager to hand it back, left it on no window at all:
    // the later tests press keys into the suite's window. Shown again, it
    // takes the focus, as the setup's own window does after a game.
    SDL_HideWindow(display.window);
    SDL_ShowWindow(display.window);
    // The focus comes from the server, and SDL's window flags follow it only when events are
    // pumped. The limit is 100 rounds of 10 ms, about a second.
    for (int i = 0; i < 100 && !(SDL_GetWindowFlags(display.window) & SDL_WINDOW_INPUT_FOCUS); i++) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    EXPECT_TRUE(SDL_GetWindowFlags(display.window) & SDL_WINDOW_INPUT_FOCUS);
}

// A second setup on the same data folder says so and ends before it opens a
// window, touching none of the first one's moves. Without a display its
// message box cannot wait for a click.
TEST_F(SetupWindow, a_second_setup_on_one_data_folder_says_so_in_one_line) {
    // The test process plays the first setup by holding the lock file itself, so just one program
    // has to be started.
    const FileLock first(path_to_utf8(paths.data_dir / "setup.lock"), 0);
    ASSERT_TRUE(first.held()) << first.why();
    std::vector<std::string> variables;
    // A filtered copy of the environment, so that the suite's own display variables stay set for
    // the tests that follow.
    for (char** v = environ; *v; v++) {
        const std::string_view variable(*v);
        // rfind with position 0 matches at the very start alone. "WAYLAND_DISPLAY=:1" does contain
        // "DISPLAY=" but does not begin with it, so both names have to be tested.
        if (variable.rfind("DISPLAY=", 0) != 0 && variable.rfind("WAYLAND_DISPLAY=", 0) != 0)
            variables.emplace_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = SETUP_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    const fs::path err_file = fs::temp_directory_path() / ("setup-second-" + std::to_string(getpid()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::ifstream in(err_file);
    const std::string err(std::istreambuf_iterator<char>(in), {});
    fs::remove(err_file);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // data_dir ends in a separator and so has no file name. Its parent_path is the same folder
    // without the separator, which is how the message writes it: "a/b/" becomes "a/b".
    const fs::path data = paths.data_dir.has_filename() ? paths.data_dir : paths.data_dir.parent_path();
    // Searched for rather than compared whole, since other lines may stand beside it when the
    // message box finds no display.
    EXPECT_NE(err.find("Setup is already running for " + path_to_utf8(data) + ".\n"), std::string::npos)
        << err;
}

TEST_F(SetupWindow, the_high_scores_fall_back_to_the_saved_page_and_keep_rows_on_a_failed_refresh) {
    const std::string unreachable = "Could not reach the replay server. Please try again.";
    const fs::path saved = paths.data_dir / "leaderboard" / "1.scores";
    // The saved copy of page 1: a heading line and one row with tabs between its fields. The
    // expectations below, one run and a further page, come from this file, as the load itself
    // fails.
    fs::create_directories(saved.parent_path());
    std::ofstream(saved, std::ios::binary) << "OQS3\t1\n"
                                           << "0123456789abcdef0123456789abcdef\tACE\t1,234,500\tStage 4\n";
    setup::Wizard wizard(display.window, paths);
    wizard.title_font = display.title_font;
    // Frames until the page load has been collected.
    auto settle_board = [&](setup::Wizard& shown) {
        int w = 0, h = 0;
        // Bounded like show_scores_offline, at least 8 seconds. The caller's checks after it
        // notice a load that never finished.
        for (int i = 0; i < 400 && shown.board_request.valid(); i++) {
            frames(shown, w, h);
            SDL_Delay(20);
        }
    };
    wizard.show_page(setup::Page::online);
    ASSERT_TRUE(wizard.board_request.valid()) << "entering the page loads page 1";
    settle_board(wizard);
    ASSERT_TRUE(wizard.board.has_value());
    EXPECT_EQ(wizard.board->runs.size(), 1u);
    EXPECT_TRUE(wizard.board->has_next);
    // Falling back to the saved page counts as a success with a remark: the reason goes into the
    // board's notice, and board_error stays empty.
    EXPECT_EQ(wizard.board->notice, unreachable + " Showing saved scores.");
    EXPECT_EQ(wizard.board_error, "");

    wizard.show_page(setup::Page::replays);
    wizard.show_page(setup::Page::online);
    EXPECT_FALSE(wizard.board_request.valid()) << "a page shown before is not loaded again";

    // Now there is no saved page either. Page 1 is asked for again while its rows are still in
    // memory, so these are kept and the reason goes into board_error instead of a notice.
    fs::remove_all(saved.parent_path());
    wizard.request_board(1);
    settle_board(wizard);
    ASSERT_TRUE(wizard.board.has_value()) << "the rows stay";
    EXPECT_EQ(wizard.board_error, unreachable + " Showing previous scores.");

    wizard.request_board(2);
    // Checked before the load can end: the rows of page 1 are dropped at the moment page 2 is
    // asked for. With nothing saved for page 2, none come back.
    EXPECT_FALSE(wizard.board.has_value()) << "no rows of another page under a new number";
    settle_board(wizard);
    EXPECT_FALSE(wizard.board.has_value());
    EXPECT_EQ(wizard.board_error, unreachable);
    // The page number moves on although the load failed, so the error belongs to page 2.
    EXPECT_EQ(wizard.board_page, 2u);
}

TEST_F(SetupWindow, a_watch_that_fails_for_the_reason_the_scores_did_shows_that_reason_once) {
    const std::string unreachable = "Could not reach the replay server. Please try again.";
    setup::Wizard wizard(display.window, paths);
    wizard.saturn_installed = true;
    show_scores_offline(wizard, paths.data_dir);
    ASSERT_EQ(wizard.board_error, unreachable);
    EXPECT_EQ(occurrences(frame_text(wizard), unreachable), 1u);

    std::promise<setup::ReplayTransfer> watched;
    // The value is set before the wizard gets the future, so the next frame_text finds it ready
    // and collects it. The second field is the reason that ends up in wizard.error.
    watched.set_value({"", unreachable, "", ""});
    wizard.replay_transfer = watched.get_future();
    const std::string text = frame_text(wizard);
    EXPECT_EQ(wizard.error, unreachable);
    // Both board_error and error hold this sentence now, and the page has to print it once.
    EXPECT_EQ(occurrences(text, unreachable), 1u) << text;

    // A promise can be given a value once, so the second transfer needs a new one.
    watched = {};
    watched.set_value({"", "Invalid online replay ID.", "", ""});
    wizard.replay_transfer = watched.get_future();
    const std::string other = frame_text(wizard);
    EXPECT_EQ(occurrences(other, unreachable), 1u) << "another reason leaves the scores' own line";
    EXPECT_EQ(occurrences(other, "Invalid online replay ID."), 1u);
}

TEST_F(SetupWindow, watching_the_sample_offline_says_that_it_could_not_be_watched_and_why) {
    const std::string unreachable = "Could not reach the replay server. Please try again.";
    setup::Wizard wizard(display.window, paths);
    wizard.arcade_installed = true;
    show_scores_offline(wizard, paths.data_dir);
    ASSERT_EQ(wizard.board_error, unreachable);
    const std::string before = frame_text(wizard);

    wizard.watch_online_run(setup::sample_run);
    // frame_text is called for its effect: drawing a frame is what collects the finished transfer.
    for (int i = 0; i < 400 && wizard.replay_transfer.valid(); i++) {
        frame_text(wizard);
        SDL_Delay(20);
    }
    const std::string after = frame_text(wizard);
    const std::string said = "Could not watch Stage 1 sample. " + unreachable;
    EXPECT_EQ(wizard.error, said);
    EXPECT_EQ(occurrences(after, said), 1u) << after;
    // The sentence in said contains the reason already. A count of 1 therefore means that the
    // scores' own line with the same reason is no longer drawn beside it.
    EXPECT_EQ(occurrences(after, unreachable), 1u) << "the reason once, with what it stopped\n" << after;
    EXPECT_NE(after, before) << "the click shows";
}

// The pointer in the window's empty corner, where it highlights nothing
// whatever an earlier test clicked.
void park_mouse(SDL_Window* window) {
    // The warp moves the pointer on the server, whose report arrives some time later. The motion
    // pushed below tells ImGui the same position with the next poll, so the first frame is already
    // drawn without a highlight.
    SDL_WarpMouseInWindow(window, 2, 2);
    SDL_Event move{};
    move.type = SDL_EVENT_MOUSE_MOTION;
    move.motion.windowID = SDL_GetWindowID(window);
    move.motion.x = 2;
    move.motion.y = 2;
    SDL_PushEvent(&move);
}

TEST_F(SetupWindow, the_controls_page_with_both_editions_and_start_selected) {
    park_mouse(display.window);
    setup::Wizard wizard(display.window, paths);
    wizard.title_font = display.title_font;
    wizard.saturn_installed = wizard.arcade_installed = true;
    wizard.show_page(setup::Page::controls);
    int w = 0, h = 0;
    std::vector<u32> pixels = frames(wizard, w, h);
    golden::expect_matches("setup/window", "controls_page", pixels.data(), w, h, 8);
    // Entering the page selects the first row, which the picture shows as Start.
    EXPECT_EQ(wizard.control_row, 0);
}

TEST_F(SetupWindow, the_replays_page_with_both_editions_and_one_replay) {
    park_mouse(display.window);
    const fs::path folder = paths.data_dir / "replays" / "2024-03-09 21.07.45 ST-V";
    fs::create_directories(folder);
    ostrel_replay::Tape tape;
    tape.arcade = true;
    tape.duration = 60;
    // The page lists what it finds below the replays folder, so a real file is written, with a
    // folder and a file of the same name.
    ostrel_replay::write(folder / "2024-03-09 21.07.45 ST-V.oqr", tape);
    std::ofstream(paths.data_dir / "settings.ini")
        << "[online]\nreplay_uploads = true\nscore_uploads = true\n";
    {
        setup::Wizard wizard(display.window, paths);
        wizard.title_font = display.title_font;
        wizard.saturn_installed = wizard.arcade_installed = true;
        wizard.show_page(setup::Page::replays);
        wizard.share_score = true;
        int w = 0, h = 0;
        std::vector<u32> pixels = frames(wizard, w, h);
        golden::expect_matches("setup/window", "replays_page", pixels.data(), w, h, 8);
        // The one replay there is becomes selected without a click.
        EXPECT_EQ(wizard.selected_replay, (folder / "2024-03-09 21.07.45 ST-V.oqr").string());
        EXPECT_FALSE(wizard.default_pilot.empty()) << "a pilot name was made up";
        // The made-up name has to be in the preferences as well, or the next start would make up
        // another.
        EXPECT_EQ(wizard.preferences.get("replays", "pilot", ""), wizard.default_pilot) << "and remembered";
    }
    std::error_code ignored;
    // Removed after the Wizard's block has ended, so that later tests find a data folder without
    // replays or switches.
    fs::remove_all(paths.data_dir / "replays", ignored);
    fs::remove(paths.data_dir / "settings.ini", ignored);
}

TEST_F(SetupWindow, the_high_scores_page_numbers_its_rows_by_page) {
    park_mouse(display.window);
    setup::Wizard wizard(display.window, paths);
    wizard.title_font = display.title_font;
    wizard.saturn_installed = true;
    wizard.board_page = 3;
    setup::ReplayBoard board;
    board.runs = {{"0123456789abcdef0123456789abcdef", "ACE", "1,234,500", "ST-V Arcade \xC2\xB7 Stage 4"},
                  {"fedcba9876543210fedcba9876543210", "Bee", "980,000", "Saturn \xC2\xB7 All clear"}};
    board.has_next = true;
    // The board is put in before the page is shown. Entering the page loads nothing when a board
    // is already there, so these rows are drawn and no request to a server begins.
    wizard.board = board;
    wizard.show_page(setup::Page::online);
    EXPECT_FALSE(wizard.board_request.valid());
    int w = 0, h = 0;
    std::vector<u32> pixels = frames(wizard, w, h);
    golden::expect_matches("setup/window", "high_scores_page_3", pixels.data(), w, h, 8);
}

TEST_F(SetupWindow, presses_on_the_controls_page_become_bindings_except_the_windows_own_keys) {
    struct Case {
        const char* what;
        SDL_Scancode key;
        SDL_Keymod mod;
        setup::Page page;
        int row;
        const char* status;
        const char* start; // [keyboard] start afterwards, "" for unchanged
    } cases[] = {
        {"Return is a key like any other", SDL_SCANCODE_RETURN, SDL_KMOD_NONE, setup::Page::controls, 1, "",
         ""},
        {"Alt+Return is the game's", SDL_SCANCODE_RETURN, SDL_KMOD_LALT, setup::Page::controls, 0,
         "Game shortcut. Try another key.", ""},
        {"F11 is the game's", SDL_SCANCODE_F11, SDL_KMOD_NONE, setup::Page::controls, 0,
         "Game shortcut. Try another key.", ""},
        {"K binds", SDL_SCANCODE_K, SDL_KMOD_NONE, setup::Page::controls, 1, "", "K"},
        {"Escape leaves without binding", SDL_SCANCODE_ESCAPE, SDL_KMOD_NONE, setup::Page::play, -1, "", ""},
    };
    const fs::path settings = paths.data_dir / "settings.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // Each case starts without a settings file. Otherwise the K bound in one case would still
        // be there in the next, which expects an empty value.
        fs::remove(settings, ignored);
        setup::Wizard wizard(display.window, paths);
        wizard.saturn_installed = true;
        wizard.show_page(setup::Page::controls);
        int w = 0, h = 0;
        frames(wizard, w, h);
        SDL_Event key{};
        key.type = SDL_EVENT_KEY_DOWN;
        key.key.windowID = SDL_GetWindowID(display.window);
        key.key.scancode = c.key;
        key.key.mod = c.mod;
        key.key.down = true;
        // Handed to the wizard directly, past SDL's queue and ImGui, so the outcome depends on
        // this one event and no further frame is needed.
        wizard.handle_event(key);
        EXPECT_EQ(int(wizard.page), int(c.page));
        EXPECT_EQ(wizard.control_row, c.row);
        EXPECT_EQ(wizard.status, c.status);
        EXPECT_EQ(wizard.preferences.get("keyboard", "start", ""), c.start);
    }
    std::error_code ignored;
    fs::remove(settings, ignored);
}

// Without a display at all: a program that tried to open a window would end
// with 1. Its data folder, with its lock, is the test's own.
class SetupProgram : public testing::Test {
  protected:
    OwnHomes homes;
    void SetUp() override {
        // Runs before each test. The variables are taken out of this process, since the programs
        // started from it inherit its environment.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEO_DRIVER"}) {
            const char* value = getenv(name);
            // Copied into a string before unsetenv, after which the pointer from getenv may no
            // longer be used. A variable that is set but empty is kept too; one that is not set is
            // left out and so stays unset afterwards.
            if (value) saved_.emplace_back(name, value);
            unsetenv(name);
        }
    }
    void TearDown() override {
        // A test may have set this variable although it was not set at the start, and then saved_
        // has no entry that would overwrite it.
        unsetenv("SDL_VIDEO_DRIVER");
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(SetupProgram, help_is_answered_on_stdout_and_any_other_argument_is_named_before_a_window_opens) {
    const std::string usage = "usage: setup [--help]\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out_start, err_start;
    };
    // The argument named is the first one the program does not take: b after a valid --help, but a
    // when both are wrong. An empty argument counts as one too, which leaves two spaces in its
    // message. These end with 2, while a window that cannot open ends with 1.
    const Case cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-"}, 2, "", "setup: - is not an option it takes.\n" + usage},
        {{"settings.ini"}, 2, "", "setup: settings.ini is not an option it takes.\n" + usage},
        {{""}, 2, "", "setup:  is not an option it takes.\n" + usage},
        {{"--help", "b"}, 2, "", "setup: b is not an option it takes.\n" + usage},
        {{"a", "b"}, 2, "", "setup: a is not an option it takes.\n" + usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::string err, out;
        EXPECT_EQ(run_program(c.args, &err, &out), c.status);
        // rfind at position 0 asks whether the text starts with the expected one. An empty
        // expectation matches any text, which is why the two checks below ask separately for no
        // output at all.
        EXPECT_EQ(out.rfind(c.out_start, 0), 0u) << out;
        EXPECT_EQ(err.rfind(c.err_start, 0), 0u) << err;
        if (c.out_start.empty()) {
            EXPECT_EQ(out, "");
        }
        if (c.err_start.empty()) {
            EXPECT_EQ(err, "");
        }
    }
}

TEST_F(SetupProgram, no_display_is_one_sentence_on_stderr_with_sdls_reason) {
    // Names the driver, so SDL does not go on to others that might manage without an X display.
    setenv("SDL_VIDEO_DRIVER", "x11", 1);
    std::string err;
    EXPECT_EQ(run_program({}, &err), 1);
    // regex_match has to cover the whole text, so a second line on standard error fails the test.
    // The part between the colon and the last sentence is SDL's reason and may be anything on one
    // line.
    EXPECT_TRUE(std::regex_match(
        err,
        std::regex("The setup window could not open: [^\n]+\\. Check that your display is connected\\.\n")))
        << err;
}

// A display that is there for every connection but the window's: the first
// is closed unanswered, as a server starting over when its last client left
// closes it, and a later one is held unanswered. The window cannot open; the
// program says so and ends, and starts no message box that would connect
// and wait there for a click.
TEST_F(SetupProgram, a_window_that_cannot_open_ends_the_program_after_its_line_and_connects_no_box) {
    int number = -1, listener = -1;
    std::string lock;
    for (int n = 161; n < 230 && number < 0; n++) {
        lock = "/tmp/.X" + std::to_string(n) + "-lock";
        const std::string socket_path = "/tmp/.X11-unix/X" + std::to_string(n);
        // An X server claims its number by creating this file, and O_EXCL lets one claimant
        // succeed. A number whose file exists is passed over, so no running server is disturbed.
        const int claimed = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (claimed < 0) continue;
        close(claimed);
        fs::create_directories("/tmp/.X11-unix");
        // Not blocking, so that accept4 in the wait below returns at once when nobody has
        // connected. Closed on exec, so that the program does not inherit its own display's
        // socket.
        listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(listener, 4) == 0) {
            number = n;
            break;
        }
        // The number could not be used after all: the socket and the claim are given back before
        // the next number is tried.
        close(listener);
        fs::remove(lock);
    }
    ASSERT_GE(number, 0) << "no free display number";
    const std::string socket_path = "/tmp/.X11-unix/X" + std::to_string(number);
    setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
    setenv("SDL_VIDEO_DRIVER", "x11", 1);

    const fs::path err_file = fs::temp_directory_path() / ("setup-refused-" + std::to_string(getpid()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 with the flag above makes the program the leader of a new group whose number is its
    // own pid. A message box process it starts joins that group, so the whole of it can be ended
    // or asked after through pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string program = SETUP_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The program has its own copy of the environment by now. TearDown brings back the value that
    // was there before the test.
    unsetenv("DISPLAY");

    std::vector<int> held;
    int connections = 0, status = 0;
    bool ended = false;
    if (spawned == 0) {
        wait_until([&] {
            // Takes all the connections that are waiting in each round. The first is closed at
            // once; a later one is kept open without an answer, so its client would hang as a
            // message box does.
            for (int c; (c = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
                if (++connections == 1)
                    close(c);
                else
                    held.push_back(c);
            }
            ended = waitpid(pid, &status, WNOHANG) == pid;
            // A second connection settles the outcome, so the wait ends there instead of running
            // out.
            return ended || connections > 1;
        });
        if (!ended) end_process_group(pid);
    }
    // All of the cleaning up comes before the first ASSERT, which would leave the function: a
    // failed test leaves no socket and no claimed display number behind.
    for (int c : held)
        close(c);
    close(listener);
    fs::remove(socket_path);
    fs::remove(lock);
    std::ifstream in(err_file);
    const std::string err(std::istreambuf_iterator<char>(in), {});
    fs::remove(err_file);
    ASSERT_EQ(spawned, 0);
    EXPECT_EQ(connections, 1) << "a message box asked the display again";
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(std::regex_match(
        err,
        std::regex("The setup window could not open: [^\n]+\\. Check that your display is connected\\.\n")))
        << err;
    // Nothing of the program's group is left behind.
    EXPECT_EQ(kill(-pid, 0), -1);
}

} // namespace
