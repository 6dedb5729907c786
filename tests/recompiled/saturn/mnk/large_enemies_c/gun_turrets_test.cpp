/*
 * Exercises two gun turrets carried by one slot: how they turn, which picture they show and when
 * they shoot. Each frame asks for an aim per part, part 0 first, and the distance then selects
 * long-range reloading, a middle-range burst cycle or a close-in sweep. Most tests use only() to
 * hold one part, so that counters and shots belong to the other. Queued answers that a frame did
 * not use are cleared, because they would otherwise reach the next one.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/weapon_parts_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kShot = kObjectTable + 290 * kObjectSlotSize;
constexpr u32 kFar = 0x012E0000;
// The next two values are one apart and lie on either side of the border between burst and sweep.
constexpr u32 kMiddle = 0x00400000;
constexpr u32 kClose = 0x003FFFFF;

class GunTurretsTest : public WeaponPartsTest {
  protected:
    void SetUp() override {
        WeaponPartsTest::SetUp();
        set_w(kPartMode, 0x0010); // gun mode with a bank flag
    }
    // Part `part` active, the other one held.
    void only(u32 part, u32 heading, u32 counter = 0) {
        // Bit 0 holds part 0 and bit 1 holds part 1, so the value names the part that is not being
        // tested.
        set_w(kTurretHold, part == 0 ? 2 : 1);
        const u32 rec = part == 0 ? kPart0 : kPart1;
        put16(rec + kGunHeading, heading);
        put16(rec + kPartTimer, counter);
    }
    void aim(u32 part, u32 value) {
        // The held part asks for its aim too; it comes second or first.
        if (part == 0)
            queue(large_callee::kAimHeading, {value, 0});
        else
            queue(large_callee::kAimHeading, {0, value});
    }
    // Without this answer the spawn call reports no slot, which makes the turret keep its counter.
    void shot_lands() { queue(kShotSpawn, {kShot}); }
};

TEST_F(GunTurretsTest, the_picture_follows_the_heading_with_the_negative_half_truncated) {
    // The rows agree with adding 4 to the signed high byte, dividing by 8 toward zero and adding
    // 1, with 32 added to results below 1. So 0x84 is -124, giving -15 and picture 18, while 0x85
    // gives -14 and 19. Truncation makes picture 1 wider, from 0xF500 to 0x03FF.
    struct Case {
        u32 heading, picture;
    } cases[] = {
        {0x03FF, 1},  {0x0400, 2},  {0x0BFF, 2},  {0x0C00, 3},  {0x7BFF, 16}, {0x7C00, 17}, {0x7FFF, 17},
        {0x8000, 18}, {0x84FF, 18}, {0x8500, 19}, {0xF4FF, 32}, {0xF500, 1},  {0x0000, 1},  {0xED00, 32},
    };
    set_l(kZ, 0x00020000); // turn only
    for (const Case& k : cases) {
        put16(kPart0 + kGunHeading, k.heading);
        put16(kPart1 + kGunHeading, k.heading);
        // Aim equals heading, so the turn does not alter the heading under test.
        queue(large_callee::kAimHeading, {k.heading, k.heading});
        frame();
        EXPECT_EQ(get16(kPart0 + 4), k.picture) << std::hex << k.heading;
        EXPECT_EQ(get16(kPart1 + 4), k.picture);
    }
}

TEST_F(GunTurretsTest, off_depth_or_holding_fire_turrets_only_turn_even_when_held) {
    // Firing depth includes 0x10000 on both sides of zero. One step beyond it, or with the hold
    // option, both parts turn although the hold mask 3 covers them; within it they stay still.
    struct Case {
        u32 z, options, hold;
        bool turns;
    } cases[] = {
        {0x00010001, 0, 3, true},  {0xFFFEFFFF, 0, 3, true},  {0, kPartsHold, 3, true},
        {0x00010000, 0, 3, false}, {0xFFFF0000, 0, 3, false},
    };
    for (const Case& k : cases) {
        set_l(kZ, k.z);
        set_w(kOptions, k.options);
        set_w(kTurretHold, k.hold);
        put16(kPart0 + kGunHeading, 0x1000);
        put16(kPart0 + 4, 9);
        put16(kPart0 + kPartTimer, 4);
        queue(large_callee::kAimHeading, {0x4000, 0x4000});
        frame();
        results().clear();
        // One turn is 0x200, and 0x1200 shows picture 3; the 9 written beforehand survives if the
        // turret did not turn.
        EXPECT_EQ(get16(kPart0 + kGunHeading), k.turns ? 0x1200u : 0x1000u) << k.z;
        EXPECT_EQ(get16(kPart0 + 4), k.turns ? 3u : 9u);
        EXPECT_EQ(get16(kPart0 + kPartTimer), 4u);
        EXPECT_EQ(count(kActivity), 0u);
        EXPECT_EQ(count(kShotSpawn), 0u);
    }
}

TEST_F(GunTurretsTest, an_inactive_turret_does_nothing_and_one_outside_the_window_goes_on) {
    only(0, 0x1000, 5);
    aim(0, 0x1000);
    world().activity = 0;
    world().distance = kFar;
    frame();
    EXPECT_EQ(get16(kPart0 + kPartTimer), 5u);
    const Call a = calls_to(kActivity)[0];
    EXPECT_EQ(a.r4, kPart0);
    EXPECT_EQ(a.r5, 0x00200000u);
    EXPECT_EQ(a.r6, kPartsFrame + 8);
    EXPECT_EQ(a.r7, 0u);

    results().clear();
    only(0, 0x1000, 5);
    aim(0, 0x1000);
    // A nonzero value other than plain activity still lets the counter run.
    world().activity = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get16(kPart0 + kPartTimer), 4u);
}

TEST_F(GunTurretsTest, at_long_range_a_turret_fires_when_its_counter_runs_out_and_reloads) {
    // The counter is lowered before it is tested, so 1 fires as well as 0, and 3 only becomes 2.
    // At zero the turret waits until its heading is within 0x2000 of the aim, without reloading.
    struct Case {
        u32 part, counter, heading, aim;
        bool fires;
        u32 counter_after;
    } cases[] = {
        {0, 0, 0x1000, 0x1000, true, 40}, {1, 1, 0x1000, 0x1000, true, 40}, {0, 3, 0x1000, 0x1000, false, 2},
        {0, 0, 0x0000, 0x4000, false, 0}, // turned to 0x200, still too far from the aim
        {1, 0, 0x2000, 0x4000, true, 40}, // turned to 0x2200, within 0x2000
    };
    world().distance = kFar;
    for (const Case& k : cases) {
        only(k.part, k.heading, k.counter);
        aim(k.part, k.aim);
        shot_lands();
        // Cleared first, so the value found later was written by this shot.
        put16(kShot + 112, 0);
        frame();
        results().clear();
        const u32 rec = k.part == 0 ? kPart0 : kPart1;
        EXPECT_EQ(get16(rec + kPartTimer), k.counter_after) << k.part << " " << k.counter << " " << k.heading;
        const auto shots = calls_to(kShotSpawn);
        ASSERT_EQ(shots.size(), k.fires ? 1u : 0u);
        if (!k.fires) continue;
        EXPECT_EQ(shots[0].r4, kSlot);
        EXPECT_EQ(shots[0].r5, kPartsFrame + 240);
        // The shot leaves along the heading of the picture, not the exact one: from 0x2200 the
        // picture is 5 and the shot goes to 0x2000.
        EXPECT_EQ(shots[0].r6, (get16(rec + 4) - 1) * 0x800);
        EXPECT_EQ(shots[0].r7, 256u);
        EXPECT_EQ(shots[0].stack, 64u);
        EXPECT_EQ(get16(kShot + 112), 0x0110u + k.part);
    }
}

TEST_F(GunTurretsTest, a_shot_that_finds_no_slot_leaves_the_counter_for_the_next_frame) {
    world().distance = kFar + 1;
    only(0, 0x1000, 0);
    aim(0, 0x1000);
    frame();
    EXPECT_EQ(count(kShotSpawn), 1u);
    // Reloading happens only after a successful spawn, so the turret tries again at once.
    EXPECT_EQ(get16(kPart0 + kPartTimer), 0u);
}

TEST_F(GunTurretsTest, close_in_a_turret_fires_at_each_end_of_its_sweep) {
    world().distance = kClose;
    // Part 0 sweeps toward aim - 0x2000 first; arriving flips its side and fires.
    only(0, 0x0100);
    aim(0, 0x2000);
    shot_lands();
    set_w(kOptions, 0);
    frame();
    results().clear();
    // Only 0x100 was left, less than a full turn of 0x200, and the heading stops on the end
    // instead of passing it.
    EXPECT_EQ(get16(kPart0 + kGunHeading), 0u);
    // Bit 0x0100 is the sweep side of part 0. It stays set for the second half of this test, which
    // relies on it to turn the other way.
    EXPECT_EQ(w(kOptions), 0x0100u);
    EXPECT_EQ(count(kShotSpawn), 1u);
    EXPECT_EQ(get16(kPart0 + kPartTimer), 40u);
    EXPECT_EQ(get16(kPartsFrame + 12), 0u);
    // On the way back it does not fire.
    only(0, 0x0000, 7);
    aim(0, 0x2000);
    frame();
    results().clear();
    EXPECT_EQ(get16(kPart0 + kGunHeading), 0x0200u);
    EXPECT_EQ(count(kShotSpawn), 0u);
    // The sweep does not count the timer down.
    EXPECT_EQ(get16(kPart0 + kPartTimer), 7u);
}

TEST_F(GunTurretsTest, a_sweep_end_across_the_half_turn_flips_the_side_without_a_shot) {
    world().distance = kClose;
    // With side bit 0x1000 set, part 1 heads for aim + 0x2000 = 0x9000, which lies across 0x8000
    // from the aim.
    only(1, 0x9100, 7);
    aim(1, 0x7000);
    set_w(kOptions, 0x1000);
    frame();
    EXPECT_EQ(get16(kPart1 + kGunHeading), 0x9000u);
    EXPECT_EQ(w(kOptions), 0u);
    EXPECT_EQ(count(kShotSpawn), 0u);
    EXPECT_EQ(get16(kPart1 + kPartTimer), 7u);
}

TEST_F(GunTurretsTest, in_the_middle_range_bursts_fall_on_every_4th_count_up_to_the_length) {
    world().distance = kMiddle;
    only(0, 0x0000, 0);
    std::vector<u32> fired;
    // Runs one frame past the cycle of 30 to see both the reset and the first count after it.
    for (u32 k = 1; k <= 31; k++) {
        aim(0, 0);
        shot_lands();
        put16(kShot + 112, 0);
        frame();
        results().clear();
        if (count(kShotSpawn)) {
            fired.push_back(k);
            EXPECT_EQ(get16(kShot + 112), 0x0110u);
        }
        if (k == 29 || k == 30) {
            // The 30th count is stored as zero, and no shot falls on it although zero is a
            // multiple of four.
            EXPECT_EQ(get16(kPart0 + kPartTimer), k == 29 ? 29u : 0u);
        }
    }
    // Counts 4 and 8, not 12 (past the length 10); the cycle of 30 restarts.
    EXPECT_EQ(fired, (std::vector<u32>{4, 8}));
    EXPECT_EQ(get16(kPart0 + kPartTimer), 1u);
}

TEST_F(GunTurretsTest, a_counter_above_the_cycle_restarts_on_the_next_frame) {
    world().distance = kMiddle;
    // Far beyond the cycle, as a counter left over from another use could be; it must return to
    // zero in one frame instead of counting on.
    only(0, 0x0000, 100);
    aim(0, 0);
    frame();
    EXPECT_EQ(get16(kPart0 + kPartTimer), 0u);
    EXPECT_EQ(count(kShotSpawn), 0u);
}

} // namespace
} // namespace large_enemies_test
