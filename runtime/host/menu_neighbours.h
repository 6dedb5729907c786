// Services of the menu's and the controls screen's neighbours that are not in
// the build yet, each standing in with what a run without it does. Wiring one
// up is replacing "menu_pending::" at its calls.
#pragma once
#include <SDL3/SDL_gamepad.h>

#include <vector>

#include "runtime/core/log.h"
#include "runtime/core/types.h"

namespace menu_pending {

// The game's rules: bombs are stockpiled beyond seven.
inline bool extend_stock = false;

// The event handling: the gamepad that last moved the menu (0 keyboard, mouse
// or touch), and the presses, stick directions and fingers it remembers, which
// opening the menu forgets.
inline i32 menu_device = 0;
inline void forget_held_input() {}

// The rank display: a new mode starts or stops its observation and repaints
// the latest frame.
inline void rank_mode_changed(int) {}

// The frame drawing: the TV filter's texture and filter are dropped when the
// filter changes.
inline void drop_tv_filter() {}

// The save-state code: ends the run, after a final state file when one is due.
inline void state_stop(const char* reason) { sat_stop(reason); }

// The gamepad code: the open gamepads in the order they were opened, and a
// pad's player slot (from 0; -1 for none).
inline std::vector<SDL_JoystickID> open_gamepads() {
    std::vector<SDL_JoystickID> open;
    int count = 0;
    SDL_JoystickID* ids = SDL_GetGamepads(&count);
    for (int i = 0; ids && i < count; i++)
        if (SDL_GetGamepadFromID(ids[i])) open.push_back(ids[i]);
    SDL_free(ids);
    return open;
}
inline int player_slot(SDL_JoystickID) { return -1; }

}  // namespace menu_pending
