// Addresses that only the relay stubs and the print engine's run-time
// routines name: the stubs' code and the variable shifts the byte-array
// shift calls. SH-2 addresses.
#pragma once
#include "runtime/core/types.h"

namespace p_stv::print_relays {

// Stub k (six bytes) at kRelayStubs + 6k; all of them branch into the
// shared body, whose handler call returns to kRelayReturn.
constexpr u32 kRelayStubs = 0x06055860;
constexpr u32 kRelayBody = 0x06055E60;
constexpr u32 kRelayReturn = 0x06055E72;

// The run time's variable shifts: r0 by r1.
constexpr u32 kShiftLeft = 0x060534F4;
constexpr u32 kArithmeticShiftRight = 0x060535B4;
constexpr u32 kLogicalShiftRight = 0x060536CC;

} // namespace p_stv::print_relays
