// SDL events into the runtime's reactions: pause-menu navigation, the game
// shortcuts, combat presses remembered between pad reads, the window-mode
// toggle, screenshots, touch fingers and gamepad hot-plug; and the loop that
// holds the run while the menu is open.
#pragma once
#include "runtime/core/types.h"
#include "runtime/host/bindings.h"

union SDL_Event;

// The last left-stick direction (-1, 0, +1) used in the menu, per slot and axis (x, y).
extern i32 menu_stick[12][2];
// The gamepad that last moved the menu; 0 for keyboard, mouse or touch.
extern i32 menu_device;

// The virtual-pad schedules, then every queued event.
void events();
// Holds the run while the menu is open, then reads the pads afresh.
void menu_loop();
void on_event(const SDL_Event& event);
// The stall watchdog's look at the window (g_watch_window).
const char* events_window_stop();

void on_menu_key(int dy, bool activate, bool back, int dx);
void menu_tap(float x, float y);
void step_focused_range(int step);
void state_shortcut(const ShortcutLists& lists, int code);
void remember_combat_press(const SDL_Event& event);
void save_shot();
bool menu_button_shown();

// What opening the menu forgets: remembered presses, menu stick directions
// and fingers.
void forget_held_input();
