// The large enemy's attack phases: pursuit patterns, the dash side and the
// wait, the animation's bursts, the re-arm by progress, salvos and volleys,
// and the tracking flights' ends; and the poll ticks its helpers charge
// outside combat.
#include "tests/recompiled/arcade/arcade_1/large_enemy_fixture.h"

namespace arcade_1_test {
namespace {

// Table entry k holds the list address 0x060E9000 + 0x10 * k, so the addresses collected map back
// to entries 2, 3, 0, 1, 2. Five frames are run, one more than there are entries, to show the wrap
// from 3 to 0 and the return to the entry that came first.
TEST_F(LargeEnemyTest, pursuit_uses_the_four_fan_patterns_in_turn) {
    for (u32 k = 0; k < 4; k++)
        put32(0x060EAB88 + 4 * k, 0x060E9000 + 0x10 * k);
    put16(kSlot + 0x80, 100);
    put16(kSlot + 0x82, 100);
    put16(kSlot + 0x76, 16);
    put16(kSlot + 0x7A, 2);
    std::vector<u32> lists;
    for (int n = 0; n < 5; n++) {
        // The state is put back to 8 before each frame, so one frame's outcome can't send the next
        // to another handler.
        put8(kSlot + 2, 8);
        frame();
        for (const Call& c : calls_to(kSpawnParts)) {
            lists.push_back(c.r5);
            EXPECT_EQ(c.r7, 256u);
            EXPECT_EQ(c.stacked, 128u);
            // The recorder keeps r6 as an unsigned word, so the cast is needed: a negative offset
            // such as -1 would otherwise compare as a huge number. The accepted range is half
            // open, from -0x1000 up to but not including 0x1000.
            EXPECT_LT(i32(c.r6), 0x1000);
            EXPECT_GE(i32(c.r6), -0x1000);
        }
        EXPECT_TRUE(calls_to(kDistance).empty()); // no new destination at 16 or more
    }
    EXPECT_EQ(lists, (std::vector<u32>{0x060E9020, 0x060E9030, 0x060E9000, 0x060E9010, 0x060E9020}));
    EXPECT_EQ(get8(kSlot + 2), 8u);
}

TEST_F(LargeEnemyTest, dash_side_follows_bit_0_of_the_report_word) {
    put32(0x060E7D6C, fx(-40));
    put32(0x060E7D6C + 4, fx(40));
    put16(0x060E7D74, 0xF000);
    put16(0x060E7D74 + 2, 0x1000);
    // The four words tell bit 0 from the rest: 6 has higher bits set but is even and must act like
    // 0, while 0xFFFF is odd and must act like 1.
    for (u16 report : {0u, 1u, 6u, 0xFFFFu}) {
        SCOPED_TRACE(report);
        put8(kSlot + 2, 11);
        put16(kSlot + 0x5A, report);
        put32(kSlot + 0x34, fx(10));
        put32(kSlot + 0x48, 0x1234);
        queue(kEase, {1});
        frame();
        const u32 side = report & 1;
        EXPECT_EQ(get16(kSlot + 0x76), side ? 0x1000u : 0xF000u);
        EXPECT_EQ(calls_to(kDestinationOf)[0].r6, kSlot + 0x5C);
        EXPECT_EQ(calls_to(kBrakeSteps)[0].r5, 35u);
        EXPECT_EQ(get32(kLargeEnemyMode), 0xFFFFFFFFu);
        EXPECT_EQ(get16(kSlot + 0x7A), 300u);
        // The word at +0x48 was filled with 0x1234 beforehand to show that the dash set-up leaves
        // it alone.
        EXPECT_EQ(get32(kSlot + 0x48), 0x1234u);
        EXPECT_EQ(get8(kSlot + 2), 13u);
        // The stored word is sign-extended on its way into the register, so 0xF000 is expected as
        // 0xFFFFF000 and 0x1000 stays as it is.
        EXPECT_EQ(calls_to(kEase)[0].r5, exts16(side ? 0x1000 : 0xF000));
        EXPECT_TRUE(calls_to(kHits).empty());
        const u32 speed = get16(kSlot + 0x58);
        // This test sets no random seed, so it accepts any of the four speeds instead of naming
        // one.
        EXPECT_TRUE(speed == 0x500 || speed == 0x600 || speed == 0x700 || speed == 0x800);
    }
}

// A search result of 0xFFFFFFFF means that no child was found. The limit is stepped even while
// another condition holds the phase back (5 becomes 4). Reaching 0 ends the wait although a child
// is still found, as in the row with limit 1, and a limit that starts at 0 stays 0 instead of
// wrapping to 0xFFFF.
TEST_F(LargeEnemyTest, wait_ends_once_stopped_turned_back_and_the_children_are_gone_or_the_limit_is) {
    struct Case {
        u32 moving, turning, child_found;
        u16 limit;
        bool starts;
        u16 limit_after;
    } const cases[] = {
        {1, 0, 0xFFFFFFFF, 5, false, 4}, {0, 1, 0xFFFFFFFF, 5, false, 4}, {0, 0, 0, 5, false, 4},
        {0, 0, 0, 1, true, 0},           {0, 0, 0xFFFFFFFF, 5, true, 4},  {0, 0, 0, 0, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.moving << k.turning << k.child_found << " " << k.limit);
        // A case may end without using up its queued results, for the child search isn't reached
        // in every frame. Without the clearing, a leftover would be handed to the next case.
        queued_results().clear();
        queue(kBrakeXY, {k.moving});
        queue(kTurn, {k.turning});
        queue(kFindEnemy, {k.child_found});
        put8(kSlot + 2, 13);
        put16(kSlot + 0x7A, k.limit);
        put8(kSlot + 0x90, 0);
        frame();
        EXPECT_EQ(get16(kSlot + 0x7A), k.limit_after);
        EXPECT_EQ(get8(kSlot + 2), k.starts ? 14u : 13u);
        EXPECT_EQ(get8(kSlot + 0x90), k.starts ? 32u : 0u);
        if (k.starts) {
            EXPECT_EQ(calls_to(kScriptStart)[0].r5, 0x060E7B66u);
        }
        // The search can be skipped when an earlier condition already keeps the phase waiting, so
        // its argument is checked just where a call was recorded.
        if (!calls_to(kFindEnemy).empty()) {
            EXPECT_EQ(calls_to(kFindEnemy)[0].r4, 0x060E0C64u);
        }
        EXPECT_TRUE(calls_to(kHits).empty());
    }
}

TEST_F(LargeEnemyTest, animation_bursts_with_each_flagged_entry_and_arms_the_parts_at_its_end) {
    // These are entry 2 of the burst lists and of the sounds. A script step result of 3 selects
    // them, the index being the result less one; 0 means no burst and 0xFFFFFFFF means the end of
    // the script.
    put32(0x060EAB70 + 8, 0x060E9300);
    put32(0x060E7F94 + 8, 0x55);
    struct Case {
        u32 step;
        bool burst, ends;
    } const cases[] = {{0, false, false}, {3, true, false}, {0xFFFFFFFF, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        queued_results().clear();
        queue(kScriptStep, {k.step});
        // The three signals are cleared for each case, so the 1s expected below can come from this
        // frame alone.
        for (u32 a = 0; a < 12; a += 4)
            put32(kGroupSignals + a, 0);
        put8(kSlot + 2, 14);
        frame();
        EXPECT_EQ(calls_to(kDebris).size(), k.burst ? 1u : 0u);
        if (k.burst) {
            EXPECT_EQ(calls_to(kDebris)[0].r5, 0x060E9300u);
            EXPECT_EQ(calls_to(kSound)[0].r4, 0x55u);
        }
        EXPECT_EQ(get8(kSlot + 2), k.ends ? 15u : 14u);
        for (u32 a = 0; a < 12; a += 4)
            EXPECT_EQ(get32(kGroupSignals + a), k.ends ? 1u : 0u);
        EXPECT_EQ(calls_to(kHits).size(), 1u);
    }
}

TEST_F(LargeEnemyTest, re_arm_takes_its_timers_from_the_game_progress) {
    struct Case {
        u32 progress;
        u16 burst, repeat, wait_base;
    } const cases[] = {{0, 70, 3, 360}, {256, 30, 10, 600}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.progress);
        put32(kGameProgress, k.progress);
        put8(kSlot + 2, 15);
        u32 seed = 8;
        // The local seed starts equal to the game's, so next_random replays the same draws. The
        // order counts: three draws go to the destination and the fourth gives the wait, here 360
        // to 419 for progress 0 and 600 to 659 for progress 256.
        put32(kRandomSeed, seed);
        frame();
        EXPECT_EQ(get16(kSlot + 0x82), k.burst);
        EXPECT_EQ(get16(kSlot + 0x7C), k.repeat);
        EXPECT_EQ(get16(kSlot + 0x7A), k.repeat);
        for (int i = 0; i < 3; i++) // the new destination's draws come first
            next_random(seed);
        EXPECT_EQ(get16(kSlot + 0x80), k.wait_base + next_random(seed) % 60);
        EXPECT_EQ(get32(kGroupSignals), 1u);
        EXPECT_EQ(get32(kGroupSignals + 4), 2u);
        EXPECT_EQ(get32(kGroupSignals + 8), 3u);
        EXPECT_EQ(get8(kPartsDrawMode), 1u);
        EXPECT_EQ(get8(kSlot + 2), 16u);
        EXPECT_EQ(calls_to(kArmFire)[0].r5, 0x060E7CBAu);
    }
}

// The counts are summed over five frames, since the rule is about the whole salvo: five groups but
// one aim. After the fifth frame the counter at +0x7A is back at its length of 3 and the pause at
// +0x82 is running, so a sixth frame must not reach the fire step.
TEST_F(LargeEnemyTest, a_salvo_of_length_3_fires_five_groups_then_pauses) {
    put16(kSlot + 0x7C, 3);
    put16(kSlot + 0x7A, 3);
    put16(kSlot + 0x82, 0);
    put16(kSlot + 0x80, 1000);
    int groups = 0, aims = 0;
    for (int n = 0; n < 5; n++) {
        put8(kSlot + 2, 16);
        frame();
        groups += int(calls_to(kSpawnParts).size());
        aims += int(calls_to(kNearest).size());
    }
    EXPECT_EQ(groups, 5);
    EXPECT_EQ(aims, 1);
    EXPECT_EQ(get16(kSlot + 0x7A), 3u);
    EXPECT_NE(get16(kSlot + 0x82), 0u); // the pause
    put8(kSlot + 2, 16);
    frame();
    EXPECT_TRUE(calls_to(kFireStep).empty());
}

// Progress 0x20 divided by 16 selects threshold 2, set to 5 here. With 5 or fewer living parts the
// phase goes on to 19, with 6 it returns to 15. Time-out phase 2 leads to 19 even with 20 parts,
// whereas phase 1 with 50 parts does not override the threshold.
TEST_F(LargeEnemyTest, volley_phase_ends_by_time_out_phase_and_threshold) {
    put32(kGameProgress, 0x20); // index 2 of the sixteenths
    put16(0x060E7CCA + 4, 5);
    struct Case {
        u16 phase;
        u32 living;
        u8 next;
    } const cases[] = {{2, 20, 19}, {0, 5, 19}, {0, 4, 19}, {0, 6, 15}, {1, 50, 15}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.phase << " " << k.living);
        put8(kSlot + 2, 18);
        put16(kSlot + 0x74, k.phase);
        put32(kLivingPartsA, k.living);
        // As a signed word 0xFFFF is -1, a wait that has already run out, so each case leaves
        // state 18 in this one frame.
        put16(kSlot + 0x80, 0xFFFF);
        put16(kSlot + 0x82, 5);
        frame();
        EXPECT_EQ(get8(kSlot + 2), k.next);
        EXPECT_TRUE(calls_to(kSpawnParts).empty());
        // The volley countdown is still stepped in the frame that leaves the phase; at 5 it isn't
        // due, which is why no parts are spawned.
        EXPECT_EQ(get16(kSlot + 0x82), 4u);
    }
}

TEST_F(LargeEnemyTest, a_volley_fires_when_its_countdown_before_the_step_is_0) {
    put32(kGameProgress, 0);
    put32(0x060E855C, 1);
    put32(0x060E859C, 0);
    put32(0x060E859C + 4, 0);
    put32(0x060E859C + 8, 0);
    put32(0x060E859C + 12, 0);
    put32(0x060EAB98 + 4, 0x060E9400);
    put_words(0x060E7DDA, {10, 10});
    put_words(0x060E7DE6 + 4 * 3, {20, 20});
    put32(kLivingPartsA, 3);
    put8(kSlot + 2, 18);
    put16(kSlot + 0x80, 50);
    // The countdown is tested before it is stepped: 0 fires now and takes a new value, where a
    // test after the step would see 0xFFFF.
    put16(kSlot + 0x82, 0);
    u32 seed = 3;
    put32(kRandomSeed, seed);
    frame();
    ASSERT_EQ(calls_to(kSpawnParts).size(), 1u);
    EXPECT_EQ(calls_to(kSpawnParts)[0].r5, 0x060E9400u);
    // One draw is spent before the one that sets the new countdown, so it has to be skipped here.
    // The result lies between 30 and 39.
    next_random(seed);
    EXPECT_EQ(get16(kSlot + 0x82), next_random(seed) % 10 + 30);
}

// The second search is made just when the first finds nothing, so a result of 0 at the first keeps
// state 21 after a single call. Both must report 0xFFFFFFFF before the flight returns to 15.
TEST_F(LargeEnemyTest, firing_flight_ends_only_when_both_launched_kinds_are_gone) {
    struct Case {
        std::initializer_list<u32> found;
        size_t searches;
        u8 next;
    } const cases[] = {
        {{0}, 1, 21},
        {{0xFFFFFFFF, 0}, 2, 21},
        {{0xFFFFFFFF, 0xFFFFFFFF}, 2, 15},
    };
    for (const Case& k : cases) {
        queued_results().clear();
        queue(kFindShot, k.found);
        put8(kSlot + 2, 21);
        put16(kSlot + 0x80, 0);
        frame();
        EXPECT_EQ(calls_to(kFindShot).size(), k.searches);
        EXPECT_EQ(calls_to(kFindShot)[0].r4, 0x0602835Eu);
        EXPECT_EQ(get8(kSlot + 2), k.next);
        EXPECT_TRUE(calls_to(kFireStep).empty());
        EXPECT_EQ(calls_to(kTurn)[0].r6, 0x180u);
    }
}

// A first search that finds nothing lets the set-up pass from 19 to 21 within one frame. The third
// signal is 1 here, not the 3 that the re-arm writes, and the fire data starts 8 bytes after the
// re-arm's.
TEST_F(LargeEnemyTest, tracking_set_up_waits_for_the_first_launched_kind) {
    queue(kFindShot, {0xFFFFFFFF});
    put8(kSlot + 2, 19);
    frame();
    EXPECT_EQ(get32(kGroupSignals), 1u);
    EXPECT_EQ(get32(kGroupSignals + 4), 2u);
    EXPECT_EQ(get32(kGroupSignals + 8), 1u);
    EXPECT_EQ(calls_to(kFindShot)[0].r4, 0x0602875Cu);
    EXPECT_EQ(get8(kSlot + 2), 21u);
    EXPECT_TRUE(calls_to(kTurn).empty()); // no steering in that frame
    EXPECT_EQ(calls_to(kArmFire)[0].r5, 0x060E7CC2u);
}

TEST_F(Arcade1Test, helpers_tick_once_per_call_and_loop_back_outside_combat) {
    constexpr u32 kAbsolute = 0x0605376C;
    stand_in(kAbsolute, recorder<kAbsolute>);
    stand_in(0x060044DE, recorder<0x060044DE>);
    // The loop value serves both as processor number and as combat flag: processor 0 runs with
    // combat off, processor 1 with combat on. Both must be charged the same.
    for (u8 cpu : {0, 1}) {
        SCOPED_TRACE(int(cpu));
        set({.combat = cpu}); // combat on the slave still ticks
        ctx.cpu = cpu;
        ctx.poll_budget = kBudget;
        put8(kSlot + 2, 3);
        put32(kForwardSpeed, 5);
        put32(kForwardStep, 1); // a speed to adjust: one call
        run_frame(f_060E0000, kSlot);
        EXPECT_EQ(ticks(), 1);
        // The budget is filled up again so that the second tick count excludes the first run's.
        ctx.poll_budget = kBudget;
        ctx.r[5] = 100;
        run_frame(f_060E14E8, kSlot); // 48 slots, none of kind 230: 47 loop backs
        EXPECT_EQ(ticks(), 47);
    }
}

} // namespace
} // namespace arcade_1_test
