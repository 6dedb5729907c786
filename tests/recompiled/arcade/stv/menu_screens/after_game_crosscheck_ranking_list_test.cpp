// The ranking list: where each entry lands on ranking_plane, the glyph codes
// of the name characters, the loop-and-stage glyphs or the language block,
// and the icon.
#include "tests/recompiled/arcade/stv/menu_screens/after_game_crosscheck_fixture.h"

namespace stv_test::after_game {
namespace {

using namespace p_stv;

// Runs the recompiled list, entry, name-glyph and small-glyph routines on hand-made table entries
// and checks both the logged calls and the cells left on the plane. SetUp points the ranking plane
// at kPlane and fills the language-block and icon code tables; put_entry then writes the entries a
// test needs. Score digits are only logged, while block draws are logged and also leave cells to
// read back. A test that runs a routine more than once clears g_logged first, because it indexes
// calls by position.
constexpr u32 kPlane = 0x25E5E000;
constexpr u32 kScoreDigits = 0x0601FDE4;

class RankingListCheck : public AfterGameCheck {
  protected:
    void SetUp() override {
        AfterGameCheck::SetUp();
        stand_in(kScoreDigits, logger<kScoreDigits>);
        put32(kRankingPlane, kPlane);
        // The first table holds one block code per language, the second one code per icon index.
        // Icon 0 has code 0, which means nothing is drawn.
        put_words(0x0606167C, {0x1230, 0x4560});
        put_words(0x060616B0, {0, 0x2200, 0x3300, 0x4400});
    }
    // An entry is 16 bytes: the icon byte at 0, the stage byte at 1, a 32-bit score at 4 and three
    // name characters at 10 to 12. Bytes 2, 3, 9 and 13 to 15 are not written here.
    static void put_entry(u32 k, u8 icon, u8 stages, u32 score, const char* name) {
        const u32 e = kRankingTable + 16 * k;
        put8(e, icon);
        put8(e + 1, stages);
        put32(e + 4, score);
        for (u32 i = 0; i < 3; i++)
            put8(e + 10 + i, u8(name[i]));
    }
    // A row is 0x80 bytes, so 64 two-byte cells; row and column count from the address given, not
    // from the start of the plane.
    static u32 cell(u32 at, u32 row, u32 column) { return ld16(at + 0x80 * row + 2 * column); }
};

TEST_F(RankingListCheck, ten_entries_five_rows_apart_from_row_8_column_10) {
    for (u32 k = 0; k < 10; k++)
        put_entry(k, 1, 0x03, 1000 * (k + 1), "ABC");
    mark_saved();
    run(f_0600B8B4);
    expect_saved();
    const auto scores = calls_to(kScoreDigits);
    ASSERT_EQ(scores.size(), 10u);
    for (u32 k = 0; k < 10; k++) {
        SCOPED_TRACE(k);
        // Entry 0 starts at row 8 and entry 9 at row 53; the score goes nine columns further
        // right, just past three name glyphs of three columns each.
        const u32 at = kPlane + 0x80 * (8 + 5 * k) + 2 * 10;
        EXPECT_EQ(scores[k].r4, at + 18);
        EXPECT_EQ(scores[k].r5, 1000 * (k + 1));
        EXPECT_EQ(cell(at, 0, 0), 0xA2u); // 'A' with base 0
        // The third letter covers columns 6 to 8, and its bottom right cell is the ninth of its
        // glyph: 9 * (67 - 47) + 8 = 188.
        EXPECT_EQ(cell(at, 2, 8), 9 * (0x43 - 47) + 8);
        EXPECT_EQ(cell(at, 1, 29), 0x2200u); // icon 1
        EXPECT_EQ(cell(at, 2, 30), 0x2203u);
    }
    EXPECT_EQ(cell(kPlane, 55, 10), 9 * (0x41 - 47) + 6u); // the last entry reaches row 55
}

TEST_F(RankingListCheck, name_glyphs_start_nine_codes_a_character_from_0x2F_and_wrap_below) {
    // The first code is 9 * (character - 47) + base, kept to 16 bits. 'A' gives 9 * 18 = 0xA2, a
    // space gives 9 * -15 = 0xFF79, and '0' on base 0xFFFF wraps round to 8.
    struct Case {
        char c;
        u32 base, first;
    } cases[] = {{'A', 0, 0x00A2}, {'0', 0, 0x0009},      {'/', 0, 0x0000},
                 {' ', 0, 0xFF79}, {'A', 0xA000, 0xA0A2}, {'0', 0xFFFF, 0x0008}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        g_logged.clear();
        ctx.r[4] = kPlane;
        // The extra high bits here and in r6 must have no effect: the character is the low byte
        // and the base the low 16 bits.
        ctx.r[5] = 0x1200 | u8(c.c);
        ctx.r[6] = 0x70000 | c.base;
        run(f_0600AC6E);
        EXPECT_EQ(ctx.r[15], kStack);
        ASSERT_EQ(g_logged.size(), 1u);
        EXPECT_EQ(g_logged[0].r4, kPlane);
        EXPECT_EQ(g_logged[0].r5 & 0xFFFF, c.first);
        EXPECT_EQ(g_logged[0].r6, 3u);
        EXPECT_EQ(g_logged[0].r7, 3u);
        // The last cell of the 3 by 3 block holds the first code plus 8, so the codes run on row
        // by row.
        EXPECT_EQ(cell(kPlane, 2, 2), (c.first + 8) & 0xFFFF);
    }
}

TEST_F(RankingListCheck, stage_byte_picks_the_small_glyphs_or_the_language_block) {
    // Stage byte 0x0D splits as 1 * 8 + 5 and shows glyphs 1, 6 and 5, glyph 6 standing in the
    // middle in both split cases. 0xFF is the special value that draws a block chosen by language
    // instead.
    struct Case {
        u8 stages;
        u32 language;
        u32 glyphs[3]; // small glyphs in columns 26-28; none for the block
        u32 block;
    } cases[] = {
        {0x0D, 0, {1, 6, 5}, 0}, {0x03, 1, {0, 6, 3}, 0}, {0xFF, 0, {}, 0x1230}, {0xFF, 1, {}, 0x4560}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stages * 10 + c.language);
        g_logged.clear();
        put32(0x0608DBC0, c.language);
        put_entry(0, 0, c.stages, 5, "AAA");
        put_words(0x060616B0, {0});
        // The filler makes untouched cells recognisable, and has to be laid again for each case
        // because the plane keeps what the previous one drew.
        for (u32 row = 0; row < 3; row++)
            for (u32 col = 25; col < 31; col++)
                st16(kPlane + 0x80 * row + 2 * col, 0x0A00);
        ctx.r[4] = kPlane;
        ctx.r[5] = kRankingTable;
        ctx.r[6] = 0;
        mark_saved();
        run(f_0600B7D8);
        expect_saved();
        const auto blocks = calls_to(kCellBlock);
        if (c.stages == 0xFF) {
            ASSERT_EQ(blocks.size(), 4u);
            // The three name glyphs are drawn first, so the language block is the fourth call. It
            // starts at row 1, column 26 (52 / 2) and is 3 wide and 2 high, which puts code + 5 in
            // its bottom right cell.
            EXPECT_EQ(blocks[3], (Logged{kCellBlock, kPlane + 0x80 + 52, c.block, 3, 2}));
            EXPECT_EQ(cell(kPlane, 2, 28), c.block + 5);
        } else {
            EXPECT_EQ(blocks.size(), 3u); // the name glyphs alone
            for (u32 i = 0; i < 3; i++) {
                // Each small glyph is two cells high with consecutive codes, so glyph 6 is 0x4298
                // above 0x4299.
                EXPECT_EQ(cell(kPlane, 1, 26 + i), 0x428C + 2 * c.glyphs[i]);
                EXPECT_EQ(cell(kPlane, 2, 26 + i), 0x428D + 2 * c.glyphs[i]);
            }
        }
        EXPECT_EQ(cell(kPlane, 1, 25), 0x0A00u);
        EXPECT_EQ(cell(kPlane, 1, 29), 0x0A00u); // no icon: columns 29-30 untouched
    }
}

TEST_F(RankingListCheck, icon_index_is_the_low_two_bits_and_a_zero_code_draws_none) {
    struct Case {
        u8 first;
        u32 code;
    } cases[] = {{0x00, 0}, {0x01, 0x2200}, {0xFE, 0x3300}, {0x07, 0x4400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        g_logged.clear();
        put_entry(0, c.first, 0x00, 5, "AAA");
        ctx.r[4] = kPlane;
        ctx.r[5] = kRankingTable;
        ctx.r[6] = 0;
        run(f_0600B7D8);
        const auto blocks = calls_to(kCellBlock);
        // A stage byte of 0 takes the small glyphs, which make no block call, so a fourth call can
        // only be the icon.
        ASSERT_EQ(blocks.size(), c.code == 0 ? 3u : 4u);
        if (c.code != 0) {
            EXPECT_EQ(blocks[3], (Logged{kCellBlock, kPlane + 0x80 + 58, c.code, 2, 2}));
        }
    }
}

TEST_F(RankingListCheck, small_glyph_takes_the_low_byte_and_leaves_the_lower_cell_in_r4_r5) {
    ctx.r[4] = kPlane + 0x100;
    // Only the 5 counts: 0x428C + 2 * 5 = 0x4296, with the next code in the cell one row (0x80
    // bytes) below.
    ctx.r[5] = 0x305;
    run(f_0600B7C4);
    EXPECT_EQ(cell(kPlane, 2, 0), 0x4296u);
    EXPECT_EQ(cell(kPlane, 3, 0), 0x4297u);
    EXPECT_EQ(ctx.r[4], kPlane + 0x180);
    EXPECT_EQ(ctx.r[5], 0x4297u);
}

} // namespace
} // namespace stv_test::after_game
