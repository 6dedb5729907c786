// VDP2 composition speed: a frame with every layer on (NBG0-NBG3, RBG0 and the
// sprite layer, with colour calculation, windows, line scroll, shadow and
// colour offset) at 320 x 224 and at 704 x 480 interlaced, on the worker pool.
// Targets: at most 0.5 ms and at most 2 ms a frame. BM_vdp2_320x224_sprites is
// the 320 x 224 frame with the whole-field benchmark's sprite layer: the VDP1
// benchmark's list drawn, a new code at nearly every dot. The CPU column is
// the time of every thread of the process, the pool's included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

#include "bench/copy_ratio.h"
#include "bench/scenes.h"
#include "runtime/core/sh2.h"
#include "runtime/video/vdp2.h"
#include "tests/video/vdp2/vdp2_builder.h"

namespace {

// Both frame buffers hold the VDP1 scene, whichever the display shows.
void draw_vdp1_scene() {
    g_cpu = &g_master;
    g_master.poll_budget = -1;
    std::memset(g_fb, 0, sizeof g_fb);
    bench::vdp1_scene();
    vdp1_reg_write(0x04, 1, 2);
    vdp1_tick(~u64(0) >> 1);
    for (size_t i = 0; i < std::size(g_fb[0]); i++)
        g_fb[0][i] = g_fb[1][i] = g_fb[0][i] | g_fb[1][i];
}

void compose_frame(benchmark::State& state, u32 hreso, bool interlace, bool sprites = false) {
    vdp2_test::full_scene(hreso, interlace);
    if (sprites) draw_vdp1_scene();
    Frame frame;
    int lines = vdp2_lines();
    vdp2_compose_lines(frame, 0, lines);
    bench::CopyRatio ratio(frame.pixels.size() * sizeof frame.pixels[0]);
    for (auto _ : state) {
        vdp2_compose_lines(frame, 0, lines);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    ratio.report(state);
}

void BM_vdp2_320x224(benchmark::State& state) {
    compose_frame(state, 0, false);
}
void BM_vdp2_320x224_sprites(benchmark::State& state) {
    compose_frame(state, 0, false, true);
}
void BM_vdp2_704x480_interlaced(benchmark::State& state) {
    compose_frame(state, 3, true);
}

BENCHMARK(BM_vdp2_320x224)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_vdp2_320x224_sprites)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_vdp2_704x480_interlaced)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
