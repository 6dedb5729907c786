// Keyboard and gamepad bindings: which keys, buttons, triggers and stick
// directions press which Saturn button, and which fire the five shortcuts.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>
#include "runtime/core/types.h"
#include "runtime/host/binding_rule/binding_rule.h"
#include "runtime/host/settings/settings.h"

// The Saturn buttons in settings order.
struct SaturnButton {
    const char* key;
    u16 mask;
};
inline constexpr SaturnButton kSaturn[13] = {
    {"up", 0x1000}, {"down", 0x2000}, {"left", 0x4000}, {"right", 0x8000}, {"start", 0x0800},
    {"a", 0x0400},  {"b", 0x0100},    {"c", 0x0200},    {"x", 0x0040},     {"y", 0x0020},
    {"z", 0x0010},  {"l", 0x0008},    {"r", 0x0080},
};

// The arcade board's meanings of three Saturn buttons: X inserts a coin, and
// player 1's L and R are the cabinet's Test and Service switches.
inline constexpr u16 kArcadeCoin = 0x0040;
inline constexpr u16 kArcadeKeyboardOnly = 0x0008 | 0x0040 | 0x0080;

using ShortcutLists = std::array<std::vector<i32>, 5>;  // in definitions order

struct KeyBinding {
    u32 scancode;
    u16 mask;
};

struct PadBinding {
    i32 button;  // SDL gamepad button, or -1 for an axis
    i32 axis;    // SDL gamepad axis (4 left trigger, 5 right trigger), or -1 for a button
    u16 mask;
};

// The bindings of one gamepad.
struct PadMap {
    std::vector<PadBinding> bindings;
    ShortcutLists shortcuts;  // gamepad codes: button 0-25, 26/27 the left/right trigger
    i32 stick_threshold = 0;  // SDL axis units
    i32 trigger_threshold = 0;
};

void binding_fallback_note(std::string_view section, std::string_view key, std::string_view name);

// The codes that a setting lists, comma-separated. A name the parser does not
// know is noted and the whole setting falls back to its built-in default.
template <class Parse>
std::vector<i32> names(const Settings& settings, std::string_view section, std::string_view key, Parse parse) {
    std::vector<i32> codes;
    std::string text = settings.get(section, key);
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string_view item = std::string_view(text).substr(start, end - start);
        start = end + 1;
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.empty()) continue;
        i32 code = parse(item);
        if (code >= 0) {
            codes.push_back(code);
            continue;
        }
        binding_fallback_note(section, key, item);
        if (&settings == &settings_defaults()) return {};
        return names(settings_defaults(), Settings::kind_of(section), key, parse);
    }
    return codes;
}

// Rebuilds the keyboard map and shortcut lists (from the host's settings by default).
void bind_keyboard();
void bind_keyboard(const Settings& settings);
const std::vector<KeyBinding>& host_keyboard_map();  // in kSaturn order
const ShortcutLists& host_keyboard_shortcuts();

// A gamepad model's bindings: its own "gamepad GUID" section when there is one, else [gamepad].
PadMap bind_gamepad(const std::string& guid);
// arcade: the board's bindings (no X, L or R; the coin from "arcade_coin").
PadMap bind_gamepad(const Settings& settings, const std::string& guid, bool arcade = false);

// The pad code hands over how to rebind its open pads (each PadMap replaced by
// bind_gamepad of the pad's GUID), so that host_rebind reaches them.
void host_set_pad_rebind(void (*rebind_open_pads)());
// After a binding change: the keyboard, then every open gamepad in order.
void host_rebind();

// Low-lag combat input: "Reduce input lag" on, no online game (--sync below 0),
// no multitap, and the game in combat (sub-mode 2).
bool low_lag_combat(bool early_sprites, i32 sync, i32 multitap, u8 sub_mode);
