// The spawner: its schedule, its period tests, the skip and the batch.
#include "tests/recompiled/saturn/mnk/enemies_b2/spawner_fixture.h"

namespace {
using namespace spawner_test;

// The schedule record is eight bytes: the period in a word at +0, the skip count and the number of
// periods in bytes at +2 and +3, and the script's address in a long at +4.
constexpr u32 kSchedule = 0x06047000;
constexpr u32 kSpawnScript = 0x06047100;
constexpr u16 kTests[12] = {34, 38, 86, 106, 126, 146, 208, 272, 330, 384, 410, 414};

// Overrides the base fixture's ready-made spawner with a raw one: kind 1 and phase 0, so the first
// frame() runs the set-up, which reads the schedule through the slot's pointer. Tests that call
// the later routines directly fill in the slot fields themselves.
class Spawner : public SpawnerTest {
  protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        // Selector s picks test 11 - s: nothing rests on the table's order.
        for (u32 s = 0; s < 12; ++s)
            put16(kSpawnTestTable + 2 * s, kTests[11 - s]);
        put_bytes(kSpawner, {1, 0, 0, 0});
        put32(kSpawner + spawner_slot::kSchedule, kSchedule);
    }
    // Searches the reversed table that SetUp wrote, so test 38, second in kTests, comes back as
    // selector 10. A test missing from the list gives 0xFF, which as a mode's low byte means
    // always allowed, so a mistyped number would not fail by itself.
    u32 selector_of(u16 test) {
        for (u32 s = 0; s < 12; ++s)
            if (kTests[11 - s] == test) return s;
        return 0xFF;
    }
    void schedule(u16 period, u8 skips, u8 periods) {
        put16(kSchedule, period);
        put_bytes(kSchedule + 2, {skips, periods});
        put32(kSchedule + 4, kSpawnScript);
    }
    void frame() { call(f_060364A8, kSpawner); }
    // Distance from the script's start in bytes. A batch end moves it by 4, a spawn entry by 16.
    u32 script_offset() { return get32(kSpawner + spawner_slot::kScript) - kSpawnScript; }
};

TEST_F(Spawner, set_up_takes_the_schedule_and_the_first_period_ends_next_frame) {
    schedule(2, 0, 3);
    put16(kSpawner + spawner_slot::kMode, 0x00FF); // always allowed
    // Stale values from an earlier use of the slot. Set-up has to clear them, because the base is
    // added to the position of children spawned with an offset. The two mark bytes are read back
    // below as one word.
    put32(kSpawner + spawner_slot::kBaseX, 7);
    put_bytes(kSpawner + spawner_slot::kMarkCount, {5, 1});
    frame();
    EXPECT_EQ(get8(kSpawner), kSpawnerKind);
    EXPECT_EQ(get8(kSpawner + 2), 1u);
    EXPECT_EQ(get16(kSpawner + spawner_slot::kPeriodsLeft), 3u);
    EXPECT_EQ(get32(kSpawner + spawner_slot::kBaseX), 0u);
    EXPECT_EQ(get16(kSpawner + spawner_slot::kMarkCount), 0u);
    // The set-up frame itself runs no batch. The script pointer first moves in the frame after it.
    EXPECT_EQ(script_offset(), 0u);
    // Batch ends only: each batch steps 4 bytes on. Periods: frames 1, 3, 5.
    std::vector<u32> offsets;
    for (int f = 0; f < 7; ++f) {
        frame();
        offsets.push_back(script_offset());
    }
    EXPECT_EQ(offsets, (std::vector<u32>{4, 4, 8, 8, 12, 12, 12}));
    EXPECT_EQ(get8(kSpawner), 0u);
}

TEST_F(Spawner, periods_zero_and_one_both_give_one) {
    for (u8 periods : {0, 1}) {
        // The previous pass ended with the slot freed, so its kind byte is 0 and must be set again
        // before set-up can run.
        put_bytes(kSpawner, {1, 0, 0, 0});
        schedule(1, 0, periods);
        put16(kSpawner + spawner_slot::kMode, 0x00FF);
        frame();
        frame();
        EXPECT_EQ(script_offset(), 4u);
        EXPECT_EQ(get8(kSpawner), 0u) << int(periods);
    }
}

