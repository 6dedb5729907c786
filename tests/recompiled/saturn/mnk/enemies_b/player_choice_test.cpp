// The choice of the player an enemy aims at, the heading and elevation toward
// it, the distance to the nearer stored position and the fire permission.
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

constexpr u32 kEnemy = slot_at(220);
constexpr u32 kRecord = kEnemy + 16;
// The two positions are adjacent vectors of three longs, hence the 12 bytes between them.
constexpr u32 kPlayer1 = 0x060C554C, kPlayer2 = 0x060C5558;

class PlayerChoiceTest : public KitTest {
  protected:
    void players(u8 one, u8 two) { put_bytes(kPlayerPresent, {one, two}); }
    void enemy_at(u32 x, u32 y, u32 z = 0) { put_vec(kEnemy + kX, x, y, z); }
};

// Any nonzero presence byte counts, as the 2 and 3 show. Distance matters only with both present:
// a lone player 2 is chosen at 80 units, although player 1's stored position is at the enemy's own
// spot. With nobody present the answer is 0, the same as for player 1, so it can't be used to tell
// whether anyone is there.
TEST_F(PlayerChoiceTest, the_nearer_present_player_is_chosen_and_a_tie_goes_to_player_1) {
    struct Case {
        const char* name;
        u8 one, two;
        u32 p1x, p2x, chosen;
    } const cases[] = {
        {"both, player 2 nearer", 1, 1, 0x00300000, 0x00100000, 1},
        {"both, player 1 nearer", 1, 1, 0x00100000, 0x00300000, 0},
        {"both at equal whole distances", 1, 1, 0x00108000, 0x0010C000, 0},
        {"only player 2", 0, 3, 0, 0x00500000, 1},
        {"only player 1", 2, 0, 0x00500000, 0, 0},
        {"nobody", 0, 0, 0x00500000, 0, 0},
    };
    enemy_at(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        players(c.one, c.two);
        put_vec(kPlayer1, c.p1x, 0, 0);
        put_vec(kPlayer2, c.p2x, 0, 0);
        mark_saved();
        EXPECT_EQ(call(f_06031CE8, kRecord), c.chosen);
        expect_saved();
    }
}

// Both routines hand the direction the player's position minus the enemy's, such as 80.0 - 16.0 =
// 64.0 in x. f_06031ADC returns the answer as it is; f_06031B90 shifts it up by 8 into a heading,
// so 64 becomes 0x4000 and the sign is kept.
TEST_F(PlayerChoiceTest, the_headings_aim_at_the_chosen_players_position) {
    enemy_at(0x00100000, 0x00200000);
    put_vec(kPlayer1, 0x00500000, 0x00200000, 0);
    put_vec(kPlayer2, 0x00100000, 0x00280000, 0);
    struct Case {
        u8 one, two;
        u32 answer;
        SH2Fn f;
        u32 dx, dy, result;
    } const cases[] = {
        {1, 0, 64, f_06031ADC, 0x00400000, 0, 64},
        {1, 0, 64, f_06031B90, 0x00400000, 0, 0x4000},
        {0, 1, 0xFFFFFF80, f_06031ADC, 0, 0x00080000, 0xFFFFFF80},
        {0, 1, 0xFFFFFF80, f_06031B90, 0, 0x00080000, 0xFFFF8000},
        // Nobody present: player 1's last position.
        {0, 0, 0, f_06031B90, 0x00400000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx + c.dy);
        log().clear();
        players(c.one, c.two);
        answers()[kDirection] = c.answer;
        mark_saved();
        EXPECT_EQ(call(c.f, kRecord), c.result);
        expect_saved();
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].r4, c.dx);
        EXPECT_EQ(log()[0].r5, c.dy);
    }
}

