// The stage 1 boss's attack families, its reaction to a lost attachment,
// its departure and its destruction.
#include "tests/recompiled/saturn/stg_b/boss_fixture.h"

namespace stg_b_test {
namespace {
using namespace boss;

// State 4 runs on into state 6 within the same frame, so the checks see the work of both. Progress
// picks one of two versions of each set; both sets are copied out, and the odd random number makes
// A the current one.
TEST_F(BossTest, a_cycle_opens_publishes_a_set_and_moves_in_one_frame) {
    for (u32 progress : {0u, 256u}) {
        SCOPED_TRACE(progress);
        put32(kProgress, progress);
        for (u32 i = 0; i < 4; i++) {
            put16(0x060E7E6C + 2 * i, 10 + i);
            put16(0x060E7E74 + 2 * i, 20 + i);
            put16(0x060E7E7C + 2 * i, 30 + i);
            put16(0x060E7E84 + 2 * i, 40 + i);
        }
        queued()[kRandom] = {0x0107, 0x0, 0x25}; // parity 7 (odd: set A), one repeat, 37 % 30
        handle(4);
        EXPECT_TRUE(called(kGoalAside));
        for (u32 i = 0; i < 4; i++) {
            EXPECT_EQ(get16(kParamsA + 2 * i), (progress ? 20 : 10) + i);
            EXPECT_EQ(get16(kParamsB + 2 * i), (progress ? 40 : 30) + i);
            EXPECT_EQ(get16(kParams + 2 * i), (progress ? 20 : 10) + i);
        }
        EXPECT_EQ(word(114), 6);
        EXPECT_EQ(word(124), 1);
        // 37 % 30 = 7 is added to a base of 80 or 60 and one is taken off: 86 at progress 0, 66 at
        // 256.
        EXPECT_EQ(word(128), (progress ? 60 : 80) + 7 - 1); // counted once by state 6
        EXPECT_EQ(get32(kAttackMode), 2u);
        EXPECT_EQ(get8(kTurnMode), 2u);
        EXPECT_EQ(phase(), 6u);
        EXPECT_TRUE(called(kStepToward));
        EXPECT_EQ(tail(), Tail::motion);
    }
}

// The time runs out below zero, not at it: 0 stays in state 6 and keeps the repeats. Once it is
// out, the repeats are tested before they are counted down, so 1 and 0 both lead to state 5 and -1
// to state 7.
TEST_F(BossTest, the_pattern_time_repeats_the_set_until_the_repeats_run_out) {
    struct Case {
        i16 pattern, repeats;
        u32 next;
        i32 repeats_after;
    } cases[] = {{0, 1, 6, 1}, {-1, 1, 5, 0}, {-1, 0, 5, -1}, {-1, -1, 7, -2}};
    for (u32 i = 0; i < 4; i++)
        put16(0x060E7E64 + 2 * i, 0x700 + i);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.repeats);
        put16(kBoss + 128, u16(k.pattern));
        put16(kBoss + 124, u16(k.repeats));
        put32(kAttackMode, 2);
        handle(6);
        EXPECT_EQ(phase(), k.next);
        EXPECT_EQ(word(124), k.repeats_after);
        EXPECT_EQ(get32(kAttackMode), k.next == 7 ? 0u : 2u);
        if (k.next == 7) {
            EXPECT_EQ(get16(kParams + 6), 0x703u);
            EXPECT_EQ(word(122), 60);
        }
        EXPECT_TRUE(called(kStepToward));
    }
}

