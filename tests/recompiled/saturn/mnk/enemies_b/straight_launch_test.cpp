// The straight-launch homing enemy: its set-up and straight flight, the
// thrust and speed cap of its homing, its trail, and how it hands its end
// to the homing trail enemy or the explosion.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

constexpr u32 kEnemy = slot_at(250);

// Each test fills a slot by hand and runs the handler on it one call at a time. SetUp writes the
// entry 0 of each table and a single direction entry, 0x40, which a heading of 0x4000 selects by
// its high byte. A test that lets the heading or aim settle elsewhere must write its own direction
// entry.
class StraightLaunchTest : public ShotTest {
  protected:
    void SetUp() override {
        ShotTest::SetUp();
        put_words(kStraightSpeeds, {0x280});
        put_words(kStraightReaims, {2});
        put_words(kStraightFrames, {3});
        put_words(kTrailHitPoints, {6});
        put_bytes(kTrailValues, {9});
        put_direction(0x40, 0x0300, 0x0010);
        answers()[b_callee::kAimHeading] = 0x4000;
    }
    // The word chooses the start: 0 flies straight for the table's frames, 1 goes to homing at
    // once. The counter matters through its parity, since an odd value makes the set-up call
    // record a second trail point.
    void spawn(u32 word, u32 counter = 0) {
        spawned(kEnemy, 0);
        put16(kEnemy + kHeading, 0x4000);
        put16(kEnemy + enemy_slot::kWordA, word);
        put16(kEnemy + b_slot::kCounter, counter);
        put_vec(kEnemy + kX, 0x100000, 0x200000, 0x30000);
    }
    void frame() { step(f_0602FA5C, kEnemy); }
};

// The start velocity is the direction entry times 0x200 with y negated, so x is 0x60000 and y is
// -0x2000. Offset 124 already reads 2 because the set-up call uses up one of the table's 3
// straight frames. Two more calls therefore reach phase 2, where the timer is reloaded from the
// re-aim table.
TEST_F(StraightLaunchTest, set_up_fields_velocity_and_the_table_timer) {
    spawn(0);
    frame();
    expect_fields(kEnemy, {{0, 1, 0x91},
                           {2, 1, 1},
                           {20, 2, 0xFA},
                           {24, 2, 0xE0},
                           {102, 2, 0xE0},
                           {0x91, 1, 0xC5},
                           {0x90, 1, 0x20},
                           {0x8E, 2, 1},
                           {98, 2, 0x180},
                           {16, 1, 8},
                           {88, 2, 0x280},
                           {64, 4, 0x300 * 0x200},
                           {68, 4, 0u - 0x10 * 0x200},
                           {72, 4, 0},
                           {0x92, 2, 6},
                           {0x98, 1, 9},
                           {124, 2, 2},
                           {126, 2, 1}});
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{43});
    EXPECT_EQ(ring_count(0), 1u);
    frame();
    frame();
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 2u) << "three straight calls, the set-up's included";
    EXPECT_EQ(get16(kEnemy + b_slot::kStayTimer), 2u);
}

// Both points are measured from the spawn position, set back against the direction of flight by
// 0xC00 times the direction entry. For x that is 0x100000 - 0x240000, which wraps to 0xFFEC0000.
TEST_F(StraightLaunchTest, an_odd_counter_at_set_up_records_two_points_at_the_same_place) {
    spawn(0, 1);
    frame();
    ASSERT_EQ(ring_count(0), 2u);
    for (u32 k = 0; k < 12; k += 4)
        EXPECT_EQ(get32(ring_entry(0, 0) + k), get32(ring_entry(0, 1) + k));
    EXPECT_EQ(get32(ring_entry(0, 0)), 0x100000u - 0x300 * 0xC00);
}

// A ring index of 0xFFFF means the enemy owns no trail ring. The odd counter would ask for two
// points, so the loop over the rings shows that neither is written to a ring that belongs to
// something else.
TEST_F(StraightLaunchTest, without_a_free_ring_it_records_nothing_and_still_sounds) {
    all_rings_taken();
    spawn(0, 1);
    frame();
    EXPECT_EQ(get16(kEnemy + enemy_slot::kRing), 0xFFFFu);
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{43});
    for (u32 i = 0; i < kRings; i++)
        EXPECT_EQ(ring_count(i), 0u);
}

// Homing counts the re-aim timer down, so a timer still at the table's 2 shows that the set-up
// call loads it without running a homing step.
TEST_F(StraightLaunchTest, a_spawn_word_of_1_homes_from_the_next_call) {
    spawn(1);
    frame();
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 2u);
    EXPECT_EQ(get16(kEnemy + b_slot::kStayTimer), 2u);
}

