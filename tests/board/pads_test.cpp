// The arcade program's pad read: which remembered combat presses join the
// next read, by the arcade game's mode halfword.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/config.h"
#include "runtime/core/memory.h"
#include "runtime/host/pads.h"
#include "runtime/host/window.h"
#include "runtime/video/roster.h"

namespace {

class ArcadeCombatMerge : public testing::Test {
  protected:
    void SetUp() override {
        g_cfg = SaturnConfig{};
        roster::arcade = true;
        ostrel_early_sprites = true;
        std::fill(std::begin(release_mask), std::end(release_mask), u16(0));
        st16(0x0608DA80, 0x0602);
    }
    void TearDown() override {
        st16(0x0608DA80, 0);
        roster::arcade = false;
        g_cfg = SaturnConfig{};
    }
};

TEST_F(ArcadeCombatMerge, only_directions_and_the_fire_buttons_are_taken_from_remembered_presses) {
    struct Case {
        u16 mode;
        i32 sync;
        u16 remembered, read;
    };
    const Case cases[] = {
        {0x0602, -1, 0x8400, 0x8400}, // RIGHT and A
        {0x0602, -1, 0x0010, 0x0010}, // Z, the autofire
        {0x0602, -1, 0x08E8, 0x0000}, // START, Y, X (coin), L and R (cabinet switches) never
        {0x0602, -1, 0xC000, 0x0000}, // left and right together read as neither
        {0x0601, -1, 0x0400, 0x0000}, // outside combat
        {0x0602, 0, 0x0400, 0x0000},  // online synchronisation configured
    };
    for (const Case& c : cases) {
        st16(0x0608DA80, c.mode);
        g_cfg.sync = c.sync;
        g_cfg.multitap = 1; // the board has no multitap condition
        early_press[0] = c.remembered;
        read_pads();
        EXPECT_EQ(host_pad(0), c.read) << std::hex << c.remembered << " in " << c.mode;
        EXPECT_EQ(early_press[0], 0);
        read_pads();
    }
}

} // namespace
