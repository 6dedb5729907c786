// The bus's direct path against the decode's range walk on the console: the
// CPU's accesses to the video window, made through the memory helpers, reach
// the devices and fill the access log exactly as the same accesses handed to
// the decode do.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/sh2.h"
#include "runtime/core/timing_flags.h"
#include "tests/support/bus_direct_check.h"

namespace {

using namespace bus_direct_check;

constexpr Range kRanges[] = {
    {0x05A00000, 0x100000, "SCSP RAM"},        {0x05B00000, 0x1000, ""}, {0x05C00000, 0x80000, "VDP1 VRAM"},
    {0x05C80000, 0x80000, "VDP1 framebuffer"}, {0x05D00000, 0x20, ""},   {0x05E00000, 0x100000, "VDP2 VRAM"},
    {0x05F00000, 0x80000, "VDP2 CRAM"},        {0x05F80000, 0x200, ""},  {0x05FE0000, 0x100, ""},
};

TEST(BusDirect, helpers_reach_devices_and_log_as_the_decode_does) {
    attach_fake<MmioDevice::Video>();
    attach_fake<MmioDevice::Scu>();
    g_cpu = &g_master;
    ostrel_timing::combat_active = 0;
    std::mt19937 rng(231);
    attach_windows(rng);
    compare_paths(kRanges, 20000, rng);
    compare_direct_log(kRanges, 20000, rng);
}

// The framebuffer's cells as the VDP1 keeps them (host order, a halfword a
// cell): a byte is one half of its cell, a halfword its cell whatever its low
// bit, a word two cells wrapping at the end; only the drawn set changes, and
// the decode lands where the helpers do.
TEST(BusDirect, framebuffer_accesses_land_in_the_drawn_cells) {
    std::vector<u16> cells(2 * kFramebufferCells);
    i32 draw = 1;
    mmio_attach_framebuffer({cells.data(), &draw});
    u16* drawn = cells.data() + kFramebufferCells;
    struct Case {
        u32 address;
        int size;
        u32 value;
        u32 cell;
        std::vector<u16> after; // the cell and the next (wrapped)
    };
    const Case cases[] = {
        {0x25C80100, 2, 0xA1B2, 0x80, {0xA1B2, 0x0000}},
        {0x25C80101, 2, 0xC3D4, 0x80, {0xC3D4, 0x0000}},
        {0x25C80200, 1, 0x5E, 0x100, {0x5E00, 0x0000}},
        {0x25C80201, 1, 0x6F, 0x100, {0x006F, 0x0000}},
        {0x25C80300, 4, 0x11223344, 0x180, {0x1122, 0x3344}},
        {0x25CBFFFE, 4, 0x55667788, 0x1FFFF, {0x5566, 0x7788}},
        {0x05CC0400, 2, 0x99AA, 0x200, {0x99AA, 0x0000}}, // the mirror
    };
    for (const Case& c : cases) {
        std::fill(cells.begin(), cells.end(), 0);
        for (int by_decode = 0; by_decode < 2; by_decode++) {
            if (by_decode)
                sh2_mmio_write(c.address & 0x1FFFFFFF, c.value, c.size);
            else
                cpu_store(c.address, c.value, c.size);
            const u32 next = (c.cell + 1) % kFramebufferCells;
            EXPECT_EQ((std::vector<u16>{drawn[c.cell], drawn[next]}), c.after) << std::hex << c.address;
            EXPECT_EQ(cpu_load(c.address, c.size), c.value) << std::hex << c.address;
            EXPECT_EQ(sh2_mmio_read(c.address & 0x1FFFFFFF, c.size), c.value) << std::hex << c.address;
            EXPECT_EQ(std::count(cells.begin(), cells.begin() + kFramebufferCells, 0), std::ptrdiff_t(kFramebufferCells));
        }
    }
    mmio_attach_framebuffer({nullptr, nullptr});
}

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
    mmio_log_clear();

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
    reported.clear();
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

TEST(BusDirect, scu_register_writes_leave_the_scu_as_the_decode_does) {
    g_cpu = &g_master;
    ostrel_timing::combat_active = 0;
    std::mt19937 rng(96);
    compare_scu_writes(6000, rng);
}

} // namespace
