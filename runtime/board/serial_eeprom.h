// The board's 93C46-type serial EEPROM: 64 words, reached bit by bit through
// SMPC port 1 (chip select, clock and data in; data out on port 2).
#pragma once
#include "runtime/core/types.h"

class State;

struct SerialEeprom {
    u8 words[128];  // 64 words, each high byte first: this image is the EEPROM file
    u32 state;      // 0 command, 1 reading, 2 collecting 16 data bits, 3 done
    u32 shift;      // bits shifted in, newest in bit 0
    u32 bits;       // bits counted in the current phase
    u32 address;    // word address 0-63
    u8 clock_level; // CLK at the last port write
    u8 write_enabled;
    u8 all_words; // the current write or erase covers every word (WRAL, ERAL)
    u8 data_out;  // the DO pin

    // Every word 0xFFFF, the serial side idle with DO high.
    void blank();
    // One rising CLK edge with chip select high; true when the contents changed.
    bool clock_bit(bool di);
    // Chip select low: the serial side restarts; address and write enable stay.
    void deselect();
    // The save-state form: the word image, the four counters, the four flags.
    void serialize(State& s);
};
