// The SCSP's effect DSP: a microprogram of up to 128 steps, one pass per
// output sample, with delayed reads and writes of its ring in sound RAM.
// The program is compiled when it runs after a change to MPRO or MADRS, into
// a list of operations: a step contributes only those whose effects something sees,
// each with its variant chosen once, and which step completes a read or a
// write is worked out ahead, as a pass that starts as the last one ended
// always repeats the same pipeline. A pass starting in any other read state
// runs on the plain interpreter. Where the host has an emitter
// (scsp_dsp_native.cpp), the list runs as machine code made from it; the
// threaded form here runs it everywhere else.
// MPRO step words: 0 TRA/TWT/TWA; 1 XSEL/YSEL/IRA/IWT/IWA;
// 2 TABLE/MWT/MRD/EWT/EWA/ADRL/FRCL/SHIFT/YRL/NEGB/ZERO/BSEL; 3 COEF/NOFL/MASA/ADREB/NXADR.
#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/devices/scsp.h"
#include "runtime/devices/scsp_internal.h"
#include "runtime/devices/sound.h"

namespace scsp {

// val24 by a table of the word's sign and exponent, each entry the value's
// bits above the mantissa with the shift in bits 0-3 (where they are zero).
constexpr std::array<u32, 32> kFloatRows = [] {
    std::array<u32, 32> t{};
    for (u32 i = 0; i < 32; i++) {
        const u32 sign = i >> 4, e = i & 15, bit22 = e <= 11 ? sign ^ 1 : sign;
        t[i] = u32(sext(i32(sign << 23 | bit22 << 22), 24)) | (e < 11 ? e : 11);
    }
    return t;
}();

namespace {

Chip& C = g_chip;

using namespace dsp_op;

constexpr u32 kArithLoad = 1, kArithXinp = 2;

struct Fields {
    u32 tra, twt, twa, xsel, ysel, ira, iwt, iwa, table, mwt, mrd, ewt, ewa, adrl, frcl, shift, yrl, b;
    u32 coef, nofl, masa, adreb, nxadr;
};

Fields fields(const u16* w) {
    Fields f;
    f.tra = w[0] >> 8 & 0x7F;
    f.twt = w[0] >> 7 & 1;
    f.twa = w[0] & 0x7F;
    f.xsel = w[1] >> 15 & 1;
    f.ysel = w[1] >> 13 & 3;
    f.ira = w[1] >> 6 & 63;
    f.iwt = w[1] >> 5 & 1;
    f.iwa = w[1] & 31;
    f.table = w[2] >> 15 & 1;
    f.mwt = w[2] >> 14 & 1;
    f.mrd = w[2] >> 13 & 1;
    f.ewt = w[2] >> 12 & 1;
    f.ewa = w[2] >> 8 & 15;
    f.adrl = w[2] >> 7 & 1;
    f.frcl = w[2] >> 6 & 1;
    f.shift = w[2] >> 4 & 3;
    f.yrl = w[2] >> 3 & 1;
    const u32 negb = w[2] >> 2 & 1, zero = w[2] >> 1 & 1, bsel = w[2] & 1;
    f.b = zero ? 0 : (bsel ? 3 : 1) + negb;
    f.coef = w[3] >> 9 & 63;
    f.nofl = w[3] >> 8 & 1;
    f.masa = w[3] >> 2 & 31;
    f.adreb = w[3] >> 1 & 1;
    f.nxadr = w[3] & 1;
    return f;
}

u8 read_state(const Fields& s) { return u8(s.mrd ? (s.nofl ? 2 : 1) : 0); }

void compile() {
    DspProgram& p = C.program;
    const Dsp& d = C.dsp;
    static u32 makings = 0;
    p.current = true;
    p.serial = ++makings ? makings : ++makings;
    const int n = std::min(d.length, 127) + 1;
    Fields f[128];
    for (int k = 0; k < n; k++) f[k] = fields(&d.mpro[4 * k]);

    // What each step must do, from the end backwards: acc and inp are kept
    // after the pass, so the last step's are seen.
    bool compute[128], load[128], needs_sv[128];
    bool acc_live = true, inp_live = true;
    for (int k = n - 1; k >= 0; k--) {
        const Fields& s = f[k];
        compute[k] = k == n - 1 || acc_live;
        const bool uses_inp = (compute[k] && s.xsel) || s.yrl || (s.adrl && s.shift != 3);
        const bool loads = s.ira < 50;
        needs_sv[k] = s.twt || s.frcl || s.ewt || s.mwt || (s.adrl && s.shift == 3);
        load[k] = loads && (uses_inp || inp_live);
        acc_live = (compute[k] && s.b >= 3) || needs_sv[k];
        inp_live = !loads && (uses_inp || inp_live);
    }

    // The memory pipeline, for a pass starting with the read state the last
    // step leaves and either write state; then the operations.
    p.read_state = read_state(f[n - 1]);
    for (int w0 = 0; w0 < 2; w0++) {
        u16 access[129];
        u32 r = p.read_state, w = u32(w0);
        for (int k = 0; k < n; k++) {
            access[k] = r ? (r == 2 ? kReadRaw : kRead) : w ? kWrite : 0;
            if (!r) w = 0;
            r = read_state(f[k]);
            if (f[k].mwt) w = 1;
        }
        access[n] = kEnd;  // the pass's end keeps the last address
        p.end_write[w0] = u8(w);
        DspUop* u = p.uop[w0];
        auto put = [&u](u32 code, u32 a = 0, u32 b = 0, u32 c = 0, i32 v = 0) {
            *u++ = DspUop{u16(code), u8(a), u8(b), u8(c), v};
        };
        for (int k = 0; k < n; k++) {
            const Fields& s = f[k];
            if (needs_sv[k] && !compute[k]) put(kSv0 + s.shift);
            if (compute[k])
                put(5 * ((load[k] ? kArithLoad : 0) | (s.xsel ? kArithXinp : 0) | s.ysel << 2 | s.b << 4) +
                        (needs_sv[k] ? s.shift + 1 : 0),
                    s.tra, s.ira, s.coef);
            else if (load[k])
                put(kLoad, 0, s.ira);
            if (s.yrl) put(kYrl);
            if (s.twt) put(kTwt, s.twa);
            if (s.frcl) put(s.shift == 3 ? kFrcl3 : kFrcl);
            if (s.ewt) put(kEwt, s.ewa);
            if (s.iwt) put(kIwt, s.iwa);
            if (access[k]) put(access[k]);
            if (access[k + 1]) {
                const i32 a = i32(d.madrs[s.masa] + s.nxadr);
                if (s.adreb)
                    put(s.table ? kAddressTable : kAddressRing, 0, 0, 0, a);
                else
                    put(s.table ? kAddressTableFixed : kAddressRingFixed, 0, 0, 0, a & 0xFFFF);
            }
            if (s.mwt) put(s.nofl ? kMwtRaw : kMwtFloat);
            if (s.adrl) put(s.shift == 3 ? kAdrlSv : kAdrlInp);
        }
        put(kEnd);
    }
}

// The registers a pass keeps in the host's registers.
struct Regs {
    i32 acc, frc, yr, inp;
};

inline i32 val24_by_rows(u16 w) {
    const u32 t = kFloatRows[w >> 11];
    return i32((t & ~15u) | u32(w & 0x7FF) << 11) >> (t & 15);
}

// The sv a step's writes take, from acc before the step's arithmetic.
template <u32 Shift>
inline i32 shifted(i32 acc) {
    if constexpr (Shift == 0) return std::clamp(acc, -0x800000, 0x7FFFFF);
    else if constexpr (Shift == 1) return std::clamp(2 * acc, -0x800000, 0x7FFFFF);
    else if constexpr (Shift == 2) return sext(2 * acc, 24);
    else return sext(acc, 24);
}

template <u32 Code>
inline void arithmetic(const DspUop& u, Regs& r, i32& sv, const i32* in, const u32* temp, const u16* coef, i32 rc) {
    constexpr u32 K = Code / 5, ysel = K >> 2 & 3, b = K >> 4;
    if constexpr (Code % 5 != 0) sv = shifted<Code % 5 - 1>(r.acc);
    if constexpr ((K & kArithLoad) != 0) r.inp = in[u.b];
    constexpr bool needs_temp = !(K & kArithXinp) || b == 1 || b == 2;
    i32 t = 0;
    if constexpr (needs_temp) t = sext(i32(temp[(u.a + u32(rc)) & 127]), 24);
    const i32 x = K & kArithXinp ? r.inp : t;
    i32 y;
    if constexpr (ysel == 0) y = sext(r.frc, 13);
    else if constexpr (ysel == 1) y = i16(coef[u.c]) >> 3;
    else if constexpr (ysel == 2) y = r.yr >> 11;
    else y = (r.yr >> 4) & 0xFFF;
    i32 bv = 0;
    if constexpr (b == 1) bv = t;
    else if constexpr (b == 2) bv = -t;
    else if constexpr (b == 3) bv = r.acc;
    else if constexpr (b == 4) bv = -r.acc;
    r.acc = sext(i32((i64(y) * x) >> 12) + bv, 26);
}

}  // namespace

#define SCSP_ARITH_KINDS(X) \
    X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) \
    X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) \
    X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) \
    X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) X(64) X(65) \
    X(66) X(67) X(68) X(69) X(70) X(71) X(72) X(73) X(74) X(75) X(76) X(77) X(78) X(79)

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
    C.program.current = false;
}

