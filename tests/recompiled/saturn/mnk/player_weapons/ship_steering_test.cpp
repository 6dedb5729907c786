// The entry climbs' inertial side steering and the ship's position step
// inside its play area.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Drives two movement routines of the ship with hand-made memory and checks the fields they write
// back. The steering cases feed buttons, stick and triggers through the pad record and control
// settings, and read the new sideways velocity. The position cases add velocity and carried
// velocity to x and y and compare the outcome with the limits of the play area. Tables of cases
// run in one fixture, so each case first rewrites the fields that the one before it changed.
constexpr u32 kPads = 0x060F1000;
constexpr i32 kSpeed = 0x100;
constexpr u16 kSlideLeft = 0x0010, kSlideRight = 0x0020;

class SideSteering : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        player(0);
        put32(kPadRecordPointer, kPads);
        // Slide buttons are found through masks in the control settings, so the test chooses its
        // own bits and the routine must read them from there.
        put16(kControlSettings + control::kSlideNegativeMask, kSlideLeft);
        put16(kControlSettings + control::kSlidePositiveMask, kSlideRight);
        put16(kShip + ship_slot::kSpeed, kSpeed);
        put_bytes(kModeByte, {6});
    }
};

TEST_F(SideSteering, accelerates_slides_and_holds_to_the_limit) {
    struct Case {
        const char* name;
        u16 kind, stick, triggers;
        u8 mode;
        u32 buttons;
        u8 ax, t6, t7;
        i32 v, v_after;
    };
    // The limit is 256 times the speed word, here 0x10000. One frame of a held direction adds
    // 0x100, so it takes 256 frames from rest to reach it.
    const i32 limit = kSpeed << 8;
    // The stick adds (ax - 0x80) * speed >> 7: 0x00 gives -256 and 0xFF gives 254. It is added a
    // second time when no slide is active, hence -512 for fully left, but 254 + 256 = 510 with the
    // right slide button. The trigger row sums to -256 + 256 - 128 = -128.
    const Case cases[] = {
        {"nothing held keeps the velocity", 0, 0, 0, 6, 0, 0x80, 0, 0, 0x1234, 0x1234},
        {"beyond the limit is cut back", 0, 0, 0, 6, 0, 0x80, 0, 0, limit + 5, limit},
        {"and toward -x", 0, 0, 0, 6, 0, 0x80, 0, 0, -limit - 5, -limit},
        {"exactly the limit stays", 0, 0, 0, 6, 0, 0x80, 0, 0, limit, limit},
        {"left held", 0, 0, 0, 6, 0x4000, 0x80, 0, 0, 0, -kSpeed},
        {"right held", 0, 0, 0, 6, 0x8000, 0x80, 0, 0, 0, kSpeed},
        {"left and right held", 0, 0, 0, 6, 0xC000, 0x80, 0, 0, 7, 7},
        {"both slide buttons: +speed", 0, 0, 0, 6, kSlideLeft | kSlideRight, 0x80, 0, 0, 0, kSpeed},
        {"slide left", 0, 0, 0, 6, kSlideLeft, 0x80, 0, 0, 0, -kSpeed},
        {"no slide in the demonstration play", 0, 0, 0, 14, kSlideLeft, 0x80, 0, 0, 0, 0},
        {"stick at rest", 1, 1, 0, 6, 0, 0x80, 0, 0, 0, 0},
        {"stick fully left counts twice without a slide", 1, 1, 0, 6, 0, 0x00, 0, 0, 0, -2 * kSpeed},
        {"stick fully right", 1, 1, 0, 6, kSlideRight, 0xFF, 0, 0, 0, (127 * kSpeed >> 7) + kSpeed},
        {"stick twice in the demonstration play", 2, 1, 3, 14, 0, 0x00, 0, 0, 0, -2 * kSpeed},
        {"trigger slide counts the stick once", 1, 1, 3, 6, 0, 0x00, 0x80, 0x40, 0,
         -kSpeed + (0x80 * kSpeed >> 7) - (0x40 * kSpeed >> 7)},
        {"kind 2 steers but never trigger-slides", 2, 1, 3, 6, 0, 0x00, 0xFF, 0, 0, -2 * kSpeed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kPadKindWord, c.kind);
        put16(kControlSettings + control::kStickFunction, c.stick);
        put16(kControlSettings + control::kTriggerFunction, c.triggers);
        put_bytes(kModeByte, {c.mode});
        // Bytes 4 to 7 of the pad record are the stick's x, its centred y and the two triggers;
        // the first trigger pushes toward +x and the second toward -x.
        put_bytes(kPads + 4, {c.ax, 0x80, c.t6, c.t7});
        put32(kShip + ship_slot::kVx, u32(c.v));
        ctx.r[4] = kShip;
        // The button word arrives sign-extended, so right held (0x8000) is passed as 0xFFFF8000
        // and the upper bits must not matter.
        ctx.r[5] = exts16(c.buttons);
        run(f_0601D208);
        EXPECT_EQ(i32(get32(kShip + ship_slot::kVx)), c.v_after);
    }
}

TEST_F(SideSteering, a_speed_word_of_zero_stops_any_drift) {
    // The limit is derived from the speed word, so a speed of 0 gives a limit of 0 and the old
    // velocity 0x300 is cut away at once.
    put16(kShip + ship_slot::kSpeed, 0);
    put32(kShip + ship_slot::kVx, 0x300);
    ctx.r[4] = kShip;
    ctx.r[5] = 0;
    run(f_0601D208);
    EXPECT_EQ(get32(kShip + ship_slot::kVx), 0u);
}

