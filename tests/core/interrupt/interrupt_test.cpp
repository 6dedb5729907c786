// Interrupt delivery as nested calls, and the call faults of the dispatch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/frame.h"

namespace {
// Interrupts are raised here as plain function calls on the fixture's context, and the tests check
// what the handlers saw and what came back afterwards. SetUp writes a vector table into work RAM
// that sends each listed vector to one of the hand-written routines in p_tint, whose module must
// be active for dispatch to find them. Handlers leave snapshots in g_seen through note_entry, and
// the tests read these once the outermost call has returned. The fatal paths run in child
// processes and are judged by exit status 1 and the message printed, so they leave the parent's
// state alone.
struct Seen {
    int depth;
    u32 level;
    u32 top;     // the word at r15: the return marker
    u32 status;  // the word above it: the pushed status register
};
// Snapshots stand in the order they were taken, so a nested run leaves outer, inner, outer again.
// SetUp empties the list, which lets a test index it from 0.
std::vector<Seen> g_seen;

// Reads the two words at r15, so they are the interrupt frame only while the handler has pushed
// nothing of its own. Call it straight after enter when top and status matter.
void note_entry(const SH2Context& ctx) {
    g_seen.push_back({sat_interrupt_depth(), ctx.i, rt::ld32(ctx.r[15]), rt::ld32(ctx.r[15] + 4)});
}
}  // namespace

namespace p_tint {
SH2Module module{"TINT", 0x06010000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 400, ModuleFamily::Test};

// Declared ahead because the Routine objects need the functions and the function bodies need the
// Routine objects for enter.
void f_06010100(SH2Context& ctx);
void f_06010200(SH2Context& ctx);
void f_06010300(SH2Context& ctx);
void f_06010400(SH2Context& ctx);
Routine r_06010100{module, 0x06010100, f_06010100, 8};
Routine r_06010200{module, 0x06010200, f_06010200, 6};
Routine r_06010300{module, 0x06010300, f_06010300, 1};
Routine r_06010400{module, 0x06010400, f_06010400, 1};

// A handler that spends five ticks and uses registers, then returns with RTE.
void f_06010100(SH2Context& ctx) {
    enter(ctx, r_06010100);
    note_entry(ctx);
    // The push moves r15 off the return marker, so the matching pop has to come before rte.
    push(ctx, ctx.r[1]);
    // r0, t and pr are changed without being saved here. The test still expects them back, so it
    // is the delivery that must restore them, not the handler.
    ctx.r[0] = 0xDEAD;
    ctx.r[1] = 0xBEEF;
    ctx.t = 1;
    ctx.pr = 0x06010190;
    // Takes the poll budget from 100 to 95, the one change that outlives the interrupt.
    ticks(ctx, 5);
    ctx.r[1] = pop(ctx);
    rte(ctx);
}

// A handler during which a second, higher interrupt is taken.
void f_06010200(SH2Context& ctx) {
    enter(ctx, r_06010200);
    note_entry(ctx);
    ctx.r[15] -= 16;  // a frame of its own, dropped at the RTE by the restore
    // The call delivers directly, without weighing level 13 against the 14 the outer handler runs
    // at. The new frame goes below the 16 bytes just reserved.
    sat_interrupt(ctx, 0x42, 13);
    // r15 is still 16 lower than at entry, so top and status are not the interrupt frame in this
    // snapshot. The test looks only at its depth and level.
    note_entry(ctx);
    // Brings r15 back to the return marker before rte.
    ctx.r[15] += 16;
    rte(ctx);
}

// Ends with RTS where RTE belongs.
void f_06010300(SH2Context& ctx) {
    enter(ctx, r_06010300);
    // Goes to the address in pr, which the fixture set to 0x0600ABCD. That is the address the
    // death test expects in the message.
    rts(ctx);
}

// Leaves by a task switch.
void f_06010400(SH2Context& ctx) {
    enter(ctx, r_06010400);
    // The exception passes through sat_interrupt, which has to lower the depth on this way out as
    // well.
    throw TaskUnwind{0x06010404};
}
}  // namespace p_tint