// Labels as values, a GNU extension every compiler of this project has: the
// dispatch is one indirect jump an operation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
namespace {

void run_threaded(const DspProgram& p, int w0) {
    Dsp& d = C.dsp;
    u8* const ram = g_sound_ram;
    const i32 rc = d.rc;
    const u32 ring_mask = C.ring_length - 1;
    const u32 base = C.rbp << 12;
    u32* const temp = d.temp;
    const u16* const coef = d.coef;
    // The inputs by IRA, already widened; MEMS entries change only through IWT.
    i32 in[50];
    for (int i = 0; i < 32; i++) in[i] = sext(i32(d.mems[i]), 24);
    for (int i = 0; i < 16; i++) in[32 + i] = sext(i32(d.mixs[i]), 20) << 4;
    in[48] = i32(i16(d.exts[0])) << 8;
    in[49] = i32(i16(d.exts[1])) << 8;
    Regs r{d.acc, d.frc, d.yr, d.inp};
    i32 adr = d.adr, rd = d.rd, sv = 0;
    u32 ma = u32(d.ma);
    u16 write_data = d.write_data;
    // Threaded: each operation jumps straight to the next one's code.
    const DspUop* u = p.uop[w0];
#define X(k, v) &&arith_##k##_##v,
// Each kind with no sv and with each SHIFT's, in code order.
#define K(k) X(k, 0) X(k, 1) X(k, 2) X(k, 3) X(k, 4)
    static const void* const code[] = {
        SCSP_ARITH_KINDS(K)
        &&load, &&sv0, &&sv1, &&sv2, &&sv3, &&yrl, &&twt, &&frcl, &&frcl3, &&ewt, &&iwt,
        &&read, &&read_raw, &&write, &&address_ring, &&address_table, &&address_ring_fixed,
        &&address_table_fixed, &&mwt_float, &&mwt_raw,
        &&adrl_inp, &&adrl_sv, &&end,
    };
#undef X
#define NEXT goto* code[(++u)->code]
    goto* code[u->code];
#define X(k, v)                                                          \
    arith_##k##_##v : arithmetic<5 * k + v>(*u, r, sv, in, temp, coef, rc); \
    NEXT;
    SCSP_ARITH_KINDS(K)
#undef X
#undef K
load:
    r.inp = in[u->b];
    NEXT;
sv0:
    sv = shifted<0>(r.acc);
    NEXT;
sv1:
    sv = shifted<1>(r.acc);
    NEXT;
sv2:
    sv = shifted<2>(r.acc);
    NEXT;
sv3:
    sv = shifted<3>(r.acc);
    NEXT;
yrl:
    r.yr = r.inp;
    NEXT;
twt:
    temp[(u->a + u32(rc)) & 127] = u32(sv);
    NEXT;
frcl:
    r.frc = (sv >> 11) & 0x1FFF;
    NEXT;
frcl3:
    r.frc = sv & 0xFFF;
    NEXT;
ewt:
    d.efreg[u->a] = u16(sv >> 8);
    NEXT;
iwt:
    d.mems[u->a] = u32(rd);
    in[u->a] = sext(rd, 24);
    NEXT;
read: {
    const u32 byte = 2 * ma;
    u16 word = 0;
    if (byte < kSoundRamSize) std::memcpy(&word, ram + byte, 2);
    rd = val24_by_rows(__builtin_bswap16(word));  // big-endian in sound RAM
    NEXT;
}
read_raw: {
    const u32 byte = 2 * ma;
    rd = byte < kSoundRamSize ? i32(i8(ram[byte])) << 16 | i32(ram[byte + 1]) << 8 : 0;
    NEXT;
}
write: {
    const u32 byte = 2 * ma;
    if (byte < kSoundRamSize) {
        const u16 word = __builtin_bswap16(write_data);
        std::memcpy(ram + byte, &word, 2);
    }
    NEXT;
}
// The ring mask keeps at most 16 bits, so it takes in the address's own
// 16-bit wrap. The sums wrap as unsigned: the ring counter runs down for ever.
address_ring:
    ma = (((u32(u->v) + u32(sext(adr, 12)) + u32(rc)) & ring_mask) + base) & 0x7FFFF;
    NEXT;
address_table:
    ma = ((u32(u->v + sext(adr, 12)) & 0xFFFF) + base) & 0x7FFFF;
    NEXT;
address_ring_fixed:
    ma = (((u32(u->v) + u32(rc)) & ring_mask) + base) & 0x7FFFF;
    NEXT;
address_table_fixed:
    ma = (u32(u->v) + base) & 0x7FFFF;
    NEXT;
mwt_float:
    write_data = fl16(sv);
    NEXT;
mwt_raw:
    write_data = u16(sv >> 8);
    NEXT;
adrl_inp:
    adr = (r.inp >> 16) & 0xFFF;
    NEXT;
adrl_sv:
    adr = (sv >> 12) & 0xFFF;
    NEXT;
#undef NEXT
end:
    d.acc = r.acc;
    d.frc = r.frc;
    d.yr = r.yr;
    d.adr = adr;
    d.inp = r.inp;
    d.rd = rd;
    d.ma = i32(ma);
    d.write_data = write_data;
}
#pragma GCC diagnostic pop

}  // namespace

