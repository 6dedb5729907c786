// The Controls page: one row per action with its key and, with a controller
// connected, its button on the first one; the next press becomes the selected
// action's binding and the selection walks on down the list.
#include "setup/controls.h"
#include "setup/wizard.h"

namespace setup {

namespace {

// Changes only what is displayed; the stored value keeps the name "Return". A list such as
// "Return,Space" is shown unchanged.
std::string key_shown(const std::string& value) {
    if (value.empty()) return "Unassigned";
    if (value == "Return") return "Enter";
    return value;
}

} // namespace

// Draws the bindings from the preferences, using the first entry of gamepads as the controller. A
// click here only moves the selection; the press that binds comes in through capture_control.
void Wizard::controls_page() {
    focus_page = false;
    SDL_Gamepad* pad = gamepads.empty() ? nullptr : gamepads.begin()->second;
    const SDL_JoystickID pad_id = gamepads.empty() ? 0 : gamepads.begin()->first;
    if (pad)
        if (const char* name = SDL_GetGamepadName(pad)) body_text(name, mint);

    const std::vector<ControlRow> rows = control_rows();
    std::string prompt = "All set.";
    for (const ControlRow& row : rows)
        if (row.action == control_row) prompt = std::string("Press a key or button for ") + row.label + ".";
    body_text(status.empty() ? prompt : status, heading_colour);

    // ImGui wants EndTable only after a BeginTable that returned true, so this early return must
    // not call it.
    if (!ImGui::BeginTable("bindings", pad ? 3 : 2, ImGuiTableFlags_SizingStretchSame)) return;
    ImGui::TableSetupColumn("Action", ImGuiTableColumnFlags_WidthStretch, 1.35f);
    ImGui::TableSetupColumn("Keyboard");
    if (pad) ImGui::TableSetupColumn("Controller");
    ImGui::TableNextRow();
    for (const char* header : {"Action", "Keyboard", "Controller"}) {
        if (!pad && header[0] == 'C') break;
        ImGui::TableNextColumn();
        body_text(header, muted);
    }
    for (const ControlRow& row : rows) {
        const int action = row.action;
        // The action number keeps the equal widget names of different rows apart.
        ImGui::PushID(action);
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::AlignTextToFramePadding();
        // A click on the action's name keeps the column that was selected before.
        if (ImGui::Selectable(row.label)) select_control(action, control_pad);
        if (action == control_row) {
            ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, IM_COL32(0x23, 0x47, 0x40, 0xFF));
            // Scrolls only when the selected row is out of view. The flag is dropped in both
            // cases, or the page would pull the list back on every frame while the player scrolls.
            if (scroll_to_control && !ImGui::IsItemVisible()) ImGui::SetScrollHereY(0.5f);
            scroll_to_control = false;
        }
        auto cell = [&](const std::string& text, bool pad_column) {
            ImGui::TableNextColumn();
            ImGui::PushID(pad_column ? "pad" : "key");
            // Taken before the button is drawn, because a click changes control_row and
            // control_pad. Testing them again afterwards could leave the style push and pop
            // unbalanced.
            const bool chosen = action == control_row && control_pad == pad_column;
            if (chosen) ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.21f, 0.49f, 0.42f, 1.0f));
            // ImGui builds the identity from the part after "###", so the button stays the same
            // widget when its text changes.
            if (ImGui::Button((text + "###binding").c_str(), ImVec2(-1, 0)))
                select_control(action, pad_column);
            if (chosen) ImGui::PopStyleColor();
            ImGui::PopID();
        };
        // The coin row shows the key of kCoinKeyAction, the same setting that assign_control
        // writes for it.
        const int key_action = action == kCoinAction ? kCoinKeyAction : action;
        cell(key_shown(preferences.get("keyboard", control_key(key_action), keyboard_default(action))),
             false);
        if (pad) {
            const std::string value = gamepad_binding(pad_id, action);
            cell(value.empty() ? "Unassigned" : friendly_pad(pad, value), true);
        }
        ImGui::PopID();
    }
    ImGui::EndTable();
}

// Escape and the pad's Back and Guide buttons leave the page at any time. Return, South and Start
// leave only when no row is selected; otherwise they are bound like other inputs.
void Wizard::capture_control(const SDL_Event& event) {
    if (page != Page::controls) return;
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)) return;
    if (event.type == SDL_EVENT_KEY_DOWN) {
        // A held key repeats, and since each assignment moves the selection on, it would otherwise
        // fill row after row.
        if (event.key.repeat) return;
        const SDL_Scancode key = event.key.scancode;
        if (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK) return show_page(Page::play);
        if (key == SDL_SCANCODE_RETURN && control_row < 0) return show_page(Page::play);
        if (control_row < 0) return;
        // The game programs keep these keys for the window itself.
        if (key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_F12 ||
            (key == SDL_SCANCODE_RETURN && (event.key.mod & SDL_KMOD_ALT))) {
            status = "Game shortcut. Try another key.";
            return;
        }
        const char* name = SDL_GetScancodeName(key);
        if (key == SDL_SCANCODE_UNKNOWN || !name || !*name) return;
        assign_control(false, 0, int(key));
        return;
    }
    if (event.type != SDL_EVENT_GAMEPAD_AXIS_MOTION && event.type != SDL_EVENT_GAMEPAD_BUTTON_DOWN) return;
    if (gamepads.empty()) return;
    const SDL_JoystickID first = gamepads.begin()->first;
    if (event.type == SDL_EVENT_GAMEPAD_AXIS_MOTION) {
        if (event.gaxis.which != first) return;
        const int axis = event.gaxis.axis;
        if (axis != SDL_GAMEPAD_AXIS_LEFT_TRIGGER && axis != SDL_GAMEPAD_AXIS_RIGHT_TRIGGER) return;
        bool& ready = trigger_ready[axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER ? 0 : 1];
        // A pull counts once: the trigger must fall back before it counts again.
        if (event.gaxis.value <= 7999) {
            // Values from 8000 to 16384 change nothing, so a trembling trigger counts once: 17000
            // binds, 12000 and 17000 again do nothing, and only after 5000 can the next pull bind.
            ready = true;
        } else if (event.gaxis.value > 16384 && ready) {
            // Cleared even with no row selected, so a trigger already held does not bind when a
            // row is selected later.
            ready = false;
            if (control_row >= 0)
                assign_control(true, first, axis == SDL_GAMEPAD_AXIS_LEFT_TRIGGER ? 26 : 27);
        }
        return;
    }
    if (event.gbutton.which != first) return;
    // The SDL button number is itself the binding code; the triggers use 26 and 27 beside it.
    const int button = event.gbutton.button;
    if (button == SDL_GAMEPAD_BUTTON_BACK || button == SDL_GAMEPAD_BUTTON_GUIDE) return show_page(Page::play);
    if (control_row >= 0) return assign_control(true, first, button);
    if (button == SDL_GAMEPAD_BUTTON_SOUTH || button == SDL_GAMEPAD_BUTTON_START) show_page(Page::play);
}

} // namespace setup
