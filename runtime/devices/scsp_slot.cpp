// The SCSP's 32 slots: envelope, key on and off, loops, sample fetch with
// interpolation and modulation, the two LFOs, noise, level and the outputs
// (direct mix, the DSP's MIXS inputs and the sound stack).
#include <algorithm>
#include <cstring>

#include "runtime/core/log.h"
#include "runtime/devices/scsp_internal.h"
#include "runtime/devices/sound.h"

namespace scsp {

namespace {

Chip& C = g_chip;

i32 octave(const Slot& s) { return sext(s.regs[8] >> 11 & 15, 4); }

// Pan factors: the panned side gets t, the other the full level.
void pan_factors(u32 level, u32 pan, i32& left, i32& right) {
    if (!level) {
        left = right = 0;
        return;
    }
    i32 t = (0x80 << level) >> ((pan >> 1) & 7);
    if (pan & 1) t -= t >> 2;
    if ((pan & 15) == 15) t = 0;
    i32 full = 1 << (level + 7);
    left = pan & 16 ? full : t;
    right = pan & 16 ? t : full;
}

EnvRate env_rate(i32 r, bool attack) {
    EnvRate e{0, 1, 0, 0, 0};  // never steps
    if (!r || (attack && r > 31)) return e;
    const u32 sh = u32(std::max(24 - r, 0) >> 1);
    if (r <= 23) {
        e.mask = (2u << sh) - 1;
        if (r & 1) {
            e.match = 0;
            e.mask3 = 3u << (sh + 1);  // three steps in every four periods
        } else {
            e.match = 1u << sh;
        }
    } else {
        e.mask = 1;
        e.match = 0;
    }
    const i32 q = r < 24 ? 24 : std::min(r, 30);
    e.h = (32 - q) >> 1;
    e.hbit = q & 1 ? 1u << (sh + 1) : 0;
    return e;
}

// Whether a rate's envelope steps depends only on how many zeros end the
// sample count (31 standing for a count of 0 too): bit t of the result says
// whether it steps at a count ending in t zeros.
u32 steps_by_zeros(const EnvRate& e) {
    u32 m = 0;
    for (u32 t = 0; t < 32; t++) {
        const u32 c = 1u << t;
        if ((c & e.mask) == e.match && (!e.mask3 || (c & e.mask3))) m |= 1u << t;
    }
    return m;
}

inline void envelope(Slot& s, u32 c, u32 zeros) {
    i32 d0 = 0x3FF - (s.level >> 16 & 0x3FF);
    // Saved states may hold any number; all above 2 act as release.
    const u32 state = std::min(u32(s.env_state), 3u);
    if (s.env_zeros[state] >> zeros & 1) {
        const EnvRate& e = s.env[state];
        i32 h = e.h + (c & e.hbit ? 1 : 0);
        i32 d = state == 0 ? d0 - (d0 >> h) - 1 : d0 + (16 >> h);
        d = std::clamp(d, 0, 0x3FF);
        s.level = (0x3FF - d) << 16;
    }
    // Decay 2 and release end nowhere: one test passes them.
    if (state < 2) {
        if (state == 0) {
            if (s.lpslnk ? s.loop_passed : d0 == 0) s.env_state = 1;
        } else if (s.dl == d0 >> 5) {
            s.env_state = 2;
        }
    }
    if (d0 >= 0x3C0 && !s.bypass) s.sounding = false;
}

}  // namespace

void slot_key_on(Slot& s, int k) {
    const u16* r = s.regs;
    sat_trace("SCSP key on %2d: SA %05X LSA %04X LEA %04X LP %d %s OCT %d FNS %03X TL %02X DISDL %d DIPAN %02X "
              "IMXL %d ISEL %d EFSDL %d EFPAN %02X AR %d D1R %d D2R %d RR %d DL %d MDL %d",
              k, (r[0] & 15) << 16 | r[1], r[2], r[3], r[0] >> 5 & 3, r[0] & 0x10 ? "8" : "16", octave(s),
              r[8] & 0x7FF, r[6] & 0xFF, r[11] >> 13 & 7, r[11] >> 8 & 31, r[10] & 7, r[10] >> 3 & 15,
              r[11] >> 5 & 7, r[11] & 31, r[4] & 31, r[4] >> 6 & 31, r[4] >> 11 & 31, r[5] & 31, r[5] >> 5 & 31,
              r[7] >> 12 & 15);
    s.sounding = true;
    s.position = 0;
    s.reverse = false;
    s.loop_passed = false;
    slot_rates(s);
    s.env_state = 0;
    s.level = s.ar > 31 ? 0x3FF0000 : 0x17F0000;
}

namespace {

// The noise generator's 17 bits as its output stream: bit k + 17 is bit k
// XOR bit k + 5, so 32 steps are three shifts of 12, 12 and 8 new bits, and
// the noise at step k is the stream from bit k on.
inline u64 noise_stream(u32 n) {
    u64 t = n & 0x1FFFF;
    t |= ((t ^ (t >> 5)) & 0xFFF) << 17;
    t |= (((t >> 12) ^ (t >> 17)) & 0xFFF) << 29;
    t |= (((t >> 24) ^ (t >> 29)) & 0xFF) << 41;
    return t;
}

// A slot's kind, from its registers: bit 0 modulation, bit 1 8-bit samples,
// bits 2-3 the pitch LFO and 4-5 the amplitude LFO (0 off, 1 a wave, 2
// noise). A slot with a rarer setting (no sample source, SDIR, EG bypass or
// hold, LFO reset) is of the general kind, which tests everything as it goes.
constexpr u32 kModulates = 1, kEightBit = 2, kGeneral = 64;
constexpr u32 kind_pitch(u32 k) { return k >> 2 & 3; }
constexpr u32 kind_amp(u32 k) { return k >> 4 & 3; }

// One slot's sample for the chip's kind K, before the mix: envelope, source,
// playback, LFO and level. The noise is the stream at the slot's step; w is
// the stack index it writes.
template <u32 K>
[[gnu::always_inline]] inline i32 slot_sample(Slot& s, u32 c, u32 zeros, u32 noise, u32 w) {
    constexpr bool any = K == kGeneral;
    if (s.sounding || s.key_latch || s.level) envelope(s, c, zeros);

    i32 v = s.source;
    if (any && s.noise_src) v = i32(u32(s.source) << 16 ^ noise << 24) >> 16;
    if (s.sounding) {
        // Loop control, fetch and advance.
        u32 n = (u32(s.position >> 14) + 1) & 0xFFFF;
        i64 pos = i64(s.position);
        if (!s.loop_passed) {
            if (u32(s.lsa) < n) {
                s.loop_passed = true;
                if (s.lpctl == 2) {
                    pos = (i64(s.lsa) << 14) + (i64(s.lea) << 14) - pos - 1;
                    s.reverse = true;
                }
            }
        } else if (s.reverse) {
            if (u32(s.lsa) >= n) {
                if (s.lpctl == 3) {
                    pos = (i64(s.lsa) << 15) - pos - 1;
                    s.reverse = false;
                } else {
                    pos += i64(s.lea - s.lsa) << 14;
                }
            }
        } else if (u32(s.lea) < n) {
            if (s.lpctl == 3) {
                pos = (i64(s.lea) << 15) - pos - 1;
                s.reverse = true;
            } else {
                pos += i64(s.lsa - s.lea) << 14;
                if (s.lpctl == 0) {
                    s.position = u64(pos) & 0x3FFFFFFF;
                    s.sounding = false;
                    goto played;
                }
            }
        }
        {
            u32 p = u32(pos) & 0x3FFFFFFF;
            if (!any || s.ssctl == 0) {
                i32 i = i32(p >> 14);
                if (any ? s.mdl >= 5 : (K & kModulates) != 0) {
                    i32 sum = C.stack[(w + s.mdxsl) & 63] + C.stack[(w + s.mdysl) & 63];
                    i += i32(u32(sum) << 9) >> s.mod_shift;
                }
                i32 i1 = (i + 1) & s.wave_mask;
                i &= s.wave_mask;
                const bool pcm8 = any ? s.pcm8 != 0 : (K & kEightBit) != 0;
                i32 s0 = fetch(s.sa, pcm8, i) ^ s.flip;
                i32 s1 = fetch(s.sa, pcm8, i1) ^ s.flip;
                i32 f = i32(p >> 8) & 63;
                // (s1 * f + s0 * (64 - f)) >> 6 with one multiply: s0 * 64 passes the shift whole.
                v = s0 + (((s1 - s0) * f) >> 6);
            }
            i32 inc = s.increment;
            const u32 pitch = any ? (s.plfos ? (s.plfows == 3 ? 2 : 1) : 0) : kind_pitch(K);
            if (pitch == 2) {
                inc = lfo_increment(s, pitch_lfo(3, s.lfo_pos, noise));
            } else if (pitch == 1) {
                if (s.pitch_pos != s.lfo_pos) {
                    s.pitch_inc = lfo_increment(s, pitch_lfo(s.plfows, s.lfo_pos, 0));
                    s.pitch_pos = s.lfo_pos;
                }
                inc = s.pitch_inc;
            }
            if (s.reverse) inc = -inc;
            s.position = (u64(p) + u64(i64(inc))) & 0x3FFFFFFF;
        }
    }
played:
    if (--s.lfo_div == 0) {
        s.lfo_pos++;
        s.lfo_div = s.lfo_reload;
    }
    if (any && s.lfore) s.lfo_pos = 0;

    noise >>= 1;

    if (v && (!any || !s.sdir)) {
        i32 a = any && (s.bypass || (s.eghold && s.env_state == 0)) ? 0 : 0x3FF - (s.level >> 16 & 0x3FF);
        a += s.tl4;
        const u32 amp = any ? (s.alfos ? (s.alfows == 3 ? 2 : 1) : 0) : kind_amp(K);
        if (amp == 2) {
            a += amp_lfo(3, s.lfo_pos, noise) >> (7 - s.alfos);
        } else if (amp == 1) {
            if (s.amp_pos != s.lfo_pos) {
                s.amp_add = amp_lfo(s.alfows, s.lfo_pos, 0) >> (7 - s.alfos);
                s.amp_pos = s.lfo_pos;
            }
            a += s.amp_add;
        }
        a = std::min(a, 0x3FF);
        v = (v * ((a & 63) ^ 127)) >> ((a >> 6) + 7);
    }
    return v;
}

// The kinds with their own code: any modulation and width, each LFO off, a
// wave or noise.
#define SCSP_SLOT_KINDS(X) \
    X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) \
    X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) \
    X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43)

