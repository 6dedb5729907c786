// The target player, the aim and pitch toward it, the nearer distance and
// the fire permission. Distances come from the program's own distance routine.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kEnemy = 0x0607C010; // a sprite_record
constexpr u32 kWhole = 0x10000;
constexpr u32 kVectorDirection = 0x06031E14; // stood in: the test chooses the angle

// Players and the enemy are placed in memory and each routine is asked with the enemy's record in
// r4. The square root and direction routines share one queue of answers, so a test must queue them
// in the order in which the routine calls them.
class PlayerChoice : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(kVectorDirection, answering<kVectorDirection>);
        stand_in(enemies_entry::kSquareRoot, answering<enemies_entry::kSquareRoot>);
        put32(kPlayYMax, 200 * kWhole);
    }
    void enemy(u32 x, u32 y, u32 z = 0) {
        put32(kEnemy + rec::kX, x);
        put32(kEnemy + rec::kY, y);
        put32(kEnemy + rec::kZ, z);
    }
    // The position is written even for an absent player, which lets a test show whether presence
    // or only distance decided the outcome.
    void player(u32 p, bool present, u32 x, u32 y = 0, u32 z = 0) {
        put8(p_stv::kPresence + p, present ? 1 : 0);
        const u32 at = p_stv::kPlayerPositions + kPlayerPositionSize * p;
        put32(at, x);
        put32(at + 4, y);
        put32(at + 8, z);
    }
    // The one call of the direction routine, with its two arguments.
    void expect_direction_of(u32 a, u32 b) {
        const std::vector<Call> seen = calls_of(kVectorDirection);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].r4, a);
        EXPECT_EQ(seen[0].r5, b);
    }
    u32 ask(SH2Fn fn) {
        ctx.r[4] = kEnemy;
        mark_saved();
        run(fn);
        expect_saved();
        return ctx.r[0];
    }
};

// With nobody present the answer is 0, and an absent player is passed over even when nearer. In
// the last row both -11.0 and -10.8 would round down to -11, yet player 1 wins, so the magnitude
// is taken before the fraction is dropped: 11 against 10.
TEST_F(PlayerChoice, NearerPresentPlayerInWholeUnitsFirstOnATie) {
    struct Case {
        bool p1, p2;
        u32 x1, x2, expected;
    };
    const Case cases[] = {
        {false, false, 0, 0, 0},
        {true, false, 90 * kWhole, 1 * kWhole, 0},
        {false, true, 1 * kWhole, 90 * kWhole, 1},
        {true, true, 10 * kWhole, 20 * kWhole, 0},
        {true, true, 20 * kWhole, 10 * kWhole, 1},
        {true, true, u32(-0x000A3333), u32(-0x000ACCCC), 0}, // 10.2 and 10.8 away: both 10
        {true, true, u32(-0x000B0000), u32(-0x000ACCCC), 1},
    };
    enemy(0, 0);
    for (const Case& c : cases) {
        player(0, c.p1, c.x1);
        player(1, c.p2, c.x2);
        EXPECT_EQ(ask(f_0602E804), c.expected) << c.p1 << c.p2 << std::hex << " " << c.x1 << " " << c.x2;
    }
}