class PositionStep : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // Any non-zero byte counts as present. With both players present the step takes record 0,
        // whatever the camera mode.
        put_bytes(kPlayerPresent, {2, 2});
        // Each record is minimum x, maximum x, minimum y, maximum y in whole units, stored as
        // 16.16 fixed point.
        const i32 record0[4] = {-100, 100, -50, 50}, record1[4] = {0, 10, 0, 10};
        for (u32 k = 0; k < 4; k++) {
            put32(kPlayAreaLimits + 4 * k, u32(record0[k] << 16));
            put32(kPlayAreaLimits + 16 + 4 * k, u32(record1[k] << 16));
        }
        // A non-zero mark in the carried and run-down fields lets a test tell a cleared field from
        // one left alone.
        for (u32 at :
             {ship_slot::kCarriedX, ship_slot::kCarriedY, ship_slot::kRunDownX, ship_slot::kRunDownY})
            put32(kShip + at, 0x111);
    }
    // Note that the default cx replaces the 0x111 mark in the carried x with 0; the carried y
    // keeps its mark.
    void ship(i32 x, i32 y, i32 vx, i32 vy, i32 cx = 0) {
        put32(kShip + ship_slot::kX, u32(x));
        put32(kShip + ship_slot::kY, u32(y));
        put32(kShip + ship_slot::kVx, u32(vx));
        put32(kShip + ship_slot::kVy, u32(vy));
        put32(kShip + ship_slot::kCarriedX, u32(cx));
    }
};

TEST_F(PositionStep, moves_toward_a_bound_and_stops_there) {
    struct Case {
        const char* name;
        i32 x, vx, cx;
        i32 x_after;
        bool x_cleared;
    };
    const i32 max = 100 << 16, min = -100 << 16;
    // The sign of velocity plus carried velocity picks the bound: a positive sum is tested against
    // the maximum, zero or a negative one against the minimum. That is why a ship at rest is
    // pulled up to the minimum but left above the maximum. Landing exactly on a bound is no hit,
    // so nothing is cleared; one step past it (max - 3 + 4) is.
    const Case cases[] = {
        {"inside, no motion", 5, 0, 0, 5, false},
        {"below the minimum, no motion: pulled to it", min - 1, 0, 0, min, true},
        {"above the maximum, no motion: stays", max + 1, 0, 0, max + 1, false},
        {"exactly to the maximum", max - 3, 3, 0, max, false},
        {"exactly to the minimum", min + 3, -3, 0, min, false},
        {"past the maximum", max - 3, 4, 0, max, true},
        {"past the maximum by the carried velocity alone", max - 3, 0, 4, max, true},
        {"below the minimum moving up stays below", min - 10, 4, 0, min - 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again for each case because a bound that was hit has cleared the 0x111 marks.
        SetUp();
        ship(c.x, 0, c.vx, 0, c.cx);
        const u32 carried = get32(kShip + ship_slot::kCarriedX);
        ctx.r[4] = kShip;
        run(f_0601D462);
        EXPECT_EQ(i32(get32(kShip + ship_slot::kX)), c.x_after);
        EXPECT_EQ(get32(kShip + ship_slot::kCarriedX), c.x_cleared ? 0 : carried);
        // In the cases with a carried x of 0, this field is what tells a clear from no clear.
        EXPECT_EQ(get32(kShip + ship_slot::kRunDownX), c.x_cleared ? 0 : 0x111u);
        // The y axis had nothing to do and keeps its carried motion.
        EXPECT_EQ(get32(kShip + ship_slot::kCarriedY), 0x111u);
        EXPECT_EQ(get32(kShip + ship_slot::kRunDownY), 0x111u);
    }
}

TEST_F(PositionStep, one_player_uses_the_camera_modes_record) {
    // Either player missing is enough for the one-player rule, so each presence byte is zeroed in
    // turn.
    for (const u8 present : {0, 1}) {
        SCOPED_TRACE(present);
        SetUp();
        put_bytes(kPlayerPresent + present, {0});
        put32(kCameraMode, 1);
        // y would go from 9 to 11 units. Record 1 stops it at 10, while record 0 with its maximum
        // of 50 would let it pass.
        ship(0, 9 << 16, 0, 2 << 16);
        ctx.r[4] = kShip;
        run(f_0601D462);
        EXPECT_EQ(get32(kShip + ship_slot::kY), 10u << 16);
        EXPECT_EQ(get32(kShip + ship_slot::kCarriedY), 0u);
        EXPECT_EQ(get32(kShip + ship_slot::kCarriedX), 0u); // the x step met no bound
    }
}

TEST_F(PositionStep, the_second_entry_drops_the_carried_velocity_first) {
    // If the carried 40 units were still added, x would end at 42 and y at 37. Both lie inside
    // record 0, so no bound could hide the mistake.
    ship(0, 0, 2 << 16, -3 << 16, 40 << 16);
    put32(kShip + ship_slot::kCarriedY, 40 << 16);
    ctx.r[4] = kShip;
    run(f_0601D484);
    EXPECT_EQ(get32(kShip + ship_slot::kX), 2u << 16);
    EXPECT_EQ(i32(get32(kShip + ship_slot::kY)), -3 << 16);
    for (u32 at : {ship_slot::kCarriedX, ship_slot::kCarriedY, ship_slot::kRunDownX, ship_slot::kRunDownY})
        EXPECT_EQ(get32(kShip + at), 0u);
}

} // namespace
