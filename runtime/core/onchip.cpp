// SH-2 on-chip register page, one per CPU (offsets from 0xFFFFFE00):
//   010 TIER     bit 3 OCIAE: compare-match A interrupt enable
//   011 FTCSR    bit 0 CCLRA (written directly); ICF 7, OCFA 3, 2, 1 cleared by writing 0
//   012 FRC      free-running counter, computed from time
//   014 OCRA/B   compare register; writes go to OCRB while TOCR bit 4 is set
//   016 TCR      bits 0-1 FRT clock: phi/8, /32, /128, external (every phi clock)
//   017 TOCR     bit 4 selects OCRB for writes
//   018 ICR      input capture
//   060 IPRB     high byte bits 0-3: FRT interrupt level
//   067 VCRC     low byte bits 0-6: FRT output-compare vector
//   080 WTCSR    16-bit writes: A5xx writes WTCSR, 5Axx writes WTCNT; 081 reads WTCNT
//   092 CCR      cache control (plain storage)
//   0E3 IPRA     low byte bits 4-7: WDT interrupt level
//   0E4 VCRWDT   high byte bits 0-6: WDT interval vector
//   100 DVSR, 104 DVDNT, 108 DVCR, 10C VCRDIV, 110 DVDNTH, 114 DVDNTL, 118/11C copies;
//   120-13F mirror 100-11F
//   180 SAR0, 184 DAR0, 188 TCR0, 18C CHCR0; 190-19F channel 1; 1B0 DMAOR
// Everything else is storage that reads back what was written.
#include "runtime/core/onchip.h"

#include "runtime/core/data_stop.h"
#include "runtime/core/interrupt.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/sh2.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/slave.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_flags.h"
#include "runtime/devices/bios.h"

// Index 0 is the master and index 1 the slave; callers reduce the CPU number with & 1.
OnChip g_oc[2];
// Master clocks per phi clock: 1746818182 / 65 is about 26.87 MHz, and 61 gives about 28.64 MHz.
// Timer counts are computed from it, so fold both timers before changing it during a run.
u32 g_phi_div = 65;
// Besides enabling the divider's ready time, this flag selects which fields clock_state stores
// after the common ones.
bool onchip_board_timing = false;
u64 divider_ready_ns = 0;

