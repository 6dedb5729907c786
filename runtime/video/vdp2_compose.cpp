// The VDP2 line compositor: per band, everything the registers fix is set up
// once on the calling thread; the line routine then composes dot by dot the
// sprite layer, NBG0-NBG3 and RBG0 over the back screen with windows,
// priorities, colour calculation, gradation, line colour, colour offset and
// shadow. Bands of 32 rows or more are shared with the worker pool.
// The dot loops want the loop unswitching and vectorisation of -O3.
#ifndef __clang__
#pragma GCC optimize("O3")
#endif
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "runtime/core/wide.h"
#include "runtime/video/scanline_workers.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/vdp2.h"
#include "runtime/video/vdp2_english.h"
#include "runtime/video/vdp2_fetch.h"
#include "runtime/video/vdp2_regs.h"

#if defined(__GNUC__) && defined(__x86_64__)
#define VDP2_AVX2 1
#include <immintrin.h>
#endif

namespace vdp2 {

namespace {

constexpr i32 kWidths[4] = {320, 352, 640, 704};
// Gradation layer slot by CCCTL bits 14-12 (0 sprite, 1-4 NBG0-3, -1 none).
constexpr i32 kGradLayer[8] = {0, -1, 1, -1, 2, 3, 4, -1};
constexpr int kMaxWidth = 704;

struct Rbg {
    Nbg n;
    i64 xs0, ys0, zs0, dxst, dyst;
    i64 a, b, c, d, e, f;
    i64 xp, yp, dxd, dyd, kx, ky;
    u32 over;
};

// A slot's colour calculation, line colour, colour offset and shadow settings
// (slot 6 is the back screen).
struct SlotRules {
    u32 cc_test; // colour calculation when the packed dot has this bit (0: never)
    u8 ratio, line_colour, offset_on, offset_b, shadow;
};

struct Band {
    const Palette* cram;
    Nbg nbg[4];
    Rbg rbg;
    bool rbg_on;
    Sprite sprite;
    Pix back;
    Pix line_colour;
    u32 line_table, back_table;
    bool line_per_line, back_per_line;
    bool interlace;
    i32 width;
    u32 scrctl, sfprmd, sfccmd, lnclen, sdctl;
    u8 wctl[6]; // by slot: sprite, NBG0-3, RBG0
    u8 cc_window;
    bool add_mode, ratio_second, sprite_window;
    i32 grad;
    i32 order[5]; // layer numbers: 0-3 NBG, 4 RBG0; the tie-break of equal priorities
    i32 layers;
    i32 slot_of_rank[8]; // the slot of a priority key's rank; rank 0 (no key) is the back screen
    SlotRules rules[7];  // by slot (the sprite's ratio comes with its dots)
    Offset offsets[2];
    Frame* frame;
    // The number of the band's sprite shares (never 0): the band before's where
    // every input of a share is the same, else one of its own.
    u64 sprite_shares;
};

// Whether two bands' sprite settings give every sprite code the same share
// (the palettes' contents aside). The fourth ship's colours are not part of
// the settings, so a band that may show them shares with no other.
bool same_shares(const Sprite& a, const Sprite& b) {
    if (a.roster_codes || a.roster_78 || b.roster_codes || b.roster_78) return false;
    return a.type == b.type && a.rgb_mode == b.rgb_mode && a.window_bit == b.window_bit &&
           a.shadow_zero == b.shadow_zero && std::equal(a.priorities, a.priorities + 8, b.priorities) &&
           std::equal(a.ratios, a.ratios + 8, b.ratios) && a.cram_offset == b.cram_offset &&
           a.cc_condition == b.cc_condition && a.cc_number == b.cc_number && a.cc_on == b.cc_on &&
           a.cram == b.cram;
}

void build_rbg(Rbg& r, const Palette* cram) {
    u32 chctlb = reg(0x2A), bmpnb = reg(0x2E);
    r.n = Nbg{};
    r.n.cram = cram;
    r.n.enabled = true;
    r.n.transparent_shown = reg(0x20) & 0x1000;
    r.n.colours = i32((chctlb >> 12) & 7);
    r.n.bitmap = true;
    r.n.bitmap_w = 512;
    r.n.bitmap_h = chctlb & 0x400 ? 512 : 256;
    r.n.bitmap_base = (reg(0x3E) & 7) * 0x20000;
    r.n.bitmap_palette = u16((bmpnb & 7) << 4);
    r.n.bitmap_special_priority = u8((bmpnb >> 5) & 1);
    r.n.bitmap_special_cc = u8((bmpnb >> 4) & 1);
    r.n.cram_offset = (reg(0xE6) & 7) << 8;
    r.n.priority = u8(reg(0xFC) & 7);
    r.n.ratio = u8(reg(0x10C) & 0x1F);
    r.n.cc_on = u8((reg(0xEC) >> 4) & 1);
    r.n.offset_on = u8((reg(0x110) >> 4) & 1);
    r.n.offset_b = u8((reg(0x112) >> 4) & 1);
    build_colour_dots(r.n);

    u32 t = rotation_table();
    auto fixed = [&](u32 at, int high) {
        return i64(sext((vram32(t + at) >> 6) & ((1u << (high - 5)) - 1), high - 5));
    };
    auto word14 = [&](u32 at) { return i64(sext(vram16(t + at) & 0x3FFF, 14)); };
    i64 xst = fixed(0x00, 28), yst = fixed(0x04, 28), zst = fixed(0x08, 28);
    i64 dxst = fixed(0x0C, 18), dyst = fixed(0x10, 18), dx = fixed(0x14, 18), dy = fixed(0x18, 18);
    r.a = fixed(0x1C, 19);
    r.b = fixed(0x20, 19);
    r.c = fixed(0x24, 19);
    r.d = fixed(0x28, 19);
    r.e = fixed(0x2C, 19);
    r.f = fixed(0x30, 19);
    i64 px = word14(0x34), py = word14(0x36), pz = word14(0x38);
    i64 cx = word14(0x3C), cy = word14(0x3E), cz = word14(0x40);
    i64 mx = fixed(0x44, 29), my = fixed(0x48, 29);
    r.kx = sext(vram32(t + 0x4C) & 0xFFFFFF, 24);
    r.ky = sext(vram32(t + 0x50) & 0xFFFFFF, 24);
    u32 rprctl = reg(0xB2);
    r.xs0 = xst - px * 1024;
    r.ys0 = yst - py * 1024;
    r.zs0 = zst - pz * 1024;
    r.dxst = rprctl & 1 ? 0 : dxst;
    r.dyst = rprctl & 2 ? 0 : dyst;
    r.xp = mx + cx * 1024 + r.a * (px - cx) + r.b * (py - cy) + r.c * (pz - cz);
    r.yp = my + cy * 1024 + r.d * (px - cx) + r.e * (py - cy) + r.f * (pz - cz);
    r.dxd = (r.a * dx + r.b * dy) >> 10;
    r.dyd = (r.d * dx + r.e * dy) >> 10;
    r.over = (reg(0x3A) >> 10) & 3;
}

// The colour RAM as the band reads it. Mid-field bands come at every display
// write, so the table is rebuilt only when colour RAM or its mode has changed.
const Palette* band_palette(const u8* colours) {
    static Palette palette;
    static u8 seen[sizeof g_vdp2_cram];
    static u32 seen_mode = ~0u;
    u32 mode = cram_mode();
    if (mode != seen_mode || std::memcmp(seen, colours, sizeof seen) != 0) {
        std::memcpy(seen, colours, sizeof seen);
        seen_mode = mode;
        build_palette(palette, colours);
    }
    return &palette;
}

void build_band(Band& b, Frame& frame, i32 width, bool interlace, const u8* colours) {
    b.cram = band_palette(colours);
    u32 bgon = reg(0x20), chctlb = reg(0x2A), ccctl = reg(0xEC);
    b.rbg_on = (bgon & 0x10) && (chctlb & 0x200) && !(reg(0xB0) & 3) && !(reg(0xB4) & 1);
    if (b.rbg_on) build_rbg(b.rbg, b.cram);
    for (int k = 0; k < 4; k++)
        build_nbg(b.nbg[k], k, b.cram);
    arm_overlays(b.nbg);
    b.layers = 0;
    if (b.rbg_on && b.rbg.n.priority != 0) b.order[b.layers++] = 4;
    for (int k = 0; k < 4; k++)
        if (b.nbg[k].enabled && b.nbg[k].priority != 0) b.order[b.layers++] = k;
    b.slot_of_rank[0] = 6;
    for (int i = 0; i < b.layers; i++)
        b.slot_of_rank[6 - i] = b.order[i] + 1;

    u32 ccrlb = reg(0x10E), clofen = reg(0x110), clofsl = reg(0x112);
    b.back = Pix{};
    b.back.ratio = u8((ccrlb >> 8) & 0x1F);
    b.back.offset = u8((clofen >> 5) & 1);
    b.back.offset_b = u8((clofsl >> 5) & 1);
    b.line_colour = Pix{};
    b.line_colour.ratio = u8(ccrlb & 0x1F);
    b.line_table = (reg32(0xA8) & 0x7FFFF) * 2;
    b.line_per_line = reg(0xA8) & 0x8000;
    b.back_table = (reg32(0xAC) & 0x7FFFF) * 2;
    b.back_per_line = reg(0xAC) & 0x8000;
    b.interlace = interlace;
    b.width = width;
    b.scrctl = reg(0x9A);
    b.sfprmd = reg(0xEA);
    b.sfccmd = reg(0xEE);
    b.lnclen = reg(0xE8);
    b.sdctl = reg(0xE2);
    u32 wa = reg(0xD0), wb = reg(0xD2), wc = reg(0xD4), wd = reg(0xD6);
    b.wctl[0] = u8(wc >> 8);
    b.wctl[1] = u8(wa);
    b.wctl[2] = u8(wa >> 8);
    b.wctl[3] = u8(wb);
    b.wctl[4] = u8(wb >> 8);
    b.wctl[5] = u8(wc);
    b.cc_window = u8(wd >> 8);
    b.add_mode = ccctl & 0x100;
    b.ratio_second = ccctl & 0x200;
    u32 spctl = reg(0xE0);
    b.sprite_window = ((spctl >> 4) & 3) == 1 && (spctl & 15) >= 2 && (spctl & 15) <= 7;
    u32 hreso = reg(0x00) & 7;
    b.grad = hreso > 1 || !(ccctl & 0x8000) || cram_mode() != 0 ? -1 : kGradLayer[(ccctl >> 12) & 7];
    build_sprite(b.sprite, b.cram, rotation_table());
    b.offsets[0] = colour_offset(false);
    b.offsets[1] = colour_offset(true);
    // Colour calculation of a layer by its SFCCMD mode: always, by the special bit (26) or the MSB (24).
    for (int k = 0; k < 5; k++) {
        const Nbg& n = k < 4 ? b.nbg[k] : b.rbg.n;
        u32 mode = (b.sfccmd >> (2 * k)) & 3;
        u32 test = !n.cc_on ? 0 : mode == 3 ? 1u << 24 : mode == 1 ? 1u << 26 : 1u << 31;
        b.rules[k + 1] = {test,        n.ratio,    u8(b.grad < 0 && ((b.lnclen >> k) & 1)),
                          n.offset_on, n.offset_b, u8((b.sdctl >> k) & 1)};
    }
    b.rules[0] = {
        1u << 24, 0, u8(b.grad < 0 && ((b.lnclen >> 5) & 1)), u8((clofen >> 6) & 1), u8((clofsl >> 6) & 1),
        0};
    b.rules[6] = {0, b.back.ratio, 0, b.back.offset, b.back.offset_b, u8((b.sdctl >> 5) & 1)};
    b.frame = &frame;
    // Bands are built on one thread at a time; their rows may be drawn on any.
    static u64 shares = 0, generation = 0;
    static Sprite last;
    if (!shares || generation != b.cram->generation || !same_shares(last, b.sprite)) shares++;
    generation = b.cram->generation;
    last = b.sprite;
    b.sprite_shares = shares;
}

inline u32 average(u32 p, u32 q) {
    return (p + q - ((p ^ q) & 0x010101)) >> 1;
}

// Red and blue share one multiply: each product stays below 2^13.
inline u32 blend(u32 t, u32 s, u32 r) {
    u32 rb = (((t & 0xFF00FF) * (31 - r) + (s & 0xFF00FF) * (r + 1)) >> 5) & 0xFF00FF;
    u32 g = (((t & 0xFF00) * (31 - r) + (s & 0xFF00) * (r + 1)) >> 5) & 0xFF00;
    return rb | g;
}

inline u32 add(u32 t, u32 s) {
    u32 out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= std::min<u32>(((t >> shift) & 0xFF) + ((s >> shift) & 0xFF), 255) << shift;
    return out;
}

struct Windows {
    WindowLine w0, w1;
    // Whether window byte w cuts the dot at x; sw is the sprite window there.
    bool cut(u32 w, i32 x, bool sw) const {
        if (!(w & 0x2A)) return false;
        u32 in0 = w0.inside && w0.start <= x && x <= w0.end;
        u32 in1 = w1.inside && w1.start <= x && x <= w1.end;
        u32 a0 = in0 ^ (w & 1), a1 = in1 ^ ((w >> 2) & 1), as = u32(sw) ^ ((w >> 4) & 1);
        u32 all = 1, any = 0;
        if (w & 0x02) all &= a0, any |= a0;
        if (w & 0x08) all &= a1, any |= a1;
        if (w & 0x20) all &= as, any |= as;
        return ((w & 0x80) ? all : any) & 1;
    }
};

// One line routine's working buffers for the current line.
struct LineBuffers {
    // Dots by slot (sprite, NBG0-3, RBG0, back screen), packed: bit 31 a dot, 27 the
    // sprite's MSB shadow, 26 special colour calculation, 25 special priority, 24
    // the colour MSB (the sprite: its colour calculation), then the colour.
    u32 dots[7][kMaxWidth];
    // Priority keys by slot: priority << 3 | rank, 0 for no dot. The rank puts the
    // sprite (7) before the layers (6 down, in the layer order) among equals.
    u8 key[6][kMaxWidth];
    u8 top_key[kMaxWidth], second_key[kMaxWidth]; // the two highest keys of each dot
    u8 sprite_ratio[kMaxWidth];
    u8 shadow[kMaxWidth]; // a shadow dot's priority
    u8 cut[kMaxWidth];
    u8 cc_cut[kMaxWidth];
    u8 sw[kMaxWidth]; // the sprite window
    u16 code[kMaxWidth];
    u32 grad_in[kMaxWidth];
    u32 grad[kMaxWidth];
    // finish_row's gathered inputs: the top and second screens' packed dots and
    // their rules (RuleBits).
    u32 top[kMaxWidth], second[kMaxWidth], rule[kMaxWidth], second_rule[kMaxWidth];
};

// A sprite code's share of the line buffers: its packed dot and priority key,
// or the priority of the shadow it casts, and its colour calculation ratio.
struct SpriteShare {
    u32 dot;
    u16 code;
    u8 key, shadow, ratio;
};

SpriteShare sprite_share(const Sprite& sp, u16 code) {
    Pix p{};
    const int kind = sprite_pixel(sp, code, p);
    SpriteShare s{0, code, 0, 0, 0};
    if (kind == 2) {
        s.shadow = p.priority;
    } else if (kind == 1) {
        s.key = u8(p.priority << 3 | 7);
        s.dot = 1u << 31 | p.colour | u32(p.cc) << 24 | u32(p.msb_shadow) << 27;
        s.ratio = p.ratio;
    }
    return s;
}

// The sprite codes met so far on this thread under the band's sprite shares,
// for the bands whose shares are not worked out eight at a time and for hosts
// without AVX2. A share depends on the code alone, and a screen of textured
// sprites changes code at nearly every dot but uses far fewer codes than it
// has dots, though too many for a table of 1024 to hold without many of them
// meeting in one slot. Direct-mapped by the low bits mixed with the high ones;
// each slot is tagged with an epoch of the thread's own too, a new one for each
// new number of shares, so that a band with new shares starts with no slot to
// clear, and one with the same shares as the band before (the next frame's,
// mostly) starts with the slots it filled.
struct SpriteCodes {
    static constexpr u32 kSlots = 4096;
    u64 band = 0;           // the sprite shares' number
    u32 epoch = 0;          // 1-65535 once a band has started
    u32 tag[kSlots] = {};   // epoch << 16 | code, 0 for none
    u32 dot[kSlots] = {};   // the share's packed dot
    u32 bytes[kSlots] = {}; // its key, shadow << 8 and ratio << 16