u8 slot_kind(const Slot& s) {
    if (s.ssctl != 0 || s.sdir || s.bypass || s.eghold || s.lfore) return u8(kGeneral);
    u32 k = (s.mdl >= 5 ? kModulates : 0) | (s.pcm8 ? kEightBit : 0);
    if (s.plfos) k |= (s.plfows == 3 ? 2u : 1u) << 2;
    if (s.alfos) k |= (s.alfows == 3 ? 2u : 1u) << 4;
    return u8(k);
}

}  // namespace

void slot_reset(Slot& s) {
    s = Slot{};
    s.env_state = 3;
    s.lfo_div = 1;
    slot_rates(s);
    slot_decode(s);
}

void slot_rates(Slot& s) {
    u32 krs = s.regs[5] >> 10 & 15;
    i32 k = krs == 15 ? 0 : std::clamp(i32(krs) + octave(s), 0, 15);
    auto eff = [k](u32 field) { return field ? i32(field) + k : 0; };
    s.ar = eff(s.regs[4] & 31);
    s.d1r = eff(s.regs[4] >> 6 & 31);
    s.d2r = eff(s.regs[4] >> 11 & 31);
    s.rr = eff(s.regs[5] & 31);
    s.dl = s.regs[5] >> 5 & 31;
    s.env[0] = env_rate(s.ar, true);
    s.env[1] = env_rate(s.d1r, false);
    s.env[2] = env_rate(s.d2r, false);
    s.env[3] = env_rate(s.rr, false);
    for (int i = 0; i < 4; i++) s.env_zeros[i] = steps_by_zeros(s.env[i]);
}