namespace p_tunk {
// SetUp leaves this module inactive, so a call to 0x06020010 has to go through the activation
// path.
SH2Module module{"TUNK", 0x06020000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 401, ModuleFamily::Test};
void f_06020010(SH2Context& ctx);
Routine r_06020010{module, 0x06020010, f_06020010, 2};
void f_06020010(SH2Context& ctx) {
    enter(ctx, r_06020010);
    // A value the caller can look for to prove that the routine ran.
    ctx.r[0] = 0x77;
    rts(ctx);
}
}  // namespace p_tunk

namespace p_tprg {
SH2Module module{"TPRG", 0x06040000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 402, ModuleFamily::Test};
void f_06040000(SH2Context& ctx);
Routine r_06040000{module, 0x06040000, f_06040000, 1};
void f_06040000(SH2Context& ctx) {
    enter(ctx, r_06040000);
    rts(ctx);
}
}  // namespace p_tprg

namespace {
constexpr u32 kVbr = 0x06000000;

// Gives an image a pattern and makes the module's CRC match it.
void load_image(SH2Module& m, u8 seed) {
    // The mask turns an address into an offset in the 1 MB of high work RAM, so 0x06020000 becomes
    // 0x20000. The pattern wraps at a byte.
    for (u32 j = 0; j < m.size; j++) g_wram_h[(m.base + j) & 0xFFFFF] = u8(seed + j * 7);
    // The checksum reads one unbroken run of bytes, so the module must not cross the end of work
    // RAM.
    m.crc = sh2_crc32(g_wram_h + (m.base & 0xFFFFF), m.size, 0);
}

class Interrupt : public ::testing::Test {
  protected:
    // The order matters: clearing work RAM would wipe the vector table, so the vectors are stored
    // after it. Vector 0x45 is left out and stays zero, which the empty-vector case relies on.
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_tint::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        g_seen.clear();
        const u32 vectors[][2] = {
            {0x40, 0x06010100}, {0x41, 0x06010200}, {0x42, 0x06010100}, {0x43, 0x06010300}, {0x44, 0x06010400}};
        // A vector takes four bytes, so 0x40 lies at 0x06000100 and 0x45 at 0x06000114.
        for (auto& v : vectors) st32(kVbr + 4 * v[0], v[1]);
        ctx = SH2Context{};
        // Different values per register, so a restore that swaps two of them shows up.
        for (int n = 0; n < 16; n++) ctx.r[n] = 0x1000 + u32(n);
        ctx.r[15] = 0x06002000;
        ctx.t = 0;
        ctx.s = 1;
        ctx.q = 1;
        ctx.m = 0;
        // With S and Q set and T and M clear, level 3 gives a status register of 0x132.
        ctx.i = 3;
        ctx.gbr = 0x06003000;
        ctx.vbr = kVbr;
        ctx.mach = 5;
        ctx.macl = 6;
        ctx.pr = 0x0600ABCD;
        ctx.pc = 0x0600ABCD;
        ctx.poll_budget = 100;
        ctx.cpu = 0;
        // ctx is an object apart from g_master. Messages that name the running CPU's position
        // therefore take it from g_master.pc and not from ctx.pc.
        g_cpu = &g_master;
    }
    SH2Context ctx{};
};

// Compares whole contexts byte by byte, pc included, so a field added to SH2Context is covered
// without a change here. The poll budget is levelled first because ticks spent in a handler are
// meant to stay spent.
bool same_registers(const SH2Context& a, const SH2Context& b) {
    SH2Context x = a, y = b;
    x.poll_budget = y.poll_budget = 0;
    return std::memcmp(&x, &y, sizeof x) == 0;
}

TEST_F(Interrupt, handler_sees_the_frame_and_the_interrupted_registers_come_back) {
    SH2Context before = ctx;
    // SetUp does not reset the counters, so the test measures the increase.
    u64 count = g_int_counts[0x40];
    sat_interrupt(ctx, 0x40, 15);
    // An assertion rather than an expectation, since the lines below index the list.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].depth, 1);
    EXPECT_EQ(g_seen[0].level, 15u);
    EXPECT_EQ(g_seen[0].top, kRteMarker);
    // The pushed status is the one from before the interrupt, still at level 3, while the handler
    // itself runs at 15.
    EXPECT_EQ(g_seen[0].status, sh2_sr(before));
    EXPECT_TRUE(same_registers(ctx, before));
    EXPECT_EQ(ctx.poll_budget, 95);  // the handler's five ticks stay spent
    EXPECT_EQ(g_int_counts[0x40], count + 1);
    EXPECT_EQ(sat_interrupt_depth(), 0);
    EXPECT_FALSE(sat_in_interrupt());
}

