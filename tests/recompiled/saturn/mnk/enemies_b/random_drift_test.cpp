// The random drift sprite: its random set-up in the game's draw order, its
// lifetime, the slowing, the pattern group's frames and its removal.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

constexpr u32 kSprite = slot_at(350);

class RandomDriftTest : public ShotTest {
  protected:
    // The group table maps every index to itself, so the word at 114 shows the drawn group
    // directly. Stage phase 1 keeps the set-up off the path of phase 6, which replaces the flags.
    void SetUp() override {
        ShotTest::SetUp();
        put_words(kDriftPatternGroups, {0, 1, 2, 3, 4, 5, 6, 7});
        put32(kStagePhase, 1);
    }
    // The lifetime argument is the raw word found in the counter before set-up, not the number of
    // frames: 0 still gives 60.
    void spawn(u32 flags, u32 lifetime = 0) {
        spawned(kSprite, 0);
        put16(kSprite + enemy_slot::kWordA, flags);
        put16(kSprite + b_slot::kCounter, lifetime);
    }
    // The six draws of the set-up from a seed, in the game's order.
    struct Draws {
        u32 speed, heading, pitch, group, rate, phase;
    };
    // Each draw is the seed of the next, so one draw added, dropped or moved in the handler shifts
    // all values after it.
    static Draws draws(u32 seed) {
        u32 r[6];
        for (u32& v : r)
            v = seed = next_random(seed);
        return {r[0], r[1], r[2], r[3], r[4], r[5]};
    }
    void frame() { step(f_060308F0, kSprite); }
};

TEST_F(RandomDriftTest, set_up_draws_speed_heading_pitch_group_rate_and_phase_in_order) {
    for (u32 flags : {0u, 1u}) {
        SCOPED_TRACE(flags);
        for (u32 seed : {0x0u, 0x12345678u, 0xFFFFFFFFu}) {
            put16(kDisplayListCount, 0);
            put32(kRandomSeed, seed);
            const Draws d = draws(seed);
            spawn(flags);
            frame();
            // Flag bit 0 selects the range: 0 to 63 when set, otherwise -63 to 64. The negative
            // half is compared as a 16-bit word.
            const u32 pitch = flags ? d.pitch & 63 : (d.pitch & 127) - 63;
            const u32 rate = d.rate & 63, start = (d.phase & 127) + 30;
            // The set-up call already runs one frame, so the rate has been added once. The largest
            // sum is 157 + 63 = 220, so phase >> 8 is still 0 and the first pattern is 101 + 8 *
            // group.
            const u32 phase = start + rate;
            expect_fields(kSprite, {{0, 1, 0x82},
                                    {2, 1, 1},
                                    {22, 2, 0x80},
                                    {108, 4, kCommonPatternTable},
                                    {16, 1, 4},
                                    {88, 2, 0x200 + (d.speed & 0x3FF)},
                                    {94, 2, d.heading & 0xFF},
                                    {92, 2, pitch & 0xFFFF},
                                    {114, 2, d.group & 7},
                                    {122, 2, rate},
                                    {124, 2, phase},
                                    {126, 2, 59},
                                    {20, 2, 101 + 8 * (d.group & 7) + (phase >> 8)}});
            EXPECT_EQ(queued(), 1u);
        }
    }
}

TEST_F(RandomDriftTest, lifetime_comes_from_the_low_seven_bits_of_the_old_word) {
    // The life is (old & 0x7F) + 60: 0x0105 keeps 5 and gives 65, while 0x80 keeps nothing and
    // gives 60.
    struct Case {
        u32 old, life;
    } const cases[] = {{0, 60}, {0x7F, 187}, {0x80, 60}, {0xFFFF, 187}, {0x0105, 65}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.old);
        spawn(0, k.old);
        u32 drawn = 0;
        // The bound of 300 lies above the longest life of 187, so a sprite that never ends fails
        // the count instead of hanging the test.
        for (u32 n = 0; n < 300 && get8(kSprite) != 0; n++) {
            put16(kDisplayListCount, 0);
            frame();
            drawn += queued();
        }
        EXPECT_EQ(drawn, k.life);
        EXPECT_EQ(get8(kSprite), 0u);
    }
}

TEST_F(RandomDriftTest, stage_phase_6_takes_the_flags_from_the_overlay) {
    put32(kStagePhase, 6);
    put16(kStageSixDriftFlags, 0x0003);
    // The slot's own flags are 0, so the 3 read back can only have come from the overlay word.
    spawn(0);
    frame();
    EXPECT_EQ(get16(kSprite + enemy_slot::kWordA), 3u);
    EXPECT_LT(i16(get16(kSprite + b_slot::kPitch)), 64) << "bit 0: pitch 0 to 63";
    EXPECT_GE(i16(get16(kSprite + b_slot::kPitch)), 0);
}

TEST_F(RandomDriftTest, the_slowing_bit_runs_the_velocity_down_over_the_lifetime) {
    for (u32 h = 0; h < 256; h++)
        put_direction(h, 0x0100 + h, 0x0180 - h);
    for (u32 flags : {2u, 0u}) {
        SCOPED_TRACE(flags);
        put32(kRandomSeed, 0x777);
        spawn(flags);
        frame();
        for (u32 axis = 0; axis < 3; axis++) {
            SCOPED_TRACE(axis);
            const u32 v = get32(kSprite + kVelocityX + 4 * axis);
            const u32 step = get32(kSprite + kOffsetX + 4 * axis);
            if (flags == 0) {
                EXPECT_EQ(step, 0u) << "no steps without the bit";
                continue;
            }
            // One step already taken; the step is a sixtieth of the start.
            const i32 start = std::abs(i32(v)) + i32(step);
            // Adding the step back undoes the first call: a start of 6000 leaves 5900 with step
            // 100, and 6000 / 60 is 100. A start below 60 would divide to 0, so the step is held
            // at 1 or more.
            EXPECT_EQ(i32(step), std::max(1, start / 60));
        }
        // Counting starts at 1 because the set-up call was the first of the 60. The slot is still
        // in use after the sixtieth.
        for (u32 n = 1; n < 60; n++)
            frame();
        EXPECT_EQ(get8(kSprite), 0x82u);
        // Only the division's remainder is left: a start of 6059 loses 60 * 100 and ends at 59.
        // With flags 0 the loop does not run.
        for (u32 axis = 0; axis < 3 && flags; axis++)
            EXPECT_LT(std::abs(i32(get32(kSprite + kVelocityX + 4 * axis))), 60);
    }
}

TEST_F(RandomDriftTest, outside_the_volume_it_is_removed_before_drawing) {
    spawn(0);
    answers()[shot_callee::kOutsideVolume] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSprite), 0u);
    EXPECT_EQ(queued(), 0u);
    // The test is handed the record inside the slot, 16 bytes in, not the slot's base.
    EXPECT_EQ(find(shot_callee::kOutsideVolume)->r4, kSprite + 16);
}

TEST_F(RandomDriftTest, a_phase_of_2_or_more_leaves_the_slot_alone) {
    spawn(0);
    put_bytes(kSprite + slot::kPhase, {2});
    const u32 seed = get32(kRandomSeed);
    frame();
    EXPECT_EQ(get8(kSprite), 1u);
    // An unchanged seed shows that the set-up, which would take six draws, did not run.
    EXPECT_EQ(get32(kRandomSeed), seed);
    EXPECT_EQ(queued(), 0u);
}

} // namespace
