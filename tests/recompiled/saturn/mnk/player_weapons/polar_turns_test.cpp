// Turns through polar form: the calls that take each point apart, where the
// axis word puts the rebuilt values, the -z reference of the polar angle, and
// the whole-part length of the second routine.
#include <cmath>

#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// The tests run two routines that turn points by taking them apart into lengths and angles and
// building them up again. The length and direction calls are stubbed with floating-point versions,
// so the results can be worked out by hand, and the recorded calls show the order and arguments.
// Each test writes points, passes them through turn(), which loads the arguments and checks what
// must survive the call, and then reads the coordinates back. The points are turned in place, so a
// test that compares two turns has to write its point again in between.
constexpr u32 kPoints = 0x06030000;
constexpr u32 kLength = 0x0604E324;
constexpr double kPi = 3.14159265358979323846;

// Reads a 16.16 value as signed: 0xFFFF8000 gives -0.5.
double unit(u32 v) {
    return i32(v) / 65536.0;
}

class PolarTurns : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        // The 64 entries past a full turn let a cosine be read 64 places after its sine without
        // wrapping: angle 255 reaches entry 319, the last one.
        for (u32 a = 0; a < 320; a++)
            put16(kDirectionXTable + 2 * a, u16(i16(std::lround(256 * std::sin(2 * kPi * a / 256)))));
        // Whole-unit lengths, and angles from -y toward +x, as the game's own
        // routines measure them.
        stub<kLength>([](SH2Context& c) {
            // The sign goes before the shift, so -0.5 counts as 0; shifting the negative value
            // first would round it down to a whole unit.
            auto whole = [](u32 v) { return double((i32(v) < 0 ? 0 - v : v) >> 16); };
            const double x = whole(c.r[4]), y = whole(c.r[5]);
            c.r[0] = u32(std::floor(std::hypot(x, y))) << 16;
        });
        stub<weapon_entry::kDirection>([](SH2Context& c) {
            // The direction (0, -1) gives 0 and (1, 0) gives 64, a quarter turn. A half turn, 128,
            // does not fit a signed byte and comes back as 0xFFFFFF80.
            const double a = std::atan2(double(i32(c.r[4])), -double(i32(c.r[5])));
            c.r[0] = u32(i32(i8(u8(std::lround(a * 128 / kPi)))));
        });
    }
    static void point(u32 j, double x, double y, double z) {
        put32(kPoints + 12 * j, u32(i32(std::lround(x * 65536))));
        put32(kPoints + 12 * j + 4, u32(i32(std::lround(y * 65536))));
        put32(kPoints + 12 * j + 8, u32(i32(std::lround(z * 65536))));
    }
    static u32 coord(u32 j, u32 axis) { return get32(kPoints + 12 * j + 4 * axis); }
    // The axis goes on the stack as a full long, so a test can fill the upper half and show that
    // it is ignored. The routine leaves that long for its caller, hence r15 at kStack - 4;
    // resetting r15 at the end allows several turns in one test.
    void turn(SH2Fn fn, u32 azimuth, u32 polar, u32 count, u32 axis_long) {
        push(ctx, axis_long);
        ctx.r[4] = azimuth;
        ctx.r[5] = polar;
        ctx.r[6] = count;
        ctx.r[7] = kPoints;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        ctx.pr = kReturn;
        ctx.macl = 0x5EED5EED;
        ctx.mach = 0x1234;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        EXPECT_EQ(ctx.macl, 0x5EED5EEDu);
        EXPECT_EQ(ctx.mach, 0x1234u);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i);
        ctx.r[15] = kStack;
    }
    // The tolerance covers whole-unit lengths and byte angles: at length 13, half an angle step
    // alone shifts a point by about 0.16.
    void expect_near(u32 j, double x, double y, double z) {
        EXPECT_NEAR(unit(coord(j, 0)), x, 0.4) << j;
        EXPECT_NEAR(unit(coord(j, 1)), y, 0.4) << j;
        EXPECT_NEAR(unit(coord(j, 2)), z, 0.4) << j;
    }
};

// For (3, -4, -12) the first length is 5 from x and y, and the second comes from 5 and z. Four
// calls take the point apart and five products rebuild it.
TEST_F(PolarTurns, points_are_taken_apart_by_lengths_then_directions) {
    point(0, 3, -4, -12);
    turn(f_06021580, 0, 0, 1, 2);
    ASSERT_EQ(g_calls.size(), 4u + 5u);
    const u32 x = 3 << 16, y = u32(-4 << 16), z = u32(-12 << 16);
    // The second length gets z as a magnitude, 12, but the second direction gets the signed -12,
    // since the sign decides on which side of the plane the point lies.
    const u32 want[4][3] = {{kLength, x, y},
                            {kLength, 5 << 16, 12 << 16},
                            {weapon_entry::kDirection, x, y},
                            {weapon_entry::kDirection, 5 << 16, z}};
    for (u32 i = 0; i < 4; i++) {
        EXPECT_EQ(g_calls[i].address, want[i][0]) << i;
        EXPECT_EQ(g_calls[i].r4, want[i][1]) << i;
        EXPECT_EQ(g_calls[i].r5, want[i][2]) << i;
    }
    for (u32 i = 4; i < 9; i++)
        EXPECT_EQ(g_calls[i].address, weapon_entry::kFixedMultiply) << i;
    EXPECT_EQ(ctx.r[0], coord(0, 2)) << "the third store";
}

