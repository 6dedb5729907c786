// The board's memory map at the edges of its areas, and the sound CPU's bus.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/board/memory_map.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/sh2.h"
#include "runtime/devices/m68k/m68k.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/sound.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/video.h"

#include <random>

namespace {

std::vector<std::pair<u32, u32>> g_cd_writes;

class MemoryMap : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(&g_master, 0, sizeof g_master);
        g_master.poll_budget = 256;
        g_cpu = &g_master;
        g_board.firmware.assign(kFirmwareSize, 0);
        // Both multipliers are odd, so 256 consecutive bytes all differ and a read that is off by
        // a few bytes shows. Offset 0 holds 1 here and 5 in the cartridge, which also tells the
        // two images apart.
        for (u32 i = 0; i < kFirmwareSize; i++)
            g_board.firmware[i] = u8(i * 7 + 1);
        // Sets the size as well as the contents, which removes the byte that the ROM read test
        // appends.
        g_board.cartridge.assign(kCartridgeSize, 0);
        for (u32 i = 0; i < kCartridgeSize; i++)
            g_board.cartridge[i] = u8(i * 13 + 5);
        stv_blank_memory();
        g_board.path = "-";
        g_cd_writes.clear();
    }
};

TEST_F(MemoryMap, rom_reads_at_the_ends_of_the_images) {
    struct Case {
        const char* name;
        u32 address;
        int size;
        u32 expect;
    };
    auto fw = [](u32 i) { return u32(u8(i * 7 + 1)); };
    auto cart = [](u32 i) { return u32(u8(i * 13 + 5)); };
    // Reads are big-endian, and bytes past an image read as FF one by one. The word at 0007FFFE
    // takes F3 and FA from the last two firmware bytes, then FFFF, giving F3FAFFFF.
    const Case cases[] = {
        {"first firmware word", 0x00000000, 4, fw(0) << 24 | fw(1) << 16 | fw(2) << 8 | fw(3)},
        {"last firmware bytes, then nothing", 0x0007FFFE, 4, fw(0x7FFFE) << 24 | fw(0x7FFFF) << 16 | 0xFFFF},
        {"first cartridge byte", 0x02000000, 1, cart(0)},
        {"cache-through cartridge", 0x22000001, 1, cart(1)},
        {"last cartridge byte", 0x031FFFFF, 1, cart(0x11FFFFF)},
        {"past the cartridge", 0x03200000, 2, 0xFFFF},
        {"the Saturn modem's register", 0x05895001, 1, 0xFF},
        {"size zero", 0x00000000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A size of zero is no CPU access width, so that case calls the ROM read directly. The
        // mask drops the upper address bits, such as the cache-through bit.
        u32 got = c.size == 0 ? stv_rom_read(c.address & 0x07FFFFFF, 0) : sh2_io_read(c.address, c.size);
        EXPECT_EQ(got, c.expect);
    }
    g_board.cartridge.push_back(0x5A); // appended artwork becomes readable
    // This address read as ones in the table above. The readable end therefore follows the image's
    // current length, not a fixed constant.
    EXPECT_EQ(sh2_io_read(0x03200000, 1), 0x5Au);
}

TEST_F(MemoryMap, rom_writes_are_dropped) {
    // The bytes at offset 10 hex are 71 in the firmware and D5 in the cartridge. A store that got
    // through would leave 12 in either.
    sh2_io_write(0x00000010, 0x12345678, 4);
    sh2_io_write(0x02000010, 0x12345678, 4);
    EXPECT_EQ(g_board.firmware[0x10], u8(0x10 * 7 + 1));
    EXPECT_EQ(g_board.cartridge[0x10], u8(0x10 * 13 + 5));
}

TEST_F(MemoryMap, backup_ram_lives_on_the_odd_bytes) {
    // A1 and C3 fall on even addresses and are lost. B2 at offset 1 goes to index 0 and D4 at
    // offset 3 to index 1, so the index is the offset halved. Even bytes read back as FF.
    sh2_io_write(0x00180000, 0xA1B2C3D4, 4);
    EXPECT_EQ(g_board.backup[0], 0xB2);
    EXPECT_EQ(g_board.backup[1], 0xD4);
    EXPECT_EQ(sh2_io_read(0x00180000, 4), 0xFFB2FFD4u);
    EXPECT_TRUE(g_board.backup_dirty);
    // Cleared by hand so that the next two stores can be seen not to set it: only a stored byte
    // that changes the memory marks it dirty.
    g_board.backup_dirty = false;
    sh2_io_write(0x00180001, 0xB2, 1); // the same value again
    sh2_io_write(0x00180002, 0x77, 1); // even: never stored
    EXPECT_FALSE(g_board.backup_dirty);
    EXPECT_EQ(sh2_io_read(0x0018FFFF, 1), u32(g_board.backup[0x7FFF]));
}

TEST_F(MemoryMap, low_work_ram_is_mirrored_twice) {
    sh2_io_write(0x00300010, 0xCAFE, 2);
    EXPECT_EQ(g_wram_l[0x10], 0xCA);
    EXPECT_EQ(sh2_io_read(0x00200010, 2), 0xCAFEu);
}

TEST_F(MemoryMap, the_cd_window_reaches_the_cd_registers_and_nothing_else_in_the_cartridge_range) {
    // The read handler returns its own offset, so a read shows how the decode translated the
    // address: 0580003C arrives as 9003C.
    mmio_attach(
        MmioDevice::CdBlock, [](u32 offset, int) -> u32 { return offset; },
        [](u32 offset, u32 value, int) {
            g_cd_writes.push_back({offset, value});
        });
    sh2_io_write(0x05800018, 0x1234, 2);
    // Lies 4000 hex above the previous store and outside the window, so it must not reach the
    // device. The size check below expects one write.
    sh2_io_write(0x05804018, 0x5678, 2);
    EXPECT_EQ(sh2_io_read(0x0580003C, 2), 0x9003Cu);
    // Detached before the assertion, because a failed ASSERT leaves the test at once and the
    // handlers would stay attached for later tests.
    mmio_attach(MmioDevice::CdBlock, nullptr, nullptr);
    ASSERT_EQ(g_cd_writes.size(), 1u);
    EXPECT_EQ(g_cd_writes[0], (std::pair<u32, u32>{0x90018, 0x1234}));
}

TEST_F(MemoryMap, the_smpc_takes_bytes_only) {
    // Bit 0 may be either value; the other bits must read as zero.
    EXPECT_EQ(sh2_io_read(0x00100063, 1) & ~1u, 0u);
    EXPECT_EXIT(sh2_io_read(0x00100062, 2), testing::ExitedWithCode(1),
                "2-byte read of the SMPC at 00100062");
}

// The board's own stops that the game's code can reach say first that the
// game data stopped the run.
TEST_F(MemoryMap, the_boards_stops_on_the_game_data_begin_with_the_plain_line) {
    struct Case {
        const char* name;
        void (*stop)();
        const char* details;
    };
    const Case cases[] = {
        {"a halfword read of the SMPC", [] { sh2_io_read(0x00100062, 2); },
         "2-byte read of the SMPC at 00100062"},
        {"a halfword write of the SMPC", [] { sh2_io_write(0x0010001E, 0, 2); },
         "2-byte write of the SMPC at 0010001E"},
        {"an SMPC command the board lacks", [] { smpc_write(0x1F, 0xFF); }, "SMPC command FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_cpu = &g_master;
        // The stop message quotes this program counter, so the pattern below has to carry the same
        // address.
        g_master.pc = 0x06004444;
        // The exit happens in a child process, so the loop goes on to the next case. The pattern
        // wants the plain line first and the FATAL line with the details after it.
        EXPECT_EXIT(
            c.stop(), testing::ExitedWithCode(1),
            std::string("^\\[ *[0-9.]+ M\\] The game data stopped the run on the master CPU at 06004444: ") +
                ".*\n\\[ *[0-9.]+ FATAL\\] " + c.details);
    }
}

TEST_F(MemoryMap, addresses_with_nothing_there_are_fatal) {
    // Unlike the space past the cartridge, which reads as ones, an unmapped address stops the run.
    EXPECT_EXIT(sh2_io_read(0x01000000, 4), testing::ExitedWithCode(1),
                "4-byte read of 01000000: nothing there");
}

TEST_F(MemoryMap, the_sound_cpu_reads_ones_above_its_chip_and_zero_past_8_megabytes) {
    EXPECT_EQ(m68k_read_memory_8(0x300000), 0xFFu);
    EXPECT_EQ(m68k_read_memory_16(0x7FFFFE), 0xFFFFu);
    EXPECT_EQ(m68k_read_memory_32(0x200000), 0xFFFFFFFFu);
    EXPECT_EQ(m68k_read_memory_8(0x900000), 0u);
}

// The CPU's stores and loads through the memory helpers take the bus's direct
// path into the video memories; from the same start they leave the memories
// as the same accesses handed to the board's decode do, and read the same.
TEST_F(MemoryMap, the_direct_path_into_the_video_memories_matches_the_decode) {
    struct Range {
        u32 first, length;
    };
    constexpr Range kRanges[] = {{0x05A00000, 0x80000},
                                 {0x05C00000, 0x80000},
                                 {0x05E00000, 0x100000},
                                 {0x05F00000, 0x80000},
                                 {0x05F80070, 0x20}};
    const auto blank = [] {
        std::memset(g_sound_ram, 0, 0x80000);
        std::memset(g_vdp1_vram, 0, 0x80000);
        std::memset(g_vdp2_vram, 0, sizeof g_vdp2_vram);
        std::memset(g_vdp2_cram, 0, sizeof g_vdp2_cram);
        std::memset(g_vdp2_regs, 0, sizeof g_vdp2_regs);
    };
    const auto memories = [] {
        std::vector<u8> all(g_sound_ram, g_sound_ram + 0x80000);
        all.insert(all.end(), g_vdp1_vram, g_vdp1_vram + 0x80000);
        all.insert(all.end(), std::begin(g_vdp2_vram), std::end(g_vdp2_vram));
        all.insert(all.end(), std::begin(g_vdp2_cram), std::end(g_vdp2_cram));
        all.insert(all.end(), std::begin(g_vdp2_regs), std::end(g_vdp2_regs));
        return all;
    };
    const auto run = [&](bool helpers) {
        blank();
        // The fixed seed gives both runs the same sequence. Every draw must stay outside the
        // branches that depend on the path, or the two runs would drift apart and compare
        // different accesses.
        std::mt19937 rng(226);
        std::vector<u32> reads;
        for (int i = 0; i < 20000; i++) {
            const Range& r = kRanges[rng() % std::size(kRanges)];
            const int size = 1 << (rng() % 3);
            // Rounds down to the access size. The ranges start and end on multiples of 4, so the
            // access stays inside: 05F80073 with size 4 becomes 05F80070.
            const u32 a = (r.first + rng() % r.length) & ~u32(size - 1);
            // Keeps the low 8 or 16 bits. Size 4 has its own mask because shifting a 32-bit one by
            // 32 is undefined.
            const u32 v = rng() & (size == 4 ? 0xFFFFFFFF : (1u << 8 * size) - 1);
            // The helpers get the cache-through form of the address, 25C00000 for 05C00000, while
            // the decode gets it without that bit.
            const u32 cpu = a | 0x20000000;
            if (rng() % 2) {
                if (!helpers)
                    sh2_mmio_write(a, v, size);
                else if (size == 1)
                    st8(cpu, v);
                else if (size == 2)
                    st16(cpu, v);
                else
                    st32(cpu, v);
            } else if (!helpers) {
                reads.push_back(sh2_mmio_read(a, size));
            } else {
                reads.push_back(size == 1 ? ld8(cpu) : size == 2 ? ld16(cpu) : ld32(cpu));
            }
        }
        return std::make_pair(memories(), reads);
    };
    const auto by_decode = run(false);
    const auto by_helpers = run(true);
    EXPECT_TRUE(by_helpers.first == by_decode.first);
    EXPECT_EQ(by_helpers.second, by_decode.second);
}

TEST_F(MemoryMap, log_names_for_the_areas) {
    EXPECT_STREQ(area_of(0x0007FFFF), "BIOS ROM");
    EXPECT_STREQ(area_of(0x00180000), "backup RAM");
    EXPECT_STREQ(area_of(0x04FFFFFF), "A-bus cartridge");
    // The first address past the cartridge range has no name, so a caller has to expect a null
    // pointer.
    EXPECT_EQ(area_of(0x05000000), nullptr);
    EXPECT_STREQ(area_of(0x05C80000), "VDP1 framebuffer");
}

} // namespace
