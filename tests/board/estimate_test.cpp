// The issue tier's estimate for routines whose words are not on record: the
// pricing of a routine's words by the board's issue model into an entry share
// and a poll share, how a call tells a routine timed exactly from one timed by
// the estimate, and the table of routines always estimated.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/frame.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/timing_estimate.h"

namespace p_test_estimate {
SH2Module module{"ESTIMATE_TEST", 0x06004000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 903, ModuleFamily::ArcadeMain};

// A leaf that reports nothing: four words at 0x06004000.
void f_06004000(SH2Context& ctx);
Routine r_06004000{module, 0x06004000, f_06004000, 4};
void f_06004000(SH2Context& ctx) {
    const Timing tm = (enter(ctx, r_06004000), timing_at_entry(ctx, ModuleFamily::ArcadeMain));
    (void)tm;
    rts(ctx);
}

// Reports its own four words at 0x06004100, calling the leaf between its
// second and third when r4 is set.
void f_06004100(SH2Context& ctx);
Routine r_06004100{module, 0x06004100, f_06004100, 4};
void f_06004100(SH2Context& ctx) {
    const Timing tm = (enter(ctx, r_06004100), timing_at_entry(ctx, ModuleFamily::ArcadeMain));
    issue(ctx, tm, 0x06004100, 0x06004102);
    if (ctx.r[4]) {
        const u32 pr = ctx.pr;
        call(ctx, f_06004000, 0x06004104);
        ctx.pr = pr;
    }
    issue(ctx, tm, 0x06004104, 0x06004106);
    rts(ctx);
}

// Polls once before it reports: timed by the estimate in that call.
void f_06004200(SH2Context& ctx);
Routine r_06004200{module, 0x06004200, f_06004200, 4};
void f_06004200(SH2Context& ctx) {
    const Timing tm = (enter(ctx, r_06004200), timing_at_entry(ctx, ModuleFamily::ArcadeMain));
    branch_poll(ctx, tm);
    issue(ctx, tm, 0x06004200, 0x06004206);
    rts(ctx);
}
} // namespace p_test_estimate

