// The firing tests' order of checks and threshold, the shot patterns' lists
// and slot range, and the animated parts' patterns, placement and angle.
#include "tests/recompiled/arcade/stv/enemies_f/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kNearer = p_stv::kit_entry::kNearerDistance;
constexpr u32 kOnScreen = p_stv::kit_entry::kOnScreen;
constexpr u32 kTake = 0x0600DB80, kAppend = 0x0600ECAA;
constexpr u32 kNeg = 0xFFFFFFFF;

class Firing : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        stand_in(kNearer, answering<kNearer>);
        stand_in(kOnScreen, answering<kOnScreen>);
        put8(kRecord + rec::kSize, 0);
    }
    // The distance answered first, then the screen test's answer.
    u32 test(u32 d, u32 outside, u32 threshold, u32 margin = 0) {
        g_answers = {d, outside};
        return run_kit(f_0604230C, kRecord, threshold, margin);
    }
};

TEST_F(Firing, ChecksInOrder) {
    struct Case {
        u16 screen_y;
        u8 size;
        u32 d, outside, threshold, want;
        size_t calls;
    } cases[] = {
        {56, 0, 0x100001, 0, 0x100000, 1, 3},
        {56, 0, 0x100000, 0, 0x100000, 0, 3},     // equal: hold
        {57, 0, 0x900000, 0, 0, 0, 0},            // too low: nothing called
        {57, 0, 0x900000, kNeg, 0, 0, 0},         // low and outside: 0, not -1
        {0xFF00, 0, 0x900000, kNeg, 0, kNeg, 2},  // outside after the distance
        {10, 0xFF, 0x00FF0001, 0, 0, 1, 3},       // the size is unsigned
        {10, 0xFF, 0x00FF0000, 0, 0, 0, 3},
        {10, 0, 0, 0, 0xFFFFFFFF, 1, 3},          // no player: distance 0
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put16(kRecord + rec::kScreenY, c.screen_y);
        put8(kRecord + rec::kSize, c.size);
        EXPECT_EQ(test(c.d, c.outside, c.threshold), c.want) << c.screen_y << " " << std::hex << c.d;
        EXPECT_EQ(g_calls.size(), c.calls) << c.screen_y << " " << std::hex << c.d;
    }
    g_calls.clear();
    put16(kRecord + rec::kScreenY, 0);
    test(0, 0, 0, 0x0001FFF0);
    EXPECT_EQ(calls_of(kOnScreen)[0].r5, 0xFFFFFFF0u);
    EXPECT_EQ(calls_of(kOnScreen)[0].r4, kRecord);
}

TEST_F(Firing, OutputFormStoresTheDistance) {
    put16(kRecord + rec::kScreenY, 57);
    put32(kOther, 0x1234);
    EXPECT_EQ(run_kit(f_0604237A, kRecord, 0, kOther, 0), 0u);
    EXPECT_EQ(get32(kOther), 0x1234u);
    put16(kRecord + rec::kScreenY, 56);
    g_answers = {0x500000, kNeg};
    EXPECT_EQ(run_kit(f_0604237A, kRecord, 0, kOther, 0x0001FFF0), kNeg);
    EXPECT_EQ(get32(kOther), 0x500000u);
    EXPECT_EQ(calls_of(kOnScreen)[0].r5, 0xFFFFFFF0u);
    g_answers = {0x500001, 0};
    EXPECT_EQ(run_kit(f_0604237A, kRecord, 0x500000, kOther, 0), 1u);
}

class ShotPatterns : public KitTest {};

TEST_F(ShotPatterns, ListsAndSlotRange) {
    constexpr u32 kSpawner = 0x0602EABA;
    stand_in(kSpawner, answering<kSpawner>);
    const u32 lists[] = {0x06068AA4, 0x06068AB4, 0x06068ACC, 0x06068AEC};
    for (u32 p = 1; p <= 4; p++) {
        g_calls.clear();
        g_answers = {0x77};
        EXPECT_EQ(run_kit(f_06042974, kRecord, 0x00010000 + p), 0x77u);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0], (Call{kSpawner, kRecord, lists[p - 1], 0x140})) << p;
        EXPECT_EQ(ctx.r[7], 64u);
    }
    for (u32 p : {0u, 5u, 0xFFFFu}) {
        g_calls.clear();
        EXPECT_EQ(run_kit(f_06042974, kRecord, p), exts16(p));
        EXPECT_TRUE(g_calls.empty()) << p;
    }
}

