// A ship's sideways speed step and its bounded move, the camera made to
// follow an object and the y distance to the nearer player.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kShip = 0x0607C000;
constexpr u32 kAbs = cal::kAbsolute;

void absolute_behaviour(SH2Context& c) {
    c.r[0] = i32(c.r[4]) < 0 ? 0u - c.r[4] : c.r[4];
}

class ShipMove : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<kAbs>(absolute_behaviour);
    }
    // Bounds entry n: x from -n - 10 to n + 10, y from -n - 20 to n + 20.
    static void fill_bounds() {
        for (u32 n = 0; n < 5; n++) {
            const u32 e = ps::kShipBounds + 16 * n;
            put32(e, fx(-10.0 - n));
            put32(e + 4, fx(10.0 + n));
            put32(e + 8, fx(-20.0 - n));
            put32(e + 12, fx(20.0 + n));
        }
    }
};

TEST_F(ShipMove, speed_step_pushes_by_the_lever_and_limits_on_every_call) {
    struct Case {
        u32 held;
        i32 speed, v, expect;
    };
    const Case cases[] = {
        {0x00, 0x300, 0x12345, 0x12345},     // centred: unchanged
        {0xC0, 0x300, 0x12345, 0x12345},     // both sides: unchanged
        {0x40, 0x300, 0x2FF00, 0x30000},     // right past the limit
        {0x80, 0x300, -0x30000, -0x30000},   // left past the limit
        {0x40, 0x300, 0x2FC00, 0x2FF00},     // right below the limit
        {0x00, 0x300, 0x30000, 0x30000},     // exactly on the limit stays
        {0x00, 0x300, 0x50000, 0x30000},     // over the limit, lever centred
        {0xFF80, 0x100, -0x100, -0x200},     // only the low byte counts
    };
    for (const Case& c : cases) {
        put16(kShip + sl::kSpeed, u32(c.speed));
        put32(kShip + sl::kVelocityX, u32(c.v));
        ctx.r[5] = u32(i32(i16(c.held)));
        call_on(f_0601A878, kShip);
        EXPECT_EQ(i32(get32(kShip + sl::kVelocityX)), c.expect) << c.held << " " << c.v;
    }
    EXPECT_EQ(calls_to(kAbs).size(), std::size(cases));
    EXPECT_EQ(ctx.r[4], u32(-0x200)); // the velocity given to the absolute value
}

TEST_F(ShipMove, bounded_move_tests_one_bound_per_axis) {
    fill_bounds();
    struct Case {
        u8 p1, p2;
        i32 mode;
        double x, vx, ex, y, vy, ey;
        bool x_cleared, y_cleared;
    };
    const Case cases[] = {
        // Both present: entry 0 whatever the mode.
        {1, 1, 3, 9.0, 2.0, 10.0, 0.0, 0.0, 0.0, true, false},
        // One present: the mode's entry (x max 13).
        {0, 1, 3, 9.0, 2.0, 11.0, 0.0, 0.0, 0.0, false, false},
        {1, 0, 2, 0.0, 0.0, 0.0, 21.0, 1.0, 22.0, false, false},
        // A zero step below the minimum pulls to it; above the maximum it stays.
        {1, 1, 0, -12.0, 0.0, -10.0, 25.0, 0.0, 25.0, true, false},
        // A positive step still below the minimum is taken as it is.
        {1, 1, 0, -15.0, 1.0, -14.0, -30.0, 2.0, -28.0, false, false},
        // Landing exactly on a bound clears nothing.
        {1, 1, 0, 9.0, 1.0, 10.0, -19.0, -1.0, -20.0, false, false},
        // The y bound only.
        {1, 1, 0, 0.0, 1.0, 1.0, -19.0, -2.0, -20.0, false, true},
    };
    for (const Case& c : cases) {
        put8(kPresence, c.p1);
        put8(kPresence + 1, c.p2);
        put32(kCameraMode, u32(c.mode));
        put32(kShip + sl::kX, fx(c.x));
        put32(kShip + sl::kY, fx(c.y));
        // The step is velocity plus extra velocity: half of each.
        put32(kShip + sl::kVelocityX, fx(c.vx / 2));
        put32(kShip + ps::slot::kExtraX, fx(c.vx / 2));
        put32(kShip + sl::kVelocityY, fx(c.vy / 2));
        put32(kShip + ps::slot::kExtraY, fx(c.vy / 2));
        put32(kShip + ps::slot::kDecayStepX, 7);
        put32(kShip + ps::slot::kDecayStepY, 9);
        call_on(f_0601A9B2, kShip);
        EXPECT_EQ(get32(kShip + sl::kX), fx(c.ex)) << c.x;
        EXPECT_EQ(get32(kShip + sl::kY), fx(c.ey)) << c.y;
        EXPECT_EQ(get32(kShip + ps::slot::kExtraX), c.x_cleared ? 0u : fx(c.vx / 2)) << c.x;
        EXPECT_EQ(get32(kShip + ps::slot::kDecayStepX), c.x_cleared ? 0u : 7u) << c.x;
        EXPECT_EQ(get32(kShip + ps::slot::kExtraY), c.y_cleared ? 0u : fx(c.vy / 2)) << c.y;
        EXPECT_EQ(get32(kShip + ps::slot::kDecayStepY), c.y_cleared ? 0u : 9u) << c.y;
        EXPECT_EQ(get32(kShip + sl::kVelocityX), fx(c.vx / 2)); // never written
    }
}

