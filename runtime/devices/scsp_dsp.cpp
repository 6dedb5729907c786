// The SCSP's effect DSP: a microprogram of up to 128 steps, one pass per
// output sample, with delayed reads and writes of its ring in sound RAM.
// The program is compiled when it runs after a change to MPRO or COEF: steps
// whose effects nothing sees are left out, each step's arithmetic is chosen
// once, and which step completes a read or a write is worked out ahead, as a
// pass that starts as the last one ended always repeats the same pipeline.
// A pass starting in any other read state runs on the plain interpreter.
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

// sv: the accumulator through SHIFT; double_mask is -1 for SHIFT 1 and 2,
// saturate is set for SHIFT 0 and 1.
inline i32 shifted(i32 acc, i32 double_mask, bool saturate) {
    const i32 t = acc + (acc & double_mask);
    return saturate ? std::clamp(t, -0x800000, 0x7FFFFF) : sext(t, 24);
}

// The arithmetic kind's bits.
constexpr u32 kLoad = 1;       // inp from IRA 0-49
constexpr u32 kCompute = 2;    // acc is seen by a later step or the pass's end
constexpr u32 kXinp = 4;       // X = inp
constexpr u32 kYshift = 3;     // YSEL at bits 3-4
constexpr u32 kBshift = 5;     // B at bits 5-6: 0 zero, 1 TEMP (times b_temp), 2 acc, 3 -acc

// The fields of one step, before compiling.
struct Fields {
    u32 ira, ysel, xsel, b, yrl, twt, frcl, ewt, iwt, mrd, mwt, adrl, nofl, shift;
};

Fields fields(const u16* w) {
    Fields f;
    f.xsel = w[1] >> 15 & 1;
    f.ysel = w[1] >> 13 & 3;
    f.ira = w[1] >> 6 & 63;
    f.iwt = w[1] >> 5 & 1;
    f.twt = w[0] >> 7 & 1;
    f.mwt = w[2] >> 14 & 1;
    f.mrd = w[2] >> 13 & 1;
    f.ewt = w[2] >> 12 & 1;
    f.adrl = w[2] >> 7 & 1;
    f.frcl = w[2] >> 6 & 1;
    f.shift = w[2] >> 4 & 3;
    f.yrl = w[2] >> 3 & 1;
    const u32 negb = w[2] >> 2 & 1, zero = w[2] >> 1 & 1, bsel = w[2] & 1;
    f.b = zero ? 0 : bsel ? (negb ? 3 : 2) : 1;
    f.nofl = w[3] >> 8 & 1;
    return f;
}

