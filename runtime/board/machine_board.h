// The board's parts of the machine loop.
#pragma once
#include <span>

#include "runtime/core/overlay.h"
#include "runtime/core/types.h"
#include "runtime/tools/state_dump.h"

// The save-state parts of the arcade program: the shared table, with the
// board's state at the end of "ostrel-gameplay".
const StateParts& stv_state_parts();

// The stage overlay keys of ostrel_call, one per registered arcade overlay.
std::span<const OverlaySignature> stv_overlay_keys();

// The game title the arcade program hands to the achievements engine.
extern const char kStvGameTitle[];

// The master's bus is held for ns (an SCU DMA start).
void stv_hold_bus(u64 ns);
// The SMPC's SYSRES: devices reset, the board boots again, and the dispatch
// loop restarts the firmware at 0x200. Cabinet memory, work RAM and the
// cartridge image are kept.
[[noreturn]] void stv_system_reset();
// The VBlank at which a waiting SYSRES takes effect, 0 when none; the board's
// save state keeps it.
u64& smpc_reset_vblank();
