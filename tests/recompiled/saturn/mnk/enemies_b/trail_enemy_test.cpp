// The homing enemy with a trail: launch and flight, the trail points, and
// its ends with and without a trail ring.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

constexpr u32 kEnemy = slot_at(240);

// SetUp fills entry 0 of each table and the one direction entry that heading 0x4000 selects. The
// aim it answers, 0x4800, differs from the spawn heading, so turning is visible from the first
// call.
class TrailEnemyTest : public ShotTest {
  protected:
    void SetUp() override {
        ShotTest::SetUp();
        put_words(kTrailHitPoints, {5});
        put_bytes(kTrailValues, {7});
        put_words(kTrailFlightSpeeds, {0x500});
        put_words(kTrailStartSpeeds, {0x300});
        put_words(kTrailHomingFrames, {10});
        put_words(kTrailTurnLimits, {0x200});
        put_direction(0x40, 0x0300, 0x0010);
        answers()[b_callee::kAimHeading] = 0x4800;
    }
    // Variant 0 starts with the braking launch, and variant 1 starts directly in homing flight.
    void spawn(u32 variant, u32 heading = 0x4000) {
        spawned(kEnemy, 0);
        put16(kEnemy + kHeading, heading);
        put16(kEnemy + enemy_slot::kWordA, variant);
        put_vec(kEnemy + kX, 0x100000, 0x200000, 0x30000);
    }
    void frame() { step(f_0602F5B8, kEnemy); }
    // Holds 0xFFFF while the enemy has no ring.
    u32 ring() const { return get16(kEnemy + enemy_slot::kRing); }
};

// The launch velocity is 0x300 * 0x400 = 0xC0000, and each call takes off a thirtieth, 0x6666. The
// first call already brakes once, turns by 0x180 toward the aim and leaves 29 on the timer. The
// ring is reserved on that call too, but stays empty until the thirtieth, when homing begins.
TEST_F(TrailEnemyTest, a_launch_brakes_for_30_frames_turning_then_records_its_first_point) {
    spawn(0);
    frame();
    expect_fields(kEnemy, {{0, 1, 0x84},
                           {2, 1, 1},
                           {20, 2, 0xF9},
                           {24, 2, 0x40E0},
                           {102, 2, 0x40E0},
                           {0x91, 1, 0xC5},
                           {0x90, 1, 0x20},
                           {0x8E, 2, 1},
                           {98, 2, 0x180},
                           {16, 1, 12},
                           {0x80, 2, 0x500},
                           {0x82, 2, 0x200},
                           {0x92, 2, 5},
                           {0x98, 1, 7},
                           {122, 2, 0},
                           {124, 2, 29},
                           {88, 2, 0x400},
                           {76, 4, 0xC0000 / 30},
                           {94, 2, 0x4180}});
    EXPECT_EQ(get8(kRingInUse), 0xFFu);
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{43});
    EXPECT_EQ(get32(kEnemy + kVelocityX), 0xC0000u - 0xC0000 / 30);
    EXPECT_EQ(queued(), 1u);
    for (int n = 2; n < 30; n++)
        frame();
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 1u);
    EXPECT_EQ(ring_count(0), 0u);
    EXPECT_EQ(get16(kPartPoolCount), 0u) << "no ribbon during the launch";
    // Only direction entry 0x40 was written, so heading and aim are put back to 0x4000 before the
    // frame that records a point; otherwise the turned heading would select another entry.
    put16(kEnemy + kHeading, 0x4000);
    answers()[b_callee::kAimHeading] = 0x4000;
    frame();
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 2u);
    EXPECT_EQ(get16(kEnemy + b_slot::kStayTimer), 10u);
    ASSERT_EQ(ring_count(0), 1u);
    // The point lies behind the position before this frame's move.
    const u32 x = get32(kEnemy + kX) - get32(kEnemy + kVelocityX),
              y = get32(kEnemy + kY) - get32(kEnemy + kVelocityY);
    EXPECT_EQ(get32(ring_entry(0, 0)), x - 0x300 * 3072);
    EXPECT_EQ(get32(ring_entry(0, 0) + 4), y + 0x10 * 3072);
    EXPECT_EQ(get32(ring_entry(0, 0) + 8), 0x30000u);
    frame();
    EXPECT_EQ(get16(kEnemy + kSpeed), 0x410u) << "the speed steps by 16 toward the table's";
    EXPECT_EQ(enemy_stand_ins::sounds().size(), 1u);
}

