// The VDP1 frame-change control: the mode set's state and FBCR, the reset,
// the field counting that gates the VDP2 commit, the vertical-blank end's
// changes by mode, and the frame wait's flag and charges.
#include <stdexcept>
#include <vector>

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;

// Follows VDP1 frame changes through the mode set, the reset, the two vertical-blank steps and the
// frame wait. The start step counts fields and decides whether the VDP2 commit runs; the end step
// writes FBCR, and TVMR where needed, and clears the request once a change is made. Both work from
// the mode, interval, counter and request words, so a test sets the mode before running fields.
// The commit is replaced by a counter and VDP1 register writes are recorded, which lets the tests
// compare exact store sequences. This constant is the FBCR image's resting value, and must survive
// in every value written.
constexpr u32 kBase = 0x10;

u32 g_commits = 0;
void count_commit(SH2Context& ctx) {
    g_commits++;
    ctx.pc = ctx.pr;
}

class FrameChangeControl : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        g_commits = 0;
        stand_in(0x0605D0D2, count_commit);
        put16(kFbcrImage, kBase);
        // Known starting value for TVMR, so the temporary erase bit and its removal can be
        // recognised in the recorded stores.
        put16(kTvmrImage, 0x0002);
        watch(0x25D00000, 0x20);
    }
    void mode_set(u32 v) {
        ctx.r[4] = v;
        run(f_060610E0);
    }
    // One vertical blank: its start step, then its end step.
    void field() {
        run(f_060611EC);
        run(f_0606121A);
    }
};

