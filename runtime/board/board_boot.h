// The board's power-on and the firmware's clock change.
#pragma once

struct SH2Context;

// The I/O ports reset, the firmware's modules active, the master's stack and mask set.
void stv_boot(SH2Context& master);
// Called by the recompiled firmware in place of its CPU clock change (R4 bit 0:
// 1 the 352-dot clock): settles the machine, sets the clock and the display mode.
void stv_firmware_clock(SH2Context& ctx);