namespace {
constexpr u64 kMasterClock = 1746818182;
constexpr u64 kMasterClockPal = 1734687500;

constexpr u32 kFrcTicks[4] = {8, 32, 128, 1};
constexpr u32 kWdtCount[8] = {2, 64, 128, 256, 512, 1024, 4096, 8192};

enum : u32 {
    kTier = 0x10,
    kFtcsr = 0x11,
    kFrc = 0x12,
    kOcr = 0x14,
    kTcr = 0x16,
    kTocr = 0x17,
    kIcr = 0x18,
    kIprbHigh = 0x60,
    kVcrcLow = 0x67,
    kWtcsr = 0x80,
    kWtcnt = 0x81,
    kIpraLow = 0xE3,
    kVcrWdt = 0xE4,
    kDivu = 0x100,
    kDvsr = 0x100,
    kDvdnt = 0x104,
    kDvcr = 0x108,
    kDvdnth = 0x110,
    kDvdntl = 0x114,
    kDmac = 0x180,
    kDmaor = 0x1B0,
};

u64 master_clock() { return bios_pal() ? kMasterClockPal : kMasterClock; }

// Register bytes are kept in big-endian order, so byte, word and longword accesses agree whatever
// the host's byte order.
u32 get16(const OnChip& oc, u32 off) { return u32(oc.regs[off]) << 8 | oc.regs[off + 1]; }
u32 get32(const OnChip& oc, u32 off) {
    return u32(oc.regs[off]) << 24 | u32(oc.regs[off + 1]) << 16 | u32(oc.regs[off + 2]) << 8 | oc.regs[off + 3];
}
void put16(OnChip& oc, u32 off, u32 v) {
    oc.regs[off] = u8(v >> 8);
    oc.regs[off + 1] = u8(v);
}
void put32(OnChip& oc, u32 off, u32 v) {
    for (int j = 0; j < 4; j++) oc.regs[off + j] = u8(v >> (24 - 8 * j));
}

// The count is derived from the whole elapsed time, so rounding does not build up between reads. A
// base at or after the present gives 0 instead of an unsigned wrap.
u64 counts_since(u64 base_time, u32 unit) {
    u64 now = sat_now();
    if (now <= base_time) return 0;
    return onchip_phi_clocks(now - base_time) / unit;
}

// --- free-running timer ------------------------------------------------------

bool cclra(const OnChip& oc) { return oc.regs[kFtcsr] & 1; }
// The counter takes the values 0 to OCRA inclusive, hence the + 1. It also keeps the divisor
// nonzero: OCRA 0 gives 1 and 0xFFFF gives 0x10000.
u32 ocra_period(const OnChip& oc) { return get16(oc, kOcr) + 1; }

// Counts since reset of the base, without the wrap.
u64 frt_count(const OnChip& oc) { return counts_since(oc.frt_time, kFrcTicks[oc.regs[kTcr] & 3]) + oc.frt_base; }

u32 frc(const OnChip& oc) {
    u64 c = frt_count(oc);
    // With CCLRA set and OCRA at 99, a running count of 250 reads as 250 % 100 = 50. Without CCLRA
    // the counter wraps at 16 bits.
    return u32(cclra(oc) ? c % ocra_period(oc) : c & 0xFFFF);
}

// The flag is set on every match, but an interrupt becomes pending only if it is enabled at that
// moment.
void frt_match(OnChip& oc) {
    oc.regs[kFtcsr] |= 0x08;
    if (oc.regs[kTier] & 0x08) oc.frt_pending = 1;
}

// Settles the count at the present rate and restarts it from now. It must run before the clock
// select or the phi divider changes, because the new rate would otherwise apply to time already
// past.
void frt_fold(OnChip& oc) {
    u64 c = frt_count(oc);
    if (cclra(oc)) {
        u32 period = ocra_period(oc);
        // frt_seen was counted in units of frt_period, so the comparison means something only
        // while the period is unchanged. Several unseen matches become one.
        if (oc.frt_period == period && c / period > oc.frt_seen) frt_match(oc);
        oc.frt_base = u16(c % period);
        oc.frt_period = period;
    } else {
        oc.frt_base = u16(c);
    }
    oc.frt_time = sat_now();
    oc.frt_seen = 0;
}

// Restarts the count at a written value. Unlike frt_fold, it does not look for a match first.
void frc_set(OnChip& oc, u32 value) {
    oc.frt_base = u16(value);
    oc.frt_time = sat_now();
    oc.frt_seen = 0;
}

// --- watchdog timer ----------------------------------------------------------

bool wdt_interval_on(const OnChip& oc) { return (oc.regs[kWtcsr] & 0x60) == 0x20; }
u64 wdt_count(const OnChip& oc) { return counts_since(oc.wdt_time, kWdtCount[oc.regs[kWtcsr] & 7]) + oc.wdt_base; }
u32 wtcnt(const OnChip& oc) { return wdt_interval_on(oc) ? u32(wdt_count(oc) & 0xFF) : oc.wdt_base; }

void wdt_fold(OnChip& oc) {
    if (wdt_interval_on(oc)) {
        u64 c = wdt_count(oc);
        // Each 256 counts is one overflow. A base of 250 plus 10 counts makes 260: 260 / 256 = 1
        // sets the flag, and the new base is 4.
        if (c / 256 > oc.wdt_seen) {
            oc.regs[kWtcsr] |= 0x80;
            oc.wdt_pending = 1;
        }
        oc.wdt_base = u8(c);
    }
    oc.wdt_time = sat_now();
    oc.wdt_seen = 0;
}

void wdt_write(OnChip& oc, u32 value) {
    u32 hi = value >> 8, lo = value & 0xFF;
    if (hi == 0xA5) {
        u8 old = oc.regs[kWtcsr];
        // Bit 7 survives only if it was set and is written as 1, so software can clear it but not
        // set it. From 0xA0, writing 0xA520 leaves 0x20.
        u8 next = u8((lo & 0x7F) | (old & lo & 0x80));
        // A rate that changes while the timer counts must not make the count jump.
        bool was_on = wdt_interval_on(oc);
        bool on = (next & 0x60) == 0x20;
        if (was_on != on || (on && (old & 7) != (next & 7))) {
            // wtcnt still reads the old WTCSR here, so this has to happen before the new value is
            // stored below.
            oc.wdt_base = u8(wtcnt(oc));
            oc.wdt_time = sat_now();
            oc.wdt_seen = 0;
        }
        oc.regs[kWtcsr] = next;
    } else if (hi == 0x5A) {
        oc.wdt_base = u8(lo);
        oc.wdt_time = sat_now();
        oc.wdt_seen = 0;
    }
}

// --- division unit -----------------------------------------------------------

void divu_mirror(OnChip& oc) {
    // Run this after any change to 100-11F, or the two images read differently.
    for (u32 off = 0; off < 0x20; off++) oc.regs[kDivu + 0x20 + off] = oc.regs[kDivu + off];
}

bool negative64(u64 v) { return v >> 63; }

// Expects the low dividend word in DVDNTL for both widths; onchip_write copies DVDNT there before
// a 32-bit division.
void divide(OnChip& oc, bool long64) {
    i32 d = i32(get32(oc, kDvsr));
    u32 lo = get32(oc, kDvdntl);
    // A 32-bit dividend is sign-extended: 0xFFFFFFF9 (-7) gets a high word of 0xFFFFFFFF.
    u32 hi = long64 ? get32(oc, kDvdnth) : u32(i32(lo) >> 31);
    i64 n = i64(u64(hi) << 32 | lo);
    u32 q = 0, r = 0;
    // These two cases must be caught before the C++ division, where both are undefined.
    bool overflow = d == 0 || (d == -1 && n == INT64_MIN);
    if (!overflow) {
        i64 qq = n / d, rr = n % d;
        // A 64-bit division counts a quotient of exactly -2^31 as overflow. It accepts +2^31 when
        // the divisor is negative and the remainder is 0, and stores it as 0x80000000.
        if (long64 && !(qq > INT32_MIN && qq <= INT32_MAX) && !(qq == i64(1) << 31 && rr == 0 && d < 0))
            overflow = true;
        q = u32(qq);
        r = u32(rr);
    }
    if (overflow) {
        // The overflow flag is only ever set here; it stays until software writes DVCR.
        u32 dvcr = get32(oc, kDvcr) | 1;
        put32(oc, kDvcr, dvcr);
        bool ovfie = dvcr & 2;
        // Without the overflow interrupt the quotient saturates by sign. A zero divisor counts as
        // positive, so 5 / 0 gives 0x7FFFFFFF and -5 / 0 gives 0x80000000.
        u32 s = (d < 0) == (n < 0) ? 0x7FFFFFFF : 0x80000000;
        if (!long64) {
            // With the interrupt enabled the partial result shows instead: a dividend of 5 gives
            // (5 << 3) | 7 = 47 with remainder 0.
            q = !ovfie ? s : i32(lo) >= 0 ? (lo << 3) | 7 : lo << 3;
            r = u32(i32(lo) >> 29);
        } else {
            // The hardware stops a 64-bit division after three non-restoring steps.
            u64 dd = u64(u32(d)) << 32;
            bool dneg = d < 0;
            u64 p = dneg == bool(hi >> 31) ? u64(n) - dd : u64(n) + dd;
            u32 qprev = 0;
            // Each quotient bit enters p one step late, through qprev. For 5 / 0, p goes 5, 10, 22
            // with every bit 1, and the quotient is ((22 + 1) << 1) | 1 = 47, as in the 32-bit
            // case. The unsigned arithmetic is meant to wrap.
            for (int k = 1; k <= 2; k++) {
                u32 qk = negative64(p) == dneg;
                u64 t = 2 * (p + qprev);
                p = qk ? t - dd : t + dd;
                qprev = qk;
            }
            u32 q3 = negative64(p) == dneg;
            r = u32(p >> 31);
            q = !ovfie ? s : ((u32(p) + qprev) << 1) | q3;
        }
    }
    put32(oc, kDvdnt, q);
    put32(oc, kDvdntl, q);
    put32(oc, kDivu + 0x1C, q);
    put32(oc, kDvdnth, r);
    put32(oc, kDivu + 0x18, r);
    divu_mirror(oc);
    // The results are already in the registers; this only records when the master's division would
    // finish. The slave gets no such time.
    if (onchip_board_timing && &oc == &g_oc[0] && ostrel_timing::combat_active)
        divider_ready_ns = master_bus_time() + onchip_divide_ns(long64, overflow);
}

// --- DMA controller ----------------------------------------------------------

u32 bus_read(u32 a, int size) {
    switch (size) {
        case 1: return rt::ld8(a);
        case 2: return rt::ld16(a);
        default: return rt::ld32(a);
    }
}
void bus_write(u32 a, u32 v, int size) {
    switch (size) {
        case 1: st8(a, v); break;
        case 2: st16(a, v); break;
        default: st32(a, v); break;
    }
}
// Modes 0 and 3 keep the address fixed. The negative step relies on unsigned wrap.
u32 step_of(u32 mode, u32 unit) { return mode == 1 ? unit : mode == 2 ? u32(-i32(unit)) : 0; }

// Runs the whole transfer inside the register write that started it, so the CPU next sees the
// channel finished.
void dma(OnChip& oc, int channel) {
    u32 base = kDmac + 0x10 * u32(channel);
    u32 chcr = get32(oc, base + 0xC);
    // The channel must be enabled with its end flag clear, and DMAOR must enable the controller.
    // The end flag keeps a finished channel from running again at the next DMAOR write.
    if ((chcr & 3) != 1 || !(get32(oc, kDmaor) & 1)) return;
    if (!(chcr & 0x200)) {
        sat_trace("DMAC %d: waits for an external request", channel);
        return;
    }
    u32 sar = get32(oc, base), dar = get32(oc, base + 4);
    u32 count = get32(oc, base + 8) & 0xFFFFFF;
    // A count of zero means the full 2^24 transfers.
    if (count == 0) count = 0x1000000;
    static constexpr u32 kUnit[4] = {1, 2, 4, 16};
    u32 unit = kUnit[(chcr >> 10) & 3];
    u32 sstep = step_of((chcr >> 12) & 3, unit), dstep = step_of((chcr >> 14) & 3, unit);
    u32 src = sar, dst = dar, moved = 0;
    if (unit < 16) {
        for (u32 n = 0; n < count; n++, moved++) {
            bus_write(dst, bus_read(src, int(unit)), int(unit));
            src += sstep;
            dst += dstep;
        }
    } else {
        // In 16-byte mode the count register counts 32-bit words.
        for (u32 n = 0; n < count / 4; n++, moved++) {
            // A count of 8 makes two 16-byte units. Words inside a unit go upward even when the
            // step is -16; a fixed address is reused for all four.
            for (u32 w = 0; w < 4; w++) {
                u32 v = rt::ld32(src + (sstep ? 4 * w : 0));
                st32(dst + (dstep ? 4 * w : 0), v);
            }
            src += sstep;
            dst += dstep;
        }
    }
    sat_trace("DMAC %d: %u x %d bytes -> %08X", channel, moved, int(unit), dar);
    // The registers end as after a real transfer: advanced addresses, zero count and the end flag
    // set.
    put32(oc, base, src);
    put32(oc, base + 4, dst);
    put32(oc, base + 8, 0);
    put32(oc, base + 0xC, chcr | 2);
    if (chcr & 4) sat_data_fatal(nullptr, "DMAC %d: end interrupt requested, not emulated", channel);
}

// --- register access ---------------------------------------------------------

void write_byte(OnChip& oc, u32 off, u32 v) {
    switch (off) {
        // A flag stays only if it was set and is written as 1. From 0x89, writing 0x01 leaves
        // 0x01, and writing 0x81 leaves 0x81.
        case kFtcsr: oc.regs[kFtcsr] = u8((oc.regs[kFtcsr] & v & 0x8E) | (v & 1)); break;
        // A byte write keeps the other half of the running count and restarts from the combined
        // value.
        case kFrc: frc_set(oc, (v & 0xFF) << 8 | (frc(oc) & 0xFF)); break;
        case kFrc + 1: frc_set(oc, (frc(oc) & 0xFF00) | (v & 0xFF)); break;
        case kOcr:
        case kOcr + 1: {
            u32 shift = off == kOcr ? 8 : 0;
            if (oc.regs[kTocr] & 0x10)
                oc.ocrb = u16((oc.ocrb & ~(0xFF << shift)) | (v & 0xFF) << shift);
            else
                oc.regs[off] = u8(v);
            break;
        }
        case kTcr:
            // Fold the counts at the old rate so that FRC stays continuous.
            if ((oc.regs[kTcr] & 3) != (v & 3)) frt_fold(oc);
            oc.regs[kTcr] = u8(v);
            break;
        default: oc.regs[off] = u8(v); break;
    }
}

u32 read_byte(const OnChip& oc, u32 off, u32& frc_cache, bool& have_frc) {
    switch (off) {
        case kFrc:
        case kFrc + 1:
            // One sample serves both bytes of a word read. If the count moved from 0x00FF to
            // 0x0100 between two samples, the halves would combine to 0x0000.
            if (!have_frc) {
                frc_cache = frc(oc);
                have_frc = true;
            }
            return off == kFrc ? frc_cache >> 8 : frc_cache & 0xFF;
        case kWtcnt: return wtcnt(oc);
        default: return oc.regs[off];
    }
}
}  // namespace

