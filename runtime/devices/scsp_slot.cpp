// The SCSP's 32 slots: envelope, key on and off, loops, sample fetch with
// interpolation and modulation, the two LFOs, noise, level and the outputs
// (direct mix, the DSP's MIXS inputs and the sound stack).
//
// The sample loop keeps what changes only now and then as made values: the
// envelope between its steps and state changes, the LFOs between their moves,
// and the increment and level factor that follow from them. A sample runs
// the envelopes that step, counts down all LFO dividers at once, remakes the
// increments and gains that moved, then plays eight (AVX2, where the host
// has it) or four straight slots in a row at once and each other kind of
// slot in a tight loop, and mixes the outputs over all slots at once. Loop
// ends, key requests and rare settings leave the common path. The sample is
// compiled twice, the wide form for AVX2 and BMI2, chosen at start. The
// plain form (scsp_slot_plain.cpp) is the reference both are checked
// against.
#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define SCSP_SLOTS_WIDE 1
// What the wide form may use beyond AVX2: shifts by a register's count and
// the bit scans, so that its scalar loops take fewer instructions too.
#define SCSP_WIDE_TARGET "avx2,bmi,bmi2"
#endif

#include "runtime/core/log.h"
#include "runtime/devices/scsp_internal.h"
#include "runtime/devices/sound.h"

