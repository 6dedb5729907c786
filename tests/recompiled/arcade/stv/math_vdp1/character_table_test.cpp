// The character table and the VRAM pool under it: units by colour mode,
// reuse of an entry's area, refusals, release, reset, the link-address
// routines and the table writes; the allocator's fits, cuts and merges.
#include "tests/recompiled/arcade/stv/math_vdp1/vdp1_fixture.h"

namespace {
using namespace math_test;
using namespace p_stv::vdp1;

constexpr u32 kTable = 0x06041000;
constexpr u32 kArea = kVramAt + 0x2000; // the character area, link 0x400
constexpr u32 kPattern = 0x06050000;

class CharacterTest : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        put32(kCharacterTablePointer, kTable);
        put32(kCharacterCount, 8);
        put32(kCharacterArea, kArea);
        put16(kCharacterUnits, 100);
        call(f_0605878A);
    }
    // An entry is ten bytes: link address at 0, size word at 2, colour mode at 4, colour at 6,
    // units at 8. A link of 0 marks it free.
    static u32 entry(u32 n) { return kTable + 10 * n; }
    // The height goes on the stack under a high half of 0xFFFF, which the routine must ignore.
    // Clearing the call log first ties the copies found later to this registration.
    u32 register_character(u32 n, u32 mode, u32 width, u32 height, u32 data = kPattern, u32 colour = 3) {
        stack_arguments({0xFFFF0000 | height, data});
        g_calls.clear();
        return call(f_06058676, {{4, n}, {5, mode}, {6, colour}, {7, width}});
    }
    // The free list from its head: (link address, units) per block.
    std::vector<std::pair<u32, u32>> free_list() {
        // A free block stores the next block's address at 0 and its units at 4. The limit of 64
        // ends the walk if a broken list loops.
        std::vector<std::pair<u32, u32>> out;
        for (u32 b = get32(kFreeList); b != 0 && out.size() < 64; b = vram32(b))
            out.push_back({(b - kVramAt) / 8, vram16(b + 4)});
        return out;
    }
    // Blocks are chained in the order given. An empty list still has to zero the head, which may
    // hold the previous case's block.
    void put_blocks(std::initializer_list<std::pair<u32, u32>> blocks) {
        u32 prev = 0;
        for (const auto& [link, units] : blocks) {
            const u32 at = kVramAt + 8 * link;
            if (prev == 0)
                put32(kFreeList, at);
            else
                put_vram32(prev, at);
            put_vram32(at, 0);
            put_vram16(at + 4, units);
            prev = at;
        }
        if (prev == 0) put32(kFreeList, 0);
    }
};

TEST_F(CharacterTest, pattern_sizes_by_colour_mode_round_up_to_units) {
    // A unit is 32 bytes. 16 x 16 pixels take 128, 256 or 512 bytes in modes 8, 9 and 40, so 4, 8
    // or 16 units; the 33 bytes of 33 x 1 in mode 9 round up to 2.
    struct Case {
        u32 mode, width, height, units;
    } const cases[] = {
        {8, 16, 16, 4}, {9, 16, 16, 8}, {40, 16, 16, 16}, {0, 3, 3, 1},
        {9, 33, 1, 2},  {39, 8, 4, 1},  {41, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        call(f_0605878A);
        EXPECT_EQ(register_character(2, c.mode, c.width, c.height), 1u);
        EXPECT_EQ(get16(entry(2) + 8), c.units);
        // The area is cut from the end of the free block, so the block keeps its address and just
        // shrinks. A unit is four link steps of 8 bytes: 4 units out of 100 start at 0x400 + 4 *
        // 96 = 0x580.
        EXPECT_EQ(get16(entry(2)), 0x400 + 4 * (100 - c.units));
        EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{0x400, 100 - c.units}}));
        ASSERT_EQ(calls_of(kStartCopy).size(), 1u);
        EXPECT_EQ(calls_of(kStartCopy)[0],
                  (Call{kStartCopy, kVramAt + 8 * get16(entry(2)), kPattern, 32 * c.units}));
        EXPECT_EQ(calls_of(kCheckCopy).size(), 1u);
        EXPECT_EQ(ctx.macl, c.width * c.height);
    }
}

