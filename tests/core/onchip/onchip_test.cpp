// The SH-2 on-chip peripherals: timers computed from emulated time, their
// interrupts, the division unit, the DMA controller, the phi clock and the
// save-state parts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/frame.h"
#include "runtime/core/onchip.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/state.h"

namespace {
struct Taken {
    u32 vector;
    u32 level;
};
// Filled by the two handlers and emptied in SetUp, so its size counts the interrupts taken in the
// current test.
std::vector<Taken> g_taken;
}  // namespace

namespace p_toc {
SH2Module module{"TOC", 0x06010000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 410, ModuleFamily::Test};
void f_06010100(SH2Context& ctx);
void f_06010200(SH2Context& ctx);
// The two routine addresses must equal the handler addresses that SetUp stores in the vector
// table, since interrupt delivery finds the handlers only through that table.
Routine r_06010100{module, 0x06010100, f_06010100, 2};
Routine r_06010200{module, 0x06010200, f_06010200, 2};
// The FRT output-compare handler.
void f_06010100(SH2Context& ctx) {
    enter(ctx, r_06010100);
    // ctx.i is read while the handler runs, so the recorded level shows that delivery raised the
    // CPU's interrupt mask to the level of the request.
    g_taken.push_back({0x65, ctx.i});
    rte(ctx);
}
// The WDT interval handler.
void f_06010200(SH2Context& ctx) {
    enter(ctx, r_06010200);
    g_taken.push_back({0x68, ctx.i});
    rte(ctx);
}
}  // namespace p_toc

namespace {
constexpr u32 kVbr = 0x06000000;
constexpr u32 kPage = 0xFFFFFE00;

// The first emulated time at which k phi clocks have passed since now.
u64 after_clocks(u64 k) {
    // onchip_phi_ns rounds down and can land just short of the wanted clock, so the loop steps up
    // to it. For k = 1 it gives 37 ns, which is still 0 clocks, and one step to 38 ns reaches 1.
    u64 ns = onchip_phi_ns(k);
    while (onchip_phi_clocks(ns) < k) ns++;
    return g_now + ns;
}

class OnChipTest : public ::testing::Test {
  protected:
    // The order matters: the module is activated after the registry is set up and emptied, the
    // vectors are written after work RAM is cleared, and g_now is set before the resets because
    // the timers count from the time of their reset.
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_toc::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        // Each vector takes four bytes from VBR, so vector 0x65 is fetched from 0x06000194 and
        // vector 0x68 from 0x060001A0.
        st32(kVbr + 4 * 0x65, 0x06010100);
        st32(kVbr + 4 * 0x68, 0x06010200);
        g_taken.clear();
        g_now = 1000000;
        onchip_reset(0);
        onchip_reset(1);
        ctx = SH2Context{};
        ctx.vbr = kVbr;
        // Interrupt entry pushes SR and PC below this address, clear of the vector table and of
        // the buffers the DMA tests use.
        ctx.r[15] = 0x06004000;
        ctx.poll_budget = 256;
        g_cpu = &g_master;
    }
    // ctx.cpu selects whose registers are reached, so the same helpers address the slave once a
    // test sets it to 1.
    u32 rd(u32 off, int size) { return onchip_read(ctx, kPage + off, size); }
    void wr(u32 off, u32 v, int size) { onchip_write(ctx, kPage + off, v, size); }
    SH2Context ctx{};
};

