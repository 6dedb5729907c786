// The on-screen touch pad: its geometry from the output size and the [touch]
// size, the fingers that the event handling tracks, and their buttons.
#pragma once
#include "runtime/core/types.h"
#include <map>
#include <vector>

struct TouchFinger {
    float x = 0, y = 0;   // render pixels, y downwards
    bool on_dpad = false; // went down within 1.2 d-pad radii of its centre
};

struct TouchButton {
    const char* label;
    u16 mask;
    i32 kind;   // 0 circular, 1 the Start pill, 2 a shoulder bar
    float x, y; // centre
    float w, h; // size; for circular buttons the radius
};

struct TouchLayout {
    float dpad_x = 0, dpad_y = 0, dpad_r = 0;
    float menu_x = 0, menu_y = 0, menu_r = 0;
    std::vector<TouchButton> buttons; // A, X, B, Y, C, Z, START, L, R
};

// Fingers on the pad, those that went down since the last pad read, and those
// that went down and up before a read saw them.
extern std::map<u64, TouchFinger> fingers;
extern std::map<u64, bool> new_fingers;
extern std::vector<u64> lifted_fingers;
// More fingers than a hand pair has are not tracked.
inline constexpr size_t kMaxFingers = 10;

bool touch_shown();
TouchLayout pad_layout();
TouchLayout touch_layout(int width, int height, float size);
u16 touch_buttons(const TouchLayout& layout, const std::vector<TouchFinger>& fingers);

// The fingers of this read period (short taps included), then the period's
// bookkeeping is forgotten.
std::vector<TouchFinger> take_touch_fingers();
void clear_fingers();