    static u32 slot_of(u32 code) { return (code ^ code >> 6) & (kSlots - 1); }
    void start(u64 shares) {
        if (band == shares) return;
        band = shares;
        if (++epoch < 0x10000) return;
        epoch = 1;
        std::fill_n(tag, kSlots, 0u);
    }
    SpriteShare find(const Sprite& sp, u16 code) {
        const u32 i = slot_of(code), want = epoch << 16 | code;
        if (tag[i] == want) return {dot[i], code, u8(bytes[i]), u8(bytes[i] >> 8), u8(bytes[i] >> 16)};
        const SpriteShare s = sprite_share(sp, code);
        tag[i] = want;
        dot[i] = s.dot;
        bytes[i] = u32(s.key) | u32(s.shadow) << 8 | u32(s.ratio) << 16;
        return s;
    }
};

#ifdef VDP2_AVX2
// The sprite layer's shares eight dots at a time: their slots' tags gathered,
// and where all eight hold their codes, the shares gathered and their bytes
// spread into the key, shadow and ratio rows. Returns the dots done.
[[gnu::target("avx2")]] i32 sprite_row_avx2(SpriteCodes& codes, const Sprite& sp, const u16* in, i32 width,
                                            u32* dots, u8* keys, u8* shadows, u8* ratios) {
    const __m256i epoch = _mm256_set1_epi32(int(codes.epoch << 16));
    const __m256i slots = _mm256_set1_epi32(SpriteCodes::kSlots - 1);
    // Byte k of each dot's bytes into the k-th word of its half, then the
    // halves' words side by side: keys, shadows, ratios, eight bytes each.
    const __m256i spread = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, -1, -1, -1, -1, 0, 4, 8,
                                            12, 1, 5, 9, 13, 2, 6, 10, 14, -1, -1, -1, -1);
    const __m256i halves = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const int* tags = reinterpret_cast<const int*>(codes.tag);
    i32 x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i c = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)));
        const __m256i i = _mm256_and_si256(_mm256_xor_si256(c, _mm256_srli_epi32(c, 6)), slots); // slot_of
        const __m256i held =
            _mm256_cmpeq_epi32(_mm256_i32gather_epi32(tags, i, 4), _mm256_or_si256(c, epoch));
        if (_mm256_movemask_epi8(held) != -1) {
            for (i32 j = x; j < x + 8; j++) {
                const SpriteShare s = codes.find(sp, in[j]);
                dots[j] = s.dot;
                keys[j] = s.key;
                shadows[j] = s.shadow;
                ratios[j] = s.ratio;
            }
            continue;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dots + x),
                            _mm256_i32gather_epi32(reinterpret_cast<const int*>(codes.dot), i, 4));
        const __m256i b = _mm256_permutevar8x32_epi32(
            _mm256_shuffle_epi8(_mm256_i32gather_epi32(reinterpret_cast<const int*>(codes.bytes), i, 4),
                                spread),
            halves);
        const __m128i low = _mm256_castsi256_si128(b);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(keys + x), low);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(shadows + x), _mm_unpackhi_epi64(low, low));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(ratios + x), _mm256_extracti128_si256(b, 1));
    }
    return x;
}