TEST_F(ShotPatterns, FullShotSlotsSpawnWhatFits) {
    const u32 list = 0x06068AA4;
    for (u32 i = 0; i < 3; i++) {
        put32(list + 8 * i, 0x06031000 + i);
        put_words(list + 8 * i + 4, {u16(i), 0});
    }
    put32(list + 24, 0);
    only_free(383, 1);
    run_kit(f_06042974, kRecord, 1);
    EXPECT_EQ(get32(enemies_test::slot(383) + 4), 0x06031000u);
    EXPECT_EQ(ctx.r[0], 0u);
}

class Parts : public KitTest {
  protected:
    static constexpr u32 kPart = 0x060C0000;
    void SetUp() override {
        KitTest::SetUp();
        stand_in(kTake, answering<kTake>);
        stand_in(kAppend, logging<kAppend>);
        put32(kRecord + rec::kX, 0x00640000);
        put32(kRecord + rec::kY, 0x00100000);
        put32(kRecord + rec::kZ, 0x00300000);
        put16(kRecord + rec::kHeading, 0x40C0);
    }
    void part(SH2Fn fn, u32 x, u32 y, u32 scale, u32 angle) {
        g_calls.clear();
        g_answers = {kPart};
        run_kit(fn, kRecord, x, y, scale, {angle});
    }
};

TEST_F(Parts, PatternsCycleWithTheFrame) {
    for (u32 frame = 0; frame < 5; frame++) {
        put16(p_stv::enemies_a::kFrameCounterWord, frame);
        part(f_06041DBC, 0, 0, 0x100, 0);
        EXPECT_EQ(get16(kPart + rec::kPattern), 13 + frame % 4) << frame;
    }
    EXPECT_EQ(get16(kPart + rec::kDrawFlags), 0x80u);
    EXPECT_EQ(get32(kPart + rec::kPatternTable), p_stv::kSpritePatternTable);
    EXPECT_EQ(calls_of(kAppend).at(0).r4, kPart);
}

TEST_F(Parts, PlacedUnturnedOrTurned) {
    put32(kPart + 60, 0xCAFEF00D); // the pool is not cleared
    part(f_06041DBC, 0x1234FFF6, 0xFFFF0002, 0xAB000180, 0x00018000);
    EXPECT_EQ(get32(kPart + rec::kX), 0x005A0000u);
    EXPECT_EQ(get32(kPart + rec::kY), 0x00120000u);
    EXPECT_EQ(get32(kPart + rec::kZ), 0x00300000u);
    EXPECT_EQ(get16(kPart + rec::kHeading), 0x8000u);
    EXPECT_EQ(get16(kPart + rec::kScaleY), 0x180u);
    EXPECT_EQ(get32(kPart + 60), 0xCAFEF00Du);

    put16(kDirectionXTable + 2 * 0x40, 0x100); // s
    put16(kDirectionYTable + 2 * 0x40, 0);     // c
    part(f_06041E54, 10, 19, 0x100, 0x8000);
    EXPECT_EQ(get32(kPart + rec::kX), 0x00640000u - 0x00130000u); // (-y, x)
    EXPECT_EQ(get32(kPart + rec::kY), 0x00100000u + 0x000A0000u);
    EXPECT_EQ(get16(kPart + rec::kHeading), 0xC000u);
    put16(kRecord + rec::kHeading, 0xFF00);
    part(f_06041E54, 0, 0, 0x100, 0x0200);
    EXPECT_EQ(get16(kPart + rec::kHeading), 0x0100u);
    // Offsets of 128 or more wrap their products.
    put16(kDirectionXTable + 2 * 0xFF, 0);
    put16(kDirectionYTable + 2 * 0xFF, 0x100);
    part(f_06041E54, 128, 0, 0x100, 0);
    EXPECT_EQ(get32(kPart + rec::kX), 0x00640000u + u32(i32(0x80000000u) >> 8));
}

TEST_F(Parts, UsedUpPoolShowsNothing) {
    for (SH2Fn fn : {f_06041DBC, f_06041E54}) {
        put32(kPart + rec::kX, 0x1111);
        g_calls.clear();
        g_answers = {0};
        run_kit(fn, kRecord, 5, 5, 0x100, {0});
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(get32(kPart + rec::kX), 0x1111u);
        EXPECT_TRUE(calls_of(kAppend).empty());
    }
}

} // namespace
} // namespace kit_test
