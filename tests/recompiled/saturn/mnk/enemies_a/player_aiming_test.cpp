// The player aiming kit: distances and direction words to the nearest player
// and to an object's own target point, and the choice of a target point.
#include "tests/recompiled/saturn/mnk/enemies_a/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kPoint = 0x06031300;
constexpr u32 kDistanceWord = 0x06031320;
constexpr u32 kDirectionWord = 0x06031322;

// The free point and the object share one position, (10, 20, 30), so the same player positions
// give the same differences whichever of the two a function measures from.
class AimingTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        put_vec(kPoint, fx(10), fx(20), fx(30));
        put_vec(kSlot + helper_slot::kX, fx(10), fx(20), fx(30));
        // Marker values: a function that must not write leaves them in place, which a cleared word
        // could not show.
        put16(kDistanceWord, 0xAAAA);
        put16(kDirectionWord, 0xBBBB);
    }
    u32 distance() { return get16(kDistanceWord); }
    u32 direction() { return get16(kDirectionWord); }
    // The expected direction word holds the angle in its high byte and 0 in its low byte. A zero
    // vector has no angle to compute, so it takes the fixed kZeroVectorAngle instead.
    static u32 word_of(u32 dx, u32 dy) {
        return ((dx == 0 && dy == 0 ? kZeroVectorAngle : angle_of(dx, dy)) << 8) & 0xFFFF;
    }
};

