// The SCSP's state, shared by its register file (scsp.cpp), the slots
// (scsp_slot.cpp) and the effect DSP (scsp_dsp.cpp). Nothing outside the chip
// includes this.
#pragma once
#include <array>
#include <cstring>

#include "runtime/core/types.h"
#include "runtime/devices/sound.h"

namespace scsp {

// When and how far the envelope steps at one effective rate, from the sample
// count c: it steps when (c & mask) == match and, if mask3 is not 0, c & mask3
// is not 0; the step's h is h, plus 1 when c & hbit.
struct EnvRate {
    u32 mask, match, mask3, hbit;
    i32 h;
};

struct Slot {
    u16 regs[16];  // words 0-11 exist; 12-15 stay 0
    bool sounding;
    bool key_latch;  // KYONB at the last key-on request
    bool reverse;
    bool loop_passed;
    // The position, samples << 14 in 30 bits, is in the chip's lanes (position()).
    i32 env_state;  // 0 attack, 1 decay 1, 2 decay 2, 3 release
    i32 level;      // (0x3FF - attenuation) << 16
    i32 ar, d1r, d2r, rr, dl;  // effective rates
    u8 lfo_pos;  // its divider is in the chip's lanes
    // Decoded from the registers on every write (not saved).
    EnvRate env[4];  // by envelope state, from the effective rates
    u32 env_zeros[4];  // the same, bit t: it steps at a count ending in t zeros (t = 31 also for 0)
    u32 sa;
    i32 lsa, lea;
    i32 wave_mask;    // the short-wave mask, all ones when off
    i32 source;       // the value without sound RAM: SBCTL's constant
    i32 flip;         // SBCTL's XOR on fetched samples
    i32 increment;    // position step without the pitch LFO
    i32 fns;          // 1024 + FNS
    i32 tl4;          // TL x 4
    i32 mix_left, mix_right;  // direct-mix factors, x >> 14
    i32 efx_left, efx_right;  // the same for the effect mix (EFSDL, EFPAN)
    // The LFOs' effects at one LFO position, kept until it moves or a register
    // changes (-1: none); noise LFOs are not kept.
    i32 pitch_pos, pitch_inc;  // position increment
    i32 amp_pos, amp_add;      // attenuation added
    u16 lfo_reload;
    u8 ssctl, lpctl, pcm8, noise_src;
    u8 mdl, mdxsl, mdysl;
    u8 plfows, plfos, alfows, alfos, lfore;
    u8 octave_shift;  // OCT's raw bits XOR 8
    u8 bypass, eghold, lpslnk, sdir, stwinh;
    u8 imxl, isel;
    u8 mod_shift, imx_shift;  // 26 - MDL and 7 - IMXL, the shifts they select
    i32 imx_factor;           // 1 << (IMXL - 1), 0 when IMXL is 0
    u8 kind;  // the fast form's kind of the slot, for its sample loop
    // The fast form's, kept up as it runs.
    u32 pitch_key;  // FNS, OCT, PLFOS and the direction of the slot's row of pitch_steps; 0 when none is made
};

// What the slots keep by slot rather than in each slot, so that the fast
// form works on several slots at once: the LFO dividers and positions (saved
// with each slot); and, made from the rest, the fast form's play values, its
// slot sets (bit k for slot k), the envelope's steps by the zeros that end
// the sample count (bit k of steps[t]: whether slot k's envelope, in its
// current state, steps at a count ending in t zeros) and the mix's outputs
// and factors.
struct SlotLanes {
    alignas(32) u16 lfo_div[32];
    alignas(32) u16 lfo_reload[32];  // each slot's, for the dividers that reach 0
    // The positions' low and high words: a saved state may hold bits past 30.
    alignas(32) u32 pos_lo[32];
    u32 pos_hi[32];
    // The fast form's play: the increment with the direction, the loop test
    // (sample index i with i - lo >= span is at it) and sound RAM at SA.
    alignas(32) i32 step[32];
    // The direction: -1 in reverse, else 0; the increment is the step with it undone.
    alignas(32) i32 sign[32];
    alignas(32) u32 bound_lo[32];
    alignas(32) u32 bound_span[32];
    alignas(32) u32 sa[32];
    u32 live;        // sounding, key latched or a level: the envelope runs
    u32 watch;       // its envelope changes state or stops it at the next sample
    u32 pitch_noise;  // a pitch LFO of noise: the increment made every sample
    u32 amp_noise;    // an amplitude LFO of noise (no SDIR): the gain made every sample
    u32 lfo_reset;    // LFO reset: the increment and gain made every sample
    u32 pitch_wave;  // a pitch LFO wave: the increment made again when the LFO moves
    u32 amp_wave;    // an amplitude LFO wave (no SDIR): the gain made again when the LFO moves
    u32 mod_back;    // modulation reading a word the same sample writes before it
    u32 kept;        // STWINH: the slot writes no stack word
    u32 sourced;     // a source value other than 0 (SBCTL): it sounds even when not playing
    u32 kinds[9];    // by the sample loop's kind of each slot
    u32 steps[32];
    // By slot, for the mix of a sample's outputs over all slots at once.
    alignas(32) i32 out[32];  // the sample's outputs before the level
    alignas(32) i32 gain[32];  // the level as a factor: x * gain >> 22
    alignas(32) i32 mix_left[32], mix_right[32], imx[32];  // factors below 1 << 15
    alignas(32) i32 keep[32];  // STWINH: all ones, the stack word kept
    alignas(32) i32 efx_left[32], efx_right[32];  // the effect mix's, below 1 << 15
    u8 isel[32];
    // By slot j below 16: all ones where slot j + 16's MIXS input is added to
    // slot j's before MIXS (the same ISEL, or IMXL 0); the slots from 16 on
    // whose input goes in by itself.
    alignas(32) i32 fold[16];
    u32 unfolded;
    // By slot, the modulation's: MDXSL and MDYSL from slot 0's stack index,
    // and 1 << (MDL - 5) (0 without modulation).
    alignas(32) i32 mod_x[32], mod_y[32];
    alignas(32) float mod_scale[32];
    // By slot, the attenuation before the amplitude LFO and 7 - ALFOS.
    alignas(32) i32 amp_base[32], amp_shift[32];
    // By slot, the LFOs' waves by position for the shapes they have (noise's: any).
    const u8* pitch_wave_row[32];
    const u8* amp_wave_row[32];
    // By slot, the position step at each pitch-LFO value l in the slot's
    // direction, at l's low byte (an odd byte as the even one below): an LFO
    // move costs a read.
    alignas(64) i32 pitch_steps[32][256];
};

// The compiled DSP program's operation codes. Below kArithmetic, the code is
// an arithmetic kind and the sv it makes first: code / 5 has bit 0 inp from
// IRA (0-49), bit 1 X = inp, bits 2-3 YSEL, bits 4-6 B (0 zero, 1 TEMP,
// 2 -TEMP, 3 acc, 4 -acc); code % 5 is 0 for no sv, else SHIFT + 1;
// a = TRA, b = IRA, c = COEF.
namespace dsp_op {
enum : u16 {
    kArithmetic = 5 * 80,
    kLoad = kArithmetic,  // inp alone: acc is not seen; b = IRA
    kSv0, kSv1, kSv2, kSv3,  // sv from acc before the step, by SHIFT
    kYrl,
    kTwt,    // a = TWA
    kFrcl, kFrcl3,
    kEwt,    // a = EWA
    kIwt,    // a = IWA
    kRead, kReadRaw, kWrite,
    kAddressRing, kAddressTable,  // with ADREB: v = MADRS + NXADR
    kAddressRingFixed, kAddressTableFixed,  // without: v = (MADRS + NXADR) & 0xFFFF
    kMwtFloat, kMwtRaw,
    kAdrlInp, kAdrlSv,
    kEnd,
};
}  // namespace dsp_op

// One operation of the compiled DSP program: a step becomes the few of them
// it needs (the code says which; the threaded form and the emitter what they
// do), with the memory pipeline resolved for a pass that starts in a known
// state.
struct DspUop {
    u16 code;
    u8 a, b, c;  // the operation's fields, by code
    i32 v;
};

// The compiled program, for the two write states a pass can start in; made
// again before the next pass whenever MPRO or MADRS changed.
struct DspProgram {
    bool current;     // made for the words MPRO and MADRS hold; false in a chip never reset, so it is made then too
    u32 serial;       // which making this is, never 0: the key of its native form's cache
    u8 read_state;    // the state a pass starts in: what the last step leaves
    u8 end_write[2];  // the write-pending flag the pass leaves, by the one it starts with
    DspUop uop[2][128 * 11 + 1];  // at most 11 operations a step, and the end
};

struct Dsp {
    u16 coef[64];
    u16 madrs[32];
    u16 mpro[512];
    u32 temp[128];
    u32 mems[32];
    u32 mixs[16];
    u16 exts[2];
    u16 efreg[16];
    i32 rc;      // ring counter
    i32 length;  // program length
    // The registers of the "scspdsp" part.
    i32 acc, frc, yr, adr, inp, rd, ma;
    u8 read_state;  // 0 none, 1 pending, 2 pending without the float conversion
    u8 write_pending;
    u16 write_data;
};

struct Timer {
    i32 prescale;
    i32 count;
    i32 pending;  // -1 none
};

struct Chip {
    Slot slot[32];
    SlotLanes lanes;
    u16 common[24];  // 0x400-0x42E as written
    Timer timer[3];
    u32 scieb, scipd, scilv[3], mcieb, mcipd;
    bool main_line;
    // update_irq ran since anything it reads last changed other than through
    // it (a reset or a state load clears it): called again on the same
    // inputs it would change nothing. Not saved.
    bool irq_current;
    u32 counter;  // samples since reset
    // Samples before the timers next do what shows (a count loaded or
    // reaching 0xFF), and since their counts were last brought up to date
    // (less the first): in between they only step. Not saved.
    u32 timer_left, timer_span;
    i32 stack[64];
    u32 stack_w;
    Dsp dsp;
    u32 noise;
    u32 ring_length;
    u32 rbp;
    u32 cpu_level;
    bool key_on_request;
    i32 mix[2];  // the direct mix of the current sample
    bool in_dma;
    DspProgram program;
};

extern Chip g_chip;

// Bumped whenever COEF may have changed (a write, a reset, a state loaded), so
// that the native DSP code, which holds the coefficients in its instructions,
// looks at them again only then. Outside the chip: a reset's clearing of it
// must not make an old count current; never saved.
extern u32 g_coef_changes;

// Slots (scsp_slot.cpp).
inline u32 slot_index(const Slot& s) { return u32(&s - g_chip.slot); }
inline u64 position(const Slot& s) {
    const u32 k = slot_index(s);
    return u64(g_chip.lanes.pos_hi[k]) << 32 | g_chip.lanes.pos_lo[k];
}
inline void set_position(const Slot& s, u64 p) {
    const u32 k = slot_index(s);
    g_chip.lanes.pos_lo[k] = u32(p);
    g_chip.lanes.pos_hi[k] = u32(p >> 32);
}
void slot_rates(Slot& s);
void slot_decode(Slot& s);  // after any change to the slot's registers
void slots_run();        // all 32 slots, one sample; then the key-on request is cleared
void slots_run_plain();  // the same, each slot worked through plainly
// Whether slots_run plays eight straight slots at once (AVX2, BMI2), where the
// host has it; false keeps to four at once.
extern bool g_slots_wide;
// Whether a sample that leaves every output silent takes the short way: no
// slot playing or with its envelope running, an empty DSP program, no effect
// input (slots_run, dsp_run, mix_effects). It changes what the full way
// changes, exactly; false runs every sample the full way.
extern bool g_quiet_samples;
void slot_key_on(Slot& s, int k);
// Loop control and fetch of a sounding slot for one sample, w its stack
// index: false when the loop's end stops it, else the position to advance
// from in p and, with sound RAM as its source, the sample in v.
bool slot_loop_fetch(Slot& s, i32& v, u32 w, u32& p);
void slot_reset(Slot& s);
void slots_refresh();  // every slot's fast-form values, after its state was set from outside
void mix_effects();    // the effect outputs and CD audio into the mix, at the levels and pans of slots 0-17
void mix_effects_plain();  // the same, a slot at a time

// DSP (scsp_dsp.cpp, scsp_dsp_plain.cpp).
void dsp_run();        // one pass of the compiled program; MIXS cleared afterwards
void dsp_run_plain();  // the same pass, each step decoded from MPRO as it runs
void dsp_changed();    // after any change to MPRO: the length, and a compile before the next pass

// The compiled program as host machine code (scsp_dsp_native.cpp), where the
// build has an emitter: dsp_run_native runs the pass that way, its end
// included (for a chip in the program's read state with write_pending
// write_state, whose inp and YR are in their 24 bits, acc in its 26 and MA
// not negative, as dsp_run sees to), or where no code can run, the threaded
// form's pass: dsp_run_threaded (scsp_dsp.cpp), its end included too.
// g_dsp_native false keeps to the threaded form; g_dsp_native_baseline true
// keeps the code to the instructions every x86-64 host has.
extern bool g_dsp_native;
extern bool g_dsp_native_baseline;
void dsp_run_native(const DspProgram& p, int write_state);
void dsp_run_threaded();
bool dsp_native_ready(const DspProgram& p);  // its machine code is made, for the tests

constexpr i32 sext(i32 v, int bits) {
    return i32(u32(v) << (32 - bits)) >> (32 - bits);
}

// The slots' sample fetch, LFO waves and pitch, shared by both forms.
inline i32 fetch(u32 sa, bool pcm8, i32 i) {
    if (pcm8) return i32(i8(g_sound_ram[(sa + u32(i & 0xFFFF)) & 0x7FFFF])) * 256;
    u32 a = (sa + 2 * u32(i & 0xFFFF)) & 0x7FFFE;
    u16 w;
    std::memcpy(&w, g_sound_ram + a, 2);
    return i16(__builtin_bswap16(w));  // big-endian in sound RAM
}

inline i32 pitch_lfo(u32 shape, u8 pos, u32 noise) {
    i32 p = i8(pos);
    switch (shape) {
    case 0: return p & ~1;
    case 1: return p >= 0 ? 126 : -128;
    case 2: {
        i32 t = (p & 63) * 2;
        if (p & 64) t ^= 0x7E;
        if (p & 128) t = -t - 2;
        return t;
    }
    default: return i32(i8(noise)) & ~1;
    }
}

inline i32 amp_lfo(u32 shape, u8 p, u32 noise) {
    switch (shape) {
    case 0: return p & 0xFE;
    case 1: return p < 128 ? 0 : 0xFE;
    case 2: return 2 * std::min<i32>(p, 255 - p);
    default: return i32(noise & 0xFE);
    }
}

// The position increment with the pitch LFO at value l.
inline i32 lfo_increment(const Slot& s, i32 l) {
    i32 F = s.fns + (((l >> (7 - s.plfos)) * (s.fns >> 4)) >> 6);
    return i32((i64(F) << s.octave_shift) >> 4);
}


// The 16-bit float word of a 24-bit signed value, and back.
inline u16 fl16(i32 x) {
    u32 v = u32(x) & 0xFFFFFF;
    // Bit k of y is bit k XOR bit k - 1: its leading zeros below bit 23 are the sign's copies.
    u32 y = (v ^ (v << 1)) & 0xFFFFFE;
    u32 e = u32(__builtin_clz(y << 8 | 1));
    e = e < 12 ? e : 12;
    u32 mant = ((v << (e < 11 ? e : 11)) & 0x3FFFFF) >> 11;
    return u16((v >> 23) << 15 | e << 11 | mant);
}

inline i32 val24(u16 w) {
    u32 s = w >> 15 & 1;
    u32 e = w >> 11 & 15;
    u32 bit22 = e <= 11 ? s ^ 1 : s;
    i32 v = sext(i32(s << 23 | bit22 << 22 | u32(w & 0x7FF) << 11), 24);
    return v >> (e < 11 ? e : 11);
}

}  // namespace scsp
