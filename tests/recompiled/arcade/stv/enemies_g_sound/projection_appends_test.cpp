// Projection with a size by depth, and the display-list appends.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

constexpr u32 kDivide = 0x06057B38, kProject = 0x06004120, kScreenTest = 0x0604ADD2;
constexpr u32 kCount = 0x0608DF0E, kList = 0x0608DF10, kCamX = 0x0608DB58, kCamZ = 0x0608DB60;
constexpr u32 kRec = 0x060F1000, kResult = 0x060F1200;

inline std::vector<u32> g_vector; // the projection's three longs
inline std::deque<u32> g_screen;

// A 16.16 quotient: 1.5 over 16.0 is 0x18000 * 65536 / 0x100000 = 0x1800. The 64-bit product keeps
// the shifted dividend from overflowing, and a zero divisor gives the largest positive value
// instead of trapping.
void divide_stand_in(SH2Context& ctx) {
    log_call(kDivide, ctx);
    ctx.r[0] = ctx.r[5] ? u32(i64(i32(ctx.r[4])) * 65536 / i32(ctx.r[5])) : 0x7FFFFFFF;
    rts(ctx);
}
// Keeps the camera-relative vector for the tests, then writes screen x and y as words at r5, each
// 256 times the offset over the depth. Depth zero gives 0 for both, and r0 returns the y word.
void project_stand_in(SH2Context& ctx) {
    log_call(kProject, ctx);
    g_vector = {ld32(ctx.r[4]), ld32(ctx.r[4] + 4), ld32(ctx.r[4] + 8)};
    const i64 z = i32(g_vector[2]);
    st16(ctx.r[5], z ? u32(i64(i32(g_vector[0])) * 256 / z) : 0);
    st16(ctx.r[5] + 2, z ? u32(i64(i32(g_vector[1])) * 256 / z) : 0);
    ctx.r[0] = ld16(ctx.r[5] + 2);
    rts(ctx);
}

class Projection : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        g_vector.clear();
        g_screen.clear();
        stand_in(kDivide, divide_stand_in);
        stand_in(kProject, project_stand_in);
        stand_in(kScreenTest, answer<kScreenTest, &g_screen, 0>);
        put32(kCamX, 0x00050000);
        put32(kCamX + 4, 0xFFFE0000);
        put32(kCamZ, 0x00400000);
        put16(kRec + 4, 7);
    }
    // The record at depth d, 1.0 right of and 2.0 below the camera.
    void place(u32 depth) {
        put32(kRec + 36, 0x00060000);
        put32(kRec + 40, 0x00000000);
        put32(kRec + 44, get32(kCamZ) - depth);
    }
    void call(SH2Fn fn, u32 r5 = 0) {
        // Each call starts with an empty log, so the index 0 lookups in the tests refer to this
        // run alone.
        g_calls.clear();
        ctx.r[4] = kRec;
        ctx.r[5] = r5;
        mark_saved();
        run(fn);
        expect_saved();
    }
    // Sets the count and gives all 256 entries distinct markers, so that a write to a wrong entry
    // shows up.
    void fill(u32 n) {
        put16(kCount, n);
        for (u32 k = 0; k < 256; k++)
            put32(kList + 4 * k, 0xAAAA0000 + k);
    }
};

TEST_F(Projection, DepthScaleBandsAndScaleWords) {
    struct Case {
        i32 whole; // integer depth
        u32 band;
    };
    // The band is 0x200 less half the whole depth, the half rounded towards zero, and never below
    // 1. Depth 1021 gives 512 - 510 = 2, while 1024 would give 0 and is held at 1. Behind the
    // camera it grows without such a stop: -3 gives 512 + 1, and -32768 gives 512 + 16384 =
    // 0x4200.
    const Case cases[] = {{0, 0x200},    {1, 0x200},    {2, 0x1FF},   {1021, 2},      {1022, 1},
                          {1023, 1},     {1024, 1},     {20000, 1},   {-1, 0x200},    {-2, 0x201},
                          {-3, 0x201},   {-32768, 0x4200}};
    for (const Case& c : cases) {
        // The added half unit must not change the band, which is taken from the integer part; for
        // -1 the depth is really -0.5.
        place(u32(c.whole) << 16 | 0x8000);
        put8(kRec + 1, 9);
        // This member takes no depth offset, so the junk in r5 must have no effect.
        call(f_0604B0A2, 0x12345678);
        EXPECT_EQ(get16(kRec + 84), c.band) << c.whole;
        EXPECT_EQ(get8(kRec + 1), 1u);
        ASSERT_EQ(calls_of(kDivide).size(), 1u);
        // The scale is 1.5 divided by the depth, and its low word goes to both +80 and +82.
        EXPECT_EQ(calls_of(kDivide)[0].r4, 0x00018000u);
        EXPECT_EQ(calls_of(kDivide)[0].r5, u32(c.whole) << 16 | 0x8000);
        ASSERT_EQ(g_vector.size(), 3u);
        EXPECT_EQ(g_vector[0], 0x00010000u);
        EXPECT_EQ(g_vector[1], 0x00020000u);
        EXPECT_EQ(g_vector[2], u32(c.whole) << 16 | 0x8000);
        EXPECT_EQ(calls_of(kProject)[0].r5, kRec + 12);
        EXPECT_EQ(get16(kRec + 80), get16(kRec + 82));
    }
    place(0x00010000); // depth 1.0: 1.5 of which the low half
    call(f_0604B0A2);
    // 1.5 / 1.0 is 0x18000, which does not fit a word, so 0x8000 is what remains.
    EXPECT_EQ(get16(kRec + 80), 0x8000u);
    EXPECT_EQ(get16(kRec + 82), 0x8000u);
    place(0x00100000); // depth 16.0, 1.0 to the right: screen x 16
    call(f_0604B0A2);
    EXPECT_EQ(get16(kRec + 80), 0x1800u);
    EXPECT_EQ(get16(kRec + 12), 16u);
    EXPECT_EQ(ctx.r[0], get16(kRec + 14));
}

