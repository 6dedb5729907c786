// Hand-written routines in the shape the translator emits, timed through the
// frame in each tier. Their SH-2 words are assembled here and stored in work
// RAM at the routines' addresses, where the issue tier reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "runtime/core/control.h"
#include "runtime/core/frame.h"
#include "runtime/core/frame_stepped_run.h"
#include "tests/support/control_stops.h"

namespace p_ttiming {
SH2Module module{"TTIMING", 0x06004000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 210, ModuleFamily::Test};

// Sums r5 longs from @r4 into r0:
//   +0 E000 MOV #0,R0        +8 4510 DT R5
//   +2 6142 MOV.L @R4,R1     +A 8BFA BF +2
//   +4 301C ADD R1,R0        +C 000B RTS
//   +6 7404 ADD #4,R4        +E 0009 NOP
// Blocks: +0 (1 unit), +2..+A (8), +C..+E (3); the BF back is a branch-poll point.
constexpr u16 kSumWords[] = {0xE000, 0x6142, 0x301C, 0x7404, 0x4510, 0x8BFA, 0x000B, 0x0009};

template <ModuleFamily F, u32 B>
void sum_words(SH2Context& ctx, const Routine& r) {
    enter(ctx, r);
    const Timing tm = timing_at_entry(ctx, F);
    block(ctx, tm, 1);
    issue(ctx, tm, B);
    ctx.r[0] = 0;
    for (;;) {
        block(ctx, tm, 8);
        issue(ctx, tm, B + 2, B + 8);
        ctx.r[1] = ld32(ctx.r[4]);
        ctx.r[0] += ctx.r[1];
        ctx.r[4] += 4;
        ctx.r[5] -= 1;
        ctx.t = ctx.r[5] == 0;
        issue(ctx, tm, B + 0xA);  // BF, once DT has set T
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    issue(ctx, tm, B + 0xC);  // RTS with its slot
    rts(ctx);
}

void f_06004000(SH2Context& ctx);
void f_06004100(SH2Context& ctx);
void f_06004200(SH2Context& ctx);
void f_06004300(SH2Context& ctx);
void f_06004400(SH2Context& ctx);
Routine r_06004000{module, 0x06004000, f_06004000, 8};
Routine r_06004100{module, 0x06004100, f_06004100, 8};
Routine r_06004200{module, 0x06004200, f_06004200, 8};
Routine r_06004300{module, 0x06004300, f_06004300, 8};
Routine r_06004400{module, 0x06004400, f_06004400, 6};

void f_06004000(SH2Context& ctx) { sum_words<ModuleFamily::SaturnMain, 0x06004000>(ctx, r_06004000); }
void f_06004100(SH2Context& ctx) { sum_words<ModuleFamily::ArcadeOverlay, 0x06004100>(ctx, r_06004100); }
void f_06004200(SH2Context& ctx) { sum_words<ModuleFamily::Firmware, 0x06004200>(ctx, r_06004200); }
void f_06004300(SH2Context& ctx) { sum_words<ModuleFamily::Cabinet, 0x06004300>(ctx, r_06004300); }

// Sums five longs through the Saturn routine, with default block units:
//   4400 4F22 STS.L PR,@-R15    4406 4F26 LDS.L @R15+,PR
//   4402 BDFD BSR 0x06004000    4408 000B RTS
//   4404 E505 MOV #5,R5         440A 0009 NOP
constexpr u16 kCallerWords[] = {0x4F22, 0xBDFD, 0xE505, 0x4F26, 0x000B, 0x0009};

void f_06004400(SH2Context& ctx) {
    enter(ctx, r_06004400);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block_at(ctx, tm, 0x06004400, 0x06004404);
    issue(ctx, tm, 0x06004400);
    push(ctx, ctx.pr);
    issue(ctx, tm, 0x06004402);  // BSR with its slot
    ctx.r[5] = 5;
    ctx.pr = 0x06004406;
    branch_poll(ctx, tm);
    call(ctx, f_06004000, 0x06004406);
    block_at(ctx, tm, 0x06004406, 0x0600440A);
    issue(ctx, tm, 0x06004406);
    ctx.pr = pop(ctx);
    issue(ctx, tm, 0x06004408);  // RTS, once PR is back
    rts(ctx);
}
}  // namespace p_ttiming

namespace {

void put_words(u32 address, std::initializer_list<u16> words) {
    for (u16 w : words) {
        wram::put16(g_wram_h, address & 0xFFFFF, w);
        address += 2;
    }
}
template <size_t N>
void put_words(u32 address, const u16 (&words)[N]) {
    for (size_t i = 0; i < N; i++) wram::put16(g_wram_h, (address + 2 * u32(i)) & 0xFFFFF, words[i]);
}

struct Flags {
    u8 issuing, combat, fast, load_timing;
    u16 mode;
};

class Tiers : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        std::memset(g_wram_h, 0, kWorkRamSize);
        for (u32 base : {0x06004000u, 0x06004100u, 0x06004200u, 0x06004300u}) put_words(base, p_ttiming::kSumWords);
        put_words(0x06004400, p_ttiming::kCallerWords);
        for (u32 i = 0; i < 5; i++) wram::put32(g_wram_h, 0x010000 + 4 * i, 100 + i);
        std::memset(&ctx, 0, sizeof ctx);
        ctx.r[4] = 0x06010000;
        ctx.r[5] = 5;
        ctx.r[15] = 0x06002000;
        ctx.pr = 0x06005000;
        ctx.poll_budget = 1000;
        sh2_issue::reset();
    }
    void TearDown() override { set({0, 0, 0, 0, 0}); }
    void set(const Flags& f) {
        ostrel_timing::issuing_combat_work = f.issuing;
        ostrel_timing::combat_active = f.combat;
        ostrel_timing::fast_combat = f.fast;
        p_mnk::saturn_load_timing = f.load_timing;
        ostrel_timing::pending_issue_units = 0;
        wram::put16(g_wram_h, 0x08FFB8, f.mode);
    }
    SH2Context ctx;
};

