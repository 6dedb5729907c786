// The game timing hooks: block and branch charges, the decoders' transfer
// records and their cycle clock. Poll budgets stay above 0, so no device runs.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/core/frame.h"

using namespace ostrel_timing;

namespace {

// Fixture for hooks that read process-wide globals. SetUp leaves cpu 0 (the master), no mode flag
// and no pending units; TearDown clears the globals again, since a flag left set would change what
// later tests in the same binary are charged.
class Hooks : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&ctx, 0, sizeof ctx);
        ctx.poll_budget = 1000;
        combat_active = fast_combat = issuing_combat_work = 0;
        pending_issue_units = 0;
        p_mnk::saturn_load_timing = 0;
        std::memset(g_wram_h, 0, kWorkRamSize);
    }
    void TearDown() override {
        combat_active = fast_combat = issuing_combat_work = 0;
        pending_issue_units = 0;
        p_mnk::saturn_load_timing = 0;
    }
    // Ticks charged since the budget was last set to 1000. The constant must match SetUp and the
    // table loops, which put the budget back before each row.
    i32 spent() const { return 1000 - ctx.poll_budget; }
    SH2Context ctx;
};

// Pending and new units are added, whole groups of 15 become ticks, and the remainder stays
// pending: 7 + 1000 = 1007 gives 67 ticks (1005 units) and leaves 2. Outside combat or on the
// slave, the new units are dropped and pending keeps its old value.
TEST_F(Hooks, advance_charges_a_tick_per_15_units_in_combat_on_the_master) {
    struct Case {
        u8 combat;
        i32 cpu;
        u32 pending, units;
        i32 ticks;
        u32 pending_after;
    };
    const Case cases[] = {
        {1, 0, 14, 16, 2, 0},
        {1, 0, 0, 15, 1, 0},
        {1, 0, 0, 14, 0, 14},
        {1, 0, 3, 0, 0, 3},
        {1, 0, 7, 1000, 67, 2},
        {0, 0, 14, 16, 0, 14},  // outside combat nothing
        {1, 1, 14, 16, 0, 14},  // the slave never charges units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pending " << c.pending << " + " << c.units);
        ctx.poll_budget = 1000;
        ctx.cpu = c.cpu;
        combat_active = c.combat;
        pending_issue_units = c.pending;
        advance(ctx, c.units);
        EXPECT_EQ(spent(), c.ticks);
        EXPECT_EQ(pending_issue_units, c.pending_after);
    }
}

// In this mode branch_poll uses the same pending_issue_units counter as advance, one unit a
// branch. The 14th branch leaves 14 waiting; the 15th makes a tick and returns the counter to 0.
TEST_F(Hooks, fast_combat_charges_one_tick_per_15_branches) {
    fast_combat = 1;
    for (int i = 0; i < 14; i++) branch_poll(ctx);
    EXPECT_EQ(spent(), 0);
    EXPECT_EQ(pending_issue_units, 14u);
    branch_poll(ctx);
    EXPECT_EQ(spent(), 1);
    EXPECT_EQ(pending_issue_units, 0u);
}

// 30 branches are two full groups of 15, so the three rules give different totals: 30 for a tick a
// branch, 2 for fast combat and 0 for combat on the master.
TEST_F(Hooks, branch_poll_by_cpu_and_mode) {
    struct Case {
        u8 combat, fast;
        i32 cpu;
        i32 ticks;  // for 30 branches
    };
    const Case cases[] = {
        {0, 0, 0, 30},  // outside stage play: a tick a branch
        {1, 0, 0, 0},   // combat on the master: the issue units carry the time
        {0, 1, 0, 2},   // fast combat on the master
        {1, 0, 1, 30},  // the slave: a tick a branch
        {0, 1, 1, 30},
        {1, 1, 0, 0},   // both set: the counter runs, the combat rule charges nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "combat " << int(c.combat) << " fast " << int(c.fast) << " cpu " << c.cpu);
        ctx.poll_budget = 1000;
        ctx.cpu = c.cpu;
        combat_active = c.combat;
        fast_combat = c.fast;
        pending_issue_units = 0;
        for (int i = 0; i < 30; i++) branch_poll(ctx);
        EXPECT_EQ(spent(), c.ticks);
    }
}

