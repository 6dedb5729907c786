// Hand-written routines in the shape the translator emits, run through the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/core/frame.h"

namespace p_tframe {
// Runs small SH2 routines written as C++ functions against the frame helpers, then checks the
// arithmetic helpers on their own. The routines are tied to addresses in one test module, so the
// tests can reach them directly, through a register or through an interrupt vector. State passes
// through the global master context and work RAM, which the fixture resets before each of its
// tests; the arithmetic tests at the end use a fresh local context instead. A return is judged by
// where the routine leaves pc, and a wrong landing ends the process with code 1.
SH2Module module{"TFRAME", 0x06004000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 200, ModuleFamily::Test};

// Declared ahead because each Routine object below takes its function's address, while the
// function bodies in turn pass those objects to enter.
void f_06004000(SH2Context& ctx);
void f_06004100(SH2Context& ctx);
void f_06004200(SH2Context& ctx);
void f_06004300(SH2Context& ctx);
void f_06004400(SH2Context& ctx);
Routine r_06004000{module, 0x06004000, f_06004000, 6};
Routine r_06004100{module, 0x06004100, f_06004100, 3};
Routine r_06004200{module, 0x06004200, f_06004200, 4};
Routine r_06004300{module, 0x06004300, f_06004300, 8};
Routine r_06004400{module, 0x06004400, f_06004400, 2};

// Sums r5 words from @r4 into r0, one tick per loop pass (the branch back).
void f_06004000(SH2Context& ctx) {
    // r5 must be at least 1: the count drops before it is tested, so a zero would step past the
    // end instead of stopping the loop.
    enter(ctx, r_06004000);
    ctx.r[0] = 0;
    do {
        ctx.r[0] += ld32(ctx.r[4]);
        ctx.r[4] += 4;
        ctx.r[5] -= 1;
        ctx.t = ctx.r[5] == 0;
        // Runs on the last pass too, after T is set, so 600 words cost 600 ticks.
        tick(ctx);
    } while (!ctx.t);
    rts(ctx);
}

// Doubles r0.
void f_06004100(SH2Context& ctx) {
    enter(ctx, r_06004100);
    ctx.r[0] <<= 1;
    rts(ctx);
}

// Saves PR, calls through r1 (JSR @r1 at 0x0600420A), restores PR and returns.
void f_06004200(SH2Context& ctx) {
    enter(ctx, r_06004200);
    // The call below overwrites PR with its own return address; without this save the closing rts
    // would go back to 0x0600420E rather than to the caller.
    push(ctx, ctx.pr);
    call_via(ctx, ctx.r[1], 0x0600420E);
    ctx.r[0] += 1;
    ctx.pr = pop(ctx);
    rts(ctx);
}

// An interrupt handler: saves r0, counts in work RAM, returns with RTE.
void f_06004300(SH2Context& ctx) {
    enter(ctx, r_06004300);
    // The interrupted code doesn't expect r0 to change, so it is kept on the stack, above which
    // the interrupt's own frame already lies.
    push(ctx, ctx.r[0]);
    ctx.r[0] = ld32(0x06000800) + 1;
    st32(0x06000800, ctx.r[0]);
    tick(ctx);
    ctx.r[0] = pop(ctx);
    rte(ctx);
}

// Ends with RTS where RTE belongs.
void f_06004400(SH2Context& ctx) {
    enter(ctx, r_06004400);
    rts(ctx);
}
}  // namespace p_tframe

namespace {

// Gives each test an active test module, zeroed work RAM and a cleared master context with its
// stack pointer at 0x06002000. The stack pointer and poll budget have to be set after the memset,
// which would wipe them.
class Frame : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_tframe::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        std::memset(&g_master, 0, sizeof g_master);
        g_master.r[15] = 0x06002000;
        g_master.poll_budget = 256;
        g_cpu = &g_master;
    }
};

TEST_F(Frame, saved_registers_lie_on_the_stack_as_the_sh2_prologue_leaves_them) {
    SH2Context& c = g_master;
    for (int i = 0; i < 16; i++)
        if (i != 15) c.r[i] = 0x100 + i;
    push_saved(c, 10);
    // Registers r14 down to r10 make five words, so the stack pointer drops by 20 bytes to
    // 0x06001FEC, with r14 at 0x06001FFC.
    EXPECT_EQ(c.r[15], 0x06002000u - 5 * 4);
    // r14 was pushed first, so it lies highest; r10 last, at the new stack pointer.
    for (int i = 10; i <= 14; i++)
        EXPECT_EQ(ld32(c.r[15] + 4 * (i - 10)), 0x100u + i);
    // Cleared so that the values checked after the pop can only have come from the stack.
    for (int i = 10; i <= 14; i++)
        c.r[i] = 0;
    pop_saved(c, 10);
    EXPECT_EQ(c.r[15], 0x06002000u);
    for (int i = 10; i <= 14; i++)
        EXPECT_EQ(c.r[i], 0x100u + i);
    // r9 lies just below the first saved register, so neither the push nor the pop may touch it.
    EXPECT_EQ(c.r[9], 0x109u);
}

