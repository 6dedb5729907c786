// The master's issue-timing model: descriptor table, pipeline, cache and bus,
// commit charges, interrupt boundaries and the saved model.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/sh2_issue.h"
#include "runtime/core/sh2_issue_pipeline.h"
#include "runtime/core/sh2_issue_table.h"
#include "runtime/core/state.h"
#include "runtime/core/timing_flags.h"

using namespace sh2_issue;

namespace {

int g_checks;
u32 g_check_address;
bool g_check_retiring;
void counting_check(SH2Context&) {
    g_checks++;
    g_check_address = exception_address();
    g_check_retiring = retiring();
}

class Issue : public ::testing::Test {
  protected:
    void SetUp() override {
        reset();
        saved_check_ = interrupt_check;
        interrupt_check = counting_check;
        g_checks = 0;
        std::memset(&ctx, 0, sizeof ctx);
        ctx.poll_budget = 1000;
        ostrel_timing::combat_active = 0;
        ostrel_timing::fast_combat = 0;
        ostrel_timing::pending_issue_units = 0;
    }
    void TearDown() override {
        interrupt_check = saved_check_;
        ostrel_timing::combat_active = 0;
        ostrel_timing::pending_issue_units = 0;
        reset();
    }
    // One instruction at an address, stepped and committed.
    void run(u16 op, u32 address, u32 target = 0) {
        step(ctx, op, address + 4, target);
        commit(ctx);
    }
    SH2Context ctx;
    TimingState& s = master;
    InterruptCheck saved_check_;
};

TEST(IssueTable, counts_per_kind) {
    u32 count[7] = {};
    for (const Descriptor& d : instructions) {
        ASSERT_LT(d.kind, 7);
        count[d.kind]++;
        EXPECT_EQ(d.reserved0 | d.reserved1 | d.reserved2 | d.reserved3, 0);
    }
    EXPECT_EQ(count[kBranch], 8257u);
    EXPECT_EQ(count[kConditional], 512u);
    EXPECT_EQ(count[kDelayedConditional], 512u);
    EXPECT_EQ(count[kMultiply32], 768u);
    EXPECT_EQ(count[kMultiply16], 512u);
    EXPECT_EQ(count[kSystemMemory], 192u);
    EXPECT_EQ(count[kPlain], 65536u - 8257 - 512 - 512 - 768 - 512 - 192);
}

TEST(IssueTable, telling_rows) {
    struct Case {
        u16 op;
        u8 kind;
        u16 registers;
        u8 base, index, destination;
        i16 displacement;
        u8 size, write, pc_relative;
    };
    const u8 N = kNoRegister;
    const Case cases[] = {
        {0x0009, kPlain, 0, N, N, N, 0, 0, 0, 0},                   // NOP
        {0x6013, kPlain, 0x0003, N, N, N, 0, 0, 0, 0},              // MOV R1,R0
        {0x2FE6, kPlain, 0, 15, N, N, -4, 4, 1, 0},                 // MOV.L R14,@-R15
        {0xD123, kPlain, 0, N, N, 1, 140, 4, 0, 1},                 // MOV.L @(0x8C,PC),R1
        {0xC500, kPlain, 0, kGbr, N, 0, 0, 2, 0, 0},                // MOV.W @(0,GBR),R0
        {0x0A8C, kPlain, 0, 8, 0, 10, 0, 1, 0, 0},                  // MOV.B @(R0,R8),R10
        {0x4F22, kSystemMemory, 0, 15, N, N, -4, 4, 1, 0},          // STS.L PR,@-R15
        {0x0AB7, kMultiply32, 0, N, N, N, 0, 0, 0, 0},              // MUL.L
        {0x4F26, kSystemMemory, 0, 15, N, N, 0, 4, 0, 0},           // LDS.L @R15+,PR
        {0x000B, kBranch, 0, N, N, N, 0, 0, 0, 0},                  // RTS
        {0x002B, kPlain, 0, N, N, N, 0, 0, 0, 0},                   // RTE
        {0x8D05, kDelayedConditional, 0, N, N, N, 0, 0, 0, 0},      // BT/S
        {0x2A1F, kMultiply16, 0, N, N, N, 0, 0, 0, 0},              // MULS.W
        {0x4A1B, kPlain, 0, N, N, N, 0, 0, 0, 0},                   // TAS.B: no memory fields
        {0x4A0E, kPlain, 0, N, N, N, 0, 0, 0, 0},                   // LDC R10,SR: system register
        {0x7A10, kPlain, 1u << 10, N, N, N, 0, 0, 0, 0},            // ADD #16,R10
        {0x8801, kPlain, 0x0001, N, N, N, 0, 0, 0, 0},              // CMP/EQ #1,R0
        {0x8153, kPlain, 0, 5, N, N, 6, 2, 1, 0},                   // MOV.W R0,@(6,R5)
        {0x5127, kPlain, 0, 2, N, 1, 28, 4, 0, 0},                  // MOV.L @(28,R2),R1
        {0xC2FF, kPlain, 0, kGbr, N, N, 1020, 4, 1, 0},             // MOV.L R0,@(1020,GBR)
        {0x6356, kPlain, 0, 5, N, 3, 0, 4, 0, 0},                   // MOV.L @R5+,R3
        {0xFFFF, kPlain, 0, N, N, N, 0, 0, 0, 0},                   // undefined
    };
    for (const Case& c : cases) {
        const Descriptor& d = instructions[c.op];
        SCOPED_TRACE(testing::Message() << std::hex << c.op);
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.registers, c.registers);
        EXPECT_EQ(d.base, c.base);
        EXPECT_EQ(d.index, c.index);
        EXPECT_EQ(d.destination, c.destination);
        EXPECT_EQ(d.displacement, c.displacement);
        EXPECT_EQ(d.size, c.size);
        EXPECT_EQ(d.write, c.write);
        EXPECT_EQ(d.pc_relative, c.pc_relative);
    }
}

