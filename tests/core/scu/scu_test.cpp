// The SCU: interrupt priority and masking, A-bus lines, raster timers, the
// three DMA levels, paced CD transfers, the bus hold and the "scu" part.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/frame.h"
#include "runtime/core/mmio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/progress.h"
#include "runtime/core/scu.h"
#include "runtime/core/state.h"
#include "tests/support/recording_bus.h"

namespace {
// One interrupt as its handler saw it: the vector, and the CPU's mask level while the handler ran.
struct Taken {
    u32 vector;
    u32 level;
};
std::vector<Taken> g_taken;

// One instance per vector, because a handler receives only the context and could not otherwise
// tell which interrupt it serves. rte takes the saved PC and SR off the stack, which brings back
// the interrupted level.
template <u32 V>
void handler(SH2Context& ctx) {
    g_taken.push_back({V, ctx.i});
    rte(ctx);
}
// Spaces the handlers 0x10 apart by vector number: 0x40 gives 0x06010400 and 0x5C gives
// 0x060105C0, both inside the module.
constexpr u32 handler_address(u32 vector) { return 0x06010000 + vector * 0x10; }

// A recording bus in place of the video window and the CD block.
struct Access {
    u32 address;
    u32 value;
    int size;
};
std::vector<Access> g_video_writes;
u32 g_cd_words;
u32 video_read(u32, int) { return 0; }
void video_write(u32 address, u32 value, int size) { g_video_writes.push_back({address, value, size}); }
// Each longword read returns the number of reads before it, so a copied word equals its own
// position in the transfer and a lost or repeated read shows.
u32 cd_read(u32, int size) { return size == 4 ? g_cd_words++ : 0; }
void cd_write(u32, u32, int) {}
}  // namespace

namespace p_tscu {
SH2Module module{"TSCU", 0x06010000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleOverlay};
ModuleRegistration registration{module, 420, ModuleFamily::Test};
Routine routines[] = {
    {module, handler_address(0x40), handler<0x40>, 2}, {module, handler_address(0x43), handler<0x43>, 2},
    {module, handler_address(0x44), handler<0x44>, 2}, {module, handler_address(0x49), handler<0x49>, 2},
    {module, handler_address(0x4A), handler<0x4A>, 2}, {module, handler_address(0x4B), handler<0x4B>, 2},
    {module, handler_address(0x50), handler<0x50>, 2}, {module, handler_address(0x5C), handler<0x5C>, 2},
};
}  // namespace p_tscu

namespace {
constexpr u32 kVbr = 0x06000000;
// Length in bytes of the full saved part; the tests of older parts use shorter ones.
constexpr u32 kPartSize = 431;

u32 bit(int n) { return 1u << n; }

class Scu : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_tscu::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        // Builds the vector table after work RAM is cleared, working each vector back from its
        // handler's address: 0x06010400 gives 0x40, so its entry goes to 0x06000100.
        for (const Routine& r : p_tscu::routines) st32(kVbr + 4 * ((r.address - 0x06010000) / 0x10), r.address);
        g_taken.clear();
        g_video_writes.clear();
        g_cd_words = 0;
        mmio_attach(MmioDevice::Video, video_read, video_write);
        recording_bus::leave_video_to_its_handlers();
        mmio_attach(MmioDevice::CdBlock, cd_read, cd_write);
        sat_set_poll_options(PollOptions{});
        // A zeroed part is a clean SCU.
        State clean(true, std::vector<u8>(kPartSize));
        scu_state(clean);
        // Lines must drop before the acknowledge that follows, since acknowledging while a line is
        // still held would raise it again.
        for (int line = 0; line < 16; line++) scu_external(line, false);
        scu_write(0xA8, 1, 4);
        g_ims = 0xBFFF;
        g_now = 5000000;
        onchip_reset(0);
        g_master = SH2Context{};
        g_master.vbr = kVbr;
        // Interrupt entry pushes SR and PC here, so the stack must lie in work RAM.
        g_master.r[15] = 0x06006000;
        g_master.poll_budget = 256;
        g_cpu = &g_master;
    }
    // The options are global; without this, accurate drive timing set by one test would reach
    // tests outside this fixture.
    void TearDown() override { sat_set_poll_options(PollOptions{}); }

    // Level registers in one go; the enable write comes last, as a program writes it.
    void level(int n, u32 read, u32 write, u32 count, u32 add, u32 mode, u32 enable) {
        // Each level's registers take 0x20 bytes, so level 2 starts at 0x40 and its enable word is
        // at 0x50. An enable of 0x101 with start factor 7 starts the copy at once, while 0x100
        // only arms the level for its frame event.
        u32 base = 0x20 * u32(n);
        scu_write(base + 0x00, read, 4);
        scu_write(base + 0x04, write, 4);
        scu_write(base + 0x08, count, 4);
        scu_write(base + 0x0C, add, 4);
        scu_write(base + 0x14, mode, 4);
        scu_write(base + 0x10, enable, 4);
    }
    u32 ist() { return scu_read(0xA4, 4); }
    // IST bits are cleared by writing 0 to them and kept by writing 1, so a zero word clears the
    // whole register.
    void clear_ist() { scu_write(0xA4, 0, 4); }
};