TEST_F(Frame, loop_polls_when_the_budget_is_used_up) {
    for (u32 i = 0; i < 600; i++) st32(0x06010000 + 4 * i, i);
    g_master.r[4] = 0x06010000;
    g_master.r[5] = 600;
    g_master.poll_budget = 3;
    g_master.pr = 0x06005000;
    g_now = 5000000;  // mid-field: no window is cut short by the start of a field
    u64 before = g_now;
    p_tframe::f_06004000(g_master);
    EXPECT_EQ(g_master.r[0], 600u * 599 / 2);
    EXPECT_EQ(g_master.pc, 0x06005000u);
    // 3 ticks, then a poll on the 4th; then one poll per 257 ticks: at ticks 4, 261 and 518.
    EXPECT_EQ(g_now - before, 3u * 102400);
    // The poll at tick 518 refills the budget to 256 and the 82 ticks left bring it to 174; the
    // next poll would fall at tick 775, past the end of the loop.
    EXPECT_EQ(g_master.poll_budget, 256 - (600 - 518));
}

TEST_F(Frame, call_through_a_register_returns_where_it_was_called) {
    g_master.r[0] = 20;
    g_master.r[1] = 0x26004100;  // cache-through target
    g_master.pr = 0x06005554;
    u32 sp = g_master.r[15];
    p_tframe::f_06004200(g_master);
    // The callee doubles 20 to 40 and the caller adds 1 after the return, so 41 shows that both
    // ran, in that order.
    EXPECT_EQ(g_master.r[0], 41u);
    EXPECT_EQ(g_master.pc, 0x06005554u);
    // An unchanged stack pointer shows that the push and pop of PR balance.
    EXPECT_EQ(g_master.r[15], sp);
}

TEST_F(Frame, direct_call_checks_the_return_address) {
    g_master.r[0] = 3;
    call(g_master, p_tframe::f_06004100, 0x06004020);
    EXPECT_EQ(g_master.r[0], 6u);
    EXPECT_EQ(g_master.pc, 0x06004020u);
    EXPECT_EQ(g_master.pr, 0x06004020u);
}

// Ignores PR altogether, so the call finds pc at an address it didn't ask for.
void lands_elsewhere(SH2Context& ctx) { ctx.pc = 0x06004444; }

TEST_F(Frame, return_to_an_unexpected_address_is_fatal) {
    // The death test runs its statement in a child process, so the exit doesn't end the test
    // program and the parent's context stays as it was.
    EXPECT_EXIT(call(g_master, lands_elsewhere, 0x06004020), testing::ExitedWithCode(1),
                "returned to 06004444, expected 06004020");
}

// Returns to PR lowered into a copy of the code, as a relocating routine does.
void returns_into_a_copy(SH2Context& ctx) { ctx.pc = ctx.pr - 0x05E00000; }

// The moved calls take two addresses: the one placed in PR, and the one where pc must end up. Here
// 0x06004020 less 0x05E00000 gives 0x00204020, so the two differ. The register form is run with an
// ordinary routine that returns straight to PR, so it passes only when both addresses are the
// same.
TEST_F(Frame, moved_call_checks_the_address_it_moves_to) {
    call_moved(g_master, returns_into_a_copy, 0x06004020, 0x00204020);
    EXPECT_EQ(g_master.pc, 0x00204020u);
    EXPECT_EQ(g_master.pr, 0x06004020u);
    EXPECT_EXIT(call_moved(g_master, returns_into_a_copy, 0x06004020, 0x06004020), testing::ExitedWithCode(1),
                "returned to 00204020, expected 06004020");
    g_master.r[0] = 5;
    call_via_moved(g_master, 0x06004100, 0x06004030, 0x06004030);
    EXPECT_EQ(g_master.r[0], 10u);
    EXPECT_EXIT(call_via_moved(g_master, 0x06004100, 0x06004030, 0x00204030), testing::ExitedWithCode(1),
                "returned to 06004030, expected 00204030");
}

