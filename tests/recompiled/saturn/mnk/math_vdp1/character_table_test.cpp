// The character table over the VRAM allocator: reservations from the top of
// the best-fitting free block, releases merging with their neighbours, and
// registration, release, clear and look-ups of characters. The free blocks
// live in VDP1 VRAM and are read back through the bus.
#include <utility>
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/vdp1_fixture.h"

namespace {
using namespace vdp1_test;
using namespace p_mnk;
using namespace p_mnk::vdp1;

constexpr u32 kVramEnd = 0x25C80000;
constexpr u32 kArea = 0x25C40000; // the tests' character area
constexpr u32 kTable = 0x060C3000;

// (address, cells) of each free block, in list order.
using Blocks = std::vector<std::pair<u32, u32>>;

struct DmaCopy {
    u32 to, from, bytes;
    bool operator==(const DmaCopy&) const = default;
};
std::vector<DmaCopy> g_copies;
int g_state_queries;

class CharacterTable : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        g_copies.clear();
        g_state_queries = 0;
        put32(kVramBase, 0x25C00000);
        put32(kCharTable, kTable);
        put32(kCharCount, 8);
        put32(kCharArea, kArea);
        // The area holds 0x40000 / 32 = 8192 cells of 32 bytes.
        put16(kCharCells, (kVramEnd - kArea) / 32);
        // Records destination, source and byte count without moving data, then returns to the
        // caller by setting pc from pr.
        stand_in(0x0606220E, [](SH2Context& c) {
            g_copies.push_back({c.r[4], c.r[5], c.r[6]});
            c.pc = c.pr;
        });
        stand_in(0x0606232E, [](SH2Context& c) {
            g_state_queries++;
            c.r[0] = 2;
            c.pc = c.pr;
        });
    }
    // Lays out free blocks in VRAM, linked in the order given.
    static void make_blocks(const Blocks& blocks) {
        // A list head of 0 means that no block is free.
        put32(kFreeList, blocks.empty() ? 0 : blocks[0].first);
        for (size_t i = 0; i < blocks.size(); i++) {
            // The next pointer and the cell count are stored inside the free block itself, at its
            // start in VRAM; a next pointer of 0 ends the list.
            st32(blocks[i].first + kBlockNext, i + 1 < blocks.size() ? blocks[i + 1].first : 0);
            st16(blocks[i].first + kBlockCells, blocks[i].second);
        }
    }
    static Blocks blocks() {
        Blocks out;
        // The limit of 16 blocks ends the walk if a faulty release links the list into a ring; the
        // comparison then fails instead of the test hanging.
        for (u32 b = get32(kFreeList); b != 0 && out.size() < 16; b = ld32(b + kBlockNext))
            out.push_back({b, ld16(b + kBlockCells)});
        return out;
    }
    // Answers the VRAM address in units of 8 bytes, or 0 when nothing fits.
    u32 reserve(u32 cells) {
        ctx.r[4] = cells;
        run(f_0605C728);
        return ctx.r[0];
    }
    void release(u32 link, u32 cells) {
        ctx.r[4] = link;
        ctx.r[5] = cells;
        run(f_0605C7D6);
    }
    // Links count units of 8 bytes from the start of VRAM, so 0x25C41000 becomes 0x200 and one
    // cell of 32 bytes spans 4 units.
    static u32 link_of(u32 address) { return (address - 0x25C00000) / 8; }
    // Called directly and not through run(), because the last two arguments go on the stack: the
    // source first, then the height, which ends up on top.
    u32 register_char(u32 n, u32 mode, u32 colour, u32 w, u32 h, u32 source) {
        push(ctx, source);
        // The upper half is filled with ones to show that the routine takes the height from the
        // low 16 bits.
        push(ctx, 0xFFFF0000 | h);
        ctx.r[4] = n;
        ctx.r[5] = mode;
        ctx.r[6] = colour;
        ctx.r[7] = w;
        ctx.pr = kReturn;
        f_0605BE1E(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        // The routine must leave both arguments on the stack; removing them is the caller's task,
        // done by the next line.
        EXPECT_EQ(ctx.r[15], kStack - 8);
        ctx.r[15] = kStack;
        return ctx.r[0];
    }
    // An entry is five words, 10 bytes: link at 0, packed size at 2, colour mode at 4, colour at 6
    // and cell count at 8.
    static u32 entry(u32 n, u32 field) { return get16(kTable + 10 * n + field); }
};

