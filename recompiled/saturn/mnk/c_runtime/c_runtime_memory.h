// Game memory of the run-time library and the interrupt relays: the handler
// table the relays read, the entry-offset tables of the variable shifts and
// the add's shift multipliers, all read from emulated memory at run time.
// SH-2 addresses; big-endian.
#pragma once
#include "runtime/core/types.h"

namespace p_mnk {

// interrupt_handler_table: one long per vector, the handler's address or 0.
constexpr u32 kInterruptHandlerTable = 0x060D9C38;
// Relay n's stub, and the tail that every stub branches to.
constexpr u32 kRelayStubs = 0x060574B8;
constexpr u32 kRelayTail = 0x06057AB8;
constexpr u32 kRelays = 256;

// The variable shifts' tables of 32 signed bytes: entry n is the distance
// from the code base to the run that shifts by n.
namespace shift_table {
constexpr u32 kLeft = 0x06056A84;
constexpr u32 kArithmetic = 0x06056B44;
constexpr u32 kLogical = 0x06056C5C;
} // namespace shift_table

// The double add's shift multipliers: entry n (1-32) at kShiftMultipliers + 4n
// is 2^(32 - n).
constexpr u32 kShiftMultipliers = 0x06057094;

// The long-word block copy's jump table: 17 code addresses, the one for a
// byte count c (0-64) at kLongCopyTable + c.
constexpr u32 kLongCopyTable = 0x06056934;

} // namespace p_mnk
