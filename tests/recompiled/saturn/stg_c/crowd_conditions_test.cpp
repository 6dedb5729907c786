// The spawn scripts' crowd conditions: the weighted count of the enemy slots'
// kinds against the progress-indexed limit, with the tables' indexing by
// progress, the unsigned weights and the limit taken inclusively.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

// Slots lie 192 bytes apart with the kind in their first byte, and the enemy range runs from slot
// 208 to slot 255.
constexpr u32 kObjects = 0x0607DEF8, kFirstEnemy = 208, kEnemySlots = 48;
constexpr u32 kProgress = 0x06090120;
// The addresses leave 8 byte-sized rows for the CB weights before the CA weights begin, and 16
// long-sized rows for the A limits before the B limits. That covers progress up to 0xFF in steps
// of 32 and 16.
constexpr u32 kWeightCb = 0x060E76BF, kWeightCa = 0x060E76C7;
constexpr u32 kLimitA = 0x060E76D0, kLimitB = 0x060E7710;

class CrowdTest : public StgCTest {
  protected:
    u32 next_ = kFirstEnemy;
    // Places n objects of the kind in the enemy slots, one after another.
    void place(u32 kind, u32 n) {
        for (u32 i = 0; i < n; ++i) {
            // A failed ASSERT leaves only this helper, so the calling test would carry on with
            // fewer objects than it asked for.
            ASSERT_LT(next_, kFirstEnemy + kEnemySlots);
            put8(kObjects + 192 * next_++, kind);
        }
    }
    // Needed between cases of one test, because place() goes on from next_ and would otherwise add
    // to the previous case's objects.
    void clear() {
        for (u32 slot = kFirstEnemy; slot < kFirstEnemy + kEnemySlots; ++slot)
            put8(kObjects + 192 * slot, 0);
        next_ = kFirstEnemy;
    }
    // Returns R0, which is all ones when the crowd is within the limit and 0 when it is over. The
    // pattern planted in MACL must survive the call, so each query also checks that the register
    // is preserved.
    u32 ask(SH2Fn fn) {
        const u32 mac = ctx.macl = 0x5A5A5A5A;
        run(fn);
        EXPECT_EQ(ctx.macl, mac);
        return ctx.r[0];
    }
};

TEST_F(CrowdTest, FirstConditionWeighsKindCbAgainstItsLimit) {
    struct Case {
        const char* name;
        u32 progress, a90, bcb;
        u8 weight;
        u32 limit;
        u32 result;
    };
    // The total is the 0x90 count plus the 0xCB count times the weight: 2 + 3 * 2 = 8 passes a
    // limit of 8, while 3 + 3 * 2 = 9 fails. The limit compares as signed, since an empty field
    // fails against -1. The weight does not: read as signed, 0xFF would make the total -1 and pass
    // the limit of 254.
    const Case cases[] = {
        {"nothing alive, limit 0", 0, 0, 0, 3, 0, 0xFFFFFFFF},
        {"nothing alive, negative limit", 0, 0, 0, 3, 0xFFFFFFFF, 0},
        {"total equals the limit", 0, 2, 3, 2, 8, 0xFFFFFFFF},
        {"one over the limit", 0, 3, 3, 2, 8, 0},
        {"weight 0 leaves kind CB out", 0x40, 1, 20, 0, 1, 0xFFFFFFFF},
        {"weight FF is 255", 0xF0, 0, 1, 0xFF, 254, 0},
        {"weight FF is 255, within", 0xF0, 0, 1, 0xFF, 255, 0xFFFFFFFF},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        put32(kProgress, k.progress);
        place(0x90, k.a90);
        place(0xCB, k.bcb);
        put8(kWeightCb + (k.progress >> 5), k.weight);
        put32(kLimitA + 4 * (k.progress >> 4), k.limit);
        EXPECT_EQ(ask(p_stg_c::f_060E0000), k.result);
    }
}

