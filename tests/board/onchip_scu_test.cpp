// The board's divider ready time, its paced SCU DMA from the cartridge to the
// video chips, and the end of its "scu" save-state part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/board/io_ports.h"
#include "runtime/core/memory.h"
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_flags.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/video.h"

namespace {

struct BoardTiming : ::testing::Test {
    void SetUp() override {
        g_cpu = &g_master;
        g_master = SH2Context{};
        g_master.poll_budget = -1; // the master's bus time is g_now
        g_now = 1000000;
        onchip_reset(0);
        scu_write(0x60, 1, 4); // no paced transfer left over
        scu_write(0xA4, 0, 4);
        g_board.cartridge.assign(kCartridgeSize, 0);
        for (u32 i = 0; i < 0x2000; i++)
            g_board.cartridge[0x200000 + i] = u8(i * 7 + 1);
        std::memset(g_vdp2_vram, 0, sizeof g_vdp2_vram);
    }
    void TearDown() override {
        ostrel_timing::combat_active = 0;
        // The parts loaded here unmask every interrupt: masked again, none pending.
        scu_set_mask(0xBFFF);
        scu_write(0xA4, 0, 4);
    }

    static void divide64(u32 divisor, u32 high, u32 low) {
        onchip_write(g_master, 0xFFFFFF00, divisor, 4);
        onchip_write(g_master, 0xFFFFFF10, high, 4);
        onchip_write(g_master, 0xFFFFFF14, low, 4);
    }
    // A DMA of level with the given start factor, started by writing its enable register.
    static void dma(int level, u32 from, u32 to, u32 bytes, u32 factor) {
        u32 base = u32(level) * 0x20;
        scu_write(base + 0x00, from, 4);
        scu_write(base + 0x04, to, 4);
        scu_write(base + 0x08, bytes, 4);
        scu_write(base + 0x0C, 0x101, 4); // read step 4, write step 2
        scu_write(base + 0x14, factor, 4);
        scu_write(base + 0x10, 0x101, 4);
    }
    static u32 ist() { return scu_read(0xA4, 4); }
};

TEST_F(BoardTiming, a_division_in_combat_records_when_its_result_is_ready) {
    struct Case {
        bool combat;
        u32 divisor;
        u64 ready;
    };
    const Case cases[] = {
        {true, 3, 1000000 + 1451}, // 65 x 39 phi clocks at the NTSC clock
        {true, 0, 1000000 + 223},  // an overflow stops after 6 cycles
        {false, 3, 0},
    };
    for (const Case& c : cases) {
        divider_ready_ns = 0;
        ostrel_timing::combat_active = c.combat ? 1 : 0;
        divide64(c.divisor, 0, 300);
        EXPECT_EQ(divider_ready_ns, c.ready) << c.combat << " " << c.divisor;
    }
    EXPECT_EQ(onchip_divide_ns(false, false), 1488u);
}

TEST_F(BoardTiming, cartridge_to_vdp2_dma_completes_over_time) {
    dma(0, 0x02200000, 0x05E20000, 0x1000, 0x10007); // with the read-address update
    EXPECT_EQ(ist() & 0x800, 0u) << "nothing ends at the start";
    EXPECT_EQ(g_vdp2_vram[0x20000], 0);
    u64 end = 1000000 + onchip_phi_ns(1024 * 16) + 10;
    g_now = end - 1000;
    scu_line(5);
    EXPECT_EQ(ist() & 0x800, 0u);
    EXPECT_NE(g_vdp2_vram[0x20000], 0) << "the part due so far is there";
    g_now = end;
    scu_line(6);
    EXPECT_NE(ist() & 0x800, 0u);
    EXPECT_EQ(g_vdp2_vram[0x20FFF], g_board.cartridge[0x200FFF]);
    EXPECT_EQ(scu_read(0x00, 4), 0x02201000u) << "the read address is written back";
}

TEST_F(BoardTiming, a_cpu_access_to_the_graphics_bus_finishes_the_transfer_first) {
    dma(0, 0x02200000, 0x05E20000, 0x1000, 7);
    g_now += 5000;
    rt::ld16(0x05E00000);
    EXPECT_NE(ist() & 0x800, 0u);
    EXPECT_EQ(g_vdp2_vram[0x20FFF], g_board.cartridge[0x200FFF]);
}

// Each kind of CPU access to the video chips, made through the memory
// helpers, finishes a running transfer before it is made.
TEST_F(BoardTiming, each_kind_of_video_access_finishes_the_transfer_first) {
    struct Case {
        const char* what;
        u32 address;
        int size;
        bool write;
    };
    const Case cases[] = {
        {"VDP2 VRAM store", 0x25E00000, 2, true},     {"VDP2 VRAM byte load", 0x25E00001, 1, false},
        {"colour RAM word store", 0x25F00010, 4, true}, {"colour RAM load", 0x25F00010, 2, false},
        {"VDP1 VRAM store", 0x25C00010, 2, true},      {"VDP1 VRAM load", 0x25C00000, 4, false},
        {"framebuffer store", 0x25C80000, 2, true},
        {"framebuffer load", 0x25C80000, 4, false},    {"VDP1 register store", 0x25D00006, 2, true},
        {"VDP2 scroll register store", 0x25F80070, 2, true}, {"sound RAM store", 0x25A00000, 2, true},
    };
    for (const Case& c : cases) {
        vdp1_init(); // idle, so that no VDP1 VRAM store waits for it
        scu_write(0xA4, 0, 4);
        std::memset(g_vdp2_vram, 0, sizeof g_vdp2_vram);
        dma(0, 0x02200000, 0x05E20000, 0x1000, 7);
        g_now += 5000;
        if (c.write)
            c.size == 1 ? st8(c.address, 0) : c.size == 2 ? st16(c.address, 0) : st32(c.address, 0);
        else
            c.size == 1 ? void(ld8(c.address)) : c.size == 2 ? void(ld16(c.address)) : void(ld32(c.address));
        EXPECT_NE(ist() & 0x800, 0u) << c.what;
        EXPECT_EQ(g_vdp2_vram[0x20FFF], g_board.cartridge[0x200FFF]) << c.what;
    }
}

// Where colour RAM's hook is the board's colour record alone, the direct path
// skips it for the stores that cannot record: those too finish the transfer.
TEST_F(BoardTiming, a_colour_ram_store_past_the_colour_record_finishes_the_transfer_first) {
    VideoOptions o;
    o.early_sprites = true;
    video_set_options(o);
    st16(0x25F00010, 0x1111); // records the line, after which none can
    st16(0x25F00012, 0x2222);
    EXPECT_EQ(ist() & 0x800, 0u);
    dma(0, 0x02200000, 0x05E20000, 0x1000, 7);
    g_now += 5000;
    st16(0x25F00014, 0x3333);
    EXPECT_NE(ist() & 0x800, 0u);
    EXPECT_EQ(g_vdp2_vram[0x20FFF], g_board.cartridge[0x200FFF]);
    video_set_options(VideoOptions{});
}

// The accesses made while no transfer runs skip the SCU; one started after
// them, or loaded from a saved state, is still finished first.
TEST_F(BoardTiming, a_transfer_after_idle_accesses_or_from_a_saved_state_finishes_first) {
    rt::ld16(0x05E00000);
    dma(0, 0x02200000, 0x05E20000, 0x1000, 7);
    g_now += 5000;
    st16(0x05E00000, 0x1234);
    EXPECT_NE(ist() & 0x800, 0u);
    EXPECT_EQ(g_vdp2_vram[0x20FFF], g_board.cartridge[0x200FFF]);

    scu_write(0xA4, 0, 4);
    dma(0, 0x02200000, 0x05E30000, 0x1000, 7);
    State save(false);
    scu_state(save);
    scu_write(0x60, 1, 4);
    rt::ld16(0x05E00000); // none running again
    State load(true, save.buffer());
    scu_state(load);
    g_now += 5000;
    rt::ld16(0x05E00000);
    EXPECT_NE(ist() & 0x800, 0u);
    EXPECT_EQ(g_vdp2_vram[0x30FFF], g_board.cartridge[0x200FFF]);
}

TEST_F(BoardTiming, the_same_dma_started_by_vblank_copies_at_once) {
    dma(0, 0x02200000, 0x05E20000, 0x1000, 0);
    scu_frame_event(0);
    EXPECT_NE(ist() & 0x800, 0u);
    EXPECT_EQ(g_vdp2_vram[0x20FFF], g_board.cartridge[0x200FFF]);
}

TEST_F(BoardTiming, level_2_is_served_before_level_0) {
    dma(0, 0x02200000, 0x05E20000, 0x100, 7);
    dma(2, 0x02201000, 0x05E30000, 0x100, 7);
    g_now += onchip_phi_ns(64 * 16) + 10; // one level's 256 bytes
    scu_line(1);
    EXPECT_NE(ist() & 0x200, 0u) << "level 2 done";
    EXPECT_EQ(ist() & 0x800, 0u) << "level 0 still running";
}

TEST_F(BoardTiming, a_force_stop_drops_what_is_not_yet_due) {
    dma(0, 0x02200000, 0x05E20000, 0x1000, 7);
    g_now += onchip_phi_ns(16 * 16) + 10;
    scu_write(0x60, 1, 4);
    EXPECT_EQ(g_vdp2_vram[0x2003F], g_board.cartridge[0x20003F]);
    EXPECT_EQ(g_vdp2_vram[0x20040], 0);
    g_now += onchip_phi_ns(2000 * 16);
    scu_line(2);
    EXPECT_EQ(ist() & 0x800, 0u);
    EXPECT_EQ(g_vdp2_vram[0x20FFF], 0);
}

TEST_F(BoardTiming, work_ram_dma_to_vdp1_in_play_holds_the_bus_with_a_running_remainder) {
    st8(0x0608DA80, 6);
    st32(0x060BD9A8, 0);
    stv_timing::bus_remainder_ns = 0;
    struct Case {
        u32 bytes;
        u64 phi_clocks; // longs x 2, and 4 for every 31 longs carried over
    };
    // 100 longs leave 7 over; 24 more make 31, one extra charge.
    const Case cases[] = {{400, 3 * 4 + 100 * 2}, {96, 1 * 4 + 24 * 2}};
    u32 remainder = 0;
    for (const Case& c : cases) {
        g_master.poll_budget = 10000;
        dma(1, 0x06040000, 0x05C00000, c.bytes, 7);
        u64 total = onchip_phi_ns(c.phi_clocks) + remainder;
        remainder = u32(total % 400);
        EXPECT_EQ(g_master.poll_budget, i32(10000 - total / 400)) << c.bytes;
        EXPECT_EQ(stv_timing::bus_remainder_ns, remainder) << c.bytes;
    }
    g_master.poll_budget = 10000;
    st32(0x060BD9A8, 2);
    dma(1, 0x06040000, 0x05C00000, 400, 7);
    EXPECT_EQ(g_master.poll_budget, 10000) << "no hold once the player block is set up";
    st32(0x060BD9A8, 0);
    g_cpu = &g_slave;
    dma(1, 0x06040000, 0x05C00000, 400, 7);
    g_cpu = &g_master;
    EXPECT_EQ(g_master.poll_budget, 10000) << "no hold for the slave's DMA";
    st8(0x0608DA80, 0);
}

// The board's "scu" part: the Saturn program's fields up to the restart flags,
// then the paced transfers' read steps and the bus hold's word remainder.
TEST_F(BoardTiming, the_scu_part_ends_with_the_read_steps_and_the_word_remainder) {
    constexpr size_t kRestart = 423; // the end of the restart flags
    State clean(true, std::vector<u8>(kRestart + 16)); // no remainder left by another test
    scu_state(clean);
    st8(0x0608DA80, 6);
    st32(0x060BD9A8, 0);
    g_master.poll_budget = 10000;
    dma(1, 0x06040000, 0x05C00000, 400, 7); // 100 longs leave 7 over
    g_master.poll_budget = -1;
    dma(2, 0x02200000, 0x05E20000, 0x100, 7); // paced, read step 4
    st8(0x0608DA80, 0);
    State save(false);
    scu_state(save);
    const std::vector<u8> saved = save.buffer();
    ASSERT_EQ(saved.size(), kRestart + 12 + 4);
    u32 tail[4];
    std::memcpy(tail, saved.data() + kRestart, sizeof tail);
    EXPECT_EQ(tail[0], 0u);
    EXPECT_EQ(tail[1], 0u);
    EXPECT_EQ(tail[2], 4u);
    EXPECT_EQ(tail[3], 7u);

    struct Case {
        size_t size; // bytes of the saved part offered to the load
        bool accepted;
        u32 steps_and_remainder[4]; // what the part holds afterwards
    };
    const Case cases[] = {
        {saved.size(), true, {0, 0, 4, 7}},
        {kRestart + 12, true, {0, 0, 4, 0}}, // no word remainder: 0
        {kRestart, true, {0, 0, 0, 0}},      // neither: both 0
        {kRestart + 4, false, {}},           // one read step of three
        {kRestart + 14, false, {}},          // half a remainder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        State load(true, std::vector<u8>(saved.begin(), saved.begin() + long(c.size)));
        if (!c.accepted) {
            EXPECT_THROW(scu_state(load), StateError);
            continue;
        }
        scu_state(load);
        EXPECT_TRUE(load.at_end());
        State now(false);
        scu_state(now);
        ASSERT_EQ(now.buffer().size(), saved.size());
        EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + long(kRestart), now.buffer().begin()));
        std::memcpy(tail, now.buffer().data() + kRestart, sizeof tail);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(tail[i], c.steps_and_remainder[i]) << i;
    }
}

} // namespace
