// The progress word table run as code: its four stores through r0 and r6,
// the multiply into MACL with MACH kept, the cleared T, and its charge in
// each timing tier.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kTable = 0x060EE168;

class WordTableTest : public StgSTest {
  protected:
    // The words are written for every test because this address is both data and code: the turret
    // tests read counts from it, while here it runs as a routine.
    void SetUp() override {
        StgSTest::SetUp();
        put_words(kTable, {0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B, 0x0604});
    }
    // T starts at 1 so that the routine's clearing of it can be seen.
    void call(u32 r0, u32 r6, u32 mach) {
        ctx.r[0] = r0;
        ctx.r[6] = r6;
        ctx.mach = mach;
        ctx.t = 1;
        p_stg_s::f_060EE168(ctx);
    }
};

TEST_F(WordTableTest, stores_through_r0_twice_and_mach_through_r6) {
    struct Case {
        // The first stores go to r0 + r0 and the last to r6 + mach. In the first case these are
        // 0x06060202, which is not a multiple of 4, and 0x06030211.
        u32 r0, r6, mach;
    } const cases[] = {
        {0x03030101, 0x00000010, 0x06030201}, // long lands on a word boundary
        {0x03030104, 0x0000FFF0, 0x06030280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r0);
        const u32 at = c.r0 + c.r0;
        // Eight bytes are filled, so the byte at + 4 shows that the long store ends after four.
        for (u32 i = 0; i < 8; i++)
            put_bytes(at + i, {0xEE});
        call(c.r0, c.r6, c.mach);
        // The long store covers the byte and word stores made before it.
        EXPECT_EQ(get16(at), c.r0 >> 16);
        EXPECT_EQ(get16(at + 2), c.r0 & 0xFFFF);
        EXPECT_EQ(get8(at + 4), 0xEEu);
        // By the last store r0 already holds MACH, so the byte written is MACH's low one and not
        // that of the original r0.
        EXPECT_EQ(get8(c.r6 + c.mach), c.mach & 0xFF);
        EXPECT_EQ(ctx.r[0], c.mach);
        EXPECT_EQ(ctx.macl, c.r0 * c.r0);
        EXPECT_EQ(ctx.mach, c.mach);
        EXPECT_EQ(ctx.t, 0u);
        EXPECT_EQ(ctx.pc, kReturn);
    }
}

TEST_F(WordTableTest, the_byte_and_word_stores_come_first) {
    std::vector<std::pair<u32, u32>> stores;
    // A static can be used without a capture, which lets the lambda below stay captureless while
    // still reaching this test's vector.
    static std::vector<std::pair<u32, u32>>* seen;
    seen = &stores;
    sh2_set_watch(0x06000000, 0x00100000);
    g_sh2_watch_report = [](u32 address, u32, int size, const void*) {
        seen->push_back({address, u32(size)});
    };
    // 0x03030100 doubled is 0x06060200, and 0x06030300 + 0x40 is 0x06030340; both lie inside the
    // watched range.
    call(0x03030100, 0x40, 0x06030300);
    EXPECT_EQ(stores, (std::vector<std::pair<u32, u32>>{
                          {0x06060200, 1}, {0x06060200, 2}, {0x06060200, 4}, {0x06030340, 1}}));
}

TEST_F(WordTableTest, registered_with_its_nine_words_and_marks_its_run) {
    const SH2Module& m = p_stg_s::module;
    u32 k = 0;
    while (k < m.nfuncs && m.funcs[k].address != kTable)
        k++;
    ASSERT_LT(k, m.nfuncs);
    // The table is sorted by address and this routine has the highest one, so it must come last.
    EXPECT_EQ(k, m.nfuncs - 1);
    EXPECT_EQ(m.sizes[k], 9u);
    m.ran[k] = 0;
    call(0x03030100, 0x40, 0x06030300);
    EXPECT_EQ(m.ran[k], 1u);
}

// In combat a call adds 20 units to those pending, and every full 15 become a tick: 10 + 20 gives
// 2 ticks with nothing left, 14 + 20 gives 2 with 4 left. Outside combat the pending units stay as
// they were.
TEST_F(WordTableTest, one_block_of_twenty_units_in_combat_nothing_outside) {
    struct Case {
        u8 combat;
        u32 pending_before;
        i32 ticks;
        u32 pending_after;
    } const cases[] = {{0, 7, 0, 7}, {1, 0, 1, 5}, {1, 10, 2, 0}, {1, 14, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending_before);
        set({.combat = c.combat});
        ostrel_timing::pending_issue_units = c.pending_before;
        // call() does not set the budget, so it is refilled here to count each case's ticks
        // separately.
        ctx.poll_budget = kBudget;
        call(0x03030100, 0x40, 0x06030300);
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending_after);
    }
}

TEST_F(WordTableTest, fully_timed_reports_every_word_with_the_same_effects) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    // The byte store lands at 0x06030301 + 0x40 with the value 0x01, so this filler shows whether
    // it took place.
    put_bytes(0x06030341, {0xEE});
    call(0x03030100, 0x40, 0x06030301);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    EXPECT_EQ(get32(0x06060200), 0x03030100u);
    EXPECT_EQ(get8(0x06030341), 0x01u);
    EXPECT_EQ(ctx.pc, kReturn);
}

} // namespace
} // namespace stg_s_test
