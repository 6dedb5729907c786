// Where combat is charged by blocks, a Saturn routine's stretch (from its
// entry or a poll point to the next poll point or its return) that charged no
// block units charges the estimate's share of the image's words, and at least
// one unit; a stretch that charged block units charges those alone. A stretch
// that ends at a return is charged at the next event of the routine it
// returned to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "runtime/core/frame.h"
#include "runtime/core/scu.h"

namespace p_tstretch {
SH2Module module{"TSTRETCH", 0x06004F00, 0x1100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 211, ModuleFamily::SaturnMain};
constexpr ModuleFamily kFamily = ModuleFamily::SaturnMain;

// What the master has charged so far, in issue units.
u32 units_now(const SH2Context& ctx) { return 15 * u32((1 << 20) - ctx.poll_budget) + ostrel_timing::pending_issue_units; }
u32 g_after_call, g_after_block;

// A leaf without blocks.
void f_06005000(SH2Context& ctx);
Routine r_06005000{module, 0x06005000, f_06005000, 4};
void f_06005000(SH2Context& ctx) {
    const Timing tm = (enter(ctx, r_06005000), timing_at_entry(ctx, kFamily));
    (void)tm;
    rts(ctx);
}

// A loop of r4 passes without blocks, a poll point at each branch back.
void f_06005100(SH2Context& ctx);
Routine r_06005100{module, 0x06005100, f_06005100, 5};
void f_06005100(SH2Context& ctx) {
    const Timing tm = (enter(ctx, r_06005100), timing_at_entry(ctx, kFamily));
    for (u32 n = ctx.r[4]; n > 0; n--)
        branch_poll(ctx, tm);
    rts(ctx);
}

// Blocks as a translation gives them: 4 units through a call of the leaf, 2
// after it, a loop of r5 passes of 3 units, 1 on the way out.
void f_06005200(SH2Context& ctx);
Routine r_06005200{module, 0x06005200, f_06005200, 8};
void f_06005200(SH2Context& ctx) {
    const Timing tm = (enter(ctx, r_06005200), timing_at_entry(ctx, kFamily));
    const u32 pr = ctx.pr;
    block(ctx, tm, 4);
    polled_call(ctx, tm, f_06005000, 0x06005206);
    block(ctx, tm, 2);
    for (u32 n = ctx.r[5];;) {
        block(ctx, tm, 3);
        if (--n == 0) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 1);
    ctx.pr = pr;
    rts(ctx);
}

// Calls the routine at r6 between two blocks of 2 units, noting the units
// charged after the call and after the block that follows it.
void f_06005300(SH2Context& ctx);
Routine r_06005300{module, 0x06005300, f_06005300, 6};
void f_06005300(SH2Context& ctx) {
    const Timing tm = (enter(ctx, r_06005300), timing_at_entry(ctx, kFamily));
    const u32 pr = ctx.pr;
    block(ctx, tm, 2);
    polled_via(ctx, tm, ctx.r[6], 0x06005306);
    g_after_call = units_now(ctx);
    block(ctx, tm, 2);
    g_after_block = units_now(ctx);
    ctx.pr = pr;
    rts(ctx);
}

// An interrupt handler without blocks that calls the loop for one pass.
void f_06005400(SH2Context& ctx);
Routine r_06005400{module, 0x06005400, f_06005400, 4};
void f_06005400(SH2Context& ctx) {
    const Timing tm = (enter(ctx, r_06005400), timing_at_entry(ctx, kFamily));
    ctx.r[4] = 1;
    polled_call(ctx, tm, f_06005100, 0x06005404);
    rte(ctx);
}
// A block of 3 units through a jump back to the leaf, polled at the jump.
void f_06005500(SH2Context& ctx);
Routine r_06005500{module, 0x06005500, f_06005500, 4};
void f_06005500(SH2Context& ctx) {
    const Timing tm = (enter(ctx, r_06005500), timing_at_entry(ctx, kFamily));
    block(ctx, tm, 3);
    branch_poll(ctx, tm);
    jump(ctx, f_06005000);
}

// A wait in the shape of the block copy's: each pass polls at the branch
// back, then looks at the word kBusy with the mask at 15 for a block of 15
// units, the first pass's look raising the DMA-end interrupt as a copy's
// start does, and lowers the mask again; at most kWaitPasses passes.
constexpr u32 kBusy = 0x06011000, kWaitPasses = 2000;
u32 g_wait_passes;
void f_06005600(SH2Context& ctx);
Routine r_06005600{module, 0x06005600, f_06005600, 4};
void f_06005600(SH2Context& ctx) {
    const Timing tm = (enter(ctx, r_06005600), timing_at_entry(ctx, kFamily));
    const u32 level = ctx.i;
    for (g_wait_passes = 1;; g_wait_passes++) {
        branch_poll(ctx, tm);
        ctx.i = 15;
        if (g_wait_passes == 1) scu_raise(11);
        block(ctx, tm, 15);
        const bool busy = ld8(kBusy) != 0;
        ctx.i = level;
        if (!busy || g_wait_passes == kWaitPasses) break;
    }
    rts(ctx);
}
// The DMA end's handler: the word cleared.
void f_06005700(SH2Context& ctx);
Routine r_06005700{module, 0x06005700, f_06005700, 4};
void f_06005700(SH2Context& ctx) {
    enter(ctx, r_06005700);
    st8(kBusy, 0);
    rte(ctx);
}
}  // namespace p_tstretch

