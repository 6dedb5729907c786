// The end-of-game sequence's screen effects: the pieces of the routine that
// its entry inside the routine shares with it.
#pragma once
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e::screen_effects {

// Where one fixed-point computation's calls stand, as offsets from the
// routine's entry: the last chunk of the multiply's block (the JSR and the
// slot that pushes the product's address) and the JSR of each call.
struct Step {
    u32 tail, tail_units, multiply_jsr, convert_jsr;
};

// 65536.0 x the double (high, low) through the compiler's double routines,
// truncated; r15 ends where it began.
u32 scaled(const OverlayCode& c, const Step& s, u32 high, u32 low);

// The plain NBG0 drift block, at offset at from c's entry, up to the screen
// effects' return to their caller.
void plain_drift(const OverlayCode& c, u32 at);

// The screen effects' return: drops the local and restores PR and r8-r14.
// first is the offset of its last block's first chunk.
void effects_return(const OverlayCode& c, u32 first);

} // namespace p_stg_e::screen_effects
