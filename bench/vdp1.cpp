// VDP1 drawing speed: one command list of 500 textured 16 x 16 sprites and 50
// Gouraud-shaded, half-transparent polygons, drawn from start to draw end on
// one core. Reported as lists per second (the target is 5,000).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>

#include "bench/copy_ratio.h"
#include "bench/scenes.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/video.h"

namespace {

void BM_vdp1_list(benchmark::State& state) {
    g_cpu = &g_master;
    g_master.poll_budget = -1;
    video_set_options(VideoOptions{});
    vdp1_init();
    bench::vdp1_scene();
    bench::CopyRatio ratio(sizeof g_fb[0]); // the frame buffer drawn
    for (auto _ : state) {
        vdp1_reg_write(0x04, 1, 2);
        vdp1_tick(~u64(0) >> 1);
        benchmark::DoNotOptimize(g_fb[0][100 * 512 + 100]);
    }
    ratio.report(state);
    state.counters["lists_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_vdp1_list)->Unit(benchmark::kMicrosecond);

}  // namespace
