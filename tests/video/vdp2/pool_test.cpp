// The worker pool: a frame composed in one band on the pool is byte-identical
// to the same frame composed in short bands on the calling thread, and the
// process exits cleanly while bands are being drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>

#include "tests/video/vdp2/vdp2_builder.h"

namespace {

using namespace vdp2_test;

TEST(Vdp2Pool, interlaced_704x480_frame_is_identical_on_the_pool_and_in_short_bands) {
    full_scene(3, true);
    ASSERT_EQ(vdp2_lines(), 240);
    Frame pooled;
    vdp2_compose_lines(pooled, 0, 240);
    ASSERT_EQ(pooled.width, 704);
    ASSERT_EQ(pooled.height, 480);
    // 15 field lines are 30 rows: below the pool's threshold, so these run on this thread.
    Frame banded;
    for (int l = 0; l < 240; l += 15)
        vdp2_compose_lines(banded, l, std::min(l + 15, 240));
    ASSERT_EQ(banded.pixels.size(), pooled.pixels.size());
    EXPECT_TRUE(banded.pixels == pooled.pixels);
    std::set<u32> colours(pooled.pixels.begin(), pooled.pixels.end());
    EXPECT_GT(colours.size(), 500u); // the scene really exercises the layers
}

TEST(Vdp2Pool, pooled_frames_repeat_exactly) {
    full_scene(0, false, 7);
    Frame a, b;
    vdp2_compose_lines(a, 0, 224);
    for (int i = 0; i < 20; i++) {
        vdp2_compose_lines(b, 0, 224);
        ASSERT_TRUE(a.pixels == b.pixels) << i;
    }
}

TEST(Vdp2PoolDeathTest, exit_while_bands_are_drawn_on_another_thread_ends_cleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            full_scene(3, true);
            static std::atomic<int> bands{0};
            std::thread([] {
                Frame* f = new Frame; // outlives the exit
                for (;;) {
                    vdp2_compose_lines(*f, 0, 240);
                    bands.fetch_add(1);
                }
            }).detach();
            while (bands.load() < 3)
                std::this_thread::yield();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
