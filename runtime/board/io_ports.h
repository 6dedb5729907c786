// The board's I/O port chip at 0x00400000 (players' controls, coin and
// cabinet switches) and the devices wired to the SMPC's two parallel ports.
#pragma once
#include "runtime/core/types.h"

class State;

namespace stv_timing {
extern u32 remainder_ns[2];  // per CPU (the context's cpu): bus wait below one 400-ns tick
extern u32 bus_remainder_ns; // held bus time below one 400-ns tick
} // namespace stv_timing

void stv_reset_io();
u32 stv_io_read(u32 address, int size);
void stv_io_write(u32 address, u32 value, int size);
void stv_io_state(State& s);
// Drives SMPC port `port` (0 = port 1: the EEPROM; 1 = port 2: sound reset
// and the EEPROM's DO) from its data and direction registers; returns what
// the port reads.
u8 stv_pins(u32 port, u8 data, u8 direction);
