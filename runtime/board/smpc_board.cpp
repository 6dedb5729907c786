// The SMPC on the board: its parallel ports drive the serial EEPROM and the
// sound CPU's reset lines instead of pads, SYSRES restarts the board, and
// SETTIME sets the cabinet clock.
//   75 PDR1  port 1: EEPROM chip select, clock, data in   79 DDR1
//   77 PDR2  port 2: bit 0 EEPROM data out, bits 3-4 sound reset   7B DDR2
#include <algorithm>

#include "runtime/board/board.h"
#include "runtime/board/io_ports.h"
#include "runtime/board/machine_board.h"
#include "runtime/core/data_stop.h"
#include "runtime/core/log.h"
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/slave.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc_internal.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/devices/sound.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/video.h"

using namespace smpc_internal;

namespace {

constexpr u32 kPdr1 = 0x75, kPdr2 = 0x77, kDdr1 = 0x79, kDdr2 = 0x7B;
constexpr u32 kVdp2Status = 0x25F80004;

u64 g_reset_vblank; // the VBlank at which a SYSRES takes effect, 0 none

// The low four bits of the offset pick the entry: 75 is port[5].
u8 port_reg(u32 offset) {
    return g_smpc.port[offset & 0x0F];
}

// Bit 0 of IREG0 asks for the status, bit 3 of IREG1 for the peripherals. When both are asked,
// only the status is filled in here and no pad data is collected yet. The interrupt is left to
// smpc_tick() through pending.
void intback() {
    u64 t = master_bus_time();
    bool status = g_smpc.ireg[0] & 1;
    bool pen = g_smpc.ireg[1] & 8;
    g_smpc.data.clear();
    g_smpc.read_pos = 0;
    if (pen) {
        g_smpc.busy_until = saturn_scan_end(t, !(g_smpc.ireg[1] & 2));
        if (!status) {
            collect_peripheral();
            send_peripheral(true);
        }
    } else {
        g_smpc.busy_until = t + (status ? 261000 : 23000);
    }
    if (status) {
        status_report(pen);
        // Must follow status_report(), so that the cabinet clock's bytes from OREG1 on are the
        // ones that remain.
        stv_clock_read(g_smpc.oreg + 1);
    }
    g_smpc.pending = true;
}

void command(u8 code) {
    if (!plain_command(code, sound_power)) {
        switch (code) {
        case 0x0D:
            // Returns without clearing SF or touching OREG31, so the busy flag, if the program set
            // it, reads 1 until clear_for_reset(). Asked for at VBlank count 41, the reset is due
            // from 42.
            g_reset_vblank = sat_vblanks() + 1;
            return;
        case 0x10:
            intback();
            break;
        case 0x16:
            stv_clock_set(g_smpc.ireg);
            break;
        // Accepted without any effect but the acknowledgement below.
        case 0x19:
        case 0x1A:
            break;
        default:
            sat_data_fatal(nullptr, "SMPC command %02X", code);
        }
    }
    // An INTBACK with more to send leaves OREG31 alone; every other command that gets this far
    // echoes its code there.
    if (!(code == 0x10 && g_smpc.can_continue)) g_smpc.oreg[31] = code;
    g_smpc.sf = 0;
    // The time is added to whatever is still running: with busy_until at 50000 and the clock at
    // 40000, the SMPC stays busy until 73000.
    if (code == 0x02 || code == 0x03)
        g_smpc.busy_until = std::max(g_smpc.busy_until, master_bus_time()) + 23000;
}

// Leaves the SYSRES code in OREG31 and zeroes the other output registers. Clearing g_reset_vblank
// keeps smpc_tick() from resetting again at its next call, and clearing pending drops an interrupt
// not yet raised.
void clear_for_reset() {
    std::fill(std::begin(g_smpc.ireg), std::end(g_smpc.ireg), 0);
    std::fill(g_smpc.oreg, g_smpc.oreg + 31, 0);
    std::fill(std::begin(g_smpc.port), std::end(g_smpc.port), 0);
    g_smpc.oreg[31] = 0x0D;
    g_smpc.busy_until = g_smpc.command_end = 0;
    g_reset_vblank = 0;
    g_smpc.sr = g_smpc.sf = 0;
    g_smpc.pending = g_smpc.can_continue = false;
    g_smpc.holds_peripheral = false;
}

} // namespace

