// The direction value that the stage's tracked sounds carry: the byte
// direction from the camera to the object with the depth always in front,
// folded to 7 bits.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

u32 sound_direction(const OverlayCode& c, u32 slot, u32 abs_jsr, u32 direction_jsr) {
    const u32 dx = ld32(slot + l_slot::kX) - ld32(p_mnk::kCameraPosition);
    const u32 dz = ld32(slot + l_slot::kZ) - ld32(p_mnk::kCameraPosition + 8);
    const u32 depth = c.call(p_mnk::f_06056D1C, abs_jsr, dz);
    const u32 angle = c.call(p_mnk::f_060355B8, direction_jsr, dx, 0u - depth);
    return (angle + 64) & 127;
}

} // namespace p_stg_l
