// The steps of the two handlers whose remains wobble: a body and parts that
// turn by random heading steps while the countdown runs, trail puffs every
// eighth frame, random successors, and the parts mode that moves, places and
// draws the body and its visible parts.
#pragma once
#include "recompiled/saturn/mnk/enemies_e/remains_steps.h"

namespace p_mnk::remains_steps {

// Both keep 24 bytes of locals: two loop words, then the heading step table.
constexpr u32 kTurningLocals = 24;
constexpr u32 kHeadingStepCopy = 8;

// Where the stretches of the handler's code begin.
struct TurningLayout {
    u32 set_up, phase_two, common, parts, hand_over;
};

void copy_heading_steps(Walk& w, u32 table);
// The set-up phase; false when a positive z speed sent the object to a random
// successor. `chain` starts the released-part chain empty.
bool turning_set_up(Walk& w, const TurningLayout& at, u32 spawn_list, bool chain);
// The trail puff and the countdown of an object without a record run; false
// when the countdown's end sent it on (after one more shot pattern with `fire`).
bool turning_phase_two(Walk& w, const TurningLayout& at, bool fire);
// The player hand-over, behaviour, depth test, wobble and scroll step; false
// when the object was handed over. The depth limit sends it to the passed
// handler, or with `depth_successor` to a random successor.
bool turning_common(Walk& w, const TurningLayout& at, bool depth_successor);
// Parts mode up to the end of the drawing pass, true; or single mode, false.
bool turning_parts(Walk& w, const TurningLayout& at);

} // namespace p_mnk::remains_steps