TEST_F(Frame, interrupt_handler_runs_nested_and_restores_the_interrupted_registers) {
    g_master.vbr = 0x06000000;
    // Vectors are four bytes each from VBR, so the entry for 0x40 lies at 0x06000100.
    st32(0x06000000 + 4 * 0x40, 0x06004300);
    for (int i = 0; i < 15; i++) g_master.r[i] = 0x100 + i;
    // T and the interrupt mask are made nonzero so that a status register not restored would show
    // up in the comparison below.
    g_master.t = 1;
    g_master.i = 3;
    g_master.pr = 0x06001234;
    g_master.poll_budget = 100;
    SH2Context before = g_master;
    sat_interrupt(g_master, 0x40, 10);
    EXPECT_EQ(ld32(0x06000800), 1u);
    // The comparison covers r15 as well, so it also proves that the handler's stack use and the
    // interrupt frame were fully undone.
    EXPECT_EQ(std::memcmp(g_master.r, before.r, sizeof before.r), 0);
    EXPECT_EQ(sh2_sr(g_master), sh2_sr(before));
    EXPECT_EQ(g_master.pr, before.pr);
    // Popping leaves memory untouched, so the frame can still be read below the restored stack
    // pointer; the handler's saved r0 went one word lower and didn't overwrite it.
    EXPECT_EQ(g_master.poll_budget, 99);  // the handler's tick stays spent
    // The frame the handler popped: SR then the return marker.
    EXPECT_EQ(ld32(0x06002000 - 8), kRteMarker);
    EXPECT_EQ(ld32(0x06002000 - 4), sh2_sr(before));
}

TEST_F(Frame, interrupt_handler_ending_with_rts_is_fatal) {
    g_master.vbr = 0x06000000;
    st32(0x06000000 + 4 * 0x41, 0x06004400);
    // The faulty handler's rts jumps to the interrupted code's PR, which is why this address turns
    // up in the message.
    g_master.pr = 0x06001234;
    EXPECT_EXIT(sat_interrupt(g_master, 0x41, 5), testing::ExitedWithCode(1),
                "interrupt 41: handler 06004400 did not rte \\(went to 06001234\\)");
}

}  // namespace

