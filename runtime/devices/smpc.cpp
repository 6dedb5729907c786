// The SMPC. Byte registers (offset from 0x20100000):
//   01-0D  IREG0-IREG6  input (IREG0 bit 7 continue toggle, bit 6 break)
//   1F     COMREG       command, write only
//   21-5F  OREG0-OREG31 output
//   61     SR           status      63  SF  busy flag
//   75     PDR1         port 1 data (direct TH/TR protocol when IOSEL bit 0)
//   77     PDR2         port 2 data (nothing answers: 0xFF)
//   79/7B  DDR1/DDR2    7D IOSEL    7F EXLE; the rest of 70-7F plain storage
// Pad words are active-high inside the runtime and sent active-low.
#include "runtime/devices/smpc.h"
#include "runtime/devices/smpc_internal.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/log.h"
#include "runtime/core/mmio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/slave.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/video.h"

namespace smpc_internal {

// Gathers pad words, builds the INTBACK status and peripheral reports from them, and holds the
// state both command sets work on. pad_now chooses a pad's source: the replay, the online game, or
// the script joined with the host pads. VBlank stamps hold each source to one reading per VBlank.
// collect_peripheral builds the whole report in g_smpc.data, and send_peripheral copies it to OREG
// in blocks of 32 bytes, moving read_pos along. A new INTBACK must therefore clear data and
// read_pos first.
Smpc g_smpc;
SmpcLinks g_links;

namespace {
u32 bus_read(u32 offset, int) { return smpc_read(offset); }
void bus_write(u32 offset, u32 value, int) { smpc_write(offset, value); }
const MmioRegistration smpc_bus{MmioDevice::Smpc, bus_read, bus_write};
}  // namespace

// Two decimal digits are kept: 59 gives 0x59 and 123 gives 0x23.
u8 bcd(u32 v) { return u8(v / 10 % 10 << 4 | v % 10); }

// Reads the host once per VBlank, so later reads in the same VBlank see the same buttons. While
// the host is not live the old words stay in place.
void sample_host() {
    if (!smpc_host_live()) return;
    u64 now = sat_vblanks();
    if (g_smpc.host_vblank == now) return;
    g_smpc.host_vblank = now;
    if (g_links.latch_inputs) g_links.latch_inputs();
    for (int pad = 0; pad < 12; pad++) {
        u16 v = g_links.host_pad ? g_links.host_pad(pad) : 0;
        // Compared with the last host word, so a held button is recorded once, but recorded
        // together with the script's bits.
        if (v != g_smpc.host[pad]) record_host(now, pad, u16(v | g_smpc_script.word[pad]));
        g_smpc.host[pad] = v;
    }
}

// The two sources are ORed: either can press a button, and neither can release one the other
// holds.
u16 live_word(int pad) { return u16(g_smpc_script.word[pad] | g_smpc.host[pad]); }

bool host_connected(int pad) {
    return smpc_host_live() && g_links.host_pad_connected && g_links.host_pad_connected(pad);
}

// Mode 2 plays the tape and mode 1 records to it. Both leave the result in replay_p1, replay_p2
// and replay_p2_connected.
void replay_pads() {
    u64 now = sat_vblanks();
    if (g_smpc.replay_vblank == now) return;
    g_smpc.replay_vblank = now;
    auto& tape = ostrel_replay::tape;
    if (ostrel_replay::mode == 2) {
        // A loop, because VBlanks may pass without a read: with changes at 10 and 12 and a read at
        // 13, both are consumed and the later one holds.
        while (g_smpc.replay_pos < tape.changes.size() && tape.changes[g_smpc.replay_pos].vblank <= now) {
            const auto& c = tape.changes[g_smpc.replay_pos++];
            g_smpc.replay_p1 = c.pad1;
            g_smpc.replay_p2 = c.pad2;
            g_smpc.replay_p2_connected = c.pad2_connected;
        }
    } else if (ostrel_replay::mode == 1) {
        // The script moves first, since sample_host records its words joined with the host's.
        advance_script();
        sample_host();
        u16 p1 = live_word(0), p2 = live_word(1);
        bool connected = g_smpc_script.scripted[1] || host_connected(1);
        // The tape holds changes, not one entry per VBlank. Plugging or unplugging pad 2 counts as
        // a change too.
        if (p1 != g_smpc.replay_p1 || p2 != g_smpc.replay_p2 || connected != g_smpc.replay_p2_connected)
            tape.changes.push_back({u32(now), p1, p2, connected});
        g_smpc.replay_p1 = p1;
        g_smpc.replay_p2 = p2;
        g_smpc.replay_p2_connected = connected;
    }
}

bool practise_starting() { return g_links.practise_phase && g_links.practise_phase() == 1; }
u16 practise_buttons() { return g_links.practise_buttons ? g_links.practise_buttons() : 0; }

// In a replay, every pad other than 0 gets the second pad's word, as the tape holds just two.
u16 pad_now(int pad) {
    u16 word;
    if (ostrel_replay::mode != 0) {
        replay_pads();
        word = pad == 0 ? g_smpc.replay_p1 : g_smpc.replay_p2;
    } else if (g_links.online_playing && g_links.online_playing()) {
        u64 now = sat_vblanks();
        // All 12 online words are fetched together, so a report never mixes pads from two VBlanks.
        if (g_smpc.online_vblank != now) {
            g_smpc.online_vblank = now;
            for (int i = 0; i < 12; i++) g_smpc.online[i] = g_links.online_pad ? g_links.online_pad(i) : 0;
        }
        word = g_smpc.online[pad];
    } else {
        advance_script();
        sample_host();
        word = live_word(pad);
        if (pad == 0 && practise_starting()) word |= practise_buttons();
    }
    // Turns the word active-low and forces the low three bits to 1: 0x0801 becomes 0xF7FF, and no
    // buttons gives 0xFFFF.
    return u16(~word | 7);
}

void put_pad(std::vector<u8>& out, int pad) {
    u16 w = pad_now(pad);
    out.push_back(0x02);
    out.push_back(u8(w >> 8));
    out.push_back(u8(w));
}

// The order matters: with sync at 0 or above the online link decides alone, and a scripted pad
// does not count as plugged in.
bool port2_connected(int pad) {
    if (ostrel_replay::mode != 0) {
        replay_pads();
        return g_smpc.replay_p2_connected;
    }
    if (g_cfg.sync >= 0) return g_links.online_plugged && g_links.online_plugged(pad);
    if (g_smpc_script.scripted[pad]) return true;
    return host_connected(pad);
}

// Two multitaps make 2 * (1 + 6 * 3) = 38 bytes, more than one block; two single pads make 8.
// read_pos is left to the caller.
void collect_peripheral() {
    std::vector<u8>& d = g_smpc.data;
    d.clear();
    u8 modes = g_smpc.ireg[1];
    // Port mode 3 leaves the port out of the report altogether.
    if ((modes >> 4 & 3) != 3) {
        if (g_cfg.multitap >= 1) {
            d.push_back(0x16);
            for (int p = 0; p < 6; p++) put_pad(d, p);
        } else {
            d.push_back(0xF1);
            put_pad(d, 0);
        }
    }
    if ((modes >> 6 & 3) != 3) {
        if (g_cfg.multitap >= 2) {
            d.push_back(0x16);
            for (int p = 6; p < 12; p++) put_pad(d, p);
        } else {
            // A multitap on port 1 takes pads 0-5, so port 2's single pad is then number 6.
            int p = g_cfg.multitap == 1 ? 6 : 1;
            if (port2_connected(p)) {
                d.push_back(0xF1);
                put_pad(d, p);
            } else {
                d.push_back(0xF0);
            }
        }
    }
}

// Of a 38-byte report the first call sends 32 bytes, and the second sends 6 and clears the other
// 26 registers, so nothing of the earlier block remains.
void send_peripheral(bool first) {
    size_t i = 0;
    while (i < 32 && g_smpc.read_pos < g_smpc.data.size()) g_smpc.oreg[i++] = g_smpc.data[g_smpc.read_pos++];
    for (; i < 32; i++) g_smpc.oreg[i] = 0;
    g_smpc.holds_peripheral = true;
    bool more = g_smpc.read_pos < g_smpc.data.size();
    // With IREG1's upper bits 0, the first of two blocks gives 0xE0 and the last 0x80. The low
    // four bits return the port modes.
    g_smpc.sr = u8(0x80 | (first ? 0x40 : 0) | (more ? 0x20 : 0) | g_smpc.ireg[1] >> 4);
    g_smpc.can_continue = more;
}

void status_report(bool pen) {
    std::tm tm{};
    // A set clock advances with emulated time and is read as UTC, so neither the host's time nor
    // its zone affects the run.
    if (g_cfg.clock >= 0) {
        std::time_t t = std::time_t(g_cfg.clock + i64((sat_now() + g_smpc.clock_fraction) / 1000000000));
        gmtime_r(&t, &tm);
    } else {
        std::time_t t = std::time(nullptr);
        localtime_r(&t, &tm);
    }
    u32 year = u32(tm.tm_year + 1900);
    u8* o = g_smpc.oreg;
    o[0] = 0x80;
    o[1] = u8((year / 1000) << 4 | (year / 100) % 10);
    o[2] = bcd(year % 100);
    // The month is a plain nibble, not BCD: a Wednesday in December gives 0x3C.
    o[3] = u8(tm.tm_wday << 4 | (tm.tm_mon + 1));
    o[4] = bcd(u32(tm.tm_mday));
    o[5] = bcd(u32(tm.tm_hour));
    o[6] = bcd(u32(tm.tm_min));
    o[7] = bcd(u32(tm.tm_sec));
    o[8] = 0;
    o[9] = g_smpc.area;
    o[10] = 0x36;
    o[11] = 0x00;
    for (int i = 0; i < 4; i++) o[12 + i] = g_smpc.smem[i];
    o[31] = 0x10;
    g_smpc.holds_peripheral = false;
    // Bit 5 announces pad data still to come. It is collected when the program asks to continue.
    g_smpc.sr = u8(0x40 | (pen ? 0x20 : 0) | g_smpc.ireg[1] >> 4);
    g_smpc.can_continue = pen;
}

// The break bit wins: with bit 6 set nothing is sent, even if bit 7 toggled too.
void continue_transfer(u8 old, u8 v) {
    if (!(v & 0x40) && g_smpc.can_continue && ((old ^ v) & 0x80)) {
        // Empty data means that just the status block has gone out, so the pads are read now and
        // this is the report's first block.
        bool first = g_smpc.data.empty();
        if (first) collect_peripheral();
        send_peripheral(first);
        g_smpc.pending = true;
    } else if ((v & 0x40) && g_smpc.can_continue) {
        g_smpc.can_continue = false;
        g_smpc.sr &= u8(~0x20);
    }
}

}  // namespace smpc_internal

