// Made-up pictures for the CRT filter tests.
#pragma once
#include "runtime/core/types.h"
#include "runtime/video/frame.h"
#include <algorithm>
#include <vector>

namespace crt_test {

inline Frame solid(int width, int height, u32 colour) {
    Frame f;
    f.width = width;
    f.height = height;
    f.pixels.assign(static_cast<size_t>(width) * height, colour);
    return f;
}

// Colour bars over the top third, a grey ramp, a fine grid with a white
// one-pixel dot and a white one-pixel line, and a colour gradient at the bottom:
// edges, flat areas and single bright pixels for every part of the filters.
inline Frame test_card(int width, int height) {
    static constexpr u32 bars[8] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00,
                                    0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
    Frame f = solid(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            u32 p;
            if (y < height / 3) {
                p = bars[x * 8 / width];
            } else if (y < height / 2) {
                const u32 v = static_cast<u32>(x * 255 / std::max(width - 1, 1));
                p = v << 16 | v << 8 | v;
            } else if (y < height * 3 / 4) {
                p = (x % 8 == 0 || y % 8 == 0) ? 0x808080 : 0x102040;
                if (x == width / 2 && y == height * 5 / 8) p = 0xFFFFFF;
                if (y == height * 11 / 16 && x > width / 8 && x < width * 3 / 8) p = 0xFFFFFF;
            } else {
                p = static_cast<u32>(x * 255 / std::max(width - 1, 1)) << 16 |
                    static_cast<u32>(y * 255 / std::max(height - 1, 1)) << 8 | 0x60;
            }
            f.pixels[static_cast<size_t>(y) * width + x] = p;
        }
    }
    return f;
}

inline int channel(u32 p, int c) {
    return static_cast<int>((p >> (16 - 8 * c)) & 0xFF);
}
inline int brightness(u32 p) {
    return channel(p, 0) + channel(p, 1) + channel(p, 2);
}

} // namespace crt_test
