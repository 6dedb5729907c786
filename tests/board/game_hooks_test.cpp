// Save slots and practise on the arcade game: slot folders and signatures by
// edition, the capture and front-end modes, the practise starter's presses and
// the practise equipment.
#include <gtest/gtest.h>

#include "runtime/board/game_hooks_board.h"
#include "runtime/core/config.h"
#include "runtime/core/data_dir.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/memory.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/host/board.h"
#include "runtime/host/game_options.h"
#include "runtime/video/roster.h"
#include "runtime/video/video.h"

namespace {

// The field clock's VBlank count, as a loaded "video" part sets it.
void set_vblanks(u64 n) {
    // Two 64-bit values in the order the video part reads them, with the count second.
    u64 head[2] = {0, n};
    State in(true, std::vector<u8>(reinterpret_cast<u8*>(head), reinterpret_cast<u8*>(head) + sizeof head));
    video_state(in);
}

// The hooks read and write program globals and emulated work RAM, which outlast a test, so reset()
// runs both before and after each one. The tests poke the game's mode bytes or player fields, set
// the options, and check what stv_hooks returns or stores.
struct ArcadeHooks : ::testing::Test {
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        g_cfg = SaturnConfig{};
        enhanced::active = false;
        enhanced::single_step = enhanced::cap_bonus = enhanced::extend_stock = false;
        enhanced::saturn_music = enhanced::saturn_bullets = false;
        enhanced::reserve[0] = enhanced::reserve[1] = 5;
        player_state::ilvo_variant = false;
        player_state::practising = false;
        practise::phase = 0;
        roster::fourth[0] = roster::fourth[1] = false;
        // This range covers the player fields that the ship selection and equipment tests use,
        // 0x060BD9F2 to 0x060BDA2B.
        for (u32 a = 0x060BD9F0; a < 0x060BDA30; a++)
            st8(a, 0);
        // One 16-bit store clears both the mode byte and the sub-mode byte after it.
        st16(0x0608DA80, 0);
    }
};

TEST_F(ArcadeHooks, slot_signatures_name_the_edition_and_the_enhanced_rules) {
    struct Case {
        bool enhanced, ilvo, extend, music;
        const char* line;
    };
    // The last row shows that the enhanced edition takes precedence over ilvo_variant, and that
    // the two rules set there turn two of the five digits to 1.
    const Case cases[] = {
        {false, false, false, false, "OQSTATE/1/stv/8/8\n"},
        {false, true, false, false, "OQSTATE/1/stv-ilvo/8/8\n"},
        {true, false, false, false, "OQSTATE/1/enhanced00000/8/8\n"},
        {true, true, true, true, "OQSTATE/1/enhanced00110/8/8\n"},
    };
    for (const Case& c : cases) {
        enhanced::active = c.enhanced;
        player_state::ilvo_variant = c.ilvo;
        enhanced::extend_stock = c.extend;
        enhanced::saturn_music = c.music;
        EXPECT_EQ(stv_hooks::signature(), c.line);
    }
}

TEST_F(ArcadeHooks, slot_paths_follow_the_save_file_or_the_data_folder) {
    g_cfg.save = "/games/cab.eep";
    EXPECT_EQ(stv_hooks::slot_path(3), "/games/cab.eep.states/stv/slot-3.oqs");
    enhanced::active = true;
    EXPECT_EQ(stv_hooks::slot_path(12), "/games/cab.eep.states/enhanced/slot-12.oqs");
    enhanced::active = false;
    // With "-" as the save file there is no path to build on, so the slots move to the data
    // folder. That check is skipped on a machine where no such folder is found.
    g_cfg.save = "-";
    std::string data = sat_data_dir();
    if (!data.empty()) {
        EXPECT_EQ(stv_hooks::slot_path(3), data + "/OstrelQuindle/states/stv/slot-3.oqs");
    }
}

TEST_F(ArcadeHooks, capture_and_front_end_by_the_arcade_modes) {
    struct Case {
        u8 mode, sub;
        bool capture, front_end;
    };
    // Capture needs mode 6 together with sub-mode 2; either one alone, as in 6/1 and 7/2, is
    // refused.
    const Case cases[] = {
        {6, 2, true, false}, {6, 1, false, false}, {7, 2, false, false},  {2, 0, false, true},
        {4, 0, false, true}, {10, 0, false, true}, {11, 0, false, false}, {14, 0, false, true},
    };
    for (const Case& c : cases) {
        st8(0x0608DA80, c.mode);
        st8(0x0608DA81, c.sub);
        EXPECT_EQ(stv_hooks::can_capture(), c.capture) << int(c.mode) << "/" << int(c.sub);
        EXPECT_EQ(stv_hooks::front_end(), c.front_end) << int(c.mode) << "/" << int(c.sub);
    }
}

