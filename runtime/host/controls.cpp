/*
 * Runs the controls screen: which row and device have the focus, the reset confirmation, and the
 * changes to bindings. navigate and click move the focus, while capture_key filters a key and
 * passes it to accept_input. accept_input and reset_device each edit a copy of the settings and
 * hand it to commit, which stores, saves and rebinds. The lists shown come from the live keyboard
 * and pad maps and not from the settings text, so a change appears only after that rebind. Rows
 * 0-12 are the Saturn buttons and the shortcuts start at row 13.
 */
#include "runtime/host/controls.h"
#include "runtime/video/roster.h"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_guid.h>
#include <SDL3/SDL_keyboard.h>

#include <algorithm>

#include "runtime/host/bindings.h"
#include "runtime/host/controls_geometry.h"
#include "runtime/host/menu.h"
#include "runtime/host/pads.h"
#include "runtime/host/settings_host.h"

// A binding row, kResetRow, kBackRow, or -1 for the device selector, which navigate reaches only
// with two or more pads open.
i32 controls_focus = 0;
// The column in focus, which also decides the device that a reset from navigate applies to.
bool gamepad_view = false;
// 0 when no pad is selected. It can name a pad that is no longer open, so read it through
// shown_pad.
SDL_JoystickID selected_pad = 0;
bool confirm_shown = false;
// The choice marked in the confirmation: true for reset, false for cancel.
bool confirm_reset = false;
// Left, then right. False marks a trigger that was already pulled when its pad was selected.
bool trigger_armed[2] = {true, true};
std::string controls_status;

namespace {

constexpr const char* kSaveFailed = "Could not save. Your previous bindings are still active.";

bool is_open(SDL_JoystickID id, const std::vector<SDL_JoystickID>& pads) {
    return id != 0 && std::find(pads.begin(), pads.end(), id) != pads.end();
}

// 8000 is about a quarter of the axis range of 32767. Without a pad both triggers count as
// released.
void arm_triggers(SDL_JoystickID id) {
    SDL_Gamepad* pad = id ? SDL_GetGamepadFromID(id) : nullptr;
    if (!pad) {
        trigger_armed[0] = trigger_armed[1] = true;
        return;
    }
    trigger_armed[0] = SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_LEFT_TRIGGER) < 8000;
    trigger_armed[1] = SDL_GetGamepadAxis(pad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) < 8000;
}

std::string pad_guid(SDL_JoystickID id) {
    // A GUID is written as 32 hex digits, plus the terminating null.
    char text[33] = {};
    SDL_GUIDToString(SDL_GetGamepadGUIDForID(id), text, sizeof text);
    return text;
}

// The index in the result is the row number, which accept_input relies on when it passes the focus
// to assign and compares the lists.
std::vector<std::vector<int>> all_lists(bool gamepad) {
    std::vector<std::vector<int>> lists;
    for (int row = 0; row < controls::kRows; row++)
        lists.push_back(controls::bindings(row, gamepad));
    return lists;
}

// Makes next the live model and saves it; on failure the old model comes back.
bool commit(Settings next) {
    // The old model is kept because the new one has to be live before host_settings_save is
    // called. Rebinding waits for a successful save, so after a failure the maps in use were never
    // touched and still agree with the restored settings.
    Settings old = host_settings();
    host_settings() = std::move(next);
    if (!host_settings_save()) {
        host_settings() = std::move(old);
        controls_status = kSaveFailed;
        return false;
    }
    host_rebind();
    controls_status.clear();
    return true;
}

std::string keyboard_name(int code, bool display) {
    if (code == kCommaScancode) return display ? "," : "Comma";
    const char* name = SDL_GetScancodeName(SDL_Scancode(code));
    // A std::string must not be built from a null pointer, so a missing name becomes empty text.
    return name ? name : "";
}

std::string pad_button_name(int code) {
    const char* name = SDL_GetGamepadStringForButton(SDL_GamepadButton(code));
    return name ? name : "";
}

