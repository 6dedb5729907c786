// The SCSP's register file (offsets as the 68000 sees them at 0x100000 and the
// SH-2 at 0x05B00000), timers, interrupts, DMA, monitor and final mix.
//   000-3FF  slot k at 32k: +00 KYONEX/KYONB/SBCTL/SSCTL/LPCTL/PCM8B/SA hi
//            +02 SA lo  +04 LSA  +06 LEA  +08 D2R/D1R/EGHOLD/AR
//            +0A bypass/LPSLNK/KRS/DL/RR  +0C STWINH/SDIR/TL
//            +0E MDL/MDXSL/MDYSL  +10 mask/OCT/FNS  +12 LFO  +14 ISEL/IMXL
//            +16 DISDL/DIPAN/EFSDL/EFPAN
//   400      MVOL            402  RBL/RBP         404  MIDI status (0x0900)
//   408      MSLC / monitor  412-416 DMA: DMEA, DRGA, DGATE/DDIR/DEXE/DTLG
//   418-41C  timers A-C      41E/420/422 SCIEB/SCIPD/SCIRE
//   424-428  SCILV0-2        42A/42C/42E MCIEB/MCIPD/MCIRE
//   600-67F  sound stack     700 COEF  780 MADRS  800 MPRO
//   C00 TEMP  E00 MEMS  E80 MIXS  EC0 EFREG  EE0 EXTS
#include "runtime/devices/scsp.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/core/log.h"
#include "runtime/core/state.h"
#include "runtime/devices/scsp_internal.h"
#include "runtime/devices/sound.h"

namespace scsp {
Chip g_chip;
u32 g_coef_changes;
}

using namespace scsp;

