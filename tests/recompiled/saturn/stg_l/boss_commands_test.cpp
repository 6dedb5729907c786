// The boss's per-frame command routines: the volley series (its rhythm by game
// progress, the order of its lists, its end and its cancellation) and the
// turret command bytes (the staggered waves, free fire and the reset).
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kSpawnList = 0x060322D0, kRandom = 0x0605B91E;
// kVolleys is the request, which is also the sign that a series is running; kVolleyStep tells
// whether it has been set up. The three halfwords after the step hold the wait, the volleys left
// and the interval.
constexpr u32 kVolleys = 0x060F6DA4, kVolleyStep = 0x060F6DFE, kListTable = 0x060F2F68;
constexpr u32 kTurretMode = 0x060F6DB0, kTurretBytes = 0x060F6DB4, kTurretTimer = 0x060F6E18,
              kTurretStep = 0x060F6E1A;
constexpr u32 kList[4] = {0x060F1000, 0x060F1100, 0x060F1200, 0x060F1300};

using Random = Answer<kRandom>;

// Both routines keep their state in fixed memory, so each test writes the request or mode and the
// step itself before running. The list table gets four distinct addresses to show which entry a
// volley took.
class BossCommandsTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kSpawnList, Answer<kSpawnList>::fn);
        stand_in(kRandom, Random::fn);
        Random::value() = 1234; // 14 after the remainder by 20
        for (u32 k = 0; k < 4; k++)
            put32(kListTable + 4 * k, kList[k]);
    }
    std::vector<u8> turret_bytes() const {
        std::vector<u8> out;
        for (u32 v = 0; v < 6; v++)
            out.push_back(u8(get8(kTurretBytes + v)));
        return out;
    }
    void fill_turret_bytes(u8 value) {
        for (u32 v = 0; v < 6; v++)
            put_bytes(kTurretBytes + v, {value});
    }
};

// The first call only sets the series up, so the first volley comes on call 2. The gap is then 7
// calls at progress 0, 5 at 100 and 3 at 256. The count picks the list by its remainder by 4, so a
// request of 4 begins with list 0 and goes on with 3, 2, 1, 0.
TEST_F(BossCommandsTest, a_volley_series_fires_count_plus_one_lists_downward_at_the_progress_interval) {
    struct Case {
        const char* name;
        u32 request, progress;
        std::vector<int> calls; // the calls, from 1, that fire a volley
        std::vector<u32> lists;
    } const cases[] = {
        {"one at progress 0", 1, 0, {2, 9}, {kList[1], kList[0]}},
        {"four at progress 256",
         4,
         256,
         {2, 5, 8, 11, 14},
         {kList[0], kList[3], kList[2], kList[1], kList[0]}},
        {"one at progress 100", 1, 100, {2, 7}, {kList[1], kList[0]}},
        {"zero is no series", 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put32(p_mnk::kGameProgress, c.progress);
        put32(kVolleys, c.request);
        put16(kVolleyStep, 0);
        std::vector<int> fired;
        // The longest series fires its last volley on call 14; the calls up to 30 show that a
        // finished series does not start over.
        for (int call = 1; call <= 30; call++) {
            const size_t before = log().size();
            run(p_stg_l::f_060E4856);
            if (log().size() != before) fired.push_back(call);
        }
        EXPECT_EQ(fired, c.calls);
        std::vector<u32> lists;
        for (const Call& k : calls_to(kSpawnList)) {
            lists.push_back(k.r5);
            EXPECT_EQ(k, (Call{kSpawnList, kObj + 16, k.r5, 0, 256, 64}));
        }
        EXPECT_EQ(lists, c.lists);
        // The routine clears the request itself, and other code can read that as the series' end.
        EXPECT_EQ(get32(kVolleys), 0u);
        EXPECT_EQ(get16(kVolleyStep), 0u);
    }
}

// Cancelling needs nothing but a cleared request; the routine puts its own step back to 0.
TEST_F(BossCommandsTest, a_cleared_request_ends_the_series_and_a_new_one_starts_from_its_own_count) {
    put32(p_mnk::kGameProgress, 0);
    put32(kVolleys, 3);
    put16(kVolleyStep, 0);
    run(p_stg_l::f_060E4856);
    run(p_stg_l::f_060E4856);
    ASSERT_EQ(calls_to(kSpawnList).size(), 1u);
    EXPECT_EQ(calls_to(kSpawnList)[0].r5, kList[3]);
    put32(kVolleys, 0);
    // At progress 0 the next volley would be due 7 calls after the first, so ten calls are enough
    // to show that it is gone.
    for (int i = 0; i < 10; i++)
        run(p_stg_l::f_060E4856);
    EXPECT_EQ(calls_to(kSpawnList).size(), 1u);
    EXPECT_EQ(get16(kVolleyStep), 0u);
    put32(kVolleys, 2);
    // The new series spends its first call on setting up, just as the first one did.
    run(p_stg_l::f_060E4856);
    EXPECT_EQ(calls_to(kSpawnList).size(), 1u);
    run(p_stg_l::f_060E4856);
    ASSERT_EQ(calls_to(kSpawnList).size(), 2u);
    EXPECT_EQ(calls_to(kSpawnList)[1].r5, kList[2]);
}

// The volley counter is a signed word, judged by the word a volley stores:
// 0x8000 lowers to 0x7FFF and the series goes on.
TEST_F(BossCommandsTest, a_volley_series_ends_by_the_count_it_stores) {
    struct Case {
        u32 left, stored;
        bool ends;
    };
    // A stored 0 still leaves one volley to come. Of the four, 0xFFFF and 0x8000 are negative once
    // stored and end the series.
    const Case cases[] = {{1, 0, false}, {0, 0xFFFF, true}, {0x8000, 0x7FFF, false}, {0x8001, 0x8000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.left);
        log().clear();
        put32(kVolleys, 2);
        put16(kVolleyStep, 1);
        put16(0x060F6E00, 0);
        put16(0x060F6E02, c.left);
        put16(0x060F6E04, 9);
        run(p_stg_l::f_060E4856);
        // The volley is fired in each case, also by the call that ends the series.
        EXPECT_EQ(calls_to(kSpawnList).size(), 1u);
        EXPECT_EQ(get16(0x060F6E02), c.stored);
        EXPECT_EQ(get32(kVolleys), c.ends ? 0u : 2u);
        EXPECT_EQ(get16(kVolleyStep), c.ends ? 0u : 1u);
        // A series that goes on reloads the wait from the interval, 9 here. One that ends leaves
        // the wait at the -1 it was lowered to.
        EXPECT_EQ(get16(0x060F6E00), c.ends ? 0xFFFFu : 9u);
    }
}

// The wait is already at -1 with 7 volleys left, so only the unknown step keeps a volley from
// being fired.
TEST_F(BossCommandsTest, a_volley_series_in_an_unknown_step_does_nothing) {
    put32(kVolleys, 2);
    put16(kVolleyStep, 5);
    put16(0x060F6E00, 0xFFFF);
    put16(0x060F6E02, 7);
    run(p_stg_l::f_060E4856);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get32(kVolleys), 2u);
    EXPECT_EQ(get16(kVolleyStep), 5u);
    EXPECT_EQ(get16(0x060F6E00), 0xFFFFu);
    EXPECT_EQ(get16(0x060F6E02), 7u);
}

