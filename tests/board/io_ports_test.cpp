// The I/O port chip's readings from the pads, and the SMPC's port 2 wiring.
#include <gtest/gtest.h>

#include "runtime/board/board.h"
#include "runtime/board/io_ports.h"
#include <cstring>
#include <string>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/smpc_script.h"

namespace {

// Checks how pad masks become the bytes of the board's I/O ports. The fixture links g_pads in as
// the host's pads, so a test sets a mask there and reads the result through port(), which goes by
// way of stv_io_read. Other tests also change the port latches or let VBlanks pass between reads.
// The last one writes the SMPC's port 2 and follows g_board.sound_pins and the trace log.
u16 g_pads[2];

// Polls the master until the count moves, so it relies on the fixture having set up g_master and
// g_cpu.
void next_vblank() {
    u64 v = sat_vblanks();
    while (sat_vblanks() == v)
        sh2_poll(g_master);
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Resumes one character after each hit, so overlapping matches count: "aa" is found twice in
    // "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

class IoPorts : public ::testing::Test {
  protected:
    void SetUp() override {
        g_cfg = SaturnConfig{};
        std::memset(&g_master, 0, sizeof g_master);
        g_cpu = &g_master;
        SmpcLinks links;
        links.host_pad = [](int pad) -> u16 { return pad < 2 ? g_pads[pad] : 0; };
        smpc_set_links(links);
        g_pads[0] = g_pads[1] = 0;
        stv_reset_io();
        scu_set_mask(0xBFFF); // no interrupt left to take from a test before
        scu_write(0xA4, 0, 4);
    }
    void TearDown() override { smpc_set_links(SmpcLinks{}); }
    // Ports sit on odd addresses: port 2 is read at 0x00400005.
    static u8 port(int p) { return u8(stv_io_read(0x00400001 + 2 * u32(p), 1)); }
};

TEST_F(IoPorts, buttons_read_active_low_in_their_bits) {
    struct Case {
        const char* name;
        u16 p1, p2;
        int port;
        u8 expect;
    };
    // A pressed button clears its bit: bomb and switch clear bits 1 and 2, so 0xFF becomes 0xF9.
    // Test and service together are a case of their own: bits 2 and 3 stay high and bit 7 drops,
    // giving 0x7F.
    const Case cases[] = {
        {"nothing pressed", 0, 0, 0, 0xFF},
        {"fire", 0x0400, 0, 0, 0xFE},
        {"bomb and switch", 0x0300, 0, 0, 0xF9},
        {"the stick", 0xF000, 0, 0, 0x0F},
        {"player 2 down", 0, 0x2000, 1, 0xEF},
        {"coins", 0x0040, 0x0040, 2, 0xFC},
        {"test alone", 0x0008, 0, 2, 0xFB},
        {"service alone", 0x0080, 0, 2, 0xF7},
        {"test and service together", 0x0088, 0, 2, 0x7F},
        {"both starts", 0x0800, 0x0800, 2, 0xCF},
        {"port 3", 0xFFFF, 0xFFFF, 3, 0x00},
        {"port 5", 0xFFFF, 0xFFFF, 5, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_pads[0] = c.p1;
        g_pads[1] = c.p2;
        EXPECT_EQ(port(c.port), c.expect);
    }
}

TEST_F(IoPorts, outputs_read_through_their_latch_and_even_bytes_read_ones) {
    g_pads[0] = 0x0400;
    stv_io_write(0x00400011, 0x00, 1); // every port an output
    stv_io_write(0x00400001, 0xF0, 1);
    EXPECT_EQ(port(0), 0xF0 & 0xFE);
    EXPECT_EQ(stv_io_read(0x00400011, 1), 0x00u);
    // The even byte gives 0xFF and port 0 gives 0xF0, so the word is 0xFFF0.
    EXPECT_EQ(stv_io_read(0x00400000, 2), 0xFFF0u & 0xFFFE);
    stv_io_write(0x00400000, 0x12, 1); // even: ignored
    EXPECT_EQ(stv_io_read(0x00400000, 1), 0xFFu);
}

TEST_F(IoPorts, autofire_fires_two_vblanks_in_four_from_the_first_read) {
    g_pads[0] = 0x0010; // Z alone
    std::string seen;
    for (int i = 0; i < 6; i++) {
        seen += port(0) & 1 ? '1' : '0';
        next_vblank();
    }
    EXPECT_EQ(seen, "001100");
    g_pads[0] = 0;
    EXPECT_EQ(port(0) & 1, 1);
    // Six VBlanks after the first press the old cycle would be in its released half and read 1;
    // reading 0 shows that the cycle began anew.
    g_pads[0] = 0x0010; // pressed again: a new first VBlank
    EXPECT_EQ(port(0) & 1, 0);
}

TEST_F(IoPorts, port_2_drives_the_sound_reset_lines_once_per_change) {
    g_board.sound_pins = 0x18;
    smpc_write(0x77, 0x18);
    // Makes only bits 3 and 4 outputs, which is why writing 0xFF below brings the pins to 0x18.
    smpc_write(0x7B, 0x18);
    g_trace = true;
    testing::internal::CaptureStderr();
    smpc_write(0x77, 0x00);
    EXPECT_EQ(g_board.sound_pins, 0x00);
    smpc_write(0x77, 0x00);
    smpc_write(0x77, 0xFF);
    smpc_write(0x77, 0xFF);
    std::string log = testing::internal::GetCapturedStderr();
    g_trace = false;
    EXPECT_EQ(g_board.sound_pins, 0x18);
    // Four writes but two changes, 0x18 to 0 and back; the repeated values must log nothing.
    EXPECT_EQ(count(log, "ST-V sound reset pins"), 2u) << log;
    EXPECT_EQ(smpc_read(0x77) & 0x80, 0); // bit 7 of an input reads 0
}

} // namespace