TEST_F(Interrupt, nested_interrupt_runs_inside_the_first_and_both_unwind) {
    SH2Context before = ctx;
    sat_interrupt(ctx, 0x41, 14);
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].depth, 1);
    EXPECT_EQ(g_seen[0].level, 14u);
    EXPECT_EQ(g_seen[1].depth, 2);  // the inner handler
    EXPECT_EQ(g_seen[1].level, 13u);
    EXPECT_EQ(g_seen[1].top, kRteMarker);
    // 0xE0 for level 14, 2 for S and 0x100 for Q make 0x1E2. T is clear because this handler does
    // not set it before the nested interrupt.
    EXPECT_EQ(g_seen[1].status, 14u << 4 | 1u << 1 | 1u << 8);  // the outer handler's SR
    EXPECT_EQ(g_seen[2].depth, 1);  // back in the outer handler, its level restored
    EXPECT_EQ(g_seen[2].level, 14u);
    EXPECT_TRUE(same_registers(ctx, before));
    // Only the inner handler spends ticks, so five are gone and not ten.
    EXPECT_EQ(ctx.poll_budget, 95);
    EXPECT_EQ(sat_interrupt_depth(), 0);
}

TEST_F(Interrupt, depth_unwinds_when_the_handler_leaves_by_an_exception) {
    EXPECT_THROW(sat_interrupt(ctx, 0x44, 7), TaskUnwind);
    EXPECT_EQ(sat_interrupt_depth(), 0);
}

TEST_F(Interrupt, interrupt_depth_can_be_set_per_task) {
    sat_set_interrupt_depth(2);
    EXPECT_TRUE(sat_in_interrupt());
    EXPECT_EQ(sat_interrupt_depth(), 2);
    // The depth is global state, and the other tests expect to start from 0.
    sat_set_interrupt_depth(0);
    EXPECT_FALSE(sat_in_interrupt());
}

using InterruptDeath = Interrupt;

TEST_F(InterruptDeath, handler_ending_with_rts_stops_the_run_naming_where_it_went) {
    EXPECT_EXIT(sat_interrupt(ctx, 0x43, 12), ::testing::ExitedWithCode(1),
                "interrupt 43: handler 06010300 did not rte \\(went to 0600ABCD\\)");
}

TEST_F(InterruptDeath, return_to_an_unexpected_address_is_fatal_outside_a_task_switch) {
    ctx.pc = 0x06000010;
    EXPECT_EXIT(sh2_bad_return(ctx, 0x06000020), ::testing::ExitedWithCode(1),
                "returned to 06000010, expected 06000020");
}

TEST_F(InterruptDeath, call_that_no_module_answers_is_fatal_with_the_caller) {
    ctx.pr = 0x06001234;
    EXPECT_EXIT(sh2_call_unknown(ctx, 0x06030000), ::testing::ExitedWithCode(1),
                "call to 06030000, not an entry of an active module \\(from pr 06001234\\)");
}

TEST_F(InterruptDeath, stops_on_the_game_data_say_so_first_and_where_then_the_details) {
    // This stands between the place of the stop and its details. The patterns are regular
    // expressions, hence the escaped points and brackets.
    const std::string sentence =
        ": it may be damaged or of another revision than this build was made from\\. "
        "What the machine met follows\\.\n.*FATAL\\] ";
    g_master.pc = 0x06004444;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and get the context as an
        // argument.
        void (*stop)(SH2Context&);
        std::string expected;
    };
    const Case cases[] = {
        // The vector word of interrupt 45 is empty, as in a damaged image.
        {"an empty vector word", [](SH2Context& c) { sat_interrupt(c, 0x45, 12); },
         "The game data stopped the run at interrupt 45, whose vector word at 06000114 holds 00000000" +
             sentence + "call to 00000000, not an entry of an active module \\(from pr [0-9A-F]{8}\\)"},
        {"a call no module answers", [](SH2Context& c) { sh2_call_unknown(c, 0x06030000); },
         "The game data stopped the run on the master CPU at 06004444" + sentence + "call to 06030000"},
        {"a return to an unexpected address",
         [](SH2Context& c) {
             c.pc = 0x06000010;
             sh2_bad_return(c, 0x06000020);
         },
         "The game data stopped the run on the master CPU at 06004444" + sentence +
             "returned to 06000010, expected 06000020"},
        {"a program start no module matches", [](SH2Context& c) { sh2_program_start(c, 0x06050000); },
         "The game data stopped the run on the master CPU at 06004444" + sentence +
             "program start at 06050000"},
    };
    // Each stop happens in its own child, so a changed pc or interrupt depth does not reach the
    // next case.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EXIT(k.stop(ctx), ::testing::ExitedWithCode(1), k.expected);
    }
}

