// The bus's direct path against the decode's range walk: the CPU's accesses
// to the video window, made through the memory helpers, reach the devices and
// fill the access log exactly as the same accesses handed to the decode do.
// A program of its own, so that the log starts empty.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/sh2.h"
#include "runtime/core/timing_flags.h"
#include "tests/support/recording_bus.h"

namespace {

using namespace recording_bus;

// The access log as the plain form keeps it: one search tree of registers by
// address, size and direction, one of areas by name and direction.
struct PlainLog {
    struct Area {
        u32 lo = 0xFFFFFFFF, hi = 0;
        u64 count = 0;
    };
    std::map<std::tuple<u32, int, char>, u64> regs;
    std::map<std::pair<std::string, char>, Area> areas;

    void reg(u32 a, int size, char dir) { regs[{a, size, dir}]++; }
    void area(const std::string& name, u32 a, char dir) {
        Area& r = areas[{name, dir}];
        r.lo = std::min(r.lo, a);
        r.hi = std::max(r.hi, a);
        r.count++;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        char line[128];
        for (auto& [k, n] : regs) {
            std::snprintf(line, sizeof line, "reg %c %d %08X %llu", std::get<2>(k), std::get<1>(k),
                          std::get<0>(k), (unsigned long long)n);
            out.push_back(line);
        }
        for (auto& [k, r] : areas) {
            std::snprintf(line, sizeof line, "area %c %s %08X %08X %llu", k.second, k.first.c_str(), r.lo,
                          r.hi, (unsigned long long)r.count);
            out.push_back(line);
        }
        return out;
    }
};

std::vector<std::string> log_lines() {
    const std::string path = "/tmp/bus-direct-test-" + std::to_string(getpid()) + ".txt";
    mmio_log_write(path);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::remove(path.c_str());
    return lines;
}

// The window's ranges: first address, length, the log's area name (empty
// for registers).
struct Range {
    u32 first, length;
    const char* area;
};
constexpr Range kRanges[] = {
    {0x05A00000, 0x100000, "SCSP RAM"},        {0x05B00000, 0x1000, ""}, {0x05C00000, 0x80000, "VDP1 VRAM"},
    {0x05C80000, 0x80000, "VDP1 framebuffer"}, {0x05D00000, 0x20, ""},   {0x05E00000, 0x100000, "VDP2 VRAM"},
    {0x05F00000, 0x80000, "VDP2 CRAM"},        {0x05F80000, 0x200, ""},  {0x05FE0000, 0x100, ""},
};

u32 cpu_load(u32 a, int size) {
    return size == 1 ? ld8(a) : size == 2 ? ld16(a) : ld32(a);
}
void cpu_store(u32 a, u32 v, int size) {
    if (size == 1) return st8(a, v);
    if (size == 2) return st16(a, v);
    st32(a, v);
}

// Windows of made-up images for the memories the bus reads and writes
// itself and the VDP2 registers it writes: VDP1 VRAM, colour RAM and the
// registers with a recorded hook before each write, VDP2 VRAM with none.
struct Window {
    u32 first;
    std::vector<u8> image;
    bool hooked;
};
std::vector<Window> g_windows;
void hook(u32 address, u32 value, int size) {
    g_seen.push_back({MmioDevice::Count, true, address, value, size});
}
void attach_windows(std::mt19937& rng) {
    g_windows = {{0x05C00000, std::vector<u8>(0x80000), true},
                 {0x05E00000, std::vector<u8>(0x80000), false},
                 {0x05F00000, std::vector<u8>(0x1000), true},
                 {0x05F80000, std::vector<u8>(0x200), true}};
    for (Window& w : g_windows) {
        for (u8& b : w.image)
            b = u8(rng());
        mmio_attach_window(w.first, {w.image.data(), w.hooked ? hook : nullptr});
    }
}
// The image bytes an access of an address can reach (mirrored, wrapping at
// the end), or none outside the windows.
std::vector<u8*> window_bytes(u32 a) {
    std::vector<u8*> bytes;
    for (Window& w : g_windows) {
        const u32 span = w.first == 0x05E00000 ? 0x100000 : w.first == 0x05F80000 ? 0x200 : 0x80000;
        if (a - w.first < span)
            for (u32 j = 0; j < 4; j++)
                bytes.push_back(&w.image[(a + j) % w.image.size()]);
    }
    return bytes;
}
std::vector<u8> values(const std::vector<u8*>& bytes) {
    std::vector<u8> v;
    for (const u8* b : bytes)
        v.push_back(*b);
    return v;
}

TEST(BusDirect, helpers_reach_devices_and_log_as_the_decode_does) {
    attach_fake<MmioDevice::Video>();
    attach_fake<MmioDevice::Scu>();
    g_cpu = &g_master;
    ostrel_timing::combat_active = 0;
    std::mt19937 rng(231);
    attach_windows(rng);
    PlainLog plain;
    for (int i = 0; i < 20000; i++) {
        const Range& r = kRanges[rng() % std::size(kRanges)];
        const int size = 1 << (rng() % 3);
        // Mostly aligned, as the CPU's are; now and then one that is not, or
        // one at the end of an image, where a window's bytes wrap.
        u32 offset = rng() % r.length;
        if (rng() % 16 == 0) offset = (r.length - 1) & (rng() % 2 ? 0xFFF : 0x7FFFF);
        const u32 a = r.first + (rng() % 8 ? offset & ~u32(size - 1) : offset);
        const bool write = rng() % 2;
        const u32 v = rng() & (size == 4 ? 0xFFFFFFFF : (1u << 8 * size) - 1);
        // The game's cache-through addresses, and the plain ones.
        const u32 cpu = rng() % 4 ? a | 0x20000000 : a;
        g_master.poll_budget = 1000;
        const std::vector<u8*> bytes = window_bytes(a);
        const std::vector<u8> before = values(bytes);

        g_seen.clear();
        u32 decoded = 0;
        if (write)
            sh2_mmio_write(a, v, size);
        else
            decoded = sh2_mmio_read(a, size);
        const std::vector<Access> by_decode = g_seen;
        const i32 budget_by_decode = g_master.poll_budget;
        const std::vector<u8> after_decode = values(bytes);
        for (size_t j = 0; j < bytes.size(); j++)
            *bytes[j] = before[j];

        g_seen.clear();
        g_master.poll_budget = 1000;
        u32 direct = 0;
        if (write)
            cpu_store(cpu, v, size);
        else
            direct = cpu_load(cpu, size);
        ASSERT_EQ(g_seen, by_decode) << std::hex << cpu << " size " << size << (write ? " write" : " read");
        ASSERT_EQ(direct, decoded) << std::hex << cpu;
        ASSERT_EQ(g_master.poll_budget, budget_by_decode) << std::hex << cpu;
        ASSERT_EQ(values(bytes), after_decode) << std::hex << cpu << " size " << size;

        const char dir = write ? 'W' : 'R';
        for (int twice = 0; twice < 2; twice++) {
            if (*r.area)
                plain.area(r.area, a, dir);
            else
                plain.reg(a, size, dir);
        }
    }
    EXPECT_EQ(log_lines(), plain.lines());
}

} // namespace

