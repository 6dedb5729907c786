// The entry table's searches and close, and the byte sizes of a layer's
// block data and map.
#include "tests/recompiled/arcade/stv/stage_background/stage_background_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// The tests write flag words and ids into the entry table from index 0, run one routine and check
// r0 or the table. The routines judge a flag word differently: the search by id needs bit 15, the
// free-entry scan takes only 0, and the close also clears 0x0400.
class Entries : public StvTest {
  protected:
    static u32 at(u32 i) { return bg::entry_address(i); }
    static void entries(std::initializer_list<std::pair<u32, u32>> flags_ids) {
        u32 i = 0;
        for (const auto& [flags, id] : flags_ids) {
            put16(at(i) + bg::entry::kFlags, flags);
            put16(at(i) + bg::entry::kId, id);
            i++;
        }
    }
};

// Entry 0 has id 4 but bit 15 clear, so the search passes it and gives entry 1, not the later
// duplicate. Id 8 sits on a zero flag word and gives 0, like the absent id 1.
TEST_F(Entries, find_by_id_takes_the_first_entry_in_use) {
    struct Case {
        u32 r4, found;
    };
    entries({{0x0080, 4}, {0x8000, 4}, {0x8001, 32}, {0xFFFF, 4}, {0x0000, 8}});
    // 0x00010020 finds id 32 because only its low word, 0x20, is compared.
    for (const Case c : {Case{4, at(1)}, Case{0x00010020, at(2)}, Case{32, at(2)}, Case{8, 0}, Case{1, 0}}) {
        ctx.r[4] = c.r4;
        mark_saved();
        run(f_06020940);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.found) << std::hex << c.r4;
        EXPECT_EQ(ctx.r[4], c.r4);
    }
}

// The result is an index, not an address: -1 when no word is 0, with r4 counted up to 5.
TEST_F(Entries, free_entry_is_the_first_whose_flag_word_is_zero) {
    entries({{0x0080, 1}, {0x8000, 2}, {0, 4}, {0, 8}, {0x0001, 16}});
    run(f_0602126C);
    EXPECT_EQ(ctx.r[0], 2u);
    entries({{0x0080, 1}, {0x8000, 2}, {0x0400, 4}, {0x1, 8}, {0x0001, 16}});
    run(f_0602126C);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(ctx.r[4], 5u);
}

// Unlike the search, the close compares all of r4, so 0x00010004 leaves the id 4 entries open.
TEST_F(Entries, close_by_id_clears_every_open_entry_with_the_id) {
    struct Case {
        u32 r4;
        u32 flags_after[5];
    };
    for (const Case c : {Case{4, {0, 0, 0x8000, 0, 0x8001}}, Case{16, {0x8000, 0x0400, 0x8000, 0, 0x8001}},
                         Case{0x00010004, {0x8000, 0x0400, 0x8000, 0, 0x8001}},
                         Case{2, {0x8000, 0x0400, 0x8000, 0, 0x8001}}}) {
        entries({{0x8000, 4}, {0x0400, 4}, {0x8000, 8}, {0, 4}, {0x8001, 16}});
        // Id 16 moves from entry 4 to entry 1, so only entry 1 may close; the expected flags are
        // adjusted for it below.
        if (c.r4 == 16) put16(at(4) + bg::entry::kId, 32);
        if (c.r4 == 16) put16(at(1) + bg::entry::kId, 16), put16(at(0) + bg::entry::kId, 1);
        ctx.r[4] = c.r4;
        mark_saved();
        run(f_0602129A);
        expect_saved();
        for (u32 i = 0; i < 5; i++) {
            const u32 want = c.r4 == 16 && i == 1 ? 0 : c.flags_after[i];
            EXPECT_EQ(get16(at(i)), want) << c.r4 << " entry " << i;
        }
    }
}

// Block data runs to the highest page number in the map: 7 gives (7 + 1) * 2 * 1024 = 16384 bytes.
// Page numbers are unsigned, and an empty map still counts one page. The map takes width * height
// words, 3 * 5 * 2 = 30 raised to 32; height 0xFFFF acts as -1, giving -8.
TEST_F(Entries, sizes_of_block_data_and_map) {
    constexpr u32 kMap = 0x06098000;
    const u32 e = at(0);
    struct Case {
        u32 width, height, name_bytes;
        std::vector<u16> cells;
        u32 blocks, map;
    };
    for (const Case& c : {Case{3, 5, 4, {}, 4096, 32}, Case{2, 2, 2, {0, 7, 3, 1}, 16384, 8},
                          Case{2, 2, 4, {0x8000, 2, 0, 1}, 0x8001u * 4 * 1024, 8},
                          Case{0, 5, 4, {9}, 4096, 0}, Case{4, 0xFFFF, 2, {9}, 2048, 0xFFFFFFF8}}) {
        for (u32 k = 0; k < 16; k++)
            put16(kMap + 2 * k, 0);
        u32 a = kMap;
        for (u16 w : c.cells)
            put16(a, w), a += 2;
        put16(e + bg::entry::kMapWidth, c.width);
        put16(e + bg::entry::kMapHeight, c.height);
        put16(e + bg::entry::kCellSize, c.name_bytes);
        put32(e + bg::entry::kMapPageTable, kMap);
        ctx.r[4] = e;
        // Both sizes need a product, yet MACL must come back unchanged.
        ctx.macl = 0x77;
        mark_saved();
        run(f_060209B4);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.blocks) << c.width << "x" << c.height;
        run(f_060209FE);
        EXPECT_EQ(ctx.r[0], c.map) << c.width << "x" << c.height;
        EXPECT_EQ(ctx.macl, 0x77u);
    }
}

} // namespace
} // namespace stv_test
