// One emulated field of a busy made-up scene through the machine's own device
// slices: the sound chip and the 68000 running (the sound benchmark's scene),
// the VDP1 list of the VDP1 benchmark drawn at every frame change, VDP2
// composing every layer of the VDP2 benchmark's scene at 320 x 224, and the
// fast CRT filter at 1280 x 960 presented to SDL's dummy video driver and its
// software renderer. The target is at most 4 ms of host time a field.
// BM_field_emulated is the same field without a window: the picture composed
// and filtered into a buffer, as a window would have its GPU present it; the
// difference to BM_field is SDL's software renderer.
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/copy_ratio.h"
#include "bench/machine.h"
#include "runtime/host/window.h"
#include "runtime/video/crt/crt_lottes.h"

namespace {

// A field and its picture filtered into output.
[[gnu::noinline]] void emulated_field(crt::Filter& filter, u32* output, int width, int height) {
    bench::one_field();
    const Frame& f = *video_latched_frame();
    filter.render(crt::Mode::lottes, f.pixels.data(), f.width, f.height, output, width, height, width, false, 0, 0);
}

// Before BM_field: a window, once open, stays for the process.
void BM_field_emulated(benchmark::State& state) {
    bench::start_machine(true);
    if (host_sdl_window()) {
        state.SkipWithError("a window is open: run this one alone or before BM_field");
        return;
    }
    constexpr int kWidth = 1280, kHeight = 960;
    std::vector<u32> output(size_t(kWidth) * kHeight);
    crt::Filter filter;
    const auto field = [&] { emulated_field(filter, output.data(), kWidth, kHeight); };
    for (int i = 0; i < 3; i++)
        field();
    u64 draws = video_draws();
    bench::CopyRatio ratio(output.size() * sizeof output[0]); // the filtered picture
    for (auto _ : state) {
        field();
        benchmark::DoNotOptimize(output.data());
    }
    ratio.report(state);
    state.counters["vdp1_lists_per_field"] = double(video_draws() - draws) / double(state.iterations());
    state.counters["picture_w"] = video_latched_frame()->width;
    state.counters["picture_h"] = video_latched_frame()->height;
}
BENCHMARK(BM_field_emulated)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_field(benchmark::State& state) {
    bench::start_machine(false);
    if (!host_sdl_window()) {
        state.SkipWithError("no SDL window with the dummy video driver");
        return;
    }
    for (int i = 0; i < 3; i++)
        bench::one_field(); // tables built, textures made
    u64 draws = video_draws();
    int w = 0, h = 0;
    SDL_GetCurrentRenderOutputSize(host_sdl_renderer(), &w, &h);
    bench::CopyRatio ratio(size_t(w) * size_t(h) * 4); // the presented picture
    for (auto _ : state)
        bench::one_field();
    ratio.report(state);
    state.counters["vdp1_lists_per_field"] = double(video_draws() - draws) / double(state.iterations());
    state.counters["output_w"] = w;
    state.counters["output_h"] = h;
}
BENCHMARK(BM_field)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
