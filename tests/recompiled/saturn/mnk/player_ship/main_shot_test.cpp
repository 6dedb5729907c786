// The main shot: fire sequences, volleys of shot objects, and the shot
// object's flight and burst.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;

// Slot 15, the one after the slot used in the handler fixture. The tests run it as player index 1.
constexpr u32 kShip = 0x0607DEF8 + 15 * 192;
constexpr u32 kSteps = 0x06076000;
constexpr u32 kList = 0x06076100;
constexpr u32 kDirection = 0x060355B8;
constexpr u32 kAbsolute = 0x06056D1C;

// Drives the trigger routine for player index 1: a press starts a fire sequence, a step names a
// volley, a volley lists shots, and each shot asks the spawn callee for a slot. Per-player data is
// therefore written one element past its base address.
class MainShot : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kSpawn, se::kSoundStart, kDirection, kAbsolute, se::kRandom, se::kIntToDouble,
               se::kDoubleMultiply, se::kDoubleToInt, se::kFixedMultiply, se::kLevelValue>();
        effect(se::kIntToDouble, fake::int_to_double);
        effect(se::kDoubleMultiply, fake::double_multiply);
        effect(se::kDoubleToInt, fake::double_to_int);
        effect(se::kFixedMultiply, fake::fixed_multiply);
        effect(se::kRandom, fake::random);
        returns_always(kDirection, 0);
        put32(kCurrentPlayer, 1);
        put32(kShipType, 2);
        put16(kBombFirstSlot + 2, 100);
        put32(kShip + obj::kX, 0x00100000);
        put32(kShip + obj::kY, 0x00200000);
        put32(kShip + obj::kZ, 0x00300000);
        put_bytes(kShip + obj::kCredit, {6});
        for (u32 l = 0; l < 6; l++)
            put32(kShotSounds + 4 * l, 0x40 + l);
        // Level 1's sequence: volley 3 then volley 0, the last step.
        put32(kFireSequenceStart + 4, kSteps);
        // A step is two words, the volley number and the frames to wait. The wait of 0 in the
        // second step ends the sequence.
        put_words(kSteps, {3, 0x0002, 0, 0x0000});
        put32(kVolleyTable + 32 + 4 * 3, kList);
        put32(kVolleyTable + 32, kList + 0x40);
        put_words(kList + 0x40, {0xFFFF});
        // A volley is a list of shot numbers closed by 0xFFFF; the list at kList + 0x40 above is
        // empty.
        put_words(kList, {1, 2, 0xFFFF});
        // Shot 1's entry at 12 bytes a shot: x and y offsets, speed, heading, damage in the low
        // byte, and the word that goes to offset 122 of the shot.
        put_words(kShipShotTable + 12, {10, 0xFFFC, 0x30, 0x1234, 0x0105, 0x55});
        put_words(kShipShotTable + 24, {0, 0, 0x31, 0x2345, 0x0007, 0x66});
        put_bytes(kWeaponLevels + 1, {1});
        // The settings of player index 1 start 30 bytes in; the last test writes player index 0's
        // word at the base.
        put16(kControlSettings + 30, 0x0100);
    }
    void press(u16 w) { put16(kPressedButtons, w); }
    static u32 shot(u32 i) { return 0x0607DEF8 + (100 + i) * 192; }
    // Queues the slots that the next spawn calls return, in order. A 0 stands for no free slot.
    void spawn_slots(std::initializer_list<u32> slots) {
        for (u32 s : slots)
            g_results[se::kSpawn].push_back(s);
    }
};

