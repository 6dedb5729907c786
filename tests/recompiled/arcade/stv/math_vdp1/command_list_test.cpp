// The frame's command list: which table an open selects and what it resets,
// and what a close writes into the table and the start command, with and
// without the clearing sequence and the gouraud transfer.
#include "tests/recompiled/arcade/stv/math_vdp1/vdp1_fixture.h"

namespace {
using namespace math_test;
using namespace p_stv::vdp1;

// Address and link must name the same place: 0x1000 / 8 is the 0x200 set for table 1 in the
// set-up, and 0x20 / 8 the 4 for table 0.
constexpr u32 kTable0 = kVramAt + 0x20, kTable1 = kVramAt + 0x1000;
constexpr u32 kGouraud0 = kVramAt + 0x800, kGouraud1 = kVramAt + 0x1800;
constexpr u32 kStreamA = 0x06042000, kStreamB = 0x06044000, kGouraudRam = 0x06046000;

class CommandListTest : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        const u32 b1 = kBuffers + buffer::kSize;
        put32(kBuffers + buffer::kTable, kTable0);
        put16(kBuffers + buffer::kTableLink, 4);
        put32(kBuffers + buffer::kGouraud, kGouraud0);
        put16(kBuffers + buffer::kGouraudLink, 0x100);
        put32(b1 + buffer::kTable, kTable1);
        put16(b1 + buffer::kTableLink, 0x200);
        put32(b1 + buffer::kGouraud, kGouraud1);
        put16(b1 + buffer::kGouraudLink, 0x300);
        put32(kStreamBuffer, kStreamA);
        put32(kStreamBufferB, kStreamB);
        put32(kSystemSlot, kVramAt);
        put32(kGouraudTables, kGouraudRam);
        put32(kScreenWidth, 320);
        put32(kScreenHeight, 224);
        put32(kLocalX, 0x11);
        put32(kLocalY, 0x22);
        put16(kEraseColour, 0x8001);
    }
    static u32 slot(u32 table, u32 n) { return table + 32 * n; }
};

TEST_F(CommandListTest, open_switches_tables_and_empties_the_streams) {
    put32(kStreamCount, 9);
    put32(kStreamCountB, 9);
    put32(kStreamWrite, 1);
    put32(kBufferIndex, 0);
    // The index flips from 0 to 1 and selects the second record. Slots 0 to 3 are left for the
    // close, slot 4 gets its word now, and the count starts at 5, so slot 5 is the next to be
    // filled. The high half of the argument is dropped.
    call(f_060588AC, {{4, 0x10001}});
    EXPECT_EQ(get32(kBufferIndex), 1u);
    EXPECT_EQ(get32(kTableAddress), kTable1);
    EXPECT_EQ(get16(kTableLink), 0x200u);
    EXPECT_EQ(get16(kGouraudLink), 0x300u);
    EXPECT_EQ(get32(kGouraudArea), kGouraud1);
    EXPECT_EQ(vram16(slot(kTable1, 4)), 0x4000u);
    EXPECT_EQ(get32(kCommandCount), 5u);
    EXPECT_EQ(get32(kOpenArgument), 1u);
    EXPECT_EQ(get32(kOpenMark), 1u);
    EXPECT_EQ(get32(kStreamWrite), kStreamA);
    EXPECT_EQ(get32(kStreamWriteB), kStreamB);
    EXPECT_EQ(get32(kStreamCount), 0u);
    EXPECT_EQ(get32(kStreamCountB), 0u);
    // A second open without a close returns to the first table.
    call(f_060588AC, {{4, 1}});
    EXPECT_EQ(get32(kBufferIndex), 0u);
    EXPECT_EQ(get32(kTableAddress), kTable0);
    EXPECT_EQ(vram16(slot(kTable0, 4)), 0x4000u);
    EXPECT_EQ(stores_to(kVramAt), std::vector<u32>{}); // the start command waits for a close
}

