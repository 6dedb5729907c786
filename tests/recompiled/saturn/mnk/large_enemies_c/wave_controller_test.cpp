/*
 * Checks the controller that launches waves of enemies from a table of records. Tests fill the
 * table, run the controller once per pass and count the members it asks the spawner for. The first
 * pass both sets up and launches, so a zero delay fires at once. Delays and lifetimes are counted
 * down in the table itself, and closing a record zeroes its group size. Passes therefore depend on
 * one another, and a fresh start needs the phase byte at 0 and the records written again.
 */
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kErrorWord = 0x060D84C4;
constexpr u32 kMemberA = kObjectTable + 220 * kObjectSlotSize;
constexpr u32 kMemberB = kObjectTable + 221 * kObjectSlotSize;

// Takes the dividend in r1 and the divisor in r0, and returns the remainder in r0. It has to
// compute a real result because the member index depends on it. Recording comes first, before r0
// is overwritten. A zero divisor stores 0x44E in the error word and returns 0.
void unsigned_remainder(SH2Context& c) {
    record(c, wave_callee::kUnsignedRemainder);
    if (c.r[0] == 0) {
        put32(kErrorWord, 0x44E);
        c.r[0] = 0;
    } else {
        c.r[0] = c.r[1] % c.r[0];
    }
    rts(c);
}

u32 record_at(u32 i) {
    return wave_work::kRecords + i * kByValueRecordBytes;
}

struct Settings {
    // The defaults describe a single member launched on every pass, with a lifetime long enough
    // not to run out in these tests.
    u32 flags = 0, group = 1, delay = 0, interval = 0, life = 0xFFFF;
};

class WaveControllerTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        for (u32 a : {wave_callee::kKindCount, wave_callee::kPlaceAtRandom, wave_callee::kSpawnMember,
                      wave_callee::kProject})
            stand_in(a, recorders_here().at(a));
        stand_in(wave_callee::kUnsignedRemainder, unsigned_remainder);
    }
    static std::map<u32, SH2Fn>& recorders_here() {
        static std::map<u32, SH2Fn> m = {
            {wave_callee::kKindCount, recorder<wave_callee::kKindCount>},
            {wave_callee::kPlaceAtRandom, recorder<wave_callee::kPlaceAtRandom>},
            {wave_callee::kSpawnMember, recorder<wave_callee::kSpawnMember>},
            {wave_callee::kProject, recorder<wave_callee::kProject>},
        };
        return m;
    }
    static void records(std::initializer_list<Settings> list) {
        u32 i = 0;
        for (const Settings& k : list) {
            const u32 rec = record_at(i);
            put16(rec + wave_record::kFlags, k.flags);
            // Placement words differ by record, 0x0102 then 0x0103, so a launch can be traced back
            // to its record.
            put16(rec + wave_record::kPlacement, 0x0102 + i);
            put16(rec + wave_record::kGroupSize, k.group);
            put16(rec + wave_record::kFirstDelay, k.delay);
            put16(rec + wave_record::kInterval, k.interval);
            put16(rec + wave_record::kLifetime, k.life);
            i++;
        }
        // The count follows the list, so an empty list leaves a table with no records.
        put16(wave_work::kCount, i);
    }
    // One pass; returns the number of members asked of the spawner in it.
    size_t pass() {
        // Calls pile up over several passes, so the result is the difference and not the total.
        const size_t before = count(wave_callee::kSpawnMember);
        run(f_06041142);
        return count(wave_callee::kSpawnMember) - before;
    }
};

