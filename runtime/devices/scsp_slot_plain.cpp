// The slots' plain form: each slot worked through one after another for one
// sample, every flag tested as it comes. It is the reference the fast form
// (scsp_slot.cpp) is checked against, and it runs the samples in which a key
// on or off is requested.
#include <algorithm>

#include "runtime/devices/scsp_internal.h"

namespace scsp {

namespace {

Chip& C = g_chip;

inline void envelope(Slot& s, u32 c) {
    i32 d0 = 0x3FF - (s.level >> 16 & 0x3FF);
    // Saved states may hold any number; all above 2 act as release.
    const EnvRate& e = s.env[std::min(u32(s.env_state), 3u)];
    if ((c & e.mask) == e.match && (!e.mask3 || (c & e.mask3))) {
        i32 h = e.h + (c & e.hbit ? 1 : 0);
        i32 d = s.env_state == 0 ? d0 - (d0 >> h) - 1 : d0 + (16 >> h);
        d = std::clamp(d, 0, 0x3FF);
        s.level = (0x3FF - d) << 16;
    }
    if (s.env_state == 0) {
        if (s.lpslnk ? s.loop_passed : d0 == 0) s.env_state = 1;
    } else if (s.env_state == 1) {
        if (s.dl == d0 >> 5) s.env_state = 2;
    }
    if (d0 >= 0x3C0 && !s.bypass) s.sounding = false;
}

}  // namespace

bool slot_loop_fetch(Slot& s, i32& v, u32 w, u32& p) {
    u32 n = (u32(position(s) >> 14) + 1) & 0xFFFF;
    i64 pos = i64(position(s));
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
                set_position(s, u64(pos) & 0x3FFFFFFF);
                s.sounding = false;
                return false;
            }
        }
    }
    p = u32(pos) & 0x3FFFFFFF;
    if (s.ssctl == 0) {
        i32 i = i32(p >> 14);
        if (s.mdl >= 5) {
            i32 sum = C.stack[(w + s.mdxsl) & 63] + C.stack[(w + s.mdysl) & 63];
            i += i32(u32(sum) << 9) >> s.mod_shift;
        }
        i32 i1 = (i + 1) & s.wave_mask;
        i &= s.wave_mask;
        i32 s0 = fetch(s.sa, s.pcm8, i) ^ s.flip;
        i32 s1 = fetch(s.sa, s.pcm8, i1) ^ s.flip;
        i32 f = i32(p >> 8) & 63;
        // (s1 * f + s0 * (64 - f)) >> 6 with one multiply: s0 * 64 passes the shift whole.
        v = s0 + (((s1 - s0) * f) >> 6);
    }
    return true;
}

namespace {

// What the 32 slots of one sample share, held in registers while they run.
struct Shared {
    u32 noise;
    u32 w;  // the stack write index
    i32 left, right;
};

// Loop control, fetch and advance of a sounding slot; returns the fetched value or v.
inline i32 playback(Slot& s, i32 v, const Shared& g) {
    u32 p;
    if (!slot_loop_fetch(s, v, g.w, p)) return v;
    i32 inc = s.increment;
    if (s.plfos) {
        if (s.plfows == 3) {
            inc = lfo_increment(s, pitch_lfo(3, s.lfo_pos, g.noise));
        } else {
            if (s.pitch_pos != s.lfo_pos) {
                s.pitch_inc = lfo_increment(s, pitch_lfo(s.plfows, s.lfo_pos, 0));
                s.pitch_pos = s.lfo_pos;
            }
            inc = s.pitch_inc;
        }
    }
    if (s.reverse) inc = -inc;
    set_position(s, (u64(p) + u64(i64(inc))) & 0x3FFFFFFF);
    return v;
}

inline void slot_step(Slot& s, int k, u32 c, Shared& g) {
    if (s.sounding || s.key_latch || s.level) envelope(s, c);

    if (C.key_on_request) {
        bool kyonb = s.regs[0] & 0x800;
        if (!kyonb && s.key_latch)
            s.env_state = 3;
        else if (kyonb && !s.key_latch)
            slot_key_on(s, k);
        s.key_latch = kyonb;
    }

    i32 v = s.source;
    if (s.noise_src) v = i32(u32(s.source) << 16 ^ g.noise << 24) >> 16;
    if (s.sounding) v = playback(s, v, g);

    u16& div = C.lanes.lfo_div[k];
    if (--div == 0) {
        s.lfo_pos++;
        div = s.lfo_reload;
    }
    if (s.lfore) s.lfo_pos = 0;

    g.noise = (g.noise >> 1) | (((g.noise ^ (g.noise >> 5)) & 1) << 16);

    if (v && !s.sdir) {
        i32 a = s.bypass || (s.eghold && s.env_state == 0) ? 0 : 0x3FF - (s.level >> 16 & 0x3FF);
        a += s.tl4;
        if (s.alfos) {
            if (s.alfows == 3) {
                a += amp_lfo(3, s.lfo_pos, g.noise) >> (7 - s.alfos);
            } else {
                if (s.amp_pos != s.lfo_pos) {
                    s.amp_add = amp_lfo(s.alfows, s.lfo_pos, 0) >> (7 - s.alfos);
                    s.amp_pos = s.lfo_pos;
                }
                a += s.amp_add;
            }
        }
        a = std::min(a, 0x3FF);
        v = (v * ((a & 63) ^ 127)) >> ((a >> 6) + 7);
    }

    // |v| <= 0x8000 and the factors are at most 1 << 14: the products fit 32 bits.
    g.left += (v * s.mix_left) >> 14;
    g.right += (v * s.mix_right) >> 14;
    if (s.imxl) {
        i32& e = reinterpret_cast<i32&>(C.dsp.mixs[s.isel]);
        e += (v << 4) >> s.imx_shift;
    }
    if (!s.stwinh) C.stack[g.w] = 2 * v;
    g.w = (g.w + 1) & 63;
}

}  // namespace

void slots_run_plain() {
    u32 c = C.counter - 1;  // the count before this sample's increment
    Shared g{C.noise, C.stack_w, C.mix[0], C.mix[1]};
    for (int k = 0; k < 32; k++) slot_step(C.slot[k], k, c, g);
    C.noise = g.noise;
    C.stack_w = g.w;
    C.mix[0] = g.left;
    C.mix[1] = g.right;
    C.key_on_request = false;
}

void mix_effects_plain() {
    for (int j = 0; j < 18; j++) {
        const Slot& s = C.slot[j];
        i32 x = j < 16 ? i16(C.dsp.efreg[j]) : i16(C.dsp.exts[j - 16]);
        C.mix[0] += i32((i64(x) * s.efx_left) >> 14);
        C.mix[1] += i32((i64(x) * s.efx_right) >> 14);
    }
}

}  // namespace scsp