void slot_decode(Slot& s) {
    const u16* r = s.regs;
    u32 sbctl = r[0] >> 9 & 3;
    s.ssctl = r[0] >> 7 & 3;
    s.lpctl = r[0] >> 5 & 3;
    s.pcm8 = r[0] >> 4 & 1;
    s.sa = u32(r[0] & 15) << 16 | r[1];
    if (!s.pcm8) s.sa &= ~1u;
    s.lsa = r[2];
    s.lea = r[3];
    s.source = i32((sbctl & 2 ? 0x80000000u : 0) | (sbctl & 1 ? 0x7FFF0000u : 0)) >> 16;
    s.noise_src = s.ssctl == 1;
    s.flip = (sbctl & 1 ? 0x7FFF : 0) ^ (sbctl & 2 ? i32(0xFFFF8000u) : 0);
    s.eghold = r[4] >> 5 & 1;
    s.bypass = r[5] >> 15 & 1;
    s.lpslnk = r[5] >> 14 & 1;
    s.stwinh = r[6] >> 9 & 1;
    s.sdir = r[6] >> 8 & 1;
    s.tl4 = (r[6] & 0xFF) * 4;
    s.mdl = r[7] >> 12 & 15;
    s.mod_shift = u8(26 - s.mdl);
    s.mdxsl = r[7] >> 6 & 63;
    s.mdysl = r[7] & 63;
    u32 x = s.lea & 0x780;
    s.wave_mask = r[8] & 0x8000 ? (x ? i32((x - 1) & ~x) : -1) : -1;
    s.octave_shift = u8((r[8] >> 11 & 15) ^ 8);
    s.fns = i32((r[8] & 0x7FF) ^ 0x400);
    s.increment = i32((i64(s.fns) << s.octave_shift) >> 4);
    u32 lfof = r[9] >> 10 & 31;
    s.lfore = r[9] >> 15 & 1;
    s.lfo_reload = u16(((1024 - (lfof & 3) * 128) >> (lfof >> 2)) - 4);
    s.plfows = r[9] >> 8 & 3;
    s.plfos = r[9] >> 5 & 7;
    s.alfows = r[9] >> 3 & 3;
    s.alfos = r[9] & 7;
    s.pitch_pos = -1;
    s.amp_pos = -1;
    s.imxl = r[10] & 7;
    s.imx_shift = u8(7 - s.imxl);
    s.imx_factor = s.imxl ? 1 << (s.imxl - 1) : 0;
    s.isel = r[10] >> 3 & 15;
    pan_factors(r[11] >> 13 & 7, r[11] >> 8 & 31, s.mix_left, s.mix_right);
    pan_factors(r[11] >> 5 & 7, r[11] & 31, s.efx_left, s.efx_right);
    s.kind = slot_kind(s);
}

