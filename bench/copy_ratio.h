// A benchmark's own time beside a plain copy of what it produces, both from
// the same run: the machine the figures come from is shared and noisy, and
// the ratio stays comparable from run to run where the times do not.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

namespace bench {

inline bool running_under_valgrind() {
#ifdef RUNNING_ON_VALGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// Host seconds one memcpy of `bytes` takes: the mean over the copies that
// fill about 20 ms, after a few that bring the pages and the cache in. Under
// valgrind, where the time means nothing and the instructions are counted,
// only the first 16: copies filling 20 ms would add a count that changes
// from run to run to every benchmark's figure.
inline double copy_seconds(size_t bytes) {
    using clock = std::chrono::steady_clock;
    std::vector<unsigned char> from(std::max<size_t>(bytes, 1), 0x5A), to(from.size());
    for (int i = 0; i < 4; i++) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    long copies = 0;
    auto begin = clock::now();
    std::chrono::duration<double> spent{};
    do {
        for (int i = 0; i < 16; i++) {
            benchmark::DoNotOptimize(from.data());
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::ClobberMemory();
        }
        copies += 16;
        spent = clock::now() - begin;
    } while (spent.count() < 0.02 && !running_under_valgrind());
    return spent.count() / double(copies);
}

// Started just before a benchmark's loop and reported just after it: adds
// "copy_us", one copy of the `bytes` an iteration produces, and "x_copy", an
// iteration's wall time as a multiple of that copy.
class CopyRatio {
  public:
    explicit CopyRatio(size_t bytes) : bytes_(bytes), begin_(std::chrono::steady_clock::now()) {}
    void report(benchmark::State& state) const {
        std::chrono::duration<double> loop = std::chrono::steady_clock::now() - begin_;
        double copy = copy_seconds(bytes_);
        double iteration = state.iterations() ? loop.count() / double(state.iterations()) : 0;
        state.counters["copy_us"] = copy * 1e6;
        state.counters["x_copy"] = copy > 0 ? iteration / copy : 0;
    }

  private:
    size_t bytes_;
    std::chrono::steady_clock::time_point begin_;
};

} // namespace bench