// The set-up call already does a flight frame: it records a point and moves x from 0x100000 to
// 0x105000 with the velocity the slot was given. The speed comes from the start table instead of
// the launch's fixed 0x400.
TEST_F(TrailEnemyTest, a_variant_other_than_0_starts_in_flight_without_a_sound) {
    spawn(1);
    put32(kEnemy + kVelocityX, 0x5000);
    frame();
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 2u);
    EXPECT_EQ(get16(kEnemy + kSpeed), 0x300u);
    EXPECT_EQ(ring_count(0), 1u);
    EXPECT_EQ(get32(kEnemy + kX), 0x105000u);
    EXPECT_TRUE(enemy_stand_ins::sounds().empty());
}

// The parity is that of the counter before the call. The call with counter 1 takes ring 9, the one
// with 2 does nothing to it, and the one with 3 records the first point.
TEST_F(TrailEnemyTest, without_a_free_ring_it_flies_ringless_and_tries_again_on_odd_frames) {
    all_rings_taken();
    spawn(1);
    frame();
    EXPECT_EQ(ring(), 0xFFFFu);
    put_bytes(kRingInUse + 9, {0});
    frame(); // counter 1 before: odd
    EXPECT_EQ(ring(), 9u);
    EXPECT_EQ(ring_count(9), 0u) << "no point on the frame the ring is taken";
    frame();
    frame();
    EXPECT_EQ(ring_count(9), 1u);
}

// The total of 22 is one point from the set-up, one from the odd-counter frame that leaves the
// screen, and a gap for each of the 20 frames after it. The slot and its ring must stay reserved
// until the timer has run out, so both are released on the next frame.
TEST_F(TrailEnemyTest, leaving_the_screen_with_a_ring_appends_20_gaps_then_frees_ring_and_slot) {
    spawn(1);
    frame();
    off_screen(kEnemy);
    frame();
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 4u);
    EXPECT_EQ(get16(kEnemy + b_slot::kStayTimer), 20u);
    const u32 drawn = queued();
    for (int n = 0; n < 20; n++)
        frame();
    EXPECT_EQ(get8(kEnemy), 0x84u);
    EXPECT_EQ(queued(), drawn) << "unseen while it leaves";
    EXPECT_EQ(ring_count(0), 22u);
    EXPECT_EQ(get32(ring_entry(0, 21)), 0xFFFFFFFFu);
    frame();
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(get8(kRingInUse), 0u);
}

// With no trail to run out there is nothing to wait for, so the slot is released in the same call.
TEST_F(TrailEnemyTest, leaving_the_screen_without_a_ring_frees_the_slot_at_once) {
    all_rings_taken();
    spawn(1);
    frame();
    off_screen(kEnemy);
    frame();
    EXPECT_EQ(get8(kEnemy), 0u);
}

// The hit is put in place before the set-up call, so a single call goes through set-up, damage and
// the change of handler.
TEST_F(TrailEnemyTest, shot_down_without_a_ring_it_becomes_the_explosion) {
    all_rings_taken();
    spawn(1);
    crushing_hit(kEnemy);
    frame();
    EXPECT_EQ(get32(kEnemy + slot::kHandler), kExplosionHandler);
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 1u);
}

