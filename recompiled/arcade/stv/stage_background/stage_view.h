// The closing stores that the stage overlays' set-ups share: the VDP2
// register block marked changed with colour calculation off, the register
// image sent at the next vertical blank, the camera at (0, 0, 256.0) with
// its target at (0, 0, 384.0) in camera mode 2, and scroll_step from the
// overlay's three longs.
#pragma once
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "runtime/core/frame.h"

namespace p_stv::stage_background {

inline void open_stage_view(u32 scroll_step_start) {
    using p_stv::kCameraX;
    st8(kRegisterChanges, ld8(kRegisterChanges) | 0x80);
    st16(kColourCalculationImage, 0);
    st16(kVdp2Dirty, 1);
    st32(kCameraX + 16, 0); // the target's y and x, then the camera's
    st32(kCameraX + 12, 0);
    st32(kCameraX + 4, 0);
    st32(kCameraX, 0);
    st32(kCameraX + 8, 0x01000000);
    st32(kCameraX + 20, 0x01800000);
    st32(kCameraMode, 2);
    for (u32 k = 0; k < 12; k += 4)
        st32(kScrollStepXYZ + k, ld32(scroll_step_start + k));
}

} // namespace p_stv::stage_background