// The product needs 128 bits: at 65 master clocks per phi it passes 64 bits after about 284
// million phi clocks, some ten seconds.
u64 onchip_phi_ns(u64 clocks) {
    return u64((unsigned __int128)clocks * g_phi_div * 1000000000u / master_clock());
}

// Rounds down like onchip_phi_ns, so converting there and back can lose a clock.
u64 onchip_phi_clocks(u64 ns) {
    return u64((unsigned __int128)ns * master_clock() / (u64(g_phi_div) * 1000000000u));
}

u64 onchip_divide_ns(bool wide, bool overflow) {
    u64 cycles = wide ? (overflow ? 6 : 39) : (overflow ? 8 : 40);
    u64 clocks = u64(g_phi_div) * cycles, clock = master_clock();
    // Whole seconds and the rest are scaled apart to keep the products small. A normal 64-bit
    // division takes 65 * 39 = 2535 master clocks, or 1451 ns on the NTSC clock.
    return clocks / clock * 1000000000u + clocks % clock * 1000000000u / clock;
}

void onchip_reset(int cpu) {
    // The clock divider and the timing state are shared, so only a reset of CPU 0 touches them.
    if (cpu == 0) {
        g_phi_div = 65;
        divider_ready_ns = 0;
        if (!onchip_board_timing) sh2_issue::reset();
        ostrel_timing::combat_active = 0;
        ostrel_timing::pending_issue_units = 0;
    }
    OnChip& oc = g_oc[cpu & 1];
    oc = OnChip{};
    u64 now = sat_now();
    // Without a fresh base time the counter would start with all the time elapsed so far.
    oc.frt_time = now;
    oc.ocrb = 0xFFFF;
    oc.regs[kFtcsr] = 0x01;
    put16(oc, kOcr, 0xFFFF);
    oc.regs[kVcrcLow] = 0x65;
    oc.regs[kVcrWdt] = 0x68;
    oc.wdt_time = now;
}

