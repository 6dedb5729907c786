// VDP1 rasteriser: quadrilaterals as lines between their left and right
// edges, lines dot by dot, texture and Gouraud steppers, clipping, mesh, end
// codes, colour calculation and the drawing time charged to the list.
//
// All stepping is integer Bresenham arithmetic. The edge and line error terms
// are scaled by 2^19 and kept as 32-bit values that wrap (u32 arithmetic,
// compared as signed): edges longer than 2047 dots overflow them on the
// console too, and the picture depends on it.
//
// Speed: a list of a few hundred sprites is drawn every field, one row per
// list step. Rows that lie wholly inside the window (every sprite row on
// screen) take a short path without the per-dot window tests; sprite rows
// with no texel to leave out or stop at are plain copies; untextured lines
// inside (polygon rows at any angle) step a cell index and a packed Gouraud
// stepper. Everything else walks dot by dot. A normal sprite on screen over
// a clean texture, whose rows would all be copied before the list step's
// clocks run out, is drawn whole as soon as it is decoded, without its rows'
// steppers. All give the same dots and the same charges.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#define VDP1_AVX2 1
#include <immintrin.h>
#endif

#include "runtime/video/roster.h"
#include "runtime/video/vdp1_draw.h"

namespace vdp1 {

#ifdef VDP1_AVX2
bool use_avx2 = __builtin_cpu_supports("avx2");
#else
bool use_avx2 = false;
#endif

namespace {

constexpr u32 kU = 1u << 19;

i32 sx13(u32 v) { return i32(v << 19) >> 19; }
i32 as_signed(u32 v) { return i32(v); }
i32 wrapping_add(i32 a, i32 b) { return i32(u32(a) + u32(b)); }
i32 wrapping_sub(i32 a, i32 b) { return i32(u32(a) - u32(b)); }

// Unscaled texture stepper over n positions from `from` to `to`.
struct TexStep {
    i32 dir, err, inc, dec;
    TexStep(i32 n, i32 from, i32 to) {
        i32 d = to - from;
        i32 neg = d < 0;
        i32 a = std::abs(d);
        dir = neg ? -1 : 1;
        if (a >= n) {
            i32 a1 = a + 1;
            dec = 2 * n;
            err = a1 - 2 * n - neg;
            inc = 2 * a1;
        } else {
            dec = 2 * n - 2;
            err = neg - n;
            inc = 2 * a;
        }
    }
};

// Branch-free: the Gouraud error terms follow no pattern a predictor learns.
[[gnu::always_inline]] inline void shade_channel(i32& colour, i32 step, i32& err, i32 inc, i32 dec) {
    i32 v = wrapping_sub(err, inc);
    i32 carry = v >> 31;  // all ones when v < 0
    err = wrapping_add(v, dec & carry);
    colour = wrapping_add(colour, step & carry);
}
[[gnu::always_inline]] inline void shade_step(Shade& s) {
    shade_channel(s.colour, s.step_r, s.err_r, s.inc_r, s.dec_r);
    shade_channel(s.colour, s.step_g, s.err_g, s.inc_g, s.dec_g);
    shade_channel(s.colour, s.step_b, s.err_b, s.inc_b, s.dec_b);
    s.colour = wrapping_add(s.colour, s.whole);
}

// One channel of a Gouraud stepper over n dots from level `from` to `to`: its
// level at the first dot, its error term and steps, and the levels it moves
// at every dot besides (whole, signed like dir).
struct ChannelSteps {
    i32 level, err, inc, dec, dir, whole;
};
[[gnu::always_inline]] inline ChannelSteps channel_steps(i32 n, i32 from, i32 to) {
    ChannelSteps c{from, 0, 0, 0, 0, 0};
    const i32 d = to - from;
    const i32 neg = d < 0;
    const i32 a = std::abs(d);
    c.dir = neg ? -1 : 1;
    i32 r;
    if (a < n) {
        c.inc = 2 * a;
        c.dec = 2 * n - 2;
        r = neg - n;
        if (r >= 0) {
            c.level += c.dir;
            r -= c.dec;
        }
        if (c.inc >= c.dec) {
            c.whole += c.dir;
            c.inc -= c.dec;
        }
    } else {
        c.inc = 2 * a + 2;
        c.dec = 2 * n;
        r = a + 1 - neg - 2 * n;
        while (r >= 0) {
            r -= c.dec;
            c.level += c.dir;
        }
        while (c.inc >= c.dec) {
            c.inc -= c.dec;
            c.whole += c.dir;
        }
    }
    c.err = -r - 1;
    return c;
}

// How a command's texels are fetched.
enum Fetch : int { kBank4, kLut4, kByte, kRoster, kRgb, kFixed, kFlat };

// A line's texture, held in locals while its dots are drawn (framebuffer
// stores could otherwise alias the plan's fields for the compiler).
struct Tex {
    const u8* tex;
    const u16* lut;
    u32 srca, width, colr, mask;
    bool ecd, spd;
    explicit Tex(const LinePlan& p)
        : tex(p.tex), lut(p.lut), srca(p.srca), width(p.width), colr(p.colr), mask(p.mask), ecd(p.ecd), spd(p.spd) {}
};

// One texel: its colour and whether it is drawn; true for an end code that is
// not drawn (it counts towards the two that end a line).
template <int F>
[[gnu::always_inline]] inline bool texel(const Tex& s, i32 column, i32 row, u32& colour, bool& opaque) {
    u32 index = u32(column) + s.width * u32(row);
    bool transparent, end;
    if constexpr (F == kBank4 || F == kLut4) {
        u32 b = s.tex[(s.srca + (index >> 1)) & 0x7FFFF];
        u32 nibble = index & 1 ? b & 15 : b >> 4;
        colour = F == kBank4 ? (s.colr & 0xFFF0) | nibble : s.lut[nibble];
        transparent = nibble == 0;
        end = nibble == 15;
    } else if constexpr (F == kByte || F == kRoster) {
        u32 b = F == kRoster ? roster::texel(s.srca, index) : s.tex[(s.srca + index) & 0x7FFFF];
        colour = ((s.colr & ~s.mask) | (b & s.mask)) & 0xFFFF;
        transparent = b == 0;
        end = b == 0xFF;
    } else {
        u32 w = F == kRgb ? be16(s.tex + ((s.srca + 2 * index) & 0x7FFFE)) : be16(s.tex);
        colour = w;
        transparent = w < 0x4000;
        end = (w >> 14) == 1;
    }
    if (end && !s.ecd) {
        opaque = false;
        return true;
    }
    opaque = !transparent || s.spd;
    return false;
}

// clamp(c + s - 16, 0, 31) for 5-bit c and s, indexed c << 5 | s.
struct ShadeTable {
    u8 v[1024];
    constexpr ShadeTable() : v() {
        for (int i = 0; i < 1024; i++) {
            int x = (i >> 5) + (i & 31) - 16;
            v[i] = u8(x < 0 ? 0 : x > 31 ? 31 : x);
        }
    }
};
constexpr ShadeTable kShade;

// Each channel of colour shaded by the Gouraud colour; bit 15 of colour stays.
[[gnu::always_inline]] inline u32 gouraud(u32 colour, i32 shade) {
    u32 s = u32(shade);
    u32 r = kShade.v[(colour & 31) << 5 | (s & 31)];
    u32 g = kShade.v[(colour & 0x3E0) | (s >> 5 & 31)];
    u32 b = kShade.v[(colour >> 5 & 0x3E0) | (s >> 10 & 31)];
    return (colour & 0x8000) | r | g << 5 | b << 10;
}

// Writes one 16-bit dot; shade is the packed Gouraud colour at the dot.
// Half transparency over dots with bit 15, the dot as it is over the others,
// selected by a conditional move rather than a branch: the old dots follow no
// pattern. (The blend is worked out before the choice, out of the compiler's
// sight, so that it cannot be moved behind a branch.)
[[gnu::always_inline]] inline u16 half_over(u32 old, u32 col) {
    u32 blend = (old + col - ((old ^ col) & 0x8421)) >> 1;
    asm("" : "+r"(blend));
    return u16(old & 0x8000 ? blend : col);
}

template <bool Flat>
[[gnu::always_inline]] inline void put(u16& cell, const LinePlan& p, u32 colour, i32 shade) {
    if (p.msb) {
        cell |= 0x8000;
        return;
    }
    u32 col = colour;
    if (p.gouraud) {
        u32 s = u32(shade);
        col = Flat ? u32(p.flat_r[s & 31] | p.flat_g[s >> 5 & 31] | p.flat_b[s >> 10 & 31]) : gouraud(colour, shade);
    }
    u32 old = cell;
    switch (p.calc & 3) {
    case 0: cell = u16(col); break;
    case 1:
        if (p.calc == 5)
            cell = 0;
        else if (old & 0x8000)
            cell = u16(((old >> 1) & 0x3DEF) | 0x8000);
        break;
    case 2: cell = u16((col & 0x8000) | ((col >> 1) & 0x3DEF)); break;
    default: cell = half_over(old, col); break;
    }
}

// The colour calculations that have a path of their own: plain replace and
// half transparency into a 16-bit framebuffer without a full-height buffer.
enum PenKind : int { kPenAny, kPenReplace, kPenHalf };

// One dot of the common pens: replace, or half transparency.
template <int Pen>
[[gnu::always_inline]] inline void pen_dot(u16& cell, u32 col) {
    if constexpr (Pen == kPenReplace) {
        cell = u16(col);
    } else {
#if defined(__GNUC__) && defined(__x86_64__)
        // half_over, with the old dot's bit 15 read again from its cell for
        // the choice rather than kept in a register of its own.
        u32 old, blend;
        asm("movzwl %[cell], %[old]\n\t"
            "leal (%q[old],%q[col]), %[blend]\n\t"
            "xorl %[col], %[old]\n\t"
            "andl $0x8421, %[old]\n\t"
            "subl %[old], %[blend]\n\t"
            "shrl %[blend]\n\t"
            "cmpw $0, %[cell]\n\t"
            "cmovnsl %[col], %[blend]\n\t"
            "movw %w[blend], %[cell]"
            : [cell] "+m"(cell), [old] "=&r"(old), [blend] "=&r"(blend)
            : [col] "r"(col)
            : "cc");
#else
        cell = half_over(cell, col);
#endif
    }
}

// The state of one line's dots.
template <bool Flat>
struct Dots {
    const LinePlan& p;
    bool seen = false;  // a dot of this line was inside the window
    u64 cost_sum = 0;
    u32 colour;  // of the last texel (kept wide: narrow stores and wide loads stall)
    bool opaque = true;

    explicit Dots(const LinePlan& plan) : p(plan), colour(plan.colr) {}

    [[gnu::always_inline]] void write(u32 x, u32 y, i32 shade) {
        u32 c = colour;
        if (p.hi) {
            u16& cell = p.hi[y * 1024 + x];
            if (!p.eight_bit)
                put<Flat>(cell, p, c, shade);
            else if (!p.msb)
                cell = c & 0xFF;
            if ((y & 1) != p.field_select) return;
            y >>= 1;
        }
        if (!p.eight_bit) {
            put<Flat>(p.target[y * 512 + x], p, c, shade);
        } else if (!p.msb) {
            u16& cell = p.target[y * 512 + (x >> 1)];
            cell = x & 1 ? u16((cell & 0xFF00) | (c & 0xFF)) : u16((cell & 0x00FF) | (c & 0xFF) << 8);
        }
    }

    // A dot of a line that lies wholly inside the window and the framebuffer;
    // Pen names the colour calculation when it is one of the common ones.
    template <int Pen, bool Gouraud>
    [[gnu::always_inline]] void plot_inside(u32 x, u32 y, i32 shade) {
        cost_sum += p.cost;
        if constexpr (Pen == kPenAny) {
            if (opaque && !(p.mesh && ((x + y) & 1))) write(x, y, shade);
        } else {
            // The pens of their own have no mesh; untextured dots are all opaque.
            if (!Flat && !opaque) return;
            u16& cell = p.target[y * 512 + x];
            u32 col = colour;
            if constexpr (Gouraud) {
                u32 s = u32(shade);
                col = Flat ? u32(p.flat_r[s & 31] | p.flat_g[s >> 5 & 31] | p.flat_b[s >> 10 & 31]) : gouraud(colour, shade);
            }
            pen_dot<Pen>(cell, col);
        }
    }