TEST_F(CommandListTest, close_ends_the_table_and_points_the_start_command_past_the_reserved_slots) {
    // None of these modes brings in the clearing sequence; 0xFFFE shows that being negative is not
    // enough.
    for (u32 mode : {0u, 1u, 0xFFFEu}) {
        SCOPED_TRACE(mode);
        put16(kChangeMode, mode);
        put32(kBufferIndex, 1);
        call(f_060588AC, {{4, 1}});
        put_vram16(slot(kTable0, 0), 0x1234);
        g_calls.clear();
        mark_saved();
        call(f_06058954);
        expect_saved();
        EXPECT_EQ(calls_of(kFrameClose).size(), 1u);
        EXPECT_EQ(vram16(slot(kTable0, 5)), 0x8000u);
        EXPECT_EQ(get32(kCommandCount), 5u);
        EXPECT_EQ(vram16(kVramAt), 0x5000u);
        // A slot is 32 bytes, four link steps, so 4 + 16 is slot 4 of table 0. Slots 0 to 3 are
        // jumped over, and the marker in slot 0 survives.
        EXPECT_EQ(vram16(kVramAt + 2), 4u + 16);
        EXPECT_EQ(vram16(slot(kTable0, 0)), 0x1234u);
        EXPECT_EQ(calls_of(kStartCopy).size(), 0u);
        EXPECT_EQ(calls_of(kCheckCopy).size(), 0u);
    }
}

TEST_F(CommandListTest, manual_change_with_clearing_fills_the_reserved_slots) {
    put16(kChangeMode, 0xFFFF);
    put32(kBufferIndex, 0);
    call(f_060588AC, {{4, 1}});
    call(f_06058954);
    // The count ends at 3, below the 5 the open left, although the end word sits in slot 5. After
    // such a close it must not be read as the table's length.
    EXPECT_EQ(get32(kCommandCount), 3u);
    EXPECT_EQ(vram16(slot(kTable1, 5)), 0x8000u);
    // The start command now enters at slot 0. That slot zeroes the local origin, slot 1 draws with
    // the erase colour, slot 2 puts back the origin 0x11, 0x22 so that later commands are not
    // displaced, and slot 3 goes on to slot 4: 0x200 + 4 * 4 = 0x210.
    EXPECT_EQ(vram16(kVramAt + 2), 0x200u);
    EXPECT_EQ(vram16(slot(kTable1, 0)), 0x000Au);
    EXPECT_EQ(vram16(slot(kTable1, 0) + 12), 0u);
    const u32 polygon = slot(kTable1, 1);
    EXPECT_EQ(vram16(polygon), 0x0004u);
    EXPECT_EQ(vram16(polygon + 4), 0x00E8u);
    EXPECT_EQ(vram16(polygon + 6), 0x8001u);
    EXPECT_EQ(vram16(polygon + 20), 223u);
    EXPECT_EQ(vram16(polygon + 24), 223u);
    EXPECT_EQ(stores_to(polygon + 20), (std::vector<u32>{319, 223}));
    EXPECT_EQ(vram16(polygon + 28), 0u);
    EXPECT_EQ(vram16(slot(kTable1, 2)), 0x000Au);
    EXPECT_EQ(vram16(slot(kTable1, 2) + 12), 0x11u);
    EXPECT_EQ(vram16(slot(kTable1, 2) + 14), 0x22u);
    EXPECT_EQ(vram16(slot(kTable1, 3)), 0x5000u);
    EXPECT_EQ(vram16(slot(kTable1, 3) + 2), 0x210u);
}

TEST_F(CommandListTest, close_sends_every_gouraud_table_to_the_current_area) {
    // The count is set before the open and still decides the transfer at the close, so the open
    // does not reset it. Five tables of 8 bytes are 40, sent in one copy to table 0's area since
    // the index flips back from 1.
    put32(kGouraudCount, 5);
    put32(kBufferIndex, 1);
    call(f_060588AC, {{4, 1}});
    ctx.r[0] = 0x99;
    call(f_06058954);
    ASSERT_EQ(calls_of(kStartCopy).size(), 1u);
    EXPECT_EQ(calls_of(kStartCopy)[0], (Call{kStartCopy, kGouraud0, kGouraudRam, 40}));
    EXPECT_EQ(calls_of(kCheckCopy).size(), 1u);
    EXPECT_EQ(ctx.r[0], 0u); // the check's answer
    EXPECT_EQ(ctx.r[15], kStack);
}

} // namespace
