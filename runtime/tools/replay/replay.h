// Replays (.oqr): a run's start options and every change of the two players'
// pads by VBlank, written and read identically by every program.
//
// File layout, little-endian:
//   0  "OQRP"
//   4  version: 1, or 2 for Enhanced Edition rules
//   5  flags: bit 0 arcade, 1 legacy, 2 english, 3 early sprites, 4 fourth ship,
//      5 no slowdown, 6 enhanced (version 2 only)
//   6  duration in VBlanks (u32, 1 to 1,296,000)
//   10 rules byte (version 2 only)
//   then 9-byte change records {u32 vblank, u16 pad1, u16 pad2, u8 connected}
//   last: u32 FNV-1a of every byte before it
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/types.h"

namespace ostrel_replay {

struct Change {
    u32 vblank;
    u16 pad1;
    u16 pad2;
    bool pad2_connected;
    bool operator==(const Change&) const = default;
};

enum Rule : u8 {
    bonus_step = 1,
    bonus_cap = 2,
    bomb_stock = 4,
    saturn_music = 8,
    saturn_bullets = 16,
};

struct Tape {
    bool arcade = false;
    bool legacy = false;
    bool english = false;
    bool early_sprites = false;
    i32 duration = 0;
    std::vector<Change> changes;
    bool fourth_ship = false;
    bool no_slowdown = false;
    bool enhanced = false;
    u8 rules = 0;
    bool operator==(const Tape&) const = default;
};

constexpr u32 kMaxDuration = 1296000;  // six hours at 60 VBlanks a second
constexpr size_t kMinFileSize = 14;
constexpr size_t kMaxFileSize = 11 + 9 * size_t(kMaxDuration + 1) + 4;

// A user-facing failure: one sentence.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The replay is whole at its name, but its folder could not be flushed to the
// disk after the rename, so a power loss can still undo it.
struct NotFlushed : Error {
    using Error::Error;
};

std::vector<u8> encode(const Tape& tape);
Tape decode(const std::vector<u8>& bytes);
// Replaces the file whole through a staging folder beside it; NotFlushed when
// only the folder's flush after failed.
void write(const std::filesystem::path& file, const Tape& tape);
Tape read(const std::filesystem::path& file);

u32 fnv1a(const u8* data, size_t n);

// The running program's replay (0 none, 1 recording, 2 playing).
extern int mode;
extern std::filesystem::path destination;
extern Tape tape;

}  // namespace ostrel_replay
