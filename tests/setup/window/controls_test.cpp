// The Controls page's binding model through the Wizard and settings.ini: the
// rows offered, a pressed key or button given to the selected action with
// its conflicts resolved, and a controller's own section holding only what
// changed. No window is needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "setup/wizard.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_pad.h"

namespace fs = std::filesystem;

namespace {

// Fixture with a temporary data folder per test. put and file bypass the Wizard, so the tests
// compare the exact text that a binding leaves in settings.ini.
struct Controls : ::testing::Test {
    TempFolder dir;
    setup::Paths paths() const {
        return {dir.path, dir.path / "OstrelQuindle", dir.path / "Inter-Regular.ttf"};
    }
    void put(const std::string& text) { std::ofstream(dir.path / "settings.ini", std::ios::binary) << text; }
    std::string file() const { return read_file(dir.path / "settings.ini"); }
};

// Reduces the rows to their action numbers in the order shown. These numbers, not positions in the
// list, are what select_control, control_row and gamepad_binding work with.
std::vector<int> actions(const setup::Wizard& w) {
    std::vector<int> out;
    for (const auto& row : w.control_rows())
        out.push_back(row.action);
    return out;
}

TEST_F(Controls, rows_follow_the_installed_editions) {
    setup::Wizard w(nullptr, paths());
    EXPECT_EQ(actions(w), (std::vector<int>{0, 1, 2, 3, 14, 15, 16, 17, 18}));
    // With both editions, 11, 10 and 13 come in between 3 and 14, so nine rows become twelve and
    // the order on the page is not numeric. Position 6 is then action 13, the coin, and position
    // 11 is action 18.
    w.saturn_installed = w.arcade_installed = true;
    EXPECT_EQ(actions(w), (std::vector<int>{0, 1, 2, 3, 11, 10, 13, 14, 15, 16, 17, 18}));
    EXPECT_STREQ(w.control_rows()[6].label, "Coin (arcade)");
    EXPECT_STREQ(w.control_rows()[11].label, "Practise setup");
}

TEST_F(Controls, a_pressed_key_takes_its_action_and_the_conflict_is_resolved) {
    // row and next_row are action numbers: after 13 comes 14, and after 18, the last, comes -1. In
    // the first case start has Return and a has Z; pressing Z for start gives Return to a, and
    // both lines are written. A list is separated by commas, which is why the comma key needs the
    // name Comma. Pressing Space where start holds Comma, Space brings Space to the front and
    // keeps Comma.
    struct Case {
        const char* what;
        std::string before; // settings.ini; empty for none
        int row;
        SDL_Scancode key;
        std::string after; // the whole file; empty: none written
        int next_row;
    } cases[] = {
        {"a key another action holds swaps with it", "", 0, SDL_SCANCODE_Z,
         "\n[keyboard]\na = Return\nstart = Z\n", 1},
        {"the key the action has first writes nothing", "", 0, SDL_SCANCODE_RETURN, "", 1},
        {"the comma key is written as Comma", "", 2, SDL_SCANCODE_COMMA, "\n[keyboard]\nb = Comma\n", 3},
        {"Comma and Space read back as two keys", "[keyboard]\nstart = Comma, Space\n", 0, SDL_SCANCODE_SPACE,
         "[keyboard]\nstart = Space, Comma\n", 1},
        {"unknown names are dropped when the list is written", "[keyboard]\nstart = Nope, Return\n", 0,
         SDL_SCANCODE_F3, "[keyboard]\nstart = F3\n", 1},
        {"the coin is Saturn X's key", "", 13, SDL_SCANCODE_K, "\n[keyboard]\nx = K\n", 14},
        {"the last row leaves no row selected", "", 18, SDL_SCANCODE_F9, "\n[keyboard]\npractise = F9\n", -1},
        {"a shortcut's key moves to the button", "", 1, SDL_SCANCODE_F5,
         "\n[keyboard]\na = F5\nsave_state = Z\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so the bindings of the last one must go before the next
        // Wizard reads the file.
        fs::remove(dir.path / "settings.ini");
        if (!c.before.empty()) put(c.before);
        setup::Wizard w(nullptr, paths());
        w.saturn_installed = w.arcade_installed = true;
        w.show_page(setup::Page::controls);
        w.select_control(c.row, false);
        // An old hint is put here to show that a successful assignment clears it.
        w.status = "Game shortcut. Try another key.";
        w.assign_control(false, 0, int(c.key));
        EXPECT_EQ(w.error, "");
        EXPECT_EQ(w.status, "");
        // A case with an empty after expects the text it started with, that is, no write.
        EXPECT_EQ(file(), c.after.empty() ? c.before : c.after);
        EXPECT_EQ(w.control_row, c.next_row);
        EXPECT_FALSE(w.control_pad);
    }
}

TEST_F(Controls, a_failed_save_leaves_the_binding_and_the_selection_as_they_were) {
    // A folder under the file's name makes the save fail, whatever rights the test runs with.
    fs::create_directories(dir.path / "settings.ini");
    setup::Wizard w(nullptr, paths());
    w.show_page(setup::Page::controls);
    w.select_control(1, false);
    w.assign_control(false, 0, SDL_SCANCODE_K);
    EXPECT_FALSE(w.error.empty());
    EXPECT_EQ(w.control_row, 1);
    // default is the fallback passed to get, so seeing it means K was not kept in memory after the
    // failed save.
    EXPECT_EQ(w.preferences.get("keyboard", "a", "default"), "default");
}

// Adds a virtual controller, attached before the test body so that the Wizard finds it when it is
// built. Where SDL offers no gamepads or no virtual pad the test is skipped.
struct Pad : Controls {
    SDL_JoystickID id = 0;
    void SetUp() override {
        if (!SDL_InitSubSystem(SDL_INIT_GAMEPAD)) GTEST_SKIP() << SDL_GetError();
        id = attach_virtual_pad("Test pad");
        if (!id) GTEST_SKIP() << "no virtual pad";
    }
    void TearDown() override {
        // TearDown also runs after a skip, when id may still be 0 and there is nothing to detach.
        if (id) SDL_DetachVirtualJoystick(id);
        SDL_QuitSubSystem(SDL_INIT_GAMEPAD);
    }
};

TEST_F(Pad, a_controllers_first_assignment_writes_only_the_changed_keys_into_its_own_section) {
    put("[gamepad]\nc = back\n");
    setup::Wizard w(nullptr, paths());
    ASSERT_EQ(w.gamepads.count(id), 1u);
    const std::string section = w.pad_section(id);
    ASSERT_EQ(section.size(), 8u + 32u);
    w.saturn_installed = w.arcade_installed = true;
    w.select_control(1, true);
    w.assign_control(true, id, SDL_GAMEPAD_BUTTON_SOUTH); // "a", the default of Bomb
    // A swap again: action a takes button a from action b, which gets x in return. Just these two
    // keys go into the controller's section; c stays in [gamepad] and is found there, because a
    // lookup goes from the own section to [gamepad] and then to the built-in default.
    EXPECT_EQ(file(), "[gamepad]\nc = back\n\n[" + section + "]\na = a\nb = x\n");
    EXPECT_EQ(w.control_row, 2);
    EXPECT_TRUE(w.control_pad);
    EXPECT_EQ(w.gamepad_binding(id, 3), "back") << "through to [gamepad]";
    EXPECT_EQ(w.gamepad_binding(id, 18), "rightstick") << "through to the built-in default";

    // The coin never takes X, L or R away, and the Saturn autofire never touches the coin.
    w.select_control(13, true);
    w.assign_control(true, id, SDL_GAMEPAD_BUTTON_NORTH); // "y", Saturn X's default
    w.select_control(11, true);
    w.assign_control(true, id, SDL_GAMEPAD_BUTTON_LEFT_STICK); // the coin's default
    // No line for x appears: the coin and Saturn X now share button y. On a controller the coin
    // has its own key, arcade_coin, while on the keyboard it is stored as x.
    EXPECT_EQ(file(),
              "[gamepad]\nc = back\n\n[" + section + "]\na = a\nb = x\narcade_coin = y\nl = leftstick\n");
    EXPECT_EQ(w.gamepad_binding(id, 8), "y");

    w.select_control(14, true);
    // 26 and 27 stand for the left and right triggers, which SDL reports as axes and not as
    // buttons. Here the former holder, action 9, gets nothing in exchange and ends up unbound.
    w.assign_control(true, id, 26);
    EXPECT_EQ(w.gamepad_binding(id, 14), "lefttrigger");
    EXPECT_EQ(w.gamepad_binding(id, 9), "") << "the trigger left Saturn Y";
}

TEST_F(Pad, controller_bindings_are_shown_by_their_names_on_the_pad) {
    setup::Wizard w(nullptr, paths());
    SDL_Gamepad* pad = w.gamepads.at(id);
    // The name of the bottom button depends on the label SDL reports for this pad, so the expected
    // text is worked out with the same call; labels other than A and Cross show the raw name.
    const char* south = nullptr;
    switch (SDL_GetGamepadButtonLabel(pad, SDL_GAMEPAD_BUTTON_SOUTH)) {
    case SDL_GAMEPAD_BUTTON_LABEL_A:
        south = "A";
        break;
    case SDL_GAMEPAD_BUTTON_LABEL_CROSS:
        south = "Cross";
        break;
    default:
        south = "a";
    }
    // A binding without a friendly name, such as dpup, and a list of several, such as a, b, are
    // shown as they are stored.
    struct Case {
        const char* binding;
        const char* shown;
    } cases[] = {
        {"start", "Start / Menu"},
        {"lefttrigger", "Left trigger"},
        {"righttrigger", "Right trigger"},
        {"rightshoulder", "Right shoulder"},
        {"leftshoulder", "Left shoulder"},
        {"leftstick", "Left stick click (L3)"},
        {"a", south},
        {"dpup", "dpup"},
        {"a, b", "a, b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.friendly_pad(pad, c.binding), c.shown) << c.binding;
    EXPECT_EQ(setup::Wizard::pad_input("righttrigger"), 27);
    EXPECT_EQ(setup::Wizard::pad_input("nonsense"), -1);
}

} // namespace