TEST_F(Spawner, a_withheld_period_ends_strict_and_once_spawners_only) {
    struct Case {
        const char* name;
        u16 mode_bits;
        bool alive;
    } const cases[] = {{"plain", 0, true}, {"strict", 0x8000, false}, {"once", 0x4000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kSpawner, {1, 0, 0, 0});
        schedule(1, 0, 5);
        // Selects test 38, which allows a batch while the count is at most the limit. With 3
        // present against a limit of 2 it withholds, so the script stays at offset 0 and only the
        // mode's top bits decide whether the slot lives on.
        put16(kSpawner + spawner_slot::kMode, c.mode_bits | selector_of(38));
        put16(kSpawner + spawner_slot::kConditionLimit, 2);
        Draws::present() = 3;
        frame();
        frame();
        EXPECT_EQ(script_offset(), 0u);
        EXPECT_EQ(get8(kSpawner) != 0, c.alive);
    }
}

// Rows worth tracing: for test 414 the limit word 0x0C07 holds two bytes. A count of 7 passes the
// low byte 7, then the high byte 0x0C becomes both the 12 periods left and the new limit; a count
// of 8 fails and leaves the word whole. The rows with progress 0xFFFFFFFE against 0xFFFF show that
// the value is not zero-extended and compared unsigned, which would reverse both results. The 146
// rows show that periods are rewritten only with bit 0x4000 set.
TEST_F(Spawner, tests_allow_or_withhold_by_count_and_progress) {
    struct Case {
        u16 test;
        u32 progress;
        u16 value, limit;
        u32 present;
        u16 mode_bits;
        bool allowed;
        u32 periods_left; // after the test (the test runs at the first period)
        u32 limit_after;
    } const cases[] = {
        {34, 0, 0, 0, 9, 0, true, 10, 0},
        {38, 0, 0, 3, 3, 0, true, 10, 3},
        {38, 0, 0, 3, 4, 0, false, 10, 3},
        {86, 7, 7, 0, 0, 0, true, 10, 0},
        {86, 8, 7, 0, 0, 0, false, 10, 0},
        {86, 0xFFFFFFFE, 0xFFFF, 0, 0, 0, true, 10, 0},
        {106, 7, 7, 0, 0, 0, true, 10, 0},
        {106, 0xFFFFFFFE, 0xFFFF, 0, 0, 0, false, 10, 0},
        {146, 0x50, 0, 0, 0, 0x4000, true, 15, 0},
        {146, 0x50, 0, 12, 0, 0x4000, true, 12, 12},
        {146, 0x50, 0, 0, 0, 0, true, 10, 0},
        {208, 0x40, 0, 0, 0, 0x4000, true, 12, 0},
        {272, 0xA0, 0, 250, 4, 0, true, 10, 250},
        {272, 0xA0, 0, 250, 5, 0, false, 10, 250},
        {330, 0x40, 0, 1, 3, 0, true, 10, 1},
        {384, 0x80, 0, 1, 0, 0x4000, true, 12, 1},
        {410, 0, 0, 0, 0, 0, true, 10, 0},
        {414, 0x40, 0, 0x0C07, 7, 0x4000, true, 12, 0x0C},
        {414, 0x40, 0, 0x0C07, 8, 0x4000, false, 10, 0x0C07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "test " << c.test << " progress " << c.progress);
        put32(kGameProgress, c.progress);
        put16(kSpawner + spawner_slot::kMode, c.mode_bits | selector_of(c.test));
        put16(kSpawner + spawner_slot::kConditionValue, c.value);
        put16(kSpawner + spawner_slot::kConditionLimit, c.limit);
        // Ten periods at the start differ from the 12 and 15 that some tests write, so a rewrite
        // can be told from a field left alone.
        put16(kSpawner + spawner_slot::kPeriodsLeft, 10);
        // With no skips pending, the call below changes nothing but the test's own fields.
        put16(kSpawner + spawner_slot::kSkipCount, 0);
        Draws::present() = c.present;
        call(f_060365D0, kSpawner);
        EXPECT_EQ(get16(kSpawner + spawner_slot::kAllowed), c.allowed ? 1u : 0u);
        EXPECT_EQ(get16(kSpawner + spawner_slot::kPeriodsLeft), c.periods_left);
        EXPECT_EQ(get16(kSpawner + spawner_slot::kConditionLimit), c.limit_after);
    }
}

TEST_F(Spawner, stage_test_asks_the_stage_program) {
    struct Stage {
        static void answer(SH2Context& c) {
            EXPECT_EQ(c.r[4], 0x33u);
            EXPECT_EQ(c.r[0], 126u);
            c.r[0] = 0xFFFFFFFF;
            rts(c);
        }
    };
    stand_in(kStageProgramEntry, Stage::answer);
    put32(kGameProgress, 0x33);
    put16(kSpawner + spawner_slot::kMode, selector_of(126));
    call(f_060365D0, kSpawner);
    EXPECT_EQ(get16(kSpawner + spawner_slot::kAllowed), 1u);
}

