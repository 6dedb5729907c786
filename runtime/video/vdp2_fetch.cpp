// Dot fetch of the VDP2 layers: scroll screens (cells and bitmaps), the
// rotation screen's bitmap dot, the sprite layer with its data types, line
// scroll and windows.
// The dot loops want the loop unswitching and vectorisation of -O3.
#ifndef __clang__
#pragma GCC optimize("O3")
#endif
#include "runtime/video/vdp2_fetch.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>

#include "runtime/core/memory.h"
#include "runtime/core/wide.h"
#include "runtime/video/roster.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/vdp2_english.h"
#include "runtime/video/vdp2_regs.h"

#if defined(__GNUC__) && defined(__x86_64__)
#define VDP2_AVX2 1
#include <immintrin.h>
#endif

namespace vdp2 {

#ifdef VDP2_AVX2
bool use_avx2 = __builtin_cpu_supports("avx2");
#else
bool use_avx2 = false;
#endif

namespace {

constexpr u32 kCellBytes[5] = {32, 64, 128, 128, 256};

struct SpriteType {
    u8 pri_shift, pri_mask, ratio_shift, ratio_mask;
    u16 colour_mask;
};
// A mask of 0 means the type has no such field.
constexpr SpriteType kTypes[16] = {
    {14, 3, 11, 7, 0x7FF}, {13, 7, 11, 3, 0x7FF}, {14, 1, 11, 7, 0x7FF}, {13, 3, 11, 3, 0x7FF},
    {13, 3, 10, 7, 0x3FF}, {12, 7, 11, 1, 0x7FF}, {12, 7, 10, 3, 0x3FF}, {12, 7, 9, 7, 0x1FF},
    {7, 1, 0, 0, 0x7F},    {7, 1, 6, 1, 0x3F},    {6, 3, 0, 0, 0x3F},    {0, 0, 6, 3, 0x3F},
    {7, 1, 0, 0, 0xFF},    {7, 1, 6, 1, 0xFF},    {6, 3, 0, 0, 0xFF},    {0, 0, 6, 3, 0xFF},
};

// A pattern name, decoded.
struct Name {
    u32 character;
    u32 palette;
    bool hflip, vflip;
    u8 special_priority, special_cc;
};

// The VRAM byte address of the pattern name of map dot (px, py).
inline u32 name_address(const Nbg& g, u32 px, u32 py) {
    u32 map_w = u32(g.plane_w) * 512, map_h = u32(g.plane_h) * 512;
    u32 mx = px & (map_w * 2 - 1), my = py & (map_h * 2 - 1);
    u32 plane = (my >= map_h ? 2 : 0) + (mx >= map_w ? 1 : 0);
    u32 page = ((my & (map_h - 1)) >> 9) * u32(g.plane_w) + ((mx & (map_w - 1)) >> 9);
    u32 z = g.large ? 4 : 3;
    u32 column = (px & 0x1FF) >> z, row = (py & 0x1FF) >> z;
    return g.planes[plane] + page * u32(g.page_size) + ((row * (512 >> z) + column) << (g.one_word ? 1 : 2));
}

// The pattern names of one map line: the name address of a dot is its page's
// base on the line plus its column. Pages follow each other every 512 dots
// across the planes, so the line has at most four bases. OneWord and Large are
// the layer's name size and character size.
template <bool OneWord, bool Large> struct LineNames {
    static constexpr u32 z = Large ? 4 : 3, name_shift = OneWord ? 1 : 2;
    u32 base[4];
    u32 page_mask;
    LineNames(const Nbg& g, u32 py) {
        page_mask = u32(g.plane_w) * 2 - 1;
        const u32 map_h = u32(g.plane_h) * 512, my = py & (map_h * 2 - 1);
        const u32 plane_row = my >= map_h ? 2 : 0;
        const u32 page_row = ((my & (map_h - 1)) >> 9) * u32(g.plane_w);
        const u32 row = (py & 0x1FF) >> z;
        for (u32 h = 0; h <= page_mask; h++) {
            const u32 plane = plane_row + (h >= u32(g.plane_w) ? 1 : 0);
            const u32 page = page_row + (h & (u32(g.plane_w) - 1));
            base[h] = g.planes[plane] + page * u32(g.page_size) + ((row * (512 >> z)) << name_shift);
        }
    }
    u32 at(u32 px) const { return base[(px >> 9) & page_mask] + (((px & 0x1FF) >> z) << name_shift); }
};

inline Name read_name(const Nbg& g, u32 at) {
    Name nm{};
    if (g.one_word) {
        u32 n = vram16(at), p = g.supplement;
        nm.special_priority = u8((p >> 9) & 1);
        nm.special_cc = u8((p >> 8) & 1);
        nm.palette = g.colours != 0 ? ((n >> 12) & 7) << 4 : ((p >> 5) & 7) << 4 | n >> 12;
        if (g.supplement_mode) {
            nm.character = g.large ? ((p >> 4) & 1) << 14 | (n & 0xFFF) << 2 | (p & 3)
                                   : ((p >> 2) & 7) << 12 | (n & 0xFFF);
        } else {
            nm.vflip = n & 0x800;
            nm.hflip = n & 0x400;
            nm.character =
                g.large ? ((p >> 2) & 7) << 12 | (n & 0x3FF) << 2 | (p & 3) : (p & 0x1F) << 10 | (n & 0x3FF);
        }
    } else {
        u32 w0 = vram16(at), w1 = vram16(at + 2);
        nm.vflip = w0 & 0x8000;
        nm.hflip = w0 & 0x4000;
        nm.special_priority = u8((w0 >> 13) & 1);
        nm.special_cc = u8((w0 >> 12) & 1);
        nm.palette = w0 & 0x7F;
        nm.character = w1 & 0x7FFF;
    }
    return nm;
}

// Where the dots of map dot (px, py)'s cell row are: the 8 x 8 cell's VRAM
// byte address, the row in it and 7 when the row is read right to left.
struct CellRow {
    u32 cell, row, flip;
};
inline CellRow cell_row(const Nbg& g, const Name& nm, u32 px, u32 py) {
    u32 size = g.large ? 16 : 8;
    u32 cx = px & (size - 1), cy = py & (size - 1);
    CellRow r{};
    if (nm.hflip) {
        cx = size - 1 - cx;
        r.flip = 7;
    }
    if (nm.vflip) cy = size - 1 - cy;
    r.cell = nm.character * 32;
    if (g.large) r.cell += kCellBytes[std::min(g.colours, 4)] * ((cy >> 3) * 2 + (cx >> 3));
    r.row = cy & 7;
    return r;
}

void decode_tile_row(const Nbg& g, u32 px, u32 py) {
    const Name nm = read_name(g, name_address(g, px, py));
    const CellRow r = cell_row(g, nm, px, py);
    g.cell_special_priority = nm.special_priority;
    g.cell_special_cc = nm.special_cc;
    g.palette = nm.palette;
    g.flip = i32(r.flip);
    g.cell_address = r.cell;
    g.row = i32(r.row);
    g.row_empty = !g.transparent_shown && g.colours == 0 && vram32(r.cell + r.row * 4) == 0;
}

} // namespace

void build_palette(Palette& p, const u8* colours) {
    static std::atomic<u64> builds{0};
    p.generation = ++builds;
    p.mode = cram_mode();
    p.mask = cram_mask(p.mode);
    for (u32 i = 0; i <= p.mask; i++) {
        p.entry[i] = cram_entry(colours, p.mode, i);
        p.packed[i] = 1u << 31 | (p.entry[i] & 0xFFFFFF) | (p.entry[i] >> 31) << 24;
    }
}

u32 rotation_table() {
    return ((reg(0xBC) & 3) << 16 | (reg(0xBE) & 0xFFBE)) << 1;
}

void build_nbg(Nbg& g, int k, const Palette* cram) {
    g = Nbg{};
    g.cram = cram;
    u32 bgon = reg(0x20);
    g.enabled = (bgon >> k) & 1;
    g.transparent_shown = (bgon >> (8 + k)) & 1;
    if (!g.enabled) {
        build_colour_dots(g); // the record still fetches as a plain one does
        return;
    }
    if (k < 2) {
        u32 u = reg(0x28) >> (8 * k);
        g.bitmap = u & 2;
        g.bitmap_w = u & 8 ? 1024 : 512;
        g.bitmap_h = u & 4 ? 512 : 256;
        g.large = u & 1;
        g.colours = i32((u >> 4) & (k == 0 ? 7 : 3));
    } else {
        u32 u = reg(0x2A) >> (4 * (k - 2));
        g.large = u & 1;
        g.colours = i32((u >> 1) & 1);
    }
    u32 pncn = reg(0x30 + 2 * u32(k));
    g.one_word = pncn & 0x8000;
    g.supplement_mode = pncn & 0x4000;
    g.supplement = u16(pncn & 0x3FF);

    u32 v = (reg(0x3A) >> (2 * k)) & 3;
    g.plane_w = v != 0 ? 2 : 1;
    g.plane_h = v == 3 ? 2 : 1;
    g.page_size = (g.one_word ? 1 : 2) << (g.large ? 11 : 13);
    u32 map_offset = (reg(0x3C) >> (4 * k)) & 7;
    for (u32 i = 0; i < 4; i++) {
        u32 r = reg(0x40 + 4 * u32(k) + (i >> 1) * 2);
        u32 n = ((i & 1) ? (r >> 8) & 0x3F : r & 0x3F) | map_offset << 6;
        if (v == 1 || v == 2) n &= ~1u;
        if (v == 3) n &= ~3u;
        g.planes[i] = n * u32(g.page_size);
    }
    if (k < 2 && g.bitmap) {
        u32 b = reg(0x2C) >> (8 * k);
        g.bitmap_base = map_offset * 0x20000;
        g.bitmap_palette = u16((b & 7) << 4);
        g.bitmap_special_priority = u8((b >> 5) & 1);
        g.bitmap_special_cc = u8((b >> 4) & 1);
    }
    g.cram_offset = ((reg(0xE4) >> (4 * k)) & 7) << 8;
    if (k < 2) {
        u32 r = 0x70 + 16 * u32(k);
        g.x_scroll = (reg(r) & 0x7FF) << 8 | reg(r + 2) >> 8;
        g.y_scroll = (reg(r + 4) & 0x7FF) << 8 | reg(r + 6) >> 8;
        g.x_step = i32((reg(r + 8) & 7) << 8 | reg(r + 10) >> 8);
        g.y_step = i32((reg(r + 12) & 7) << 8 | reg(r + 14) >> 8);
    } else {
        u32 r = 0x90 + 4 * u32(k - 2);
        g.x_scroll = (reg(r) & 0x7FF) << 8;
        g.y_scroll = (reg(r + 2) & 0x7FF) << 8;
    }
    u32 shift = (k & 1) ? 8 : 0;
    g.priority = u8((reg(k < 2 ? 0xF8 : 0xFA) >> shift) & 7);
    g.ratio = u8((reg(k < 2 ? 0x108 : 0x10A) >> shift) & 0x1F);
    g.cc_on = u8((reg(0xEC) >> k) & 1);
    g.offset_on = u8((reg(0x110) >> k) & 1);
    g.offset_b = u8((reg(0x112) >> k) & 1);
    build_colour_dots(g);
}

void build_colour_dots(Nbg& g) {
    g.colour_dots = nullptr;
    if (!g.cram || g.colours > 2) return;
    // A transparent code is 0 within its bank: 16, 256 or 2048 entries long.
    const u32 zero_mask = g.colours == 0 ? 15 : g.colours == 1 ? 0xFF : 0x7FF;
    // Bands come at every display write, mostly over the same colours: the
    // tables of the last few palettes and layer settings are kept.
    struct Kept {
        u64 generation = 0;
        u32 offset = 0, zero_mask = 0;
        bool shown = false;
        std::shared_ptr<const u32[]> dots;
    };
    // Never destroyed: a band may still be set up on another thread while the
    // process exits.
    struct Cache {
        std::mutex mutex;
        Kept kept[8];
        u32 next = 0;
    };
    static Cache* const cache = new Cache;
    std::lock_guard<std::mutex> lock(cache->mutex);
    Kept(&kept)[8] = cache->kept;
    u32& next = cache->next;
    for (const Kept& k : kept)
        if (k.dots && k.generation == g.cram->generation && k.offset == g.cram_offset &&
            k.zero_mask == zero_mask && k.shown == g.transparent_shown) {
            g.colour_dots = k.dots;
            return;
        }
    std::shared_ptr<u32[]> dots = std::make_shared_for_overwrite<u32[]>(2048);
    for (u32 i = 0; i < 2048; i++) {
        const u32 v = g.cram->packed[(g.cram_offset + i) & g.cram->mask];
        dots[i] = (i & zero_mask) == 0 && !g.transparent_shown ? 0 : v;
    }
    kept[next] = {g.cram->generation, g.cram_offset, zero_mask, g.transparent_shown, dots};
    next = (next + 1) % 8;
    g.colour_dots = std::move(dots);
}

void build_sprite(Sprite& sp, const Palette* cram, u32 table) {
    sp = Sprite{};
    sp.cram = cram;
    u32 spctl = reg(0xE0);
    sp.type = spctl & 15;
    const SpriteType& t = kTypes[sp.type];
    sp.pri_shift = t.pri_shift;
    sp.pri_mask = t.pri_mask;
    sp.ratio_shift = t.ratio_shift;
    sp.ratio_mask = t.ratio_mask;
    sp.colour_mask = t.colour_mask;
    sp.rgb_mode = spctl & 0x20;
    sp.window_bit = spctl & 0x10;
    sp.shadow_zero = reg(0xE2) & 0x100;
    for (u32 p = 0; p < 8; p++) {
        u32 shift = (p & 1) ? 8 : 0;
        sp.priorities[p] = u8((reg(0xF0 + (p >> 1) * 2) >> shift) & 7);
        sp.ratios[p] = u8((reg(0x100 + (p >> 1) * 2) >> shift) & 0x1F);
    }
    sp.cram_offset = ((reg(0xE6) >> 4) & 7) << 8;
    sp.cc_condition = (spctl >> 12) & 3;
    sp.cc_number = (spctl >> 8) & 7;
    sp.cc_on = reg(0xEC) & 0x40;
    sp.offset_on = reg(0x110) & 0x40;
    sp.offset_b = reg(0x112) & 0x40;
    bool ship = roster::fourth[0] || roster::fourth[1];
    sp.roster_codes = roster::available && ship;
    sp.roster_78 = ship || roster::legacy;
    sp.rotated = vdp1_reg_read(0, 2) & 2;
    if (sp.rotated) {
        u32 rprctl = reg(0xB2);
        sp.sx = i32((vram32(table) >> 6) & 0x1FFFFF);
        sp.sy = i32((vram32(table + 4) >> 6) & 0x1FFFFF);
        sp.dsx = rprctl & 1 ? 0 : sext((vram32(table + 0x0C) >> 6) & 0x1FFF, 13);
        sp.dsy = rprctl & 2 ? 0 : sext((vram32(table + 0x10) >> 6) & 0x1FFF, 13);
        sp.dx = sext((vram32(table + 0x14) >> 7) & 0xFFF, 12);
        sp.dy = sext((vram32(table + 0x18) >> 7) & 0xFFF, 12);
    }
}

void set_line_scroll(Nbg& copy, const Nbg& band, int n, int line, u32 control) {
    if (!(control & 0x0E) || !band.enabled) return;
    u32 s = (control >> 4) & 3;
    u32 e = u32(std::popcount(control & 0x0E));
    u32 i = u32(line) >> s;
    u32 at = (reg32(0xA0 + 4 * u32(n)) & 0x7FFFE) * 2 + i * e * 4;
    if (control & 2) {
        copy.x_scroll = band.x_scroll + ((vram32(at) >> 8) & 0x7FFFF);
        at += 4;
    }
    if (control & 4) {
        u32 w0 = vram16(at), w1 = vram16(at + 2);
        u32 value = ((w0 >> 8) & 7) << 16 | (w0 & 0xFF) << 8 | w1 >> 8;
        copy.y_scroll = band.y_scroll + value - (i << s) * u32(band.y_step);
        at += 4;
    }
    if (control & 8) copy.x_step = i32((vram16(at) & 7) << 8 | vram16(at + 2) >> 8);
}

WindowLine window_line(int n, int line, bool interlace) {
    u32 r = 0xC0 + 8 * u32(n);
    u32 table = 0xD8 + 4 * u32(n);
    u32 start, end;
    if (reg(table) & 0x8000) {
        u32 at = ((reg32(table) & 0x7FFFE) * 2 + u32(line) * 4) & 0x7FFFC;
        start = vram16(at);
        end = vram16(at + 2);
    } else {
        start = reg(r);
        end = reg(r + 4);
    }
    start &= 0x3FF;
    end &= 0x3FF;
    if (!(reg(0x00) & 2)) {
        start >>= 1;
        end >>= 1;
    }
    u32 ymask = interlace ? 0x3FF : 0x1FF;
    i32 sy = i32(reg(r + 2) & ymask), ey = i32(reg(r + 6) & ymask);
    return {i32(start), i32(end), sy <= line && line <= ey};
}

[[gnu::always_inline]] inline bool dot_impl(const Nbg& g, u32 base, int x, int y, int width, u32 palette,
                                            Pix& out) {
    u32 i = u32(x + y * width);
    u32 code, bank;
    switch (g.colours) {
    case 0: {
        u32 b = vram8(base + i / 2);
        code = i & 1 ? b & 15 : b >> 4;
        bank = palette << 4;
        break;
    }
    case 1:
        code = vram8(base + i);
        bank = (palette << 4) & 0x700;
        break;
    case 2:
        code = vram16(base + 2 * i) & 0x7FF;
        bank = 0;
        break;
    case 3: {
        u32 w = vram16(base + 2 * i);
        if (!(w & 0x8000) && !g.transparent_shown) return false;
        out.colour = rgb(w);
        out.msb = u8(w >> 15);
        return true;
    }
    default: {
        u32 l = vram32(base + 4 * i);
        if (!(l & 0x80000000) && !g.transparent_shown) return false;
        out.colour = (l & 0xFF) << 16 | (l & 0xFF00) | ((l >> 16) & 0xFF);
        out.msb = u8(l >> 31);
        return true;
    }
    }
    if (code == 0 && !g.transparent_shown) return false;
    u32 e = g.cram->entry[(g.cram_offset + code + bank) & g.cram->mask];
    out.colour = e & 0xFFFFFF;
    out.msb = u8(e >> 31);
    return true;
}

[[gnu::always_inline]] inline bool nbg_impl(const Nbg& g, int x, int line, Pix& out) {
    if (g.overlay) [[unlikely]] {
        int r = overlay_dot(g, x, line, out);
        if (r >= 0) return r;
    }
    if (g.patches && line >= 8 && line <= 31) [[unlikely]] {
        int r = patch_dot(g, x, line, out);
        if (r >= 0) return r;
    }
    if (g.panel_layer >= 0) [[unlikely]] {
        i32 c = roster::panel(g.panel_layer, x, line, g.planes[0]);
        if (c >= 0) {
            out.colour = rgb(u32(c));
            out.msb = 1;
            return c != 0;
        }
    }
    u32 X = g.x_scroll + u32(x) * u32(g.x_step);
    u32 Y = g.y_scroll + u32(line) * u32(g.y_step);
    u32 px = X >> 8, py = Y >> 8;
    if (g.bitmap) {
        out.special_priority = g.bitmap_special_priority;
        out.special_cc = g.bitmap_special_cc;
        return dot_impl(g, g.bitmap_base, i32(px & u32(g.bitmap_w - 1)), i32(py & u32(g.bitmap_h - 1)),
                        g.bitmap_w, g.bitmap_palette, out);
    }
    i32 column = i32(X >> 11);
    if (column != g.cache_column || i32(py) != g.cache_line) {
        decode_tile_row(g, px, py);
        g.cache_column = column;
        g.cache_line = i32(py);
    }
    if (g.row_empty) return false;
    out.special_priority = g.cell_special_priority;
    out.special_cc = g.cell_special_cc;
    return dot_impl(g, g.cell_address, i32(px & 7) ^ g.flip, g.row, 8, g.palette, out);
}

bool dot(const Nbg& g, u32 base, int x, int y, int width, u32 palette, Pix& out) {
    return dot_impl(g, base, x, y, width, palette, out);
}

bool nbg_pixel(const Nbg& g, int x, int line, Pix& out) {
    return nbg_impl(g, x, line, out);
}

namespace {
// A layer dot packed for the line buffers.
inline u32 pack(const Pix& p) {
    return 1u << 31 | p.colour | u32(p.msb) << 24 | u32(p.special_priority) << 25 | u32(p.special_cc) << 26;
}
} // namespace

namespace {

// The palette code of dot i of a character row or bitmap (16, 256 or 2048 colours).
[[gnu::always_inline]] inline u32 palette_code(int colours, u32 base, u32 i) {
    switch (colours) {
    case 0: {
        u32 b = vram8(base + i / 2);
        return i & 1 ? b & 15 : b >> 4;
    }
    case 1:
        return vram8(base + i);
    default:
        return vram16(base + 2 * i) & 0x7FF;
    }
}
inline u32 bank_of(int colours, u32 palette) {
    return colours == 0 ? palette << 4 : colours == 1 ? (palette << 4) & 0x700 : 0;
}

// Colour RAM lookups of one layer, held in locals: the line buffers are u32 too,
// so through the record every store would force the fields to be read again.
struct Lookup {
    const u32* table;
    u32 mask;
    u32 offset;
    bool shown;
    explicit Lookup(const Nbg& g)
        : table(g.cram->packed), mask(g.cram->mask), offset(g.cram_offset), shown(g.transparent_shown) {}
    // The packed dot of a palette code whose code 0 is colour RAM index base; 0 for a transparent code.
    [[gnu::always_inline]] u32 dot(u32 code, u32 base, u32 special) const {
        u32 v = table[(base + code) & mask] | special;
        return code != 0 || shown ? v : 0;
    }
    [[gnu::always_inline]] u32 packed(u32 code, u32 bank, u32 special) const {
        return dot(code, offset + bank, special);
    }
};

// One cell row of a line, set up once for all its dots.
struct CellDots {
    u64 codes;   // 16 and 256 colours: the row's 8 codes, the first dot's in the high bits
    u32 address; // 2048 colours: the row's first dot
    u32 base;    // the colour RAM index of code 0
    u32 special; // special priority and colour calculation, as packed
    u32 flip;
    bool empty; // every dot of the row is transparent
};

// How a layer's pattern names are laid out: two words, or one word with the
// flip bits or with the supplement's wider character numbers (no flips).
enum class Names { two_words, one_word, supplement };

// The cell rows of one line of a layer: what read_name and cell_row work out
// from the registers and the line, worked out once for the line, so that a
// cell's set-up is its name word's fields alone. The name form and character
// size are the layer's own, fixed for the line.
template <int C, Names N, bool Large> struct LineCells {
    static constexpr bool one_word = N != Names::two_words;
    // One-word names: the character number is (n & char_mask) << char_shift |
    // char_const and the bank ((n >> 12) & bank_mask) << bank_shift |
    // bank_const; the special bits come from the supplement; hbit and vbit are
    // the flip bits (none in the supplement mode).
    static constexpr u32 char_mask = N == Names::supplement ? 0xFFF : 0x3FF, char_shift = Large ? 2 : 0;
    static constexpr u32 bank_mask = C == 0 ? 15 : C == 1 ? 7 : 0, bank_shift = C == 0 ? 4 : C == 1 ? 8 : 0;
    static constexpr u32 hbit = N == Names::one_word ? 0x400 : 0, vbit = N == Names::one_word ? 0x800 : 0;
    static constexpr u32 cell_bytes = Large ? kCellBytes[C] : 0;
    bool shown;
    u32 cram_offset;
    u32 char_const = 0, bank_const = 0, special = 0;
    u32 row, row_flipped;   // the line's row in its cell, without and with a vertical flip
    u32 half, half_flipped; // large cells: the bytes to the line's half

    LineCells(const Nbg& g, u32 py) : shown(g.transparent_shown), cram_offset(g.cram_offset) {
        const u32 p = g.supplement;
        if constexpr (one_word) {
            special = ((p >> 9) & 1) << 25 | ((p >> 8) & 1) << 26;
            if (C == 0) bank_const = ((p >> 5) & 7) << 8;
            if constexpr (N == Names::supplement)
                char_const = Large ? ((p >> 4) & 1) << 14 | (p & 3) : ((p >> 2) & 7) << 12;
            else
                char_const = Large ? ((p >> 2) & 7) << 12 | (p & 3) : (p & 0x1F) << 10;
        }
        const u32 size = Large ? 16 : 8, cy = py & (size - 1), flipped = size - 1 - cy;
        row = cy & 7;
        row_flipped = flipped & 7;
        half = cell_bytes * ((cy >> 3) * 2);
        half_flipped = cell_bytes * ((flipped >> 3) * 2);
    }

    // The cell row of the name at VRAM byte `at` and dot px of the map.
    [[gnu::always_inline]] CellDots at(u32 at, u32 px) const {
        u32 character, bank, bits;
        bool h, v;
        if constexpr (one_word) {
            const u32 n = vram16(at);
            character = (n & char_mask) << char_shift | char_const;
            bank = ((n >> 12) & bank_mask) << bank_shift | bank_const;
            bits = special;
            h = n & hbit;
            v = n & vbit;
        } else {
            const u32 w0 = vram16(at), w1 = vram16(at + 2);
            character = w1 & 0x7FFF;
            bank = bank_of(C, w0 & 0x7F);
            bits = ((w0 >> 13) & 1) << 25 | ((w0 >> 12) & 1) << 26;
            h = w0 & 0x4000;
            v = w0 & 0x8000;
        }
        u32 cell = character * 32;
        if constexpr (Large) {
            const u32 cx = h ? 15 - (px & 15) : px & 15;
            cell += (v ? half_flipped : half) + cell_bytes * (cx >> 3);
        }
        const u32 r = v ? row_flipped : row;
        CellDots d{};
        d.base = cram_offset + bank;
        d.special = bits;
        d.flip = h ? 7 : 0;
        if constexpr (C == 0) {
            d.codes = u64(vram32(cell + r * 4)) << 32;
        } else if constexpr (C == 1) {
            const u32 a = cell + r * 8;
            d.codes = u64(vram32(a)) << 32 | vram32(a + 4);
        } else {
            d.address = cell + r * 16;
        }
        d.empty = C <= 1 && d.codes == 0 && !shown;
        return d;
    }
};

// The code of column cx (flip applied) of a cell row.
template <int C> [[gnu::always_inline]] inline u32 cell_code(const CellDots& d, u32 cx) {
    if constexpr (C == 0) return u32(d.codes >> (60 - 4 * cx)) & 15;
    if constexpr (C == 1) return u32(d.codes >> (56 - 8 * cx)) & 0xFF;
    return vram16(d.address + 2 * cx) & 0x7FF;
}

constexpr int kLineMax = 704;

// Most names have neither special bit.
[[gnu::always_inline]] inline void add_special(const CellDots& d, u32* __restrict o, int n) {
    if (d.special)
        for (int j = 0; j < n; j++)
            o[j] |= d.special & (0u - (o[j] >> 31));
}

// A cell row's eight dots, or a zoomed run of its dots from column (at >> 8) & 7
// on, one dot at a time.
template <int C> struct PlainDots {
    [[gnu::always_inline]] static void row(const CellDots& d, const u32* pal, u32* __restrict o) {
        if (d.flip) {
            for (u32 j = 0; j < 8; j++)
                o[j] = pal[cell_code<C>(d, 7 - j)];
        } else {
            for (u32 j = 0; j < 8; j++)
                o[j] = pal[cell_code<C>(d, j)];
        }
        add_special(d, o, 8);
    }
    [[gnu::always_inline]] static void run(const CellDots& d, const u32* pal, u32 at, u32 step, int n,
                                           u32* __restrict o) {
        for (int j = 0; j < n; j++, at += step)
            o[j] = pal[cell_code<C>(d, ((at >> 8) & 7) ^ d.flip)];
        add_special(d, o, n);
    }
};

#ifdef VDP2_AVX2
// PlainDots of 16 and 256 colours eight dots at a time: the row's codes in one
// register by column, each dot's column picked by a permute and its colour
// gathered. Inline but not forced: these only inline into AVX2 code.
template <int C> struct WideDots {
    [[gnu::target("avx2")]] static inline __m256i codes(const CellDots& d) {
        if constexpr (C == 0) {
            const __m256i v = _mm256_set1_epi32(int(d.codes >> 32));
            return _mm256_and_si256(_mm256_srlv_epi32(v, _mm256_setr_epi32(28, 24, 20, 16, 12, 8, 4, 0)),
                                    _mm256_set1_epi32(15));
        } else {
            const __m256i v =
                _mm256_setr_m128i(_mm_set1_epi32(int(d.codes >> 32)), _mm_set1_epi32(int(d.codes)));
            return _mm256_and_si256(_mm256_srlv_epi32(v, _mm256_setr_epi32(24, 16, 8, 0, 24, 16, 8, 0)),
                                    _mm256_set1_epi32(0xFF));
        }
    }
    // The dots of columns c (flip applied here) from the row's codes.
    [[gnu::target("avx2")]] static inline __m256i dots(const CellDots& d, const u32* pal, __m256i codes,
                                                       __m256i c) {
        const __m256i code =
            _mm256_permutevar8x32_epi32(codes, _mm256_xor_si256(c, _mm256_set1_epi32(int(d.flip))));
        const __m256i v = _mm256_i32gather_epi32(reinterpret_cast<const int*>(pal), code, 4);
        return _mm256_or_si256(v,
                               _mm256_and_si256(_mm256_set1_epi32(int(d.special)), _mm256_srai_epi32(v, 31)));
    }
    [[gnu::target("avx2")]] static inline void row(const CellDots& d, const u32* pal, u32* __restrict o) {
        const __m256i v = dots(d, pal, codes(d), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), v);
    }
    [[gnu::target("avx2")]] static inline void run(const CellDots& d, const u32* pal, u32 at, u32 step, int n,
                                                   u32* __restrict o) {
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), seven = _mm256_set1_epi32(7);
        const __m256i all = codes(d), eight_steps = _mm256_set1_epi32(int(8 * step));
        __m256i a = _mm256_add_epi32(_mm256_set1_epi32(int(at)),
                                     _mm256_mullo_epi32(lanes, _mm256_set1_epi32(int(step))));
        for (int j = 0; j < n; j += 8, a = _mm256_add_epi32(a, eight_steps)) {
            const __m256i v = dots(d, pal, all, _mm256_and_si256(_mm256_srli_epi32(a, 8), seven));
            if (n - j >= 8)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + j), v);
            else
                _mm256_maskstore_epi32(reinterpret_cast<int*>(o + j),
                                       _mm256_cmpgt_epi32(_mm256_set1_epi32(n - j), lanes), v);
        }
    }
};
#endif

