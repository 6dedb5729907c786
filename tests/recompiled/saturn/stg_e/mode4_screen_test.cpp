// The mode-4 screen's frame and loop: the tables copied into its frame, the
// return without a turn outside mode 4, the loop tail of every turn and the
// soft reset, the ship figures of state 1 and the two ways out of states 3
// and 4.
#include "tests/recompiled/saturn/stg_e/mode4_screen_fixture.h"

namespace stg_e_test {
namespace {

// The copy happens before the mode is tested, so it can be observed with no turn run. Source long
// 0 goes to frame offset 96, long 1 to 92, longs 2 to 11 to offsets 52 to 88, and longs 12 to 22
// to offsets 8 to 48.
TEST_F(Mode4Test, outside_mode_4_copies_its_tables_and_returns_without_a_turn) {
    // Each long carries its own index in the low half, so a swapped or misplaced one is visible.
    for (u32 i = 0; i < 23; i++)
        put32(0x060E9B94 + 4 * i, 0x11110000 + i);
    put_bytes(kMode, {3, 0});
    run(p_stg_e::f_060E210C, 0);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get32(kFrameBase + 96), 0x11110000u);
    EXPECT_EQ(get32(kFrameBase + 92), 0x11110001u);
    for (u32 i = 0; i < 10; i++)
        EXPECT_EQ(get32(kFrameBase + 52 + 4 * i), 0x11110002u + i);
    for (u32 i = 0; i < 11; i++)
        EXPECT_EQ(get32(kFrameBase + 8 + 4 * i), 0x1111000Cu + i);
    EXPECT_EQ(get8(kSubMode), 0u);
}

TEST_F(Mode4Test, an_unknown_state_runs_only_the_loop_tail_each_turn) {
    screen(7, 3);
    const std::vector<u32> turn{kFrameWait, kPeripherals, kSample, kSoftReset};
    std::vector<u32> expected;
    for (int i = 0; i < 3; i++)
        expected.insert(expected.end(), turn.begin(), turn.end());
    EXPECT_EQ(addresses(), expected);
    EXPECT_EQ(calls_to(kPeripherals)[0].r4, 0x060900ACu);
    EXPECT_EQ(calls_to(kPeripherals)[0].r5, 0x060900B0u);
    EXPECT_EQ(get8(kSubMode), 7u);
}

TEST_F(Mode4Test, outside_combat_each_call_and_each_turn_charges_one_poll_tick) {
    screen(7, 3);
    // Three turns of four calls give 12 ticks, and one more for each turn makes 15.
    EXPECT_EQ(ticks(), 3 * 4 + 3);
}

// The limit of five turns is never reached: the first check reports a reset and sets mode 2, so
// the log holds a single tail followed by the call that stops the streams.
TEST_F(Mode4Test, a_soft_reset_stops_the_streams_and_ends_the_routine) {
    Turns::reset() = true;
    screen(7, 5);
    EXPECT_EQ(addresses(), (std::vector<u32>{kFrameWait, kPeripherals, kSample, kSoftReset, kStopStreams}));
    EXPECT_EQ(get8(kMode), 2u);
    EXPECT_EQ(get8(kSubMode), 0u);
}

TEST_F(Mode4Test, state_1_spawns_a_figure_for_each_player_in_the_game) {
    // Slots are 192 bytes long, and the first one used here is number 320, the same number that
    // the spawn call receives in r5.
    constexpr u32 kSlot1 = 0x0607DEF8 + 320 * 192, kSlot2 = kSlot1 + 192;
    struct Case {
        u16 ship;
        u32 result; // slot the spawn answers (the second is one further)
        // A player who is out gets no spawn, so with 0x0010 the first slot answered belongs to
        // player 2. In the last case the spawn answers 0 twice, and both figure pointers must stay
        // 0.
        u32 spawns, figure1, figure2;
    } const cases[] = {
        {0x0000, kSlot1, 2, kSlot1, kSlot2}, {0x0010, kSlot1, 1, 0, kSlot1}, {0x0020, kSlot1, 1, kSlot1, 0},
        {0x0030, kSlot1, 0, 0, 0},           {0x0000, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship);
        log().clear();
        put16(kShipWord, c.ship);
        put32(0x060EFAC0, 0);
        put32(0x060EFAC4, 0);
        u32 answer = c.result;
        // A lambda without captures is needed for a plain function pointer, so the answer travels
        // through the results table. The reference v advances the stored answer by one slot after
        // each success, while a 0 stays 0 and makes the next spawn fail too.
        stand_in(
            kSpawn, +[](SH2Context& x) {
                log().push_back({kSpawn, x.r[4], x.r[5], x.r[6], x.r[7], 0});
                x.r[0] = 0;
                for (auto& [a, v] : results())
                    if (a == kSpawn) {
                        x.r[0] = v;
                        if (v != 0) v += 192;
                    }
                rts(x);
            });
        returns(kSpawn, answer);
        screen(1, 1);
        const auto spawns = calls_to(kSpawn);
        ASSERT_EQ(spawns.size(), c.spawns);
        for (const Call& s : spawns)
            EXPECT_EQ((std::vector<u32>{s.r4, s.r5, s.r6}), (std::vector<u32>{0x060E2D50, 320, 64}));
        EXPECT_EQ(get32(0x060EFAC4), c.figure1);
        EXPECT_EQ(get32(0x060EFAC0), c.figure2);
        if (c.figure1 != 0) {
            // The two figures stand at opposite offsets: 0xFFB80000 is -0x480000 and the other
            // figure gets +0x480000. The halfword at 112 holds the player's number.
            EXPECT_EQ(get32(c.figure1 + 52), 0xFFB80000u);
            EXPECT_EQ(get16(c.figure1 + 112), 1u);
        }
        if (c.figure2 != 0) {
            EXPECT_EQ(get32(c.figure2 + 52), 0x00480000u);
            EXPECT_EQ(get32(c.figure2 + 56), 0x00120000u);
            EXPECT_EQ(get32(c.figure2 + 60), 0x00080000u);
            EXPECT_EQ(get16(c.figure2 + 112), 2u);
        }
        EXPECT_EQ(calls_to(kMusic).at(0).r4, 0x805Cu);
        EXPECT_EQ(calls_to(kSound).at(0).r4, 0x803Au);
        EXPECT_EQ(count(kRunObjects), 0u);
        EXPECT_EQ(get8(kSubMode), 2u);
    }
}

// The drawn turns follow from the counter, which runs until it reaches 62: from 45 that is 17,
// from 0 it is 62, and from 70, already past the end, still one. One further turn runs without
// drawing, giving 18, 63 and 2.
TEST_F(Mode4Test, leaving_counts_up_from_the_leave_counter_then_enters_mode_6) {
    struct Case {
        u32 leave;
        u32 turns, drawn;
        bool flag;
    } const cases[] = {{45, 18, 17, true}, {0, 63, 62, false}, {70, 2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        log().clear();
        put32(kLeave, c.leave);
        // The word starts with bit 0x0800 in the opposite state to the one expected, so a path
        // that leaves it alone fails.
        put16(0x060C5524, c.flag ? 0x0000 : 0x0800);
        // The limit lies far above the longest case, so the routine's own change to mode 6 ends
        // the run, not the turn count.
        screen(3, 1000);
        EXPECT_EQ(Turns::done(), c.turns);
        EXPECT_EQ(count(kRunObjects), c.drawn);
        EXPECT_EQ(get8(kMode), 6u);
        EXPECT_EQ(get8(kSubMode), 0u);
        EXPECT_EQ(get16(0x060C5524), c.flag ? 0x0800u : 0x0000u);
        EXPECT_EQ(calls_to(0x0604E0F4).at(0).r4, 0x13Fu);
        EXPECT_EQ(calls_to(0x060504E4).at(0).r4, 20u);
        // A non-zero start takes the path without the fade; zero takes the fade with 60 in r6.
        // Each branch also checks that the other path's call was not made.
        if (c.leave != 0) {
            EXPECT_EQ(count(0x06007BB0), 1u);
            EXPECT_EQ(calls_to(0x06044318).at(0).r4, 63u);
            EXPECT_EQ(count(0x06060CB8), 0u);
        } else {
            const Call set = calls_to(0x06060E0C).at(0);
            EXPECT_EQ((std::vector<u32>{set.r4, set.r5, set.r6, set.r7, set.extra}),
                      (std::vector<u32>{0, 0x10D, 0, 0, 0}));
            const Call fade = calls_to(0x06060CB8).at(0);
            EXPECT_EQ((std::vector<u32>{fade.r4, fade.r5, fade.r6, fade.r7, fade.extra}),
                      (std::vector<u32>{0, 1, 60, 0x060757F8, 0x060757FE}));
            EXPECT_EQ(count(0x06007BB0), 0u);
        }
    }
}

TEST_F(Mode4Test, a_soft_reset_in_the_last_leaving_frame_wins_over_mode_6) {
    // From 61 a single frame reaches 62, so the change to mode 6 and the reset fall in the same
    // turn. If mode 6 were written after the check, it would replace the 2.
    put32(kLeave, 61);
    Turns::reset() = true;
    screen(4, 1000);
    EXPECT_EQ(count(kRunObjects), 1u);
    EXPECT_EQ(get8(kMode), 2u);
    EXPECT_EQ(count(kStopStreams), 1u);
}

} // namespace
} // namespace stg_e_test
