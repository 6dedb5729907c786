// The bus's direct path against the decode's range walk on the arcade board:
// the CPU's accesses to the video memories, the VDP2 registers and the SCU,
// made through the memory helpers, reach the devices and fill the access log
// as the board's decode does (the graphics bus asked for first by both).
#include <gtest/gtest.h>

#include <random>

#include "runtime/core/mmio.h"
#include "runtime/core/sh2.h"
#include "runtime/core/timing_flags.h"
#include "tests/support/bus_direct_check.h"

namespace {

using namespace bus_direct_check;

// The board reaches the video device by name, so the memories without a
// window and the registers read are the device's own: those chosen read and
// write without side effects.
constexpr Range kRanges[] = {
    {0x05A00000, 0x80000, "SCSP RAM"},
    {0x05C00000, 0x80000, "VDP1 VRAM"},
    {0x05C80000, 0x40000, "VDP1 framebuffer"},
    {0x05E00000, 0x100000, "VDP2 VRAM"},
    {0x05F00000, 0x80000, "VDP2 CRAM"},
    {0x05F80010, 0x1F0, ""},
    {0x05FE0000, 0x100, ""},
};

TEST(BoardBusDirect, helpers_reach_devices_and_log_as_the_decode_does) {
    attach_fake<MmioDevice::Scu>();
    g_cpu = &g_master;
    ostrel_timing::combat_active = 0;
    std::mt19937 rng(231);
    attach_windows(rng);
    compare_paths(kRanges, 20000, rng);
    compare_direct_log(kRanges, 20000, rng);
}

TEST(BoardBusDirect, scu_register_writes_leave_the_scu_as_the_decode_does) {
    g_cpu = &g_master;
    ostrel_timing::combat_active = 0;
    std::mt19937 rng(96);
    compare_scu_writes(6000, rng);
}

} // namespace
