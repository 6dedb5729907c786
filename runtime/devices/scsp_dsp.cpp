// The SCSP's effect DSP: a microprogram of up to 128 steps, one pass per
// output sample, with delayed reads and writes of its ring in sound RAM.
// MPRO step words: 0 TRA/TWT/TWA; 1 XSEL/YSEL/IRA/IWT/IWA;
// 2 TABLE/MWT/MRD/EWT/EWA/ADRL/FRCL/SHIFT/YRL/NEGB/ZERO/BSEL; 3 COEF/NOFL/MASA/ADREB/NXADR.
#include <algorithm>
#include <cstring>

#include "runtime/devices/scsp.h"
#include "runtime/devices/scsp_internal.h"
#include "runtime/devices/sound.h"

namespace scsp {

namespace {

Chip& C = g_chip;

inline i32 clamp24(i32 v) { return std::clamp(v, -0x800000, 0x7FFFFF); }

// sv: the accumulator through SHIFT; double_mask is -1 for SHIFT 1 and 2,
// saturate is set for SHIFT 0 and 1. Without branches, as steps mix the four freely.
inline i32 shifted(i32 acc, i32 double_mask, bool saturate) {
    const i32 t = acc + (acc & double_mask);
    return saturate ? clamp24(t) : sext(t, 24);
}

inline u16 fl16(i32 x) {
    u32 v = u32(x) & 0xFFFFFF;
    // Bit k of y is bit k XOR bit k - 1: its leading zeros below bit 23 are the sign's copies.
    u32 y = (v ^ (v << 1)) & 0xFFFFFE;
    u32 e = std::min<u32>(u32(__builtin_clz(y << 8 | 1)), 12);
    u32 mant = ((v << std::min(e, 11u)) & 0x3FFFFF) >> 11;
    return u16((v >> 23) << 15 | e << 11 | mant);
}

inline i32 val24(u16 w) {
    u32 s = w >> 15 & 1;
    u32 e = w >> 11 & 15;
    u32 bit22 = e <= 11 ? s ^ 1 : s;
    i32 v = sext(i32(s << 23 | bit22 << 22 | u32(w & 0x7FF) << 11), 24);
    return v >> std::min(e, 11u);
}

}  // namespace

void dsp_decode(int i) {
    const u16* w = &C.dsp.mpro[4 * i];
    DspStep& s = C.step[i];
    using S = DspStep;
    auto bit = [](u32 word, int b, u32 flag) { return word >> b & 1 ? flag : 0; };
    s.tra = w[0] >> 8 & 0x7F;
    s.twa = w[0] & 0x7F;
    s.ysel = w[1] >> 13 & 3;
    s.ira = w[1] >> 6 & 63;
    s.iwa = w[1] & 31;
    s.ewa = w[2] >> 8 & 15;
    s.shift = w[2] >> 4 & 3;
    s.double_mask = s.shift == 1 || s.shift == 2 ? -1 : 0;
    s.coef = w[3] >> 9 & 63;
    s.masa = w[3] >> 2 & 31;
    s.nxadr = w[3] & 1;
    s.adreb = w[3] >> 1 & 1 ? -1 : 0;
    const bool mrd = w[2] >> 13 & 1;
    const bool nofl = w[3] >> 8 & 1;
    s.read_state = mrd ? (nofl ? 2 : 1) : 0;
    u32 f = bit(w[1], 15, S::kXsel) | bit(w[2], 3, S::kYrl) | bit(w[0], 7, S::kTwt) |
            bit(w[2], 6, S::kFrcl) | bit(w[2], 12, S::kEwt) | bit(w[1], 5, S::kIwt) | bit(w[2], 15, S::kTable) |
            bit(w[2], 14, S::kMwt) | bit(w[2], 7, S::kAdrl) | (nofl ? S::kNofl : 0) |
            (s.shift == 3 ? S::kShift3 : 0);
    if (s.ira < 50) f |= S::kLoadInp;
    const i32 sign = w[2] >> 2 & 1 ? -1 : 1;
    const bool zero = w[2] >> 1 & 1, bsel = w[2] & 1;
    if (!zero && bsel) f |= S::kBacc | (sign < 0 ? S::kNegb : 0);
    s.b_temp = !zero && !bsel ? sign : 0;
    s.y_coef = i16(C.dsp.coef[s.coef]) >> 3;
    if (f & (S::kTwt | S::kFrcl | S::kEwt | S::kMwt | S::kAdrl)) f |= S::kNeedsSv;
    if (f & (S::kTwt | S::kFrcl | S::kEwt | S::kIwt)) f |= S::kStores;
    if (f & (S::kMwt | S::kAdrl)) f |= S::kLate;
    if (mrd || (f & S::kMwt)) f |= S::kMemory;
    s.flags = f;
}

void dsp_coef(int index) {
    for (DspStep& s : C.step)
        if (s.coef == index) s.y_coef = i16(C.dsp.coef[index]) >> 3;
}

void dsp_length() {
    const u16* m = C.dsp.mpro;
    i32 n = 0;
    for (i32 i = 127; i >= 0; i--) {
        if (m[4 * i] | m[4 * i + 1] | m[4 * i + 2] | m[4 * i + 3]) {
            n = i + 1;
            break;
        }
    }
    C.dsp.length = n;
    using S = DspStep;
    const int last = std::min(n, 127);
    for (int i = 0; i < 128; i++) {
        S& s = C.step[i];
        s.flags &= ~(S::kLast | S::kDeadAcc | S::kAfterRead);
        if (i == last) s.flags |= S::kLast;
        if (i == 0 || C.step[i - 1].read_state) s.flags |= S::kAfterRead;
        // An acc that the next step neither adds nor shifts into sv is never seen;
        // the pass's last one is kept, as it is saved.
        if (i < last) {
            const S& next = C.step[i + 1];
            if (!(next.flags & (S::kBacc | S::kNeedsSv))) s.flags |= S::kDeadAcc;
        }
    }
}

void dsp_run() {
    using S = DspStep;
    Dsp& d = C.dsp;
    u8* const ram = g_sound_ram;
    const i32 rc = d.rc;
    const u32 ring_mask = C.ring_length - 1;
    const u32 base = C.rbp << 12;
    u32* const temp = d.temp;
    // The inputs by IRA, already widened; MEMS entries change only through IWT.
    i32 in[50];
    for (int i = 0; i < 32; i++) in[i] = sext(i32(d.mems[i]), 24);
    for (int i = 0; i < 16; i++) in[32 + i] = sext(i32(d.mixs[i]), 20) << 4;
    in[48] = i32(i16(d.exts[0])) << 8;
    in[49] = i32(i16(d.exts[1])) << 8;
    i32 acc = d.acc, frc = d.frc, yr = d.yr, adr = d.adr, inp = d.inp, rd = d.rd;
    // The accumulator's 26 bits at the top of a word, so that the sum wraps
    // without a sign extension on the chain from step to step.
    u32 acc6 = u32(acc) << 6;
    u32 ma = u32(d.ma);
    u32 read_state = d.read_state, write_pending = d.write_pending;
    // A program repeats every pass, so the branches on its flags predict well.
    const S* s = C.step;
    const S* const last = s + std::min(d.length, 127);
    for (; s <= last; s++) {
        const u32 f = s->flags;
        if (f & S::kLoadInp) inp = in[s->ira];
        const i32 prev = acc;  // sv comes from acc before this step
        if (!(f & S::kDeadAcc)) {
            const i32 t = sext(i32(temp[(s->tra + rc) & 127]), 24);
            u32 b6 = u32(t * s->b_temp) << 6;
            if (f & S::kBacc) b6 = f & S::kNegb ? 0 - acc6 : acc6;
            const i32 x = f & S::kXsel ? inp : t;
            i32 y;
            switch (s->ysel) {
            case 0: y = sext(frc, 13); break;
            case 1: y = s->y_coef; break;
            case 2: y = yr >> 11; break;
            default: y = (yr >> 4) & 0xFFF; break;
            }
            acc6 = (u32(i32((i64(y) * x) >> 12)) << 6) + b6;
            acc = i32(acc6) >> 6;
        }
        if (f & S::kYrl) yr = inp;
        // Most steps only compute: one test skips stores, memory and address. A
        // read can only be pending after a step marked kAfterRead.
        if (!((f & S::kSlow) | write_pending)) continue;

        const i32 sv = f & S::kNeedsSv ? shifted(prev, s->double_mask, s->shift < 2) : 0;
        if (f & S::kStores) {
            if (f & S::kTwt) temp[(s->twa + rc) & 127] = u32(sv);
            if (f & S::kFrcl) frc = f & S::kShift3 ? sv & 0xFFF : (sv >> 11) & 0x1FFF;
            if (f & S::kEwt) d.efreg[s->ewa] = u16(sv >> 8);
            if (f & S::kIwt) {
                d.mems[s->iwa] = u32(rd);
                in[s->iwa] = rd;
            }
        }

        if (read_state | write_pending) {
            u32 byte = 2 * ma;
            if (read_state) {
                u16 word = byte < kSoundRamSize ? u16(ram[byte] << 8 | ram[byte + 1]) : 0;
                rd = read_state == 2 ? i32(i16(word)) << 8 : val24(word);
            } else {
                if (byte < kSoundRamSize) {
                    ram[byte] = u8(d.write_data >> 8);
                    ram[byte + 1] = u8(d.write_data);
                }
                write_pending = 0;
            }
        }

        // The address only matters to a pending access and to the pass's last step.
        if ((f & (S::kMemory | S::kLast)) || write_pending) {
            u32 a = (u32(d.madrs[s->masa]) + s->nxadr + u32(sext(adr, 12) & s->adreb)) & 0xFFFF;
            if (!(f & S::kTable)) a = (a + u32(rc)) & ring_mask;
            ma = (a + base) & 0x7FFFF;
        }
        read_state = s->read_state;
        if (f & S::kLate) {
            if (f & S::kMwt) {
                write_pending = 1;
                d.write_data = f & S::kNofl ? u16(sv >> 8) : fl16(sv);
            }
            if (f & S::kAdrl) adr = f & S::kShift3 ? (sv >> 12) & 0xFFF : (inp >> 16) & 0xFFF;
        }
    }
    d.acc = acc;
    d.frc = frc;
    d.yr = yr;
    d.adr = adr;
    d.inp = inp;
    d.rd = rd;
    d.ma = i32(ma);
    d.read_state = u8(read_state);
    d.write_pending = u8(write_pending);
    d.rc = rc - 1;
    std::memset(d.mixs, 0, sizeof d.mixs);
}

}  // namespace scsp

u16 scsp_fl16(i32 x) { return scsp::fl16(x); }
i32 scsp_val24(u16 w) { return scsp::val24(w); }