std::string pad_display_name(int code) {
    switch (code) {
    case kLeftTriggerCode:
        return "Left trigger";
    case kRightTriggerCode:
        return "Right trigger";
    case SDL_GAMEPAD_BUTTON_START:
        return "Start / Menu";
    case SDL_GAMEPAD_BUTTON_LEFT_STICK:
        return "Left stick click";
    case SDL_GAMEPAD_BUTTON_RIGHT_STICK:
        return "Right stick click";
    case SDL_GAMEPAD_BUTTON_LEFT_SHOULDER:
        return "Left shoulder";
    case SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER:
        return "Right shoulder";
    case SDL_GAMEPAD_BUTTON_DPAD_UP:
        return "D-pad up";
    case SDL_GAMEPAD_BUTTON_DPAD_DOWN:
        return "D-pad down";
    case SDL_GAMEPAD_BUTTON_DPAD_LEFT:
        return "D-pad left";
    case SDL_GAMEPAD_BUTTON_DPAD_RIGHT:
        return "D-pad right";
    default:
        break;
    }
    // Codes 0-3 are positions (bottom, right, left, top), and what is printed there depends on the
    // pad. Code 0 reads "Cross" on a pad with that label, and "Bottom face" when no pad is open or
    // the label is unknown.
    if (code >= 0 && code <= 3) {
        static constexpr const char* positions[] = {"Bottom face", "Right face", "Left face", "Top face"};
        SDL_Gamepad* pad = SDL_GetGamepadFromID(controls::shown_pad());
        switch (pad ? SDL_GetGamepadButtonLabel(pad, SDL_GamepadButton(code))
                    : SDL_GAMEPAD_BUTTON_LABEL_UNKNOWN) {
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
            return positions[code];
        }
    }
    return pad_button_name(code);
}

void focus_cell(int row, bool gamepad) {
    controls_focus = row;
    gamepad_view = gamepad;
    confirm_shown = false;
    controls_status.clear();
}

// Starts on cancel, so activating again straight away closes the question without a reset.
void open_confirmation(bool gamepad) {
    gamepad_view = gamepad;
    confirm_shown = true;
    confirm_reset = false;
}

} // namespace