namespace {

using p_tstretch::units_now;
constexpr u32 kLeaf = 0x06005000, kLoop = 0x06005100, kBlocks = 0x06005200, kCaller = 0x06005300;
constexpr u32 kHandler = 0x06005400, kVbr = 0x06000000, kReturn = 0x06008000;
constexpr u16 kNop = 0x0009, kRts = 0x000B;
// The loop's words: MOV.L @R4,R0; DT R5; BF back to the load; RTS; NOP.
constexpr std::initializer_list<u16> kLoopWords = {0x6042, 0x4510, 0x8BFC, kRts, kNop};

void put_words(u32 address, std::initializer_list<u16> words) {
    for (u16 w : words) {
        wram::put16(g_wram_h, address & 0xFFFFF, w);
        address += 2;
    }
}

class BlockStretches : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_tstretch::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        timing_estimate::image_changed();
        sh2_issue::reset();
        timing_estimate::drop_stretches();
        ostrel_timing::issuing_combat_work = 0;
        ostrel_timing::combat_active = 1;
        g_cpu = &g_master;
        fresh(0);
    }
    void TearDown() override {
        timing_estimate::drop_stretches();
        ostrel_timing::combat_active = 0;
        ostrel_timing::pending_issue_units = 0;
    }
    void fresh(int cpu) {
        ctx = {};
        ctx.cpu = cpu;
        ctx.poll_budget = 1 << 20;
        ctx.r[15] = 0x06010000;
        ctx.pr = kReturn;
        ostrel_timing::pending_issue_units = 0;
    }
    // The units a call of the routine at r6 charges, its last stretch
    // included: the caller's block after the call is the next event.
    u32 charged(u32 routine, u32 r4 = 0, u32 r5 = 1) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = routine;
        const u32 before = units_now(ctx);
        call(ctx, p_tstretch::f_06005300, kReturn);
        return units_now(ctx) - before - 4;
    }
    // A stretch's charge from the entry's share and from a poll's, as the
    // routine's words stand.
    static u32 entry_share(u32 routine, u32 words) {
        return std::max(timing_estimate::cost_of(routine, words).entry, 1u);
    }
    static u32 poll_share(u32 routine, u32 words) {
        return std::max(timing_estimate::cost_of(routine, words).poll, 1u);
    }
    SH2Context ctx;
};

TEST_F(BlockStretches, a_routine_without_blocks_charges_each_stretch_its_words_share_and_at_least_one) {
    struct Case {
        const char* name;
        bool words; // the routines' words planted, else the image holds zeros
        u32 routine, passes;
    };
    const Case cases[] = {
        {"a leaf on zeros", false, kLeaf, 0},
        {"a leaf", true, kLeaf, 0},
        {"a loop on zeros", false, kLoop, 3},
        {"a loop", true, kLoop, 3},
        {"a loop that makes no pass", true, kLoop, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.words) {
            put_words(kLeaf, {kNop, kNop, kRts, kNop});
            put_words(kLoop, kLoopWords);
        }
        const u32 size = c.routine == kLeaf ? 4 : 5;
        const u32 entry = entry_share(c.routine, size), pass = poll_share(c.routine, size);
        EXPECT_EQ(charged(c.routine, c.passes), entry + c.passes * pass);
    }
}

