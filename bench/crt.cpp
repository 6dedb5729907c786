// The CRT filters on a 320x240 picture at window sizes 1280x960 and 2880x2160,
// with the filter's real worker pool. Each run reuses the built tables, as a
// steady window does. Targets: fast filter 1 ms and royale 3 ms at 1280x960,
// royale 8 ms at 2880x2160. The CPU column is the time of every thread of the
// process: the pool's waits and wake-ups count. fast_1280x960_reference is
// the fast filter in its two passes (every source row, then every output
// row), as it was before it became one job; fast_1280x960_side_by_side runs
// the two render by render in turn, for a ratio that the machine's load
// moves less (the target: cpu_ratio at most 0.5). royale_1280x960_side_by_side
// does the same for the royale filter against its loop from before its rows
// shared their beams. fast_1280x960_game_side_by_side is the fast filter's
// ratio on a picture of the game's kind, whose rows all differ but for the
// black borders.
//
// Under valgrind one render of the royale filter takes seconds and the
// library stops after one iteration, its first render's set-up included:
// each benchmark then renders a few more times before its loop, so that
// scripts/instructions has calls of render to take the median of.
#include <benchmark/benchmark.h>

#include "bench/copy_ratio.h"
#include "runtime/video/crt/crt_lottes.h"
#include "runtime/video/crt/crt_state.h"
#include "runtime/video/frame.h"
#include <ctime>
#include <vector>

namespace {

// A busy made-up picture: colour bars, a grey ramp, a fine grid and bright
// single-pixel detail, so that every part of the filters has work to do.
Frame test_picture() {
    Frame f;
    f.width = 320;
    f.height = 240;
    f.pixels.resize(320 * 240);
    static constexpr u32 bars[8] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00,
                                    0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
    for (int y = 0; y < f.height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            u32 p;
            if (y < 80) {
                p = bars[x / 40];
            } else if (y < 120) {
                const u32 v = static_cast<u32>(x * 255 / 319);
                p = v << 16 | v << 8 | v;
            } else if (y < 180) {
                p = (x % 8 == 0 || y % 8 == 0) ? 0xC0C0C0 : 0x102040;
            } else {
                p = ((x * 7 + y * 13) % 23 == 0) ? 0xFFFFFF : static_cast<u32>((x & 0xFF) << 8 | (y & 0xFF));
            }
            f.pixels[y * f.width + x] = p;
        }
    }
    return f;
}

// A made-up frame of a scrolling shooter as the console puts it out: 224 lines
// in the middle of 240, black above and below; a noisy sky and clouds, a
// textured ground scrolling under them, the ships, their shots and a score
// line. No two picture rows are alike.
Frame game_picture() {
    Frame f;
    f.width = 320;
    f.height = 240;
    f.pixels.assign(320 * 240, 0);
    const auto noise = [](u32 x, u32 y) {
        u32 h = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        return h ^ h >> 12;
    };
    const auto rgb = [](int r, int g, int b) {
        const auto c = [](int v) { return static_cast<u32>(v < 0 ? 0 : v > 255 ? 255 : v); };
        return c(r) << 16 | c(g) << 8 | c(b);
    };
    for (int y = 8; y < 232; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int n = static_cast<int>(noise(static_cast<u32>(x), static_cast<u32>(y)) & 31);
            const int cloud = static_cast<int>(noise(static_cast<u32>(x / 4), static_cast<u32>(y / 3)) & 63);
            u32 p;
            if (y < 150) {
                p = rgb(20 + y / 3 + n, 40 + y / 2 + n, 120 + y / 2 + n);
                if (cloud > 52) p = rgb(200 + n, 200 + n, 215 + n);
            } else {
                const int tile = (x + 3 * y) / 16 + y / 12;
                const int shade = tile & 1 ? 30 : 0;
                p = rgb(90 + shade + 2 * n, 70 + shade + n, 40 + n);
            }
            f.pixels[static_cast<size_t>(y) * 320 + x] = p;
        }
    }
    const auto blob = [&](int cx, int cy, int rx, int ry, u32 colour) {
        for (int y = cy - ry; y <= cy + ry; ++y) {
            for (int x = cx - rx; x <= cx + rx; ++x) {
                const int dx = x - cx, dy = y - cy;
                if (y < 8 || y >= 232 || x < 0 || x >= 320) continue;
                if (dx * dx * ry * ry + dy * dy * rx * rx > rx * rx * ry * ry) continue;
                const bool edge = dx * dx * ry * ry + dy * dy * rx * rx > (rx - 1) * (rx - 1) * ry * ry;
                f.pixels[static_cast<size_t>(y) * 320 + x] = edge ? 0x101010 : colour;
            }
        }
    };
    blob(60, 170, 14, 6, 0xD0D8E0);
    blob(60, 166, 5, 3, 0x30A0FF);
    for (int i = 0; i < 12; ++i) {
        blob(180 + 9 * i % 120, 30 + 13 * i, 10, 8, 0xC02020 + static_cast<u32>(i) * 0x000810);
        blob(80 + 17 * i, 168 - i, 3, 1, 0xFFFF60);
        blob(200 - 7 * i, 40 + 11 * i, 2, 2, 0xFF60FF);
    }
    for (int x = 8; x < 150; ++x) {
        for (int y = 10; y < 18; ++y) {
            if ((noise(static_cast<u32>(x / 2), static_cast<u32>(y)) & 3) == 0)
                f.pixels[static_cast<size_t>(y) * 320 + x] = 0xFFFFFF;
        }
    }
    return f;
}

