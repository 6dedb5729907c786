// Test helpers: VDP2 registers, colour RAM, characters, pattern names, bitmaps
// and a rotation table written the way the console stores them (big-endian),
// and a VDP1 framebuffer filled dot by dot.
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/video/frame.h"
#include "runtime/video/roster.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/vdp2.h"
#include "runtime/video/video.h"

namespace vdp2_test {

// RGB555 from 5-bit channels, with the MSB.
constexpr u16 c15(u32 r, u32 g, u32 b, bool msb = false) {
    return u16((msb ? 0x8000 : 0) | b << 10 | g << 5 | r);
}
// The compositor's 0x00RRGGBB of a 5-bit colour.
constexpr u32 px(u32 r, u32 g, u32 b) {
    return r << 19 | g << 11 | b << 3;
}

// Register offsets used by the tests.
enum : u32 {
    TVMD = 0x00,
    RAMCTL = 0x0E,
    BGON = 0x20,
    MZCTL = 0x22,
    CHCTLA = 0x28,
    CHCTLB = 0x2A,
    BMPNA = 0x2C,
    BMPNB = 0x2E,
    PNCN0 = 0x30,
    PLSZ = 0x3A,
    MPOFN = 0x3C,
    MPOFR = 0x3E,
    MPABN0 = 0x40,
    MPCDN0 = 0x42,
    SCXIN0 = 0x70,
    SCXDN0 = 0x72,
    SCYIN0 = 0x74,
    ZMXIN0 = 0x78,
    ZMXDN0 = 0x7A,
    ZMYIN0 = 0x7C,
    ZMYDN0 = 0x7E,
    SCXN2 = 0x90,
    SCRCTL = 0x9A,
    LSTA0 = 0xA0,
    LCTA = 0xA8,
    BKTA = 0xAC,
    RPMD = 0xB0,
    RPRCTL = 0xB2,
    KTCTL = 0xB4,
    RPTA = 0xBC,
    WPSX0 = 0xC0,
    WPSY0 = 0xC2,
    WPEX0 = 0xC4,
    WPEY0 = 0xC6,
    WPSX1 = 0xC8,
    WPSY1 = 0xCA,
    WPEX1 = 0xCC,
    WPEY1 = 0xCE,
    WCTLA = 0xD0,
    WCTLB = 0xD2,
    WCTLC = 0xD4,
    WCTLD = 0xD6,
    LWTA0 = 0xD8,
    SPCTL = 0xE0,
    SDCTL = 0xE2,
    CRAOFA = 0xE4,
    CRAOFB = 0xE6,
    LNCLEN = 0xE8,
    SFPRMD = 0xEA,
    CCCTL = 0xEC,
    SFCCMD = 0xEE,
    PRISA = 0xF0,
    PRINA = 0xF8,
    PRINB = 0xFA,
    PRIR = 0xFC,
    CCRSA = 0x100,
    CCRNA = 0x108,
    CCRNB = 0x10A,
    CCRR = 0x10C,
    CCRLB = 0x10E,
    CLOFEN = 0x110,
    CLOFSL = 0x112,
    COAR = 0x114,
    COBR = 0x11A,
};

inline void reg(u32 offset, u32 v) {
    g_vdp2_regs[offset] = u8(v >> 8);
    g_vdp2_regs[offset + 1] = u8(v);
}
inline u32 reg_get(u32 offset) {
    return u32(g_vdp2_regs[offset]) << 8 | g_vdp2_regs[offset + 1];
}
inline void reg_set_bits(u32 offset, u32 bits) {
    reg(offset, reg_get(offset) | bits);
}
inline void reg32(u32 offset, u32 v) {
    reg(offset, v >> 16);
    reg(offset + 2, v & 0xFFFF);
}
inline void vram8(u32 a, u32 v) {
    g_vdp2_vram[a & 0x7FFFF] = u8(v);
}
inline void vram16(u32 a, u32 v) {
    vram8(a, v >> 8);
    vram8(a + 1, v);
}
inline void vram32(u32 a, u32 v) {
    vram16(a, v >> 16);
    vram16(a + 2, v & 0xFFFF);
}
// Colour RAM entry i in modes 0 and 1.
inline void cram16(u32 i, u16 c) {
    g_vdp2_cram[(i * 2) & 0xFFF] = u8(c >> 8);
    g_vdp2_cram[(i * 2 + 1) & 0xFFF] = u8(c);
}
// Colour RAM entry i in mode 2 (8-bit channels).
inline void cram32(u32 i, u32 r, u32 g, u32 b, bool msb = false) {
    u8* e = g_vdp2_cram + (i & 0x3FF) * 4;
    e[0] = msb ? 0x80 : 0;
    e[1] = u8(b);
    e[2] = u8(g);
    e[3] = u8(r);
}

// An 8 x 8 cell of 16 colours: codes[y][x].
inline void cell4(u32 address, const u8 (&codes)[8][8]) {
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x += 2)
            vram8(address + u32(y) * 4 + u32(x) / 2, u32(codes[y][x]) << 4 | codes[y][x + 1]);
}
// An 8 x 8 cell of 16 colours made by f(x, y).
template <class F> void cell4_by(u32 address, F f) {
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x += 2)
            vram8(address + u32(y) * 4 + u32(x) / 2, (f(x, y) & 15) << 4 | (f(x + 1, y) & 15));
}
// An 8 x 8 cell of 256 colours made by f(x, y).
template <class F> void cell8_by(u32 address, F f) {
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            vram8(address + u32(y) * 8 + u32(x), f(x, y));
}