// The counter at +122 picks one of four lists, wrapping round, so 6 gives list 2; the value used
// is the one before it goes up. The goal is replaced below a signed distance of 16: 16 keeps it,
// 15 and -3 do not.
TEST_F(BossTest, roaming_cycles_the_volley_lists_and_replaces_a_near_goal) {
    for (u32 i = 0; i < 4; i++)
        put32(0x060EAC8C + 4 * i, 0x06070000 + i);
    struct Case {
        u16 timer;
        i16 distance;
        u32 list;
        bool new_goal;
    } cases[] = {{0, 16, 0x06070000, false}, {1, 15, 0x06070001, true}, {6, -3, 0x06070002, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timer);
        put16(kBoss + 128, 50);
        put16(kBoss + 130, 5);
        put16(kBoss + 122, k.timer);
        put16(kBoss + 118, u16(k.distance));
        answers()[kFireCount] = 0;
        answers()[kRandom] = 0x00012345;
        handle(8);
        const auto volleys = calls_to(kShots);
        ASSERT_EQ(volleys.size(), 1u);
        // The low 13 bits of the random number, centred on zero: 0x2345 gives 0x0345, and less
        // 0x1000 that is 0xFFFFF345.
        EXPECT_EQ(volleys[0], (Call{kShots, kBoss, k.list, (0x2345u & 0x1FFF) - 0x1000, 256, 128}));
        EXPECT_EQ(get16(kBoss + 122), k.timer + 1u);
        EXPECT_EQ(called(kGoalAside), k.new_goal);
        EXPECT_EQ(phase(), 8u);
        EXPECT_EQ(tail(), Tail::hit);
    }
}

// The second random number is the spread, divided as a signed number. 0xFFFFEFFB is -0x1005, so
// the remainder is -5 and the shot goes at 0x37FB; an unsigned remainder would be 0xFFB and give
// 0x47FB.
TEST_F(BossTest, the_aimed_shot_spreads_by_a_signed_remainder) {
    struct Case {
        u32 random;
        u16 aim;
        u32 angle;
    } cases[] = {
        {0x1234, 0x4000, 0x4000 + 0x234 - 0x800},                             // 0x1234 % 0x1000
        {0xFFFFF000 - 5, 0x4000, u32(0x4000 + (-(0x1005 % 0x1000)) - 0x800)}, // negative: negative remainder
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.random);
        put32(kProgress, 0); // the width is 0x1000
        // A shot counter below zero lets this frame fire; the braking test holds it at 9 to keep
        // the boss from firing.
        put16(kBoss + 130, u16(-1));
        put16(kBoss + 120, k.aim);
        queued()[kRandom] = {3, k.random};
        handle(9);
        EXPECT_TRUE(called(kAim));
        const auto shots = calls_to(kShots);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0], (Call{kShots, kBoss, 0x060E8368, k.angle, 256, 64}));
    }
}

// Both conditions are needed. The time counts as out on the frame it reaches 0, so 1 ends the
// cycle just as 0 does, and it is not taken below 0 while the boss is still moving.
TEST_F(BossTest, braking_ends_the_cycle_only_when_stopped_and_the_time_is_out) {
    struct Case {
        u16 pattern;
        u32 moving, next;
    } cases[] = {{1, 0, 4}, {0, 0, 4}, {2, 0, 9}, {0, 1, 9}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pattern * 10 + k.moving);
        put16(kBoss + 128, k.pattern);
        put16(kBoss + 130, 9);
        answers()[kBrake] = k.moving;
        handle(9);
        EXPECT_EQ(phase(), k.next);
        EXPECT_EQ(get16(kBoss + 128), k.pattern ? k.pattern - 1u : 0u);
        EXPECT_FALSE(called(kShots));
        EXPECT_EQ(tail(), Tail::hit);
    }
}

