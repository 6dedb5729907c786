// The Saturn's SMPC commands and registers (the arcade board has its own).
#include <algorithm>

#include "runtime/core/config.h"
#include "runtime/core/data_stop.h"
#include "runtime/core/log.h"
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/slave.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc_internal.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/video.h"

using namespace smpc_internal;

namespace {

// Carries out the Saturn's register reads, writes and commands on the shared g_smpc. A COMREG
// write goes to command, which tries plain_command first and then the Saturn's own codes. Results
// are put in OREG at once, while busy_until, command_end and pending hold back what the program
// sees of their completion. smpc_tick has to keep running after that, as it raises the interrupt
// and ends the timed commands.
bool accurate() {
    return g_cfg.accurate_drive;
}

// If status and pads are both asked for, the status goes first and the pads wait for
// continue_transfer, which knows this by the empty data.
void intback() {
    bool status = g_smpc.ireg[0] & 1;
    bool pen = g_smpc.ireg[1] & 8;
    bool ope = g_smpc.ireg[1] & 2;
    g_smpc.data.clear();
    g_smpc.read_pos = 0;
    if (accurate()) {
        u64 t = master_bus_time();
        if (pen)
            g_smpc.busy_until = saturn_scan_end(t, !ope);
        else
            g_smpc.busy_until = t + (status ? 261000 : 23000);
    } else if (pen) {
        // Times are in ns. With f = 16700000 and now = 40000000, the field began at 33400000 and
        // 224 lines put VBlank at 47623552.
        u64 f = video_frame_ns(), now = sat_now();
        u64 field = now / f * f;
        u64 lines = ((g_vdp2_regs[1] >> 4) & 3) == 1 ? 240 : 224;
        u64 vblank_in = field + lines * (f / 263);
        if (ope) {
            g_smpc.busy_until = (now < vblank_in ? now : field + f) + 357500;
        } else {
            // The pad scan is set 1250000 ns before VBlank. If that moment has passed, as at now =
            // 47000000 in a field like this, the next field's is used.
            u64 x = vblank_in - 1250000;
            g_smpc.busy_until = x > now ? x : x + f;
        }
    }
    if (status) {
        status_report(pen);
    } else if (pen) {
        collect_peripheral();
        send_peripheral(true);
    }
    g_smpc.pending = true;
    g_smpc.sf = 0;
    // A peripheral block may reach OREG31 with pad data, which must not be overwritten.
    if (!g_smpc.holds_peripheral) g_smpc.oreg[31] = 0x10;
}

void command(u8 code) {
    // Queued behind earlier work: busy until 100000 with the bus at 90000 gives 123000.
    if (accurate() && (code == 0x02 || code == 0x03))
        g_smpc.busy_until = std::max(g_smpc.busy_until, master_bus_time()) + 23000;
    if (!plain_command(code, g_links.sound_power)) {
        switch (code) {
        case 0x0D:
            sat_stop("SMPC SYSRES: the program reset the system");
        case 0x10:
            intback();
            return;
        case 0x16:
            sat_trace("SMPC SETTIME");
            break;
        // These two keep SF at 1 until smpc_tick passes command_end, counted from the end of any
        // earlier busy time.
        case 0x19:
        case 0x1A: {
            u64 t = accurate() ? master_bus_time() : sat_now();
            g_smpc.oreg[31] = code;
            g_smpc.sf = 1;
            g_smpc.command_end = std::max(t, g_smpc.busy_until) + 23000;
            return;
        }
        default:
            sat_data_fatal(nullptr, "SMPC command %02X", code);
        }
    }
    // Other commands finish at once and leave their own code in OREG31.
    g_smpc.oreg[31] = code;
    g_smpc.sf = 0;
}

} // namespace

u8 smpc_read(u32 offset) {
    if (offset >= 0x01 && offset <= 0x0D && (offset & 1)) return g_smpc.ireg[(offset - 1) / 2];
    if (offset >= 0x21 && offset <= 0x5F && (offset & 1)) return g_smpc.oreg[(offset - 0x21) / 2];
    if (offset == 0x61) return g_smpc.sr;
    // With accurate_drive, SF reads 1 until busy_until even though the stored flag is already 0.
    if (offset == 0x63) {
        if (g_smpc.sf) return 1;
        return accurate() && master_bus_time() < g_smpc.busy_until ? 1 : 0;
    }
    if (offset == 0x75) {
        if (!(g_smpc.port[13] & 1)) return 0xFF;
        u8 d = g_smpc.port[9], p = g_smpc.port[5];
        // Output lines read back what was written, while TH and TR read high as inputs. DDR1 0x60
        // and PDR1 0x40 select bits 8-11, and with no button pressed the result is 0xDF.
        u8 b = u8((p & d & 0x7F) | (~d & 0x60));
        u16 w = pad_now(0);
        u8 nibble;
        switch (b >> 5 & 3) { // TH bit 6, TR bit 5
        case 0:
            nibble = u8(w >> 4 & 15);
            break;
        case 1:
            nibble = u8(w >> 12 & 15);
            break;
        case 2:
            nibble = u8(w >> 8 & 15);
            break;
        default:
            nibble = u8((w & 0x08) | 0x04);
            break;
        }
        return u8(nibble | 0x90 | (b & 0x60));
    }
    if (offset == 0x77) return 0xFF;
    if (offset >= 0x70 && offset <= 0x7F) return g_smpc.port[offset & 0x0F];
    return 0;
}

void smpc_write(u32 offset, u32 value) {
    u8 v = u8(value);
    if (offset >= 0x01 && offset <= 0x0D && (offset & 1)) {
        // Taken before the store, since continue_transfer needs both values to see bit 7 toggle.
        u8 old = g_smpc.ireg[0];
        g_smpc.ireg[(offset - 1) / 2] = v;
        if (offset == 0x01) continue_transfer(old, v);
        return;
    }
    if (offset == 0x63) {
        // With accurate_drive any write sets the flag, whatever its value.
        g_smpc.sf = accurate() ? 1 : v;
        return;
    }
    if (offset >= 0x70 && offset <= 0x7F) {
        g_smpc.port[offset & 0x0F] = v;
        return;
    }
    if (offset == 0x1F) command(v);
}

void smpc_tick() {
    // A command_end of 0 means no timed command is running.
    if (g_smpc.command_end && sat_now() >= g_smpc.command_end) {
        g_smpc.sf = 0;
        g_smpc.command_end = 0;
    }
    if (g_smpc.pending) {
        g_smpc.pending = false;
        scu_raise(7);
    }
}

// Gives active-high words, unlike pad_now, and leaves g_smpc.host alone. In a replay, pads from 2
// on get 0; otherwise entries from 12 on are not written.
void smpc_local_pads(u16* values, int count) {
    if (ostrel_replay::mode != 0) {
        replay_pads();
        for (int i = 0; i < count; i++)
            values[i] = i == 0 ? g_smpc.replay_p1 : i == 1 ? g_smpc.replay_p2 : 0;
        return;
    }
    bool live = smpc_host_live();
    if (live && g_links.latch_inputs) g_links.latch_inputs();
    advance_script();
    for (int i = 0; i < count && i < 12; i++)
        values[i] = u16(g_smpc_script.word[i] | (live && g_links.host_pad ? g_links.host_pad(i) : 0));
    if (count > 0 && practise_starting()) values[0] |= practise_buttons();
}
