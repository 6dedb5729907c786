// The serial EEPROM's commands against the board's EEPROM, and the image
// read, write and save in work RAM.
#include <cstring>

#include "runtime/board/board.h"
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

class Eeprom : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        stand_in(0x4EE8, eeprom_shift_out);
        stand_in(0x4F2E, eeprom_delay);
        stand_in(0x4F1A, eeprom_delay);
        g_board.eeprom.blank();
        // Port 1 bits 0-5 outputs, port 2 bit 0 an input, as the port set-up leaves them.
        st8(0x20100079, 0x3F);
        st8(0x2010007B, 0x18);
        put8(0x0600065A, 0xE1); // slot select and the free bits set
        st8(0x20100075, 0xE1);
    }
    u32 read(u32 address) {
        ctx.r[4] = address;
        call_routine(f_00004E2A);
        return ctx.r[0];
    }
    void write(u32 address, u32 value) {
        ctx.r[4] = address;
        ctx.r[5] = value;
        call_routine(f_00004E92);
    }
    u32 word(u32 i) const { return u32(g_board.eeprom.words[2 * i]) << 8 | g_board.eeprom.words[2 * i + 1]; }
};

TEST_F(Eeprom, enabled_writes_change_words_and_reads_give_them_back) {
    EXPECT_EQ(read(5), 0xFFFFu) << "a fresh EEPROM";
    write(1, 0x1234);
    EXPECT_EQ(word(1), 0xFFFFu) << "no write without the enable";
    call_routine(f_00004DF8);
    write(1, 0x1234);
    write(65, 0xABCDE); // address 1 again; the data's upper half dropped
    write(63, 0x0F0F);
    call_routine(f_00004DFE);
    write(2, 0);
    EXPECT_EQ(word(1), 0xBCDEu);
    EXPECT_EQ(word(2), 0xFFFFu) << "disabled again";
    EXPECT_EQ(read(63), 0x0F0Fu);
    EXPECT_EQ(read(0), 0xFFFFu);
    EXPECT_EQ(read(65), 0xBCDEu);
    // 0xE3 leaves out the three EEPROM pins, bits 2 to 4, so this compares just the pins that
    // share the port.
    EXPECT_EQ(get8(0x0600065A) & 0xE3, 0xE1u) << "the other pins as they were";
    EXPECT_EQ(get8(0x0600065A) & 0x0C, 0u) << "deselected after a read";
}

TEST_F(Eeprom, the_commands_send_their_patterns) {
    call_routine(f_00004DF8);
    read(0x41);
    write(3, 0x8001);
    call_routine(f_00004DFE);
    const std::vector<Call> sent = calls_to(0x4EE8);
    ASSERT_EQ(sent.size(), 4u);
    // The pattern goes out from bit 3 down to bit 0 and on from bit 31. 0xC0000004 thus sends
    // 0100, a leading 0, the start bit and opcode 00, and then 110000, which enables writing.
    EXPECT_EQ(sent[0], (Call{0x4EE8, 0xC0000004, 10, 0x0600065A, 0x20100075}));
    // Opcode 10 reads. The address sits in bits 31 to 26, where 0x41 keeps its low six bits and
    // becomes 1.
    EXPECT_EQ(sent[1].r4, 6u | 1u << 26);
    // Opcode 01 writes. The 16 data bits follow the address in bits 25 to 10, which makes 26 bits
    // instead of 10.
    EXPECT_EQ(sent[2], (Call{0x4EE8, 5u | 3u << 26 | 0x8001u << 10, 26, 0x0600065A, 0x20100075}));
    EXPECT_EQ(sent[3].r4, 4u);
    EXPECT_EQ(get8(0x0600065A) & 0x0C, 0u);
}

TEST_F(Eeprom, a_write_leaves_the_eeprom_selected_and_ready) {
    call_routine(f_00004DF8);
    write(7, 0x5555);
    // Selected, with clock and data low; the input bit checked next is the EEPROM's ready signal.
    EXPECT_EQ(get8(0x0600065A) & 0x1C, 0x04u);
    EXPECT_EQ(ld8(0x20100077) & 1, 1u);
}