// One other controller is enough to refuse, and so is an empty table. In both cases the slot is
// freed and the phase stays 0.
TEST_F(WaveControllerTest, refuses_to_start_beside_another_controller_or_without_records) {
    struct Case {
        u32 others, records;
    } cases[] = {{1, 2}, {0, 0}, {3, 1}};
    for (const Case& k : cases) {
        calls().clear();
        put_bytes(kSlot, {0x01, 0, 0});
        records({});
        // Overrides the zero that the empty list has just written; the refusal depends on the
        // count, not on what the records hold.
        put16(wave_work::kCount, k.records);
        queue(wave_callee::kKindCount, {k.others});
        EXPECT_EQ(pass(), 0u);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get8(kSlot + slot::kPhase), 0u);
        const auto counted = calls_to(wave_callee::kKindCount);
        ASSERT_EQ(counted.size(), 1u);
        EXPECT_EQ(counted[0].r4, 0xC0u);
        EXPECT_EQ(counted[0].r5, 320u);
        EXPECT_EQ(counted[0].r6, 64u);
    }
}

TEST_F(WaveControllerTest, set_up_hands_down_words_and_volleys_follow_delay_and_interval) {
    // An interval of n leaves n quiet passes between volleys. Record 0 waits two passes, fires in
    // the third and again in the fifth. Record 1 fires two members in the first pass and, after
    // three quiet ones, in the fifth, which makes three launches there.
    records({{.delay = 2, .interval = 1}, {.group = 2, .delay = 0, .interval = 3}});
    // One result per launch, in launch order. Within the fifth pass record 0 goes before record 1,
    // so the last A belongs to record 1.
    queue(wave_callee::kSpawnMember, {kMemberA, kMemberB, kMemberA, kMemberA, kMemberB, kMemberA});
    std::vector<size_t> per_pass;
    for (int call = 0; call < 6; call++)
        per_pass.push_back(pass());
    EXPECT_EQ(get8(kSlot), 0xC0u);
    EXPECT_EQ(w(wave_slot::kScreenFlag), 0xFFFFu);
    EXPECT_EQ(w(wave_slot::kLimitWord), 1u);
    EXPECT_EQ(w(wave_slot::kOpenRecords), 2u);
    // Record 1 fires in calls 1 and 5 (two members), record 0 in calls 3 and 5.
    EXPECT_EQ(per_pass, (std::vector<size_t>{2, 0, 1, 0, 3, 0}));
    // The delay is counted down in place, so the table no longer holds the starting value.
    EXPECT_EQ(get16(record_at(0) + wave_record::kFirstDelay), 0u);
    const auto spawned = calls_to(wave_callee::kSpawnMember);
    for (const Call& k : spawned)
        EXPECT_EQ(k.r4, kSlot);
    const auto placed = calls_to(wave_callee::kPlaceAtRandom);
    ASSERT_EQ(placed.size(), spawned.size());
    EXPECT_EQ(placed[0].r4, kSlot + 52);
    // The placement word travels in the upper half of the stacked long.
    EXPECT_EQ(placed[0].stack >> 16, 0x0103u); // record 1's placement block
    EXPECT_EQ(placed[2].stack >> 16, 0x0102u);
    // The stack pointer must be back at its start even after passes that put arguments on the
    // stack.
    EXPECT_EQ(ctx.r[15], kStack);
    const auto projected = calls_to(wave_callee::kProject);
    ASSERT_EQ(projected.size(), spawned.size());
    EXPECT_EQ(projected[0].r4, kMemberA + 16);
    EXPECT_EQ(get16(kMemberA + wave_slot::kRecordWord), 1u); // the last launch into A was record 1's
}

