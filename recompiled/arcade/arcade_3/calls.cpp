// The colour-calculation edit the overlay's scenery routines share.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"

namespace p_arcade_3 {

void edit_colour_control(u32 keep, u32 set) {
    st8(kRegisterChanges, ld8(kRegisterChanges) | kChangedControlGroup);
    st16(kColourCalculationImage, (ld16(kColourCalculationImage) & keep) | set);
}

} // namespace p_arcade_3