TEST_F(Issue, nop_pair_takes_two_cycles_or_waits_for_the_memory_stage) {
    run(0x0009, 0x06004000);
    run(0x0009, 0x06004002);
    EXPECT_EQ(s.issue_cycle, 2u);

    reset();
    s.issue_cycle = 10;
    s.execute_cycle = 15;
    run(0x0009, 0x06004000);
    EXPECT_EQ(s.issue_cycle, 16u);
    run(0x0009, 0x06004002);
    EXPECT_EQ(s.issue_cycle, 17u);
}

TEST_F(Issue, cached_read_miss_fills_a_line_and_a_hit_stays_off_the_bus) {
    ctx.r[1] = 0x06010000;
    run(0x6212, 0x06004000);  // MOV.L @R1,R2
    EXPECT_EQ(s.issue_cycle, 1u);
    EXPECT_EQ(s.bus_cycle, 8u);       // 7-cycle fill from cycle 1
    EXPECT_EQ(s.execute_cycle, 9u);
    EXPECT_EQ(s.register_ready[2], s.execute_cycle + 1);
    EXPECT_EQ(s.cache_tags[0][0], (0x06010000u >> 10) + 1);

    ctx.r[1] = 0x0601000C;  // same 16-byte line
    run(0x6312, 0x06004002);  // MOV.L @R1,R3
    EXPECT_EQ(s.issue_cycle, 2u);
    EXPECT_EQ(s.bus_cycle, 8u);
    EXPECT_EQ(s.register_ready[3], 10u);

    // The loaded register holds up an instruction that uses it.
    s.execute_cycle = 0;
    s.register_ready[2] = 30;
    run(0x6423, 0x06004004);  // MOV R2,R4
    EXPECT_EQ(s.issue_cycle, 30u);
}

TEST_F(Issue, second_high_work_ram_write_waits_for_the_sdram) {
    ctx.r[1] = 0x06010000;
    ctx.r[2] = 0x06010100;
    run(0x2102, 0x06004000);  // MOV.L R0,@R1
    EXPECT_EQ(s.bus_cycle, 3u);
    EXPECT_EQ(s.sdram_cycle, 5u);
    EXPECT_EQ(s.write_cycle, 3u);
    run(0x2202, 0x06004002);  // MOV.L R0,@R2: the bus is free at 3, the SDRAM at 5
    EXPECT_EQ(s.bus_cycle, 7u);
    EXPECT_EQ(s.sdram_cycle, 9u);
    // A write miss allocates nothing.
    for (auto& set : s.cache_tags)
        for (u32 tag : set) EXPECT_EQ(tag, 0u);
}

