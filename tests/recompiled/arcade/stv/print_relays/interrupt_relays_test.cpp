// The relay stubs: which handler word each one reads, what the handler finds,
// the frame that keeps MACL, MACH and PR across it, and what a run costs in
// each timing tier.
#include <functional>

#include "tests/recompiled/arcade/stv/print_relays/print_fixture.h"

namespace {
using namespace print_test;

// Enters the interrupt relay stubs as a dispatcher would and watches them from both sides. A
// recording handler, placed in the word a stub reads, notes the registers, stack pointer and time
// it is given, then spoils MACH and MACL. After the return the tests compare the restored
// registers, the stack frame and the charged time. An optional action lets a test change the
// handler's exit, to unbalance the stack, return elsewhere or switch combat on.
constexpr u32 kHandler = 0x0600A000;
constexpr u32 kDispatchReturn = 0x06002030;
constexpr u32 kMach = 0x12345678, kMacl = 0x9ABCDEF0;

// The stubs lie six bytes apart: stub 75 is at 0x06055860 + 450 = 0x06055A22.
u32 stub(u32 k) {
    return 0x06055860 + 6 * k;
}
void run_stub(SH2Context& ctx, u32 k) {
    // The stub returns through PR, so this must be set before every call.
    ctx.pr = kDispatchReturn;
    sh2_call(ctx, stub(k));
}

// What the handler found, and what it then does.
struct Seen {
    u32 r0, r1, r2, t, pr, r15;
    i32 ticks;
    u32 pending;
};
std::vector<Seen> g_seen;
std::function<void(SH2Context&)> g_action;

void handler(SH2Context& c) {
    // The time is copied here, at the moment of the call, because the stub may charge more after
    // the handler returns.
    g_seen.push_back({c.r[0], c.r[1], c.r[2], c.t, c.pr, c.r[15], kBudget - c.poll_budget,
                      ostrel_timing::pending_issue_units});
    // Spoiled so that correct values after the run can only come from the stub's frame.
    c.mach = 0xDEAD0001;
    c.macl = 0xDEAD0002;
    rts(c);
    // Runs after the return has been set up, so an action can still replace the program counter or
    // stack pointer.
    if (g_action) g_action(c);
}

class Relays : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        g_seen.clear();
        g_action = nullptr;
        stand_in(kHandler, handler);
        ctx.mach = kMach;
        ctx.macl = kMacl;
    }
    void TearDown() override {
        g_action = nullptr;
        PrintTest::TearDown();
    }
};

TEST_F(Relays, each_stub_reads_its_own_word_signed_from_128) {
    struct Case {
        u32 k, word, r0;
    };
    // The stub number acts as a signed byte times four. Stub 75 gives 0x12C and reads 0x060D20BC +
    // 0x12C = 0x060D21E8; stub 200 counts as -56, gives -224 and reads below the table's start.
    const Case cases[] = {
        {0, 0x060D20BC, 0},
        {75, 0x060D21E8, 0x12C},
        {127, 0x060D22B8, 0x1FC},
        {128, 0x060D1EBC, 0xFFFFFE00},
        {167, 0x060D1F58, 0xFFFFFE9C},
        {168, 0x060D1F5C, 0xFFFFFEA0},
        {200, 0x060D1FDC, 0xFFFFFF20},
        {255, 0x060D20B8, 0xFFFFFFFC}, // its branch goes to the word behind its slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        // An empty word: straight back, nothing written, no tick.
        g_seen.clear();
        ctx.poll_budget = kBudget;
        ctx.r[15] = kStack;
        // This is the first long word a push would overwrite, so its survival shows that an empty
        // word builds no frame.
        put32(kStack - 4, 0xCAFEF00D);
        run_stub(ctx, c.k);
        EXPECT_EQ(ctx.pc, kDispatchReturn);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], p_stv::kInterruptHandlerTable);
        EXPECT_EQ(ctx.r[2], 0u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ticks(), 0);
        EXPECT_EQ(get32(kStack - 4), 0xCAFEF00Du);
        EXPECT_TRUE(g_seen.empty());

        put32(c.word, kHandler);
        run_stub(ctx, c.k);
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0].r0, c.r0);
        EXPECT_EQ(g_seen[0].r2, kHandler);
        // Emptied again, so that the handler stays registered for one case at a time.
        put32(c.word, 0);
    }
}

TEST_F(Relays, a_high_vector_never_finds_the_word_registered_for_it) {
    // The word at +800 is 0x060D23DC, while stub 200 reads 0x060D1FDC, 0x400 lower.
    put32(p_stv::kInterruptHandlerTable + 4 * 200, kHandler);
    run_stub(ctx, 200);
    EXPECT_EQ(ctx.pc, kDispatchReturn);
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(Relays, the_handler_runs_between_a_saved_macl_mach_and_pr) {
    put32(0x060D21E8, kHandler);
    run_stub(ctx, 75);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].r0, 0x12Cu);
    EXPECT_EQ(g_seen[0].r1, p_stv::kInterruptHandlerTable);
    EXPECT_EQ(g_seen[0].r2, kHandler);
    EXPECT_EQ(g_seen[0].t, 0u);
    // The address behind the JSR at 0x06055E6E and its slot.
    EXPECT_EQ(g_seen[0].pr, 0x06055E72u);
    EXPECT_EQ(g_seen[0].r15, kStack - 12);
    // The pushes run MACL, MACH, PR downwards, twelve bytes in all, so PR is the first to be
    // popped.
    EXPECT_EQ(get32(kStack - 12), kDispatchReturn);
    EXPECT_EQ(get32(kStack - 8), kMach);
    EXPECT_EQ(get32(kStack - 4), kMacl);
    EXPECT_EQ(ctx.mach, kMach);
    EXPECT_EQ(ctx.macl, kMacl);
    EXPECT_EQ(ctx.pr, kDispatchReturn);
    EXPECT_EQ(ctx.pc, kDispatchReturn);
    EXPECT_EQ(ctx.r[15], kStack);
    EXPECT_EQ(ticks(), 1); // the branch poll before the call
}

