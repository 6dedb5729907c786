// What the stage's scripted flyers share: the first frame's look and
// scripts, the cue-driven departure run (the running animation's cue byte
// slows the flyer, speeds it up or boosts it, and the boost also sounds and
// moves it on to its accelerating phase) and that endless acceleration. The
// copies sit at different offsets of their routines; `at` is where the
// shared code starts.
#pragma once
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

struct FlyerLook {
    u32 colour, patterns, first_script, step_record;
};

// The look, the animation script on the record and the movement script's
// start; `at` is the set-up's first block.
inline void scripted_flyer_set_up(const OverlayCode& c, u32 s, u32 at, const FlyerLook& l) {
    using namespace scene_slot;
    c.run(at, at + 0x1A, 18);
    st16(s + kDrawMode, 0x0080);
    st32(s + kPatternTable, l.patterns);
    st16(s + kPattern, 1);
    st16(s + kColour, l.colour);
    st16(s + kSize, 0x0100);
    c.call(p_mnk::f_0601617C, at + 0x1C, s + kRecord, l.first_script);
    c.run(at + 0x20, at + 0x22, 2);
    c.call(p_mnk::f_06034380, at + 0x24, s, l.step_record);
}

// Speed += change, then the record's velocity from its speed and heading.
inline void cue_speed_by(const OverlayCode& c, u32 s, u32 change, u32 jsr) {
    using namespace scene_slot;
    st16(s + kSpeed, ld16(s + kSpeed) + change);
    c.call(p_mnk::f_06034D68, jsr, s + kRecord);
}

// `at` is the first case's block.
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

// Speed += 64 and the move; `at` is the block after the animation step.
inline void cue_accelerate(const OverlayCode& c, u32 s, u32 at) {
    c.run(at, at + 0x0C, 7);
    cue_speed_by(c, s, 64, at + 0x0E);
    c.run(at + 0x12, at + 0x12, 1);
    c.call(p_mnk::f_060163C2, at + 0x14, s);
}

} // namespace p_stg_e