// Timer events are found by polling: a match or overflow is noticed here or when a timer is
// folded. At most one interrupt is delivered per call, and the free-running timer goes first
// whatever the two levels are.
bool onchip_deliver(SH2Context& ctx) {
    OnChip& oc = g_oc[ctx.cpu & 1];
    if (cclra(oc)) {
        u32 period = ocra_period(oc);
        u64 n = frt_count(oc) / period;
        // After a change of period the old match number means nothing, so it is resynchronized
        // without reporting a match.
        if (period != oc.frt_period) {
            oc.frt_period = period;
            oc.frt_seen = n;
        } else if (n > oc.frt_seen) {
            // With OCRA at 99, a count going from 250 to 450 moves n from 2 to 4, yet raises one
            // match.
            oc.frt_seen = n;
            frt_match(oc);
        }
    }
    u32 frt_level = oc.regs[kIprbHigh] & 0xF;
    // The level must exceed the CPU's mask. Otherwise the request stays pending for a later call,
    // and level 0 is never delivered.
    if (oc.frt_pending && ctx.i < frt_level) {
        oc.frt_pending = 0;
        sat_interrupt(ctx, oc.regs[kVcrcLow] & 0x7F, frt_level);
        return true;
    }
    if (wdt_interval_on(oc)) {
        u64 w = wdt_count(oc) / 256;
        if (w > oc.wdt_seen) {
            oc.wdt_seen = w;
            oc.regs[kWtcsr] |= 0x80;
            oc.wdt_pending = 1;
        }
    }
    u32 wdt_level = oc.regs[kIpraLow] >> 4;
    if (oc.wdt_pending && ctx.i < wdt_level) {
        oc.wdt_pending = 0;
        sat_interrupt(ctx, oc.regs[kVcrWdt] & 0x7F, wdt_level);
        return true;
    }
    return false;
}

