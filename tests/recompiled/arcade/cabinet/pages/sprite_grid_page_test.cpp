// The rotating sprite grid page: the cells its set-up task makes, the square
// each cell task queues per frame, and the page's own set-up and switch test.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kRoot = 0x060335E8, kSpawn = 0x06024DCE, kSquare = 0x06013CD8;
constexpr u32 kGridHead = 0x06034630;

// The task list's spawn with a pool of 126 free records, then the root; the
// cleared allocation as a bump allocator that chains blocks to their owner.
u32 g_spawned, g_next_block, g_root_blocks;
std::vector<u32> g_records;
void spawn(SH2Context& ctx) {
    EXPECT_EQ(ctx.r[5], 0x0601D83Cu);
    if (g_spawned == 126) {
        ctx.r[0] = kRoot;
    } else {
        // Records are 32 bytes and start right after the root's. Record 125 is at 0x060345A8, so
        // the next address, 0x060345C8, is free for the set-up task's own record in the test
        // below.
        ctx.r[0] = 0x06033608 + 32 * g_spawned++;
        g_records.push_back(ctx.r[0]);
    }
    rts(ctx);
}
void allocate(SH2Context& ctx) {
    const u32 owner = ctx.r[4], size = ctx.r[5] * ctx.r[6];
    EXPECT_EQ(size, 120u);
    const u32 header = g_next_block;
    g_next_block += 128;
    // The 8-byte header holds the link to the owner's previous block and the full size, 120 + 8 =
    // 128. The newest block is therefore first in the chain at owner + 8, and the caller gets the
    // address after the header.
    st32(header, ld32(owner + 8));
    st32(header + 4, 128);
    st32(owner + 8, header);
    if (owner == kRoot) g_root_blocks++;
    ctx.r[0] = header + 8;
    rts(ctx);
}

struct Square {
    u32 slot, x, y, angle, scale, character, colour;
    bool operator==(const Square&) const = default;
};
std::vector<Square> g_squares;
void square(SH2Context& ctx) {
    const u32* r = ctx.r;
    // The first four arguments arrive in r4 to r7 and the other three on the stack, from r15
    // upwards.
    g_squares.push_back({r[4], r[5], r[6], r[7], ld32(r[15]), ld32(r[15] + 4), ld32(r[15] + 8)});
    rts(ctx);
}

class SpriteGridTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_spawned = 0;
        g_root_blocks = 0;
        g_next_block = 0x06041AA0;
        g_records.clear();
        g_squares.clear();
        stand_in(kSpawn, spawn);
        stand_in(kit::kAllocate, allocate);
        stand_in(kSquare, square);
        // Six character words, repeated across the columns: column 7 takes word 7 % 6 = 1, which
        // is 0x0101.
        for (u32 k = 0; k < 6; k++)
            put16(0x06027D9A + 2 * k, 0x0100 + k);
    }
};

TEST_F(SpriteGridTest, set_up_task_fills_a_block_per_cell_and_ends) {
    const u32 record = 0x060345C8;
    put32(record, 0x0601D78C);
    ctx.r[4] = record;
    mark_saved();
    run(f_0601D78C);
    expect_saved();
    EXPECT_EQ(get32(record), 0u);
    // The grid is 12 columns by 14 rows, 168 cells, so the 126 records run out 42 cells early.
    ASSERT_EQ(g_records.size(), 126u);
    // 42 cells beyond the free records: blocks of the root record, never drawn.
    EXPECT_EQ(g_root_blocks, 42u);
    struct Cell {
        u32 index, column, row;
    };
    for (const Cell& c : {Cell{0, 0, 0}, Cell{7, 7, 0}, Cell{13, 1, 1}, Cell{125, 5, 10}}) {
        SCOPED_TRACE(c.index);
        // This is the header's address, so the cell's data starts at block + 8. Index 13 is column
        // 1, row 1: X -144, Y -80, character 0x0101, colour 2.
        const u32 block = get32(g_records[c.index] + 8);
        EXPECT_EQ(i32(get32(block + 8)), -176 + 32 * i32(c.column));
        EXPECT_EQ(i32(get32(block + 12)), -112 + 32 * i32(c.row));
        EXPECT_EQ(get16(block + 24), 0u);
        EXPECT_EQ(get16(block + 36), 0x0100 + c.column % 6);
        EXPECT_EQ(get16(block + 38), c.row % 7 + 1);
    }
    // The last cell of the grid went to the root: Y 304, X 176.
    const u32 last = get32(kRoot + 8);
    EXPECT_EQ(i32(get32(last + 8)), 176);
    EXPECT_EQ(i32(get32(last + 12)), 304);
}