// The hour-long case needs more than a plain 64-bit product: 3.6e12 ns times 1746818182 is about
// 6.3e21, while 64 bits end near 1.8e19.
TEST_F(OnChipTest, phi_conversions_are_exact_and_round_down) {
    struct Case {
        bool clock_352;
        u64 clocks;
        u64 ns;
    } cases[] = {
        {false, 1, 37},                        // 65e9 / 1746818182 = 37.21
        {false, 1746818182, 65000000000ull},   // one second of master clock is 65 s of phi clocks
        {false, 26873, 999958},                // 999,958.1
        {true, 1746818182, 61000000000ull},
        {true, 1, 34},
    };
    for (const Case& c : cases) {
        onchip_set_clock(c.clock_352);
        EXPECT_EQ(onchip_phi_ns(c.clocks), c.ns) << c.clocks;
    }
    // The divider is global and the last rows left it at 61; the checks below expect 65.
    onchip_set_clock(false);
    EXPECT_EQ(onchip_phi_clocks(65000000000ull), 1746818182u);
    EXPECT_EQ(onchip_phi_clocks(37), 0u);   // 37 ns is just short of one clock
    EXPECT_EQ(onchip_phi_clocks(38), 1u);
    // Large values do not overflow: an hour of emulated time.
    EXPECT_EQ(onchip_phi_clocks(3600ull * 1000000000ull), 3600ull * 1746818182ull / 65);
}

// The count is the elapsed clocks divided by 8, modulo 65536. In the last row 8 * 65537 + 7 clocks
// make 65537 whole counts, which wrap to 1, and the 7 spare clocks do not show.
TEST_F(OnChipTest, frc_after_reset_counts_every_8_phi_clocks_and_wraps_at_65536) {
    struct Case {
        u64 clocks;
        u32 frc;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {8 * 65535, 65535}, {8 * 65536, 0}, {8 * 65537 + 7, 1}};
    u64 base = g_now;
    for (const Case& c : cases) {
        g_now = base;
        g_now = after_clocks(c.clocks);
        EXPECT_EQ(rd(0x12, 2), c.frc) << c.clocks;
    }
}

// The counter clears on a match because reset leaves bit 0 of FTCSR set; the test never sets it
// itself.
TEST_F(OnChipTest, compare_match_a_clears_the_counter_and_interrupts_once_per_period) {
    wr(0x14, 99, 2);  // OCRA: a period of 100 counts
    wr(0x10, 0x08, 1);  // OCIAE
    wr(0x60, 0x0F, 1);  // FRT level 15
    u64 base = g_now;
    g_now = after_clocks(8 * 1000);
    EXPECT_EQ(rd(0x12, 2), 0u);
    EXPECT_FALSE(onchip_deliver(ctx));  // the first check only takes the period
    EXPECT_EQ(rd(0x11, 1) & 0x08, 0u);
    g_now = base;
    // 1150 counts lie 50 into a period of 100. Since the check at 1000 only the boundary at 1100
    // was crossed, so one interrupt is due.
    g_now = after_clocks(8 * 1150);
    EXPECT_EQ(rd(0x12, 2), 50u);
    EXPECT_TRUE(onchip_deliver(ctx));
    ASSERT_EQ(g_taken.size(), 1u);
    EXPECT_EQ(g_taken[0].vector, 0x65u);
    EXPECT_EQ(g_taken[0].level, 15u);
    EXPECT_EQ(rd(0x11, 1) & 0x08, 0x08u);  // OCFA
    EXPECT_FALSE(onchip_deliver(ctx));     // nothing new within the same period

    // A new period between checks re-bases the count: no match is reported.
    wr(0x14, 49, 2);
    g_now = base;
    g_now = after_clocks(8 * 1400);
    EXPECT_FALSE(onchip_deliver(ctx));
    EXPECT_EQ(g_taken.size(), 1u);
}

TEST_F(OnChipTest, frt_interrupt_waits_while_the_cpu_level_is_not_below_it) {
    wr(0x14, 9, 2);
    wr(0x10, 0x08, 1);
    wr(0x60, 0x05, 1);
    // This first check only records the current period; without it the later one would have
    // nothing to compare with.
    onchip_deliver(ctx);
    g_now = after_clocks(8 * 30);
    ctx.i = 5;
    EXPECT_FALSE(onchip_deliver(ctx));
    // No time passes between the two checks, so the refused request must still be pending. It is
    // taken only when its level is strictly above ctx.i: 5 against 5 waits, 5 against 4 goes
    // through.
    ctx.i = 4;
    EXPECT_TRUE(onchip_deliver(ctx));
    EXPECT_EQ(g_taken.size(), 1u);
}