// A line of a scroll screen of cells at one dot a dot: whole cells into a
// buffer that starts at the first cell's left edge.
template <int C, Names N, bool Large, class Dots>
[[gnu::always_inline]] inline void unit_cells(const Nbg& g, u32 px0, u32 py, int width, u32* __restrict out) {
    const LineNames<N != Names::two_words, Large> names(g, py);
    const LineCells<C, N, Large> rows(g, py);
    const u32 first = px0 & 7;
    const int cells = int(first + u32(width) + 7) / 8;
    u32 buf[kLineMax + 16];
    u32 px = px0 - first;
    const u32 offset = g.cram_offset;
    const u32* colour_dots = g.colour_dots.get();
    constexpr u32 next_name = 1u << names.name_shift;
    u32 at = names.at(px);
    for (int c = 0; c < cells; c++, px += 8) {
        // Within a page a cell's name follows the one before (large cells: every other cell).
        if (c > 0) at = (px & 0x1FF) == 0 ? names.at(px) : at + (!Large || !(px & 8) ? next_name : 0);
        const CellDots d = rows.at(at, px);
        u32* __restrict o = buf + 8 * c;
        if (d.empty) {
            for (u32 j = 0; j < 8; j++)
                o[j] = 0;
            continue;
        }
        Dots::row(d, colour_dots + (d.base - offset), o);
    }
    std::copy_n(buf + first, width, out);
}

