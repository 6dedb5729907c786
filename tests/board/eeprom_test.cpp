// The serial EEPROM driven bit by bit through the SMPC's ports, as the
// firmware drives it: chip select, clock and data in on PDR1, data out on PDR2.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/core/state.h"
#include "runtime/devices/smpc.h"

namespace {

constexpr u32 kPdr1 = 0x75, kPdr2 = 0x77, kDdr1 = 0x79, kDdr2 = 0x7B;
// Masks within the PDR1 byte. Sending a 1 writes 0x14 (select and data), then 0x1C with the clock
// raised.
constexpr u8 kSelect = 0x04, kClock = 0x08, kDataIn = 0x10;

// Plays the firmware's part: the helpers build pin writes into bits, bits into commands, and
// commands into whole transfers. Results are read from the data-out pin or straight from the image
// in g_board. A write needs enable() first, and end() drops chip select to finish a command.
class Eeprom : public ::testing::Test {
  protected:
    void SetUp() override {
        stv_blank_memory();
        g_board.path = "-";
        smpc_write(kDdr1, 0xFF); // all outputs
        smpc_write(kDdr2, 0x18); // port 2: DO in on bit 0
        smpc_write(kPdr2, 0x18);
        // Cleared after the port setup, so a dirty flag or countdown seen later comes from the
        // test's own commands.
        g_board.eeprom_dirty = false;
        g_board.countdown = 0;
    }
    void pins(u8 v) { smpc_write(kPdr1, v); }
    // The data pin is set with the clock low and held while the clock rises, since the rising edge
    // takes the bit. The clock stays high on return; the next call's first write lowers it.
    void bit(bool b) {
        u8 d = kSelect | (b ? kDataIn : 0);
        pins(d);
        pins(d | kClock);
    }
    // Highest bit first: bits(2, 2) sends 1, then 0.
    void bits(u32 value, int count) {
        for (int i = count - 1; i >= 0; i--)
            bit(value >> i & 1);
    }
    // Start bit, opcode, address, then (for writes) 16 data bits.
    void command(u32 opcode, u32 address) {
        // Dropping select before raising it starts a new command whatever the pins held before.
        pins(0);
        pins(kSelect);
        bits(1, 1);
        bits(opcode, 2);
        bits(address, 6);
    }
    void end() { pins(0); }
    int data_out() { return smpc_read(kPdr2) & 1; }
    // Words lie high byte first, so word 6 is bytes 12 and 13.
    u16 word(int w) const { return u16(g_board.eeprom.words[2 * w] << 8 | g_board.eeprom.words[2 * w + 1]); }
    void enable() {
        command(0, 0x30);
        end();
    }
};

TEST_F(Eeprom, a_written_word_reads_back_msb_first_after_the_dummy_bit_then_the_next_word) {
    g_board.eeprom.words[12] = 0xAB; // word 6
    g_board.eeprom.words[13] = 0xCD;
    enable();
    command(1, 5);
    bits(0x8421, 16);
    end();
    EXPECT_EQ(word(5), 0x8421);
    EXPECT_TRUE(g_board.eeprom_dirty);
    EXPECT_EQ(g_board.countdown, 2);

    command(2, 5);
    EXPECT_EQ(data_out(), 0); // the dummy bit
    u32 got = 0;
    // Thirty-two clocks under one command run through word 5 and on into word 6 with no new
    // address sent.
    for (int i = 0; i < 32; i++) {
        bit(false);
        got = got << 1 | u32(data_out());
    }
    EXPECT_EQ(got, 0x8421ABCDu);
    end();
    EXPECT_EQ(data_out(), 1); // chip select low: DO idles high
}

TEST_F(Eeprom, leading_zeros_before_the_start_bit_are_ignored) {
    enable();
    pins(kSelect);
    bits(0, 5);
    bits(1, 1);
    bits(1, 2);
    bits(9, 6);
    bits(0x0F0F, 16);
    end();
    EXPECT_EQ(word(9), 0x0F0F);
}

TEST_F(Eeprom, writes_and_erases_without_enable_change_nothing) {
    g_board.eeprom.words[6] = 0x12;
    command(1, 3);
    bits(0x0000, 16);
    end();
    // Opcode 3 erases a single word and takes no data bits.
    command(3, 3);
    end();
    command(0, 0x20); // ERAL
    end();
    EXPECT_EQ(g_board.eeprom.words[6], 0x12);
    EXPECT_FALSE(g_board.eeprom_dirty);
}

TEST_F(Eeprom, erase_all_then_write_all_fill_every_word) {
    // Starting from zeros makes every 0xFF found below the work of the erase.
    std::memset(g_board.eeprom.words, 0, sizeof g_board.eeprom.words);
    enable();
    command(0, 0x20);
    end();
    for (u8 b : g_board.eeprom.words)
        ASSERT_EQ(b, 0xFF);
    EXPECT_TRUE(g_board.eeprom_dirty);
    command(0, 0x10); // WRAL
    bits(0x1234, 16);
    end();
    for (int w = 0; w < 64; w++)
        ASSERT_EQ(word(w), 0x1234) << w;
    command(0, 0x00); // EWDS
    end();
    // Had the erase still been allowed, word 7 would now read 0xFFFF.
    command(3, 7);
    end();
    EXPECT_EQ(word(7), 0x1234);
}

TEST_F(Eeprom, a_clock_held_high_counts_one_edge) {
    enable();
    command(1, 2);
    // command() leaves the clock high after its last address bit, so neither write makes a rising
    // edge. If one counted, the fifteen ones below would complete the word, and the final 0 would
    // not be its last bit.
    pins(kSelect | kDataIn | kClock); // CLK already high: no new edge
    pins(kSelect | kDataIn | kClock);
    bits(0xFFFF, 15);
    EXPECT_EQ(g_board.eeprom.state, 2u);
    bits(0, 1);
    end();
    EXPECT_EQ(word(2), 0xFFFE);
}

TEST_F(Eeprom, a_loaded_state_out_of_range_is_refused) {
    struct Case {
        const char* name;
        u32 state, bits, address;
        bool good;
    };
    const Case cases[] = {
        {"idle", 0, 0, 0, true},
        {"reading the last word", 1, 15, 63, true},
        {"address past the image", 1, 0, 64, false},
        {"bit count past a word", 1, 16, 0, false},
        {"unknown state", 4, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerialEeprom e;
        e.blank();
        e.state = c.state;
        e.bits = c.bits;
        e.address = c.address;
        // Saving accepts the bad values; the range check comes on loading, so a bad state can be
        // made by the same code that saves a good one.
        State out(false);
        e.serialize(out);
        EXPECT_EQ(out.buffer().size(), 148u);
        SerialEeprom back;
        State in(true, out.buffer());
        if (c.good) {
            back.serialize(in);
            EXPECT_EQ(back.address, c.address);
        } else {
            EXPECT_THROW(back.serialize(in), StateError);
        }
    }
}

} // namespace