// Puts NBG k's four planes (A-D) at one plane address, with the map offset.
inline void planes_at(int k, u32 address, u32 page_size) {
    u32 n = address / page_size;
    u32 m = n & 0x3F;
    reg(MPABN0 + 4 * u32(k), m << 8 | m);
    reg(MPCDN0 + 4 * u32(k), m << 8 | m);
    u32 mpofn = reg_get(MPOFN) & ~(7u << (4 * k));
    reg(MPOFN, mpofn | ((n >> 6) & 7) << (4 * k));
}
// A one-word pattern name (small characters, plane of one 64 x 64-cell page).
inline void name1(u32 plane, int column, int row, u16 name) {
    vram16(plane + u32(row * 64 + column) * 2, name);
}
// A two-word pattern name; large characters have 32 x 32 names in a page.
inline void name2(u32 plane, int column, int row, u16 w0, u16 w1, bool large = false) {
    u32 at = plane + u32(row * (large ? 32 : 64) + column) * 4;
    vram16(at, w0);
    vram16(at + 2, w1);
}

// Rotation parameter table fields in 1.0 = 1024 (kx, ky in 1.0 = 65536).
struct Rotation {
    i32 xst = 0, yst = 0, zst = 0;
    i32 dxst = 0, dyst = 1024;
    i32 dx = 1024, dy = 0;
    i32 a = 1024, b = 0, c = 0, d = 0, e = 1024, f = 0;
    i16 px = 0, py = 0, pz = 0, cx = 0, cy = 0, cz = 0;
    i32 mx = 0, my = 0;
    i32 kx = 65536, ky = 65536;
};
inline void rotation_table(u32 address, const Rotation& r) {
    auto fixed = [&](u32 at, i32 v) { vram32(address + at, u32(v) << 6); };
    fixed(0x00, r.xst);
    fixed(0x04, r.yst);
    fixed(0x08, r.zst);
    fixed(0x0C, r.dxst);
    fixed(0x10, r.dyst);
    fixed(0x14, r.dx);
    fixed(0x18, r.dy);
    fixed(0x1C, r.a);
    fixed(0x20, r.b);
    fixed(0x24, r.c);
    fixed(0x28, r.d);
    fixed(0x2C, r.e);
    fixed(0x30, r.f);
    vram16(address + 0x34, u16(r.px));
    vram16(address + 0x36, u16(r.py));
    vram16(address + 0x38, u16(r.pz));
    vram16(address + 0x3C, u16(r.cx));
    vram16(address + 0x3E, u16(r.cy));
    vram16(address + 0x40, u16(r.cz));
    fixed(0x44, r.mx);
    fixed(0x48, r.my);
    vram32(address + 0x4C, u32(r.kx) & 0xFFFFFF);
    vram32(address + 0x50, u32(r.ky) & 0xFFFFFF);
    u32 word = address / 2;
    reg(RPTA, (word >> 16) & 7);
    reg(RPTA + 2, word & 0xFFFF);
}