using namespace smpc_internal;

// OREG31 and SF are not touched for a handled code; the caller completes them.
bool smpc_internal::plain_command(u8 code, void (*sound_power)(bool on)) {
    switch (code) {
    case 0x00:
        sat_trace("SMPC MSHON");
        return true;
    case 0x02:
        slave_on();
        return true;
    case 0x03:
        slave_off();
        return true;
    case 0x06:
        sat_trace("SMPC SNDON");
        if (sound_power) sound_power(true);
        return true;
    case 0x07:
        sat_trace("SMPC SNDOFF");
        if (sound_power) sound_power(false);
        return true;
    case 0x08:
        sat_trace("SMPC CDON");
        return true;
    case 0x09:
        sat_trace("SMPC CDOFF");
        return true;
    case 0x0A:
        sat_trace("SMPC NETLINK%s", "ON");
        return true;
    case 0x0B:
        sat_trace("SMPC NETLINK%s", "OFF");
        return true;
    case 0x0E:
        sat_trace("SMPC CKCHG%s", "352");
        onchip_set_clock(true);
        return true;
    case 0x0F:
        sat_trace("SMPC CKCHG%s", "320");
        onchip_set_clock(false);
        return true;
    case 0x17:
        // status_report gives these four bytes back in OREG12-15.
        for (int i = 0; i < 4; i++)
            g_smpc.smem[i] = g_smpc.ireg[i];
        return true;
    case 0x18:
        sat_trace("SMPC NMIREQ");
        return true;
    default:
        return false;
    }
}