void onchip_input_capture(int cpu) {
    OnChip& oc = g_oc[cpu & 1];
    oc.regs[kFtcsr] |= 0x80;
    put16(oc, kIcr, frc(oc));
}

u32 onchip_read(SH2Context& ctx, u32 address, int size) {
    OnChip& oc = g_oc[ctx.cpu & 1];
    u32 off = address & 0x1FF;
    if (size == 1 && off == kFtcsr) {
        // A slave waiting on FTCSR hands the turn back to the master.
        u32 value = oc.regs[kFtcsr];
        slave_idle_check(value);
        return value;
    }
    u32 frc_cache = 0, v = 0;
    bool have_frc = false;
    for (int j = 0; j < size; j++) v = v << 8 | read_byte(oc, (off + u32(j)) & 0x1FF, frc_cache, have_frc);
    return v;
}

void onchip_write(SH2Context& ctx, u32 address, u32 value, int size) {
    OnChip& oc = g_oc[ctx.cpu & 1];
    u32 off = address & 0x1FF;
    if (off >= kDivu && off < kDivu + 0x40) {
        // Clearing bit 5 folds the mirror onto the real registers: offset 0x134 becomes 0x114,
        // DVDNTL.
        u32 reg = (off & ~3u) & ~0x20u;
        u32 at = off & ~0x20u;
        for (int j = 0; j < size; j++) oc.regs[(at + u32(j)) & 0x1FF] = u8(value >> (8 * (size - 1 - j)));
        // Writing DVDNT starts a 32-bit division and writing DVDNTL a 64-bit one, so a program
        // must set the divisor, and DVDNTH for the long form, beforehand.
        if (reg == kDvdnt) {
            put32(oc, kDvdntl, get32(oc, kDvdnt));
            divide(oc, false);
        } else if (reg == kDvdntl) {
            divide(oc, true);
        } else {
            divu_mirror(oc);
        }
        return;
    }
    if (off == kWtcsr || off == kWtcnt) {
        // Writes of any other size, or at 081, are dropped.
        if (size == 2 && off == kWtcsr) wdt_write(oc, value & 0xFFFF);
        return;
    }
    if (off >= kDmac && off < 0x1C0) {
        for (int j = 0; j < size; j++) oc.regs[(off + u32(j)) & 0x1FF] = u8(value >> (8 * (size - 1 - j)));
        u32 reg = off & ~3u;
        if (reg == kDmac + 0xC) dma(oc, 0);
        if (reg == kDmac + 0x1C) dma(oc, 1);
        // The master enable can release both channels; channel 0 finishes before channel 1 starts.
        if (reg == kDmaor) {
            dma(oc, 0);
            dma(oc, 1);
        }
        return;
    }
    // Sets both halves at once, with a single restart of the count.
    if (size == 2 && off == kFrc) {
        frc_set(oc, value & 0xFFFF);
        return;
    }
    if (size == 2 && off == kOcr && (oc.regs[kTocr] & 0x10)) {
        oc.ocrb = u16(value);
        return;
    }
    if (size == 4 && (off & ~3u) == kTier) {
        // TIER/FTCSR and FRC as two halfwords.
        onchip_write(ctx, address, value >> 16, 2);
        onchip_write(ctx, address + 2, value & 0xFFFF, 2);
        return;
    }
    for (int j = 0; j < size; j++) write_byte(oc, (off + u32(j)) & 0x1FF, (value >> (8 * (size - 1 - j))) & 0xFF);
}

