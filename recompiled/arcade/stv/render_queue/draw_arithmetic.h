// The draw routines' fixed-point steps, each rounding as the game's
// instructions do; they are not interchangeable.
#pragma once
#include "runtime/core/types.h"

namespace p_stv::render_queue {

// v / 2 truncated toward zero (1 added to a negative value before the shift).
inline u32 half_toward_zero(u32 v) {
    return u32((i32(v) + (i32(v) < 0 ? 1 : 0)) >> 1);
}
// The 16-bit product of v and the 8.8 scale s, shifted right 8 with sign.
inline u32 scaled_by(u32 v, u32 s) {
    return u32((i32(i16(u16(v))) * i32(i16(u16(s)))) >> 8);
}
// Bits 16-31 of z as a signed value: the floor of z / 65536.
inline u32 high_half(u32 z) {
    return u32(i32(z) >> 16);
}

} // namespace p_stv::render_queue