// A zoomed line of cells: the dots up to the next cell boundary share its set-up.
template <int C, Names N, bool Large, class Dots>
[[gnu::always_inline]] inline void zoomed_cells(const Nbg& g, u32 X, u32 step, u32 py, int width,
                                                u32* __restrict out) {
    const LineNames<N != Names::two_words, Large> names(g, py);
    const LineCells<C, N, Large> rows(g, py);
    const u32* colour_dots = g.colour_dots.get();
    for (int x = 0; x < width;) {
        const u32 px = X >> 8;
        int n = width - x;
        if (step != 0) n = int(std::min<u32>((0x800 - (X & 0x7FF) + step - 1) / step, u32(n)));
        const CellDots d = rows.at(names.at(px), px);
        if (d.empty)
            std::fill(out + x, out + x + n, 0u);
        else
            Dots::run(d, colour_dots + (d.base - g.cram_offset), X, step, n, out + x);
        x += n;
        X += u32(n) * step;
    }
}

template <int C, Names N, bool Large, class Dots>
[[gnu::always_inline]] inline void shaped_cell_line(const Nbg& g, u32 X, u32 step, u32 py, int width,
                                                    u32* out) {
    if (step == 0x100)
        unit_cells<C, N, Large, Dots>(g, X >> 8, py, width, out);
    else
        zoomed_cells<C, N, Large, Dots>(g, X, step, py, width, out);
}