TEST_F(Scu, delivery_takes_priority_levels_masks_and_the_cpu_level) {
    // External line n has IST bit 16 + n.
    constexpr u32 line12 = 1u << 28, line0 = 1u << 16;
    // taken lists the vectors in the order expected, and left is what must still be pending
    // afterwards. In the second case mask 0xBFFE opens only bit 0 and VBlank-in's level 15 beats
    // SR 14, so 0x40 is taken and bit 11 stays.
    struct Case {
        const char* name;
        u32 pending;  // IST bits
        u32 mask;
        u32 sr;
        std::vector<u32> taken;
        u32 left;
    } cases[] = {
        {"the start mask blocks everything", bit(0), 0xBFFF, 0, {}, bit(0)},
        {"VBlank-in above SR 14, DMA end stays", bit(0) | bit(11), 0xBFFE, 14, {0x40}, bit(11)},
        {"DMA level 0 end before the modem line", bit(11) | line12, 0, 0, {0x4B, 0x5C}, 0},
        {"bit 15 masks every external line", bit(11) | line12, 0x8000, 0, {0x4B}, line12},
        {"line 0 (level 7) before DMA level 0 end (5)", bit(11) | line0, 0, 0, {0x50, 0x4B}, 0},
        {"a level equal to SR waits", bit(3), 0, 12, {}, bit(3)},
        {"timer 0 before timer 1", bit(3) | bit(4), 0, 0, {0x43, 0x44}, 0},
        {"DMA ends of levels 2 and 1 share level 6", bit(9) | bit(10), 0, 5, {0x49, 0x4A}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_ist();
        g_taken.clear();
        // Sets the IST bits directly, external ones included, so no line is left asserted for the
        // next case.
        for (int n = 0; n < 32; n++)
            if (c.pending & bit(n)) scu_raise(n);
        scu_set_mask(c.mask);
        g_master.i = c.sr;
        EXPECT_EQ(scu_deliver(g_master), !c.taken.empty());
        ASSERT_EQ(g_taken.size(), c.taken.size());
        for (size_t k = 0; k < c.taken.size(); k++) EXPECT_EQ(g_taken[k].vector, c.taken[k]);
        EXPECT_EQ(ist(), c.left);
        // Each handler's rte has restored the level, so a delivery must leave SR as it found it.
        EXPECT_EQ(g_master.i, c.sr);
    }
    // Levels as the handlers saw them.
    clear_ist();
    g_taken.clear();
    scu_set_mask(0);
    g_master.i = 0;
    scu_raise(0);
    scu_raise(11);
    scu_external(12, true);
    scu_deliver(g_master);
    ASSERT_EQ(g_taken.size(), 3u);
    EXPECT_EQ(g_taken[0].level, 15u);
    EXPECT_EQ(g_taken[1].level, 5u);
    EXPECT_EQ(g_taken[2].level, 1u);
    scu_external(12, false);
}

TEST_F(Scu, checks_of_the_load_loops_and_combat_deliver_only_what_they_cover) {
    scu_set_mask(0);
    scu_raise(0);
    g_master.i = 0;
    saturn_check_load_dma(g_master);  // VBlank-in is not a DMA end
    EXPECT_TRUE(g_taken.empty());
    clear_ist();
    // The end of DMA level 1 has interrupt level 6, so SR 7 holds it back and SR 5 lets it
    // through.
    scu_raise(10);
    g_master.i = 7;
    saturn_check_load_dma(g_master);  // SR above 6
    EXPECT_TRUE(g_taken.empty());
    g_master.i = 5;
    saturn_check_load_dma(g_master);
    ASSERT_EQ(g_taken.size(), 1u);
    EXPECT_EQ(g_taken[0].vector, 0x4Au);
    clear_ist();
    g_taken.clear();
    g_master.i = 0;
    scu_external(0, true);
    saturn_check_combat_interrupt(g_master);  // external lines are not its business
    EXPECT_TRUE(g_taken.empty());
    scu_raise(3);
    saturn_check_combat_interrupt(g_master);
    ASSERT_EQ(g_taken.size(), 2u);  // once started, delivery takes every pending source
    EXPECT_EQ(g_taken[0].vector, 0x43u);
    EXPECT_EQ(g_taken[1].vector, 0x50u);
    scu_external(0, false);
}

TEST_F(Scu, external_line_held_asserted_is_raised_once_until_acknowledged) {
    scu_external(3, true);
    EXPECT_EQ(ist(), bit(19));
    clear_ist();
    // The line was never dropped, so asserting it again is not a new edge and raises nothing.
    scu_external(3, true);
    EXPECT_EQ(ist(), 0u);
    // Bit 0 acknowledges. The line is still held, so it is raised again at once.
    scu_write(0xA8, 1, 4);
    EXPECT_EQ(ist(), bit(19));
    clear_ist();
    scu_write(0xA8, 2, 4);  // bit 0 clear: no acknowledge
    EXPECT_EQ(ist(), 0u);
    scu_external(3, false);
    scu_write(0xA8, 1, 4);
    EXPECT_EQ(ist(), 0u);
}

TEST_F(Scu, register_page_reads_and_partial_writes) {
    EXPECT_EQ(scu_read(0xCB, 1), 4u);
    EXPECT_EQ(scu_read(0xC8, 4), 4u);
    scu_raise(1);
    scu_raise(18);
    // Registers are big-endian: the halfword at 0xA6 holds IST bits 0 to 15, and the one at 0xA4
    // holds bits 16 to 31, where bit 18 reads as bit 2.
    EXPECT_EQ(scu_read(0xA6, 2), bit(1));
    EXPECT_EQ(scu_read(0xA4, 2), bit(2));
    // 0xFD has only bit 1 clear, and a byte write must leave the other three bytes of IST alone.
    scu_write(0xA7, 0xFD, 1);  // clears bit 1 only
    EXPECT_EQ(ist(), bit(18));
    scu_write(0xA0, 0x1234, 4);
    EXPECT_EQ(scu_mask(), 0x1234u);
    scu_write(0xA2, 0xBFFF, 2);
    EXPECT_EQ(scu_read(0xA0, 4), 0xBFFFu);
    scu_write(0xB0, 0xCAFEF00D, 4);  // plain storage
    EXPECT_EQ(scu_read(0xB0, 4), 0xCAFEF00Du);
    EXPECT_EQ(scu_read(0xB1, 1), 0xFEu);
    scu_write(0x00, 0xFFFFFFFF, 4);  // a 27-bit address
    EXPECT_EQ(scu_read(0x00, 4), 0x07FFFFFFu);
    // Bit 8 is the enable. Bit 0, which would start a copy, is clear in this value, so nothing
    // runs.
    scu_write(0x10, 0xFFFFFFFE, 4);  // only the enable bit is kept
    EXPECT_EQ(scu_read(0x10, 4), 0x100u);
    scu_write(0x60, 0x10, 4);  // not stored
    EXPECT_EQ(scu_read(0x60, 4), 0u);
}

// Halfword and byte writes merge into the word a full read gives back, each
// register under its own bits; the registers whose writes store nothing, or
// whose reads are computed, keep what they had.
TEST_F(Scu, partial_writes_merge_into_each_register) {
    struct Case {
        u32 reg;
        u32 keep;  // the bits the register stores; 0: a write is not read back
    };
    // The enable words 0x10, 0x30 and 0x50 are left out because writing them can start a copy; the
    // loop further down tests one of them.
    const Case cases[] = {
        {0x00, 0x07FFFFFF}, {0x04, 0x07FFFFFF}, {0x08, ~0u}, {0x0C, ~0u}, {0x14, ~0u},   {0x18, ~0u},
        {0x24, 0x07FFFFFF}, {0x28, ~0u},        {0x2C, ~0u}, {0x34, ~0u}, {0x40, 0x07FFFFFF},
        {0x48, ~0u},        {0x54, ~0u},        {0x5C, ~0u}, {0x64, ~0u}, {0x78, ~0u},   {0x90, ~0u},
        {0x94, ~0u},        {0x98, ~0u},        {0x9C, ~0u}, {0xA0, ~0u}, {0xAC, ~0u},   {0xC4, ~0u},
        {0xCC, ~0u},        {0xFC, ~0u},        {0x60, 0},   {0xC8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reg);
        const u32 before = scu_read(c.reg, 4);
        scu_write(c.reg, 0x11223344, 4);
        scu_write(c.reg + 2, 0xA5A5, 2);
        scu_write(c.reg + 1, 0x5A, 1);
        scu_write(c.reg + 3, 0xC3, 1);
        // Step by step: 0x11223344, then 0x1122A5A5 after the low halfword, 0x115AA5A5 after the
        // second byte and 0x115AA5C3 after the last. An address register keeps 27 bits of that,
        // 0x015AA5C3.
        EXPECT_EQ(scu_read(c.reg, 4), c.keep ? 0x115AA5C3u & c.keep : before);
        scu_write(c.reg, 0xBEEF, 2);
        if (c.keep) {
            EXPECT_EQ(scu_read(c.reg, 4), 0xBEEFA5C3u & c.keep);
        }
    }
    // A halfword write of the enable word still starts its level, from the
    // CPU's store as from the page's handler.
    for (bool by_cpu : {false, true}) {
        SCOPED_TRACE(by_cpu);
        // Enable 0 sets the level up without starting it, so the source word can still be written
        // afterwards.
        level(1, 0x06020000, 0x06030000, 4, 0x102, 7, 0);
        // Each pass has its own value, so the word the first pass left at the destination can't
        // satisfy the second.
        st32(0x06020000, by_cpu ? 0x9ABCDEF0 : 0x12345678);
        if (by_cpu)
            st16(0x25FE0032, 0x101);
        else
            scu_write(0x32, 0x101, 2);
        EXPECT_EQ(rt::ld32(0x06030000), by_cpu ? 0x9ABCDEF0u : 0x12345678u);
        EXPECT_EQ(scu_read(0x30, 4), 0x100u);
    }
}

TEST_F(Scu, timers_fire_by_raster_line) {
    struct Case {
        // t1md bit 0 turns the timers on. Bit 8 limits timer 1 to the line where timer 0 matches;
        // without it timer 1 fires on each line tried here. t0c is the line timer 0 waits for, so
        // 0x464 compares as 100.
        u32 t1md, t0c;
        int line;
        u32 raised;
    } cases[] = {
        {1, 100, 0, bit(4)},           {1, 100, 99, bit(4)},         {1, 100, 100, bit(3) | bit(4)},
        {1, 0x400 | 100, 100, bit(3) | bit(4)},  // only the low 10 bits compare
        {0x101, 100, 99, 0},           {0x101, 100, 100, bit(3) | bit(4)},
        {0, 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clear_ist();
        scu_write(0x98, c.t1md, 4);
        scu_write(0x90, c.t0c, 4);
        scu_line(c.line);
        EXPECT_EQ(ist(), c.raised) << std::hex << c.t1md;
    }
}

TEST_F(Scu, direct_dma_starts_by_register_or_frame_event_and_raises_its_end) {
    for (u32 j = 0; j < 16; j++) st8(0x06001000 + j, 0x10 + j);
    // The last of the four longwords is checked, so a copy that stopped early would fail: bytes 12
    // to 15 are 0x1C to 0x1F.
    level(0, 0x06001000, 0x06002000, 16, 0x102, 7, 0x101);
    EXPECT_EQ(rt::ld32(0x0600200C), 0x1C1D1E1Fu);
    EXPECT_EQ(ist(), bit(11));
    clear_ist();

    level(1, 0x06001000, 0x06003000, 8, 0x102, 0, 0x100);  // start factor 0: VBlank-in
    EXPECT_EQ(rt::ld32(0x06003000), 0u);
    // Event 1 is not this level's start factor, so the level stays armed and nothing moves.
    scu_frame_event(1);
    EXPECT_EQ(rt::ld32(0x06003000), 0u);
    scu_frame_event(0);
    EXPECT_EQ(rt::ld32(0x06003004), 0x14151617u);
    EXPECT_EQ(ist(), bit(10));
    // The registers stay as written without the update bits...
    EXPECT_EQ(scu_read(0x20, 4), 0x06001000u);
    EXPECT_EQ(scu_read(0x24, 4), 0x06003000u);
    // ...and follow the copy with them.
    level(2, 0x06001000, 0x06004000, 8, 0x102, 0x10107, 0x101);
    EXPECT_EQ(scu_read(0x40, 4), 0x06001008u);
    EXPECT_EQ(scu_read(0x44, 4), 0x06004008u);
}

TEST_F(Scu, direct_dma_sizes_and_tails) {
    // Counts are cut to the level's width before use: level 0 keeps 20 bits, so 0x100003 moves 3
    // bytes, and level 2 keeps 12, so 0x1005 moves 5. In add, 0x100 makes the source advance;
    // 0x002 alone leaves it fixed.
    struct Case {
        const char* name;
        int level;
        u32 count;
        u32 add;
        u32 moved;
        std::vector<u8> tail;  // the destination's bytes from moved - 4
    } cases[] = {
        {"level 1 count 0 is 4 KiB", 1, 0, 0x102, 0x1000, {0xFC, 0xFD, 0xFE, 0xFF}},
        {"level 0 takes 20 bits of count", 0, 0x100003, 0x102, 3, {0, 0x00, 0x01, 0x02}},
        {"the third byte comes from the source itself without a source add", 0, 3, 0x002, 3, {0, 0x00, 0x01, 0x00}},
        {"level 2 takes 12 bits", 2, 0x1005, 0x102, 5, {0x01, 0x02, 0x03, 0x04}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both areas are refilled for each case, so the zeros checked past the end are not left
        // over from a longer copy.
        for (u32 j = 0; j < 0x2000; j++) {
            st8(0x06020000 + j, u8(j));
            st8(0x06030000 + j, 0);
        }
        level(c.level, 0x06020000, 0x06030000, c.count, c.add, 7, 0x101);
        // For copies shorter than 4 bytes the tail would begin before the destination. With 3
        // moved, j starts at 1 and tail[0] goes unused.
        for (u32 j = c.moved < 4 ? 4 - c.moved : 0; j < 4; j++)
            EXPECT_EQ(rt::ld8(0x06030000 + c.moved - 4 + j), c.tail[j]) << j;
        EXPECT_EQ(rt::ld8(0x06030000 + c.moved), 0u);  // nothing past the size
        // In the 4 KiB case the source byte just past the end is itself 0x00, so only this second
        // byte, 0x01 in the source, can show an overrun.
        EXPECT_EQ(rt::ld8(0x06030000 + c.moved + 1), 0u);
    }
}

TEST_F(Scu, copy_to_the_16_bit_bus_writes_halfwords) {
    st32(0x06001000, 0x11223344);
    st32(0x06001004, 0x55667788);
    // The longwords are split with the high half first, and each halfword goes 2 bytes further on,
    // so 8 bytes make four writes.
    level(0, 0x06001000, 0x05E00000, 8, 0x101, 7, 0x101);
    ASSERT_EQ(g_video_writes.size(), 4u);
    const Access expected[] = {
        {0x05E00000, 0x1122, 2}, {0x05E00002, 0x3344, 2}, {0x05E00004, 0x5566, 2}, {0x05E00006, 0x7788, 2}};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(g_video_writes[k].address, expected[k].address);
        EXPECT_EQ(g_video_writes[k].value, expected[k].value);
        EXPECT_EQ(g_video_writes[k].size, 2);
    }
}

TEST_F(Scu, indirect_dma_walks_the_table_to_its_end_mark) {
    const u32 table = 0x06005000;
    // Each entry is a byte count, a destination and a source. Bit 31 of the source marks the last
    // entry, which is still copied, from 0x06001020.
    const u32 entries[3][3] = {
        {8, 0x06006000, 0x06001000}, {4, 0x06006100, 0x06001010}, {4, 0x06006200, 0x86001020}};
    for (int e = 0; e < 3; e++)
        for (int w = 0; w < 3; w++) st32(table + 12 * e + 4 * w, entries[e][w]);
    for (u32 j = 0; j < 0x30; j++) st8(0x06001000 + j, 0x40 + j);
    // In indirect mode the write address register holds the table's address, and the level's own
    // read address and count are not used.
    level(0, 0, table, 0, 0x102, 0x1000107, 0x101);
    EXPECT_EQ(rt::ld32(0x06006004), 0x44454647u);
    EXPECT_EQ(rt::ld32(0x06006100), 0x50515253u);
    EXPECT_EQ(rt::ld32(0x06006200), 0x60616263u);
    // The register has moved past the three entries read, 12 bytes each.
    EXPECT_EQ(scu_read(0x04, 4), table + 36);
    EXPECT_EQ(ist(), bit(11));
}

TEST_F(Scu, indirect_dma_bounds_a_table_from_game_memory) {
    // No end mark: the walk stops after 4097 entries. Each entry's count is
    // kept to the level's 12 bits, so an all-ones count moves 4095 bytes.
    const u32 table = 0x06040000;
    // More entries than the walk's limit, none with the end mark. The table ends at 0x0604C4E0,
    // clear of the source and destination. Entries after the first only copy the same 4 bytes
    // again.
    for (u32 e = 0; e < 4200; e++) {
        st32(table + 12 * e, e == 0 ? 0xFFFFFFFF : 4);
        st32(table + 12 * e + 4, 0x06080000);
        st32(table + 12 * e + 8, 0x06090000);
    }
    for (u32 j = 0; j < 0x2000; j++) st8(0x06090000 + j, 0xA5);
    level(1, 0, table, 0, 0x102, 0x1000107, 0x101);
    EXPECT_EQ(scu_read(0x24, 4), table + 12 * 4097);
    // 4095 bytes were moved, so offset 0xFFE is the last one written and 0xFFF is still zero.
    EXPECT_EQ(rt::ld8(0x06080000 + 0xFFE), 0xA5u);
    EXPECT_EQ(rt::ld8(0x06080000 + 0xFFF), 0u);
}

TEST_F(Scu, paced_cd_transfer_takes_16_phi_clocks_a_word) {
    PollOptions o;
    o.accurate_drive = true;
    sat_set_poll_options(o);
    const u64 start = g_now;
    // Gives the earliest time at which the given number of phi clocks has passed. Converting to
    // nanoseconds can round down, so it steps up until the clock count is reached; the checks at
    // 8191 and 8192 need this exactness.
    auto at = [&](u64 clocks) {
        u64 ns = onchip_phi_ns(clocks);
        while (onchip_phi_clocks(ns) < clocks) ns++;
        return start + ns;
    };
    // 2048 bytes are 512 longwords of 16 clocks, 8192 in all. The source stays fixed at the CD
    // block's data port.
    level(0, 0x05818000, 0x06007000, 2048, 0x002, 7, 0x101);
    EXPECT_EQ(scu_read(0x7C, 4) & 0x10, 0x10u);
    EXPECT_EQ(ist(), 0u);

    g_now = at(16 * 100);
    // Time alone moves nothing: the words that are due are copied when a raster line or a status
    // read brings the transfer up to date.
    scu_line(10);
    EXPECT_EQ(g_cd_words, 100u);
    scu_write(0x10, 0x101, 4);  // a start during the transfer waits for its end

    g_now = at(8191);
    // This read must come before the word count is checked, because it moves the due words. 8191 /
    // 16 gives 511 whole words, so the last one is still to come.
    EXPECT_EQ(scu_read(0x7C, 4) & 0x10, 0x10u);
    EXPECT_EQ(g_cd_words, 511u);
    EXPECT_EQ(ist(), 0u);

    g_now = at(8192);
    u32 status = scu_read(0x7C, 4);
    EXPECT_EQ(g_cd_words, 512u);
    EXPECT_EQ(ist(), bit(11));
    // The source counts its reads, so word w must hold w.
    for (u32 w = 0; w < 512; w += 97) EXPECT_EQ(rt::ld32(0x06007000 + 4 * w), w);
    // The deferred start began as the first ended: a new paced transfer runs.
    EXPECT_EQ(status & 0x10, 0x10u);

    scu_write(0x60, 1, 4);  // stop: no end, nothing more moves
    clear_ist();
    // Far past the time a second transfer would have needed, yet the stopped one neither moves
    // words nor raises its end.
    g_now = at(3 * 8192);
    EXPECT_EQ(scu_read(0x7C, 4), 0u);
    EXPECT_EQ(ist(), 0u);
    EXPECT_EQ(g_cd_words, 512u);
}

TEST_F(Scu, dma_status_shows_levels_running_together) {
    PollOptions o;
    o.accurate_drive = true;
    sat_set_poll_options(o);
    level(0, 0x05818000, 0x06007000, 64, 0x002, 7, 0x101);
    level(1, 0x05898000, 0x06008000, 64, 0x002, 7, 0x101);
    EXPECT_EQ(scu_read(0x7C, 4), 0x10110u);
    level(2, 0x05898000, 0x06009000, 64, 0x002, 7, 0x101);
    // Levels 0, 1 and 2 show as 0x10, 0x100 and 0x1000 while they run; the bits above those also
    // change as higher levels join.
    EXPECT_EQ(scu_read(0x7C, 4), 0x31110u);
    // Without drive timing the same start copies at once.
    scu_write(0x60, 1, 4);
    sat_set_poll_options(PollOptions{});
    level(0, 0x05818000, 0x06007000, 64, 0x002, 7, 0x101);
    EXPECT_EQ(scu_read(0x7C, 4), 0u);
    // Time stood still during the paced transfers, so these 16 words, 64 bytes, all come from the
    // immediate copy.
    EXPECT_EQ(g_cd_words, 16u);
    EXPECT_EQ(ist(), bit(11));
}

TEST_F(Scu, dma_into_video_memory_during_stage_play_holds_the_master) {
    struct Case {
        bool accurate;
        u16 mode;
        i32 budget;  // the master's after the copy
    } cases[] = {
        {true, 0x0602, 250},  // 31 words: 62 + 4 phi clocks = 2455 ns, 6 ticks and 55 ns over
        {true, 0x0601, 250},
        {true, 0x0300, 256},
        {false, 0x0602, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PollOptions o;
        o.accurate_drive = c.accurate;
        sat_set_poll_options(o);
        scu_write(0x60, 1, 4);  // clears the remainders
        // The game's mode word decides whether the copy holds the master: 0x0601 and 0x0602 do,
        // 0x0300 does not.
        st16(0x0608FFB8, c.mode);
        g_master.poll_budget = 256;
        level(0, 0x06001000, 0x05C00000, 124, 0x102, 7, 0x101);
        EXPECT_EQ(g_master.poll_budget, c.budget);
        // 124 bytes reach the 16-bit bus as 62 halfwords, whether or not the master is charged for
        // them.
        EXPECT_EQ(g_video_writes.size(), 62u);
        g_video_writes.clear();
        // A second copy carries the sub-tick remainder forward.
        if (c.accurate && c.budget != 256) {
            level(0, 0x06001000, 0x05C00000, 124, 0x102, 7, 0x101);
            // A tick is 400 ns, so 2455 ns costs 6 ticks and leaves 55. The second copy makes
            // 2510, again 6 ticks, and the budget ends at 244.
            EXPECT_EQ(g_master.poll_budget, c.budget - 6);  // 2455 + 55 ns
            g_video_writes.clear();
        }
    }
}

TEST_F(Scu, scu_part_round_trips) {
    PollOptions o;
    o.accurate_drive = true;
    sat_set_poll_options(o);
    // Gives the part something to carry: a pending interrupt, timer settings, a plain register, a
    // running paced transfer and a start waiting behind it.
    scu_raise(5);
    scu_write(0x90, 77, 4);
    scu_write(0x98, 0x101, 4);
    scu_write(0xB4, 0x12345678, 4);
    level(0, 0x05818000, 0x06007000, 2048, 0x002, 7, 0x101);
    scu_write(0x10, 0x101, 4);  // restart pending
    State save(false);
    scu_state(save);
    std::vector<u8> saved = save.buffer();
    ASSERT_EQ(saved.size(), size_t(kPartSize));
    // Wipes the live state between save and load, so what is read back can only have come from the
    // saved bytes.
    State clean(true, std::vector<u8>(kPartSize));
    scu_state(clean);
    State load(true, saved);
    scu_state(load);
    EXPECT_TRUE(load.at_end());
    State again(false);
    scu_state(again);
    // Saving again and comparing bytes also covers fields that no register shows.
    EXPECT_EQ(again.buffer(), saved);
    EXPECT_EQ(scu_read(0x7C, 4) & 0x10, 0x10u);
    EXPECT_EQ(scu_read(0xB4, 4), 0x12345678u);
    EXPECT_EQ(ist(), bit(5));
}

TEST_F(Scu, older_shorter_parts_load_with_defaults) {
    PollOptions o;
    o.accurate_drive = true;
    sat_set_poll_options(o);
    level(0, 0x05818000, 0x06007000, 2048, 0x002, 7, 0x101);
    State save(false);
    scu_state(save);
    std::vector<u8> saved = save.buffer();
    // These are the lengths at which older parts end. The three paced transfers take 20 bytes each
    // from 348 to 407, and the remainders take the last 8 bytes from 423.
    for (size_t size : {size_t(348), size_t(420), size_t(423)}) {
        SCOPED_TRACE(size);
        State load(true, std::vector<u8>(saved.begin(), saved.begin() + long(size)));
        scu_state(load);
        EXPECT_TRUE(load.at_end());
        State now(false);
        scu_state(now);
        const std::vector<u8>& b = now.buffer();
        if (size == 348) {
            // A transfer was running when the part was saved and still is in the live SCU, so
            // loading a part without one has to clear it.
            EXPECT_EQ(scu_read(0x7C, 4), 0u);  // no paced transfer
            for (size_t k = 348; k < 408; k++) EXPECT_EQ(b[k], 0) << k;
        }
        for (size_t k = 423; k < kPartSize; k++) EXPECT_EQ(b[k], 0) << k;  // no remainders
    }
    // These lengths end in the middle of a group of fields, so loading throws instead of filling
    // in defaults.
    for (size_t size : {size_t(300), size_t(350), size_t(425)}) {
        State cut(true, std::vector<u8>(saved.begin(), saved.begin() + long(size)));
        EXPECT_THROW(scu_state(cut), StateError) << size;
    }
}

TEST_F(Scu, loaded_part_is_kept_within_what_the_hardware_can_move) {
    // The other bytes are zero, including the saved status word at 416, so a status seen after
    // loading was worked out from the transfers.
    std::vector<u8> bad(kPartSize, 0);
    // Level 1's paced transfer: all-ones source, destination and byte count.
    for (size_t k = 348 + 20; k < 348 + 40; k++) bad[k] = 0xFF;
    State load(true, bad);
    scu_state(load);
    State now(false);
    scu_state(now);
    u32 source, bytes, status;
    std::memcpy(&source, now.buffer().data() + 348 + 20, 4);
    std::memcpy(&bytes, now.buffer().data() + 348 + 28, 4);
    std::memcpy(&status, now.buffer().data() + 416, 4);
    // The source is cut to a 27-bit address and the byte count to level 1's maximum of 4 KiB, so a
    // damaged part can't make the transfer run on past that.
    EXPECT_EQ(source, 0x07FFFFFFu);
    EXPECT_EQ(bytes, 0x1000u);
    EXPECT_EQ(status, 0x100u);  // the status follows the transfers
    scu_write(0x60, 1, 4);      // moves what is due (at most the 4 KiB) and stops
}
}  // namespace
