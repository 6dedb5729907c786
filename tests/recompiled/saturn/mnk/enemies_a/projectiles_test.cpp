// The launched and the charging projectile: set-up fields, speed, sounds,
// the flight's ending tests and the drawing.
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace {
using namespace enemies_test;
using namespace helper_slot;
using namespace enemy_slot;

constexpr u32 kShot = slot_at(260);
constexpr u32 kPlayerRecord = 0x06032000;

class ProjectileTest : public EnemyTest {
  protected:
    // Every test starts with progress 0x35, which selects speed word 3 (0x35 / 16), and with
    // directions 0 and 1 defined. The long at 52 of the player record is the amount the y
    // adjustment test expects to be subtracted.
    void SetUp() override {
        EnemyTest::SetUp();
        // The camera straight behind the launch point: projected at the centre.
        put_vec(kCameraPosition, 0x100000, 0x200000, 0x1300000);
        put32(kGameProgress, 0x35); // speed table entry 3
        put16(kProjectileSpeeds + 6, 0x400);
        put32(kStagePhase, 2);
        put_direction(0, 0, 0x100);
        put_direction(1, 0x10, 0xFF);
        put_script(kLaunchedScript, {{1, 10, 0}});
        // The charging script holds for two frames on its first entry and then reaches the entry
        // flagged 1, which fires.
        put_script(kChargingScript, {{2, 1, 0}, {3, 5, 1}});
        put16(kStageColour, 0x1234);
        put32(kShadowPlane1, kPlayerRecord);
        put32(kPlayerRecord + 52, 0x5000);
    }
    // A slot as the launcher leaves it: phase 0 at a position with a heading.
    void launch(u32 heading, u32 adjust) {
        put_bytes(kShot, {1, 0, 0, 0});
        put32(kShot + slot::kHandler, 0x0602B7CC);
        put32(kShot + kX, 0x100000);
        put32(kShot + kY, 0x200000);
        put32(kShot + kZ, 0x300000);
        put16(kShot + kHeading, heading);
        put16(kShot + kWordB, adjust);
        // Word A is -2 as a signed word; the z velocity expected after set-up, 0xFFFFFE00, is -2 *
        // 0x100.
        put16(kShot + kWordA, 0xFFFE);
    }
    // No position is given, so x starts at 0 and any movement can be read off directly. Heading
    // 0x0100 is direction 1.
    void charge() {
        put_bytes(kShot, {1, 0, 0, 0});
        put32(kShot + slot::kHandler, 0x0602B94A);
        put16(kShot + kHeading, 0x0100);
    }
    // Runs one call of a handler with the slot in r4, then checks that r13 and r14 came back
    // unchanged.
    void run_handler(SH2Fn f) {
        mark_saved();
        ctx.r[4] = kShot;
        run(f);
        EXPECT_EQ(ctx.r[13], 0xA5A5000Du);
        EXPECT_EQ(ctx.r[14], 0xA5A5000Eu);
    }
};

// Set-up, the first flight step and the drawing all happen in one call, so the phase goes from 0
// straight to 2.
TEST_F(ProjectileTest, launched_first_call_sets_up_flies_one_step_and_draws) {
    launch(0x0080, 0);
    run_handler(f_0602B7CC);
    EXPECT_EQ(get8(kShot), 0x81u);
    EXPECT_EQ(get8(kShot + slot::kPhase), 2u);
    EXPECT_EQ(get8(kShot + kHalfSize), 4u);
    EXPECT_EQ(get16(kShot + kDrawFlags), 0x80u);
    EXPECT_EQ(get16(kShot + kColour), 0x1234u);
    EXPECT_EQ(get16(kShot + kSavedColour), 0x1234u);
    EXPECT_EQ(get16(kShot + kScale), 0x180u);
    EXPECT_EQ(get32(kShot + kPatternTable), kCommonPatternTable);
    EXPECT_EQ(get16(kShot + kHitSize), 1u);
    EXPECT_EQ(get8(kShot + kPlayerBits), 0u);
    EXPECT_EQ(get8(kShot + kHitClass), 0xC1u);
    EXPECT_EQ(get8(kShot + kPower), 10u);
    EXPECT_EQ(get16(kShot + kWeight), 0x100u);
    EXPECT_EQ(get16(kShot + kSpeed), 0x400u);
    // Heading 0x80 rounds to direction 1.
    EXPECT_EQ(get32(kShot + kVelocityX), 0x10u * 0x400);
    // y runs against the direction's y factor: 0xFF * 0x400 is subtracted from 0, giving -0x3FC00.
    EXPECT_EQ(get32(kShot + kVelocityY), 0u - 0xFF * 0x400);
    EXPECT_EQ(get32(kShot + kVelocityZ), 0xFFFFFE00u);
    EXPECT_EQ(get32(kShot + kX), 0x100000u + 0x10 * 0x400);
    // Only x and y fly: z stays where it was although its velocity is not 0.
    EXPECT_EQ(get32(kShot + kZ), 0x300000u);
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{46});
    EXPECT_EQ(get16(kShot + 16 + 4), 1u);
    EXPECT_EQ(queued(), 1u);
    // The queue entry points into the slot, at offset 16, so the slot must stay intact until the
    // queue has been used.
    EXPECT_EQ(get32(0x060B59C0), kShot + 16);
}