// The limit lies between the draws 0x17 and 0x18. On the low draw three skips take the offset from
// 0 past the entry to 16, past the batch end to 20, and through the jump to 40. On the high draw
// the script stays put, yet the skip count is cleared all the same.
TEST_F(Spawner, skip_steps_over_entries_only_on_a_low_draw) {
    // A spawn entry, a batch end, a jump to +40, then spawn entries.
    entry(kSpawnScript, 0, 0, 0, 0, 0, 0);
    put32(kSpawnScript + 16, 0);
    put32(kSpawnScript + 20, 0xFFFFFFFF);
    put32(kSpawnScript + 24, kSpawnScript + 40);
    struct Case {
        u32 draw, offset;
    } const cases[] = {{0x17, 40}, {0x18, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        put32(kSpawner + spawner_slot::kScript, kSpawnScript);
        put16(kSpawner + spawner_slot::kMode, 0x00FF);
        put16(kSpawner + spawner_slot::kSkipCount, 3);
        Draws::next().assign({c.draw});
        call(f_060365D0, kSpawner);
        EXPECT_EQ(script_offset(), c.offset);
        EXPECT_EQ(get16(kSpawner + spawner_slot::kSkipCount), 0u);
    }
}

// The offset prefix holds for the one entry after it. Child 0 gets the base 0x00100000 plus 1 as
// fixed point, 0x00110000, while child 1, with the same coordinates but no prefix, ignores the
// base and gets 0x00010000.
TEST_F(Spawner, batch_runs_base_entries_and_spawns_up_to_the_batch_end) {
    put32(kSpawnScript, 0xFFFFFFFA); // base x
    put32(kSpawnScript + 4, 0x00100000);
    put32(kSpawnScript + 8, 0xFFFFFFFD); // offset spawn
    entry(kSpawnScript + 12, 1, 0, 0, 0, 0, 0);
    entry(kSpawnScript + 28, 1, 0, 0, 0, 0, 0);
    put32(kSpawnScript + 44, 0);
    put32(kSpawner + spawner_slot::kScript, kSpawnScript);
    call(f_06036894, kSpawner);
    EXPECT_EQ(script_offset(), 48u);
    EXPECT_EQ(get32(child(0) + 52), 0x00110000u);
    EXPECT_EQ(get32(child(1) + 52), 0x00010000u);
}

// The long after the code holds the axis in its upper half and the count n in its lower half,
// followed by n longs to pick from. With n = 3 the batch end therefore sits at 8 + 3 * 4 = 20. The
// n = 0 row must stay last, because the error it records is not cleared between rows.
TEST_F(Spawner, pick_base_takes_one_of_its_longs_at_random) {
    struct Case {
        u32 axis_and_count, draw, field, value, offset;
    } const cases[] = {
        {0x00020003, 4, 8, 0x222, 20}, // z, 4 mod 3 = 1
        {0x00010003, 2, 4, 0x333, 20}, // y
        {0x00070003, 0, 0, 0x111, 20}, // any other axis: x
        {0x00000000, 9, 0, 0, 8},      // n = 0: the division error; the first long, here the batch end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis_and_count);
        put32(kSpawnScript, 0xFFFFFFFE);
        put32(kSpawnScript + 4, c.axis_and_count);
        put32(kSpawnScript + 8, 0x111);
        put32(kSpawnScript + 12, 0x222);
        put32(kSpawnScript + 16, 0x333);
        // Has to follow the three values: for n = 0 the offset is 8, so this zero replaces 0x111
        // and is read twice, first as the picked value and then as the batch end.
        put32(kSpawnScript + c.offset, 0);
        put32(kSpawner + spawner_slot::kScript, kSpawnScript);
        for (u32 f = 0; f < 12; f += 4)
            put32(kSpawner + spawner_slot::kBaseX + f, 0);
        Draws::next().assign({c.draw});
        call(f_06036894, kSpawner);
        EXPECT_EQ(get32(kSpawner + spawner_slot::kBaseX + c.field), c.value);
        EXPECT_EQ(script_offset(), c.offset + 4);
        EXPECT_EQ(get32(kRuntimeError), c.axis_and_count == 0 ? 0x44Eu : 0u);
    }
}

// The third byte of the slot is the phase. Phase 2 clears the kind byte, which frees the slot;
// phase 3 must leave it occupied.
TEST_F(Spawner, phase_two_frees_the_slot_and_later_phases_do_nothing) {
    put_bytes(kSpawner, {kSpawnerKind, 0, 2, 0});
    frame();
    EXPECT_EQ(get8(kSpawner), 0u);
    put_bytes(kSpawner, {kSpawnerKind, 0, 3, 0});
    frame();
    EXPECT_EQ(get8(kSpawner), kSpawnerKind);
}

} // namespace