TEST_F(Projection, DepthOffsetMovesOnlyTheBand) {
    place(1000u << 16);
    call(f_0604B0A2);
    const u32 scale = get16(kRec + 80), sx = get16(kRec + 12), sy = get16(kRec + 14);
    // 512 - 1000 / 2 = 12.
    EXPECT_EQ(get16(kRec + 84), 0x200u - 500);
    // The band is worked out for depth 1100, where 512 - 550 is negative and is held at 1. Divide
    // and projection still receive depth 1000, so scale and screen position stay as they were.
    call(f_0604B116, 100u << 16);
    EXPECT_EQ(get16(kRec + 84), 1u);
    EXPECT_EQ(get16(kRec + 80), scale);
    EXPECT_EQ(get16(kRec + 82), scale);
    EXPECT_EQ(get16(kRec + 12), sx);
    EXPECT_EQ(get16(kRec + 14), sy);
    EXPECT_EQ(calls_of(kDivide)[0].r5, 1000u << 16);
    EXPECT_EQ(g_vector[2], 1000u << 16);
    call(f_0604B116, 0);
    EXPECT_EQ(get16(kRec + 84), 0x200u - 500);
    // The offset is -998.0 in 16.16, and 1000 - 998 leaves depth 2.
    call(f_0604B116, 0xFFFF0000u - (997u << 16)); // down to depth 2
    EXPECT_EQ(get16(kRec + 84), 0x1FFu);
}

TEST_F(Projection, AppendsByRoomPatternAndDepth) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 count, pattern, depth, screen;
        bool appended;
        u32 result; // the word at r5 (0x0604B1C0 only)
    };
    // All three members need a non-zero pattern word and a count below 256, compared so that
    // 0x8000 also reads as full. The plain one ignores depth, hence its case behind the camera.
    // The other two need a signed depth strictly above 16.0: 0x00100000 is refused and 0x00100001
    // accepted. The tested one also needs a zero low word from the screen test, so 0xFFFF0000
    // still appends.
    const Case cases[] = {
        {"plain", f_0604B04C, 0, 7, 0xFFF00000, 0, true, 0},
        {"plain, entry 255", f_0604B04C, 255, 7, 0x00200000, 0, true, 0},
        {"plain, full", f_0604B04C, 256, 7, 0x00200000, 0, false, 0},
        {"plain, count past full", f_0604B04C, 0x8000, 7, 0x00200000, 0, false, 0},
        {"plain, no pattern", f_0604B04C, 3, 0, 0x00200000, 0, false, 0},
        {"in front, 16.0", f_0604B070, 3, 7, 0x00100000, 0, false, 0},
        {"in front, above 16.0", f_0604B070, 3, 7, 0x00100001, 0, true, 0},
        {"in front, behind", f_0604B070, 3, 7, 0x80000000, 0, false, 0},
        {"in front, no pattern", f_0604B070, 3, 0, 0x00200000, 0, false, 0},
        {"in front, full", f_0604B070, 256, 7, 0x00200000, 0, false, 0},
        {"tested, off screen", f_0604B1C0, 3, 7, 0x00200000, 0xFFFFFFFF, false, 0xFFFF},
        {"tested, 10.0 in front", f_0604B1C0, 3, 7, 0x000A0000, 0, false, 0},
        {"tested, 16.0", f_0604B1C0, 3, 7, 0x00100000, 0, false, 0},
        {"tested, on screen", f_0604B1C0, 3, 7, 0x00100001, 0, true, 0},
        {"tested, full", f_0604B1C0, 256, 7, 0x00200000, 0, false, 0},
        {"tested, no pattern", f_0604B1C0, 3, 0, 0x00200000, 0, false, 0},
        {"tested, low half zero", f_0604B1C0, 3, 7, 0x00200000, 0xFFFF0000, true, 0},
    };
    for (const Case& c : cases) {
        fill(c.count);
        place(c.depth);
        put16(kRec + 4, c.pattern);
        // A marker that shows whether the member wrote its result word.
        put16(kResult, 0x5555);
        g_screen = {c.screen};
        call(c.fn, kResult);
        const u32 n = c.count & 0xFFFF;
        EXPECT_EQ(get16(kCount), c.appended ? n + 1 : n) << c.name;
        // The append stores the record's address at the old count, and no other entry may change.
        for (u32 k = 0; k < 256; k++)
            EXPECT_EQ(get32(kList + 4 * k), c.appended && k == n ? kRec : 0xAAAA0000 + k) << c.name << " " << k;
        if (c.fn == f_0604B1C0) {
            EXPECT_EQ(get16(kResult), c.result) << c.name;
            // The projection and the screen test run even when the list is full, the pattern is
            // missing or the record is too near, so the result word is written in every case.
            ASSERT_EQ(calls_of(kScreenTest).size(), 1u);
            EXPECT_EQ(calls_of(kScreenTest)[0].r4, kRec);
            ASSERT_EQ(g_vector.size(), 3u);
            EXPECT_EQ(g_vector[2], c.depth);
            EXPECT_EQ(get8(kRec + 1), 1u);
        } else {
            EXPECT_EQ(get16(kResult), 0x5555u) << c.name;
            // The two untested members call nothing, so they leave the record unprojected and the
            // word at r5 alone.
            EXPECT_TRUE(g_calls.empty()) << c.name;
        }
    }
}

} // namespace
} // namespace family_test