// Player 1 is 5.0 and 3.0 away in x and y while player 0 is 95.0 away in x, so the aim must use
// player 1. The differences are player minus enemy.
TEST_F(PlayerChoice, HeadingAndPitchAimAtTheChosenPlayer) {
    enemy(5 * kWhole, 6 * kWhole, 7 * kWhole);
    player(0, true, 100 * kWhole, 0, 0);
    player(1, true, 10 * kWhole, 9 * kWhole, 0x00208000); // nearer
    g_answers = {0x1F};
    g_calls.clear();
    EXPECT_EQ(ask(f_0602E5F8), 0x1Fu);
    expect_direction_of(5 * kWhole, 3 * kWhole);

    // Pitch: the direction of (dz, -sqrt(dx² + dy²)) from the 16.16 squares.
    for (bool as_word : {false, true}) {
        g_calls.clear();
        // The first answer goes to the square root as 6.0 and the second to the direction routine.
        // The root is negated before use, which is the 0xFFFA0000 expected below.
        g_answers = {0x00060000, u32(-3)};
        // The word form returns the same angle shifted up by eight bits: -3 * 256 = -768, or
        // 0xFFFFFD00.
        EXPECT_EQ(ask(as_word ? f_0602E6E6 : f_0602E62E), as_word ? 0xFFFFFD00u : u32(-3));
        const std::vector<Call> roots = calls_of(enemies_entry::kSquareRoot);
        ASSERT_EQ(roots.size(), 1u);
        EXPECT_EQ(roots[0].r4, 25 * kWhole + 9 * kWhole);
        expect_direction_of(0x00208000 - 7 * kWhole, 0xFFFA0000);
    }
    g_answers = {0, u32(-64)};
    EXPECT_EQ(ask(f_0602E6E6), 0xFFFFC000u);
    // From about 181 units the 16.16 squares wrap; a negative sum's root of
    // -1.0 reaches the direction routine as +1.0.
    player(0, false, 0);
    // The x difference is 182.0 and the others are 0. 182 squared is 33124, or 0x8164, which sets
    // the sign bit once it stands in the upper half.
    player(1, true, 5 * kWhole + 0x00B60000, 6 * kWhole, 7 * kWhole);
    g_calls.clear();
    g_answers = {0xFFFF0000, 0};
    ask(f_0602E62E);
    EXPECT_EQ(calls_of(enemies_entry::kSquareRoot).front().r4, 0xB6u * 0xB6u << 16);
    expect_direction_of(0, 0x00010000);
}

// Player 1 is absent but still supplies the nearer distance of 12.0, so a caller that cares about
// presence has to check it separately.
TEST_F(PlayerChoice, NearerDistanceIgnoresPresenceAndComesBackIn16_16) {
    enemy(0, 0);
    player(0, true, 30 * kWhole);
    player(1, false, 12 * kWhole);
    EXPECT_EQ(ask(f_0602E746), 12 * kWhole);
    player(1, false, 30 * kWhole);
    EXPECT_EQ(ask(f_0602E746), 30 * kWhole);
    // The whole distance 30 is passed through the conversion, so the 16.16 result carries no
    // fraction.
    EXPECT_EQ(calls_of(enemies_entry::kToFixed).back().r4, 30u);
}

// Permission needs y strictly below the band, at least one present player, and every present
// player more than 64 units away. A distance of 64 refuses and 65 allows; an absent player at 0
// does not matter.
TEST_F(PlayerChoice, FirePermissionNeedsRoomBelowAndNoPresentPlayerNear) {
    struct Case {
        u32 y;
        bool p1, p2;
        u32 d1, d2, expected;
    };
    const u32 band = 104 * kWhole; // y maximum less 96.0
    const Case cases[] = {
        {band, true, false, 100, 100, kNo},      {band - 1, true, false, 100, 100, kYes},
        {band - 1, false, false, 100, 100, kNo}, {band - 1, true, false, 64, 100, kNo},
        {band - 1, true, false, 65, 0, kYes},    {band - 1, true, true, 65, 64, kNo},
        {band - 1, true, true, 65, 65, kYes},    {band - 1, false, true, 0, 65, kYes},
        {band - 1, false, true, 0, 64, kNo},
    };
    for (const Case& c : cases) {
        enemy(0, c.y);
        // The player shares the enemy's y, so the distance is exactly the x value from the table.
        player(0, c.p1, c.d1 * kWhole, c.y);
        player(1, c.p2, c.d2 * kWhole, c.y);
        EXPECT_EQ(ask(f_0602E77E), c.expected)
            << std::hex << c.y << " " << c.p1 << c.p2 << " " << c.d1 << " " << c.d2;
    }
}

} // namespace
} // namespace enemies_test