TEST_F(Issue, multiply_waits_for_the_previous_multiply) {
    run(0x0217, 0x06004000);  // MUL.L R1,R2
    EXPECT_EQ(s.execute_cycle, 2u);
    EXPECT_EQ(s.multiplier_cycle, 6u);
    EXPECT_EQ(s.issue_cycle, 3u);
    run(0x0217, 0x06004002);
    EXPECT_EQ(s.execute_cycle, 6u);
    EXPECT_EQ(s.multiplier_cycle, 10u);
    EXPECT_EQ(s.issue_cycle, 5u);
    run(0x221F, 0x06004004);  // MULS.W: waits for the multiplier as well
    EXPECT_EQ(s.execute_cycle, 10u);
    EXPECT_EQ(s.multiplier_cycle, 12u);
}

TEST_F(Issue, conditional_branch_costs) {
    struct Case {
        u16 op;
        u32 t;
        u64 cycles;
        bool taken;
    };
    const Case cases[] = {
        {0x8905, 1, 3, true},   // BT taken
        {0x8D05, 1, 2, true},   // BT/S taken: one less
        {0x8905, 0, 1, false},  // BT not taken: its issue only
        {0x8B05, 0, 3, true},   // BF taken when T is clear
        {0x8F05, 1, 1, false},  // BF/S not taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.op);
        reset();
        ctx.t = c.t;
        step(ctx, c.op, 0x06004006, 0x06004010);
        EXPECT_EQ(s.issue_cycle, c.cycles);
        EXPECT_EQ(s.resume_pc, c.taken ? 0x06004010u : 0x06004004u);
        commit(ctx);
    }
}

TEST_F(Issue, unconditional_branch_and_its_slot) {
    step(ctx, 0xA010, 0x06004004, 0x06004024);  // BRA
    EXPECT_EQ(s.issue_cycle, 2u);
    EXPECT_EQ(s.resume_pc, 0x06004002u);
    step(ctx, 0x0009, 0x06004026, 0);  // its slot
    EXPECT_EQ(s.issue_cycle, 3u);
    EXPECT_EQ(s.resume_pc, 0x06004024u);
    EXPECT_TRUE(retiring());
    commit(ctx);
    EXPECT_FALSE(retiring());
    EXPECT_EQ(g_checks, 1);  // the slot is no instruction boundary
}

TEST_F(Issue, rte_reads_both_stack_words) {
    ctx.r[15] = 0x06002000;
    run(0x002B, 0x06004000);
    EXPECT_EQ(s.bus_cycle, 8u);  // one line fill for both words
    EXPECT_EQ(s.issue_cycle, 10u);
    EXPECT_EQ(s.skip_interrupt_check, 1);
}

TEST_F(Issue, mac_reads_both_operands) {
    ctx.r[1] = 0x0601000C;
    run(0x011F, 0x06004000);  // MAC.L @R1+,@R1+: the second read is 4 further, in the next line
    EXPECT_EQ(s.cache_tags[0][0], (0x06010000u >> 10) + 1);
    EXPECT_EQ(s.cache_tags[1][0], (0x06010010u >> 10) + 1);
    EXPECT_EQ(s.bus_cycle, 15u);
    EXPECT_EQ(s.execute_cycle, 16u);
    EXPECT_EQ(s.issue_cycle, 2u);
}

TEST_F(Issue, divider_read_waits_for_the_division) {
    ctx.r[1] = 0xFFFFFF04;
    run(0x2102, 0x06004000);  // MOV.L R0,@R1: DVDNT starts a division
    EXPECT_EQ(s.divider_cycle, 42u);
    run(0x6212, 0x06004002);  // MOV.L @R1,R2
    EXPECT_EQ(s.execute_cycle, 42u);
    EXPECT_EQ(s.register_ready[2], 43u);
}

