/*
 * Turns a game's start settings and single time values into bytes and back, reads runs of pad
 * frames, and computes the pad delay and the state hash. Writers put the kind byte first, and a
 * Reader starts after it by default. A Reader's failure is sticky, so several fields can be read
 * before one test of good() decides whether they count. A start that breaks a range or leaves
 * bytes over is refused whole.
 */
#include "runtime/online/lockstep_message.h"

std::vector<PadFrame> read_frames(Reader& reader, size_t count, size_t pads) {
    // A count that cannot fit in what is left is refused before anything is allocated.
    if (reader.left() / 2 / (pads ? pads : 1) < count && pads) {
        // Skipping one byte more than is left must fail, which clears good() and lets the caller
        // tell a refusal from a count of zero.
        reader.skip(reader.left() + 1);
        return {};
    }
    std::vector<PadFrame> frames(count, PadFrame(pads, 0));
    for (PadFrame& f : frames)
        for (u16& w : f)
            w = u16(reader.u16le());
    if (!reader.good()) return {};
    return frames;
}

std::vector<u8> lockstep_start_message(const LockstepStart& start) {
    Writer w(LockstepKind::start);
    w.u32le(start.start);
    w.byte(u32(start.delay));
    w.byte(u32(start.ahead));
    w.byte(u32(start.members.size()));
    for (const LockstepMember& m : start.members) {
        w.byte(u32(m.name.size()));
        // The length travels in one byte, so the name is cut to match: 300 characters give a
        // length of 44 and 44 bytes of text.
        w.text(m.name.substr(0, m.name.size() & 0xFF));
        w.byte(u32(m.first));
        w.byte(u32(m.pads));
    }
    return std::move(w.bytes());
}

std::optional<LockstepStart> lockstep_read_start(const std::vector<u8>& bytes) {
    if (bytes.empty() || bytes[0] != LockstepKind::start) return std::nullopt;
    Reader r(bytes);
    LockstepStart s;
    s.start = r.u32le();
    s.delay = i32(r.byte());
    s.ahead = i32(r.byte());
    u32 n = r.byte();
    if (r.good())
        for (u32 i = 0; i < n && r.good(); i++) {
            u32 length = r.byte();
            if (!r.good()) break;
            if (r.left() < length) return std::nullopt;
            LockstepMember m;
            m.name.assign(bytes.begin() + std::ptrdiff_t(r.at()),
                          bytes.begin() + std::ptrdiff_t(r.at() + length));
            r.skip(length);
            m.first = i32(r.byte());
            m.pads = i32(r.byte());
            if (!r.good()) break;
            if (m.first + m.pads > kLockstepPorts) return std::nullopt;
            s.members.push_back(std::move(m));
        }
    if (!r.good() || r.left() != 0 || s.members.empty()) return std::nullopt;
    if (s.ahead == 0 && s.delay < 1) return std::nullopt;
    // The same ranges as this copy's own --sync-delay and --sync-ahead.
    if (s.delay > kMostDelay || s.ahead > kMostAhead) return std::nullopt;
    return s;
}

std::vector<u8> lockstep_time_message(u8 kind, u64 time) {
    Writer w(kind);
    w.u64le(time);
    return std::move(w.bytes());
}

std::optional<u64> lockstep_read_time(const std::vector<u8>& bytes) {
    if (bytes.size() != 9) return std::nullopt;
    Reader r(bytes);
    return r.u64le();
}

// Counts the frames that cover half the round trip plus 8 ms, rounded up and capped at 7. For 40
// ms, (20000000 + 24666665) / 16666666 is 2, giving a delay of 3, or 2 when guessing.
i32 lockstep_delay_for(u64 round_trip, bool guessing) {
    constexpr u64 kFrame = 16666666;
    u64 frames = (round_trip / 2 + 24666665) / kFrame;
    if (frames > 7) frames = 7;
    return guessing ? i32((frames + 2) / 2) : i32(frames + 1);
}

u64 lockstep_hash(const u8* data, size_t length, u64 seed) {
    u64 h = seed ^ 0xcbf29ce484222325ull;
    size_t i = 0;
    // Words are put together low byte first, so hosts of either byte order get the same hash.
    for (; i + 8 <= length; i += 8) {
        u64 w = 0;
        for (int b = 0; b < 8; b++)
            w |= u64(data[i + size_t(b)]) << (8 * b);
        h = (h ^ w) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    for (; i < length; i++)
        h = (h ^ data[i]) * 0x100000001b3ull;
    return h;
}
