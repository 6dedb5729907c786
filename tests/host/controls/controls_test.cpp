// The controls screen: the binding rule, binding through the screen with its
// saves and resets, its texts and navigation, and its picture (written as
// tests/output/controls/controls_screen.png in the build folder for a look).
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/files/files.h"
#include "runtime/host/bindings.h"
#include "runtime/host/controls.h"
#include "runtime/host/controls_geometry.h"
#include "runtime/host/kit.h"
#include "runtime/host/menu.h"
#include "runtime/host/pads.h"
#include "runtime/host/settings_host.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "tests/support/virtual_pad.h"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

using Lists = std::vector<std::vector<int>>;

// Each case runs the assignment on its own lists, one inner list per row, with the row's first
// code at the front.
TEST(ControlsAssign, the_binding_rule) {
    struct Case {
        const char* what;
        Lists before;
        int row;
        int code;
        Lists after;
    };
    // In the sixth case row 0 takes 2 from {{1}, {2}, {2, 4}}: the 2 leaves both other rows, and
    // the displaced 1 goes only to the first of them, giving {{2}, {1}, {4}}.
    const Case cases[] = {
        {"a code used by another row swaps with the row's first code",
         {{1}, {2}, {3}},
         0,
         2,
         {{2}, {1}, {3}}},
        {"a code the row holds moves to its front, nothing else moves",
         {{1, 2, 3}, {4}},
         0,
         3,
         {{3, 2, 1}, {4}}},
        {"an empty row takes the code, which leaves every row that had it",
         {{}, {5, 6}, {7, 5}},
         0,
         5,
         {{5}, {6}, {7}}},
        {"a new code displaces the first code, which goes nowhere", {{1, 2}, {3}}, 0, 9, {{9, 2}, {3}}},
        {"extra bindings after the first stay", {{1, 8}, {2, 9}}, 0, 2, {{2, 8}, {1, 9}}},
        {"the displaced code is not doubled where it already is", {{1}, {2, 1}}, 0, 2, {{2}, {1}}},
        {"only the first other holder gets the displaced code", {{1}, {2}, {2, 4}}, 0, 2, {{2}, {1}, {4}}},
        {"every occurrence of the code leaves the holder", {{1}, {2, 3, 2}}, 0, 2, {{2}, {1, 3}}},
    };
    for (const Case& c : cases) {
        // assign edits the lists in place, so it works on a copy and the table stays intact.
        Lists lists = c.before;
        ostrel_controls::assign(lists, c.row, c.code);
        EXPECT_EQ(lists, c.after) << c.what;
    }
    Lists lists = {{1}};
    ostrel_controls::assign(lists, 5, 2); // a row beyond the lists changes nothing
    EXPECT_EQ(lists, Lists{{1}});
}

// A file that cannot be opened gives an empty text, the same as an empty file.
std::string file_text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int code_of(const char* name) {
    return keyboard_code(name);
}

// Each test starts with a fresh settings file and the controls screen open. SDL and the virtual
// pad are shared by the suite, so a test that plugs the pad also unplugs it.
class ControlsScreen : public ::testing::Test {
  protected:
    // Static because gtest builds a new fixture object for each test. Zero means that no pad is
    // plugged in.
    static SDL_JoystickID pad;
    fs::path folder;
    fs::path settings;

    static void SetUpTestSuite() {
        // The hint must come before SDL_Init, which picks the video driver; the dummy driver needs
        // no display.
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) << SDL_GetError();
        host_pads_start();
    }
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("ostrel-controls-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        settings = folder / "settings.ini";
        // The settings start on the new file before the bindings are rebuilt from them; in the
        // other order a binding made by the previous test could stay live.
        host_settings_start(settings.string());
        host_rebind();
        menu_open();
        menu_activate(MenuId::controls);
        // A failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(controls_shown);
    }
    void TearDown() override {
        menu_close();
        fs::remove_all(folder);
    }

    // One virtual gamepad, opened as the host opens pads.
    static void plug_pad() {
        if (pad) return;
        pad = attach_virtual_pad("controls test pad");
        ASSERT_NE(pad, 0u) << SDL_GetError();
        // The tests run no event loop, so the host's handler for a new pad is called directly.
        pad_added(pad);
        ASSERT_NE(open_pad(pad), nullptr);
    }
    static void unplug_pad() {
        if (!pad) return;
        // The host lets go of the pad first, while SDL still knows its id. Clearing the id
        // afterwards lets plug_pad attach a new one.
        pad_removed(pad);
        SDL_DetachVirtualJoystick(pad);
        pad = 0;
    }
};
SDL_JoystickID ControlsScreen::pad = 0;