namespace scsp {

// The wide form's constant lanes, held as data rather than constants (and
// outside this file's own names, so that the compiler cannot take them for
// constants either) so that its loops take each as an instruction's memory
// operand instead of building it anew in a register at every use.
struct alignas(32) WideLanes {
    i32 top[8], sixty_three[8], low16[8], sixty_four[8], position[8], gain_low[8];
};
WideLanes g_wide_lanes = {
#define SCSP_EIGHT(v) {v, v, v, v, v, v, v, v}
    SCSP_EIGHT(i32(0x80000000u)), SCSP_EIGHT(63), SCSP_EIGHT(0xFFFF), SCSP_EIGHT(64), SCSP_EIGHT(0x3FFFFFFF),
    SCSP_EIGHT(0x7FF),
#undef SCSP_EIGHT
};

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
    set_position(s, 0);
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

// What the sample loop does with a slot: nothing but its source value, or
// play 16- or 8-bit samples with or without modulation; the straight kinds
// with no short-wave mask or SBCTL and clear of sound RAM's end, without
// modulation both samples in one read; the rest (a source other than sound
// RAM, noise, a position past 30 bits) by the general code.
enum : u8 { kQuiet, kGeneral, kPlay16, kPlay16Mod, kPlay8, kPlay8Mod, kStraight16, kStraight8, kStraight16Mod, kKinds };
static_assert(kKinds == sizeof SlotLanes::kinds / sizeof(u32));

inline void set_bit(u32& set, u32 k, bool on) { set = (set & ~(1u << k)) | u32(on) << k; }

inline i32 attenuation(const Slot& s) { return 0x3FF - (s.level >> 16 & 0x3FF); }

// Whether the envelope runs, and whether at the next sample it changes state
// or stops the slot whatever the count: all that the envelope does then but
// step is seen here, so between steps it needs no test.
void refresh_sets(const Slot& s, u32 k) {
    const bool live = s.sounding || s.key_latch || s.level;
    const i32 d0 = attenuation(s);
    const bool change = s.env_state == 0 ? (s.lpslnk ? s.loop_passed : d0 == 0) : s.env_state == 1 && s.dl == d0 >> 5;
    const bool stop = s.sounding && d0 >= 0x3C0 && !s.bypass;
    set_bit(C.lanes.live, k, live);
    set_bit(C.lanes.watch, k, live && (change || stop));
}

void refresh_steps(const Slot& s, u32 k) {
    // Saved states may hold any number; all above 2 act as release.
    const u32 z = s.env_zeros[std::min(u32(s.env_state), 3u)];
    for (u32 t = 0; t < 32; t++) set_bit(C.lanes.steps[t], k, z >> t & 1);
}

// The step an increment makes in the slot's direction, and back.
inline void set_inc(u32 k, i32 inc) {
    SlotLanes& g = C.lanes;
    g.step[k] = (inc ^ g.sign[k]) - g.sign[k];
}

inline i32 increment_of(u32 k) {
    const SlotLanes& g = C.lanes;
    return (g.step[k] ^ g.sign[k]) - g.sign[k];
}

void refresh_pitch_row(Slot& s, u32 k);

// The loop test and the loop's kind, after the position, direction or loop
// state changed.
void refresh_play(Slot& s) {
    // The sample index i is clear of the loop test while i + 1 has not
    // passed LSA or LEA, or in reverse is still past LSA; i = 0xFFFF, where
    // i + 1 wraps, is left to the general code, so that the sample after i
    // is at i + 1.
    const u32 k = slot_index(s);
    SlotLanes& g = C.lanes;
    const u32 lsa = u32(s.lsa);
    if (!s.loop_passed) {
        g.bound_lo[k] = 0;  // up to LSA
        g.bound_span[k] = lsa;
    } else if (s.reverse) {
        g.bound_lo[k] = lsa;  // back to LSA
        g.bound_span[k] = 0xFFFF - lsa;
    } else {
        g.bound_lo[k] = 0;  // up to LEA
        g.bound_span[k] = u32(s.lea);
    }
    const i32 inc = increment_of(k);
    g.sign[k] = s.reverse ? -1 : 0;
    set_inc(k, inc);
    refresh_pitch_row(s, k);  // its steps follow the direction
    u8 kind;
    if (!s.sounding)
        kind = s.noise_src ? kGeneral : kQuiet;
    else if (s.ssctl != 0 || position(s) >> 30)
        kind = kGeneral;
    else if (s.wave_mask == -1 && s.flip == 0 && s.sa + (s.pcm8 ? 0x10000 : 0x20000) <= 0x80000 &&
             !(s.mdl >= 5 && s.pcm8))
        kind = s.mdl >= 5 ? kStraight16Mod : s.pcm8 ? kStraight8 : kStraight16;
    else
        kind = u8(kPlay16 + (s.mdl >= 5 ? 1 : 0) + (s.pcm8 ? 2 : 0));
    g.sa[k] = s.sa & 0x7FFFF;  // read by the straight kinds only, clear of the end
    set_bit(C.lanes.kinds[s.kind], k, false);
    set_bit(C.lanes.kinds[kind], k, true);
    s.kind = kind;
}

// An LFO's waves by shape (not noise) and position, as the low byte of the value.
std::array<std::array<u8, 256>, 3> lfo_waves(i32 (*lfo)(u32, u8, u32)) {
    std::array<std::array<u8, 256>, 3> w{};
    for (u32 shape = 0; shape < 3; shape++)
        for (u32 p = 0; p < 256; p++) w[shape][p] = u8(lfo(shape, u8(p), 0));
    return w;
}

const auto kPitchWaves = lfo_waves(pitch_lfo);
const auto kAmpWaves = lfo_waves(amp_lfo);

// The slot's row of steps, made again only when what it follows changed,
// and turned round when only the direction did; none without a pitch LFO.
void refresh_pitch_row(Slot& s, u32 k) {
    if (!s.plfos) return;
    const i32 sign = C.lanes.sign[k];
    const u32 key = 1u << 31 | u32(sign & 1) << 30 | u32(s.plfos) << 20 | u32(s.octave_shift) << 16 | u32(s.fns);
    if (s.pitch_key == key) return;
    i32* const row = C.lanes.pitch_steps[k];
    if ((s.pitch_key ^ key) == 1u << 30) {
        for (u32 b = 0; b < 256; b++) row[b] = -row[b];
    } else {
        for (u32 b = 0; b < 256; b++) row[b] = (lfo_increment(s, i32(i8(b)) & ~1) ^ sign) - sign;
    }
    s.pitch_key = key;
}

// The step at the LFO value of low byte b; the row holds noise's clearing
// of bit 0.
inline i32 pitch_step(u32 k, u32 b) { return C.lanes.pitch_steps[k][b & 0xFF]; }

// The next advance's step from the LFO as it stands; noise is the stream at
// the slot's step.
void refresh_pitch(Slot& s, u32 noise) {
    const u32 k = slot_index(s);
    if (s.plfos)
        C.lanes.step[k] = pitch_step(k, u32(pitch_lfo(s.plfows, s.lfo_pos, noise)));
    else
        set_inc(k, s.increment);
}

// The level as one factor: (x * ((a & 63) ^ 127)) >> ((a >> 6) + 7) is
// (x * gain) >> 22, the factor shifted up by what the shift falls short of 22.
// An attenuation past 0x3FF acts as 0x3FF: the table runs on as far as the
// envelope's 0x3FF, TL's 0x3FC and an LFO's 0xFE reach together, so that the
// LFOs' loops index it as they add.
constexpr i32 kGainsReach = 0x3FF + 0x3FC + 0xFE + 1;
constexpr auto kGains = [] {
    std::array<i32, kGainsReach> g{};
    for (i32 a = 0; a < kGainsReach; a++) {
        const i32 c = std::min(a, 0x3FF);
        g[size_t(a)] = ((c & 63) ^ 127) << (15 - (c >> 6));
    }
    return g;
}();

void set_gain(u32 k, i32 gain) { C.lanes.gain[k] = gain; }

// The gain at the LFO as it stands; SDIR passes the value as it is. noise
// is the stream a step on from the slot's.
void refresh_gain(Slot& s, u32 noise) {
    const u32 k = slot_index(s);
    const i32 base = (s.bypass || (s.eghold && s.env_state == 0) ? 0 : attenuation(s)) + s.tl4;
    C.lanes.amp_base[k] = base;
    i32 a = base;
    if (s.alfos) a += amp_lfo(s.alfows, s.lfo_pos, noise) >> C.lanes.amp_shift[k];
    set_gain(slot_index(s), s.sdir ? 1 << 22 : kGains[size_t(std::min(a, 0x3FF))]);
}

void slot_refresh(u32 k) {
    Slot& s = C.slot[k];
    refresh_sets(s, k);
    refresh_steps(s, k);
    refresh_pitch(s, 0);
    refresh_gain(s, 0);
    refresh_play(s);
    set_bit(C.lanes.pitch_noise, k, s.plfos && s.plfows == 3);
    set_bit(C.lanes.amp_noise, k, s.alfos && s.alfows == 3 && !s.sdir);
    set_bit(C.lanes.lfo_reset, k, s.lfore);
    set_bit(C.lanes.pitch_wave, k, s.plfos && s.plfows != 3);
    set_bit(C.lanes.amp_wave, k, s.alfos && s.alfows != 3 && !s.sdir);
    set_bit(C.lanes.mod_back, k, s.mdl >= 5 && (k + s.mdxsl >= 64 || k + s.mdysl >= 64));
    SlotLanes& g = C.lanes;
    g.mod_x[k] = i32(k + s.mdxsl);
    g.mod_y[k] = i32(k + s.mdysl);
    g.mod_scale[k] = s.mdl >= 5 ? float(1 << (s.mdl - 5)) : 0.0f;
    g.mix_left[k] = s.mix_left;
    g.mix_right[k] = s.mix_right;
    g.imx[k] = s.imx_factor;
    g.keep[k] = s.stwinh ? -1 : 0;
    set_bit(g.kept, k, s.stwinh);
    set_bit(g.sourced, k, s.source != 0);
    g.isel[k] = s.isel;
    // Slot j + 16 goes into slot j's MIXS input first where both feed one
    // entry, or where it feeds none.
    const u32 j = k & 15;
    const bool fold = g.isel[j + 16] == g.isel[j] || g.imx[j + 16] == 0;
    g.fold[j] = fold ? -1 : 0;
    set_bit(g.unfolded, j + 16, !fold);
    g.efx_left[k] = s.efx_left;
    g.efx_right[k] = s.efx_right;
}

// A slot whose envelope steps or changes state this sample.
[[gnu::noinline]] void envelope(Slot& s, u32 k, u32 c, u32 zeros) {
    const i32 d0 = attenuation(s);
    const i32 state = s.env_state;
    const bool sounding = s.sounding;
    const u32 st = std::min(u32(state), 3u);
    if (s.env_zeros[st] >> zeros & 1) {
        const EnvRate& e = s.env[st];
        i32 h = e.h + (c & e.hbit ? 1 : 0);
        i32 d = st == 0 ? d0 - (d0 >> h) - 1 : d0 + (16 >> h);
        d = std::clamp(d, 0, 0x3FF);
        s.level = (0x3FF - d) << 16;
    }
    if (state == 0) {
        if (s.lpslnk ? s.loop_passed : d0 == 0) s.env_state = 1;
    } else if (state == 1) {
        if (s.dl == d0 >> 5) s.env_state = 2;
    }
    if (d0 >= 0x3C0 && !s.bypass) s.sounding = false;
    refresh_sets(s, k);
    if (s.env_state != state) refresh_steps(s, k);
    // Of what the loop test and the kind follow, the envelope changes only this.
    if (s.sounding != sounding) refresh_play(s);
}

// A slot of the general kind, or one at a loop test.
[[gnu::noinline]] i32 general(Slot& s, u32 k, u32 w, u32 noise) {
    i32 v = s.source;
    if (s.noise_src) v = i32(u32(s.source) << 16 ^ noise << 24) >> 16;
    if (s.sounding) {
        u32 p;
        const i32 inc = increment_of(k);
        if (slot_loop_fetch(s, v, w, p)) set_position(s, (u64(p) + u64(i64(s.reverse ? -inc : inc))) & 0x3FFFFFFF);
        refresh_sets(s, k);
        refresh_play(s);
    }
    return v;
}

// A sounding slot playing sound RAM, between loop tests; w0 is the stack
// index of slot 0.
template <u8 K>
[[gnu::always_inline]] inline i32 play(Slot& s, u32 k, u32 w0) {
    constexpr bool kMod = K == kPlay16Mod || K == kPlay8Mod || K == kStraight16Mod;
    constexpr bool kEight = K == kPlay8 || K == kPlay8Mod || K == kStraight8;
    u32& pos = C.lanes.pos_lo[k];  // the high word is 0 in the kinds that play here
    const u32 p = pos;
    const u32 m = p >> 14;
    if (m - C.lanes.bound_lo[k] >= C.lanes.bound_span[k]) [[unlikely]]
        return general(s, k, (w0 + k) & 63, 0);
    i32 s0, s1;
    if constexpr (K == kStraight16Mod) {
        i32 sum = C.stack[(w0 + u32(C.lanes.mod_x[k])) & 63] + C.stack[(w0 + u32(C.lanes.mod_y[k])) & 63];
        const u32 i = m + u32(i32(u32(sum) << 9) >> s.mod_shift);
        const auto at = [&](u32 j) {
            u16 x;
            std::memcpy(&x, g_sound_ram + C.lanes.sa[k] + 2 * (j & 0xFFFF), 2);
            return i32(i16(__builtin_bswap16(x)));
        };
        s0 = at(i);
        s1 = at(i + 1);
    } else if constexpr (K == kStraight16 || K == kStraight8) {
        const u8* a = g_sound_ram + C.lanes.sa[k] + (kEight ? m : 2 * m);
        if constexpr (kEight) {
            s0 = i32(i8(a[0])) * 256;
            s1 = i32(i8(a[1])) * 256;
        } else {
            u32 x;
            std::memcpy(&x, a, 4);
            x = __builtin_bswap32(x);  // big-endian in sound RAM: sample i on top
            s0 = i32(x) >> 16;
            s1 = i16(x);
        }
    } else {
        i32 i = i32(m);
        if (kMod) {
            i32 sum = C.stack[(w0 + u32(C.lanes.mod_x[k])) & 63] + C.stack[(w0 + u32(C.lanes.mod_y[k])) & 63];
            i += i32(u32(sum) << 9) >> s.mod_shift;
        }
        i32 i1 = (i + 1) & s.wave_mask;
        i &= s.wave_mask;
        s0 = fetch(s.sa, kEight, i) ^ s.flip;
        s1 = fetch(s.sa, kEight, i1) ^ s.flip;
    }
    i32 f = i32(p >> 8) & 63;
    pos = (p + u32(C.lanes.step[k])) & 0x3FFFFFFF;
    // (s1 * f + s0 * (64 - f)) >> 6 with one multiply: s0 * 64 passes the shift whole.
    return s0 + (((s1 - s0) * f) >> 6);
}

// Every LFO divider counted down; the slots whose divider reached 0.
u32 lfo_count() {
    u16* d = C.lanes.lfo_div;
    u32 zero = 0;
#if defined(__SSE2__)
    for (u32 k = 0; k < 32; k += 8) {
        __m128i* p = reinterpret_cast<__m128i*>(d + k);
        const __m128i v = _mm_sub_epi16(_mm_load_si128(p), _mm_set1_epi16(1));
        _mm_store_si128(p, v);
        const __m128i z = _mm_cmpeq_epi16(v, _mm_setzero_si128());
        zero |= u32(_mm_movemask_epi8(_mm_packs_epi16(z, z)) & 0xFF) << k;
    }
#else
    for (u32 k = 0; k < 32; k++)
        if (--d[k] == 0) zero |= 1u << k;
#endif
    return zero;
}

// (v * gain) >> 22 without 64 bits: with gain = hi << 11 | lo, v * gain is
// (v * hi + (v * lo >> 11)) << 11 plus less than 1 << 11, which the last
// shift drops. |v| at most 1 << 15 and both halves at most 1 << 11 (SDIR's
// gain is 1 << 22): no product passes 32 bits, or 16 bits a factor.
inline i32 gained(i32 v, u32 k) {
    const i32 gain = C.lanes.gain[k];
    return (v * (gain >> 11) + ((v * (gain & 0x7FF)) >> 11)) >> 11;
}

// The slots one after another, each output mixed and on the stack before the
// next slot runs: for a sample in which a slot's modulation reads a word that
// an earlier slot writes.
[[gnu::noinline]] void in_order(u64 noise) {
    const u32 w0 = C.stack_w;
    u32 w = w0;
    i32 left = C.mix[0], right = C.mix[1];
    for (u32 k = 0; k < 32; k++) {
        Slot& s = C.slot[k];
        i32 v;
        switch (s.kind) {
        case kQuiet: v = s.source; break;
        case kPlay16: v = play<kPlay16>(s, k, w0); break;
        case kPlay16Mod: v = play<kPlay16Mod>(s, k, w0); break;
        case kPlay8: v = play<kPlay8>(s, k, w0); break;
        case kPlay8Mod: v = play<kPlay8Mod>(s, k, w0); break;
        case kStraight16: v = play<kStraight16>(s, k, w0); break;
        case kStraight8: v = play<kStraight8>(s, k, w0); break;
        case kStraight16Mod: v = play<kStraight16Mod>(s, k, w0); break;
        default: v = general(s, k, w, u32(noise >> k)); break;
        }
        v = gained(v, k);
        // |v| <= 0x8000 and the factors are at most 1 << 14: the products fit 32 bits.
        left += (v * s.mix_left) >> 14;
        right += (v * s.mix_right) >> 14;
        // (v << 4) >> (7 - IMXL) is (v << (IMXL - 1)) >> 2; IMXL 0 adds nothing.
        reinterpret_cast<i32&>(C.dsp.mixs[s.isel]) += (v * s.imx_factor) >> 2;
        if (!s.stwinh) C.stack[w] = 2 * v;
        w = (w + 1) & 63;
    }
    C.mix[0] = left;
    C.mix[1] = right;
}

// Each kind's slots in a loop of their own, the outputs kept for the mix:
// with no modulation reading what this sample writes, every read is of a
// word from before the sample, whatever the order.
template <u8 K>
[[gnu::always_inline]] inline void run_kind(u32 set, u64 noise) {
    const u32 w0 = C.stack_w;
    for (u32 m = set; m; m &= m - 1) {
        const u32 k = u32(__builtin_ctz(m));
        Slot& s = C.slot[k];
        i32 v;
        if constexpr (K == kQuiet) v = s.source;
        else if constexpr (K == kGeneral) v = general(s, k, (w0 + k) & 63, u32(noise >> k));
        else v = play<K>(s, k, w0);
        C.lanes.out[k] = v;
    }
}

#if defined(__SSE2__)
// A lane number the extracts take as the constant they must be, through
// the lambdas that read each lane.
template <int J> constexpr std::integral_constant<int, J> kLane{};

// Four straight 16-bit slots k0 to k0 + 3 at once, with mod when any of
// them modulates: the index, modulation, fraction, loop test and advance over
// the four, each pair of samples read by one load and interpolated by one
// 16-bit multiply-add, s0 * (64 - f) + s1 * f, which >> 6 is the scalar
// form's. False, with nothing done, when a slot is at its loop test or its
// modulated index at 0xFFFF, where the next sample is at 0.
[[gnu::always_inline]] inline bool play_four(u32 k0, u32 w0, bool mod) {
    SlotLanes& g = C.lanes;
    const auto lanes = [&](const auto* a) { return _mm_load_si128(reinterpret_cast<const __m128i*>(a + k0)); };
    const __m128i p = lanes(g.pos_lo);
    const __m128i m = _mm_srli_epi32(p, 14);
    // m - lo below span, unsigned: signed with both sides' top bits flipped.
    const __m128i top = _mm_set1_epi32(i32(0x80000000u));
    const __m128i d = _mm_xor_si128(_mm_sub_epi32(m, lanes(g.bound_lo)), top);
    const __m128i clear = _mm_cmpgt_epi32(_mm_xor_si128(lanes(g.bound_span), top), d);
    if (_mm_movemask_ps(_mm_castsi128_ps(clear)) != 15) return false;
    __m128i i = m;  // clear of the loop test: at most 0xFFFE
    if (mod) {
        // The words' sum x, at most 1 << 17 either way, is exact in a float
        // and so is x << (MDL - 5), at most 1 << 27: >> 12 of it is the
        // scalar form's (x << 9) >> (26 - MDL); a slot that does not
        // modulate has the factor 0.
        const __m128i w = _mm_set1_epi32(i32(w0));
        const __m128i sixty_three = _mm_set1_epi32(63);
        const __m128i x = _mm_and_si128(_mm_add_epi32(lanes(g.mod_x), w), sixty_three);
        const __m128i y = _mm_and_si128(_mm_add_epi32(lanes(g.mod_y), w), sixty_three);
        const auto sum = [&](auto lane) {
            constexpr int j = decltype(lane)::value;
            return C.stack[_mm_extract_epi16(x, 2 * j)] + C.stack[_mm_extract_epi16(y, 2 * j)];
        };
        const __m128 scaled = _mm_mul_ps(_mm_cvtepi32_ps(_mm_setr_epi32(sum(kLane<0>), sum(kLane<1>), sum(kLane<2>), sum(kLane<3>))),
                                         _mm_load_ps(g.mod_scale + k0));
        i = _mm_and_si128(_mm_add_epi32(m, _mm_srai_epi32(_mm_cvttps_epi32(scaled), 12)), _mm_set1_epi32(0xFFFF));
        const __m128i wraps = _mm_cmpeq_epi32(i, _mm_set1_epi32(0xFFFF));
        if (_mm_movemask_epi8(wraps)) [[unlikely]]
            return false;
    }
    const auto pair = [&](auto lane) {
        constexpr int j = decltype(lane)::value;
        u32 v;
        std::memcpy(&v, g_sound_ram + g.sa[k0 + j] + 2 * u32(_mm_extract_epi16(i, 2 * j)), 4);
        // Big-endian in sound RAM: s0 on top, s1 below.
        return _mm_cvtsi32_si128(i32(__builtin_bswap32(v)));
    };
    const __m128i pairs =
        _mm_unpacklo_epi64(_mm_unpacklo_epi32(pair(kLane<0>), pair(kLane<1>)),
                           _mm_unpacklo_epi32(pair(kLane<2>), pair(kLane<3>)));
    const __m128i f = _mm_and_si128(_mm_srli_epi32(p, 8), _mm_set1_epi32(63));
    const __m128i weights = _mm_or_si128(f, _mm_slli_epi32(_mm_sub_epi32(_mm_set1_epi32(64), f), 16));
    const __m128i v = _mm_srai_epi32(_mm_madd_epi16(pairs, weights), 6);
    _mm_store_si128(reinterpret_cast<__m128i*>(g.out + k0), v);
    const __m128i next = _mm_and_si128(_mm_add_epi32(p, lanes(g.step)), _mm_set1_epi32(0x3FFFFFFF));
    _mm_store_si128(reinterpret_cast<__m128i*>(g.pos_lo + k0), next);
    return true;
}
#endif

#if defined(SCSP_SLOTS_WIDE)
// Eight lanes of 32 bits, aligned.
[[gnu::target(SCSP_WIDE_TARGET), gnu::always_inline]] inline __m256i load8(const void* a) {
    return _mm256_load_si256(static_cast<const __m256i*>(a));
}

[[gnu::target(SCSP_WIDE_TARGET), gnu::always_inline]] inline void store8(void* a, __m256i v) {
    _mm256_store_si256(static_cast<__m256i*>(a), v);
}

// lfo_count sixteen dividers at a time (AVX2).
[[gnu::target(SCSP_WIDE_TARGET)]] inline u32 lfo_count_wide() {
    __m256i* const d = reinterpret_cast<__m256i*>(C.lanes.lfo_div);
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i v0 = _mm256_sub_epi16(_mm256_load_si256(d), one);
    const __m256i v1 = _mm256_sub_epi16(_mm256_load_si256(d + 1), one);
    _mm256_store_si256(d, v0);
    _mm256_store_si256(d + 1, v1);
    const __m256i zero = _mm256_setzero_si256();
    // The packing interleaves the halves of its two sources: the permute puts the slots back in order.
    const __m256i z = _mm256_packs_epi16(_mm256_cmpeq_epi16(v0, zero), _mm256_cmpeq_epi16(v1, zero));
    return u32(_mm256_movemask_epi8(_mm256_permute4x64_epi64(z, 0xD8)));
}

// Eight straight 16-bit slots k0 to k0 + 7 at once (AVX2): as play_four, the
// stack words and the sample pairs gathered. Every pair lies in sound RAM:
// the straight kinds' SA leaves room for a 16-bit loop of 0x10000 samples,
// and the index passed to the read is at most 0xFFFE.
[[gnu::target(SCSP_WIDE_TARGET), gnu::always_inline]] inline bool play_eight(u32 k0, u32 w0, bool mod) {
    SlotLanes& g = C.lanes;
    const __m256i p = load8(g.pos_lo + k0);
    const __m256i m = _mm256_srli_epi32(p, 14);
    const __m256i top = load8(g_wide_lanes.top);
    const __m256i d = _mm256_xor_si256(_mm256_sub_epi32(m, load8(g.bound_lo + k0)), top);
    const __m256i clear = _mm256_cmpgt_epi32(_mm256_xor_si256(load8(g.bound_span + k0), top), d);
    if (_mm256_movemask_ps(_mm256_castsi256_ps(clear)) != 0xFF) return false;
    __m256i i = m;
    if (mod) {
        const __m256i w = _mm256_set1_epi32(i32(w0));
        const __m256i sixty_three = load8(g_wide_lanes.sixty_three);
        const __m256i x = _mm256_and_si256(_mm256_add_epi32(load8(g.mod_x + k0), w), sixty_three);
        const __m256i y = _mm256_and_si256(_mm256_add_epi32(load8(g.mod_y + k0), w), sixty_three);
        const __m256i sum = _mm256_add_epi32(_mm256_i32gather_epi32(C.stack, x, 4), _mm256_i32gather_epi32(C.stack, y, 4));
        const __m256 scaled = _mm256_mul_ps(_mm256_cvtepi32_ps(sum), _mm256_castsi256_ps(load8(g.mod_scale + k0)));
        i = _mm256_and_si256(_mm256_add_epi32(m, _mm256_srai_epi32(_mm256_cvttps_epi32(scaled), 12)),
                             load8(g_wide_lanes.low16));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(i, load8(g_wide_lanes.low16)))) [[unlikely]]
            return false;
    }
    const __m256i at = _mm256_add_epi32(load8(g.sa + k0), _mm256_add_epi32(i, i));
    const __m256i raw = _mm256_i32gather_epi32(reinterpret_cast<const int*>(g_sound_ram), at, 1);
    // Big-endian in sound RAM: each lane's bytes reversed puts s0 on top, s1 below.
    const __m256i swap = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                                          4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m256i pairs = _mm256_shuffle_epi8(raw, swap);
    const __m256i f = _mm256_and_si256(_mm256_srli_epi32(p, 8), load8(g_wide_lanes.sixty_three));
    const __m256i weights = _mm256_or_si256(f, _mm256_slli_epi32(_mm256_sub_epi32(load8(g_wide_lanes.sixty_four), f), 16));
    store8(g.out + k0, _mm256_srai_epi32(_mm256_madd_epi16(pairs, weights), 6));
    const __m256i next = _mm256_and_si256(_mm256_add_epi32(p, load8(g.step + k0)), load8(g_wide_lanes.position));
    store8(g.pos_lo + k0, next);
    return true;
}
#endif