// The line in the form of the layer's names and character size.
template <int C, class Dots>
[[gnu::always_inline]] inline void cell_line(const Nbg& g, u32 X, u32 step, u32 py, int width, u32* out) {
    const Names n = !g.one_word ? Names::two_words : g.supplement_mode ? Names::supplement : Names::one_word;
    if (n == Names::two_words) {
        if (g.large) return shaped_cell_line<C, Names::two_words, true, Dots>(g, X, step, py, width, out);
        return shaped_cell_line<C, Names::two_words, false, Dots>(g, X, step, py, width, out);
    }
    if (n == Names::one_word) {
        if (g.large) return shaped_cell_line<C, Names::one_word, true, Dots>(g, X, step, py, width, out);
        return shaped_cell_line<C, Names::one_word, false, Dots>(g, X, step, py, width, out);
    }
    if (g.large) return shaped_cell_line<C, Names::supplement, true, Dots>(g, X, step, py, width, out);
    shaped_cell_line<C, Names::supplement, false, Dots>(g, X, step, py, width, out);
}

#ifdef VDP2_AVX2
template <int C>
[[gnu::target("avx2")]] void wide_cell_line(const Nbg& g, u32 X, u32 step, u32 py, int width, u32* out) {
    cell_line<C, WideDots<C>>(g, X, step, py, width, out);
}
#endif

