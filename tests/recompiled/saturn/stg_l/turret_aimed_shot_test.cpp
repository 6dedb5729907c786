// The turret's aimed shot: the minimum distance by game progress (at it no
// shot, one unit beyond it the list aimed at the player), and the stale
// distance and direction used when no player is present.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kNearest = 0x0602B0E8, kSpawn = 0x06032562, kShotList = 0x060ECEFC;

// The nearest player as the test sets it; a negative distance is no player,
// which leaves the two words as they were.
struct Nearest {
    static i32& distance() {
        static i32 v;
        return v;
    }
    static u32& direction() {
        static u32 v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({kNearest, c.r[4], c.r[5], c.r[6], c.r[7], 0});
        if (distance() >= 0) {
            put16(c.r[5], u32(distance()));
            put16(c.r[6], direction());
        }
        rts(c);
    }
};

class AimedShotTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kNearest, Nearest::fn);
        stand_in(kSpawn, Answer<kSpawn>::fn);
        Nearest::direction() = 0xC000;
    }
};

TEST_F(AimedShotTest, fires_only_beyond_the_minimum_distance_which_shrinks_with_progress) {
    struct Case {
        const char* name;
        u32 progress;
        i32 distance;
        bool fires;
    } const cases[] = {
        {"at 120, progress 0", 0, 120, false},   {"at 121, progress 0", 0, 121, true},
        {"at 90, progress 128", 128, 90, false}, {"at 91, progress 128", 128, 91, true},
        {"at 61, progress 256", 256, 61, true},  {"at 60, progress 256", 256, 60, false},
        {"clamped far player", 0, 32767, true},  {"on the turret", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put32(p_mnk::kGameProgress, c.progress);
        Nearest::distance() = c.distance;
        run(p_stg_l::f_060E5AF6);
        ASSERT_FALSE(log().empty());
        std::vector<Call> expected = {{kNearest, kObj + 52, kObj + 118, kObj + 120, log()[0].r7, 0}};
        if (c.fires) expected.push_back({kSpawn, kObj, kShotList, 0xFFFFC000, 256, 0x8040});
        EXPECT_EQ(log(), expected);
        EXPECT_EQ(get16(kObj + 118), u32(c.distance));
        EXPECT_EQ(get16(kObj + 120), 0xC000u);
    }
}

TEST_F(AimedShotTest, with_no_player_the_last_distance_and_direction_decide_and_aim) {
    put32(p_mnk::kGameProgress, 0);
    Nearest::distance() = -1;
    put16(kObj + 118, 500);
    put16(kObj + 120, 0x2000);
    run(p_stg_l::f_060E5AF6);
    ASSERT_EQ(calls_to(kSpawn).size(), 1u);
    EXPECT_EQ(calls_to(kSpawn)[0].r6, 0x2000u);
    log().clear();
    put16(kObj + 118, 0xFFF0); // a negative distance never fires
    run(p_stg_l::f_060E5AF6);
    EXPECT_TRUE(calls_to(kSpawn).empty());
}

} // namespace
} // namespace stg_l_test
