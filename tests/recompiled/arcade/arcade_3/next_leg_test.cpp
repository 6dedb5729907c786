// The large object's next leg: the mode's row (target routine, speed limit,
// timer, accelerations), five draws on every path, and mode 1's target beside
// the nearest ship by the whole longs' signs and the integer words' values.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(230);
constexpr u32 kShip = slot_at(14);
constexpr u32 kNearest = 0x06027C96;
constexpr u32 kNear = 0x060E32F6, kBeside = 0x060E3448, kSelector = 0x060E33A0, kSide = 0x060E327E,
              kBox = 0x060E32C0;

// Only the nearest-ship search is replaced here, so the target routines run for real and use up
// draws unless a case records them as well.
class NextLeg : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kNearest>();
        put32(kSlot + 76, 0xDEADBEEF);
        put32(kSlot + 80, 0xDEADBEEF);
    }
    i32 word(u32 at) const { return i16(get16(kSlot + at)); }
    void ship_at(u32 x, u32 y) {
        g_answers[kNearest] = kShip;
        put32(kShip + 52, x);
        put32(kShip + 56, y);
    }
};

// Modes 0, 1, 2, 98 and 99 have rows of their own. The neighbours 3, 97 and 100 and the extreme
// 0xFFFF all get the default row, which guards the edges of the mode comparison.
TEST_F(NextLeg, mode_picks_target_routine_limit_timer_and_accelerations) {
    struct Case {
        u16 mode;
        u32 target, limit;
        i32 timer_low; // with a timer draw of 0; a draw of -1 adds 15 (mod 50) or 15 (mod 60)
        u32 accel_x, accel_y;
    } cases[] = {
        {0, kNear, 0x140, 90, 0, 0},
        {1, kBeside, 0xC0, 100, 0, 0},
        {2, kSelector, 0xC0, 100, 0, 0},
        {98, kSide, 0x280, 30, 0x3000, 0x2000},
        {99, kBox, 0x180, 120, 0x2000, 0x1800},
        {3, kNear, 0x40, 160, 0, 0},
        {0xFFFF, kNear, 0x40, 160, 0, 0},
        {97, kNear, 0x40, 160, 0, 0},
        {100, kNear, 0x40, 160, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetUp();
        // With the target routines recorded, their draws disappear and the timer's draw becomes
        // the first one.
        record<kNear, kBeside, kSelector, kSide, kBox>();
        put16(kSlot + 114, c.mode);
        g_randoms = {49, 0xFFF, 0x1FFF};
        routine(p_arcade_3::f_060E3542, kSlot);
        ASSERT_FALSE(g_calls.empty());
        // The target routine has to run before the timer is drawn, or the draws would be handed
        // out in another order.
        EXPECT_EQ(g_calls[0].at, c.target);
        EXPECT_EQ(g_calls[0].r4, kSlot);
        EXPECT_EQ(get16(kSlot + 88), c.limit);
        EXPECT_EQ(word(120), c.timer_low + 49);
        EXPECT_EQ(get16(kSlot + 114), c.mode) << "the mode is only read";
        // A zero acceleration in the table marks a mode whose target routine sets both
        // accelerations itself.
        if (c.accel_x) {
            EXPECT_EQ(get32(kSlot + 76), c.accel_x + 0xFFF);
            // The draw was 0x1FFF but adds 0xFFF, so just its low 12 bits count.
            EXPECT_EQ(get32(kSlot + 80), c.accel_y + 0xFFF);
            EXPECT_EQ(count(kRandom), 3u);
        } else {
            EXPECT_EQ(get32(kSlot + 76), 0xDEADBEEFu) << "left to the target routine";
            EXPECT_EQ(count(kRandom), 1u);
        }
    }
}

// Modes 98 and 99 spend two draws on the target, one on the timer and two on the accelerations.
// The others spend four in the target routine and one on the timer. Mode 7 stands for the default
// row.
TEST_F(NextLeg, every_leg_draws_five_times_with_or_without_a_player) {
    for (u16 mode : {0, 1, 2, 98, 99, 7}) {
        for (bool player : {false, true}) {
            SCOPED_TRACE(testing::Message() << mode << " " << player);
            SetUp();
            if (player) ship_at(0x00100000, 0xFFF00000);
            put16(kSlot + 114, mode);
            routine(p_arcade_3::f_060E3542, kSlot);
            EXPECT_EQ(count(kRandom), 5u);
            EXPECT_NE(get32(kSlot + 76), 0xDEADBEEFu);
            EXPECT_NE(get32(kSlot + 80), 0xDEADBEEFu);
        }
    }
}

TEST_F(NextLeg, wide_mode_accelerations_come_from_the_fourth_and_fifth_draws) {
    put16(kSlot + 114, 98);
    // The first two draws make the target (64, -48), the third leaves the timer at its minimum of
    // 30, and the last two give 0x3000 + 0xFFF and 0x2000 + 0x800.
    g_randoms = {0, 0, 0, 0xFFF, 0x800};
    routine(p_arcade_3::f_060E3542, kSlot);
    EXPECT_EQ(word(90), 64);
    EXPECT_EQ(word(92), -48);
    EXPECT_EQ(word(120), 30);
    EXPECT_EQ(get32(kSlot + 76), 0x3FFFu);
    EXPECT_EQ(get32(kSlot + 80), 0x2800u);
}

// For negative y, a positive x aims 48 to the left of the ship and any other x 48 to its right
// plus the draw: 0 + 48 + 95 = 143. The row is y, at least -96, less 128 plus the draw: -1 - 128 +
// 47 = -82. For other y, x is the limited ship x less 64 plus the draw, 192 - 64 + 95 = 223, and
// the row is y less 128 less the draw, 16 - 128 - 63 = -175.
TEST_F(NextLeg, beside_ship_target_follows_the_ships_quarter) {
    struct Case {
        u32 x, y;
        u32 d1, d2;
        i32 target_x, target_y;
    } cases[] = {
        {0x00004000, 0xFFFF8000, 0, 0, -48, -129}, // x 0.25 counts positive, y -0.5 negative (yi -1)
        {0, 0xFFFF8000, 95, 47, 143, -82},         // x exactly 0 is not positive: toward x = 0 from the left
        {0x00640000, 0xFF380000, 0, 0, 52, -224},  // yi -200: the row floor -96
        {0x00050000, 0, 0, 0, -59, -128},          // y exactly 0: the rule for y not negative
        {0x012C0000, 0x00100000, 95, 63, 223, -175}, // xi 300 limited to 192
        {0xFED40000, 0x00100000, 0, 0, -256, -112},  // xi -300 limited to -192
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x << " " << c.y);
        SetUp();
        ship_at(c.x, c.y);
        g_randoms = {c.d1, c.d2, 0xFFF, 0};
        routine(p_arcade_3::f_060E3448, kSlot);
        EXPECT_EQ(word(90), c.target_x);
        EXPECT_EQ(word(92), c.target_y);
        EXPECT_EQ(get32(kSlot + 76), 0x1FFFu);
        EXPECT_EQ(get32(kSlot + 80), 0x1400u);
        // The y acceleration, written last, is also left in r0.
        EXPECT_EQ(ctx.r[0], 0x1400u);
        EXPECT_EQ(count(kRandom), 4u);
    }
}

// The fallback shares the box target but not the accelerations of the other routines: the bases
// here are 0x1000 and 0x1400, so a draw of 0xFFF gives 0x23FF for y.
TEST_F(NextLeg, beside_ship_without_a_player_takes_the_box_and_its_own_accelerations) {
    g_randoms = {383, 0x7F, 0, 0xFFF};
    routine(p_arcade_3::f_060E3448, kSlot);
    EXPECT_EQ(word(90), 191);
    EXPECT_EQ(word(92), 63);
    EXPECT_EQ(get32(kSlot + 76), 0x1000u);
    EXPECT_EQ(get32(kSlot + 80), 0x23FFu);
    EXPECT_EQ(count(kRandom), 4u);
}

} // namespace