void dsp_run_threaded() {
    const DspProgram& p = C.program;
    Dsp& d = C.dsp;
    const int w0 = d.write_pending;
    run_threaded(p, w0);
    d.read_state = p.read_state;
    d.write_pending = p.end_write[w0];
    d.rc = i32(u32(d.rc) - 1);
    std::memset(d.mixs, 0, sizeof d.mixs);
}

void dsp_run() {
    DspProgram& p = C.program;
    if (!p.current) compile();
    Dsp& d = C.dsp;
    if (d.length == 0 && !d.read_state && !d.write_pending && g_quiet_samples) {
        // An empty program is its one step of words 0, which with nothing
        // pending loads MEMS 0, makes acc from TEMP and FRC and sets MA.
        const u32 rc = u32(d.rc);
        const i32 t = sext(i32(d.temp[rc & 127]), 24);
        d.inp = sext(i32(d.mems[0]), 24);
        d.acc = sext(i32((i64(sext(d.frc, 13)) * t) >> 12) + t, 26);
        d.ma = i32((((d.madrs[0] + rc) & (C.ring_length - 1)) + (C.rbp << 12)) & 0x7FFFF);
        d.rc = i32(rc - 1);
        std::memset(d.mixs, 0, sizeof d.mixs);
        return;
    }
    // Both compiled forms count on inp and YR in their 24 bits and the native
    // one on acc in its 26 and on MA's bit 31 clear (twice MA, as the plain
    // form takes it, wraps into sound RAM), as every pass that sets them
    // leaves them; a state from elsewhere may not.
    // (A value within n bits plus 2^(n-1) lies below 2^n: the range tests
    // brought to 24 bits and or-ed together, then the state tests.)
    const u32 wide = (u32(d.inp) + 0x800000u) | (u32(d.yr) + 0x800000u) | ((u32(d.acc) + 0x2000000u) >> 2) |
                     (u32(d.ma) >> 7);
    const u32 outside = (wide >> 24) | u32(d.read_state ^ p.read_state) | u32(d.write_pending >> 1);
    if (outside) [[unlikely]]
        return dsp_run_plain();
    dsp_run_native(p, d.write_pending);
}
#undef SCSP_ARITH_KINDS

}  // namespace scsp

u16 scsp_fl16(i32 x) { return scsp::fl16(x); }
i32 scsp_val24(u16 w) { return scsp::val24(w); }
