// What the carried shot and the carried part share: their set-up stores, the
// hit fields and speed they take at the launch, and their straight flight.
#pragma once
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_arcade_6::carried {

constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kSpeed = 0x58, kSavedColour = 0x66, kDrawData = 0x6C, kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91, kParentWord112 = 0x70;

inline void set_up(u32 obj, u32 kind, u32 draw_data, u32 colour) {
    st8(obj + kKind, kind);
    st16(obj + kDrawFlags, 0x80);
    st32(obj + kDrawData, draw_data);
    st16(obj + kSavedColour, colour);
    st16(obj + kColour, colour);
    st8(obj + kHitFlags, 0);
    st8(obj + kHitMask, 0);
    st16(obj + kPattern, 0);
    st8(obj + kSize, 8);
}
// The launch: the parent's part-out bit cleared, hit fields set and the
// speed taken from the table by the rank value / 16.
inline void launch(u32 obj, u32 parent, u32 speeds) {
    st16(parent + kParentWord112, ld16(parent + kParentWord112) & 0x7FFF);
    st8(obj + kHitMask, 0x41);
    st8(obj + kHitFlags, 0);
    st16(obj + kHitShape, 1);
    st16(obj + kSpeed, ld16(speeds + 2 * (ld32(p_stv::kGameProgress) >> 4)));
}
// One frame of flight: true when the object is still there to be drawn.
// The calls return at at, at + 8, at + 0x16 and at + 0x24.
inline bool fly(const ObjectCalls& c, u32 obj, u32 at) {
    c.call(p_stv::f_06014412, at, obj);
    if (c.call(p_stv::f_06014634, at + 8, obj) != 0 || c.call(p_stv::f_06024BDA, at + 0x16, obj) == 0) {
        st8(obj + kKind, 0);
        return false;
    }
    c.call(p_stv::f_0601417A, at + 0x24, obj + kRecord);
    return true;
}

} // namespace p_arcade_6::carried