// Whether sprite_shares_avx2 works out the band's sprite codes: all but the
// fourth ship's codes and RGB dots, which the table keeps.
bool shares_by_sums(const Sprite& sp) {
    return !sp.roster_codes && !sp.roster_78 && !sp.rgb_mode;
}

// sprite_share of eight codes at a time, worked out rather than looked up, for
// a band that shares_by_sums: the palette code's fields picked by shifts and
// masks, the priority and ratio by a permute of the band's eight, the colour
// gathered from colour RAM. Returns the dots done.
[[gnu::target("avx2")]] i32 sprite_shares_avx2(const Sprite& sp, const u16* in, i32 width, u32* dots,
                                               u8* keys, u8* shadows, u8* ratios) {
    i32 prio[8], rat[8];
    for (int k = 0; k < 8; k++)
        prio[k] = sp.priorities[k], rat[k] = sp.ratios[k];
    const __m256i priorities = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(prio));
    const __m256i ratio_table = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rat));
    const __m256i code_mask = _mm256_set1_epi32(sp.type >= 8 ? 0xFF : 0xFFFF);
    const __m256i colour_mask = _mm256_set1_epi32(int(sp.colour_mask));
    const __m256i shadow_code = _mm256_set1_epi32(int(sp.colour_mask - 1));
    const __m256i pri_mask = _mm256_set1_epi32(int(sp.pri_mask)),
                  ratio_mask = _mm256_set1_epi32(int(sp.ratio_mask));
    const __m128i pri_shift = _mm_cvtsi32_si128(int(sp.pri_shift)),
                  ratio_shift = _mm_cvtsi32_si128(int(sp.ratio_shift));
    const bool msb_shadows = sp.type >= 2 && sp.type <= 7 && !sp.window_bit;
    const __m256i msb_shadow_on = _mm256_set1_epi32(msb_shadows ? -1 : 0);
    const __m256i shadow_zero = _mm256_set1_epi32(sp.shadow_zero ? -1 : 0);
    const __m256i cram_offset = _mm256_set1_epi32(int(sp.cram_offset)),
                  cram_mask = _mm256_set1_epi32(int(sp.cram->mask));
    const __m256i number = _mm256_set1_epi32(int(sp.cc_number)), cc_on = _mm256_set1_epi32(sp.cc_on ? -1 : 0);
    const __m256i zero = _mm256_setzero_si256(), msb = _mm256_set1_epi32(0x8000);
    const int* entry = reinterpret_cast<const int*>(sp.cram->entry);
    // As sprite_row_avx2 spreads its bytes.
    const __m256i spread = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, -1, -1, -1, -1, 0, 4, 8,
                                            12, 1, 5, 9, 13, 2, 6, 10, 14, -1, -1, -1, -1);
    const __m256i halves = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const u32 condition = sp.cc_condition;
    // Sprites come in runs of one code: eight codes as the eight before them
    // take the shares worked out for those. No code is -1.
    __m256i last = _mm256_set1_epi32(-1), last_dots = zero;
    __m128i last_keys = _mm_setzero_si128(), last_ratios = _mm_setzero_si128();
    i32 x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i f = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(f, last)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dots + x), last_dots);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(keys + x), last_keys);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(shadows + x),
                             _mm_unpackhi_epi64(last_keys, last_keys));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(ratios + x), last_ratios);
            continue;
        }
        last = f;
        const __m256i m = _mm256_and_si256(f, code_mask);
        const __m256i c = _mm256_and_si256(m, colour_mask);
        const __m256i shadow_dot = _mm256_cmpeq_epi32(c, shadow_code);
        const __m256i msb_shadow =
            _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_and_si256(f, msb), msb), msb_shadow_on);
        // An MSB shadow of colour 0 (not the shadow code).
        const __m256i zero_shadow = _mm256_andnot_si256(
            shadow_dot, _mm256_and_si256(msb_shadow, _mm256_cmpeq_epi32(_mm256_andnot_si256(msb, m), zero)));
        const __m256i shadow = _mm256_or_si256(shadow_dot, _mm256_and_si256(zero_shadow, shadow_zero));
        const __m256i p = _mm256_permutevar8x32_epi32(
            priorities, _mm256_and_si256(_mm256_srl_epi32(m, pri_shift), pri_mask));
        // Neither a dot nor a shadow at priority 0 (a shadow's byte is its priority).
        const __m256i dot = _mm256_andnot_si256(
            _mm256_or_si256(_mm256_or_si256(shadow_dot, zero_shadow),
                            _mm256_or_si256(_mm256_cmpeq_epi32(c, zero), _mm256_cmpeq_epi32(p, zero))),
            _mm256_set1_epi32(-1));
        const __m256i r = _mm256_permutevar8x32_epi32(
            ratio_table, _mm256_and_si256(_mm256_srl_epi32(m, ratio_shift), ratio_mask));
        const __m256i e =
            _mm256_i32gather_epi32(entry, _mm256_and_si256(_mm256_add_epi32(c, cram_offset), cram_mask), 4);
        __m256i cond;
        if (condition == 0)
            cond = _mm256_xor_si256(_mm256_cmpgt_epi32(p, number), _mm256_set1_epi32(-1));
        else if (condition == 1)
            cond = _mm256_cmpeq_epi32(p, number);
        else if (condition == 2)
            cond = _mm256_xor_si256(_mm256_cmpgt_epi32(number, p), _mm256_set1_epi32(-1));
        else
            cond = _mm256_srai_epi32(e, 31);
        const __m256i cc = _mm256_and_si256(_mm256_and_si256(cond, cc_on), _mm256_set1_epi32(1 << 24));
        const __m256i packed =
            _mm256_or_si256(_mm256_or_si256(_mm256_set1_epi32(int(1u << 31)),
                                            _mm256_and_si256(e, _mm256_set1_epi32(0xFFFFFF))),
                            _mm256_or_si256(cc, _mm256_and_si256(msb_shadow, _mm256_set1_epi32(1 << 27))));
        last_dots = _mm256_and_si256(dot, packed);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dots + x), last_dots);
        // Key, shadow and ratio bytes, as the table keeps them.
        const __m256i key = _mm256_or_si256(_mm256_slli_epi32(p, 3), _mm256_set1_epi32(7));
        const __m256i bytes =
            _mm256_or_si256(_mm256_and_si256(dot, _mm256_or_si256(key, _mm256_slli_epi32(r, 16))),
                            _mm256_and_si256(shadow, _mm256_slli_epi32(p, 8)));
        const __m256i b = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(bytes, spread), halves);
        last_keys = _mm256_castsi256_si128(b);
        last_ratios = _mm256_extracti128_si256(b, 1);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(keys + x), last_keys);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(shadows + x), _mm_unpackhi_epi64(last_keys, last_keys));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(ratios + x), last_ratios);
    }
    return x;
}
#endif

