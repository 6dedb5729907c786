// A composed Saturn picture as the video chain hands it on.
#pragma once
#include "runtime/core/types.h"
#include <vector>

struct Frame {
    i32 width = 0;
    i32 height = 0;
    std::vector<u32> pixels; // width x height, 0x00RRGGBB, rows from the top
};