void run(benchmark::State& state, crt::Mode mode, int width, int height, bool reference = false) {
    crt::use_fast_reference = reference;
    static const Frame picture = test_picture();
    std::vector<u32> output(static_cast<size_t>(width) * height);
    crt::Filter filter;
    const int first_renders = bench::running_under_valgrind() ? 5 : 1;
    for (int i = 0; i < first_renders; ++i) {
        filter.render(mode, picture.pixels.data(), picture.width, picture.height, output.data(), width,
                      height, width, false, 0, 0);
    }
    bench::CopyRatio ratio(output.size() * sizeof output[0]);
    for (auto _ : state) {
        filter.render(mode, picture.pixels.data(), picture.width, picture.height, output.data(), width,
                      height, width, false, 0, 0);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    ratio.report(state);
    crt::use_fast_reference = false;
}

double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// A filter and its reference (chosen by flag) render by render in turn, so
// that the machine's load, which moves from one second to the next, weighs on
// both alike: each one's CPU time over all threads per render, and new over
// reference.
void side_by_side(benchmark::State& state, crt::Mode mode, bool& flag, const Frame& picture) {
    std::vector<u32> output(1280 * 960);
    crt::Filter filter;
    double spent[2] = {0, 0};
    auto render = [&](bool reference) {
        flag = reference;
        const double from = process_cpu_ms();
        filter.render(mode, picture.pixels.data(), picture.width, picture.height, output.data(), 1280, 960, 1280,
                      false, 0, 0);
        spent[reference] += process_cpu_ms() - from;
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    };
    render(false);
    render(true);
    spent[0] = spent[1] = 0;
    for (auto _ : state) {
        render(false);
        render(true);
    }
    flag = false;
    const double n = double(state.iterations());
    state.counters["cpu_ms"] = spent[0] / n;
    state.counters["reference_cpu_ms"] = spent[1] / n;
    state.counters["cpu_ratio"] = spent[0] / spent[1];
}

void fast_1280x960_side_by_side(benchmark::State& s) {
    static const Frame picture = test_picture();
    side_by_side(s, crt::Mode::lottes, crt::use_fast_reference, picture);
}
void fast_1280x960_game_side_by_side(benchmark::State& s) {
    static const Frame picture = game_picture();
    side_by_side(s, crt::Mode::lottes, crt::use_fast_reference, picture);
}
void royale_1280x960_side_by_side(benchmark::State& s) {
    static const Frame picture = test_picture();
    side_by_side(s, crt::Mode::royale, crt::use_royale_previous, picture);
}

void fast_1280x960(benchmark::State& s) {
    run(s, crt::Mode::lottes, 1280, 960);
}
void fast_1280x960_reference(benchmark::State& s) {
    run(s, crt::Mode::lottes, 1280, 960, true);
}
void fast_2880x2160(benchmark::State& s) {
    run(s, crt::Mode::lottes, 2880, 2160);
}
void royale_1280x960(benchmark::State& s) {
    run(s, crt::Mode::royale, 1280, 960);
}
void royale_2880x2160(benchmark::State& s) {
    run(s, crt::Mode::royale, 2880, 2160);
}

} // namespace

BENCHMARK(fast_1280x960)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(fast_1280x960_reference)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(fast_1280x960_side_by_side)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(fast_1280x960_game_side_by_side)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(fast_2880x2160)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(royale_1280x960)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(royale_2880x2160)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(royale_1280x960_side_by_side)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
