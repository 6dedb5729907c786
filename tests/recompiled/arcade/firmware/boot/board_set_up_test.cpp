// The board set-up steps of the power-on road: the CPUs' own units, the
// vector words, the SMPC command and ports, the state area and the credit
// limits.
#include "runtime/core/onchip.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc_internal.h"
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

// The on-chip units and the SMPC are globals that outlive a test, so both CPUs' units are reset
// and the SMPC is made idle before each one. A busy time left over would lengthen the waits that
// the command test counts.
class BoardSetUp : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        g_master.cpu = 0;
        g_slave.cpu = 1;
        onchip_reset(0);
        onchip_reset(1);
        smpc_internal::g_smpc.sf = 0;
        smpc_internal::g_smpc.busy_until = 0;
    }
    void TearDown() override {
        // The interrupt test points g_cpu at the slave, so the master is put back even when that
        // test ends early.
        g_cpu = &g_master;
        FirmwareTest::TearDown();
    }
};

struct Left {
    u32 at;
};
// Logs the call before throwing, with the stack pointer in the r7 slot, so a test can see which
// stack the routine left with.
template <u32 A>
void leaves(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[15]});
    throw Left{A};
}

// The routine takes its value in r0 and the register's address in r1. 64 lines of 16 bytes are
// 0x400 bytes, which is why r3 ends at 0x60000400.
TEST_F(BoardSetUp, the_way_clear_selects_the_way_four_times_then_clears_64_lines) {
    ctx.r[0] = 0x80;
    ctx.r[1] = 0xFFFFFE92;
    run(f_000040FA);
    EXPECT_EQ(ld8(0xFFFFFE92), 0x80u);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[1], 0xFFFFFE92u);
    EXPECT_EQ(ctx.r[3], 0x60000400u) << "the last line written is 0x600003F0";
    EXPECT_EQ(ctx.r[4], 0u);
    EXPECT_EQ(ctx.t, 1u);
    // 64 passes jump back 63 times.
    EXPECT_EQ(ticks(), 63);
}

// 0x0F becomes 0x0E, and 0x0E stays as it is, so stopping twice is harmless to the other bits. The
// mask, the result and the register's address remain in r3 to r5.
TEST_F(BoardSetUp, the_dma_stop_clears_only_the_master_enable) {
    for (u32 dmaor : {0x0000000Fu, 0x0000000Eu}) {
        st32(0xFFFFFFB0, dmaor);
        run(f_000040A8);
        EXPECT_EQ(ld32(0xFFFFFFB0), dmaor & ~1u);
        EXPECT_EQ(ctx.r[3], 0xFFFFFFFEu);
        EXPECT_EQ(ctx.r[4], dmaor & ~1u);
        EXPECT_EQ(ctx.r[5], 0xFFFFFFB0u);
    }
}

// Loads here go to the on-chip set of the CPU that g_cpu selects, so the same checks serve master
// and slave; only the ICR value differs.
void expect_interrupt_registers(u32 icr) {
    EXPECT_EQ(ld16(0xFFFFFEE0), icr);
    EXPECT_EQ(ld16(0xFFFFFEE2), 0u);
    // Vector numbers are packed two to a half-word: 0x6061 holds 0x60 and 0x61.
    const u32 halves[][2] = {{0xFFFFFE60, 0x0100}, {0xFFFFFE62, 0x6061}, {0xFFFFFE64, 0x6263},
                             {0xFFFFFE66, 0x6465}, {0xFFFFFE68, 0x6600}, {0xFFFFFEE4, 0x6869}};
    for (const auto& h : halves)
        EXPECT_EQ(ld16(h[0]), h[1]) << std::hex << h[0];
    EXPECT_EQ(ld32(0xFFFFFFA8), 0x6Cu);
    EXPECT_EQ(ld32(0xFFFFFFA0), 0x6Du);
    EXPECT_EQ(ld32(0xFFFFFF0C), 0x6Eu);
    EXPECT_EQ(ld8(0xFFFFFE10), 0x81u);
}

TEST_F(BoardSetUp, the_interrupt_set_up_writes_the_running_cpus_registers_only) {
    ctx.r[4] = 1;
    run(f_00003020);
    expect_interrupt_registers(1);
    EXPECT_EQ(ctx.gbr, 0xFFFFFE00u);
    EXPECT_EQ(ctx.r[0], 0x81u);
    // The same address now reads the slave's set, which is still in its reset state.
    g_cpu = &g_slave;
    EXPECT_EQ(ld16(0xFFFFFE62), 0u) << "the slave's set is untouched";

    // The context has to claim to be the slave as well, for the second routine is the slave's own
    // set-up.
    ctx.cpu = 1;
    run(f_00003170);
    expect_interrupt_registers(0);
    EXPECT_EQ(ctx.vbr, 0x06000400u);
    EXPECT_EQ(get32(0x06000244), 0x44325244u);
    EXPECT_EQ(ctx.r[15], kStack);
    // The slave wrote 0 to its ICR, so a register shared between the two would no longer read 1
    // here.
    g_cpu = &g_master;
    EXPECT_EQ(ld16(0xFFFFFEE0), 1u) << "the master's ICR is still its own";
}