    // False when the line stops here.
    [[gnu::always_inline]] bool plot(u32 x, u32 y, i32 shade) {
        i32 ix = i32(x), iy = i32(y);
        if (ix < p.wx1 || ix > p.wx2 || iy < p.wy1 || iy > p.wy2) {
            if (seen) return false;
            cost_sum += p.cost;
            return true;
        }
        seen = true;
        cost_sum += p.cost;
        if (!opaque) return true;
        if (p.visibility == 2) {
            if (ix >= p.ux1 && ix <= p.ux2 && iy >= p.uy1 && iy <= p.uy2) return true;
        } else if (p.visibility == 1 && (ix > p.sx || iy > p.sy)) {
            return true;
        }
        if (x >= p.x_bound || y >= p.y_bound) return true;
        if (p.mesh && ((x + y) & 1)) return true;
        write(x, y, shade);
        return true;
    }
};

// The texture column stepper of one line, and the end codes met.
struct Columns {
    i32 col = 0, dir = 0, err = -1, inc = 0, dec = 0;
    bool shrink = false;
    int ends = 0;

    Columns() = default;
    Columns(const LinePlan& p, const Vtx& a, const Vtx& b, i32 major) {
        if (!p.textured) return;
        if (p.shrink && major < std::abs(b.column - a.column)) {
            // High-speed shrink: every other texel, the even or odd ones by EOS.
            shrink = true;
            col = (a.column & ~1) | ((g_vdp1.regs[FBCR] >> 4) & 1);
            TexStep t(major + 1, a.column >> 1, b.column >> 1);
            dir = 2 * t.dir, err = t.err, inc = t.inc, dec = t.dec;
        } else {
            col = a.column;
            TexStep t(major + 1, a.column, b.column);
            dir = t.dir, err = t.err, inc = t.inc, dec = t.dec;
        }
    }