// Kept per thread rather than per band chunk: the pool's workers take a
// band's rows in many small chunks.
thread_local SpriteCodes t_sprite_codes;

// The cut flags of window byte w along the line, or null when w windows nothing.
const u8* cut_line(const Windows& win, u32 w, const u8* sw, i32 width, u8* out) {
    if (!(w & 0x2A)) return nullptr;
    if (w & 0x20) {
        for (i32 x = 0; x < width; x++)
            out[x] = win.cut(w, x, sw[x]);
        return out;
    }
    // Without the sprite window the flags only change at the windows' edges.
    i32 edges[6] = {0, width, win.w0.start, win.w0.end + 1, win.w1.start, win.w1.end + 1};
    std::sort(edges, edges + 6);
    for (int i = 0; i < 5; i++) {
        i32 a = std::clamp(edges[i], 0, width), e = std::clamp(edges[i + 1], 0, width);
        if (a < e) std::fill(out + a, out + e, u8(win.cut(w, a, false)));
    }
    return out;
}

// A row's dots from their top and second screens, one at a time: the plain
// form of finish_row.
void finish_row_plain(const Band& b, const LineBuffers& lb, u32 line_colour, u32* row) {
    const u8* k1s = lb.top_key;
    const u8* k2s = lb.second_key;
    const i32 width = std::clamp(b.width, 0, kMaxWidth); // always one of kWidths
    for (i32 x = 0; x < width; x++) {
        const u32 k1 = k1s[x], k2 = k2s[x];
        const int top = b.slot_of_rank[k1 & 7], second = b.slot_of_rank[k2 & 7];
        const SlotRules& r = b.rules[top];
        const u32 v = lb.dots[top][x];
        u32 c = v & 0xFFFFFF;
        if ((v & r.cc_test) && !lb.cc_cut[x]) {
            u32 c2 = lb.dots[second][x] & 0xFFFFFF;
            u32 r2 = second == 0 ? lb.sprite_ratio[x] : b.rules[second].ratio;
            if (r.line_colour) {
                c2 = line_colour;
                r2 = b.line_colour.ratio;
            }
            if (b.grad >= 0 && (top == b.grad || second == b.grad)) c2 = lb.grad[x];
            u32 ratio = b.ratio_second ? r2 : top == 0 ? lb.sprite_ratio[x] : r.ratio;
            c = b.add_mode ? add(c, c2) : blend(c, c2, ratio);
        }
        if (r.offset_on) c = apply_offset(c, b.offsets[r.offset_b]);
        if (top == 0) {
            if (v & (1u << 27)) c = halve(c);
        } else if (lb.shadow[x] != 0 && lb.shadow[x] >= (k1 >> 3) && r.shadow) {
            c = halve(c);
        }
        row[x] = c;
    }
}

