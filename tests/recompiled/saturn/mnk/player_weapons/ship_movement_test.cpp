// The ship's velocity from the pad: digital and analog schemes, slides, the
// speed adjustments, the dead zone and the pushes back from the edges.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// The tests run the routine that turns buttons, stick and triggers into the ship's x and y
// velocity. The pad kind and two control settings choose between the digital and analog paths;
// slides and pushes back from the edges of the play area are then added to the direction. SetUp
// fills the tables, limits and pad pointer that the routine reads, and each case overwrites the
// pad bytes and the ship's position before it runs. The routine also writes to the pad record, so
// the trigger bytes are checked along with the velocity.
constexpr u32 kPads = 0x060F1000;
constexpr i32 kSpeed = 0x100;
constexpr u32 kOne = 0x10000;
constexpr u16 kSlideLeft = 0x0010, kSlideRight = 0x0020;

class ShipMovement : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        player(0);
        // Both players are present, which selects limits record 0; the test for one player changes
        // this.
        put_bytes(kPlayerPresent, {2, 2});
        put32(kPadRecordPointer, kPads);
        // Record 0: x -100..100, y -80..80; record 2: x 0..10, y 0..10.
        put32(kPlayAreaLimits + 0, u32(-100 << 16));
        put32(kPlayAreaLimits + 4, 100 << 16);
        put32(kPlayAreaLimits + 8, u32(-80 << 16));
        put32(kPlayAreaLimits + 12, 80 << 16);
        // Records are 16 bytes long, so record 2 starts at 32. Its minimums are left at 0.
        put32(kPlayAreaLimits + 32 + 4, 10 << 16);
        put32(kPlayAreaLimits + 32 + 12, 10 << 16);
        put16(kControlSettings + control::kSlideNegativeMask, kSlideLeft);
        put16(kControlSettings + control::kSlidePositiveMask, kSlideRight);
        // Made-up direction tables: entry i of the x table is 100 + i; the
        // y table is the same run 64 entries on.
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, 100 + i);
        // The top four button bits index these tables: 0x8000 gives entry 8. Its angle, 0x10, then
        // reads 100 + 16 = 116 for x.
        put16(kPadDirectionAngles + 2 * 8, 0x10); // toward +x
        put_bytes(kPadDirectionMoving + 8, {1});
        put16(kShip + ship_slot::kSpeed, kSpeed);
    }
    i32 vx() const { return i32(get32(kShip + ship_slot::kVx)); }
    i32 vy() const { return i32(get32(kShip + ship_slot::kVy)); }
};

