// One dump and one load of the whole machine, as the kept frames take them up
// to once per VBlank: together they should stay within about 1 ms. BM_load is
// the load of a file, which first keeps a copy of the machine to put back.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/copy_ratio.h"
#include "runtime/core/config.h"
#include "runtime/core/memory.h"
#include "runtime/core/onchip.h"
#include "runtime/core/sh2.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/sound.h"
#include "runtime/tools/state_dump.h"
#include "runtime/video/video.h"

namespace {

void start_machine() {
    static bool started;
    if (started) return;
    started = true;
    g_cfg.headless = true;
    g_cfg.settings = "-";
    g_cfg.save = "-";
    sh2_registry_init();
    g_cpu = &g_master;
    video_init();
    sound_init();
    cd_init();
    onchip_reset(0);
    if (g_sh2_nmodules > 0) sh2_activate(g_sh2_modules[0]);
    // Memories that are not all zero, as in play.
    for (u32 i = 0; i < kWorkRamSize; i++)
        g_wram_h[i] = u8(i * 7 + (i >> 9));
    std::memcpy(g_wram_l, g_wram_h, kWorkRamSize);
    std::memcpy(g_vdp2_vram, g_wram_h, sizeof g_vdp2_vram);
}

void BM_dump(benchmark::State& state) {
    start_machine();
    std::vector<u8> out;
    dump(out);
    bench::CopyRatio ratio(out.size()); // the dump made
    for (auto _ : state) {
        dump(out);
        benchmark::DoNotOptimize(out.data());
    }
    ratio.report(state);
    state.SetBytesProcessed(i64(state.iterations()) * i64(out.size()));
}
BENCHMARK(BM_dump)->Unit(benchmark::kMicrosecond);

void BM_load(benchmark::State& state) {
    start_machine();
    std::vector<u8> in;
    dump(in);
    bench::CopyRatio ratio(in.size());
    for (auto _ : state)
        load(in);
    ratio.report(state);
    state.SetBytesProcessed(i64(state.iterations()) * i64(in.size()));
}
BENCHMARK(BM_load)->Unit(benchmark::kMicrosecond);

// A kept frame's load: its dump came from this run, so no copy of the machine is taken first.
void BM_load_kept_frame(benchmark::State& state) {
    start_machine();
    std::vector<u8> in;
    dump(in);
    bench::CopyRatio ratio(in.size());
    for (auto _ : state)
        load_own(in);
    ratio.report(state);
    state.SetBytesProcessed(i64(state.iterations()) * i64(in.size()));
}
BENCHMARK(BM_load_kept_frame)->Unit(benchmark::kMicrosecond);

// What one kept frame and one go-back cost together.
void BM_dump_and_load(benchmark::State& state) {
    start_machine();
    std::vector<u8> buffer;
    dump(buffer);
    bench::CopyRatio ratio(2 * buffer.size()); // written once and read back once
    for (auto _ : state) {
        dump(buffer);
        load_own(buffer);
    }
    ratio.report(state);
}
BENCHMARK(BM_dump_and_load)->Unit(benchmark::kMicrosecond);

} // namespace
