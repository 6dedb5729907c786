// What the tests that run a whole mode pass by pass share: the pads' pressed
// bytes, cleared at each frame wait so that a press lasts one pass, and the
// calls the stand-ins recorded to one address.
#pragma once
#include <vector>

#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {

constexpr u32 kP1Pressed = 0x0606ED35, kP2Pressed = 0x0606ED3A, kSystemPressed = 0x0606ED43;

inline void clear_pressed() {
    put8(kP1Pressed, 0);
    put8(kP2Pressed, 0);
    put8(kSystemPressed, 0);
}

// The mode byte at `mode` and its first sub-mode, as the mode is entered.
inline void enter_mode(u32 mode) {
    put8(p_stv::kModeByte, mode);
    put8(p_stv::kSubModeByte, 0);
}

template <class Call> std::vector<Call> recorded_to(const std::vector<Call>& calls, u32 to) {
    std::vector<Call> v;
    for (const Call& c : calls)
        if (c.to == to) v.push_back(c);
    return v;
}

} // namespace stv_test
