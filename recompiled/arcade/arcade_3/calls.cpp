// The main-program services every routine of the overlay reaches alike, and
// the colour-calculation edit its scenery routines share.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_3 {

u32 Calls::random(u32 at) const {
    return call(p_stv::f_06058176, at);
}

u32 Calls::mod(u32 at, u32 value, u32 divisor) const {
    ctx.r[1] = value;
    ctx.r[0] = divisor;
    branch_poll(ctx, tm);
    ::call(ctx, p_stv::f_060532BC, base + at);
    return ctx.r[0];
}

void edit_colour_control(u32 keep, u32 set) {
    st8(kRegisterChanges, ld8(kRegisterChanges) | kChangedControlGroup);
    st16(kColourCalculationImage, (ld16(kColourCalculationImage) & keep) | set);
}

} // namespace p_arcade_3