TEST_F(SpriteGridTest, cell_task_queues_a_turning_square_in_list_8) {
    const u32 record = 0x06033608, block = 0x06041AA0;
    put32(record + 8, block);
    put32(block + 8, u32(-176));
    put32(block + 12, 0x00010050); // only the low 16 bits count
    // Passed on sign-extended as 0xFFFFFE00. The task then adds 0x200, which carries out of the 16
    // bits and leaves 0.
    put16(block + 24, 0xFE00);
    put16(block + 36, 0x8102);
    put16(block + 38, 3);
    put32(kCommandCursor, 0x06039AA0);
    put32(kNodeCursor, 0x060355F0);
    put32(kGridHead, 0x06035700);
    ctx.r[4] = record;
    mark_saved();
    run(f_0601D83C);
    expect_saved();
    ASSERT_EQ(g_squares.size(), 1u);
    EXPECT_EQ(g_squares[0], (Square{0x06039AA0, u32(-176), 0x50, 0xFFFFFE00, 0x00040000, 0xFFFF8102, 3}));
    // One command takes 32 bytes and one list node 8. The node holds the old list head and then
    // the command's address, and becomes the new head.
    EXPECT_EQ(get32(kCommandCursor), 0x06039AC0u);
    EXPECT_EQ(get32(kNodeCursor), 0x060355F8u);
    EXPECT_EQ(get32(kGridHead), 0x060355F0u);
    EXPECT_EQ(get32(0x060355F0), 0x06035700u);
    EXPECT_EQ(get32(0x060355F4), 0x06039AA0u);
    EXPECT_EQ(get16(block + 24), 0u); // the angle wraps
}

TEST_F(SpriteGridTest, page_with_a_select_switch_set_returns_after_its_set_up) {
    stand_in(0x06017F2A, recorder<0x06017F2A>);
    stand_in(kit::kVdp1Setup, recorder<kit::kVdp1Setup>);
    stand_in(kit::kSpriteLoader, recorder<kit::kSpriteLoader>);
    stand_in(kit::kColourLoader, recorder<kit::kColourLoader>);
    stand_in(kit::kUnpack, recorder<kit::kUnpack>);
    stand_in(0x06017DF4, recorder<0x06017DF4>);
    stand_in(0x060184B8, recorder<0x060184B8>);
    stand_in(kit::kTaskPoolInit, recorder<kit::kTaskPoolInit>);
    stand_in(kit::kStartTasks, recorder<kit::kStartTasks>);
    stand_in(kit::kFrameCommands, recorder<kit::kFrameCommands>);
    put16(0x0600072C, 0x0200);
    // A stale value, so the check below shows that the page rebuilds the pool as one block at
    // kPoolStart with no successor.
    put32(kFreeBlocks, 0x06050000);
    mark_saved();
    run(f_0601D618);
    expect_saved();
    EXPECT_EQ(ctx.r[2], 0x0200u);
    EXPECT_EQ(ctx.r[0], 0x2Cu);
    EXPECT_EQ(ctx.t, 0u);
    for (u32 offset : {0xF0u, 0xF2u, 0xF4u, 0xF6u})
        EXPECT_EQ(image(offset), 0x0606u);
    EXPECT_EQ(get32(kFreeBlocks), kPoolStart);
    EXPECT_EQ(get32(kPoolStart), 0u);
    EXPECT_EQ(get32(kPoolStart + 4), 0x0009E560u);
    std::vector<u32> order;
    for (const Call& c : g_calls)
        order.push_back(c.at);
    // kFrameCommands has a recorder but is not in the list: with the switch already set, the page
    // returns before it issues a frame's commands.
    EXPECT_EQ(order, (std::vector<u32>{0x06017F2A, kit::kVdp1Setup, kit::kSpriteLoader, kit::kColourLoader,
                                       kit::kUnpack, 0x06017DF4, 0x06017DF4, 0x06017DF4, 0x06017DF4,
                                       0x06017DF4, 0x060184B8, kit::kTaskPoolInit, kit::kStartTasks}));
    EXPECT_EQ(g_calls[2].r4, 0x00050000u);
    EXPECT_EQ(g_calls[3].r4, 0x00050008u);
    EXPECT_EQ(g_calls[4].r4, 0x000561DCu);
    EXPECT_EQ(g_calls[4].r5, 0x25C70200u);
    EXPECT_EQ(g_calls[12].r4, 0x06027D60u);
}

} // namespace
} // namespace kit_test
