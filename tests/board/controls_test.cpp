// The arcade program's controls screen: the coin's own gamepad key, the
// keyboard-only cabinet switches and the focus order that skips them.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/host/bindings.h"
#include "runtime/host/controls.h"
#include "runtime/host/menu.h"
#include "runtime/host/pads.h"
#include "runtime/host/settings_host.h"
#include "runtime/video/roster.h"
#include "tests/support/virtual_pad.h"

namespace {

namespace fs = std::filesystem;

// Runs the controls screen without a display: the suite shares one virtual pad, and each test gets
// an empty settings folder and a freshly opened screen. The tests pass raw codes to
// controls::accept_input, then read the focus row and the stored settings. Those live in globals
// that outlast a test, so a test sets the focus or device column it depends on.
class ArcadeControls : public ::testing::Test {
  protected:
    static SDL_JoystickID pad;
    fs::path folder;

    static void SetUpTestSuite() {
        // The driver hint has to come before SDL_Init, which is when SDL picks its video driver.
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) << SDL_GetError();
        host_pads_start();
        roster::arcade = true;
        pad = attach_virtual_pad("arcade controls pad");
        ASSERT_NE(pad, 0u) << SDL_GetError();
        pad_added(pad);
    }
    static void TearDownTestSuite() {
        pad_removed(pad);
        SDL_DetachVirtualJoystick(pad);
        // Cleared again because other suites in the same process share this flag.
        roster::arcade = false;
    }
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders; remove_all clears what an earlier process with the same id left.
        folder = fs::temp_directory_path() / ("ostrel-arcade-controls-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        host_settings_start((folder / "settings.ini").string());
        host_rebind();
        menu_open();
        menu_activate(MenuId::controls);
        ASSERT_TRUE(controls_shown);
    }
    void TearDown() override {
        menu_close();
        fs::remove_all(folder);
    }
    std::string gamepad_value(const char* key) { return host_settings().get(controls::section(true), key); }
};
SDL_JoystickID ArcadeControls::pad = 0;

TEST_F(ArcadeControls, the_arcade_rows_name_the_coin_and_the_cabinet_switches) {
    EXPECT_STREQ(controls::row_label(3), "Autofire (hold)");
    EXPECT_STREQ(controls::row_label(9), "Insert coin");
    EXPECT_STREQ(controls::row_label(11), "Cabinet Test (P1)");
    EXPECT_STREQ(controls::row_label(12), "Cabinet Service (P1)");
    EXPECT_STREQ(controls::row_key(9, true), "arcade_coin");
    EXPECT_STREQ(controls::row_key(9, false), "x");
}

TEST_F(ArcadeControls, a_gamepad_button_on_a_cabinet_switch_is_refused_and_a_key_is_stored) {
    controls_focus = 11;
    gamepad_view = false;
    // The second argument tells a gamepad code from a keyboard scancode. A refusal leaves the
    // focus on row 11, so the key sent next lands on the same row.
    controls::accept_input(SDL_GAMEPAD_BUTTON_SOUTH, true);
    EXPECT_EQ(controls_status, "This cabinet switch uses the keyboard.");
    EXPECT_EQ(controls_focus, 11);
    EXPECT_FALSE(gamepad_view) << "not even the column changes";
    controls::accept_input(SDL_SCANCODE_P, false);
    EXPECT_EQ(host_settings().get("keyboard", "l"), "P");
    EXPECT_EQ(controls_focus, 12);
}

TEST_F(ArcadeControls, the_gamepad_focus_skips_the_cabinet_switches_and_the_keyboard_does_not) {
    struct Case {
        bool gamepad;
        // The focus expected before each of the five inputs, then after the last one. On a gamepad
        // an input on row 10 moves the focus to 13, past switches 11 and 12.
        int order[6];
    };
    const Case cases[] = {
        {true, {8, 9, 10, 13, 14, 15}},
        {false, {8, 9, 10, 11, 12, 13}},
    };
    const int gamepad_codes[] = {SDL_GAMEPAD_BUTTON_DPAD_UP, SDL_GAMEPAD_BUTTON_LEFT_SHOULDER,
                                 SDL_GAMEPAD_BUTTON_BACK,    SDL_GAMEPAD_BUTTON_GUIDE,
                                 SDL_GAMEPAD_BUTTON_MISC1,   SDL_GAMEPAD_BUTTON_RIGHT_PADDLE1};
    const int keys[] = {SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_O,
                        SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_M};
    for (const Case& c : cases) {
        controls_focus = 8;
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(controls_focus, c.order[i]) << (c.gamepad ? "gamepad" : "keyboard") << " step " << i;
            controls::accept_input(c.gamepad ? gamepad_codes[i] : keys[i], c.gamepad);
        }
        EXPECT_EQ(controls_focus, c.order[5]);
    }
    EXPECT_EQ(gamepad_value("arcade_coin"), "leftshoulder") << "the coin button goes under its own key";
    EXPECT_EQ(host_settings().get("keyboard", "x"), "I");
}

TEST_F(ArcadeControls, resetting_a_gamepad_restores_the_coin_and_keeps_its_switch_entries) {
    Settings next = host_settings();
    // Row 11 stores its keyboard binding under this same name, but here it sits in the gamepad
    // section, where the reset must leave it alone.
    next.set(controls::section(true), "l", "leftshoulder");
    next.set(controls::section(true), "arcade_coin", "back");
    host_settings() = next;
    // The reset works on the device in view, so the gamepad column has to be chosen first.
    gamepad_view = true;
    controls::reset_device();
    EXPECT_EQ(gamepad_value("l"), "leftshoulder");
    EXPECT_EQ(gamepad_value("arcade_coin"), "leftstick");
    EXPECT_EQ(controls_focus, 0);
}

} // namespace