// Bit 0 of the word at +90 picks the entry of each pair: the first for 2, the second for 3. The
// goal at +76 is the position at +52 plus that offset, 5 + 40 = 45 or 5 - 40 = -35.
TEST_F(BossTest, a_lost_attachment_lurches_to_its_side_and_tilts_in_one_frame) {
    put32(0x060E7E58, fx(40));
    put32(0x060E7E5C, fx(-40));
    put16(0x060E7E60, 0x0C00);
    put16(0x060E7E62, 0xF400);
    for (u16 course : {0x0002, 0x0003}) {
        SCOPED_TRACE(course);
        put16(kBoss + 90, course);
        put32(kBoss + 52, fx(5));
        put16(kBoss + 102, 0x0321);
        answers()[kRandom] = 0xFFFFFFFF;
        answers()[kEaseValue] = 1;
        handle(11);
        const u32 side = course & 1;
        EXPECT_EQ(get32(kAttackMode), 0xFFFFFFFFu);
        EXPECT_EQ(get32(kBoss + 76), fx(side ? -35 : 45));
        EXPECT_EQ(get32(kBoss + 80), 0xFFE00000u);
        EXPECT_EQ(get16(kBoss + 118), side ? 0xF400u : 0x0C00u);
        EXPECT_EQ(get16(kBoss + 88), 0x800u);
        EXPECT_EQ(first(kBrakeSteps).r5, 35u);
        EXPECT_EQ(first(kEaseValue).r4, kBoss + 94);
        // The tilt is a signed halfword, so 0xF400 must arrive as 0xFFFFF400 and not as a large
        // positive angle.
        EXPECT_EQ(first(kEaseValue).r5, exts16(side ? 0xF400 : 0x0C00));
        // The wait is set but not yet counted; state 13 takes off the first of the 300 frames.
        EXPECT_EQ(word(122), 300);
        EXPECT_EQ(get16(kBoss + 24), 0x0321u);
        EXPECT_EQ(phase(), 13u);
        EXPECT_EQ(tail(), Tail::motion);
    }
}