    // One dot's stepping; false when a second end code stops the line.
    template <int F>
    [[gnu::always_inline]] bool step(const Tex& t, i32 row, u32& colour, bool& opaque) {
        while (err >= 0) {
            col += dir;
            err -= dec;
            if (texel<F>(t, col, row, colour, opaque) && !shrink && ++ends >= 2) return false;
        }
        err += inc;
        return true;
    }
};

// By byte of texture: bit 0 when it holds a transparent texel, bit 1 when
// it holds an end code, for two 4-bit texels or for one 8-bit texel.
struct TexelFlags {
    u8 nibbles[256], bytes[256];
    constexpr TexelFlags() : nibbles(), bytes() {
        for (int b = 0; b < 256; b++) {
            int hi = b >> 4, lo = b & 15;
            nibbles[b] = u8((hi == 0 || lo == 0 ? 1 : 0) | (hi == 15 || lo == 15 ? 2 : 0));
            bytes[b] = u8((b == 0 ? 1 : 0) | (b == 0xFF ? 2 : 0));
        }
    }
};
constexpr TexelFlags kTexelFlags;

// Whether a word of 8-bit or of 4-bit lanes has a lane of zero.
template <int Bits>
[[gnu::always_inline]] inline bool any_zero_lane(u64 v) {
    constexpr u64 kOnes = Bits == 8 ? 0x0101010101010101ull : 0x1111111111111111ull;
    return ((v - kOnes) & ~v & (kOnes << (Bits - 1))) != 0;
}

// Whether the count texels from texel index at hold nothing that a plain copy
// would get wrong: no transparent texel (unless drawn) and no end code
// (unless drawn as a colour). Whole bytes are looked at, eight at a time
// where there are enough (the last eight may overlap), so a row may be taken
// for not clean for a texel just outside it.
template <int F, bool Ecd, bool Spd>
[[gnu::always_inline]] inline bool clean_texels(const u8* in, u32 at, u32 count) {
    if constexpr (Ecd && Spd) return true;
    constexpr int kBits = F == kByte ? 8 : 4;
    u32 from = F == kByte ? at : at >> 1, to = F == kByte ? at + count - 1 : (at + count - 1) >> 1;
    auto bad = [](u64 v) { return (!Spd && any_zero_lane<kBits>(v)) || (!Ecd && any_zero_lane<kBits>(~v)); };
    if (to - from + 1 < 8) {
        constexpr u32 kNeed = (Spd ? 0 : 1) | (Ecd ? 0 : 2);
        const u8* flags = F == kByte ? kTexelFlags.bytes : kTexelFlags.nibbles;
        u32 seen = 0;
        for (u32 k = from; k <= to; k++) seen |= flags[in[k]];
        return (seen & kNeed) == 0;
    }
    u64 word;
    for (u32 k = from; k + 8 <= to + 1; k += 8) {
        std::memcpy(&word, in + k, 8);
        if (bad(word)) return false;
    }
    std::memcpy(&word, in + to - 7, 8);
    return !bad(word);
}

// The part of an 8-bit texel's colour that the command gives, and the mask of
// the texel's own bits, in the lanes of eight dots.
struct ByteLanes {
    using Cells8 = u16 __attribute__((vector_size(16)));
    Cells8 keep, mask;
    ByteLanes(u32 keep_bits, u32 mask_bits) : keep(Cells8{} + u16(keep_bits)), mask(Cells8{} + u16(mask_bits)) {}
};

// count 8-bit texels from in, each written as it is, eight at a time in vector
// registers.
[[gnu::always_inline]] inline void copy_bytes(u16* out, const u8* in, u32 count, const ByteLanes& lanes) {
    using Bytes8 = u8 __attribute__((vector_size(8)));
    u32 i = 0;
    for (; i + 8 <= count; i += 8) {
        Bytes8 b;
        std::memcpy(&b, in + i, 8);
        ByteLanes::Cells8 c = (__builtin_convertvector(b, ByteLanes::Cells8) & lanes.mask) | lanes.keep;
        std::memcpy(out + i, &c, 16);
    }
    for (; i < count; i++) out[i] = u16(lanes.keep[0] | (in[i] & lanes.mask[0]));
}

// count texels from texel index at, each written as it is; table is the
// lookup table of kLut4, held where the framebuffer stores cannot alias it.
template <int F>
[[gnu::always_inline]] inline void copy_texels(u16* out, const u8* in, u32 at, u32 count, const u16 (&table)[16],
                                               u32 keep, u32 mask) {
    if constexpr (F == kByte) {
        copy_bytes(out, in + at, count, ByteLanes(keep, mask));
    } else {
        auto colour = [&](u32 value) { return F == kLut4 ? table[value] : u16(keep | value); };
        u32 i = 0;
        if (at & 1) out[i++] = colour(in[at >> 1] & 15);
        // Two texels a byte, the first in the high nibble.
        for (; i + 1 < count; i += 2) {
            u32 b = in[(at + i) >> 1];
            out[i] = colour(b >> 4);
            out[i + 1] = colour(b & 15);
        }
        if (i < count) out[i] = colour(in[(at + i) >> 1] >> 4);
    }
}

// The two colours of each texture byte of a 4-bit lookup-table sprite (the
// high nibble first, in the low half), for the table they were made from:
// sprites mostly share a few tables, and a byte then takes one load.
struct LutPairs {
    u16 lut[16];
    u32 pairs[256];
    bool made = false;
};
LutPairs lut_pairs;

// The pairs of table when they are made already or worth making for a sprite
// of that many texels, else null.
const u32* pairs_for(const u16 (&table)[16], u32 texels) {
    LutPairs& c = lut_pairs;
    if (c.made && std::memcmp(c.lut, table, sizeof c.lut) == 0) return c.pairs;
    if (texels < 256) return nullptr;
    std::memcpy(c.lut, table, sizeof c.lut);
    for (u32 b = 0; b < 256; b++) c.pairs[b] = u32(table[b >> 4]) | u32(table[b & 15]) << 16;
    c.made = true;
    return c.pairs;
}

// count texels of a 4-bit lookup-table sprite from texel index at, each
// written as it is, by the pairs of its table.
[[gnu::always_inline]] inline void copy_lut_pairs(u16* out, const u8* in, u32 at, u32 count, const u16 (&table)[16],
                                                  const u32* pairs) {
    u32 i = 0;
    if (at & 1) out[i++] = table[in[at >> 1] & 15];
    const u8* from = in + ((at + i) >> 1);
    u16* to = out + i;
    const u32 bytes = (count - i) / 2;
#pragma GCC unroll 8
    for (u32 k = 0; k < bytes; k++) {
        const u32 two = pairs[from[k]];
        std::memcpy(to + 2 * k, &two, sizeof two);
    }
    i += 2 * bytes;
    if (i < count) out[i] = table[in[(at + i) >> 1] >> 4];
}

template <int F>
[[gnu::always_inline]] inline void copy_texels(u16* out, const u8* in, u32 at, u32 count, const u16* lut, u32 keep,
                                               u32 mask) {
    u16 table[16];
    if constexpr (F == kLut4) std::memcpy(table, lut, sizeof table);
    copy_texels<F>(out, in, at, count, table, keep, mask);
}

// The rows of ordinary sprites: one texel a dot (the stepper moves once a dot
// after the first), written as it is. Ecd and Spd are the command's end-code
// and transparency switches. Returns the dots drawn, or -(k + 1) when the
// second end code stopped the row at dot k.
template <int F, bool Ecd, bool Spd>
[[gnu::always_inline]] inline i32 exact_row(const Tex& t, u16* cells, i32 px, i32 step, i32 n, i32 col, i32 dir,
                                            i32 row, int ends, u32 colour, bool opaque) {
    const u8* tex = t.tex;
    const u16* lut = t.lut;
    const u32 base = t.srca, keep = F == kBank4 ? t.colr & 0xFFF0 : t.colr & ~t.mask & 0xFFFF, mask = t.mask;
    u32 at = u32(col) + t.width * u32(row);
    if (opaque) cells[px] = u16(colour);
    u32 first = F == kByte ? base + at : base + (at >> 1), last = F == kByte ? first + u32(n) : first + u32(n) / 2 + 1;
    if (dir == 1 && step == 1 && first <= last && last <= kVdp1VramSize) {
        // Unflipped and not wrapping around VRAM: straight through memory.
        u16* out = cells + px;
        if (n > 1 && clean_texels<F, Ecd, Spd>(tex + base, at + 1, u32(n - 1))) {
            copy_texels<F>(out + 1, tex + base, at + 1, u32(n - 1), lut, keep, mask);
            return n;
        }
        if constexpr (F == kByte) {
            const u8* in = tex + first;
            for (i32 i = 1; i < n; i++) {
                u32 value = in[i];
                if (!Ecd && value == 0xFF) {
                    if (++ends >= 2) return -(i + 1);
                    continue;
                }
                if (Spd || value != 0) out[i] = u16(keep | (value & mask));
            }
        } else {
            const u8* in = tex + base;
            for (i32 i = 1; i < n; i++) {
                u32 index = at + u32(i);
                u32 value = in[index >> 1] >> ((~index & 1) << 2) & 15;
                if (!Ecd && value == 15) {
                    if (++ends >= 2) return -(i + 1);
                    continue;
                }
                if (Spd || value != 0) out[i] = u16(F == kLut4 ? lut[value] : keep | value);
            }
        }
        return n;
    }
    for (i32 i = 1; i < n; i++) {
        px += step;
        at += u32(dir);
        u32 value;
        if constexpr (F == kByte) {
            value = tex[(base + at) & 0x7FFFF];
            if (!Ecd && value == 0xFF) {
                if (++ends >= 2) return -(i + 1);
                continue;
            }
        } else {
            u32 b = tex[(base + (at >> 1)) & 0x7FFFF];
            value = at & 1 ? b & 15 : b >> 4;
            if (!Ecd && value == 15) {
                if (++ends >= 2) return -(i + 1);
                continue;
            }
        }
        if (Spd || value != 0) cells[px] = u16(F == kLut4 ? lut[value] : keep | (value & mask));
    }
    return n;
}

template <int F>
i32 exact_row(const Tex& t, u16* cells, i32 px, i32 step, i32 n, i32 col, i32 dir, i32 row, int ends, u32 colour,
              bool opaque) {
    if (t.ecd)
        return t.spd ? exact_row<F, true, true>(t, cells, px, step, n, col, dir, row, ends, colour, opaque)
                     : exact_row<F, true, false>(t, cells, px, step, n, col, dir, row, ends, colour, opaque);
    return t.spd ? exact_row<F, false, true>(t, cells, px, step, n, col, dir, row, ends, colour, opaque)
                 : exact_row<F, false, false>(t, cells, px, step, n, col, dir, row, ends, colour, opaque);
}

// One row of an upright quadrilateral at framebuffer line y; returns what
// exact_row returns.
template <int F, bool Ecd, bool Spd>
[[gnu::always_inline]] inline i32 upright_row(const LinePlan& p, u32 y, i32 row, i32 first_column,
                                              i32 last_column) {
    const Tex t(p);
    i32 n = p.upright_n;
    if (p.upright_step == 1 && last_column >= first_column) {
        // Unflipped, not wrapping around VRAM and with nothing to leave out
        // or stop at (most sprite rows): every texel copied.
        u32 at = u32(first_column) + t.width * u32(row);
        u64 from = u64(t.srca) + (F == kByte ? at : at >> 1);
        u64 to = from + (F == kByte ? u32(n) : u32(n) / 2 + 1);
        if (to <= kVdp1VramSize && clean_texels<F, Ecd, Spd>(t.tex + t.srca, at, u32(n))) {
            u32 keep = F == kBank4 ? t.colr & 0xFFF0 : t.colr & ~t.mask & 0xFFFF;
            copy_texels<F>(p.target + y * 512 + p.upright_x, t.tex + t.srca, at, u32(n), t.lut, keep, t.mask);
            return n;
        }
    }
    u32 colour = t.colr;
    bool opaque = true;
    int ends = texel<F>(t, first_column, row, colour, opaque) ? 1 : 0;
    return exact_row<F, Ecd, Spd>(t, p.target + y * 512, p.upright_x, p.upright_step, n, first_column,
                                  last_column < first_column ? -1 : 1, row, ends, colour, opaque);
}

template <int F>
auto upright_for(bool ecd, bool spd) {
    return ecd ? (spd ? &upright_row<F, true, true> : &upright_row<F, true, false>)
               : (spd ? &upright_row<F, false, true> : &upright_row<F, false, false>);
}

// A row from a to b that lies wholly inside the window, visible and inside the
// framebuffer (so pre-clipping lets it through unturned): no dot can stop it
// or be cut. Returns the clocks of its dots.
template <int F, bool Gouraud>
u64 run_row(LinePlan& p, const Vtx& a, const Vtx& b, i32 row) {
    Vdp1& v = g_vdp1;
    constexpr bool kTextured = F != kFlat;
    const Tex t(p);
    i32 x0 = a.x & 0x1FFF, dx = (b.x & 0x1FFF) - x0;
    i32 n = std::abs(dx) + 1, step = dx < 0 ? -1 : 1;
    u16* cells = p.target + u32(a.y & 0x1FFF) * 512;
    Shade shade;
    shade.colour = 0;
    if (Gouraud) shade.setup(u32(n), a.colour, b.colour);
    u32 colour = t.colr;
    bool opaque = true;
    Columns c;
    bool exact = false;
    if constexpr (kTextured) {
        // The rows of a quadrilateral share their columns; the stepper of the
        // last length is kept (not with shrink, whose start follows EOS).
        if (p.columns_for == n) {
            c.col = p.col, c.dir = p.col_dir, c.err = p.col_err, c.inc = p.col_inc, c.dec = p.col_dec;
            exact = p.col_exact;
        } else {
            c = Columns(p, a, b, n - 1);
            exact = !c.shrink && std::abs(b.column - a.column) == n - 1;
            if (!c.shrink) {
                p.columns_for = n;
                p.col = c.col, p.col_dir = c.dir, p.col_err = c.err, p.col_inc = c.inc, p.col_dec = c.dec;
                p.col_exact = exact;
            }
        }
        if (texel<F>(t, c.col, row, colour, opaque) && !c.shrink) c.ends++;
    }
    const bool plain = !Gouraud && !p.mesh && !p.msb && p.calc == 0;
    i32 done;
    if constexpr (F == kBank4 || F == kLut4 || F == kByte) {
        if (exact && plain) {
            done = exact_row<F>(t, cells, x0, step, n, c.col, c.dir, row, c.ends, colour, opaque);
            v.pixel_work += u64(done < 0 ? -done : n);
            return u64(done < 0 ? -done - 1 : n) * p.cost;
        }
    }
    u32 odd = u32(a.y) & 1;
    i32 i = 0;
    bool stopped = false;
    for (i32 px = x0; i < n; i++, px += step) {
        if (kTextured && !c.template step<F>(t, row, colour, opaque)) {
            stopped = true;
            break;
        }
        if (opaque && !(p.mesh && ((u32(px) + odd) & 1))) put<!kTextured>(cells[px], p, colour, shade.colour);
        if (Gouraud) shade_step(shade);
    }
    v.pixel_work += u64(stopped ? i + 1 : n);
    return u64(i) * p.cost;
}

// Any line, dot by dot. Returns the clocks of its dots.
template <int F, bool Gouraud, bool Inside, int Pen = kPenAny>
u64 walk(const LinePlan& p, Vtx a, Vtx b, bool quad_row, int row) {
    Vdp1& v = g_vdp1;
    i32 dx = sx13(u32(b.x) - u32(a.x)), dy = sx13(u32(b.y) - u32(a.y));
    i32 adx = std::abs(dx), ady = std::abs(dy);
    bool xmajor = adx >= ady;
    i32 major = xmajor ? adx : ady, minor = xmajor ? ady : adx;
    u32 sx = dx < 0 ? 0x7FF : 1, sy = dy < 0 ? 0x7FF : 1;  // +-1 modulo 2048

    Shade shade;
    shade.colour = 0;
    if (Gouraud) shade.setup(u32(major + 1), a.colour, b.colour);
    const Tex t(p);
    Dots<F == kFlat> d(p);
    Columns c(p, a, b, major);
    if (F != kFlat && texel<F>(t, c.col, row, d.colour, d.opaque) && !c.shrink) c.ends++;

    u32 x = u32(a.x) & 0x7FF, y = u32(a.y) & 0x7FF;
    u32 ex = u32(b.x) & 0x7FF, ey = u32(b.y) & 0x7FF;
    // The line starts one major step before its first dot.
    if (xmajor)
        x = (x - sx) & 0x7FF;
    else
        y = (y - sy) & 0x7FF;
    u32 err = u32(-(major + 1) - 2 * minor + (quad_row ? 1 : 0)) * kU;
    u32 inc = u32(2 * minor) * kU, dec = u32(2 * major) * kU;
    i32 limit = quad_row ? i32(kU) : (xmajor ? dx : dy) < 0 ? -i32(kU) : 0;
    bool same_sign = (dx >= 0) == (dy >= 0);
    u32 major_x = xmajor ? sx : 0, major_y = xmajor ? 0 : sy;
    u32 minor_x = xmajor ? 0 : sx, minor_y = xmajor ? sy : 0;
    // The extra dot closes a diagonal step, so rows leave no holes.
    u32 corner_x = same_sign ? sx : 0, corner_y = same_sign ? 0 : sy;
    u64 work = v.pixel_work;

    if constexpr (Inside) {
        // Inside, the 11-bit positions do not wrap and the scaled terms stay
        // below 2^31, so the walk reaches its end after exactly major + 1
        // dots (the pixel-work budget was checked for them).
        i32 n = major + 1, i = 0;
        bool stopped = false;
        for (; i < n; i++) {
            if (F != kFlat && !c.template step<F>(t, row, d.colour, d.opaque)) {
                stopped = true;
                break;
            }
            u32 px = x, py = y;
            x = (x + major_x) & 0x7FF;
            y = (y + major_y) & 0x7FF;
            err += inc;
            if (as_signed(err) >= limit) {
                if (quad_row) d.template plot_inside<Pen, Gouraud>((px + corner_x) & 0x7FF, (py + corner_y) & 0x7FF, shade.colour);
                err -= dec;
                x = (x + minor_x) & 0x7FF;
                y = (y + minor_y) & 0x7FF;
            }
            d.template plot_inside<Pen, Gouraud>(x, y, shade.colour);
            if (Gouraud) shade_step(shade);
        }
        v.pixel_work = work + u64(stopped ? i + 1 : n);
        return d.cost_sum;
    }

    for (;;) {
        if (++work > kMaxPixelWork - 1) break;
        if (F != kFlat && !c.template step<F>(t, row, d.colour, d.opaque)) break;
        u32 px = x, py = y;
        x = (x + major_x) & 0x7FF;
        y = (y + major_y) & 0x7FF;
        err += inc;
        if (as_signed(err) >= limit) {
            if (quad_row && !d.plot((px + corner_x) & 0x7FF, (py + corner_y) & 0x7FF, shade.colour)) break;
            err -= dec;
            x = (x + minor_x) & 0x7FF;
            y = (y + minor_y) & 0x7FF;
        }
        if (!d.plot(x, y, shade.colour)) break;
        if (Gouraud) shade_step(shade);
        if (x == ex && y == ey) break;
    }
    v.pixel_work = work;
    return d.cost_sum;
}

// shade_pairs' lanes at the line's first two dots, from channel_steps.
template <typename Lanes>
void shade_lanes(i32 n, u16 from, u16 to, u32 colr, Lanes& err, Lanes& level, Lanes& r2, Lanes& dec, Lanes& dir,
                 Lanes& move, Lanes& offset) {
    i16 err0[8]{}, level0[8]{}, r2s[8]{}, decs[8]{}, dirs[8]{}, moves[8]{}, offsets[8]{};
    for (int c = 0; c < 3; c++) {
        const ChannelSteps s = channel_steps(n, (from >> 5 * c) & 31, (to >> 5 * c) & 31);
        const i32 v = s.err - s.inc, carry = v < 0;
        i32 r2 = 2 * s.inc, q2 = 0;
        if (s.dec > 0 && r2 >= s.dec) r2 -= s.dec, q2 = 1;
        err0[c] = i16(s.err), level0[c] = i16(s.level);
        err0[c + 4] = i16(v + (carry ? s.dec : 0)), level0[c + 4] = i16(s.level + (carry ? s.dir : 0) + s.whole);
        r2s[c] = r2s[c + 4] = i16(r2);
        decs[c] = decs[c + 4] = i16(s.dec);
        dirs[c] = dirs[c + 4] = i16(s.dir);
        moves[c] = moves[c + 4] = i16(q2 * s.dir + 2 * s.whole);
        offsets[c] = offsets[c + 4] = i16(i32(colr >> 5 * c & 31) - 16);
    }
    std::memcpy(&err, err0, 16), std::memcpy(&level, level0, 16), std::memcpy(&r2, r2s, 16);
    std::memcpy(&dec, decs, 16), std::memcpy(&dir, dirs, 16), std::memcpy(&move, moves, 16);
    std::memcpy(&offset, offsets, 16);
}

// The Gouraud colours of a line's n dots over the untextured colour colr,
// clamp(colr + level - 16, 0, 31) in each channel as the shade tables have
// them, into the low 32 bits of out (bits 16-31 clear, so that a dot's colour
// takes one plain load; rounded up to an even count; the high 32 bits are
// left as they fall), two dots a step: lanes 0-2
// hold the channels' levels and error terms at one dot, lanes 4-6 at the
// next. An error term stays in [0, dec) (at 0 when dec is 0) with inc below
// dec, so a single step carries at most once, and two steps, moving
// 2 inc = q2 dec + r2, carry q2 times and once more when the term goes below
// zero after r2: what two single steps do. The levels stay in 0-31 at the
// dots of the line and every term fits its lane (lines inside have at most
// 512 dots); a dot past the end is worked out and not read.
//
// Where no channel moves by as many levels as the line has dots (most
// lines), channel_steps takes its first branch in every channel, and the
// lanes are set up from it in the lanes themselves.
using ShadeLanes = i16 __attribute__((vector_size(16)));
// shade_pairs' lanes at the first two dots, the colour's offset added to the levels.
struct PairSteps {
    ShadeLanes err, level, r2, dec, dir, move;
    bool clamp;  // some level may leave 0-31 with the offset
};
[[gnu::always_inline]] inline PairSteps pair_steps(i32 n, u16 from, u16 to, u32 colr) {
    using Lanes = ShadeLanes;
    // The three channels of a colour in lanes 0-2 and again in lanes 4-6.
    // (Each channel moved to the top of its lane by the multiply, the bits
    // above it falling out, and down to the bottom by the shift.)
    auto channels = [](u32 v) {
        using Cells = u16 __attribute__((vector_size(16)));
        constexpr Cells kUp = {2048, 64, 2, 0, 2048, 64, 2, 0};
        return Lanes((Cells{} + u16(v)) * kUp >> 11);
    };
    Lanes err, level, r2, dec, dir, move, offset = channels(colr) - 16;
    const Lanes first = channels(from), last = channels(to), d = last - first, neg = d < 0, a = (d ^ neg) - neg;
    bool clamp = true;
    const Lanes dots = Lanes{} + i16(n);
    u64 steep[2];
    const Lanes steep_lanes = a >= dots;
    std::memcpy(steep, &steep_lanes, sizeof steep);
    if ((steep[0] | steep[1]) == 0) {
        constexpr Lanes kSecond = {0, 0, 0, 0, -1, -1, -1, -1};
        dir = neg | 1;
        dec = dots + dots - 2;
        Lanes inc = a + a;
        const Lanes carries = inc >= dec, whole = dir & carries;
        inc -= dec & carries;
        const Lanes e0 = dots - 1 + neg;
        // Lanes 4-6 one dot on.
        const Lanes v = e0 - inc, carry = v < 0;
        err = (e0 & ~kSecond) | ((v + (dec & carry)) & kSecond);
        level = (first & ~kSecond) | ((first + (dir & carry) + whole) & kSecond);
        const Lanes twice = inc + inc, over = (dec > 0) & (twice >= dec);
        r2 = twice - (dec & over);
        move = (dir & over) + whole + whole;
        // The levels move from the first dot's to at most the last's: where
        // both lie in 0-31 with the offset, so do all between.
        constexpr Lanes kChannelsOutside = {~31, ~31, ~31, 0, ~31, ~31, ~31, 0};
        u64 outside[2];
        const Lanes ends = ((first + offset) | (last + offset)) & kChannelsOutside;
        std::memcpy(outside, &ends, sizeof outside);
        clamp = (outside[0] | outside[1]) != 0;
    } else {
        shade_lanes(n, from, to, colr, err, level, r2, dec, dir, move, offset);
    }
    // The levels held with the colour's offset added. Lanes 3 and 7 hold 16:
    // times 2048, the colour's bit 15 where it has it. (They start at level
    // 0, and they never move at the dots of a line: their error terms are
    // not below zero and their steps are 0, but for the one dot of a line of
    // one, whose whole step comes after it.)
    constexpr Lanes kChannels = {-1, -1, -1, 0, -1, -1, -1, 0}, kSixteen = {0, 0, 0, 16, 0, 0, 0, 16};
    level += (offset & kChannels) | kSixteen;
    return PairSteps{err, level, r2, dec, dir, move, clamp};
}

[[gnu::always_inline]] inline void shade_pairs(i32 n, u16 from, u16 to, u32 colr, u64* out) {
    using Lanes = ShadeLanes;
    PairSteps ps = pair_steps(n, from, to, colr);
    Lanes err = ps.err, level = ps.level;
    const Lanes r2 = ps.r2, dec = ps.dec, dir = ps.dir, move = ps.move;
    const bool clamp = ps.clamp;
    using Longs = u64 __attribute__((vector_size(16)));
#if defined(__SSE2__)
    const i16 msb = colr & 0x8000 ? 2048 : 0;
    const Lanes weight = {1, 32, 1024, msb, 1, 32, 1024, msb};
#else
    const Lanes weight = {1, 32, 1024, 0, 1, 32, 1024, 0};
    const Longs msb = Longs{} + u64(colr & 0x8000);
#endif
    auto dots_by = [&](auto clamped) __attribute__((always_inline)) {
#pragma GCC unroll 2
    for (i32 k = 0; k < n; k += 2) {
        Lanes v = level;
        if constexpr (decltype(clamped)::value) {
            v = v < 0 ? Lanes{} : v;
            v = v > 31 ? Lanes{} + i16(31) : v;
        }
        // The channels of each dot shifted into place and gathered in its lane 0.
#if defined(__SSE2__)
        // Pairs of lanes multiplied and summed (r + 32 g, 1024 b + bit 15),
        // and the two sums of each dot added.
        const __m128i sums = _mm_madd_epi16(__m128i(v), __m128i(weight));
        const Longs l = Longs(_mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0xB1)));
#else
        using Words = u32 __attribute__((vector_size(16)));
        Words w = Words(v * weight);
        w |= w >> 16;
        Longs l = Longs(w);
        l = (l | (l >> 32) | msb) & 0xFFFF;
#endif
        std::memcpy(out + k, &l, sizeof l);
        const Lanes e = err - r2;
        const Lanes below = e < 0;  // all ones in the lanes that carry
        err = e + (dec & below);
        level += move + (dir & below);
    }
    };
    if (clamp)
        dots_by(std::true_type{});
    else
        dots_by(std::false_type{});
}

