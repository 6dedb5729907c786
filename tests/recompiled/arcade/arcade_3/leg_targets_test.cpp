// The large object's leg targets: each target from its draws, the ship's
// position limited and clamped, the fallbacks without a player, and always
// the same number of draws.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(230);
constexpr u32 kShip = slot_at(14);
constexpr u32 kNearest = 0x06027C96;
constexpr u32 kSelector = 0x0608DB70;

// Targets are read back as whole-number words at +90 and +92, while positions and accelerations
// are longs. A case that never calls ship_at leaves the nearest-ship search without an answer,
// which the routines take as no player.
class LegTargets : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kNearest>();
        // The filler shows whether a routine writes the accelerations or leaves them to its
        // caller.
        put32(kSlot + 76, 0xDEADBEEF);
        put32(kSlot + 80, 0xDEADBEEF);
    }
    i32 target_x() const { return i16(get16(kSlot + 90)); }
    i32 target_y() const { return i16(get16(kSlot + 92)); }
    // Both coordinates are 16.16 fixed point, so whole pixels must be shifted by 16 first.
    void ship_at(i32 x, i32 y) {
        g_answers[kNearest] = kShip;
        put32(kShip + 52, u32(x));
        put32(kShip + 56, u32(y));
    }
};

// The size of x is 64 plus the low seven bits of the first draw, negative when the draw is odd:
// 0x41 gives -(64 + 65) = -129. The row is -48 minus the second draw mod 48, so 47 gives -95 and
// 48 wraps to -48.
TEST_F(LegTargets, side_target_takes_the_sign_from_the_low_bit_and_the_row_unsigned) {
    struct Case {
        u32 d1, d2;
        i32 x, y;
    } cases[] = {
        {0x41, 0, -129, -48},
        {0x7F, 47, -191, -95},
        {0x00, 48, 64, -48},
        {0xFFFFFF3E, 0xFFFFFFFF, 126, -63}, // draws taken unsigned: mod 48 of -1 is 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d1);
        SetUp();
        g_randoms = {c.d1, c.d2};
        routine(p_arcade_3::f_060E327E, kSlot);
        EXPECT_EQ(target_x(), c.x);
        EXPECT_EQ(target_y(), c.y);
        // The row is also left in r0, sign-extended.
        EXPECT_EQ(i32(ctx.r[0]), c.y);
        EXPECT_EQ(count(kRandom), 2u);
        EXPECT_EQ(get32(kSlot + 76), 0xDEADBEEFu) << "no acceleration";
        TearDown();
    }
}

// x is the first draw mod 384, less 192, and y the low seven bits of the second, less 64.
// Unsigned, 0xFFFFFFFF mod 384 is 255, which gives 63.
TEST_F(LegTargets, box_target_spans_its_box_with_draws_taken_unsigned) {
    struct Case {
        u32 d1, d2;
        i32 x, y;
    } cases[] = {{0, 0, -192, -64}, {383, 0x7F, 191, 63}, {0xFFFFFFFF, 0xFFFFFF80, 63, -64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d1);
        SetUp();
        g_randoms = {c.d1, c.d2};
        routine(p_arcade_3::f_060E32C0, kSlot);
        EXPECT_EQ(target_x(), c.x);
        EXPECT_EQ(target_y(), c.y);
        EXPECT_EQ(count(kRandom), 2u);
    }
}

