// Event sequences pushed through SDL's queue and handled as the run handles them.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/memory.h"
#include "runtime/core/stop_signal.h"
#include "runtime/core/watchdog.h"
#include "runtime/host/board.h"
#include "runtime/host/events.h"
#include "runtime/host/frame_draw.h"
#include "runtime/host/menu.h"
#include "runtime/host/pads.h"
#include "runtime/host/present.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/touch.h"
#include "runtime/host/window.h"
#include "runtime/tools/player_state.h"
#include "tests/support/virtual_pad.h"

namespace {

SDL_JoystickID g_pad = 0;

class Events : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (g_pad != 0) return; // a derived suite in the same process
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        SaturnConfig config;
        config.settings = "-";
        ASSERT_TRUE(host_window(config)) << SDL_GetError();
        host_pads_start();
        // The right trigger steps the save slot; Z moves to the right stick so the trigger is free.
        host_settings().set("gamepad", "next_slot", "righttrigger");
        host_settings().set("gamepad", "z", "rightstick");
        host_settings().set("gamepad", "practise", "");
        g_pad = attach_virtual_pad("events test pad");
        ASSERT_NE(g_pad, 0u) << SDL_GetError();
        for (int i = 0; i < 100 && !open_pad(g_pad); i++) {
            events();
            SDL_Delay(1);
        }
        ASSERT_NE(open_pad(g_pad), nullptr);
    }
    void SetUp() override {
        g_cfg = SaturnConfig{};
        ostrel_early_sprites = true;
        if (menu_shown) menu_close();
        bind_keyboard(settings_defaults());
        events();
    }
    void TearDown() override {
        if (menu_shown) menu_close();
        g_wram_h[0x0608FFB9 & 0xFFFFF] = 0;
        bind_keyboard(settings_defaults());
    }

    static void key(SDL_Scancode code, SDL_Keymod mod = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_EVENT_KEY_DOWN;
        e.key.scancode = code;
        e.key.mod = mod;
        e.key.repeat = repeat;
        e.key.down = true;
        push(e);
    }
    // Left in SDL's queue for the next poll to find, not handled now.
    static void queue_key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_EVENT_KEY_DOWN;
        e.key.scancode = code;
        e.key.down = true;
        ASSERT_TRUE(SDL_PushEvent(&e));
    }
    static void axis(SDL_GamepadAxis which, i16 value) {
        SDL_Event e{};
        e.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
        e.gaxis.which = g_pad;
        e.gaxis.axis = u8(which);
        e.gaxis.value = value;
        push(e);
    }
    static void push(SDL_Event& e) {
        e.common.timestamp = SDL_GetTicksNS();
        ASSERT_TRUE(SDL_PushEvent(&e)) << SDL_GetError();
        events();
    }
};

TEST_F(Events, a_trigger_fires_its_shortcut_once_until_it_falls_back) {
    host_settings().set("game", "save_slot", "0");
    struct Step {
        i16 value;
        int slot;
    } steps[] = {
        {32767, 1}, // pulled: fires
        {30000, 1}, // still held
        {10000, 1}, // eased, but above half the threshold
        {32767, 1}, //   so pulling again does not fire
        {8000, 1},  // at most half the threshold: released
        {20000, 2}, // fires again
        {0, 2},
    };
    for (const Step& s : steps) {
        axis(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, s.value);
        EXPECT_EQ(current_slot(), s.slot) << "after " << s.value;
    }
}

TEST_F(Events, shift_escape_opens_the_menu_when_escape_plays_a_button) {
    Settings bound;
    bound.set("keyboard", "b", "Escape");
    bind_keyboard(bound);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(menu_shown);
    key(SDL_SCANCODE_ESCAPE, SDL_KMOD_LSHIFT);
    EXPECT_TRUE(menu_shown);
    // In the open menu Escape alone does nothing; with Shift it goes back.
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(menu_shown);
    key(SDL_SCANCODE_ESCAPE, SDL_KMOD_RSHIFT);
    EXPECT_FALSE(menu_shown);
}