// The table covers each scheme at rest, in motion, with slides and outside the limits. Outside a
// limit, input that leads further out is dropped and a push of 1.0 leads back, while input that
// leads back in still counts.
TEST_F(ShipMovement, velocity_by_scheme_slides_and_edges) {
    struct Case {
        const char* name;
        u16 kind, stick, triggers;
        u8 mode;
        i32 x, y;
        u32 buttons;
        u8 ax, ay, t6, t7;
        i32 vx, vy;
        u8 t6_after, t7_after;
    };
    // The y value is read 64 entries after x, 164 + 16 = 180, and is subtracted, so at speed 0x100
    // the velocity is 0x7400 in x and -0xB400 in y.
    const i32 dx8 = kSpeed * (100 + 0x10), dy8 = kSpeed * (164 + 0x10);
    // A button slide is worth 64 times the speed, a trigger slide the speed times the trigger byte
    // over 4: 0x80 against 0x40 gives 0x2000 - 0x1000. A stick byte counts as twice its distance
    // from 128, with 2 more on the positive side, so 0xFF gives 256, 0x81 gives 4, 0x7F gives -2
    // and 144 gives 34. Both ends thus reach the full 256.
    const Case cases[] = {
        {"digital at rest", 0, 0, 0, 6, 0, 0, 0, 0x80, 0x80, 0, 0, 0, 0, 0, 0},
        {"digital toward +x by the tables", 0, 0, 0, 6, 0, 0, 0x8000, 0x80, 0x80, 0, 0, dx8, -dy8, 0, 0},
        {"a kind-0 pad with the stick switch stays digital", 0, 1, 0, 6, 0, 0, 0x8000, 0xFF, 0x80, 0, 0, dx8,
         -dy8, 0, 0},
        {"button slide toward -x", 0, 0, 0, 6, 0, 0, kSlideLeft, 0x80, 0x80, 0, 0, -kSpeed * 64, 0, 0, 0},
        {"both slide buttons cancel", 0, 0, 0, 6, 0, 0, kSlideLeft | kSlideRight, 0x80, 0x80, 0, 0, 0, 0, 0,
         0},
        {"no slides in the demonstration play", 0, 0, 0, 14, 0, 0, kSlideRight, 0x80, 0x80, 0, 0, 0, 0, 0, 0},
        {"beyond y min: bits below 12 and -y dropped, pushed +1.0", 0, 0, 0, 6, 0, -81 << 16,
         0x1000 | kSlideRight, 0x80, 0x80, 0, 0, 0, i32(kOne), 0, 0},
        {"beyond y max: pushed -1.0", 0, 0, 0, 6, 0, 81 << 16, 0, 0x80, 0x80, 0, 0, 0, -i32(kOne), 0, 0},
        {"beyond x max: pushed -1.0, +x dropped", 0, 0, 0, 6, 101 << 16, 0, 0x8000, 0x80, 0x80, 0, 0,
         -i32(kOne), 0, 0, 0},
        {"beyond x min: pushed +1.0", 0, 0, 0, 6, -101 << 16, 0, 0, 0x80, 0x80, 0, 0, i32(kOne), 0, 0, 0},
        {"digital trigger slide", 1, 0, 3, 6, 0, 0, 0, 0x80, 0x80, 0x80, 0x40,
         (kSpeed * 0x80 >> 2) - (kSpeed * 0x40 >> 2), 0, 0x80, 0x40},
        {"analog full deflection", 1, 1, 0, 6, 0, 0, 0, 0xFF, 0x00, 0, 0, kSpeed * 256, -kSpeed * 256, 0, 0},
        {"analog small deflections", 1, 1, 0, 6, 0, 0, 0, 0x81, 0x7F, 0, 0, kSpeed * 4, -kSpeed * 2, 0, 0},
        {"analog beyond x max with the trigger slide", 1, 1, 3, 6, 101 << 16, 0, 0, 0xFF, 0x80, 0x50, 0x40,
         -i32(kOne) - (kSpeed * 0x40 >> 2), 0, 0, 0x40},
        {"analog beyond x min clears the -x trigger", 1, 1, 3, 6, -101 << 16, 0, 0, 0x00, 0x80, 0x50, 0x40,
         i32(kOne) + (kSpeed * 0x50 >> 2), 0, 0x50, 0},
        {"analog beyond y max keeps a -y deflection", 1, 1, 0, 6, 0, 81 << 16, 0, 0x80, 0x00, 0, 0, 0,
         -kSpeed * 256 - i32(kOne), 0, 0},
        {"analog slides act in the demonstration play", 1, 1, 0, 14, 0, 0, kSlideRight, 0x80, 0x80, 0, 0,
         kSpeed * 64, 0, 0, 0},
        {"dead zone of kind 2: 113 and 143 give 0", 2, 1, 0, 6, 0, 0, 0, 113, 143, 0, 0, 0, 0, 0, 0},
        {"dead zone of kind 2: 112 gives -32, 144 gives 34", 2, 1, 0, 6, 0, 0, 0, 112, 144, 0, 0,
         -kSpeed * 32, kSpeed * 34, 0, 0},
        {"kind 2 ignores the trigger switch", 2, 1, 3, 6, 0, 0, 0, 0x80, 0x80, 0xFF, 0, 0, 0, 0xFF, 0},
        {"kind 3 with the switch: only pushes", 3, 1, 0, 6, 0, -81 << 16, 0x8000, 0x80, 0x80, 0, 0, 0,
         i32(kOne), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kPadKindWord, c.kind);
        put16(kControlSettings + control::kStickFunction, c.stick);
        put16(kControlSettings + control::kTriggerFunction, c.triggers);
        put_bytes(kModeByte, {c.mode});
        put32(kShip + ship_slot::kX, u32(c.x));
        put32(kShip + ship_slot::kY, u32(c.y));
        // The pad bytes are stick x, stick y, the +x trigger and the -x trigger. They are written
        // anew for each case because the routine clears the trigger that leads out of the area.
        put_bytes(kPads + 4, {c.ax, c.ay, c.t6, c.t7});
        ctx.r[4] = kShip;
        // The buttons are passed as a sign-extended word, so 0x8000 arrives as 0xFFFF8000.
        ctx.r[5] = exts16(c.buttons);
        run(f_0601CC54);
        EXPECT_EQ(vx(), c.vx);
        EXPECT_EQ(vy(), c.vy);
        EXPECT_EQ(get8(kPads + 6), c.t6_after);
        EXPECT_EQ(get8(kPads + 7), c.t7_after);
    }
}

