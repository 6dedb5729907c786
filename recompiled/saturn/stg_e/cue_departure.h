// The cue-driven departure run the stage's scripted flyers share: the running
// animation's cue byte slows the flyer, speeds it up or boosts it, and the
// boost also sounds and moves it on to its accelerating phase. The copies sit
// at different offsets of their routines; `at` is the first case's block.
#pragma once
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

// Speed += change, then the record's velocity from its speed and heading.
inline void cue_speed_by(const OverlayCode& c, u32 s, u32 change, u32 jsr) {
    using namespace scene_slot;
    st16(s + kSpeed, ld16(s + kSpeed) + change);
    c.call(p_mnk::f_06034D68, jsr, s + kRecord);
}

inline void cue_departure_step(const OverlayCode& c, u32 s, u32 at, u32 boosted_phase) {
    using namespace scene_slot;
    constexpr u32 kBoostSound = 0x8039;
    switch (ld8(s + kCue)) {
    case 1:
        c.run(at, at + 0x0A, 8);
        cue_speed_by(c, s, 0u - 16, at + 0x0C);
        break;
    case 2:
        c.run(at + 0x14, at + 0x1E, 8);
        cue_speed_by(c, s, 8, at + 0x20);
        break;
    case 3:
        c.run(at + 0x28, at + 0x32, 8);
        cue_speed_by(c, s, 0x0400, at + 0x34);
        c.run(at + 0x38, at + 0x3A, 2);
        c.call(p_mnk::f_060120EC, at + 0x3C, kBoostSound);
        c.run(at + 0x40, at + 0x42, 3);
        st8(s + kPhase, boosted_phase);
        break;
    default:
        break;
    }
}

} // namespace p_stg_e
