// A part's colour word from its parent's: the parent's upper five bits, and
// below them the part's own rest colour while the parent shows its rest
// colour, the caller's colour otherwise (a flash). The parent's colour word is
// sign-extended and its rest colour not, so a parent with bit 15 set never
// counts as at rest.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06027790{module, 0x06027790, f_06027790, 20};

namespace {
constexpr u32 kColourWord = 8;
constexpr u32 kRestColour = 86;
} // namespace

void f_06027790(SH2Context& ctx) {
    enter(ctx, r_06027790);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    r[3] = lds16(r[4] + kColourWord);
    r[2] = ld16(r[4] + kRestColour);
    r[7] = 0xFFFFF800;
    ctx.t = r[3] == r[2];
    r[0] = r[3] & r[7];
    if (ctx.t) {
        block(ctx, tm, 7);
        r[2] = ld16(r[5] + kRestColour) & 0x07FF;
        r[0] |= r[2];
    } else {
        block(ctx, tm, 3);
        r[0] |= r[6];
    }
    st16(r[5] + kColourWord, r[0]);
    rts(ctx);
}

} // namespace p_mnk