// The velocity is braked by 0x28000 / 20 = 0x2000 a frame while the script plays. Its first entry
// puts 5 at offset 20, and the third frame reaches the entry marked 0x80, which releases ring and
// slot together. Unlike flight, which records on odd frames, the ending adds a gap on both frames
// checked.
TEST_F(TrailEnemyTest, shot_down_with_a_ring_it_plays_its_end_then_frees_ring_and_slot) {
    put_script(kLargeExplosionScript, {{5, 1, 0}, {6, 0, 0x80}});
    spawn(1);
    put32(kEnemy + kVelocityX, 0x28000);
    crushing_hit(kEnemy);
    frame();
    expect_fields(kEnemy, {{0, 1, 0x84},
                           {2, 1, 3},
                           {108, 4, kLargeExplosionPatterns},
                           {20, 2, 1},
                           {24, 2, 0x680},
                           {104, 4, kLargeExplosionScript},
                           {76, 4, 0x28000 / 20}});
    // The hit count is cleared so that the following frames play the ending alone.
    put32(kHitCounts, 0);
    const u32 count = ring_count(0);
    frame();
    frame();
    EXPECT_EQ(get16(kEnemy + 20), 5u);
    EXPECT_EQ(ring_count(0), count + 2) << "a gap a frame";
    frame();
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(get8(kRingInUse), 0u);
}

// Drawing depends on the counter before the call. Pool records serve as the evidence because the
// ribbon takes them even where a gap keeps a quad off the display list. Ten points are enough for
// two segments.
TEST_F(TrailEnemyTest, the_ribbon_is_drawn_on_odd_counter_frames_outside_the_launch) {
    struct Case {
        u32 phase, counter;
        bool drawn;
    } const cases[] = {{2, 1, true}, {2, 2, false}, {4, 1, true}, {4, 0, false}, {1, 1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase * 10 + k.counter);
        put16(kPartPoolCount, 0);
        spawned(kEnemy, k.phase);
        put_bytes(kRingInUse, {0xFF});
        put16(kEnemy + enemy_slot::kRing, 0);
        put16(kEnemy + b_slot::kStayTimer, 5);
        put16(kEnemy + b_slot::kCounter, k.counter);
        put16(kRingWritePlaces, 10);
        put16(kRingCounts, 10);
        frame();
        EXPECT_EQ(get16(kEnemy + b_slot::kCounter), k.counter + 1);
        EXPECT_EQ(get16(kPartPoolCount) != 0, k.drawn);
    }
}

// The timer is tested before it is counted down, so a value of 1 still gives one last turn, from
// 0x1000 to 0x1200 at the limit of 0x200. At 0 it stays 0, and the aim isn't even asked for.
TEST_F(TrailEnemyTest, homing_turns_only_while_its_timer_runs) {
    struct Case {
        u32 timer, heading, timer_after;
    } const cases[] = {{0, 0x1000, 0}, {1, 0x1200, 0}, {3, 0x1200, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timer);
        log().clear();
        spawned(kEnemy, 2);
        put16(kEnemy + enemy_slot::kRing, 0xFFFF);
        put16(kEnemy + kHeading, 0x1000);
        put16(kEnemy + b_slot::kTurnLimit, 0x200);
        put16(kEnemy + b_slot::kStayTimer, k.timer);
        frame();
        EXPECT_EQ(get16(kEnemy + kHeading), k.heading);
        EXPECT_EQ(get16(kEnemy + b_slot::kStayTimer), k.timer_after);
        EXPECT_EQ(count(b_callee::kAimHeading), k.timer ? 1 : 0);
    }
}

// Phase 4, the trail running out, is the last one handled. Beyond it the call returns before
// moving, counting or drawing.
TEST_F(TrailEnemyTest, a_phase_above_4_leaves_the_slot_alone) {
    spawned(kEnemy, 5);
    put32(kEnemy + kVelocityX, 0x10000);
    frame();
    EXPECT_EQ(get32(kEnemy + kX), 0u);
    EXPECT_EQ(get16(kEnemy + b_slot::kCounter), 0u);
    EXPECT_EQ(queued(), 0u);
}

} // namespace