TEST_F(Eeprom, the_image_read_and_save_keep_both_copies_alike) {
    for (u32 i = 0; i < 64; i++) {
        g_board.eeprom.words[2 * i] = u8(i);
        g_board.eeprom.words[2 * i + 1] = u8(0x80 + i);
    }
    call_routine(f_000047AC);
    for (u32 i = 0; i < 64; i++)
        EXPECT_EQ(get16(0x06000780 + 2 * i), i << 8 | (0x80 + i)) << i;

    stand_in(0x7000, recorded<0x7000>);
    stand_in(0x3680, f_00003680);
    put32(0x0600067C, 0x7000);
    g_answers[0x7000] = {0xFFFF1357};
    // All ones, so that counting up by one carries through the whole long and ends at 0.
    put32(0x0600078C, 0xFFFFFFFF);
    put16(0x06000780, 0xA1A2);
    put16(0x0600078A, 0xB1B2);
    call_routine(f_000047EA);
    EXPECT_EQ(get32(0x0600078C), 0u) << "the counter wraps";
    ASSERT_EQ(calls_to(0x7000).size(), 1u);
    EXPECT_EQ(calls_to(0x7000)[0].r4, 0x0600078Cu);
    // 56 bytes from 0x0600078C end at 0x060007C4, where the second copy starts. The checksum's own
    // halfword at 0x06000788 lies outside the range.
    EXPECT_EQ(calls_to(0x7000)[0].r5, 56u);
    EXPECT_EQ(get16(0x06000788), 0x1357u);
    // The 128-byte image is 8 bytes of its own and two copies of 60: 0x788 + 60 = 0x7C4, and 0x7C4
    // + 60 = 0x800.
    for (u32 k = 0; k < 60; k++)
        EXPECT_EQ(get8(0x060007C4 + k), get8(0x06000788 + k)) << k;
    for (u32 i = 0; i < 64; i++)
        EXPECT_EQ(word(i), get16(0x06000780 + 2 * i)) << "every word written back: " << i;
    EXPECT_EQ(word(0), 0xA1A2u);
    EXPECT_EQ(word(5), 0xB1B2u);
    write(9, 0);
    EXPECT_EQ(word(9), get16(0x06000792)) << "disabled after the save";
}


// The bit routines themselves: the pins as the EEPROM sees them, and the
// calibrated delays' time.
class EepromBits : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        g_board.eeprom.blank();
        st8(0x20100079, 0x3F);
        st8(0x2010007B, 0x18);
    }
    // Records every value written to the output port while fn runs, in order. Repeated values are
    // kept, so the list shows each pin step.
    std::vector<u32> port_writes(SH2Fn fn) {
        static std::vector<u32>* log;
        std::vector<u32> out;
        log = &out;
        sh2_set_watch(0x20100075, 1);
        g_sh2_watch_report = [](u32, u32 value, int, const void*) { log->push_back(value & 0xFF); };
        run(fn);
        sh2_set_watch(0, 0);
        // The report has to be taken out before returning, since log points at a local vector.
        g_sh2_watch_report = nullptr;
        return out;
    }
};

TEST_F(EepromBits, the_disable_clocks_its_ten_bits_and_keeps_the_slot_pins) {
    put8(0x0600065A, 0x01);
    const std::vector<u32> writes = port_writes(f_00004DFE);
    // The first 0x05 selects the EEPROM with clock and data low. After it each bit takes two
    // writes, clock low and then high: 0x05, 0x0D for a 0 and 0x15, 0x1D for a 1. The last two
    // writes lower the clock and then the select.
    std::vector<u32> want{0x05, 0x05, 0x0D, 0x15, 0x1D};
    for (int k = 0; k < 8; k++)
        want.insert(want.end(), {0x05, 0x0D});
    want.insert(want.end(), {0x05, 0x01});
    EXPECT_EQ(writes, want);
    EXPECT_EQ(get8(0x0600065A), 0x01u);
    EXPECT_EQ(ctx.r[0], 0x01u);
}

TEST_F(EepromBits, the_shift_out_rotates_its_pattern_and_leaves_the_pins_high) {
    put8(0x0600065A, 0xFB); // clock and data set before, chip select clear
    ctx.r[2] = 0x00000008;  // bit 3 goes first
    ctx.r[7] = 2;
    ctx.r[9] = 0x0600065A;
    ctx.r[11] = 0x20100075;
    const std::vector<u32> writes = port_writes(f_00004EE8);
    // 0xE7 sets the select and clears clock and data; 0xF7, 0xFF send the 1 and 0xE7, 0xEF the 0.
    // The clock stays high at the end, so lowering it is left to the caller.
    EXPECT_EQ(writes, (std::vector<u32>{0xE7, 0xF7, 0xFF, 0xE7, 0xEF}));
    EXPECT_EQ(get8(0x0600065A), 0xEFu);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFEFu) << "the shadow byte's sign kept";
    // Rotated left once per bit: 0x08, 0x10, 0x20. After the first turn the bit to send lies at
    // 0x10, the data pin's own place.
    EXPECT_EQ(ctx.r[2], 0x20u);
    EXPECT_EQ(ctx.r[3], 0xFFFFFFE7u);
    EXPECT_EQ(ctx.r[4], 0x10u);
    EXPECT_EQ(ctx.r[5], 0xFFFFFFEFu);
    EXPECT_EQ(ctx.r[7], 0u);
    EXPECT_EQ(ctx.r[1], 0u);
}