// A larger block is cut from its upper end, so its address and its place in the list stay as they
// were. Of two equally small candidates the earlier one is taken.
TEST_F(CharacterTable, reserve_prefers_an_exact_fit_then_the_first_smallest_larger_block) {
    const u32 a = 0x25C40000, b = 0x25C41000, c = 0x25C42000;
    struct Case {
        const char* name;
        Blocks before;
        u32 cells, result;
        Blocks after;
    };
    // Taking 5 cells from the 6 at b leaves one cell there and returns b + 32. A size of 0x10002
    // counts as 2, so the block of 10 keeps 8 and the run starts 8 * 32 bytes into it.
    const Case cases[] = {
        {"exact fit after a larger block", {{a, 10}, {b, 4}}, 4, link_of(b), {{a, 10}}},
        {"first of the smallest larger",
         {{a, 8}, {b, 6}, {c, 6}},
         5,
         link_of(b + 32),
         {{a, 8}, {b, 1}, {c, 6}}},
        {"exact fit of the first block", {{a, 3}, {b, 9}}, 3, link_of(a), {{b, 9}}},
        {"the whole of the only block", {{a, 3}}, 3, link_of(a), {}},
        {"larger than every block", {{a, 3}, {b, 2}}, 4, 0, {{a, 3}, {b, 2}}},
        {"empty list", {}, 1, 0, {}},
        {"low 16 bits of the size", {{a, 10}}, 0x10002, link_of(a + 8 * 32), {{a, 8}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        make_blocks(k.before);
        mark_saved();
        EXPECT_EQ(reserve(k.cells), k.result);
        // The list is compared after refusals too, since a request that fails must not change it.
        EXPECT_EQ(blocks(), k.after);
        expect_saved();
    }
}

// The list is kept in address order, which is how a release finds the two neighbours it may touch.
TEST_F(CharacterTable, release_merges_with_the_blocks_it_touches) {
    const u32 a = 0x25C40000, b = 0x25C41000;
    struct Case {
        const char* name;
        Blocks before;
        u32 at, cells;
        Blocks after;
    };
    // A block touches the next when its address plus 32 bytes per cell reaches it. In the last
    // case 4 cells at a end at a + 128, the 2 released cells end at a + 192, and the 5 cells there
    // join in: 4 + 2 + 5 = 11.
    const Case cases[] = {
        {"into an empty list", {}, a, 4, {{a, 4}}},
        {"below the first, touching", {{b, 4}}, b - 64, 2, {{b - 64, 6}}},
        {"below the first, apart", {{b, 4}}, a, 2, {{a, 2}, {b, 4}}},
        {"after the last, touching", {{a, 4}}, a + 128, 2, {{a, 6}}},
        {"after the last, apart", {{a, 4}}, b, 2, {{a, 4}, {b, 2}}},
        {"touching the lower only", {{a, 4}, {b, 4}}, a + 128, 2, {{a, 6}, {b, 4}}},
        {"touching the upper only", {{a, 4}, {b, 4}}, b - 64, 2, {{a, 4}, {b - 64, 6}}},
        {"between, apart", {{a, 4}, {b, 4}}, a + 0x800, 2, {{a, 4}, {a + 0x800, 2}, {b, 4}}},
        {"filling the gap", {{a, 4}, {a + 192, 5}, {b, 1}}, a + 128, 2, {{a, 11}, {b, 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        make_blocks(k.before);
        mark_saved();
        release(link_of(k.at), k.cells);
        EXPECT_EQ(blocks(), k.after);
        expect_saved();
    }
}

TEST_F(CharacterTable, a_fresh_area_fills_vram_from_its_end) {
    run(f_0605BF32);
    const u32 cells = (kVramEnd - kArea) / 32;
    EXPECT_EQ(blocks(), (Blocks{{kArea, cells}}));
    // Runs are taken downwards from the end of VRAM, the first 5 cells below it and the next 3
    // below those.
    EXPECT_EQ(reserve(5), link_of(kVramEnd - 5 * 32));
    EXPECT_EQ(reserve(3), link_of(kVramEnd - 8 * 32));
    EXPECT_EQ(blocks(), (Blocks{{kArea, cells - 8}}));
    // With no cells in the area the list must stay empty, so that even one cell is refused.
    put16(kCharCells, 0);
    run(f_0605BF32);
    EXPECT_EQ(get32(kFreeList), 0u);
    EXPECT_EQ(reserve(1), 0u);
}

TEST_F(CharacterTable, registration_sizes_the_run_by_colour_mode) {
    struct Case {
        u32 mode, w, h, cells;
    };
    // Modes up to 8 take half a byte per pixel, 9 to 39 one byte and 40 two; 8, 9, 39 and 40 pin
    // the borders. Bytes are rounded up to whole cells: 24 by 5 at one byte is 120 bytes, hence 4
    // cells. Mode 0x10028 counts as 40 by its low 16 bits.
    const Case cases[] = {
        {0, 16, 16, 4}, {8, 16, 16, 4}, {16, 16, 16, 8}, {32, 16, 16, 8}, {40, 16, 16, 16},
        {16, 24, 5, 4}, {8, 8, 3, 1},   {9, 8, 8, 2},    {39, 8, 8, 2},   {0x10028, 8, 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 1000 + c.w * 10 + c.h);
        // A fresh area for each case puts the run directly below the end of VRAM, whatever the
        // case before it took.
        run(f_0605BF32);
        g_copies.clear();
        g_state_queries = 0;
        EXPECT_EQ(register_char(2, c.mode, 0x1234, c.w, c.h, 0x060C8000), 1u);
        const u32 at = kVramEnd - 32 * c.cells;
        EXPECT_EQ(entry(2, 0), link_of(at));
        EXPECT_EQ(entry(2, 8), c.cells);
        EXPECT_EQ(entry(2, 4), c.mode & 0xFFFF);
        EXPECT_EQ(entry(2, 6), 0x1234u);
        // The size word holds the width divided by 8 in its upper byte and the height in its lower
        // one: 16 by 16 gives 0x0210.
        EXPECT_EQ(entry(2, 2), (c.w * 32 + c.h) & 0xFFFF);
        EXPECT_EQ(g_copies, (std::vector<DmaCopy>{{at, 0x060C8000, 32 * c.cells}}));
        EXPECT_EQ(g_state_queries, 1);
    }
}

TEST_F(CharacterTable, reregistration_reuses_a_run_large_enough_and_refuses_a_larger_one) {
    run(f_0605BF32);
    mark_saved();
    // A source of 0 reserves the run and fills the entry but starts no copy.
    EXPECT_EQ(register_char(1, 16, 5, 32, 16, 0), 1u); // 512 bytes: 16 cells
    expect_saved();
    EXPECT_EQ(entry(1, 2), 0x0410u);
    EXPECT_TRUE(g_copies.empty());
    EXPECT_EQ(g_state_queries, 0);
    const u32 link = entry(1, 0);
    EXPECT_EQ(register_char(1, 8, 6, 16, 16, 0x060C8000), 1u); // 4 cells fit
    EXPECT_EQ(entry(1, 0), link);
    // The entry keeps the 16 cells it owns although 4 are now used; a smaller number here would
    // lose the other 12 at release.
    EXPECT_EQ(entry(1, 8), 16u);
    EXPECT_EQ(entry(1, 4), 8u);
    EXPECT_EQ(g_copies, (std::vector<DmaCopy>{{0x25C00000 + 8 * link, 0x060C8000, 128}}));
    const Blocks free_before = blocks();
    // 32 by 16 at two bytes per pixel is 1024 bytes, or 32 cells, more than the 16 owned. The
    // refusal comes before any field is written, so the previous registration stays valid.
    EXPECT_EQ(register_char(1, 40, 7, 32, 16, 0x060C8000), 0u); // 32 cells do not
    EXPECT_EQ(entry(1, 4), 8u);
    EXPECT_EQ(entry(1, 6), 6u);
    EXPECT_EQ(entry(1, 2), 0x0210u);
    EXPECT_EQ(blocks(), free_before);
}

TEST_F(CharacterTable, no_room_leaves_the_character_unregistered) {
    // Two cells are too few for 16 by 16 at one byte per pixel, which needs 8.
    put16(kCharCells, 2);
    run(f_0605BF32);
    // Entry 3 starts at byte 30. Its link is 0, meaning unregistered, and the other words are
    // marks that a refusal must leave alone.
    put_words(kTable + 30, {0, 0xAAAA, 0xBBBB, 0xCCCC, 0xDDDD});
    EXPECT_EQ(register_char(3, 16, 1, 16, 16, 0x060C8000), 0u);
    EXPECT_EQ(entry(3, 0), 0u);
    EXPECT_EQ(entry(3, 2), 0xAAAAu);
    EXPECT_EQ(entry(3, 8), 0xDDDDu);
    EXPECT_TRUE(g_copies.empty());
    ctx.r[4] = 3;
    run(f_0605BF8C);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(CharacterTable, release_gives_the_run_back_once_and_keeps_the_other_fields) {
    run(f_0605BF32);
    const Blocks fresh = blocks();
    EXPECT_EQ(register_char(4, 16, 9, 16, 16, 0), 1u);
    // The second pass releases a character whose link is already 0. Its cell count still reads 8,
    // so the link has to be what guards against freeing the run twice.
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(pass);
        // The number is taken from the low 16 bits, so this is character 4.
        ctx.r[4] = 0x10004;
        run(f_0605BEEE);
        EXPECT_EQ(entry(4, 0), 0u);
        EXPECT_EQ(entry(4, 2), 0x0210u);
        EXPECT_EQ(entry(4, 8), 8u);
        EXPECT_EQ(blocks(), fresh);
    }
}

TEST_F(CharacterTable, clear_forgets_each_entry_up_to_the_count) {
    // Ten entries are filled although the count is 8, so that the last two show where the clearing
    // stops.
    for (u32 n = 0; n < 10; n++)
        put_words(kTable + 10 * n, {u16(0x100 + n), 0x2222});
    // A leftover list of one cell, which the clear must replace with a single block over the whole
    // area.
    make_blocks({{kArea, 1}});
    put32(kCharCount, 8);
    run(f_0605BF32);
    for (u32 n = 0; n < 10; n++) {
        EXPECT_EQ(entry(n, 0), n < 8 ? 0u : 0x100 + n) << n;
        EXPECT_EQ(entry(n, 2), 0x2222u);
    }
    EXPECT_EQ(blocks(), (Blocks{{kArea, (kVramEnd - kArea) / 32}}));
    // Eight entries cost seven ticks, one for each turn back to the top of the loop.
    EXPECT_EQ(ticks(), 7);
    // With a count of 0 not even the first entry may be cleared.
    put32(kCharCount, 0);
    put_words(kTable, {0x100});
    run(f_0605BF32);
    EXPECT_EQ(entry(0, 0), 0x100u);
}

TEST_F(CharacterTable, look_ups_sign_extend_their_words) {
    put_words(kTable + 10 * 6, {0x9000});
    put_words(kTable + 10 * 5, {0x1234});
    // The first look-up reads an entry's link with its sign, so 0x9000 becomes 0xFFFF9000. The
    // second adds 4 link units per table to the base: 15 gives 0x1000 + 0x3C. Number 0x40000000
    // times 4 overflows to 0 and leaves the base.
    const struct {
        SH2Fn fn;
        u32 r4, want;
    } cases[] = {
        {f_0605BF8C, 6, 0xFFFF9000},
        {f_0605BF8C, 0x10005, 0x1234},
        {f_0605BF80, 15, 0x103C},
        {f_0605BF80, 0x40000000, 0x1000},
    };
    put16(kClutLink, 0x1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r4);
        ctx.r[4] = c.r4;
        run(c.fn);
        EXPECT_EQ(ctx.r[0], c.want);
    }
}

} // namespace