namespace {

bool has_line(const std::string& line) {
    for (const std::string& l : log_lines())
        if (l == line) return true;
    return false;
}

// A watch takes every access of the window to the decode, which counts and
// reports it; the direct path comes back once the watch is cleared.
TEST(BusDirect, watches_see_the_accesses_the_helpers_make) {
    attach_fake<MmioDevice::Video>();
    g_cpu = &g_master;
    std::vector<u8> vram(0x80000);
    mmio_attach_window(0x05E00000, {vram.data(), nullptr});

    mmio_watch(0x05E00010, 0x05E0001F);
    st16(0x25E00010, 0xA1B2);
    EXPECT_EQ(ld16(0x25E00010), 0xA1B2u);
    EXPECT_EQ(ld8(0x05E00011), 0xB2u);
    st32(0x25E00020, 1); // outside the range
    mmio_watch(1, 0);
    st16(0x25E00012, 0x1234);
    EXPECT_TRUE(has_line("watch W 05E00010 1"));
    EXPECT_TRUE(has_line("watch R 05E00010 1"));
    EXPECT_TRUE(has_line("watch R 05E00011 1"));
    EXPECT_FALSE(has_line("watch W 05E00012 1"));
    EXPECT_EQ(vram[0x12], 0x12);

    static std::vector<std::pair<u32, u32>> reported;
    g_sh2_watch_report = [](u32 a, u32 v, int, const void*) { reported.push_back({a, v}); };
    sh2_set_watch(0x25E00040, 4);
    st16(0x25E00042, 0x5678);
    st16(0x25E00044, 0x9ABC);
    sh2_set_watch(0, 0);
    st16(0x25E00040, 0xDEF0);
    g_sh2_watch_report = nullptr;
    EXPECT_EQ(reported, (std::vector<std::pair<u32, u32>>{{0x25E00042, 0x5678}}));
    EXPECT_EQ(vram[0x42], 0x56);
    EXPECT_EQ(vram[0x45], 0xBC);
    EXPECT_EQ(vram[0x40], 0xDE);
    mmio_attach_window(0x05E00000, {nullptr, nullptr});
}

} // namespace