TEST_F(CharacterTest, registration_fills_the_entry_and_reuses_an_area_that_fits) {
    EXPECT_EQ(register_character(5, 40, 24, 10, kPattern, 0x1F), 1u);
    const u32 link = get16(entry(5));
    // 24 x 10 pixels of two bytes are 480 bytes, 15 units. The size word checked next holds width
    // / 8 in the high byte and the height in the low one, 3 and 10.
    EXPECT_EQ(link, 0x400u + 4 * (100 - 15));
    EXPECT_EQ(get16(entry(5) + 2), 0x030Au);
    EXPECT_EQ(get16(entry(5) + 4), 40u);
    EXPECT_EQ(get16(entry(5) + 6), 0x1Fu);
    EXPECT_EQ(get16(entry(5) + 8), 15u);
    // Same or fewer units: the area stays, the pattern and fields change.
    EXPECT_EQ(register_character(5, 9, 16, 16, kPattern + 0x100, 2), 1u);
    EXPECT_EQ(get16(entry(5)), link);
    EXPECT_EQ(get16(entry(5) + 8), 15u);
    EXPECT_EQ(get16(entry(5) + 2), 16u * 32 + 16);
    EXPECT_EQ(calls_of(kStartCopy)[0].r6, 32u * 8);
    // More units than the area holds: refused, nothing changes.
    EXPECT_EQ(register_character(5, 40, 32, 32), 0u);
    // The refused pattern needs 64 units. The pool still has 85, but the entry's own 15-unit area
    // is not exchanged for a larger one.
    EXPECT_EQ(get16(entry(5) + 2), 16u * 32 + 16);
    EXPECT_TRUE(g_calls.empty());
    // No data: the area is taken and the entry filled, nothing copied.
    EXPECT_EQ(register_character(6, 8, 8, 8, 0), 1u);
    EXPECT_NE(get16(entry(6)), 0u);
    EXPECT_TRUE(calls_of(kStartCopy).empty());
    // No room: refused with the entry as it was.
    put16(entry(7) + 2, 0x4444);
    EXPECT_EQ(register_character(7, 40, 64, 64), 0u);
    EXPECT_EQ(get16(entry(7)), 0u);
    EXPECT_EQ(get16(entry(7) + 2), 0x4444u);
}

TEST_F(CharacterTest, release_gives_the_area_back_and_reset_drops_everything) {
    register_character(1, 9, 16, 16);
    register_character(2, 9, 16, 16);
    EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{0x400, 84}}));
    // Entry 2 lies between the free block and entry 1, so this release adds a second block;
    // releasing entry 2 later closes the gap, 84 + 8 + 8 = 100. The cleared link is what makes a
    // repeated release harmless, as the units stay in the entry.
    call(f_06058746, {{4, 1}});
    EXPECT_EQ(get16(entry(1)), 0u);
    EXPECT_EQ(get16(entry(1) + 8), 8u); // the other fields stay
    EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{0x400, 84}, {0x400 + 4 * 92, 8}}));
    call(f_06058746, {{4, 1}}); // a free entry: nothing
    EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{0x400, 84}, {0x400 + 4 * 92, 8}}));
    call(f_06058746, {{4, 2}});
    EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{0x400, 100}}));

    register_character(3, 9, 16, 16, kPattern, 7);
    // Reset clears the link, leaves the colour, and makes the pool one block again although entry
    // 3 still held its area. With a pool of no units the list is empty.
    call(f_0605878A);
    EXPECT_EQ(get16(entry(3)), 0u);
    EXPECT_EQ(get16(entry(3) + 6), 7u);
    EXPECT_EQ(free_list(), (std::vector<std::pair<u32, u32>>{{0x400, 100}}));
    put16(kCharacterUnits, 0);
    call(f_0605878A);
    EXPECT_EQ(get32(kFreeList), 0u);
}