// At width 16 and multiplier 20 a step adds 5 units, and each full divisor in the accumulator
// becomes a tick: 210 + 2 * 5 = 220 gives 1 tick and leaves 0. A disabled record or a zero divisor
// leaves the accumulator as it was, without adding the steps.
TEST_F(Hooks, graphics_transfer_advance) {
    struct Case {
        bool enable;
        u32 divisor, accumulator, steps;
        i32 ticks;
        u32 accumulator_after;
    };
    const Case cases[] = {
        {true, 220, 210, 2, 1, 0},
        {true, 220, 0, 43, 0, 215},
        {true, 229, 0, 100, 2, 42},   // 500 units
        {true, 224, 223, 0, 0, 223},
        {false, 220, 210, 100, 0, 210},
        {true, 0, 5, 3, 0, 5},        // a zero divisor charges nothing instead of looping
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "divisor " << c.divisor << " steps " << c.steps);
        ctx.poll_budget = 1000;
        GraphicsTransfer t{c.enable, 16, 20, c.divisor, false, c.accumulator, 0xFFFFFFFF};
        t.advance(ctx, c.steps);
        EXPECT_EQ(spent(), c.ticks);
        EXPECT_EQ(t.accumulator, c.accumulator_after);
    }
}

// The decoders' callers as their entry finds them: PR, and the words on the stack.
constexpr u32 kSp = 0x06002000;
// Stack words are given with their byte offsets from the stack pointer. A pair whose word is 0
// counts as absent, so shorter lists need no length.
struct Caller {
    u32 pr;
    u32 stack[3][2];  // up to three (offset, word) pairs
};
struct Scene {
    bool load_timing;
    u16 mode;
    bool overlay;
};

class Transfers : public Hooks {
  protected:
    // Work RAM is wiped first, since stack words or overlay longs from the previous row could
    // select the wrong record. The 0xFFFFF mask turns an address into a work RAM offset:
    // 0x06002000 + 8 becomes 0x2008.
    void call_from(const Caller& c, const Scene& s) {
        std::memset(g_wram_h, 0, kWorkRamSize);
        ctx.pr = c.pr;
        ctx.r[15] = kSp;
        for (auto& w : c.stack)
            if (w[1]) wram::put32(g_wram_h, (kSp + w[0]) & 0xFFFFF, w[1]);
        p_mnk::saturn_load_timing = s.load_timing;
        wram::put16(g_wram_h, 0x08FFB8, s.mode);
        if (s.overlay) {
            wram::put32(g_wram_h, 0x0E0000, 0x2FE62FD6);
            wram::put32(g_wram_h, 0x0E0004, 0x2FC62FB6);
        }
    }
};

struct Expect {
    bool enable;
    u32 width, multiplier, divisor;
    bool cycle_mode;
};
// Besides the chosen settings, a new record must start with an empty accumulator and last at
// 0xFFFFFFFF. The caller's SCOPED_TRACE tells which row failed.
void expect_record(const GraphicsTransfer& t, const Expect& e) {
    EXPECT_EQ(t.enable, e.enable);
    EXPECT_EQ(t.width, e.width);
    EXPECT_EQ(t.multiplier, e.multiplier);
    EXPECT_EQ(t.divisor, e.divisor);
    EXPECT_EQ(t.cycle_mode, e.cycle_mode);
    EXPECT_EQ(t.accumulator, 0u);
    EXPECT_EQ(t.last, 0xFFFFFFFFu);
}