// T is an input of the routine: clear gives 30 words, set gives 32. r3 ends just past the last
// word written, which tells the two lengths apart.
TEST_F(BoardSetUp, the_handler_reset_leaves_the_last_two_words_when_t_is_clear) {
    for (u32 t : {0u, 1u}) {
        // Refilled for each pass with a different value per word, so that a word left alone is
        // recognised by its own number.
        for (u32 k = 0; k < 32; k++)
            put32(0x06000A00 + 4 * k, 0xBEEF0000 + k);
        ctx.t = t;
        run(f_000044E8);
        for (u32 k = 0; k < 32; k++)
            EXPECT_EQ(get32(0x06000A00 + 4 * k), k < 30 || t ? 0x44FCu : 0xBEEF0000 + k) << t << " " << k;
        EXPECT_EQ(ctx.r[0], 0x44FCu);
        EXPECT_EQ(ctx.r[1], 0u);
        EXPECT_EQ(ctx.r[3], 0x06000A00 + 4 * (t ? 32 : 30));
    }
}

// The mask-set word's routine, which takes r4 alone.
void vector_routine(SH2Context& ctx) {
    // The r6 slot carries PR and the r7 slot r1, the two registers that show how the routine was
    // reached.
    g_calls.push_back({0x7000, ctx.r[4], 0, ctx.pr, ctx.r[1]});
    rts(ctx);
}

// Both twins load the routine's address from the word r1 points at and jump without touching PR,
// so the routine returns straight to the twin's caller. The loaded address stays in r1.
TEST_F(BoardSetUp, the_vector_call_runs_the_words_routine_with_the_callers_return) {
    stand_in(0x7000, vector_routine);
    put32(0x06000340, 0x7000);
    for (SH2Fn twin : {f_00003576, f_000044E2}) {
        g_calls.clear();
        ctx.r[1] = 0x06000340;
        ctx.r[4] = 0xFFFF7FFF;
        run(twin);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0], (Call{0x7000, 0xFFFF7FFF, 0, kReturn, 0x7000}));
    }
    // A word naming the twin itself: the load repeats with r1 = its address.
    rom32(0x3576, 0x7000);
    // The first load gives 0x3576 and re-enters the twin; the second reads the long at 0x3576 and
    // gives 0x7000.
    put32(0x06000340, 0x3576);
    ctx.r[1] = 0x06000340;
    run(f_00003576);
    EXPECT_EQ(g_calls.back().r7, 0x7000u);
}

TEST_F(BoardSetUp, the_scu_acknowledge_writes_ist_then_reads_aiack_back) {
    ctx.r[4] = 0xFFFFBFFF;
    run(f_0000425E);
    EXPECT_EQ(ctx.r[0], ld32(0x25FE00A8));
}

// The first four fields are inputs, the rest what must follow. leaves_through is the address of
// the word holding the exit routine, not of the routine itself.
struct RestartCase {
    u32 sequence_word, system_flags, gate_result, enable_word;
    u32 leaves_through;
    size_t mask_calls;
    bool marked, fourth_called;
};

