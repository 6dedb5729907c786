// Backup devices: the byte-sum checksums of the two saved blocks, the device
// detection, reading the save files and the room checks before a write.
#pragma once
#include "runtime/core/sh2.h"

namespace p_mnk {
// r4 = address, r5 = length: r0 = the sum of the unsigned bytes.
void f_060056FC(SH2Context& ctx);
// r0 = 0 when the checksum long of settings_save / scores_save matches, else -1.
void f_06005716(SH2Context& ctx);
void f_06005736(SH2Context& ctx);
// Store and return the fresh checksum of settings_save / scores_save.
void f_06005756(SH2Context& ctx);
void f_06005768(SH2Context& ctx);
// Device detection after BUP_Init: r0 = mask of the devices that are not unusable.
void f_060058C0(SH2Context& ctx);
// Reads the settings / scores file from the first counted device that holds it.
void f_0600594E(SH2Context& ctx);
void f_06005A88(SH2Context& ctx);
// Reads the scores file from bup_chosen_device.
void f_06005A5C(SH2Context& ctx);
// r4 = file size: the device with room (0 or 1), 2 for both, -1 for none.
void f_06005BB6(SH2Context& ctx);
// r4 = file size: bup_chosen_device when it has room, else -1.
void f_06005CDA(SH2Context& ctx);
} // namespace p_mnk