TEST_F(Events, escape_opens_the_menu_when_no_button_uses_it) {
    key(SDL_SCANCODE_ESCAPE, 0, true);
    EXPECT_FALSE(menu_shown) << "a repeat does not open the menu";
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(menu_shown);
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(menu_shown);
}

TEST_F(Events, focus_loss_clears_the_remembered_presses) {
    g_wram_h[0x0608FFB9 & 0xFFFFF] = 2;
    key(SDL_SCANCODE_Z); // A with the default bindings
    EXPECT_EQ(early_press[0], 0x0400);
    early_press[4] = 0x0100;
    SDL_Event e{};
    e.type = SDL_EVENT_WINDOW_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(host_sdl_window());
    push(e);
    for (u16 word : early_press)
        EXPECT_EQ(word, 0);
}

TEST_F(Events, combat_presses_are_remembered_only_in_combat) {
    key(SDL_SCANCODE_Z);
    EXPECT_EQ(early_press[0], 0) << "not in combat";
    g_wram_h[0x0608FFB9 & 0xFFFFF] = 2;
    g_cfg.sync = 0;
    key(SDL_SCANCODE_Z);
    EXPECT_EQ(early_press[0], 0) << "online play";
    g_cfg.sync = -1;
    axis(SDL_GAMEPAD_AXIS_LEFTX, 32767);
    EXPECT_EQ(early_press[0], 0x8000);
    axis(SDL_GAMEPAD_AXIS_LEFTX, -32768);
    EXPECT_EQ(early_press[0], 0x4000);
    axis(SDL_GAMEPAD_AXIS_LEFTX, 0);
    read_pads();
    EXPECT_EQ(early_press[0], 0);
}

TEST_F(Events, a_held_stick_moves_the_menu_once) {
    key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(menu_shown);
    ASSERT_GT(menu_layout().rows.size(), 2u);
    axis(SDL_GAMEPAD_AXIS_LEFTY, 30000);
    EXPECT_EQ(menu_focus, 1);
    axis(SDL_GAMEPAD_AXIS_LEFTY, 32767);
    EXPECT_EQ(menu_focus, 1);
    EXPECT_EQ(menu_device, i32(g_pad));
    axis(SDL_GAMEPAD_AXIS_LEFTY, 9000); // not yet back inside the rest zone
    axis(SDL_GAMEPAD_AXIS_LEFTY, 30000);
    EXPECT_EQ(menu_focus, 1);
    axis(SDL_GAMEPAD_AXIS_LEFTY, 0);
    axis(SDL_GAMEPAD_AXIS_LEFTY, 30000);
    EXPECT_EQ(menu_focus, 2);
    axis(SDL_GAMEPAD_AXIS_LEFTY, 0);
}

TEST_F(Events, menu_keys_wrap_and_taps_hit_their_row) {
    output_w = 1280;
    output_h = 720;
    key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(menu_shown);
    MenuLayout layout = menu_layout();
    int rows = int(layout.rows.size());
    ASSERT_GT(rows, 2);
    key(SDL_SCANCODE_UP);
    EXPECT_EQ(menu_focus, rows - 1);
    key(SDL_SCANCODE_DOWN, 0, true); // arrow keys repeat
    EXPECT_EQ(menu_focus, 0);
    menu_tap(1, 1); // outside every row
    EXPECT_TRUE(menu_shown);
    EXPECT_EQ(menu_focus, 0);
    const MenuRow& first = layout.rows[0];
    ASSERT_EQ(first.id, MenuId::keep_playing);
    menu_tap(first.x + 4, first.y + first.h / 2);
    EXPECT_FALSE(menu_shown);
}

TEST_F(Events, a_stick_push_at_the_threshold_is_not_a_direction) {
    SDL_Joystick* joystick = SDL_GetJoystickFromID(g_pad);
    ASSERT_NE(joystick, nullptr);
    OpenPad* pad = open_pad(g_pad);
    i32 t = pad->map.stick_threshold;
    struct Case {
        i32 x, y;
        u16 pressed;
    } cases[] = {{t, 0, 0},          {t + 1, 0, 0x8000},  {-t, 0, 0}, {-t - 1, 0, 0x4000},
                 {0, t + 1, 0x2000}, {0, -t - 1, 0x1000}, {0, 0, 0}};
    for (const Case& c : cases) {
        SDL_SetJoystickVirtualAxis(joystick, 0, i16(c.x));
        SDL_SetJoystickVirtualAxis(joystick, 1, i16(c.y));
        events();
        EXPECT_EQ(gamepad_buttons(pad->pad, pad->map), c.pressed) << c.x << "," << c.y;
    }
}