#ifdef VDP1_AVX2
// shade_pairs four dots a step: the lanes of dots k and k + 1 in the low half,
// of k + 2 and k + 3 in the high half. Two steps of two dots move a term by
// 2 r2 = (1 if it reaches dec) dec + r4, with r4 below dec: they carry that
// many times and once more when the term goes below zero after r4, as one
// step over r4 does. Rounded up to a multiple of four dots.
using QuadLanes = i16 __attribute__((vector_size(32)));
template <bool Clamp>
[[gnu::target("avx2"), gnu::always_inline]] inline void quads_by(i32 n, QuadLanes err, QuadLanes level,
                                                                 QuadLanes r4, QuadLanes dec, QuadLanes dir,
                                                                 QuadLanes move, QuadLanes weight, u64* out) {
    using Lanes = QuadLanes;
    for (i32 k = 0; k < n; k += 4) {
        Lanes v = level;
        if constexpr (Clamp) {
            v = v < 0 ? Lanes{} : v;
            v = v > 31 ? Lanes{} + i16(31) : v;
        }
        const __m256i sums = _mm256_madd_epi16(__m256i(v), __m256i(weight));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k),
                            _mm256_add_epi32(sums, _mm256_shuffle_epi32(sums, 0xB1)));
        const Lanes t = err - r4;
        const Lanes carry = t < 0;
        err = t + (dec & carry);
        level += move + (dir & carry);
    }
}
[[gnu::target("avx2"), gnu::always_inline]] inline void shade_quads_in(i32 n, u16 from, u16 to, u32 colr,
                                                                       u64* out) {
    using Lanes = QuadLanes;
    const PairSteps ps = pair_steps(n, from, to, colr);
    // The lanes of dots 2 and 3: the first two one step on.
    const ShadeLanes e = ps.err - ps.r2, below = e < 0;
    const ShadeLanes err1 = e + (ps.dec & below), level1 = ps.level + ps.move + (ps.dir & below);
    const ShadeLanes twice = ps.r2 + ps.r2, over = (ps.dec > 0) & (twice >= ps.dec);
    const __m128i r4 = __m128i(twice - (ps.dec & over)), move = __m128i(ps.move + ps.move + (ps.dir & over));
    const i16 msb = colr & 0x8000 ? 2048 : 0;
    const Lanes weight = {1, 32, 1024, msb, 1, 32, 1024, msb, 1, 32, 1024, msb, 1, 32, 1024, msb};
    const Lanes err = Lanes(_mm256_setr_m128i(__m128i(ps.err), __m128i(err1)));
    const Lanes level = Lanes(_mm256_setr_m128i(__m128i(ps.level), __m128i(level1)));
    const Lanes r4s = Lanes(_mm256_setr_m128i(r4, r4)), moves = Lanes(_mm256_setr_m128i(move, move));
    const Lanes dec = Lanes(_mm256_setr_m128i(__m128i(ps.dec), __m128i(ps.dec)));
    const Lanes dir = Lanes(_mm256_setr_m128i(__m128i(ps.dir), __m128i(ps.dir)));
    if (ps.clamp)
        quads_by<true>(n, err, level, r4s, dec, dir, moves, weight, out);
    else
        quads_by<false>(n, err, level, r4s, dec, dir, moves, weight, out);
}
[[gnu::target("avx2")]] void shade_quads(i32 n, u16 from, u16 to, u32 colr, u64* out) {
    shade_quads_in(n, from, to, colr, out);
}
#endif

// The longest line that lies inside a 512 x 256 framebuffer, in dots.
constexpr i32 kMaxDots = 512;

// An untextured line that lies wholly inside a plain 16-bit framebuffer, with
// replace or half transparency: the walk of walk() on a cell index, which
// cannot wrap inside, with the dots counted rather than charged one by one.
// Adds the dots to work and returns them with the corner dots, or ~0 for a
// line longer than kMaxDots, left undrawn. With Given, the Gouraud colours
// of its dots are those in given, as shade_pairs makes them.
template <bool Gouraud, int Pen, bool QuadRow, bool Given = false>
[[gnu::always_inline]] inline u64 flat_dots(u16* target, u32 flat, i32 ax, i32 ay, u16 from, i32 bx, i32 by,
                                            u16 to, u64& work, const u64* given = nullptr) {
    i32 dx = sx13(u32(bx) - u32(ax)), dy = sx13(u32(by) - u32(ay));
    i32 adx = std::abs(dx), ady = std::abs(dy);
    bool xmajor = adx >= ady;
    i32 major = xmajor ? adx : ady, minor = xmajor ? ady : adx;
    i32 sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -512 : 512;
    i32 major_d = xmajor ? sx : sy, minor_d = xmajor ? sy : sx;
    // The extra dot closes a diagonal step, so rows leave no holes.
    i32 corner_d = ((dx >= 0) == (dy >= 0) ? sx : sy) - major_d;
    i32 n = major + 1;
    if (n > kMaxDots) return ~u64(0);
    // walk()'s error term without its scale, which such a line never needs,
    // and less its limit: a step carries where the term is not below zero.
    const i32 limit = QuadRow ? 1 : (xmajor ? dx : dy) < 0 ? -1 : 0;
    i32 err = -(major + 1) - 2 * minor + (QuadRow ? 1 : 0) - limit;
    const i32 inc = 2 * minor, dec = 2 * major;
    alignas(32) u64 own[Given ? 1 : kMaxDots];
    const u64* const shaded = Given ? given : own;
    if constexpr (Gouraud && !Given) {
#ifdef VDP1_AVX2
        if (use_avx2)
            shade_quads(n, from, to, flat, own);
        else
#endif
            shade_pairs(n, from, to, flat, own);
    }
    // The dots move a pointer to the dot's cell. The first never steps on
    // the minor axis (its term stays below zero): a row's walk takes it in
    // its loop from one major step before it, a line's before its loop.
    u16* const first = target + ((ay & 0x7FF) * 512 + (ax & 0x7FF));
    const std::ptrdiff_t major_step = major_d, minor_step = minor_d, corner_step = corner_d;
    u16* at = first;
    i32 i = 0;
    if constexpr (QuadRow) {
        at -= major_step;
    } else {
        err += inc;
        pen_dot<Pen>(*at, Gouraud ? u32(shaded[0]) : flat);
        i = 1;
    }
#pragma GCC unroll 8
    for (; i < n; i++) {
        const u32 col = Gouraud ? u32(shaded[i]) : flat;
        at += major_step;
        err += inc;
        if (err >= 0) {
            if constexpr (QuadRow) pen_dot<Pen>(at[corner_step], col);
            err -= dec;
            at += minor_step;
        }
        pen_dot<Pen>(*at, col);
    }
    work += u64(n);
    // A row's corner dots: one at each minor step of its walk, which inside
    // reaches its end, minor steps away.
    return u64(n) + (QuadRow ? u64(minor) : 0);
}

template <bool Gouraud, int Pen, bool QuadRow>
u64 flat_inside(const LinePlan& p, const Vtx& a, const Vtx& b) {
    u64 work = g_vdp1.pixel_work;
    const u64 dots =
        flat_dots<Gouraud, Pen, QuadRow>(p.target, p.colr, a.x, a.y, a.colour, b.x, b.y, b.colour, work);
    if (dots == ~u64(0)) return walk<kFlat, Gouraud, true, Pen>(p, a, b, QuadRow, 0);
    g_vdp1.pixel_work = work;
    return dots * p.cost;
}

template <bool Gouraud, int Pen>
u64 flat_inside(const LinePlan& p, const Vtx& a, const Vtx& b, bool quad_row) {
    return quad_row ? flat_inside<Gouraud, Pen, true>(p, a, b) : flat_inside<Gouraud, Pen, false>(p, a, b);
}

