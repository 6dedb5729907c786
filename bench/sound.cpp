// The sound section's speed: one emulated second (44,100 frames) with all 32
// slots keyed on (looping 16-bit samples, both LFOs on), a 128-step effect
// DSP program and the 68000 spinning in a loop. The target is at most 20 ms
// of host time per emulated second on one core (50 times real time); the
// "x_realtime" counter is emulated seconds per second.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/copy_ratio.h"
#include "bench/scenes.h"
#include "runtime/core/config.h"
#include "runtime/core/time.h"
#include "runtime/devices/scsp.h"
#include "runtime/devices/sound.h"

namespace {

void BM_SoundSecond(benchmark::State& state) {
    g_cfg = SaturnConfig{};
    g_now = 0;
    std::memset(g_sound_ram, 0, sizeof g_sound_ram);
    sound_init();
    bench::sound_scene();
    bench::CopyRatio ratio(44100 * 2 * sizeof(i16)); // the second's sample block
    for (auto _ : state) {
        g_now += 1000000000;
        sound_tick();
    }
    ratio.report(state);
    state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["active_slots"] = double(__builtin_popcount(scsp_active_slots()));
}
BENCHMARK(BM_SoundSecond)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
