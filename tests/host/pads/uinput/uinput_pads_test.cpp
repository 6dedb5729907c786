// uinput test pads: created, found by SDL as gamepads, read back button by
// button on both direction reports, and removed. Needs a writable /dev/uinput.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <unistd.h>

#include <string>

#include "runtime/core/config.h"
#include "runtime/host/pads.h"
#include "runtime/host/virtual_pads.h"
#include "runtime/host/window.h"

namespace {

TEST(UinputPads, a_pad_is_read_back_as_sent_and_unplugged) {
    if (access("/dev/uinput", W_OK) != 0) GTEST_SKIP() << "no writable /dev/uinput";
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
    SaturnConfig config;
    config.settings = "-";
    ASSERT_TRUE(host_window(config)) << SDL_GetError();
    g_cfg = SaturnConfig{};
    g_cfg.virtual_input = "0:1.A";
    g_cfg.virtual_pads = "uinput";
    host_display().uinput_pads = true;
    virtual_pads_setup({}, {}, 2);
    virtual_plug(0); // stops the run on any read-back difference
    virtual_plug(1);
    EXPECT_EQ(pad_slot(virtual_pads()[0].id), 0);
    EXPECT_EQ(pad_slot(virtual_pads()[1].id), 1);
    read_pads();
    EXPECT_EQ(host_pad(0), 0);
    virtual_unplug(1);
    EXPECT_EQ(virtual_pads()[1].id, 0u);
    EXPECT_FALSE(host_pad_connected(1));
    EXPECT_EQ(virtual_pads()[1].uinput.fd, -1);
}

TEST(UinputPads, opening_without_the_device_names_the_failure) {
    if (access("/dev/uinput", F_OK) == 0) GTEST_SKIP() << "/dev/uinput exists";
    std::string error;
    UinputPad pad = uinput_pad_open(0x045E, 0x028E, error);
    EXPECT_EQ(pad.fd, -1);
    EXPECT_NE(error.find("/dev/uinput"), std::string::npos) << error;
    uinput_pad_set(pad, {}); // harmless on a pad that is not open
    uinput_pad_close(pad);
}

} // namespace
