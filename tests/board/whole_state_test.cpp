// The arcade program's save states: the shared part table with the board's
// state at the end of "ostrel-gameplay", through dump and load, and the layout
// of each part pinned against its version.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/board/machine_board.h"
#include "runtime/board/video_board.h"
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
#include "runtime/video/roster.h"
#include "runtime/video/video.h"
#include "tests/support/state_layout.h"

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

// The devices as a run starts them, dumped with the arcade program's parts.
void start_devices() {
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
    start_devices();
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

// The arcade program's parts for the fixed machine: the devices as a test
// starts them, no colour RAM change recorded, and the fourth ship chosen so
// that "core" writes its tails.
// The versions are kParts' (both programs share them); a change of a part's
// layout needs a new version there and a new row here.
const std::vector<statelayout::Row> kLayouts = {
    {"machine", 1, "16 8 4 1024 8 4 116"},
    {"video", 1, "8*3 2 4 8"},
    {"core", 1, "1048576*2 [1]*8 208 2"},
    {"mmio", 1, "65536 8192"},
    {"bios", 1, ""},
    {"scu", 2, "4*5 256 4*33 8 4 3 4*4"},
    {"scudsp", 1, "1024*2 1*2 4 1*2 2 1*6 4*2 8*4 4*2"},
    {"onchip", 1, "(512 8 2*2 4 8 4 1 3 8 1 7 8 1 7)*2"},
    {"smpc", 1, "7 32 1*2 16 4 1*3 24 1*12 [1] 8 1 8*2"},
    {"cdblock", 1, "472000 [4]*25 (4*2 1*9 3)*24 1*2 2*2 8*2 1 8 1 4*5 1 8*2 (4 [2])*2 [4] 8 1 4*3 8"},
    {"vdp1", 1, "524288*2 1*4 4*2 32 1*4 8*3 4*8 1 4*3 8*3 4 1 4"},
    {"vdp2", 1, "524288 4096 512"},
    {"sound", 1, "1 8 4 8 [1]"},
    {"scsp", 1,
     "524288 (32 1*3 8 28 16 4)*32 48 4*11 12 4*2 1 4 256 4 128 64 1024 512 128 64 4 32 4*6 1*2 (2 1)*31 2"},
    {"tasks", 1, "4 8"},
    {"cddrive", 1, "8*2"},
    {"cdfs", 1, "8 1"},
    {"clock", 1, "4*2 1 8"},
    {"cdpos", 1, "1 8*2"},
    {"scspdsp", 1, "4*7 1*2 2"},
    {"cdpause", 1, "8"},
    {"ostrel-gameplay", 3, "4 1 116 128 4*4 1*4 32768 7 8 1*4 4 8*2 1 8*6 128 8*4 4 1 1024 8 4*4 1 8"},
};

TEST(BoardWholeState, every_part_writes_the_layout_of_its_version) {
    start_devices();
    raster_palettes.clear(); // no colour RAM change recorded in this field
    roster::fourth[1] = true;
    statelayout::expect_layouts(kLayouts);
    roster::fourth[1] = false;
    state_use_parts(kParts);
}

TEST(BoardWholeState, slots_of_both_programs_carry_the_same_identity) {
    EXPECT_EQ(state_format_id(stv_state_parts()), state_format_id(kParts));
}

TEST(BoardWholeState, the_enhanced_edition_keeps_the_bomb_reserve_and_a_pending_reset) {
    start_devices();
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
