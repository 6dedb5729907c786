// The ranking list: where each entry goes, the name glyphs, the score call,
// the loop and stage glyphs or the language block, and the icon.
#include "tests/recompiled/arcade/stv/menu_screens/menu_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kPlane = 0x25E5E000;
constexpr u32 kTable = 0x0608DC30;

struct Score {
    u32 at, score;
    bool operator==(const Score&) const = default;
};
inline std::vector<Score> g_scores;
// Logs where the score would go and its value without drawing, so the cells around it stay blank.
inline void score_stand_in(SH2Context& ctx) {
    g_scores.push_back({ctx.r[4], ctx.r[5]});
    rts(ctx);
}
// Fills a block r6 cells wide and r7 rows high with words that count up from r5 in reading order.
// A 3 by 3 glyph therefore has its first word at the top left and that word + 8 at the bottom
// right, and the tests check just those corners.
inline void block_stand_in(SH2Context& ctx) {
    for (u32 row = 0; row < (ctx.r[7] & 0xFFFF); row++)
        for (u32 c = 0; c < (ctx.r[6] & 0xFFFF); c++)
            st16(ctx.r[4] + 0x80 * row + 2 * c, ctx.r[5] + (ctx.r[6] & 0xFFFF) * row + c);
    rts(ctx);
}

class RankingList : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        g_scores.clear();
        stand_in(0x0601FDE4, score_stand_in);
        stand_in(0x06010F9E, block_stand_in);
        put32(0x0608DE78, kPlane);
        // One first word for each language's block, then one for each of the four icons. An icon
        // word of 0 means that nothing is drawn.
        put_words(0x0606167C, {0x3000, 0x3100});
        put_words(0x060616B0, {0, 0x2200, 0x2300, 0x2400});
        // 0x2000 bytes are 64 rows, enough for the last entry at rows 53 to 55 and the row below
        // it.
        for (u32 a = 0; a < 0x2000; a += 4)
            st32(kPlane + a, 0x0A000A00);
    }
    static u32 cell(u32 at, u32 row, u32 column) { return ld16(at + 0x80 * row + 2 * column); }
    // Entries are 16 bytes: flags at 0, stage at 1, score at 4 and the name at 10. The bytes
    // between are left as they are.
    static void entry(u32 k, u32 flags, u32 stage, u32 score, std::initializer_list<u8> name) {
        const u32 e = kTable + 16 * k;
        put8(e, flags);
        put8(e + 1, stage);
        put32(e + 4, score);
        put_bytes(e + 10, name);
    }
};

TEST_F(RankingList, ten_entries_at_rows_8_to_53) {
    for (u32 k = 0; k < 10; k++)
        entry(k, k & 3, k, 1000 * (10 - k), {u8('A' + k), '0', '/'});
    mark_saved();
    run(f_0600B8B4);
    expect_saved();
    ASSERT_EQ(g_scores.size(), 10u);
    for (u32 k = 0; k < 10; k++) {
        SCOPED_TRACE(k);
        const u32 at = kPlane + 0x80 * (8 + 5 * k) + 2 * 10;
        EXPECT_EQ(g_scores[k], (Score{at + 18, 1000 * (10 - k)}));
        // Large glyphs take nine words each, counted from character 47: 'A' (65) starts at 9 * 18
        // = 162, '0' at 9 and '/' at 0. They stand three columns apart.
        EXPECT_EQ(cell(at, 0, 0), 9u * ('A' + k - 47));
        EXPECT_EQ(cell(at, 2, 2), 9u * ('A' + k - 47) + 8);
        EXPECT_EQ(cell(at, 0, 3), 9u);
        EXPECT_EQ(cell(at, 0, 6), 0u);
        // The stage byte is shown as bit 3, a fixed glyph 6, then the low three bits. Each small
        // glyph is two words, one above the other, from 0x428C: entry 8 shows glyph 1 (0x428E) on
        // the left and glyph 0 (0x428C) on the right.
        EXPECT_EQ(cell(at, 1, 26), 0x428Cu + 2 * ((k >> 3) & 1));
        EXPECT_EQ(cell(at, 2, 27), 0x428Du + 2 * 6);
        EXPECT_EQ(cell(at, 1, 28), 0x428Cu + 2 * (k & 7));
        // The low two flag bits choose the icon, a 2 by 2 block. Entries 0, 4 and 8 choose icon 0,
        // whose word is 0 here, so their cells stay blank.
        EXPECT_EQ(cell(at, 1, 29), (k & 3) ? 0x2100u + 0x100 * (k & 3) : 0x0A00u);
        EXPECT_EQ(cell(at, 2, 30), (k & 3) ? 0x2103u + 0x100 * (k & 3) : 0x0A00u);
        EXPECT_EQ(cell(at, 0, 26), 0x0A00u);
    }
    EXPECT_EQ(ld16(kPlane + 0x80 * 56 + 20), 0x0A00u);
}