void slots_run() {
    // Key requests are rare: their samples take the plain form.
    if (C.key_on_request) return slots_run_plain();
    const u32 c = C.counter - 1;  // the count before this sample's increment
    const u32 zeros = c ? u32(__builtin_ctz(c)) : 31;
    const u64 noise = noise_stream(C.noise);
    u32 w = C.stack_w;
    i32 left = C.mix[0], right = C.mix[1];
    for (int k = 0; k < 32; k++) {
        Slot& s = C.slot[k];
        const u32 n = u32(noise >> k);
        i32 v;
        // One loop with every kind's code in it, so that nothing is saved and
        // restored around a call.
        switch (s.kind) {
#define X(K)                                     \
    case K: v = slot_sample<K>(s, c, zeros, n, w); break;
            SCSP_SLOT_KINDS(X)
#undef X
        default: v = slot_sample<kGeneral>(s, c, zeros, n, w); break;
        }
        // |v| <= 0x8000 and the factors are at most 1 << 14: the products fit 32 bits.
        left += (v * s.mix_left) >> 14;
        right += (v * s.mix_right) >> 14;
        // (v << 4) >> (7 - IMXL) is (v << (IMXL - 1)) >> 2; IMXL 0 adds nothing.
        reinterpret_cast<i32&>(C.dsp.mixs[s.isel]) += (v * s.imx_factor) >> 2;
        if (!s.stwinh) C.stack[w] = 2 * v;
        w = (w + 1) & 63;
    }
    C.noise = u32(noise >> 32) & 0x1FFFF;
    C.stack_w = w;
    C.mix[0] = left;
    C.mix[1] = right;
}

}  // namespace scsp
