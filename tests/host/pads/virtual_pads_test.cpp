// Two SDL virtual test pads plugged, read back, pressed by their schedule,
// unplugged and plugged again, in a window of SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/host/events.h"
#include "runtime/host/pads.h"
#include "runtime/host/virtual_pads.h"
#include "runtime/host/window.h"
#include "tests/support/own_process.h"

namespace {

class VirtualPads : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        SaturnConfig config;
        config.settings = "-";
        ASSERT_TRUE(host_window(config)) << SDL_GetError();
        host_pads_start();
    }
};

void pump() {
    for (int i = 0; i < 20; i++) {
        events();
        SDL_Delay(1);
    }
}

TEST_F(VirtualPads, two_pads_play_their_players_and_come_back_after_an_unplug) {
    // The virtual pads are set up once per process: in a process of its own.
    in_own_process([&] {
        g_cfg = SaturnConfig{};
        g_cfg.virtual_input = "0:2.A";
        g_cfg.virtual_unplug = "2:0-40";
        std::vector<PlugStep> plugs;
        ASSERT_TRUE(parse_unplugs(g_cfg.virtual_unplug, plugs));
        std::vector<PadStep> presses = {{0, 0, 0x0400}, {0, 1, 0x2000}};
        virtual_pads_setup(presses, plugs, 2);
        if (!getenv("SHOW")) testing::internal::CaptureStderr();
        virtual_plug(0);
        virtual_plug(1);
        std::string notes = getenv("SHOW") ? "" : testing::internal::GetCapturedStderr();
        EXPECT_NE(notes.find("player 1"), std::string::npos) << notes;
        EXPECT_NE(notes.find("player 2"), std::string::npos) << notes;

        u32 first = virtual_pads()[0].id, second = virtual_pads()[1].id;
        ASSERT_NE(first, 0u);
        ASSERT_NE(second, 0u);
        EXPECT_EQ(pad_slot(first), 0);
        EXPECT_EQ(pad_slot(second), 1);
        EXPECT_TRUE(host_pad_connected(1));
        // The read-back left both pads released, triggers included.
        read_pads();
        EXPECT_EQ(host_pad(0), 0);
        EXPECT_EQ(host_pad(1), 0);

        // VBlank 0: the presses, and pad 2 unplugged.
        testing::internal::CaptureStderr();
        pump();
        notes = testing::internal::GetCapturedStderr();
        EXPECT_EQ(virtual_pads()[1].id, 0u);
        EXPECT_FALSE(host_pad_connected(1));
        EXPECT_NE(notes.find("gone, player 2 free"), std::string::npos) << notes;
        EXPECT_EQ(host_slots().reserved[1], host_slots().holders[1]);
        read_pads();
        EXPECT_EQ(host_pad(0), 0x0400);
        EXPECT_EQ(host_pad(1), 0);

        // Its plug step takes player 2 again.
        virtual_plug(1);
        EXPECT_EQ(pad_slot(virtual_pads()[1].id), 1);
        EXPECT_TRUE(host_pad_connected(1));
        read_pads();
        EXPECT_EQ(host_pad(1), 0x2000);
    });
}

} // namespace