namespace {

Chip& C = g_chip;

u16& common(u32 offset) { return C.common[(offset - 0x400) >> 1]; }

void update_irq() {
    u32 p = C.scipd & C.scieb;
    if (p >= 0x100) p |= 0x80;  // sources 8-10 share source 7's level
    // The highest of the pending sources' levels, a bit at a time from the
    // top: those sources with the bit set, if any, are the ones to look on at.
    p &= 0xFF;
    u32 level = 0;
    for (int bit = 2; bit >= 0; bit--) {
        const u32 q = p & C.scilv[bit];
        if (q) {
            level |= 1u << bit;
            p = q;
        }
    }
    if (level != C.cpu_level) {
        C.cpu_level = level;
        sound_irq_changed();
    }
    u32 m = C.mcipd & C.mcieb;
    // The SCU sees edges: a second pending bit does not interrupt again.
    if (m && !C.main_line) sound_main_irq();
    C.main_line = m != 0;
    C.irq_current = true;
}

// Ticks of a timer of prescale p at the sample counts from, ..., from + n - 1:
// those a multiple of 2^p (2^32 is one too, so the count may wrap).
u32 timer_ticks(u32 from, u32 n, i32 p) {
    const u64 f = from, below = (u64(1) << p) - 1;
    return u32(((f + n + below) >> p) - ((f + below) >> p));
}

// The counts brought up to date with the samples run since they last were,
// at none of which a timer did more than step.
void timers_sync() {
    const u32 n = C.timer_span - C.timer_left, from = C.counter - n;
    for (Timer& tm : C.timer) {
        const u32 k = timer_ticks(from, n, tm.prescale);
        if (k) tm.count = i32((u32(tm.count) + k) & 0xFF);
    }
    C.timer_span = C.timer_left;
}

// The samples from count `next` on before the first at which a timer loads
// its count or reaches 0xFF, with the counts up to date before `next`.
void timers_arm(u32 next) {
    u32 wait = ~0u;
    for (const Timer& tm : C.timer) {
        const u32 unit = 1u << tm.prescale;
        const u32 first = (unit - (next & (unit - 1))) & (unit - 1);  // to the next tick
        u32 more = 0;  // ticks after that one, before the one that shows
        if (tm.pending < 0) {
            const u32 k = (0xFFu - u32(tm.count)) & 0xFF;
            more = (k ? k : 256) - 1;
        }
        wait = std::min(wait, first + more * unit);
    }
    C.timer_left = C.timer_span = wait;
}

u16 monitor() {
    const Slot& s = C.slot[common(0x408) >> 11 & 31];
    u32 d = 0x3FF - (u32(s.level) >> 16 & 0x3FF);
    u32 eg = d >> 5 & 31;
    if ((s.regs[5] & 0x8000) || (s.env_state == 0 && (s.regs[4] & 0x20))) eg = 0;
    u32 ca = s.sounding ? u32(position(s) >> 26) & 15 : 0;
    return u16(ca << 7 | u32(s.env_state & 3) << 5 | eg);
}

u16 read16(u32 o) {
    if (o < 0x400) {
        const Slot& s = C.slot[o >> 5];
        u32 w = (o >> 1) & 15;
        if (w == 0) return s.regs[0] & ~0x1000;
        return w < 12 ? s.regs[w] : 0;
    }
    if (o < 0x430) {
        switch (o) {
        case 0x404: return 0x0900;
        case 0x408: return monitor();
        case 0x418: case 0x41A: case 0x41C:
        case 0x422: case 0x424: case 0x426: case 0x428: case 0x42E: return 0;
        case 0x41E: return u16(C.scieb);
        case 0x420: return u16(C.scipd);
        case 0x42A: return u16(C.mcieb);
        case 0x42C: return u16(C.mcipd);
        default: return common(o);
        }
    }
    if (o >= 0x600 && o < 0x680) return u16(C.stack[(o - 0x600) >> 1]);
    Dsp& d = C.dsp;
    if (o >= 0x700 && o < 0x780) return d.coef[(o - 0x700) >> 1];
    if (o >= 0x780 && o < 0x7C0) return d.madrs[(o - 0x780) >> 1];
    if (o >= 0x800 && o < 0xC00) return d.mpro[(o - 0x800) >> 1];
    auto half = [o](u32 v) { return u16(o & 2 ? v : v >> 16); };
    if (o >= 0xC00 && o < 0xE00) return half(d.temp[(o >> 2) & 127]);
    if (o >= 0xE00 && o < 0xE80) return half(d.mems[(o >> 2) & 31]);
    if (o >= 0xE80 && o < 0xEC0) return half(d.mixs[(o >> 2) & 15]);
    if (o >= 0xEC0 && o < 0xEE0) return d.efreg[(o - 0xEC0) >> 1];
    if (o >= 0xEE0 && o < 0xEE4) return d.exts[(o - 0xEE0) >> 1];
    return 0;
}

void write16(u32 o, u16 value, u16 mask);

void dma() {
    u32 a = u32(common(0x414) >> 12 & 7) << 16 | (common(0x412) & 0xFFFE);
    u32 r = common(0x414) & 0xFFE;
    u32 n = common(0x416) & 0xFFE;
    bool to_mem = common(0x416) & 0x2000;
    bool zeros = common(0x416) & 0x4000;
    sat_trace("SCSP DMA %s %05X <-> %03X, %u bytes%s", to_mem ? "reg->mem" : "mem->reg", a, r, n,
              zeros ? ", zeros" : "");
    // A transfer into 0x416 must not start another one inside it.
    C.in_dma = true;
    for (u32 k = 0; k < n; k += 2) {
        u32 m = (a + k) & 0x7FFFE;
        u32 reg = (r + k) & 0xFFE;
        if (to_mem) {
            u16 v = zeros ? 0 : read16(reg);
            g_sound_ram[m] = u8(v >> 8);
            g_sound_ram[m + 1] = u8(v);
        } else {
            u16 v = zeros ? 0 : u16(g_sound_ram[m] << 8 | g_sound_ram[m + 1]);
            write16(reg, v, 0xFFFF);
        }
    }
    C.in_dma = false;
    common(0x416) &= ~0x1000;
    C.scipd |= 0x10;
    C.mcipd |= 0x10;
    update_irq();
}

void write16(u32 o, u16 value, u16 mask) {
    u16 bits = value & mask;
    auto merge = [&](u16 old) { return u16((old & ~mask) | bits); };
    if (o < 0x400) {
        Slot& s = C.slot[o >> 5];
        u32 w = (o >> 1) & 15;
        if (w >= 12) return;
        s.regs[w] = merge(s.regs[w]);
        if (w == 0 && (s.regs[0] & 0x1000)) {
            s.regs[0] &= ~0x1000;
            C.key_on_request = true;
        }
        if (w == 4 || w == 5 || w == 8) slot_rates(s);
        slot_decode(s);
        return;
    }
    if (o < 0x430) {
        u16& reg = common(o);
        switch (o) {
        case 0x402:
            reg = merge(reg);
            C.ring_length = 0x2000u << (reg >> 7 & 3);
            C.rbp = reg & 0x7F;
            return;
        case 0x408: reg = merge(reg) & 0xF800; return;
        case 0x416:
            reg = merge(reg);
            if ((reg & 0x1000) && !C.in_dma) dma();
            return;
        case 0x418: case 0x41A: case 0x41C: {
            timers_sync();
            Timer& t = C.timer[(o - 0x418) >> 1];
            if (mask & 0xFF00) t.prescale = value >> 8 & 7;
            if (mask & 0x00FF) t.pending = value & 0xFF;
            timers_arm(C.counter);
            return;
        }
        case 0x41E: C.scieb = merge(u16(C.scieb)) & 0x7FF; break;
        case 0x420: C.scipd |= bits & 0x20; break;
        case 0x422: C.scipd &= ~u32(bits); break;
        case 0x424: case 0x426: case 0x428: {
            u32& l = C.scilv[(o - 0x424) >> 1];
            l = merge(u16(l)) & 0xFF;
            break;
        }
        case 0x42A: C.mcieb = merge(u16(C.mcieb)) & 0x7FF; break;
        case 0x42C: C.mcipd |= bits & 0x20; break;
        case 0x42E: C.mcipd &= ~u32(bits); break;
        default: reg = merge(reg); return;
        }
        reg = merge(reg);
        update_irq();
        return;
    }
    if (o >= 0x600 && o < 0x680) {
        i32& e = C.stack[(o - 0x600) >> 1];
        e = i16(merge(u16(e)));
        return;
    }
    Dsp& d = C.dsp;
    if (o >= 0x700 && o < 0x780) {
        u32 i = (o - 0x700) >> 1;
        d.coef[i] = merge(d.coef[i]);
        g_coef_changes++;
        return;
    }
    if (o >= 0x780 && o < 0x7C0) {
        u16& e = d.madrs[(o - 0x780) >> 1];
        e = merge(e);
        C.program.current = false;  // the program holds the addresses
        return;
    }
    if (o >= 0x800 && o < 0xC00) {
        u32 i = (o - 0x800) >> 1;
        d.mpro[i] = merge(d.mpro[i]);
        dsp_changed();
        return;
    }
    auto half = [&](u32& e) {
        if (o & 2)
            e = (e & 0xFFFF0000u) | merge(u16(e));
        else
            e = (e & 0xFFFFu) | u32(merge(u16(e >> 16))) << 16;
    };
    if (o >= 0xC00 && o < 0xE00) return half(d.temp[(o >> 2) & 127]);
    if (o >= 0xE00 && o < 0xE80) return half(d.mems[(o >> 2) & 31]);
    if (o >= 0xE80 && o < 0xEC0) return half(d.mixs[(o >> 2) & 15]);
    if (o >= 0xEC0 && o < 0xEE0) {
        u16& e = d.efreg[(o - 0xEC0) >> 1];
        e = merge(e);
    }
}

// The sample at count C.counter, at which the timers tick as they do.
void timers() {
    u32 c = C.counter;
    for (int t = 0; t < 3; t++) {
        Timer& tm = C.timer[t];
        if (c & ((1u << tm.prescale) - 1)) continue;
        if (tm.pending >= 0) {
            tm.count = tm.pending;
            tm.pending = -1;
        } else {
            tm.count = (tm.count + 1) & 0xFF;
        }
        if (tm.count == 0xFF) {
            C.scipd |= 0x40u << t;
            C.mcipd |= 0x40u << t;
        }
    }
}

}  // namespace