// A screen's rules in one word: its colour calculation test's bit (24, 26 or
// 31), its ratio in bits 0-4 and these flags.
enum RuleBits : u32 {
    kRuleRatio = 0x1F,
    kRuleLineColour = 1u << 5,
    kRuleOffset = 1u << 6,
    kRuleOffsetB = 1u << 7,
    kRuleShadow = 1u << 8,
    kRuleGradation = 1u << 9, // the screen is the gradation layer
    kRuleSprite = 1u << 10,
    kRuleTests = 1u << 24 | 1u << 26 | 1u << 31,
};

// a where mask is set, else b.
inline u32 pick(u32 mask, u32 a, u32 b) {
    return (a & mask) | (b & ~mask);
}
inline u32 clamp_channel(i32 v) {
    const i32 low = v < 0 ? 0 : v;
    return u32(low > 255 ? 255 : low);
}
inline u32 add_channels(u32 t, u32 s) {
    u32 out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const u32 sum = ((t >> shift) & 0xFF) + ((s >> shift) & 0xFF);
        out |= (sum > 255 ? 255 : sum) << shift;
    }
    return out;
}

// How colour calculation mixes a band's two screens: by adding them, or by
// blending them at the top screen's ratio or at the second screen's.
enum class Mix { add, top_ratio, second_ratio };

