/*
 * Turns the text of the settings into the tables that map keys, buttons and triggers to Saturn
 * button masks and shortcuts. The keyboard tables live here and are replaced as a whole, while a
 * gamepad's table is returned to the caller as a PadMap. Both builders read the Saturn buttons
 * first and the shortcuts second, because a shortcut gives way to a button that uses the same
 * code. After a settings change host_rebind rebuilds the keyboard tables and reaches the open pads
 * through a registered callback.
 */
#include "runtime/host/bindings.h"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_keyboard.h>
#include <algorithm>
#include "runtime/core/log.h"
#include "runtime/host/settings_host.h"
#include "runtime/video/roster.h"

namespace {
// Main thread only; empty until the window opens.
std::vector<KeyBinding> keyboard_map;
ShortcutLists keyboard_shortcuts;
// Null until host_set_pad_rebind is called; until then host_rebind only redoes the keyboard.
void (*rebind_pads)() = nullptr;

// In 64 bits, so that a wild value set by hand cannot overflow.
i32 percent_of_axis(int percent) { return i32(std::clamp<i64>(i64(percent) * 32767 / 100, 0, 32767)); }
}  // namespace

// The lengths are passed along because the views need not end in a null character.
void binding_fallback_note(std::string_view section, std::string_view key, std::string_view name) {
    sat_note("settings: [%.*s] %.*s: no %.*s, so its default", int(section.size()), section.data(), int(key.size()),
             key.data(), int(name.size()), name.data());
}

void bind_keyboard() { bind_keyboard(host_settings()); }

// Both tables are built in locals and moved in at the end. References from host_keyboard_map and
// host_keyboard_shortcuts then show the new contents, but iterators into the old ones are no
// longer valid.
void bind_keyboard(const Settings& settings) {
    std::vector<KeyBinding> map;
    for (const SaturnButton& row : kSaturn)
        for (i32 code : names(settings, "keyboard", row.key, keyboard_code)) map.push_back({u32(code), row.mask});
    // A key that presses a Saturn button never also fires a shortcut.
    ShortcutLists shortcuts;
    for (size_t i = 0; i < shortcuts.size(); i++) {
        for (i32 code : names(settings, "keyboard", ostrel_shortcuts::definitions[i].key, keyboard_code)) {
            bool used = std::any_of(map.begin(), map.end(), [&](const KeyBinding& b) { return b.scancode == u32(code); });
            if (!used) shortcuts[i].push_back(code);
        }
    }
    keyboard_map = std::move(map);
    keyboard_shortcuts = std::move(shortcuts);
}

const std::vector<KeyBinding>& host_keyboard_map() { return keyboard_map; }

const ShortcutLists& host_keyboard_shortcuts() { return keyboard_shortcuts; }

PadMap bind_gamepad(const std::string& guid) { return bind_gamepad(host_settings(), guid, roster::arcade); }

namespace {
// One of button and axis is -1 in each result: code 26 becomes {-1, 4, mask}, code 3 becomes {3,
// -1, mask}.
PadBinding pad_binding(i32 code, u16 mask) {
    if (code == kLeftTriggerCode) return {-1, SDL_GAMEPAD_AXIS_LEFT_TRIGGER, mask};
    if (code == kRightTriggerCode) return {-1, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, mask};
    return {code, -1, mask};
}
} // namespace

PadMap bind_gamepad(const Settings& settings, const std::string& guid, bool arcade) {
    // The section is chosen once for the whole pad, and each lookup below uses that choice.
    std::string section = "gamepad " + guid;
    if (!settings.has_section(section)) section = "gamepad";
    PadMap map;
    for (const SaturnButton& row : kSaturn) {
        // On the board X is the coin, bound under its own key, and L and R
        // are the cabinet switches, which only the keyboard reaches.
        if (arcade && (row.mask & kArcadeKeyboardOnly)) continue;
        for (i32 code : names(settings, section, row.key, gamepad_code))
            map.bindings.push_back(pad_binding(code, row.mask));
    }
    for (size_t i = 0; i < map.shortcuts.size(); i++) {
        for (i32 code : names(settings, section, ostrel_shortcuts::definitions[i].key, gamepad_code)) {
            // The same split as in pad_binding. The test below compares only the field that
            // applies: trigger bindings share button -1, so comparing buttons for code 27 would
            // also match a binding of the left trigger.
            i32 button = code < kLeftTriggerCode ? code : -1;
            i32 axis = code == kLeftTriggerCode    ? SDL_GAMEPAD_AXIS_LEFT_TRIGGER
                       : code == kRightTriggerCode ? SDL_GAMEPAD_AXIS_RIGHT_TRIGGER
                                                   : -1;
            bool used = std::any_of(map.bindings.begin(), map.bindings.end(), [&](const PadBinding& b) {
                return button >= 0 ? b.button == button : b.axis == axis;
            });
            if (!used) map.shortcuts[i].push_back(code);
        }
    }
    if (arcade) {
        // The coin comes last, so a code that already presses a Saturn button or fires a shortcut
        // keeps that meaning and is not bound to the coin too.
        for (i32 code : names(settings, section, "arcade_coin", gamepad_code)) {
            PadBinding coin = pad_binding(code, kArcadeCoin);
            bool bound = std::any_of(map.bindings.begin(), map.bindings.end(), [&](const PadBinding& b) {
                return b.button == coin.button && b.axis == coin.axis;
            });
            bool shortcut = std::any_of(map.shortcuts.begin(), map.shortcuts.end(), [&](const std::vector<i32>& l) {
                return std::find(l.begin(), l.end(), code) != l.end();
            });
            if (!bound && !shortcut) map.bindings.push_back(coin);
        }
    }
    // A percentage becomes axis units: 50 gives 50 * 32767 / 100 = 16383, a negative value gives 0
    // and anything above 100 gives 32767.
    map.stick_threshold = percent_of_axis(settings.number(section, "stick"));
    map.trigger_threshold = percent_of_axis(settings.number(section, "trigger"));
    return map;
}

void host_set_pad_rebind(void (*rebind_open_pads)()) { rebind_pads = rebind_open_pads; }

// Reads the live host settings, so new values must be stored there before this call.
void host_rebind() {
    bind_keyboard();
    if (rebind_pads) rebind_pads();
}

bool low_lag_combat(bool early_sprites, i32 sync, i32 multitap, u8 sub_mode) {
    return early_sprites && sync < 0 && multitap == 0 && sub_mode == 2;
}