namespace controls {

// Indexes without a range check, so test row against 13 first, as row_key and row_label do.
const Action& action(int row) {
    return roster::arcade ? arcade_actions[row] : actions[row];
}

// Rows 11 and 12 are L and R in kSaturn order. The coin is not among them, as a gamepad can bind
// it under "arcade_coin".
bool keyboard_only(int row) {
    return roster::arcade && (row == 11 || row == 12);
}

const char* row_key(int row, bool gamepad) {
    // The board's gamepad coin has a key of its own.
    if (gamepad && roster::arcade && row == kCoinRow) return "arcade_coin";
    if (row >= 0 && row < 13) return action(row).key;
    if (row >= 13 && row < kRows) return ostrel_shortcuts::definitions[row - 13].key;
    return "";
}

const char* row_label(int row) {
    if (row >= 0 && row < 13) return action(row).label;
    if (row >= 13 && row < kRows) return ostrel_shortcuts::definitions[row - 13].label;
    return "";
}

std::vector<SDL_JoystickID> open_gamepads() {
    std::vector<SDL_JoystickID> ids;
    for (const OpenPad& pad : open_pads())
        ids.push_back(SDL_JoystickID(pad.id));
    return ids;
}

// Falls back to the first open pad without changing selected_pad; 0 when none is open.
SDL_JoystickID shown_pad() {
    std::vector<SDL_JoystickID> pads = open_gamepads();
    if (is_open(selected_pad, pads)) return selected_pad;
    return pads.empty() ? 0 : pads.front();
}

// Keeps the order of the live map, so the first code listed is the one that assign replaces. A
// gamepad row is empty while no pad is open.
std::vector<int> bindings(int row, bool gamepad) {
    std::vector<int> codes;
    if (row < 0 || row >= kRows) return codes;
    if (!gamepad) {
        if (row >= 13) {
            const std::vector<i32>& list = host_keyboard_shortcuts()[size_t(row - 13)];
            return {list.begin(), list.end()};
        }
        for (const KeyBinding& b : host_keyboard_map())
            if (b.mask == action(row).mask) codes.push_back(int(b.scancode));
        return codes;
    }
    SDL_JoystickID pad = shown_pad();
    if (!pad) return codes;
    const OpenPad* open = open_pad(u32(pad));
    if (!open) return codes;
    const PadMap& map = open->map;
    if (row >= 13) {
        const std::vector<i32>& list = map.shortcuts[size_t(row - 13)];
        return {list.begin(), list.end()};
    }
    for (const PadBinding& b : map.bindings) {
        if (b.mask != action(row).mask) continue;
        // The reverse of pad_binding: trigger axes become codes 26 and 27 again, so buttons and
        // triggers fit in one list of integers.
        if (b.button >= 0)
            codes.push_back(b.button);
        else if (b.axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER)
            codes.push_back(kLeftTriggerCode);
        else if (b.axis == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER)
            codes.push_back(kRightTriggerCode);
    }
    return codes;
}

// With display false the result is settings text that the name parsers can read back; with display
// true it is for the screen only.
std::string binding_list(const std::vector<int>& codes, bool gamepad, bool display) {
    if (!display) return binding_names(codes, gamepad);
    if (codes.empty()) return "Unassigned";
    std::string text;
    for (int code : codes) {
        if (!text.empty()) text += " / ";
        text += gamepad ? pad_display_name(code) : keyboard_name(code, true);
    }
    return text;
}

// With a pad open the section carries its GUID, so a change is stored for that model and leaves
// the general "gamepad" section alone.
std::string section(bool gamepad) {
    if (!gamepad) return "keyboard";
    SDL_JoystickID pad = shown_pad();
    return pad ? "gamepad " + pad_guid(pad) : "gamepad";
}

// Works on the lists of all rows, because assign can change others too. If A holds only Z and F5
// is pressed for it while F5 is the only key of "Save state", A gets F5 and "Save state" gets Z;
// both rows are written.
void accept_input(int code, bool gamepad) {
    if (gamepad && keyboard_only(controls_focus)) {
        controls_status = "This cabinet switch uses the keyboard.";
        return;
    }
    gamepad_view = gamepad;
    if (controls_focus < 0 || controls_focus >= kRows) return;
    std::vector<std::vector<int>> before = all_lists(gamepad);
    std::vector<std::vector<int>> after = before;
    ostrel_controls::assign(after, controls_focus, code);
    // A code that is already first in its row and held by no other changes nothing. The save is
    // then skipped, but the focus still moves on.
    if (after != before) {
        Settings next = host_settings();
        std::string name = section(gamepad);
        for (int row = 0; row < kRows; row++)
            if (after[size_t(row)] != before[size_t(row)])
                next.set(name, row_key(row, gamepad), binding_list(after[size_t(row)], gamepad, false));
        // After a failed save the focus stays on the row, and the message set by commit stays up.
        if (!commit(std::move(next))) return;
    }
    // The last row leads to Back and passes over Reset, so a run through the rows does not end on
    // it.
    controls_focus = controls_focus == kRows - 1 ? kBackRow : controls_focus + 1;
    // Passes over the cabinet switches: on the arcade board a gamepad goes from row 10 to row 13.
    while (gamepad && keyboard_only(controls_focus))
        controls_focus++;
    controls_status.clear();
}

void capture_key(int scancode, bool alt) {
    // F11, F12 and Alt+Return are refused here, before accept_input can give them to a row. Return
    // without Alt can be bound.
    if (scancode == SDL_SCANCODE_F11 || scancode == SDL_SCANCODE_F12 ||
        (alt && scancode == SDL_SCANCODE_RETURN)) {
        controls_status = "Game shortcut. Try another key.";
        return;
    }
    const char* name = SDL_GetScancodeName(SDL_Scancode(scancode));
    // A key without a name could not be written to the settings and read back.
    if (scancode == 0 || !name || !*name) return;
    accept_input(scancode, false);
}

// dy moves between rows, dx between columns or devices. An open confirmation takes the whole call,
// so the focus cannot move behind it, and activate is handled before any movement.
void navigate(int dy, int dx, bool activate) {
    std::vector<SDL_JoystickID> pads = open_gamepads();
    if (confirm_shown) {
        // Right marks reset and left marks cancel; no horizontal movement keeps the mark.
        if (dx) confirm_reset = dx > 0;
        if (activate) {
            if (confirm_reset)
                reset_device();
            else
                confirm_shown = false;
        }
        return;
    }
    if (activate) {
        if (controls_focus == kResetRow) {
            // The gamepad column can be reset only while a pad is open.
            if (!gamepad_view || !pads.empty()) open_confirmation(gamepad_view);
        } else if (controls_focus == kBackRow) {
            menu_close();
        } else if (controls_focus == -1) {
            cycle_device(+1);
        }
        return;
    }
    // On the device selector this picks a pad. Elsewhere it picks the column, and right leads to
    // the gamepad only when one is open.
    if (dx) {
        if (controls_focus == -1)
            cycle_device(dx);
        else
            gamepad_view = dx > 0 && !pads.empty();
        controls_status.clear();
    }
    if (dy) {
        // The focus wraps at both ends: with one pad, up from row 0 goes to Back and down from
        // Back returns to row 0. With two pads the selector at -1 comes before row 0.
        int first = pads.size() >= 2 ? -1 : 0;
        controls_focus += dy;
        if (controls_focus < first) controls_focus = kBackRow;
        if (controls_focus > kBackRow) controls_focus = first;
        controls_status.clear();
    }
}

void cycle_device(int step) {
    std::vector<SDL_JoystickID> pads = open_gamepads();
    int count = int(pads.size());
    if (count < 2) return;
    auto at = std::find(pads.begin(), pads.end(), selected_pad);
    // A selected pad that is no longer open counts as position 0.
    int position = at == pads.end() ? 0 : int(at - pads.begin());
    // In C++ the remainder of a negative number is negative, hence the second step: from position
    // 0 of 3 with step -1, -1 + 3 = 2 selects the last pad.
    selected_pad = pads[size_t((((position + step) % count) + count) % count)];
    arm_triggers(selected_pad);
    controls_status.clear();
}

void reset_device() {
    // The defaults are looked up under the plain device kind, while the values are written to the
    // section of the pad shown.
    const char* kind = gamepad_view ? "gamepad" : "keyboard";
    std::string name = section(gamepad_view);
    Settings next = host_settings();
    for (int row = 0; row < kRows; row++) {
        if (gamepad_view && keyboard_only(row)) continue;
        const char* key = row_key(row, gamepad_view);
        next.set(name, key, settings_defaults().get(kind, key));
    }
    // The confirmation closes either way; after a failed save the focus stays and the message from
    // commit explains why.
    if (commit(std::move(next))) controls_focus = 0;
    confirm_shown = false;
}

// Turns the point into layout units by undoing the offset and scale of controls_geometry, then
// tries the areas in order. The close button comes first and so works during a confirmation, which
// swallows every other click.
void click(float x, float y) {
    ControlsGeometry g = controls_geometry();
    float u = (x - g.x) / g.s, v = (y - g.y) / g.s;
    auto in = [&](float bx, float by, float bw, float bh) {
        return u >= bx && u < bx + bw && v >= by && v < by + bh;
    };
    std::vector<SDL_JoystickID> pads = open_gamepads();
    if (in(520, 16, 136, 34)) {
        menu_close();
        return;
    }
    if (confirm_shown) {
        if (in(346, 321, 194, 38))
            reset_device();
        else if (in(140, 321, 194, 38))
            confirm_shown = false;
        return;
    }
    if (pads.size() >= 2 && in(448, 52, 208, 32)) {
        cycle_device(+1);
        gamepad_view = true;
        // From the selector, Reset or Back the focus goes to row 0, so that a binding row is in
        // focus for the pad just chosen.
        if (controls_focus < 0 || controls_focus >= kRows) controls_focus = 0;
        return;
    }
    for (int row = 0; row < kRows; row++) {
        // Rows are 26 units apart and 23 high, so row 2 covers 140 up to 163 and a click in the
        // gap of 3 below it does nothing.
        float top = 88 + 26 * float(row);
        if (v < top || v >= top + 23) continue;
        if (u >= 230 && u <= 438)
            focus_cell(row, false);
        else if (u >= 448 && u <= 656 && !pads.empty()) {
            // A cabinet switch has no gamepad binding, so a click on its gamepad cell is ignored.
            if (!keyboard_only(row)) focus_cell(row, true);
        } else if (u >= 19 && u <= 222)
            controls_focus = row;
        return;
    }
    // The two reset buttons line up with the keyboard and gamepad columns above them.
    if (v >= 564 && v <= 600) {
        if (u >= 230 && u <= 438) {
            open_confirmation(false);
            controls_focus = kResetRow;
        } else if (u >= 448 && u <= 656 && !pads.empty()) {
            open_confirmation(true);
            controls_focus = kResetRow;
        }
    }
}

// A device that is an open pad brings up the gamepad column with that pad selected. For anything
// else, 0 included, the keyboard column is shown and the first open pad is selected.
void open(SDL_JoystickID device) {
    std::vector<SDL_JoystickID> pads = open_gamepads();
    confirm_shown = false;
    gamepad_view = is_open(device, pads);
    selected_pad = gamepad_view ? device : pads.empty() ? 0 : pads.front();
    arm_triggers(selected_pad);
    controls_focus = 0;
    controls_status.clear();
}

// Only the loss of the selected pad matters here. An open confirmation is dropped with it, as
// shown_pad may now return another pad and the reset would reach that one.
void pad_removed(SDL_JoystickID id) {
    if (id == 0 || id != selected_pad) return;
    selected_pad = 0;
    confirm_shown = false;
    gamepad_view = false;
    trigger_armed[0] = trigger_armed[1] = true;
    controls_status = "Controller disconnected.";
}

} // namespace controls