// In the tie both players are a 3-4-5 triangle away, on opposite sides, so the direction word also
// tells which one was chosen. In the last case 24000 and 32000 give 40000, which is over 0x7FFF
// and is stored as 0x7FFF.
TEST_F(AimingTest, nearest_player_from_a_point) {
    struct Case {
        const char* name;
        bool p1, p2;
        double x1, y1, x2, y2;
        u32 ship, distance, dx, dy;
    } const cases[] = {
        {"tie: player 1", true, true, 13, 24, 7, 16, kShip1, 5, fx(3), fx(4)},
        {"only player 2", false, true, 0, 0, 7, 16, kShip2, 5, fx(-3), fx(-4)},
        {"held to 0x7FFF", true, false, 10 + 24000, 20 + 32000, 0, 0, kShip1, 0x7FFF, fx(24000), fx(32000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each case to put the markers back, so that a result cannot be left over
        // from the case before.
        SetUp();
        players(c.p1, c.p2);
        player_at(0, fx(c.x1), fx(c.y1), fx(30));
        player_at(1, fx(c.x2), fx(c.y2), fx(30));
        mark_saved();
        EXPECT_EQ(call(f_0602B0E8, kPoint, kDistanceWord, kDirectionWord), c.ship);
        expect_saved();
        EXPECT_EQ(distance(), c.distance);
        EXPECT_EQ(direction(), word_of(c.dx, c.dy));
        EXPECT_EQ(direction() & 0xFF, 0u);
    }
}

TEST_F(AimingTest, nobody_in_play_writes_nothing) {
    players(false, false);
    EXPECT_EQ(call(f_0602B0E8, kPoint, kDistanceWord, kDirectionWord), 0u);
    EXPECT_EQ(distance(), 0xAAAAu);
    EXPECT_EQ(direction(), 0xBBBBu);
    EXPECT_EQ(call(f_0602B2A8, kSlot), 0u);
    // No direction is even asked for when nobody is in play.
    EXPECT_TRUE(directions().empty());
}

// The distance comes back in the full register here, so 40000 survives where the stored word above
// stops at 0x7FFF. Both players start equally far; moving player 2 to one unit away then gives 1.
TEST_F(AimingTest, distance_to_the_nearest_player_is_not_held) {
    players(true, true);
    player_at(0, fx(10 + 24000), fx(20 + 32000), fx(30));
    player_at(1, fx(10 - 24000), fx(20 + 32000), fx(30));
    EXPECT_EQ(call(f_0602B2A8, kSlot), 40000u);
    player_at(1, fx(11), fx(20), fx(30));
    EXPECT_EQ(call(f_0602B2A8, kSlot), 1u);
}

// f_0602B1B8 reads the target in whole units and f_0602B240 in 16.16. Both fields get the same
// point, so one table serves both functions. The stored distance is not held: 40000 is kept as
// 0x9C40, negative when read as a signed word.
TEST_F(AimingTest, own_target_points_in_whole_units_and_in_16_16) {
    struct Case {
        const char* name;
        i32 tx, ty;
        u32 distance;
    } const cases[] = {
        {"near", 13, 24, 5},
        {"far: the word turns negative", 10 + 24000, 20 + 32000, 0x9C40},
        {"on the object", 10, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (SH2Fn fn : {f_0602B1B8, f_0602B240}) {
            SetUp();
            put_words(kSlot + enemy_slot::kTargetUnits, {u16(c.tx), u16(c.ty), 30});
            put_vec(kSlot + enemy_slot::kTargetPoint, fx(c.tx), fx(c.ty), fx(30));
            mark_saved();
            const u32 r0 = call(fn, kSlot, kDistanceWord, kDirectionWord);
            expect_saved();
            EXPECT_EQ(distance(), c.distance);
            const u32 dx = fx(c.tx) - fx(10), dy = fx(c.ty) - fx(20);
            EXPECT_EQ(direction(), word_of(dx, dy));
            // The direction also comes back in r0, sign-extended from its 16 bits.
            EXPECT_EQ(r0, exts16(direction()));
            ASSERT_EQ(directions().size(), 1u);
            EXPECT_EQ(directions()[0].x, dx);
            EXPECT_EQ(directions()[0].y, dy);
            // On the object itself the distance is 0 and the runtime error word is set to 0x44E,
            // yet both words are still written.
            if (c.distance == 0) {
                EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
            }
        }
    }
}

// -32768 in 16.16 is 0x80000000, the lowest 32-bit value. With the object at 0 the differences are
// the converted target itself, so any loss in the conversion would show.
TEST_F(AimingTest, whole_unit_target_of_minus_32768_converts_exactly) {
    put_words(kSlot + enemy_slot::kTargetUnits, {0x8000, 0x8000, 0});
    put_vec(kSlot + helper_slot::kX, 0, 0, 0);
    call(f_0602B1B8, kSlot, kDistanceWord, kDirectionWord);
    ASSERT_EQ(directions().size(), 1u);
    EXPECT_EQ(directions()[0].x, 0x80000000u);
    EXPECT_EQ(directions()[0].y, 0x80000000u);
}

// With a ship in play the target is the high half of its x and y: 0x0123ABCD becomes 0x0123, the
// fraction dropped. With one ship there is nothing to choose, so no random number is drawn.
TEST_F(AimingTest, target_point_from_the_nearest_ship_or_at_random) {
    players(false, true);
    put32(kShip2 + helper_slot::kX, 0x0123ABCD);
    put32(kShip2 + helper_slot::kY, 0xFEDC0000);
    put16(kSlot + enemy_slot::kTargetUnits + 4, 0x5555);
    call(f_0602B306, kSlot);
    EXPECT_EQ(get32(kSlot + enemy_slot::kTargetShip), kShip2);
    EXPECT_EQ(get16(kSlot + enemy_slot::kTargetUnits), 0x0123u);
    EXPECT_EQ(get16(kSlot + enemy_slot::kTargetUnits + 2), 0xFEDCu);
    EXPECT_EQ(randoms(), 0);

    players(false, false);
    put32(kRandomSeed, 0x1000);
    // Without a ship x takes the first draw and y the second, so the order matters. The low 9 bits
    // less 256 give -256 to 255; low bits of 0, for instance, store 0xFF00.
    const u32 rx = next_random(0x1000), ry = next_random(rx);
    call(f_0602B306, kSlot);
    EXPECT_EQ(get32(kSlot + enemy_slot::kTargetShip), 0u);
    EXPECT_EQ(get16(kSlot + enemy_slot::kTargetUnits), ((rx & 0x1FF) - 256) & 0xFFFF);
    EXPECT_EQ(get16(kSlot + enemy_slot::kTargetUnits + 2), ((ry & 0x1FF) - 256) & 0xFFFF);
    // The third target word keeps its old value on both paths.
    EXPECT_EQ(get16(kSlot + enemy_slot::kTargetUnits + 4), 0x5555u);
    EXPECT_EQ(randoms(), 2);
}

} // namespace
} // namespace kit_test
