// The frame's work-RAM path beside a plain big-endian array, and routine lookup
// in a module of 2,000 routines.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/copy_ratio.h"
#include "runtime/core/frame.h"

namespace {

constexpr u32 kWords = 4096;  // 16 KiB: stays in cache, so the two paths differ only in their code

void plain_step(SH2Context&) {}

inline u32 plain_ld32(const u8* p, u32 off) {
    u32 v;
    std::memcpy(&v, p + off, 4);
    return __builtin_bswap32(v);
}
inline void plain_st32(u8* p, u32 off, u32 v) {
    v = __builtin_bswap32(v);
    std::memcpy(p + off, &v, 4);
}

// Each address depends on the word loaded before, as in recompiled code, so
// neither loop can be vectorised and both measure one access after another.
void BM_plain_array_load_store(benchmark::State& state) {
    static u8 mem[kWords * 4];
    u32 off = 0;
    bench::CopyRatio ratio(kWords * 4); // the array the loop walks
    for (auto _ : state) {
        for (u32 i = 0; i < kWords; i++) {
            u32 v = plain_ld32(mem, off);
            plain_st32(mem, off, v + i);
            off = (off + 4 + 4 * (v & 7)) & (kWords * 4 - 1);
        }
        benchmark::DoNotOptimize(off);
    }
    ratio.report(state);
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_plain_array_load_store);

void BM_frame_work_ram_load_store(benchmark::State& state) {
    sh2_set_watch(0, 0);
    u32 base = 0x06010000;
    benchmark::DoNotOptimize(base);
    u32 off = 0;
    bench::CopyRatio ratio(kWords * 4);
    for (auto _ : state) {
        for (u32 i = 0; i < kWords; i++) {
            u32 a = base + off;
            u32 v = ld32(a);
            st32(a, v + i);
            off = (off + 4 + 4 * (v & 7)) & (kWords * 4 - 1);
        }
        benchmark::DoNotOptimize(off);
    }
    ratio.report(state);
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_frame_work_ram_load_store);

SH2Module lookup_module{"BENCH", 0x06004000, 0x80000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};

// Outside the runs, which scripts/instructions counts: the registry built
// in the first run alone would be taken off the figure of every iteration.
void set_up_lookup(const benchmark::State&) {
    static ModuleRegistration reg{lookup_module, 9999, ModuleFamily::Test};
    static std::vector<std::unique_ptr<Routine>> routines;
    if (routines.empty()) {
        std::vector<Routine*> list;
        for (u32 i = 0; i < 2000; i++) {
            routines.push_back(std::make_unique<Routine>(lookup_module, 0x06004000 + i * 0x100, plain_step, 10));
            list.push_back(routines.back().get());
        }
        sh2_build_registry({&reg}, list);
    }
    sh2_deactivate_all();
    sh2_set_active_slot(0, &lookup_module);
}

void BM_sh2_lookup_2000_routines(benchmark::State& state) {
    u32 i = 0;
    bench::CopyRatio ratio(sizeof(SH2Fn)); // the routine looked up
    for (auto _ : state) {
        SH2Fn fn = sh2_lookup(0x06004000 + ((i * 769) % 2000) * 0x100);
        benchmark::DoNotOptimize(fn);
        i++;
    }
    ratio.report(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_sh2_lookup_2000_routines)->Setup(set_up_lookup);

}  // namespace
