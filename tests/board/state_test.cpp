// The board's part of a save state: everything round-trips, and an older,
// shorter part loads with the issue model reset.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/board/board.h"
#include "runtime/board/io_ports.h"
#include "runtime/board/machine_board.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/state.h"
#include "runtime/host/game_options.h"

namespace {

// Saves the board into bytes, changes or shortens them, and loads them back to see what is
// restored, reset or refused. The tests fill the board with known values, take the bytes from this
// helper, and usually disturb the live state before loading, so that a value found afterwards must
// come from the load. Several tests patch or cut the bytes at offsets added up by hand, so they
// depend on the order and width of the saved fields. The state is global, and a test that changes
// more than the filler sets has to put it back.
std::vector<u8> saved_board() {
    State s(false);
    stv_board_state(s);
    return s.buffer();
}

// Gives the fields values that differ from their cleared state, so that one lost in saving shows.
// The resets come first so that they cannot undo the values. The clock and countdown values must
// stay within what the load accepts, or the tests that expect success would throw.
void fill_board() {
    stv_blank_memory();
    stv_reset_io();
    g_board.eeprom.words[3] = 0x12;
    g_board.eeprom.address = 17;
    g_board.eeprom.state = 1;
    g_board.backup[100] = 0x34;
    g_board.clock.time[0] = 0x20;
    g_board.clock.set_at = -5;
    g_board.sound_pins = 0x08;
    g_board.backup_dirty = true;
    g_board.countdown = 60;
    stv_timing::remainder_ns[0] = 123;
    stv_timing::remainder_ns[1] = 45;
    stv_timing::bus_remainder_ns = 321;
    sh2_issue::reset();
    sh2_issue::master.issue_cycle = 99;
    sh2_issue::master.skip_interrupt_check = 1;
}

TEST(BoardState, the_whole_board_round_trips) {
    fill_board();
    std::vector<u8> bytes = saved_board();
    // Clears the live state between save and load, so that the checks below cannot pass on values
    // left over from the filler.
    stv_blank_memory();
    sh2_issue::reset();
    stv_timing::bus_remainder_ns = 0;
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    State in(true, bytes);
    stv_board_state(in);
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(stv_timing::remainder_ns[0], 123u);
    EXPECT_EQ(stv_timing::remainder_ns[1], 45u);
    // Saving again and comparing the bytes also covers the saved fields that have no check of
    // their own.
    EXPECT_EQ(saved_board(), bytes);
    EXPECT_EQ(g_board.eeprom.address, 17u);
    EXPECT_EQ(g_board.backup[100], 0x34);
    EXPECT_EQ(g_board.clock.set_at, -5);
    EXPECT_EQ(g_board.countdown, 60);
    EXPECT_EQ(stv_timing::bus_remainder_ns, 321u);
    EXPECT_EQ(sh2_issue::master.issue_cycle, 99u);
    EXPECT_EQ(sh2_issue::master.skip_interrupt_check, 1);
}

TEST(BoardState, an_older_part_without_the_issue_model_resets_it) {
    fill_board();
    std::vector<u8> bytes = saved_board();
    // The part as written before the issue model: up to the I/O ports.
    const size_t older = 148 + kBackupSize + 15 + 1 + 3 + 4 + 8 + 8 + 1 + 16;
    bytes.resize(older);
    // A value that the shortened part does not contain: reading 0 afterwards proves a reset, where
    // 7 would mean that the load left it alone.
    sh2_issue::master.issue_cycle = 7;
    State in(true, bytes);
    stv_board_state(in);
    EXPECT_EQ(sh2_issue::master.issue_cycle, 0u);
    EXPECT_EQ(stv_timing::bus_remainder_ns, 0u);
    EXPECT_EQ(g_board.backup[100], 0x34);
}

TEST(BoardState, a_part_ending_after_the_interrupt_hold_keeps_no_reserve_and_no_reset) {
    fill_board();
    // The last 8 bytes hold what the load must do without here: the reserve and the reset's
    // VBlank.
    const size_t before = saved_board().size() - 8; // up to the interrupt-hold flag
    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "enhanced" : "arcade");
        enhanced::active = active;
        std::vector<u8> bytes = saved_board();
        bytes.resize(before);
        enhanced::reserve[0] = enhanced::reserve[1] = 4;
        smpc_reset_vblank() = 9;
        State in(true, bytes);
        stv_board_state(in);
        EXPECT_TRUE(in.at_end());
        // Only the enhanced mode clears the missing reserve. In arcade mode the load leaves it
        // alone, so 4 + 4 stays 8.
        EXPECT_EQ(enhanced::reserve[0] + enhanced::reserve[1], active ? 0 : 8);
        EXPECT_EQ(smpc_reset_vblank(), 0u);
        EXPECT_EQ(sh2_issue::master.skip_interrupt_check, 1);
    }
    // There is no fixture to clean up, so the globals are put back here for later tests.
    enhanced::active = false;
    enhanced::reserve[0] = enhanced::reserve[1] = 0;
}

TEST(BoardState, a_clock_set_outside_the_span_it_can_show_is_refused) {
    const size_t set_at = 148 + kBackupSize + 7;
    // The nearest values outside each bound, and the extremes of the type, where careless
    // arithmetic in the check could overflow.
    for (i64 at : {INT64_MIN, CabinetClock::kEarliest - 1, CabinetClock::kLatest + 1, INT64_MAX}) {
        SCOPED_TRACE(at);
        fill_board();
        std::vector<u8> bytes = saved_board();
        std::memcpy(bytes.data() + set_at, &at, 8);
        State in(true, bytes);
        EXPECT_THROW(stv_board_state(in), StateError);
    }
    // Both bounds are themselves valid.
    for (i64 at : {CabinetClock::kEarliest, CabinetClock::kLatest}) {
        fill_board();
        g_board.clock.set_at = at;
        std::vector<u8> bytes = saved_board();
        g_board.clock.set_at = 0;
        State in(true, bytes);
        stv_board_state(in);
        EXPECT_EQ(g_board.clock.set_at, at);
    }
}

// The delayed save waits two VBlanks after a change and a retry's 60 after a
// failed save; any other count would save at every VBlank or overflow.
TEST(BoardState, a_save_countdown_outside_its_waits_is_refused) {
    // The four bytes start 19 past the backup memory: 7 + 8 for the clock, then 1 and 3.
    const size_t countdown = 148 + kBackupSize + 7 + 8 + 1 + 3;
    struct Case {
        i32 count;
        bool taken;
    };
    const Case cases[] = {{INT32_MIN, false}, {-1, false}, {61, false}, {INT32_MAX, false},
                          {0, true},          {2, true},   {60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        fill_board();
        std::vector<u8> bytes = saved_board();
        std::memcpy(bytes.data() + countdown, &c.count, 4);
        // None of the cases uses 7, so a matching count must come from the load.
        g_board.countdown = 7;
        State in(true, bytes);
        if (!c.taken) {
            EXPECT_THROW(stv_board_state(in), StateError);
            continue;
        }
        stv_board_state(in);
        EXPECT_EQ(g_board.countdown, c.count);
    }
}

TEST(BoardState, a_part_cut_inside_the_cabinet_memory_is_refused) {
    fill_board();
    std::vector<u8> bytes = saved_board();
    // Ends 100 bytes into the backup memory. A part may stop between groups of fields, as the
    // older ones do, but not inside this block.
    bytes.resize(148 + 100);
    State in(true, bytes);
    EXPECT_THROW(stv_board_state(in), StateError);
}

} // namespace
