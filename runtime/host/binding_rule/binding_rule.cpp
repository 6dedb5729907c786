/*
 * Translates between the names a binding is written with and integer codes, and moves codes
 * between the rows of one device's lists. The comma key and the two triggers are special cases in
 * both directions, handled before SDL is asked for a name or a code. assign changes only the lists
 * it is given, so its caller has to write the changed rows back.
 */
#include "runtime/host/binding_rule/binding_rule.h"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_keyboard.h>

#include <algorithm>
#include <cstddef>

i32 keyboard_code(std::string_view name) {
    // "," separates names, so the comma key needs a word of its own.
    if (name == "Comma") return kCommaScancode;
    // SDL wants a null-terminated string and a string_view need not end in one, hence the copy.
    SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    // Scancode 0 is SDL's "unknown", so it becomes -1 here, while button 0 below is a real button
    // and passes.
    return code > 0 ? i32(code) : -1;
}

i32 gamepad_code(std::string_view name) {
    if (name == "lefttrigger") return kLeftTriggerCode;
    if (name == "righttrigger") return kRightTriggerCode;
    SDL_GamepadButton button = SDL_GetGamepadButtonFromString(std::string(name).c_str());
    return button >= 0 ? i32(button) : -1;
}

namespace {
const char* binding_name(int code, bool gamepad) {
    if (!gamepad) return code == kCommaScancode ? "Comma" : SDL_GetScancodeName(SDL_Scancode(code));
    if (code == kLeftTriggerCode) return "lefttrigger";
    if (code == kRightTriggerCode) return "righttrigger";
    return SDL_GetGamepadStringForButton(SDL_GamepadButton(code));
}
} // namespace

std::string binding_names(const std::vector<int>& codes, bool gamepad) {
    std::string text;
    for (int code : codes) {
        if (!text.empty()) text += ", ";
        // SDL has no name for some button numbers.
        if (const char* name = binding_name(code, gamepad)) text += name;
    }
    return text;
}

namespace ostrel_controls {

// Example: with lists {4} and {5, 6}, assigning 5 to row 0 gives {5} and {4, 6}. A row outside the
// lists changes nothing.
void assign(std::vector<std::vector<int>>& lists, int row, int code) {
    if (row < 0 || size_t(row) >= lists.size()) return;
    std::vector<int>& own = lists[size_t(row)];
    bool displaced = false;
    int old_first = 0;
    auto at = std::find(own.begin(), own.end(), code);
    if (at != own.end()) {
        // The row already has the code, so it only moves to the front: {4, 5} with 5 becomes {5,
        // 4}. Nothing is displaced.
        std::iter_swap(own.begin(), at);
    } else if (own.empty()) {
        // An empty row has nothing to hand over, so another holder just loses the code.
        own.push_back(code);
    } else {
        displaced = true;
        old_first = own.front();
        // Only the first code is replaced; the row's later ones stay.
        own.front() = code;
    }
    bool first_other = true;
    for (size_t r = 0; r < lists.size(); r++) {
        if (int(r) == row) continue;
        std::vector<int>& list = lists[r];
        auto hit = std::find(list.begin(), list.end(), code);
        if (hit == list.end()) continue;
        // The displaced code goes to the first other holder only, where the code stood.
        if (first_other && displaced && std::find(list.begin(), list.end(), old_first) == list.end()) {
            *hit = old_first;
            ++hit;
        }
        // Cleared even when that holder already had the displaced code, so a later holder does not
        // get it instead.
        first_other = false;
        list.erase(std::remove(hit, list.end(), code), list.end());
    }
}

} // namespace ostrel_controls
