// The scenes the device benchmarks draw and play, shared with the whole-field
// benchmark so that its figures add up from theirs.
#pragma once
#include <cmath>
#include <random>

#include "runtime/devices/scsp.h"
#include "runtime/devices/sound.h"
#include "runtime/video/vdp1.h"

namespace bench {

inline void sound_put16(u32 a, u16 v) {
    g_sound_ram[a] = u8(v >> 8);
    g_sound_ram[a + 1] = u8(v);
}

// After sound_init: all 32 slots keyed on (looping 16-bit samples, both LFOs
// on), a 128-step effect DSP program and the 68000 spinning in a loop.
inline void sound_scene() {
    // The 68000: reset vectors and "loop: addq.l #1,d0 / bra.s loop" at 0x400.
    sound_put16(0, 0x0007);
    sound_put16(2, 0xF000);
    sound_put16(4, 0);
    sound_put16(6, 0x400);
    sound_put16(0x400, 0x5280);
    sound_put16(0x402, 0x60FC);

    // A 4096-sample wave at 0x10000 for the slots to loop over.
    u32 x = 0x2468ACE1;
    for (u32 i = 0; i < 4096; i++) {
        x = x * 1103515245 + 12345;
        sound_put16(0x10000 + 2 * i, u16(x >> 16));
    }

    scsp_write(0x400, 15, 2);
    scsp_write(0x402, 0x0020, 2); // RBP 0x20: the delay ring at 0x40000, clear of the program
    // The DSP: a reverb-like program of 16 blocks of 8 steps, each block
    // taking a slot mix, running a delay tap out of the ring and back into
    // it, and writing one effect output.
    for (u32 i = 0; i < 64; i++)
        scsp_write(0x700 + 2 * i, (i * 0x0731) & 0xFFF8, 2);
    for (u32 i = 0; i < 32; i++)
        scsp_write(0x780 + 2 * i, i * 97, 2);
    auto w0 = [](u32 tra, u32 twt, u32 twa) { return tra << 8 | twt << 7 | twa; };
    auto w1 = [](u32 xsel, u32 ysel, u32 ira, u32 iwt, u32 iwa) {
        return xsel << 15 | ysel << 13 | ira << 6 | iwt << 5 | iwa;
    };
    constexpr u32 kMwt = 1 << 14, kMrd = 1 << 13, kEwt = 1 << 12, kNegb = 1 << 2, kZero = 1 << 1, kBsel = 1;
    for (u32 j = 0; j < 16; j++) {
        const u32 steps[8][4] = {
            {w0(0, 0, 0), w1(1, 1, 32 + j, 0, 0), kZero, j << 9},
            {w0(4 * j, 0, 0), w1(0, 1, 63, 0, 0), kMrd | kBsel, (16 + j) << 9 | j << 2},
            {w0(4 * j + 1, 1, 4 * j + 2), w1(0, 1, 63, 0, 0), kBsel, (32 + j) << 9},
            {w0(4 * j + 2, 0, 0), w1(0, 2, 63, 1, j), kBsel | 1 << 4, (48 + j) << 9},
            {w0(0, 0, 0), w1(1, 1, j, 0, 0), kBsel, j << 9},
            {w0(4 * j + 3, 1, 4 * j + 3), w1(0, 1, 63, 0, 0), kMwt | kBsel, (16 + j) << 9 | (16 + j) << 2},
            {w0(4 * j, 0, 0), w1(0, 3, 63, 0, 0), kEwt | j << 8 | kBsel | 1 << 6, (32 + j) << 9},
            {w0(4 * j + 1, 0, 0), w1(0, 1, 63, 0, 0), kNegb | 3 << 4, (48 + j) << 9 | 1},
        };
        for (u32 k = 0; k < 8; k++)
            for (u32 w = 0; w < 4; w++)
                scsp_write(0x800 + 8 * (8 * j + k) + 2 * w, steps[k][w], 2);
    }

    for (u32 k = 0; k < 32; k++) {
        u32 base = 32 * k;
        scsp_write(base + 0x02, 0x0000, 2);                          // SA 0x10000
        scsp_write(base + 0x04, 16 * k, 2);                          // LSA
        scsp_write(base + 0x06, 4000, 2);                            // LEA
        scsp_write(base + 0x08, 0x1F | 4 << 6, 2);                   // AR 31, D1R 4
        scsp_write(base + 0x0A, 0x0000 | 0x0A, 2);                   // DL 0, RR 10
        scsp_write(base + 0x0C, 0x10 + k, 2);                        // TL
        scsp_write(base + 0x0E, k & 1 ? 0x6000 | 5 << 6 | 9 : 0, 2); // some slots modulate
        scsp_write(base + 0x10, (k % 5) << 11 | (k * 29) % 1024, 2); // OCT, FNS
        scsp_write(base + 0x12, (k & 31) << 10 | (k & 3) << 8 | 3 << 5 | (k & 3) << 3 | 2, 2); // LFOs
        scsp_write(base + 0x14, (k & 15) << 3 | 5, 2);                                         // ISEL, IMXL
        scsp_write(base + 0x16, 6 << 13 | (k & 31) << 8 | 5 << 5 | (k * 3 & 31),
                   2);                                   // DISDL, DIPAN, EFSDL, EFPAN
        scsp_write(base + 0x00, 0x1800 | 1 << 5 | 1, 2); // key on, forward loop, SA high 1
    }
    sound_power(true);
}

inline void vdp1_put16(u32 at, u16 v) {
    g_vdp1_vram[at] = u8(v >> 8);
    g_vdp1_vram[at + 1] = u8(v);
}

inline void vdp1_entry(u32 at, const u16 (&w)[15]) {
    for (int i = 0; i < 15; i++)
        vdp1_put16(at + 2 * u32(i), w[i]);
}

// After vdp1_init, at the start of VDP1 RAM: 500 textured 16 x 16 sprites in
// 4-bit lookup-table and 8-bit modes over the whole 320 x 224 screen, then 50
// Gouraud-shaded, half-transparent polygons of about 40 x 40 dots at random
// angles.
inline void vdp1_scene() {
    std::mt19937 rng(12345);
    constexpr u32 kTex4 = 0x40000, kTex8 = 0x48000, kLut = 0x50000, kGrad = 0x50100;
    // Texels 1-14 (4-bit) and 1-250 (8-bit): no transparent dots, no end codes.
    for (u32 i = 0; i < 16 * 16 / 2; i++)
        g_vdp1_vram[kTex4 + i] = u8((1 + rng() % 14) << 4 | (1 + rng() % 14));
    for (u32 i = 0; i < 16 * 16; i++)
        g_vdp1_vram[kTex8 + i] = u8(1 + rng() % 250);
    for (u32 i = 0; i < 16; i++)
        vdp1_put16(kLut + 2 * i, u16(0x8000 | rng()));
    for (u32 i = 0; i < 50 * 4; i++)
        vdp1_put16(kGrad + 2 * i, u16(rng() & 0x7FFF));
    u32 at = 0;
    for (int i = 0; i < 500; i++, at += 32) {
        bool lut = i % 2 == 0;
        u16 x = u16(rng() % 304), y = u16(rng() % 208);
        u16 pmod = lut ? u16(1 << 3) : u16(4 << 3);
        u16 colr = lut ? u16(kLut / 8) : u16(0x4000);
        u16 srca = u16((lut ? kTex4 : kTex8) / 8);
        vdp1_entry(at, {0, 0, pmod, colr, srca, u16(2 << 8 | 16), x, y, 0, 0, 0, 0, 0, 0, 0});
    }
    for (int i = 0; i < 50; i++, at += 32) {
        double cx = 30 + rng() % 260, cy = 30 + rng() % 164, angle = (rng() % 628) / 100.0;
        u16 c[8];
        for (int k = 0; k < 4; k++) {
            double a = angle + k * 1.5707963;
            c[2 * k] = u16(i16(std::lround(cx + 20 * std::cos(a))));
            c[2 * k + 1] = u16(i16(std::lround(cy + 20 * std::sin(a))));
        }
        vdp1_entry(at, {4, 0, 7, u16(0x8000 | 16 | 16 << 5 | 16 << 10), 0, 0, c[0], c[1], c[2], c[3], c[4],
                        c[5], c[6], c[7], u16((kGrad + 8 * u32(i)) / 8)});
    }
    vdp1_put16(at, 0x8000);
}

} // namespace bench
