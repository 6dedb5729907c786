// VDP1 drawing speed: one command list of 500 textured 16 x 16 sprites and 50
// Gouraud-shaded, half-transparent polygons, drawn from start to draw end on
// one core. Reported as lists per second (the target is 2,000).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>

#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/video.h"

namespace {

void put16(u32 at, u16 v) {
    g_vdp1_vram[at] = u8(v >> 8);
    g_vdp1_vram[at + 1] = u8(v);
}

void entry(u32 at, const u16 (&w)[15]) {
    for (int i = 0; i < 15; i++) put16(at + 2 * u32(i), w[i]);
}

// The list: sprites in 4-bit lookup-table and 8-bit modes over the whole
// 320 x 224 screen, then polygons of about 40 x 40 dots at random angles.
void build_list() {
    std::mt19937 rng(12345);
    constexpr u32 kTex4 = 0x40000, kTex8 = 0x48000, kLut = 0x50000, kGrad = 0x50100;
    // Texels 1-14 (4-bit) and 1-250 (8-bit): no transparent dots, no end codes.
    for (u32 i = 0; i < 16 * 16 / 2; i++) g_vdp1_vram[kTex4 + i] = u8((1 + rng() % 14) << 4 | (1 + rng() % 14));
    for (u32 i = 0; i < 16 * 16; i++) g_vdp1_vram[kTex8 + i] = u8(1 + rng() % 250);
    for (u32 i = 0; i < 16; i++) put16(kLut + 2 * i, u16(0x8000 | rng()));
    for (u32 i = 0; i < 50 * 4; i++) put16(kGrad + 2 * i, u16(rng() & 0x7FFF));
    u32 at = 0;
    for (int i = 0; i < 500; i++, at += 32) {
        bool lut = i % 2 == 0;
        u16 x = u16(rng() % 304), y = u16(rng() % 208);
        u16 pmod = lut ? u16(1 << 3) : u16(4 << 3);
        u16 colr = lut ? u16(kLut / 8) : u16(0x4000);
        u16 srca = u16((lut ? kTex4 : kTex8) / 8);
        entry(at, {0, 0, pmod, colr, srca, u16(2 << 8 | 16), x, y, 0, 0, 0, 0, 0, 0, 0});
    }
    for (int i = 0; i < 50; i++, at += 32) {
        double cx = 30 + rng() % 260, cy = 30 + rng() % 164, angle = (rng() % 628) / 100.0;
        u16 c[8];
        for (int k = 0; k < 4; k++) {
            double a = angle + k * 1.5707963;
            c[2 * k] = u16(i16(std::lround(cx + 20 * std::cos(a))));
            c[2 * k + 1] = u16(i16(std::lround(cy + 20 * std::sin(a))));
        }
        entry(at, {4, 0, 7, u16(0x8000 | 16 | 16 << 5 | 16 << 10), 0, 0, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                   c[7], u16((kGrad + 8 * u32(i)) / 8)});
    }
    put16(at, 0x8000);
}

void BM_vdp1_list(benchmark::State& state) {
    g_cpu = &g_master;
    g_master.poll_budget = -1;
    video_set_options(VideoOptions{});
    vdp1_init();
    build_list();
    for (auto _ : state) {
        vdp1_reg_write(0x04, 1, 2);
        vdp1_tick(~u64(0) >> 1);
        benchmark::DoNotOptimize(g_fb[0][100 * 512 + 100]);
    }
    state.counters["lists_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_vdp1_list)->Unit(benchmark::kMicrosecond);

}  // namespace
