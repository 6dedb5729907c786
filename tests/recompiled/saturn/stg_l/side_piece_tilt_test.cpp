// The large enemy's side pieces: the tilt entry chosen by the enemy's
// vertical speed (a centre entry twice as wide, the ends held), both pieces
// given their angle before each is placed on the leader.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kLimit = 0x0602AE54, kPlace = 0x060488D4;
constexpr u32 kLeftTilt = 0x060F2D90, kRightTilt = 0x060F2DA2, kRecords = 0x06052000;

void limit(SH2Context& c) {
    log().push_back({kLimit, c.r[4], c.r[5], 0, 0, 0});
    const i32 v = i32(c.r[4]), bound = i32(c.r[5]);
    c.r[0] = u32(v < -bound ? -bound : v > bound ? bound : v);
    rts(c);
}

class SidePieceTiltTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kLimit, limit);
        stand_in(kPlace, Answer<kPlace>::fn);
        for (u32 e = 0; e < 9; e++) {
            put16(kLeftTilt + 2 * e, 0x1100 + e);
            put16(kRightTilt + 2 * e, 0x2200 + e);
        }
        put32(kObj + 0xBC, kRecords);
    }
};

TEST_F(SidePieceTiltTest, EntryFollowsVerticalSpeedWithWideCentreAndHeldEnds) {
    struct Case {
        u32 vy;
        u32 entry;
    };
    const Case cases[] = {
        {0, 3},                                    // at set-up: v = -1.0
        {fx(1), 4},    {0x6001, 4},  {0x19FFF, 4}, // just inside 0.375 .. 1.625
        {0x6000, 3},   {0x1A000, 5}, {fx(4), 8},   {0x38000, 8}, {u32(-0x18000), 0},
        {fx(-100), 0}, {fx(100), 8},
    };
    for (const Case& k : cases) {
        log().clear();
        put32(kObj + 0x44, k.vy);
        run(p_stg_l::f_060EB79C);
        SCOPED_TRACE(k.vy);
        EXPECT_EQ(get16(kRecords + 0x240 + 78), 0x1100 + k.entry);
        EXPECT_EQ(get16(kRecords + 0x2A0 + 78), 0x2200 + k.entry);
        ASSERT_EQ(log().size(), 3u);
        EXPECT_EQ(log()[0].address, kLimit);
        EXPECT_EQ(log()[0].r4, k.vy - 0x10000);
        EXPECT_EQ(log()[0].r5, 0x28000u);
        const Call left{kPlace, kObj + 0x10, kRecords + 0x240, 0, 0, log()[1].stacked};
        const Call right{kPlace, kObj + 0x10, kRecords + 0x2A0, 0, 0, log()[2].stacked};
        EXPECT_EQ(log()[1], left);
        EXPECT_EQ(log()[2], right);
    }
}

} // namespace
} // namespace stg_l_test
