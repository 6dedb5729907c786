// The VDP1 library's initialisation: the VRAM layout it derives from the
// configuration record, the state it leaves, and the calls it makes.
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/vdp1_fixture.h"

namespace {
using namespace vdp1_test;
using namespace p_mnk;
using namespace p_mnk::vdp1;

constexpr u32 kConfig = 0x060C5000, kTable = 0x060C3000, kChainsA = 0x060C6000, kChainsB = 0x060C6800;
int g_slave_starts;

class Vdp1Initialisation : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        g_slave_starts = 0;
        // Counts the call in a global, so that the lambda needs no capture, and spoils r4, so that
        // a routine relying on r4 after the call would show. Setting pc to pr makes the return.
        stand_in(kSlaveStart, [](SH2Context& c) {
            g_slave_starts++;
            c.r[4] = 0xDEAD;
            c.pc = c.pr;
        });
    }
    // Six words, then six longs from offset 12. A chains_b of 0 stands for a record without a
    // second chain table.
    void configure(u32 max_commands, u32 gouraud, u32 cluts, u32 chains_b) {
        put_words(kConfig, {u16(max_commands), u16(gouraud), u16(cluts), 6, 5, 0});
        const u32 longs[] = {kTable, 0x060C7000, kChainsA, 0x060C8000, chains_b, 0x060C9000};
        for (u32 i = 0; i < 6; i++)
            put32(kConfig + 12 + 4 * i, longs[i]);
        for (u32 i = 0; i < 6; i++)
            put_words(kTable + 10 * i, {0x1234});
        // The fill covers 24 bytes, four more than the routine should clear, so a clear that runs
        // too far is seen.
        for (u32 o = 0; o < 24; o += 2) {
            put16(kChainsA + o, 0x0101);
            put16(kChainsB + o, 0x0202);
        }
        put32(kBufferIndex, 1);
        put32(kLocalX, 7);
        put32(kLocalY, 8);
    }
    void initialise() {
        mark_saved();
        ctx.r[4] = kConfig;
        run(f_0605BBB4);
        expect_saved();
        // Each run must start the slave exactly once; zeroing the count afterwards lets a test
        // initialise again.
        EXPECT_EQ(g_slave_starts, 1);
        g_slave_starts = 0;
    }
};

TEST_F(Vdp1Initialisation, lays_out_vram_from_the_record) {
    struct Case {
        u32 max_commands, gouraud, cluts;
        u32 gouraud_slots, gouraud_cells;
        u32 b0, b0g, b1, b1g, clut, chars;
        u32 l0g, l1, l1g, clut_link, char_cells;
    };
    // First case: 252 + 4 command slots of 32 bytes take 0x2000, from 0x25C00020 to 0x25C02020.
    // Ten Gouraud tables round up to 12 slots, at four to a 32-byte cell three cells or 0x60
    // bytes, so the second buffer starts at 0x25C02080. The links are offsets from the VRAM base
    // divided by 8: 0x2020 / 8 = 0x0404. With no Gouraud tables, a Gouraud area and what follows
    // it share an address.
    const Case cases[] = {
        {252, 10, 4, 12, 3, 0x25C00020, 0x25C02020, 0x25C02080, 0x25C04080, 0x25C040E0, 0x25C04160, 0x0404,
         0x0410, 0x0810, 0x081C, 15861},
        {252, 0, 0, 0, 0, 0x25C00020, 0x25C02020, 0x25C02020, 0x25C04020, 0x25C04020, 0x25C04020, 0x0404,
         0x0404, 0x0804, 0x0804, 0x3DFF},
        {28, 1, 1, 4, 1, 0x25C00020, 0x25C00420, 0x25C00440, 0x25C00840, 0x25C00860, 0x25C00880, 0x0084,
         0x0088, 0x0108, 0x010C, 0x3FBC},
        {28, 5, 1, 8, 2, 0x25C00020, 0x25C00420, 0x25C00460, 0x25C00860, 0x25C008A0, 0x25C008C0, 0x0084,
         0x008C, 0x010C, 0x0114, 0x3FBA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max_commands * 100 + c.gouraud);
        configure(c.max_commands, c.gouraud, c.cluts, 0);
        initialise();
        EXPECT_EQ(get16(kCommandSlots), c.max_commands + 4);
        EXPECT_EQ(get16(kCommandCells), c.max_commands + 4);
        EXPECT_EQ(get16(kGouraudSlots), c.gouraud_slots);
        EXPECT_EQ(get16(kGouraudCells), c.gouraud_cells);
        EXPECT_EQ(get16(kClutCells), c.cluts);
        const u32 want[] = {c.b0, c.b0g, c.b1, c.b1g};
        const u32 at[] = {kBuffers, kBuffers + 8, kBuffers + 16, kBuffers + 24};
        for (u32 i = 0; i < 4; i++)
            EXPECT_EQ(get32(at[i]), want[i]) << i;
        EXPECT_EQ(get16(kBuffers + 4), 4u);
        EXPECT_EQ(get16(kBuffers + 12), c.l0g);
        EXPECT_EQ(get16(kBuffers + 20), c.l1);
        EXPECT_EQ(get16(kBuffers + 28), c.l1g);
        EXPECT_EQ(get32(kClutArea), c.clut);
        EXPECT_EQ(get16(kClutLink), c.clut_link);
        EXPECT_EQ(get16(kClutLinkCopy), c.clut_link);
        EXPECT_EQ(get32(kCharArea), c.chars);
        EXPECT_EQ(get16(kCharCells), c.char_cells);
        // The characters take all that is left up to the end of the 512 KB VRAM: 0x4160 + 32 *
        // 15861 = 0x80000.
        EXPECT_EQ(c.chars + 32 * c.char_cells, 0x25C80000u);
        // The character area is one free block.
        EXPECT_EQ(get32(kFreeList), c.chars);
        EXPECT_EQ(ld16(c.chars + kBlockCells), c.char_cells);
    }
}

