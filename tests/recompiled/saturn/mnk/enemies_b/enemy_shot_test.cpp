// The enemy shot: its speed floor and sound by speed, the animation script
// its launcher's word chooses, the depth easing, its removal, and the second
// entry into its set-up's sound call.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

// Word B is added to the speed from the table and bit 0 of word A chooses the script. The launch
// helper leaves the slot in phase 1, where the next call does the set-up.
class EnemyShotTest : public ShotTest {
  protected:
    void launch(u32 table_speed, u32 addition, u32 word = 0) {
        spawned(kObject, 1);
        put16(kShotSpeeds, table_speed);
        put16(kObject + enemy_slot::kWordB, addition);
        put16(kObject + enemy_slot::kWordA, word);
    }
};

// The addition is signed: 0x100 + 0xFE00 is -0x100 and is raised to the floor of 0x200. Speeds up
// to 0x300 get sound 40, up to 0x600 sound 41, and above that 42. The sum 0xE000 passes the floor
// but gets sound 40, as the stored word is negative when read as signed.
TEST_F(EnemyShotTest, speed_has_a_floor_of_0x200_and_picks_the_sound_by_speed) {
    struct Case {
        u32 table, addition, speed, sound;
    } const cases[] = {{0x180, 0, 0x200, 40}, {0x201, 0, 0x201, 40},       {0x100, 0xFE00, 0x200, 40},
                       {0x300, 0, 0x300, 40}, {0x301, 0, 0x301, 41},       {0x500, 0x100, 0x600, 41},
                       {0x601, 0, 0x601, 42}, {0x7000, 0x7000, 0xE000, 40}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table);
        // The list of sounds must start empty for each case, since exactly one request per launch
        // is expected.
        enemy_stand_ins::sounds().clear();
        launch(k.table, k.addition);
        step(f_0603052A, kObject);
        EXPECT_EQ(get16(kObject + kSpeed), k.speed);
        ASSERT_EQ(enemy_stand_ins::sounds().size(), 1u);
        EXPECT_EQ(enemy_stand_ins::sounds()[0], k.sound);
        EXPECT_EQ(get8(kObject + slot::kPhase), 2u);
    }
}

// Bit 0 of the launcher's word alone decides the script, so 0x8003 counts as odd and 0xFFFE as
// even. The pattern is 90 or 91, by bit 0 of a random number.
TEST_F(EnemyShotTest, set_up_draws_a_random_pattern_in_the_shot_colour_and_starts_the_chosen_script) {
    struct Case {
        u32 word, script;
    } const cases[] = {{0x0000, kShotScriptEven},
                       {0x0001, kShotScriptOdd},
                       {0xFFFE, kShotScriptEven},
                       {0x8003, kShotScriptOdd}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        put16(kDisplayListCount, 0);
        launch(0x200, 0, k.word);
        put32(kRandomSeed, 0x1234 + k.word);
        const u32 drawn = next_random(0x1234 + k.word);
        step(f_0603052A, kObject);
        expect_fields(kObject, {{0, 1, 0x81},
                                {22, 2, 0x80},
                                {108, 4, kCommonPatternTable},
                                {102, 2, 0x0670},
                                {24, 2, 0x0670},
                                {0x91, 1, 0xC1},
                                {0x90, 1, 0},
                                {0x8E, 2, 1},
                                {16, 1, 4},
                                {0x98, 1, 10},
                                {20, 2, 90 + (drawn & 1)},
                                {104, 4, k.script}});
        // The seed equals the first number after the starting one, so the set-up draws exactly
        // once.
        EXPECT_EQ(get32(kRandomSeed), drawn);
        EXPECT_EQ(queued(), 1u);
        EXPECT_EQ(get16(kObject + 100), 0x01FEu) << "drawn at the fixed scale";
    }
}

