// One ISO 9660 directory's records, as both disc readers walk them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace disc {

struct IsoEntry {
    enum { found, absent, malformed } outcome;
    uint32_t extent = 0, size = 0;
};

// The record whose identifier, cut at ";", is name (letter case included). A
// zero length byte ends a sector's records; a record too short or running
// past the directory makes it malformed.
inline IsoEntry find_entry(const std::vector<uint8_t>& directory, const std::string& name) {
    auto le32 = [&](size_t at) {
        return uint32_t(directory[at]) | uint32_t(directory[at + 1]) << 8 |
               uint32_t(directory[at + 2]) << 16 | uint32_t(directory[at + 3]) << 24;
    };
    for (size_t at = 0; at < directory.size();) {
        const size_t length = directory[at];
        if (length == 0) {
            at = (at / 2048 + 1) * 2048;
            continue;
        }
        if (length < 34 || at + length > directory.size() || directory[at + 32] > length - 33)
            return {IsoEntry::malformed};
        std::string id(reinterpret_cast<const char*>(&directory[at + 33]), directory[at + 32]);
        if (id.substr(0, id.find(';')) == name) return {IsoEntry::found, le32(at + 2), le32(at + 10)};
        at += length;
    }
    return {IsoEntry::absent};
}

} // namespace disc