// The results fit x limited to 160 either way, plus six bits of the first draw, less 32: -300
// becomes -160 + 63 - 32 = -129. They fit y clamped to -64..32, less 64, less the second draw mod
// 48: 100 becomes 32 - 64 - 47 = -79.
TEST_F(LegTargets, ship_target_limits_x_clamps_y_and_sets_both_accelerations) {
    struct Case {
        i32 ship_x, ship_y;
        u32 d1, d2;
        i32 x, y;
    } cases[] = {
        {300 << 16, -200 << 16, 0, 0, 128, -128},
        {i32(0xFED40000), 100 << 16, 0x3F, 47, -129, -79}, // x -300, y 100
        {i32(0xFFFF8000), 0, 32, 0, -1, -64},              // x -0.5 counts as -1
        {10 << 16, -10 << 16, 0xFFFFFFFF, 0xFFFFFFFF, 41, -89},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship_x);
        SetUp();
        ship_at(c.ship_x, c.ship_y);
        // The last two draws set the accelerations. All bits set gives their upper ends, 0xC00 +
        // 0x1FFF and 0x800 + 0xFFF.
        g_randoms = {c.d1, c.d2, 0xFFFFFFFF, 0xFFFFFFFF};
        routine(p_arcade_3::f_060E32F6, kSlot);
        EXPECT_EQ(target_x(), c.x);
        EXPECT_EQ(target_y(), c.y);
        EXPECT_EQ(get32(kSlot + 76), 0x2BFFu);
        EXPECT_EQ(get32(kSlot + 80), 0x17FFu);
        EXPECT_EQ(ctx.r[0], 0x17FFu);
        EXPECT_EQ(count(kRandom), 4u);
        ASSERT_EQ(g_calls[0].at, kNearest);
        EXPECT_EQ(g_calls[0].r4, kSlot);
    }
}

// The box target uses two draws and the accelerations two more, as with a player, so the random
// sequence does not depend on whether a ship was found.
TEST_F(LegTargets, no_player_falls_back_to_the_box_and_still_draws_four_times) {
    g_randoms = {383, 0x7F, 0, 0};
    routine(p_arcade_3::f_060E32F6, kSlot);
    EXPECT_EQ(target_x(), 191);
    EXPECT_EQ(target_y(), 63);
    EXPECT_EQ(get32(kSlot + 76), 0xC00u);
    EXPECT_EQ(get32(kSlot + 80), 0x800u);
    EXPECT_EQ(count(kRandom), 4u);

    for (u32 selector : {0u, 1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(selector);
        SetUp();
        put32(kSelector, selector);
        g_randoms = {0, 95, 0, 0};
        routine(p_arcade_3::f_060E33A0, kSlot);
        EXPECT_EQ(target_x(), -192);
        // Selector 2 fits -48 less the draw mod 48, so 95 gives -48 - 47 = -95. The other
        // selectors fit -64 less the draw mod 96, giving -159.
        EXPECT_EQ(target_y(), selector == 2 ? -95 : -159);
        EXPECT_EQ(get32(kSlot + 76), 0xC00u);
        EXPECT_EQ(count(kRandom), 4u);
    }
}

TEST_F(LegTargets, selector_target_aims_x_at_the_ship_and_ignores_its_y) {
    for (u32 selector : {2u, 0u}) {
        SCOPED_TRACE(selector);
        SetUp();
        put32(kSelector, selector);
        // The ship's y of -200 is a decoy, since the row must come from the selector and the draw.
        // x is limited as above: 160 + 63 - 32 = 191.
        ship_at(300 << 16, -200 << 16);
        g_randoms = {0x3F, 0, 0x1FFF, 0xFFF};
        routine(p_arcade_3::f_060E33A0, kSlot);
        EXPECT_EQ(target_x(), 191);
        EXPECT_EQ(target_y(), selector == 2 ? -48 : -64);
        EXPECT_EQ(get32(kSlot + 76), 0x2BFFu);
        EXPECT_EQ(get32(kSlot + 80), 0x17FFu);
        EXPECT_EQ(count(kRandom), 4u);
    }
}

TEST_F(LegTargets, outside_combat_each_call_polls_once) {
    g_randoms = {0, 0};
    routine(p_arcade_3::f_060E327E, kSlot);
    EXPECT_EQ(ticks(), 3) << "two draws and the remainder";
    ship_at(0, 0);
    routine(p_arcade_3::f_060E32F6, kSlot);
    // The ticks add up over both routines, because the fixture is not set up again between them.
    EXPECT_EQ(ticks(), 3 + 9) << "nearest ship, limit (and its own absolute value), draw, clamp, draw, "
                                 "remainder, two draws";
}

} // namespace
