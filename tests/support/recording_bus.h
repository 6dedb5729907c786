// A recording bus for the decode's tests: fake device handlers that append
// every access they are handed to g_seen, and read a fixed value.
#pragma once
#include <vector>

#include "runtime/core/mmio.h"

namespace recording_bus {

struct Access {
    MmioDevice device;
    bool write;
    u32 address;
    u32 value;
    int size;
    bool operator==(const Access&) const = default;
};
inline std::vector<Access> g_seen;

constexpr u32 kFakeValue = 0x5EADBEEF;

template <MmioDevice D> u32 fake_read(u32 address, int size) {
    g_seen.push_back({D, false, address, 0, size});
    return kFakeValue & (size >= 4 ? 0xFFFFFFFF : (1u << 8 * size) - 1);
}
template <MmioDevice D> void fake_write(u32 address, u32 value, int size) {
    g_seen.push_back({D, true, address, value, size});
}
template <MmioDevice D> void attach_fake() {
    mmio_attach(D, fake_read<D>, fake_write<D>);
}

} // namespace recording_bus