void scsp_reset() {
    std::memset(&C, 0, sizeof C);
    for (Slot& s : C.slot) slot_reset(s);
    for (Timer& t : C.timer) t.pending = -1;
    timers_arm(0);
    C.noise = 1;
    C.ring_length = 0x2000;
    g_coef_changes++;
    dsp_changed();
}

u32 scsp_read(u32 offset, int size) {
    offset &= 0xFFF;
    if (size == 4) return u32(read16(offset & 0xFFE)) << 16 | read16((offset + 2) & 0xFFE);
    u16 w = read16(offset & 0xFFE);
    if (size == 1) return offset & 1 ? w & 0xFF : w >> 8;
    return w;
}

void scsp_write(u32 offset, u32 value, int size) {
    offset &= 0xFFF;
    if (size == 4) {
        write16(offset & 0xFFE, u16(value >> 16), 0xFFFF);
        write16((offset + 2) & 0xFFE, u16(value), 0xFFFF);
    } else if (size == 1) {
        if (offset & 1)
            write16(offset & 0xFFE, u16(value & 0xFF), 0x00FF);
        else
            write16(offset & 0xFFE, u16(value << 8), 0xFF00);
    } else {
        write16(offset & 0xFFE, u16(value), 0xFFFF);
    }
}

u32 scsp_cpu_level() { return C.cpu_level; }