TEST_F(InterruptDeath, trapa_is_fatal) {
    EXPECT_EXIT(sh2_trapa(ctx, 3, 0x06001234), ::testing::ExitedWithCode(1), "trapa #3 at 06001234");
}

TEST_F(InterruptDeath, program_start_on_the_slave_is_fatal) {
    ctx.cpu = 1;
    EXPECT_EXIT(sh2_program_start(ctx, 0x06040000), ::testing::ExitedWithCode(1),
                "the slave started a program at 06040000");
}

TEST_F(InterruptDeath, program_start_where_no_module_matches_is_fatal) {
    EXPECT_EXIT(sh2_program_start(ctx, 0x06050000), ::testing::ExitedWithCode(1),
                "program start at 06050000: no module matches the image there");
}

TEST_F(Interrupt, call_into_an_inactive_module_activates_it_and_runs_the_routine) {
    struct Case {
        bool changed;  // the loaded data differs from the registered image
        const char* note;
    } cases[] = {
        {false, "TUNK activated by a call to 06020010\n"},
        {true, "TUNK activated by a call to 06020010 (its data differs from the image's)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        // Without this the second round would find TUNK still active from the first and print no
        // activation note.
        sh2_deactivate_all();
        load_image(p_tunk::module, 0x31);
        // Flips one byte at offset 0x40 of the module after its CRC was taken, so the two no
        // longer agree. The call must still activate it and only mention the difference.
        if (c.changed) g_wram_h[0x20040] ^= 0xFF;
        ctx.r[0] = 0;
        ::testing::internal::CaptureStderr();
        sh2_call_unknown(ctx, 0x06020010);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ctx.r[0], 0x77u);
        EXPECT_NE(err.find(c.note), std::string::npos) << err;
        EXPECT_EQ(sh2_lookup(0x06020010), p_tunk::f_06020010);
    }
}

TEST_F(Interrupt, program_start_activates_the_module_counts_and_restarts_there) {
    // The start finds its module by the image in memory, so pattern and CRC must match before the
    // first start.
    load_image(p_tprg::module, 0x55);
    ctx.r[4] = 0x11;
    ctx.r[5] = 0x22;
    int starts = g_program_starts;
    ::testing::internal::CaptureStderr();
    try {
        sh2_program_start(ctx, 0x06040000);
        ADD_FAILURE() << "no ProgramStart";
    } catch (const ProgramStart& p) {
        EXPECT_EQ(p.pc, 0x06040000u);
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_program_starts, starts + 1);
    char note[96];
    std::snprintf(note, sizeof note, "program start %d: TPRG at 06040000 (r4 00000011, r5 00000022)", starts + 1);
    EXPECT_NE(err.find(note), std::string::npos) << err;
    EXPECT_EQ(sh2_lookup(0x06040000), p_tprg::f_06040000);

    // The same program started again after its image changed: the active module answers.
    g_wram_h[0x40080] ^= 0xFF;
    ::testing::internal::CaptureStderr();
    // The flipped byte breaks the CRC match, so this start succeeds only because TPRG is already
    // active at that address. It is still counted as a start.
    EXPECT_THROW(sh2_program_start(ctx, 0x06040000), ProgramStart);
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("(same module) at 06040000"), std::string::npos) << err;
    EXPECT_EQ(g_program_starts, starts + 2);
}
}  // namespace