// Replaces the whole set: a link left null in the new one is gone.
void smpc_set_links(const SmpcLinks& links) { g_links = links; }
const SmpcLinks& smpc_links() { return g_links; }

// With scripted input the host takes over from VBlank g_cfg.resume on; a resume of 0 means it
// never does.
bool smpc_host_live() {
    return g_cfg.input.empty() || (g_cfg.resume && sat_vblanks() >= g_cfg.resume);
}
u16 smpc_host_word(int pad) { return g_smpc.host[pad]; }




// An unknown letter keeps the current area, yet the two deadlines are still cleared.
void smpc_set_area(char area) {
    switch (area) {
    case 'J': g_smpc.area = 1; break;
    case 'T': g_smpc.area = 2; break;
    case 'U': g_smpc.area = 4; break;
    case 'B': g_smpc.area = 5; break;
    case 'K': g_smpc.area = 6; break;
    case 'A': g_smpc.area = 10; break;
    case 'E': g_smpc.area = 12; break;
    case 'L': g_smpc.area = 13; break;
    default: break;
    }
    g_smpc.command_end = 0;
    g_smpc.busy_until = 0;
}

// Takes a decimal fraction of a second: ".25" gives 250000000 ns. Null or empty text resets it to
// 0, and rejected text leaves the old value.
bool smpc_set_clock_fraction(const char* text) {
    if (!text || !*text) {
        g_smpc.clock_fraction = 0;
        return true;
    }
    if (text[0] != '.' || !text[1]) return false;
    u32 ns = 0, weight = 100000000;
    int k = 0;
    for (const char* p = text + 1; *p; p++, k++) {
        // Nine digits reach single nanoseconds; a tenth would have weight 0.
        if (k >= 9 || *p < '0' || *p > '9') return false;
        ns += u32(*p - '0') * weight;
        weight /= 10;
    }
    g_smpc.clock_fraction = ns;
    return true;
}