// The shown VDP1 framebuffer's dot (both buffers, whichever is shown).
inline void sprite(int x, int y, u16 v) {
    g_fb[0][y * 512 + x] = v;
    g_fb[1][y * 512 + x] = v;
}

// Clears every memory; the display is on at 320 x 224 with every layer off.
inline void reset() {
    std::memset(g_vdp2_vram, 0, sizeof g_vdp2_vram);
    std::memset(g_vdp2_cram, 0, sizeof g_vdp2_cram);
    std::memset(g_vdp2_regs, 0, sizeof g_vdp2_regs);
    vdp1_init();
    roster::english = false;
    roster::enabled = false;
    roster::arcade = false;
    roster::available = false;
    roster::legacy = false;
    roster::fourth[0] = roster::fourth[1] = false;
    reg(TVMD, 0x8000);
}

inline Frame compose() {
    Frame f;
    vdp2_compose_lines(f, 0, vdp2_lines());
    return f;
}
inline u32 at(const Frame& f, int x, int y) {
    return f.pixels[size_t(y) * size_t(f.width) + size_t(x)];
}

// A small deterministic generator for test data.
struct Lcg {
    u32 s;
    u32 next() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
};

// A scene with every layer on: NBG0 16 colours with line scroll, NBG1 256
// colours in 2 x 2 characters with two-word names, NBG2 16 colours in a
// window, NBG3 256 colours, RBG0 a rotated 256-colour bitmap, sprites of type
// 0 with shadows, colour calculation, colour offset and a back screen table.
inline void full_scene(u32 hreso, bool interlace, u32 seed = 1) {
    reset();
    Lcg rng{seed};
    reg(TVMD, 0x8000 | (interlace ? 0xD0 : 0x00) | hreso);
    reg(RAMCTL, 0x1000); // 2048 colours of RGB555
    for (u32 i = 0; i < 2048; i++)
        cram16(i, u16(rng.next() & 0x7FFF));

    // Characters: 16-colour cells 0x1000-0x103F at 0x20000, 256-colour cells at 0x28000.
    for (u32 c = 0; c < 64; c++) {
        u32 kind = c % 4;
        cell4_by(0x20000 + c * 32, [&](int x, int y) -> u32 {
            switch (kind) {
            case 0:
                return u32((x + y + c) & 15);
            case 1:
                return (x ^ y) & 1 ? u32(c & 15) : 0;
            case 2:
                return u32(x == y || x == 7 - y ? 1 + (c & 7) : 0);
            default:
                return u32((x * y + c) & 15);
            }
        });
    }
    for (u32 c = 0; c < 64; c++)
        cell8_by(0x28000 + c * 64, [&](int x, int y) -> u32 { return u32((x * 3 + y * 5 + c * 7) & 0xFF); });

    reg(BGON, 0x001F);
    reg(CHCTLA, 0x1100 | 0x0000); // NBG0 16 colours small; NBG1 256 colours large
    reg(CHCTLB, 0x1200 | 0x0020); // NBG2 16 colours; NBG3 256 colours; RBG0 256-colour bitmap
    reg(PNCN0, 0x8000 | 4);       // NBG0 one word, characters from 0x1000
    reg(PNCN0 + 4, 0x8000 | 4);   // NBG2
    reg(PNCN0 + 6, 0x8000 | 5);   // NBG3 256 colours: characters 0x1400 + 2n
    planes_at(0, 0x40000, 0x2000);
    planes_at(1, 0x4C000, 0x1000);
    planes_at(2, 0x44000, 0x2000);
    planes_at(3, 0x48000, 0x2000);
    for (int row = 0; row < 64; row++)
        for (int col = 0; col < 64; col++) {
            u32 r = rng.next();
            name1(0x40000, col, row, u16((r & 0xF000) | (r & 0x0C00) | (r % 64)));
            name1(0x44000, col, row, u16((r & 0x3000) | ((col + row) % 64)));
            name1(0x48000, col, row, u16(((r >> 4) & 0x7000) | (r % 32) * 2));
        }
    for (int row = 0; row < 32; row++)
        for (int col = 0; col < 32; col++) {
            u32 r = rng.next();
            name2(0x4C000, col, row, u16((r & 0xC000) | (r & 7) << 4), u16(0x1400 + (r % 8) * 8), true);
        }
    reg(SCXIN0, 13);
    reg(SCYIN0, 7);
    reg(SCXIN0 + 16, 100);
    reg(SCYIN0 + 16, 50);
    reg(ZMXIN0 + 16, 0);
    reg(ZMXDN0 + 16, 0xC000); // NBG1 zoom 0.75
    reg(ZMYIN0 + 16, 1);
    reg(ZMXIN0, 1);
    reg(ZMYIN0, 1);
    reg(SCXN2, 40);
    reg(SCXN2 + 4, 3);

    // NBG0 horizontal line scroll, one entry per line.
    reg(SCRCTL, 0x0002);
    reg32(LSTA0, 0x50000 / 2);
    for (u32 l = 0; l < 512; l++)
        vram32(0x50000 + l * 4, ((l * 3) % 64) << 16);

    // RBG0: 512 x 256 bitmap at 0, a slight rotation.
    for (u32 y = 0; y < 256; y++)
        for (u32 x = 0; x < 512; x++)
            vram8(y * 512 + x, ((x / 16) ^ (y / 16)) & 1 ? 0 : (x + y) & 0xFF);
    reg(MPOFR, 0);
    Rotation rot;
    rot.a = 990;
    rot.b = 120;
    rot.d = -120;
    rot.e = 990;
    rot.mx = 40 << 10;
    rotation_table(0x52000, rot);
    reg(PLSZ, 0x0000);

    // Back screen per line, line colour table.
    reg32(BKTA, 0x80000000u | (0x51000 / 2));
    for (u32 l = 0; l < 256; l++)
        vram16(0x51000 + l * 2, c15(l / 8, 0, 31 - l / 8));
    reg32(LCTA, 0x51800 / 2);
    vram16(0x51800, 0x123);

    reg(PRINA, 0x0403); // NBG0 3, NBG1 4
    reg(PRINB, 0x0205); // NBG2 5, NBG3 2
    reg(PRIR, 0x0003);  // RBG0 3 (ties with NBG0)
    reg(SPCTL, 0x0000);
    reg(PRISA, 0x0506);
    reg(PRISA + 2, 0x0304);
    reg(CRAOFB, 0x0010);
    reg(CCCTL, 0x0043); // NBG0, NBG1 and the sprite
    reg(CCRNA, 0x0A14);
    reg(CCRSA, 0x0810);
    reg(SDCTL, 0x002F);
    reg(CLOFEN, 0x0041);
    reg(CLOFSL, 0x0040);
    reg(COAR, 0x0020);
    reg(COAR + 2, 0x01F0);
    reg(COAR + 4, 0x0010);
    reg(COBR, 0x01E0);
    reg(COBR + 2, 0x0000);
    reg(COBR + 4, 0x0030);
    // Window 0 shows NBG2 inside a rectangle; window 1 cuts colour calculation.
    reg(WPSX0, 80);
    reg(WPEX0, 400);
    reg(WPSY0, 20);
    reg(WPEY0, interlace ? 400 : 180);
    reg(WPSX1, 0);
    reg(WPEX1, 100);
    reg(WPSY1, 0);
    reg(WPEY1, 0x3FF);
    reg(WCTLB, 0x0003); // NBG2: cut outside window 0
    reg(WCTLD, 0x0800); // colour calculation cut inside window 1
    // Sprites: rectangles of type 0 dots and a shadow strip.
    for (int i = 0; i < 40; i++) {
        int x0 = int(rng.next() % 480), y0 = int(rng.next() % 240), w0 = 8 + int(rng.next() % 40),
            h0 = 8 + int(rng.next() % 40);
        u16 v = u16((rng.next() & 0xC000) | (1 + rng.next() % 0x7FC));
        for (int y = y0; y < std::min(y0 + h0, 256); y++)
            for (int x = x0; x < std::min(x0 + w0, 512); x++)
                sprite(x, y, v);
    }
    for (int y = 100; y < 140; y++)
        for (int x = 0; x < 512; x++)
            sprite(x, y, 0x47FE);
}

} // namespace vdp2_test