TEST_F(FrameChangeControl, mode_set_records_the_mode_and_writes_fbcr) {
    struct Case {
        u32 v, mode, erase, interval, fbcr;
    };
    // Only the low 16 bits count. 0xFFFF and 0xFFFE are modes of their own and keep the full value
    // as interval. Otherwise the top bit switches the erase off and the rest is the interval:
    // 0x8002 gives interval 2 without erase. Intervals 0 and 1 give mode 0, larger ones mode 1.
    const Case cases[] = {
        {0xFFFF, 2, 0, 0xFFFF, kBase | 3},
        {0x1FFFF, 2, 0, 0xFFFF, kBase | 3},
        {0xFFFE, 3, 0, 0xFFFE, kBase | 3},
        {0, 0, 1, 0, kBase},
        {1, 0, 1, 1, kBase},
        {0x8000, 0, 0, 0, kBase},
        {0x8001, 0, 0, 1, kBase},
        {0x8002, 1, 0, 2, kBase | 3},
        {0xFFFD, 1, 0, 0x7FFD, kBase | 3},
        {5, 1, 1, 5, kBase | 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        g_stores.clear();
        put32(kFrameChangeCounter, 7);
        put32(kFrameChangeRequest, 1);
        mode_set(c.v);
        EXPECT_EQ(get16(kFrameChangeMode), c.mode);
        EXPECT_EQ(get32(kFrameChangeErase), c.erase);
        EXPECT_EQ(get32(kFrameChangeInterval), c.interval);
        EXPECT_EQ(g_stores, (std::vector<Store>{{kVdp1Fbcr, c.fbcr, 2}}));
        // The mode set leaves a count or a request already in progress alone; the 7 and the 1
        // planted above have to be still there.
        EXPECT_EQ(get32(kFrameChangeCounter), 7u);
        EXPECT_EQ(get32(kFrameChangeRequest), 1u);
    }
}

TEST_F(FrameChangeControl, reset_leaves_automatic_mode_without_waiting) {
    for (u32 a = 0x0607ADF4; a < 0x0607AE10; a++)
        put_bytes(a, {0xEE});
    put32(kFrameChangeArmed, 3);
    watch(0x0607ADF4, 0x1C);
    run(f_06061190);
    const std::vector<Store> want = {
        {kFrameChangeMode, 0, 2},    {kFrameChangeErase, 1, 4},   {kFrameChangeInterval, 0, 4},
        {kFrameChangeCounter, 0, 4}, {kFrameChangeRequest, 0, 4}, {kFrameChangeWait, 0, 4},
        {0x0607AE0C, 0, 4},
    };
    EXPECT_EQ(g_stores, want);
    EXPECT_EQ(get32(kFrameChangeArmed), 0u);
    // The mode is stored as two bytes, and the two bytes after it keep their fill, so a block
    // clear of the whole range would fail here.
    EXPECT_EQ(get16(0x0607ADF6), 0xEEEEu);
}

TEST_F(FrameChangeControl, interval_mode_commits_and_changes_at_each_change_point) {
    mode_set(2); // interval 2 with the erase
    put32(kFrameChangeCounter, 0);
    put32(kFrameChangeRequest, 1);
    g_stores.clear();
    run(f_060611EC);
    // The first of two fields only counts. Its end step still writes FBCR with 2, but makes no
    // change and leaves the request standing.
    EXPECT_EQ(get32(kFrameChangeCounter), 1u);
    EXPECT_EQ(g_commits, 0u);
    run(f_0606121A);
    EXPECT_EQ(g_stores, (std::vector<Store>{{kVdp1Fbcr, kBase | 2, 2}}));
    EXPECT_EQ(get32(kFrameChangeRequest), 1u);
    g_stores.clear();
    run(f_060611EC);
    EXPECT_EQ(get32(kFrameChangeCounter), 2u);
    EXPECT_EQ(g_commits, 1u);
    run(f_0606121A);
    // At the second field the counter reaches the interval, so the commit runs and the end step
    // follows the erase value with the change value, 3. Counter and request are then cleared for
    // the next round.
    EXPECT_EQ(g_stores, (std::vector<Store>{{kVdp1Fbcr, kBase | 2, 2}, {kVdp1Fbcr, kBase | 3, 2}}));
    EXPECT_EQ(get32(kFrameChangeCounter), 0u);
    EXPECT_EQ(get32(kFrameChangeRequest), 0u);
    EXPECT_EQ(get32(kFrameChangeArmed), 0u);
    // A change point passes even without a request.
    field();
    field();
    EXPECT_EQ(get32(kFrameChangeCounter), 0u);
    // Two more fields bring one more commit, not two, since the first of them is again below the
    // interval.
    EXPECT_EQ(g_commits, 2u);
}

TEST_F(FrameChangeControl, other_modes_commit_in_every_field) {
    for (u32 mode : {0u, 2u, 3u}) {
        SCOPED_TRACE(mode);
        g_commits = 0;
        put16(kFrameChangeMode, mode);
        put32(kFrameChangeCounter, 5);
        run(f_060611EC);
        run(f_060611EC);
        EXPECT_EQ(g_commits, 2u);
        // Outside interval mode the counter takes no part: it stays at 5, and both start steps
        // commit.
        EXPECT_EQ(get32(kFrameChangeCounter), 5u);
    }
}

TEST_F(FrameChangeControl, manual_changes_wait_for_drawing_and_erase_in_the_blank) {
    // Manual change with vertical-blank erase: TVMR with VBE, FBCR, TVMR again.
    mode_set(0xFFFE);
    put32(kFrameChangeRequest, 1);
    g_stores.clear();
    run(f_0606121A);
    // 0x000A is the resting 0x0002 with 0x0008 added. The bit has to be in TVMR before the change
    // is written and is taken out again afterwards, so the erase covers this blank only.
    EXPECT_EQ(g_stores, (std::vector<Store>{
                            {kVdp1Tvmr, 0x000A, 2}, {kVdp1Fbcr, kBase | 3, 2}, {kVdp1Tvmr, 0x0002, 2}}));
    EXPECT_EQ(get32(kFrameChangeRequest), 0u);
    // Manual change before the first VDP1 reset: no drawing test.
    mode_set(0xFFFF);
    put32(kFrameChangeRequest, 1);
    g_stores.clear();
    run(f_0606121A);
    EXPECT_EQ(g_stores, (std::vector<Store>{{kVdp1Fbcr, kBase | 3, 2}}));
    EXPECT_EQ(get32(kFrameChangeArmed), 0u);
}

TEST_F(FrameChangeControl, double_interlace_follows_the_field_and_drops_the_request) {
    put16(kInterlaceWord, 8);
    put16(kFrameChangeMode, 0);
    put32(kFrameChangeRequest, 1);
    run(f_0606121A);
    ASSERT_FALSE(g_stores.empty());
    const u32 value = g_stores.back().value;
    // Which of the two values appears depends on the field, which the test does not set, so it
    // accepts either. Both keep the base bits, and they differ in 0x04 alone.
    EXPECT_TRUE(value == (kBase | 0x08) || value == (kBase | 0x0C));
    EXPECT_EQ(get32(kFrameChangeRequest), 0u);
    EXPECT_EQ(get32(kFrameChangeArmed), 0u);
}

TEST_F(FrameChangeControl, frame_wait_without_an_interval_returns_at_once) {
    struct Case {
        u8 combat;
        u32 units;
    };
    const Case cases[] = {{0, 0}, {1, 10}};
    for (const Case& c : cases) {
        set({.issuing = 1, .combat = c.combat, .load_timing = 1, .mode = 0x0602});
        ctx.poll_budget = kBudget;
        put32(kFrameChangeInterval, 0);
        watch(0x0607ADF4, 0x1C);
        g_stores.clear();
        run(f_0606116E);
        // With an interval of 0 there is nothing to wait for, so the wait does not even raise a
        // request.
        EXPECT_TRUE(g_stores.empty());
        // Units already turned into ticks are counted back at 15 each, so the total is right
        // wherever the charge ended up: none without the combat flag, 10 with it.
        EXPECT_EQ(ostrel_timing::pending_issue_units + 15 * u32(ticks()), c.units);
        EXPECT_EQ(ostrel_timing::issuing_combat_work, 1u);
        EXPECT_FALSE(sh2_issue::retiring());
    }
}

TEST_F(FrameChangeControl, frame_wait_asks_first_and_restores_the_combat_work_flag_on_the_way_out) {
    put32(kFrameChangeInterval, 1);
    ostrel_timing::issuing_combat_work = 1;
    watch(0x0607ADF4, 0x1C);
    g_sh2_watch_report = [](u32 a, u32 v, int, const void*) {
        // The flag has to be down already at every watched store, the request included, and not
        // merely once the waiting begins.
        EXPECT_EQ(ostrel_timing::issuing_combat_work, 0u);
        // Leaves the wait by an exception from inside its own request store. No vertical blank
        // arrives to end the wait normally, and this also tests the way out that skips the
        // ordinary return.
        if (a == kFrameChangeRequest && v == 1) throw std::runtime_error("rewound");
    };
    ctx.pr = kReturn;
    EXPECT_THROW(f_0606116E(ctx), std::runtime_error);
    // The flag is back at 1 although the function never returned, so the restoring has to happen
    // during unwinding and not as a plain statement at the end.
    EXPECT_EQ(ostrel_timing::issuing_combat_work, 1u);
}

} // namespace
