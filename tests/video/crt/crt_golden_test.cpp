// Filtered test cards against pictures that a person has looked at. A mismatch
// writes the new picture, and the old and new side by side, under the build's
// tests/video/crt/golden-out/ folder.
#include <gtest/gtest.h>

#include "runtime/video/crt/crt_lottes.h"
#include "tests/support/golden.h"
#include "tests/video/crt/test_picture.h"
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Golden {
    const char* name;
    crt::Mode mode;
    int ow, oh, xo, yo;
};

void PrintTo(const Golden& g, std::ostream* os) {
    *os << g.name;
}

class CrtGolden : public ::testing::TestWithParam<Golden> {};

TEST_P(CrtGolden, test_card_matches_the_checked_picture) {
    const Golden& g = GetParam();
    const Frame card = crt_test::test_card(64, 48);
    std::vector<u32> out(static_cast<size_t>(g.ow) * g.oh);
    crt::Filter filter(4);
    filter.render(g.mode, card.pixels.data(), card.width, card.height, out.data(), g.ow, g.oh, g.ow, false,
                  g.xo, g.yo);
    // The pictures were made with glibc's maths; another libm may round a
    // power or an exponential the other way and move a level by one.
#ifdef __GLIBC__
    constexpr int kTolerance = 0;
#else
    constexpr int kTolerance = 1;
#endif
    golden::expect_matches("video/crt", g.name, out.data(), g.ow, g.oh, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CrtGolden,
    ::testing::Values(Golden{"fast_card_256x192", crt::Mode::lottes, 256, 192, 0, 0},
                      Golden{"royale_card_256x192", crt::Mode::royale, 256, 192, 0, 0},
                      Golden{"fast_card_160x120_offset", crt::Mode::lottes, 160, 120, 3, 1},
                      Golden{"royale_card_160x120_offset", crt::Mode::royale, 160, 120, 1, 2}),
    [](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

} // namespace
