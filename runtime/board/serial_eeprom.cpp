// Commands, as the 9 bits after leading zeros: start bit, two opcode bits,
// six address bits. Opcode 2 READ, 1 WRITE, 3 ERASE; opcode 0 picks by the
// address's top two bits: 3 EWEN, 0 EWDS, 2 ERAL, 1 WRAL.
#include "runtime/board/serial_eeprom.h"

#include <cstring>

#include "runtime/core/state.h"

namespace {
enum Phase : u32 { kCommand = 0, kReading = 1, kData = 2, kDone = 3 };
}

void SerialEeprom::blank() {
    std::memset(words, 0xFF, sizeof words);
    state = shift = bits = address = 0;
    clock_level = write_enabled = all_words = 0;
    data_out = 1;
}

void SerialEeprom::deselect() {
    state = shift = bits = 0;
    data_out = 1;
}

bool SerialEeprom::clock_bit(bool di) {
    switch (state) {
    case kCommand: {
        if (bits == 0 && !di) return false; // leading zeros before the start bit
        shift = shift * 2 + (di ? 1 : 0);
        if (++bits < 9) return false;
        address = shift & 63;
        u32 opcode = (shift >> 6) & 3;
        bits = shift = 0;
        state = kDone;
        all_words = 0;
        switch (opcode) {
        case 2:
            state = kReading;
            data_out = 0; // the dummy bit before the data
            return false;
        case 1:
            state = kData;
            return false;
        case 3:
            if (!write_enabled) return false;
            words[address * 2] = words[address * 2 + 1] = 0xFF;
            return true;
        default:
            switch (address >> 4) {
            case 3:
                write_enabled = 1;
                return false;
            case 0:
                write_enabled = 0;
                return false;
            case 2:
                all_words = 1;
                if (!write_enabled) return false;
                std::memset(words, 0xFF, sizeof words);
                return true;
            default:
                all_words = 1;
                state = kData;
                return false;
            }
        }
    }
    case kReading: {
        u8 byte = words[(address * 2 + bits / 8) & 127];
        data_out = (byte >> (7 - (bits & 7))) & 1;
        if (++bits == 16) {
            bits = 0;
            address = (address + 1) & 63;
        }
        return false;
    }
    case kData: {
        shift = shift * 2 + (di ? 1 : 0);
        if (++bits < 16) return false;
        state = kDone;
        if (!write_enabled) return false;
        u8 high = u8(shift >> 8), low = u8(shift);
        for (u32 w = all_words ? 0 : address; w < (all_words ? 64 : address + 1); w++) {
            words[w * 2] = high;
            words[w * 2 + 1] = low;
        }
        return true;
    }
    default:
        return false;
    }
}

void SerialEeprom::serialize(State& s) {
    s(words);
    s(state);
    s(shift);
    s(bits);
    s(address);
    s(clock_level);
    s(write_enabled);
    s(all_words);
    s(data_out);
    if (!s.loading()) return;
    // A damaged or hostile state must not steer reads outside the word image.
    if (address > 63 || state > kDone || bits > 15) state_fail("the EEPROM's serial state is out of range");
    data_out &= 1;
}