TEST_F(ArcadeHooks, the_practise_starter_presses_by_mode_in_the_first_8_of_every_32_vblanks) {
    practise::Options o;
    o.ship = 0;
    // The starter presses only while a practise start is under way; the last check of this test
    // puts phase back to 0 and gets no buttons.
    practise::phase = 1;
    struct Case {
        u8 mode;
        u16 buttons;
    };
    const Case cases[] = {{2, 0x0800}, {4, 0x0400}, {14, 0x0040}, {6, 0}};
    set_vblanks(0);
    for (const Case& c : cases) {
        st8(0x0608DA80, c.mode);
        EXPECT_EQ(stv_hooks::start_buttons(o), c.buttons) << int(c.mode);
    }
    st8(0x0608DA80, 2);
    // The window repeats every 32 counts: 39 leaves 7 and still presses, while 40 leaves 8 and
    // does not.
    for (u64 v : {7u, 32u, 39u, 64u}) {
        set_vblanks(v);
        EXPECT_EQ(stv_hooks::start_buttons(o), 0x0800) << v;
    }
    for (u64 v : {8u, 16u, 31u, 40u}) {
        set_vblanks(v);
        EXPECT_EQ(stv_hooks::start_buttons(o), 0) << v;
    }
    // Back inside the pressing window, or the ship checks below would read 0 whatever the cursor.
    set_vblanks(0);
    // Ship selection: right until the requested ship is under the cursor, then A.
    st8(0x0608DA80, 10);
    // This byte holds the ship under the cursor. At 1 with ship 2 wanted the answer is right
    // (0x8000); at 2 it is A (0x0400).
    st8(0x060BD9F6, 1);
    o.ship = 2;
    EXPECT_EQ(stv_hooks::start_buttons(o), 0x8000);
    st8(0x060BD9F6, 2);
    EXPECT_EQ(stv_hooks::start_buttons(o), 0x0400);
    practise::phase = 0;
    EXPECT_EQ(stv_hooks::start_buttons(o), 0);
}

TEST_F(ArcadeHooks, practise_equipment_fills_the_players_present) {
    practise::Options o;
    o.shot_power = 4;
    // More than the game's own stock holds: 9 go into the player's byte and the other 3 into
    // reserve[0], as extend_stock is on.
    o.bombs = 12;
    o.lives = 1;
    enhanced::active = true;
    enhanced::extend_stock = true;
    st8(0x060BD9F6, 1); // player 1 present, player 2 absent
    // A marker in player 2's bomb byte, which tells a byte left alone from one that was filled or
    // cleared.
    st8(0x060BDA2B, 0x33);
    stv_hooks::equip_players(o);
    EXPECT_EQ(rt::ld8(0x060BD9F2), 4u);
    EXPECT_EQ(rt::ld8(0x060BDA2A), 9u);
    EXPECT_EQ(enhanced::reserve[0], 3);
    // reset() had put 5 here, so the absent player's reserve is emptied even though their game
    // bytes stay untouched.
    EXPECT_EQ(enhanced::reserve[1], 0);
    EXPECT_EQ(rt::ld8(0x060BDA28), 0u) << "one life stores 0";
    EXPECT_EQ(rt::ld8(0x060BDA2B), 0x33u) << "an absent player is left alone";
    EXPECT_EQ(rt::ld8(0x060BD9F3), 0u);
}

} // namespace

namespace {

// Checks the arcade mode pair 7/2 against near misses, first through board_ranking_screen() and
// then through a frame of the overlay. There is no fixture here, so the test puts back the flag
// and the bytes it changed.
TEST(ArcadeLeaderboard, the_overlay_follows_the_arcade_ranking_mode_only) {
    roster::arcade = true;
    struct Case {
        u8 mode, sub;
        bool shown;
    };
    const Case cases[] = {{7, 2, true}, {9, 2, false}, {7, 1, false}, {6, 2, false}};
    for (const Case& c : cases) {
        st8(0x0608DA80, c.mode);
        st8(0x0608DA81, c.sub);
        // Kept at 9/2 in every case, so a result that followed these bytes would not change with
        // the arcade mode.
        st8(0x0608FFB8, 9); // the Saturn game's mode bytes mean nothing here
        st8(0x0608FFB9, 2);
        EXPECT_EQ(board_ranking_screen(), c.shown) << int(c.mode) << "/" << int(c.sub);
        if (!c.shown) {
            // Forced on first, so that the frame has to take the overlay down and not merely leave
            // it hidden.
            board_shown = true;
            board_frame(false);
            EXPECT_FALSE(board_shown) << int(c.mode) << "/" << int(c.sub);
        }
    }
    roster::arcade = false;
    st16(0x0608DA80, 0);
    st16(0x0608FFB8, 0);
}

} // namespace
