// The boss's firing patterns: the fan's direction words and the rhythm of
// fans, volleys and pauses by game progress, the aim left standing with no
// player, the bursts' eight lists at a random interval and their wait for the
// burst's objects, and the reset and unknown modes.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kNearest = 0x0602B0E8, kSpawn = 0x06032562, kRandom = 0x0605B91E;
// The fans and the bursts have a step each but share kWait, which is why mode 0 clears it together
// with both steps.
constexpr u32 kMode = 0x060F6DAC, kFanStep = 0x060F6E1E, kBurstStep = 0x060F6E26, kWait = 0x060F6E1C,
              kCount = 0x060F6E20, kAim = 0x060F6E22, kDistance = 0x060F6E24;
constexpr u32 kFanList = 0x060F30A8, kVolleyList = 0x060F3088, kBurstLists = 0x060F2F20;
constexpr u32 kBoss = slot_at(120);

// The nearest player as the test sets it: no player writes nothing.
struct Nearest {
    static bool& present() {
        static bool v;
        return v;
    }
    static void fn(SH2Context& c) {
        log().push_back({kNearest, c.r[4], c.r[5], c.r[6], c.r[7], 0});
        if (present()) {
            // The distance goes through r5 and the direction through r6. 0x9000 has its top bit
            // set, so the spawn calls show whether the aim is sign-extended.
            put16(c.r[5], 0x0300);
            put16(c.r[6], 0x9000);
        }
        rts(c);
    }
};
using Random = Answer<kRandom>;

// Runs f_060E4D7A with its player search, spawning and random draws replaced by logged ones. No
// object really appears, so a test that needs one on the field writes its slot by hand.
class FiringTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        stand_in(kNearest, Nearest::fn);
        stand_in(kSpawn, Answer<kSpawn>::fn);
        stand_in(kRandom, Random::fn);
        reset();
    }
    void reset() {
        log().clear();
        Nearest::present() = true;
        Random::value() = 0;
        for (u32 a = kWait; a <= kBurstStep; a += 2)
            put16(a, 0);
        // Clearing the active byte is enough here: a handler left in the slot no longer counts for
        // the bursts' wait.
        for (u32 n = 0; n < 384; n++)
            put_bytes(slot_at(n), {0});
        for (u32 k = 0; k < 8; k++)
            put32(kBurstLists + 4 * k, 0x060F1000 + 0x100 * k);
        put32(p_mnk::kGameProgress, 0);
    }
    // Runs calls 0 to last; the calls, from 0, that spawned, with their lists.
    std::vector<std::pair<int, u32>> spawns(int last) {
        std::vector<std::pair<int, u32>> out;
        for (int call = 0; call <= last; call++) {
            const size_t before = calls_to(kSpawn).size();
            run(p_stg_l::f_060E4D7A, kBoss);
            // A call is entered once, with the last list it spawned.
            if (calls_to(kSpawn).size() != before) out.push_back({call, calls_to(kSpawn).back().r5});
        }
        return out;
    }
};