// True when the main term carried and the edge moved on.
[[gnu::always_inline]] inline bool edge_step(EdgeSteps& e) {
    e.main_err = wrapping_add(e.main_err, e.main_inc);
    if (e.main_err < e.main_limit) return false;
    e.main_err = wrapping_sub(e.main_err, e.main_dec);
    i32 t = wrapping_add(e.x_err, e.x_inc);
    if (t >= e.x_limit) {
        e.x = wrapping_add(e.x, e.step_x);
        e.x_err = wrapping_sub(t, e.x_dec);
    } else {
        e.x_err = t;
    }
    t = wrapping_add(e.y_err, e.y_inc);
    if (t >= e.y_limit) {
        e.y = wrapping_add(e.y, e.step_y);
        e.y_err = wrapping_sub(t, e.y_dec);
    } else {
        e.y_err = t;
    }
    return true;
}
[[gnu::always_inline]] inline void edge_step(Edge& e) {
    if (edge_step(static_cast<EdgeSteps&>(e)) && e.gouraud) shade_step(e.shade);
}

enum Placement { kAnywhere, kInside, kInsideRow };

// Whether the line from (ax, ay) to (bx, by) has both ends inside the window
// [wx1, wx2] x [wy1, wy2], and its dots fit in the pixel work left after work.
[[gnu::always_inline]] inline bool ends_inside(i32 ax, i32 ay, i32 bx, i32 by, i32 wx1, i32 wx2, i32 wy1, i32 wy2,
                                               u64 work) {
    ax &= 0x1FFF, bx &= 0x1FFF, ay &= 0x1FFF, by &= 0x1FFF;
    const i32 x0 = std::min(ax, bx), x1 = std::max(ax, bx), y0 = std::min(ay, by), y1 = std::max(ay, by);
    return x0 >= wx1 && x1 <= wx2 && y0 >= wy1 && y1 <= wy2 &&
           work + u64(std::max(x1 - x0, y1 - y0)) + 1 < kMaxPixelWork;
}

// Where a line lies, on the 13-bit values that pre-clipping sees. Both ends
// inside the window (and what the command must stay within) means that
// pre-clipping lets it through unturned, its 11-bit dot positions are the
// same numbers, and no dot between them can stop it, be cut or fall outside
// the framebuffer. A row of such a line on one framebuffer line is a run.
[[gnu::always_inline]] inline Placement placement(const LinePlan& p, const Vtx& a, const Vtx& b) {
    if (p.visibility == 2) return kAnywhere;
    if (!ends_inside(a.x, a.y, b.x, b.y, p.wx1, p.in_x2, p.wy1, p.in_y2, g_vdp1.pixel_work)) return kAnywhere;
    return ((a.y ^ b.y) & 0x1FFF) == 0 && !p.hi && !p.eight_bit ? kInsideRow : kInside;
}

template <int F, bool Gouraud>
u64 inside_walk(const LinePlan& p, const Vtx& a, const Vtx& b, bool quad_row, int row) {
    if constexpr (F == kFlat) {
        switch (p.pen) {
        case kPenReplace: return flat_inside<Gouraud, kPenReplace>(p, a, b, quad_row);
        case kPenHalf: return flat_inside<Gouraud, kPenHalf>(p, a, b, quad_row);
        default: break;
        }
    }
    switch (p.pen) {
    case kPenReplace: return walk<F, Gouraud, true, kPenReplace>(p, a, b, quad_row, row);
    case kPenHalf: return walk<F, Gouraud, true, kPenHalf>(p, a, b, quad_row, row);
    default: return walk<F, Gouraud, true>(p, a, b, quad_row, row);
    }
}

template <bool Gouraud>
u64 dots_by_fetch(LinePlan& p, const Vtx& a, const Vtx& b, bool quad_row, int row, Placement where) {
#define VDP1_DOTS(F, INSIDE)                                        \
    return where == kInsideRow ? run_row<F, Gouraud>(p, a, b, row)  \
           : where == kInside  ? INSIDE                             \
                               : walk<F, Gouraud, false>(p, a, b, quad_row, row)
    switch (p.fetch) {
    case kBank4: VDP1_DOTS(kBank4, (inside_walk<kBank4, Gouraud>(p, a, b, quad_row, row)));
    case kLut4: VDP1_DOTS(kLut4, (inside_walk<kLut4, Gouraud>(p, a, b, quad_row, row)));
    case kByte: VDP1_DOTS(kByte, (inside_walk<kByte, Gouraud>(p, a, b, quad_row, row)));
    case kRoster: VDP1_DOTS(kRoster, (walk<kRoster, Gouraud, true>(p, a, b, quad_row, row)));
    case kRgb: VDP1_DOTS(kRgb, (walk<kRgb, Gouraud, true>(p, a, b, quad_row, row)));
    case kFixed: VDP1_DOTS(kFixed, (walk<kFixed, Gouraud, true>(p, a, b, quad_row, row)));
    default: VDP1_DOTS(kFlat, (inside_walk<kFlat, Gouraud>(p, a, b, quad_row, row)));
    }
#undef VDP1_DOTS
}

[[gnu::always_inline]] inline void charge(u64 cost) {
    Vdp1& v = g_vdp1;
    u64 frac = v.cycle_frac + cost * (v.eight_bit ? 24 : 48);
    v.cycles += cost + frac / 256;
    v.cycle_frac = u32(frac % 256);
}

// One line of a command with its plan.
void line(LinePlan& p, Vtx a, Vtx b, bool quad_row, int row, bool last, Placement where) {
    Vdp1& v = g_vdp1;
    v.cycles += p.preclip ? 12 : 8;
    if (where == kAnywhere && p.preclip) {
        i32 ax = a.x & 0x1FFF, ay = a.y & 0x1FFF, bx = b.x & 0x1FFF, by = b.y & 0x1FFF;
        bool user = p.visibility == 1;
        i32 wx1 = p.wx1, wy1 = p.wy1, wx2 = p.wx2, wy2 = p.wy2;
        // Both ends beyond one side of the window: bit 12 of the 13-bit differences.
        i32 out = user ? ((wx2 - ax) & (wx2 - bx)) | ((ax - wx1) & (bx - wx1)) | ((wy2 - ay) & (wy2 - by)) |
                             ((ay - wy1) & (by - wy1))
                       : ((wx2 - ax) & (wx2 - bx)) | (ax & bx) | (ay & by) | ((wy2 - ay) & (wy2 - by));
        if (out & 0x1000) {
            if (!last) return;
            b = a;
        } else if (ay == by && (user ? ax < wx1 || ax > wx2 : wx2 < ax)) {
            // A row entering the window from the right is drawn towards it.
            std::swap(a, b);
        }
    }
    charge(p.gouraud ? dots_by_fetch<true>(p, a, b, quad_row, row, where)
                     : dots_by_fetch<false>(p, a, b, quad_row, row, where));
}

#ifdef VDP1_AVX2
// flat_quad_rows runs only where AVX2 does, with the rows' colours worked out
// inline.
#define VDP1_WIDE gnu::target("avx2")
#else
#define VDP1_WIDE
#endif
template <bool Gouraud, int Pen>
[[VDP1_WIDE]] void flat_quad_rows(QuadRows& q, u64 reach);

// The bits of an 8-bit texel that are its colour in colour mode mode: 64,
// 128 or 256 colours (all eight in the other modes).
inline u32 texel_mask(u32 mode) { return mode == 2 ? 0x3F : mode == 3 ? 0x7F : 0xFF; }

int fetch_kind(const Cmd& c) {
    if (!c.textured) return kFlat;
    switch (c.colour_mode) {
    case 0: return kBank4;
    case 1: return kLut4;
    case 2:
    case 3:
    case 4: return c.srca >= 0x100000 ? kRoster : kByte;
    case 5: return kRgb;
    default: return kFixed;
    }
}

struct Corner {
    i32 x, y;
};

// The far corner of what a dot may be drawn inside: the window drawn in (the
// user one also within the system one) and the framebuffer.
[[gnu::always_inline]] inline Corner far_corner(const Coords& k, bool user, u32 x_bound, u32 y_bound) {
    const i32 x2 = user ? k.user_clip_x2 : k.sys_clip_x, y2 = user ? k.user_clip_y2 : k.sys_clip_y;
    return {std::min({x2, user ? k.sys_clip_x : x2, i32(x_bound) - 1}),
            std::min({y2, user ? k.sys_clip_y : y2, i32(y_bound) - 1})};
}

}  // namespace

