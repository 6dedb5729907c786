// The CPU's accesses outside work RAM, as recompiled code makes them through
// the memory helpers: stores and loads into the video memories, chip register
// writes, and a store to high work RAM for scale. Each run makes 4096 accesses
// on the machine of the field benchmark, a few fields in (the video clock
// running, as it is whenever the game writes); the figure is instructions per
// access (scripts/instructions bus).
#include <benchmark/benchmark.h>

#include "bench/machine.h"
#include "runtime/core/memory.h"

namespace {

constexpr int kAccesses = 4096;

// Halfword stores at base + (i * stride) % span.
void stores(benchmark::State& state, u32 base, u32 span, u32 stride) {
    u32 v = 0x1234;
    for (auto _ : state)
        for (int i = 0; i < kAccesses; i++)
            st16(base + (u32(i) * stride) % span, v += 0x0101);
    state.SetItemsProcessed(state.iterations() * kAccesses);
}

void loads(benchmark::State& state, u32 base, u32 span) {
    u32 sum = 0;
    for (auto _ : state)
        for (int i = 0; i < kAccesses; i++)
            sum += ld16(base + (u32(i) * 2) % span);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kAccesses);
}

// Outside the runs, which scripts/instructions counts: each run sets the
// machine up anew, and the first one's set-up costs more than the later
// ones', which the figure would take off every iteration. So does the
// first run's first pass of accesses, which widens the access log's ranges
// from nothing; one pass of the benchmark's own here (span and stride as
// its loop takes them, a load where load is set) leaves every run's
// accesses as the last run's.
template <u32 Base, u32 Span, u32 Stride, bool Load> void set_up(const benchmark::State&) {
    bench::start_machine(true);
    for (int i = 0; i < 3; i++)
        bench::one_field();
    u32 sum = 0;
    for (int i = 0; i < kAccesses; i++) {
        const u32 a = Base + (u32(i) * Stride) % Span;
        if (Load)
            sum += ld16(a);
        else
            st16(a, 0);
    }
    benchmark::DoNotOptimize(sum);
}

// Sprite data and command tables (VDP1 VRAM past the benchmark's list), the
// sprite framebuffer, a tile map row and the colour table, from the
// cache-through addresses the game uses; the scroll registers (SCXIN0 to
// SCYDN1), VDP1's erase value and the SCU's timer 1 setting, which store
// without side effects.
// Each a function of its own that takes the state alone, where
// scripts/instructions cuts its profiles.
#define BUS_BENCHMARK(name, run, ...)                                                                        \
    void BM_##name(benchmark::State& state) {                                                                \
        run(state, __VA_ARGS__);                                                                             \
    }                                                                                                        \
    BENCHMARK(BM_##name)->Setup(set_up_##run<__VA_ARGS__>)
template <u32 Base, u32 Span, u32 Stride> constexpr auto set_up_stores = set_up<Base, Span, Stride, false>;
template <u32 Base, u32 Span> constexpr auto set_up_loads = set_up<Base, Span, 2, true>;
BUS_BENCHMARK(store_high_work_ram, stores, 0x060F0000, 0x8000, 2);
BUS_BENCHMARK(store_vdp1_vram, stores, 0x25C40000, 0x8000, 2);
BUS_BENCHMARK(store_vdp1_framebuffer, stores, 0x25C80000, 0x8000, 2);
BUS_BENCHMARK(store_vdp2_vram, stores, 0x25E70000, 0x8000, 2);
BUS_BENCHMARK(store_vdp2_cram, stores, 0x25F00000, 0x1000, 2);
BUS_BENCHMARK(load_vdp1_vram, loads, 0x25C00000, 0x8000);
BUS_BENCHMARK(load_vdp2_vram, loads, 0x25E00000, 0x8000);
BUS_BENCHMARK(load_vdp2_cram, loads, 0x25F00000, 0x1000);
BUS_BENCHMARK(store_vdp2_registers, stores, 0x25F80070, 0x20, 2);
BUS_BENCHMARK(store_vdp1_register, stores, 0x25D00006, 2, 2);
BUS_BENCHMARK(store_scu_register, stores, 0x25FE0096, 2, 2);

} // namespace
