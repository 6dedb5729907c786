// The 68000 interpreter's speed: emulated 68000 cycles per host second on a
// loop of ordinary instructions (moves, adds, logic, shifts, compares,
// branches, DBF, memory reads and writes) in a 512 KiB sound RAM, run in the
// runtime's 256-cycle slices. The sound CPU runs at 11.2896 MHz; the
// "x_realtime" counter is the speed in multiples of that.
#include "runtime/devices/m68k/m68k.h"
#include "bench/copy_ratio.h"
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kSoundRam = 0x80000;
uint8_t g_ram[kSoundRam];
uint32_t g_device; // what the program would see outside sound RAM

// The loop, as assembled by m68k-linux-gnu-as -m68000 (at 0x400):
//   start:  lea     0x10000, a0          | a 64 KiB table of data
//           lea     0x20000, a1          | an output buffer
//   outer:  movea.l a0, a2
//           movea.l a1, a3
//           move.w  #63, d6
//   inner:  move.w  (a2)+, d0
//           add.w   d0, d1
//           move.l  (a2)+, d2
//           eor.l   d2, d3
//           move.l  d3, (a3)+
//           addq.w  #1, d4
//           cmpi.w  #100, d4
//           bne.s   1f
//           moveq   #0, d4
//   1:      move.w  d1, 6(a3)
//           lsl.l   #2, d2
//           andi.w  #0x7FF, d0
//           move.b  0(a0,d0.w), d5
//           tst.b   d5
//           beq.s   2f
//           addq.l  #1, d5
//   2:      dbf     d6, inner
//           bra.s   outer
const uint16_t kLoop[] = {
    0x41f9, 0x0001, 0x0000, 0x43f9, 0x0002, 0x0000, 0x2448, 0x2649, 0x3c3c, 0x003f, 0x301a,
    0xd240, 0x241a, 0xb583, 0x26c3, 0x5244, 0x0c44, 0x0064, 0x6602, 0x7800, 0x3741, 0x0006,
    0xe58a, 0x0240, 0x07ff, 0x1a30, 0x0000, 0x4a05, 0x6702, 0x5285, 0x51ce, 0xffd6, 0x60ca,
};

void load_program() {
    std::memset(g_ram, 0, sizeof g_ram);
    auto put32 = [](uint32_t a, uint32_t v) {
        g_ram[a] = (uint8_t)(v >> 24);
        g_ram[a + 1] = (uint8_t)(v >> 16);
        g_ram[a + 2] = (uint8_t)(v >> 8);
        g_ram[a + 3] = (uint8_t)v;
    };
    put32(0, 0x7F000); // reset vectors: SSP
    put32(4, 0x400);   // PC
    for (size_t i = 0; i < sizeof kLoop / sizeof kLoop[0]; i++) {
        g_ram[0x400 + 2 * i] = (uint8_t)(kLoop[i] >> 8);
        g_ram[0x400 + 2 * i + 1] = (uint8_t)kLoop[i];
    }
    uint32_t x = 0x12345678; // pseudo-random table data, so the branches vary
    for (uint32_t a = 0x10000; a < 0x20000; a++) {
        x = x * 1103515245 + 12345;
        g_ram[a] = (uint8_t)(x >> 16);
    }
}

void run(benchmark::State& state, bool fast) {
    load_program();
    m68k_init();
    m68k_set_cpu_type(M68K_CPU_TYPE_68000);
    m68k_set_fast_memory(fast ? g_ram : nullptr, fast ? kSoundRam : 0);
    // As a reset would (without reading the vectors through the callbacks).
    m68k_set_reg(M68K_REG_SR, 0x2700);
    m68k_set_reg(M68K_REG_SP, 0x7F000);
    m68k_set_reg(M68K_REG_PC, 0x400);
    int64_t cycles = 0;
    int debt = 0;
    bench::CopyRatio ratio(44 * 2 * sizeof(int16_t)); // the 44 stereo frames the slices stand for
    for (auto _ : state) {
        // One emulated millisecond-ish: 44 frames of 256 cycles, with the overrun paid back.
        for (int frame = 0; frame < 44; frame++) {
            int d = debt;
            debt = d + 256;
            if (d >= -255) {
                int used = m68k_execute(d + 256);
                debt -= used;
                cycles += used;
            }
        }
    }
    ratio.report(state);
    benchmark::DoNotOptimize(g_ram[0x20000]);
    state.counters["emulated_cycles_per_second"] =
        benchmark::Counter((double)cycles, benchmark::Counter::kIsRate);
    state.counters["x_realtime"] =
        benchmark::Counter((double)cycles / 11289600.0, benchmark::Counter::kIsRate);
    m68k_set_fast_memory(nullptr, 0);
}

void BM_M68kMixedLoopFastRam(benchmark::State& state) {
    run(state, true);
}
void BM_M68kMixedLoopCallbacks(benchmark::State& state) {
    run(state, false);
}

} // namespace

BENCHMARK(BM_M68kMixedLoopFastRam);
BENCHMARK(BM_M68kMixedLoopCallbacks);

// This program's bus, as the sound CPU's Part gives it to the 68000: sound
// RAM twice in the first MiB, then (here) one plain register. This program
// links the core alone, so these are the callbacks it runs with.
namespace {
uint32_t bus_rd8(uint32_t a) {
    if (a < 0x100000) return g_ram[a & (kSoundRam - 1)];
    return g_device & 0xFF;
}
uint32_t bus_rd16(uint32_t a) {
    return bus_rd8(a) << 8 | bus_rd8(a + 1);
}
uint32_t bus_rd32(uint32_t a) {
    return bus_rd16(a) << 16 | bus_rd16(a + 2);
}
void bus_wr8(uint32_t a, uint32_t v) {
    if (a < 0x100000)
        g_ram[a & (kSoundRam - 1)] = (uint8_t)v;
    else
        g_device = v;
}
} // namespace

unsigned int m68k_read_memory_8(unsigned int a) {
    return bus_rd8(a);
}
unsigned int m68k_read_memory_16(unsigned int a) {
    return bus_rd16(a);
}
unsigned int m68k_read_memory_32(unsigned int a) {
    return bus_rd32(a);
}
void m68k_write_memory_8(unsigned int a, unsigned int v) {
    bus_wr8(a, v);
}
void m68k_write_memory_16(unsigned int a, unsigned int v) {
    bus_wr8(a, v >> 8);
    bus_wr8(a + 1, v);
}
void m68k_write_memory_32(unsigned int a, unsigned int v) {
    bus_wr8(a, v >> 24);
    bus_wr8(a + 1, v >> 16);
    bus_wr8(a + 2, v >> 8);
    bus_wr8(a + 3, v);
}
unsigned int m68k_read_disassembler_8(unsigned int a) {
    return bus_rd8(a);
}
unsigned int m68k_read_disassembler_16(unsigned int a) {
    return bus_rd16(a);
}
unsigned int m68k_read_disassembler_32(unsigned int a) {
    return bus_rd32(a);
}
