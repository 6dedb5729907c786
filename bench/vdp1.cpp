// VDP1 drawing speed: one command list of 500 textured 16 x 16 sprites and 50
// Gouraud-shaded, half-transparent polygons, drawn from start to draw end on
// one core. Reported as lists per second (the target is 5,000), with the
// picture of the first list hashed in the label: a change to the rasteriser
// that should leave every dot as it was must leave the label as it was.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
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
    // FNV-1a over both framebuffers' cells after the first list.
    vdp1_reg_write(0x04, 1, 2);
    vdp1_tick(~u64(0) >> 1);
    u64 hash = 1469598103934665603ull;
    for (const auto& fb : g_fb)
        for (const u16 cell : fb) hash = (hash ^ cell) * 1099511628211ull;
    char picture[32];
    std::snprintf(picture, sizeof picture, "picture %016llx", static_cast<unsigned long long>(hash));
    state.SetLabel(picture);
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
