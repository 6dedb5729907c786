// A made-up 68000 sound driver for the boot tests: from its reset vectors into
// a loop that waits for bit 7 of the mailbox flag (0x04E0), moves the 128-byte
// command area (0x0700) to the next place of its log at 0x40000, clearing the
// area behind it (so that each logged load holds only the bytes its sender
// wrote), and clears the flag. The game's own sound start-up is then checked
// by the loads it logged.
#pragma once
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/core/memory.h"

constexpr u32 kSoundDriverLog = 0x40000, kSoundCommandBytes = 128;

// The driver's image, size bytes (its loop at 0x100).
inline std::vector<u8> make_logging_sound_driver(size_t size) {
    std::vector<u8> d(size, 0);
    const u8 vectors[] = {0x00, 0x00, 0x90, 0x00, 0x00, 0x00, 0x01, 0x00};
    std::copy(std::begin(vectors), std::end(vectors), d.begin());
    const u16 loop[] = {
        0x41F9, 0x0004, 0x0000, // lea $40000, a0
        0x0838, 0x0007, 0x04E0, // wait: btst #7, $04E0.w
        0x67F8,                 // beq.s wait
        0x43F8, 0x0700,         // lea $0700.w, a1
        0x727F,                 // moveq #127, d1
        0x10D1,                 // move: move.b (a1), (a0)+
        0x4219,                 // clr.b (a1)+
        0x51C9, 0xFFFA,         // dbra d1, move
        0x4238, 0x04E0,         // clr.b $04E0.w
        0x60E4,                 // bra.s wait
    };
    size_t at = 0x100;
    for (u16 w : loop) {
        d.at(at++) = u8(w >> 8);
        d.at(at++) = u8(w);
    }
    return d;
}

// One 16-byte command as the driver logged it: its code and the parameter
// bytes from +2 on up to the last that is not 0.
struct SoundRecord {
    u8 code;
    std::vector<u8> parameters;
};
using SoundLoad = std::vector<SoundRecord>;

// The log runs to the end of sound RAM; a load whose sender wrote nothing
// shows as an empty one, and the empty places after the last load are not
// loads.
inline std::vector<SoundLoad> logged_sound_loads() {
    constexpr u32 kSoundRamEnd = 0x25A80000;
    std::vector<SoundLoad> loads;
    size_t taken = 0;
    for (u32 at = 0x25A00000 + kSoundDriverLog; at < kSoundRamEnd; at += kSoundCommandBytes) {
        SoundLoad load;
        for (u32 r = at; r < at + kSoundCommandBytes && rt::ld8(r) != 0; r += 16) {
            SoundRecord record{u8(rt::ld8(r)), {}};
            u32 last = 15;
            while (last > 1 && rt::ld8(r + last) == 0)
                last--;
            for (u32 k = 2; k <= last; k++)
                record.parameters.push_back(u8(rt::ld8(r + k)));
            load.push_back(record);
        }
        loads.push_back(load);
        if (!load.empty()) taken = loads.size();
    }
    loads.resize(taken);
    return loads;
}

// The loads as text: each in brackets, each command's code and, in
// parentheses, its parameter bytes.
inline std::string describe_sound_loads(const std::vector<SoundLoad>& loads) {
    std::string text;
    char hex[4];
    for (const SoundLoad& load : loads) {
        text += '[';
        for (const SoundRecord& record : load) {
            std::snprintf(hex, sizeof hex, " %02X", record.code);
            text += hex;
            text += '(';
            for (u8 b : record.parameters) {
                std::snprintf(hex, sizeof hex, "%02X", b);
                text += hex;
            }
            text += ')';
        }
        text += " ]";
    }
    return text;
}
