// The five game shortcuts of the settings file, the names a binding is written
// with, and the rule that binds a newly pressed key or button to an action:
// shared by the game programs' controls screen and the setup program's
// Controls page.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/types.h"

inline constexpr i32 kCommaScancode = 54;
inline constexpr i32 kLeftTriggerCode = 26;
inline constexpr i32 kRightTriggerCode = 27;

// Name parsers: a code, or -1 for a name they do not know.
i32 keyboard_code(std::string_view name); // SDL scancode names, and "Comma"
i32 gamepad_code(std::string_view name);  // SDL gamepad button names, "lefttrigger", "righttrigger"
// A binding's value as the settings file keeps it: the names joined by ", ".
std::string binding_names(const std::vector<int>& codes, bool gamepad);

namespace ostrel_shortcuts {
struct Definition {
    const char* key;
    const char* label;
    const char* default_key;
};
inline constexpr Definition definitions[5] = {
    {"save_state", "Save state", "F5"},
    {"load_state", "Load state", "F8"},
    {"previous_slot", "Previous save slot", "F6"},
    {"next_slot", "Next save slot", "F7"},
    {"practise", "Practise setup", "F2"},
};
} // namespace ostrel_shortcuts

namespace ostrel_controls {
// The binding rule on one device's lists: code goes to row, the row's
// first code moves to where code was, and code leaves every other row.
void assign(std::vector<std::vector<int>>& lists, int row, int code);
} // namespace ostrel_controls
