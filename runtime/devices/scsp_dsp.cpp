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
    s.tra = w[0] >> 8 & 0x7F;
    s.twt = w[0] >> 7 & 1;
    s.twa = w[0] & 0x7F;
    s.xsel = w[1] >> 15 & 1;
    s.ysel = w[1] >> 13 & 3;
    s.ira = w[1] >> 6 & 63;
    s.iwt = w[1] >> 5 & 1;
    s.iwa = w[1] & 31;
    s.table = w[2] >> 15 & 1;
    s.mwt = w[2] >> 14 & 1;
    s.mrd = w[2] >> 13 & 1;
    s.ewt = w[2] >> 12 & 1;
    s.ewa = w[2] >> 8 & 15;
    s.adrl = w[2] >> 7 & 1;
    s.frcl = w[2] >> 6 & 1;
    s.shift = w[2] >> 4 & 3;
    s.yrl = w[2] >> 3 & 1;
    s.bsel = w[2] & 1;
    s.coef = w[3] >> 9 & 63;
    s.nofl = w[3] >> 8 & 1;
    s.masa = w[3] >> 2 & 31;
    s.nxadr = w[3] & 1;
    s.keep_inp = s.ira >= 50;
    s.read_state = s.mrd ? (s.nofl ? 2 : 1) : 0;
    bool zero = w[2] >> 1 & 1;
    s.bmode = zero ? 0 : u8((s.bsel ? 2 : 1) + (w[2] >> 2 & 1 ? 2 : 0));
    s.adreb = w[3] >> 1 & 1 ? -1 : 0;
    s.needs_temp = !s.xsel || (!zero && !s.bsel);
    s.memory = s.mrd || s.mwt;
    s.stores = s.twt || s.frcl || s.ewt || s.iwt;
    s.needs_sv = s.twt || s.frcl || s.ewt || s.mwt || s.adrl;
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
}

void dsp_run() {
    Dsp& d = C.dsp;
    u8* const ram = g_sound_ram;
    const i32 rc = d.rc;
    const u32 ring_mask = C.ring_length - 1;
    const u32 base = C.rbp << 12;
    // The inputs by IRA, already widened; MEMS entries change only through IWT.
    i32 in[50];
    for (int i = 0; i < 32; i++) in[i] = sext(i32(d.mems[i]), 24);
    for (int i = 0; i < 16; i++) in[32 + i] = sext(i32(d.mixs[i]), 20) << 4;
    in[48] = i32(i16(d.exts[0])) << 8;
    in[49] = i32(i16(d.exts[1])) << 8;
    i32 acc = d.acc, frc = d.frc, yr = d.yr, adr = d.adr, inp = d.inp, rd = d.rd;
    u32 ma = u32(d.ma);
    u8 read_state = d.read_state, write_pending = d.write_pending;
    // A program repeats every pass, so the branches on its fields predict well.
    const DspStep* s = C.step;
    const DspStep* const last = s + std::min(d.length, 127);
    for (; s <= last; s++) {
        if (!s->keep_inp) inp = in[s->ira];
        i32 t = s->needs_temp ? sext(i32(d.temp[(s->tra + rc) & 127]), 24) : 0;
        i32 b;
        switch (s->bmode) {
        case 0: b = 0; break;
        case 1: b = t; break;
        case 2: b = acc; break;
        case 3: b = -t; break;
        default: b = -acc; break;
        }
        i32 x = s->xsel ? inp : t;
        i32 y;
        switch (s->ysel) {
        case 0: y = sext(frc, 13); break;
        case 1: y = i16(d.coef[s->coef]) >> 3; break;
        case 2: y = yr >> 11; break;
        default: y = (yr >> 4) & 0xFFF; break;
        }
        if (s->yrl) yr = inp;
        i32 sv = 0;
        if (s->needs_sv) {
            switch (s->shift) {
            case 0: sv = clamp24(acc); break;
            case 1: sv = clamp24(acc * 2); break;
            case 2: sv = sext(acc * 2, 24); break;
            default: sv = sext(acc, 24); break;
            }
        }
        acc = sext(i32(((i64(y) * x) >> 12) + b), 26);

        if (s->stores) {
            if (s->twt) d.temp[(s->twa + rc) & 127] = u32(sv);
            if (s->frcl) frc = s->shift == 3 ? sv & 0xFFF : (sv >> 11) & 0x1FFF;
            if (s->ewt) d.efreg[s->ewa] = u16(sv >> 8);
            if (s->iwt) {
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
        if (s->memory | write_pending || s == last) {
            u32 a = (u32(d.madrs[s->masa]) + s->nxadr + u32(sext(adr, 12) & s->adreb)) & 0xFFFF;
            if (!s->table) a = (a + u32(rc)) & ring_mask;
            ma = (a + base) & 0x7FFFF;
        }
        read_state = s->read_state;
        if (s->mwt) {
            write_pending = 1;
            d.write_data = s->nofl ? u16(sv >> 8) : fl16(sv);
        }
        if (s->adrl) adr = s->shift == 3 ? (sv >> 12) & 0xFFF : (inp >> 16) & 0xFFF;
    }
    d.acc = acc;
    d.frc = frc;
    d.yr = yr;
    d.adr = adr;
    d.inp = inp;
    d.rd = rd;
    d.ma = i32(ma);
    d.read_state = read_state;
    d.write_pending = write_pending;
    d.rc = rc - 1;
    std::memset(d.mixs, 0, sizeof d.mixs);
}

}  // namespace scsp

u16 scsp_fl16(i32 x) { return scsp::fl16(x); }
i32 scsp_val24(u16 w) { return scsp::val24(w); }