// The order shows only in the rounding. The expected values fit an arithmetic shift by 4: 0x10
// gives 1 on x, and on y an entry of 1 becomes -1 and stays -1, while 0xFFFF, which is -1, becomes
// 1 and shifts to 0. Shifting first would give 0 and 1 instead.
TEST_F(StraightLaunchTest, homing_thrusts_along_the_aim_negating_y_before_the_shift) {
    struct Case {
        u32 fy;
        u32 vy;
    } const cases[] = {{1, 0xFFFFFFFF}, {0xFFFF, 0}, {0x20, 0xFFFFFFFE}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fy);
        spawned(kEnemy, 2);
        put_bytes(kRingInUse, {0});
        put16(kEnemy + enemy_slot::kRing, 0xFFFF);
        // A speed of 1 still allows a velocity of 0x100, well above these components, so the cap
        // doesn't disturb the rounding under test.
        put16(kEnemy + kSpeed, 1);
        put16(kEnemy + kSecondAngle, 0x0900);
        put16(kEnemy + kHeading, 0x0900);
        put_direction(0x09, 0x0010, k.fy);
        frame();
        EXPECT_EQ(get32(kEnemy + kVelocityX), 1u);
        EXPECT_EQ(get32(kEnemy + kVelocityY), k.vy);
        EXPECT_EQ(count(b_callee::kAimHeading), 0) << "a re-aim count of 0 keeps the aim";
    }
}

// The new aim is kept in the slot while the heading follows it by at most 0x400 a call: 0x3000,
// 0x3400, 0x3800. The re-aim count drops from 1 to 0 on the first call, so the second call turns
// toward the stored aim without asking for another.
TEST_F(StraightLaunchTest, homing_re_aims_turns_and_caps_the_speed) {
    spawned(kEnemy, 2);
    put16(kEnemy + enemy_slot::kRing, 0xFFFF);
    put16(kEnemy + b_slot::kStayTimer, 1);
    put16(kEnemy + kSpeed, 0x100);
    put16(kEnemy + kHeading, 0x3000);
    put32(kEnemy + kVelocityX, 0x00500000);
    answers()[b_callee::kAimHeading] = 0x4000;
    frame();
    EXPECT_EQ(get16(kEnemy + kSecondAngle), 0x4000u);
    EXPECT_EQ(get16(kEnemy + b_slot::kStayTimer), 0u);
    EXPECT_EQ(get16(kEnemy + kHeading), 0x3400u);
    EXPECT_NEAR(i32(get32(kEnemy + kVelocityX)), 0x10000, 0x40) << "capped at the speed << 8";
    // Rounding in the cap may leave the velocity slightly short of 0x100 << 8, but must not leave
    // it above.
    EXPECT_LE(i32(get32(kEnemy + kVelocityX)), 0x10000);
    frame();
    EXPECT_EQ(count(b_callee::kAimHeading), 1);
    EXPECT_EQ(get16(kEnemy + kHeading), 0x3800u);
}

// With a ring the slot keeps its kind and changes handler, entering phase 4 when it leaves the
// screen and phase 3 when shot, so that the trail can run out first. Without a ring it is freed at
// once, with phase and handler left as they were, or becomes the explosion.
TEST_F(StraightLaunchTest, its_end_goes_to_the_trail_enemy_with_a_ring_and_else_away) {
    struct Case {
        bool ring, shot;
        u32 kind, phase, handler;
    } const cases[] = {{true, false, 0x91, 4, kTrailEnemyHandler},
                       {true, true, 0x91, 3, kTrailEnemyHandler},
                       {false, false, 0, 2, 0x0602FA5C},
                       {false, true, 1, 1, kExplosionHandler}};
    put_script(kLargeExplosionScript, {{5, 1, 0}});
    put_direction(0x40, 0, 0); // no thrust: the velocity stays as set
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ring * 2 + k.shot);
        put16(kDisplayListCount, 0);
        put32(kHitCounts, 0);
        spawned(kEnemy, 2);
        put_bytes(kEnemy, {0x91});
        // The handler is written here so that the freed case can show that it stays unchanged.
        put32(kEnemy + slot::kHandler, 0x0602FA5C);
        put16(kEnemy + enemy_slot::kRing, k.ring ? 4 : 0xFFFF);
        put32(kEnemy + kVelocityX, 0x28000);
        put16(kEnemy + kSpeed, 0x7FFF); // a cap far above the velocity
        put_bytes(kEnemy + hit_slot::kMask, {0xC5});
        if (k.shot)
            crushing_hit(kEnemy);
        else
            off_screen(kEnemy);
        frame();
        EXPECT_EQ(get8(kEnemy), k.kind);
        EXPECT_EQ(get8(kEnemy + slot::kPhase), k.phase);
        EXPECT_EQ(get32(kEnemy + slot::kHandler), k.handler);
        EXPECT_EQ(queued(), 0u);
        if (k.ring && !k.shot) {
            EXPECT_EQ(get16(kEnemy + b_slot::kStayTimer), 20u);
        }
        // The braking step at offset 76 is the velocity spread over 20 frames: 0x28000 / 20 =
        // 0x2000.
        if (k.ring && k.shot)
            expect_fields(kEnemy, {{108, 4, kLargeExplosionPatterns},
                                   {20, 2, 1},
                                   {24, 2, 0x680},
                                   {104, 4, kLargeExplosionScript},
                                   {76, 4, 0x28000 / 20}});
    }
}

// This handler stops at phase 2; phases 3 and 4 are run by the trail enemy's handler. A slot in
// such a phase isn't even moved, so x stays 0 despite the velocity.
TEST_F(StraightLaunchTest, a_phase_of_3_or_more_changes_nothing) {
    spawned(kEnemy, 3);
    put32(kEnemy + kVelocityX, 0x10000);
    frame();
    EXPECT_EQ(get32(kEnemy + kX), 0u);
    EXPECT_EQ(get16(kEnemy + b_slot::kCounter), 0u);
}

} // namespace
