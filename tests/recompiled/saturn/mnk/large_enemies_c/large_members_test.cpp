/*
 * Tests the handlers of members 0 and 1, f_0604133C and f_06041478, through the phases of a slot:
 * set-up, flight, and the end in which the member bursts, splits or launches objects. Each case
 * writes the phase, the counters and the flags into work memory, queues what the inner routines
 * will answer, runs the handler and reads back the slot, the counters and the recorded calls. The
 * phase byte picks the path, and the counters are shared between members, one word per index. A
 * first slot byte of 0 means the slot was given up.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kCommonSetUp = 0x06042046;
constexpr u32 kFlight = 0x06041A2A;
constexpr u32 kRelease = 0x06041C26;
constexpr u32 kSpawner = 0x06041F48;
constexpr u32 kSecondGroup = 0x060421B2;
constexpr u32 kShotTries = 0x06042162;

u32 slot_at(u32 n) {
    return kObjectTable + n * kObjectSlotSize;
}

// The spawns as (member index, spread number at the call).
std::vector<std::pair<u32, u32>>& spawns() {
    static std::vector<std::pair<u32, u32>> v;
    return v;
}
// The spread number is read while the call is made, because the handler changes it between spawns
// and the final value alone would not show the sequence.
void spawner(SH2Context& c) {
    record(c, kSpawner);
    spawns().push_back({c.r[5], get16(c.r[4] + wave_slot::kSpread)});
    c.r[0] = 0;
    rts(c);
}

class LargeMembersTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        spawns().clear();
        // With these routines replaced, what a test sees is the handler's own branching on their
        // results.
        for (u32 a : {kCommonSetUp, kFlight, kRelease, kSecondGroup, kShotTries, wave_callee::kKindCount})
            stand_in(a, here().at(a));
        stand_in(kSpawner, spawner);
        put32(kGameProgress, 0x25);
        // The word at offset 4 is the one used at this progress value. Member 0 is expected to
        // take the 100 as it is and member 1 to end up with 80.
        put16(kMemberHitPoints + 4, 100);
        put_bytes(kSlot, {0xC1, 0, 0});
    }
    static std::map<u32, SH2Fn>& here() {
        static std::map<u32, SH2Fn> m = {
            {kCommonSetUp, recorder<kCommonSetUp>},
            {kFlight, recorder<kFlight>},
            {kRelease, recorder<kRelease>},
            {kSecondGroup, recorder<kSecondGroup>},
            {kShotTries, recorder<kShotTries>},
            {wave_callee::kKindCount, recorder<wave_callee::kKindCount>},
        };
        return m;
    }
    static u32 phase() { return get8(kSlot + slot::kPhase); }
    // The counters are consecutive words, so counter 2 lies 4 bytes in.
    static u32 counter(u32 i) { return get16(wave_work::kCounters + 2 * i); }
};

// Member 0 is counted below a cap of 3 when its draw is at most 0xC0000000, and member 1 below a
// cap of 5 when its second draw is at most 0xE0000000. The bounds are tested on both sides, and
// they are unsigned. A member that is not counted goes straight to phase 2. Member 1's first draw
// picks its pattern base, 96 for a draw of 1 and 112 for 2, so it draws once even at the cap.
TEST_F(LargeMembersTest, set_up_counts_under_the_cap_by_chance_or_sends_to_the_burst) {
    struct Case {
        SH2Fn handler;
        u32 index, counter, marker;
        std::vector<u32> draws;
        u32 phase, marker_after, counter_after, base, hit_points;
    } cases[] = {
        {f_0604133C, 0, 2, 0, {0xC0000000}, 1, 0xFF, 3, 128, 100},
        {f_0604133C, 0, 2, 0, {0xC0000001}, 2, 0, 2, 128, 100},
        {f_0604133C, 0, 3, 0xFF, {}, 2, 0, 3, 128, 100}, // no draw at the cap
        {f_06041478, 1, 4, 0, {1, 0xE0000000}, 1, 0xFF, 5, 96, 80},
        {f_06041478, 1, 5, 0xFF, {2}, 2, 0x100, 5, 112, 80},
        {f_06041478, 1, 0, 0x80, {2, 0xE0000001}, 2, 0, 0, 112, 80},
    };
    for (const Case& k : cases) {
        calls().clear();
        put_bytes(kSlot + slot::kPhase, {0});
        put16(wave_work::kCounters + 2 * k.index, k.counter);
        set_w(wave_slot::kCounted, k.marker);
        for (u32 d : k.draws)
            queue(large_callee::kRandom, {d});
        run(k.handler);
        EXPECT_EQ(count(kCommonSetUp), 1u);
        EXPECT_EQ(calls()[0].at, kCommonSetUp);
        // The count must equal the queued draws, which also shows that nothing is left over for
        // the next case.
        EXPECT_EQ(count(large_callee::kRandom), k.draws.size());
        EXPECT_EQ(phase(), k.phase) << k.index << " " << k.counter;
        EXPECT_EQ(w(wave_slot::kCounted), k.marker_after) << k.index << " " << k.counter;
        EXPECT_EQ(counter(k.index), k.counter_after);
        EXPECT_EQ(w(wave_slot::kPatternBase), k.base);
        EXPECT_EQ(w(large_slot::kHitPoints), k.hit_points);
        EXPECT_EQ(get8(kSlot + large_slot::kSize), k.index == 0 ? 48u : 32u);
        EXPECT_EQ(w(0x9E), k.index == 0 ? 0x1000u : 0x0400u);
        EXPECT_EQ(w(large_slot::kHitShape), k.index == 0 ? 24u : 23u);
    }
}

TEST_F(LargeMembersTest, flight_leaving_the_area_takes_the_member_off_its_counter) {
    for (u32 index : {0u, 1u}) {
        calls().clear();
        put_bytes(kSlot, {0xC1, 0, 1});
        put16(wave_work::kCounters + 2 * index, 3);
        // The first run gets 0 and keeps the slot; the second gets 1, which frees the slot and
        // takes the counter from 3 to 2.
        queue(kFlight, {0, 1});
        run(index == 0 ? f_0604133C : f_06041478);
        EXPECT_EQ(get8(kSlot), 0xC1u);
        run(index == 0 ? f_0604133C : f_06041478);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(counter(index), 2u);
        EXPECT_EQ(calls_to(kFlight)[0].r5, index == 0 ? 32u : 16u);
    }
}

// A release result of -1 ends the member with no spawns. Otherwise two of member 1 come first, and
// three of member 2 with a shot try follow unless the second group routine returns -1. The spread
// number falls by one per spawn, from 8 to 4, across both groups, and the slot is freed in all
// three cases.
TEST_F(LargeMembersTest, member_0_bursts_by_its_screen_results) {
    struct Case {
        u32 release, off_screen;
        std::vector<std::pair<u32, u32>> spawned;
        size_t shot_tries;
    } cases[] = {
        {0xFFFFFFFF, 0, {}, 0},
        {0, 0xFFFFFFFF, {{1, 8}, {1, 7}}, 0},
        {0, 0, {{1, 8}, {1, 7}, {2, 6}, {2, 5}, {2, 4}}, 1},
    };
    for (const Case& k : cases) {
        calls().clear();
        // A case that ends early may leave its second result queued, and the next case would then
        // receive it in place of its own.
        results().clear();
        spawns().clear();
        put_bytes(kSlot, {0xC1, 0, 2});
        queue(kRelease, {k.release});
        queue(kSecondGroup, {k.off_screen});
        run(f_0604133C);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(spawns(), k.spawned);
        EXPECT_EQ(count(kShotTries), k.shot_tries);
        EXPECT_EQ(calls_to(kRelease)[0].r5, 0u);
        if (k.shot_tries) {
            EXPECT_EQ(calls_to(kShotTries)[0].r5, 3u);
            EXPECT_EQ(calls_to(kShotTries)[0].r6, 0x30000000u);
        }
    }
}

// Three of member 2 come out whenever the release succeeds. The two extra ones and the shot try
// need counter 2 below 4 and the second group routine not returning -1. The extra pair starts its
// spread again at 5 instead of going on from 4.
TEST_F(LargeMembersTest, member_1_splits_by_counter_2_and_the_screen) {
    struct Case {
        u32 release, counter2, off_screen;
        size_t spawned, shot_tries;
    } cases[] = {
        {0xFFFFFFFF, 0, 0, 0, 0},
        {0, 4, 0, 3, 0},
        {0, 3, 0xFFFFFFFF, 3, 0},
        {0, 3, 0, 5, 1},
    };
    for (const Case& k : cases) {
        calls().clear();
        results().clear();
        spawns().clear();
        put_bytes(kSlot, {0xC2, 0, 2});
        put16(wave_work::kCounters + 4, k.counter2);
        queue(kRelease, {k.release});
        queue(kSecondGroup, {k.off_screen});
        run(f_06041478);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(spawns().size(), k.spawned);
        if (k.spawned == 5) {
            EXPECT_EQ(spawns(), (std::vector<std::pair<u32, u32>>{{2, 6}, {2, 5}, {2, 4}, {2, 5}, {2, 4}}));
        }
        EXPECT_EQ(count(kShotTries), k.shot_tries);
        if (k.shot_tries) {
            EXPECT_EQ(calls_to(kShotTries)[0].r5, 2u);
        }
    }
}

// Two launches are attempted, each refused when the kind count is at or above the limit of 2.
// Starting at alternation 1, two launches use direction entries 1 and 2 and leave the alternation
// at 1. Starting at 0 with the first refused, the second uses entry 1 and leaves 1. With both
// refused the member splits instead.
TEST_F(LargeMembersTest, member_1_launches_stage_objects_under_the_permit) {
    put16(wave_work::kRecords + wave_record::kFlags, 0x1000);
    put16(kLaunchDirections, 0x1111);
    put16(kLaunchDirections + 2, 0x2222);
    put16(kLaunchDirections + 4, 0x3333);
    put_bytes(kLaunchLimits + 1, {2});
    struct Case {
        u32 screen, alternation;
        std::vector<u32> present; // the kind counts the two attempts see
        std::vector<u32> headings;
        u32 alternation_after;
        bool split;
    } cases[] = {
        {0xFFFF, 0, {}, {}, 0, false},
        {0, 1, {0, 1}, {0x2222, 0x3333}, 1, false},
        {0, 0, {2, 1}, {0x2222}, 1, false},
        {0, 0, {2, 5}, {}, 0, true},
    };
    for (const Case& k : cases) {
        calls().clear();
        results().clear();
        spawns().clear();
        // Clears slots 208 to 255, so objects launched by the previous case are not found again.
        // kSlot is slot 210 and is cleared too, so its fields must be written after this.
        std::memset(g_wram_h + (slot_at(208) & 0xFFFFF), 0, 48 * kObjectSlotSize);
        put_bytes(kSlot, {0xC2, 0, 2});
        set_l(large_slot::kZ, 0x30000);
        set_w(wave_slot::kScreenFlag, k.screen);
        put16(wave_work::kCounters + 2, 4);
        put32(wave_work::kAlternation, k.alternation);
        for (u32 p : k.present)
            queue(wave_callee::kKindCount, {p});
        run(f_06041478);
        EXPECT_EQ(get8(kSlot), 0u);
        std::vector<u32> headings;
        // The scan goes up the table, so the headings match the expected order only if the earlier
        // launch took the lower slot.
        for (u32 n = 208; n < 256; n++) {
            if (get8(slot_at(n)) != 0x8B) continue;
            headings.push_back(get16(slot_at(n) + 0x5E));
            EXPECT_EQ(get32(slot_at(n) + slot::kHandler), kStageObjectHandler);
            EXPECT_EQ(get32(slot_at(n) + 0x3C), 0x30000u);
        }
        EXPECT_EQ(headings, k.headings);
        EXPECT_EQ(get32(wave_work::kAlternation), k.alternation_after);
        EXPECT_EQ(count(kRelease), k.split ? 1u : 0u);
        // Ending this way leaves the member's own counter as it was, unlike leaving the area in
        // flight.
        EXPECT_EQ(get16(wave_work::kCounters + 2), 4u);
        if (!k.headings.empty()) {
            ASSERT_EQ(count(kShotTries), 1u);
            EXPECT_EQ(calls_to(kShotTries)[0].r5, 3u);
        }
        for (const Call& c : calls_to(wave_callee::kKindCount)) {
            EXPECT_EQ(c.r4, 0x8Bu);
            EXPECT_EQ(c.r5, 208u);
        }
    }
}

// A phase of 3 must return before any call is made, the common set-up included.
TEST_F(LargeMembersTest, later_phases_leave_the_slot_alone) {
    put_bytes(kSlot, {0xC1, 0, 3});
    run(f_0604133C);
    run(f_06041478);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(get8(kSlot), 0xC1u);
}

} // namespace
} // namespace large_enemies_test
