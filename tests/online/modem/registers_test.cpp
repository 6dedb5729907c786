#include <gtest/gtest.h>

#include "runtime/core/memory.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "tests/online/fake_line.h"

namespace {

constexpr u64 kT = 5000000000ull;

class ModemOnBus : public ::testing::Test {
  protected:
    void SetUp() override {
        g_master = {};
        g_master.poll_budget = 100;
        g_cpu = &g_master;
        // The SCU's line 12 low and acknowledged, and no interrupt status, whatever a test before left.
        scu_external(12, false);
        scu_write(0xA8, 1, 4);
        scu_write(0xA4, 0, 4);
        modem_install(std::make_unique<Modem>(std::make_unique<FakeLine>()));
    }
    void TearDown() override { modem_install(nullptr); }
};

TEST_F(ModemOnBus, registers_read_their_reset_values_at_odd_bytes) {
    struct Case {
        u32 address;
        u32 value;
    };
    const Case cases[] = {
        {0x05895001, 0x00}, // receive buffer, empty
        {0x05895005, 0x00}, // IER
        {0x05895009, 0x01}, // IIR: nothing pending
        {0x0589500D, 0x00}, // LCR
        {0x05895011, 0x00}, // MCR
        {0x05895015, 0x60}, // LSR: transmitter empty
        {0x05895019, 0x30}, // MSR: CTS and DSR
        {0x0589501D, 0x00}, // SCR
        {0x05895039, 0x30}, // the upper 32 bytes repeat the eight registers
    };
    for (const Case& c : cases)
        EXPECT_EQ(sh2_mmio_read(c.address, 1), c.value) << std::hex << c.address;
}

TEST_F(ModemOnBus, other_accesses_of_the_area_read_all_ones_and_ignore_writes) {
    sh2_mmio_write(0x0589501C, 0x11, 1);       // even byte
    sh2_mmio_write(0x0582501D, 0x22, 1);       // lower window
    sh2_mmio_write(0x0589501C, 0x33333333, 4); // long
    EXPECT_EQ(sh2_mmio_read(0x0589501D, 1), 0x00u);
    EXPECT_EQ(sh2_mmio_read(0x05895003, 1), 0xFFu);
    EXPECT_EQ(sh2_mmio_read(0x05895000, 2), 0xFFFFu);
    EXPECT_EQ(sh2_mmio_read(0x05895004, 4), 0xFFFFFFFFu);
    EXPECT_EQ(sh2_mmio_read(0x05825005, 1), 0xFFu);
    sh2_mmio_write(0x0589501D, 0x44, 1);
    EXPECT_EQ(sh2_mmio_read(0x0589501D, 1), 0x44u);
}

TEST_F(ModemOnBus, without_a_modem_the_registers_read_all_ones) {
    modem_install(nullptr);
    EXPECT_EQ(sh2_mmio_read(0x05895019, 1), 0xFFu);
    sh2_mmio_write(0x0589501D, 0x44, 1);
    EXPECT_EQ(sh2_mmio_read(0x0589501D, 1), 0xFFu);
}

TEST_F(ModemOnBus, the_interrupt_output_drives_scu_external_line_12) {
    sh2_mmio_write(0x05895011, 0x08, 1); // OUT2
    sh2_mmio_write(0x05895005, 0x02, 1); // transmitter-empty interrupt: pending at once
    modem_tick(kT);
    EXPECT_TRUE(scu_read(0xA4, 4) & (1u << 28));
    EXPECT_EQ(sh2_mmio_read(0x05895009, 1), 0x02u); // reading IIR clears it
    scu_write(0xA4, ~(1u << 28), 4);
    modem_tick(kT);
    EXPECT_FALSE(scu_read(0xA4, 4) & (1u << 28));
}

TEST(ModemTiming, byte_ns_counts_start_data_parity_and_stop_bits_at_the_divisor) {
    struct Case {
        u8 lcr, dll, dlm;
        u64 ns;
    };
    const Case cases[] = {
        {0x03, 12, 0, 1041666}, // reset: 8N1 at 9600 bit/s
        {0x03, 0, 0, 86805},    // divisor 0 is taken as 1
        {0x07, 12, 0, 1145833}, // two stop bits
        {0x00, 12, 0, 729166},  // 5 data bits
        {0x04, 12, 0, 833333},  // 5 data bits still count two stop bits, never 1.5
        {0x0A, 12, 0, 1041666}, // 7 data bits with parity
        {0x0F, 1, 1, 26770833}, // 8 data, parity, 2 stop at divisor 257
    };
    for (const Case& c : cases) {
        ModemRig rig;
        rig.modem.write(3, 0x80, rig.now);
        rig.modem.write(0, c.dll, rig.now);
        rig.modem.write(1, c.dlm, rig.now);
        rig.modem.write(3, c.lcr, rig.now);
        EXPECT_EQ(rig.modem.byte_ns(), c.ns) << int(c.lcr) << " " << int(c.dll) << " " << int(c.dlm);
    }
    // LCR resets to 0 like the UART's, which is five data bits until the game sets a format.
    ModemRig reset;
    EXPECT_EQ(reset.modem.byte_ns(), 729166u);
}

TEST(ModemRegisters, dlab_turns_index_0_and_1_into_the_divisor) {
    ModemRig rig;
    rig.modem.write(1, 0x05, rig.now); // IER
    rig.modem.write(3, 0x83, rig.now);
    EXPECT_EQ(rig.modem.read(0, rig.now), 12);
    EXPECT_EQ(rig.modem.read(1, rig.now), 0);
    rig.modem.write(0, 'A', rig.now); // divisor, not a transmitted byte
    rig.modem.write(1, 0x01, rig.now);
    EXPECT_EQ(rig.modem.read(0, rig.now), 'A');
    EXPECT_EQ(rig.modem.read(1, rig.now), 1);
    rig.modem.write(3, 0x03, rig.now);
    EXPECT_EQ(rig.modem.read(1, rig.now), 0x05);
    EXPECT_EQ(rig.take(), ""); // nothing was echoed
}

TEST(ModemRegisters, status_registers_are_not_writable_and_writes_reach_the_scratch) {
    ModemRig rig;
    rig.modem.write(5, 0x55, rig.now);
    EXPECT_EQ(rig.modem.read(7, rig.now), 0x55);
    EXPECT_EQ(rig.modem.read(5, rig.now), 0x60);
    rig.modem.write(6, 0x66, rig.now);
    EXPECT_EQ(rig.modem.read(7, rig.now), 0x66);
    EXPECT_EQ(rig.modem.read(6, rig.now), 0x30);
    rig.modem.write(1 + 8, 0x0F, rig.now); // index modulo 8
    EXPECT_EQ(rig.modem.read(1, rig.now), 0x0F);
}

TEST(ModemRegisters, a_result_reaches_the_fifo_one_character_time_apart) {
    ModemRig rig;
    u64 t = rig.now, c = rig.modem.byte_ns();
    rig.modem.idle_until(t);
    rig.modem.result("OK"); // CR LF O K CR LF
    EXPECT_EQ(rig.modem.read(0, t + c - 1), 0);
    const char expected[] = "\r\nOK\r\n";
    for (int k = 1; k <= 6; k++) {
        EXPECT_EQ(rig.modem.read(5, t + k * c - 1), 0x60) << k;
        EXPECT_EQ(rig.modem.read(5, t + k * c), 0x61) << k;
        EXPECT_EQ(rig.modem.read(0, t + k * c), expected[k - 1]) << k;
    }
    EXPECT_EQ(rig.modem.read(5, t + 100 * c), 0x60);
}

TEST(ModemRegisters, a_full_fifo_holds_delivery_back_and_late_bytes_catch_up_in_a_burst) {
    ModemRig rig;
    u64 t = rig.now, c = rig.modem.byte_ns();
    rig.modem.idle_until(t);
    rig.modem.result("0123456789ABCDEF01"); // 22 bytes with CR LF on both sides
    // At 17 character times the FIFO is full; the 17th byte is due and waits.
    std::string got;
    while (rig.modem.read(5, t + 17 * c) & 1)
        got += char(rig.modem.read(0, t + 17 * c));
    EXPECT_EQ(got, "\r\n0123456789ABCDE");
    // Nothing was dropped and the held bytes kept their pace.
    EXPECT_EQ(rig.modem.read(5, t + 18 * c - 1), 0x60);
    got.clear();
    while (rig.modem.read(5, t + 40 * c) & 1)
        got += char(rig.modem.read(0, t + 40 * c));
    EXPECT_EQ(got, "F01\r\n");
}

TEST(ModemRegisters, fifo_reset_empties_the_fifo_but_not_the_incoming_queue) {
    ModemRig rig;
    u64 t = rig.now, c = rig.modem.byte_ns();
    rig.modem.idle_until(t);
    rig.modem.result("0123456789ABCDEF01");
    rig.modem.poll(t + 22 * c); // 16 in the FIFO, 6 waiting
    rig.modem.write(2, 0x02, t + 22 * c);
    std::string got;
    while (rig.modem.read(5, t + 22 * c) & 1)
        got += char(rig.modem.read(0, t + 22 * c));
    EXPECT_EQ(got, "EF01\r\n");
}

TEST(ModemRegisters, iir_reports_the_highest_enabled_source_with_the_fifo_bits) {
    ModemRig rig;
    rig.modem.write(2, 0x01, rig.now);
    EXPECT_EQ(rig.modem.read(2, rig.now), 0xC1);
    // Transmitter empty: reported once when its enable bit rises.
    rig.modem.write(1, 0x02, rig.now);
    EXPECT_EQ(rig.modem.read(2, rig.now), 0xC2);
    EXPECT_EQ(rig.modem.read(2, rig.now), 0xC1);
    // Received data wins over transmitter empty and over modem status.
    rig.modem.write(1, 0x0B, rig.now);
    rig.modem.write(0, 'A', rig.now); // echoed; sets transmitter empty again
    rig.modem.connect(rig.now);       // DCD with its delta bit
    rig.now += 2 * rig.modem.byte_ns();
    EXPECT_EQ(rig.modem.read(2, rig.now), 0xC4);
    while (rig.modem.read(5, rig.now) & 1)
        rig.modem.read(0, rig.now);
    EXPECT_EQ(rig.modem.read(2, rig.now), 0xC2);
    EXPECT_EQ(rig.modem.read(2, rig.now), 0xC0); // modem status: delta DCD
    EXPECT_EQ(rig.modem.read(6, rig.now) & 0x0F, 0x08);
    EXPECT_EQ(rig.modem.read(6, rig.now) & 0x0F, 0x00); // a read clears the delta bits
    EXPECT_EQ(rig.modem.read(2, rig.now), 0xC1);
}

TEST(ModemRegisters, the_interrupt_needs_out2_and_polling_it_clears_nothing) {
    ModemRig rig;
    rig.modem.write(1, 0x02, rig.now);
    EXPECT_FALSE(rig.modem.interrupting(rig.now));
    rig.modem.write(4, 0x08, rig.now);
    EXPECT_TRUE(rig.modem.interrupting(rig.now));
    EXPECT_TRUE(rig.modem.interrupting(rig.now));
    EXPECT_EQ(rig.modem.pending(), 2);
    rig.modem.read(2, rig.now);
    EXPECT_FALSE(rig.modem.interrupting(rig.now));
}

} // namespace