// 5 passes: blocks 1 + 5 x 8 + 3 = 44 units; 4 taken branches back. Fully
// timed, the passes take 56 cycles: the line fills at the first and fifth
// loads, the rest hits; 56 x 55 / 42 = 73 units.
TEST_F(Tiers, one_routine_in_each_tier_and_family) {
    const Flags issue_flags{1, 1, 0, 1, 0x0602}, combat{0, 1, 0, 1, 0x0602}, other_mode{1, 1, 0, 1, 0x0601},
        stage_off{0, 0, 0, 0, 0x0602}, fast{0, 0, 1, 0, 0x0602};
    struct Case {
        const char* name;
        SH2Fn fn;
        Flags flags;
        i32 cpu;
        i32 ticks;
        u32 pending;
        u64 cycles;
    };
    using namespace p_ttiming;
    const Case cases[] = {
        {"saturn, issue tier", f_06004000, issue_flags, 0, 4, 13, 56},
        {"saturn, middle tier", f_06004000, combat, 0, 2, 14, 0},
        {"saturn, middle tier outside mode 6/2", f_06004000, other_mode, 0, 2, 14, 0},
        {"saturn, branch tier", f_06004000, stage_off, 0, 4, 0, 0},
        {"saturn, fast combat", f_06004000, fast, 0, 0, 4, 0},
        {"saturn on the slave", f_06004000, issue_flags, 1, 4, 0, 0},
        {"arcade, issue tier", f_06004100, combat, 0, 4, 13, 56},
        {"arcade, branch tier", f_06004100, stage_off, 0, 4, 0, 0},
        {"arcade, fast combat", f_06004100, fast, 0, 0, 4, 0},
        {"firmware, timed", f_06004200, combat, 0, 4, 13, 56},
        {"firmware, untimed", f_06004200, stage_off, 0, 4, 0, 0},
        {"firmware, untimed in fast combat", f_06004200, fast, 0, 4, 0, 0},
        {"firmware on the slave", f_06004200, combat, 1, 4, 0, 0},
        {"cabinet in combat", f_06004300, combat, 0, 4, 0, 0},
        {"cabinet in fast combat", f_06004300, fast, 0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set(c.flags);
        ctx.cpu = c.cpu;
        c.fn(ctx);
        EXPECT_EQ(ctx.r[0], 100u + 101 + 102 + 103 + 104);
        EXPECT_EQ(ctx.pc, 0x06005000u);
        EXPECT_EQ(1000 - ctx.poll_budget, c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
        EXPECT_EQ(sh2_issue::master.issue_cycle, c.cycles);
        EXPECT_FALSE(sh2_issue::retiring());
    }
}

// The caller's blocks by default: STS.L 3, BSR 2, MOV 1 = 6; LDS.L 3, RTS 2,
// NOP 1 = 6. Fully timed, the call takes 71 cycles (92 units).
TEST_F(Tiers, call_with_default_block_units) {
    EXPECT_EQ(default_block_units(0x06004400, 0x06004404), 6u);
    EXPECT_EQ(default_block_units(0x06004406, 0x0600440A), 6u);
    EXPECT_EQ(default_block_units(0x06004002, 0x0600400A), 8u);  // the constant the loop uses
    struct Case {
        const char* name;
        Flags flags;
        i32 ticks;
        u32 pending;
        u64 cycles;
    };
    const Case cases[] = {
        {"issue tier", {1, 1, 0, 1, 0x0602}, 6, 2, 71},
        {"middle tier", {0, 1, 0, 1, 0x0602}, 3, 11, 0},  // 6 + 44 + 6 = 56 units
        {"branch tier", {0, 0, 0, 0, 0}, 5, 0, 0},        // the call, then the callee's 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set(c.flags);
        p_ttiming::f_06004400(ctx);
        EXPECT_EQ(ctx.r[0], 510u);
        EXPECT_EQ(ctx.pc, 0x06005000u);
        EXPECT_EQ(ctx.pr, 0x06005000u);
        EXPECT_EQ(ctx.r[15], 0x06002000u);
        EXPECT_EQ(1000 - ctx.poll_budget, c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.pending);
        EXPECT_EQ(sh2_issue::master.issue_cycle, c.cycles);
    }
}

// The straight run at 0x06004002-0x0600400A (no branch among its words): the
// default units in the middle tier, the words one by one in the issue tier,
// exactly as block_at and issue each do.
TEST_F(Tiers, a_default_block_is_charged_or_reported_by_its_tier) {
    struct Case {
        const char* name;
        Flags flags;
    };
    for (const Case& c : {Case{"issue tier", {1, 1, 0, 1, 0x0602}}, Case{"middle tier", {0, 1, 0, 1, 0x0602}},
                          Case{"branch tier", {0, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        set(c.flags);
        const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
        block_at(ctx, tm, 0x06004002, 0x0600400A);
        issue(ctx, tm, 0x06004002, 0x0600400A);
        const u32 pending = ostrel_timing::pending_issue_units;
        const u64 cycles = sh2_issue::master.issue_cycle;
        const i32 budget = ctx.poll_budget;
        SetUp();
        set(c.flags);
        block_issue_at(ctx, tm, 0x06004002, 0x0600400A);
        EXPECT_EQ(ostrel_timing::pending_issue_units, pending);
        EXPECT_EQ(sh2_issue::master.issue_cycle, cycles);
        EXPECT_EQ(ctx.poll_budget, budget);
        if (c.flags.combat == 1 && c.flags.issuing == 0) { EXPECT_EQ(pending, 8u); }
        if (c.flags.issuing == 1) { EXPECT_GT(cycles, 0u); }
    }
}

TEST_F(Tiers, tier_holds_for_the_call_and_blocks_test_combat_afresh) {
    set({1, 1, 0, 1, 0x0602});
    const Timing timed = timing_at_entry(ctx, ModuleFamily::SaturnOverlay);
    set({0, 0, 0, 0, 0});
    issue(ctx, timed, 0x06004000);  // still reported after combat ended
    EXPECT_EQ(sh2_issue::master.issue_cycle, 1u);

    const Timing untimed = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, untimed, 15);
    EXPECT_EQ(ctx.poll_budget, 1000);
    ostrel_timing::combat_active = 1;  // stage play begins inside the call
    block(ctx, untimed, 14);
    EXPECT_EQ(ctx.poll_budget, 1000);
    block(ctx, untimed, 1);  // 15 units to a tick
    EXPECT_EQ(ctx.poll_budget, 999);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    issue(ctx, untimed, 0x06004000);
    EXPECT_EQ(sh2_issue::master.issue_cycle, 1u);
}

TEST_F(Tiers, delay_slots_are_reported_with_their_branch) {
    set({1, 1, 0, 1, 0x0602});
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    struct Case {
        const char* name;
        u16 branch;
        u32 t;
        u32 resume;  // where the slot's report says execution goes on
    };
    // At 0x06004800, a branch and a NOP slot; r3 = 0x100, PR = 0x06005000.
    const Case cases[] = {
        {"BT/S taken", 0x8D10, 1, 0x06004800 + 4 + 0x20},
        {"BT/S falls through", 0x8D10, 0, 0x06004804},
        {"BF/S taken", 0x8F10, 0, 0x06004800 + 4 + 0x20},
        {"BF/S falls through", 0x8F10, 1, 0x06004804},
        {"BRA back", 0xAFFE, 0, 0x06004800},
        {"BRAF", 0x0323, 0, 0x06004904},
        {"JSR", 0x430B, 0, 0x00000100},
        {"RTS", 0x000B, 0, 0x06005000},
        {"RTE", 0x002B, 0, 0x06007000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sh2_issue::reset();
        sh2_issue::master.interrupt_return_pc = 0x06007000;
        put_words(0x06004800, {c.branch, 0x0009});
        ctx.r[3] = 0x100;
        ctx.r[15] = 0x06002000;
        ctx.t = c.t;
        issue(ctx, tm, 0x06004800);
        EXPECT_EQ(sh2_issue::master.resume_pc, c.resume);
        EXPECT_EQ(sh2_issue::master.committed_cycle, sh2_issue::master.issue_cycle);
        EXPECT_FALSE(sh2_issue::retiring());
    }
}

// A busy-wait pass must let time pass in every tier, or the interrupt that
// ends the wait never comes: in combat on the master a branch back polls
// nothing, so the pass charges its own units.
TEST_F(Tiers, a_wait_pass_lets_time_pass_in_every_tier) {
    struct Case {
        const char* name;
        Flags flags;
        u32 cpu;
        i32 ticks;  // after 15 passes of 6 units
    };
    const Case cases[] = {
        {"combat", {0, 1, 0, 0, 0}, 0, 6},
        {"fast combat", {0, 1, 1, 0, 0}, 0, 6},
        {"outside combat", {0, 0, 0, 0, 0}, 0, 15},
        {"slave in combat", {0, 1, 0, 0, 0}, 1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set(c.flags);
        ctx.cpu = c.cpu;
        for (int i = 0; i < 15; i++) wait_pass(ctx, 6);
        EXPECT_EQ(1000 - ctx.poll_budget, c.ticks);
    }
}

// The frame's polled calls: one branch-poll tick before the callee runs; a
// direct call reaches a scoped stand-in at the callee's address, as a call by
// address does.
TEST_F(Tiers, polled_calls_poll_once_then_reach_the_callee) {
    static int stood_in;
    stood_in = 0;
    auto stand_in = [](SH2Context& c) {
        stood_in++;
        c.r[0] = 7;
        rts(c);
    };
    const Timing tm = timing_at_entry(ctx, ModuleFamily::Cabinet);  // a tick at every poll

    polled_call(ctx, tm, p_ttiming::f_06004300, 0x06004402);
    EXPECT_EQ(ctx.r[0], 510u);
    EXPECT_EQ(ctx.pc, 0x06004402u);
    const i32 direct_ticks = 1000 - ctx.poll_budget;

    SetUp();
    polled_via(ctx, tm, 0x06004300, 0x06004402);
    EXPECT_EQ(ctx.r[0], 510u);
    EXPECT_EQ(1000 - ctx.poll_budget, direct_ticks) << "the same poll through either call";

    SetUp();
    {
        RoutineOverride o(0x06004300, stand_in);
        polled_call(ctx, tm, p_ttiming::f_06004300, 0x06004402);
        polled_via(ctx, tm, 0x06004300, 0x06004402);
    }
    EXPECT_EQ(stood_in, 2);
    EXPECT_EQ(1000 - ctx.poll_budget, 2) << "one poll tick per call; the stand-in charges nothing";
    EXPECT_EQ(ctx.r[0], 7u);
}

// What an interrupt handler taken at each instruction of a run sees of the
// run's two stores, the run reported whole before its effects or in step
// with them; an interrupt is taken at the first step after a commit.
struct Seen {
    u32 at, flag, image;
    bool operator==(const Seen&) const = default;
};
std::vector<Seen> g_seen;
constexpr u32 kRun = 0x06004A00, kFlag = 0x06011000, kImage = 0x06011010;
void record_what_a_handler_sees(SH2Context&) {
    g_seen.push_back({sh2_issue::exception_address(), ld8(kFlag), ld16(kImage)});
}

TEST_F(Tiers, an_interrupt_inside_a_stepped_run_sees_the_stores_of_the_instructions_before_it) {
    struct Case {
        const char* name;
        bool stepped;
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        {"whole",
         false,
         {{kRun, 0, 0}, {kRun + 2, 0, 0}, {kRun + 4, 0, 0}, {kRun + 6, 0, 0}, {kRun + 8, 0, 0}}},
        {"stepped",
         true,
         {{kRun, 0, 0}, {kRun + 2, 1, 0}, {kRun + 4, 1, 0}, {kRun + 6, 1, 0x1234}, {kRun + 8, 1, 0x1234}}},
    };
    u64 cycles[2] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        //   +0 MOV.B R1,@R4   +2 ADD #1,R0   +4 MOV.W R2,@R5   +6 ADD #1,R0   +8 RTS   +A MOV.L R3,@R6
        put_words(kRun, {0x2410, 0x7001, 0x2521, 0x7001, 0x000B, 0x2632});
        set({1, 1, 0, 1, 0x0602});
        const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
        ctx.r[1] = 1, ctx.r[2] = 0x1234, ctx.r[3] = 0x55;
        ctx.r[4] = kFlag, ctx.r[5] = kImage, ctx.r[6] = 0x06011020;
        g_seen.clear();
        const auto saved = sh2_issue::interrupt_check;
        sh2_issue::interrupt_check = record_what_a_handler_sees;
        if (c.stepped) {
            SteppedRun run(ctx, tm, kRun, kRun + 8);
            run.access();
            st8(ctx.r[4], ctx.r[1]);
            run.access();
            st16(ctx.r[5], ctx.r[2]);
            run.access(); // the store in the return's slot
            st32(ctx.r[6], ctx.r[3]);
            run.access(); // no access left: nothing more
        } else {
            issue(ctx, tm, kRun, kRun + 8);
            st8(ctx.r[4], ctx.r[1]);
            st16(ctx.r[5], ctx.r[2]);
            st32(ctx.r[6], ctx.r[3]);
        }
        sh2_issue::interrupt_check = saved;
        EXPECT_EQ(g_seen, c.seen);
        cycles[c.stepped] = sh2_issue::master.issue_cycle;
    }
    EXPECT_EQ(cycles[1], cycles[0]) << "the same words reported, once each";
}

TEST_F(Tiers, a_stepped_run_reports_nothing_outside_the_issue_tier_and_the_rest_at_its_end) {
    put_words(kRun, {0x2410, 0x7001, 0x7001});
    set({1, 1, 0, 1, 0x0602});
    const Timing timed = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    {
        SteppedRun run(ctx, timed, kRun, kRun + 4);
        run.access();
        EXPECT_EQ(sh2_issue::master.committed_cycle, sh2_issue::master.issue_cycle);
        const u64 through_store = sh2_issue::master.issue_cycle;
        EXPECT_GT(through_store, 0u);
        run.finish();
        EXPECT_GT(sh2_issue::master.issue_cycle, through_store);
        const u64 all = sh2_issue::master.issue_cycle;
        run.finish();
        EXPECT_EQ(sh2_issue::master.issue_cycle, all) << "finish reports the rest once";
    }
    SetUp();
    set({0, 1, 0, 1, 0x0602});
    const Timing untimed = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    {
        SteppedRun run(ctx, untimed, kRun, kRun + 4);
        run.access();
    }
    EXPECT_EQ(sh2_issue::master.issue_cycle, 0u);
}

// A stop (the VBlank limit), a slot load or a program start thrown by what a
// step inside a stepped stretch ran: the stretch ends there, as a block's
// report does, and the throw reaches the machine loop. Once a stop is due it
// is thrown again at every later check, as the limit is.
Stop g_stop;
bool g_stop_repeats;
int g_checks_from_stop;
u32 g_stop_at;
void stop_from_the_step_at(SH2Context&) {
    if (sh2_issue::exception_address() < g_stop_at) return;
    if (g_checks_from_stop++ > 0 && !g_stop_repeats) return;
    throw_stop(g_stop);
}

TEST_F(Tiers, a_stop_inside_a_stepped_run_ends_the_run_where_it_lands) {
    struct Case {
        const char* name;
        Stop stop;
        bool repeats;
    };
    const Case cases[] = {{"VBlank limit, due at every later check", Stop::vblank_limit, true},
                          {"VBlank limit", Stop::vblank_limit, false},
                          {"slot load", Stop::slot_load, false},
                          {"program start", Stop::program_start, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        u64 cycles[2] = {};
        int checks[2] = {};
        for (bool stepped : {false, true}) {
            SetUp();
            //   +0 MOV.B R1,@R4   +2 ADD #1,R0   +4 MOV.W R2,@R5   +6 ADD #1,R0   +8 RTS   +A MOV.L R3,@R6
            put_words(kRun, {0x2410, 0x7001, 0x2521, 0x7001, 0x000B, 0x2632});
            set({1, 1, 0, 1, 0x0602});
            const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
            ctx.r[4] = kFlag, ctx.r[5] = kImage, ctx.r[6] = 0x06011020;
            g_stop = c.stop, g_stop_repeats = c.repeats, g_stop_at = kRun + 2, g_checks_from_stop = 0;
            const auto saved = sh2_issue::interrupt_check;
            sh2_issue::interrupt_check = stop_from_the_step_at;
            const bool caught = ends_by(c.stop, [&] {
                if (!stepped) return issue(ctx, tm, kRun, kRun + 8);
                stepped_run(ctx, tm, kRun, kRun + 8, [&](SteppedRun& run) {
                    run.access();
                    st8(ctx.r[4], 1);
                    run.access();
                    st16(ctx.r[5], 0x1234);
                });
            });
            sh2_issue::interrupt_check = saved;
            EXPECT_TRUE(caught);
            cycles[stepped] = sh2_issue::master.issue_cycle;
            checks[stepped] = g_checks_from_stop;
        }
        EXPECT_EQ(cycles[1], cycles[0]) << "no word after the throw is reported";
        EXPECT_EQ(checks[1], checks[0]) << "no interrupt is checked after the throw";
    }
}

TEST(FlagScope, puts_the_flag_back_also_through_an_exception) {
    ostrel_timing::issuing_combat_work = 0;
    {
        FlagScope work(ostrel_timing::issuing_combat_work, 1);
        EXPECT_EQ(ostrel_timing::issuing_combat_work, 1);
        {
            FlagScope held(ostrel_timing::issuing_combat_work, 0);
            EXPECT_EQ(ostrel_timing::issuing_combat_work, 0);
        }
        EXPECT_EQ(ostrel_timing::issuing_combat_work, 1);
    }
    EXPECT_EQ(ostrel_timing::issuing_combat_work, 0);

    ostrel_timing::combat_active = 0;
    try {
        FlagScope saved(ostrel_timing::combat_active);
        ostrel_timing::combat_active = 1;
        throw TaskUnwind{0x06004000};
    } catch (const TaskUnwind&) {
    }
    EXPECT_EQ(ostrel_timing::combat_active, 0);
}

}  // namespace