// The polar angle is measured from -z, so its cosine times the length gives -z even without a
// turn. Axis 0 stores (-z, x, y), axis 1 (y, -z, x), and the other tested words (x, y, -z).
// Azimuth 0x300 acts as 0 because its low byte counts, and 64 takes (3, 4) to (-4, 3).
TEST_F(PolarTurns, angles_0_give_back_the_point_with_z_negated) {
    struct Case {
        u32 azimuth, axis_long;
        double x, y, z; // from (3, 4, 12)
    } cases[] = {
        {0, 2, 3, 4, -12},          {0x300, 3, 3, 4, -12}, {0, 0xFFFF, 3, 4, -12}, {0, 0, -12, 3, 4},
        {0, 0x00010000, -12, 3, 4}, {0, 1, 4, -12, 3},     {64, 2, -4, 3, -12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "azimuth " << k.azimuth << " axis " << k.axis_long);
        point(0, 3, 4, 12);
        point(1, 3, 4, 12);
        turn(f_06021580, k.azimuth, 0x100, 2, k.axis_long);
        expect_near(0, k.x, k.y, k.z);
        EXPECT_EQ(coord(1, 0), coord(0, 0)) << "each record on its own";
    }
}

// The comparison is exact, unlike the tests with a tolerance, because the axis changes where the
// values go and not how they are computed.
TEST_F(PolarTurns, axis_words_only_permute_the_same_three_values) {
    point(0, 7.25, -2.5, 1.75);
    turn(f_06021580, 0x21, 0x13, 1, 2);
    const u32 u = coord(0, 0), v = coord(0, 1), w = coord(0, 2);
    point(0, 7.25, -2.5, 1.75);
    turn(f_06021580, 0x21, 0x13, 1, 0);
    EXPECT_EQ(coord(0, 0), w);
    EXPECT_EQ(coord(0, 1), u);
    EXPECT_EQ(coord(0, 2), v);
}

TEST_F(PolarTurns, small_points_and_empty_counts) {
    point(0, 0.75, -0.5, 0.25);
    turn(f_06021580, 5, 9, 1, 2);
    EXPECT_EQ(coord(0, 0), 0u) << "a point below 1.0 has length 0";
    EXPECT_EQ(coord(0, 1), 0u);
    EXPECT_EQ(coord(0, 2), 0u);
    // Taken as signed words these counts are zero or negative, so neither routine makes a call or
    // a store.
    for (u32 count : {0u, 0xFFFFu, 0x8000u}) {
        for (SH2Fn fn : {f_06021580, f_060219C6}) {
            g_calls.clear();
            point(0, 3, 4, 12);
            const u32 before = coord(0, 0);
            turn(fn, 1, 0xABCD, count, 2);
            EXPECT_EQ(coord(0, 0), before);
            EXPECT_TRUE(g_calls.empty());
            EXPECT_EQ(ctx.r[0], 0xABCDu) << "r0 keeps the polar angle argument";
        }
    }
}

TEST_F(PolarTurns, whole_length_rebuild_multiplies_the_length_plainly) {
    // A length of 1.x: the stores are the factor products themselves.
    point(0, 1.5, 0, 0.25);
    point(1, 1.5, 0, 0.25);
    turn(f_060219C6, 0x0A, 0x05, 2, 2);
    const std::vector<Call> m = calls_to(weapon_entry::kFixedMultiply);
    ASSERT_EQ(m.size(), 4u) << "only the two inner products per point";
    u32 inner[2];
    for (u32 i = 0; i < 2; i++) {
        const Call& c = m[i];
        // The expected product is the signed 64-bit product shifted down by 16 and cut to 32 bits,
        // so 0x8000 times 0x8000 gives 0x4000.
        inner[i] = u32(u64(i64(i32(c.r4)) * i64(i32(c.r5))) >> 16);
    }
    EXPECT_EQ(coord(0, 0), inner[0]);
    EXPECT_EQ(coord(0, 1), inner[1]);
    EXPECT_EQ(ctx.r[0], coord(1, 1)) << "the second store";
    // cp is the cosine factor of the turned polar angle, so z = 1 x cp.
    EXPECT_EQ(coord(0, 2) & 0xFF, 0u);
    EXPECT_EQ(coord(1, 2), coord(0, 2));
}

} // namespace