template <int C>
[[gnu::always_inline]] inline void any_cell_line(const Nbg& g, u32 X, u32 step, u32 py, int width, u32* out) {
#ifdef VDP2_AVX2
    if constexpr (C < 2)
        if (use_avx2) return wide_cell_line<C>(g, X, step, py, width, out);
#endif
    cell_line<C, PlainDots<C>>(g, X, step, py, width, out);
}

void nbg_line_any(const Nbg& g, int line, int width, const u8* cut, u32* out) {
    for (int x = 0; x < width; x++) {
        out[x] = 0;
        if (cut && cut[x]) continue;
        Pix p{};
        if (nbg_impl(g, x, line, p)) out[x] = pack(p);
    }
}

} // namespace

OSTREL_WIDE void nbg_line(const Nbg& g, int line, int width, const u8* cut, u32* __restrict out) {
    if (g.overlay || g.patches || g.panel_layer >= 0 || g.colours > 2)
        return nbg_line_any(g, line, width, cut, out);
    const int colours = g.colours;
    const Lookup look(g);
    const u32 step = u32(g.x_step);
    const u32 py = (g.y_scroll + u32(line) * u32(g.y_step)) >> 8;
    u32 X = g.x_scroll;
    if (g.bitmap) {
        const u32 w = u32(g.bitmap_w), row = (py & u32(g.bitmap_h - 1)) * w;
        const u32 bank = bank_of(colours, g.bitmap_palette);
        const u32 special = u32(g.bitmap_special_priority) << 25 | u32(g.bitmap_special_cc) << 26;
        for (int x = 0; x < width; x++, X += step) {
            out[x] = 0;
            if (cut && cut[x]) continue;
            u32 i = ((X >> 8) & (w - 1)) + row;
            out[x] = look.packed(palette_code(colours, g.bitmap_base, i), bank, special);
        }
        return;
    }
    if (width > kLineMax) return nbg_line_any(g, line, width, cut, out);
    if (colours == 0)
        any_cell_line<0>(g, X, step, py, width, out);
    else if (colours == 1)
        any_cell_line<1>(g, X, step, py, width, out);
    else
        any_cell_line<2>(g, X, step, py, width, out);
    // Cut dots are fetched too: a fetch changes nothing.
    if (cut)
        for (int x = 0; x < width; x++)
            out[x] = cut[x] ? 0 : out[x];
}