TEST_F(OnChipTest, watchdog_interval_timer_overflows_after_256_counts) {
    wr(0xE3, 0x50, 1);       // WDT level 5
    // The high byte 0xA5 is the key that directs the low byte to WTCSR. At phi/2, 511 clocks make
    // 255 counts, and clock 512 wraps the 8-bit counter to 0 and sets OVF.
    wr(0x80, 0xA520, 2);     // interval mode, on, phi/2
    u64 base = g_now;
    g_now = after_clocks(511);
    EXPECT_EQ(rd(0x81, 1), 255u);
    EXPECT_FALSE(onchip_deliver(ctx));
    g_now = base;
    g_now = after_clocks(512);
    EXPECT_EQ(rd(0x81, 1), 0u);
    EXPECT_TRUE(onchip_deliver(ctx));
    ASSERT_EQ(g_taken.size(), 1u);
    EXPECT_EQ(g_taken[0].vector, 0x68u);
    EXPECT_EQ(g_taken[0].level, 5u);
    EXPECT_EQ(rd(0x80, 1) & 0x80, 0x80u);  // OVF
    EXPECT_FALSE(onchip_deliver(ctx));
    // OVF stays set through a write only while the written value keeps bit 7.
    wr(0x80, 0xA5A0, 2);
    EXPECT_EQ(rd(0x80, 1) & 0x80, 0x80u);
    wr(0x80, 0xA520, 2);
    EXPECT_EQ(rd(0x80, 1) & 0x80, 0u);
}

// g_now stands still until the 0x5A write has been checked, so up to there the counter can change
// only through a write. Then 20 clocks at phi/2 add 10 to 0x80, giving 0x8A.
TEST_F(OnChipTest, wtcnt_is_written_only_by_the_5a_halfword) {
    wr(0x80, 0xA520, 2);
    wr(0x81, 0x40, 1);  // byte writes do nothing
    EXPECT_EQ(rd(0x81, 1), 0u);
    wr(0x80, 0x1234, 2);  // neither key
    EXPECT_EQ(rd(0x80, 1), 0x20u);
    wr(0x80, 0x5A80, 2);
    EXPECT_EQ(rd(0x81, 1), 0x80u);
    g_now = after_clocks(2 * 10);
    EXPECT_EQ(rd(0x81, 1), 0x8Au);
    EXPECT_EQ(rd(0x80, 2), 0x208Au);
    // Stopping the timer keeps the count reached.
    wr(0x80, 0xA500, 2);
    g_now = after_clocks(2 * 50);
    EXPECT_EQ(rd(0x81, 1), 0x8Au);
}

TEST_F(OnChipTest, watchdog_in_reset_mode_does_not_count) {
    wr(0x80, 0xA560, 2);
    // In interval mode 10000 clocks would be 5000 counts, or 136 after wrapping, so a reading of 0
    // cannot come from a wrap.
    g_now = after_clocks(10000);
    EXPECT_EQ(rd(0x81, 1), 0u);
    EXPECT_FALSE(onchip_deliver(ctx));
}

