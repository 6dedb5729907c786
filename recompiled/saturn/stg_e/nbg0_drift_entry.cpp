// The background motion's plain NBG0 drift, as an entry of its own: the game
// can reach this block by address, so it runs in the frame the screen-effects
// routine has built and leaves through that routine's return.
#include "recompiled/saturn/stg_e/screen_effects.h"

namespace p_stg_e {

Routine r_060E11BA{module, 0x060E11BA, f_060E11BA, 55};

void f_060E11BA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E11BA);
    screen_effects::plain_drift(c, 0);
}

} // namespace p_stg_e