TEST_F(ShipMove, second_entry_cancels_the_extra_velocity_and_moves_by_the_velocity) {
    fill_bounds();
    put8(kPresence, 1);
    put8(kPresence + 1, 1);
    put32(kShip + sl::kX, fx(1.0));
    put32(kShip + sl::kY, fx(2.0));
    put32(kShip + sl::kVelocityX, fx(0.5));
    put32(kShip + sl::kVelocityY, fx(-0.25));
    for (u32 o : {ps::slot::kExtraX, ps::slot::kExtraY, ps::slot::kDecayStepX, ps::slot::kDecayStepY})
        put32(kShip + o, fx(3.0));
    call_on(f_0601A9D4, kShip);
    EXPECT_EQ(get32(kShip + sl::kX), fx(1.5));
    EXPECT_EQ(get32(kShip + sl::kY), fx(1.75));
    for (u32 o : {ps::slot::kExtraX, ps::slot::kExtraY, ps::slot::kDecayStepX, ps::slot::kDecayStepY})
        EXPECT_EQ(get32(kShip + o), 0u) << o;
    // The step words below the stack top are overwritten by the saves.
    EXPECT_EQ(get32(ctx.r[15] - 4), ctx.r[14]);
    EXPECT_EQ(get32(ctx.r[15] - 8), ctx.r[13]);
}

TEST_F(ShipMove, camera_follows_an_object_by_stage) {
    const u32 camera = slot_at(3), other = slot_at(5), target = slot_at(220);
    put8(camera, 13);
    put8(other, 13);
    put8(target, 0x42);
    struct Case {
        u32 stage, mode;
    };
    for (const Case& c : {Case{2, 4}, Case{4, 3}, Case{5, 3}, Case{1, 3}, Case{7, 3}}) {
        put32(kCurrentStage, c.stage);
        put32(kCameraMode, 0);
        call_on(f_0601AEF0, target);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(get32(kCameraMode), c.mode) << c.stage;
        EXPECT_EQ(get32(camera + 8), target); // the lower of two cameras
        EXPECT_EQ(get8(camera + 0x99), 0x42u);
        EXPECT_EQ(get32(other + 8), 0u);
    }
    // No object, or no camera: -1 and nothing written.
    put32(kCameraMode, 1);
    call_on(f_0601AEF0, 0);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get32(camera + 8), target);
    put8(camera, 0);
    put8(other, 0);
    call_on(f_0601AEF0, target);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get32(kCameraMode), 1u);
}

TEST_F(ShipMove, nearest_player_y_distance) {
    const u32 object = slot_at(220);
    struct Case {
        u8 p1, p2;
        u32 y, y1, y2, expect;
        size_t abs_calls;
    };
    const Case cases[] = {
        {0, 0, fx(10.0), fx(4.0), fx(13.0), 0xFFFFFFFF, 0},
        {0, 1, fx(10.0), fx(10.0), fx(13.0), fx(3.0), 1},
        {1, 1, fx(10.0), fx(4.0), fx(13.0), fx(3.0), 2},
        {1, 1, fx(10.0), fx(10.0), fx(13.0), 0, 2},
        {1, 1, fx(10.0), fx(7.0), fx(13.0), fx(3.0), 2}, // equal: the first's
        // A difference of -2^31 comes back negative and counts as none.
        {1, 1, 0, 0x80000000, fx(1.0), fx(1.0), 2},
        {1, 0, 0, 0x80000000, 0, 0x80000000, 1},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(kPresence, c.p1);
        put8(kPresence + 1, c.p2);
        put32(object + sl::kY, c.y);
        put32(kPlayerPositions + 4, c.y1);
        put32(kPlayerPositions + 16, c.y2);
        call_on(f_0601B008, object);
        EXPECT_EQ(ctx.r[0], c.expect) << int(c.p1) << int(c.p2) << " " << c.y1;
        EXPECT_EQ(calls_to(kAbs).size(), c.abs_calls);
    }
}

} // namespace
} // namespace stv_test