// The straight 16-bit slots that go four at once, those at a loop test by
// themselves, in the group of 8 at k0: the set of those played.
[[gnu::always_inline]] inline u32 play_fours(const u32* set, u32 k0, u32 w0) {
    u32 done = 0;
#if defined(__SSE2__)
    const u32 straight = set[kStraight16] | set[kStraight16Mod];
    for (u32 h = k0; h < k0 + 8; h += 4) {
        const u32 four = 15u << h;
        if ((straight & four) == four && play_four(h, w0, (set[kStraight16Mod] & four) != 0)) done |= four;
    }
#endif
    return done;
}

// The rest of the slots, by kind, those in done played already (each slot
// is of one kind: with all 32 done, none is left).
[[gnu::always_inline]] inline void run_kinds(u32* set, u32 done, u64 noise) {
    set[kStraight16] &= ~done;
    set[kStraight16Mod] &= ~done;
    run_kind<kStraight16>(set[kStraight16], noise);
    run_kind<kStraight8>(set[kStraight8], noise);
    run_kind<kStraight16Mod>(set[kStraight16Mod], noise);
    run_kind<kPlay16>(set[kPlay16], noise);
    run_kind<kPlay16Mod>(set[kPlay16Mod], noise);
    run_kind<kPlay8>(set[kPlay8], noise);
    run_kind<kPlay8Mod>(set[kPlay8Mod], noise);
    run_kind<kQuiet>(set[kQuiet], noise);
    run_kind<kGeneral>(set[kGeneral], noise);
}

