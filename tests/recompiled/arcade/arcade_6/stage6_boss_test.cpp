// The stage 6 boss: set-up, entry, the glides and holds of the fight, the
// climb, slide and re-entry, the time-out, the destruction and the explosion.
#include "tests/recompiled/arcade/arcade_6/boss_fixture.h"

namespace {
using namespace arcade_6_test;

// Adds nothing to BossTest; it only gives these tests a suite of their own.
class StageBoss : public BossTest {};

// The set-up frame turns state 1 into 0xA4 and enters phase 1. The call list holds no kQueue, so
// the boss is first drawn a frame later.
TEST_F(StageBoss, set_up_spawns_the_parts_and_starts_the_entry_without_drawing) {
    put8(kBoss, 1);
    // A leftover value, to show that set-up restarts the life counter at +130 from 0.
    put16(kBoss + 130, 77);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kHitPoints, kBossParts, kScriptStart}));
    EXPECT_EQ(g_calls[0].r5, 0x060F4332u);
    EXPECT_EQ(g_stacked[0], (Stacked{kBossParts, kBoss, 0x060F4344, 0, 208, 0x8030}));
    EXPECT_EQ(g_calls[2].r5, 0x06031EC4u);
    EXPECT_EQ(get8(kBoss), 0xA4u);
    EXPECT_EQ(get8(kBoss + 2), 1u);
    EXPECT_EQ(get16(kBoss + 22), 0xA0u);
    EXPECT_EQ(get32(kBoss + 108), 0x060F886Cu);
    EXPECT_EQ(get8(kBoss + 0x91), 0x84u);
    EXPECT_EQ(get8(kBoss + 0x90), 0x20u);
    EXPECT_EQ(get16(kBoss + 0x8E), 31u);
    EXPECT_EQ(get16(kBoss + 94), 0x3F00u);
    EXPECT_EQ(get16(kBoss + 98), 0x180u);
    EXPECT_EQ(get16(kBoss + 122), 3u);
    EXPECT_EQ(get16(kBoss + 130), 0u);
    EXPECT_EQ(get32(0x060CC264), 1u);
}

// Bit 1 of the word at +116 is the script's signal. When it is set, kSteps3 runs right after the
// script and phase 2 follows; without it the entry goes on.
TEST_F(StageBoss, entry_hands_over_on_the_script_bit_and_ignores_a_destroying_hit) {
    for (u32 flags : {0x0000u, 0x0002u}) {
        SCOPED_TRACE(flags);
        SetUp();
        put8(kBoss + 2, 1);
        put16(kBoss + 116, flags);
        put32(0x060F48A4, 0x11223344);
        // In the fight such an answer from the hit test destroys the boss, but during the entry
        // state and phase must come through untouched, though the life counter already runs.
        g_answers[kHitsFirst] = 0xFFFFFFFF;
        frame();
        std::vector<u32> want{kScript, kMove, kHitsFirst, kQueue};
        if (flags != 0) want.insert(want.begin() + 1, kSteps3);
        EXPECT_EQ(order(), want);
        EXPECT_EQ(get8(kBoss + 2), flags != 0 ? 2u : 1u);
        EXPECT_EQ(get8(kBoss), 0xA4u);
        EXPECT_EQ(get16(kBoss + 130), 1u);
        EXPECT_EQ(get16(kBoss + 116), flags) << "the bit is left set";
        EXPECT_EQ(ld32(first(kHitsFirst)->r5), 0x11223344u) << "the block's copy";
        TearDown();
    }
}

