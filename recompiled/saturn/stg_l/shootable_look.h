// The fields a shootable object of the stage sets up first, in the game's
// store order: kind, draw flags, graphics, pattern, the base and the shown
// colour, hit mask, lock-on credit and hit shape, then the score multiplier
// and the hit flash cleared.
#pragma once
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

namespace shootable {
constexpr u32 kDrawFlags = 0x16;  // halfword
constexpr u32 kBaseColour = 0x66; // halfword: the colour the hit flash returns to
constexpr u32 kGraphics = 0x6C;   // long
constexpr u32 kHitShape = 0x8E;   // halfword
constexpr u32 kHitFlash = 0x9A;   // byte
constexpr u32 kMultiplier = 0x9C; // byte
} // namespace shootable

struct ShootableLook {
    u32 kind, draw_flags, graphics, pattern, colour, hit_mask, credit, hit_shape;
};

inline void set_up_shootable(u32 s, const ShootableLook& l) {
    st8(s + l_slot::kKind, l.kind);
    st16(s + shootable::kDrawFlags, l.draw_flags);
    st32(s + shootable::kGraphics, l.graphics);
    st16(s + l_slot::kPattern, l.pattern);
    st16(s + shootable::kBaseColour, l.colour);
    st16(s + l_slot::kColour, l.colour);
    st8(s + l_slot::kHitMask, l.hit_mask);
    st8(s + l_slot::kCredit, l.credit);
    st16(s + shootable::kHitShape, l.hit_shape);
    st8(s + shootable::kMultiplier, 0);
    st8(s + shootable::kHitFlash, 0);
}

} // namespace p_stg_l