// The boost counts 16 per unit and is held at 32: 40 adds 512, -4 takes away 64. An active pose
// takes 8 per count, held at 20, so a counter of 25 costs 160 and one of 3 costs 24.
TEST_F(ShipMovement, speed_adjustments_apply_to_the_direction_not_the_slides) {
    struct Case {
        const char* name;
        i16 boost, counter;
        u16 flags;
        i32 speed;
    };
    const Case cases[] = {
        {"boost 40 counts as 32", 40, 0, kPoseActive, kSpeed + 512},
        {"a negative boost lowers the speed", -4, 0, 0, kSpeed - 64},
        {"pose slowdown held at 20", 0, 25, kPoseActive, kSpeed - 160},
        {"pose slowdown by the counter", 0, 3, kPoseActive, kSpeed - 24},
        {"no pose, no slowdown", 0, 25, 0, kSpeed},
    };
    put16(kPadKindWord, 1);
    put16(kControlSettings + control::kStickFunction, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put16(kShip + ship_slot::kBoost, u16(c.boost));
        put16(kShip + ship_slot::kCounter, u16(c.counter));
        put16(kShip + ship_slot::kWeaponFlags, c.flags);
        put_bytes(kPads + 4, {0xFF, 0x80, 0, 0});
        ctx.r[4] = kShip;
        ctx.r[5] = kSlideRight;
        run(f_0601CC54);
        // The full stick uses the adjusted speed, while the button slide still uses the plain one.
        EXPECT_EQ(vx(), c.speed * 256 + kSpeed * 64);
    }
}

TEST_F(ShipMovement, one_player_takes_the_camera_modes_limits_record) {
    put_bytes(kPlayerPresent, {0, 2});
    put32(kCameraMode, 2);
    put32(kShip + ship_slot::kX, 11 << 16); // beyond record 2's x max only
    ctx.r[4] = kShip;
    ctx.r[5] = 0;
    run(f_0601CC54);
    EXPECT_EQ(vx(), -i32(kOne));
    // The +1.0 push goes through the doubles and leaves the stack as it was.
    put32(kShip + ship_slot::kX, u32(-1 << 16));
    run(f_0601CC54);
    EXPECT_EQ(vx(), i32(kOne));
    const auto products = calls_to(weapon_entry::kDoubleMultiply);
    // The call list covers both runs, so a single product means that the earlier -1.0 push did not
    // use the double multiply.
    ASSERT_EQ(products.size(), 1u);
    // The first stack long points 20 bytes up: past itself, 4 bytes, and past two doubles of 8
    // bytes each.
    EXPECT_EQ(products[0].stack[0], products[0].sp + 20); // the cell just above the operands
}

} // namespace
