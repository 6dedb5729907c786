// The nearest present player and an object's target point: which ship is
// chosen, the distance and direction words, and the random point taken when
// no player is present.
#include "tests/recompiled/arcade/stv/enemies_a/enemies_fixture.h"

namespace enemies_test {
namespace {

using namespace p_stv;

constexpr u32 kPoint = 0x06090000;
constexpr u32 kDistanceWord = 0x06090020, kDirectionWord = 0x06090022;
constexpr u32 kUnit = 0x10000;

class NearestPlayerTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        put_point(kSlot + slot::kX, 0, 0, 0);
        put_point(kPoint, 0, 0, 0);
        put16(kDistanceWord, 0x5555);
        put16(kDirectionWord, 0x6666);
    }
    u32 nearest_ship() {
        ctx.r[4] = kSlot;
        run_kept(f_06027C96);
        return ctx.r[0];
    }
    u32 nearest_distance() {
        ctx.r[4] = kSlot;
        run_kept(f_06027F88);
        return ctx.r[0];
    }
    u32 nearest_from_point() {
        ctx.r[4] = kPoint;
        ctx.r[5] = kDistanceWord;
        ctx.r[6] = kDirectionWord;
        run_kept(f_06027DC8);
        return ctx.r[0];
    }
};

TEST_F(NearestPlayerTest, ChoiceOfPlayer) {
    struct Case {
        const char* name;
        u8 present1, present2;
        u32 x1, x2; // whole units along x
        u32 ship, distance;
    };
    const Case cases[] = {
        {"none present", 0, 0, 3, 4, 0, 0},
        {"only player 2, far", 0, 1, 3, 900, kShip2, 900},
        {"only player 1", 1, 0, 7, 2, kShip1, 7},
        {"tie keeps player 1", 1, 1, 5, 5, kShip1, 5},
        {"player 2 nearer", 1, 1, 9, 4, kShip2, 4},
        {"presence byte 0x80 counts", 0x80, 0, 6, 1, kShip1, 6},
        {"at a player's position", 1, 0, 0, 1, kShip1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place_player(0, c.present1, c.x1 * kUnit, 0, 0);
        place_player(1, c.present2, 0u - c.x2 * kUnit, 0, 0);
        EXPECT_EQ(nearest_ship(), c.ship);
        EXPECT_EQ(nearest_distance(), c.distance);
        EXPECT_EQ(nearest_from_point(), c.ship);
        if (c.ship == 0) {
            EXPECT_EQ(get16(kDistanceWord), 0x5555u);
            EXPECT_EQ(get16(kDirectionWord), 0x6666u);
        } else {
            EXPECT_EQ(get16(kDistanceWord), c.distance);
        }
    }
}

TEST_F(NearestPlayerTest, FarPlayerHeldOnlyInTheWord) {
    // 24000 and 32000 units on x and y: 40000 away.
    place_player(0, 1, 24000u * kUnit, 32000u * kUnit, 0);
    EXPECT_EQ(nearest_distance(), 40000u);
    EXPECT_EQ(nearest_from_point(), kShip1);
    EXPECT_EQ(get16(kDistanceWord), 0x7FFFu);
}

TEST_F(NearestPlayerTest, DirectionTowardThePlayerIgnoresDepth) {
    put_point(kPoint, 0x00018000, 0xFFFF0000, 0x00500000);
    place_player(1, 1, 0x00050000, 0x00020000, 0x00070000);
    g_log.direction = 0xC3; // a negative byte angle
    EXPECT_EQ(nearest_from_point(), kShip2);
    ASSERT_EQ(g_log.directions.size(), 1u);
    EXPECT_EQ(g_log.directions[0], std::make_pair(0x00038000u, 0x00030000u));
    EXPECT_EQ(get16(kDirectionWord), 0xC300u);
}

TEST_F(NearestPlayerTest, TargetChoiceFromTheNearestShip) {
    place_player(1, 1, 0x00030000, 0, 0);
    put32(kShip2 + slot::kX, 0xFFFF8000); // x = -0.5: the word is -1
    put32(kShip2 + slot::kY, 0x00128000);
    put32(kRandomSeed, 0x1234);
    put16(kSlot + slot::kTargetUnits + 4, 0x7777);
    ctx.r[4] = kSlot;
    run_kept(f_06027FE6);
    EXPECT_EQ(get32(kSlot + slot::kTargetShip), kShip2);
    EXPECT_EQ(get16(kSlot + slot::kTargetUnits), 0xFFFFu);
    EXPECT_EQ(get16(kSlot + slot::kTargetUnits + 2), 0x0012u);
    EXPECT_EQ(get16(kSlot + slot::kTargetUnits + 4), 0x7777u);
    EXPECT_TRUE(g_log.random.empty());
}

TEST_F(NearestPlayerTest, TargetChoiceWithNoPlayerDrawsTwoNumbers) {
    put32(kRandomSeed, 0x0000FFFF);
    put32(kSlot + slot::kTargetShip, kShip1);
    ctx.r[4] = kSlot;
    run_kept(f_06027FE6);
    ASSERT_EQ(g_log.random.size(), 2u);
    EXPECT_EQ(get32(kSlot + slot::kTargetShip), 0u);
    EXPECT_EQ(get16(kSlot + slot::kTargetUnits), ((g_log.random[0] & 0x1FF) - 256) & 0xFFFF);
    EXPECT_EQ(get16(kSlot + slot::kTargetUnits + 2), ((g_log.random[1] & 0x1FF) - 256) & 0xFFFF);
}

TEST_F(NearestPlayerTest, RandomTargetWordRange) {
    // 0x12345 gives 0x145 - 256 = 69.
    put32(kRandomSeed, seed_before(0x12345));
    ctx.r[4] = kSlot;
    run(f_06027FE6);
    EXPECT_EQ(get16(kSlot + slot::kTargetUnits), 69u);
}

TEST_F(NearestPlayerTest, MeasureToTargetWords) {
    put_point(kSlot + slot::kX, 0x00010000, 0x00020000, 0);
    put_words(kSlot + slot::kTargetUnits, {0x8000, 0x0005, 0x0000}); // x = -32768
    g_log.direction = 0x40;
    ctx.r[4] = kSlot;
    ctx.r[5] = kDistanceWord;
    ctx.r[6] = kDirectionWord;
    run_kept(f_06027E98);
    // The x difference 32769 wraps in its word to -32767.
    EXPECT_EQ(get16(kDistanceWord), 32767u);
    ASSERT_EQ(g_log.directions.size(), 1u);
    EXPECT_EQ(g_log.directions[0].first, 0x80000000u - 0x00010000u);
    EXPECT_EQ(g_log.directions[0].second, 0x00030000u);
    EXPECT_EQ(get16(kDirectionWord), 0x4000u);
    EXPECT_EQ(ctx.r[0], 0x4000u);
}

TEST_F(NearestPlayerTest, MeasureToPointOfLongsIsNotHeld) {
    put_point(kSlot + slot::kX, 0, 0, 0);
    put_point(kSlot + slot::kOffsetX, 24000u * kUnit, 32000u * kUnit, 0);
    g_log.direction = 0xFF;
    ctx.r[4] = kSlot;
    ctx.r[5] = kDistanceWord;
    ctx.r[6] = kDirectionWord;
    run_kept(f_06027F20);
    EXPECT_EQ(get16(kDistanceWord), 0x9C40u);
    EXPECT_EQ(g_log.directions[0], std::make_pair(24000u * kUnit, 32000u * kUnit));
    EXPECT_EQ(get16(kDirectionWord), 0xFF00u);
    EXPECT_EQ(ctx.r[0], 0xFFFFFF00u); // the value before the cut
}

} // namespace
} // namespace enemies_test