TEST_F(BoardSetUp, the_restart_wait_runs_the_check_sequence_and_leaves_by_the_flags) {
    // With the sequence word 0, flags 0x30 are needed to leave through 0x060002E8; with it 1, 0x20
    // is enough, and then the sequence is skipped and nothing is marked. The fourth routine needs
    // a gate result of 0 and a nonzero enable word together, as the last three rows show.
    const RestartCase cases[] = {
        {0, 0x00, 0, 0, 0x06000254, 1, true, false},
        {0, 0x30, 0, 0, 0x060002E8, 1, true, false},
        {0, 0x20, 0, 0, 0x06000254, 1, true, false},
        {1, 0x20, 0, 0, 0x060002E8, 1, false, false},
        {1, 0x10, 0, 1, 0x06000254, 2, true, true},
        {1, 0x00, 1, 1, 0x06000254, 2, true, false},
        {1, 0x00, 0, 0, 0x06000254, 2, true, false},
    };
    stand_in(0x7100, recorded<0x7100>); // SCU mask
    stand_in(0x7200, recorded<0x7200>);
    stand_in(0x7300, recorded<0x7300>);
    stand_in(0x7400, recorded<0x7400>);
    stand_in(0x7500, recorded<0x7500>);
    stand_in(0x7600, leaves<0x7600>);
    stand_in(0x7700, leaves<0x7700>);
    for (const RestartCase& c : cases) {
        g_calls.clear();
        g_answers.clear();
        // A recognisable first result, looked for again in r6 of the gate routine.
        g_answers[0x7200] = {0xABCD};
        g_answers[0x7400] = {c.gate_result};
        put32(0x06000340, 0x7100);
        put32(0x060002C0, c.sequence_word);
        put32(0x06000248, c.system_flags);
        put32(0x060002CC, 0x7200);
        put32(0x06000258, 0x7300);
        put32(0x060002C8, 0x7400);
        put32(0x060002D4, 0x7500);
        put32(0x060002B0, c.enable_word);
        put32(0x060002E8, 0x7600);
        put32(0x06000254, 0x7700);
        put32(0x0600027C, 0);
        // Both are set to values the routine must replace: it has to leave on the stack at
        // 0x06100000 and with interrupts open.
        ctx.r[15] = 0x06050000;
        ctx.i = 15;
        u32 left = 0;
        // Called directly, since the routine ends in the exception and never comes back to a
        // return address.
        try {
            f_00004486(ctx);
        } catch (const Left& l) {
            left = l.at;
        }
        EXPECT_EQ(left, c.leaves_through == 0x060002E8 ? 0x7600u : 0x7700u) << c.sequence_word << c.system_flags;
        EXPECT_EQ(calls_to(0x7100).size(), c.mask_calls);
        EXPECT_EQ(calls_to(0x7100)[0].r4, 0xFFFF7FFFu);
        EXPECT_EQ(get32(0x0600027C), c.marked ? 1u : 0u);
        EXPECT_EQ(calls_to(0x7500).size(), c.fourth_called ? 1u : 0u);
        EXPECT_EQ(ctx.i, 0u);
        EXPECT_EQ(g_calls.back().r7, 0x06100000u) << "a fresh stack";
        // A second mask call occurs just in the cases that run the sequence, so it selects which
        // checks apply.
        if (c.mask_calls == 2) {
            EXPECT_EQ(calls_to(0x7200)[0].r4, c.system_flags);
            EXPECT_EQ(calls_to(0x7200)[0].r5, 0x06004000u);
            EXPECT_EQ(calls_to(0x7400)[0].r6, 0xABCDu) << "the first result handed on";
        } else {
            EXPECT_TRUE(calls_to(0x7200).empty());
        }
    }
}

// The SMPC's busy time follows the master's bus time, which counts the
// budget of the master's own context.
void on_master(SH2Context& ctx, SH2Fn fn) {
    // The context is copied in and back out, so tests set up and read ctx as usual. PR is set here
    // because run is not used.
    g_master = ctx;
    g_master.pr = kReturn;
    fn(g_master);
    ctx = g_master;
    EXPECT_EQ(ctx.pc, kReturn);
}

TEST_F(BoardSetUp, the_smpc_command_waits_out_the_flag_in_70_pass_delays) {
    for (u32 command : {0x19u, 0x03u}) {
        // The budget starts afresh for each command, so the tick count covers that command alone.
        ctx.poll_budget = kBudget;
        ctx.r[4] = command;
        on_master(ctx, f_00004648);
        EXPECT_EQ(smpc_internal::g_smpc.oreg[31], command);
        EXPECT_EQ(ld8(0x20100063) & 1, 0u);
        // A delay of 70 passes jumps back 69 times, so three waits make at least 207 ticks.
        EXPECT_GE(ticks(), 3 * 69) << "three waits of at least one 70-pass delay each";
        EXPECT_EQ(ctx.r[1], 0x20100063u);
        EXPECT_EQ(ctx.r[2], 0x2010001Fu);
    }
    // An SMPC still busy from an earlier command: the first wait reads again.
    ctx.poll_budget = kBudget;
    smpc_internal::g_smpc.busy_until = master_bus_time() + 40000;
    ctx.r[4] = 0x19;
    on_master(ctx, f_00004648);
    EXPECT_EQ(smpc_internal::g_smpc.oreg[31], 0x19u);
    // The repeated read adds a full delay and its own jump back, 69 + 1 = 70, to the first wait;
    // the other two waits add 69 each, for 277 in all.
    EXPECT_GE(ticks(), 69 + 70 + 2 * 69) << "the first wait reads at least twice";
}

TEST_F(BoardSetUp, the_port_set_up_drives_both_ports_through_the_service_word) {
    // The real port write is registered at its own address, so the call through the word at
    // 0x06000690 reaches it and the device registers can be checked too.
    stand_in(0x4596, f_00004596);
    put32(0x06000690, 0x4596);
    run(f_00003130);
    EXPECT_EQ(get8(0x0600065A), 0x00u);
    EXPECT_EQ(get8(0x0600065B), 0x10u);
    EXPECT_EQ(ctx.r[0], 2u) << "the second write's result";
    EXPECT_EQ(ctx.r[15], kStack);
    // Of bits 3 and 4, the hold bit 4 must be the one that is set.
    EXPECT_EQ(ld8(0x20100077) & 0x18, 0x10u) << "the sound CPU held";
    EXPECT_EQ(ld8(0x20100075) & 0x04, 0u) << "the EEPROM deselected";
}