TEST_F(Events, the_keyboard_always_plays_player_one) {
    EXPECT_TRUE(host_pad_connected(0));
    EXPECT_FALSE(host_pad_connected(1));
    std::vector<HostController> rows = host_controllers();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, 0);
    EXPECT_EQ(rows[0].name, "events test pad");
}

TEST_F(Events, practise_blocks_the_slot_shortcuts_but_not_the_practise_page) {
    host_settings().set("game", "save_slot", "5");
    player_state::practising = true;
    key(SDL_SCANCODE_F7); // next save slot
    EXPECT_EQ(current_slot(), 5);
    key(SDL_SCANCODE_F2);
    EXPECT_TRUE(menu_shown);
    EXPECT_TRUE(practise_page);
    player_state::practising = false;
    key(SDL_SCANCODE_F7); // in the open menu a shortcut key is only a menu key
    EXPECT_EQ(current_slot(), 5);
    menu_close();
    key(SDL_SCANCODE_F7);
    EXPECT_EQ(current_slot(), 6);
}

TEST_F(Events, board_keys_on_the_ranking_screen) {
    g_wram_h[0x0608FFB8 & 0xFFFFF] = 9;
    g_wram_h[0x0608FFB9 & 0xFFFFF] = 2;
    host_settings().set("online", "leaderboards", "true");
    host_settings().set("game", "save_slot", "0");
    Settings keys;
    keys.set("keyboard", "next_slot", "F3");
    bind_keyboard(keys);
    board_shown = true;
    board_internet = false;
    board_chosen = false;
    board_edition = 0;
    // The local view leaves F3 to the game: here it steps the save slot.
    key(SDL_SCANCODE_F3);
    EXPECT_EQ(board_edition, 0);
    EXPECT_EQ(current_slot(), 1);
    key(SDL_SCANCODE_TAB);
    EXPECT_TRUE(board_internet);
    EXPECT_TRUE(board_chosen);
    key(SDL_SCANCODE_F3);
    EXPECT_EQ(board_edition, 1);
    EXPECT_EQ(current_slot(), 1);
    board_shown = false;
    host_settings().set("online", "leaderboards", "false");
    g_wram_h[0x0608FFB8 & 0xFFFFF] = 0;
}