// The second half of finish_row: each dot from its gathered inputs with no
// lookup and no branch, so that the loop is vectorised. Every input is read
// up front, and the band's switches are masks or template arguments: the
// vectoriser takes no select on a condition that is not a lane's own. Line is
// whether any screen of the band takes the line colour screen as its second.
template <bool Gradation, Mix M, bool Line>
[[gnu::always_inline]] inline void finish_gathered(const Band& b, const LineBuffers& lb, u32 line_colour,
                                                   u32* __restrict row, i32 width) {
    const u32* __restrict tops = lb.top;
    const u32* __restrict seconds = lb.second;
    const u32* __restrict rules = lb.rule;
    const u32* __restrict second_rules = lb.second_rule;
    const u8* __restrict cc_cut = lb.cc_cut;
    const u8* __restrict shadow = lb.shadow;
    const u8* __restrict k1s = lb.top_key;
    const u32* __restrict grad = lb.grad;
    const u8* __restrict sprite_ratio = lb.sprite_ratio; // 0 where there is no sprite dot
    const u32 line_ratio = b.line_colour.ratio;
    const i32 ar = b.offsets[0].r, ag = b.offsets[0].g, ab = b.offsets[0].b;
    const i32 br = b.offsets[1].r, bg = b.offsets[1].g, bb = b.offsets[1].b;
    for (i32 x = 0; x < width; x++) {
        const u32 v = tops[x], r = rules[x], r2 = second_rules[x], s = seconds[x];
        const u32 g = Gradation ? grad[x] : 0;
        const u32 cut = cc_cut[x], sh = shadow[x], priority = u32(k1s[x]) >> 3, sr = sprite_ratio[x];
        u32 c = v & 0xFFFFFF;
        const bool cc = ((v & r & kRuleTests) != 0) & (cut == 0);
        const bool line = Line && (r & kRuleLineColour);
        u32 c2 = line ? line_colour : s & 0xFFFFFF;
        if constexpr (Gradation) c2 = (r | r2) & kRuleGradation ? g : c2;
        // The sprite's ratio comes with its dots.
        u32 mixed;
        if constexpr (M == Mix::add)
            mixed = add_channels(c, c2);
        else if constexpr (M == Mix::top_ratio)
            mixed = blend(c, c2, r & kRuleSprite ? sr : r & kRuleRatio);
        else
            mixed = blend(c, c2, line ? line_ratio : r2 & kRuleSprite ? sr : r2 & kRuleRatio);
        c = cc ? mixed : c;
        const bool set_b = r & kRuleOffsetB;
        const u32 offset = clamp_channel(i32((c >> 16) & 0xFF) + (set_b ? br : ar)) << 16 |
                           clamp_channel(i32((c >> 8) & 0xFF) + (set_b ? bg : ag)) << 8 |
                           clamp_channel(i32(c & 0xFF) + (set_b ? bb : ab));
        c = r & kRuleOffset ? offset : c;
        const bool shadowed = (sh != 0) & (sh >= priority) & ((r & kRuleShadow) != 0);
        const bool halved = r & kRuleSprite ? ((v >> 27) & 1) != 0 : shadowed;
        row[x] = halved ? halve(c) : c;
    }
}

// finish_gathered in the band's form.
template <bool Gradation>
[[gnu::always_inline]] inline void finish_mixed(const Band& b, const LineBuffers& lb, u32 line_colour,
                                                u32* __restrict row, i32 width, Mix mix, bool line) {
    if (mix == Mix::add) {
        if (line) return finish_gathered<Gradation, Mix::add, true>(b, lb, line_colour, row, width);
        return finish_gathered<Gradation, Mix::add, false>(b, lb, line_colour, row, width);
    }
    if (mix == Mix::top_ratio) {
        if (line) return finish_gathered<Gradation, Mix::top_ratio, true>(b, lb, line_colour, row, width);
        return finish_gathered<Gradation, Mix::top_ratio, false>(b, lb, line_colour, row, width);
    }
    if (line) return finish_gathered<Gradation, Mix::second_ratio, true>(b, lb, line_colour, row, width);
    finish_gathered<Gradation, Mix::second_ratio, false>(b, lb, line_colour, row, width);
}

#ifdef VDP2_AVX2
// The choice of finish_row eight dots at a time: each dot's top and second
// screen's dots gathered from their slots' rows, their rules permuted in by
// rank. Returns the dots done.
[[gnu::target("avx2")]] i32 pick_screens_avx2(const LineBuffers& lb, const i32* slot_of_rank,
                                              const u32* rank_rule, i32 width, u32* __restrict tops,
                                              u32* __restrict seconds, u32* __restrict rules,
                                              u32* __restrict second_rules) {
    const __m256i rows = _mm256_mullo_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(slot_of_rank)), _mm256_set1_epi32(kMaxWidth));
    const __m256i rule = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rank_rule));
    const __m256i seven = _mm256_set1_epi32(7);
    const int* dots = reinterpret_cast<const int*>(&lb.dots[0][0]);
    __m256i at = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    i32 x = 0;
    for (; x + 8 <= width; x += 8, at = _mm256_add_epi32(at, _mm256_set1_epi32(8))) {
        const __m256i k1 = _mm256_and_si256(
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lb.top_key + x))), seven);
        const __m256i k2 = _mm256_and_si256(
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lb.second_key + x))),
            seven);
        const __m256i t =
            _mm256_i32gather_epi32(dots, _mm256_add_epi32(_mm256_permutevar8x32_epi32(rows, k1), at), 4);
        const __m256i s =
            _mm256_i32gather_epi32(dots, _mm256_add_epi32(_mm256_permutevar8x32_epi32(rows, k2), at), 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(tops + x), t);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(seconds + x), s);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(rules + x), _mm256_permutevar8x32_epi32(rule, k1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(second_rules + x),
                            _mm256_permutevar8x32_epi32(rule, k2));
    }
    return x;
}
#endif