// Registers sit at odd offsets, so 21 is OREG0 and 5F is OREG31. Offsets not handled here read 0.
u8 smpc_read(u32 offset) {
    if (offset >= 0x01 && offset <= 0x0D && (offset & 1)) return g_smpc.ireg[(offset - 1) / 2];
    if (offset >= 0x21 && offset <= 0x5F && (offset & 1)) return g_smpc.oreg[(offset - 0x21) / 2];
    if (offset == 0x61) return g_smpc.sr;
    // Still 1 after command() has cleared SF, until the command's time has passed.
    if (offset == 0x63) return g_smpc.sf || master_bus_time() < g_smpc.busy_until ? 1 : 0;
    if (offset == kPdr1) return stv_pins(0, port_reg(kPdr1), port_reg(kDdr1));
    if (offset == kPdr2) return stv_pins(1, port_reg(kPdr2), port_reg(kDdr2));
    if (offset >= 0x70 && offset <= 0x7F) return port_reg(offset);
    return 0;
}

void smpc_write(u32 offset, u32 value) {
    u8 v = u8(value);
    if (offset >= 0x01 && offset <= 0x0D && (offset & 1)) {
        // continue_transfer() gets both the old and the new IREG0, so the old one is kept before
        // the store.
        u8 old = g_smpc.ireg[0];
        g_smpc.ireg[(offset - 1) / 2] = v;
        if (offset == 0x01) continue_transfer(old, v);
        return;
    }
    if (offset == 0x63) {
        g_smpc.sf = 1;
        return;
    }
    if (offset >= 0x70 && offset <= 0x7F) {
        g_smpc.port[offset & 0x0F] = v;
        // A change of direction alters the pins as much as a change of data, so either write
        // passes both registers on.
        if (offset == kPdr1 || offset == kDdr1) stv_pins(0, port_reg(kPdr1), port_reg(kDdr1));
        if (offset == kPdr2 || offset == kDdr2) stv_pins(1, port_reg(kPdr2), port_reg(kDdr2));
        return;
    }
    if (offset == 0x1F) command(v);
}

void smpc_tick() {
    if (g_reset_vblank && sat_vblanks() >= g_reset_vblank) {
        // The reset waits for the raster to leave the blanking it was asked in.
        if (!(video_read(kVdp2Status & 0x07FFFFFF, 2) & 0x08)) {
            clear_for_reset();
            stv_system_reset();
        }
    }
    if (g_smpc.pending) {
        // Cleared first, so that each request raises one interrupt.
        g_smpc.pending = false;
        scu_raise(7);
    }
}

// Handed out by reference, so the caller can also set or cancel the waiting reset.
u64& smpc_reset_vblank() {
    return g_reset_vblank;
}

// A replay fills the first two pads and zeroes the rest, without advancing the script or reading
// the host. Otherwise low-lag combat samples the host now, while the normal path latches the
// inputs before it reads them and merges them with the script's buttons. At most 12 values are
// written.
void smpc_local_pads(u16* values, int count) {
    count = std::min(count, 12);
    if (ostrel_replay::mode != 0) {
        replay_pads();
        for (int i = 0; i < count; i++)
            values[i] = i == 0 ? g_smpc.replay_p1 : i == 1 ? g_smpc.replay_p2 : 0;
        return;
    }
    advance_script();
    bool live = smpc_host_live();
    const SmpcLinks& links = smpc_links();
    if (links.low_lag_combat && links.low_lag_combat()) {
        sample_host();
        for (int i = 0; i < count; i++)
            values[i] = live_word(i);
    } else {
        if (live && links.latch_inputs) links.latch_inputs();
        for (int i = 0; i < count; i++)
            values[i] = u16(g_smpc_script.word[i] | (live && links.host_pad ? links.host_pad(i) : 0));
    }
    if (count > 0 && practise_starting()) values[0] |= practise_buttons();
}