void compile() {
    DspProgram& p = C.program;
    const Dsp& d = C.dsp;
    p.stale = false;
    const int n = std::min(d.length, 127) + 1;
    Fields f[128];
    for (int k = 0; k < n; k++) f[k] = fields(&d.mpro[4 * k]);

    // What each step must do, from the end backwards: acc and inp are seen
    // after the pass (they are kept), so the last step's are live.
    u8 kind[128];
    bool needs_sv[128];
    bool acc_live = true, inp_live = true;
    for (int k = n - 1; k >= 0; k--) {
        const Fields& s = f[k];
        const bool compute = k == n - 1 || acc_live;
        const bool uses_inp = (compute && s.xsel) || s.yrl || (s.adrl && s.shift != 3);
        const bool loads = s.ira < 50;
        needs_sv[k] = s.twt || s.frcl || s.ewt || s.mwt || (s.adrl && s.shift == 3);
        u32 kd = loads && (uses_inp || inp_live) ? kLoad : 0;
        if (compute) kd |= kCompute | (s.xsel ? kXinp : 0) | s.ysel << kYshift | s.b << kBshift;
        kind[k] = u8(kd);
        acc_live = (compute && s.b >= 2) || needs_sv[k];
        inp_live = !loads && (uses_inp || inp_live);
    }

    // The memory pipeline, for a pass starting with the read state the last
    // step leaves and either write state.
    const auto read_state = [](const Fields& s) { return u8(s.mrd ? (s.nofl ? 2 : 1) : 0); };
    p.read_state = read_state(f[n - 1]);
    for (int w0 = 0; w0 < 2; w0++) {
        u16 access[129];
        u32 r = p.read_state, w = u32(w0);
        for (int k = 0; k < n; k++) {
            access[k] = r ? u16(DspOp::kRead | (r == 2 ? DspOp::kReadRaw : 0)) : w ? DspOp::kWrite : 0;
            if (!r) w = 0;
            r = read_state(f[k]);
            if (f[k].mwt) w = 1;
        }
        access[n] = DspOp::kAddress;  // the pass's end keeps the last address
        p.end_write[w0] = u8(w);
        int count = 0;
        for (int k = 0; k < n; k++) {
            const Fields& s = f[k];
            const u16* wd = &d.mpro[4 * k];
            u16 flags = u16((s.yrl ? DspOp::kYrl : 0) | (s.twt ? DspOp::kTwt : 0) | (s.frcl ? DspOp::kFrcl : 0) |
                            (s.ewt ? DspOp::kEwt : 0) | (s.iwt ? DspOp::kIwt : 0) | access[k] |
                            (access[k + 1] ? DspOp::kAddress : 0) | (s.mwt ? DspOp::kMwt : 0) |
                            (s.adrl ? DspOp::kAdrl : 0) | (wd[2] >> 15 & 1 ? DspOp::kTable : 0) |
                            (s.nofl ? DspOp::kNofl : 0) | (needs_sv[k] ? DspOp::kNeedsSv : 0));
            if (!(flags & (DspOp::kSlow | DspOp::kYrl)) && !kind[k]) continue;  // nothing of it is seen
            DspOp& o = p.op[w0][count++];
            o.flags = flags;
            o.kind = kind[k];
            o.tra = u8(wd[0] >> 8 & 0x7F);
            o.twa = u8(wd[0] & 0x7F);
            o.ira = u8(s.ira);
            o.iwa = u8(wd[1] & 31);
            o.ewa = u8(wd[2] >> 8 & 15);
            o.shift = u8(s.shift);
            o.coef = u8(wd[3] >> 9 & 63);
            o.masa = u8(wd[3] >> 2 & 31);
            o.nxadr = u8(wd[3] & 1);
            o.adreb = wd[3] >> 1 & 1 ? -1 : 0;
            o.double_mask = s.shift == 1 || s.shift == 2 ? -1 : 0;
            o.b_temp = wd[2] >> 2 & 1 ? -1 : 1;
            o.y_coef = i16(d.coef[o.coef]) >> 3;
        }
        p.count[w0] = u16(count);
    }
}

// The registers a pass keeps in the host's registers.
struct Regs {
    i32 acc, frc, yr, inp;
};

template <u32 K>
inline void arithmetic(const DspOp& o, Regs& r, const i32* in, const u32* temp, i32 rc) {
    if constexpr ((K & kLoad) != 0) r.inp = in[o.ira];
    if constexpr ((K & kCompute) != 0) {
        constexpr u32 ysel = K >> kYshift & 3, b = K >> kBshift & 3;
        constexpr bool needs_temp = !(K & kXinp) || b == 1;
        i32 t = 0;
        if constexpr (needs_temp) t = sext(i32(temp[(o.tra + u32(rc)) & 127]), 24);
        const i32 x = K & kXinp ? r.inp : t;
        i32 y;
        if constexpr (ysel == 0) y = sext(r.frc, 13);
        else if constexpr (ysel == 1) y = o.y_coef;
        else if constexpr (ysel == 2) y = r.yr >> 11;
        else y = (r.yr >> 4) & 0xFFF;
        i32 bv = 0;
        if constexpr (b == 1) bv = t * o.b_temp;
        else if constexpr (b == 2) bv = r.acc;
        else if constexpr (b == 3) bv = -r.acc;
        r.acc = sext(i32((i64(y) * x) >> 12) + bv, 26);
    }
}

}  // namespace

void dsp_changed() {
    const u16* m = C.dsp.mpro;
    i32 n = 0;
    for (i32 i = 127; i >= 0; i--) {
        if (m[4 * i] | m[4 * i + 1] | m[4 * i + 2] | m[4 * i + 3]) {
            n = i + 1;
            break;
        }
    }
    C.dsp.length = n;
    C.program.stale = true;
}

