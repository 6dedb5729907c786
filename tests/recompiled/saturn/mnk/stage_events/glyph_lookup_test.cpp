/*
 * Checks the lookup that turns a font set and a character code into a glyph's sheet position and
 * size, by running f_0603BC30 on tables written into emulated memory. SetUp derives each glyph's
 * width and height from its index, so a result reveals which entry was used. look_up passes the
 * addresses for the two results along with the set and code, and the tests then read the words
 * left at kPosition and kSize. A column is the sum of the widths in front of the glyph in its
 * strip, which width_sum recomputes independently.
 */
#include "recompiled/saturn/mnk/stage_events/script_message.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

constexpr u32 kPosition = 0x06050000;
constexpr u32 kSize = 0x06050010;

class GlyphLookupTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        // Entry j: width j % 3 + 1, height 100 + j.
        for (u32 j = 0; j < 256; j++) {
            put16(kGlyphMetrics + 4 * j, j % 3 + 1);
            put16(kGlyphMetrics + 4 * j + 2, 100 + j);
        }
        // A set has 74 glyphs in three strips: digits and punctuation from 0, capitals from 22,
        // small letters from 48.
        put_words(kGlyphClassStarts, {0, 22, 48});
        // The punctuation cases: '!' glyph 10, '"' set 2's glyph 10, '#' none,
        // '?' glyph 21; every other entry none.
        for (u32 n = 0; n < 31; n++)
            put16(kPunctuationTable + 2 * n, 116);
        put16(kPunctuationTable + 0, 62);
        put16(kPunctuationTable + 2, 82);
        // The table starts at '!', code 33, so its 31 entries end with '?'.
        put16(kPunctuationTable + 2 * ('?' - 33), 112);
        put_words(kSize, {0x7777, 0x7777});
    }
    void look_up(u32 set, u32 code) {
        ctx.r[4] = kPosition;
        ctx.r[5] = set;
        ctx.r[6] = code;
        ctx.r[7] = kSize;
        ctx.pr = kReturn;
        f_0603BC30(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    static u32 width_sum(u32 from, u32 to) {
        u32 x = 0;
        for (u32 j = from; j < to; j++)
            x += j % 3 + 1;
        return x;
    }
};

// An entry is 74 * set plus the place in the set: 'B' of set 2 is 148 + 22 + 1 = 171. Strips are 3
// rows high, which puts set 2's capitals at row 2 * 9 + 3 = 21. Bits above the low byte of the
// code are ignored, as 0x100 | 'z' shows.
TEST_F(GlyphLookupTest, characters_find_their_strip_column_and_size) {
    struct Case {
        u32 set, code;
        u32 column, row, entry;
    };
    const Case cases[] = {
        {0, 'a', 0, 6, 48},
        {0, 'c', width_sum(48, 50), 6, 50},
        {2, 'A', 0, 21, 170},
        {2, 'B', width_sum(170, 171), 21, 171},
        {1, '5', width_sum(74, 79), 9, 79},
        {1, '0', 0, 9, 74},
        {0, '!', width_sum(0, 10), 0, 10},
        {0, '"', width_sum(148, 158), 18, 158},
        {1, '"', width_sum(148, 158), 18, 158},
        {2, '?', width_sum(148, 169), 18, 169},
        {0, 0x100 | 'z', width_sum(48, 73), 6, 73},
    };
    for (const Case& k : cases) {
        look_up(k.set, k.code);
        EXPECT_EQ(get16(kPosition), k.column) << k.code << " set " << k.set;
        EXPECT_EQ(get16(kPosition + 2), k.row) << k.code;
        EXPECT_EQ(get16(kSize), k.entry % 3 + 1) << k.code;
        EXPECT_EQ(get16(kSize + 2), 100 + k.entry) << k.code;
    }
}

// The blank box lies at column 0, row 24, and is 1 wide and set + 2 high. '@' falls just behind
// the punctuation table.
TEST_F(GlyphLookupTest, characters_without_a_glyph_get_the_blank_box_of_their_set) {
    struct Case {
        u32 set, code, height;
    };
    const Case cases[] = {{1, ' ', 3}, {0, 200, 2}, {2, 0xFFFFFF80, 4}, {0, '#', 2}, {1, '@', 3}, {2, 0, 4}};
    for (const Case& k : cases) {
        look_up(k.set, k.code);
        EXPECT_EQ(get16(kPosition), 0u) << k.code;
        EXPECT_EQ(get16(kPosition + 2), 24u) << k.code;
        EXPECT_EQ(get16(kSize), 1u) << k.code;
        EXPECT_EQ(get16(kSize + 2), k.height) << k.code;
    }
    // Set 3 still gets the blank position, so the old size words must be recognisable.
    put_words(kSize, {0x7777, 0x7777});
    look_up(3, ' ');
    EXPECT_EQ(get16(kPosition + 2), 24u);
    EXPECT_EQ(get16(kSize), 0x7777u) << "set 3 leaves the size";
    EXPECT_EQ(get16(kSize + 2), 0x7777u);
}

TEST_F(GlyphLookupTest, the_class_starts_come_from_the_game_image_every_call) {
    put_words(kGlyphClassStarts, {0, 22, 50});
    look_up(0, 'c');
    EXPECT_EQ(get16(kPosition), 0u) << "'c' is now its strip's first glyph";
    put_words(kGlyphClassStarts, {0, 22, 48});
    look_up(0, 'c');
    EXPECT_EQ(get16(kPosition), width_sum(48, 50));
}

TEST_F(GlyphLookupTest, each_width_counted_polls_outside_combat) {
    look_up(0, 'a');
    const i32 first = ticks();
    look_up(0, 'z');
    // 'a' heads its strip and sums no widths, while 'z' has 25 in front of it.
    EXPECT_EQ(ticks() - first, first + 25) << "one poll for each width summed";
}

} // namespace