namespace {

// A rotation line of RGB dots, one dot at a time.
void rbg_line_rgb(const Nbg& g, u32 over, i64 x0, i64 dx, i64 y0, i64 dy, int width, u32* out) {
    const u32 w = u32(g.bitmap_w), h = u32(g.bitmap_h);
    for (int x = 0; x < width; x++) {
        out[x] = 0;
        u32 X = u32((x0 + x * dx) >> 26), Y = u32((y0 + x * dy) >> 26);
        if (over == 2 && !(X < w && Y < h)) continue;
        if (over == 3 && !(X <= 511 && Y <= 511)) continue;
        Pix p{};
        p.special_priority = g.bitmap_special_priority;
        p.special_cc = g.bitmap_special_cc;
        if (dot_impl(g, g.bitmap_base, i32(X & (w - 1)), i32(Y & (h - 1)), i32(w), g.bitmap_palette, p))
            out[x] = pack(p);
    }
}

#ifdef VDP2_AVX2
// The colour loop of rbg_palette_line for 16 and 256 colours, eight dots at a
// time: each dot's byte picked out of its aligned VRAM word (so that no load
// passes the end of VRAM), then its colour gathered. Returns the dots done.
template <int C, u32 Over>
[[gnu::target("avx2")]] int rbg_dots_avx2(const u32* index, int n, u32 base, const u32* pal, u32* out) {
    const __m256i vram_mask = _mm256_set1_epi32(0x7FFFF), word = _mm256_set1_epi32(0x7FFFC);
    const __m256i three = _mm256_set1_epi32(3), one = _mm256_set1_epi32(1), byte = _mm256_set1_epi32(0xFF);
    const __m256i outside = _mm256_set1_epi32(-1), at = _mm256_set1_epi32(int(base));
    const int* vram = reinterpret_cast<const int*>(g_vdp2_vram);
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        const __m256i i = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + j));
        const __m256i a =
            _mm256_and_si256(_mm256_add_epi32(at, C == 0 ? _mm256_srli_epi32(i, 1) : i), vram_mask);
        const __m256i w = _mm256_i32gather_epi32(vram, _mm256_and_si256(a, word), 1);
        __m256i code =
            _mm256_and_si256(_mm256_srlv_epi32(w, _mm256_slli_epi32(_mm256_and_si256(a, three), 3)), byte);
        // An even dot is the byte's high nibble.
        if constexpr (C == 0)
            code = _mm256_and_si256(
                _mm256_srlv_epi32(code,
                                  _mm256_slli_epi32(_mm256_xor_si256(_mm256_and_si256(i, one), one), 2)),
                _mm256_set1_epi32(15));
        __m256i dot = _mm256_i32gather_epi32(reinterpret_cast<const int*>(pal), code, 4);
        if constexpr (Over != 0) dot = _mm256_andnot_si256(_mm256_cmpeq_epi32(i, outside), dot);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j), dot);
    }
    return j;
}
#endif