// The sets as the loops start: a slot that a loop end stops is not run again.
[[gnu::noinline]] void by_kind(u64 noise) {
    u32 set[kKinds];
    std::memcpy(set, C.lanes.kinds, sizeof set);
    const u32 w0 = C.stack_w;
    u32 done = 0;
    for (u32 k0 = 0; k0 < 32; k0 += 8) done |= play_fours(set, k0, w0);
    if (done != ~0u) run_kinds(set, done, noise);
}

#if defined(SCSP_SLOTS_WIDE)
// The same with eight at once where eight in a row go, else four.
// Playing slots four or eight at once changes no slot's kind: the sets are
// taken as they start only where other slots are left.
[[gnu::target(SCSP_WIDE_TARGET)]] inline void by_kind_wide(u64 noise) {
    const u32* kinds = C.lanes.kinds;
    const u32 w0 = C.stack_w;
    const u32 straight = kinds[kStraight16] | kinds[kStraight16Mod];
    u32 done = 0;
    for (u32 k0 = 0; k0 < 32; k0 += 8) {
        const u32 eight = 0xFFu << k0;
        if ((straight & eight) == eight && play_eight(k0, w0, (kinds[kStraight16Mod] & eight) != 0))
            done |= eight;
        else
            done |= play_fours(kinds, k0, w0);
    }
    if (done != ~0u) [[unlikely]] {
        u32 set[kKinds];
        std::memcpy(set, kinds, sizeof set);
        run_kinds(set, done, noise);
    }
}
#endif

