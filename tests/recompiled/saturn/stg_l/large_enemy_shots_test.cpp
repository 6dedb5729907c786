// The large enemy's shots: the burst counter's run under its request, the
// long-range shot's gates, and the volley series with its cool-down reload.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kSpawn = 0x060324A4, kRandom = 0x0605B91E, kFar = 0x06045E40;
constexpr u32 kShotA = 0x06052000, kShotB = 0x06052100;

using Spawn = Answer<kSpawn>;
using Random = Answer<kRandom>;
using Far = Answer<kFar>;

class LargeEnemyShotsTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kSpawn, Spawn::fn);
        stand_in(kRandom, Random::fn);
        stand_in(kFar, Far::fn);
        // The spawner returns a real slot so that the tests can read what is written into the new
        // shot at +0x72.
        Spawn::value() = kShotA;
        Random::value() = 0x1234;
        Far::value() = 1;
        put32(p_mnk::kGameProgress, 0);
        put32(kObj + 0x3C, 0);
        put16(kObj + 0x70, 0);
        put16(kObj + 0x74, 0);
        put16(kObj + 0x7E, 0);
    }
};

TEST_F(LargeEnemyShotsTest, BurstCounterRunsSpawnsAndFreezesByRequest) {
    struct Case {
        u16 before;
        bool request;
        u16 after;
        u32 spawns;
    };
    // Under a request the counter spawns at 0, 4 and 12, skips from 15 to 17 and waits at 24.
    // Without one, 20 runs on and 24 returns to 0, while 7 stays frozen where it stopped.
    const Case cases[] = {{0, true, 1, 1},   {4, true, 5, 1},    {12, true, 13, 1}, {5, true, 6, 0},
                          {15, true, 17, 0}, {16, true, 17, 0},  {23, true, 24, 0}, {24, true, 24, 0},
                          {24, false, 0, 0}, {20, false, 21, 0}, {7, false, 7, 0},  {0, false, 0, 0}};
    put32(kObj + 0x3C, 0x00020000); // keeps the long-range shot out
    for (const Case& k : cases) {
        SCOPED_TRACE(k.before * 2 + k.request);
        log().clear();
        put16(kObj + 0x70, k.request ? 0x1000 : 0);
        put16(kObj + 0x7E, k.before);
        run(p_stg_l::f_060EB034);
        EXPECT_EQ(get16(kObj + 0x7E), k.after);
        const auto spawns = calls_to(kSpawn);
        ASSERT_EQ(spawns.size(), k.spawns);
        for (const Call& s : spawns) {
            EXPECT_EQ(s.r4, kObj);
            // The stack pointer is back at its entry value after the run. Entries are 12 bytes
            // long, so entry 4 starts 48 bytes into the list.
            EXPECT_EQ(s.r5, ctx.r[15] - 112 - 12 + 4 + 48); // entry 4 of the frame copy
            EXPECT_EQ(s.r6, 0x8000u);
            EXPECT_EQ(s.r7, 256u);
            EXPECT_EQ(s.stacked, 64u);
        }
    }
}

TEST_F(LargeEnemyShotsTest, LongRangeShotNeedsDepthChanceAndFarPlayer) {
    struct Case {
        u32 z, random, far;
        u32 draws, tests, spawns;
    };
    // The gates run in order: depth strictly within 2.0 of zero, then the draw, then the distance
    // test. A failed gate stops the later calls. Draws of 0x40 and 0x41 pass and 0x42 fails; the
    // distance answer must be positive, so 0 and -1 both refuse.
    const Case cases[] = {
        {0, 0x40, 1, 1, 1, 1},       {0xFFFE0001, 0x41, 1, 1, 1, 1}, {0, 0x42, 1, 1, 0, 0},
        {0, 0x40, 0, 1, 1, 0},       {0, 0x40, 0xFFFFFFFF, 1, 1, 0}, {0x00020000, 0, 1, 0, 0, 0},
        {0xFFFE0000, 0, 1, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.z + k.random + k.far);
        log().clear();
        put32(kObj + 0x3C, k.z);
        Random::value() = k.random;
        Far::value() = k.far;
        // Every case gets the same slot back, so a value left by an earlier shot must not pass for
        // this one's.
        put16(kShotA + 0x72, 0);
        run(p_stg_l::f_060EB034);
        EXPECT_EQ(calls_to(kRandom).size(), k.draws);
        EXPECT_EQ(calls_to(kFar).size(), k.tests);
        ASSERT_EQ(calls_to(kSpawn).size(), k.spawns);
        if (k.tests) {
            EXPECT_EQ(calls_to(kFar)[0].r4, kObj + 0x10);
            EXPECT_EQ(calls_to(kFar)[0].r5, 0x00600000u);
        }
        if (k.spawns) {
            EXPECT_EQ(calls_to(kSpawn)[0].r6, 0u);
            EXPECT_EQ(get16(kShotA + 0x72), 0xFFC0u);
        }
    }
}

TEST_F(LargeEnemyShotsTest, VolleyPairThenReloadAfterSeries) {
    put16(kObj + 0x7E, 5); // frozen burst: no long-range shot
    put16(kObj + 0x74, 0x1000);
    put_bytes(kObj + 0x96, {1, 250});
    put16(kObj + 0x7A, 1);
    put16(kObj + 0x7C, 0);
    Random::value() = 0x12345;
    run(p_stg_l::f_060EB034);
    ASSERT_EQ(calls_to(kSpawn).size(), 2u);
    EXPECT_EQ(calls_to(kSpawn)[0].r6, 0x2300u);
    EXPECT_EQ(calls_to(kRandom).size(), 4u);
    // Only the low byte of the random answer counts: 0x12345 gives 0x45, subtracted from 0xFF00.
    // Both spawns return the same slot, so this shows the value written last.
    EXPECT_EQ(get16(kShotA + 0x72), 0xFF00u - 0x45);
    EXPECT_EQ(get16(kObj + 0x7A), 0u);
    EXPECT_EQ(get16(kObj + 0x7C), 8u);

    log().clear();
    // The second run starts from the first one's results, 0 at +0x7A and 8 at +0x7C, and reloads
    // the cool-down instead of firing.
    Spawn::value() = 0;
    put32(p_mnk::kGameProgress, 0x00200000);
    run(p_stg_l::f_060EB034);
    EXPECT_TRUE(calls_to(kSpawn).empty());
    EXPECT_EQ(get8(kObj + 0x96), 255u); // 8-bit wrap of 5 + 250
    // The reload grows with progress but is stored in 16 bits: 0x00200000 >> 5 is 0x10000, plus 8
    // is 0x10008, which is kept as 8.
    EXPECT_EQ(get16(kObj + 0x7A), ((0x00200000u >> 5) + 8) & 0xFFFF);
}

} // namespace
} // namespace stg_l_test
