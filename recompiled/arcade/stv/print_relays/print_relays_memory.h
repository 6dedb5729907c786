// Addresses that only the relay stubs name: their code and where their
// handler call returns. SH-2 addresses.
#pragma once
#include "runtime/core/types.h"

namespace p_stv::print_relays {

// Stub k (six bytes) at kRelayStubs + 6k; all of them branch into the
// shared body, whose handler call returns to kRelayReturn.
constexpr u32 kRelayStubs = 0x06055860;
constexpr u32 kRelayBody = 0x06055E60;
constexpr u32 kRelayReturn = 0x06055E72;

} // namespace p_stv::print_relays
