/*
 * Places the on-screen pad and turns the tracked fingers into one Saturn button word. pad_layout
 * feeds the output size and the player's size setting to touch_layout, and touch_buttons tests
 * each finger against the result: d-pad fingers by direction, the others by nearest button. The
 * finger containers are shared with the event handling, and take_touch_fingers empties their
 * bookkeeping once per pad read.
 */
#include "runtime/host/touch.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/host/frame_draw.h"
#include "runtime/host/pads.h"
#include "runtime/host/settings_host.h"
#include "runtime/host/window.h"

std::map<u64, TouchFinger> fingers;
std::map<u64, bool> new_fingers;
std::vector<u64> lifted_fingers;

bool touch_shown() {
    std::string controls = host_settings().get("touch", "controls");
    if (controls == "on") return true;
    if (controls == "off") return false;
    // Reached for "auto" and for any word other than on and off.
    return touch_seen && open_pads().empty();
}

TouchLayout pad_layout() {
    SDL_Window* window = host_sdl_window();
    float s = window ? SDL_GetWindowDisplayScale(window) : 0;
    int percent = std::clamp(host_settings().number("touch", "size"), 50, 200);
    // A missing window or a failed scale query gives 0 and counts as scale 1. At scale 2 and 100
    // percent the size is 2 * 4.8 * 100 = 960 pixels.
    float size = (s > 0 ? s * 4.8f : 4.8f) * float(percent);
    return touch_layout(output_w, output_h, size);
}

TouchLayout touch_layout(int width, int height, float size) {
    float W = float(width), H = float(height);
    // Nearly every length below is a fraction of e, so the pad shrinks as a whole: a 640x480
    // output asked for 960 gets min(581.8, 960, 857.1) = 581.8.
    float e = std::min({W / 1.1f, size, H / 0.56f});
    float m = 0.05f * e;
    float R = 0.17f * e;
    TouchLayout layout;
    layout.dpad_x = m + R;
    layout.dpad_y = H - m - R;
    layout.dpad_r = R;
    layout.menu_x = W / 2;
    layout.menu_y = m + 0.045f * e;
    layout.menu_r = 0.045f * e;

    float t = 0.068f * e, u = 0.18f * t, p = 2.45f * t;
    static constexpr const char* lower[3] = {"A", "B", "C"};
    static constexpr const char* upper[3] = {"X", "Y", "Z"};
    static constexpr u16 lower_mask[3] = {0x0400, 0x0100, 0x0200};
    static constexpr u16 upper_mask[3] = {0x0040, 0x0020, 0x0010};
    for (int column = 0; column < 3; column++) {
        // k counts columns from the right edge, so C has k = 0 and sits 2 * u higher than A, which
        // makes the row climb to the right.
        int k = 2 - column;
        float x = W - m - t - float(k) * p;
        float y = H - m - t - 2 * u + float(k) * u;
        layout.buttons.push_back({lower[column], lower_mask[column], 0, x, y, t, t});
        layout.buttons.push_back(
            {upper[column], upper_mask[column], 0, x + 0.45f * t, y - 2.25f * t, 0.72f * t, 0.72f * t});
    }
    layout.buttons.push_back({"START", 0x0800, 1, W / 2, H - m - 0.35f * t, 2.6f * t, 0.9f * t});
    layout.buttons.push_back(
        {"L", 0x0008, 2, m + R, (H - m - R) - R - 0.045f * e - 0.05f * e, 0.3f * e, 0.1f * e});
    // The R bar goes above the highest circular button, so this has to run after the loop has
    // placed them.
    float top = H;
    for (const TouchButton& b : layout.buttons)
        if (b.kind == 0) top = std::min(top, b.y - b.w);
    layout.buttons.push_back(
        {"R", 0x0080, 2, W - m - 0.15f * e, top - 0.045f * e - 0.05f * e, 0.3f * e, 0.1f * e});
    return layout;
}

namespace {

u16 dpad_buttons(const TouchLayout& layout, const TouchFinger& f) {
    float dx = f.x - layout.dpad_x, dy = f.y - layout.dpad_y;
    float r = std::hypot(dx, dy);
    // The middle fifth of the radius presses nothing. The zero test protects the division below
    // when the layout has no size.
    if (!(r >= 0.2f * layout.dpad_r) || r == 0) return 0;
    float c = dx / r, s = dy / r;
    u16 b = 0;
    // 0.38 is about the sine of 22.5 degrees, which cuts the circle into eight nearly equal
    // sectors. A finger 30 degrees below right has c = 0.87 and s = 0.5 and gives 0xA000, right
    // and down. There is no outer limit, so a finger that slides off the d-pad still steers.
    if (c > 0.38f) b |= 0x8000;
    if (c < -0.38f) b |= 0x4000;
    if (s > 0.38f) b |= 0x2000;
    if (s < -0.38f) b |= 0x1000;
    return b;
}

u16 button_under(const TouchLayout& layout, const TouchFinger& f) {
    const TouchButton* best = nullptr;
    float best_d = 0;
    for (const TouchButton& b : layout.buttons) {
        float d = b.kind == 0 ? std::hypot(f.x - b.x, f.y - b.y) - b.w
                              : std::hypot(std::max(std::fabs(f.x - b.x) - b.w / 2, 0.0f),
                                           std::max(std::fabs(f.y - b.y) - b.h / 2, 0.0f));
        // d is the distance to the button's edge. A near miss counts up to half the smaller size,
        // so a circle reaches 1.5 radii; where two reach the finger, the nearer edge wins.
        if (!(d < std::min(b.w, b.h) / 2)) continue;
        if (!best || d < best_d) {
            best = &b;
            best_d = d;
        }
    }
    return best ? best->mask : 0;
}

} // namespace

u16 touch_buttons(const TouchLayout& layout, const std::vector<TouchFinger>& list) {
    u16 pressed = 0;
    for (const TouchFinger& f : list)
        pressed |= f.on_dpad ? dpad_buttons(layout, f) : button_under(layout, f);
    return pressed;
}

std::vector<TouchFinger> take_touch_fingers() {
    std::vector<TouchFinger> list;
    list.reserve(fingers.size());
    for (const auto& [id, finger] : fingers)
        list.push_back(finger);
    // Lifted fingers go only after the copy, so a tap that began and ended between two reads is
    // still reported once.
    for (u64 id : lifted_fingers)
        fingers.erase(id);
    lifted_fingers.clear();
    new_fingers.clear();
    return list;
}

void clear_fingers() {
    fingers.clear();
    new_fingers.clear();
    lifted_fingers.clear();
}
