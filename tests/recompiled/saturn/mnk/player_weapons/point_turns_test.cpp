// The web's point routines: the circle's angles and products, the offset of a
// signed count of points, and the three turns from the whole parts of the
// coordinates against the factors times 256.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

constexpr u32 kPoints = 0x06030000;
constexpr u32 kCentre = 0x06031000;

class PointTurns : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        for (u32 a = 0; a < 320; a++)
            put16(kDirectionXTable + 2 * a, u16(i16(factor(a))));
    }
    static i32 factor(u32 a) { return i32(a) * 5 - 700; }
    static i32 sine(u32 a) { return factor(a & 0xFF); }
    static i32 cosine(u32 a) { return factor((a & 0xFF) + 64); }
    static void point(u32 j, u32 x, u32 y, u32 z) {
        put32(kPoints + 12 * j, x);
        put32(kPoints + 12 * j + 4, y);
        put32(kPoints + 12 * j + 8, z);
    }
    static u32 x(u32 j) { return get32(kPoints + 12 * j); }
    static u32 y(u32 j) { return get32(kPoints + 12 * j + 4); }
    static u32 z(u32 j) { return get32(kPoints + 12 * j + 8); }
};

TEST_F(PointTurns, circle_steps_its_angle_in_bytes_about_the_centre) {
    put32(kCentre, 0x00010000);
    put32(kCentre + 4, 0x00020000);
    put32(kCentre + 8, 0x00030000);
    push(ctx, kPoints);
    push(ctx, 0x10003); // three points: only the low half counts
    ctx.r[4] = kCentre;
    ctx.r[5] = 0x12340100; // radius 256
    ctx.r[6] = 0xF0;
    ctx.r[7] = 0x10;
    for (int i = 8; i <= 14; i++)
        ctx.r[i] = 0x800 + i;
    ctx.pr = kReturn;
    ctx.macl = 0x5EED;
    f_06021476(ctx);
    EXPECT_EQ(ctx.r[15], kStack - 8) << "the caller pops";
    EXPECT_EQ(ctx.macl, 0x5EEDu);
    for (u32 j = 0; j < 3; j++) {
        const u32 a = (0xF0 + 0x10 * j) & 0xFF;
        EXPECT_EQ(x(j), 0x00010000 + 256 * u32(sine(a))) << j;
        EXPECT_EQ(y(j), 0x00020000u);
        EXPECT_EQ(z(j), 0x00030000 - 256 * u32(cosine(a)));
    }
    EXPECT_EQ(x(3), 0u);
}