TEST_F(BlockStretches, a_routine_whose_stretches_charge_blocks_charges_exactly_its_blocks) {
    // Its own words are priced higher than its blocks.
    put_words(kBlocks, {0x6042, 0x6042, 0x6042, 0x6042, 0x6042, 0x6042, kRts, kNop});
    ASSERT_GT(entry_share(kBlocks, 8), 4u);
    for (u32 passes : {1u, 4u}) {
        SCOPED_TRACE(passes);
        EXPECT_EQ(charged(kBlocks, 0, passes), 4 + 2 + 3 * passes + 1 + entry_share(kLeaf, 4));
    }
    // A poll point at a jump out opens no stretch: the jump's words were the block's.
    EXPECT_EQ(charged(0x06005500), 3 + entry_share(kLeaf, 4));
}

TEST_F(BlockStretches, nothing_is_charged_on_the_slave_or_with_combat_off) {
    struct Case {
        const char* name;
        int cpu;
        u8 combat;
    };
    const Case cases[] = {{"the slave", 1, 1}, {"combat off", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(c.cpu);
        ostrel_timing::combat_active = c.combat;
        ctx.r[4] = 3;
        const u64 before = timing_estimate::charged_units;
        call(ctx, p_tstretch::f_06005100, kReturn);
        EXPECT_EQ(timing_estimate::charged_units, before);
        EXPECT_EQ(timing_estimate::innermost, nullptr) << "no stretch left to charge later";
    }
}

TEST_F(BlockStretches, the_return_stretch_is_charged_at_the_next_event_of_the_routine_it_returned_to) {
    const u32 leaf = entry_share(kLeaf, 4);
    // With no routine to return to: at the routine's next entry.
    call(ctx, p_tstretch::f_06005000, kReturn);
    EXPECT_EQ(units_now(ctx), 0u);
    call(ctx, p_tstretch::f_06005000, kReturn);
    EXPECT_EQ(units_now(ctx), leaf);
    // Entered next from routines that polled before their calls: the last
    // call's stretch at this entry, and this call's, but nothing more of its
    // callers', whose stretches after their calls their blocks charge.
    EXPECT_EQ(charged(kBlocks, 0, 1), 4 + 2 + 3 + 1 + leaf + leaf);
    // Through the caller: not at the return, at the caller's next block.
    fresh(0);
    ctx.r[6] = kLeaf;
    call(ctx, p_tstretch::f_06005300, kReturn);
    EXPECT_EQ(p_tstretch::g_after_call, 2u);
    EXPECT_EQ(p_tstretch::g_after_block, 2 + leaf + 2);
}

TEST_F(BlockStretches, a_routine_entered_in_the_issue_tier_leaves_the_chain_and_stays_off_it) {
    // A call charged by blocks leaves its return stretch on the chain.
    call(ctx, p_tstretch::f_06005000, kReturn);
    ASSERT_EQ(timing_estimate::innermost, p_tstretch::r_06005000.estimate);
    // In stage play with the combat work flag up, the same routines are timed
    // in the issue tier: the leaf's stretch left from before is judged at its
    // entry, and neither routine is put on the chain, which would otherwise
    // grow by every routine entered there.
    const u8 load_timing = p_mnk::saturn_load_timing;
    p_mnk::saturn_load_timing = 1;
    wram::put16(g_wram_h, 0x0608FFB8 & 0xFFFFF, 0x0602);
    ostrel_timing::issuing_combat_work = 1;
    const u64 before = timing_estimate::charged_units;
    for (int i = 0; i < 3; i++) {
        ctx.r[6] = kLeaf;
        call(ctx, p_tstretch::f_06005300, kReturn);
        EXPECT_EQ(timing_estimate::innermost, nullptr) << "call " << i;
    }
    EXPECT_GE(timing_estimate::charged_units - before, entry_share(kLeaf, 4)) << "the stretch left from before";
    ostrel_timing::issuing_combat_work = 0;
    wram::put16(g_wram_h, 0x0608FFB8 & 0xFFFFF, 0);
    p_mnk::saturn_load_timing = load_timing;
}

TEST_F(BlockStretches, an_interrupt_whose_handler_enters_the_routine_during_its_charge_charges_each_stretch_once) {
    put_words(kLoop, kLoopWords);
    const u32 entry = entry_share(kLoop, 5), pass = poll_share(kLoop, 5);
    ASSERT_NE(entry, pass) << "the entry's share and a pass's tell the stretches apart";
    // The loop's first charge makes a tick, whose poll delivers the handler;
    // the handler calls the loop for one pass.
    wram::put32(g_wram_h, (kVbr + 4 * 0x40) & 0xFFFFF, kHandler);
    ctx.vbr = kVbr;
    ctx.i = 0;
    ctx.poll_budget = 0;
    // The caller's first block leaves 14.
    ostrel_timing::pending_issue_units = 12;
    scu_set_mask(0xBFFE); // the VBlank-in interrupt alone
    scu_raise(0);
    *p_tstretch::r_06005400.ran = 0;
    const u64 before = timing_estimate::charged_units;
    // Through the caller, whose block after the call charges what is left.
    ctx.r[4] = 2;
    ctx.r[6] = kLoop;
    call(ctx, p_tstretch::f_06005300, kReturn);
    scu_set_mask(0xBFFF);
    ASSERT_EQ(*p_tstretch::r_06005400.ran, 1) << "the handler ran";
    EXPECT_EQ(sat_interrupt_depth(), 0);
    // The loop's call and the handler's: an entry and two passes; the
    // handler's entry and the stretch after its call; the call it makes, an
    // entry and one pass.
    const u32 handler = entry_share(kHandler, 4) + poll_share(kHandler, 4);
    EXPECT_EQ(timing_estimate::charged_units - before, (entry + 2 * pass) + handler + (entry + pass));
}

// An interrupt that the devices' poll found held off by the mask is taken
// at the first poll point after the mask is lowered. A pass of the wait
// costs its block's 15 units under the mask; in the issue tier one of them
// is charged at the poll point (the stretch's least), so there the tick's
// remainder is set one unit into a tick as the mask goes up. Every tick, and
// so every poll of the devices, falls under the mask, and the wait would
// never end by them alone.
TEST_F(BlockStretches, a_wait_whose_ticks_all_fall_under_the_mask_takes_the_interrupt_at_its_next_poll_point) {
    struct Case {
        const char* name;
        u8 issuing;
    };
    for (const Case& c : {Case{"block tier", 0}, Case{"issue tier", 1}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        const u8 load_timing = p_mnk::saturn_load_timing;
        p_mnk::saturn_load_timing = 1;
        wram::put16(g_wram_h, 0x0608FFB8 & 0xFFFFF, 0x0602);
        ostrel_timing::issuing_combat_work = c.issuing;
        wram::put32(g_wram_h, (kVbr + 4 * 0x4B) & 0xFFFFF, 0x06005700);
        ctx.vbr = kVbr;
        ctx.i = 0;
        scu_set_mask(0xBFFF & ~0x800u); // the level-0 DMA end alone
        st8(p_tstretch::kBusy, 1);
        // The first poll point charges the entry's share at level 0 (and in
        // the issue tier a unit more), using up the budget by then.
        const u32 first = entry_share(0x06005600, 4) + c.issuing;
        ostrel_timing::pending_issue_units = c.issuing ? (16 - first % 15) % 15 : 0;
        ctx.poll_budget = i32((ostrel_timing::pending_issue_units + first) / 15);
        const u32 polls = g_poll_count;
        call(ctx, p_tstretch::f_06005600, kReturn);
        const u32 passes = p_tstretch::g_wait_passes, polled = g_poll_count - polls;
        const u8 busy = u8(ld8(p_tstretch::kBusy));
        scu_set_mask(0xBFFF);
        g_ist = 0;
        ostrel_timing::issuing_combat_work = 0;
        wram::put16(g_wram_h, 0x0608FFB8 & 0xFFFFF, 0);
        p_mnk::saturn_load_timing = load_timing;
        EXPECT_EQ(busy, 0) << "the handler ran";
        EXPECT_EQ(passes, 2u) << "at the first branch back after the poll";
        EXPECT_EQ(ctx.i, 0u);
        EXPECT_EQ(sat_interrupt_depth(), 0);
        EXPECT_GE(polled, 1u) << "the devices ran under the mask in the first pass";
    }
}

}  // namespace