// The search for attached objects is made only once the boss has stopped and finished turning, and
// 0xFFFFFFFF means none was found. When the timer goes from 1 to 0 the state ends even with an
// object still found.
TEST_F(BossTest, settling_waits_for_the_stop_the_turn_and_the_attached_objects) {
    struct Case {
        const char* name;
        u32 moving, turning, found;
        u16 timer;
        bool ends;
        bool asked;
    } cases[] = {
        {"still moving", 1, 0, 0xFFFFFFFF, 5, false, false},
        {"still turning", 0, 1, 0xFFFFFFFF, 5, false, false},
        {"attached objects left", 0, 0, 0, 5, false, true},
        {"none left", 0, 0, 0xFFFFFFFF, 5, true, true},
        {"the wait is over", 0, 0, 0, 1, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put16(kBoss + 122, k.timer);
        answers()[kBrake] = k.moving;
        answers()[kTurnToward] = k.turning;
        answers()[kFindHandler] = k.found;
        handle(13);
        EXPECT_EQ(get16(kBoss + 122), k.timer - 1u);
        EXPECT_EQ(called(kFindHandler), k.asked);
        EXPECT_EQ(phase(), k.ends ? 14u : 13u);
        if (k.ends) {
            EXPECT_EQ(get8(kBoss + 145), 0x84u);
            EXPECT_EQ(get8(kBoss + 144), 0x20u);
            EXPECT_EQ(first(kStartScript).r5, 0x060E7C52u);
        }
        EXPECT_EQ(tail(), Tail::motion);
    }
}

// The script's result is both an index and a sign: 3 picks entry 2 of the effect and sound tables,
// 0 picks nothing, and a negative value ends the state. 0x80000002 shows that the sign wins over
// the low bits, since it throws no effect.
TEST_F(BossTest, the_break_animation_throws_effects_by_its_flags_and_ends_on_a_negative_one) {
    for (u32 i = 0; i < 3; i++) {
        put32(0x060EAC74 + 4 * i, 0x06072000 + i);
        put32(0x060E8080 + 4 * i, 40 + i);
    }
    for (u32 flags : {0u, 3u, 0xFFFFFF80u, 0x80000002u}) {
        SCOPED_TRACE(flags);
        answers()[kScript] = flags;
        put32(kCommandA, 7);
        handle(14);
        // The script step of this state comes before the tail's own.
        EXPECT_EQ(first(kScript).r4, kBoss + 16);
        const bool ends = i32(flags) < 0;
        EXPECT_EQ(phase(), ends ? 15u : 14u);
        EXPECT_EQ(get32(kCommandA), ends ? 1u : 7u);
        EXPECT_EQ(called(kEffects), flags == 3);
        if (flags == 3) {
            EXPECT_EQ(first(kEffects).r5, 0x06072002u);
            EXPECT_EQ(first(kSound).r4, 42u);
        }
        EXPECT_EQ(tail(), Tail::hit);
    }
}

// With a count of 2 the burst takes four frames and four shots before the counter at +122 is back
// at 2. Only the first of these frames aims.
TEST_F(BossTest, a_burst_aims_at_its_first_shot_and_has_two_more_shots_than_its_count) {
    put16(kBoss + 130, 0);
    put16(kBoss + 124, 2);
    put16(kBoss + 122, 2);
    put16(kBoss + 128, 100);
    answers()[kFireCount] = 0;
    u32 shots = 0;
    for (int frame = 0; frame < 4; frame++) {
        handle(16);
        EXPECT_EQ(called(kAim), frame == 0);
        shots += count(kShots);
    }
    EXPECT_EQ(shots, 4u);
    EXPECT_EQ(word(122), 2); // reloaded
    EXPECT_NE(word(130), 0); // the next burst waits
    // The log holds just the last frame by now. The angle is copied from the call itself and so
    // left open.
    EXPECT_EQ(first(kShots), (Call{kShots, kBoss, 0x060E8398, first(kShots).r6, 256, 0}));
}

// Progress 0x20 selects threshold entry 2. State 19 follows when the units do not exceed the
// threshold, with the units held to 10 at most: 50 units pass against 10 but not against 9. Level
// 2 goes on even with 10 units against 0.
TEST_F(BossTest, the_volley_phase_goes_on_to_roaming_or_back_to_bursts) {
    struct Case {
        i16 level;
        u32 units;
        u16 threshold;
        u32 next;
    } cases[] = {{2, 10, 0, 19}, {0, 3, 3, 19}, {0, 4, 3, 15}, {1, 50, 10, 19}, {1, 50, 9, 15}};
    put32(kProgress, 0x20); // >> 4 = 2
    for (const Case& k : cases) {
        SCOPED_TRACE(k.units * 100 + k.threshold);
        put16(kBoss + 116, u16(k.level));
        put32(kUnitCount, k.units);
        put16(0x060E7DB6 + 4, k.threshold);
        put16(kBoss + 128, u16(-1));
        put16(kBoss + 130, 5);
        handle(18);
        EXPECT_EQ(phase(), k.next);
        EXPECT_FALSE(called(kShots));
        EXPECT_EQ(tail(), Tail::hit);
    }
}

// The next wait is a sum of three parts: 23 % 10 = 3 at random, 100 by level and 7 by units, 110
// in all. The 12 units are held to entry 10 of their table.
TEST_F(BossTest, a_volley_picks_its_list_by_progress_and_random_and_reloads_by_units) {
    put32(kProgress, 0x20);
    put32(0x060E8648 + 8, 3);
    put32(0x060E8688 + 4, 2);
    put32(0x060EAC9C + 4 * 5, 0x06073000);
    put16(kBoss + 116, 1);
    // Both halves of each pair are equal, so the sum does not depend on which half is read.
    put32(0x060E7EC6 + 4, 0x00640064);      // level pair: 100
    put32(0x060E7ED2 + 4 * 10, 0x00070007); // units pair for 10 and above: 7
    put32(kUnitCount, 12);
    put16(kBoss + 130, 0);
    put16(kBoss + 128, 10);
    put16(kBoss + 120, 0x9000);
    queued()[kRandom] = {0x5, 0x17}; // list step 1, 23 % 10
    handle(18);
    EXPECT_EQ(calls_to(kShots)[0], (Call{kShots, kBoss, 0x06073000, 0xFFFF9000, 256, 128}));
    EXPECT_EQ(word(130), 3 + 100 + 7);
    EXPECT_EQ(phase(), 18u);
}

// The find routine answers 0xFFFFFFFF for nothing found. State 20 moves on after one such answer.
// State 21 may fire while its time lasts, then needs two in a row to go to 15; an object found by
// the first search spares the second, as the number of calls shows.
TEST_F(BossTest, the_roaming_phase_waits_for_its_objects_then_fires_then_waits_again) {
    struct Case {
        u32 state;
        u16 pattern;
        std::vector<u32> finds;
        u32 fire;
        u32 next, shots;
    } cases[] = {
        {20, 0, {0}, 0, 20, 0},
        {20, 0, {0xFFFFFFFF}, 0, 21, 0},
        {21, 3, {}, 0, 21, 1},
        {21, 3, {}, 1, 21, 0},
        {21, 0, {0}, 0, 21, 0},
        {21, 0, {0xFFFFFFFF, 0}, 0, 21, 0},
        {21, 0, {0xFFFFFFFF, 0xFFFFFFFF}, 0, 15, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state * 100 + k.pattern + k.finds.size());
        put16(kBoss + 128, k.pattern);
        queued()[kFindShot] = {k.finds.begin(), k.finds.end()};
        answers()[kFindShot] = 0x5555;
        answers()[kFireCount] = k.fire;
        // This lands in the locals of a frame the handler has yet to build, so it depends on the
        // layout that kFrame assumes.
        put16(kFrame + 12, 40);
        handle(k.state);
        EXPECT_EQ(phase(), k.next);
        EXPECT_EQ(count(kShots), k.shots);
        EXPECT_EQ(count(kFindShot), k.finds.size());
        // State 20 steers only while it waits; state 21 steers every frame.
        EXPECT_EQ(called(kToGoal), k.state == 21 || k.next == 20);
        if (called(kTurnToward)) {
            EXPECT_EQ(first(kTurnToward).r6, 384u);
        }
        EXPECT_EQ(tail(), Tail::hit);
    }
}

// One boss is taken through its departure, its fields carrying over between calls. In 16.16 fixed
// point 0x300000 is the 48 at which state 23 gives way to 24; the nearer frame before it only adds
// 0x1000 to +72.
TEST_F(BossTest, leaving_recedes_to_48_then_drifts_off_into_the_closing_block) {
    put32(kBoss + 60, 0x2FFFF);
    put32(kBoss + 72, 0);
    handle(23);
    EXPECT_EQ(phase(), 23u);
    EXPECT_EQ(get32(kBoss + 72), 0x1000u);
    put32(kBoss + 60, 0x300000);
    put8_at(kBoss + 144, 9);
    handle(23);
    EXPECT_EQ(phase(), 24u);
    EXPECT_EQ(first(kResult).r4, 0xFFFFFFFFu);
    EXPECT_EQ(get8(kBoss + 144), 0u);
    EXPECT_EQ(get8(kLayerOn), 1u);
    EXPECT_EQ(get8(kTurnMode), 1u);

    answers()[kOffScreen] = 0;
    put32(kBoss + 68, 0);
    handle(24);
    EXPECT_EQ(get32(kBoss + 68), 0xFFFFD000u);
    EXPECT_EQ(tail(), Tail::motion);
    EXPECT_EQ(get8(kBoss), 80u);

    // This answer ends the boss: its first byte is cleared and no tail runs, so it is not moved or
    // queued again. Bit 0x20 joins the player flags without disturbing the 0x0100 already there.
    answers()[kOffScreen] = 0xFFFFFFFF;
    put16(kPlayerFlags, 0x0100);
    put32(0x060900F8, 0);
    handle(24);
    EXPECT_EQ(tail(), Tail::none);
    EXPECT_EQ(get8(kBoss), 0u);
    EXPECT_EQ(get32(0x060900F8), 2u);
    EXPECT_EQ(first(kSpawnLow), (Call{kSpawnLow, 0x06014CC4, 0, 7, first(kSpawnLow).r7, 0}));
    EXPECT_EQ(get16(kPlayerFlags), 0x0120u);
}

// The first random number gives the kind. Kinds 0 and 1 get handlers of their own, while 2 and 3
// keep the one already in the fragment; only kind 1 keeps the value at +64.
TEST_F(BossTest, the_wreck_bursts_fragments_of_three_kinds) {
    struct Case {
        u32 kind;
        u32 handler;
        bool stopped;
    } cases[] = {{0, 0x0602C330, true}, {1, 0x060308A0, false}, {2, 0x06099999, true}, {3, 0x06099999, true}};
    constexpr u32 kFragment = 0x06082000;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        put8_at(kBoss + 150, 0);
        put8_at(kBoss + 151, 4);
        put16(kBoss + 120, 100);
        put32(kFragment + 4, 0x06099999);
        put32(kFragment + 64, 0x1234);
        answers()[kFragments] = kFragment;
        queued()[kRandom] = {k.kind, 3};
        handle(26);
        EXPECT_EQ(get32(kFragment + 4), k.handler);
        EXPECT_EQ(get32(kFragment + 64), k.stopped ? 0u : 0x1234u);
        EXPECT_EQ(get8(kBoss + 150), 1u);
        EXPECT_EQ(get8(kBoss + 151), 5u);
        EXPECT_EQ(word(120), 99);
    }
}

