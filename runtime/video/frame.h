// A composed Saturn picture as the video chain hands it on.
#pragma once
#include "runtime/core/types.h"
#include <vector>

// A 0x00RRGGBB pixel as its red, green and blue bytes.
inline void put_rgb(u8* out, u32 pixel) {
    out[0] = u8(pixel >> 16);
    out[1] = u8(pixel >> 8);
    out[2] = u8(pixel);
}

struct Frame {
    i32 width = 0;
    i32 height = 0;
    std::vector<u32> pixels; // width x height, 0x00RRGGBB, rows from the top
};