void onchip_set_clock(bool clock_352) {
    u32 div = clock_352 ? 61 : 65;
    if (div == g_phi_div) return;
    // The elapsed counts must be settled for both CPUs while the old divider is still in force.
    for (OnChip& oc : g_oc) {
        frt_fold(oc);
        wdt_fold(oc);
    }
    g_phi_div = div;
}

namespace {
// Keeps the saved layout fixed. The buffer holds 8 bytes, so n must not exceed that.
void pad(State& s, int n) {
    u8 zero[8] = {};
    s.bytes(zero, size_t(n));
}
// The order, widths and padding here are the save format; changing any of them misaligns existing
// states.
void oc_state(State& s, OnChip& oc) {
    s(oc.regs);
    s(oc.frt_time);
    s(oc.frt_base);
    s(oc.ocrb);
    pad(s, 4);
    s(oc.frt_seen);
    s(oc.frt_period);
    s(oc.frt_pending);
    pad(s, 3);
    s(oc.wdt_time);
    s(oc.wdt_base);
    pad(s, 7);
    s(oc.wdt_seen);
    s(oc.wdt_pending);
    pad(s, 7);
}
}  // namespace

void onchip_state(State& s) {
    for (OnChip& oc : g_oc) oc_state(s, oc);
}

void clock_state(State& s) {
    if (s.loading() && !onchip_board_timing) sh2_issue::reset();
    // Loaded into a local so that the value is checked before it replaces g_phi_div.
    u32 div = g_phi_div;
    s(div);
    if (s.loading()) {
        // Any other divider would be a clock the hardware lacks (and 0 would divide by zero).
        if (div != 61 && div != 65) state_fail("the phi clock divider is neither 61 nor 65");
        g_phi_div = div;
        // A state that ends after the divider is accepted, with the two fields below set to zero.
        if (s.at_end()) {
            ostrel_timing::pending_issue_units = 0;
            ostrel_timing::combat_active = 0;
            return;
        }
    }
    s(ostrel_timing::pending_issue_units);
    s(ostrel_timing::combat_active);
    if (onchip_board_timing) {
        // Cleared first, so a state without this field does not keep the time from before the
        // load.
        if (s.loading()) divider_ready_ns = 0;
        if (!s.at_end()) s(divider_ready_ns);
        return;
    }
    if (s.at_end()) return;  // an older part: the issue model stays reset
    sh2_issue::TimingState& model = *sh2_issue::timing_state();
    model.serialize_pipeline(s);
    s(model.skip_interrupt_check);
}

namespace {
// The page address is the same for both CPUs; g_cpu decides whose registers are meant.
u32 page_read(u32 a, int size) { return onchip_read(*g_cpu, a, size); }
void page_write(u32 a, u32 v, int size) { onchip_write(*g_cpu, a, v, size); }
// The write itself is the signal: its address, value and size are ignored, and the master's
// counter is latched.
void capture_write(u32, u32, int) { onchip_input_capture(0); }
const MmioRegistration onchip_bus{MmioDevice::Onchip, page_read, page_write};
const MmioRegistration capture_bus{MmioDevice::MasterCapture, nullptr, capture_write};
}  // namespace