void LinePlan::build(const Cmd& c) {
    const Vdp1& v = g_vdp1;
    const Coords& k = v.coords;
    calc = u32(c.calc);
    msb = c.msb_on;
    gouraud = c.gouraud;
    textured = c.textured;
    preclip = !(c.pmod & 0x800);
    shrink = c.pmod & 0x1000;
    mesh = c.mesh;
    eight_bit = v.eight_bit;
    fetch = fetch_kind(c);
    visibility = !c.clip ? 0 : c.clip_outside ? 2 : 1;
    tex = v.texture_source;
    lut = c.lut;
    srca = c.srca;
    width = u32(c.width);
    colr = c.colr;
    mask = texel_mask(u32(c.colour_mode));
    ecd = c.ecd;
    spd = c.spd;
    bool user = visibility == 1;
    wx1 = user ? k.user_clip_x1 : 0, wy1 = user ? k.user_clip_y1 : 0;
    wx2 = user ? k.user_clip_x2 : k.sys_clip_x, wy2 = user ? k.user_clip_y2 : k.sys_clip_y;
    ux1 = k.user_clip_x1, uy1 = k.user_clip_y1, ux2 = k.user_clip_x2, uy2 = k.user_clip_y2;
    sx = k.sys_clip_x, sy = k.sys_clip_y;
    target = v.draw_target;
    hi = v.hi_target;
    field_select = u32(v.field_select);
    x_bound = eight_bit ? 1024 : 512;
    y_bound = hi ? 512 : 256;
    const Corner far = far_corner(k, user, x_bound, y_bound);
    in_x2 = far.x, in_y2 = far.y;
    cost = c.msb_on || (c.calc & 1) ? 6 : 1;
    bool plain_target = !msb && !hi && !eight_bit && !mesh;
    pen = plain_target && (calc & 3) == 0 ? kPenReplace : plain_target && (calc & 3) == 3 ? kPenHalf : kPenAny;
    columns_for = 0;
    // By fetch, then Gouraud.
    using Run = u64 (*)(LinePlan&, const Vtx&, const Vtx&, i32);
    static constexpr Run kRuns[7][2] = {
        {&run_row<kBank4, false>, &run_row<kBank4, true>}, {&run_row<kLut4, false>, &run_row<kLut4, true>},
        {&run_row<kByte, false>, &run_row<kByte, true>},   {&run_row<kRoster, false>, &run_row<kRoster, true>},
        {&run_row<kRgb, false>, &run_row<kRgb, true>},     {&run_row<kFixed, false>, &run_row<kFixed, true>},
        {&run_row<kFlat, false>, &run_row<kFlat, true>}};
    run = kRuns[fetch][gouraud];
    flat_row = nullptr;
    if (fetch == kFlat && pen == kPenReplace)
        flat_row = gouraud ? &flat_inside<true, kPenReplace, true> : &flat_inside<false, kPenReplace, true>;
    if (fetch == kFlat && pen == kPenHalf)
        flat_row = gouraud ? &flat_inside<true, kPenHalf, true> : &flat_inside<false, kPenHalf, true>;
    flat_rows = nullptr;
#ifdef VDP1_AVX2
    if (flat_row && visibility != 2 && use_avx2) {
#else
    if (flat_row && visibility != 2) {
#endif
        flat_rows = pen == kPenReplace
                        ? (gouraud ? &flat_quad_rows<true, kPenReplace> : &flat_quad_rows<false, kPenReplace>)
                        : (gouraud ? &flat_quad_rows<true, kPenHalf> : &flat_quad_rows<false, kPenHalf>);
    }
    if (gouraud && !textured) {
        // Each channel's levels are one row of the shade table, eight at a time.
        using Bytes = u8 __attribute__((vector_size(8)));
        using Cells = u16 __attribute__((vector_size(16)));
        const u8* const rows[3] = {kShade.v + ((colr & 31) << 5), kShade.v + (colr & 0x3E0),
                                   kShade.v + (colr >> 5 & 0x3E0)};
        u16* const tables[3] = {flat_r, flat_g, flat_b};
        for (int c = 0; c < 3; c++)
            for (int level = 0; level < 32; level += 8) {
                Bytes b;
                std::memcpy(&b, rows[c] + level, sizeof b);
                Cells cells = __builtin_convertvector(b, Cells) << (5 * c);
                if (c == 2) cells |= u16(colr & 0x8000);
                std::memcpy(tables[c] + level, &cells, sizeof cells);
            }
    }
}

void Shade::setup(u32 steps, u16 from, u16 to) {
    i32 n = i32(steps);
    colour = from & 0x7FFF;
    whole = 0;
    auto channel = [&](int shift, i32 unit, i32& step, i32& err, i32& inc, i32& dec) {
        const i32 first = (from >> shift) & 31;
        const ChannelSteps c = channel_steps(n, first, (to >> shift) & 31);
        step = c.dir * unit, err = c.err, inc = c.inc, dec = c.dec;
        colour += (c.level - first) * unit;
        whole += c.whole * unit;
    };
    channel(0, 1, step_r, err_r, inc_r, dec_r);
    channel(5, 32, step_g, err_g, inc_g, dec_g);
    channel(10, 1024, step_b, err_b, inc_b, dec_b);
}

void Shade::step() { shade_step(*this); }

void Edge::setup(bool with_gouraud, const Vtx& from, const Vtx& to, int n) {
    x = from.x;
    y = from.y;
    i32 dx = sx13(u32(to.x) - u32(from.x)), dy = sx13(u32(to.y) - u32(from.y));
    step_x = dx < 0 ? -1 : 1;
    step_y = dy < 0 ? -1 : 1;
    u32 adx = u32(std::abs(dx)), ady = u32(std::abs(dy));
    u32 m = std::max(adx, ady);
    i32 major = adx < ady ? dy : dx;
    main_err = as_signed(u32(-(n + 1)) * kU);
    main_inc = as_signed(2 * m * kU);
    main_dec = as_signed(2 * u32(n) * kU);
    main_limit = major < 0 ? -i32(kU) : 0;
    x_err = y_err = as_signed(u32(-i32(m + 1)) * kU);
    x_inc = as_signed(2 * adx * kU);
    y_inc = as_signed(2 * ady * kU);
    x_dec = y_dec = as_signed(2 * m * kU);
    x_limit = dy < 0 ? -i32(kU) : 0;
    y_limit = dx < 0 ? -i32(kU) : 0;
    gouraud = with_gouraud;
    shade = Shade{};
    if (gouraud) shade.setup(m + 1, from.colour, to.colour);
}

void Edge::step() { edge_step(*this); }

namespace {

[[gnu::always_inline]] inline void texture_row_step(i32& row, i32& err, i32 dir, i32 inc, i32 dec) {
    while (err >= 0 && dec > 0) {
        row += dir;
        err -= dec;
    }
    err = wrapping_add(err, inc);
}
[[gnu::always_inline]] inline void texture_row_step(QuadRows& q) {
    texture_row_step(q.row, q.row_err, q.row_dir, q.row_inc, q.row_dec);
}

// A clean row's clocks in 1/256: the line's and its dots', with 48/256 more
// for each dot (upright rows are never 8-bit).
[[gnu::always_inline]] inline u64 row_256ths(u64 line_clocks, u64 dots) {
    return 256 * (line_clocks + dots) + 48 * dots;
}

// How many of rows rows, each per_row clocks in 1/256, a loop from cycles and
// frac draws when it stops after the first whose clocks pass reach: after j
// rows the clocks in 1/256 are those now + j per_row, past reach from the
// smallest j with them at least 256 (reach + 1). Always the first row.
[[gnu::always_inline]] inline u64 rows_within(u64 cycles, u32 frac, u64 reach, u64 rows, u64 per_row) {
    if (cycles > reach) return 1;
    if (reach - cycles >= rows * (per_row / 256 + 1)) return rows;
    const u64 short_of = 256 * (reach + 1 - cycles) - frac;
    return std::min(rows, std::max<u64>(1, (short_of + per_row - 1) / per_row));
}

// The clocks and their fraction moved on by rows rows of per_row clocks in 1/256.
[[gnu::always_inline]] inline void pass_rows(u64& cycles, u32& frac, u64 rows, u64 per_row) {
    const u64 in_256ths = u64(frac) + rows * per_row;
    cycles += in_256ths / 256;
    frac = u32(in_256ths % 256);
}

// The rows of an upright quadrilateral with twin edges until none is left or
// the clocks pass reach: draw_row's rows, one after the other, with the
// row's copy inlined and the steppers, clocks and plan held in locals (the
// framebuffer stores could otherwise alias them for the compiler). A row that
// is not inside goes to draw_row. The right edge only ever copies the left
// one's y terms, so it is brought up to date when the loop leaves.
template <int F>
void upright_rows(QuadRows& q, u64 reach) {
    Vdp1& v = g_vdp1;
    const LinePlan& p = q.plan;
    const i32 wy1 = p.wy1;
    const i32 y_last = p.in_y2;
    const u32 line_clocks = p.preclip ? 12 : 8;
    const i32 n = p.upright_n;
    const u64 cost = p.cost, row_cost = u64(n) * p.cost, work_limit = kMaxPixelWork - u64(n);
    const bool textured = q.cmd.textured, listed = v.cmd_addr != kNoList;
    const i32 first_column = q.first_column, last_column = q.last_column;
    // Rows of texels known clean are copied whole, without looking at them.
    const bool copy_clean = p.upright_step == 1 && last_column >= first_column && p.clean_rows > 0;
    const u32 clean_rows = u32(p.clean_rows);
    const u8* const in = p.tex + p.srca;
    const u32 width = p.width, keep = F == kBank4 ? p.colr & 0xFFF0 : p.colr & ~p.mask & 0xFFFF, mask = p.mask;
    u16* const target = p.target + p.upright_x;
    const ByteLanes byte_lanes(keep, mask);
    u16 table[16];
    const u32* pairs = nullptr;
    if constexpr (F == kLut4) {
        std::memcpy(table, p.lut, sizeof table);
        if (copy_clean) pairs = pairs_for(table, u32(p.clean_rows) * width);
    }
    const i32 row_dir = q.row_dir, row_inc = q.row_inc, row_dec = q.row_dec;
    EdgeSteps left = q.left;
    i32 row = q.row, row_err = q.row_err, rows = q.rows;
    u64 cycles = v.cycles, work = v.pixel_work;
    u32 cycle_frac = v.cycle_frac;
    auto store = [&] {
        static_cast<EdgeSteps&>(q.left) = left;
        q.right.y = left.y, q.right.main_err = left.main_err, q.right.y_err = left.y_err;
        q.row = row, q.row_err = row_err, q.rows = rows;
        v.cycles = cycles, v.pixel_work = work, v.cycle_frac = cycle_frac;
    };
    auto copy_row = [&](u16* out, u32 at) __attribute__((always_inline)) {
        if (F == kLut4 && pairs)
            copy_lut_pairs(out, in, at, u32(n), table, pairs);
        else if (F == kByte)
            copy_bytes(out, in + at, u32(n), byte_lanes);
        else
            copy_texels<F>(out, in, at, u32(n), table, keep, mask);
    };
    const u64 per_row = row_256ths(line_clocks, row_cost);
    do {
        const i32 y = left.y & 0x1FFF;
        if (y < wy1 || y > y_last || work >= work_limit) {
            store();
            q.draw_row();
            left = q.left;
            row = q.row, row_err = q.row_err, rows = q.rows;
            cycles = v.cycles, work = v.pixel_work, cycle_frac = v.cycle_frac;
            continue;
        }
        if (copy_clean) {
            // Where one step of each stepper leaves its error terms as they
            // were, every later step repeats it: the rows to come move by
            // fixed steps in y and in the texture, and as many as stay inside
            // and clean are copied in one loop, the steppers moved after it.
            EdgeSteps next = left;
            edge_step(next);
            i32 r1 = row, e1 = row_err;
            if (textured) texture_row_step(r1, e1, row_dir, row_inc, row_dec);
            i32 r2 = r1, e2 = e1;
            if (textured) texture_row_step(r2, e2, row_dir, row_inc, row_dec);
            if (next.main_err == left.main_err && next.x_err == left.x_err && next.y_err == left.y_err &&
                next.x == left.x && e2 == e1 && u32(r1) < clean_rows) {
                const i32 dy = wrapping_sub(next.y, left.y), dr = r2 - r1;
                i64 k = rows;
                if (dy > 0) k = std::min<i64>(k, (y_last - y) / dy + 1);
                if (dy < 0) k = std::min<i64>(k, (y - wy1) / -dy + 1);
                if (dr > 0) k = std::min<i64>(k, (i64(clean_rows) - 1 - r1) / dr + 1);
                if (dr < 0) k = std::min<i64>(k, r1 / -dr + 1);
                k = std::min<i64>(k, i64((work_limit - 1 - work) / u64(n)) + 1);
                if (!listed) k = 1;
                k = i64(rows_within(cycles, cycle_frac, reach, u64(k), per_row));
                u16* out = target + u32(y) * 512;
                const std::ptrdiff_t out_step = std::ptrdiff_t(dy) * 512;
                u32 at = u32(first_column) + width * u32(r1);
                const u32 at_step = width * u32(dr);
                for (i64 j = 0; j < k; j++) {
                    copy_row(out, at);
                    out += out_step;
                    at += at_step;
                }
                const i64 done = k;
                pass_rows(cycles, cycle_frac, u64(done), per_row);
                left.y = wrapping_add(left.y, i32(done) * dy);
                row = r1 + i32(done - 1) * dr, row_err = e1;
                work += u64(done) * u64(n);
                rows -= i32(done);
                continue;
            }
        }
        if (textured) texture_row_step(row, row_err, row_dir, row_inc, row_dec);
        u64 dots;
        if (copy_clean && u32(row) < clean_rows) {
            copy_row(target + u32(y) * 512, u32(first_column) + width * u32(row));
            work += u64(n);
            dots = row_cost;
        } else {
            // Out of line, to keep this loop small.
            const i32 done = p.upright_row(p, u32(y), row, first_column, last_column);
            work += u64(done < 0 ? -done : n);
            dots = done < 0 ? u64(-done - 1) * cost : row_cost;
        }
        pass_rows(cycles, cycle_frac, 1, row_256ths(line_clocks, dots));
        edge_step(left);
        rows = work >= kMaxPixelWork ? 0 : rows - 1;
    } while (rows > 0 && listed && cycles <= reach);
    store();
}

template <int F>
auto clean_for(bool ecd, bool spd) {
    return ecd ? (spd ? &clean_texels<F, true, true> : &clean_texels<F, true, false>)
               : (spd ? &clean_texels<F, false, true> : &clean_texels<F, false, false>);
}

// What the list walk found of the last few sprite textures in VRAM.
struct CleanTextures {
    static constexpr u32 kEntries = 8;
    struct Entry {
        bool used, clean;
        u32 key, srca, texels;
    };
    Entry entries[kEntries]{};
    u32 next = 0;
};
CleanTextures clean_textures;

// Whether the texels [0, texels) of a sprite texture at srca (8-bit ones for
// byte, else 4-bit) hold nothing that a plain copy would get wrong, as
// clean_texels sees it; they lie in VRAM without wrapping. Sprites of a list
// mostly share a few textures: with walk, what the list walk found is kept
// until VRAM may have changed.
bool texture_clean(const u8* tex, u32 srca, u32 texels, bool byte, bool ecd, bool spd, bool walk) {
    const u32 key = u32(byte) | u32(ecd) << 1 | u32(spd) << 2;
    CleanTextures& known = clean_textures;
    if (walk)
        for (const CleanTextures::Entry& e : known.entries)
            if (e.used && e.srca == srca && e.texels == texels && e.key == key) return e.clean;
    const bool clean = (byte ? clean_for<kByte>(ecd, spd) : clean_for<kLut4>(ecd, spd))(tex + srca, 0, texels);
    if (walk) {
        known.entries[known.next] = CleanTextures::Entry{true, clean, key, srca, texels};
        known.next = (known.next + 1) % CleanTextures::kEntries;
    }
    return clean;
}

// The texture rows [0, height) when the whole texture holds nothing that a
// plain copy would get wrong and lies in VRAM without wrapping, else 0: its
// rows are then copied without a look at each. Checked once for
// quadrilaterals that draw every texture row at least once (not for those
// shrunk upright, whose skipped rows it would look at for nothing).
i32 clean_texture_rows(const LinePlan& p, const Cmd& c, i32 first_column, i32 last_column, i32 rows, bool walk) {
    const u32 width = u32(c.width), height = u32(c.height), texels = width * height;
    if (texels == 0 || u32(rows) < height || u32(std::max(first_column, last_column)) >= width) return 0;
    const u64 end = u64(p.srca) + (p.fetch == kByte ? texels : (texels + 1) / 2);
    if (end > kVdp1VramSize) return 0;
    return texture_clean(p.tex, p.srca, texels, p.fetch == kByte, p.ecd, p.spd, walk) ? i32(height) : 0;
}

}  // namespace

// Every CPU store into VDP1 VRAM calls this: an empty memory stays as it is.
void forget_clean_textures() {
    // Entries fill from the first, so an empty cache has nothing to forget.
    if (clean_textures_held()) clean_textures = CleanTextures{};
}
bool clean_textures_held() { return clean_textures.entries[0].used; }

namespace {

// The rows of a whole sprite, each by copy(out, texel index, texel count);
// the common widths with the count known to the compiler, the others as
// multiples of 8 (all widths are), so that no row has a tail.
template <u32 Width, typename Copy>
[[gnu::always_inline]] inline void sprite_rows(u16* out, u32 at, u32 at_step, i32 rows, u32 n, Copy copy) {
    const u32 count = Width ? Width : n & ~7u;
    for (i32 r = 0; r < rows; r++, out += 512, at += at_step) copy(out, at, count);
}
template <typename Copy>
[[gnu::always_inline]] inline void sprite_rows(u16* out, u32 at, u32 at_step, i32 rows, u32 n, Copy copy) {
    switch (n) {
    case 8: return sprite_rows<8>(out, at, at_step, rows, n, copy);
    case 16: return sprite_rows<16>(out, at, at_step, rows, n, copy);
    case 32: return sprite_rows<32>(out, at, at_step, rows, n, copy);
    default: return sprite_rows<0>(out, at, at_step, rows, n, copy);
    }
}

#ifdef VDP1_AVX2
// Sixteen texels of a 4-bit lookup-table sprite (eight where sixteen is
// false) from the bytes in the low half of bytes: each texel's colour picked
// by its nibble from the table's low bytes and from its high bytes.
[[gnu::target("avx2"), gnu::always_inline]] inline void lut_texels(__m128i bytes, __m128i low, __m128i high, u16* to,
                                                                   bool sixteen) {
    const __m128i nibble = _mm_set1_epi8(15);
    const __m128i index =
        _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(bytes, 4), nibble), _mm_and_si128(bytes, nibble));
    const __m128i l = _mm_shuffle_epi8(low, index), h = _mm_shuffle_epi8(high, index);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi8(l, h));
    if (sixteen) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 8), _mm_unpackhi_epi8(l, h));
}

