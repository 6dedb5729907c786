// The bus's direct path against the decode's range walk, for the tests of
// both machines: random accesses of the video window made through the memory
// helpers and handed to the decode must reach the devices, change the
// windows' images and fill the access log alike; the comparison starts from
// an empty log.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/poll_window.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "tests/support/recording_bus.h"

namespace bus_direct_check {

using namespace recording_bus;

// The window's ranges: first address, length, the log's area name (empty
// for registers).
struct Range {
    u32 first, length;
    const char* area;
};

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

inline std::vector<std::string> log_lines() {
    const std::string path = "/tmp/bus-direct-test-" + std::to_string(getpid()) + ".txt";
    mmio_log_write(path);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::remove(path.c_str());
    return lines;
}

inline u32 cpu_load(u32 a, int size) {
    return size == 1 ? ld8(a) : size == 2 ? ld16(a) : ld32(a);
}
inline void cpu_store(u32 a, u32 v, int size) {
    if (size == 1) return st8(a, v);
    if (size == 2) return st16(a, v);
    st32(a, v);
}

// Windows of made-up images for the memories the bus reads and writes
// itself and the VDP2 registers it writes: VDP1 VRAM, colour RAM and the
// registers with a recorded hook before each write, VDP2 VRAM with none;
// VDP1 VRAM's only from the bus time g_fake_write_from, which each access
// sets afresh.
struct Window {
    u32 first;
    std::vector<u8> image;
    bool hooked;
};
inline std::vector<Window> g_fake_windows;
inline MmioWriteFrom g_fake_write_from;
// The framebuffer's two sets of cells, and which one the CPU reaches.
inline std::vector<u16> g_fake_cells;
inline i32 g_fake_draw;
inline void hook(u32 address, u32 value, int size) {
    g_seen.push_back({MmioDevice::Count, true, address, value, size});
}
inline void attach_windows(std::mt19937& rng) {
    g_fake_windows = {{0x05C00000, std::vector<u8>(0x80000), true},
                      {0x05E00000, std::vector<u8>(0x80000), false},
                      {0x05F00000, std::vector<u8>(0x1000), true},
                      {0x05F80000, std::vector<u8>(0x200), true}};
    for (Window& w : g_fake_windows) {
        for (u8& b : w.image)
            b = u8(rng());
        const MmioWriteFrom* from = w.first == 0x05C00000 ? &g_fake_write_from : nullptr;
        mmio_attach_window(w.first, {w.image.data(), w.hooked ? hook : nullptr, from});
    }
    g_fake_cells.assign(2 * kFramebufferCells, 0);
    for (u16& c : g_fake_cells)
        c = u16(rng());
    mmio_attach_framebuffer({g_fake_cells.data(), &g_fake_draw});
    mmio_attach_vdp1_registers(fake_read<MmioDevice::Video>, fake_write<MmioDevice::Video>);
}
// The image bytes an access of an address can reach (mirrored, wrapping at
// the end), or none outside the windows.
inline std::vector<u8*> window_bytes(u32 a) {
    std::vector<u8*> bytes;
    for (Window& w : g_fake_windows) {
        const u32 span = w.first == 0x05E00000 ? 0x100000 : w.first == 0x05F80000 ? 0x200 : 0x80000;
        if (a - w.first < span)
            for (u32 j = 0; j < 4; j++)
                bytes.push_back(&w.image[(a + j) % w.image.size()]);
    }
    // Both sets of cells, so that an access of the one not drawn shows.
    if (a - 0x05C80000 < 0x80000 && !g_fake_cells.empty())
        for (u32 cell : {(a & 0x3FFFF) >> 1, ((a & 0x3FFFF) >> 1) + 1})
            for (u32 set = 0; set < 2; set++) {
                u16* c = &g_fake_cells[set * kFramebufferCells + cell % kFramebufferCells];
                bytes.push_back(reinterpret_cast<u8*>(c));
                bytes.push_back(reinterpret_cast<u8*>(c) + 1);
            }
    return bytes;
}
inline std::vector<u8> values(const std::vector<u8*>& bytes) {
    std::vector<u8> v;
    for (const u8* b : bytes)
        v.push_back(*b);
    return v;
}

// An access of a random size (mostly aligned) at a random address of the
// ranges, with the machine set around it: the master anywhere in VDP1 VRAM's
// window, the framebuffer's drawn set and the drive's timing at random.
struct Pick {
    const Range* range;
    u32 a, cpu, v;
    int size;
    bool write;
    i32 budget;
};
inline Pick pick(std::span<const Range> ranges, std::mt19937& rng) {
    const Range& r = ranges[rng() % ranges.size()];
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
    // A memory's access with the master anywhere in its window, before,
    // at or past the bus time a hook waits for (or always, or never).
    const i32 budget = *r.area ? i32(rng() % 257) : 1000;
    const u64 from[] = {0, ~u64(0), g_now + rng() % (4 * kPollTickNs * kFullPollWindow)};
    g_fake_write_from.time = from[rng() % 3];
    g_fake_write_from.budget = budget_reaching(g_now, g_fake_write_from.time);
    mmio_write_from_changed(0x05C00000);
    g_master.poll_budget = budget;
    g_fake_draw = i32(rng() % 2);
    mmio_framebuffer_changed();
    // Now and then with drive timing on, where charge_reg charges a
    // register access by its clocks.
    ostrel_cd::timed_access = u8(rng() % 4 == 0);
    return {&r, a, cpu, v, size, write, budget};
}

// Accesses by the decode and then by the helpers, each compared.
inline void compare_paths(std::span<const Range> ranges, int accesses, std::mt19937& rng) {
    mmio_log_clear();
    PlainLog plain;
    for (int i = 0; i < accesses; i++) {
        const auto [range, a, cpu, v, size, write, budget] = pick(ranges, rng);
        const Range& r = *range;
        const u32 remainder = ostrel_cd::copy_remainder;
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
        const u32 remainder_by_decode = ostrel_cd::copy_remainder;
        ostrel_cd::copy_remainder = remainder;
        const std::vector<u8> after_decode = values(bytes);
        for (size_t j = 0; j < bytes.size(); j++)
            *bytes[j] = before[j];

        g_seen.clear();
        g_master.poll_budget = budget;
        u32 direct = 0;
        if (write)
            cpu_store(cpu, v, size);
        else
            direct = cpu_load(cpu, size);
        ASSERT_EQ(g_seen, by_decode) << std::hex << cpu << " size " << size << (write ? " write" : " read");
        ASSERT_EQ(direct, decoded) << std::hex << cpu;
        ASSERT_EQ(g_master.poll_budget, budget_by_decode) << std::hex << cpu;
        ASSERT_EQ(ostrel_cd::copy_remainder, remainder_by_decode) << std::hex << cpu;
        ASSERT_EQ(values(bytes), after_decode) << std::hex << cpu << " size " << size;

        const char dir = write ? 'W' : 'R';
        for (int twice = 0; twice < 2; twice++) {
            if (*r.area)
                plain.area(r.area, a, dir);
            else
                plain.reg(a, size, dir);
        }
    }
    ostrel_cd::timed_access = 0;
    EXPECT_EQ(log_lines(), plain.lines());
}

// The helpers' accesses alone, so that the log holds the direct path's own
// counts: in compare_paths the decode counts every address as well, which
// would hide a range the direct path failed to widen.
inline void compare_direct_log(std::span<const Range> ranges, int accesses, std::mt19937& rng) {
    mmio_log_clear();
    PlainLog plain;
    for (int i = 0; i < accesses; i++) {
        const Pick p = pick(ranges, rng);
        if (p.write)
            cpu_store(p.cpu, p.v, p.size);
        else
            cpu_load(p.cpu, p.size);
        if (*p.range->area)
            plain.area(p.range->area, p.a, p.write ? 'W' : 'R');
        else
            plain.reg(p.a, p.size, p.write ? 'W' : 'R');
    }
    ostrel_cd::timed_access = 0;
    EXPECT_EQ(log_lines(), plain.lines());
}

// The log's register counts, by address, size and direction.
inline std::map<std::tuple<u32, int, char>, u64> reg_counts(const std::vector<std::string>& lines) {
    std::map<std::tuple<u32, int, char>, u64> counts;
    for (const std::string& line : lines) {
        char dir = 0;
        int size = 0;
        unsigned address = 0;
        unsigned long long n = 0;
        if (std::sscanf(line.c_str(), "reg %c %d %X %llu", &dir, &size, &address, &n) == 4)
            counts[{address, size, dir}] = n;
    }
    return counts;
}

inline std::vector<u8> scu_part() {
    State save(false);
    scu_state(save);
    return save.buffer();
}

// The SCU's own page with the SCU itself attached: writes of random sizes and
// values at random offsets of its register words, by the decode and then by
// the helpers from the same state, must leave the whole "scu" part, the
// running CPU's poll budget, the charged remainder, the paced-transfer mark
// and the access log alike. The enable words, which start copies, and the
// DSP's ports, whose state lies outside the part, are left out.
inline void compare_scu_writes(int writes, std::mt19937& rng) {
    mmio_attach(MmioDevice::Scu, scu_read, scu_write);
    const auto counts_before = reg_counts(log_lines());
    std::map<std::tuple<u32, int, char>, u64> written;
    for (int i = 0; i < writes; i++) {
        u32 word = 4 * (rng() % 64);
        if (word == 0x10 || word == 0x30 || word == 0x50 || (word >= 0x80 && word <= 0x8C)) continue;
        const int size = 1 << (rng() % 3);
        const u32 within = rng() % 8 ? (rng() % 4) & ~u32(size - 1) : rng() % 4;
        const u32 a = 0x05FE0000 + word + within;
        const u32 v = rng() & (size == 4 ? 0xFFFFFFFF : (1u << 8 * size) - 1);
        const u32 cpu = rng() % 4 ? a | 0x20000000 : a;
        // An exhausted budget takes no tick; drive timing charges by clocks.
        const i32 budget = i32(rng() % 3);
        ostrel_cd::timed_access = u8(rng() % 4 == 0);
        const bool paced_mark = rng() % 2;
        const u32 remainder = ostrel_cd::copy_remainder;
        const std::vector<u8> start = scu_part();

        g_master.poll_budget = budget;
        g_scu_paced_maybe = paced_mark;
        sh2_mmio_write(a, v, size);
        // Before the part's save, which sets the mark.
        const bool mark_by_decode = g_scu_paced_maybe;
        const std::vector<u8> by_decode = scu_part();
        const i32 budget_by_decode = g_master.poll_budget;
        const u32 remainder_by_decode = ostrel_cd::copy_remainder;

        State load(true, start);
        scu_state(load);
        ostrel_cd::copy_remainder = remainder;
        g_master.poll_budget = budget;
        g_scu_paced_maybe = paced_mark;
        cpu_store(cpu, v, size);
        ASSERT_EQ(g_scu_paced_maybe, mark_by_decode) << std::hex << cpu;
        ASSERT_EQ(scu_part(), by_decode) << std::hex << cpu << " size " << size << " value " << v;
        ASSERT_EQ(g_master.poll_budget, budget_by_decode) << std::hex << cpu;
        ASSERT_EQ(ostrel_cd::copy_remainder, remainder_by_decode) << std::hex << cpu;
        written[{a, size, 'W'}] += 2;
    }
    ostrel_cd::timed_access = 0;
    auto expected = counts_before;
    for (auto& [key, n] : written)
        expected[key] += n;
    EXPECT_EQ(reg_counts(log_lines()), expected);
}

} // namespace bus_direct_check
