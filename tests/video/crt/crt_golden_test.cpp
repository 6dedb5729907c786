// Filtered test cards against pictures that a person has looked at. A mismatch
// writes the new picture, and the old and new side by side, under the build's
// tests/video/crt/golden-out/ folder.
#include <gtest/gtest.h>

#include "runtime/video/crt/crt_lottes.h"
#include "tests/video/crt/test_picture.h"
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

struct Golden {
    const char* name;
    crt::Mode mode;
    int ow, oh, xo, yo;
};

void PrintTo(const Golden& g, std::ostream* os) {
    *os << g.name;
}

std::vector<u8> to_rgb(const std::vector<u32>& pixels) {
    std::vector<u8> rgb;
    rgb.reserve(pixels.size() * 3);
    for (const u32 p : pixels) {
        rgb.push_back(static_cast<u8>(p >> 16));
        rgb.push_back(static_cast<u8>(p >> 8));
        rgb.push_back(static_cast<u8>(p));
    }
    return rgb;
}

bool write_png(const fs::path& path, int w, int h, const std::vector<u8>& rgb) {
    return stbi_write_png(path.string().c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

// Expected on the left, actual on the right.
std::vector<u8> side_by_side(int w, int h, const std::vector<u8>& left, const std::vector<u8>& right) {
    std::vector<u8> both(static_cast<size_t>(w) * 2 * h * 3);
    for (int y = 0; y < h; ++y) {
        std::copy_n(&left[static_cast<size_t>(y) * w * 3], w * 3, &both[static_cast<size_t>(y) * w * 6]);
        std::copy_n(&right[static_cast<size_t>(y) * w * 3], w * 3,
                    &both[static_cast<size_t>(y) * w * 6 + w * 3]);
    }
    return both;
}

class CrtGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(CrtGolden, test_card_matches_the_checked_picture) {
    const Golden& g = GetParam();
    const Frame card = crt_test::test_card(64, 48);
    std::vector<u32> out(static_cast<size_t>(g.ow) * g.oh);
    crt::Filter filter(4);
    filter.render(g.mode, card.pixels.data(), card.width, card.height, out.data(), g.ow, g.oh, g.ow, false,
                  g.xo, g.yo);
    const std::vector<u8> actual = to_rgb(out);

    const fs::path golden =
        fs::path(OSTREL_SOURCE_DIR) / "tests/video/crt/golden" / (std::string(g.name) + ".png");
    const fs::path written = fs::path(OSTREL_BINARY_DIR) / "tests/video/crt/golden-out";
    fs::create_directories(written);
    const fs::path actual_path = written / (std::string(g.name) + "-actual.png");

    int w = 0, h = 0, n = 0;
    stbi_uc* loaded = stbi_load(golden.string().c_str(), &w, &h, &n, 3);
    if (!loaded) {
        ASSERT_TRUE(write_png(actual_path, g.ow, g.oh, actual));
        FAIL() << "no golden picture " << golden << "; wrote " << actual_path
               << ": look at it and, if it is right, copy it there";
    }
    const std::vector<u8> expected(loaded, loaded + static_cast<size_t>(w) * h * 3);
    stbi_image_free(loaded);
    ASSERT_EQ(w, g.ow);
    ASSERT_EQ(h, g.oh);

    // The pictures were made with glibc's maths; another libm may round a
    // power or an exponential the other way and move a level by one.
#ifdef __GLIBC__
    constexpr int kTolerance = 0;
#else
    constexpr int kTolerance = 1;
#endif
    size_t differing = 0;
    for (size_t i = 0; i < actual.size(); ++i)
        differing += std::abs(actual[i] - expected[i]) > kTolerance;
    if (differing) {
        const fs::path both_path = written / (std::string(g.name) + "-expected-actual.png");
        write_png(actual_path, g.ow, g.oh, actual);
        write_png(both_path, g.ow * 2, g.oh, side_by_side(g.ow, g.oh, expected, actual));
        ADD_FAILURE() << differing << " channel values differ from " << golden << "; wrote " << both_path
                      << " (expected left, actual right) and " << actual_path;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CrtGolden,
    ::testing::Values(Golden{"fast_card_256x192", crt::Mode::lottes, 256, 192, 0, 0},
                      Golden{"royale_card_256x192", crt::Mode::royale, 256, 192, 0, 0},
                      Golden{"fast_card_160x120_offset", crt::Mode::lottes, 160, 120, 3, 1},
                      Golden{"royale_card_160x120_offset", crt::Mode::royale, 160, 120, 1, 2}),
    [](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

} // namespace
