// The sound test's entry panel and its large-font string.
#include "tests/recompiled/saturn/mnk/sound_modes/screen_fixture.h"

namespace screen_test {
namespace {
using namespace p_mnk;

constexpr u32 kSheet = 0x00249000, kEntries = 0x060723E8, kTitles = 0x0607AB44;
constexpr u32 kText = 0x06070000; // made-up title strings
// The add value expected for an entry that is not the marked one; the marked entry is copied with
// 0. It is 0xF000 sign-extended to a long, that is -0x1000.
constexpr u32 kDim = 0xFFFFF000;

// A copy from the panel's sheet to the text map, with the two fixed addresses filled in so that
// the expected lists show only what varies.
Draw sheet(u32 column, u32 row, u32 add, u32 source_column, u32 source_row, u32 width, u32 height) {
    return copy(column, row, add, source_column, source_row, width, height, kTextMap, kSheet);
}

class PanelTest : public ScreenTest {
  protected:
    void put_text(u32 at, const std::string& s) {
        // The loop runs one step past the last character to write the closing zero, so an empty
        // string still stores one byte.
        for (size_t i = 0; i <= s.size(); i++)
            put_bytes(at + u32(i), {u8(i < s.size() ? s[i] : 0)});
    }
    // Entry e of page p: its record bytes and its two title lines.
    void entry(u32 page, u32 e, u8 strip, u8 first_column, u8 second_column, const std::string& first,
               const std::string& second) {
        // A page has 18 entries: 18 records of 5 bytes make its 90 bytes, and 18 pairs of title
        // pointers of 8 bytes make its 144. All entries share the two text buffers, so a later
        // call replaces the titles of an earlier one.
        const u32 record = kEntries + 90 * page + 5 * e;
        // A first column of 0xFF asks for a single title line, and the second column and second
        // string then go unused. The 0x42 shows up in none of the expected draws.
        put_bytes(record, {strip, 0x42, first_column, second_column, 0});
        const u32 pair = kTitles + 144 * page + 8 * e;
        put32(pair, kText);
        put32(pair + 4, kText + 0x40);
        put_text(kText, first);
        put_text(kText + 0x40, second);
    }
    void panel(u32 marked, u32 shown, u32 page) {
        ctx.r[4] = marked;
        ctx.r[5] = shown;
        ctx.r[6] = page;
        run(f_060552E6);
    }
};

TEST_F(PanelTest, one_line_title_of_the_marked_entry) {
    entry(1, 3, 1, 0xFF, 0x55, "Ab", "never read");
    // The marked number 0x103 still matches entry 3 and page 0x10001 still means page 1, so the
    // high bits of both arguments play no part. The panel shows the entry number plus one: entry 3
    // gives the digits 0 and 4, at source columns 0 and 8. The title's two glyphs take 4 columns
    // and start at 20, the middle of the 36-column box that begins at 4.
    panel(0x103, 3, 0x10001);
    EXPECT_EQ(draws(), (std::vector<Draw>{
                           fill(3, 31, 18, 4),
                           fill(4, 16, 36, 12),
                           sheet(20, 9, 0, 0, 0, 2, 5),
                           sheet(22, 9, 0, 8, 0, 2, 5),
                           sheet(20, 19, 0, 0, 11, 2, 5),
                           sheet(22, 19, 0, 2, 5, 2, 6),
                           sheet(4, 31, 0, 0, 20, 16, 4),
                       }));
}

TEST_F(PanelTest, two_line_title_of_an_unmarked_entry) {
    entry(2, 9, 2, 5, 7, "x", "Y!");
    // Entry 9 is shown as 10, and as 0xFF marks another entry each copy gets kDim. The title lines
    // start at their own columns, 5 and 7, on rows 16 and 22.
    panel(0xFF, 9, 2);
    EXPECT_EQ(draws(), (std::vector<Draw>{
                           fill(3, 31, 18, 4),
                           fill(4, 16, 36, 12),
                           sheet(20, 9, kDim, 2, 0, 2, 5),
                           sheet(22, 9, kDim, 0, 0, 2, 5),
                           sheet(5, 16, kDim, 46, 5, 2, 6),
                           sheet(7, 22, kDim, 48, 11, 2, 5),
                           sheet(9, 22, kDim, 28, 0, 2, 5),
                           sheet(3, 31, kDim, 0, 24, 18, 4),
                       }));
}

TEST_F(PanelTest, number_strip_and_an_empty_title) {
    struct Case {
        u32 shown;
        u8 strip;
        u32 tens, units, strip_column, strip_row, strip_width;
    };
    // The strip's source row is 16 + 4 * strip with the strip byte taken as signed: 0 gives 16, 3
    // gives 28 and 0xFF gives 12. Strip 3 is 18 columns wide from column 3, the other two 16 wide
    // from column 4. Entry 17, the last of a page, is shown as 18.
    const Case cases[] = {{0, 0, 0, 1, 4, 16, 16}, {9, 3, 1, 0, 3, 28, 18}, {17, 0xFF, 1, 8, 4, 12, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        g_calls.clear();
        entry(0, c.shown, c.strip, 0xFF, 0, "", "");
        panel(c.shown, c.shown, 0);
        EXPECT_EQ(draws(), (std::vector<Draw>{
                               fill(3, 31, 18, 4),
                               fill(4, 16, 36, 12),
                               sheet(20, 9, 0, 2 * c.tens, 0, 2, 5),
                               sheet(22, 9, 0, 2 * c.units, 0, 2, 5),
                               sheet(c.strip_column, 31, 0, 0, c.strip_row, c.strip_width, 4),
                           }));
    }
}

TEST_F(PanelTest, large_font_picks_each_glyph_and_steps_two_columns) {
    // One letter, one digit, each punctuation mark with a glyph of its own, a space, and a byte
    // outside the font, which is drawn with the same blank glyph as the space.
    put_text(kText, "z0\"-.'!?&@: \x80");
    // The low halves alone count in r4 to r6: column 0xFFFE is -2, row 0x00010007 is 7 and the add
    // value 0x12345000 is 0x5000.
    ctx.r[4] = 0x0000FFFE; // column -2
    ctx.r[5] = 0x00010007;
    ctx.r[6] = 0x12345000;
    ctx.r[7] = kText;
    run(f_06055634);
    const u32 add = 0x5000;
    // Source column and row of each glyph. Letters step by two columns from a, so z is at 2 * 25 =
    // 50; the lower case row is 5 and its glyphs are 6 rows high instead of 5.
    const u32 glyphs[][2] = {{50, 5}, {0, 0},  {20, 0}, {22, 0}, {24, 0}, {26, 0}, {28, 0},
                             {30, 0}, {32, 0}, {34, 0}, {36, 0}, {38, 0}, {38, 0}};
    std::vector<Draw> expected;
    for (u32 i = 0; i < 13; i++)
        expected.push_back(
            sheet(u32(-2 + 2 * i32(i)), 7, add, glyphs[i][0], glyphs[i][1], 2, i == 0 ? 6 : 5));
    const std::vector<Draw> drawn = draws();
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); i++) {
        // The column and row reach the copy as 16-bit values.
        Draw d = drawn[i];
        d.r4 = exts16(d.r4);
        d.r5 = exts16(d.r5);
        d.r6 = exts16(d.r6);
        EXPECT_EQ(d, expected[i]) << i;
    }
}

} // namespace
} // namespace screen_test
