// The controls screen: a page of the pause menu on which the 13 Saturn buttons
// and the 5 game shortcuts are rebound, for the keyboard and for each gamepad
// model. Every change is saved at once and the live bindings rebuilt.
#pragma once
#include <SDL3/SDL_joystick.h>

#include <string>
#include <vector>

#include "runtime/core/types.h"
#include "runtime/host/binding_rule/binding_rule.h"

// Screen state; controls_shown is the menu's.
extern i32 controls_focus; // -1 device header, 0-12 buttons, 13-17 shortcuts, 18 reset, 19 "Back to game"
extern bool gamepad_view;  // the focused column; reset applies to it
extern SDL_JoystickID selected_pad; // 0 for none; the first open pad stands in when it is not open
extern bool confirm_shown;
extern bool confirm_reset; // "Reset" (true) or "Cancel" chosen in the confirmation
extern bool trigger_armed[2];
extern std::string controls_status; // empty shows the prompt

namespace controls {

struct Action {
    const char* key;
    const char* label;
    u16 mask;
};
// Rows 0-12; rows 13-17 are ostrel_shortcuts::definitions.
inline constexpr Action actions[13] = {
    {"a", "Fire / lock-on", 0x0400}, {"b", "Bomb", 0x0100},         {"c", "Switch web", 0x0200},
    {"l", "Autofire (L)", 0x0008},   {"start", "Start", 0x0800},    {"up", "Move up", 0x1000},
    {"down", "Move down", 0x2000},   {"left", "Move left", 0x4000}, {"right", "Move right", 0x8000},
    {"x", "Saturn X", 0x0040},       {"y", "Saturn Y", 0x0020},     {"z", "Saturn Z", 0x0010},
    {"r", "Autofire (R)", 0x0080},
};
// The arcade program's rows: X inserts a coin, L and R are player 1's cabinet
// Test and Service switches (keyboard only), Z is the held autofire.
inline constexpr Action arcade_actions[13] = {
    {"a", "Fire / lock-on", 0x0400},       {"b", "Bomb", 0x0100},         {"c", "Switch web", 0x0200},
    {"z", "Autofire (hold)", 0x0010},      {"start", "Start", 0x0800},    {"up", "Move up", 0x1000},
    {"down", "Move down", 0x2000},         {"left", "Move left", 0x4000}, {"right", "Move right", 0x8000},
    {"x", "Insert coin", 0x0040},          {"y", "Saturn Y", 0x0020},     {"l", "Cabinet Test (P1)", 0x0008},
    {"r", "Cabinet Service (P1)", 0x0080},
};
inline constexpr int kCoinRow = 9;
// The program's row of the 13 button actions.
const Action& action(int row);
// A cabinet switch row of the arcade program: the gamepad column has no binding there.
bool keyboard_only(int row);
inline constexpr int kRows = 18;
inline constexpr int kResetRow = 18;
inline constexpr int kBackRow = 19;

// The settings key of a row in the keyboard or gamepad column.
const char* row_key(int row, bool gamepad = false);
const char* row_label(int row);

// The open gamepads' joystick ids, in the order they were opened.
std::vector<SDL_JoystickID> open_gamepads();
// The pad the gamepad column shows: selected_pad when open, else the first
// open pad, else 0.
SDL_JoystickID shown_pad();

std::vector<int> bindings(int row, bool gamepad);
std::string binding_list(const std::vector<int>& codes, bool gamepad, bool display);
std::string section(bool gamepad);

void accept_input(int code, bool gamepad);
// A key pressed while a binding row waits for one: the window's own keys
// (F11, F12, Alt+Return) are refused in the status line, nameless keys ignored.
void capture_key(int scancode, bool alt);
void navigate(int dy, int dx, bool activate);
void click(float x, float y);
void cycle_device(int step);
void reset_device();

// Opened from the menu's "Controls" row, starting on device (0 the keyboard).
void open(SDL_JoystickID device);
// The selected gamepad was removed.
void pad_removed(SDL_JoystickID id);

// Paints the screen over the whole output.
void draw();

} // namespace controls