TEST_F(EepromBits, the_delays_hold_their_branches_as_time) {
    struct Case {
        SH2Fn fn;
        u64 before;
        u8 combat, fast, cpu;
        u64 after;
        i32 ticks;
    };
    // A tick is 400 ns, and what is left over stays in the remainder. 300 + 375 = 675 gives 1 tick
    // and 275; 14 x 125 = 1750 gives 4 ticks and 150.
    const Case cases[] = {
        {f_00004F1A, 300, 0, 0, 0, 275, 1},  // 300 + 3 x 125
        {f_00004F1A, 0, 0, 0, 0, 375, 0},
        {f_00004F2E, 0, 0, 0, 0, 150, 4},    // 14 x 125
        {f_00004F2E, 0, 0, 1, 0, 0, 0},      // fast combat on the master
        {f_00004F2E, 0, 0, 1, 1, 150, 4},    // not on the slave
        {f_00004F2E, 100, 1, 0, 0, 100, 0},  // the timed path
    };
    for (const Case& c : cases) {
        set({c.combat, c.fast});
        ctx.cpu = c.cpu;
        ctx.poll_budget = kBudget;
        stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
        stv_timing::remainder_ns[c.cpu] = u32(c.before);
        ctx.r[1] = 0x55;
        call_routine(c.fn);
        EXPECT_EQ(stv_timing::remainder_ns[c.cpu], c.after) << c.before;
        if (c.combat && c.cpu == 0)  // the timed path: only the estimate of the words
            EXPECT_TRUE(only_the_estimate()) << c.before;
        else
            EXPECT_EQ(ticks(), c.ticks) << c.before;
        EXPECT_EQ(ctx.r[1], 0u);
        EXPECT_EQ(ctx.t, 1u);
    }
}

TEST_F(EepromBits, each_cpu_keeps_its_own_bus_wait_remainder) {
    // From power-on, the master's delay and then the slave's: neither reaches
    // a whole tick, so each keeps its 375 ns, and the slave does not take a
    // tick for the master's remainder.
    set({0, 0});
    // With one shared remainder the second delay would reach 750 ns, which is a tick and 350 left
    // over.
    stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
    for (u8 cpu : {0, 1}) {
        ctx.cpu = cpu;
        ctx.poll_budget = kBudget;
        call_routine(f_00004F1A);
        EXPECT_EQ(ticks(), 0) << int(cpu);
    }
    EXPECT_EQ(stv_timing::remainder_ns[0], 375u);
    EXPECT_EQ(stv_timing::remainder_ns[1], 375u);
}

TEST_F(EepromBits, slot_records_take_ten_times_the_signed_slot_number) {
    struct Case {
        u32 slot;
        u32 record; // its first data byte
    };
    // Ten times the slot number is taken as a signed byte, and the data starts 2 bytes into the
    // record. 13 x 10 = 130 = 0x82 counts as -126; 0xFF x 10 = 0x9F6 keeps 0xF6, which is -10.
    const Case cases[] = {
        {2, 0x0600079C + 22},
        {4, 0x0600079C + 42},       // the copy area's offsets 0x46-0x4D
        {0x0D, 0x0600079C - 126 + 2},
        {0xFF, 0x0600079C - 10 + 2},
    };
    for (const Case& c : cases) {
        // Cleared for each slot, because the scan below expects 0 everywhere outside the record
        // and would find the previous one.
        std::memset(g_wram_h, 0, 0x1000);
        put8(0x06000650, c.slot);
        put_bytes(0x06000500, {1, 2, 3, 4, 5, 6, 7, 0x88});
        ctx.r[4] = 0x06000500;
        call_routine(f_00004D90);
        for (u32 a = 0x06000600; a < 0x06000900; a++) {
            const bool inside = a >= c.record && a < c.record + 8;
            if (a == 0x06000650) continue;
            // The data counts up from 1, and the last byte is 8 + 0x80 = 0x88; its high bit shows
            // the sign extension in r1.
            EXPECT_EQ(get8(a), inside ? a - c.record + 1 + (a == c.record + 7) * 0x80 : 0) << c.slot;
        }
        EXPECT_EQ(ctx.r[4], 0x06000508u);
        EXPECT_EQ(ctx.r[6], c.record + 8);
        EXPECT_EQ(ctx.r[3], c.record + 7);
        EXPECT_EQ(ctx.r[1], 0xFFFFFF88u);
        EXPECT_EQ(ctx.r[2], 0x0600079Cu);
        EXPECT_EQ(ctx.r[5], 0u);

        // Reads the record back to another address, so the comparison can't be met by the source
        // bytes themselves.
        ctx.r[4] = 0x06000520;
        call_routine(f_00004DC0);
        for (u32 k = 0; k < 8; k++)
            EXPECT_EQ(get8(0x06000520 + k), get8(0x06000500 + k)) << c.slot;
        EXPECT_EQ(ctx.r[3], 0x06000527u);
        EXPECT_EQ(ctx.r[4], 0x06000528u);
        EXPECT_EQ(ctx.r[6], c.record + 8);
    }
}

} // namespace
} // namespace firmware_test