// The steps of the slots whose pitch LFO is noise, from the stream at each
// one's step.
[[gnu::always_inline]] inline void noise_increments(u64 noise) {
    // (The slot numbers as 64 bits index without a widening of their own.)
    SlotLanes& g = C.lanes;
    for (u64 m = g.pitch_noise; m; m &= m - 1) {
        const u64 k = u64(__builtin_ctzll(m));
        g.step[k] = g.pitch_steps[k][u8(noise >> k)];
    }
}

// The gains of the slots whose amplitude LFO is noise, from the stream a
// step on from each one's.
[[gnu::always_inline]] inline void noise_gains(u64 noise) {
    SlotLanes& g = C.lanes;
    const u64 next = noise >> 1;
    for (u64 m = g.amp_noise; m; m &= m - 1) {
        const u64 k = u64(__builtin_ctzll(m));
        // amp_base is at least 0: a is too.
        const u32 a = u32(g.amp_base[k]) + ((u32(next >> k) & 0xFE) >> g.amp_shift[k]);
        g.gain[k] = kGains[a];
    }
}

// The outputs' stack words, unless the vector loop stored them itself
// (whole: the stack index at 0 or 32), and their MIXS inputs into MIXS.
[[gnu::always_inline]] inline void mix_rest(const i32* input, bool whole) {
    const SlotLanes& g = C.lanes;
    const u32 w0 = C.stack_w;
    if (!whole)
        for (u32 k = 0; k < 32; k++)
            if (!g.keep[k]) C.stack[(w0 + k) & 63] = 2 * g.out[k];
    // Each pair's sum is below 1 << 20 either way; MIXS wraps as the chip's does, in any order.
    alignas(16) i32 pairs[16];
    for (u32 k = 0; k < 16; k++) pairs[k] = input[k] + (input[k + 16] & g.fold[k]);
#pragma GCC unroll 16
    for (u32 k = 0; k < 16; k++) reinterpret_cast<i32&>(C.dsp.mixs[g.isel[k]]) += pairs[k];
    for (u32 m = g.unfolded; m; m &= m - 1) {
        const u32 k = u32(__builtin_ctz(m));
        reinterpret_cast<i32&>(C.dsp.mixs[g.isel[k]]) += input[k];
    }
}