TEST_F(PlayerChoiceTest, the_elevation_is_the_direction_of_the_depth_against_the_plane_distance) {
    players(1, 0);
    enemy_at(0, 0, 0x00100000);
    struct Case {
        const char* name;
        u32 px, py, pz;
        // r4 is the player's depth minus the enemy's, and r5 is the plane distance negated. For
        // offsets 3 and 4 the root is 5.0, so r5 is 0xFFFB0000.
        u32 expect_r4, expect_r5; // the vector handed to the direction
    } const cases[] = {
        {"3-4-5 in the plane", 0x00030000, 0x00040000, 0x00180000, 0x00080000, 0xFFFB0000},
        {"level", 0x00030000, 0x00040000, 0x00100000, 0, 0xFFFB0000},
        {"straight ahead in z", 0, 0, 0x00200000, 0x00100000, 0},
        // 200 units apart: the squares wrap negative and the root gives -1.0.
        {"wrapped squares", 0x00C80000, 0, 0x00100000, 0, 0x00010000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_vec(kPlayer1, c.px, c.py, c.pz);
        answers()[kDirection] = 0xFFFFFFC0;
        EXPECT_EQ(call(f_06031B12, kRecord), 0xFFFFFFC0u);
        ASSERT_EQ(log().size(), 1u);
        EXPECT_EQ(log()[0].r4, c.expect_r4);
        EXPECT_EQ(log()[0].r5, c.expect_r5);
        mark_saved();
        // The same elevation, shifted up by 8 into a 16-bit angle: 0xFFFFFFC0 becomes 0xFFFFC000.
        EXPECT_EQ(call(f_06031BCA, kRecord), 0xFFFFC000u);
        expect_saved();
    }
}

TEST_F(PlayerChoiceTest, the_nearer_distance_counts_absent_players_last_positions) {
    players(0, 0);
    enemy_at(0, 0, 0);
    put_vec(kPlayer1, 0x00060000, 0x00080000, 0); // 10 units
    // The difference in z is -4.5 and floors to -5, so the root of 9 + 25 = 34 is cut to 5.
    // Rounding toward zero would have given 3 and 4, with the same result.
    put_vec(kPlayer2, 0, 0x00030000, 0x00048000); // 3 and 4 (floored to -5): 5 units
    mark_saved();
    EXPECT_EQ(call(f_06031C2A, kRecord), 0x00050000u);
    expect_saved();
    put_vec(kPlayer2, 0, 0x00300000, 0);
    // With player 2 moved to 48 units, player 1's 10 units become the smaller distance.
    EXPECT_EQ(call(f_06031C2A, kRecord), 0x000A0000u);
}

TEST_F(PlayerChoiceTest, an_enemy_fires_only_high_enough_and_with_every_present_player_far_away) {
    // The line lies 96.0 below the stored bound: 224.0 - 96.0 = 128.0. The comparison is strict,
    // so an enemy at exactly 128.0 doesn't fire.
    put32(kPlayYMax, 0x00E00000); // firing below y 128.0
    struct Case {
        const char* name;
        u32 y;
        u8 one, two;
        u32 d1, d2, result; // whole units along x
    } const cases[] = {
        {"at the line", 0x00800000, 1, 0, 100, 0, 0},
        {"just above the line", 0x007FFFFF, 1, 0, 100, 0, 0xFFFFFFFF},
        {"player 1 at 64", 0, 1, 0, 64, 0, 0},
        {"player 1 at 65", 0, 1, 0, 65, 0, 0xFFFFFFFF},
        {"player 2 too close", 0, 1, 1, 65, 64, 0},
        {"both far", 0, 1, 1, 65, 65, 0xFFFFFFFF},
        {"only player 2, far", 0, 0, 1, 10, 65, 0xFFFFFFFF},
        {"only player 2, close", 0, 0, 1, 100, 20, 0},
        {"nobody", 0, 0, 0, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemy_at(0, c.y);
        players(c.one, c.two);
        // Both players share the enemy's y and z, so the distance is just the x column in whole
        // units.
        put_vec(kPlayer1, c.d1 << 16, c.y, 0);
        put_vec(kPlayer2, c.d2 << 16, c.y, 0);
        mark_saved();
        EXPECT_EQ(call(f_06031C62, kRecord), c.result);
        expect_saved();
    }
}

} // namespace
