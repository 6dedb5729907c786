/*
 * Writes a frame as an RGB PNG under a temporary name and renames it into place; failures are only
 * logged, so the caller is not told.
 */
#include "runtime/tools/screenshot.h"

#include <cstdio>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/core/types.h"
#include "runtime/video/frame.h"

// Static, so that a test program with its own copy of the writer still links with the runtime.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

void write_png(const std::string& path, const Frame& frame) {
    // A negative or zero dimension gives a count of 0, which is refused along with a short pixel
    // buffer.
    size_t count = size_t(frame.width > 0 ? frame.width : 0) * size_t(frame.height > 0 ? frame.height : 0);
    if (count == 0 || frame.pixels.size() < count) {
        sat_note("cannot write %s", path.c_str());
        return;
    }
    std::vector<u8> rgb(count * 3);
    for (size_t i = 0; i < count; i++) {
        u32 p = frame.pixels[i];
        // A pixel of 0x00FF8040 becomes FF 80 40; its top byte is dropped.
        rgb[3 * i] = u8(p >> 16);
        rgb[3 * i + 1] = u8(p >> 8);
        rgb[3 * i + 2] = u8(p);
    }
    std::string temporary = path + ".tmp";
    if (!stbi_write_png(temporary.c_str(), frame.width, frame.height, 3, rgb.data(), frame.width * 3) ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        sat_note("cannot write %s", path.c_str());
    }
}