TEST_F(Issue, system_register_through_memory) {
    // At the second instruction of a fetched pair the extra cycles show.
    ctx.r[15] = 0x06002000;
    run(0x4F22, 0x06004002);  // STS.L PR,@-R15: the access, then the issue
    EXPECT_EQ(s.issue_cycle, 1u);
    EXPECT_EQ(s.bus_cycle, 2u);  // a write at 0x06001FFC from cycle 0
    reset();
    run(0x4F13, 0x06004002);  // STC.L GBR,@-R15: one more after the access
    EXPECT_EQ(s.issue_cycle, 2u);
    reset();
    run(0x4F07, 0x06004002);  // LDC.L @R15+,SR: one before and one after
    EXPECT_EQ(s.issue_cycle, 3u);
    EXPECT_EQ(s.bus_cycle, 8u);  // the line fill starts after the first extra cycle
    EXPECT_EQ(s.skip_interrupt_check, 1);
}

TEST_F(Issue, bus_costs_by_area) {
    struct Case {
        u16 op;  // through R1, with R2 as the data register
        u32 address;
        u64 bus_end;
    };
    const Case cases[] = {
        {0x6212, 0x20000000, 17},   // BIOS ROM, long: 8 per unit, 2 units
        {0x6212, 0x00000000, 65},   // BIOS ROM, line fill: 8 units
        {0x6212, 0x20100000, 9},    // SMPC and backup RAM
        {0x6212, 0x20200000, 15},   // low work RAM, long
        {0x6211, 0x20200000, 8},    // low work RAM, word
        {0x6212, 0x00200000, 57},   // low work RAM, line fill
        {0x6212, 0x22000000, 17},   // cartridge
        {0x6212, 0x02000000, 65},   // cartridge, line fill
        {0x2122, 0x22000000, 17},   // cartridge write, long
        {0x6212, 0x25A00000, 49},   // sound
        {0x6212, 0x05A00000, 193},  // sound, line fill
        {0x2122, 0x25A00000, 5},    // sound write, long
        {0x2121, 0x25A00000, 3},    // sound write, word
        {0x6212, 0x25C00000, 29},   // VDP1
        {0x6212, 0x05C00000, 113},  // VDP1, line fill
        {0x6212, 0x25E00000, 41},   // VDP2
        {0x6212, 0x05E00000, 161},  // VDP2, line fill
        {0x6212, 0x25FE0000, 9},    // SCU
        {0x2122, 0x25FE0000, 5},    // SCU write
        {0x6212, 0x25FC0000, 5},    // anything else
        {0x2122, 0x06000000, 3},    // high work RAM write
        {0x6212, 0x26000000, 8},    // high work RAM, cache-through
        {0x6212, 0x40000000, 0},    // above the bus: free
        {0x6212, 0xFFFFFE00, 0},    // on-chip registers: no bus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.op << " " << c.address);
        reset();
        ctx.r[1] = c.address;
        run(c.op, 0x06004000);
        EXPECT_EQ(s.bus_cycle, c.bus_end);
    }
}

TEST_F(Issue, on_chip_access_costs_a_memory_stage_cycle) {
    ctx.r[1] = 0xFFFFFE10;
    run(0x6212, 0x06004000);
    EXPECT_EQ(s.execute_cycle, 3u);  // max(0, I + 1) + 1
    EXPECT_EQ(s.register_ready[2], 4u);
}

TEST_F(Issue, bus_turnaround_costs_a_cycle) {
    ctx.r[1] = 0x25E00000;
    run(0x6212, 0x06004000);  // VDP2 read, bus busy until 41
    run(0x2122, 0x06004002);  // a write right behind the read
    EXPECT_EQ(s.bus_cycle, 41u + 1 + 4);

    reset();
    run(0x6212, 0x06004000);
    ctx.r[1] = 0x20200000;  // another bank (address bits 25-26)
    run(0x6212, 0x06004002);
    EXPECT_EQ(s.bus_cycle, 41u + 1 + 14);
}

TEST_F(Issue, pc_relative_load_reads_the_literal_pool) {
    run(0xD101, 0x06004002);  // MOV.L @(4,PC),R1: (0x06004006 & ~3) + 4
    EXPECT_EQ(s.cache_tags[(0x06004008u >> 4) & 63][0], (0x06004008u >> 10) + 1);
    reset();
    run(0x9101, 0x06004002);  // MOV.W @(2,PC),R1: 0x06004006 + 2
    EXPECT_EQ(s.cache_tags[(0x06004008u >> 4) & 63][0], (0x06004008u >> 10) + 1);
}

