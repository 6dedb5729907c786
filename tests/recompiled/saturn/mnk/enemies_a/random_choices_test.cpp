// The random range and the two ship choosers.
#include "tests/recompiled/saturn/mnk/enemies_a/kit_fixture.h"

namespace kit_test {
namespace {

class ChoiceTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // The object stands at (10, 20, 30); the player positions below are best read as offsets
        // from it.
        put_vec(kSlot + helper_slot::kX, fx(10), fx(20), fx(30));
    }
};

// The result is lo + r % (hi - lo), all unsigned: for -5 to 5 a draw of 13 gives -5 + 3 = -2. An
// empty range still returns lo, with error 0x44E set. With the limits reversed the span is nearly
// 2^32, so the result can lie above both.
TEST_F(ChoiceTest, random_range_is_half_open_and_unsigned) {
    struct Case {
        u32 lo, hi, r;
        u32 result, error;
    } const cases[] = {
        {0, 10, 12345, 5, 0},         {0, 10, 9, 9, 0},
        {u32(-5), 5, 13, u32(-2), 0}, {7, 7, 99, 7, 0x44E}, // empty: the remainder divides by 0
        {10, 5, 20, 30, 0},                                 // the span wraps to 2^32 - 5
        {0, 10, 0xFFFFFFFF, 5, 0},                          // the draw counts unsigned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " " << c.hi << " " << c.r);
        SetUp();
        // Seeds the generator so that its next draw is exactly r. The draw is also the new seed,
        // hence the last check of the loop.
        put32(kRandomSeed, seed_before(c.r));
        mark_saved();
        EXPECT_EQ(call(f_0602AF8E, c.lo, c.hi), c.result);
        expect_saved();
        EXPECT_EQ(get32(kRuntimeError), c.error);
        EXPECT_EQ(get32(kRandomSeed), c.r);
    }
}

// Differences are player minus object, rounded down to whole units before they are compared. An
// offset of 0.5 counts as 0, so that case is a tie and goes to player 1, while -0.5 becomes -1 and
// loses to player 2 standing on the object.
TEST_F(ChoiceTest, nearest_ship_in_play) {
    struct Case {
        const char* name;
        bool p1, p2;
        std::array<u32, 3> at1, at2;
        u32 ship;
    } const cases[] = {
        {"nobody", false, false, {0, 0, 0}, {0, 0, 0}, 0},
        {"only player 2, however far", false, true, {fx(10), fx(20), fx(30)}, {fx(900), 0, 0}, kShip2},
        {"a tie goes to player 1", true, true, {fx(13), fx(20), fx(30)}, {fx(7), fx(20), fx(30)}, kShip1},
        {"player 2 strictly nearer", true, true, {fx(14), fx(20), fx(30)}, {fx(7), fx(20), fx(30)}, kShip2},
        // Half a unit beyond on every axis is 0 whole units away.
        {"whole units: half a unit is 0",
         true,
         true,
         {fx(10.5), fx(20.5), fx(30.5)},
         {fx(10), fx(20), fx(30)},
         kShip1},
        // Half a unit short on one axis already counts as a whole unit.
        {"whole units: minus half is 1",
         true,
         true,
         {fx(9.5), fx(20), fx(30)},
         {fx(10), fx(20), fx(30)},
         kShip2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        players(c.p1, c.p2);
        player_at(0, c.at1[0], c.at1[1], c.at1[2]);
        player_at(1, c.at2[0], c.at2[1], c.at2[2]);
        mark_saved();
        EXPECT_EQ(call(f_0602AFB6, kSlot), c.ship);
        expect_saved();
    }
}

// With one ship or none the answer needs no random number, so the sequence that other code draws
// from does not advance.
TEST_F(ChoiceTest, any_ship_in_play_draws_only_when_both_are) {
    struct Case {
        bool p1, p2;
        u32 ship;
        int draws;
    } const cases[] = {{false, false, 0, 0}, {true, false, kShip1, 0}, {false, true, kShip2, 0}};
    for (const Case& c : cases) {
        SetUp();
        players(c.p1, c.p2);
        EXPECT_EQ(call(f_0602B05A, 0x12345678), c.ship);
        EXPECT_EQ(randoms(), c.draws);
    }
    players(true, true);
    put32(kRandomSeed, 0x1000);
    const u32 first = call(f_0602B05A, 0);
    // With both ships in play bit 0 of the draw decides: set means ship 2.
    EXPECT_EQ(first, (next_random(0x1000) & 1) ? kShip2 : kShip1);
    EXPECT_NE(call(f_0602B05A, 0), first); // bit 0 of the draws alternates
}

} // namespace
} // namespace kit_test
