// The enemy that steers toward the nearer player: its spawn call, the wait
// before it homes, its x push and y sink, and its ends.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

// Follows one steering enemy through its life by stepping its handler and reading its slot. The
// spawn call sets the fields, moves it and draws it at once; after a wait of 30 calls it picks a
// player and is pushed sideways toward that player. Its downward speed grows until it reaches a
// limit. The tests of the limit and of the two ways it ends enter at phase 3 directly and plant
// the fields they need, because the spawn call is then skipped.
constexpr u32 kEnemy = slot_at(230);

class SteeringEnemyTest : public ShotTest {
  protected:
    void spawn(u32 heading = 0x4000) {
        spawned(kEnemy, 0);
        put16(kEnemy + kHeading, heading);
        put_vec(kEnemy + kX, 0x100000, 0x200000, 0x28000);
    }
};

TEST_F(SteeringEnemyTest, spawn_call_sets_up_waits_moves_and_draws) {
    // Direction 0x40 is the high byte of the default heading 0x4000. Scaled by 0x100, the pair
    // gives an x velocity of 0x30000 and a y velocity of -0x1000, to which the first call already
    // adds the sink of 0x800.
    put_direction(0x40, 0x0300, 0x0010);
    put_bytes(kSteeringHitRecord, {0, 2, 3, 4, 0, 5, 0, 0}); // no hit-point threshold
    spawn();
    step(f_0602F1B4, kEnemy);
    expect_fields(kEnemy, {{0, 1, 0x83},
                           {2, 1, 1},
                           {20, 2, 0xF9},
                           {22, 2, 0x80},
                           {108, 4, kCommonPatternTable},
                           {24, 2, 0xE0},
                           {102, 2, 0xE0},
                           {0x91, 1, 0xC5},
                           {0x90, 1, 0x20},
                           {0x9A, 1, 0},
                           {0x9C, 1, 0},
                           {0x8E, 2, 1},
                           {98, 2, 0x180},
                           {16, 1, 12},
                           {0x92, 2, 10},
                           {0x98, 1, 10},
                           {122, 2, 29},
                           {124, 2, 45},
                           {88, 2, 0x100},
                           {64, 4, 0x30000},
                           {68, 4, 0xFFFFF000u + 0x800},
                           {60, 4, 0x18000}});
    // The spawn call also moves the enemy: 0x100000 plus the new velocity 0x30000.
    EXPECT_EQ(get32(kEnemy + kX), 0x130000u);
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{43});
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(get8(kEnemy + kDrawState), 2u);
    step(f_0602F1B4, kEnemy);
    EXPECT_EQ(enemy_stand_ins::sounds().size(), 1u) << "sound 43 once in its life";
}

TEST_F(SteeringEnemyTest, homes_from_the_31st_call_pushing_x_toward_the_chosen_player) {
    struct Case {
        u32 player, player_x, push;
    } const cases[] = {
        {0, 0x100001, 0x800}, {0, 0x100000, 0xFFFFF800}, {1, 0x0FFFFF, 0xFFFFF800}, {1, 0x7FFF0000, 0x800}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.player_x);
        spawn(0);
        step(f_0602F1B4, kEnemy);
        // The spawn was call 1, so this loop ends after call 30. The wait has then run out and the
        // phase is 2, but no player has been chosen yet.
        for (int n = 2; n <= 30; n++)
            step(f_0602F1B4, kEnemy);
        EXPECT_EQ(get8(kEnemy + slot::kPhase), 2u);
        EXPECT_EQ(count(b_callee::kChoosePlayer), 0);
        // With the velocity cleared, what is read after the next call is the push alone. The
        // position is put back to 0x100000 so that each player x lies a known distance from it.
        put32(kEnemy + kVelocityX, 0);
        put32(kEnemy + kX, 0x100000);
        answers()[b_callee::kChoosePlayer] = k.player;
        put32(kPlayerPositions + 12 * k.player, k.player_x);
        step(f_0602F1B4, kEnemy);
        EXPECT_EQ(find(b_callee::kChoosePlayer)->r4, kEnemy + 16);
        // One unit in the last place to the right is enough for +0x800, while an equal x counts as
        // left and gives -0x800.
        EXPECT_EQ(get32(kEnemy + kVelocityX), k.push);
        // The next case expects no player choice during its wait, so this one must be forgotten.
        log().clear();
    }
}

TEST_F(SteeringEnemyTest, y_velocity_grows_until_it_reaches_3) {
    struct Case {
        u32 before, after;
    } const cases[] = {{0x2FFFF, 0x307FF}, {0x30000, 0x30000}, {0x40000, 0x40000}, {0xFFFF0000, 0xFFFF0800}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.before);
        spawned(kEnemy, 3);
        put32(kEnemy + kVelocityY, k.before);
        step(f_0602F1B4, kEnemy);
        // The limit is tested before the addition, so 0x2FFFF still grows, to 0x307FF, and ends
        // above 3.0. Speeds at or over the limit are kept, not pulled back. The last case, -1.0,
        // grows as well, which shows a signed comparison.
        EXPECT_EQ(get32(kEnemy + kVelocityY), k.after);
    }
}

TEST_F(SteeringEnemyTest, shot_down_it_becomes_the_explosion_undrawn) {
    spawned(kEnemy, 3);
    // The slot starts zeroed at phase 3, so the hit mask and the single hit point have to be
    // planted by hand.
    put_bytes(kEnemy + hit_slot::kMask, {0xC5});
    put16(kEnemy + hit_slot::kHitPoints, 1);
    destroying_hit(kEnemy);
    step(f_0602F1B4, kEnemy);
    EXPECT_EQ(get32(kEnemy + slot::kHandler), kExplosionHandler);
    EXPECT_EQ(get8(kEnemy + slot::kPhase), 1u);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(SteeringEnemyTest, off_the_screen_it_is_freed_before_the_hit_test) {
    spawned(kEnemy, 3);
    put_bytes(kEnemy + hit_slot::kMask, {0xC5});
    // A destroying hit waits as well: had the hit test run first, the slot would hold the
    // explosion handler instead of 0.
    destroying_hit(kEnemy);
    off_screen(kEnemy);
    step(f_0602F1B4, kEnemy);
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(get32(kEnemy + slot::kHandler), 0u);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(SteeringEnemyTest, phase_4_freezes_it_undrawn) {
    spawned(kEnemy, 4);
    put32(kEnemy + kVelocityY, 0x10000);
    step(f_0602F1B4, kEnemy);
    EXPECT_EQ(get32(kEnemy + kY), 0u);
    // An unchanged velocity shows that the sink of 0x800 is skipped too, not just the movement.
    EXPECT_EQ(get32(kEnemy + kVelocityY), 0x10000u);
    EXPECT_EQ(queued(), 0u);
}

} // namespace