// An answer of 0 from the spawn holds the counter at 30. Counting on after a failed spawn would
// pass 30 and lose the effect.
TEST_F(BossTest, the_wreck_spawns_the_screen_effect_at_30_and_ends_with_a_panned_sound) {
    put8_at(kBoss + 150, 5);
    put16(kBoss + 120, 30);
    answers()[kSpawnLow] = 0;
    handle(26);
    EXPECT_EQ(first(kSpawnLow).r4, 0x06014F54u);
    EXPECT_EQ(word(120), 30); // tried again next frame
    answers()[kSpawnLow] = 0x0607DEF8;
    handle(26);
    EXPECT_EQ(word(120), 29);

    // At 1 the wreck ends. The sound's direction is taken from the boss's position less the one at
    // 0x060900E0 and 0x060900E8: 20 - 4 = 16 and -10 - 6 = -16.
    put16(kBoss + 120, 1);
    put32(kBoss + 52, fx(20));
    put32(kBoss + 60, fx(-10));
    put32(0x060900E0, fx(4));
    put32(0x060900E8, fx(6));
    answers()[kDirection] = u32(-100);
    handle(26);
    EXPECT_EQ(first(kDirection).r4, fx(16));
    EXPECT_EQ(first(kDirection).r5, u32(-i32(fx(16))));
    EXPECT_EQ(first(kPanned).r4, 37u);
    // The direction is shifted by 64 and wrapped to seven bits: -100 + 64 = -36, which becomes 92.
    EXPECT_EQ(first(kPanned).r5, u32(-100 + 64) & 127);
    EXPECT_EQ(get8(kBoss), 0u);
    EXPECT_EQ(tail(), Tail::none);
}

// The tail puts a destroyed boss in state 25. That state runs on into 26 within the frame, which
// at once takes one off the 240, hence 239.
TEST_F(BossTest, the_wreck_set_up_starts_the_destroyed_result_and_counts_240) {
    put16(kBoss + 102, 0x0456);
    put8_at(kBoss + 150, 3);
    handle(25);
    EXPECT_EQ(first(kResult).r4, 0u);
    EXPECT_EQ(get32(kCommandA), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kCommandC), 0xFFFFFFFFu);
    EXPECT_EQ(get8(kTurnMode), 0u);
    EXPECT_EQ(word(120), 239);
    EXPECT_EQ(get16(kBoss + 24), 0x0456u);
    EXPECT_EQ(get32(kBoss + 84), 0x200u);
    EXPECT_EQ(get32(kBoss + 72), 0xFFFFFE00u);
    EXPECT_EQ(phase(), 26u);
    EXPECT_EQ(tail(), Tail::hit);
}

} // namespace
} // namespace stg_b_test