TEST_F(Issue, cache_replaces_the_least_recently_used_way) {
    // Five lines of one set: the first read is dropped by the fifth.
    for (u32 k = 0; k < 5; k++) {
        ctx.r[1] = 0x06010000 + k * 0x400;
        run(0x6212, 0x06004000);
    }
    const u32* ways = s.cache_tags[0];
    EXPECT_EQ(ways[0], ((0x06010000u + 4 * 0x400) >> 10) + 1);
    EXPECT_EQ(ways[3], ((0x06010000u + 1 * 0x400) >> 10) + 1);
    // A hit on way 2 moves it to the front.
    u32 tag = ways[2];
    ctx.r[1] = (tag - 1) << 10;
    u64 bus = s.bus_cycle;
    run(0x6212, 0x06004000);
    EXPECT_EQ(s.bus_cycle, bus);
    EXPECT_EQ(ways[0], tag);
}

TEST_F(Issue, commit_turns_cycles_into_units_and_ticks) {
    struct Case {
        u64 cycles;
        u32 remainder, pending;
        u8 combat;
        i32 cpu;
        i32 ticks;
        u32 remainder_after, pending_after;
    };
    const Case cases[] = {
        {42, 0, 0, 1, 0, 3, 0, 10},   // 55 units
        {1, 0, 0, 1, 0, 0, 13, 1},
        {1, 41, 14, 1, 0, 1, 12, 1},  // 96 / 42 = 2 units, 14 + 2 = 16
        {42, 0, 0, 0, 0, 0, 0, 0},    // outside combat: nothing charged
        {42, 0, 0, 1, 1, 0, 0, 0},    // the slave is never charged
        {100, 0, 0, 1, 0, 8, 40, 10}, // 5500 / 42 = 130 units: 8 ticks, 10 pending
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cycles << " cycles, combat " << int(c.combat) << ", cpu " << c.cpu);
        reset();
        s.issue_cycle = c.cycles;
        s.unit_remainder = c.remainder;
        ostrel_timing::pending_issue_units = c.pending;
        ostrel_timing::combat_active = c.combat;
        ctx.cpu = c.cpu;
        ctx.poll_budget = 100;
        commit(ctx);
        EXPECT_EQ(ctx.poll_budget, 100 - c.ticks);
        EXPECT_EQ(s.unit_remainder, c.remainder_after);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending_after);
        EXPECT_EQ(s.committed_cycle, c.cycles);
    }
}

TEST_F(Issue, commit_behind_a_loaded_issue_stage_charges_nothing) {
    ostrel_timing::combat_active = 1;
    s.issue_cycle = 10;
    s.committed_cycle = 1000;  // a damaged state
    commit(ctx);
    EXPECT_EQ(ctx.poll_budget, 1000);
    EXPECT_EQ(s.committed_cycle, 10u);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
}

TEST_F(Issue, interrupts_are_checked_at_instruction_boundaries_only_after_sr_settles) {
    run(0x410E, 0x06004000);  // LDC R1,SR
    EXPECT_EQ(g_checks, 1);
    EXPECT_EQ(g_check_address, 0x06004000u);
    EXPECT_FALSE(g_check_retiring);
    run(0x0009, 0x06004002);  // right after the SR change: no check
    EXPECT_EQ(g_checks, 1);
    run(0x0009, 0x06004004);
    EXPECT_EQ(g_checks, 2);
    EXPECT_EQ(g_check_address, 0x06004004u);
    EXPECT_EQ(exception_address(), 0u);
}

TEST_F(Issue, retiring_lasts_from_step_to_commit) {
    EXPECT_FALSE(retiring());
    step(ctx, 0x0009, 0x06004004, 0);
    EXPECT_TRUE(retiring());
    EXPECT_EQ(s.resume_pc, 0x06004002u);
    commit(ctx);
    EXPECT_FALSE(retiring());
}