TEST_F(ControlsScreen, binding_bombs_key_to_fire_swaps_them_and_saves) {
    ASSERT_EQ(controls::bindings(0, false), std::vector<int>{code_of("Z")});
    ASSERT_EQ(controls::bindings(1, false), std::vector<int>{code_of("X")});
    // accept_input binds to the row in focus, so each test sets the focus first. Its second
    // argument says whether the code comes from a gamepad.
    controls_focus = 0;
    controls::accept_input(code_of("X"), false);
    EXPECT_EQ(controls::bindings(0, false), std::vector<int>{code_of("X")});
    EXPECT_EQ(controls::bindings(1, false), std::vector<int>{code_of("Z")}) << "the live map is rebuilt";
    EXPECT_EQ(controls_focus, 1);
    // The file is read straight after the binding, so the save must be complete when accept_input
    // returns.
    std::string text = file_text(settings);
    // The line end in the searched text proves that X is the row's whole value and not the start
    // of a longer list.
    EXPECT_NE(text.find("a = X\n"), std::string::npos);
    EXPECT_NE(text.find("b = Z\n"), std::string::npos);
}

TEST_F(ControlsScreen, a_key_the_row_has_changes_nothing_and_the_focus_still_advances) {
    controls_focus = 4;
    // The whole file is compared, so a change to another row would show as well.
    std::string before = file_text(settings);
    controls::accept_input(code_of("Return"), false);
    EXPECT_EQ(controls_focus, 5);
    EXPECT_EQ(file_text(settings), before);
}

TEST_F(ControlsScreen, binding_the_last_shortcut_lands_on_back_to_game) {
    controls_focus = 17;
    controls::accept_input(code_of("F3"), false);
    // The focus passes over the reset row, which can also be focused, and goes to the way out.
    EXPECT_EQ(controls_focus, controls::kBackRow);
    EXPECT_EQ(controls::bindings(17, false), (std::vector<int>{code_of("F3")}));
    EXPECT_TRUE(controls_status.empty());
}

TEST_F(ControlsScreen, window_keys_cannot_be_bound) {
    for (SDL_Scancode key : {SDL_SCANCODE_F11, SDL_SCANCODE_F12}) {
        controls_focus = 0;
        // Cleared in each round, so that the message must come from this key and not from the one
        // before.
        controls_status.clear();
        controls::capture_key(key, false);
        EXPECT_EQ(controls_status, "Game shortcut. Try another key.");
        EXPECT_EQ(controls_focus, 0);
    }
    // The second argument is the Alt key: Return is refused only together with it.
    controls::capture_key(SDL_SCANCODE_RETURN, true);
    EXPECT_EQ(controls_status, "Game shortcut. Try another key.");
    EXPECT_EQ(controls::bindings(0, false), std::vector<int>{code_of("Z")});
    controls::capture_key(0, false); // no key at all: ignored
    EXPECT_EQ(controls_focus, 0);
    // The focus is still on row 0 because the refused keys did not advance it.
    controls::capture_key(SDL_SCANCODE_RETURN, false); // without Alt it binds
    EXPECT_EQ(controls::bindings(0, false), std::vector<int>{SDL_SCANCODE_RETURN});
}

TEST_F(ControlsScreen, the_comma_key_is_stored_as_a_word_and_shown_as_itself) {
    // The stored form separates codes with commas, so the comma key needs a word there. The shown
    // form separates them with slashes and can use the sign itself.
    EXPECT_EQ(controls::binding_list({kCommaScancode, code_of("A")}, false, false), "Comma, A");
    EXPECT_EQ(controls::binding_list({kCommaScancode, code_of("A")}, false, true), ", / A");
    EXPECT_EQ(controls::binding_list({}, false, true), "Unassigned");
    // SDL reports triggers as axes, not buttons, so they have codes of their own that share a list
    // with the button codes.
    EXPECT_EQ(controls::binding_list({kLeftTriggerCode, SDL_GAMEPAD_BUTTON_START}, true, false),
              "lefttrigger, start");
    EXPECT_EQ(controls::binding_list({kRightTriggerCode, SDL_GAMEPAD_BUTTON_DPAD_UP}, true, true),
              "Right trigger / D-pad up");
    controls_focus = 2;
    controls::accept_input(kCommaScancode, false);
    EXPECT_NE(file_text(settings).find("c = Comma\n"), std::string::npos);
    EXPECT_EQ(controls::bindings(2, false), std::vector<int>{kCommaScancode});
}