#if defined(__SSE2__)
// The sum of the four lanes.
[[gnu::always_inline]] inline i32 lane_sum(__m128i x) {
    x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0x4E));
    x = _mm_add_epi32(x, _mm_shuffle_epi32(x, 0xB1));
    return _mm_cvtsi128_si32(x);
}
#endif

#if defined(SCSP_SLOTS_WIDE)
// The sums of the eight lanes of left and of right, added into the mix:
// the pairwise sums of both first, so that the two share their steps.
[[gnu::target(SCSP_WIDE_TARGET), gnu::always_inline]] inline void mix_lane_sums(__m256i left, __m256i right) {
    const __m256i h = _mm256_hadd_epi32(left, right);  // by half: l01 l23 r01 r23
    __m128i x = _mm_add_epi32(_mm256_castsi256_si128(h), _mm256_extracti128_si256(h, 1));
    x = _mm_hadd_epi32(x, x);  // left, right, left, right
    i32 sums[2];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(sums), x);
    C.mix[0] += sums[0];
    C.mix[1] += sums[1];
}

// mix_outputs eight slots at a time, whole as there, kept when some slot
// keeps its stack word.
template <bool kWhole, bool kKept>
[[gnu::target(SCSP_WIDE_TARGET), gnu::always_inline]] inline void mix_eights() {
    SlotLanes& g = C.lanes;
    const u32 w0 = C.stack_w;
    alignas(32) i32 input[32];
    __m256i left = _mm256_setzero_si256(), right = _mm256_setzero_si256();
    for (u32 k = 0; k < 32; k += 8) {
        const __m256i x = load8(g.out + k);
        const __m256i gain = load8(g.gain + k);
        const __m256i lo = _mm256_srai_epi32(_mm256_madd_epi16(x, _mm256_and_si256(gain, load8(g_wide_lanes.gain_low))), 11);
        const __m256i v = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(x, _mm256_srai_epi32(gain, 11)), lo), 11);
        store8(g.out + k, v);
        left = _mm256_add_epi32(left, _mm256_srai_epi32(_mm256_madd_epi16(v, load8(g.mix_left + k)), 14));
        right = _mm256_add_epi32(right, _mm256_srai_epi32(_mm256_madd_epi16(v, load8(g.mix_right + k)), 14));
        store8(input + k, _mm256_srai_epi32(_mm256_madd_epi16(v, load8(g.imx + k)), 2));
        if constexpr (kWhole) {
            __m256i* st = reinterpret_cast<__m256i*>(C.stack + w0 + k);
            __m256i x2 = _mm256_add_epi32(v, v);
            if constexpr (kKept) x2 = _mm256_blendv_epi8(x2, _mm256_loadu_si256(st), load8(g.keep + k));
            _mm256_storeu_si256(st, x2);
        }
    }
    mix_lane_sums(left, right);
    mix_rest(input, kWhole);
}

[[gnu::target(SCSP_WIDE_TARGET)]] inline void mix_outputs_wide() {
    if (C.stack_w & 31)
        mix_eights<false, false>();
    else if (C.lanes.kept)
        mix_eights<true, true>();
    else
        mix_eights<true, false>();
}
#endif