// Glides count down from 3. The one at 2 takes its x from the chosen player and so needs one draw
// less. The one at 1 draws a third time: 0x20 and 0x30 hold for 200 frames and refill the glides,
// and 0x00 starts the climb.
TEST_F(StageBoss, glides_aim_at_random_points_and_the_players_x_then_hold_or_climb) {
    struct Case {
        u32 glides, hold_draw;
        size_t draws;
        u32 glides_after, hold_after, phase_after, flag;
    } cases[] = {
        {3, 0, 2, 2, 20, 2, 0},
        {2, 0, 1, 1, 20, 2, 0},
        {1, 0x20, 3, 3, 200, 2, 1},
        {1, 0x00, 3, 0, 0, 3, 0},
        {1, 0x30, 3, 3, 200, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glides * 0x100 + c.hold_draw);
        SetUp();
        put8(kBoss + 2, 2);
        put16(kBoss + 122, c.glides);
        put32(kBoss + 52, 0x00100000);
        put32(kBoss + 56, 0x00200000);
        put16(kBoss + 114, 7); // the attack machine idle
        // Only the low byte of the answer, 1, may count. It selects the second player's position,
        // 12 bytes after the first, where x = 51.0 is stored next.
        g_answers[kChoose] = 0xFFFFFF01;
        put32(0x060BD9CC + 12, 0x00330000);
        g_randoms = {0xFFC12345, 0xFF234567, c.hold_draw};
        if (c.glides == 2) g_randoms = {0xFFC12345, c.hold_draw};
        g_answers[kDirection] = 0x40;
        frame();
        EXPECT_EQ(count(kRandom), c.draws);
        const Call* aim = first(kDirection);
        ASSERT_NE(aim, nullptr);
        // The draw is cut to 22 bits, below 64.0, and moved down by 96.0, so the target y lies
        // from -96.0 up to -32.0. The boss's own y of 32.0 is then subtracted to give a
        // difference, not a position.
        EXPECT_EQ(aim->r5, (0xFFC12345u & 0x003FFFFF) - 0x00600000 - 0x00200000);
        // A drawn x is cut to 25 bits and centred, so it lies from -256.0 up to 256.0. Here
        // 0xFF234567 becomes 0x00234567, and less the boss's 16.0 it is 0x00134567.
        EXPECT_EQ(aim->r4, c.glides == 2 ? 0x00330000u : (0xFF234567u & 0x01FFFFFF) - 0x01000000 - 0x00100000);
        EXPECT_EQ(get16(kBoss + 122), c.glides_after);
        EXPECT_EQ(get16(kBoss + 124), c.hold_after);
        EXPECT_EQ(get8(kBoss + 2), c.phase_after);
        EXPECT_EQ(get16(kBoss + 116) & 1, c.flag);
        // The direction comes back as a byte and is stored as a 16-bit angle, 0x40 becoming
        // 0x4000. The change to the climb sets the heading to 0 instead.
        EXPECT_EQ(get16(kBoss + 94), c.phase_after == 3 ? 0u : 0x4000u);
        EXPECT_EQ(get16(kBoss + 88), 0x800u);
        EXPECT_EQ(count(kQueue), 1u);
        TearDown();
    }
}

