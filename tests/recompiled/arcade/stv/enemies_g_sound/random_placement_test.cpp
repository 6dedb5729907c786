// Random placement about the camera and the count of slots by kind.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

constexpr u32 kPoint = 0x060F1000;
constexpr u32 kCamX = 0x0608DB58, kCamY = 0x0608DB5C, kCamZ = 0x0608DB60;
constexpr u32 kErrorWord = 0x060D0924;

struct Args {
    i16 wx, wy, wz;
    u32 rx, ry, rz;
};

class Placement : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        put32(kCamX, 0x00100000);
        put32(kCamY, 0x00200000);
        put32(kCamZ, 0x00500000);
    }
    // The member with placement_args copied to the stack; r0 as it returns.
    u32 place(SH2Fn fn, const Args& a, std::initializer_list<u32> randoms) {
        g_random = randoms;
        g_calls.clear();
        // Cleared for each call, so that an error noted by an earlier placement cannot satisfy a
        // later check.
        put32(kErrorWord, 0);
        ctx.r[15] -= 20;
        put16(ctx.r[15], u16(a.wx));
        put16(ctx.r[15] + 2, u16(a.wy));
        put16(ctx.r[15] + 4, u16(a.wz));
        put32(ctx.r[15] + 8, a.rx);
        put32(ctx.r[15] + 12, a.ry);
        put32(ctx.r[15] + 16, a.rz);
        const u32 sp = ctx.r[15];
        ctx.r[4] = kPoint;
        ctx.macl = 0x600DCAFE;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA5A50000u + i;
        run(fn);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(ctx.macl, 0x600DCAFEu);
        EXPECT_EQ(count(kRandom), 3u);
        ctx.r[15] += 20;
        return ctx.r[0];
    }
    u32 x() const { return get32(kPoint); }
    u32 y() const { return get32(kPoint + 4); }
    u32 z() const { return get32(kPoint + 8); }
};

