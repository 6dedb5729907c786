/*
 * Tests two related slot handlers, f_060416DC for member 2 and f_060418BC for member 3, through
 * set-up, flight, release and explosion. Both share the counters at wave_work::kCounters: a
 * counted member adds one at set-up and gives it back when its flight ends. An uncounted member
 * waits out a random delay and then bursts. Shared callees are recorders with queued results, so
 * each case fixes the random draws and the answers of the flight, release and explosion steps.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kCommonSetUp = 0x06042046;
constexpr u32 kFlight = 0x06041A2A;
constexpr u32 kRelease = 0x06041C26;
constexpr u32 kSpawner = 0x06041F48;
constexpr u32 kSecondGroup = 0x060421B2;
constexpr u32 kExplosionStart = 0x06041CCA;
constexpr u32 kExplosionStep = 0x06041C80;
constexpr u32 kMove = 0x06016330;

std::vector<u32>& spreads() {
    static std::vector<u32> v;
    return v;
}
// The spread word is copied at the call because the handler changes it between spawns.
void spawner(SH2Context& c) {
    record(c, kSpawner);
    spreads().push_back(get16(c.r[4] + wave_slot::kSpread));
    c.r[0] = 0;
    rts(c);
}
// Computes a real remainder, r1 % r0, because the handlers derive the delay from it; a zero
// divisor returns 0.
void unsigned_remainder(SH2Context& c) {
    record(c, wave_callee::kUnsignedRemainder);
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
    rts(c);
}

class SmallMembersTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        spreads().clear();
        for (u32 a : {kCommonSetUp, kFlight, kRelease, kSecondGroup, kExplosionStart, kExplosionStep, kMove})
            stand_in(a, here().at(a));
        stand_in(kSpawner, spawner);
        stand_in(wave_callee::kUnsignedRemainder, unsigned_remainder);
        put32(kGameProgress, 0x10);
        put16(kMemberHitPoints + 2, 100);
    }
    static std::map<u32, SH2Fn>& here() {
        static std::map<u32, SH2Fn> m = {
            {kCommonSetUp, recorder<kCommonSetUp>},
            {kFlight, recorder<kFlight>},
            {kRelease, recorder<kRelease>},
            {kSecondGroup, recorder<kSecondGroup>},
            {kExplosionStart, recorder<kExplosionStart>},
            {kExplosionStep, recorder<kExplosionStep>},
            {kMove, recorder<kMove>},
        };
        return m;
    }
    // Queued results are dropped as well as recorded calls, since a case may leave some unused,
    // such as a draw the handler did not need. The counters are not reset here, so each test sets
    // the ones it relies on.
    void start(u32 kind, u32 phase, u32 marker, u32 second_group) {
        calls().clear();
        results().clear();
        spreads().clear();
        put_bytes(kSlot, {u8(kind), 0, u8(phase)});
        set_w(wave_slot::kCounted, marker);
        set_w(wave_slot::kSecondGroup, second_group);
    }
    static u32 counter(u32 i) { return get16(wave_work::kCounters + 2 * i); }
};

TEST_F(SmallMembersTest, set_up_counts_or_delays_and_a_marked_member_2_explodes_at_once) {
    // The first draw picks the pattern base. Below the cap (7 for member 2, 9 for member 3) a
    // second draw decides: 0xC0000000 still counts the member and marks it 0xFF, 0xC0000001 does
    // not. An uncounted member draws a delay modulo 7, so 10 gives 3 and 13 gives 6. At the cap
    // the second draw is skipped.
    struct Case {
        SH2Fn handler;
        u32 index, counter, marker, second_group;
        std::vector<u32> draws;
        bool counted;
        u32 marker_after, second_group_after, base;
        bool exploded;
    } cases[] = {
        {f_060416DC, 2, 6, 0, 0, {0, 0xC0000000}, true, 0xFF, 0, 72, false},
        {f_060416DC, 2, 6, 0, 0, {1, 0xC0000001, 10}, false, 3, 0, 56, false},
        {f_060416DC, 2, 7, 0, 0, {0, 10}, false, 0, 1, 72, true},
        {f_060416DC, 2, 0, 0x100, 0, {0, 0xD0000000, 10}, false, 0, 1, 72, true},
        {f_060416DC, 2, 0, 0, 1, {0, 0, 10}, false, 0, 1, 72, true},
        {f_060418BC, 3, 8, 0, 0, {4, 0}, true, 0xFF, 0, 16, false},
        {f_060418BC, 3, 9, 0x100, 0, {5, 13}, false, 6, 0, 0, false},
        {f_060418BC, 3, 0, 0, 1, {6, 0, 13}, false, 0, 1, 32, true},
    };
    for (const Case& k : cases) {
        start(0xC1 + k.index, 0, k.marker, k.second_group);
        // Starts nonzero so that member 3's clearing of it shows; member 2 leaves it alone.
        put_bytes(kSlot + wave_slot::kHitByte, {1});
        put16(wave_work::kCounters + 2 * k.index, k.counter);
        for (u32 d : k.draws)
            queue(large_callee::kRandom, {d});
        run(k.handler);
        EXPECT_EQ(count(large_callee::kRandom), k.draws.size()) << k.index << " " << k.counter;
        EXPECT_EQ(counter(k.index), k.counter + (k.counted ? 1 : 0));
        EXPECT_EQ(w(wave_slot::kCounted), k.marker_after) << k.index << " " << k.counter;
        EXPECT_EQ(w(wave_slot::kSecondGroup), k.second_group_after);
        EXPECT_EQ(w(wave_slot::kPatternBase), k.base);
        EXPECT_EQ(w(large_slot::kHitPoints), k.index == 2 ? 70u : 60u);
        EXPECT_EQ(get8(kSlot + wave_slot::kHitByte), k.index == 2 ? 1u : 0u);
        EXPECT_EQ(get8(kSlot + large_slot::kSize), k.index == 2 ? 16u : 8u);
        EXPECT_EQ(w(0x9E), k.index == 2 ? 0x100u : 0x40u);
        EXPECT_EQ(count(kExplosionStart), k.exploded ? 1u : 0u);
        // The explosion's first step runs in the same call as its start.
        EXPECT_EQ(count(kExplosionStep), k.exploded ? 1u : 0u);
        if (k.exploded) {
            EXPECT_EQ(calls_to(kExplosionStart)[0].r5, k.index == 2 ? 89u : 49u);
        }
    }
}

TEST_F(SmallMembersTest, an_uncounted_member_moves_unseen_and_bursts_in_pass_d_plus_2) {
    for (SH2Fn handler : {f_060416DC, f_060418BC}) {
        start(0xC3, 0, 0, 0);
        // The words at 4 and 6 are counters 2 and 3, both set to their caps so neither member can
        // be counted.
        put16(wave_work::kCounters + 4, 7);
        put16(wave_work::kCounters + 6, 9);
        queue(large_callee::kRandom, {0, 2});
        run(handler); // pass 1: the delay 2 % 7 = 2 (member 2 at its cap sets the flag)
        // Member 2 at its cap explodes during set-up, so the delay passes below apply to member 3
        // alone.
        if (handler == f_060416DC) {
            EXPECT_EQ(count(kExplosionStart), 1u);
            continue;
        }
        EXPECT_EQ(w(wave_slot::kCounted), 2u);
        run(handler);
        run(handler);
        // Passes 2 and 3 use up the delay of 2 with movement alone; pass 4 releases and starts the
        // explosion.
        EXPECT_EQ(count(kMove), 2u);
        EXPECT_EQ(count(kRelease), 0u);
        run(handler); // pass 4
        EXPECT_EQ(count(kRelease), 1u);
        EXPECT_EQ(count(kFlight), 0u);
        EXPECT_EQ(count(kExplosionStart), 1u);
    }
}

TEST_F(SmallMembersTest, member_2_bursts_by_chance_counter_3_and_the_screen) {
    // A release result of -1 frees the slot before any draw. Otherwise a draw above 0xB0000000
    // explodes and a lower one spawns with spreads 3, 2, 1. The fourth spawn, spread 0, needs
    // counter 3 below its limit (5 passes, 6 does not) and a second group result that is not -1.
    struct Case {
        u32 release, draw, counter3, off_screen;
        std::vector<u32> spreads;
        bool exploded, freed;
    } cases[] = {
        {0xFFFFFFFF, 0, 0, 0, {}, false, true},           {0, 0xB0000001, 0, 0, {}, true, false},
        {0, 0xB0000000, 5, 0, {3, 2, 1, 0}, false, true}, {0, 0, 6, 0, {3, 2, 1}, false, true},
        {0, 0, 0, 0xFFFFFFFF, {3, 2, 1}, false, true},
    };
    for (const Case& k : cases) {
        start(0xC3, 2, 0, 0);
        put16(wave_work::kCounters + 6, k.counter3);
        queue(kRelease, {k.release});
        queue(large_callee::kRandom, {k.draw});
        queue(kSecondGroup, {k.off_screen});
        run(f_060416DC);
        EXPECT_EQ(spreads(), k.spreads) << std::hex << k.draw << " " << k.counter3;
        EXPECT_EQ(count(kExplosionStart), k.exploded ? 1u : 0u);
        // An exploding member keeps its slot, because the explosion goes on in later frames.
        EXPECT_EQ(get8(kSlot), k.freed ? 0u : 0xC3u);
        EXPECT_EQ(calls_to(kRelease)[0].r5, 2u);
        EXPECT_EQ(count(large_callee::kRandom), k.release ? 0u : 1u);
    }
}

TEST_F(SmallMembersTest, flight_explosion_and_release_end_the_slot) {
    for (SH2Fn handler : {f_060416DC, f_060418BC}) {
        const u32 index = handler == f_060416DC ? 2 : 3;
        // Marker 0xFF means counted, so the end of the flight must lower the counter from 4 to 3
        // as it frees the slot.
        start(0xC1 + index, 1, 0xFF, 0);
        put16(wave_work::kCounters + 2 * index, 4);
        queue(kFlight, {1});
        run(handler);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(counter(index), 3u);
        EXPECT_EQ(calls_to(kFlight)[0].r5, 16u);

        start(0xC1 + index, 3, 0, 0);
        // The first result, 0, keeps the explosion running; the second, 1, ends it and frees the
        // slot.
        queue(kExplosionStep, {0, 1});
        run(handler);
        EXPECT_EQ(get8(kSlot), 0xC1 + index);
        run(handler);
        EXPECT_EQ(get8(kSlot), 0u);

        // A release result of -1 wins over the second group flag: the slot is freed with no
        // explosion.
        start(0xC1 + index, 2, 0, 1);
        queue(kRelease, {0xFFFFFFFF});
        run(handler);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(count(kExplosionStart), 0u);

        // Phase 4 has no work, so no callee may be reached.
        start(0xC1 + index, 4, 0, 0);
        run(handler);
        EXPECT_TRUE(calls().empty());
    }
}

} // namespace
} // namespace large_enemies_test
