// The messages of a lockstep game, the writer and reader that build and take
// them apart, the pad delay from a round trip, and the state hash. Numbers are
// little-endian; VBlank and frame numbers travel as their low 32 bits.
//   'S' start   VBlank:4 delay:1 ahead:1 N:1 then N x (length:1 name first:1 pads:1)
//   'B' saves   the room creator's backup memory, to the end
//   'I' ping    the sender's steady-clock time:8      'O' pong  the ping's time:8
//   'P' pads    ack:4 vblank:4 lead:2 first:4 F:1 P:1 then F frames of P words
//   'L' lost    member:1 through:4 first:4 F:1 then F frames of the member's words
//   'H' hash    vblank:4 hash:8
//   'X' late    nothing more
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/types.h"

namespace LockstepKind {
constexpr u8 start = 'S';
constexpr u8 saves = 'B';
constexpr u8 ping = 'I';
constexpr u8 pong = 'O';
constexpr u8 pads = 'P';
constexpr u8 lost = 'L';
constexpr u8 hash = 'H';
constexpr u8 late = 'X';
} // namespace LockstepKind

constexpr int kLockstepPorts = 12;
constexpr size_t kPadsFramesLimit = 32;
constexpr size_t kLostFramesLimit = 64;
constexpr i32 kMostDelay = 30;
constexpr i32 kMostAhead = 15;

struct LockstepMember {
    std::string name;
    i32 first = 0;
    i32 pads = 1;
    bool operator==(const LockstepMember&) const = default;
};

struct LockstepStart {
    u64 start = 0;
    i32 delay = 0;
    i32 ahead = 0;
    std::vector<LockstepMember> members;
    bool operator==(const LockstepStart&) const = default;
};

using PadFrame = std::vector<u16>;

class Writer {
  public:
    explicit Writer(u8 kind) : bytes_{kind} {}
    void byte(u32 v) { bytes_.push_back(u8(v)); }
    void u16le(u32 v) {
        byte(v);
        byte(v >> 8);
    }
    void u32le(u64 v) {
        u16le(u32(v));
        u16le(u32(v >> 16));
    }
    void u64le(u64 v) {
        u32le(v);
        u32le(v >> 32);
    }
    void text(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    std::vector<u8>& bytes() { return bytes_; }

  private:
    std::vector<u8> bytes_;
};

// Reads past the end yield 0, stay where they are and clear good.
class Reader {
  public:
    explicit Reader(const std::vector<u8>& bytes, size_t from = 1) : bytes_(bytes), at_(from) {}
    u64 take(size_t n) {
        if (!good_ || bytes_.size() < at_ || bytes_.size() - at_ < n) {
            good_ = false;
            return 0;
        }
        u64 v = 0;
        for (size_t i = 0; i < n; i++)
            v |= u64(bytes_[at_ + i]) << (8 * i);
        at_ += n;
        return v;
    }
    u32 byte() { return u32(take(1)); }
    u32 u16le() { return u32(take(2)); }
    u64 u32le() { return take(4); }
    u64 u64le() { return take(8); }
    size_t left() const { return bytes_.size() > at_ ? bytes_.size() - at_ : 0; }
    size_t at() const { return at_; }
    void skip(size_t n) {
        if (left() < n)
            good_ = false;
        else
            at_ += n;
    }
    bool good() const { return good_; }

  private:
    const std::vector<u8>& bytes_;
    size_t at_;
    bool good_ = true;
};

// count frames of pads words each; none at all when the reader runs short.
std::vector<PadFrame> read_frames(Reader& reader, size_t count, size_t pads);

std::vector<u8> lockstep_start_message(const LockstepStart& start);
std::optional<LockstepStart> lockstep_read_start(const std::vector<u8>& bytes);
std::vector<u8> lockstep_time_message(u8 kind, u64 time);
std::optional<u64> lockstep_read_time(const std::vector<u8>& bytes);
// The pad delay in frames for a round trip in nanoseconds.
i32 lockstep_delay_for(u64 round_trip, bool guessing);
u64 lockstep_hash(const u8* data, size_t length, u64 seed);
