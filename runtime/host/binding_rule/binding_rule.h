// The five game shortcuts of the settings file and the rule that binds a
// newly pressed key or button to an action: shared by the game programs'
// controls screen and the setup program's Controls page.
#pragma once
#include <vector>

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
