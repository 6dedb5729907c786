// An attached object's colour word following its parent's: copied while the
// parent's differs from the object's base colour, and once more when it is
// back to the base. The parent's word is compared sign-extended with the base
// zero-extended, so a base with bit 15 set never counts as reached.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"

namespace p_mnk {

Routine r_06044DD4{module, 0x06044DD4, f_06044DD4, 30};

void f_06044DD4(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06044DD4);
    u32* r = ctx.r;
    k.run(0, 0x0E, 16);
    r[2] = ld32(r[4] + kit_slot::kParent);
    r[2] = lds16(r[2] + kit_slot::kColour);
    r[3] = ld16(r[4] + kit_slot::kBaseColour);
    ctx.t = r[2] == r[3];
    if (!ctx.t) {
        k.run(0x10, 0x1C, 12);
        st16(r[4] + kit_slot::kColour, ld16(ld32(r[4] + kit_slot::kParent) + kit_slot::kColour));
        r[0] = 1;
        st16(r[5], r[0]);
        return rts(ctx);
    }
    k.run(0x1E, 0x22, 6);
    r[0] = ld16(r[5]);
    ctx.t = r[0] == 0;
    if (ctx.t) return rts(ctx);
    k.run(0x24, 0x34, 14);
    st16(r[4] + kit_slot::kColour, ld16(ld32(r[4] + kit_slot::kParent) + kit_slot::kColour));
    r[0] = 0;
    st16(r[5], r[0]);
    rts(ctx);
}

} // namespace p_mnk
