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

// A fake video device serves its memories and registers itself: the bus
// keeps no window of an image, no framebuffer cells and no VDP1 register
// handlers, which the video device attaches when it is linked in.
inline void leave_video_to_its_handlers() {
    for (u32 first : {0x05C00000u, 0x05E00000u, 0x05F00000u, 0x05F80000u})
        mmio_attach_window(first, {nullptr, nullptr});
    mmio_attach_framebuffer({nullptr, nullptr});
    mmio_attach_vdp1_registers(nullptr, nullptr);
}

} // namespace recording_bus