TEST_F(Vdp1Initialisation, leaves_the_frame_state_empty_and_the_chains_cleared) {
    for (u32 chains_b : {0u, kChainsB}) {
        SCOPED_TRACE(chains_b);
        configure(252, 10, 4, chains_b);
        initialise();
        EXPECT_EQ(get32(kVramBase), 0x25C00000u);
        EXPECT_EQ(get32(kListHead), 0x25C00000u);
        // VRAM is read with ld16, since get16 keeps only 20 address bits and looks in work RAM.
        EXPECT_EQ(ld16(0x25C00000), 0x8000u);
        EXPECT_EQ(get32(kSlotCount), 4u);
        EXPECT_EQ(get32(kBufferIndex), 0u);
        EXPECT_EQ(get32(kOpenArgument), 0u);
        EXPECT_EQ(get32(kLocalX), 0u);
        EXPECT_EQ(get32(kLocalY), 0u);
        EXPECT_EQ(get16(kEraseColour), 0x8000u);
        EXPECT_EQ(get32(kCharCount), 6u);
        EXPECT_EQ(get32(kLevelCount), 5u);
        EXPECT_EQ(get32(kGouraudCount), 10u);
        EXPECT_EQ(get32(kCommandArea), 0x060C7000u);
        EXPECT_EQ(get32(kChainTable), kChainsA);
        EXPECT_EQ(get32(kCommandAreaB), 0x060C8000u);
        EXPECT_EQ(get32(kChainTableB), chains_b);
        EXPECT_EQ(get32(kGouraudTables), 0x060C9000u);
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get16(kTable + 10 * i), 0u) << i;
        for (u32 o = 0; o < 24; o += 2) {
            // Ten words become 0xFFFF and the last two keep their fill. Without a second table,
            // the whole of kChainsB must keep its own.
            EXPECT_EQ(get16(kChainsA + o), o < 20 ? 0xFFFFu : 0x0101u) << o;
            EXPECT_EQ(get16(kChainsB + o), chains_b != 0 && o < 20 ? 0xFFFFu : 0x0202u) << o;
        }
    }
}

// The record is not written again between the runs. The call with 3 in between must return
// non-zero, and the second run must still put all 15861 cells back into one free block.
TEST_F(Vdp1Initialisation, a_second_run_gives_the_same_layout_and_frees_every_character) {
    configure(252, 10, 4, 0);
    initialise();
    ctx.r[4] = 3;
    run(f_0605C728);
    EXPECT_NE(ctx.r[0], 0u);
    put32(kBufferIndex, 1);
    initialise();
    EXPECT_EQ(get32(kFreeList), 0x25C04160u);
    EXPECT_EQ(ld16(0x25C04160 + kBlockCells), 15861u);
    EXPECT_EQ(get32(kBufferIndex), 0u);
}

} // namespace
