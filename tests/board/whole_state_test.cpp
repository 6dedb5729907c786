// The arcade program's save states: the shared part table with the board's
// state at the end of "ostrel-gameplay", through dump and load.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/board/machine_board.h"
#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/onchip.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/sound.h"
#include "runtime/host/game_options.h"
#include "runtime/tools/state_dump.h"
#include "runtime/video/video.h"

namespace {

// The payload of the named part of a dump.
std::vector<u8> payload(const std::vector<u8>& d, const std::string& name) {
    size_t pos = 12;
    while (pos < d.size()) {
        size_t n = d[pos++];
        std::string here(reinterpret_cast<const char*>(d.data() + pos), n);
        pos += n;
        u64 size;
        std::memcpy(&size, d.data() + pos, 8);
        pos += 8;
        if (here == name) return std::vector<u8>(d.begin() + long(pos), d.begin() + long(pos + size));
        pos += size;
    }
    ADD_FAILURE() << "no part " << name;
    return {};
}

void start_machine() {
    g_cfg.headless = true;
    g_cfg.settings = "-";
    g_cpu = &g_master;
    sh2_registry_init();
    video_init();
    sound_init();
    cd_init();
    onchip_reset(0);
    state_use_parts(stv_state_parts());
}

TEST(BoardWholeState, the_board_rides_at_the_end_of_the_gameplay_part_and_round_trips) {
    start_machine();
    g_board.backup[100] = 0x34;
    std::vector<u8> d;
    dump(d);

    State board(false);
    stv_board_state(board);
    std::vector<u8> gameplay = payload(d, "ostrel-gameplay");
    ASSERT_GT(gameplay.size(), board.buffer().size());
    EXPECT_TRUE(std::equal(board.buffer().begin(), board.buffer().end(),
                           gameplay.end() - long(board.buffer().size())));
    EXPECT_TRUE(payload(d, "bios").empty()) << "the board has no BIOS state";

    g_board.backup[100] = 0;
    load(d);
    EXPECT_EQ(g_board.backup[100], 0x34);
    std::vector<u8> again;
    dump(again);
    EXPECT_EQ(again, d);
    state_use_parts(kParts);
}

TEST(BoardWholeState, the_enhanced_edition_keeps_the_bomb_reserve_and_a_pending_reset) {
    start_machine();
    std::vector<u8> plain;
    dump(plain);
    enhanced::active = true;
    enhanced::reserve[0] = 3;
    enhanced::reserve[1] = 1;
    smpc_reset_vblank() = sat_vblanks() + 1;
    std::vector<u8> d;
    dump(d);
    EXPECT_EQ(payload(d, "ostrel-gameplay").size(), payload(plain, "ostrel-gameplay").size() + 8);

    enhanced::reserve[0] = enhanced::reserve[1] = 0;
    smpc_reset_vblank() = 0;
    load(d);
    EXPECT_EQ(enhanced::reserve[0], 3);
    EXPECT_EQ(enhanced::reserve[1], 1);
    EXPECT_EQ(smpc_reset_vblank(), sat_vblanks() + 1);
    std::vector<u8> again;
    dump(again);
    EXPECT_EQ(again, d);

    enhanced::active = false;
    enhanced::reserve[0] = enhanced::reserve[1] = 0;
    smpc_reset_vblank() = 0;
    state_use_parts(kParts);
}

} // namespace
