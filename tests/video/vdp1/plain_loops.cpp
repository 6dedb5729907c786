// With OSTREL_VDP1_PLAIN in the environment, every test of this program runs
// the rasteriser's plain loops where the host would run the ones written for
// AVX2: ctest runs the program both ways (tests/CMakeLists.txt), and the
// recorded pictures and the short paths' references hold both to the same
// dots.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/video/vdp1_draw.h"

namespace {

class PlainLoops : public ::testing::Environment {
  public:
    void SetUp() override {
        if (std::getenv("OSTREL_VDP1_PLAIN")) vdp1::use_avx2 = false;
    }
};

// Set up as the tests start, after the runtime has made its own choice.
[[maybe_unused]] ::testing::Environment* const plain_loops =
    ::testing::AddGlobalTestEnvironment(new PlainLoops);

} // namespace