// r4 picks the port and r5 is the value. The shadows are neighbouring bytes, so the second write
// also checks that the first port's shadow is kept. r0 comes back as twice the port number.
TEST_F(BoardSetUp, the_port_write_keeps_the_shadow_of_the_port_it_writes) {
    ctx.r[4] = 0;
    ctx.r[5] = 0x3C;
    run(f_00004596);
    EXPECT_EQ(get8(0x0600065A), 0x3Cu);
    EXPECT_EQ(ctx.r[0], 0u);
    ctx.r[4] = 1;
    ctx.r[5] = 0x10;
    run(f_00004596);
    EXPECT_EQ(get8(0x0600065B), 0x10u);
    EXPECT_EQ(get8(0x0600065A), 0x3Cu);
    EXPECT_EQ(ctx.r[0], 2u);
}

TEST_F(BoardSetUp, the_clearing_steps_zero_the_state_area_mailbox_and_bookkeeping) {
    for (u32 a = 0x06000700; a < 0x06000880; a += 4)
        put32(a, 0xFFFFFFFF);
    // A sentinel in the first long past the state area, to catch a clear that runs too far.
    put32(0x06000880, 0x12345678);
    for (u32 a = 0x25A004F0; a < 0x25A00500; a += 4)
        st32(a, 0xFFFFFFFF);
    run(f_00003080);
    for (u32 a = 0x06000700; a < 0x06000880; a += 4)
        EXPECT_EQ(get32(a), 0u) << std::hex << a;
    EXPECT_EQ(get32(0x06000880), 0x12345678u);
    for (u32 a = 0x25A004F0; a < 0x25A00500; a += 4)
        EXPECT_EQ(ld32(a), 0u);
    EXPECT_EQ(ticks(), 31);

    // Six half-words are filled but the middle four are to be cleared; the one on either side must
    // keep 0xFFFF.
    for (u32 a = 0x06000812; a < 0x0600081E; a += 2)
        put16(a, 0xFFFF);
    run(f_00003058);
    EXPECT_EQ(get16(0x06000812), 0xFFFFu);
    for (u32 a = 0x06000814; a < 0x0600081C; a += 2)
        EXPECT_EQ(get16(a), 0u);
    EXPECT_EQ(get16(0x0600081C), 0xFFFFu);

    run(f_00003162);
    EXPECT_EQ(ld8(0x20400011), 0x77u);
    EXPECT_EQ(ld8(0x20400007), 0u) << "port 3 reads 0 whatever its latch";
    // Starting from all ones shows that the flags are overwritten with 0x1000, not merged into.
    put32(0x06000248, 0xFFFFFFFF);
    run(f_00003018);
    EXPECT_EQ(get32(0x06000248), 0x1000u);
}

// Counters are compared as signed bytes: 10 against 9 is cut to 9, but 0x80 is -128 and 0xFF is
// -1, both under their limits, so they stay.
TEST_F(BoardSetUp, the_credit_limit_holds_each_counter_to_the_areas_limit) {
    struct Case {
        u8 counter;
        i32 limit;
        u8 after;
    };
    const Case cases[4] = {{9, 9, 9}, {10, 9, 9}, {0x80, 0, 0x80}, {0xFF, 5, 0xFF}};
    // The top nibble, 1, selects the limit at 0x06002810 + 4 * 1 = 0x06002814. The neighbours hold
    // 0, so using a wrong area would cut the counter of 9 to 0.
    put32(0x06000248, 0x1000);
    put32(0x06002810, 0);       // area 0: not the one in use
    put32(0x06002818, 0);       // area 2
    for (u32 n = 0; n < 4; n++) {
        st8(0x20183D05 + 2 * n, cases[n].counter);
    }
    // One limit per area nibble; the counters all use index 1, so run once
    // per case with that limit.
    for (u32 n = 0; n < 4; n++) {
        // The counters sit on odd bytes two apart, and are rewritten because the run before may
        // have cut them.
        for (u32 m = 0; m < 4; m++)
            st8(0x20183D05 + 2 * m, cases[n].counter);
        put32(0x06002814, u32(cases[n].limit));
        mark_saved();
        run(f_000030B8);
        expect_saved();
        for (u32 m = 0; m < 4; m++)
            EXPECT_EQ(ld8(0x20183D05 + 2 * m), cases[n].after) << n << " " << m;
    }
}

} // namespace
} // namespace firmware_test
