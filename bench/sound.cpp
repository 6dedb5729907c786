// The sound section's speed: one emulated second (44,100 frames) with all 32
// slots keyed on (looping 16-bit samples, both LFOs on), a 128-step effect
// DSP program and the 68000 spinning in a loop. The target is 20 times real
// time on one core; the "x_realtime" counter is emulated seconds per second.
#include <benchmark/benchmark.h>

#include <cstring>

#include "runtime/core/config.h"
#include "runtime/core/time.h"
#include "runtime/devices/scsp.h"
#include "runtime/devices/sound.h"

namespace {

void put16(u32 a, u16 v) {
    g_sound_ram[a] = u8(v >> 8);
    g_sound_ram[a + 1] = u8(v);
}

void set_up() {
    g_cfg = SaturnConfig{};
    g_now = 0;
    std::memset(g_sound_ram, 0, sizeof g_sound_ram);
    sound_init();

    // The 68000: reset vectors and "loop: addq.l #1,d0 / bra.s loop" at 0x400.
    put16(0, 0x0007);
    put16(2, 0xF000);
    put16(4, 0);
    put16(6, 0x400);
    put16(0x400, 0x5280);
    put16(0x402, 0x60FC);

    // A 4096-sample wave at 0x10000 for the slots to loop over.
    u32 x = 0x2468ACE1;
    for (u32 i = 0; i < 4096; i++) {
        x = x * 1103515245 + 12345;
        put16(0x10000 + 2 * i, u16(x >> 16));
    }

    scsp_write(0x400, 15, 2);
    scsp_write(0x402, 0x0020, 2);  // RBP 0x20: the delay ring at 0x40000, clear of the program
    // The DSP: a reverb-like program of 16 blocks of 8 steps, each block
    // taking a slot mix, running a delay tap out of the ring and back into
    // it, and writing one effect output.
    for (u32 i = 0; i < 64; i++) scsp_write(0x700 + 2 * i, (i * 0x0731) & 0xFFF8, 2);
    for (u32 i = 0; i < 32; i++) scsp_write(0x780 + 2 * i, i * 97, 2);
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
            for (u32 w = 0; w < 4; w++) scsp_write(0x800 + 8 * (8 * j + k) + 2 * w, steps[k][w], 2);
    }

    for (u32 k = 0; k < 32; k++) {
        u32 base = 32 * k;
        scsp_write(base + 0x02, 0x0000, 2);             // SA 0x10000
        scsp_write(base + 0x04, 16 * k, 2);             // LSA
        scsp_write(base + 0x06, 4000, 2);               // LEA
        scsp_write(base + 0x08, 0x1F | 4 << 6, 2);      // AR 31, D1R 4
        scsp_write(base + 0x0A, 0x0000 | 0x0A, 2);      // DL 0, RR 10
        scsp_write(base + 0x0C, 0x10 + k, 2);           // TL
        scsp_write(base + 0x0E, k & 1 ? 0x6000 | 5 << 6 | 9 : 0, 2);  // some slots modulate
        scsp_write(base + 0x10, (k % 5) << 11 | (k * 29) % 1024, 2);  // OCT, FNS
        scsp_write(base + 0x12, (k & 31) << 10 | (k & 3) << 8 | 3 << 5 | (k & 3) << 3 | 2, 2);  // LFOs
        scsp_write(base + 0x14, (k & 15) << 3 | 5, 2);  // ISEL, IMXL
        scsp_write(base + 0x16, 6 << 13 | (k & 31) << 8 | 5 << 5 | (k * 3 & 31), 2);  // DISDL, DIPAN, EFSDL, EFPAN
        scsp_write(base + 0x00, 0x1800 | 1 << 5 | 1, 2);  // key on, forward loop, SA high 1
    }
    sound_power(true);
}

void BM_SoundSecond(benchmark::State& state) {
    set_up();
    for (auto _ : state) {
        g_now += 1000000000;
        sound_tick();
    }
    state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["active_slots"] = double(__builtin_popcount(scsp_active_slots()));
}
BENCHMARK(BM_SoundSecond)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
