// The BIOS done natively: the disc boot (IP.BIN, the first read file, the
// BIOS's part of work RAM), the synthesized BIOS ROM vectors, the interrupt
// dispatcher behind SYS_SETUINT and the service calls through the BIOS's
// function-pointer words. The backup library lives in bup.h.
#pragma once
#include "runtime/core/types.h"

struct SH2Context;
class State;

// The start-up boot: reads IP.BIN and the first read file, lays out work RAM
// and the master's start registers, and chooses the backup memory file.
void bios_boot();
// Why the open disc cannot boot (no readable system area, no Saturn disc, no
// 1st read file to load), or nullptr when it can.
const char* bios_disc_fault();
// A boot that keeps the backup memory selection.
void bios_reboot();
u32 bios_first_read();
bool bios_pal();

// The vector word still points at the dispatcher stub of an SCU vector.
bool bios_is_dispatcher(u32 vector, u32 handler);
// Runs the handler registered through SYS_SETUINT for an interrupt that
// arrived at the dispatcher stub (the caller has pushed SR and its marker).
void bios_dispatch(SH2Context& ctx, u32 vector);

// The BIOS ROM area as read, big-endian; size <= 0 gives 0.
u32 bios_rom_read(u32 offset, int size);

// Serves a call to a BIOS address (top three bits ignored): true and PC = PR
// when it was one, false with nothing changed otherwise.
bool bios_call(SH2Context& ctx, u32 address);

// The save-state part "bios" (the BIOS state and the backup memory saves).
void bios_state(State& s);
