// SCU register page (offsets from 0x05FE0000):
//   00/20/40  D0R-D2R    DMA read address (27 bits)
//   04/24/44  D0W-D2W    DMA write address (27 bits); indirect mode: table address
//   08/28/48  D0C-D2C    DMA byte count (20 bits level 0, 12 bits levels 1-2; 0 = the maximum)
//   0C/2C/4C  D0AD-D2AD  bit 8 read add 4; bits 0-2 write add 1 << n (0: none)
//   10/30/50  D0EN-D2EN  bit 8 enable, bit 0 start (with start factor 7)
//   14/34/54  D0MD-D2MD  bit 24 indirect, bit 16 read-address update, bit 8 write-address update,
//                        bits 0-2 start factor (0 VBlank-in, 1 VBlank-out, 6 sprite end, 7 register)
//   60        DSTP       bit 0 stops the paced transfers
//   7C        DSTA       DMA status (computed)
//   80-8C     DSP ports  program control, program RAM, data address, data RAM
//   90        T0C        timer 0 compare line
//   94        T1S        timer 1 set data (stored)
//   98        T1MD       bit 0 timers on, bit 8 timer 1 only on the timer-0 line
//   A0        IMS        interrupt mask
//   A4        IST        interrupt status; written 0 bits clear
//   A8        AIACK      bit 0 acknowledges the A-bus lines
//   C8        VER        reads 4
// Every other offset is storage.
#include "runtime/core/scu.h"

#include <array>
#include <bit>

#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/progress.h"
#include "runtime/core/scu_dsp.h"
#include "runtime/core/sh2.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_flags.h"

u32 g_ims = 0xBFFF;
u32 g_ist;
bool g_scu_paced_maybe;
u32 g_scu_paced_bits[3] = {0, 1, 3};

