// The large enemy's attack sequence: the lists copied on every call, the
// pair's launch and re-arm, following the first object's pattern and script,
// the spin and the record 5 effect, and the two volleys that end the attack.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/queued_stand_ins.h"

namespace stg_l_test {
namespace {

constexpr u32 kSpawn = 0x060324A4, kLunge = 0x06016520, kPart = 0x06045988, kLimit = 0x0602AE22,
              kAdvance = 0x06031A92, kStep = 0x0601612A, kScript = 0x0601617C, kDraw = 0x0600EC4C,
              kVolley = 0x06032562;
// Records lie 96 bytes apart. SetUp stores this address at kObj + 0xBC, and the tests look for
// records 0, 2 and 5 of the run in the logged calls.
constexpr u32 kRun = 0x060BF44C + 96 * 40;
// The frame during the call: eight longs of saved registers, then 572 bytes of locals. The list
// addresses and the copied data are both checked through this value, so it must change along with
// the tested function's frame.
constexpr u32 kFrame = kStack - 4 * 8 - 572;
constexpr u32 kPair = slot_at(300);
// Script addresses that are compared with the long at kPair + 0x68. Reaching A starts the volleys;
// reaching B starts the record 5 effect and slows the spin.
constexpr u32 kPointA = 0x0606EA28 + 88, kPointB = 0x0606EA28 + 108;

constexpr u32 rec(u32 i) {
    return kRun + 96 * i;
}

using Advance = Answer<kAdvance>;
using Step = Answer<kStep>;

// The pair spawner answers from a queue: the first pair's, then the second's.
std::vector<u32>& spawned() {
    // The queue outlives a single test, so SetUp and with() both clear it; an answer left over
    // from one case would otherwise feed the next.
    static std::vector<u32> v;
    return v;
}
void spawn(SH2Context& c) {
    log().push_back({kSpawn, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    c.r[0] = 0;
    // An empty queue answers 0, which is the failed spawn. A list holding one object therefore
    // makes the second spawn of a launch fail.
    if (!spawned().empty()) {
        c.r[0] = spawned().front();
        spawned().erase(spawned().begin());
    }
    rts(c);
}

class LargeEnemyAttackTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (auto [a, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kSpawn, spawn},
                 {kLunge, Answer<kLunge>::fn},
                 {kPart, Answer<kPart>::fn},
                 {kLimit, limit_to_bound<kLimit>},
                 {kAdvance, Advance::fn},
                 {kStep, Step::fn},
                 {kScript, Answer<kScript>::fn},
                 {kDraw, Answer<kDraw>::fn},
                 {kVolley, Answer<kVolley>::fn},
             })
            stand_in(a, fn);
        Advance::value() = 3;
        // 0 means the stepped script is still running. The tests use answers with the top bit set,
        // 0x80000000 or 0xFFFFFFFF, for a script that has ended.
        Step::value() = 0;
        spawned().clear();
        put32(kObj + 0xBC, kRun);
        // This angle comes back sign-extended, as 0xFFFF9000, in the third argument of the pair's
        // emissions and of the volleys.
        put16(rec(1) + 0x4E, 0x9000);
    }
    // Puts the object back to a known state with a live first object, so one test can loop over
    // many cases. It overwrites the pair pointer, the effect flag and the spin speed, so a case
    // that needs other values must write them after this call.
    void with(u16 attack, u16 volleys = 0, u32 phase = 1, u16 timer = 100) {
        log().clear();
        spawned().clear();
        put_bytes(kObj + 2, {u8(phase)});
        put16(kObj + 0x70, attack);
        put16(kObj + 0x72, timer);
        put16(kObj + 0x74, volleys);
        put16(kObj + 0x76, 0);
        put16(kObj + 0x5A, 0);
        put32(kObj + 0x0C, kPair);
        put16(rec(0) + 0x4C, 0x80);
    }
};

TEST_F(LargeEnemyAttackTest, IdleOnlyCopiesTheLists) {
    struct Copy {
        u32 from, to, bytes;
    };
    // The five lists fill the frame from offset 12 to its end without a gap: 12 + 176 = 188, 188 +
    // 144 = 332, 332 + 144 = 476, 476 + 48 = 524 and 524 + 48 = 572.
    const Copy copies[] = {{0x060F2B60, 524, 48},
                           {0x060F2B90, 476, 48},
                           {0x060F2BC0, 332, 144},
                           {0x060F2C50, 188, 144},
                           {0x060F2CE0, 12, 176}};
    for (const Copy& k : copies) {
        // Only the first and last long of each list are marked, with values derived from the
        // list's own address. A copy that is cut short or taken from the wrong list then shows up.
        put32(k.from, k.from ^ 0x5A5A5A5A);
        put32(k.from + k.bytes - 4, k.from + 1);
    }
    with(0x0200);
    run(p_stg_l::f_060EB24A);
    EXPECT_TRUE(log().empty());
    for (const Copy& k : copies) {
        SCOPED_TRACE(k.to);
        // The function has returned, so this reads below the stack pointer, where the locals still
        // lie as it left them.
        EXPECT_EQ(get32(kFrame + k.to), k.from ^ 0x5A5A5A5A);
        EXPECT_EQ(get32(kFrame + k.to + k.bytes - 4), k.from + 1);
    }
}

TEST_F(LargeEnemyAttackTest, StartLaunchesPairAndActivates) {
    struct Case {
        const char* name;
        u16 attack;
        u32 phase;
        u16 timer;
        std::vector<u32> results;
        size_t spawns;
        u16 attack_after;
        u32 pair_after;
    };
    // With both spawns good, 0x1A00 loses 0x0800 and gains 0x8000, 0x4000 and 0x0400, giving
    // 0xD600. A failed second spawn leaves out 0x4000. A failed first spawn skips the second and
    // keeps 0x0800 set. A re-arm launches in phase 1 with at least 30 left on the timer; otherwise
    // it becomes active with no pair, while an arrival launches even at 10.
    const Case cases[] = {
        {"arrival, both spawned", 0x1A00, 1, 100, {kPair, slot_at(301)}, 2, 0xD600, kPair},
        {"arrival, second failed", 0x1A00, 1, 100, {kPair, 0}, 2, 0x9600, kPair},
        {"arrival, first failed", 0x1A00, 1, 100, {0}, 1, 0x1E00, 0},
        {"arrival in second form", 0x1B00, 3, 10, {kPair}, 2, 0x9700, kPair},
        {"re-arm", 0x5600, 1, 30, {kPair}, 2, 0x9200, kPair},
        {"re-arm, second form", 0x5600, 3, 100, {}, 0, 0x9200, 0},
        {"re-arm, little time", 0x5600, 1, 29, {}, 0, 0x9200, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        with(k.attack, 0, k.phase, k.timer);
        put32(kObj + 0x0C, 0);
        put16(kObj + 0x7E, 3);
        // The flag and the speed start nonzero so that the checks can tell an activation, which
        // clears both, from a call that leaves them alone.
        put16(kObj + 0x76, 1);
        put16(rec(0) + 0x4C, 0x40);
        Step::value() = 0;
        spawned() = k.results;
        run(p_stg_l::f_060EB24A);
        ASSERT_EQ(calls_to(kSpawn).size(), k.spawns);
        if (k.spawns != 0) {
            EXPECT_EQ(calls_to(kSpawn)[0], (Call{kSpawn, kObj, kFrame + 524, 0xFFFF8000, 256, 64}));
        }
        if (k.spawns == 2) {
            EXPECT_EQ(calls_to(kSpawn)[1].r5, kFrame + 476);
        }
        EXPECT_EQ(get16(kObj + 0x70), k.attack_after);
        EXPECT_EQ(get32(kObj + 0x0C), k.pair_after);
        const bool active = (k.attack_after & 0x8000) != 0;
        EXPECT_EQ(get16(kObj + 0x76), active ? 0u : 1u);
        EXPECT_EQ(get16(rec(0) + 0x4C), active ? 0u : 0x40u);
        // The counter is set to 16 whenever 0x0800 was set on entry, even if the first spawn then
        // failed. The shots tests use the same field as their burst counter, and there 16 with a
        // request spawns nothing.
        EXPECT_EQ(get16(kObj + 0x7E), (k.attack & 0x0800) != 0 ? 16u : 3u);
    }
}

TEST_F(LargeEnemyAttackTest, ActivePairFollowsFirstObjectsPattern) {
    struct Case {
        u16 pattern;
        u16 attack;
        u32 lunges, parts, emissions;
    };
    // Pattern 5 lunges while 0x0400 is set and draws two side parts when it is clear. Pattern 0
    // emits once per object and pattern 3 four times, so 3 gives 8 emissions with 0x4000 set and 4
    // without.
    const Case cases[] = {
        {4, 0xD000, 0, 0, 0}, {5, 0xD400, 1, 0, 0}, {5, 0xD000, 0, 2, 0},
        {0, 0xD000, 0, 0, 2}, {3, 0xD000, 0, 0, 8}, {3, 0x9000, 0, 0, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pattern * 0x10000 + k.attack);
        with(k.attack);
        put16(kPair + 0x14, k.pattern);
        // One long before point A, so that neither the volleys nor the effect start and add calls
        // of their own.
        put32(kPair + 0x68, kPointA - 4);
        run(p_stg_l::f_060EB24A);
        EXPECT_EQ(calls_to(kLunge).size(), k.lunges);
        EXPECT_EQ(calls_to(kPart).size(), k.parts);
        EXPECT_EQ(calls_to(kSpawn).size(), k.emissions);
        if (k.lunges != 0) {
            EXPECT_EQ(calls_to(kLunge)[0].r4, kObj + 0x34);
            EXPECT_EQ(calls_to(kLunge)[0].r6, 256u);
        }
        if (k.parts != 0) {
            // The two parts mirror each other: 77 against -76 across, the same -47 for the other
            // offset, and angles of 0x2800 and -0x2800.
            EXPECT_EQ(calls_to(kPart)[0], (Call{kPart, kObj + 0x10, 77, 0xFFFFFFD1, 384, 0x2800}));
            EXPECT_EQ(calls_to(kPart)[1],
                      (Call{kPart, kObj + 0x10, 0xFFFFFFB4, 0xFFFFFFD1, 384, 0xFFFFD800}));
        }
        const std::vector<Call> emitted = calls_to(kSpawn);
        for (size_t i = 0; i < emitted.size(); i++) {
            // Emissions alternate between the objects, first then second, but only while 0x4000
            // says that a second one exists.
            const bool second = (k.attack & 0x4000) != 0 && i % 2 == 1;
            EXPECT_EQ(emitted[i],
                      (Call{kSpawn, kObj, kFrame + (second ? 476u : 524u) + 24, 0xFFFF9000, 320, 64}));
        }
        EXPECT_EQ(get16(kObj + 0x70), k.attack);
    }
}

TEST_F(LargeEnemyAttackTest, ScriptPointsStartVolleysOrSlowTheSpin) {
    struct Case {
        const char* name;
        u32 script;
        u16 volleys;
        u16 speed;
        u16 volleys_after;
        u16 speed_after;
        u16 effect_after;
        size_t advances;
    };
    // Away from B the speed gains 8 and is held within 256 either way: 0xFC + 8 = 0x104 becomes
    // 0x100, and -400 + 8 = -392 becomes -256. At B it loses 16 instead, so -16 becomes -32. Point
    // A must match exactly, and it does not restart volleys that already have 0x0800 set.
    const Case cases[] = {
        {"before A", kPointA - 4, 0, 0x80, 0, 0x88, 0, 1},
        {"at A", kPointA, 0, 0x80, 0x0E00, 0x88, 0, 1},
        {"at A, running", kPointA, 0x0800, 0x80, 0x0800, 0x88, 0, 1},
        {"between", kPointA + 4, 0, 0xFC, 0, 0x100, 0, 1},
        {"at B", kPointB, 0, 0xFFF0, 0, 0xFFE0, 1, 1},
        {"clamped up", kPointA - 4, 0, u16(-400), 0, u16(-256), 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        with(0x9000, k.volleys);
        put16(kPair + 0x14, 4);
        put32(kPair + 0x68, k.script);
        put16(rec(0) + 0x4C, k.speed);
        Step::value() = 0;
        run(p_stg_l::f_060EB24A);
        EXPECT_EQ(get16(kObj + 0x74) & 0x0E00, k.volleys_after);
        EXPECT_EQ(get16(rec(0) + 0x4C), k.speed_after);
        EXPECT_EQ(get16(kObj + 0x76), k.effect_after);
        // A call that only starts the effect, as at B, still advances the spin once. The second
        // advance needs the flag to be set on entry.
        EXPECT_EQ(calls_to(kAdvance).size(), k.advances);
        EXPECT_EQ(calls_to(kAdvance)[0].r4, rec(0) + 0x4A);
        EXPECT_EQ(calls_to(kAdvance)[0].r5, exts16(k.speed_after));
        EXPECT_EQ(calls_to(kAdvance)[0].r6, 6u);
        EXPECT_EQ(get16(rec(0) + 0x04), 5u);
    }
}

TEST_F(LargeEnemyAttackTest, LateFormEndsPairAndStartsVolleys) {
    with(0xD000, 0, 3);
    // In phase 1 this pattern with 0xD000 would draw two side parts. Phase 3 drops the pair first,
    // clearing 0x8000 and 0x4000, so none appear.
    put16(kPair + 0x14, 5);
    run(p_stg_l::f_060EB24A);
    EXPECT_EQ(get16(kObj + 0x70), 0x1000u);
    EXPECT_EQ(get16(kObj + 0x74), 0x0E00u);
    EXPECT_TRUE(calls_to(kPart).empty());
}

TEST_F(LargeEnemyAttackTest, EffectRunsUntilItsScriptEndsAndAdvancesSpinAgain) {
    for (u32 result : {0u, 0x80000000u}) {
        SCOPED_TRACE(result);
        with(0x9000);
        put16(kObj + 0x76, 1);
        put16(kPair + 0x14, 4);
        put32(kPair + 0x68, kPointA - 4);
        Step::value() = result;
        run(p_stg_l::f_060EB24A);
        EXPECT_EQ(calls_to(kAdvance).size(), 2u);
        EXPECT_EQ(calls_to(kStep)[0].r4, rec(5));
        if (result == 0) {
            // Only the record and the second argument are pinned; the remaining fields are copied
            // from the logged call and so always match.
            EXPECT_EQ(calls_to(kDraw)[0], (Call{kDraw, rec(5), 0xFFFE0000, calls_to(kDraw)[0].r6,
                                                calls_to(kDraw)[0].r7, calls_to(kDraw)[0].stacked}));
            EXPECT_EQ(get16(kObj + 0x76), 1u);
        } else {
            EXPECT_TRUE(calls_to(kDraw).empty());
            // An ended script is replaced on the record and clears the flag, and nothing is drawn
            // in that call.
            EXPECT_EQ(calls_to(kScript)[0].r5, 0x060F2760u);
            EXPECT_EQ(get16(kObj + 0x76), 0u);
        }
    }
}

TEST_F(LargeEnemyAttackTest, VolleysFireAtRecordTwosEndsThenDropTheRequest) {
    struct Case {
        const char* name;
        u16 attack, volleys;
        u32 phase;
        u16 hold;
        u32 step;
        u32 z;
        u32 fired_list;
        u32 script;
        u16 volleys_after, attack_after;
    };
    // Each ended script of record 2 uses up one bit: 0x0E00 to 0x0A00 to 0x0800 to 0. A depth of
    // 0x00020000 suppresses the shot but still uses up the bit, whereas a nonzero hold stops the
    // step entirely. The last step ignores the hold, and it drops the attack request only when no
    // pair is active.
    const Case cases[] = {
        {"first", 0x1000, 0x0E00, 1, 0, 0xFFFFFFFF, 0xFFFE0001, kFrame + 332, 0x060F27E4, 0x0A00, 0x1000},
        {"first, second form", 0x1000, 0x0E00, 3, 0, 0xFFFFFFFF, 0, kFrame + 12, 0x060F27E4, 0x0A00, 0x1000},
        {"first, too deep", 0x1000, 0x0E00, 1, 0, 0xFFFFFFFF, 0x00020000, 0, 0x060F27E4, 0x0A00, 0x1000},
        {"first, held", 0x1000, 0x0E00, 1, 1, 0xFFFFFFFF, 0, 0, 0, 0x0E00, 0x1000},
        {"first, still running", 0x1000, 0x0E00, 1, 0, 0, 0, 0, 0, 0x0E00, 0x1000},
        {"second", 0x1000, 0x0A00, 1, 0, 0xFFFFFFFF, 0, kFrame + 188, 0x060F27AC, 0x0800, 0x1000},
        {"done", 0x1000, 0x0800, 1, 1, 0xFFFFFFFF, 0, 0, 0x060F2714, 0, 0},
        {"done, pair on", 0x9000, 0x9800, 1, 0, 0xFFFFFFFF, 0, 0, 0x060F2714, 0x9000, 0x9000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        with(k.attack, k.volleys, k.phase);
        put16(kObj + 0x5A, k.hold);
        put32(kObj + 0x3C, k.z);
        // Keeps the pair quiet in the one case where it is active, so that the logged scripts and
        // volleys come from the volley code alone.
        put16(kPair + 0x14, 4);
        put32(kPair + 0x68, kPointA - 4);
        Step::value() = k.step;
        run(p_stg_l::f_060EB24A);
        const std::vector<Call> fired = calls_to(kVolley);
        ASSERT_EQ(fired.size(), k.fired_list != 0 ? 1u : 0u);
        if (k.fired_list != 0) {
            EXPECT_EQ(fired[0], (Call{kVolley, kObj, k.fired_list, 0xFFFF9000, 256, 64}));
        }
        const std::vector<Call> scripts = calls_to(kScript);
        ASSERT_EQ(scripts.size(), k.script != 0 ? 1u : 0u);
        if (k.script != 0) {
            EXPECT_EQ(scripts[0].r4, rec(2));
            EXPECT_EQ(scripts[0].r5, k.script);
        }
        EXPECT_EQ(get16(kObj + 0x74), k.volleys_after);
        EXPECT_EQ(get16(kObj + 0x70), k.attack_after);
    }
}

} // namespace
} // namespace stg_l_test