TEST_F(MainShot, a_press_fires_the_first_step_and_the_sequence_runs_on) {
    press(0x0100);
    // The random seed; r below repeats the one draw made from it.
    put32(0x0607AD6C, 0x1111);
    spawn_slots({shot(0), shot(1)});
    run(f_06018ACC, kShip);
    EXPECT_EQ(ctx.r[0], 2u);
    // The wait comes from the first step, and the step pointer has moved on by one four-byte step.
    EXPECT_EQ(get8(kShotCountdowns + 1), 2u);
    EXPECT_EQ(get32(kFireStepPointer + 4), kSteps + 4);
    const auto spawns = calls_to(se::kSpawn);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].r4, kMainShotHandler);
    EXPECT_EQ(spawns[0].r5, 100u);
    EXPECT_EQ(spawns[0].r6, 44u);
    const u32 r = 0x1111 * 5 + 0x3573;
    // Offsets are scaled by 1.5 before they are added: 10 becomes 15.0 (0x000F0000) and -4 becomes
    // -6.0.
    EXPECT_EQ(get32(shot(0) + obj::kX), 0x00100000u + 0x000F0000u);
    EXPECT_EQ(get32(shot(0) + obj::kY), 0x00200000u - 0x00060000u);
    EXPECT_EQ(get32(shot(0) + obj::kZ), 0x00300000u);
    EXPECT_EQ(get16(shot(0) + obj::kSpeed), 0x30u);
    EXPECT_EQ(get16(shot(0) + obj::kHeading), 0x1234u);
    EXPECT_EQ(get8(shot(0) + obj::kDamage), 0x05u);
    EXPECT_EQ(get16(shot(0) + 122), 0x55u);
    EXPECT_EQ(get8(shot(0) + obj::kCredit), 2u);
    // One draw serves the whole volley. It is 0x1111 * 5 + 0x3573 = 0x8AC8; the first shot takes
    // it as it is and the next takes it shifted right by one, 0x4564. The shot object later uses
    // the lowest bit to choose its launch pattern.
    EXPECT_EQ(get16(shot(0) + obj::kPattern), r & 0xFFFF);
    EXPECT_EQ(get16(shot(1) + obj::kPattern), (r >> 1) & 0xFFFF);
    ASSERT_EQ(calls_to(se::kSoundStart).size(), 1u);
    // The sound table is indexed by weapon level, so level 1 plays 0x41.
    EXPECT_EQ(calls_to(se::kSoundStart)[0].r4, 0x41u);
    EXPECT_EQ(calls_to(se::kSoundStart)[0].r5, 64u);

    // Held or pressed again while running: no restart; the next step comes
    // two frames later and, with delay 0, ends the sequence.
    g_calls.clear();
    run(f_06018ACC, kShip);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kShotCountdowns + 1), 1u);
    run(f_06018ACC, kShip);
    EXPECT_EQ(calls_to(se::kSoundStart).size(), 1u); // an empty volley still sounds
    EXPECT_TRUE(calls_to(se::kSpawn).empty());
    EXPECT_EQ(get8(kShotCountdowns + 1), 0u);
    EXPECT_EQ(get32(kFireStepPointer + 4), kSteps + 8);
    g_calls.clear();
    // The button must be released here: with the countdown at 0, a press would start the sequence
    // again.
    press(0);
    run(f_06018ACC, kShip);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(MainShot, fire_button_is_a_in_the_training_mode) {
    struct Case {
        u8 mode;
        u16 pressed;
        bool fires;
    };
    // Mode 14 ignores the configured button and listens to 0x0400; mode 6 follows the 0x0100
    // stored in the control settings.
    for (const Case& c :
         {Case{14, 0x0400, true}, Case{14, 0x0100, false}, Case{6, 0x0400, false}, Case{6, 0x0100, true}}) {
        put_bytes(kModeByte, {c.mode});
        // Without this the sequence started by the row before would still be running and would
        // swallow the press.
        put_bytes(kShotCountdowns + 1, {0});
        press(c.pressed);
        g_calls.clear();
        spawn_slots({0});
        run(f_06018ACC, kShip);
        EXPECT_EQ(calls_to(se::kSoundStart).size(), c.fires ? 1u : 0u);
    }
}

TEST_F(MainShot, full_slots_stop_the_volley_but_not_the_step) {
    press(0x0100);
    // The second spawn finds no slot and places nothing, yet the countdown and the step pointer
    // advance as after a complete volley.
    spawn_slots({shot(0), 0});
    run(f_06018ACC, kShip);
    EXPECT_EQ(calls_to(se::kSpawn).size(), 2u);
    EXPECT_EQ(get8(kShotCountdowns + 1), 2u);
    EXPECT_EQ(get32(kFireStepPointer + 4), kSteps + 4);
}

