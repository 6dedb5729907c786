// Contact push: the weight-shared extra velocities, the bounce of the first
// object, the weight's class and floor, and the steps the pushes fade by.
#include "tests/recompiled/saturn/mnk/enemy_common/contact_fixture.h"

namespace contact_test {
namespace {
using namespace helper_slot;

constexpr u32 kA = kObject;
constexpr u32 kB = kOwnerA;

// Direction factors: x entry i is i + 1, so the y table (a quarter turn on)
// gives i + 65.
i32 factor_x(u32 d) {
    return i32(d & 0xFF) + 1;
}
i32 factor_y(u32 d) {
    return i32(d & 0xFF) + 65;
}
struct Vec {
    u32 x, y;
};
Vec along(u32 length, u32 d) {
    const i32 l = i32(length) >> 8;
    return {u32(l * factor_x(d)), 0u - u32(l * factor_y(d))};
}
// The speed the program measures: the 16.16 root of the middle of x^2 + y^2.
u32 speed_of(double vx, double vy) {
    const i64 x = i32(fx(vx)), y = i32(fx(vy));
    return fixed_root(u32(u64(x * x + y * y) >> 16));
}
u32 step_of(u32 component, u32 klass) {
    const u32 q = u32(i32(component) / i32(klass));
    const u32 m = i32(q) > 0 ? q : 0 - q;
    return m == 0 ? 1 : m;
}

class PushTest : public ContactTest {
  protected:
    void SetUp() override {
        ContactTest::SetUp();
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, i + 1);
        for (u32 k = 0; k < 64; k++)
            put32(kPushSpeedFloors + 4 * k, fx(0.25) * (k + 1));
    }
    void object(u32 s, double x, double y, double vx, double vy, u32 weight) {
        put_vec(s + kX, fx(x), fx(y), 0);
        put_vec(s + kVelocityX, fx(vx), fx(vy), 0);
        put16(s + hit_slot::kWeight, weight);
        put_vec(s + kExtraX, 0xDDDD0000, 0xDDDD0000, 0xEEEE0000);
        put_vec(s + kExtraStepX, 0xDDDD, 0xDDDD, 0xEEEE);
    }
    void expect_push(u32 s, Vec v, u32 klass) {
        EXPECT_EQ(get32(s + kExtraX), v.x);
        EXPECT_EQ(get32(s + kExtraY), v.y);
        EXPECT_EQ(get32(s + kExtraStepX), step_of(v.x, klass));
        EXPECT_EQ(get32(s + kExtraStepY), step_of(v.y, klass));
        // The z members are left alone.
        EXPECT_EQ(get32(s + kExtraZ), 0xEEEE0000u);
        EXPECT_EQ(get32(s + kExtraStepZ), 0xEEEEu);
    }
    void push() {
        mark_saved();
        call(f_06029A24, kA, kB);
        expect_saved();
    }
};

TEST_F(PushTest, a_heading_at_the_other_bounces_within_a_quarter_turn) {
    // B lies straight along +x (direction 64); A's heading is 64 + the bearing.
    struct Case {
        const char* name;
        double vx, vy;
        bool bounces;
    } const cases[] = {
        {"straight at it", 1, 0, true},
        {"63 steps off", 0.0245412, -1, true}, // heading 1: bearing 63
        {"64 steps off", 0, -1, false},        // heading 0: bearing 64
        {"half a turn off", -1, 0, false},     // heading -64: bearing -128
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        object(kA, 0, 0, c.vx, c.vy, 0x0200);
        object(kB, 10, 0, 0, 2, 0x0200);
        push();
        const u32 d = 64, h = angle_of(fx(c.vx), fx(c.vy));
        const u32 delta = exts8(d - h);
        const u32 total = speed_of(c.vx, c.vy) + fx(2);
        const u32 dir_a = c.bounces ? d + delta + 0x80 : d + 0x80;
        expect_push(kA, along(total / 2, dir_a), 1);
        expect_push(kB, along(total / 2, d), 1);
    }
}

TEST_F(PushTest, a_still_object_goes_straight_away_at_its_floor) {
    // A still: the direction of a zero velocity divides by zero inside the
    // direction routine; no bounce, and A brings its floor speed.
    object(kA, 0, 0, 0, 0, 0x0200);
    object(kB, 0, 10, 0, 3, 0x0200);
    push();
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
    const u32 d = 128, total = fx(0.5) + fx(3);
    expect_push(kA, along(total / 2, d + 0x80), 1);
    expect_push(kB, along(total / 2, d), 1);
}

TEST_F(PushTest, weights_set_share_class_and_floor) {
    // Both still, so the floors make the total; B weighs 0x0200 (w 0x200,
    // class 1, floor index 1).
    struct Case {
        u32 weight, w, klass, floor_index;
    } const cases[] = {
        {0x0000, 1, 1, 0},        {0x01FF, 0x01FF, 1, 0}, {0x0200, 0x0200, 1, 1},
        {0x7FFF, 0x7FFF, 63, 63}, {0x8000, 1, 63, 0},     {0xFFFF, 1, 63, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.weight);
        SetUp();
        object(kA, 0, 0, 0, 0, c.weight);
        object(kB, 10, 0, 0, 0, 0x0200);
        push();
        const u32 total = fx(0.25) * (c.floor_index + 1) + fx(0.5);
        const i64 sum = i16(c.w + 0x200);
        const u32 share_a = u32(i32(i64(i32(total)) * 0x200 / sum));
        const u32 share_b = u32(i32(i64(i32(total)) * i16(c.w) / sum));
        expect_push(kA, along(share_a, 64 + 0x80), 1);
        expect_push(kB, along(share_b, 64), c.klass);
    }
}

TEST_F(PushTest, a_heavy_pair_overflows_the_divisor_and_pulls_together) {
    object(kA, 0, 0, 0, 0, 0x4000);
    object(kB, 10, 0, 0, 0, 0x4000);
    push();
    const u32 total = 2 * fx(0.25) * 33; // floor index 0x4000 >> 9 = 32
    const u32 half = 0u - total / 2;
    expect_push(kA, along(half, 64 + 0x80), 32);
    expect_push(kB, along(half, 64), 32);
}

TEST_F(PushTest, one_slot_pushed_against_itself_keeps_the_second_write) {
    object(kA, 0, 0, 1, 0, 0x0200);
    call(f_06029A24, kA, kA);
    // Direction of (0, 0) from A to itself: the stand-in's answer.
    const u32 total = 2 * fx(1);
    expect_push(kA, along(total / 2, kZeroVectorAngle), 1);
}

TEST_F(PushTest, the_entry_stub_pushes_only_for_class_bit_7) {
    object(kA, 0, 0, 1, 0, 0x0200);
    object(kB, 10, 0, 0, 2, 0x0200);
    const u32 quiet = add_entry(0, 0x7F, hit_entry::kBox, kB);
    call(f_060299F8, kA, quiet);
    EXPECT_EQ(ctx.r[0], 0x7Fu);
    EXPECT_EQ(ctx.r[3], kB);
    EXPECT_EQ(ctx.r[5], quiet);
    EXPECT_EQ(get32(kA + kExtraX), 0xDDDD0000u);
    EXPECT_EQ(get32(kB + kExtraX), 0xDDDD0000u);
    EXPECT_TRUE(log().empty());

    const u32 pushing = add_entry(0, 0x80, hit_entry::kBox, kB);
    call(f_060299F8, kA, pushing);
    const u32 total = fx(1) + fx(2);
    expect_push(kA, along(total / 2, 0xC0), 1);
    expect_push(kB, along(total / 2, 64), 1);
    // B's y step as computed is left in r0.
    EXPECT_EQ(ctx.r[0], step_of(along(total / 2, 64).y, 1));
}

TEST_F(PushTest, a_zero_step_becomes_1_and_leaves_its_offset) {
    // B is pushed along direction 0, whose factors are made 0 here.
    put16(kDirectionXTable + 2 * 0, 0);
    put16(kDirectionYTable + 2 * 0, 0);
    object(kA, 0, 10, 0, 0, 0x0200);
    object(kB, 0, 0, 0, 0, 0x0200);
    push();
    EXPECT_EQ(get32(kB + kExtraX), 0u);
    EXPECT_EQ(get32(kB + kExtraY), 0u);
    EXPECT_EQ(get32(kB + kExtraStepX), 1u);
    EXPECT_EQ(get32(kB + kExtraStepY), 1u);
    EXPECT_EQ(ctx.r[0], 0xB4u);
}

} // namespace
} // namespace contact_test