TEST_F(CrowdTest, WeightsFollowProgressBy32AndLimitsBy16) {
    // Weight row 0 is 1, row 1 is 10; limit rows 0, 1 and 2 are 1, 10 and 10.
    put8(kWeightCb, 1);
    put8(kWeightCb + 1, 10);
    put32(kLimitA, 1);
    put32(kLimitA + 4, 10);
    put32(kLimitA + 8, 10);
    place(0xCB, 1);
    struct Case {
        u32 progress, result;
    };
    // One object stays within the limit at every step: 1 against 1, 1 against 10 twice, then 10
    // against 10 once the weight row changes at 0x20.
    for (const Case k :
         {Case{0x0F, 0xFFFFFFFF}, Case{0x10, 0xFFFFFFFF}, Case{0x1F, 0xFFFFFFFF}, Case{0x20, 0xFFFFFFFF}}) {
        SCOPED_TRACE(k.progress);
        put32(kProgress, k.progress);
        EXPECT_EQ(ask(p_stg_c::f_060E0000), k.result);
    }
    place(0xCB, 1); // two now: 2 against 1 at 0x0F, 2 against 10 at 0x10, 20 against 10 at 0x20
    for (const Case k : {Case{0x0F, 0}, Case{0x10, 0xFFFFFFFF}, Case{0x1F, 0xFFFFFFFF}, Case{0x20, 0}}) {
        SCOPED_TRACE(k.progress);
        put32(kProgress, k.progress);
        EXPECT_EQ(ask(p_stg_c::f_060E0000), k.result);
    }
}

TEST_F(CrowdTest, OnlyTheListedKindsInTheEnemySlotsCount) {
    put32(kLimitA, 0);
    put32(kLimitB, 0);
    put8(kWeightCb, 1);
    put8(kWeightCa, 1);
    // Slots 207 and 256 touch the enemy range on either side, so an off-by-one in the scan would
    // count them and break the limit of 0.
    for (u32 slot : {0u, 207u, 256u, 383u})
        put8(kObjects + 192 * slot, 0x90);
    place(0xCE, 3);
    place(0x91, 3);
    EXPECT_EQ(ask(p_stg_c::f_060E0000), 0xFFFFFFFFu);
    EXPECT_EQ(ask(p_stg_c::f_060E005A), 0xFFFFFFFFu);
    // Slot 255 is the last one scanned, and a single 0x90 there is enough to exceed both zero
    // limits.
    put8(kObjects + 192 * 255, 0x90);
    EXPECT_EQ(ask(p_stg_c::f_060E0000), 0u);
    EXPECT_EQ(ask(p_stg_c::f_060E005A), 0u);
}

TEST_F(CrowdTest, SecondConditionSumsSixKindsWithTwoWeights) {
    const u32 p = 0x35; // weight row 1, limit row 3
    put32(kProgress, p);
    put8(kWeightCa + 1, 3);
    put8(kWeightCb + 1, 5);
    put8(kWeightCa, 100); // other rows, to show the row taken
    put8(kWeightCb, 100);
    place(0x90, 1);
    place(0xCD, 2);
    place(0x8E, 1);
    place(0xCA, 2); // 6
    place(0xCC, 3);
    place(0xCB, 2); // 10
    const u32 total = 1 + 2 + 1 + 6 + 3 + 10;
    put32(kLimitA + 12, 1000); // the first condition's limits are not read
    // The total is 23, so a limit of 23 passes and 22 fails.
    for (const auto& [limit, result] : {std::pair{total, 0xFFFFFFFFu}, std::pair{total - 1, 0u}}) {
        SCOPED_TRACE(limit);
        put32(kLimitB + 12, limit);
        EXPECT_EQ(ask(p_stg_c::f_060E005A), result);
    }
}

TEST_F(CrowdTest, CountsAreAskedInTheGamesOrder) {
    constexpr u32 kCount = 0x06015928;
    // With the counting routine replaced, the log keeps the kind passed in R4 for each count, in
    // call order.
    stand_in(kCount, recorder<kCount>);
    ask(p_stg_c::f_060E0000);
    EXPECT_EQ(ticks(), 2) << "one poll per count";
    ask(p_stg_c::f_060E005A);
    EXPECT_EQ(ticks(), 2 + 6);
    std::vector<u32> kinds;
    for (const Call& c : log())
        kinds.push_back(c.r4);
    // The first two kinds come from the first condition and the other six from the second, which
    // counts 0x90 and 0xCB again for itself.
    EXPECT_EQ(kinds, (std::vector<u32>{0x90, 0xCB, 0x90, 0xCD, 0x8E, 0xCA, 0xCC, 0xCB}));
}

} // namespace
} // namespace stg_c_test
