// One emulated field of a busy made-up scene through the machine's own device
// slices: the sound chip and the 68000 running (the sound benchmark's scene),
// the VDP1 list of the VDP1 benchmark drawn at every frame change, VDP2
// composing every layer of the VDP2 benchmark's scene at 320 x 224, and the
// fast CRT filter at 1280 x 960 presented to SDL's dummy video driver and its
// software renderer. The target is at most 4 ms of host time a field.
// BM_field_emulated is the same field without a window: the picture composed
// and filtered into a buffer, as a window would have its GPU present it; the
// difference to BM_field is SDL's software renderer. BM_field_traffic is
// BM_field_emulated with a field's CPU traffic of the kind the game makes;
// BM_field_traffic_loaded the same beside a CPU load of a busy thread a core.
// bench_field_board runs the same fields on the arcade board's runtime.
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "bench/copy_ratio.h"
#include "bench/machine.h"
#include "runtime/core/memory.h"
#include "runtime/host/window.h"
#include "runtime/video/crt/crt_lottes.h"

namespace {

// A field and its picture filtered into output.
[[gnu::noinline]] void emulated_field(crt::Filter& filter, u32* output, int width, int height) {
    bench::one_field();
    const Frame& f = *video_latched_frame();
    filter.render(crt::Mode::lottes, f.pixels.data(), f.width, f.height, output, width, height, width, false, 0, 0);
}

// What the CPU writes in a field, made at VBlank-in through the memory
// helpers as recompiled code makes it: the whole VDP1 command list and its
// sprite data, 2 KB of VDP2 tile maps, 512 bytes of colour RAM, the scroll
// registers, an SCU DMA of 4 KB of character data from high work RAM into
// VDP2 VRAM, and a command into the sound CPU's mailbox. Every store writes
// back what the scenes hold, so the picture and the sound stay the other
// benchmarks'.
class Traffic {
  public:
    Traffic() {
        for (u32 i = 0; i < kListBytes; i += 2)
            list_.push_back(u16(rt::ld16(kVdp1 + i)));
        for (const Span& s : kSprites)
            for (u32 i = 0; i < s.bytes; i += 4)
                sprites_.push_back(rt::ld32(kVdp1 + s.offset + i));
        for (u32 i = 0; i < kMapBytes; i += 4)
            maps_.push_back(rt::ld32(kVdp2 + kMaps + i));
        for (u32 i = 0; i < kColourBytes; i += 2)
            colours_.push_back(u16(rt::ld16(kCram + i)));
        for (u32 i = 0; i < kScrollBytes; i += 2)
            scroll_.push_back(u16(rt::ld16(kScroll + i)));
        // The DMA's source: the characters it copies over themselves.
        for (u32 i = 0; i < kDmaBytes; i += 4)
            st32(kDmaSource + i, rt::ld32(kVdp2 + kCharacters + i));
    }

    void run() const {
        for (u32 i = 0; i < list_.size(); i++)
            st16(kVdp1 + 2 * i, list_[i]);
        u32 k = 0;
        for (const Span& s : kSprites)
            for (u32 i = 0; i < s.bytes; i += 4)
                st32(kVdp1 + s.offset + i, sprites_[k++]);
        for (u32 i = 0; i < maps_.size(); i++)
            st32(kVdp2 + kMaps + 4 * i, maps_[i]);
        for (u32 i = 0; i < colours_.size(); i++)
            st16(kCram + 2 * i, colours_[i]);
        for (u32 i = 0; i < scroll_.size(); i++)
            st16(kScroll + 2 * i, scroll_[i]);
        // Level 0, started by the register: read add 4, write add 2.
        st32(kScu + 0x00, kDmaSource);
        st32(kScu + 0x04, kVdp2 + kCharacters);
        st32(kScu + 0x08, kDmaBytes);
        st32(kScu + 0x0C, 0x101);
        st32(kScu + 0x14, 7);
        st32(kScu + 0x10, 0x101);
        // The mailbox: a command word and its arguments, then the reply polled.
        for (u32 i = 0; i < 8; i++)
            st16(kMailbox + 2 * i, 0x0100 + i);
        for (int i = 0; i < 4; i++)
            benchmark::DoNotOptimize(ld16(kMailbox));
    }

