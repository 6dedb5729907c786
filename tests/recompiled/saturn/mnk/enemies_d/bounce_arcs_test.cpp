// Launch speeds for a height and leaps under gravity to their touch-down.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

class BounceTest : public KitTest {
  protected:
    // Leaps from the floor with the launch speed for the height: the calls
    // up to the touch-down and the greatest height on the way.
    std::pair<int, u32> leap(u32 height) {
        const u32 speed = kWord, at = kWord + 4;
        put32(speed, call(f_06044816, height));
        put32(at, 0);
        u32 top = 0;
        for (int n = 1; n < 1000; n++) {
            const u32 landed = call(f_06044868, speed, at);
            top = std::max(top, get32(at));
            if (landed == 1) return {n, top};
            EXPECT_EQ(landed, 0u);
        }
        return {0, top};
    }
};

TEST_F(BounceTest, launch_speeds_for_heights) {
    struct Case {
        double height, speed;
    } const cases[] = {{0, 0}, {1, 0.70}, {8, 1.98}, {16, 2.80}, {64, 5.60}, {-64, 5.60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        mark_saved();
        const u32 v = call(f_06044816, fx(c.height));
        expect_saved();
        EXPECT_NEAR(i32(v) / 65536.0, c.speed, 0.01);
        // The fixed-point steps truncate: never above the exact speed.
        const double exact = std::sqrt(2 * (kLeapGravity / 65536.0) * std::abs(c.height));
        EXPECT_LE(i32(v) / 65536.0, exact + 1e-9);
    }
    calls().clear();
    call(f_06044816, fx(-1));
    EXPECT_EQ(count(helper_callee::kFixedMultiply), 3);
    EXPECT_EQ(count(helper_callee::kFixedDivide), 1);
    EXPECT_EQ(count(helper_callee::kFixedRoot), 1);
}

TEST_F(BounceTest, leaps_touch_down_on_the_frame_the_game_expects) {
    const auto [calls16, top16] = leap(fx(16));
    EXPECT_EQ(calls16, 24);
    EXPECT_NEAR(i32(top16) / 65536.0, 17.43, 0.01);
    EXPECT_EQ(get32(kWord), 0u);
    EXPECT_EQ(get32(kWord + 4), 0u);
    const auto [calls64, top64] = leap(fx(64));
    EXPECT_EQ(calls64, 47);
    EXPECT_NEAR(i32(top64) / 65536.0, 66.8, 0.05);
}

TEST_F(BounceTest, one_frame_of_a_leap) {
    struct Case {
        u32 speed, height;
        u32 result, speed_after, height_after;
    } const cases[] = {
        {0, 0, 1, 0, 0},
        {u32(-fx(1)), fx(1), 1, 0, 0},                        // exactly onto the floor
        {u32(-fx(1)), fx(1) + 1, 0, u32(-fx(1)) - 0x3EB8, 1}, // one raw unit above it
        {u32(-fx(3)), fx(100), 0, u32(-fx(3)) - 0x3EB8, fx(97)},
        {fx(2), u32(-fx(5)), 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.speed << " " << c.height);
        put32(kWord, c.speed);
        put32(kWord + 4, c.height);
        EXPECT_EQ(call(f_06044868, kWord, kWord + 4), c.result);
        EXPECT_EQ(get32(kWord), c.speed_after);
        EXPECT_EQ(get32(kWord + 4), c.height_after);
    }
}

} // namespace
} // namespace kit_d_test
