// Steering of the controller's shots: the homing shot's age phases (launch,
// sliding aim, lead, fading lead, pursuit) with their aims, distances and
// speeds, the lock-on shot's launch leg and arrival, and the missile's three
// speed bands. The distance and ratio routines run for real.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Steers a shot for one frame at a chosen age and checks the aim point, the returned distance and
// the speed it asks for. steer() sets the age, runs one of three routines (f_0601F91C homing,
// f_0601FCDA lock-on, f_0601FE3A missile) and leaves the recorded calls for toward() and aim() to
// read. The velocity and step routines are recorded without computing anything, so positions stay
// put and each call's expected numbers depend on the inputs alone. All quantities are 16.16 fixed
// point unless shown as whole numbers.
constexpr u32 kShot = 0x0607DEF8 + 192 * 120;
constexpr u32 kTarget = 0x0607DEF8 + 192 * 220;
constexpr u32 kUnit = 0x10000;

u32 fdiv(u32 a, u32 b) {
    return u32(i64(i32(a)) * 65536 / i64(i32(b)));
}
// Keeps the middle 32 bits of the 64-bit product, which rounds downward for negative results too.
u32 fmul(u32 a, u32 b) {
    return u32(u64(i64(i32(a)) * i64(i32(b))) >> 16);
}

class HomingSteering : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        // Moves the vector at r4 toward the one at r5 by the fraction in r6, component by
        // component. It has to work for real, since the distance and the aim are measured from the
        // moved point.
        stub<weapon_entry::kMoveToward>([](SH2Context& c) {
            for (u32 k = 0; k < 12; k += 4)
                put32(c.r[4] + k, get32(c.r[4] + k) + fmul(get32(c.r[5] + k) - get32(c.r[4] + k), c.r[6]));
        });
        stub<weapon_entry::kVelocityToward>();
        stub<weapon_entry::kStepToward>();
        object(kShot, 1, 0, 0, 0);
        object(kTarget, 9, 0, 0, 0);
    }
    void target_at(i32 x, i32 y = 0) {
        put32(kTarget + slot::kPosition, u32(x * i32(kUnit)));
        put32(kTarget + slot::kPosition + 4, u32(y * i32(kUnit)));
    }
    void launch_at(i32 x) { put32(kShot + slot::kLaunchPoint, u32(x * i32(kUnit))); }
    void target_velocity(u32 x, u32 y, u32 z) {
        put32(kTarget + slot::kVelocity, x);
        put32(kTarget + slot::kVelocity + 4, y);
        put32(kTarget + slot::kVelocity + 8, z);
    }
    u32 steer(SH2Fn fn, u16 age) {
        g_calls.clear();
        put16(kShot + slot::kAge, age);
        ctx.r[4] = kShot;
        ctx.r[5] = kTarget;
        run(fn);
        return ctx.r[0];
    }
    // The aim point and speed handed to the velocity routine.
    Call toward() const {
        const auto c = calls_to(weapon_entry::kVelocityToward);
        EXPECT_EQ(c.size(), 1u);
        return c.empty() ? Call{} : c[0];
    }
    // Reads the vector after the run, which works because the recorded velocity routine does not
    // write its output over it.
    std::vector<u32> aim(const Call& c) const { return {get32(c.r5), get32(c.r5 + 4), get32(c.r5 + 8)}; }
};

TEST_F(HomingSteering, homing_launch_phase_aims_at_the_launch_point) {
    launch_at(100);
    target_at(500);
    EXPECT_EQ(steer(f_0601F91C, 0), 100u);
    EXPECT_EQ(get16(kShot + slot::kAge), 1u);
    const Call t = toward();
    EXPECT_EQ(t.r4, kShot + slot::kPosition);
    // The launch phase divides the whole distance, not the fixed-point one: 100 / 10 = 10 lands in
    // the fraction as 0x0000A.
    EXPECT_EQ(t.r6, 0x6000Au) << "6.0 plus 100 div 10 as a fraction";
    EXPECT_EQ(t.r7, t.r5) << "the aim vector becomes the desired velocity";
    EXPECT_EQ(aim(t), (std::vector<u32>{100 * kUnit, 0, 0}));
    const auto s = calls_to(weapon_entry::kStepToward);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].r4, kShot + slot::kVelocity);
    EXPECT_EQ(s[0].r5, t.r5);
    EXPECT_EQ(s[0].r6, kShot + slot::kVelocity);
    EXPECT_EQ(s[0].r7, 0x40000u);
}

TEST_F(HomingSteering, homing_sliding_aim_moves_toward_the_target_by_age) {
    launch_at(0);
    target_at(300);
    target_velocity(0x30000, u32(-0x50000), 0x10000);
    struct Case {
        u16 old;
        u32 fraction;
    } cases[] = {{1, 4369}, {28, 63351}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old);
        const u32 d = steer(f_0601F91C, c.old);
        const auto m = calls_to(weapon_entry::kMoveToward);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].r6, c.fraction);
        const u32 moved = fmul(300 * kUnit, c.fraction);
        EXPECT_EQ(d, moved >> 16);
        // The lead time is (distance - 16) / 2 with the distance held between 16 and 127. At 4369
        // the moved point is at whole distance 19, so the lead is 1.5; x velocity 3.0 counts as
        // 2.0 and adds 3.0, while y at -5.0 adds -7.5.
        const u32 n = d <= 16 ? 16 : d >= 127 ? 127 : d;
        const u32 lead = fdiv((n << 16) - 0x100000, 0x20000);
        const Call t = toward();
        EXPECT_EQ(aim(t), (std::vector<u32>{moved + fmul(0x20000, lead), fmul(u32(-0x50000), lead),
                                            fmul(0x10000, lead)}))
            << "x capped at 2.0, y not held at -2.0";
        // The speed is 6.0 plus a tenth of the distance, with distances under 32 counted as 32.
        const u32 m32 = d < 32 ? 32 : d;
        EXPECT_EQ(t.r6, 0x60000 + fdiv(m32 << 16, 0xA0000));
    }
}