TEST_F(MainShot, level_five_without_a_chain_drops_to_four_on_a_press) {
    put_bytes(kWeaponLevels + 1, {5});
    put16(kShip + obj::kWord70, 0x0201);
    // Offset 16 is the entry for level 4 at four bytes a level, the sequence needed after the
    // drop.
    put32(kFireSequenceTable + 16, kSteps);
    put_bytes(kWeaponBonusChain, {0});
    press(0x0100);
    spawn_slots({0});
    run(f_06018ACC, kShip);
    EXPECT_EQ(get8(kWeaponLevels + 1), 4u);
    EXPECT_EQ(calls_to(se::kLevelValue).size(), 1u);
    // 0x44 is level 4's sound, so the level is lowered before the sound is chosen.
    EXPECT_EQ(calls_to(se::kSoundStart)[0].r4, 0x44u);
    // With a chain the level stays.
    g_calls.clear();
    put_bytes(kWeaponLevels + 1, {5});
    // The countdown must be cleared, or the second press would fall into the running sequence and
    // the level check would not be reached.
    put_bytes(kShotCountdowns + 1, {0});
    put_bytes(kWeaponBonusChain, {1});
    put32(kFireSequenceStart + 4, kSteps);
    spawn_slots({0});
    run(f_06018ACC, kShip);
    EXPECT_EQ(get8(kWeaponLevels + 1), 5u);
    EXPECT_TRUE(calls_to(se::kLevelValue).empty());
}

TEST_F(MainShot, fourth_ship_shots_come_from_its_own_table_and_are_marked) {
    roster::fourth[1] = true;
    put32(kFourthVolleyTable + 32 + 4 * 3, kList);
    // The common table names an empty list for the same volley, so the two spawns below can only
    // come from the fourth ship's own table.
    put32(kVolleyTable + 32 + 4 * 3, kList + 0x40);
    press(0x0100);
    spawn_slots({shot(0), shot(1)});
    run(f_06018ACC, kShip);
    EXPECT_EQ(calls_to(se::kSpawn).size(), 2u);
    EXPECT_EQ(get16(shot(0) + 124), 0x8000u);
    // The entries hold damage 5 and 7; a fourth-ship shot carries one more.
    EXPECT_EQ(get8(shot(0) + obj::kDamage), 6u);
    EXPECT_EQ(get8(shot(1) + obj::kDamage), 8u);
    // Player 1's shots in the same game are unmarked.
    roster::fourth[0] = false;
    // Player index 0 needs its own sequence start, weapon level and button word. The pressed
    // buttons are still set from above, and the fourth-ship flag of index 1 stays on.
    put32(kCurrentPlayer, 0);
    put32(kFireSequenceStart, kSteps);
    put_bytes(kWeaponLevels, {1});
    put16(kControlSettings, 0x0100);
    put32(kVolleyTable + 32 + 4 * 3, kList);
    // A stale value shows that the mark word of an ordinary shot is written to 0, not just left as
    // it was.
    put16(shot(0) + 124, 0x1234);
    spawn_slots({shot(0), 0});
    run(f_06018ACC, kShip);
    EXPECT_EQ(get16(shot(0) + 124), 0u);
    EXPECT_EQ(get8(shot(0) + obj::kDamage), 5u);
}

// Runs one shot through the phases in its byte 2: 0 is the launch frame, 1 the first flight frame,
// 2 flight, 3 the burst, and 4 does nothing.
class MainShotObject : public ShipTest {
  protected:
    static constexpr u32 kShot = 0x0607DEF8 + 110 * 192;
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kVelocityFromDirection, se::kPlainDraw, se::kScenery, se::kMove2, se::kPlayAreaTest,
               se::kHitBox, se::kAnimStart, se::kDebris, se::kPerspectiveDepth, se::kAnimStep>();
        // All ones means that no solid block was found; the burst test below uses 0 for a solid
        // one.
        returns_always(se::kScenery, u32(-1));
        returns_always(se::kPlayAreaTest, 0);
        returns_always(se::kAnimStep, 0);
        put_bytes(kShot, {1, 0, 0});
        put32(kShot + obj::kZ, 0x00300000);
        // Offset 122 holds the flight pattern, which replaces the launch pattern on the second
        // call.
        put16(kShot + 122, 0x0042);
    }
};