class Fingers : public Events {
  protected:
    void SetUp() override {
        Events::SetUp();
        output_w = 1920;
        output_h = 1080;
        host_settings().set("touch", "controls", "on");
        clear_fingers();
        touch_seen = false;
        // A menu closed by a test before holds back what was pressed with it open.
        std::fill(std::begin(release_mask), std::end(release_mask), u16(0));
    }
    void TearDown() override {
        host_settings().set("touch", "controls", "auto");
        clear_fingers();
        Events::TearDown();
    }
    static void finger(SDL_EventType type, u64 id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerID = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
};

TEST_F(Fingers, a_tap_between_two_reads_presses_once) {
    TouchLayout l = pad_layout();
    const TouchButton& a = l.buttons[0];
    finger(SDL_EVENT_FINGER_DOWN, 4, a.x / 1920, a.y / 1080);
    finger(SDL_EVENT_FINGER_UP, 4, a.x / 1920, a.y / 1080);
    read_pads();
    EXPECT_EQ(host_pad(0), 0x0400);
    read_pads();
    EXPECT_EQ(host_pad(0), 0);
}

TEST_F(Fingers, positions_outside_the_window_are_held_to_its_edge) {
    finger(SDL_EVENT_FINGER_DOWN, 1, std::nanf(""), 0.5f);
    finger(SDL_EVENT_FINGER_DOWN, 2, INFINITY, 0.5f);
    EXPECT_TRUE(fingers.empty());
    finger(SDL_EVENT_FINGER_DOWN, 3, -4.0f, 7.0f);
    ASSERT_EQ(fingers.count(3), 1u);
    EXPECT_EQ(fingers[3].x, 0);
    EXPECT_EQ(fingers[3].y, 1080);
    finger(SDL_EVENT_FINGER_MOTION, 3, 0.5f, std::nanf(""));
    EXPECT_EQ(fingers[3].y, 1080);
}

TEST_F(Fingers, only_ten_fingers_are_tracked) {
    for (u64 id = 1; id <= 12; id++)
        finger(SDL_EVENT_FINGER_DOWN, id, 0.5f, 0.5f);
    EXPECT_EQ(fingers.size(), kMaxFingers);
    EXPECT_EQ(fingers.count(11), 0u);
}

TEST_F(Fingers, the_menu_button_opens_the_menu) {
    touch_seen = true;
    TouchLayout l = pad_layout();
    finger(SDL_EVENT_FINGER_DOWN, 9, l.menu_x / 1920, (l.menu_y + 1.4f * l.menu_r) / 1080);
    EXPECT_TRUE(menu_shown);
    EXPECT_TRUE(fingers.empty());
}

// Every reading of this clock moves it 10 ms on, however often the menu's drawing reads it.
i64 g_clock = 1'000'000'000'000;
std::vector<u64> g_sleeps;
i64 stepping_now() {
    return g_clock += 10'000'000;
}
void recorded_sleep(u64 ns) {
    g_sleeps.push_back(ns);
}

TEST_F(Events, time_in_the_menu_moves_the_pacing_anchor) {
    host_set_clock({stepping_now, recorded_sleep});
    host_display().vsync = 0;
    host_pace_start(true); // anchor at the clock's first reading, A
    key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(menu_shown);
    // Queued, not handled: the menu loop's first poll closes the menu.
    queue_key(SDL_SCANCODE_ESCAPE);
    int paused = g_host_paused.load();
    menu_loop();
    EXPECT_FALSE(menu_shown);
    EXPECT_EQ(g_host_paused.load(), paused);
    // The loop began at A + 10 ms and held H; pacing now reads A + 20 ms + H, so
    // a field due 50 ms after the anchor waits 30 ms only when H moved the anchor.
    g_sleeps.clear();
    host_pace(50'000'000);
    host_set_clock({});
    ASSERT_EQ(g_sleeps.size(), 1u);
    EXPECT_EQ(g_sleeps[0], 30'000'000u);
}

// A stop signal leaves the pause menu at once, before the menu polls again:
// the Escape that would have closed it is still queued, the menu still shown.
TEST_F(Events, a_stop_signal_leaves_the_menu_loop_at_once) {
    key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(menu_shown);
    queue_key(SDL_SCANCODE_ESCAPE);
    const int paused = g_host_paused.load();
    g_stop_signal = SIGTERM;
    menu_loop();
    g_stop_signal = 0;
    EXPECT_TRUE(menu_shown);
    EXPECT_EQ(g_host_paused.load(), paused);
    events();
    EXPECT_FALSE(menu_shown);
}

// It unplugs its spare pads again, leaving the one the suite plugged in.
TEST_F(Events, a_thirteenth_gamepad_is_not_used) {
    testing::internal::CaptureStderr();
    std::vector<SDL_JoystickID> spares;
    for (int i = 0; i < 12; i++) {
        spares.push_back(attach_virtual_pad("spare pad"));
        ASSERT_NE(spares.back(), 0u);
    }
    for (int i = 0; i < 50; i++) {
        events();
        SDL_Delay(1);
    }
    std::string notes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(open_pads().size(), 12u);
    EXPECT_NE(notes.find("gamepad: spare pad, not used: every player has one"), std::string::npos) << notes;
    EXPECT_NE(notes.find("player 12"), std::string::npos) << notes;
    testing::internal::CaptureStderr();
    for (SDL_JoystickID id : spares)
        SDL_DetachVirtualJoystick(id);
    for (int i = 0; i < 50 && open_pads().size() > 1; i++)
        events();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(open_pads().size(), 1u);
}

} // namespace
