// Pictures checked against golden PNG files that a person has looked at. A
// mismatch (or a missing golden) writes the new picture, and expected and new
// side by side, under the build's <folder>/golden-out/ for a person to judge.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/types.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Under UndefinedBehaviorSanitizer GCC 12 sees its checks as writes past the
// image writer's growing buffers.
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
#define STB_IMAGE_STATIC
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace golden {

inline std::vector<u8> to_rgb(const u32* pixels, size_t count) {
    std::vector<u8> rgb;
    rgb.reserve(count * 3);
    for (size_t i = 0; i < count; i++) {
        rgb.push_back(u8(pixels[i] >> 16));
        rgb.push_back(u8(pixels[i] >> 8));
        rgb.push_back(u8(pixels[i]));
    }
    return rgb;
}

inline bool write_png(const std::filesystem::path& path, int w, int h, const std::vector<u8>& rgb) {
    return stbi_write_png(path.string().c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

// Expected on the left, actual on the right.
inline std::vector<u8> side_by_side(int w, int h, const std::vector<u8>& left, const std::vector<u8>& right) {
    std::vector<u8> both(size_t(w) * 2 * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        std::copy_n(&left[size_t(y) * size_t(w) * 3], w * 3, &both[size_t(y) * size_t(w) * 6]);
        std::copy_n(&right[size_t(y) * size_t(w) * 3], w * 3, &both[size_t(y) * size_t(w) * 6 + size_t(w) * 3]);
    }
    return both;
}

// Compares w x h pixels (0x00RRGGBB) with tests/<folder>/golden/<name>.png,
// allowing each channel to differ by at most tolerance.
inline void expect_matches(const std::string& folder, const std::string& name, const u32* pixels, int w, int h,
                           int tolerance = 0) {
    namespace fs = std::filesystem;
    const std::vector<u8> actual = to_rgb(pixels, size_t(w) * size_t(h));
    const fs::path golden_path = fs::path(OSTREL_SOURCE_DIR) / "tests" / folder / "golden" / (name + ".png");
    const fs::path written = fs::path(OSTREL_BINARY_DIR) / "tests" / folder / "golden-out";
    fs::create_directories(written);
    const fs::path actual_path = written / (name + "-actual.png");

    int gw = 0, gh = 0, n = 0;
    stbi_uc* loaded = stbi_load(golden_path.string().c_str(), &gw, &gh, &n, 3);
    if (!loaded) {
        ASSERT_TRUE(write_png(actual_path, w, h, actual));
        FAIL() << "no golden picture " << golden_path << "; wrote " << actual_path
               << ": look at it and, if it is right, copy it there";
    }
    const std::vector<u8> expected(loaded, loaded + size_t(gw) * size_t(gh) * 3);
    stbi_image_free(loaded);
    ASSERT_EQ(gw, w);
    ASSERT_EQ(gh, h);
    size_t differing = 0;
    for (size_t i = 0; i < actual.size(); ++i) differing += std::abs(actual[i] - expected[i]) > tolerance;
    if (differing) {
        const fs::path both_path = written / (name + "-expected-actual.png");
        write_png(actual_path, w, h, actual);
        write_png(both_path, w * 2, h, side_by_side(w, h, expected, actual));
        ADD_FAILURE() << differing << " channel values differ from " << golden_path << "; wrote " << both_path
                      << " (expected left, actual right) and " << actual_path;
    }
}

}  // namespace golden