TEST_F(ControlsScreen, a_failed_save_keeps_the_previous_bindings_and_says_so) {
    // A folder with the temporary file's name stands in the way, so the save cannot write that
    // file.
    fs::create_directories(file_temporary(settings.string()));
    controls_focus = 0;
    controls::accept_input(code_of("X"), false);
    EXPECT_EQ(controls_status, "Could not save. Your previous bindings are still active.");
    EXPECT_EQ(controls_focus, 0);
    // Both the live map and the settings in memory must keep the old value, or they would disagree
    // with the file.
    EXPECT_EQ(controls::bindings(0, false), std::vector<int>{code_of("Z")});
    EXPECT_EQ(host_settings().get("keyboard", "a"), "Z");
}

TEST_F(ControlsScreen, resetting_the_keyboard_brings_back_its_defaults) {
    controls_focus = 0;
    controls::accept_input(code_of("X"), false);
    controls_focus = 13;
    controls::accept_input(code_of("F9"), false);
    controls_focus = controls::kResetRow;
    // The arguments are the row step, the column step and whether to activate. Activating the
    // reset row only opens the question.
    controls::navigate(0, 0, true);
    ASSERT_TRUE(confirm_shown);
    EXPECT_FALSE(confirm_reset) << "Cancel is chosen first";
    // One step to the right moves from Cancel to the reset, and the next activation carries it
    // out.
    controls::navigate(0, +1, false);
    controls::navigate(0, 0, true);
    EXPECT_FALSE(confirm_shown);
    EXPECT_EQ(controls_focus, 0);
    EXPECT_EQ(host_settings().get("keyboard", "a"), "Z");
    EXPECT_EQ(host_settings().get("keyboard", "save_state"), "F5");
    // Row 1 had received Z in the swap; its X shows that the reset reaches the live map too.
    EXPECT_EQ(controls::bindings(1, false), std::vector<int>{code_of("X")});
}

TEST_F(ControlsScreen, resetting_a_gamepad_writes_the_generic_defaults_into_its_models_section) {
    plug_pad();
    controls::open(pad);
    ASSERT_TRUE(gamepad_view);
    std::string section = controls::section(true);
    // rfind from position 0 tests only the start of the text, so this checks the prefix.
    ASSERT_EQ(section.rfind("gamepad ", 0), 0u);
    ASSERT_EQ(section.size(), 8u + 32u) << section;

    controls_focus = 0; // Fire: the left face button by default
    controls::accept_input(SDL_GAMEPAD_BUTTON_SOUTH, true);
    // Row 0 held x and row 1 held a. Binding the south button, stored as a, swaps them.
    EXPECT_EQ(host_settings().get(section, "a"), "a");
    EXPECT_EQ(host_settings().get(section, "b"), "x");
    EXPECT_EQ(host_settings().get("gamepad", "a"), "x") << "the generic section is untouched";
    EXPECT_EQ(controls::bindings(0, true), std::vector<int>{SDL_GAMEPAD_BUTTON_SOUTH});

    // Also a keyboard change (the focus moved on to Bomb), which the gamepad reset must leave alone.
    controls::accept_input(code_of("V"), false);
    // The reset acts on the device in view, so the gamepad view is set here whatever the keyboard
    // binding left.
    gamepad_view = true;
    controls_focus = controls::kResetRow;
    controls::navigate(0, 0, true);
    // Set after the question has opened, because opening it chooses Cancel.
    confirm_reset = true;
    controls::navigate(0, 0, true);
    for (int row = 0; row < controls::kRows; row++) {
        const char* key = controls::row_key(row);
        EXPECT_EQ(host_settings().get(section, key), settings_defaults().get("gamepad", key)) << key;
    }
    EXPECT_EQ(controls::bindings(0, true), std::vector<int>{SDL_GAMEPAD_BUTTON_WEST});
    EXPECT_EQ(host_settings().get("keyboard", "b"), "V");
    EXPECT_NE(file_text(settings).find("[" + section + "]"), std::string::npos);
    unplug_pad();
}