TEST_F(PointTurns, circles_put_the_cosine_term_in_their_plane) {
    struct Case {
        const char* name;
        SH2Fn fn;
        bool x_y_plane;
    } cases[] = {{"x-y", f_0602140C, true}, {"x-z", f_06021476, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put32(kCentre, 0x00010000);
        put32(kCentre + 4, 0x00020000);
        put32(kCentre + 8, 0x00030000);
        push(ctx, kPoints);
        push(ctx, 2);
        ctx.r[4] = kCentre;
        ctx.r[5] = 0x00010080; // radius 0.5: only the low half counts
        ctx.r[6] = 0x1FF;      // angle 0xFF
        ctx.r[7] = 0x100;      // a whole turn: every point at the start angle
        k.fn(ctx);
        EXPECT_EQ(ctx.r[15], kStack - 8);
        const u32 s = 0x80 * u32(sine(0xFF)), c = 0x80 * u32(cosine(0xFF));
        for (u32 j = 0; j < 2; j++) {
            EXPECT_EQ(x(j), 0x00010000 + s) << j;
            EXPECT_EQ(y(j), 0x00020000 - (k.x_y_plane ? c : 0)) << j;
            EXPECT_EQ(z(j), 0x00030000 - (k.x_y_plane ? 0 : c)) << j;
        }
        ctx.r[15] = kStack;
    }
}

TEST_F(PointTurns, circle_reads_the_centre_afresh_and_a_count_of_0_writes_nothing) {
    // The output's second point is the centre: the third point sees it moved.
    const u32 centre = kPoints + 12;
    point(1, 0x00100000, 0, 0);
    push(ctx, kPoints);
    push(ctx, 3);
    ctx.r[4] = centre;
    ctx.r[5] = 0x100;
    ctx.r[6] = 0;
    ctx.r[7] = 0;
    f_0602140C(ctx);
    const u32 s = 0x100 * u32(sine(0)), c = 0x100 * u32(cosine(0));
    EXPECT_EQ(x(0), 0x00100000 + s);
    EXPECT_EQ(x(1), 0x00100000 + s);
    EXPECT_EQ(x(2), 0x00100000 + 2 * s);
    EXPECT_EQ(y(2), 0 - 2 * c);
    ctx.r[15] = kStack;

    point(5, 7, 7, 7);
    push(ctx, kPoints + 60);
    push(ctx, 0xFFFF0000); // count word 0
    f_06021476(ctx);
    EXPECT_EQ(x(5), 7u);
    EXPECT_EQ(ctx.r[15], kStack - 8);
}

TEST_F(PointTurns, offset_adds_to_a_signed_count_of_points) {
    put32(kCentre, 5);
    put32(kCentre + 4, u32(-6));
    put32(kCentre + 8, 7);
    for (u32 j = 0; j < 3; j++)
        point(j, 100 * j, 0, 1);
    ctx.r[4] = kCentre;
    ctx.r[5] = 0x10002;
    ctx.r[6] = kPoints;
    run(f_06021554);
    EXPECT_EQ(x(1), 105u);
    EXPECT_EQ(y(1), u32(-6));
    EXPECT_EQ(z(1), 8u);
    EXPECT_EQ(x(2), 200u) << "two points only";
    ctx.r[5] = 0xFFFF;
    run(f_06021554);
    EXPECT_EQ(x(0), 5u) << "a negative count adds nothing";
}

TEST_F(PointTurns, turns_use_the_whole_parts_of_the_old_coordinates) {
    struct Case {
        const char* name;
        SH2Fn fn;
        int u, v;     // the two coordinates that change (0 x, 1 y, 2 z)
        bool about_z; // (U C - V S, U S + V C) instead of (U C + V S, V C - U S)
    } cases[] = {
        {"about z", f_06021D0C, 0, 1, true},
        {"about y", f_06021CB0, 0, 2, false},
        {"about x", f_06021C44, 1, 2, false},
    };
    const u32 angle = 0x1237; // its low byte counts
    // 32-bit products that wrap, as the multiplier's low half does.
    const u32 s = u32(sine(0x37) * 256), c = u32(cosine(0x37) * 256);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const u32 old[2][3] = {{0x0003FFFF, 0xFFFE8000, 0x00050000}, {0xFFFFFFFF, 0x00010001, 0x7FFF0000}};
        for (u32 j = 0; j < 2; j++)
            point(j, old[j][0], old[j][1], old[j][2]);
        point(2, 1, 2, 3);
        ctx.r[4] = angle;
        ctx.r[5] = 2;
        ctx.r[6] = kPoints;
        run(k.fn);
        EXPECT_EQ(ctx.macl, 0x5EED5EEDu);
        for (u32 j = 0; j < 2; j++) {
            const u32 a = u32(i32(i16(old[j][k.u] >> 16))), b = u32(i32(i16(old[j][k.v] >> 16)));
            const u32 nu = k.about_z ? a * c - b * s : a * c + b * s;
            const u32 nv = k.about_z ? a * s + b * c : b * c - a * s;
            const u32 got[3] = {x(j), y(j), z(j)};
            EXPECT_EQ(got[k.u], nu) << j;
            EXPECT_EQ(got[k.v], nv) << j;
            EXPECT_EQ(got[3 - k.u - k.v], old[j][3 - k.u - k.v]) << "the axis stays";
        }
        EXPECT_EQ(x(2), 1u) << "two points only";
        ctx.r[5] = 0x8000;
        run(k.fn);
        EXPECT_EQ(x(2), 1u) << "a negative count turns nothing";
    }
}

} // namespace