// The outputs into the direct mix, MIXS and the stack, over all slots at once.
// The outputs are below 1 << 15 either way and the factors too: each product
// is one 16-bit multiply, the factor's upper half zero.
void mix_outputs() {
    SlotLanes& g = C.lanes;
    const u32 w0 = C.stack_w;
    alignas(16) i32 input[32];
    // Where the slots' stack words lie in one run, the vector loop stores them itself.
    bool whole = false;
#if defined(__SSE2__)
    whole = (w0 & 31) == 0;
    __m128i left = _mm_setzero_si128(), right = _mm_setzero_si128();
    for (u32 k = 0; k < 32; k += 4) {
        const auto factor = [&](const i32* f) { return _mm_load_si128(reinterpret_cast<const __m128i*>(f + k)); };
        const __m128i x = factor(g.out);
        const __m128i gain = factor(g.gain);
        const __m128i lo = _mm_srai_epi32(_mm_madd_epi16(x, _mm_and_si128(gain, _mm_set1_epi32(0x7FF))), 11);
        const __m128i v = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(x, _mm_srai_epi32(gain, 11)), lo), 11);
        _mm_store_si128(reinterpret_cast<__m128i*>(g.out + k), v);
        left = _mm_add_epi32(left, _mm_srai_epi32(_mm_madd_epi16(v, factor(g.mix_left)), 14));
        right = _mm_add_epi32(right, _mm_srai_epi32(_mm_madd_epi16(v, factor(g.mix_right)), 14));
        _mm_store_si128(reinterpret_cast<__m128i*>(input + k), _mm_srai_epi32(_mm_madd_epi16(v, factor(g.imx)), 2));
        if (whole) {
            __m128i* st = reinterpret_cast<__m128i*>(C.stack + w0 + k);
            __m128i x2 = _mm_add_epi32(v, v);
            if (g.kept) {
                const __m128i keep = factor(g.keep);
                x2 = _mm_or_si128(_mm_and_si128(_mm_loadu_si128(st), keep), _mm_andnot_si128(keep, x2));
            }
            _mm_storeu_si128(st, x2);
        }
    }
    C.mix[0] += lane_sum(left);
    C.mix[1] += lane_sum(right);
#else
    i32 left = 0, right = 0;
    for (u32 k = 0; k < 32; k++) {
        g.out[k] = gained(g.out[k], k);
        left += (g.out[k] * g.mix_left[k]) >> 14;
        right += (g.out[k] * g.mix_right[k]) >> 14;
        input[k] = (g.out[k] * g.imx[k]) >> 2;
    }
    C.mix[0] += left;
    C.mix[1] += right;
#endif
    mix_rest(input, whole);
}

}  // namespace

namespace {

// The effect mix of EXTS, at the levels and pans of slots 16 and 17.
[[gnu::always_inline]] inline void mix_exts(i32& left, i32& right) {
    const SlotLanes& g = C.lanes;
    // The words and factors are below 1 << 15 either way: the products fit 32 bits.
    for (u32 j = 16; j < 18; j++) {
        const i32 x = i16(C.dsp.exts[j - 16]);
        left += (x * g.efx_left[j]) >> 14;
        right += (x * g.efx_right[j]) >> 14;
    }
}

#if defined(SCSP_SLOTS_WIDE)
// mix_effects eight words at a time.
[[gnu::noinline, gnu::target(SCSP_WIDE_TARGET)]] void mix_effects_wide() {
    const SlotLanes& g = C.lanes;
    i32 left = 0, right = 0;
    mix_exts(left, right);
    __m256i l = _mm256_setzero_si256(), r = _mm256_setzero_si256();
    for (u32 j = 0; j < 16; j += 8) {
        // Each word sign-extended: one 16-bit multiply makes each product.
        const __m256i x = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(C.dsp.efreg + j)));
        l = _mm256_add_epi32(l, _mm256_srai_epi32(_mm256_madd_epi16(x, load8(g.efx_left + j)), 14));
        r = _mm256_add_epi32(r, _mm256_srai_epi32(_mm256_madd_epi16(x, load8(g.efx_right + j)), 14));
    }
    C.mix[0] += left;
    C.mix[1] += right;
    mix_lane_sums(l, r);
}
#endif

}  // namespace

bool g_quiet_samples = true;

void mix_effects() {
    // No effect output and no CD audio: nothing to add.
    if (g_quiet_samples) {
        u64 e[4];
        static_assert(sizeof e == sizeof C.dsp.efreg);
        std::memcpy(e, C.dsp.efreg, sizeof e);
        if (!(e[0] | e[1] | e[2] | e[3] | C.dsp.exts[0] | C.dsp.exts[1])) return;
    }
#if defined(SCSP_SLOTS_WIDE)
    if (g_slots_wide) return mix_effects_wide();
#endif
    const SlotLanes& g = C.lanes;
    const Dsp& d = C.dsp;
    i32 left = 0, right = 0;
    mix_exts(left, right);
#if defined(__SSE2__)
    __m128i l = _mm_setzero_si128(), r = _mm_setzero_si128();
    for (u32 j = 0; j < 16; j += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d.efreg + j));
        // Each word sign-extended: the factors' upper halves are zero, so one
        // 16-bit multiply makes each product.
        const __m128i half[2] = {_mm_srai_epi32(_mm_unpacklo_epi16(x, x), 16),
                                 _mm_srai_epi32(_mm_unpackhi_epi16(x, x), 16)};
        for (u32 h = 0; h < 2; h++) {
            const u32 at = j + 4 * h;
            const __m128i fl = _mm_load_si128(reinterpret_cast<const __m128i*>(g.efx_left + at));
            const __m128i fr = _mm_load_si128(reinterpret_cast<const __m128i*>(g.efx_right + at));
            l = _mm_add_epi32(l, _mm_srai_epi32(_mm_madd_epi16(half[h], fl), 14));
            r = _mm_add_epi32(r, _mm_srai_epi32(_mm_madd_epi16(half[h], fr), 14));
        }
    }
    left += lane_sum(l);
    right += lane_sum(r);
#else
    for (u32 j = 0; j < 16; j++) {
        const i32 x = i16(d.efreg[j]);
        left += (x * g.efx_left[j]) >> 14;
        right += (x * g.efx_right[j]) >> 14;
    }
#endif
    C.mix[0] += left;
    C.mix[1] += right;
}

#if defined(SCSP_SLOTS_WIDE)
bool g_slots_wide = [] {
    // This may run before libgcc's own start-up fills in what the checks read.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
}();
#else
bool g_slots_wide = false;
#endif

void slots_refresh() {
    for (u32 k = 0; k < 32; k++) slot_refresh(k);
}

void slot_reset(Slot& s) {
    s = Slot{};
    s.env_state = 3;
    C.lanes.lfo_div[slot_index(s)] = 1;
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
    C.lanes.amp_shift[slot_index(s)] = 7 - s.alfos;
    s.pitch_pos = -1;
    s.amp_pos = -1;
    refresh_pitch_row(s, slot_index(s));
    s.imxl = r[10] & 7;
    s.imx_shift = u8(7 - s.imxl);
    s.imx_factor = s.imxl ? 1 << (s.imxl - 1) : 0;
    s.isel = r[10] >> 3 & 15;
    pan_factors(r[11] >> 13 & 7, r[11] >> 8 & 31, s.mix_left, s.mix_right);
    pan_factors(r[11] >> 5 & 7, r[11] & 31, s.efx_left, s.efx_right);
    slot_refresh(slot_index(s));
}