// A rotation line of palette dots. The coordinates step by adding (the same
// sums as start + x * step, in wrapping arithmetic), and only their bits 26-57
// are used, so the shift may be a logical one: the steps want no 64-bit multiply
// or arithmetic shift, which AVX2 lacks.
template <int C, u32 Over>
[[gnu::always_inline]] inline void rbg_palette_line(const Nbg& g, u64 x0, u64 dx, u64 y0, u64 dy, int width,
                                                    u32* __restrict out) {
    const u32 w = u32(g.bitmap_w), h = u32(g.bitmap_h), wshift = u32(std::countr_zero(w));
    const u32* __restrict pal = g.colour_dots.get() + bank_of(C, g.bitmap_palette);
    const u32 base = g.bitmap_base;
    const u32 special = u32(g.bitmap_special_priority) << 25 | u32(g.bitmap_special_cc) << 26;
    // The dots' bitmap indices first, in a vectorised loop (outside the screen:
    // kOutside), then their colours, which want a lookup each.
    constexpr u32 kOutside = ~0u;
    constexpr int kRun = 256;
    u32 index[kRun];
    u64 xa = x0, ya = y0;
    for (int x = 0; x < width; x += kRun) {
        const int n = std::min(kRun, width - x);
        for (int j = 0; j < n; j++, xa += dx, ya += dy) {
            const u32 X = u32(xa >> 26), Y = u32(ya >> 26);
            const bool inside = Over == 2 ? (X < w) & (Y < h) : Over == 3 ? (X <= 511) & (Y <= 511) : true;
            const u32 i = (X & (w - 1)) + ((Y & (h - 1)) << wshift);
            index[j] = inside ? i : kOutside;
        }
        int j = 0;
#ifdef VDP2_AVX2
        if constexpr (C < 2)
            if (use_avx2) j = rbg_dots_avx2<C, Over>(index, n, base, pal, out + x);
#endif
        for (; j < n; j++) {
            const u32 i = index[j];
            const u32 dot = pal[palette_code(C, base, i)];
            out[x + j] = Over == 0 || i != kOutside ? dot : 0;
        }
        if (special)
            for (int j = 0; j < n; j++)
                out[x + j] |= special & (0u - (out[x + j] >> 31));
    }
}

