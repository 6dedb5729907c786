// The binding model behind the Controls page: the actions, how a binding text
// becomes codes and back, and a newly pressed code given to the selected
// action by the game programs' own rule, written at once or not at all.
#include "setup/controls.h"

#include <iterator>
#include <vector>

#include "runtime/host/binding_rule/binding_rule.h"
#include "runtime/host/settings/settings.h"
#include "setup/wizard.h"

namespace setup {

namespace {

// An empty text still gives one call with an empty name, and "a,,b" gives three calls, so the
// callback must cope with empty names.
template <class Each> void for_each_name(const std::string& text, Each each) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find(',', start);
        each(trim(std::string_view(text).substr(start,
                                                end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) return;
        start = end + 1;
    }
}

// The codes a binding value lists, names neither SDL nor the file's own words know left out.
std::vector<int> binding_codes(const std::string& text, bool pad) {
    std::vector<int> codes;
    for_each_name(text, [&](const std::string& name) {
        int code = pad ? gamepad_code(name) : keyboard_code(name);
        if (code >= 0) codes.push_back(code);
    });
    return codes;
}

} // namespace

// Actions 0-13 index kButtonDefaults and later ones the shortcut table, shifted by 14: action 16
// reads definitions[2]. The action is not checked here, so callers keep it within 0 to
// kControlActions - 1.
const char* control_key(int action) {
    return action < 14 ? kButtonDefaults[action] : ostrel_shortcuts::definitions[action - 14].key;
}

// The coin is looked up as kCoinKeyAction, so action 13 gives the default of "x". Shortcuts carry
// their default in their own table, and the other actions take it from the settings defaults.
std::string keyboard_default(int action) {
    if (action == kCoinAction) action = kCoinKeyAction;
    if (action >= 14) return ostrel_shortcuts::definitions[action - 14].default_key;
    return settings_defaults().get("keyboard", control_key(action));
}

// Unlike on the keyboard, the coin is not redirected here: on a pad it has its own key,
// "arcade_coin".
std::string pad_default(int action) {
    return settings_defaults().get("gamepad", control_key(action));
}

// The GUID is written as 32 hex digits, which with the terminator fill the 33 bytes. Pads that
// report the same GUID share one section.
std::string Wizard::pad_section(SDL_JoystickID id) const {
    char guid[33] = {};
    SDL_GUIDToString(SDL_GetGamepadGUIDForID(id), guid, sizeof guid);
    return std::string("gamepad ") + guid;
}

// Looks in three layers: this pad's own section wins over the general "gamepad" section, which
// wins over the built-in default.
std::string Wizard::gamepad_binding(SDL_JoystickID id, int action) const {
    const char* key = control_key(action);
    const std::string general = preferences.get("gamepad", key, pad_default(action));
    return preferences.get(pad_section(id), key, general);
}

int Wizard::pad_input(std::string_view name) {
    return gamepad_code(name);
}

// The whole binding is compared, so a list of several names matches none of the cases and is
// returned as it is stored.
std::string Wizard::friendly_pad(SDL_Gamepad* pad, const std::string& binding) const {
    if (binding == "start") return "Start / Menu";
    if (binding == "lefttrigger") return "Left trigger";
    if (binding == "righttrigger") return "Right trigger";
    auto named = [&](SDL_GamepadButton b) {
        const char* name = SDL_GetGamepadStringForButton(b);
        return name && binding == name;
    };
    if (named(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER)) return "Right shoulder";
    if (named(SDL_GAMEPAD_BUTTON_LEFT_SHOULDER)) return "Left shoulder";
    if (named(SDL_GAMEPAD_BUTTON_LEFT_STICK)) return "Left stick click (L3)";
    // Buttons 0-3 are the face buttons, which SDL names by position. What is printed on them
    // depends on the pad, so the same binding can read "A" on one and "Cross" on another.
    for (int b = 0; b < 4; b++) {
        if (!named(SDL_GamepadButton(b))) continue;
        switch (SDL_GetGamepadButtonLabel(pad, SDL_GamepadButton(b))) {
        case SDL_GAMEPAD_BUTTON_LABEL_A:
            return "A";
        case SDL_GAMEPAD_BUTTON_LABEL_B:
            return "B";
        case SDL_GAMEPAD_BUTTON_LABEL_X:
            return "X";
        case SDL_GAMEPAD_BUTTON_LABEL_Y:
            return "Y";
        case SDL_GAMEPAD_BUTTON_LABEL_CROSS:
            return "Cross";
        case SDL_GAMEPAD_BUTTON_LABEL_CIRCLE:
            return "Circle";
        case SDL_GAMEPAD_BUTTON_LABEL_SQUARE:
            return "Square";
        case SDL_GAMEPAD_BUTTON_LABEL_TRIANGLE:
            return "Triangle";
        default:
            return binding;
        }
    }
    return binding;
}

// The order here is the order on the page and of the walk in assign_control. It does not follow
// the action numbers: with both games installed it runs 0, 1, 2, 3, 11, 10, 13, then 14 to 18.
std::vector<Wizard::ControlRow> Wizard::control_rows() const {
    // Room for every row at once: grown from a four-row list, GCC 12 under
    // UndefinedBehaviorSanitizer sees the later rows written past that list.
    static constexpr ControlRow kAlways[] = {
        {0, "Start"}, {1, "Fire / lock-on"}, {2, "Bomb"}, {3, "Switch web"}};
    std::vector<ControlRow> rows;
    rows.reserve(std::size(kAlways) + 3 + 5);
    rows.insert(rows.end(), std::begin(kAlways), std::end(kAlways));
    if (saturn_installed) rows.push_back({11, "Autofire (Saturn)"});
    if (arcade_installed) rows.insert(rows.end(), {{10, "Autofire (arcade)"}, {13, "Coin (arcade)"}});
    for (int i = 0; i < 5; i++)
        rows.push_back({14 + i, ostrel_shortcuts::definitions[i].label});
    return rows;
}

// The scroll flag stays set until controls_page next draws the selected row. Old messages are
// cleared so that the prompt for the new row shows.
void Wizard::select_control(int action, bool pad) {
    control_row = action;
    control_pad = pad;
    scroll_to_control = true;
    status.clear();
    error.clear();
}

// Binds the code to the row in control_row, then moves the selection on. When saving fails, the
// preferences and the selection stay as they were and only the error is set.
void Wizard::assign_control(bool pad, SDL_JoystickID id, int code) {
    if (control_row < 0 || control_row >= kControlActions) return;
    const std::string section = pad ? pad_section(id) : "keyboard";
    int target = control_row;
    if (!pad && target == kCoinAction) target = kCoinKeyAction;

    std::vector<std::vector<int>> lists(kControlActions);
    for (int a = 0; a < kControlActions; a++) {
        // The coin shares Saturn X's key on the keyboard; on a pad it must never
        // take X, L or R from the arcade cabinet's switches, nor the Saturn autofire.
        bool out = pad ? (target == kCoinAction && (a == 8 || a == 11 || a == 12)) ||
                             (target == 11 && a == kCoinAction)
                       : a == kCoinAction;
        if (out) continue;
        lists[a] = binding_codes(pad ? gamepad_binding(id, a)
                                     : preferences.get("keyboard", control_key(a), keyboard_default(a)),
                                 pad);
    }
    // Kept to find what assign changed, in the target or in other actions. If nothing changed,
    // nothing is written, but the selection still moves on.
    const std::vector<std::vector<int>> before = lists;
    ostrel_controls::assign(lists, target, code);

    if (lists != before) {
        // The edit is made on a copy, so a failed save cannot leave the running preferences ahead
        // of the file.
        Preferences edited = preferences;
        // Changed pad lists go into this pad's own section even when the old value came from the
        // general one, so the general bindings stay untouched.
        for (int a = 0; a < kControlActions; a++)
            if (lists[a] != before[a]) edited.set(section, control_key(a), binding_names(lists[a], pad));
        try {
            edited.save();
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        preferences = std::move(edited);
    }

    const std::vector<ControlRow> rows = control_rows();
    // The walk follows the visible rows, so after "Switch web" (3) comes 11, 10 or 14, depending
    // on the installed games. After the last row -1 means no selection, and the page says "All
    // set."
    int next = -1;
    for (size_t i = 0; i < rows.size(); i++)
        if (rows[i].action == control_row) next = i + 1 < rows.size() ? rows[i + 1].action : -1;
    control_row = next;
    control_pad = pad;
    scroll_to_control = true;
    status.clear();
    error.clear();
}

} // namespace setup