namespace {

template <bool kWide>
[[gnu::always_inline]] inline void run_sample() {
    const u32 c = C.counter - 1;  // the count before this sample's increment
    const u32 zeros = c ? u32(__builtin_ctz(c)) : 31;
    const u64 noise = noise_stream(C.noise);
    SlotLanes& g = C.lanes;

    // What changes only now and then, first: the envelopes that step or
    // change state, the increments of the slots that make theirs every
    // sample (from the LFO before it moves), the LFOs, then the gains.
    const u32 stepped = (g.steps[zeros] & g.live) | g.watch;
    for (u32 m = stepped; m; m &= m - 1) {
        const u32 k = u32(__builtin_ctz(m));
        envelope(C.slot[k], k, c, zeros);
    }
    noise_increments(noise);
    for (u32 m = g.lfo_reset; m; m &= m - 1) {
        const u32 k = u32(__builtin_ctz(m));
        refresh_pitch(C.slot[k], u32(noise >> k));
    }
#if defined(SCSP_SLOTS_WIDE)
    const u32 moved = kWide ? lfo_count_wide() : lfo_count();
#else
    const u32 moved = lfo_count();
#endif
    for (u32 m = moved; m; m &= m - 1) {
        const u32 k = u32(__builtin_ctz(m));
        Slot& s = C.slot[k];
        s.lfo_pos++;
        g.lfo_div[k] = s.lfo_reload;
    }
    for (u32 m = g.lfo_reset; m; m &= m - 1) C.slot[__builtin_ctz(m)].lfo_pos = 0;
    const u32 regain = stepped | g.lfo_reset;
    for (u32 m = regain; m; m &= m - 1) {
        const u32 k = u32(__builtin_ctz(m));
        refresh_gain(C.slot[k], u32(noise >> k) >> 1);
    }
    for (u32 m = moved & g.amp_wave & ~regain; m; m &= m - 1) {
        const u32 k = u32(__builtin_ctz(m));
        const Slot& s = C.slot[k];
        const u32 a = u32(g.amp_base[k]) + (kAmpWaves[s.alfows][s.lfo_pos] >> g.amp_shift[k]);
        set_gain(k, kGains[a]);
    }
    noise_gains(noise);

    if (g.mod_back & ~g.kinds[kQuiet]) {
        in_order(noise);
    } else {
#if defined(SCSP_SLOTS_WIDE)
        if constexpr (kWide) {
            by_kind_wide(noise);
            mix_outputs_wide();
        } else
#endif
        {
            by_kind(noise);
            mix_outputs();
        }
    }
    C.noise = u32(noise >> 32) & 0x1FFFF;
    C.stack_w = (C.stack_w + 32) & 63;

    // The next sample's increments of the slots whose pitch LFO moved.
    for (u32 m = moved & g.pitch_wave & ~g.lfo_reset; m; m &= m - 1) {
        const u32 k = u32(__builtin_ctz(m));
        const Slot& s = C.slot[k];
        g.step[k] = pitch_step(k, kPitchWaves[s.plfows][s.lfo_pos]);
    }
}

[[gnu::noinline]] void run_sample_narrow() { run_sample<false>(); }

// A sample in which every slot is quiet with a source value of 0, none has
// its envelope running or a noise or reset LFO, no LFO moves and every slot
// writes its stack word into a whole half: each output is 0, and of what
// the full form changes only the noise, the LFO dividers, the outputs, the
// stack half and the stack index change. False, with nothing changed, for
// any other sample.
bool quiet_sample() {
    SlotLanes& g = C.lanes;
    // A slot playing, the common way out, first.
    if (~g.kinds[kQuiet]) return false;
    if (g.live | g.pitch_noise | g.amp_noise | g.lfo_reset | g.sourced | g.kept | (C.stack_w & 31)) return false;
    u16* d = g.lfo_div;
    i32* const stack = C.stack + C.stack_w;
    // An LFO moves when its divider is at 1 before the count.
#if defined(__SSE2__)
    __m128i* const div = reinterpret_cast<__m128i*>(d);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i v0 = _mm_load_si128(div), v1 = _mm_load_si128(div + 1);
    const __m128i v2 = _mm_load_si128(div + 2), v3 = _mm_load_si128(div + 3);
    const __m128i due = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v0, one), _mm_cmpeq_epi16(v1, one)),
                                     _mm_or_si128(_mm_cmpeq_epi16(v2, one), _mm_cmpeq_epi16(v3, one)));
    if (_mm_movemask_epi8(due)) return false;
    _mm_store_si128(div, _mm_sub_epi16(v0, one));
    _mm_store_si128(div + 1, _mm_sub_epi16(v1, one));
    _mm_store_si128(div + 2, _mm_sub_epi16(v2, one));
    _mm_store_si128(div + 3, _mm_sub_epi16(v3, one));
    // Stores of their own: a memset of this size is a string store, an instruction a word.
    const __m128i zero = _mm_setzero_si128();
#pragma GCC unroll 8
    for (u32 j = 0; j < 32; j += 4) {
        _mm_store_si128(reinterpret_cast<__m128i*>(g.out + j), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(stack + j), zero);
    }
#else
    for (u32 k = 0; k < 32; k++)
        if (d[k] == 1) return false;
    for (u32 k = 0; k < 32; k++) d[k]--;
    std::memset(g.out, 0, sizeof g.out);
    std::memset(stack, 0, 32 * sizeof *stack);
#endif
    C.noise = u32(noise_stream(C.noise) >> 32) & 0x1FFFF;
    C.stack_w = (C.stack_w + 32) & 63;
    return true;
}

#if defined(SCSP_SLOTS_WIDE)
[[gnu::noinline, gnu::target(SCSP_WIDE_TARGET)]] void run_sample_wide() { run_sample<true>(); }
#endif

}  // namespace

void slots_run() {
    // Key requests are rare: their samples take the plain form.
    if (C.key_on_request) {
        slots_run_plain();
        slots_refresh();
        return;
    }
    if (g_quiet_samples && quiet_sample()) return;
#if defined(SCSP_SLOTS_WIDE)
    if (g_slots_wide) return run_sample_wide();
#endif
    run_sample_narrow();
}

}  // namespace scsp
