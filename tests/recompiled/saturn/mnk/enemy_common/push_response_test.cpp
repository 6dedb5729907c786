// Push response: who is pushed by weight, at what speed, toward which heading,
// and the point-to-point direction it measures with.
#include "tests/recompiled/saturn/mnk/enemy_common/contact_fixture.h"

namespace contact_test {
namespace {
using namespace helper_slot;

constexpr u32 kA = kObject;
constexpr u32 kB = kOwnerA;

// Direction factors x[i] = i + 1, so y[i] = i + 65 (see the contact push test).
struct Vec {
    u32 x, y;
};
Vec along(u32 length, u32 d) {
    const i32 l = i32(length) >> 8;
    return {u32(l * (i32(d & 0xFF) + 1)), 0u - u32(l * (i32(d & 0xFF) + 65))};
}

class ResponseTest : public ContactTest {
  protected:
    void SetUp() override {
        ContactTest::SetUp();
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, i + 1);
    }
    void object(u32 s, double x, double y, double vx, double vy, u32 weight) {
        put_vec(s + kX, fx(x), fx(y), fx(7));
        put_vec(s + kVelocityX, fx(vx), fx(vy), 0);
        put16(s + hit_slot::kWeight, weight);
        put_vec(s + kExtraX, 0xDDDD0000, 0xDDDD0000, 0xEEEE0000);
    }
    void expect_extra(u32 s, u32 heading, u32 speed) {
        const Vec v = along(speed, heading);
        EXPECT_EQ(get32(s + kExtraX), v.x);
        EXPECT_EQ(get32(s + kExtraY), v.y);
        EXPECT_EQ(get32(s + kExtraZ), 0xEEEE0000u);
    }
};

TEST_F(ResponseTest, the_lighter_object_is_pushed_and_the_heavier_keeps_its_way) {
    // A at the origin, B 10 units along +x: A toward B is 64, B toward A -64.
    struct Case {
        const char* name;
        double avx, avy;
        u32 wa;
        double bvx, bvy;
        u32 wb;
        u32 ha, sa, hb, sb;
    } const cases[] = {
        // A heads at B (bearing 0), B does not (bearing 64): A bounces back.
        {"B heavier, A bounces", 1, 0, 3, 0, 2, 10, 0xC0, fx(2) + 3 * 1024, 0x80, fx(2)},
        // B heads at A: A goes along B-to-A whatever its own heading.
        {"B heavier and heading at A", 0, 1, 3, -2, 0, 10, 0xC0, fx(2) + 3 * 1024, 0xC0, fx(2)},
        // Neither heads at the other: A goes along B-to-A.
        {"B heavier, neither toward", 0, 1, 3, 0, 2, 10, 0xC0, fx(2) + 3 * 1024, 0x80, fx(2)},
        // A slower than B's push: A keeps the larger speed.
        {"A heavier, B at rest", 1, 0, 10, 0, 0, 3, 64, fx(1), 64, fx(1) + 3 * 1024},
        {"weights compare unsigned", 1, 0, 0x8000, 0, 0, 0x7FFF, 64, fx(1), 64, fx(1) + 1024},
        {"equal, A straight at B", 1, 0, 5, 0, 3, 5, 0xC0, fx(2), 64, fx(2)},
        {"equal, A away from B", -1, 0, 5, 0, 3, 5, 0xC0, fx(1), 64, fx(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        object(kA, 0, 0, c.avx, c.avy, c.wa);
        object(kB, 10, 0, c.bvx, c.bvy, c.wb);
        mark_saved();
        call(f_06029C3A, kA, kB);
        expect_saved();
        expect_extra(kA, c.ha, c.sa);
        expect_extra(kB, c.hb, c.sb);
        // Velocities and positions are only read.
        EXPECT_EQ(get32(kA + kVelocityX), fx(c.avx));
        EXPECT_EQ(get32(kB + kX), fx(10));
    }
}

TEST_F(ResponseTest, a_bearing_of_63_heads_at_the_other_and_64_does_not) {
    // Equal weights, B still: A bounces (dAB + bearing + 128) only when
    // heading within 63 steps of B; B goes along A-to-B either way.
    struct Case {
        double avx, avy;
        u32 heading, bearing;
        bool bounces;
    } const cases[] = {
        {0.0245412, -1, 1, 63, true}, {0, -1, 0, 64, false}, {-1, 0, 0xC0, 0x80, false}, // -128
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        SetUp();
        object(kA, 0, 0, c.avx, c.avy, 5);
        object(kB, 10, 0, 0, 0, 5);
        call(f_06029C3A, kA, kB);
        const i64 x = i32(fx(c.avx)), y = i32(fx(c.avy));
        const u32 sa = fixed_root(u32(u64(x * x + y * y) >> 16));
        if (c.bounces)
            expect_extra(kA, (64 + exts8(c.bearing) + 0x80) & 0xFF, sa / 2);
        else
            expect_extra(kA, c.heading, sa);
        expect_extra(kB, 64, c.bounces ? sa / 2 : 0);
    }
}

TEST_F(ResponseTest, a_weightless_object_takes_no_push_term) {
    object(kA, 0, 0, 1, 0, 0);
    object(kB, 10, 0, 0, 2, 4);
    call(f_06029C3A, kA, kB);
    EXPECT_EQ(get32(kRuntimeError), 0x44Eu);
    expect_extra(kA, 0xC0, fx(2));
}

TEST_F(ResponseTest, directions_and_speeds_in_the_callees_order) {
    object(kA, 0, 0, 1, 0, 3);
    object(kB, 10, 0, 0, 2, 10);
    call(f_06029C3A, kA, kB);
    const auto dir = calls_of(hit_callee::kDirection);
    ASSERT_EQ(dir.size(), 4u);
    EXPECT_EQ(dir[0].r4, fx(10));  // A to B
    EXPECT_EQ(dir[1].r4, fx(-10)); // B to A
    EXPECT_EQ(dir[2].r4, fx(1));   // A's heading
    EXPECT_EQ(dir[3].r5, fx(2));   // B's heading
    EXPECT_EQ(calls()[helper_callee::kFixedRoot], 2);
    EXPECT_EQ(calls()[helper_callee::kDivide], 1);
}

TEST_F(ResponseTest, point_direction_takes_q_minus_p_and_leaves_it_in_q) {
    const u32 sp = kStack - 24;
    put_vec(sp, fx(1), fx(2), fx(3));       // P
    put_vec(sp + 12, fx(4), fx(-2), fx(3)); // Q
    ctx.r[14] = 0x1234;
    ctx.r[15] = sp;
    ctx.pr = kReturn;
    f_06029EAC(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    EXPECT_EQ(ctx.r[15], sp);
    EXPECT_EQ(ctx.r[14], 0x1234u);
    EXPECT_EQ(ctx.r[0], angle_of(fx(3), fx(-4)));
    EXPECT_EQ(get32(sp + 12), fx(3));
    EXPECT_EQ(get32(sp + 16), fx(-4));
    EXPECT_EQ(get32(sp + 20), 0u);
    EXPECT_EQ(get32(sp), fx(1));
}

} // namespace
} // namespace contact_test