TEST_F(HomingSteering, homing_lead_and_fading_lead_measure_to_the_target) {
    target_velocity(0x10000, 0, 0);
    struct Case {
        const char* name;
        u16 old;
        i32 distance;
        u32 lead;
    } cases[] = {
        {"lead from 30", 29, 50, fdiv((50u << 16) - 0x100000, 0x20000)},
        {"lead at 16 or less is none", 40, 10, 0},
        {"lead held at 96", 60, 200, 40 * kUnit},
        {"fading at 90 is half", 89, 96, fmul(80 * kUnit, 0x8000)},
        {"fading at 120", 119, 96, fmul(80 * kUnit, 0x4000)},
        {"fading at 149", 148, 96, fmul(80 * kUnit, 0x222)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target_at(c.distance);
        EXPECT_EQ(steer(f_0601F91C, c.old), u32(c.distance));
        EXPECT_TRUE(calls_to(weapon_entry::kMoveToward).empty());
        EXPECT_EQ(aim(toward())[0], u32(c.distance) * kUnit + fmul(0x10000, c.lead));
    }
}

TEST_F(HomingSteering, homing_pursuit_returns_the_distance_routines_address) {
    target_at(40, 7);
    target_velocity(0x10000, 0x10000, 0);
    // Old age 149 becomes 150, where the lead ends: the target's velocity is set but the aim is
    // its bare position.
    EXPECT_EQ(steer(f_0601F91C, 149), 0x060044B6u);
    const Call t = toward();
    EXPECT_EQ(aim(t), (std::vector<u32>{40 * kUnit, 7 * kUnit, 0}));
    // 17590 is 0x44B6, the low half of the returned value, and 6.0 + 17590 / 10 is 1765.0.
    EXPECT_EQ(t.r6, 0x60000 + fdiv(17590u << 16, 0xA0000)) << "1765.0";
    EXPECT_EQ(t.r6 >> 16, 1765u);
    // Short distances take the least speed.
    target_at(20);
    steer(f_0601F91C, 50);
    EXPECT_EQ(toward().r6, 0x93333u);
}

TEST_F(HomingSteering, lock_on_shot_flies_to_its_launch_point_first) {
    struct Case {
        const char* name;
        u16 old;
        i32 launch, target;
        u32 result;
        u16 age_after;
        u32 speed;
    } cases[] = {
        {"age 29 aims at the launch point", 29, 50, 300, 50, 30, 0x60000 + fdiv(50u << 16, 0xA0000)},
        {"age 30 aims at the target", 30, 50, 300, 127 + 173, 31, 0x12B333},
        {"arrival adds 30", 5, 15, 300, 15, 36, 0x79999},
        {"exactly 16 is no arrival", 5, 16, 300, 16, 6, 0x79999},
        {"20 units", 0, 20, 300, 20, 1, 0x80000},
        {"100 units", 0, 100, 300, 100, 1, 0x100000},
        {"32767 still pursues and wraps", 32767, 50, 300, 300, 0x8000, 0x12B333},
        {"after the wrap the launch leg again", 0x8000, 50, 300, 50, 0x8001,
         0x60000 + fdiv(50u << 16, 0xA0000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch_at(c.launch);
        target_at(c.target);
        EXPECT_EQ(steer(f_0601FCDA, c.old), c.result);
        EXPECT_EQ(get16(kShot + slot::kAge), c.age_after);
        const Call t = toward();
        EXPECT_EQ(t.r5,
                  c.old < 30 || c.old >= 0x8000 ? kShot + slot::kLaunchPoint : kTarget + slot::kPosition);
        EXPECT_EQ(t.r6, c.speed);
        EXPECT_EQ(t.r7, kStack - 20 - 16 + 4) << "the locals' desired velocity";
        const auto s = calls_to(weapon_entry::kStepToward);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].r5, t.r7);
        EXPECT_EQ(s[0].r7, 0x80000u);
    }
}

TEST_F(HomingSteering, missile_speed_by_distance_band) {
    struct Case {
        i32 distance;
        u32 speed;
    } cases[] = {
        {3, 0xA9998},
        {16, 0xA9998},
        {64, 0xCFFFF},
        {127, 0x102665},
        {128, 0xFCCCC},
        {192, 0x96666},
        {193, 0x96666 + fdiv(1u << 16, 0xA0000)},
        {256, 0xFCCCC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        target_at(c.distance);
        EXPECT_EQ(steer(f_0601FE3A, 0), u32(c.distance));
        const Call t = toward();
        EXPECT_EQ(t.r4, kShot + slot::kPosition);
        EXPECT_EQ(t.r5, kTarget + slot::kPosition);
        EXPECT_EQ(t.r6, c.speed);
        EXPECT_EQ(t.r7, kShot + slot::kVelocity);
        EXPECT_TRUE(calls_to(weapon_entry::kStepToward).empty());
    }
    // The distance is about 42426, past 32767, so shifted into 16.16 it turns negative and the
    // resulting speed is negative as well.
    target_at(30000, 30000);
    const u32 d = steer(f_0601FE3A, 0);
    EXPECT_GE(d, 32768u);
    EXPECT_EQ(toward().r6, 0x9CCCC + fdiv(d << 16, 0x140000)) << "a negative M takes the first band";
    EXPECT_LT(i32(toward().r6), 0);
}

} // namespace