// The index is the lowest member plus draw % (4 - lowest), held to 0 to 3. With lowest 2,
// 0x80000001 % 2 is 1 and gives 3; a signed remainder would give -1 and so 1. With lowest 15 the
// divisor is -11 read as unsigned, the draw passes through as -16, and 15 - 16 = -1 is held to 0.
TEST_F(WaveControllerTest, member_index_is_the_lowest_plus_a_random_share_held_to_0_3) {
    struct Case {
        u32 flags, draw, divisor, expect;
    } cases[] = {
        {0x0000, 7, 4, 3},
        {0x0000, 9, 4, 1},
        {0x1002, 0x80000001, 2, 3},
        {0x0003, 12345, 1, 3},
        {0x0004, 5, 0, 3},                   // zero divisor: the error code, then 4 held to 3
        {0x000F, 0xFFFFFFF0, 0xFFFFFFF5, 0}, // wraps to a negative word
        {0x0005, 2, 0xFFFFFFFF, 3},
    };
    for (const Case& k : cases) {
        calls().clear();
        put_bytes(kSlot, {0x01, 0, 0});
        records({{.flags = k.flags}});
        queue(large_callee::kRandom, {k.draw});
        // A result of 0 means the spawner refused the member.
        queue(wave_callee::kSpawnMember, {0});
        pass();
        const auto rem = calls_to(wave_callee::kUnsignedRemainder);
        ASSERT_EQ(rem.size(), 1u);
        const auto spawned = calls_to(wave_callee::kSpawnMember);
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0].r5, k.expect) << std::hex << k.flags << " " << k.draw;
        EXPECT_EQ(get32(kErrorWord), k.divisor == 0 ? 0x44Eu : 0u);
        // Cleared so that the error from the zero-divisor row does not leak into the next one.
        put32(kErrorWord, 0);
        EXPECT_EQ(count(wave_callee::kProject), 0u); // a refused member is not projected
    }
}

TEST_F(WaveControllerTest, a_record_closes_in_its_last_call_and_the_last_close_ends_the_wave) {
    // Both lifetimes reach 0 in the third pass, but only record 0 has launched by then. A record
    // that has not yet fired is not closed by its lifetime.
    records({{.delay = 0, .interval = 0, .life = 3}, {.delay = 5, .life = 3}});
    put16(wave_work::kCounters, 4);
    std::vector<size_t> per_pass;
    for (int call = 0; call < 3; call++)
        per_pass.push_back(pass());
    // Record 0 fires in call 3 too; record 1 reaches 0 before its first volley
    // and stays open, so the controller goes on.
    EXPECT_EQ(per_pass, (std::vector<size_t>{1, 1, 1}));
    EXPECT_EQ(get16(record_at(0) + wave_record::kGroupSize), 0u);
    EXPECT_EQ(get16(record_at(1) + wave_record::kGroupSize), 1u);
    EXPECT_EQ(w(wave_slot::kOpenRecords), 1u);
    EXPECT_EQ(get8(kSlot), 0xC0u);
    pass();
    // The next pass takes the open record's lifetime from 0 round to 0xFFFF.
    EXPECT_EQ(get16(record_at(1) + wave_record::kLifetime), 0xFFFFu);

    // A single record that closes ends the controller and resets the table.
    calls().clear();
    // Phase 0 makes the next pass run set-up again on the new table.
    put_bytes(kSlot, {0x01, 0, 0});
    records({{.life = 1}});
    // The first draw picks the member; the second is used when the wave ends, where 5 leaves an
    // alternation value of 1.
    queue(large_callee::kRandom, {0, 0x5});
    EXPECT_EQ(pass(), 1u);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(wave_work::kCount), 0u);
    EXPECT_EQ(get16(wave_work::kCounters), 0u);
    EXPECT_EQ(get32(wave_work::kAlternation), 1u);
}

TEST_F(WaveControllerTest, an_emptied_count_stops_launching_and_counting_for_good) {
    records({{.life = 2}});
    pass();
    // Emptying the count from outside is not the same as closing the last record: the controller
    // stays alive in its slot and the lifetime stops at 1.
    put16(wave_work::kCount, 0);
    for (int call = 0; call < 3; call++)
        EXPECT_EQ(pass(), 0u);
    EXPECT_EQ(get16(record_at(0) + wave_record::kLifetime), 1u);
    EXPECT_EQ(get8(kSlot), 0xC0u);
    put_bytes(kSlot + slot::kPhase, {2});
    // A launchable record is put back first, so the lack of a launch comes from the phase and not
    // from an empty table.
    records({{}});
    EXPECT_EQ(pass(), 0u); // another phase does nothing
}

} // namespace
} // namespace large_enemies_test