// A hold of 1 runs out and re-aims in the same frame. A hold of 0 with x velocity 5 does not,
// because the boss must come to rest first. The flag is set at a timer of 32 and clear at 31, and
// kind 0x30 keeps it clear.
TEST_F(StageBoss, no_re_aim_while_holding_or_moving_and_the_hold_flag_by_the_timer) {
    struct Case {
        u32 hold, kind, vx;
        u32 hold_after, flag;
        bool re_aims;
    } cases[] = {
        {32, 0x10, 0, 31, 1, false}, {31, 0x10, 0, 30, 0, false}, {32, 0x30, 0, 31, 0, false},
        {1, 0x10, 0, 0, 0, true},    {0, 0x10, 5, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        SetUp();
        put8(kBoss + 2, 2);
        put16(kBoss + 122, 3);
        put16(kBoss + 124, c.hold);
        put16(kBoss + 118, c.kind);
        put32(kBoss + 64, c.vx);
        // The flag starts out as the opposite of what is expected, so a frame that never writes it
        // fails.
        put16(kBoss + 116, 1 - c.flag);
        put16(kBoss + 114, 7);
        frame();
        EXPECT_EQ(count(kDirection), c.re_aims ? 1u : 0u);
        // A re-aim starts a new hold, so the timer is compared only where none takes place.
        if (!c.re_aims) {
            EXPECT_EQ(get16(kBoss + 124), c.hold_after);
        }
        EXPECT_EQ(get16(kBoss + 116) & 1, c.flag);
        TearDown();
    }
}

TEST_F(StageBoss, climb_slide_and_re_entry_lead_back_to_the_fight) {
    put8(kBoss + 2, 3);
    put32(kBoss + 56, 0xFEA00000);
    frame();
    EXPECT_EQ(get8(kBoss + 2), 3u) << "-352.0 itself is not above the top";
    // One unit beyond -352.0 is enough to leave the climb.
    put32(kBoss + 56, 0xFE9FFFFF);
    g_randoms = {0x12345678};
    frame();
    EXPECT_EQ(get8(kBoss + 2), 4u);
    // The draw gives whole units only: 0x12345678 keeps 0x34, or 52.0, and less 128.0 the slide's
    // target is x = -76.0, stored as 0xFFB40000.
    EXPECT_EQ(get32(kBoss + 76), 0x00340000u - 0x00800000u);
    // The slide: at most 8.0 a frame, the re-entry once the difference is 0.
    put32(kBoss + 52, 0xFFB40000 - 0x000A0000);
    put32(kBoss + 68, 0x1234);
    g_calls.clear();
    frame();
    // The boss is 10.0 short of the target, so the step is cut to 8.0, and the old y velocity is
    // cleared.
    EXPECT_EQ(get32(kBoss + 64), 0x00080000u);
    EXPECT_EQ(get32(kBoss + 68), 0u);
    EXPECT_EQ(get8(kBoss + 2), 4u);
    put32(kBoss + 52, 0xFFB40000);
    frame();
    EXPECT_EQ(get32(kBoss + 64), 0u);
    EXPECT_EQ(get8(kBoss + 2), 5u);
    EXPECT_EQ(g_calls.back().at, kQueue);
    const Call* re_entry = first(kScriptStart);
    ASSERT_NE(re_entry, nullptr);
    EXPECT_EQ(re_entry->r5, 0x06031ED8u);
    // The re-entry script's bit 2 hands over to the fight.
    put16(kBoss + 116, 0x0006);
    g_calls.clear();
    frame();
    EXPECT_EQ(get8(kBoss + 2), 2u);
    EXPECT_EQ(get16(kBoss + 116), 0x0002u);
    EXPECT_EQ(get16(kBoss + 122), 3u);
    EXPECT_EQ(get16(kBoss + 124), 200u);
    EXPECT_EQ(first(kSteps)->r5, 20u);
}

// A counter of 7200 survives the frame and 7201 does not. The value 0x8000 is read as a negative
// number and so does not count as late, and phase 2 is exempt even at 9000.
TEST_F(StageBoss, time_out_only_away_from_the_fight_and_past_7200) {
    struct Case {
        u32 phase, life;
        bool destroyed;
    } cases[] = {{3, 7201, true}, {3, 7200, false}, {5, 7300, true}, {4, 0x8000, false}, {2, 9000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        SetUp();
        put8(kBoss + 2, c.phase);
        put16(kBoss + 130, c.life);
        put16(kBoss + 114, 7);
        // A non-zero velocity keeps the phase 2 case from re-aiming, so no new glide or climb
        // disturbs the phase being checked.
        put32(kBoss + 64, 1);
        put32(kBoss + 76, 0x00100000); // a slide that does not arrive
        frame();
        EXPECT_EQ(get8(kBoss + 2), c.destroyed ? 6u : c.phase);
        EXPECT_EQ(count(kScore), c.destroyed ? 1u : 0u);
        TearDown();
    }
}

TEST_F(StageBoss, destruction_scores_clears_starts_the_result_and_drifts_home) {
    put8(kBoss + 2, 2);
    put32(kBoss + 64, 1);
    put32(kBoss + 52, 0x00100000);
    put32(kBoss + 56, 0xFFE00000);
    put16(kBoss + 24, 0x0300);
    put16(kBoss + 102, 0x0100);
    put16(kBoss + 130, 5);
    g_answers[kHits] = 0xFFFFFFFF;
    frame();
    // The order matters: movement and the hit test come first, then the score and the drift, then
    // the clearing and the result. The boss is still drawn at the end of the frame.
    EXPECT_EQ(order(), (std::vector<u32>{kSlowDown, kMove, kHits, kScore, kDirection, kVelocity, kSteps, kDebris,
                                         kBossBit, kRemoveKinds, kResult, kQueue}));
    EXPECT_EQ(first(kScore)->r5, 1000000u);
    EXPECT_EQ(first(kDirection)->r4, 0xFFF00000u);
    EXPECT_EQ(first(kDirection)->r5, 0x00200000u);
    EXPECT_EQ(first(kSteps)->r5, 60u);
    const Call* debris = first(kDebris);
    EXPECT_EQ(debris->r4, kBoss + 16);
    EXPECT_EQ(debris->r5, 0x060F4824u);
    EXPECT_EQ(debris->r6, 320u);
    EXPECT_EQ(debris->r7, 64u);
    EXPECT_EQ(first(kResult)->r4, 0u);
    EXPECT_EQ(get8(kBoss), 0xFFu);
    EXPECT_EQ(get8(kBoss + 2), 6u);
    EXPECT_EQ(get16(kBoss + 24), 0x100u);
    EXPECT_EQ(get16(kBoss + 88), 0x400u);
    EXPECT_EQ(get16(kBoss + 122), 240u);
    EXPECT_EQ(get16(kBoss + 124), 1u);
    EXPECT_EQ(get16(kBoss + 130), 6u) << "the destruction frame is counted";
    EXPECT_EQ(get32(0x060CC268), 1u);
    EXPECT_TRUE(g_stacked.empty()) << "no volley in the destruction frame";
}

// Each countdown is the value before the frame. Explosions are of size 0x200 at 239 and 0x100 at
// 25 and 17; debris comes at 25 and 15. At 1 the slot is freed and the stage end spawned, with
// nothing drawn.
TEST_F(StageBoss, explosion_countdown_spawns_explosions_debris_and_the_stage_end) {
    struct Case {
        u32 countdown;
        std::vector<u32> sizes;
        bool debris, ends;
    } cases[] = {
        {240, {}, false, false}, {239, {0x200}, false, false}, {25, {0x100}, true, false},
        {17, {0x100}, false, false}, {15, {}, true, false}, {16, {}, false, false}, {1, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        SetUp();
        put8(kBoss, 0xFF);
        put8(kBoss + 2, 6);
        put16(kBoss + 122, c.countdown);
        put16(kBoss + 124, 2);
        put32(kBoss + 52, 0x00100000);
        put32(kBoss + 56, 0x00200000);
        put32(kBoss + 60, 0x00300000);
        // Tells the handler that the drift is still under way; without this answer it picks a new
        // heading, as the next test shows.
        g_answers[kSlowDown] = 1;
        g_spawned = {slot_at(330)};
        g_randoms = {0x00900000, 0x00100000};
        frame();
        EXPECT_EQ(get16(kBoss + 122), c.countdown - 1);
        EXPECT_EQ(count(kSpawn), c.sizes.size());
        if (!c.sizes.empty()) {
            EXPECT_EQ(first(kSpawn)->r4, 0x0602F68Cu);
            EXPECT_EQ(get16(slot_at(330) + 112), c.sizes[0]);
            // The explosion lands 16.0 to the right of the boss's x and 16.0 less in y, with the
            // same z.
            EXPECT_EQ(get32(slot_at(330) + 52), 0x00200000u);
            EXPECT_EQ(get32(slot_at(330) + 56), 0x00100000u);
            EXPECT_EQ(get32(slot_at(330) + 60), 0x00300000u);
        }
        EXPECT_EQ(count(kDebris), c.debris ? 1u : 0u);
        if (c.debris) {
            // The word at +124 numbers the debris lists, each 32 bytes long: number 2 gives offset
            // 64, and the number then moves on to 3.
            EXPECT_EQ(first(kDebris)->r5, 0x060F4824u + 64);
            EXPECT_EQ(get16(kBoss + 124), 3u);
        }
        EXPECT_EQ(get8(kBoss), c.ends ? 0u : 0xFFu);
        EXPECT_EQ(count(kSpawnDown), c.ends ? 1u : 0u);
        EXPECT_EQ(count(kQueue), c.ends ? 0u : 1u);
        EXPECT_EQ(get16(0x060BD9A0) & 0x20, c.ends ? 0x20u : 0u);
        EXPECT_EQ(get16(kBoss + 130), 0u) << "explosion frames are not counted";
        if (c.ends) {
            EXPECT_EQ(first(kSpawnDown)->r4, 0x06012CCCu);
            EXPECT_EQ(first(kSpawnDown)->r6, 7u);
        }
        TearDown();
    }
}

TEST_F(StageBoss, a_stopped_drift_heads_within_a_sixteenth_turn_of_minus_y) {
    put8(kBoss, 0xFF);
    put8(kBoss + 2, 6);
    put16(kBoss + 122, 100);
    g_answers[kDirection] = 0xC0;
    g_randoms = {0x12345};
    frame();
    // The result is 0x0345. Twelve bits keep the heading below 0x1000, a sixteenth of the full
    // turn of 0x10000.
    EXPECT_EQ(get16(kBoss + 94), (0xC000u + 0x12345u) & 0x0FFF);
    EXPECT_EQ(get16(kBoss + 88), 0x100u);
    EXPECT_EQ(first(kSteps)->r5, 32u);
}

// Phases 0 to 6 are the ones in use; 7 must fall through without a single call, not even drawing.
TEST_F(StageBoss, a_phase_above_six_does_nothing) {
    put8(kBoss + 2, 7);
    frame();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