// The table speed and the signed word B are added and the sum raised to 0x200 if lower: 0x100 +
// 0xFE00 is -0x100 and becomes 0x200. The comparison uses the full sum, so 0x7F00 + 0x200 passes
// and is stored as 0x8100.
TEST_F(ProjectileTest, launched_speed_is_at_least_0x200) {
    struct Case {
        u32 entry, adjust, speed;
    } const cases[] = {
        {0x300, 0x10, 0x310},    {0x1F0, 0x10, 0x200},
        {0x1F0, 0x11, 0x201},    {0x100, 0xFE00, 0x200}, // a negative sum
        {0x7F00, 0x200, 0x8100},                         // low half past 0x7FFF: a negative speed word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        put16(kProjectileSpeeds + 6, c.entry);
        // Back to phase 0 for each case, since the speed is worked out only during set-up.
        launch(0, c.adjust);
        run_handler(f_0602B7CC);
        EXPECT_EQ(get16(kShot + kSpeed), c.speed);
    }
}

// The flag is indexed by the stage number itself: stage 1 reads the second byte, which is 0, and
// stage 6 the seventh. A set flag takes a further 0x5000 off the y velocity, giving -0x45000 in
// place of -0x40000.
TEST_F(ProjectileTest, launched_y_adjustment_follows_the_stage_flag) {
    put_bytes(kStageYAdjustFlags, {1, 0, 1, 0, 0, 0, 1});
    struct Case {
        u32 stage;
        bool adjusted;
    } const cases[] = {{1, false}, {2, true}, {3, false}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        put32(kStagePhase, c.stage);
        launch(0, 0);
        run_handler(f_0602B7CC);
        // Direction 0: x factor 0, y factor 0x100.
        EXPECT_EQ(get32(kShot + kVelocityY), 0u - 0x100 * 0x400 - (c.adjusted ? 0x5000 : 0));
    }
}

// Each flight call moves first, then tests the screen, then tests for a hit. The off-screen cases
// also answer with a hit, and the count of 0 shows that the hit test was never reached. An answer
// of 0xFFFFFFFF means no hit.
TEST_F(ProjectileTest, flights_end_off_screen_before_the_hit_test_and_on_a_hit) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 phase;
        u32 screen_x, hit;
        bool lives;
        int hit_tests;
    } const cases[] = {
        {"launched, flying", f_0602B7CC, 2, 0, 0xFFFFFFFF, true, 1},
        {"launched, off screen", f_0602B7CC, 2, 400, 0, false, 0},
        {"launched, hit", f_0602B7CC, 2, 0, 0, false, 1},
        {"charging, flying", f_0602B94A, 2, 0, 0xFFFFFFFF, true, 1},
        {"charging, off screen", f_0602B94A, 2, 400, 0, false, 0},
        {"charging, hit", f_0602B94A, 2, 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call counts and the queue count carry over between cases, so both are cleared to
        // give each case its own figures.
        calls().clear();
        put16(0x060B59BE, 0);
        put_bytes(kShot, {0x81, 0, u8(c.phase), 0});
        // The screen test goes by this stored x, so 400 puts the projectile off screen whatever
        // its position in space.
        put16(kShot + 28, c.screen_x);
        put16(kShot + 16 + 4, 1);
        put32(kShot + kVelocityX, 0x1000);
        put32(kShot + kX, 0);
        enemy_stand_ins::hit_answer() = c.hit;
        run_handler(c.fn);
        EXPECT_EQ(get8(kShot) != 0, c.lives);
        EXPECT_EQ(queued(), c.lives ? 1u : 0u);
        EXPECT_EQ(calls()[enemy_callee::kHitTest], c.hit_tests);
        // x has advanced even where the flight ended, because the move comes before both tests.
        EXPECT_EQ(get32(kShot + kX), 0x1000u);
    }
}