TEST_F(CharacterTest, link_addresses_and_table_writes) {
    put16(entry(4), 0x8004);
    EXPECT_EQ(call(f_060587E4, {{4, 0x10004}}), 0xFFFF8004u);
    put16(kClutLink, 820);
    // Colour tables are four link steps apart, 32 bytes: 820 + 4 * 3 = 832, and index -1 gives
    // 816.
    EXPECT_EQ(call(f_060587D8, {{4, 3}}), 832u);
    EXPECT_EQ(call(f_060587D8, {{4, 0xFFFFFFFF}}), 816u);

    put32(kClutArea, kVramAt + 0x6000);
    g_calls.clear();
    ctx.r[0] = 0x99;
    call(f_06058654, {{4, 0x10002}, {5, kPattern}});
    EXPECT_EQ(g_calls, (std::vector<Call>{{kStartCopy, kVramAt + 0x6040, kPattern, 32},
                                          {kCheckCopy, kVramAt + 0x6040, kPattern, 32}}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[15], kStack);

    constexpr u32 kGouraudRam = 0x06046000;
    put32(kGouraudTables, kGouraudRam);
    put_bytes(kPattern, {1, 2, 3, 4, 5, 6, 7, 8});
    // Gouraud tables are 8 bytes each and go to work RAM, here 3 * 8 = 24 past its start; closing
    // a command list sends them on to VRAM.
    EXPECT_EQ(call(f_0605863A, {{4, 0x10003}, {5, kPattern}}), kGouraudRam + 24);
    EXPECT_EQ(get32(kGouraudRam + 24), 0x01020304u);
    EXPECT_EQ(get32(kGouraudRam + 28), 0x05060708u);
}

// An exact fit is unlinked whole; a larger block is cut from its end. Wanting 5 from blocks of 10
// and 6 takes the 6 and returns 0x500 + 4 * 1 = 0x504. Between two blocks of 8 the earlier wins.
// Wanting 10 from 6 and 9 returns 0, since separate blocks are not combined.
TEST_F(CharacterTest, allocator_takes_the_first_exact_fit_else_the_smallest_larger) {
    struct Case {
        std::initializer_list<std::pair<u32, u32>> blocks;
        u32 want, result;
        std::vector<std::pair<u32, u32>> after;
    } const cases[] = {
        {{{0x400, 10}, {0x500, 6}}, 6, 0x500, {{0x400, 10}}},
        {{{0x400, 10}, {0x500, 6}}, 5, 0x504, {{0x400, 10}, {0x500, 1}}},
        {{{0x400, 8}, {0x500, 12}, {0x600, 8}}, 7, 0x404, {{0x400, 1}, {0x500, 12}, {0x600, 8}}},
        {{{0x400, 6}, {0x500, 6}}, 6, 0x400, {{0x500, 6}}},
        {{{0x400, 6}}, 6, 0x400, {}},
        {{{0x400, 6}, {0x500, 9}}, 10, 0, {{0x400, 6}, {0x500, 9}}},
        {{}, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        put_blocks(c.blocks);
        EXPECT_EQ(call(f_06058F80, {{4, 0x10000 | c.want}}), c.result);
        EXPECT_EQ(free_list(), c.after);
    }
}

// Two blocks touch when the link of the first plus 4 times its units equals the link of the
// second. 0x400 with 4 units ends at 0x410; freeing 4 units there reaches 0x420, so three blocks
// become one of 12. The high halves of both arguments are ignored.
TEST_F(CharacterTest, free_merges_with_the_neighbours_it_touches) {
    struct Case {
        std::initializer_list<std::pair<u32, u32>> blocks;
        u32 link, units;
        std::vector<std::pair<u32, u32>> after;
    } const cases[] = {
        {{}, 0x700, 3, {{0x700, 3}}},
        {{{0x400, 4}, {0x420, 4}}, 0x410, 4, {{0x400, 12}}},            // fills the gap
        {{{0x400, 4}, {0x500, 4}}, 0x410, 2, {{0x400, 6}, {0x500, 4}}}, // behind prev
        {{{0x400, 4}, {0x500, 4}}, 0x4F8, 2, {{0x400, 4}, {0x4F8, 6}}}, // in front of cur
        {{{0x400, 4}, {0x500, 4}}, 0x480, 2, {{0x400, 4}, {0x480, 2}, {0x500, 4}}},
        {{{0x400, 4}}, 0x3F0, 4, {{0x3F0, 8}}}, // before the first, touching
        {{{0x400, 4}}, 0x300, 4, {{0x300, 4}, {0x400, 4}}},
        {{{0x400, 4}}, 0x410, 4, {{0x400, 8}}}, // behind the last, touching
        {{{0x400, 4}}, 0x500, 4, {{0x400, 4}, {0x500, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        put_blocks(c.blocks);
        call(f_0605902E, {{4, 0x10000 | c.link}, {5, 0x10000 | c.units}});
        EXPECT_EQ(free_list(), c.after);
    }
}

} // namespace