// The shot colour lasts for one frame. The second call clears both the colour and its saved copy,
// goes on to phase 3 and already shows the pattern of the script's first entry.
TEST_F(EnemyShotTest, second_frame_clears_the_colour_and_flies_with_the_script_pattern) {
    launch(0x200, 0);
    put_script(kShotScriptEven, {{0x33, 5, 0}});
    step(f_0603052A, kObject);
    step(f_0603052A, kObject);
    EXPECT_EQ(get8(kObject + slot::kPhase), 3u);
    EXPECT_EQ(get16(kObject + kColour), 0u);
    EXPECT_EQ(get16(kObject + enemy_slot::kSavedColour), 0u);
    EXPECT_EQ(get16(kObject + 20), 0x33u);
    EXPECT_EQ(queued(), 2u);
}

// A depth nearer than one unit goes straight to 0 instead of past it: 2.5 becomes 1.5, 0.5 and
// then 0, and -1.5 becomes -0.5 and then 0. At 0 it stays there.
TEST_F(EnemyShotTest, depth_eases_to_zero_by_one_unit_a_frame) {
    struct Case {
        u32 z;
        std::vector<u32> after;
    } const cases[] = {{0x28000, {0x18000, 0x8000, 0}},
                       {0xFFFF0000, {0}},
                       {0xFFFE8000, {0xFFFF8000, 0}},
                       {0x10000, {0}},
                       {0, {0}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z);
        spawned(kObject, 3);
        put32(kObject + kZ, k.z);
        put32(kObject + kVelocityX, 0x20000);
        for (u32 z : k.after) {
            step(f_0603052A, kObject);
            EXPECT_EQ(get32(kObject + kZ), z);
        }
        EXPECT_EQ(get32(kObject + kX), 0x20000 * u32(k.after.size())) << "x moves by the velocity";
    }
}

// Either cause frees the slot within the same call, before anything is queued.
TEST_F(EnemyShotTest, a_hit_or_leaving_the_screen_removes_the_shot_undrawn) {
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit);
        put16(kDisplayListCount, 0);
        spawned(kObject, 3);
        if (hit)
            small_hit(kObject);
        else
            off_screen(kObject);
        step(f_0603052A, kObject);
        EXPECT_EQ(get8(kObject), 0u);
        EXPECT_EQ(queued(), 0u);
        // The hit must be taken back, or the second round would remove the shot for the hit and
        // not for leaving the screen.
        put32(kHitCounts, 0);
    }
}

// The slot stays in use but is neither moved nor drawn, and no sound is requested.
TEST_F(EnemyShotTest, phases_above_3_do_nothing) {
    spawned(kObject, 4);
    put32(kObject + kVelocityX, 0x20000);
    step(f_0603052A, kObject);
    EXPECT_EQ(get8(kObject), 1u);
    EXPECT_EQ(get32(kObject + kX), 0u);
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(enemy_stand_ins::sounds().empty());
}

// This entry lies inside the set-up, after its registers have been saved, so it relies on r13
// holding the sound routine and r14 the object. It leaves through the first entry's exit, which
// restores what that entry had pushed.
TEST_F(EnemyShotTest, second_entry_requests_sound_41_sets_phase_2_and_unwinds_the_first_entrys_frame) {
    constexpr u32 kRequest = 0x06045000, kCaller = 0x06007000;
    stand_in(kRequest, recorder<kRequest>);
    spawned(kObject, 1);
    ctx.r[15] = kStack;
    // The order must be r14, r13 and then the return address, because the exit takes them off in
    // reverse. The distinct values show that each one ends up in its own register.
    push(ctx, 0x14141414);
    push(ctx, 0x13131313);
    push(ctx, kCaller);
    ctx.r[13] = kRequest;
    ctx.r[14] = kObject;
    f_06030604(ctx);
    ASSERT_EQ(count(kRequest), 1);
    EXPECT_EQ(find(kRequest)->r4, 41u);
    EXPECT_EQ(get8(kObject + slot::kPhase), 2u);
    EXPECT_EQ(ctx.pc, kCaller);
    EXPECT_EQ(ctx.r[13], 0x13131313u);
    EXPECT_EQ(ctx.r[14], 0x14141414u);
    EXPECT_EQ(ctx.r[15], kStack);
}

} // namespace
