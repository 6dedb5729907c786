// VDP2 composition speed: a frame with every layer on (NBG0-NBG3, RBG0 and the
// sprite layer, with colour calculation, windows, line scroll, shadow and
// colour offset) at 320 x 224 and at 704 x 480 interlaced, on the worker pool.
// Targets: at most 0.5 ms and at most 2 ms a frame.
#include <benchmark/benchmark.h>

#include "bench/copy_ratio.h"
#include "runtime/video/vdp2.h"
#include "tests/video/vdp2/vdp2_builder.h"

namespace {

void compose_frame(benchmark::State& state, u32 hreso, bool interlace) {
    vdp2_test::full_scene(hreso, interlace);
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
void BM_vdp2_704x480_interlaced(benchmark::State& state) {
    compose_frame(state, 3, true);
}

BENCHMARK(BM_vdp2_320x224)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_vdp2_704x480_interlaced)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