void dsp_run() {
    DspProgram& p = C.program;
    if (p.stale) compile();
    Dsp& d = C.dsp;
    if (d.read_state != p.read_state || d.write_pending > 1) return dsp_run_plain();
    const int w0 = d.write_pending;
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
    Regs r{d.acc, d.frc, d.yr, d.inp};
    i32 adr = d.adr, rd = d.rd;
    u32 ma = u32(d.ma);
    u16 write_data = d.write_data;
    const DspOp* o = p.op[w0];
    const DspOp* const end = o + p.count[w0];
    using O = DspOp;
    for (; o != end; o++) {
        const i32 prev = r.acc;  // sv comes from acc before this step
        switch (o->kind) {
#define SCSP_KIND(k) \
    case k: arithmetic<k>(*o, r, in, temp, rc); break;
#define SCSP_KIND4(k) SCSP_KIND(k) SCSP_KIND(k + 1) SCSP_KIND(k + 2) SCSP_KIND(k + 3)
#define SCSP_KIND16(k) SCSP_KIND4(k) SCSP_KIND4(k + 4) SCSP_KIND4(k + 8) SCSP_KIND4(k + 12)
            SCSP_KIND16(0) SCSP_KIND16(16) SCSP_KIND16(32) SCSP_KIND16(48)
            SCSP_KIND16(64) SCSP_KIND16(80) SCSP_KIND16(96) SCSP_KIND16(112)
#undef SCSP_KIND16
#undef SCSP_KIND4
#undef SCSP_KIND
        default: break;
        }
        const u32 f = o->flags;
        if (f & O::kYrl) r.yr = r.inp;
        if (!(f & O::kSlow)) continue;

        const i32 sv = f & O::kNeedsSv ? shifted(prev, o->double_mask, o->shift < 2) : 0;
        if (f & O::kTwt) temp[(o->twa + u32(rc)) & 127] = u32(sv);
        if (f & O::kFrcl) r.frc = o->shift == 3 ? sv & 0xFFF : (sv >> 11) & 0x1FFF;
        if (f & O::kEwt) d.efreg[o->ewa] = u16(sv >> 8);
        if (f & O::kIwt) {
            d.mems[o->iwa] = u32(rd);
            in[o->iwa] = sext(rd, 24);
        }
        const u32 byte = 2 * ma;
        if (f & O::kRead) {
            const u16 word = byte < kSoundRamSize ? u16(ram[byte] << 8 | ram[byte + 1]) : 0;
            rd = f & O::kReadRaw ? i32(i16(word)) << 8 : val24(word);
        } else if (f & O::kWrite) {
            if (byte < kSoundRamSize) {
                ram[byte] = u8(write_data >> 8);
                ram[byte + 1] = u8(write_data);
            }
        }
        if (f & O::kAddress) {
            u32 a = (u32(d.madrs[o->masa]) + o->nxadr + u32(sext(adr, 12) & o->adreb)) & 0xFFFF;
            if (!(f & O::kTable)) a = (a + u32(rc)) & ring_mask;
            ma = (a + base) & 0x7FFFF;
        }
        if (f & O::kMwt) write_data = f & O::kNofl ? u16(sv >> 8) : fl16(sv);
        if (f & O::kAdrl) adr = o->shift == 3 ? (sv >> 12) & 0xFFF : (r.inp >> 16) & 0xFFF;
    }
    d.acc = r.acc;
    d.frc = r.frc;
    d.yr = r.yr;
    d.adr = adr;
    d.inp = r.inp;
    d.rd = rd;
    d.ma = i32(ma);
    d.write_data = write_data;
    d.read_state = p.read_state;
    d.write_pending = p.end_write[w0];
    d.rc = rc - 1;
    std::memset(d.mixs, 0, sizeof d.mixs);
}

}  // namespace scsp

u16 scsp_fl16(i32 x) { return scsp::fl16(x); }
i32 scsp_val24(u16 w) { return scsp::val24(w); }
