// The controls screen's picture: two columns of bindings, keyboard and the
// selected gamepad, one row per action, with reset and confirmation boxes.
#include <SDL3/SDL_gamepad.h>

#include <algorithm>
#include <string>

#include "runtime/host/controls.h"
#include "runtime/host/controls_geometry.h"
#include "runtime/host/frame_draw.h"
#include "runtime/host/kit.h"
#include "runtime/host/menu.h"
#include "runtime/host/pads.h"

namespace {

constexpr SDL_FColor kText{0.94f, 0.95f, 0.98f, 1};
constexpr SDL_FColor kDimText{0.70f, 0.73f, 0.79f, 1};
constexpr SDL_FColor kCell{0.15f, 0.17f, 0.21f, 1};
constexpr SDL_FColor kSelected{0.15f, 0.40f, 0.34f, 1};
constexpr SDL_FColor kFocus{0.53f, 0.92f, 0.77f, 1};
constexpr SDL_FColor kPanel{0.075f, 0.086f, 0.11f, 0.99f};

// Call sites give positions and sizes in panel units. Each method turns them into render pixels as
// g.x + x * g.s, so a layout number never needs the window's size.
struct Painter {
    ControlsGeometry g;

    SDL_FRect box(float x, float y, float w, float h) const {
        return {g.x + x * g.s, g.y + y * g.s, w * g.s, h * g.s};
    }

    // Shrunk to fit width (units) when it would not.
    float fitted(float size, const std::string& text, bool bold, float width) const {
        // Measured at full size first, then scaled by room over width. With g.s at 1, size 16 and
        // width 198, text measuring 240 comes out at 16 * 198 / 240 = 13.2.
        float w = ui_text_width(size * g.s, text, bold);
        float room = width * g.s;
        return w > room && w > 0 ? size * g.s * room / w : size * g.s;
    }

    void left(float x, float y, float size, float fit, const std::string& text, SDL_FColor colour,
              bool bold) const {
        ui_text(g.x + x * g.s, g.y + y * g.s, fitted(size, text, bold, fit), text, colour, bold,
                UiAlign::left);
    }

    // Centred in the box and fitted to its width less 10.
    void in(float x, float y, float w, float h, float size, const std::string& text, SDL_FColor colour,
            bool bold) const {
        ui_text(g.x + (x + w / 2) * g.s, g.y + (y + h / 2) * g.s, fitted(size, text, bold, w - 10), text,
                colour, bold, UiAlign::centre);
    }

    void button(float x, float y, float w, float h, const std::string& text, bool selected) const {
        // The focus ring is a box one unit larger on each side. It must be painted before the
        // cell, which then covers all but its edge.
        if (selected) ui_fill_rounded(box(x - 1, y - 1, w + 2, h + 2), 6 * g.s, kFocus);
        ui_fill_rounded(box(x, y, w, h), 5 * g.s, selected ? kSelected : kCell);
        in(x, y, w, h, 16, text, kText, selected);
    }
};

// Slots count from 0, so slot 0 reads "P1". A missing or empty name becomes "Controller", and the
// trailing mark appears only when there is another pad to change to.
std::string pad_header(SDL_JoystickID pad, bool several) {
    const char* name = SDL_GetGamepadNameForID(pad);
    std::string text =
        "P" + std::to_string(pad_slot(u32(pad)) + 1) + "  " + (name && *name ? name : "Controller");
    return several ? text + "  >" : text;
}

} // namespace

// The panel is 680 by 662 units and takes at most 96% of either side. At 1920x1080 the height
// gives 0.96 * 1080 / 662 = 1.57 and the width 2.71, so height decides unless menu_display_scale()
// is smaller still.
ControlsGeometry controls_geometry() {
    float W = float(output_w), H = float(output_h);
    float s = std::min({0.96f * H / 662, 0.96f * W / 680, menu_display_scale()});
    return {(W - 680 * s) / 2, (H - 662 * s) / 2, s};
}

namespace controls {

// Paints back to front and changes none of the screen's state, so each call shows whatever the
// input code last left there.
void draw() {
    Painter p{controls_geometry()};
    std::vector<SDL_JoystickID> pads = open_gamepads();
    SDL_JoystickID pad = shown_pad();
    bool several = pads.size() >= 2;

    ui_fill_rounded({0, 0, float(output_w), float(output_h)}, 0, {0, 0, 0, 0.64f});
    ui_fill_rounded(p.box(0, 0, 680, 662), 16 * p.g.s, kPanel);
    p.left(24, 33, 25, 200, "Controls", kText, true);
    p.button(520, 16, 136, 34, "Back to game", controls_focus == kBackRow);

    p.left(24, 68, 15, 200, "Action", kDimText, true);
    p.in(230, 52, 208, 32, 16, "Keyboard (P1)", kText, true);
    if (!pad)
        p.in(448, 52, 208, 32, 16, "Connect a controller", kDimText, true);
    else if (several)
        p.button(448, 52, 208, 32, pad_header(pad, true), controls_focus == -1);
    else
        p.in(448, 52, 208, 32, 16, pad_header(pad, false), kText, true);

    for (int row = 0; row < kRows; row++) {
        // Rows are 26 apart and 23 high. The last one, row 17, starts at 530 and ends at 553,
        // clear of the reset buttons at 564.
        float y = 88 + 26 * float(row);
        bool focused = controls_focus == row;
        p.left(24, y + 11.5f, 16, 203, row_label(row), focused ? kFocus : kText, focused);
        p.button(230, y, 208, 23, binding_list(bindings(row, false), false, true), focused && !gamepad_view);
        // Tested before the pad, so a cabinet switch row says "Keyboard only" whether or not a
        // controller is connected.
        if (keyboard_only(row))
            p.in(448, y, 208, 23, 16, "Keyboard only", kDimText, false);
        else if (pad)
            p.button(448, y, 208, 23, binding_list(bindings(row, true), true, true), focused && gamepad_view);
        else
            p.in(448, y, 208, 23, 16, "-", kDimText, false);
    }
    // Both reset buttons share one focus row; gamepad_view tells which of them is lit.
    p.button(230, 564, 208, 36, "Reset keyboard", controls_focus == kResetRow && !gamepad_view);
    p.button(448, 564, 208, 36, "Reset controller", controls_focus == kResetRow && gamepad_view);

    // The prompt goes into a copy. Writing it to controls_status would keep it on screen after the
    // focus had moved to another row.
    std::string status = controls_status;
    if (status.empty() && controls_focus >= 0 && controls_focus < kRows)
        status =
            std::string(keyboard_only(controls_focus) ? "Press a key for " : "Press a key or button for ") +
            row_label(controls_focus) + ".";
    else if (status.empty() && controls_focus == kBackRow)
        status = "All set.";
    if (!status.empty()) p.left(24, 625, 16, 637, status, kDimText, false);

    // Painted last so that it lies over the dimmed panel. Its question follows gamepad_view, the
    // column the reset applies to.
    if (confirm_shown) {
        ui_fill_rounded(p.box(0, 0, 680, 662), 16 * p.g.s, {0, 0, 0, 0.68f});
        ui_fill_rounded(p.box(104, 218, 472, 165), 12 * p.g.s, kPanel);
        p.in(116, 237, 448, 36, 22, gamepad_view ? "Reset this controller?" : "Reset the keyboard?", kText,
             true);
        p.in(116, 277, 448, 29, 16, "Use the original buttons again.", kDimText, false);
        p.button(140, 321, 194, 38, "Cancel", !confirm_reset);
        p.button(346, 321, 194, 38, "Reset", confirm_reset);
    }
}

} // namespace controls
