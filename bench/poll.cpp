// One device slice with every device idle. Recompiled code calls sh2_poll
// about 10,000 times per emulated second, so a slice must stay far below a
// microsecond of host time. The machine's time runs on from one run of the
// benchmark to the next: set back to 0, it would leave the devices that keep
// a clock of their own (the sound chip's samples) with nothing to do until it
// caught up, and the slices of a run would then cost less than slices do.
// The sound chip starts from its reset, as a machine starts it.
#include <benchmark/benchmark.h>

#include "bench/copy_ratio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/progress.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/devices/scsp.h"

namespace {
void BM_sh2_poll_idle(benchmark::State& state) {
    sat_set_poll_options(PollOptions{});
    const u64 start = g_now;
    onchip_reset(0);
    scu_set_mask(0xBFFF);
    scsp_reset();
    g_master = SH2Context{};
    g_cpu = &g_master;
    bench::CopyRatio ratio(sizeof g_master); // a slice leaves the master's context
    for (auto _ : state) {
        g_master.poll_budget = 0;
        sh2_poll(g_master);
        benchmark::DoNotOptimize(g_master.poll_budget);
    }
    ratio.report(state);
    state.SetItemsProcessed(state.iterations());
    // Host seconds spent in slices per emulated second (9,766 full slices a second).
    state.counters["host_s_per_emulated_s"] = benchmark::Counter(
        double(g_now - start) / 1e9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_sh2_poll_idle);
} // namespace