TEST_F(ControlsScreen, navigation_wraps_and_pointer_clicks_focus_cells) {
    controls_focus = 0;
    controls::navigate(-1, 0, false);
    EXPECT_EQ(controls_focus, controls::kBackRow)
        << "with one pad or none the device header is never focused";
    controls::navigate(+1, 0, false);
    EXPECT_EQ(controls_focus, 0);
    controls::navigate(0, +1, false);
    EXPECT_FALSE(gamepad_view) << "no gamepad open: the keyboard column stays";

    // controls_geometry takes no arguments and works from the output size, so the size is set
    // first.
    output_w = 1280;
    output_h = 720;
    ControlsGeometry g = controls_geometry();
    // Turns panel units into window pixels with the panel's origin and scale, so the clicks below
    // do not depend on the window size.
    auto at = [&](float u, float v) { controls::click(g.x + u * g.s, g.y + v * g.s); };
    controls_status = "old";
    // Rows are 26 units high and start at 88: row 3 covers 166 to 192, and the click lands at 176.
    at(300, 88 + 26 * 3 + 10);
    EXPECT_EQ(controls_focus, 3);
    EXPECT_TRUE(controls_status.empty());
    at(300, 580);
    EXPECT_TRUE(confirm_shown);
    EXPECT_EQ(controls_focus, controls::kResetRow);
    at(150, 330); // Cancel
    EXPECT_FALSE(confirm_shown);
    at(580, 30); // Back to game
    EXPECT_FALSE(menu_shown);
    EXPECT_FALSE(controls_shown);
}

TEST_F(ControlsScreen, a_removed_pad_brings_back_the_keyboard_view) {
    plug_pad();
    controls::open(pad);
    ASSERT_TRUE(gamepad_view);
    // unplug_pad clears the shared id, so it is copied for the screen's own removal handler.
    SDL_JoystickID gone = pad;
    unplug_pad();
    controls::pad_removed(gone);
    EXPECT_FALSE(gamepad_view);
    EXPECT_EQ(selected_pad, 0u);
    EXPECT_EQ(controls_status, "Controller disconnected.");
    EXPECT_TRUE(controls::bindings(0, true).empty());
}

TEST_F(ControlsScreen, the_screen_is_written_for_a_look) {
    plug_pad();
    controls::open(pad);
    controls_focus = 1;
    // The software renderer draws into this surface's memory, so the pixels can be read without a
    // window.
    SDL_Surface* surface = SDL_CreateSurface(1280, 720, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
    SDL_RenderClear(renderer);
    ui_open(renderer);
    // The same size as the surface; otherwise the panel would not lie where the pixel checks look.
    output_w = 1280;
    output_h = 720;
    draw_menu();
    // SDL queues drawing commands, and presenting carries them out before the pixels are read.
    SDL_RenderPresent(renderer);
    std::vector<u8> rgb;
    for (int y = 0; y < surface->h; y++)
        for (int x = 0; x < surface->w; x++) {
            // The pitch counts bytes and may include padding, so a quarter of it is the row step
            // in 32-bit pixels.
            u32 p = static_cast<const u32*>(surface->pixels)[y * (surface->pitch / 4) + x];
            rgb.insert(rgb.end(), {u8(p >> 16), u8(p >> 8), u8(p)});
        }
    // The panel's corner colour, against the formula's rectangle.
    ControlsGeometry g = controls_geometry();
    // Two samples at the same height, three pixels to either side of the panel's left edge, so an
    // edge misplaced by more than that fails.
    u32 inside =
        static_cast<const u32*>(surface->pixels)[int(g.y + 330 * g.s) * (surface->pitch / 4) + int(g.x) + 3];
    u32 outside =
        static_cast<const u32*>(surface->pixels)[int(g.y + 330 * g.s) * (surface->pitch / 4) + int(g.x) - 3];
    // The low byte is blue. The panel gives about 28, and the cleared grey of 128 beside it is
    // darkened to about 46.
    EXPECT_NEAR(int(inside & 0xFF), 28, 3);
    EXPECT_NEAR(int(outside & 0xFF), 46, 3);
    fs::path out = fs::path(OSTREL_BINARY_DIR) / "tests" / "output" / "controls";
    fs::create_directories(out);
    std::string file = (out / "controls_screen.png").string();
    // The copied rows have no padding, so the stride is three bytes a pixel: 3840 for a width of
    // 1280.
    EXPECT_TRUE(stbi_write_png(file.c_str(), surface->w, surface->h, 3, rgb.data(), surface->w * 3)) << file;
    // This program's only renderer: the kit keeps its glyph textures for it.
    unplug_pad();
}

} // namespace
