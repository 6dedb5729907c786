// The rings of points: the radius taken unsigned from the low half, the angle
// counted in 32 bits with only its low byte choosing the factors, the axis
// left 0, and a count of 0 writing nothing.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

constexpr u32 kPoints = 0x06030000;

class PointRings : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        for (u32 a = 0; a < 320; a++)
            put16(kDirectionXTable + 2 * a, u16(i16(factor(a))));
    }
    static i32 factor(u32 a) { return i32(a) * 97 - 16000; }
    void fill(SH2Fn fn, u32 radius, u32 start, u32 step, u32 count, u32 to = kPoints) {
        push(ctx, to);
        ctx.r[4] = radius;
        ctx.r[5] = start;
        ctx.r[6] = step;
        ctx.r[7] = count;
        ctx.macl = 0x5EED;
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4) << "the caller pops the fifth argument";
        EXPECT_EQ(ctx.macl, 0x5EEDu);
        ctx.r[15] = kStack;
    }
};

TEST_F(PointRings, rings_write_radius_times_the_factors_of_the_low_angle_byte) {
    struct Case {
        const char* name;
        SH2Fn fn;
        int across; // the coordinate that gets -(R c): 1 y, 2 z
    } cases[] = {{"x-y", f_06021D64, 1}, {"x-z", f_06021DCC, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::memset(g_wram_h + (kPoints & 0xFFFFF), 0x77, 12 * 5);
        fill(k.fn, 0xABCDFFFF, 0x7FFFFFF8, 16, 0x10003);
        for (u32 j = 0; j < 3; j++) {
            const u32 d = (0xF8 + 16 * j) & 0xFF; // 0xF8, 0x08, 0x18
            const u32 got[3] = {get32(kPoints + 12 * j), get32(kPoints + 12 * j + 4),
                                get32(kPoints + 12 * j + 8)};
            EXPECT_EQ(got[0], 65535u * u32(factor(d))) << j;
            EXPECT_EQ(got[k.across], 0 - 65535u * u32(factor(d + 64))) << j;
            EXPECT_EQ(got[3 - k.across], 0u) << j;
        }
        EXPECT_EQ(get32(kPoints + 36), 0x77777777u) << "three points only";
    }
}

TEST_F(PointRings, a_count_of_zero_writes_nothing_and_0xffff_is_unsigned) {
    put32(kPoints, 0x12345678);
    fill(f_06021D64, 1, 0, 16, 0x10000);
    EXPECT_EQ(get32(kPoints), 0x12345678u);
    constexpr u32 kLowRam = 0x00200000; // room for 65535 points away from the tables
    fill(f_06021DCC, 2, 0, 1, 0xFFFF, kLowRam);
    EXPECT_EQ(get32(kLowRam + 12 * 65534), 2u * u32(factor(65534 & 0xFF))) << "the 65535th point";
    EXPECT_EQ(get32(kLowRam + 12 * 65535), 0u);
}

} // namespace
