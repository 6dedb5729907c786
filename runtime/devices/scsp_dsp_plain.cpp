// The effect DSP's plain interpreter: every step decoded from its MPRO words
// as it runs, in the order the chip works through it. It is the reference the
// compiled pass (scsp_dsp.cpp) is checked against, and it runs a pass whose
// starting read state the compiled program was not made for.
#include <algorithm>
#include <cstring>

#include "runtime/devices/scsp_internal.h"
#include "runtime/devices/sound.h"

namespace scsp {

// Runs one pass over the chip's state: a step picks its operands, makes sv from the accumulator
// the step before left, multiplies and adds, stores sv, then serves and requests sound RAM. That
// order is the pipeline: an access requested in one step is carried out in the next, at the
// address left in ma. Pending accesses and registers carry into the next pass, and rc moves the
// rings only between passes.
void dsp_run_plain() {
    Chip& c = g_chip;
    Dsp& d = c.dsp;
    const i32 rc = d.rc;
    const i32 n = std::min(d.length, 127) + 1;
    for (i32 i = 0; i < n; i++) {
        const u16* w = &d.mpro[4 * i];
        const u32 tra = w[0] >> 8 & 0x7F, twt = w[0] >> 7 & 1, twa = w[0] & 0x7F;
        const u32 xsel = w[1] >> 15 & 1, ysel = w[1] >> 13 & 3, ira = w[1] >> 6 & 63;
        const u32 iwt = w[1] >> 5 & 1, iwa = w[1] & 31;
        const u32 table = w[2] >> 15 & 1, mwt = w[2] >> 14 & 1, mrd = w[2] >> 13 & 1;
        const u32 ewt = w[2] >> 12 & 1, ewa = w[2] >> 8 & 15, adrl = w[2] >> 7 & 1;
        const u32 frcl = w[2] >> 6 & 1, shift = w[2] >> 4 & 3, yrl = w[2] >> 3 & 1;
        const u32 negb = w[2] >> 2 & 1, zero = w[2] >> 1 & 1, bsel = w[2] & 1;
        const u32 coef = w[3] >> 9 & 63, nofl = w[3] >> 8 & 1, masa = w[3] >> 2 & 31;
        const u32 adreb = w[3] >> 1 & 1, nxadr = w[3] & 1;

        // IRA 50 to 63 match no source and leave inp as it was.
        if (ira < 32)
            d.inp = sext(i32(d.mems[ira]), 24);
        else if (ira < 48)
            d.inp = sext(i32(d.mixs[ira - 32]), 20) << 4;
        else if (ira < 50)
            d.inp = i32(i16(d.exts[ira - 48])) << 8;

        const i32 t = sext(i32(d.temp[(tra + u32(rc)) & 127]), 24);
        i32 b = 0;
        if (!zero) {
            b = bsel ? d.acc : t;
            if (negb) b = -b;
        }
        const i32 x = xsel ? d.inp : t;
        i32 y;
        switch (ysel) {
        case 0: y = d.frc; break;
        case 1: y = i16(d.coef[coef]) >> 3; break;
        case 2: y = d.yr >> 11; break;
        default: y = (d.yr >> 4) & 0xFFF; break;
        }
        // After y is chosen, so this step still multiplies by the old YR.
        if (yrl) d.yr = d.inp;

        i32 sv;
        switch (shift) {
        case 0: sv = std::clamp(d.acc, -0x800000, 0x7FFFFF); break;
        case 1: sv = std::clamp(2 * d.acc, -0x800000, 0x7FFFFF); break;
        case 2: sv = sext(2 * d.acc, 24); break;
        default: sv = sext(d.acc, 24); break;
        }
        // 13 bits by 24 needs a 64-bit product. y counts in 4096ths: 0x1000 becomes -4096 and
        // gives -x.
        d.acc = sext(i32((i64(sext(y, 13)) * x) >> 12) + b, 26);

        if (twt) d.temp[(twa + u32(rc)) & 127] = u32(sv);
        if (frcl) d.frc = shift == 3 ? sv & 0xFFF : (sv >> 11) & 0x1FFF;
        if (ewt) d.efreg[ewa] = u16(sv >> 8);
        // Before the pending read lands below: data requested in step i reaches MEMS in step i + 2
        // at the earliest.
        if (iwt) d.mems[iwa] = u32(d.rd);

        const u32 byte = 2 * u32(d.ma);
        // A read goes first; a write pending beside it waits for a step without one and uses the
        // address ma holds then.
        if (d.read_state) {
            const u16 word = byte < kSoundRamSize ? u16(g_sound_ram[byte] << 8 | g_sound_ram[byte + 1]) : 0;
            d.rd = d.read_state == 2 ? i32(i16(word)) << 8 : val24(word);
            d.read_state = 0;
        } else if (d.write_pending) {
            if (byte < kSoundRamSize) {
                g_sound_ram[byte] = u8(d.write_data >> 8);
                g_sound_ram[byte + 1] = u8(d.write_data);
            }
            d.write_pending = 0;
        }

        u32 a = (u32(d.madrs[masa]) + nxadr + (adreb ? u32(sext(d.adr, 12)) : 0)) & 0xFFFF;
        if (!table) a = (a + u32(rc)) & (c.ring_length - 1);
        d.ma = i32((a + (c.rbp << 12)) & 0x7FFFF);

        d.read_state = mrd ? (nofl ? 2 : 1) : 0;
        if (mwt) {
            d.write_pending = 1;
            d.write_data = nofl ? u16(sv >> 8) : fl16(sv);
        }
        // After the address is made, so ADREB sees it from the next step. An inp of -0x10000 gives
        // 0xFFF, one word back.
        if (adrl) d.adr = shift == 3 ? (sv >> 12) & 0xFFF : (d.inp >> 16) & 0xFFF;
    }
    d.rc = i32(u32(rc) - 1);  // wraps: the counter runs down for ever
    // The slots add into MIXS, so the next sample must find it at 0.
    std::memset(d.mixs, 0, sizeof d.mixs);
}

}  // namespace scsp