// A row's dots from their top and second screens: their dots and rules
// gathered by rank first, then every dot worked out in a vectorised loop.
[[gnu::always_inline]] inline void finish_row(const Band& b, LineBuffers& lb, u32 line_colour,
                                              u32* __restrict row) {
    const u8* __restrict k1s = lb.top_key;
    const u8* __restrict k2s = lb.second_key;
    const i32 width = std::clamp(b.width, 0, kMaxWidth); // always one of kWidths
    const u32* rank_dots[8];
    u32 rank_rule[8];
    bool line = false;
    for (u32 k = 0; k < 8; k++) {
        const int slot = b.slot_of_rank[k];
        const SlotRules& r = b.rules[slot];
        line |= r.line_colour != 0;
        rank_dots[k] = lb.dots[slot];
        rank_rule[k] = r.cc_test | (slot == 0 ? u32(kRuleSprite) : r.ratio) |
                       (r.line_colour ? u32(kRuleLineColour) : 0u) | (r.offset_on ? u32(kRuleOffset) : 0u) |
                       (r.offset_b ? u32(kRuleOffsetB) : 0u) | (r.shadow ? u32(kRuleShadow) : 0u) |
                       (slot == b.grad ? u32(kRuleGradation) : 0u);
    }
    u32* __restrict tops = lb.top;
    u32* __restrict seconds = lb.second;
    u32* __restrict rules = lb.rule;
    u32* __restrict second_rules = lb.second_rule;
    // A select over the eight ranks, made of masks, rather than a lookup by
    // rank: so the loop is vectorised. The ranks no screen has point at the
    // sprite's row, which every line writes.
    i32 x = 0;
#ifdef VDP2_AVX2
    if (use_avx2)
        x = pick_screens_avx2(lb, b.slot_of_rank, rank_rule, width, tops, seconds, rules, second_rules);
#endif
    for (; x < width; x++) {
        const u32 k1 = k1s[x] & 7, k2 = k2s[x] & 7;
        u32 t = rank_dots[0][x], s = t, r = rank_rule[0], r2 = r;
        for (u32 k = 1; k < 8; k++) {
            const u32 m1 = 0u - u32(k1 == k), m2 = 0u - u32(k2 == k), d = rank_dots[k][x];
            t = pick(m1, d, t);
            s = pick(m2, d, s);
            r = pick(m1, rank_rule[k], r);
            r2 = pick(m2, rank_rule[k], r2);
        }
        tops[x] = t;
        seconds[x] = s;
        rules[x] = r;
        second_rules[x] = r2;
    }
    const Mix mix = b.add_mode ? Mix::add : b.ratio_second ? Mix::second_ratio : Mix::top_ratio;
    if (b.grad >= 0)
        finish_mixed<true>(b, lb, line_colour, row, width, mix, line);
    else
        finish_mixed<false>(b, lb, line_colour, row, width, mix, line);
}

// Plain: the rows finished by the plain form of finish_row, the reference of the other.
template <bool Plain> [[gnu::always_inline]] inline void compose_rows_as(const Band& b, int from, int to) {
    Nbg nbg[4] = {b.nbg[0], b.nbg[1], b.nbg[2], b.nbg[3]};
    Pix back = b.back;
    const Sprite& sp = b.sprite;
    const Rbg& rbg = b.rbg;
    std::unique_ptr<LineBuffers> buffers(new LineBuffers); // no zeroing: each line writes what it reads
    LineBuffers& lb = *buffers;
    const i32 width = std::clamp(b.width, 0, kMaxWidth); // always one of kWidths
    for (int line = from; line < to; line++) {
        const int lp = line >> (b.interlace ? 1 : 0);
        set_line_scroll(nbg[0], b.nbg[0], 0, line, b.scrctl & 0xFF);
        set_line_scroll(nbg[1], b.nbg[1], 1, line, b.scrctl >> 8);

        i64 x0 = 0, y0 = 0, dx = 0, dy = 0;
        if (b.rbg_on) {
            i64 xs = rbg.xs0 + lp * rbg.dxst, ys = rbg.ys0 + lp * rbg.dyst;
            x0 = ((rbg.a * xs + rbg.b * ys + rbg.c * rbg.zs0) >> 10) * rbg.kx + rbg.xp * 65536;
            y0 = ((rbg.d * xs + rbg.e * ys + rbg.f * rbg.zs0) >> 10) * rbg.ky + rbg.yp * 65536;
            dx = rbg.kx * rbg.dxd;
            dy = rbg.ky * rbg.dyd;
        }
        Windows win{window_line(0, line, b.interlace), window_line(1, line, b.interlace)};
        back.colour = rgb(vram16(b.back_table + (b.back_per_line ? u32(lp) * 2 : 0)));
        u32 line_index = vram16(b.line_table + (b.line_per_line ? u32(line) * 2 : 0)) & 0x7FF;
        const u32 line_colour = b.cram->entry[line_index & b.cram->mask] & 0xFFFFFF;

        if (b.grad >= 0) {
            for (i32 x = 0; x < width; x++) {
                Pix p{};
                u32 c = 0;
                if (b.grad == 0) {
                    if (sprite_pixel(sp, sprite_dot(sp, x, line, b.interlace), p) == 1) c = p.colour;
                } else {
                    const Nbg& g = nbg[b.grad - 1];
                    if (g.enabled && nbg_pixel(g, x, line, p)) c = p.colour;
                }
                lb.grad_in[x] = c;
            }
            lb.grad[0] = lb.grad_in[0];
            if (width > 1) lb.grad[1] = average(lb.grad_in[0], lb.grad_in[1]);
            for (i32 x = 2; x < width; x++)
                lb.grad[x] = average(average(lb.grad_in[x - 2], lb.grad_in[x - 1]), lb.grad_in[x]);
        }

        // The sprite layer: its codes first, since the sprite window can cut any layer.
        if (sp.rotated)
            for (i32 x = 0; x < width; x++)
                lb.code[x] = sprite_dot(sp, x, line, b.interlace);
        else
            vdp1_row(line, width, b.interlace, lb.code);
        for (i32 x = 0; x < width; x++)
            lb.sw[x] = b.sprite_window && (lb.code[x] & 0x8000);
        {
            const u8* cut = cut_line(win, b.wctl[0], lb.sw, width, lb.cut);
            if (cut)
                for (i32 x = 0; x < width; x++)
                    lb.code[x] = cut[x] ? 0 : lb.code[x];
            SpriteCodes& table = t_sprite_codes;
            // Locals, as the stores of bytes would have the line buffers'
            // addresses read again at every dot.
            const u16* __restrict codes = lb.code;
            u32* __restrict dots = lb.dots[0];
            u8* __restrict keys = lb.key[0];
            u8* __restrict shadows = lb.shadow;
            u8* __restrict ratios = lb.sprite_ratio;
            i32 x = 0;
            if constexpr (!Plain) {
                table.start(b.sprite_shares);
#ifdef VDP2_AVX2
                if (use_avx2)
                    x = shares_by_sums(sp)
                            ? sprite_shares_avx2(sp, codes, width, dots, keys, shadows, ratios)
                            : sprite_row_avx2(table, sp, codes, width, dots, keys, shadows, ratios);
#endif
            }
            // Sprites come in runs of one code too: the last code's share is kept.
            SpriteShare s{}; // code 0's
            for (; x < width; x++) {
                const u16 code = codes[x];
                if (code != s.code) s = Plain ? sprite_share(sp, code) : table.find(sp, code);
                dots[x] = s.dot;
                keys[x] = s.key;
                shadows[x] = s.shadow;
                ratios[x] = s.ratio;
            }
        }
        // The layers and their priority keys.
        const u8* keys[5];
        for (int i = 0; i < b.layers; i++) {
            const int k = b.order[i], s = k + 1;
            const u8* cut = cut_line(win, b.wctl[s], lb.sw, width, lb.cut);
            u32* dots = lb.dots[s];
            const Nbg& rec = k < 4 ? nbg[k] : rbg.n;
            if (k < 4)
                nbg_line(rec, line, width, cut, dots);
            else
                rbg_line(rec, rbg.over, x0, dx, y0, dy, width, cut, dots);
            const u32 rank = u32(6 - i), priority = rec.priority;
            u8* key = lb.key[s];
            keys[i] = key;
            if (((b.sfprmd >> (2 * k)) & 3) == 1) {
                for (i32 x = 0; x < width; x++) {
                    u32 v = dots[x], p = (priority & 6) | ((v >> 25) & 1);
                    key[x] = (v >> 31) && p ? u8(p << 3 | rank) : 0;
                }
            } else {
                for (i32 x = 0; x < width; x++)
                    key[x] = dots[x] >> 31 ? u8(priority << 3 | rank) : 0;
            }
        }
        std::fill(lb.dots[6], lb.dots[6] + width, back.colour);
        if (!cut_line(win, b.cc_window, lb.sw, width, lb.cc_cut))
            std::fill(lb.cc_cut, lb.cc_cut + width, u8(0));

        // The two highest keys give the top and the second screen.
        u8* __restrict k1s = lb.top_key;
        u8* __restrict k2s = lb.second_key;
        std::copy_n(lb.key[0], width, k1s);
        std::fill(k2s, k2s + width, u8(0));
        for (int i = 0; i < b.layers; i++) {
            const u8* __restrict key = keys[i];
            for (i32 x = 0; x < width; x++) {
                u8 k = key[x];
                k2s[x] = std::max(k2s[x], std::min(k, k1s[x]));
                k1s[x] = std::max(k, k1s[x]);
            }
        }

        u32* row = b.frame->pixels.data() + size_t(line) * size_t(width);
        if constexpr (Plain)
            finish_row_plain(b, lb, line_colour, row);
        else
            finish_row(b, lb, line_colour, row);
    }
}

