// The state fuzz target's input form: a "SATSTATE" file whose parts are laid
// over a real dump, big parts carrying only their last kTail bytes.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/types.h"

namespace statefuzz {

inline constexpr size_t kBig = 64 * 1024;
inline constexpr size_t kTail = 8 * 1024;

struct Record {
    std::string name;
    const u8* payload;
    size_t size;
};

// The records of a dump as far as they are whole.
inline std::vector<Record> records(const u8* data, size_t size) {
    std::vector<Record> out;
    size_t pos = 12;
    while (pos < size) {
        size_t n = data[pos++];
        if (size - pos < n + 8) break;
        std::string name(reinterpret_cast<const char*>(data + pos), n);
        pos += n;
        u64 length;
        std::memcpy(&length, data + pos, 8);
        pos += 8;
        if (length > size - pos) break;
        out.push_back({name, data + pos, size_t(length)});
        pos += size_t(length);
    }
    return out;
}

inline void append(std::vector<u8>& out, const std::string& name, const u8* a, size_t an, const u8* b,
                   size_t bn) {
    out.push_back(u8(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    u64 length = an + bn;
    const u8* l = reinterpret_cast<const u8*>(&length);
    out.insert(out.end(), l, l + 8);
    out.insert(out.end(), a, a + an);
    out.insert(out.end(), b, b + bn);
}

// The real dump with the input's records after it; false when the input has no
// dump header (then only the plain load is tried).
inline bool lay_over(const std::vector<u8>& real, const u8* data, size_t size, std::vector<u8>& out) {
    if (size < 12 || std::memcmp(data, real.data(), 12) != 0) return false;
    out.assign(real.begin(), real.end());
    std::vector<Record> base = records(real.data(), real.size());
    for (const Record& r : records(data, size)) {
        const u8* front = nullptr;
        size_t lead = 0;
        for (const Record& b : base)
            if (b.name == r.name && b.size > kBig) {
                front = b.payload;
                lead = b.size - kTail;
            }
        append(out, r.name, front, lead, r.payload, r.size);
    }
    // Trailing bytes that make no whole record stay, so "cut short" is reached too.
    size_t used = 12;
    for (const Record& r : records(data, size))
        used += 1 + r.name.size() + 8 + r.size;
    out.insert(out.end(), data + used, data + size);
    return true;
}

// A seed from a real dump: every part, big ones cut to their last kTail bytes.
inline std::vector<u8> seed_of(const std::vector<u8>& real, const std::vector<std::string>& only = {}) {
    std::vector<u8> out(real.begin(), real.begin() + 12);
    for (const Record& r : records(real.data(), real.size())) {
        bool wanted = only.empty();
        for (const std::string& n : only)
            wanted |= n == r.name;
        if (!wanted) continue;
        size_t lead = r.size > kBig ? r.size - kTail : 0;
        append(out, r.name, r.payload + lead, r.size - lead, nullptr, 0);
    }
    return out;
}

} // namespace statefuzz