namespace {
// Operands are signed: 0xFFFFFFFF times itself is 1, which added to 1 gives 2. With S set, the
// long form clamps the sum to 48 signed bits, while the word form clamps MACL alone and leaves
// MACH as it was. So 0x7FFFFFFF plus 2 times 2 stays at 0x7FFFFFFF under an unchanged 0x12345678.
TEST(FrameMultiply, multiply_accumulate_wraps_without_s_and_saturates_with_it) {
    struct Case {
        const char* name;
        bool word;  // MAC.W
        u32 s;
        u64 before;
        u32 a, b;
        u64 after;
    };
    const Case cases[] = {
        {"long: full 64-bit sum", false, 0, 1, 0xFFFFFFFF, 0xFFFFFFFF, 2},
        {"long: negative product", false, 0, 0, 0x80000000, 2, 0xFFFFFFFF00000000},
        {"long: wraps past 63 bits", false, 0, 0x7FFFFFFFFFFFFFFF, 1, 1, 0x8000000000000000},
        {"long: S holds to the top of 48 bits", false, 1, 0x00007FFFFFFFFFF0, 0x100, 1, 0x00007FFFFFFFFFFF},
        {"long: S holds to the bottom of 48 bits", false, 1, 0xFFFF800000000000, 0xFFFFFFFF, 1, 0xFFFF800000000000},
        {"long: S inside the range adds", false, 1, 5, 3, 4, 17},
        {"word: 16-bit operands from the low halves", true, 0, 0, 0x1234FFFF, 0x00000003, 0xFFFFFFFFFFFFFFFD},
        {"word: carries into MACH", true, 0, 0xFFFFFFFF, 1, 1, 0x100000000},
        {"word: S holds MACL to 32 bits and keeps MACH", true, 1, 0x123456787FFFFFFF, 2, 2, 0x123456787FFFFFFF},
        {"word: S adds inside MACL", true, 1, 0x0000000100000010, 0xFFFF, 0x10, 0x0000000100000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SH2Context ctx{};
        ctx.s = c.s;
        set_mac(ctx, i64(c.before));
        if (c.word) mac_w(ctx, c.a, c.b);
        else mac_l(ctx, c.a, c.b);
        EXPECT_EQ(u64(mac(ctx)), c.after);
    }
}

TEST(FrameMultiply, the_middle_of_the_accumulator_is_bits_16_to_47) {
    SH2Context ctx{};
    set_mac(ctx, i64(0x0000123456789ABC));  // the low 16 bits drop
    EXPECT_EQ(mac_middle(ctx), 0x12345678u);
    set_mac(ctx, -1);  // the cut rounds toward minus infinity
    EXPECT_EQ(mac_middle(ctx), 0xFFFFFFFFu);
}

// Q takes the sign of rn, M that of rm, and T is set when they differ; rm 0x80000000 with rn 1
// gives Q 0, M 1, T 1.
TEST(FrameDivision, div0s_sets_q_m_and_t_from_the_signs) {
    struct Case {
        u32 rm, rn, q, m, t;
    } const cases[] = {
        {1, 1, 0, 0, 0}, {0x80000000, 1, 0, 1, 1}, {1, 0x80000000, 1, 0, 1}, {~0u, ~0u, 1, 1, 0}};
    for (const Case& c : cases) {
        SH2Context ctx{};
        div0s(ctx, c.rm, c.rn);
        EXPECT_EQ(ctx.q, c.q);
        EXPECT_EQ(ctx.m, c.m);
        EXPECT_EQ(ctx.t, c.t);
    }
}

// The quotient must fit in 16 bits, so the dividend's upper half has to be less than the divisor.
// The largest pair here keeps to that: 0xFFFE is below 0xFFFF, and the quotient is 0xFFFF.
TEST(FrameDivision, sixteen_div1_steps_divide_32_by_16_bits_unsigned) {
    // DIV0U, sixteen DIV1, then ROTCL: the quotient in the low half.
    const u32 pairs[][2] = {
        {0, 1}, {100, 7}, {0xFFFF, 1}, {0x7FFF1234, 0x8000}, {0xFFFEFFFF, 0xFFFF}, {12345678, 321}};
    for (const auto& [dividend, divisor] : pairs) {
        // A zeroed context has Q, M and T clear, which is the state DIV0U leaves.
        SH2Context ctx{};
        u32 rn = dividend;
        // The divisor is lined up with the upper half of the dividend, where the partial remainder
        // builds up while quotient bits enter from below.
        const u32 rm = divisor << 16;
        for (int i = 0; i < 16; i++)
            div1(ctx, rm, rn);
        // Each step shifts in the quotient bit of the step before, so the last one is still in T
        // and needs this extra rotate.
        rn = rn << 1 | ctx.t;
        EXPECT_EQ(rn & 0xFFFF, dividend / divisor) << dividend << " / " << divisor;
    }
}
// T is both the carry in and the carry out. Taking 0xFFFFFFFF and a borrow of 1 from 0 gives 0 yet
// must still report a borrow, so a check of the result alone would miss it. For the rotates, rm is
// unused: 0x40000000 with T set turns left into 0x80000001 and leaves T clear.
TEST(FrameCarry, subc_addc_and_the_rotates_carry_through_t) {
    struct Case {
        const char* op;
        u32 rm, rn, t_in, result, t_out;
    } const cases[] = {
        {"subc", 1, 0, 0, 0xFFFFFFFF, 1},
        {"subc", 0, 0, 1, 0xFFFFFFFF, 1},
        {"subc", 0xFFFFFFFF, 0, 1, 0, 1},
        {"subc", 3, 10, 1, 6, 0},
        {"addc", 1, 0xFFFFFFFF, 0, 0, 1},
        {"addc", 0, 0xFFFFFFFF, 1, 0, 1},
        {"addc", 0xFFFFFFFF, 0xFFFFFFFF, 1, 0xFFFFFFFF, 1},
        {"addc", 2, 3, 1, 6, 0},
        {"rotcl", 0, 0x80000001, 0, 2, 1},
        {"rotcl", 0, 0x40000000, 1, 0x80000001, 0},
        {"rotcr", 0, 0x00000003, 0, 1, 1},
        {"rotcr", 0, 0x00000002, 1, 0x80000001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        SH2Context ctx{};
        ctx.t = c.t_in;
        // The helpers change rn in place, so they work on a copy of the constant case.
        u32 rn = c.rn;
        // Held as a string so that the comparisons below match the text rather than pointers.
        const std::string op = c.op;
        if (op == "subc") subc(ctx, c.rm, rn);
        if (op == "addc") addc(ctx, c.rm, rn);
        if (op == "rotcl") rotcl(ctx, rn);
        if (op == "rotcr") rotcr(ctx, rn);
        EXPECT_EQ(rn, c.result);
        EXPECT_EQ(ctx.t, c.t_out);
    }
}
}  // namespace