// Each half of the six bytes counts down to 1, by 5 at progress 0 (11, 6, 1) and by 2 at 256 (5,
// 3, 1), which staggers the turrets. The next wait is the first one plus 14, the remainder of the
// draw 1234 by 20.
TEST_F(BossCommandsTest, staggered_turret_waves_hold_fire_then_count_down_by_progress) {
    struct Case {
        const char* name;
        u32 progress;
        u32 first_wait;
        std::vector<u8> wave;
        u32 next_timer;
    } const cases[] = {
        {"progress 0", 0, 90, {11, 6, 1, 11, 6, 1}, 90 + 14},
        {"progress 256", 256, 50, {5, 3, 1, 5, 3, 1}, 50 + 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put32(p_mnk::kGameProgress, c.progress);
        put32(kTurretMode, 1);
        put16(kTurretStep, 0);
        // A value that is neither hold nor a wave's, so the zeros after the start call must have
        // been written by it.
        fill_turret_bytes(0x55);
        run(p_stg_l::f_060E4C76);
        EXPECT_EQ(turret_bytes(), std::vector<u8>(6, 0));
        EXPECT_EQ(get16(kTurretTimer), c.first_wait);
        EXPECT_EQ(get16(kTurretStep), 1u);
        // The first wave comes first_wait + 2 calls after the start call.
        for (u32 call = 2; call <= c.first_wait + 2; call++)
            run(p_stg_l::f_060E4C76);
        EXPECT_EQ(turret_bytes(), std::vector<u8>(6, 0));
        EXPECT_TRUE(log().empty());
        run(p_stg_l::f_060E4C76);
        EXPECT_EQ(turret_bytes(), c.wave);
        // The draw is made with the wave, not at the start, so the first wait has no random part.
        EXPECT_EQ(calls_to(kRandom).size(), 1u);
        EXPECT_EQ(get16(kTurretTimer), c.next_timer);
        EXPECT_EQ(get16(kTurretStep), 1u);
    }
}

// Free fire writes 0x7F over whatever the bytes held, 0xFF included, and leaves the timer and step
// alone. The reset does the opposite: it clears timer and step and keeps the bytes.
TEST_F(BossCommandsTest, turret_modes_free_fire_reset_and_unknown) {
    struct Case {
        const char* name;
        u32 mode, step;
        u8 before;
        u8 after;
        u32 timer, step_after;
    } const cases[] = {
        {"free fire over hold", 2, 1, 0, 0x7F, 0x1234, 1},
        {"free fire over a countdown", 2, 0, 9, 0x7F, 0x1234, 0},
        {"free fire over explode", 2, 1, 0xFF, 0x7F, 0x1234, 1},
        {"reset keeps the bytes", 0, 1, 9, 9, 0, 0},
        {"unknown mode", 3, 1, 9, 9, 0x1234, 1},
        {"unknown step", 1, 2, 9, 9, 0x1234, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put32(kTurretMode, c.mode);
        put16(kTurretStep, c.step);
        put16(kTurretTimer, 0x1234);
        fill_turret_bytes(c.before);
        // The byte just past the six shows that a write does not run over the end.
        put_bytes(kTurretBytes + 6, {0x42});
        run(p_stg_l::f_060E4C76);
        EXPECT_EQ(turret_bytes(), std::vector<u8>(6, c.after));
        EXPECT_EQ(get8(kTurretBytes + 6), 0x42u);
        EXPECT_EQ(get16(kTurretTimer), c.timer);
        EXPECT_EQ(get16(kTurretStep), c.step_after);
        EXPECT_TRUE(log().empty());
    }
}

} // namespace
} // namespace stg_l_test