template <int C>
[[gnu::always_inline]] inline void rbg_palette_over(const Nbg& g, u32 over, u64 x0, u64 dx, u64 y0, u64 dy,
                                                    int width, u32* out) {
    if (over == 2)
        rbg_palette_line<C, 2>(g, x0, dx, y0, dy, width, out);
    else if (over == 3)
        rbg_palette_line<C, 3>(g, x0, dx, y0, dy, width, out);
    else
        rbg_palette_line<C, 0>(g, x0, dx, y0, dy, width, out);
}

} // namespace

OSTREL_WIDE void rbg_line(const Nbg& g, u32 over, i64 x0, i64 dx, i64 y0, i64 dy, int width, const u8* cut,
                          u32* __restrict out) {
    const u64 ux0 = u64(x0), udx = u64(dx), uy0 = u64(y0), udy = u64(dy);
    if (g.colours == 0)
        rbg_palette_over<0>(g, over, ux0, udx, uy0, udy, width, out);
    else if (g.colours == 1)
        rbg_palette_over<1>(g, over, ux0, udx, uy0, udy, width, out);
    else if (g.colours == 2)
        rbg_palette_over<2>(g, over, ux0, udx, uy0, udy, width, out);
    else
        rbg_line_rgb(g, over, x0, dx, y0, dy, width, out);
    // Cut dots are fetched too: a fetch changes nothing.
    if (cut)
        for (int x = 0; x < width; x++)
            out[x] = cut[x] ? 0 : out[x];
}

u16 sprite_dot(const Sprite& sp, int x, int line, bool interlace) {
    if (!sp.rotated) return vdp1_dot(x, line, interlace);
    i32 sx = sext((u32(sp.sx) + u32(line) * u32(sp.dsx)) & 0x1FFFFF, 21);
    i32 sy = sext((u32(sp.sy) + u32(line) * u32(sp.dsy)) & 0x1FFFFF, 21);
    i32 X = ((sx >> 1) + x * sp.dx) >> 9;
    i32 Y = ((sy >> 1) + x * sp.dy) >> 9;
    return vdp1_dot(X, Y, false);
}

int sprite_pixel(const Sprite& sp, u16 code, Pix& out) {
    u32 f = code;
    bool roster_colour = false;
    u32 high = code >> 8;
    if (sp.roster_codes && (high == 0x7A || ((high == 0x79 || high == 0x7B) && (code & 0x0F)))) {
        roster_colour = true;
        f = high == 0x7A   ? 0x400 | (code & 0xFF)
            : high == 0x7B ? 0x100 | (code & 0x0F)
                           : 0x40 | (code & 0x0F);
    } else if (sp.roster_78 && code >= 0x78F0 && code <= 0x78F7) {
        roster_colour = true;
        f = 0x792F - code;
    }
    int kind = 1;
    if (!roster_colour) {
        if (f == 0) return 0;
        if (sp.rgb_mode && (f & 0x8000)) {
            out.colour = rgb(f);
            out.priority = sp.priorities[0];
            out.ratio = sp.ratios[0];
            out.msb = 1;
            goto condition;
        }
    }
    {
        u32 m = sp.type >= 8 ? f & 0xFF : f;
        u32 c = m & sp.colour_mask;
        bool msb_shadow = sp.type >= 2 && sp.type <= 7 && !sp.window_bit && (f & 0x8000);
        if (c == sp.colour_mask - 1) {
            kind = 2;
        } else if (msb_shadow && (m & 0x7FFF) == 0) {
            if (!sp.shadow_zero) return 0;
            kind = 2;
        } else if (c == 0) {
            return 0;
        }
        out.msb_shadow = msb_shadow;
        out.priority = sp.priorities[(m >> sp.pri_shift) & sp.pri_mask];
        out.ratio = sp.ratios[(m >> sp.ratio_shift) & sp.ratio_mask];
        u32 e = sp.cram->entry[(c + sp.cram_offset) & sp.cram->mask];
        out.colour = e & 0xFFFFFF;
        out.msb = u8(e >> 31);
        if (roster_colour) out.colour = rgb(roster::sprite_colour(code));
    }
condition : {
    u32 p = out.priority, n = sp.cc_number;
    bool cond = sp.cc_condition == 0   ? p <= n
                : sp.cc_condition == 1 ? p == n
                : sp.cc_condition == 2 ? p >= n
                                       : out.msb;
    out.cc = cond && sp.cc_on;
    out.offset = sp.offset_on;
    out.offset_b = sp.offset_b;
}
    return out.priority == 0 ? 0 : kind;
}

} // namespace vdp2
