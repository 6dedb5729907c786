// The I/O port chip, one byte register on each odd address:
//   00400001 + 2p  port p (p = 0-7): 0 player 1, 1 player 2, 2 system
//                  switches, 3 reads 0, 4-7 read all ones; inputs active low
//   00400011       direction: bit p set makes port p an input
// The SMPC's parallel ports:
//   port 1  bit 2 EEPROM chip select, bit 3 clock, bit 4 data in
//   port 2  bit 0 EEPROM data out (input); bits 3-4 the sound CPU's reset lines
#include "runtime/board/io_ports.h"

#include "runtime/board/board.h"
#include "runtime/core/log.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/devices/scsp.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/sound.h"

namespace {

enum Pad : u16 {
    kRight = 0x8000,
    kLeft = 0x4000,
    kDown = 0x2000,
    kUp = 0x1000,
    kStart = 0x0800,
    kA = 0x0400,
    kC = 0x0200,
    kB = 0x0100,
    kR = 0x0080,
    kX = 0x0040,
    kZ = 0x0010,
    kL = 0x0008,
};

constexpr u64 kNotHeld = ~u64(0);

struct IoPorts {
    u8 direction;
    u8 latch[8];
    u64 since[2]; // VBlank at which autofire went down, kNotHeld while released
};
IoPorts g_io;

// Autofire: A counts as pressed in the first two of every four VBlanks from
// the VBlank at which Z went down.
u16 with_autofire(int player, u16 w) {
    u64& since = g_io.since[player];
    if (!(w & kZ)) {
        since = kNotHeld;
        return w;
    }
    u64 now = sat_vblanks();
    if (since == kNotHeld || now < since) since = now;
    if ((now - since) % 4 < 2) w |= kA;
    return w;
}

u8 player_bits(u16 w) {
    u8 v = 0x08;
    if (!(w & kA)) v |= 0x01;
    if (!(w & kB)) v |= 0x02;
    if (!(w & kC)) v |= 0x04;
    if (!(w & kDown)) v |= 0x10;
    if (!(w & kUp)) v |= 0x20;
    if (!(w & kRight)) v |= 0x40;
    if (!(w & kLeft)) v |= 0x80;
    return v;
}

u8 system_bits(u16 w1, u16 w2) {
    bool test = w1 & kL, service = w1 & kR;
    u8 v = 0xFF;
    if (w1 & kX) v &= u8(~0x01);
    if (w2 & kX) v &= u8(~0x02);
    if (test && !service) v &= u8(~0x04);
    if (service && !test) v &= u8(~0x08);
    if (w1 & kStart) v &= u8(~0x10);
    if (w2 & kStart) v &= u8(~0x20);
    if (test && service) v &= u8(~0x80); // both together: the cabinet's third switch
    return v;
}

u8 read_byte(u32 a, const u16* pads) {
    if (!(a & 1)) return 0xFF;
    u32 index = (a >> 1) & 63;
    if (index == 8) return g_io.direction;
    u32 p = (a >> 1) & 7;
    u8 v;
    switch (p) {
    case 0:
    case 1:
        v = player_bits(with_autofire(int(p), pads[p]));
        break;
    case 2:
        v = system_bits(pads[0], pads[1]);
        break;
    case 3:
        v = 0x00;
        break;
    default:
        v = 0xFF;
        break;
    }
    return g_io.direction >> p & 1 ? v : u8(v & g_io.latch[p]);
}

} // namespace

void stv_reset_io() {
    g_io.direction = 0xFF;
    for (u8& l : g_io.latch)
        l = 0xFF;
    g_io.since[0] = g_io.since[1] = kNotHeld;
}

u32 stv_io_read(u32 address, int size) {
    u16 pads[2] = {0, 0};
    smpc_local_pads(pads, 2);
    u32 v = 0;
    for (int j = 0; j < size; j++)
        v = v << 8 | read_byte(address + u32(j), pads);
    return v;
}

void stv_io_write(u32 address, u32 value, int size) {
    for (int j = 0; j < size; j++) {
        u32 a = address + u32(j);
        if (!(a & 1)) continue;
        u8 b = u8(value >> (8 * (size - 1 - j)));
        u32 index = (a >> 1) & 63;
        if (index < 8)
            g_io.latch[index] = b;
        else if (index == 8)
            g_io.direction = b;
    }
}

void stv_io_state(State& s) {
    s(g_io.latch);
    s(g_io.direction);
    for (u64& since : g_io.since)
        s(since);
}

u8 stv_pins(u32 port, u8 data, u8 direction) {
    u8 pins = u8(data | ~direction); // inputs float high
    if (port == 1) {
        if ((pins ^ g_board.sound_pins) & 0x08) scsp_reset();
        u8 lines = pins & 0x18;
        if (lines != g_board.sound_pins) {
            sat_trace("ST-V sound reset pins %02X (data %02X, direction %02X, caller %08X)", lines, data,
                      direction, g_cpu ? g_cpu->pr : 0);
            sound_power(lines == 0);
        }
        g_board.sound_pins = lines;
        return u8((data & direction) | (~direction & (0x7E | g_board.eeprom.data_out)));
    }
    SerialEeprom& e = g_board.eeprom;
    bool select = pins & 0x04, clock = pins & 0x08, di = pins & 0x10;
    if (!clock) {
        e.clock_level = 0;
        if (!select) e.deselect();
    } else {
        bool previous = e.clock_level;
        e.clock_level = 1;
        if (!select)
            e.deselect();
        else if (!previous && e.clock_bit(di))
            stv_mark_dirty(g_board.eeprom_dirty);
    }
    return u8((data & direction) | (~direction & 0x5C));
}