// The remainder takes the sign of the dividend: -100/7 gives -14 and -2. On overflow the quotient
// saturates, unless OVFIE is set, when the unfinished partial result stays: 5/0 leaves (5 << 3) |
// 7 = 0x2F and -5/0 leaves -5 << 3 = 0xFFFFFFD8.
TEST_F(OnChipTest, division_results_and_overflow) {
    struct Case {
        const char* name;
        bool long64;
        u64 n;
        u32 d;
        bool ovfie;
        u32 q, r;
        bool ovf;
    } cases[] = {
        {"100/7", false, 100, 7, false, 14, 2, false},
        {"-100/7", false, u64(-100), 7, false, u32(-14), u32(-2), false},
        {"5/0", false, 5, 0, false, 0x7FFFFFFF, 0, true},
        {"-5/0", false, u64(-5), 0, false, 0x80000000, 0xFFFFFFFF, true},
        {"5/0 ovfie", false, 5, 0, true, 0x2F, 0, true},
        {"-5/0 ovfie", false, u64(-5), 0, true, 0xFFFFFFD8, 0xFFFFFFFF, true},
        {"-2^31/-1", false, 0x80000000, 0xFFFFFFFF, false, 0x80000000, 0, false},
        {"64 1e10/7", true, 10000000000ull, 7, false, 1428571428, 4, false},
        {"64 -7/2", true, u64(-7), 2, false, u32(-3), u32(-1), false},
        {"64 2^32/1", true, 0x100000000ull, 1, false, 0x7FFFFFFF, 0xFFFFFFFE, true},
        {"64 2^32/1 ovfie", true, 0x100000000ull, 1, true, 4, 0xFFFFFFFE, true},
        {"64 -2^31/1", true, 0xFFFFFFFF80000000ull, 1, false, 0x80000000, 0xFFFFFFFE, true},
        {"64 -2^31/1 ovfie", true, 0xFFFFFFFF80000000ull, 1, true, 6, 0xFFFFFFFE, true},
        {"64 2^31/-1", true, 0x80000000ull, 0xFFFFFFFF, false, 0x80000000, 0xFFFFFFFE, true},
        {"64 -2^31/-1", true, 0xFFFFFFFF80000000ull, 0xFFFFFFFF, false, 0x80000000, 0, false},
        {"64 5/0", true, 5, 0, false, 0x7FFFFFFF, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bit 0 is written as 0 either way, so an overflow flagged by the previous row does not
        // carry into this one.
        wr(0x108, c.ovfie ? 2 : 0, 4);
        // The divisor has to be in place before the dividend, because writing the dividend starts
        // the division.
        wr(0x100, c.d, 4);
        if (c.long64) {
            // The high half goes first, since the write of the low half starts the 64-bit
            // division. For 1e10 the halves are 2 and 0x540BE400.
            wr(0x110, u32(c.n >> 32), 4);
            wr(0x114, u32(c.n), 4);
        } else {
            wr(0x104, u32(c.n), 4);
        }
        EXPECT_EQ(rd(0x104, 4), c.q);
        EXPECT_EQ(rd(0x114, 4), c.q);
        EXPECT_EQ(rd(0x11C, 4), c.q);
        EXPECT_EQ(rd(0x110, 4), c.r);
        EXPECT_EQ(rd(0x118, 4), c.r);
        EXPECT_EQ(rd(0x108, 4) & 1, c.ovf ? 1u : 0u);
        EXPECT_EQ(rd(0x124, 4), c.q);  // the mirror
        EXPECT_EQ(rd(0x130, 4), c.r);
    }
}

// The mirror lies 0x20 above the registers. Dividing 10 by 3 through it must leave quotient 3 and
// remainder 1 at the primary addresses.
TEST_F(OnChipTest, divu_mirror_takes_writes_and_copies_them_back) {
    wr(0x120, 3, 4);  // DVSR through the mirror
    EXPECT_EQ(rd(0x100, 4), 3u);
    wr(0x124, 10, 4);  // DVDNT through the mirror starts a division
    EXPECT_EQ(rd(0x104, 4), 3u);
    EXPECT_EQ(rd(0x110, 4), 1u);
}

// In CHCR, bits 14-15 and 12-13 set the destination and source address modes, bits 10-11 the unit
// size, bit 9 the auto request and bit 0 the enable. For 16-byte units TCR counts longwords, so 8
// moves two units, while 3 moves nothing yet still ends the transfer.
TEST_F(OnChipTest, dmac_copies_at_once_by_unit_and_address_mode) {
    struct Case {
        const char* name;
        u32 chcr;
        u32 tcr;
        u32 moved;  // bytes that reach the destination
        u32 sar_end, dar_end;
    } cases[] = {
        {"bytes, both incrementing", 0x5201, 16, 16, 0x06001010, 0x06002010},
        {"longwords", 0x5A01, 4, 16, 0x06001010, 0x06002010},
        {"16-byte units count words", 0x5E01, 8, 32, 0x06001020, 0x06002020},
        {"16-byte units, count below 4", 0x5E01, 3, 0, 0x06001000, 0x06002000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source bytes run from 0x80 to 0xBF and are never 0, so the comparison over all 64
        // bytes also catches a transfer that runs too far.
        for (u32 j = 0; j < 64; j++) {
            st8(0x06001000 + j, 0x80 + j);
            st8(0x06002000 + j, 0);
        }
        wr(0x1B0, 1, 4);
        wr(0x180, 0x06001000, 4);
        wr(0x184, 0x06002000, 4);
        wr(0x188, c.tcr, 4);
        // CHCR is written last because this write starts the transfer, which is finished when the
        // write returns.
        wr(0x18C, c.chcr, 4);
        for (u32 j = 0; j < 64; j++) ASSERT_EQ(rt::ld8(0x06002000 + j), j < c.moved ? 0x80 + j : 0u) << j;
        EXPECT_EQ(rd(0x180, 4), c.sar_end);
        EXPECT_EQ(rd(0x184, 4), c.dar_end);
        EXPECT_EQ(rd(0x188, 4), 0u);
        // Bit 1 is the transfer-end flag, set on top of the value written.
        EXPECT_EQ(rd(0x18C, 4), c.chcr | 2);
    }
}

TEST_F(OnChipTest, dmac_waits_without_auto_request_or_dmaor) {
    st32(0x06001000, 0x11223344);
    wr(0x180, 0x06001000, 4);
    wr(0x184, 0x06002000, 4);
    wr(0x188, 4, 4);
    wr(0x18C, 0x5A01, 4);  // DMAOR still 0
    EXPECT_EQ(rt::ld32(0x06002000), 0u);
    wr(0x18C, 0x1001, 4);
    wr(0x1B0, 1, 4);  // no auto request: waits for a request that never comes
    EXPECT_EQ(rt::ld32(0x06002000), 0u);
    EXPECT_EQ(rd(0x188, 4), 4u);
    // DMAOR is already 1 here, so setting the auto request in CHCR is enough to start the copy.
    wr(0x18C, 0x5A01, 4);
    EXPECT_EQ(rt::ld32(0x06002000), 0x11223344u);
    // Decrementing source, fixed destination: the last unit read stays.
    st32(0x06001010, 0xAAAAAAAA);
    st32(0x06001014, 0xBBBBBBBB);
    wr(0x190, 0x06001014, 4);
    wr(0x194, 0x06003000, 4);
    wr(0x198, 2, 4);
    // Channel 1 reads 0x06001014, then 0x06001010, and stops with its source at 0x0600100C. Both
    // longwords go to the same destination, so the second overwrites the first.
    wr(0x19C, 0x2A01, 4);
    EXPECT_EQ(rt::ld32(0x06003000), 0xAAAAAAAAu);
    EXPECT_EQ(rd(0x190, 4), 0x0600100Cu);
    EXPECT_EQ(rd(0x194, 4), 0x06003000u);
}

using OnChipDeath = OnChipTest;
TEST_F(OnChipDeath, dmac_end_interrupt_stops_the_run_after_the_transfer) {
    wr(0x1B0, 1, 4);
    wr(0x180, 0x06001000, 4);
    wr(0x184, 0x06002000, 4);
    wr(0x188, 4, 4);
    // The death test runs the write in a child process, so neither the exit nor the copied data
    // reaches the process running the tests.
    EXPECT_EXIT(wr(0x18C, 0x5A05, 4), ::testing::ExitedWithCode(1),
                "DMAC 0: end interrupt requested, not emulated");
}

TEST_F(OnChipTest, clock_switch_keeps_the_frc_continuous) {
    // The 5 extra clocks are less than one count. With the 80 that follow they make 85, still ten
    // counts, so the result is the same whether the switch keeps or drops them.
    g_now = after_clocks(8 * 1000 + 5);
    u32 before = rd(0x12, 2);
    onchip_set_clock(true);
    EXPECT_EQ(g_phi_div, 61u);
    EXPECT_EQ(rd(0x12, 2), before);
    g_now = after_clocks(8 * 10);
    EXPECT_EQ(rd(0x12, 2), before + 10);
    onchip_set_clock(false);
    EXPECT_EQ(rd(0x12, 2), before + 10);
}

TEST_F(OnChipTest, tcr_rate_change_keeps_the_frc_continuous) {
    g_now = after_clocks(8 * 300);
    // The count reached must be fixed before the rate changes. Recomputing all 2400 elapsed clocks
    // at phi/32 would give 75 instead of 300.
    wr(0x16, 1, 1);  // phi/32
    EXPECT_EQ(rd(0x12, 2), 300u);
    g_now = after_clocks(32 * 4);
    EXPECT_EQ(rd(0x12, 2), 304u);
}

TEST_F(OnChipTest, frc_writes_and_ftcsr_flags) {
    wr(0x12, 0x1234, 2);
    EXPECT_EQ(rd(0x12, 2), 0x1234u);
    wr(0x12, 0x56, 1);
    EXPECT_EQ(rd(0x12, 2), 0x5634u);
    wr(0x13, 0x78, 1);
    EXPECT_EQ(rd(0x12, 2), 0x5678u);

    onchip_input_capture(0);
    EXPECT_EQ(rd(0x11, 1) & 0x80, 0x80u);
    EXPECT_EQ(rd(0x18, 2), 0x5678u);
    // Flags clear only where 0 is written; CCLRA takes the written bit; bits 4-6 read 0.
    ctx.cpu = 0;
    // No compare match has happened, so OCFA is set directly in the register array to give the
    // writes below a flag to keep or clear.
    g_oc[0].regs[0x11] |= 0x08;
    wr(0x11, 0xF8, 1);
    EXPECT_EQ(rd(0x11, 1), 0x88u);
    wr(0x11, 0x08, 1);
    EXPECT_EQ(rd(0x11, 1), 0x08u);
    // The slave's capture is its own.
    EXPECT_EQ(g_oc[1].regs[0x11] & 0x80, 0u);
}

// Two compare registers share offset 0x14, and bit 4 of TOCR decides which one a write reaches;
// the ocrb field is therefore checked directly.
TEST_F(OnChipTest, ocrb_takes_writes_while_tocr_selects_it) {
    wr(0x17, 0x10, 1);
    wr(0x14, 0x0042, 2);
    EXPECT_EQ(rd(0x14, 2), 0xFFFFu);
    EXPECT_EQ(g_oc[0].ocrb, 0x0042u);
    wr(0x17, 0x00, 1);
    wr(0x14, 0x0099, 2);
    EXPECT_EQ(rd(0x14, 2), 0x0099u);
}

TEST_F(OnChipTest, reset_values) {
    EXPECT_EQ(rd(0x11, 1), 0x01u);
    EXPECT_EQ(rd(0x14, 2), 0xFFFFu);
    // These two registers hold the FRT and WDT vector numbers, which is why the SetUp table needs
    // entries only at 0x65 and 0x68.
    EXPECT_EQ(rd(0x67, 1), 0x65u);
    EXPECT_EQ(rd(0xE4, 1), 0x68u);
    EXPECT_EQ(g_oc[0].ocrb, 0xFFFFu);
    EXPECT_EQ(g_phi_div, 65u);
}

TEST_F(OnChipTest, onchip_part_round_trips_both_cpus) {
    wr(0x14, 99, 2);
    wr(0x80, 0xA520, 2);
    g_now = after_clocks(3000);
    onchip_deliver(ctx);
    ctx.cpu = 1;
    wr(0x12, 0x4321, 2);
    wr(0x1F0, 0xCAFEF00D, 4);
    State save(false);
    onchip_state(save);
    ASSERT_EQ(save.buffer().size(), 1152u);
    std::vector<u8> saved = save.buffer();
    // Both CPUs are reset so that the values checked afterwards can come only from the load.
    onchip_reset(0);
    onchip_reset(1);
    State load(true, saved);
    onchip_state(load);
    EXPECT_TRUE(load.at_end());
    // Saving again and comparing the bytes covers every saved field without naming each one.
    State again(false);
    onchip_state(again);
    EXPECT_EQ(again.buffer(), saved);
    EXPECT_EQ(rd(0x1F0, 4), 0xCAFEF00Du);
    // The time fields sit where the layout puts them, little-endian.
    u64 t;
    // Each CPU takes 576 of the 1152 bytes, so the slave's part starts at 576, and this time field
    // follows the first 512 bytes of it.
    std::memcpy(&t, saved.data() + 576 + 0x200, 8);
    EXPECT_EQ(t, g_oc[1].frt_time);

    // 1000 bytes end inside the slave's part, and a part cut short must be refused.
    saved.resize(1000);
    State shorter(true, saved);
    EXPECT_THROW(onchip_state(shorter), StateError);
}

// The part starts with the 4-byte divider, the two timing fields bring it to 9 bytes, and the
// issue model follows. Loading accepts an end after 4 or 9 bytes as an older part, but refuses an
// end inside a section.
TEST_F(OnChipTest, clock_part_round_trips_and_refuses_a_divider_the_hardware_lacks) {
    onchip_set_clock(true);
    ostrel_timing::pending_issue_units = 7;
    ostrel_timing::combat_active = 1;
    sh2_issue::master.issue_cycle = 1234;
    sh2_issue::master.skip_interrupt_check = 1;
    State save(false);
    clock_state(save);
    std::vector<u8> saved = save.buffer();
    ASSERT_EQ(saved.size(), 9u + 1241u + 1u);
    onchip_reset(0);
    EXPECT_EQ(sh2_issue::master.issue_cycle, 0u);
    State load(true, saved);
    clock_state(load);
    EXPECT_TRUE(load.at_end());
    EXPECT_EQ(g_phi_div, 61u);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 7u);
    EXPECT_EQ(ostrel_timing::combat_active, 1u);
    EXPECT_EQ(sh2_issue::master.issue_cycle, 1234u);
    EXPECT_EQ(sh2_issue::master.skip_interrupt_check, 1u);

    // Older parts: without the issue model it stays reset; without the timing
    // fields they become 0 as well.
    State no_model(true, std::vector<u8>(saved.begin(), saved.begin() + 9));
    clock_state(no_model);
    EXPECT_EQ(sh2_issue::master.issue_cycle, 0u);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 7u);
    State divider_only(true, std::vector<u8>(saved.begin(), saved.begin() + 4));
    clock_state(divider_only);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    EXPECT_EQ(ostrel_timing::combat_active, 0u);

    // Only 61 and 65 are real dividers. The value has to be checked before it is stored, or a
    // refused state would still change the running clock.
    for (u32 div : {0u, 1u, 64u, 0xFFFFFFFFu}) {
        std::vector<u8> bad = saved;
        std::memcpy(bad.data(), &div, 4);
        State s(true, bad);
        EXPECT_THROW(clock_state(s), StateError) << div;
        EXPECT_EQ(g_phi_div, 61u);  // the clock in use is kept
    }
    for (size_t cut : {size_t(6), size_t(9 + 100), size_t(9 + 1241)}) {
        State inside(true, std::vector<u8>(saved.begin(), saved.begin() + long(cut)));
        EXPECT_THROW(clock_state(inside), StateError) << cut;
    }
    // The issue model is global, so it is reset here to keep this test's values out of later ones.
    onchip_reset(0);
}
}  // namespace
