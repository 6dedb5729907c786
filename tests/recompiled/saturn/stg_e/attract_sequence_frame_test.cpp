// The mode-15 screen's loop entries: the return once the mode has changed,
// the idle sub-states, the leave flag, the Start skips of both pads, the
// soft reset, the counters, a scene table value that names no scene, and
// the poll ticks of the frame.
#include <algorithm>

#include "tests/recompiled/saturn/stg_e/attract_sequence_fixture.h"

namespace stg_e_test::attract_test {
namespace {

const std::vector<u32> kService{kFrameWait, kPeripherals, kSampleEdges, kSoftReset};

// Five frames are allowed but only one runs: the mode is tested after the frame service, and 14
// leaves the loop. Sub-state 3 has a scene in the table, yet entering at the tail does not run it.
TEST_F(AttractTest, outside_mode_15_the_tail_runs_once_and_the_routine_returns) {
    screen(p_stg_e::f_060E5132, 3, 5, 14);
    EXPECT_EQ(addresses(), kService);
    EXPECT_EQ(ctx.r[0], 14u);
    EXPECT_EQ(ctx.r[2], kMode);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(get32(kCounter1), 1u);
    EXPECT_EQ(get32(kCounter2), 1u);
    EXPECT_EQ(calls_to(kPeripherals)[0].r4, 0x060900ACu);
    EXPECT_EQ(calls_to(kPeripherals)[0].r5, 0x060900B0u);
}

// The table has 28 entries, so 28 is the first value past it, and 255 is the largest a byte can
// hold.
TEST_F(AttractTest, a_sub_state_past_the_table_runs_only_the_tail_and_the_counters_wrap) {
    for (u32 sub : {28u, 255u}) {
        SCOPED_TRACE(sub);
        log().clear();
        // The counters are set once for both entries, which run 3 frames each. After 6 frames they
        // have wrapped to 4 and 5.
        put32(kCounter1, 0xFFFFFFFE);
        put32(kCounter2, 0xFFFFFFFF);
        for (SH2Fn entry : {p_stg_e::f_060E3B38, p_stg_e::f_060E5132}) {
            log().clear();
            screen(entry, sub, 3);
            std::vector<u32> expected;
            for (int i = 0; i < 3; i++)
                expected.insert(expected.end(), kService.begin(), kService.end());
            EXPECT_EQ(addresses(), expected);
            EXPECT_EQ(get8(kSub), sub);
        }
        EXPECT_EQ(get32(kCounter1), 0xFFFFFFFEu + 6);
        EXPECT_EQ(get32(kCounter2), 0xFFFFFFFFu + 6);
    }
}

// Pad 1's Start and its allowing bit are set as well, which would otherwise skip the screen. The
// player byte still at 7 and the absence of a display-off call show that the flag is tested first
// and passes over the pad tests.
TEST_F(AttractTest, the_leave_flag_ends_the_screen_without_the_start_tests) {
    put_bytes(0x060C5B1C, {1});
    put16(0x06073536, 0x0800);
    put16(0x060C5526, 0x0030);
    put_bytes(0x06075414, {7, 7});
    screen(p_stg_e::f_060E5132, 28, 5);
    EXPECT_EQ(addresses(), kService);
    EXPECT_EQ(get8(kMode), 2u);
    EXPECT_EQ(get8(kSub), 0u);
    EXPECT_EQ(get8(0x06075414), 7u);
    EXPECT_EQ(get32(kCounter1), 1u);
}

// Start is 0x0800 on either pad; the allowing bit is 0x0010 for pad 1 and 0x0020 for pad 2. A skip
// stops the stream only in phases 1 and 3. The pads are tested one after the other, so two skips
// in one frame make every call twice.
TEST_F(AttractTest, start_skips_the_screen_only_for_a_player_whose_bit_allows_it) {
    struct Case {
        u16 pad1, pad2, ship;
        u32 phase;
        u32 display_offs, stream_stops;
        u8 byte1, byte2; // the player bytes after the frame (both start at 7)
        u8 mode;
    } const cases[] = {
        {0x0800, 0, 0x0000, 1, 0, 0, 7, 7, 9},      // pad 1, its bit clear
        {0x0800, 0, 0x0010, 0, 1, 0, 0, 7, 2},      // pad 1, no load running
        {0x0800, 0, 0x0010, 1, 1, 1, 0, 7, 2},      // a load stepping
        {0x0800, 0, 0x0010, 3, 1, 1, 0, 7, 2},      // the second load stepping
        {0x0800, 0, 0x0010, 2, 1, 0, 0, 7, 2},      // between the loads
        {0, 0x0800, 0x0010, 1, 0, 0, 7, 7, 9},      // pad 2 with pad 1's bit
        {0, 0x0800, 0x0020, 3, 1, 1, 7, 0, 2},      // pad 2
        {0x0800, 0x0800, 0x0030, 1, 2, 2, 0, 0, 2}, // both in one frame
        {0x0700, 0x0700, 0x0030, 1, 0, 0, 7, 7, 9}, // other buttons
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pad1 << " " << c.pad2 << " " << c.ship << " " << c.phase);
        log().clear();
        put16(0x06073536, c.pad1);
        put16(0x06073540, c.pad2);
        put16(0x060C5526, c.ship);
        put32(kScenePhase, c.phase);
        put_bytes(0x06075414, {7, 7});
        // The frame limit of 1 writes mode 9, but only if the mode is still 15. A final 9
        // therefore means that no skip happened, and a 2 that one did.
        screen(p_stg_e::f_060E5132, 28, 1);
        EXPECT_EQ(count(kDisplayOff), c.display_offs);
        EXPECT_EQ(count(kStopStream), c.stream_stops);
        EXPECT_EQ(get8(0x06075414), c.byte1);
        EXPECT_EQ(get8(0x06075415), c.byte2);
        EXPECT_EQ(get8(kMode), c.mode);
        if (c.mode == 2) {
            EXPECT_EQ(get8(kSub), 0u);
        }
        EXPECT_EQ(count(kFrameWait), 1u); // the frame service runs after a skip
    }
}

// The Start skip comes first in the frame and turns the display off. The reset reported by the
// service then adds the stop of both streams after it, and the frame is still counted once.
TEST_F(AttractTest, a_soft_reset_stops_both_streams_and_ends_the_screen) {
    Frames::reset() = true;
    put16(0x06073536, 0x0800);
    put16(0x060C5526, 0x0010);
    screen(p_stg_e::f_060E5132, 28, 5);
    std::vector<u32> expected{kDisplayOff};
    expected.insert(expected.end(), kService.begin(), kService.end());
    expected.push_back(kStopStreams);
    EXPECT_EQ(addresses(), expected);
    EXPECT_EQ(get8(kMode), 2u);
    EXPECT_EQ(get32(kCounter1), 1u);
}

// The target is the scene base plus the halfword from the table. When that is not a known scene,
// the routine calls whatever is registered at the address and does nothing more itself, so no
// frame service is logged.
TEST_F(AttractTest, a_table_value_that_names_no_scene_leaves_through_a_call_there) {
    // Static, because a lambda turned into a plain function pointer cannot capture a local.
    static u32 seen_r0;
    stand_in(
        kSceneBase + 0x0123, +[](SH2Context& c) {
            seen_r0 = c.r[0];
            log().push_back({kSceneBase + 0x0123, 0, 0, 0, 0, 0});
            c.pc = kReturn;
            c.r[15] = kStack;
        });
    put16(kSceneTable + 2 * 3, 0x0123);
    put_bytes(kMode, {15, 3});
    ctx.r[15] = kFrameStack;
    p_stg_e::f_060E3B38(ctx);
    EXPECT_EQ(addresses(), std::vector<u32>{kSceneBase + 0x0123});
    EXPECT_EQ(seen_r0, 0x0123u);
    // Twice the sub-state, the byte offset into the table of halfwords: 2 * 3 = 6.
    EXPECT_EQ(ctx.r[1], 6u);
    EXPECT_EQ(ctx.pc, kReturn);
}

TEST_F(AttractTest, the_loop_head_loads_the_scene_registers) {
    static u32 seen[16];
    stand_in(
        kSceneBase + 0x0200, +[](SH2Context& c) {
            std::copy(c.r, c.r + 16, seen);
            c.pc = kReturn;
        });
    put16(kSceneTable, 0x0200);
    put_bytes(kMode, {15, 0});
    p_stg_e::f_060E3B38(ctx);
    EXPECT_EQ(seen[4], 32u);
    EXPECT_EQ(seen[5], 30u);
    EXPECT_EQ(seen[6], 92u);
    EXPECT_EQ(seen[8], 0x0605E920u);
    EXPECT_EQ(seen[9], 0x060EFAF8u);
    EXPECT_EQ(seen[10], 0x0605EFC4u);
    EXPECT_EQ(seen[11], 0x0608FFB9u);
    EXPECT_EQ(seen[12], 0x060D863Cu);
    EXPECT_EQ(seen[13], 0u);
    EXPECT_EQ(seen[14], 0x060EFAECu);
}

TEST_F(AttractTest, both_entries_are_registered_with_their_sizes_and_set_their_ran_flags) {
    screen(p_stg_e::f_060E3B38, 28, 1);
    struct Entry {
        u32 address;
        SH2Fn fn;
        u16 size;
    } const entries[] = {{0x060E3B38, p_stg_e::f_060E3B38, 2027}, {0x060E5132, p_stg_e::f_060E5132, 2139}};
    const SH2Module& m = p_stg_e::module;
    for (const Entry& e : entries) {
        // The module's arrays share one index. The search stops at nfuncs, so an entry that is not
        // registered fails the assertion below before anything is read past the end.
        u32 k = 0;
        while (k < m.nfuncs && m.funcs[k].address != e.address)
            k++;
        ASSERT_LT(k, m.nfuncs) << std::hex << e.address;
        EXPECT_EQ(m.funcs[k].fn, e.fn);
        EXPECT_EQ(m.sizes[k], e.size);
        EXPECT_EQ(m.ran[k], 1u);
    }
}

TEST_F(AttractTest, outside_combat_each_call_and_each_further_frame_takes_one_poll_tick) {
    screen(p_stg_e::f_060E5132, 28, 3);
    // Three frames of four service calls make 12, and going round the loop for the second and
    // third frame adds 2, so 14 in all.
    EXPECT_EQ(ticks(), 3 * 4 + 2);
}

TEST_F(AttractTest, in_combat_the_frame_charges_its_runs_issue_units) {
    set({.combat = 1});
    screen(p_stg_e::f_060E5132, 28, 1);
    // tail 7, pad tests 9 + 9, service 4 + 6 + 4 + 4 + 3, counters 22, test 2, epilogue 27
    const u32 units = 7 + 9 + 9 + 4 + 6 + 4 + 4 + 3 + 22 + 2 + 27;
    // The units add up to 97, which is 6 ticks of 15 with 7 units left pending.
    EXPECT_EQ(u32(ticks()), units / 15);
    EXPECT_EQ(ostrel_timing::pending_issue_units, units % 15);
}

TEST_F(AttractTest, in_stage_play_with_load_timing_the_tail_reports_its_instructions) {
    set({.issuing = 1, .combat = 1, .load_timing = 1});
    // The issue state is global, so it is cleared first; otherwise a cycle left by an earlier test
    // could satisfy the check.
    sh2_issue::reset();
    screen(p_stg_e::f_060E5132, 2, 1, 6); // mode 6, sub-mode 2: the fully timed tier
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    // The timing must not change what the tail does: the same four calls come in the same order.
    EXPECT_EQ(addresses(), kService);
}

} // namespace
} // namespace stg_e_test::attract_test