TEST_F(MainShotObject, launch_frame_then_flight_with_a_hit_entry) {
    // The two values differ only in the lowest bit, which chooses launch pattern 10 or 11.
    for (u16 random_bits : {u16(0x1236), u16(0x1237)}) {
        put_bytes(kShot, {1, 0, 0});
        put16(kShot + obj::kPattern, random_bits);
        g_calls.clear();
        run(f_060192A8, kShot);
        EXPECT_EQ(get16(kShot + obj::kPattern), 10u + (random_bits & 1));
        EXPECT_EQ(get8(kShot + obj::kTargetMask), 54u);
        EXPECT_EQ(get8(kShot + 2), 1u);
        // On the launch frame the shot is drawn where it was spawned: it neither moves nor tests
        // anything, and it cannot hit yet.
        EXPECT_EQ(called(), (std::vector<u32>{se::kVelocityFromDirection, se::kPlainDraw}));
    }
    g_calls.clear();
    run(f_060192A8, kShot);
    EXPECT_EQ(get16(kShot + obj::kPattern), 0x42u);
    EXPECT_EQ(get8(kShot + 2), 2u);
    // The order matters: scenery is tested before the move, and the hit box is registered only
    // after the play-area test has passed.
    EXPECT_EQ(called(), (std::vector<u32>{se::kScenery, se::kMove2, se::kPlayAreaTest, se::kHitBox,
                                          se::kPerspectiveDepth}));
    EXPECT_EQ(calls_to(se::kHitBox)[0].r5, kShotHitBox);
    // The depth passed is the shot's own z plus 4.0.
    EXPECT_EQ(calls_to(se::kPerspectiveDepth)[0].r5, 0x00340000u);
}

TEST_F(MainShotObject, hits_and_solid_blocks_burst_it_before_it_moves) {
    struct Case {
        u8 hit;
        u32 scenery;
        std::vector<u32> calls;
    };
    // A hit skips the scenery test altogether. In both rows the shot bursts in place, without a
    // move or a hit box.
    const Case cases[] = {
        {1, u32(-1), {se::kAnimStart, se::kDebris, se::kPerspectiveDepth}},
        {0, 0, {se::kScenery, se::kAnimStart, se::kDebris, se::kPerspectiveDepth}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put_bytes(kShot, {1, 0, 2});
        put_bytes(kShot + obj::kHitFlag, {c.hit});
        // Assigning replaces the queue, so the answer left unused by the first row cannot leak
        // into the second.
        g_results[se::kScenery] = {c.scenery};
        run(f_060192A8, kShot);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(get8(kShot + 2), 3u);
        EXPECT_EQ(calls_to(se::kAnimStart)[0].r5, kMainShotBurstScript);
        EXPECT_EQ(calls_to(se::kDebris)[0].r4, kShot + obj::kPosition);
    }
    // Past the play area: gone, nothing registered or drawn.
    g_calls.clear();
    put_bytes(kShot, {1, 0, 2});
    put_bytes(kShot + obj::kHitFlag, {0});
    g_results[se::kPlayAreaTest].push_back(u32(-1));
    run(f_060192A8, kShot);
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(called(), (std::vector<u32>{se::kScenery, se::kMove2, se::kPlayAreaTest}));
}

TEST_F(MainShotObject, burst_ends_on_a_negative_step_and_is_still_drawn) {
    put_bytes(kShot, {1, 0, 3});
    run(f_060192A8, kShot);
    EXPECT_EQ(get8(kShot), 1u);
    // Only the sign bit ends the burst. The slot is freed on that pass but still drawn once more,
    // hence two draws for two passes.
    g_results[se::kAnimStep].push_back(0x80000000);
    run(f_060192A8, kShot);
    EXPECT_EQ(get8(kShot), 0u);
    EXPECT_EQ(calls_to(se::kPlainDraw).size(), 2u);
    g_calls.clear();
    put_bytes(kShot, {1, 0, 4});
    run(f_060192A8, kShot);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kShot), 1u);
}

} // namespace