// sprite_rows of a clean 4-bit lookup-table sprite, the texels by lut_texels.
[[gnu::target("avx2")]] void lut_sprite_rows(u16* out, const u8* in, u32 at, u32 at_step, i32 rows, u32 n,
                                             const u16 (&table)[16]) {
    const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table));
    const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 8));
    const __m128i bytes = _mm_set1_epi16(0xFF);
    const __m128i low = _mm_packus_epi16(_mm_and_si128(t0, bytes), _mm_and_si128(t1, bytes));
    const __m128i high = _mm_packus_epi16(_mm_srli_epi16(t0, 8), _mm_srli_epi16(t1, 8));
    const u32 count = n & ~7u;
    if (count == 16) {
        // The common width: two rows a step, the first in the low half of
        // the vectors and the second in the high half.
        const __m256i low2 = _mm256_broadcastsi128_si256(low), high2 = _mm256_broadcastsi128_si256(high);
        const __m128i nibble = _mm_set1_epi8(15);
        i32 r = 0;
        for (; r + 2 <= rows; r += 2, out += 1024, at += 2 * at_step) {
            const __m128i one = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at / 2));
            const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + (at + at_step) / 2));
            const __m128i bytes = _mm_unpacklo_epi64(one, two);
            const __m128i high_nibbles = _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble),
                          low_nibbles = _mm_and_si128(bytes, nibble);
            const __m256i index = _mm256_setr_m128i(_mm_unpacklo_epi8(high_nibbles, low_nibbles),
                                                    _mm_unpackhi_epi8(high_nibbles, low_nibbles));
            const __m256i l = _mm256_shuffle_epi8(low2, index), h = _mm256_shuffle_epi8(high2, index);
            const __m256i first = _mm256_unpacklo_epi8(l, h), second = _mm256_unpackhi_epi8(l, h);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                                _mm256_permute2x128_si256(first, second, 0x20));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 512),
                                _mm256_permute2x128_si256(first, second, 0x31));
        }
        if (r < rows)
            lut_texels(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at / 2)), low, high, out, true);
        return;
    }
    for (i32 r = 0; r < rows; r++, out += 512, at += at_step) {
        const u8* from = in + at / 2;
        u32 c = 0;
        for (; c + 16 <= count; c += 16)
            lut_texels(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + c / 2)), low, high, out + c, true);
        if (c < count) {
            u32 four;
            std::memcpy(&four, from + c / 2, sizeof four);
            lut_texels(_mm_cvtsi32_si128(i32(four)), low, high, out + c, false);
        }
    }
}

// sprite_rows of a clean 8-bit sprite, sixteen texels a step (the last
// eight alone where the width is not a multiple of sixteen).
[[gnu::target("avx2")]] void byte_sprite_rows(u16* out, const u8* in, u32 at, u32 at_step, i32 rows, u32 n,
                                              u32 keep, u32 mask) {
    const __m256i keeps = _mm256_set1_epi16(i16(keep)), masks = _mm256_set1_epi16(i16(mask));
    const u32 count = n & ~7u;
    auto sixteen = [&](u16* to, const u8* from) __attribute__((always_inline, target("avx2"))) {
        const __m256i cells = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                            _mm256_or_si256(_mm256_and_si256(cells, masks), keeps));
    };
    if (count == 16) {
        // The common width: one step a row.
        for (i32 r = 0; r < rows; r++, out += 512, at += at_step) sixteen(out, in + at);
        return;
    }
    for (i32 r = 0; r < rows; r++, out += 512, at += at_step) {
        u32 c = 0;
        for (; c + 16 <= count; c += 16) sixteen(out + c, in + at + c);
        if (c < count) {
            const __m128i cells =
                _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at + c)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c),
                             _mm_or_si128(_mm_and_si128(cells, _mm256_castsi256_si128(masks)),
                                          _mm256_castsi256_si128(keeps)));
        }
    }
}
#endif

}  // namespace

bool sprite_at_once(const SpriteCall& s, u64 reach) {
    Vdp1& v = g_vdp1;
    const u32 pmod = s.pmod, mode = pmod >> 3 & 7;
    // Replaced dots (no shading or colour calculation) without MSB on or mesh,
    // not drawn outside the user window, not flipped left to right, in a
    // 16-bit framebuffer without a full-height one: the rows upright_rows
    // copies.
    if ((pmod & (0x8000 | 0x100 | 7)) != 0 || (pmod & 0x600) == 0x600 || (s.ctrl & 0x10) != 0 || mode > 4 ||
        v.eight_bit || v.hi_target || s.width <= 0 || s.height <= 0 || s.srca >= kVdp1VramSize)
        return false;
    const Coords& k = v.coords;
    const bool user = pmod & 0x400;
    const i32 x_first = user ? k.user_clip_x1 : 0, y_first = user ? k.user_clip_y1 : 0;
    const Corner last = far_corner(k, user, 512, 256);
    const i32 n = s.width, rows = s.height;
    if (s.x < x_first || s.x + n - 1 > last.x || s.y < y_first || s.y + rows - 1 > last.y) return false;
    const u64 dots = u64(n) * u64(rows);
    if (v.pixel_work + dots >= kMaxPixelWork) return false;
    const bool byte = mode >= 2;
    const u32 texels = u32(n) * u32(rows), srca = s.srca;
    if (u64(srca) + (byte ? texels : texels / 2) > kVdp1VramSize) return false;
    const u8* const tex = v.texture_source;
    // The command's clocks before its rows, then those of all rows as
    // upright_rows counts them in one run: all are drawn now when the clocks
    // before the last are within reach.
    u64 cycles = v.cycles + (mode == 1 ? 16 : 0);
    if (cycles > reach) return false;
    const u64 per_row = row_256ths((pmod & 0x800) ? 8 : 12, u64(n));
    if (rows_within(cycles, v.cycle_frac, reach, u64(rows), per_row) < u64(rows)) return false;
    if (!texture_clean(tex, srca, texels, byte, pmod & 0x80, pmod & 0x40, true)) return false;

    const u8* const in = tex + srca;
    u16* const out = v.draw_target + u32(s.y) * 512 + u32(s.x);
    const bool flip_v = s.ctrl & 0x20;
    const u32 at = flip_v ? u32(rows - 1) * u32(n) : 0;
    const u32 at_step = flip_v ? -u32(n) : u32(n);
    if (mode == 1) {
        u16 table[16];
        lookup_table(tex, s.colr, table);
#ifdef VDP1_AVX2
        if (use_avx2) {
            lut_sprite_rows(out, in, at, at_step, rows, u32(n), table);
        } else
#endif
        if (const u32* pairs = pairs_for(table, texels)) {
            sprite_rows(out, at, at_step, rows, u32(n), [&](u16* to, u32 from, u32 count) __attribute__((always_inline)) {
                copy_lut_pairs(to, in, from, count, table, pairs);
            });
        } else {
            sprite_rows(out, at, at_step, rows, u32(n), [&](u16* to, u32 from, u32 count) __attribute__((always_inline)) {
                copy_texels<kLut4>(to, in, from, count, table, 0u, 0u);
            });
        }
    } else if (byte) {
        const u32 mask = texel_mask(mode), keep = s.colr & ~mask & 0xFFFF;
#ifdef VDP1_AVX2
        if (use_avx2) {
            byte_sprite_rows(out, in, at, at_step, rows, u32(n), keep, mask);
        } else
#endif
        {
            const ByteLanes lanes(keep, mask);
            auto copy = [&](u16* to, u32 from, u32 count) __attribute__((always_inline)) {
                copy_bytes(to, in + from, count, lanes);
            };
            sprite_rows(out, at, at_step, rows, u32(n), copy);
        }
    } else {
        u16 table[16]{};
        const u32 keep = s.colr & 0xFFF0u, mask = 0xFF;
        sprite_rows(out, at, at_step, rows, u32(n), [&](u16* to, u32 from, u32 count) __attribute__((always_inline)) {
            copy_texels<kBank4>(to, in, from, count, table, keep, mask);
        });
    }
    v.cycles = cycles;
    pass_rows(v.cycles, v.cycle_frac, u64(rows), per_row);
    v.pixel_work += dots;
    return true;
}

void QuadRows::plan_rows() {
    plan.build(cmd);
    planned = true;
    // Upright: both edges keep their x (no x steps), the rows are plain copies
    // of one texel a dot, and every row's x range lies inside.
    LinePlan& p = plan;
    p.upright = false;
    p.clean_rows = 0;
    bool copy = (p.fetch == kBank4 || p.fetch == kLut4 || p.fetch == kByte) && !p.gouraud && !p.mesh && !p.msb &&
                p.calc == 0 && !p.hi && !p.eight_bit && p.visibility != 2;
    if (!copy || left.x_inc != 0 || right.x_inc != 0) return;
    i32 x0 = left.x & 0x1FFF, x1 = right.x & 0x1FFF;
    i32 lo = std::min(x0, x1), hi = std::max(x0, x1);
    if (lo < p.wx1 || hi > p.in_x2) return;
    if (std::abs(last_column - first_column) != hi - lo) return;
    p.upright = true;
    p.upright_x = x0;
    p.upright_n = hi - lo + 1;
    p.upright_step = x1 < x0 ? -1 : 1;
    p.upright_row = p.fetch == kBank4 ? upright_for<kBank4>(p.ecd, p.spd)
                    : p.fetch == kLut4 ? upright_for<kLut4>(p.ecd, p.spd)
                                       : upright_for<kByte>(p.ecd, p.spd);
    p.upright_rows = p.fetch == kBank4 ? &upright_rows<kBank4>
                     : p.fetch == kLut4 ? &upright_rows<kLut4>
                                        : &upright_rows<kByte>;
    p.clean_rows = clean_texture_rows(p, cmd, first_column, last_column, rows, this == &quad_rows);
    // Edges that start on one line with one slope (normal and scaled sprites)
    // step alike: the right one can follow the left.
    p.twin_edges = left.y == right.y && left.step_y == right.step_y && left.main_err == right.main_err &&
                   left.main_inc == right.main_inc && left.main_dec == right.main_dec &&
                   left.main_limit == right.main_limit && left.y_err == right.y_err && left.y_inc == right.y_inc &&
                   left.y_dec == right.y_dec && left.y_limit == right.y_limit;
}