void scsp_cpu_acknowledged() {
    // The 68000 drops the level it takes, and the level only changes when a
    // source is cleared, so a second source sharing it would otherwise be
    // lost. Level 7 is an edge to the 68000: raising it again would
    // interrupt again at once.
    if (C.cpu_level && C.cpu_level != 7) sound_irq_changed();
}

u32 scsp_active_slots() {
    u32 m = 0;
    for (int k = 0; k < 32; k++)
        if (C.slot[k].sounding) m |= 1u << k;
    return m;
}

namespace {

// The master volume's gain by MVOL, x 256.
constexpr auto kMasterGains = [] {
    std::array<i32, 16> g{};
    for (u32 mvol = 1; mvol < 16; mvol++) {
        const i32 t = 2 << ((mvol >> 1) & 7);
        g[mvol] = mvol & 1 ? t : t - t / 4;
    }
    return g;
}();

}  // namespace

void scsp_sample(i16 cd_left, i16 cd_right, i16 out[2]) {
    // The CD's sample first: nothing before the DSP's pass reads it.
    C.dsp.exts[0] = u16(cd_left);
    C.dsp.exts[1] = u16(cd_right);
    const u32 scipd = C.scipd, mcipd = C.mcipd;
    if (C.timer_left) {
        C.timer_left--;
    } else {
        timers_sync();
        timers();
        timers_arm(C.counter + 1);
    }
    C.scipd |= 0x400;
    C.mcipd |= 0x400;
    if (!C.irq_current || C.scipd != scipd || C.mcipd != mcipd) update_irq();
    C.counter++;

    dsp_run();

    C.mix[0] = C.mix[1] = 0;
    slots_run();

    mix_effects();

    const i32 g = kMasterGains[C.common[0] & 15];
    for (int ch = 0; ch < 2; ch++) {
        const i32 y = std::clamp(i32((i64(C.mix[ch]) * g) >> 8), -32768, 32767);
        out[ch] = i16((y * 27 + 16) >> 5);
    }
}