// The fresh word is active-low, as pad_now gives it. The range check protects the 12-entry arrays
// behind it.
u16 ostrel_combat_pad(u32 pad, u16 latched) {
    if (g_links.low_lag_combat && g_links.low_lag_combat() && pad < 12) return pad_now(int(pad));
    return latched;
}

// One function saves and loads, so the order of the calls is the layout of the state.
void smpc_state(State& s) {
    Smpc& m = g_smpc;
    s(m.ireg);
    s(m.oreg);
    s(m.sr);
    s(m.sf);
    s(m.port);
    s(m.smem);
    s(m.pending);
    s(m.can_continue);
    s(m.area);
    u16 words[12];
    for (int i = 0; i < 12; i++) words[i] = live_word(i);
    s(words);
    bool scripted[12];
    for (int i = 0; i < 12; i++) scripted[i] = g_smpc_script.scripted[i];
    s(scripted);
    s.vec(m.data);
    s(m.read_pos);
    s(m.holds_peripheral);
    if (!s.loading()) {
        s(m.busy_until);
        s(m.command_end);
        // Written last and only when not 0, so loading must accept a state that ends before it.
        if (m.clock_fraction) s(m.clock_fraction);
        return;
    }
    m.busy_until = m.command_end = 0;
    if (!s.at_end()) {
        s(m.busy_until);
        s(m.command_end);
    }
    m.clock_fraction = 0;
    if (!s.at_end()) s(m.clock_fraction);
    // Makes the next sample_host read the host again, even within the same VBlank.
    m.host_vblank = kNever;
    bool live = smpc_host_live();
    for (int i = 0; i < 12; i++) {
        g_smpc_script.scripted[i] = g_smpc_script.scripted[i] || scripted[i];
        // The saved words are script and host joined. They go to whichever source is in charge
        // now, so held buttons stay held.
        if (live)
            m.host[i] = words[i];
        else
            g_smpc_script.word[i] = words[i];
    }
    smpc_script_rewind();
}
