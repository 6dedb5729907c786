// The board's issue timing: instruction fetches through the cache, branches,
// the interrupt hold after an SR write and the timed interrupt entry.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/core/sh2.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/timing_flags.h"

namespace {

// Feeds single opcodes to the issue model and compares the master's issue cycle with the expected
// cost. run() pairs step(), which issues an instruction, with commit(), which completes it. The
// timing state is global, so the fixture resets it around each test. It also swaps the interrupt
// check for one that counts its calls in g_checks, and restores the saved one afterwards.
int g_checks;

class IssueTiming : public ::testing::Test {
  protected:
    SH2Context ctx{};
    sh2_issue::InterruptCheck saved = sh2_issue::interrupt_check;
    void SetUp() override {
        sh2_issue::reset();
        sh2_issue::interrupt_check = [](SH2Context&) { g_checks++; };
        g_checks = 0;
        // The SH-2 stacks SR and PC through R15 when it takes an interrupt, so it points into work
        // RAM.
        ctx.r[15] = 0x06001000;
    }
    void TearDown() override {
        sh2_issue::interrupt_check = saved;
        ostrel_timing::combat_active = 0;
        sh2_issue::reset();
    }
    u64 cycle() const { return sh2_issue::master.issue_cycle; }
    void run(u16 op, u32 address, u32 target = 0) {
        // The SH-2's PC reads four bytes past the instruction being executed.
        sh2_issue::step(ctx, op, address + 4, target);
        sh2_issue::commit(ctx);
    }
};

constexpr u16 kNop = 0x0009;

TEST_F(IssueTiming, the_second_instruction_of_a_cached_long_costs_one_cycle) {
    run(kNop, 0x06004000); // a miss: the line comes from high work RAM
    u64 after_miss = cycle();
    EXPECT_EQ(after_miss, 8u);
    run(kNop, 0x06004002);
    EXPECT_EQ(cycle(), after_miss + 1);
    run(kNop, 0x06004004); // the same line, now cached
    EXPECT_EQ(cycle(), after_miss + 2);
}

TEST_F(IssueTiming, fetch_misses_cost_by_area) {
    struct Case {
        const char* name;
        u32 address;
        u64 cycles;
    };
    const Case cases[] = {
        {"firmware ROM", 0x00000200, 65},      {"low work RAM", 0x00200000, 57},
        {"cartridge", 0x02000000, 65},         {"high work RAM", 0x06000000, 8},
        {"cache-through ROM", 0x20000200, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the cache and returns to cycle 0, so the cycle read below is the cost of one
        // miss.
        sh2_issue::reset();
        run(kNop, c.address);
        EXPECT_EQ(cycle(), c.cycles);
    }
}

TEST_F(IssueTiming, a_work_ram_miss_after_a_video_transfer_waits_a_turnaround_cycle) {
    sh2_issue::TimingState& s = sh2_issue::master;
    // Bus and issue start level at 20, so no wait for a busy bus mixes in. The plain miss costs 8,
    // and the turnaround makes it 9, ending at 29.
    s.last_bus_cycle = s.bus_cycle = 20;
    s.last_bus_address = 0x05E00000;
    s.issue_cycle = 20;
    s.sdram_cycle = 0;
    sh2_issue::fetch(0x06004000, true);
    EXPECT_EQ(cycle(), 20u + 1 + 7 + 1);
}

TEST_F(IssueTiming, a_taken_bt_also_fetches_its_target_and_the_word_after) {
    ctx.t = 0;
    run(kNop, 0x06004000);
    u64 before = cycle();
    run(0x8900 | 0x10, 0x06004002, 0x06008000); // BT, not taken: its own half-long
    EXPECT_EQ(cycle(), before + 1);
    ctx.t = 1;
    before = cycle();
    run(0x8900 | 0x10, 0x06004004, 0x06008000); // BT, taken: the target's line misses
    // One cycle for the branch, 8 for the target's missed line and one for the word after it.
    EXPECT_EQ(cycle(), before + 1 + 8 + 1);
}

TEST_F(IssueTiming, the_instruction_after_an_sr_write_is_not_interrupted_at_its_step) {
    run(0x400E, 0x06004000); // LDC R0,SR
    // The check runs at the LDC itself, is skipped for the next instruction and runs again at the
    // third, so the count goes 1, 1, 2.
    EXPECT_EQ(g_checks, 1);
    run(kNop, 0x06004002);
    EXPECT_EQ(g_checks, 1);
    run(kNop, 0x06004004);
    EXPECT_EQ(g_checks, 2);
}

TEST_F(IssueTiming, an_interrupt_in_combat_holds_the_resume_address_until_its_scope_ends) {
    ostrel_timing::combat_active = 1;
    // Left uncommitted, so the interrupt arrives with this instruction in flight. It sits at
    // 0x06004100, and the resume address is the next one, 0x06004102.
    sh2_issue::step(ctx, kNop, 0x06004104, 0);
    {
        sh2_issue::Interrupt scope(ctx, 0x40, 0x06005000);
        EXPECT_EQ(sh2_issue::interrupt_return_pc(), 0x06004102u);
    }
    EXPECT_EQ(sh2_issue::interrupt_return_pc(), 0u);
    sh2_issue::commit(ctx);
}

} // namespace