namespace {
struct ScuDma {
    u32 read, write, count, add, enable, mode;
};
struct ScuPaced {
    u32 source, destination, bytes, add, mode;  // bytes 0: not running
    u32 read_add;                               // the board's paced transfers step their source
};
struct Scu {
    u32 t0c, t1s, t1md;
    u32 regs[64];
    ScuDma dma[3];
    ScuPaced paced[3];
    u64 cd_clock;  // emulated ns up to which the paced transfers have moved data
    u32 dma_status;
    u8 restart[3];
    u32 hold_words;  // 0-30
    u32 hold_ns;     // 0-399
    u32 line_state;  // external lines asserted now (bits 16-31)
    u32 line_latch;  // lines raised and not yet acknowledged
    bool paced_busy; // a paced copy is under way: its own bus accesses request nothing
};
Scu scu;
ScuBoardRules g_rules;

void set_paced_maybe(bool maybe) {
    g_scu_paced_maybe = maybe;
    for (u32 s = 0; s < 3; s++)
        g_scu_paced_bits[s] = maybe ? ~0u : (1u << s) - 1;
    mmio_graphics_bus_changed();
    if (g_rules.paced_changed) g_rules.paced_changed();
}

constexpr u32 kLevel[16] = {15, 14, 13, 12, 11, 10, 9, 8, 8, 6, 6, 5, 3, 2, 0, 0};
constexpr u32 kExternalLevel[16] = {7, 7, 7, 7, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr u32 kAddressMask = 0x07FFFFFF;
constexpr u32 kStatusBit[3] = {0x10, 0x100, 0x1000};
constexpr u32 kCdPort0 = 0x05818000;
constexpr u32 kCdPort1 = 0x05898000;
constexpr u32 kModeHalfword = 0x0608FFB8;

u32 default_size(int level) { return level == 0 ? 0x100000 : 0x1000; }
u32 size_mask(int level) { return level == 0 ? 0xFFFFF : 0xFFF; }
int end_source(int level) { return 11 - level; }
bool paced_running() { return scu.paced[0].bytes | scu.paced[1].bytes | scu.paced[2].bytes; }

// --- bus access of the copies --------------------------------------------------

u32 rd(u32 a, int size) {
    a &= kAddressMask;
    switch (size) {
        case 1: return rt::ld8(a);
        case 2: return rt::ld16(a);
        default: return rt::ld32(a);
    }
}
void wr(u32 a, u32 v, int size) {
    a &= kAddressMask;
    switch (size) {
        case 1: st8(a, v); break;
        case 2: st16(a, v); break;
        default: st32(a, v); break;
    }
}
bool b_bus(u32 a) {
    u32 m = a & 0x07FE0000;
    return m >= 0x05A00000 && m < 0x05FE0000;
}

void copy(u32& source, u32& destination, u32 bytes, u32 source_add, u32 destination_add) {
    while (bytes) {
        if (bytes >= 4) {
            u32 v = rd(source, 4);
            // Sound, VDP1 and VDP2 sit on a 16-bit bus: a word arrives as two halfwords.
            if (b_bus(destination)) {
                wr(destination, v >> 16, 2);
                destination += destination_add;
                wr(destination, v & 0xFFFF, 2);
            } else {
                wr(destination, v, 4);
            }
            bytes -= 4;
        } else if (bytes >= 2) {
            u32 v = rd(source, 2);
            wr(destination, v >> 8, 1);
            wr(destination + 1, v & 0xFF, 1);
            if (bytes == 3) wr(destination + 2, rd(source_add ? source + 2 : source, 1), 1);
            bytes = 0;
        } else {
            wr(destination, rd(source, 1), 1);
            bytes = 0;
        }
        destination += destination_add;
        source += source_add;
    }
}

// --- DMA -----------------------------------------------------------------------

void dma_start(int level, u64 now);

// One level's paced transfer has moved its last byte.
void paced_finish(int level) {
    ScuPaced& p = scu.paced[level];
    if (p.read_add && (p.mode & 0x10000)) scu.dma[level].read = p.source & kAddressMask;
    if (p.mode & 0x100) scu.dma[level].write = p.destination & kAddressMask;
    scu.dma_status &= ~kStatusBit[level];
    scu_raise(end_source(level));
    if (scu.restart[level]) {
        scu.restart[level] = 0;
        dma_start(level, scu.cd_clock);
    }
}

// The board serves the highest level first; the Saturn the lowest.
int next_paced() {
    if (g_rules.board)
        return scu.paced[2].bytes ? 2 : scu.paced[1].bytes ? 1 : 0;
    return scu.paced[0].bytes ? 0 : scu.paced[1].bytes ? 1 : 2;
}

void cd_dma_tick_until(u64 now) {
    if (!paced_running()) return;
    if (now < scu.cd_clock) return;
    u64 elapsed = onchip_phi_clocks(now - scu.cd_clock);
    if (elapsed < 16) return;
    u64 budget = elapsed / 16;  // one 32-bit word per 16 phi clocks
    while (budget && paced_running()) {
        int level = next_paced();
        ScuPaced& p = scu.paced[level];
        u64 left = (u64(p.bytes) + 3) / 4;
        u32 n = u32(budget < left ? budget : left);
        u32 bytes = u64(n) * 4 < p.bytes ? n * 4 : p.bytes;
        u32 source = p.source;
        scu.paced_busy = true;
        copy(source, p.destination, bytes, p.read_add, p.add);
        scu.paced_busy = false;
        if (p.read_add) p.source = source;
        p.bytes -= bytes;
        scu.cd_clock += onchip_phi_ns(16 * u64(n));
        if (!p.bytes) paced_finish(level);
        budget -= n;
    }
}

// The Saturn brings paced transfers up to the current time, the board up to the master's bus time.
void cd_dma_tick() {
    cd_dma_tick_until(g_rules.board ? master_bus_time() : sat_now());
}

void hold_bus(u32 size) {
    u32 words = (size + 3) / 4;
    u32 t = words + scu.hold_words;
    scu.hold_words = t % 31;
    u64 hold = 2 * u64(words) + 4 * u64(t / 31);
    if (g_rules.hold_bus)
        g_rules.hold_bus(onchip_phi_ns(hold));
    else
        saturn_hold_dma_bus(onchip_phi_ns(hold), scu.hold_ns);
}

void pace(int level, u32 source, u32 destination, u32 size, u32 read_add, u32 write_add, u64 now) {
    if (!paced_running()) scu.cd_clock = now;
    scu.paced[level] = {source, destination, size, write_add, scu.dma[level].mode, read_add};
    set_paced_maybe(true);
    scu.dma_status |= kStatusBit[level];
}

bool in(u32 a, u32 first, u32 last) {
    return a >= first && a <= last;
}

// The board's direct-mode starts that do not copy at once: true when the
// transfer was left to run over time.
bool board_start(int level, u32 source, u32 destination, u32 size, u32 source_add, u32 destination_add, u64 now) {
    const ScuDma& d = scu.dma[level];
    // As on the Saturn, only the master's DMA holds its bus: a slice run from
    // the slave's context would meet the master's stops there.
    bool master = g_cpu == &g_master;
    bool combat = ostrel_timing::combat_active && master;
    bool cartridge = in(source, 0x02000000, 0x04FFFFFF);
    bool vdp1 = in(destination, 0x05C00000, 0x05C7FFFF);
    bool vdp2 = in(destination, 0x05E00000, 0x05FBFFFF);
    if (cartridge && (d.mode & 7) == 7 && (vdp2 || (vdp1 && combat))) {
        pace(level, source, destination, size, source_add, destination_add, master_bus_time());
        return true;
    }
    if (master && in(source, 0x06000000, 0x06FFFFFF) &&
        ((vdp1 && combat) || ((vdp1 || vdp2) && g_rules.play_holds_bus && g_rules.play_holds_bus())))
        hold_bus(size);
    if (sat_poll_options().accurate_drive && !source_add && (source == kCdPort0 || source == kCdPort1)) {
        pace(level, source, destination, size, 0, destination_add, now);
        return true;
    }
    return false;
}

void dma_start(int level, u64 now) {
    ScuDma& d = scu.dma[level];
    u32 source_add = d.add & 0x100 ? 4 : 0;
    u32 destination_add = d.add & 7 ? 1u << (d.add & 7) : 0;
    if (d.mode & 0x1000000) {
        u32 table = d.write & kAddressMask, entries = 0;
        while (entries < 4097) {
            // Table words come from game memory: keep each entry to what the level can move.
            u32 count = rt::ld32(table) & size_mask(level);
            u32 destination = rt::ld32(table + 4) & kAddressMask;
            u32 source_word = rt::ld32(table + 8);
            u32 source = source_word & kAddressMask;
            copy(source, destination, count ? count : default_size(level), source_add, destination_add);
            table = (table + 12) & kAddressMask;
            entries++;
            if (source_word & 0x80000000) break;
        }
        sat_trace("SCU DMA %d indirect: %u transfers from the table at %08X", level, entries, d.write);
        if (d.mode & 0x100) d.write = table;
    } else {
        u32 size = d.count & size_mask(level);
        if (!size) size = default_size(level);
        u32 source = d.read & kAddressMask, destination = d.write & kAddressMask;
        if (g_rules.board) {
            if (board_start(level, source, destination, size, source_add, destination_add, now)) return;
        } else if (sat_poll_options().accurate_drive) {
            if (!source_add && (source == kCdPort0 || source == kCdPort1))
                return pace(level, source, destination, size, 0, destination_add, now);
            u32 mode = wram::get16(g_wram_h, kModeHalfword & 0xFFFFF);
            if (g_cpu == &g_master && (mode == 0x0601 || mode == 0x0602) && (source >> 24) == 0x06 &&
                destination >= 0x05C00000 && destination <= 0x05FBFFFF)
                hold_bus(size);
        }
        copy(source, destination, size, source_add, destination_add);
        sat_trace("SCU DMA %d: %X bytes %08X -> %08X", level, size, d.read, d.write);
        if (d.mode & 0x10000) d.read = source & kAddressMask;
        if (d.mode & 0x100) d.write = destination & kAddressMask;
    }
    scu_raise(end_source(level));
}

void dma_run(int level) {
    cd_dma_tick();
    if (scu.paced[level].bytes)
        scu.restart[level] = 1;
    else
        dma_start(level, sat_now());
}

void dma_stop() {
    cd_dma_tick();
    for (ScuPaced& p : scu.paced) p = {};
    scu.dma_status = 0;
    for (u8& r : scu.restart) r = 0;
    // The board's hold remainder runs on across a stop.
    if (g_rules.board) return;
    scu.hold_words = 0;
    scu.hold_ns = 0;
}

// --- registers -----------------------------------------------------------------

u32 read32(u32 off) {
    if (off < 0x60) {
        const ScuDma& d = scu.dma[off / 0x20];
        switch (off & 0x1F) {
            case 0x00: return d.read;
            case 0x04: return d.write;
            case 0x08: return d.count;
            case 0x0C: return d.add;
            case 0x10: return d.enable;
            case 0x14: return d.mode;
            default: return scu.regs[off / 4];
        }
    }
    switch (off) {
        case 0x7C: {
            cd_dma_tick();
            u32 s = scu.dma_status;
            if ((s & 0x10) && (s & 0x1100)) s |= 0x10000;
            if ((s & 0x100) && (s & 0x1000)) s |= 0x20000;
            return s;
        }
        case 0x80:
        case 0x84:
        case 0x88:
        case 0x8C: return scu_dsp_read(off);
        case 0x90: return scu.t0c;
        case 0x94: return scu.t1s;
        case 0x98: return scu.t1md;
        case 0xA0: return g_ims;
        case 0xA4: return g_ist;
        case 0xC8: return 4;
        default: return scu.regs[off / 4];
    }
}

void write32(u32 off, u32 v) {
    if (off < 0x60) {
        int level = int(off / 0x20);
        ScuDma& d = scu.dma[level];
        switch (off & 0x1F) {
            case 0x00: d.read = v & kAddressMask; return;
            case 0x04: d.write = v & kAddressMask; return;
            case 0x08: d.count = v; return;
            case 0x0C: d.add = v; return;
            case 0x10:
                d.enable = v & 0x100;
                if ((v & 0x101) == 0x101 && (d.mode & 7) == 7) dma_run(level);
                return;
            case 0x14: d.mode = v; return;
            default: scu.regs[off / 4] = v; return;
        }
    }
    switch (off) {
        case 0x60:
            if (v & 1) dma_stop();
            return;
        case 0x80:
        case 0x84:
        case 0x88:
        case 0x8C: scu_dsp_write(off, v); return;
        case 0x90: scu.t0c = v; return;
        case 0x94: scu.t1s = v; return;
        case 0x98: scu.t1md = v; return;
        case 0xA0: g_ims = v; return;
        case 0xA4: g_ist &= v; return;
        case 0xA8:
            if (v & 1) {
                g_ist |= scu.line_state;
                scu.line_latch = scu.line_state;
            }
            return;
        default: scu.regs[off / 4] = v; return;
    }
}
// The registers whose read gives back what their last write stored (under
// keep) and has no other effect, by word: null for the others.
constexpr std::array<MmioStoredWord, 64> stored = [] {
    std::array<MmioStoredWord, 64> t{};
    for (u32 off = 0; off < 0x100; off += 4) {
        if (off < 0x60) {
            ScuDma& d = scu.dma[off / 0x20];
            switch (off & 0x1F) {
                case 0x00: t[off / 4] = {&d.read, kAddressMask}; continue;
                case 0x04: t[off / 4] = {&d.write, kAddressMask}; continue;
                case 0x08: t[off / 4] = {&d.count, ~0u}; continue;
                case 0x0C: t[off / 4] = {&d.add, ~0u}; continue;
                case 0x10: continue;  // a write may start the level
                case 0x14: t[off / 4] = {&d.mode, ~0u}; continue;
                default: t[off / 4] = {&scu.regs[off / 4], ~0u}; continue;
            }
        }
        switch (off) {
            case 0x60:  // stops the paced transfers, stores nothing
            case 0x7C:  // the status, computed
            case 0x80:  // the DSP's ports, whose reads step them
            case 0x84:
            case 0x88:
            case 0x8C:
            case 0xA4:  // written 0 bits clear
            case 0xA8:  // acknowledges the lines, stores nothing
            case 0xC8: continue;  // the version
            case 0x90: t[off / 4] = {&scu.t0c, ~0u}; continue;
            case 0x94: t[off / 4] = {&scu.t1s, ~0u}; continue;
            case 0x98: t[off / 4] = {&scu.t1md, ~0u}; continue;
            case 0xA0: t[off / 4] = {&g_ims, ~0u}; continue;
            default: t[off / 4] = {&scu.regs[off / 4], ~0u}; continue;
        }
    }
    return t;
}();
}  // namespace

void scu_raise(int source) { g_ist |= 1u << (source & 31); }

void scu_set_board(const ScuBoardRules& rules) { g_rules = rules; }

void scu_dma_tick_until(u64 t) { cd_dma_tick_until(t); }

void scu_serve_graphics_bus(u32 address) {
    if (!paced_running()) {
        set_paced_maybe(false);
        return;
    }
    if (scu.paced_busy) return;
    if (!in(address, 0x02000000, 0x058FFFFF) && !in(address, 0x05A00000, 0x05FBFFFF)) return;
    int level = next_paced();
    const ScuPaced& p = scu.paced[level];
    if (!p.bytes) return;
    // A cartridge-to-video transfer completes before the CPU's access is decoded.
    if (in(p.source, 0x02000000, 0x04FFFFFF) && in(p.destination, 0x05C00000, 0x05FBFFFF))
        cd_dma_tick_until(scu.cd_clock + onchip_phi_ns((u64(p.bytes) + 3) / 4 * 16) + 1);
}

void scu_external(int line, bool asserted) {
    u32 bit = 1u << (16 + (line & 15));
    if (asserted)
        scu.line_state |= bit;
    else
        scu.line_state &= ~bit;
    g_ist |= scu.line_state & ~scu.line_latch;
    scu.line_latch |= scu.line_state;
}

void scu_set_mask(u32 mask) { g_ims = mask; }
u32 scu_mask() { return g_ims; }

bool scu_deliver(SH2Context& ctx) {
    bool delivered = false;
    for (;;) {
        u32 internal = g_ist & ~g_ims & 0x3FFF;
        u32 external = g_ims & 0x8000 ? 0 : g_ist >> 16;
        if (!internal && !external) break;
        int p = internal ? std::countr_zero(internal) : -1;
        u32 internal_level = p >= 0 ? kLevel[p] : 0;
        if (external) {
            int x = std::countr_zero(external);
            u32 level = kExternalLevel[x];
            if (level > internal_level) {
                if (level <= ctx.i) break;
                g_ist &= ~(1u << (16 + x));
                sat_interrupt(ctx, 0x50 + u32(x), level);
                delivered = true;
                continue;
            }
        }
        if (internal_level <= ctx.i) break;
        g_ist &= ~(1u << p);
        sat_interrupt(ctx, 0x40 + u32(p), internal_level);
        delivered = true;
    }
    return delivered;
}

bool g_scu_held;

namespace {
// A source pending that the SCU's mask lets through.
bool unmasked_pending() { return (g_ist & ~g_ims & 0x3FFF) != 0 || (!(g_ims & 0x8000) && (g_ist >> 16) != 0); }
}  // namespace

void scu_poll_deliver(SH2Context& ctx) {
    g_scu_held = false;
    scu_deliver(ctx);
    // What is still pending, the CPU's mask held off. The board's program
    // keeps its interrupts to the polls.
    g_scu_held = !g_rules.board && unmasked_pending();
}

void scu_take_held(SH2Context& ctx) {
    if (ctx.cpu != 0 || sh2_issue::retiring()) return;
    scu_poll_deliver(ctx);
}

void saturn_check_load_dma(SH2Context& ctx) {
    if ((g_ist & ~g_ims & 0x0E00) && ctx.i <= 6) scu_deliver(ctx);
}

void saturn_check_combat_interrupt(SH2Context& ctx) {
    if (g_ist & ~g_ims & 0x3FFF) scu_deliver(ctx);
}

void scu_frame_event(int event) {
    for (int level = 0; level < 3; level++) {
        const ScuDma& d = scu.dma[level];
        if ((d.enable & 0x100) && int(d.mode & 7) == event) dma_run(level);
    }
}

void scu_line(int line) {
    cd_dma_tick();
    if (!(scu.t1md & 1)) return;
    if (u32(line) == (scu.t0c & 0x3FF)) {
        scu_raise(3);
        scu_raise(4);
    } else if (!(scu.t1md & 0x100)) {
        scu_raise(4);
    }
}

u32 scu_read(u32 offset, int size) {
    offset &= 0xFF;
    u32 v = read32(offset & ~3u);
    if (size == 1) return (v >> (8 * (3 - (offset & 3)))) & 0xFF;
    if (size == 2) return offset & 2 ? v & 0xFFFF : v >> 16;
    return v;
}

namespace {
// A partial write of a register whose read has effects of its own or whose
// write is not plain storage: merged into what its read gives.
[[gnu::noinline]] void merged_write(u32 reg, u32 value, u32 mask) {
    write32(reg, (read32(reg) & ~mask) | (value & mask));
}
}  // namespace

void scu_write(u32 offset, u32 value, int size) {
    offset &= 0xFF;
    u32 reg = offset & ~3u;
    if (size != 1 && size != 2) return write32(reg, value);
    // The game sets its timers and DMA levels a halfword at a time: a
    // storage word merges in place, without the page's read and write.
    if (const MmioStoredWord& w = stored[reg / 4]; w.word) [[likely]]
        return size == 1 ? stored_put<1>(w, offset, value) : stored_put<2>(w, offset, value);
    u32 shift = size == 1 ? stored_shift<1>(offset) : stored_shift<2>(offset);
    merged_write(reg, value << shift, access_ones(size) << shift);
}

void scu_state(State& s) {
    // A loaded part may hold paced transfers; the next bus request finds out.
    set_paced_maybe(true);
    s(g_ist);
    s(g_ims);
    s(scu.t0c);
    s(scu.t1s);
    s(scu.t1md);
    s(scu.regs);
    for (ScuDma& d : scu.dma) {
        s(d.read);
        s(d.write);
        s(d.count);
        s(d.add);
        s(d.enable);
        s(d.mode);
    }
    if (s.at_end()) {
        for (ScuPaced& p : scu.paced) p = {};
        scu.dma_status = 0;
    } else {
        for (ScuPaced& p : scu.paced) {
            s(p.source);
            s(p.destination);
            s(p.bytes);
            s(p.add);
            s(p.mode);
        }
        s(scu.cd_clock);
        s(scu.dma_status);
    }
    if (s.at_end())
        for (u8& r : scu.restart) r = 0;
    else
        s(scu.restart);
    if (g_rules.board) {
        // The board's bus hold keeps its nanosecond remainder with the board's
        // own state; here come the read steps of its paced transfers, then the
        // word remainder.
        if (s.at_end()) {
            for (ScuPaced& p : scu.paced) p.read_add = 0;
        } else {
            for (ScuPaced& p : scu.paced) {
                s(p.read_add);
                if (s.loading()) p.read_add = p.read_add ? 4 : 0;
            }
        }
        if (s.at_end())
            scu.hold_words = 0;
        else
            s(scu.hold_words);
        if (s.loading()) scu.hold_ns = 0;
    } else if (s.at_end()) {
        scu.hold_words = 0;
        scu.hold_ns = 0;
    } else {
        s(scu.hold_words);
        s(scu.hold_ns);
    }
    if (s.loading()) {
        // As the poll that the state was saved in leaves it.
        g_scu_held = !g_rules.board && unmasked_pending();
        // A state file is outside input: keep every address and count within what the SCU can do.
        for (int level = 0; level < 3; level++) {
            ScuDma& d = scu.dma[level];
            d.read &= kAddressMask;
            d.write &= kAddressMask;
            d.enable &= 0x100;
            ScuPaced& p = scu.paced[level];
            p.source &= kAddressMask;
            p.destination &= kAddressMask;
            if (p.bytes > default_size(level)) p.bytes = default_size(level);
            scu.dma_status &= ~kStatusBit[level];
            if (p.bytes) scu.dma_status |= kStatusBit[level];
            scu.restart[level] = scu.restart[level] ? 1 : 0;
        }
        scu.hold_words %= 31;
        scu.hold_ns %= 400;
    }
}

namespace {
const MmioRegistration scu_bus{MmioDevice::Scu, scu_read, scu_write};
// The bus merges the CPU's writes into the stored words itself.
const bool scu_words = (mmio_attach_scu_words(scu_write, stored.data()), true);
}
