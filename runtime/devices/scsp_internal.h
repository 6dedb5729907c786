// The SCSP's state, shared by its register file (scsp.cpp), the slots
// (scsp_slot.cpp) and the effect DSP (scsp_dsp.cpp). Nothing outside the chip
// includes this.
#pragma once
#include "runtime/core/types.h"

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
    u64 position;  // samples << 14, 30 bits
    i32 env_state;  // 0 attack, 1 decay 1, 2 decay 2, 3 release
    i32 level;      // (0x3FF - attenuation) << 16
    i32 ar, d1r, d2r, rr, dl;  // effective rates
    u8 lfo_pos;
    u16 lfo_div;
    // Decoded from the registers on every write (not saved).
    EnvRate env[4];  // by envelope state, from the effective rates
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
};

// One microprogram step, decoded from its four MPRO words on every write: the
// fields the pass needs, and flags that let it skip what the step does not do.
struct DspStep {
    static constexpr u32 kLoadInp = 1 << 0;   // IRA 0-49
    static constexpr u32 kXsel = 1 << 1;      // X = inp
    static constexpr u32 kBacc = 1 << 2;      // B = acc: BSEL without ZERO
    static constexpr u32 kNegb = 1 << 3;      // with kBacc: B = -acc
    static constexpr u32 kYrl = 1 << 4;
    static constexpr u32 kNeedsSv = 1 << 5;   // TWT, FRCL, EWT, MWT or ADRL
    static constexpr u32 kStores = 1 << 6;    // TWT, FRCL, EWT or IWT
    static constexpr u32 kTwt = 1 << 7;
    static constexpr u32 kFrcl = 1 << 8;
    static constexpr u32 kEwt = 1 << 9;
    static constexpr u32 kIwt = 1 << 10;
    static constexpr u32 kMemory = 1 << 11;   // MRD or MWT: the next access needs this step's address
    static constexpr u32 kTable = 1 << 12;
    static constexpr u32 kLate = 1 << 13;     // MWT or ADRL, after the memory access
    static constexpr u32 kMwt = 1 << 14;
    static constexpr u32 kAdrl = 1 << 15;
    static constexpr u32 kNofl = 1 << 16;
    static constexpr u32 kShift3 = 1 << 17;
    static constexpr u32 kLast = 1 << 18;     // the pass's last step, set by dsp_length
    static constexpr u32 kDeadAcc = 1 << 19;  // the next step ignores acc, set by dsp_length
    // The pass's first step, or the previous one reads: a read may be pending. Set by dsp_length.
    static constexpr u32 kAfterRead = 1 << 20;
    // Anything beyond the arithmetic: stores, memory access, address, MWT, ADRL.
    static constexpr u32 kSlow = kStores | kMemory | kLast | kLate | kAfterRead;
    u32 flags;
    u8 tra, twa, ira, iwa, ewa, ysel, shift, coef;
    u8 masa, nxadr, read_state;  // what MRD leaves pending
    i32 adreb;  // -1 with ADREB
    i32 double_mask;  // -1 when SHIFT doubles sv (1 and 2)
    i32 b_temp;  // B from TEMP: its factor 0 (ZERO or BSEL), 1 or -1 (NEGB)
    i32 y_coef;  // Y for YSEL 1, refreshed by dsp_coef when COEF changes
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
    u16 common[24];  // 0x400-0x42E as written
    Timer timer[3];
    u32 scieb, scipd, scilv[3], mcieb, mcipd;
    bool main_line;
    u32 counter;  // samples since reset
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
    DspStep step[128];
};

extern Chip g_chip;

// Slots (scsp_slot.cpp).
void slot_rates(Slot& s);
void slot_decode(Slot& s);  // after any change to the slot's registers
void slots_run();  // all 32 slots, one sample; then the key-on request is cleared
void slot_reset(Slot& s);

// DSP (scsp_dsp.cpp).
void dsp_run();  // one pass; MIXS cleared afterwards
void dsp_decode(int step);
void dsp_length();  // after any change to MPRO, and after decoding all steps
void dsp_coef(int index);  // after a change to COEF[index]

inline i32 sext(i32 v, int bits) {
    return i32(u32(v) << (32 - bits)) >> (32 - bits);
}

}  // namespace scsp