// The character is cut to a byte and the sum to 16 bits. 0x20 gives 9 * (32 - 47) = -135, or
// 0xFF79; base 0x1FFFF counts as 0xFFFF, so 0xA2 becomes 0xA1.
TEST_F(RankingList, large_glyphs_by_character_and_base) {
    struct Case {
        u32 character, base, first;
    } cases[] = {{0x41, 0, 0x00A2},  {0x30, 0, 0x0009},      {0x2F, 0, 0},           {0x20, 0, 0xFF79},
                 {0x141, 0, 0x00A2}, {0x41, 0xA000, 0xA0A2}, {0x41, 0x1FFFF, 0x00A1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character * 0x100000 + c.base);
        ctx.r[4] = kPlane + 0x100;
        ctx.r[5] = c.character;
        ctx.r[6] = c.base;
        const u32 sp = ctx.r[15];
        run(f_0600AC6E);
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(cell(kPlane + 0x100, 0, 0), c.first);
        EXPECT_EQ(cell(kPlane + 0x100, 2, 2), (c.first + 8) & 0xFFFF);
        // The routine leaves both arguments, already cut to size, in its stack frame: the
        // character 4 bytes below the caller's stack pointer and the base 8 below.
        EXPECT_EQ(get8(sp - 4), c.character & 0xFF);
        EXPECT_EQ(get16(sp - 8), c.base & 0xFFFF);
    }
}

// 0x0D is binary 1101, so bit 3 gives 1 and the low bits give 5. 0xFF is a special value: a block
// 3 wide and 2 high, chosen by the language word, takes the place of the glyphs. Its second row
// starts at the first word + 3.
TEST_F(RankingList, stage_glyphs_or_the_language_block) {
    struct Case {
        u32 stage, language;
        std::vector<u32> glyphs; // empty: the block
    } cases[] = {{0x0D, 0, {1, 6, 5}}, {0x03, 0, {0, 6, 3}}, {0xFF, 0, {}}, {0xFF, 1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage * 10 + c.language);
        for (u32 a = 0; a < 0x400; a += 4)
            st32(kPlane + a, 0x0A000A00);
        put32(kLanguageWord, c.language);
        entry(0, 0, c.stage, 5, {'A', 'B', 'C'});
        ctx.r[4] = kPlane;
        ctx.r[5] = kTable;
        ctx.r[6] = 0;
        mark_saved();
        run(f_0600B7D8);
        expect_saved();
        if (c.glyphs.empty()) {
            const u32 k = c.language ? 0x3100 : 0x3000;
            EXPECT_EQ(cell(kPlane, 1, 26), k);
            EXPECT_EQ(cell(kPlane, 1, 28), k + 2);
            EXPECT_EQ(cell(kPlane, 2, 26), k + 3);
            EXPECT_EQ(cell(kPlane, 2, 28), k + 5);
        } else {
            for (u32 i = 0; i < 3; i++) {
                EXPECT_EQ(cell(kPlane, 1, 26 + i), 0x428C + 2 * c.glyphs[i]);
                EXPECT_EQ(cell(kPlane, 2, 26 + i), 0x428D + 2 * c.glyphs[i]);
            }
        }
        EXPECT_EQ(cell(kPlane, 0, 26), 0x0A00u);
        EXPECT_EQ(cell(kPlane, 3, 26), 0x0A00u);
        EXPECT_EQ(cell(kPlane, 1, 29), 0x0A00u); // icon entry 0 is 0
    }
}

// Icon 0 is not special by its number; only a zero table word suppresses drawing. Flags 0xFC have
// their low two bits clear and so choose entry 0, which now holds 0x2000, while entry 1 holds 0.
TEST_F(RankingList, any_non_zero_icon_is_drawn) {
    put_words(0x060616B0, {0x2000, 0, 0x2300, 0x2400});
    entry(0, 0xFC, 1, 5, {'A', 'B', 'C'});
    entry(1, 0x01, 1, 5, {'A', 'B', 'C'});
    ctx.r[4] = kPlane;
    ctx.r[5] = kTable;
    ctx.r[6] = 0;
    run(f_0600B7D8);
    EXPECT_EQ(cell(kPlane, 1, 29), 0x2000u);
    EXPECT_EQ(cell(kPlane, 2, 30), 0x2003u);
    ctx.r[4] = kPlane + 0x280;
    ctx.r[5] = kTable + 16;
    run(f_0600B7D8);
    EXPECT_EQ(cell(kPlane + 0x280, 1, 29), 0x0A00u);
}

} // namespace
} // namespace stv_test