TEST_F(Issue, abandon_after_an_exception_between_step_and_commit) {
    step(ctx, 0x410E, 0x06004004, 0);  // LDC R1,SR, then control leaves by an exception
    ASSERT_TRUE(retiring());
    abandon();
    EXPECT_FALSE(retiring());
    EXPECT_EQ(exception_address(), 0u);
    // The next instruction is a boundary again, and the dropped SR change does not suppress it.
    run(0x0009, 0x06004100);
    EXPECT_EQ(g_checks, 2);
    EXPECT_EQ(s.committed_cycle, s.issue_cycle);  // the abandoned cycles were charged here
}

TEST_F(Issue, interrupt_entry_is_priced_and_returns_to_the_interrupted_instruction) {
    ostrel_timing::combat_active = 1;
    ctx.r[15] = 0x06002000;
    ctx.vbr = 0x06000000;
    step(ctx, 0x0009, 0x06004004, 0);
    commit(ctx);
    s.interrupt_return_pc = 0x12345678;
    {
        Interrupt entry(ctx, 0x40, 0x06004300);
        EXPECT_EQ(interrupt_return_pc(), 0x06004002u);
        EXPECT_EQ(s.bus_cycle, 18u);   // SR and PC written, the vector line filled
        EXPECT_EQ(s.issue_cycle, 21u);
        {
            Interrupt nested(ctx, 0x41, 0x06004300);
            EXPECT_EQ(interrupt_return_pc(), 0x06004002u);
        }
        EXPECT_EQ(interrupt_return_pc(), 0x06004002u);
    }
    EXPECT_EQ(interrupt_return_pc(), 0x12345678u);

    // Outside combat the model is left alone.
    reset();
    ostrel_timing::combat_active = 0;
    {
        Interrupt entry(ctx, 0x40, 0x06004300);
        EXPECT_EQ(s.issue_cycle, 0u);
        EXPECT_EQ(interrupt_return_pc(), 0u);
    }
}

TEST_F(Issue, reset_clears_the_model) {
    s.issue_cycle = 5;
    s.cache_tags[3][2] = 9;
    step(ctx, 0x0009, 0x06004004, 0);
    reset();
    EXPECT_EQ(s.issue_cycle, 0u);
    EXPECT_EQ(s.cache_tags[3][2], 0u);
    EXPECT_EQ(s.last_bus_cycle, ~u64(0));
    EXPECT_FALSE(retiring());
}

void fill(TimingState& t) {
    u8* p = reinterpret_cast<u8*>(&t);
    for (size_t i = 0; i < sizeof t; i++) p[i] = u8(i * 7 + 3);
}

TEST_F(Issue, saved_model_round_trip) {
    fill(s);
    State save(false);
    s.serialize_pipeline(save);
    ASSERT_EQ(save.buffer().size(), 1241u);
    u64 first;
    std::memcpy(&first, save.buffer().data(), 8);
    EXPECT_EQ(first, s.issue_cycle);  // little-endian, I first

    TimingState before = s;
    reset();
    State load(true, save.buffer());
    s.serialize_pipeline(load);
    EXPECT_TRUE(load.at_end());
    State again(false);
    s.serialize_pipeline(again);
    EXPECT_EQ(again.buffer(), save.buffer());
    EXPECT_EQ(s.interrupt_return_pc, before.interrupt_return_pc);
    EXPECT_EQ(s.cache_tags[63][3], before.cache_tags[63][3]);
    EXPECT_EQ(s.last_bus_read, before.last_bus_read);
}

TEST_F(Issue, older_part_without_the_model_leaves_it_reset) {
    State load(true, {});
    s.serialize_pipeline(load);
    EXPECT_EQ(s.issue_cycle, 0u);
    EXPECT_EQ(s.last_bus_cycle, ~u64(0));
}

TEST_F(Issue, part_ending_inside_the_model_fails) {
    fill(s);
    State save(false);
    s.serialize_pipeline(save);
    for (size_t cut : {size_t(1), size_t(100), size_t(1240)}) {
        std::vector<u8> shorter(save.buffer().begin(), save.buffer().begin() + cut);
        State load(true, shorter);
        try {
            s.serialize_pipeline(load);
            ADD_FAILURE() << "a part cut at " << cut << " loaded";
        } catch (const StateError& e) {
            EXPECT_EQ(e.message, "a part is shorter than this build reads");
        }
    }
}

}  // namespace