namespace {

constexpr u32 kAt = 0x06004000;
constexpr u16 kNop = 0x0009, kRts = 0x000B;

void plant(u32 at, const std::vector<u16>& words) {
    for (size_t i = 0; i < words.size(); i++)
        wram::put16(g_wram_h, (at & 0xFFFFF) + 2 * u32(i), words[i]);
}

timing_estimate::Cost cost(const std::vector<u16>& words, u32 count = 0) {
    std::memset(g_wram_h, 0, kWorkRamSize);
    plant(kAt, words);
    return timing_estimate::cost_of(kAt, count ? count : u32(words.size()));
}

TEST(TimingEstimate, a_call_is_charged_the_path_it_runs_not_every_word) {
    struct Case {
        const char* name;
        std::vector<u16> words;
        timing_estimate::Cost cost;
        u32 count = 0; // the routine's instruction words; 0: all of them
    };
    // In cycles of the board's model with the routine's own lines cached: a
    // word 1, a branch 2, a taken BT or BF 3; 55 units per 42 cycles, rounded.
    const Case cases[] = {
        {"nothing", {}, {0, 0}},
        // 1, 1, RTS 2 and its slot 1: 5 cycles.
        {"straight", {kNop, kNop, kRts, kNop}, {7, 0}},
        // A load from high work RAM that misses (the word after next waits 7
        // for it), ADD and DT, BF back to the load: 14 cycles once through
        // at entry, and 6 at each branch back with the load now cached.
        {"loop", {0x6042, 0x7401, 0x4510, 0x8BFB, kRts, kNop}, {18, 8}},
        // The run up to a BSR and its slot is the entry's; the run after it,
        // to the return, the call's.
        {"call", {kNop, 0xB000, kNop, kNop, kRts, kNop}, {5, 5}},
        // A loop that calls: the entry runs to the call; a poll is charged
        // the mean of the run after the call (DT and BF back) and the next
        // pass up to the call, 4 cycles each.
        {"loop with a call", {kNop, 0xB000, kNop, 0x4510, 0x8BFA, kRts, kNop}, {5, 5}},
        // A forward branch goes either way alike: BF 1, then the mean of
        // five words, RTS and slot (8) and the taken way's 2 more with RTS
        // and slot (5): 7.5 cycles, not the 9 of every word.
        {"forward branch", {0x8B04, kNop, kNop, kNop, kNop, kNop, kRts, kNop}, {10, 0}},
        // The words past a return or a jump through a register are another
        // path's: RTS or BRAF with its slot ends the run.
        {"return", {kNop, kRts, kNop, 0x6042, 0x6042, 0x6042}, {5, 0}},
        {"jump through a register", {0x0123, kNop, 0x6042, 0x6042, kRts, kNop}, {4, 0}},
        // A read through a literal address from VDP1's registers waits for
        // VDP1 (28 cycles), not for high work RAM (7): the straight case's
        // 5 cycles and 28 more.
        {"literal address", {0xD101, 0x6012, kRts, kNop, 0x25D0, 0x0000}, {43, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cost(c.words, c.count), c.cost);
    }
}

TEST(TimingEstimate, pricing_leaves_the_masters_model_as_it_was) {
    sh2_issue::reset();
    sh2_issue::master.issue_cycle = 1234;
    sh2_issue::master.cache_tags[5][0] = 77;
    cost({0x6042, 0x7401, 0x4510, 0x8BFB, kRts, kNop});
    EXPECT_EQ(sh2_issue::master.issue_cycle, 1234u);
    EXPECT_EQ(sh2_issue::master.cache_tags[5][0], 77u);
    EXPECT_FALSE(sh2_issue::retiring());
    sh2_issue::reset();
}

// The units a call charges in the issue tier, from a reset model.
class EstimatedCalls : public ::testing::Test {
  protected:
    SH2Context ctx{};
    void SetUp() override {
        sh2_registry_init();
        std::memset(g_wram_h, 0, kWorkRamSize);
        for (u32 at : {0x06004000u, 0x06004100u, 0x06004200u})
            plant(at, {kNop, kNop, kRts, kNop});
        timing_estimate::image_changed();
        ostrel_timing::combat_active = 1;
    }
    void TearDown() override {
        ostrel_timing::combat_active = 0;
        ostrel_timing::pending_issue_units = 0;
        timing_estimate::pending = nullptr;
        sh2_issue::reset();
    }
    u32 charged(SH2Fn fn, u32 r4 = 0) {
        sh2_issue::reset();
        timing_estimate::pending = nullptr;
        ostrel_timing::pending_issue_units = 0;
        ctx = {};
        ctx.poll_budget = 1 << 20;
        ctx.r[15] = 0x06010000;
        ctx.r[4] = r4;
        ctx.pr = 0x06008000;
        call(ctx, fn, 0x06008000);
        // Whatever is still pending is settled by whatever runs next.
        timing_estimate::settle_pending(ctx);
        return 15 * u32((1 << 20) - ctx.poll_budget) + ostrel_timing::pending_issue_units;
    }
    // The same four words reported with no estimate beside them.
    u32 reported_alone(u32 at) {
        sh2_issue::reset();
        ostrel_timing::pending_issue_units = 0;
        ctx = {};
        ctx.poll_budget = 1 << 20;
        ctx.pr = 0x06008000;
        issue(ctx, Timing{ModuleFamily::ArcadeMain, Tier::issue}, at, at + 6);
        return 15 * u32((1 << 20) - ctx.poll_budget) + ostrel_timing::pending_issue_units;
    }
};

TEST_F(EstimatedCalls, a_routine_is_timed_by_its_reports_or_else_by_the_estimate) {
    const u32 leaf = timing_estimate::cost_of(0x06004000, 4).entry;
    ASSERT_GT(leaf, 0u);
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4;
        u32 units;
    };
    const Case cases[] = {
        {"a leaf that reports nothing costs its words", p_test_estimate::f_06004000, 0, leaf},
        {"a routine that reports its words costs them alone", p_test_estimate::f_06004100, 0,
         reported_alone(0x06004100)},
        // The caller's report after the leaf returns is not the leaf's.
        {"a leaf that returns before its caller reports again", p_test_estimate::f_06004100, 1,
         leaf + reported_alone(0x06004100)},
        // Its entry share at the poll; its own report is dropped.
        {"a poll before any report", p_test_estimate::f_06004200, 0, leaf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(charged(c.fn, c.r4), c.units) << c.name;
}

TEST_F(EstimatedCalls, pricing_words_leaves_the_pending_routine_undecided) {
    // Priced while a routine waits for its first report: words of another
    // routine would settle it, its own would take it as timed exactly.
    timing_estimate::Slot& waiting = *p_test_estimate::r_06004100.estimate;
    struct Case {
        const char* name;
        u32 priced;
    };
    const Case cases[] = {
        {"another routine's words", 0x06004000},
        {"its own words", 0x06004100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        waiting.exact = true;
        timing_estimate::pending = &waiting;
        const u64 charged = timing_estimate::charged_units;
        timing_estimate::cost_of(c.priced, 4);
        EXPECT_EQ(timing_estimate::pending, &waiting);
        EXPECT_TRUE(waiting.exact);
        EXPECT_EQ(timing_estimate::charged_units, charged);
    }
}

TEST(TimingEstimate, the_table_lists_the_routines_whose_reports_leave_most_words_out) {
    struct Case {
        const char* module;
        u32 address;
        bool listed;
    };
    const Case cases[] = {
        {"FIRMWARE", 0x0000A9FE, true},  // a page whose call sites are not on record
        {"FIRMWARE", 0x0000D278, false}, // one whose are
        {"STV", 0x06004790, false},      // reports nothing: estimated without a listing
        {"ARCADE_6", 0x060E4284, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timing_estimate::listed(c.module, c.address), c.listed)
            << c.module << " " << std::hex << c.address;
}

} // namespace