// A launch that projects off screen is freed in its very first call, before the hit test and
// without being drawn.
TEST_F(ProjectileTest, launched_first_call_tests_the_screen_at_the_set_up_projection) {
    put32(kCameraPosition, 0x7000000); // the launch point far to one side
    launch(0, 0);
    run_handler(f_0602B7CC);
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(calls()[enemy_callee::kHitTest], 0);
}

// The two handlers differ past phase 2: the launched one neither moves nor draws, the charging one
// still draws. The velocity left in the slot would show any movement.
TEST_F(ProjectileTest, phases_past_the_flight_do_nothing_or_only_draw) {
    put_bytes(kShot, {0x81, 0, 3, 0});
    put16(kShot + 16 + 4, 1);
    put32(kShot + kVelocityX, 0x1000);
    run_handler(f_0602B7CC);
    EXPECT_EQ(queued(), 0u);
    EXPECT_EQ(get32(kShot + kX), 0u);
    put_bytes(kShot, {0x92, 0, 7, 0});
    run_handler(f_0602B94A);
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(get32(kShot + kX), 0u);
    EXPECT_EQ(calls()[enemy_callee::kHitTest], 0);
}

// Until the firing entry loads, the projectile is kept on its parent, set-up call included, which
// makes three calls. Firing sets the speed and the velocity and plays sound 40; from then on the
// parent is no longer followed.
TEST_F(ProjectileTest, charging_holds_on_the_parent_until_the_firing_entry) {
    charge();
    run_handler(f_0602B94A);
    EXPECT_EQ(get8(kShot), 0x92u);
    EXPECT_EQ(get8(kShot + kHalfSize), 8u);
    // The charging projectile brings its own colour and does not take the 0x1234 of the stage.
    EXPECT_EQ(get16(kShot + kColour), 0x4670u);
    EXPECT_EQ(get16(kShot + kSavedColour), 0x4670u);
    EXPECT_EQ(get16(kShot + kScale), 0x100u);
    EXPECT_EQ(get32(kShot + kPatternTable), kChargingPatterns);
    EXPECT_EQ(get8(kShot + kHitClass), 0xC1u);
    EXPECT_EQ(get8(kShot + slot::kPhase), 1u);
    EXPECT_EQ(queued(), 1u);
    EXPECT_TRUE(enemy_stand_ins::sounds().empty());
    // The first entry runs one more frame; the next loads the firing entry.
    run_handler(f_0602B94A);
    EXPECT_EQ(get8(kShot + slot::kPhase), 1u);
    run_handler(f_0602B94A);
    EXPECT_EQ(get8(kShot + slot::kPhase), 2u);
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{40});
    EXPECT_EQ(get16(kShot + kSpeed), 0x400u);
    EXPECT_EQ(get32(kShot + kVelocityX), 0x10u * 0x400);
    // It fires without moving; the next call moves it.
    EXPECT_EQ(get32(kShot + kX), 0u);
    EXPECT_EQ(calls()[enemy_callee::kKeepOnParent], 3);
    run_handler(f_0602B94A);
    EXPECT_EQ(get32(kShot + kX), 0x10u * 0x400);
    EXPECT_EQ(calls()[enemy_callee::kKeepOnParent], 3);
}

TEST_F(ProjectileTest, charging_fires_in_its_set_up_call_on_a_flagged_first_entry) {
    // 0x81 also carries the 0x80 bit, so firing has to test bit 0 and not compare the whole flag
    // value.
    put_script(kChargingScript, {{2, 1, 0x81}});
    put16(kProjectileSpeeds + 6, 0);
    charge();
    // Leftover velocity: a speed of 0 must overwrite it, or the shot would drift. The minimum of
    // 0x200 that the launched projectile has does not apply here.
    put32(kShot + kVelocityX, 0x7777);
    run_handler(f_0602B94A);
    EXPECT_EQ(get8(kShot + slot::kPhase), 2u);
    // A table entry of 0 leaves it standing.
    EXPECT_EQ(get32(kShot + kVelocityX), 0u);
    EXPECT_EQ(get32(kShot + kVelocityY), 0u);
}

// The parent is looked for during the set-up call already, so an orphan is gone before it is ever
// drawn or heard.
TEST_F(ProjectileTest, charging_is_freed_silently_when_its_parent_is_gone) {
    charge();
    enemy_stand_ins::parent_answer() = 0;
    run_handler(f_0602B94A);
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(enemy_stand_ins::sounds().empty());
}

} // namespace
