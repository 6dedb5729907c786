// Player slots reserved by gamepad model, and the remembered combat presses of the pad read.
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/config.h"
#include "runtime/core/memory.h"
#include "runtime/host/pads.h"
#include "runtime/host/window.h"
#include "tests/support/own_process.h"

namespace {

TEST(PadSlots, a_returning_model_gets_its_player_back) {
    PadSlots slots(12);
    EXPECT_EQ(slots.connect(11, "pad-a"), 0);
    EXPECT_EQ(slots.connect(12, "pad-b"), 1);
    // Player 2 unplugs; player 1 unplugs too, reserving slot 0 for another model.
    slots.reserved[1] = "pad-b";
    slots.ids[1] = 0;
    slots.reserved[0] = "pad-a";
    slots.ids[0] = 0;
    EXPECT_EQ(slots.connect(13, "pad-b"), 1);
    EXPECT_EQ(slots.holders[1], "pad-b");
    EXPECT_TRUE(slots.reserved[1].empty());
    // A new model takes the first free slot, whoever it was reserved for.
    EXPECT_EQ(slots.connect(14, "pad-c"), 0);
}

TEST(PadSlots, two_slots_reserved_for_one_model_take_the_first_free) {
    PadSlots slots(12);
    slots.reserved[3] = "twin";
    slots.reserved[5] = "twin";
    EXPECT_EQ(slots.connect(21, "twin"), 0);
    slots.reserved[0].clear();
    slots.ids[0] = 0;
    slots.reserved[5].clear();
    EXPECT_EQ(slots.connect(22, "twin"), 3);
}

TEST(PadSlots, a_thirteenth_pad_finds_no_slot) {
    PadSlots slots(12);
    for (u32 i = 0; i < 12; i++)
        EXPECT_EQ(slots.connect(100 + i, "same"), i32(i));
    EXPECT_EQ(slots.connect(200, "same"), -1);
}

// These need a process without a window: the pad tests beside them open one
// and leave pads connected, so each runs in a process of its own.
TEST(HostPads, nothing_is_connected_without_a_window) {
    in_own_process([&] {
        for (int i = 0; i < 12; i++)
            EXPECT_FALSE(host_pad_connected(i)) << i;
    });
}

class CombatMerge : public testing::Test {
  protected:
    void SetUp() override {
        g_cfg = SaturnConfig{};
        ostrel_early_sprites = true;
        std::fill(std::begin(release_mask), std::end(release_mask), u16(0));
        set_sub_mode(2);
    }
    void TearDown() override { set_sub_mode(0); }
    static void set_sub_mode(u8 v) { g_wram_h[0x0608FFB9 & 0xFFFFF] = v; }
};

TEST_F(CombatMerge, remembered_presses_join_the_next_read_once_and_never_start) {
    in_own_process([&] {
        early_press[0] = 0x8800; // RIGHT and START
        early_press[3] = 0x0400;
        read_pads();
        EXPECT_EQ(host_pad(0), 0x8000);
        EXPECT_EQ(host_pad(3), 0x0400);
        EXPECT_EQ(early_press[0], 0);
        read_pads();
        EXPECT_EQ(host_pad(0), 0);
    });
}

TEST_F(CombatMerge, presses_are_dropped_outside_combat_and_with_a_multitap) {
    in_own_process([&] {
        set_sub_mode(1);
        early_press[0] = 0x0400;
        read_pads();
        EXPECT_EQ(host_pad(0), 0);
        EXPECT_EQ(early_press[0], 0);
        set_sub_mode(2);
        g_cfg.multitap = 1;
        early_press[0] = 0x0400;
        read_pads();
        EXPECT_EQ(host_pad(0), 0);
    });
}

} // namespace