OSTREL_WIDE void compose_rows(const Band& b, int from, int to) {
    compose_rows_as<false>(b, from, to);
}
void compose_rows_plain(const Band& b, int from, int to) {
    compose_rows_as<true>(b, from, to);
}

// The process-wide pool. At exit it is closed before it is destroyed: a band
// being drawn on another thread finishes first, and later bands run on the
// calling thread, so no worker, mutex or condition variable goes away under a
// band.
std::atomic<int> g_pool_users{0};
std::atomic<bool> g_pool_open{true};
thread_local bool t_posting = false;

struct Pool {
    // Eight at most: a 224-line band in 32 chunks keeps them all busy.
    ScanlineWorkers* workers = new ScanlineWorkers(8);
    ~Pool() {
        g_pool_open.store(false);
        // Exiting from inside our own band: the pool must outlive this thread's job.
        if (t_posting) return;
        while (g_pool_users.load() != 0)
            std::this_thread::yield();
        delete workers;
        workers = nullptr;
    }
};

// Created on first use (a function-local static, so creation is thread-safe).
ScanlineWorkers* pool_workers() {
    static Pool pool;
    return pool.workers;
}

// Runs the band on the pool; false when it has to run on the calling thread.
template <class F> bool run_on_pool(int rows, const F& f) {
    g_pool_users.fetch_add(1);
    bool ran = false;
    if (g_pool_open.load()) {
        ScanlineWorkers* workers = pool_workers();
        if (workers && workers->worker_threads() > 0) {
            t_posting = true;
            workers->render(rows, f);
            t_posting = false;
            ran = true;
        }
    }
    g_pool_users.fetch_sub(1);
    return ran;
}

void compose_band(Frame& frame, i32 width, bool interlace, const u8* colours, int first, int last,
                  bool plain) {
    auto band = std::make_unique<Band>();
    build_band(*band, frame, width, interlace, colours);
    const Band& b = *band;
    if (plain) return compose_rows_plain(b, first, last);
    int rows = last - first;
    if (rows > 31 && run_on_pool(rows, [&](int a, int e) { compose_rows(b, first + a, first + e); })) return;
    compose_rows(b, first, last);
}

void compose_lines(Frame& frame, int first, int last, bool plain) {
    u32 tvmd = reg(0x00);
    u32 hreso = tvmd & 7;
    i32 width = kWidths[hreso & 4 ? hreso & 1 : hreso];
    bool interlace = ((tvmd >> 6) & 3) == 3;
    i32 height = vdp2_lines() << (interlace ? 1 : 0);
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(size_t(width) * size_t(height));
    first = std::max(first, 0) << (interlace ? 1 : 0);
    last = std::min(last << (interlace ? 1 : 0), height);
    if (first >= last) return;
    if (!(tvmd & 0x8000)) {
        std::fill(frame.pixels.begin() + ptrdiff_t(first) * width,
                  frame.pixels.begin() + ptrdiff_t(last) * width, 0u);
        return;
    }
    check_notes();
    // Rows that share one colour RAM image are one band; both rows of an
    // interlaced pair belong to the same field line.
    const int shift = interlace ? 1 : 0;
    for (int start = first; start < last;) {
        const u8* colours = line_colours(start >> shift);
        int end = start + 1;
        while (end < last && line_colours(end >> shift) == colours)
            end++;
        compose_band(frame, width, interlace, colours, start, end, plain);
        start = end;
    }
}

} // namespace

void compose_lines_plain(Frame& frame, int first, int last) {
    compose_lines(frame, first, last, true);
}

} // namespace vdp2

void vdp2_compose_lines(Frame& frame, int first, int last) {
    vdp2::compose_lines(frame, first, last, false);
}