namespace {

// A row of a quadrilateral that is not upright.
[[gnu::always_inline]] inline void any_row(QuadRows& q) {
    LinePlan& plan = q.plan;
    const u16 lc = q.left.gouraud ? u16(q.left.shade.colour) : 0;
    const u16 rc = q.right.gouraud ? u16(q.right.shade.colour) : 0;
    if (q.cmd.textured) texture_row_step(q);
    const Vtx a{q.left.x, q.left.y, lc, q.first_column}, b{q.right.x, q.right.y, rc, q.last_column};
    const i32 texture_row = q.cmd.textured ? q.row : 0;
    const Placement where = placement(plan, a, b);
    if (where != kAnywhere && plan.flat_row) {
        // The rows of polygons on screen, level ones too: straight to their walk.
        g_vdp1.cycles += plan.preclip ? 12 : 8;
        charge(plan.flat_row(plan, a, b));
    } else if (where == kInsideRow) {
        // The rows of sprites on screen: straight to their run.
        g_vdp1.cycles += plan.preclip ? 12 : 8;
        charge(plan.run(plan, a, b, texture_row));
    } else {
        line(plan, a, b, true, texture_row, q.rows == 1, where);
    }
    edge_step(q.left);
    edge_step(q.right);
    q.rows = g_vdp1.pixel_work >= kMaxPixelWork ? 0 : q.rows - 1;
}

// An edge's Gouraud stepper with its three channels' error terms side by
// side, as shade_step steps them: the same colour, the channels in one go.
struct ShadeQuad {
    using Quad = i32 __attribute__((vector_size(16)));
    Quad err, inc, dec, step;
    i32 whole;
    explicit ShadeQuad(const Shade& s)
        : err{s.err_r, s.err_g, s.err_b, 0}, inc{s.inc_r, s.inc_g, s.inc_b, 0},
          dec{s.dec_r, s.dec_g, s.dec_b, 0}, step{s.step_r, s.step_g, s.step_b, 0}, whole(s.whole) {}
    void store(Shade& s) const { s.err_r = err[0], s.err_g = err[1], s.err_b = err[2]; }
    [[gnu::always_inline]] void advance(i32& colour) {
        // In u32 lanes: the terms wrap as shade_channel's do.
        using Lanes = u32 __attribute__((vector_size(16)));
        const Quad v = Quad(Lanes(err) - Lanes(inc)), carry = v >> 31;
        err = Quad(Lanes(v) + Lanes(dec & carry));
        Lanes t = Lanes(step & carry);
        t += __builtin_shufflevector(t, t, 2, 3, 0, 1);
        t += __builtin_shufflevector(t, t, 1, 0, 3, 2);
        colour = wrapping_add(wrapping_add(colour, i32(t[0])), whole);
    }
};

// The rows of an untextured quadrilateral with a pen of its own until none
// is left or the clocks pass reach: any_row's rows, one after the other, with
// the edges, clocks and plan held in locals (the framebuffer stores could
// otherwise alias them for the compiler) and the row's walk inlined. A row
// that is not inside goes to any_row.
template <bool Gouraud, int Pen>
[[VDP1_WIDE]] void flat_quad_rows(QuadRows& q, u64 reach) {
    Vdp1& v = g_vdp1;
    const LinePlan& p = q.plan;
    const i32 wx1 = p.wx1, wy1 = p.wy1, x2 = p.in_x2, y2 = p.in_y2;
    const u64 line_256ths = 256 * (p.preclip ? 12 : 8), dot_256ths = (256 + 48) * u64(p.cost);
    u16* const target = p.target;
    const u32 flat = p.colr;
    const bool listed = v.cmd_addr != kNoList;
    Edge left = q.left, right = q.right;
    i32 rows = q.rows;
    // The clocks in 1/256 (draw_rows brings no more than 2^54 clocks), and
    // the most they may reach for another row.
    u64 time = v.cycles * 256 + v.cycle_frac, work = v.pixel_work;
    const u64 time_limit = reach >= (~u64(0) >> 9) ? ~u64(0) : reach * 256 + 255;
    // Where the corners lie inside, so do all rows, and the pixel work of
    // all rows still to come stays within its budget: no row is looked at.
    const u64 box_dots = u64(std::max(q.box_x1 - q.box_x0, q.box_y1 - q.box_y0) + 1);
    const bool all_inside = q.boxed && q.box_x0 >= wx1 && q.box_x1 <= x2 && q.box_y0 >= wy1 &&
                            q.box_y1 <= y2 && work + u64(rows) * box_dots < kMaxPixelWork;
    ShadeQuad left_shade(left.shade), right_shade(right.shade);
    alignas(32) u64 shaded[Gouraud ? kMaxDots : 1];
    auto step_edge = [](Edge& e, ShadeQuad& shade) __attribute__((always_inline)) {
        if (edge_step(static_cast<EdgeSteps&>(e)) && Gouraud) shade.advance(e.shade.colour);
    };
    auto store = [&] {
        left_shade.store(left.shade), right_shade.store(right.shade);
        q.left = left, q.right = right, q.rows = rows;
        v.cycles = time / 256, v.pixel_work = work, v.cycle_frac = u32(time % 256);
    };
    do {
        u64 dots = ~u64(0);
        if (all_inside || ends_inside(left.x, left.y, right.x, right.y, wx1, x2, wy1, y2, work)) {
            const u16 from = Gouraud ? u16(left.shade.colour) : 0, to = Gouraud ? u16(right.shade.colour) : 0;
            if constexpr (Gouraud) {
                const i32 n = std::max(std::abs(sx13(u32(right.x) - u32(left.x))),
                                       std::abs(sx13(u32(right.y) - u32(left.y)))) + 1;
                if (n <= kMaxDots) {
#ifdef VDP1_AVX2
                    shade_quads_in(n, from, to, flat, shaded);
#else
                    shade_pairs(n, from, to, flat, shaded);
#endif
                }
            }
            dots = flat_dots<Gouraud, Pen, true, true>(target, flat, left.x, left.y, from, right.x, right.y, to,
                                                       work, shaded);
        }
        if (dots == ~u64(0)) {
            store();
            any_row(q);
            left = q.left, right = q.right, rows = q.rows;
            left_shade = ShadeQuad(left.shade), right_shade = ShadeQuad(right.shade);
            time = v.cycles * 256 + v.cycle_frac, work = v.pixel_work;
            continue;
        }
        // charge() in 1/256: the line's clocks, and 1 + 48/256 a dot's.
        time += line_256ths + dots * dot_256ths;
        step_edge(left, left_shade);
        step_edge(right, right_shade);
        rows = work >= kMaxPixelWork ? 0 : rows - 1;
    } while (rows > 0 && listed && time <= time_limit);
    store();
}

}  // namespace

void QuadRows::draw_row() {
    if (!planned) plan_rows();
    if (plan.upright) {
        // The rows of sprites on screen: the same as below, with the row's
        // position and length worked out once.
        if (cmd.textured) texture_row_step(*this);
        Vdp1& v = g_vdp1;
        const LinePlan& p = plan;
        i32 y = left.y & 0x1FFF;
        if ((right.y & 0x1FFF) == y && y >= p.wy1 && y <= p.in_y2 && v.pixel_work + u64(p.upright_n) < kMaxPixelWork) {
            v.cycles += p.preclip ? 12 : 8;
            i32 done = p.upright_row(p, u32(y), row, first_column, last_column);
            v.pixel_work += u64(done < 0 ? -done : p.upright_n);
            charge(u64(done < 0 ? -done - 1 : p.upright_n) * p.cost);
            edge_step(left);
            if (p.twin_edges) {
                // Upright edges never step in x: only these three move.
                right.y = left.y, right.main_err = left.main_err, right.y_err = left.y_err;
            } else {
                edge_step(right);
            }
            rows = v.pixel_work >= kMaxPixelWork ? 0 : rows - 1;
            return;
        }
        // This row is not inside: undo nothing, draw it the general way below
        // (the texture row has already stepped).
        Vtx a{left.x, left.y, 0, first_column}, b{right.x, right.y, 0, last_column};
        line(plan, a, b, true, row, rows == 1, placement(plan, a, b));
        edge_step(left);
        edge_step(right);
        rows = v.pixel_work >= kMaxPixelWork ? 0 : rows - 1;
        return;
    }
    any_row(*this);
}

void QuadRows::draw_rows(u64 reach) {
    Vdp1& v = g_vdp1;
    if (!planned) plan_rows();
    if (plan.upright && plan.twin_edges) return plan.upright_rows(*this, reach);
    if (plan.flat_rows && v.cycles < (u64(1) << 54)) return plan.flat_rows(*this, reach);
    const bool listed = v.cmd_addr != kNoList;
    if (!plan.upright) {
        // draw_row's rows with its row inlined.
        do any_row(*this);
        while (rows > 0 && listed && v.cycles <= reach);
        return;
    }
    do draw_row();
    while (rows > 0 && listed && v.cycles <= reach);
}

void raster_quad(const Cmd& cmd, const Vtx v[4], bool textured) {
    auto span = [](i32 to, i32 from) { return std::abs(sx13(u32(to) - u32(from))); };
    i32 n = std::max({span(v[3].x, v[0].x), span(v[3].y, v[0].y), span(v[2].x, v[1].x), span(v[2].y, v[1].y)});
    n &= 0xFFF;
    QuadRows drawn_now;
    QuadRows& q = g_vdp1.in_command ? quad_rows : drawn_now;
    // Every field but the plan, which is built before its first use (a plan
    // is large, and clearing it cost as much as drawing a small sprite).
    if (&q.cmd != &cmd) q.cmd = cmd;
    q.cmd.textured = textured;
    q.left.setup(cmd.gouraud, v[0], v[3], n);
    if (!cmd.gouraud && u32(v[2].x) - u32(v[1].x) == u32(v[3].x) - u32(v[0].x) &&
        u32(v[2].y) - u32(v[1].y) == u32(v[3].y) - u32(v[0].y)) {
        // Sides that run alike without shading (sprites) differ in where they start only.
        q.right = q.left;
        q.right.x = v[1].x, q.right.y = v[1].y;
    } else {
        q.right.setup(cmd.gouraud, v[1], v[2], n);
    }
    q.row = q.row_dir = q.row_err = q.row_inc = q.row_dec = 0;
    q.first_column = q.last_column = 0;
    i32 x0 = v[0].x & 0x1FFF, x1 = x0, y0 = v[0].y & 0x1FFF, y1 = y0;
    for (int k = 1; k < 4; k++) {
        x0 = std::min(x0, v[k].x & 0x1FFF), x1 = std::max(x1, v[k].x & 0x1FFF);
        y0 = std::min(y0, v[k].y & 0x1FFF), y1 = std::max(y1, v[k].y & 0x1FFF);
    }
    q.boxed = true;
    q.box_x0 = x0, q.box_y0 = y0, q.box_x1 = x1, q.box_y1 = y1;
    q.planned = false;
    q.rows = n + 1;
    if (textured) {
        i32 h = std::max(cmd.height - 1, 0);
        i32 start = cmd.flip_v ? h : 0, end = cmd.flip_v ? 0 : h;
        TexStep t(n + 1, start, end);
        q.row = start;
        q.row_dir = t.dir, q.row_err = t.err, q.row_inc = t.inc, q.row_dec = t.dec;
        i32 w = std::max(cmd.width - 1, 0);
        q.first_column = cmd.flip_h ? w : 0;
        q.last_column = cmd.flip_h ? 0 : w;
    }
    if (g_vdp1.in_command) return;
    do q.draw_row();
    while (q.rows > 0);
}

void raster_line(const Cmd& cmd, Vtx a, Vtx b, bool quad_row, int row, bool last) {
    LinePlan p;
    p.build(cmd);
    line(p, a, b, quad_row, row, last, placement(p, a, b));
}

}  // namespace vdp1