void scsp_state(State& s) {
    s(g_sound_ram);
    for (Slot& sl : C.slot) {
        s(sl.regs);
        s(sl.sounding);
        s(sl.key_latch);
        s(sl.reverse);
        u64 pos = position(sl);
        s(pos);
        if (s.loading()) set_position(sl, pos);
        i32 rates[7] = {sl.env_state, sl.level, sl.ar, sl.d1r, sl.d2r, sl.rr, sl.dl};
        s(rates);
        i32 lfo[4] = {i32(sl.lfo_pos) << 8, 0, i32(sl.lfo_pos) << 8, 0};
        s(lfo);
        u8 shapes[4] = {u8(sl.regs[9] >> 8 & 3), u8(sl.regs[9] >> 5 & 7), u8(sl.regs[9] >> 3 & 3),
                        u8(sl.regs[9] & 7)};
        s(shapes);
        if (s.loading()) {
            if (rates[0] < 0 || rates[0] > 3) state_fail("a slot's envelope state is not one of the four");
            sl.env_state = rates[0];
            sl.level = rates[1];
            // The rates follow from the registers; the saved ones are not trusted.
            slot_rates(sl);
            slot_decode(sl);
            sl.lfo_pos = u8((sl.regs[9] >> 5 & 7 ? lfo[0] : lfo[2]) >> 8);
        }
    }
    s(C.common);
    // Counts saved are brought up to date first; loaded ones replace them.
    if (!s.loading()) timers_sync();
    for (Timer& t : C.timer) {
        s(t.prescale);
        s(t.count);
        s(t.pending);
        // Held to the timers' widths at once, so that a load refused further
        // on leaves no wider shift or count behind.
        t.prescale &= 7;
        t.count &= 0xFF;
        if (t.pending < 0 || t.pending > 0xFF) t.pending = -1;  // none waiting
    }
    s(C.scieb);
    s(C.scipd);
    s(C.scilv);
    s(C.mcieb);
    s(C.mcipd);
    s(C.main_line);
    s(C.counter);
    s(C.stack);
    s(C.stack_w);
    if (s.loading()) {
        // A slot writes twice its output, at most 0x8000 either way; the
        // modulation adds two words, which wilder values would overflow.
        for (i32 word : C.stack)
            if (word < -0x10000 || word > 0x10000)
                state_fail("a sound stack word is beyond what a slot writes");
    }
    Dsp& d = C.dsp;
    s(d.coef);
    s(d.madrs);
    s(d.mpro);
    s(d.temp);
    s(d.mems);
    s(d.mixs);
    s(d.exts);
    s(d.efreg);
    s(d.rc);
    s(d.length);
    s(C.noise);
    s(C.ring_length);
    s(C.rbp);
    s(C.cpu_level);
    if (s.loading()) {
        C.irq_current = false;
        timers_arm(C.counter);
        C.stack_w &= 63;
        C.rbp &= 0x7F;
        C.ring_length = 0x2000u << (C.common[1] >> 7 & 3);
        g_coef_changes++;
        dsp_changed();
    }
    if (s.at_end()) {
        // An older part: 12 fractional position bits, no LFO divider, no loop flag.
        C.key_on_request = false;
        C.noise = (C.noise & 0x1FFFE) ? C.noise & 0x1FFFF : 1;
        for (u16& d : C.lanes.lfo_div) d = 1;
        for (Slot& sl : C.slot) {
            set_position(sl, (position(sl) & 0xFFFFFFF) << 2);
            if (!sl.sounding && !sl.key_latch) sl.env_state = 3;
            sl.loop_passed = sl.reverse || (position(sl) >> 14) >= sl.regs[2];
        }
        if (s.loading()) slots_refresh();
        return;
    }
    s(C.key_on_request);
    for (int k = 0; k < 32; k++) {
        s(C.slot[k].loop_passed);
        u16& div = C.lanes.lfo_div[k];
        s(div);
        if (s.loading() && div == 0) div = 1;
    }
    if (s.loading()) slots_refresh();
}

void scspdsp_state(State& s) {
    Dsp& d = C.dsp;
    s(d.acc);
    s(d.frc);
    s(d.yr);
    s(d.adr);
    s(d.inp);
    s(d.rd);
    s(d.ma);
    s(d.read_state);
    s(d.write_pending);
    s(d.write_data);
}