TEST_F(Relays, an_unbalanced_handler_moves_the_frame_the_stub_pops) {
    put32(0x060D21E8, kHandler);
    g_action = [](SH2Context& c) { c.r[15] -= 4; };
    // The long word the shifted stack pointer will reach first, and so the return address the stub
    // takes.
    put32(kStack - 16, 0x06001111);
    run_stub(ctx, 75);
    // PR from E - 16, MACH from E - 12 (the saved PR), MACL from E - 8.
    EXPECT_EQ(ctx.pc, 0x06001111u);
    EXPECT_EQ(ctx.mach, kDispatchReturn);
    EXPECT_EQ(ctx.macl, kMach);
    EXPECT_EQ(ctx.r[15], kStack - 4);
}

TEST_F(Relays, a_handler_returning_elsewhere_stops_the_run) {
    put32(0x060D21E8, kHandler);
    g_action = [](SH2Context& c) { c.pc = 0x06001234; };
    // The wrong return address ends the process, so the run takes place in a death test.
    EXPECT_DEATH(run_stub(ctx, 75), "returned to 06001234, expected 06055E72");
}

TEST_F(Relays, outside_the_issue_tier_a_run_charges_its_blocks_and_one_poll) {
    enum class During { nothing, combat_on };
    struct Case {
        const char* name;
        Flags flags;
        u32 cpu;
        bool handler;
        u32 pending;
        During during;
        i32 call_ticks; // ticks when the handler is called
        u32 call_pending;
        i32 ticks;
        u32 left;
    };
    // In fast combat a run with a handler adds one unit: 14 pending become 15, which is one tick
    // with nothing left, while 5 become 6. Outside that tier the pending units stay as they were
    // and the call costs one poll. The slave is charged this way even while combat is on.
    const Case cases[] = {
        {"outside combat, empty word", {}, 0, false, 3, During::nothing, 0, 0, 0, 3},
        {"outside combat, handler", {}, 0, true, 3, During::nothing, 1, 3, 1, 3},
        {"slave in combat, handler", {.combat = 1}, 1, true, 3, During::nothing, 1, 3, 1, 3},
        {"slave in fast combat, handler", {.fast = 1}, 1, true, 14, During::nothing, 1, 14, 1, 14},
        {"fast combat, 14 branches pending", {.fast = 1}, 0, true, 14, During::nothing, 1, 0, 1, 0},
        {"fast combat, 5 branches pending", {.fast = 1}, 0, true, 5, During::nothing, 0, 6, 0, 6},
        {"fast combat, empty word", {.fast = 1}, 0, false, 5, During::nothing, 0, 0, 0, 5},
        // 10 + 9 = 19 gives a tick and leaves 4; 3 more leave 7.
        {"combat turned on by the handler", {}, 0, true, 10, During::combat_on, 1, 10, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(0x060D21E8, c.handler ? kHandler : 0);
        g_seen.clear();
        // Captured by value, since the action is stored in a global and called later from the
        // handler.
        g_action = [during = c.during](SH2Context&) {
            if (during == During::combat_on) ostrel_timing::combat_active = 1;
        };
        start(c.flags, c.cpu, c.pending);
        run_stub(ctx, 75);
        ASSERT_EQ(g_seen.size(), c.handler ? 1u : 0u);
        if (c.handler) {
            EXPECT_EQ(g_seen[0].ticks, c.call_ticks);
            EXPECT_EQ(g_seen[0].pending, c.call_pending);
        }
        EXPECT_EQ(ticks(), c.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, c.left);
        EXPECT_TRUE(boundaries().empty());
        EXPECT_EQ(ctx.pc, kDispatchReturn);
    }
}

TEST_F(Relays, fifteen_handler_runs_in_fast_combat_cost_one_tick) {
    put32(0x060D21E8, kHandler);
    start({.fast = 1});
    // Each run adds one unit, so fourteen stay just under a tick.
    for (int i = 0; i < 14; i++)
        run_stub(ctx, 75);
    EXPECT_EQ(ticks(), 0);
    run_stub(ctx, 75);
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
}

TEST_F(Relays, in_combat_on_the_master_every_instruction_is_reported) {
    const u32 k = 75;
    for (bool with_handler : {false, true}) {
        SCOPED_TRACE(with_handler);
        put32(0x060D21E8, with_handler ? kHandler : 0);
        start({.combat = 1});
        run_stub(ctx, k);
        // MOV, BRA with its slot, the body's head; the pushes, JSR with its
        // slot and the pops; RTS with its slot.
        std::vector<u32> expected = {stub(k), stub(k) + 2, 0x06055E60, 0x06055E62, 0x06055E64, 0x06055E66};
        if (with_handler)
            for (u32 a :
                 {0x06055E68u, 0x06055E6Au, 0x06055E6Cu, 0x06055E6Eu, 0x06055E72u, 0x06055E74u, 0x06055E76u})
                expected.push_back(a);
        expected.push_back(0x06055E78);
        EXPECT_EQ(boundaries(), expected);
        EXPECT_FALSE(sh2_issue::retiring());
        EXPECT_EQ(ctx.pc, kDispatchReturn);
        EXPECT_EQ(ctx.r[0], 0x12Cu);
        expect_only_model_time();
    }
}

} // namespace