// At progress 0 the fan comes on call 0, the volleys on 6, 16, 26, 36 and 46, and the next fan on
// 46 + 103 = 149. Higher progress shortens each gap and adds volleys.
TEST_F(FiringTest, fans_and_volleys_keep_their_rhythm_by_progress) {
    struct Case {
        u32 progress;
        u16 side, other_side;
        int first_volley, volley_gap, volleys, fan_after;
    } const cases[] = {
        {0, 0x0104, 0x01FC, 6, 10, 5, 103},
        {128, 0x010A, 0x01F6, 4, 8, 7, 83},
        {256, 0x0110, 0x01F0, 3, 6, 9, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        reset();
        put32(p_mnk::kGameProgress, c.progress);
        put32(kMode, 1);
        std::vector<std::pair<int, u32>> expected = {{0, kFanList}};
        int last = c.first_volley;
        for (int v = 0; v < c.volleys; v++) {
            last = c.first_volley + v * c.volley_gap;
            expected.push_back({last, kVolleyList});
        }
        expected.push_back({last + c.fan_after, kFanList});
        EXPECT_EQ(spawns(last + c.fan_after), expected);
        // The list holds eight records of 16 bytes, and the word at +10 alternates between 0x100
        // plus a spread and 0x200 less it. The spread is 4, 10 or 16 by progress, so 4 gives
        // 0x0104 and 0x01FC.
        for (u32 n = 0; n < 8; n++)
            EXPECT_EQ(get16(kFanList + 16 * n + 10), n % 2 ? c.other_side : c.side) << n;
        for (const Call& k : calls_to(kSpawn))
            EXPECT_EQ(k, (Call{kSpawn, kBoss, k.r5, 0xFFFF9000, 256, 64}));
        ASSERT_FALSE(calls_to(kNearest).empty());
        EXPECT_EQ(calls_to(kNearest)[0],
                  (Call{kNearest, kBoss + 52, kDistance, kAim, calls_to(kNearest)[0].r7, 0}));
        // The player is looked for again before each fan and volley, so the aim follows the player
        // within a series.
        EXPECT_EQ(calls_to(kNearest).size(), calls_to(kSpawn).size());
        EXPECT_EQ(get16(kFanStep), 1u);
    }
}

// reset() leaves the aim at 0 and the search writes nothing, yet the spawns carry 4, the spread of
// progress 0. A player's direction replaces that value instead of being added to it.
TEST_F(FiringTest, with_no_player_the_fan_and_volleys_aim_at_the_spread) {
    Nearest::present() = false;
    put32(kMode, 1);
    const auto fired = spawns(6);
    ASSERT_EQ(fired.size(), 2u);
    for (const Call& k : calls_to(kSpawn))
        EXPECT_EQ(k.r6, 4u);
}

// The wait and the count both stand at their last values, so this one call fires and moves on to
// the pause. The pause of 100 goes into kCount, not kWait, and belongs to the 103 calls before the
// next fan.
TEST_F(FiringTest, the_last_volley_comes_with_the_wait_at_minus_one_and_the_count_at_0) {
    put32(kMode, 1);
    put16(kFanStep, 1);
    put16(kWait, 0xFFFF);
    put16(kCount, 0);
    run(p_stg_l::f_060E4D7A, kBoss);
    ASSERT_EQ(calls_to(kSpawn).size(), 1u);
    EXPECT_EQ(calls_to(kSpawn)[0].r5, kVolleyList);
    EXPECT_EQ(get16(kFanStep), 2u);
    EXPECT_EQ(get16(kCount), 100u);
}

TEST_F(FiringTest, a_burst_fires_its_eight_lists_downward_then_waits_for_its_objects) {
    for (u32 k : {1u, 2u}) {
        SCOPED_TRACE(k);
        reset();
        put32(kMode, 2);
        // The other bits are all set, so a draw judged by more than bit 0 would give another
        // interval.
        Random::value() = 0xFFFFFFFE + (k - 1); // bit 0 picks the interval
        std::vector<std::pair<int, u32>> expected;
        for (u32 n = 0; n < 8; n++)
            expected.push_back({int((n + 1) * (k + 1)), 0x060F1000 + 0x100 * n});
        EXPECT_EQ(spawns(int(8 * (k + 1))), expected);
        for (const Call& c : calls_to(kSpawn))
            EXPECT_EQ(c, (Call{kSpawn, kBoss, c.r5, 0, 256, 0x8040}));
        // One draw serves the whole burst; the interval is not drawn again between lists.
        EXPECT_EQ(calls_to(kRandom).size(), 1u);
        EXPECT_EQ(get16(kBurstStep), 2u);
        // Launchers and flyers, whoever spawned them, hold the next burst.
        put_bytes(slot_at(383), {1});
        put32(slot_at(383) + 4, 0x060E6006);
        put_bytes(slot_at(256), {1});
        put32(slot_at(256) + 4, 0x060E6126);
        run(p_stg_l::f_060E4D7A, kBoss);
        EXPECT_EQ(get16(kBurstStep), 2u);
        put_bytes(slot_at(383), {0});
        run(p_stg_l::f_060E4D7A, kBoss);
        EXPECT_EQ(get16(kBurstStep), 2u);
        put_bytes(slot_at(256), {0});
        run(p_stg_l::f_060E4D7A, kBoss);
        EXPECT_EQ(get16(kBurstStep), 0u);
        // The call that finds the range empty only returns the step to 0; it does not start the
        // next burst itself.
        EXPECT_EQ(calls_to(kSpawn).size(), 8u);
    }
}

// Mode 0 leaves the count, the aim and the distance as they were, so a pattern started later may
// still find old values there.
TEST_F(FiringTest, mode_0_resets_the_steps_and_the_wait_and_other_modes_change_nothing) {
    struct Case {
        u32 mode;
        u32 fan_step, wait, burst_step;
    } const cases[] = {{0, 0, 0, 0}, {3, 2, 5, 1}, {0xFFFFFFFF, 2, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        reset();
        put32(kMode, c.mode);
        put16(kFanStep, 2);
        put16(kWait, 5);
        put16(kBurstStep, 1);
        put16(kCount, 7);
        put16(kAim, 0x1234);
        put16(kDistance, 0x55);
        run(p_stg_l::f_060E4D7A, kBoss);
        EXPECT_EQ(get16(kFanStep), c.fan_step);
        EXPECT_EQ(get16(kWait), c.wait);
        EXPECT_EQ(get16(kBurstStep), c.burst_step);
        EXPECT_EQ(get16(kCount), 7u);
        EXPECT_EQ(get16(kAim), 0x1234u);
        EXPECT_EQ(get16(kDistance), 0x55u);
        EXPECT_TRUE(log().empty());
    }
}

} // namespace
} // namespace stg_l_test
