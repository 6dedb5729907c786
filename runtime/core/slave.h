// The slave SH-2: recompiled code on a thread of its own that strictly takes
// turns with the master (one mutex, one condition variable, a turn flag).
#pragma once
#include "runtime/core/types.h"

class State;

extern bool g_slave_on;
extern bool g_slave_running;
extern u32 g_parked_sp;

void slave_on();
void slave_off();
void slave_kick();
void slave_idle_check(u32 ftcsr);
// The slave's side of the hand-over: back to the master until the next turn.
void to_master();
// The master's side: let the slave run until it gives the turn back.
void slave_turn();
bool slave_turn_is_slave();
// The program's part of each slave reset, on a context with every register 0,
// VBR 0x06000400 and I = 15: its stack and mask; returns its entry address.
struct SH2Context;
u32 slave_start_up(SH2Context& slave);

bool state_slave_busy();
bool player_slave_parked();
void restore_parked_slave_stack();
void machine_state(State& s);
// The identity of the disc booted (in work RAM), with which a "machine" part begins.
inline constexpr size_t kMachineDiscBytes = 16;
u8* machine_disc();