// Disabled with 16, 20, 220 is the result when nothing matches. Load timing off takes precedence:
// the off scene also has mode 0x0601 and the overlay, yet gives that default. The deep view needs
// its three stack words; without the one at offset 64 it falls back.
TEST_F(Transfers, sprite_transfer_by_call_site) {
    const Scene lt{true, 0x0602, false}, lt_o{true, 0x0602, true}, off{false, 0x0601, true}, lt_m{true, 0x0601, false};
    const Caller menu{0x060118EC, {{8, 0x06023714}}};
    const Caller view{0x0600DC10, {{8, 0x0600DD78}}};
    const Caller deep{0x0600DC60, {{8, 0x0600DD78}, {40, 0x0600DDC6}, {64, 0x06014872}}};
    const Caller shallow{0x0600DC60, {{8, 0x0600DD78}, {40, 0x0600DDC6}}};
    const Caller other{0x06027264, {}};
    struct Case {
        const char* name;
        Caller caller;
        Scene scene;
        Expect result;
    };
    const Case cases[] = {
        {"menu", menu, lt, {true, 8, 20, 220, false}},
        {"menu without load timing", menu, off, {false, 16, 20, 220, false}},
        {"view without the overlay", view, lt, {false, 16, 20, 220, false}},
        {"view with the overlay", view, lt_o, {true, 16, 20, 220, false}},
        {"deep view", deep, lt, {true, 16, 20, 229, false}},
        {"deep view short of its stack", shallow, lt, {false, 16, 20, 220, false}},
        {"any caller in the 0x0601 screens", other, lt_m, {true, 16, 20, 229, true}},
        {"other caller", other, lt_o, {false, 16, 20, 220, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        call_from(c.caller, c.scene);
        expect_record(sprite_transfer(ctx), c.result);
    }
}

// The call site settles width and multiplier; mode 0x0601 enables the record and sets divisor 229
// and cycle mode. So 0x060E1532 with the overlay gives 8, 12, 231 in mode 0x0602 but 8, 12, 229 in
// mode 0x0601. Some keys need a second word: 0x06024F42 gives 231 with 0x0605D6D2 at offset 24,
// and 220 without it.
TEST_F(Transfers, tile_transfer_by_call_site) {
    const Scene lt{true, 0x0602, false}, lt_o{true, 0x0602, true}, off{false, 0x0601, true}, lt_m{true, 0x0601, false},
        lt_m_o{true, 0x0601, true};
    struct Case {
        const char* name;
        Caller caller;
        Scene scene;
        Expect result;
    };
    const Case cases[] = {
        {"load timing off", {0x060117EE, {{0, 0x0600B34C}}}, off, {false, 16, 20, 220, false}},
        {"stage loader", {0x06051A04, {}}, lt_o, {true, 16, 20, 220, false}},
        {"stage loader outside a stage", {0x06051A04, {}}, lt, {false, 16, 20, 220, false}},
        {"set loader for 0x06008804", {0x060119FE, {{4, 0x06008804}}}, lt, {true, 16, 20, 220, false}},
        {"set loader, other", {0x060119FE, {{4, 0x06008800}}}, lt, {false, 16, 20, 220, false}},
        {"deep, 0x0600BFA8", {0x060117EE, {{0, 0x0600B350}, {32, 0x0600BFA8}}}, lt, {true, 6, 12, 220, false}},
        {"deep, 0x0600BFA8, overlay", {0x060117EE, {{0, 0x0600B350}, {32, 0x0600BFA8}}}, lt_o, {true, 6, 12, 224, false}},
        {"deep", {0x060117EE, {{0, 0x0600B35C}}}, lt, {true, 9, 20, 220, false}},
        {"deep, overlay", {0x060117EE, {{0, 0x0600B34C}}}, lt_o, {true, 8, 12, 224, false}},
        {"0x060E1532, overlay", {0x060117EE, {{0, 0x060E1532}}}, lt_o, {true, 8, 12, 231, false}},
        {"0x060E1532", {0x060117EE, {{0, 0x060E1532}}}, lt, {false, 16, 20, 220, false}},
        {"0x06024F42 with 0x0605D6D2, overlay", {0x060117EE, {{0, 0x06024F42}, {24, 0x0605D6D2}}}, lt_o,
         {true, 8, 12, 231, false}},
        {"0x06024F42 alone, overlay", {0x060117EE, {{0, 0x06024F42}}}, lt_o, {true, 16, 20, 220, false}},
        {"0x060E7F98, overlay", {0x060117EE, {{0, 0x060E7F98}}}, lt_o, {true, 8, 12, 220, false}},
        {"0x060E7F98", {0x060117EE, {{0, 0x060E7F98}}}, lt, {false, 16, 20, 220, false}},
        {"other key, overlay", {0x060117EE, {{0, 0x06001000}}}, lt_o, {true, 16, 20, 220, false}},
        {"other caller", {0x06027264, {}}, lt_o, {false, 16, 20, 220, false}},
        {"0x0601 screens, not enabled", {0x06027264, {}}, lt_m, {true, 16, 20, 229, true}},
        {"0x0601 screens, deep", {0x060117EE, {{0, 0x0600B35C}}}, lt_m, {true, 9, 20, 229, true}},
        {"0x0601 screens, 0x060E1532", {0x060117EE, {{0, 0x060E1532}}}, lt_m_o, {true, 8, 12, 229, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        call_from(c.caller, c.scene);
        expect_record(tile_transfer(ctx), c.result);
    }
}

// Both addresses fall in one 16-byte line, 0x00210000 to 0x0021000F, so the second read leaves the
// bus at 56. Issued at 60, past the first fill, it executes at 61 and its register is ready at 62.
TEST(SpriteDecodeClock, same_cached_line_twice_pays_one_fill) {
    SpriteDecodeClock c{};
    c.access(0x00210000, 4, false, 3);  // low work RAM, cached: a 56-cycle fill
    EXPECT_EQ(c.bus_cycle, 56u);
    EXPECT_EQ(c.execute_cycle, 57u);
    EXPECT_EQ(c.register_ready[3], 58u);
    c.issue_cycle = 60;
    c.access(0x0021000C, 4, false, 4);
    EXPECT_EQ(c.bus_cycle, 56u);
    EXPECT_EQ(c.execute_cycle, 61u);
    EXPECT_EQ(c.register_ready[4], 62u);
}

// A new clock per row makes bus_cycle the cost of one access from cycle 0. Leaving bank 0 adds a
// cycle to reads: 1 + 7 = 8 for high work RAM, 1 + 16 = 17 for a long in another area.
TEST(SpriteDecodeClock, bus_costs) {
    struct Case {
        u32 address, size;
        bool write;
        u32 bus_end;
    };
    const Case cases[] = {
        {0x06010000, 4, false, 8},   // high work RAM read: 7 after the bank change
        {0x26010000, 1, false, 8},   // cache-through: straight to the bus
        {0x06010000, 4, true, 2},    // high work RAM write: 2
        {0x20200000, 4, false, 14},  // low work RAM, cache-through long (same bank as 0)
        {0x20200000, 2, true, 7},
        {0x25E00000, 4, false, 17},  // any other area: 16 a long
        {0x25E00000, 2, false, 9},   // 8 less
        {0x45E00000, 4, false, 0},   // above the bus: free
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.address << " " << k.write);
        SpriteDecodeClock c{};
        c.access(k.address, k.size, k.write, 16);
        EXPECT_EQ(c.bus_cycle, k.bus_end);
    }
}

// The first write ends on the bus at 2 but holds the SDRAM until 4, so the second starts at 4 and
// ends at 6. Execution waits just for the write buffer, free at 2, and goes on at 3.
TEST(SpriteDecodeClock, high_work_ram_write_recovery_and_write_buffer) {
    SpriteDecodeClock c{};
    c.access(0x06010000, 4, true, 16);
    EXPECT_EQ(c.bus_cycle, 2u);
    EXPECT_EQ(c.sdram_cycle, 4u);
    EXPECT_EQ(c.write_cycle, 2u);
    c.access(0x06010010, 4, true, 16);  // the bus is free at 2, the SDRAM at 4
    EXPECT_EQ(c.bus_cycle, 6u);
    EXPECT_EQ(c.execute_cycle, 3u);  // waited for the first write's buffer
    EXPECT_EQ(c.write_cycle, 6u);
    // A write miss allocates nothing, so the next read of that line fills it.
    c.access(0x06010010, 4, false, 16);
    // Address bits 4 to 9 pick the set, here 1, and the bits above are the tag, 0x18040. Adding 1
    // keeps a stored tag from being 0, the value in a zeroed clock.
    EXPECT_EQ(c.cache_tags[1][0], (0x06010010u >> 10) + 1);
}

}  // namespace