  private:
    struct Span {
        u32 offset, bytes;
    };
    static constexpr u32 kVdp1 = 0x25C00000, kVdp2 = 0x25E00000, kCram = 0x25F00000;
    static constexpr u32 kScroll = 0x25F80070, kScu = 0x25FE0000, kMailbox = 0x25A00700;
    static constexpr u32 kListBytes = 551 * 32; // the VDP1 scene's list
    static constexpr Span kSprites[] = {{0x40000, 128}, {0x48000, 256}, {0x50000, 32}, {0x50100, 400}};
    static constexpr u32 kMaps = 0x00000, kMapBytes = 0x800, kCharacters = 0x40000, kDmaBytes = 0x1000;
    static constexpr u32 kColourBytes = 0x200, kScrollBytes = 0x20;
    static constexpr u32 kDmaSource = 0x060C0000;
    std::vector<u16> list_, colours_, scroll_;
    std::vector<u32> sprites_, maps_;
};

// As many busy threads as the machine has hardware threads, beside a
// benchmark: each stops when the load is destroyed or its time limit is up,
// whichever comes first, so that no load outlives a benchmark that fails.
class CpuLoad {
  public:
    explicit CpuLoad(std::chrono::seconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        const unsigned n = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; i++)
            threads_.emplace_back([this, until] {
                u64 x = 1;
                while (!stop_.load(std::memory_order_relaxed) && std::chrono::steady_clock::now() < until)
                    for (int k = 0; k < 10000; k++)
                        x = x * 6364136223846793005u + 1442695040888963407u;
                benchmark::DoNotOptimize(x);
            });
    }
    ~CpuLoad() {
        stop_ = true;
        for (std::thread& t : threads_)
            t.join();
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// Emulated fields, filtered as BM_field_emulated's; with traffic, each after
// the CPU's writes of a field; loaded, beside a CpuLoad.
void emulated_fields(benchmark::State& state, bool traffic, bool loaded = false) {
    bench::start_machine(true);
    if (host_sdl_window()) {
        state.SkipWithError("a window is open: run this one alone or before BM_field");
        return;
    }
    constexpr int kWidth = 1280, kHeight = 960;
    std::vector<u32> output(size_t(kWidth) * kHeight);
    crt::Filter filter;
    Traffic writes;
    const auto field = [&] {
        if (traffic) writes.run();
        emulated_field(filter, output.data(), kWidth, kHeight);
    };
    // Tables built, and with traffic the first writes' own cost paid (the
    // first field with them costs more than the rest), so that every field
    // counted costs the same.
    for (int i = 0; i < 3; i++)
        field();
    u64 draws = video_draws();
    bench::CopyRatio ratio(output.size() * sizeof output[0]); // the filtered picture
    std::optional<CpuLoad> load;
    if (loaded) load.emplace(std::chrono::seconds(120));
    for (auto _ : state) {
        field();
        benchmark::DoNotOptimize(output.data());
    }
    load.reset();
    ratio.report(state);
    state.counters["vdp1_lists_per_field"] = double(video_draws() - draws) / double(state.iterations());
    double load_average = 0;
    if (getloadavg(&load_average, 1) == 1) state.counters["load_average"] = load_average;
    state.counters["picture_w"] = video_latched_frame()->width;
    state.counters["picture_h"] = video_latched_frame()->height;
}

// Before BM_field: a window, once open, stays for the process.
void BM_field_emulated(benchmark::State& state) { emulated_fields(state, false); }
void BM_field_traffic(benchmark::State& state) { emulated_fields(state, true); }
// BM_field_traffic beside as many busy threads as cores (for two minutes at most).
void BM_field_traffic_loaded(benchmark::State& state) { emulated_fields(state, true, true); }
BENCHMARK(BM_field_emulated)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_field_traffic)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_field_traffic_loaded)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_field)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
