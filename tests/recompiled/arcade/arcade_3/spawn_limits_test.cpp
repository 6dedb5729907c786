// The spawn-limit tests: the weighted count of the boss area's kinds against
// the limit of the progress band, -1 within it and 0 beyond.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kProgress = 0x0608DBA4, kCount = 0x06013978;
constexpr u32 kCbWeights = 0x060E7568, kCaWeights = 0x060E7570, kShortLimits = 0x060E7578,
              kFullLimits = 0x060E75B8;

std::map<u32, u32> g_alive; // kind -> count answered
void count_stand_in(SH2Context& ctx) {
    g_calls.push_back({kCount, ctx.r[4], 0, 0, 0});
    ctx.r[0] = g_alive[ctx.r[4]];
    rts(ctx);
}

class SpawnLimits : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        g_alive.clear();
        stand_in(kCount, count_stand_in);
    }
    u32 test(SH2Fn fn) {
        g_calls.clear();
        mark_saved();
        run(fn);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(SpawnLimits, two_kind_test_weighs_the_large_enemy_by_the_progress_band) {
    struct Case {
        u32 progress, small, large, weight;
        i32 limit;
        u32 answer;
    } cases[] = {
        {0, 0, 0, 3, 0, 0xFFFFFFFF},   // nothing alive fits a zero limit
        {0, 0, 0, 3, -1, 0},           // but not a negative one
        {40, 2, 2, 3, 8, 0xFFFFFFFF},  // sum equal to the limit
        {40, 3, 2, 3, 8, 0},           // one more
        {100, 5, 40, 0, 5, 0xFFFFFFFF}, // weight 0 makes the large kind free
        {255, 1, 1, 2, 3, 0xFFFFFFFF},
        {16, 1, 1, 2, 3, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " " << c.small << " " << c.large);
        SetUp();
        put32(kProgress, c.progress);
        for (u32 i = 0; i < 8; i++)
            put8(kCbWeights + i, i == (c.progress >> 5) ? c.weight : 99);
        for (u32 i = 0; i < 16; i++)
            put32(kShortLimits + 4 * i, i == (c.progress >> 4) ? u32(c.limit) : 0x80000000);
        g_alive = {{0x90, c.small}, {0xCB, c.large}};
        EXPECT_EQ(test(p_arcade_3::f_060E0000), c.answer);
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[0].r4, 0x90u);
        EXPECT_EQ(g_calls[1].r4, 0xCBu);
    }
}

TEST_F(SpawnLimits, six_kind_test_counts_in_its_order_with_two_weights) {
    put32(kProgress, 0xE0); // weight index 7, limit index 14
    put8(kCaWeights + 7, 2);
    put8(kCbWeights + 7, 3);
    g_alive = {{0x90, 1}, {0xCD, 2}, {0x8E, 3}, {0xCA, 4}, {0xCC, 5}, {0xCB, 6}};
    const u32 sum = 1 + 2 + 3 + 4 * 2 + 5 + 6 * 3;
    for (u32 limit : {sum, sum - 1}) {
        put32(kFullLimits + 4 * 14, limit);
        EXPECT_EQ(test(p_arcade_3::f_060E005A), limit == sum ? 0xFFFFFFFFu : 0u);
    }
    std::vector<u32> kinds;
    for (const Call& c : g_calls)
        kinds.push_back(c.r4);
    EXPECT_EQ(kinds, (std::vector<u32>{0x90, 0xCD, 0x8E, 0xCA, 0xCC, 0xCB}));
}

} // namespace
