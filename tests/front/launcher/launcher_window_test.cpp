// The launcher page: its binding capture, and the page itself on a private
// Xvfb server, started with the Enter key that a timer pushes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL3/SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/core/config.h"
#include "runtime/front/launcher.h"
#include "runtime/host/settings/settings.h"
#include "runtime/host/window.h"
#include "tests/support/read_file.h"
#include "tests/support/window_script.h"
#include "tests/support/xvfb.h"

namespace fs = std::filesystem;

namespace {

// Builds the event by hand so that it can go straight to the page's handler, without a window or
// the SDL queue.
SDL_Event key_down(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = code;
    e.key.down = true;
    e.key.repeat = repeat;
    return e;
}

SDL_Event pad_button(SDL_GamepadButton button) {
    SDL_Event e{};
    e.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    e.gbutton.button = Uint8(button);
    e.gbutton.down = true;
    return e;
}

// One helper serves triggers and sticks alike, because SDL reports both as axis motion; only the
// axis number tells them apart.
SDL_Event trigger(SDL_GamepadAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
    e.gaxis.axis = Uint8(axis);
    e.gaxis.value = value;
    return e;
}

// A press has three possible outcomes: stored, cancelled by Escape, or ignored while the wait goes
// on. The trigger rows fix the threshold: 16384 is taken and 16383 is not, while a stick at its
// full 32767 never counts.
TEST(LauncherCapture, a_waiting_binding_takes_only_presses_of_its_own_device) {
    struct Case {
        const char* why;
        const char* device;
        SDL_Event event;
        std::string stored; // empty: the binding keeps waiting or was cancelled
        bool still_waiting;
    } cases[] = {
        {"a key for the keyboard", "keyboard", key_down(SDL_SCANCODE_K), "K", false},
        {"a repeat is dropped", "keyboard", key_down(SDL_SCANCODE_K, true), "", true},
        {"escape cancels", "keyboard", key_down(SDL_SCANCODE_ESCAPE), "", false},
        {"escape cancels a gamepad wait", "gamepad", key_down(SDL_SCANCODE_ESCAPE), "", false},
        {"a key while a gamepad binding waits", "gamepad", key_down(SDL_SCANCODE_K), "", true},
        {"a button for the gamepad", "gamepad", pad_button(SDL_GAMEPAD_BUTTON_LEFT_SHOULDER), "leftshoulder",
         false},
        {"a button while a key waits", "keyboard", pad_button(SDL_GAMEPAD_BUTTON_SOUTH), "", true},
        {"a trigger pulled halfway", "gamepad", trigger(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, 16384), "lefttrigger",
         false},
        {"the other trigger", "gamepad", trigger(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 32767), "righttrigger",
         false},
        {"a trigger barely pulled", "gamepad", trigger(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, 16383), "", true},
        {"a stick is no binding", "gamepad", trigger(SDL_GAMEPAD_AXIS_LEFTX, 32767), "", true},
    };
    for (const Case& c : cases) {
        // Fresh objects for each row keep a binding stored by one row out of the next.
        SaturnConfig config;
        Settings settings;
        // Cancelled and ignored presses must leave the binding as it was, so its starting value is
        // read before the event.
        const std::string before = settings.get(c.device, "a");
        Launcher page(config, settings);
        // Filling in the key and the device puts the page into its waiting state; an empty
        // capture_key afterwards means that the wait is over.
        page.capture_key = "a";
        page.capture_device = c.device;
        bool closing = false;
        page.handle(c.event, closing);
        EXPECT_EQ(settings.get(c.device, "a"), c.stored.empty() ? before : c.stored) << c.why;
        EXPECT_EQ(page.capture_key.empty(), !c.still_waiting) << c.why;
        // Cancelling also ends the wait, so this flag is what tells a stored binding from a
        // cancelled one.
        EXPECT_EQ(page.rebound, !c.stored.empty()) << c.why;
        // Holds for the Escape rows too: during a capture the key ends the wait and does not close
        // the page.
        EXPECT_FALSE(closing) << c.why;
    }
}

// The new key takes the place of the whole comma-separated list; it is not added to it.
TEST(LauncherCapture, a_new_binding_replaces_a_list_of_keys) {
    SaturnConfig config;
    Settings settings;
    settings.set("keyboard", "start", "Return,Space");
    Launcher page(config, settings);
    page.capture_key = "start";
    page.capture_device = "keyboard";
    bool closing = false;
    page.handle(key_down(SDL_SCANCODE_F), closing);
    EXPECT_EQ(settings.get("keyboard", "start"), "F");
}

// The page on a real window: a timer presses Enter on the default focus, Start.
class LauncherWindow : public testing::Test {
  protected:
    // One server for the program, stopped at its end: the host keeps its
    // window between runs of the suite.
    static void SetUpTestSuite() {
        // A function-local static is built on the first call and destroyed at program exit, which
        // is what stops the server.
        static Xvfb own;
        // The suite can be set up again when tests are repeated. The pointer is set even if the
        // start fails, so a failed server is not tried twice and the tests skip.
        if (server) return;
        server = &own;
        if (!server->start()) return;
        // The hints must be in place before SDL opens its video and audio. Software drawing and
        // dummy sound let the test run without a graphics card or sound device.
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "x11");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        started = true;
    }
    void SetUp() override {
        if (!started) GTEST_SKIP() << "no Xvfb server";
        dir = fs::temp_directory_path() / ("launcher-window-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // SDL calls this from its timer. Returning the interval keeps the timer going, while 0 would
    // end it, so early calls before the window exists simply try again later.
    static Uint32 press_enter(void*, SDL_TimerID, Uint32 interval) {
        SDL_Window* window = host_sdl_window();
        if (!window) return interval;
        // Sends the press and then the release, so the key is not left held down.
        for (bool down : {true, false})
            push_key(SDL_GetWindowID(window), SDL_SCANCODE_RETURN, SDLK_RETURN, down);
        return interval;
    }

    static inline Xvfb* server = nullptr;
    static inline bool started = false;
    fs::path dir;
};

TEST_F(LauncherWindow, start_remembers_the_choices_and_hands_back_their_words) {
    fs::path options = dir / "options.txt";
    // Covers the awkward entries: a doubled space between words, a choice without items, and a
    // toggle whose words are not allowed as start options.
    std::ofstream(options) << "choice\tClock\n"
                              "item\tNow\n"
                              "item\tNew year\t--clock  2000-01-01T00:00:00\n"
                              "choice\tEmpty\n"
                              "toggle\tFull screen\t--fullscreen\n"
                              "toggle\tRecord\t--video out.mp4\n";
    std::ofstream(options.string() + ".chosen") << "Clock\tNew year\nFull screen\ton\nRecord\ton\n";
    SaturnConfig config;
    config.settings = "-";
    config.options = options.string();
    config.multitap = 2;
    // Must be added before host_launch, which returns only after the page is done; the timer then
    // tries every 300 ms until it is removed.
    SDL_TimerID timer = SDL_AddTimer(300, press_enter, nullptr);
    bool result = host_launch(config);
    SDL_RemoveTimer(timer);
    ASSERT_TRUE(result);
    // The doubled space has vanished, and --video out.mp4 is missing although Record is on,
    // because its words were dropped.
    EXPECT_EQ(config.launch_options,
              (std::vector<std::string>{"--clock", "2000-01-01T00:00:00", "--fullscreen"}));
    EXPECT_EQ(config.multitap, 2);
    // Record is still remembered as on, since only its words were dropped and not the entry. Empty
    // has no items and so gets no line.
    EXPECT_EQ(read_file(options.string() + ".chosen"), "Clock\tNew year\nFull screen\ton\nRecord\ton\n");
}

} // namespace