TEST_F(Placement, OnALineOfSightFromTheCamera) {
    // A spread is the signed remainder of the draw by its range: 0x123 within 0x1000 stays 0x123,
    // and -16 within 0x100 stays -16.
    const u32 r0 = place(f_0604A9E4, {2, -3, 0x10, 0x100, 0, 0x1000}, {0x123, 0xFFFFFFF0, 5});
    EXPECT_EQ(z(), 0x00100123u);
    // The weights are in 1/256 of the depth: 0x3FFEDD >> 8 = 0x3FFE, times 2 for x and -3 for y.
    const u32 d = u32(i32(0x00500000 - 0x00100123) >> 8);
    EXPECT_EQ(x(), 0x00100000 + d * 2 - 16);
    EXPECT_EQ(y(), 0x00200000 - d * 3);
    EXPECT_EQ(r0, 0u);                    // no y spread...
    EXPECT_EQ(get32(kErrorWord), 0x44Eu); // ...and the zero range noted
    // Beyond the camera the point moves to the mirrored side.
    place(f_0604A9E4, {1, 1, 0x60, 0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(x(), 0x00100000u + u32(i32(0x00500000 - 0x00600000) >> 8));
}

TEST_F(Placement, SpreadsThatWidenWithDepth) {
    // d = 0x1000: spreads d x (rx >> 16) = 0x3000 and d x -1.
    place(f_0604AA68, {4, 5, 0x40, 0x0003FFFF, 0xFFFF8000, 0}, {0, 0x3001, 0xFFFFFFFE});
    EXPECT_EQ(x(), 0x00100000u + 0x00040000 + 1);
    EXPECT_EQ(y(), 0x00200000u + 0x00050000 - 2);
    // Less than 1/256 in front: no spread at all, the error word set.
    put32(kCamZ, 0x004000FF);
    place(f_0604AA68, {4, 5, 0x40, 0x7FFFFFFF, 0x7FFFFFFF, 0}, {0, 0x777, 0x777});
    EXPECT_EQ(x(), 0x00140000u);
    EXPECT_EQ(y(), 0x00250000u);
    EXPECT_EQ(get32(kErrorWord), 0x44Eu);
}

TEST_F(Placement, FixedSpreadsAboutTheCamera) {
    // z is the spread alone, 0x105 mod 0x100 = 5, without the camera's z. The offsets of -1.0 and
    // 2.0 do not depend on depth, and r0 returns the y spread.
    const u32 r0 = place(f_0604AB08, {-1, 2, 0, 0x10, 0xFFFFFFF0, 0x100}, {0x105, 0x13, 0xFFFFFFF7});
    EXPECT_EQ(z(), 5u);
    EXPECT_EQ(x(), 0x00100000u - 0x10000 + 3);
    EXPECT_EQ(y(), 0x00200000u + 0x20000 - 9); // a negative range spreads as its magnitude
    EXPECT_EQ(r0, u32(-9));
}

TEST_F(Placement, ScaledByTheCamerasDepthAndKeptInFront) {
    struct Case {
        u32 camera_z;
        i32 f;
    };
    // The factor is the signed high byte of the camera's z: 0x03000000 gives 3, 0x00FFFFFF gives 0
    // and 0xFF800000 gives -1. It multiplies offsets and ranges alike, so at 0 the spreads vanish
    // too.
    for (const Case& c : {Case{0x03000000, 3}, Case{0x00FFFFFF, 0}, Case{0xFF800000, -1}}) {
        put32(kCamZ, c.camera_z);
        const u32 r0 =
            place(f_0604AB70, {2, 3, i16(u32(i32(c.camera_z) >> 16) - 1), 0x100, 0x100, 0}, {0, 5, 7});
        EXPECT_EQ(x(), 0x00100000u + 0x20000 * u32(c.f) + (c.f ? 5u : 0u)) << c.f;
        EXPECT_EQ(y(), 0x00200000u + 0x30000 * u32(c.f) + (c.f ? 7u : 0u));
        EXPECT_EQ(r0, 0u);
        EXPECT_EQ(count(enemies_entry::kToFixed), 3u);
    }
    // Not in front: z becomes camera z less 1.0, for both guarded members.
    for (SH2Fn fn : {f_0604AB70, f_0604AD04}) {
        put32(kCamZ, 0x00500000);
        // A point level with the camera already counts as not in front, so 0x50 is pulled back to
        // 0x4F.
        place(fn, {0, 0, 0x50, 0, 0, 0}, {0, 0, 0});
        EXPECT_EQ(z(), 0x004F0000u);
        put32(kCamZ, 0x7FFF0000);
        // z is 0x80000000, and 0x7FFF0000 - 0x80000000 wraps to 0xFFFF0000. The guard tests that
        // difference and not the two values, so a point far in front is moved as well.
        place(fn, {0, 0, -32768, 0, 0, 0}, {0, 0, 0}); // the difference wraps negative
        EXPECT_EQ(z(), 0x7FFE0000u);
        place(fn, {0, 0, 0, 0, 0, 0x10}, {0xF, 0, 0});
        EXPECT_EQ(z(), 0x0000000Fu); // in front: only the sum is stored
    }
}

TEST_F(Placement, FactorsGrowingBehindDepthZero) {
    struct Case {
        i16 wz;
        u32 rz_term, k;
    };
    // z = 0, -1 (raw) and -256.0.
    for (const Case& c : {Case{0, 0, 0x20000}, Case{0, 0xFFFFFFFF, 0x20001}, Case{-256, 0, 0x30000}}) {
        const u32 r0 = place(f_0604AC54, {3, -2, c.wz, 8, 8, 0x10}, {c.rz_term, 0x11, 0x13});
        // The camera's position is not added here: x is wx * k plus the draw's remainder, 0x11 mod
        // 8 = 1.
        EXPECT_EQ(x(), 3 * c.k + 1) << std::hex << c.k;
        EXPECT_EQ(y(), u32(-2) * c.k + 3);
        EXPECT_EQ(r0, 3u);
    }
    put32(kCamZ, 0x00500000);
    // The same factors from the guarded member; z = 0 lies in front of the camera, so the guard
    // leaves it alone.
    const u32 r0 = place(f_0604AD04, {3, -2, 0, 8, 8, 0}, {0, 0x11, 0x13});
    EXPECT_EQ(x(), 0x00060000u + 1);
    EXPECT_EQ(y(), 0xFFFC0000u + 3);
    EXPECT_EQ(r0, 3u);
}

class CountByKind : public FamilyTest {};

TEST_F(CountByKind, CountsTheKindBytesOfTheRange) {
    // Of the 48 slots, those from 210 to 255 in steps of 3 hold 0xC5, which makes 16; the other 32
    // hold zero.
    for (u32 s = 208; s < 256; s++)
        put8(enemies_test::slot(s), s % 3 == 0 ? 0xC5 : 0);
    put8(enemies_test::slot(256), 0xC5); // past the range
    struct Case {
        u32 r4, r5, r6;
        u32 count, read;
    };
    // The kind is matched by its low byte, and first slot and length are taken as words. A length
    // of zero or one negative as a signed word (0xFFFF, 0x8000) reads nothing. Slots 0 to 254
    // leave out slot 255, so 15 of the 0xC5 slots fall within them.
    const Case cases[] = {
        {0xC5, 208, 48, 16, 48}, {0x1C5, 0x100D0, 0x10030, 16, 48}, {0x00, 208, 48, 32, 48},
        {0xC5, 208, 0, 0, 0},    {0xC5, 208, 0xFFFF, 0, 0},         {0xC5, 208, 0x8000, 0, 0},
        {0xC5, 208, 49, 17, 49}, {0x00, 0, 255, 255 - 15 - 1, 255}, // slot 100 holds the enemy
    };
    for (const Case& c : cases) {
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.r[6] = c.r6;
        mark_saved();
        run(f_0604B006);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.count) << std::hex << c.r4 << " " << c.r6;
        EXPECT_EQ(ctx.r[7], c.count);
        // r5 comes back as the number of slots read, while r4 and r6 keep even their unused high
        // bits.
        EXPECT_EQ(ctx.r[5], c.read);
        EXPECT_EQ(ctx.r[4], c.r4);
        EXPECT_EQ(ctx.r[6], c.r6);
    }
}

} // namespace
} // namespace family_test
