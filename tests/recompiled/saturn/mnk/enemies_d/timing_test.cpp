// Timing of the kit: outside combat a poll tick at each call and each taken
// backward branch; in combat the blocks' issue units and no branch ticks; in
// stage play with load timing the instruction words, with the same results.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Checks the cost of the kit's routines outside combat, in combat, on the second processor and
// with instruction reporting. The fixture lays out short lists with known lengths, so the number
// of loop passes, and with it the expected cost, is fixed in advance. Tests that compare or repeat
// runs call SetUp again, because the routines write to the memory they work on.
class KitTiming : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        give_run();
        put_words(kList, {1, 2, 3, 4, 0x100});               // two formation entries
        put_words(kList + 0x40, {1, 2, 0, 0, 0, 0, 0xFFFF}); // one table entry
        // Three nonzero words, 12 bytes apart, give the spawn list its three passes.
        for (u32 e = 0; e < 3; e++)
            put32(kWord + 12 * e, 1);
        answers() = {fx(30), 0x4000};
    }
};

TEST_F(KitTiming, ticks_come_from_calls_and_loop_branches_outside_combat) {
    // Ticks are calls plus taken backward branches: the formation's 7 + 2 make 9. A stretch of two
    // passes branches back once, and a tail jump costs nothing because it is not a call.
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5, r6, r7;
        i32 ticks;
    } const cases[] = {
        {"a leaf", f_06044304, 3, 0, 0, 0, 0},
        {"a tail jump into a leaf", f_0604432E, kSlot, 0, 0, 0, 0},
        {"a formation: seven calls, two repeats", f_06044960, record(0), kRecord, kList, 0, 9},
        {"an entry table: one pass", f_060448C4, record(0), kList + 0x40, 0, 0, 1},
        {"a spawn list: three passes", f_06045DD8, kWord, kList, 0, 0, 3},
        {"a depth-band stretch of two: one repeat", f_06044768, kSlot, 1, 3, 0, 1},
        {"a stepper", f_06045120, kWord, 5, 1, 0, 0},
        {"distance keeping: seven calls and the limit's own", f_060453A2, kRecord, 20, fx(2), 0, 8},
        {"a glide start: the division", f_06045AF4, kRecord, fx(10), fx(1), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The budget is set after SetUp and directly before the call, so that only the routine
        // under test draws on it.
        ctx.poll_budget = kBudget;
        call(c.fn, c.r4, c.r5, c.r6, c.r7);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    }
}

TEST_F(KitTiming, combat_charges_units_by_the_path_and_no_branch_ticks) {
    set({.combat = 1, .mode = 0x0602});
    call(f_06045DD8, kWord, kList);
    const u32 three = units();
    EXPECT_GT(three, 0u);
    SetUp();
    set({.combat = 1, .mode = 0x0602});
    // Clearing the second of the three words sends that pass down a shorter path, which must cost
    // fewer units but still some.
    put32(kWord + 12, 0);
    call(f_06045DD8, kWord, kList);
    EXPECT_LT(units(), three);
    EXPECT_GT(units(), 0u);
}

TEST_F(KitTiming, the_slave_charges_no_units) {
    // The combat settings match those of the test above; only the processor number differs, and it
    // alone brings the charge to 0.
    ctx.cpu = 1;
    set({.combat = 1, .mode = 0x0602});
    call(f_06044304, 3);
    EXPECT_EQ(units(), 0u);
}

TEST_F(KitTiming, issue_tier_reports_the_words_and_keeps_the_results) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    put16(kBgonImage, 0x0100);
    call(f_06044304, 0xFF);
    EXPECT_EQ(get16(kBgonImage), 0x013Fu);
    call(f_06044960, record(0), kRecord, kList);
    // The second list pair starts with 3, so record 1 at x = 3 shows that the loop went past its
    // first entry.
    EXPECT_EQ(get32(record(1) + 36), fx(3));
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_FALSE(sh2_issue::retiring());
}

} // namespace
} // namespace kit_d_test
