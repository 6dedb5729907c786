// The option screen's drawing: the whole screen and the per-frame value under
// the cursor, and the cursor highlight moving from item to item.
#include "tests/recompiled/saturn/mnk/sound_modes/screen_fixture.h"

namespace screen_test {
namespace {
using namespace p_mnk;

constexpr u32 kPlaceholder = 0x06056394;
constexpr u32 kCursor = 0x060D8468, kPrevious = 0x060D846C, kFlags = 0x060D8470, kSwitch = 0x060901A4;
constexpr u32 kValue2 = 0x060D8462, kValue3 = 0x060D8463, kValue4 = 0x060D8464, kValue6 = 0x060D8465;
// Item 5's value is a 16-bit word apart from the other values, which are bytes. The text table
// holds two pointers, 8 bytes, for each value of item 6.
constexpr u32 kValue5 = 0x060901A6, kTexts = 0x0607AB04;
constexpr u32 kLabels = 0x0024D800, kHighlights = 0x0024B800, kLabelMap = 0x25E5E000;
// The lit look is the plain one plus 0x1000, the same amount a lit map copy adds to its cells.
constexpr u32 kPlain = 0xFFFF9EC0, kLit = 0xFFFFAEC0;

// The text pointers of item 6's value v: made-up addresses.
u32 line(u32 v, u32 k) {
    return 0x06070000 + 0x100 * v + 0x10 * k;
}
// A label sits in its source picture at the same column and row as on the screen, so one pair
// serves for both.
Draw label(u32 column, u32 row, u32 width, u32 height = 4) {
    return copy(column, row, 0, column, row, width, height, kLabelMap, kLabels);
}
Draw lit(u32 column, u32 row, u32 width) {
    return copy(column, row, 0x1000, column, row, width, 4, kTextMap, kHighlights);
}
// Dresses a placeholder call up as a draw, with row and look in the first two fields, so that it
// can be compared in order within the list of real draws.
Draw placeholder(u32 row, u32 look) {
    return {kPlaceholder, row, look, 0, 0, {}};
}

class DrawingTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Stubbed so that an unavailable item shows as one call, without the fill and the marks it
        // would draw itself.
        stub<kPlaceholder>();
        for (u32 v = 0; v < 8; v++) {
            put32(kTexts + 8 * v, line(v, 0));
            put32(kTexts + 8 * v + 4, line(v, 1));
        }
        set_items(0);
        put_bytes(kSwitch, {1});
    }
    // Items whose bit is set in `missing` are not available.
    void set_items(u32 missing) {
        for (u32 k = 1; k <= 7; k++)
            put16(kFlags + 2 * (k - 1), (missing >> k) & 1 ? 0 : k);
    }
    void values(u8 v2, u8 v3, u8 v4, u16 w5, u8 v6) {
        // Four bytes in a row from kValue2: item 6's value follows directly on item 4's, and item
        // 5's is stored elsewhere.
        put_bytes(kValue2, {v2, v3, v4, v6});
        put16(kValue5, w5);
    }
    // The draws and the placeholder calls, in order.
    std::vector<Draw> everything() const {
        std::vector<Draw> out;
        size_t d = 0;
        const std::vector<Draw> drawn = draws();
        for (const Call& c : g_calls)
            out.push_back(c.address == kPlaceholder ? placeholder(c.r4, c.r5) : drawn[d++]);
        return out;
    }
};

// A nonzero r4 asks for the whole screen, drawn plain from top to bottom apart from item 0's
// picture. A value picks its source column: item 2 takes 31 + 10 * 2 = 51, item 3 takes 13 + 2 * 7
// = 27 and item 4 takes 11 + 2 * 7 = 25. Item 5 at zero has a picture of its own, four cells wide.
TEST_F(DrawingTest, whole_screen_with_every_item_available) {
    values(2, 7, 7, 0, 1);
    ctx.r[4] = 1;
    run(f_060558D0);
    EXPECT_EQ(everything(), (std::vector<Draw>{
                                label(2, 3, 12, 6),
                                copy(15, 5, 0x1000, 0, 4, 4, 4),
                                label(10, 11, 11),
                                label(13, 16, 6),
                                copy(25, 16, 0, 51, 0, 12, 4),
                                label(13, 21, 6),
                                label(30, 21, 2),
                                copy(27, 21, 0, 27, 0, 2, 4),
                                label(11, 26, 10),
                                label(30, 26, 2),
                                copy(27, 26, 0, 25, 0, 2, 4),
                                label(11, 31, 11),
                                copy(28, 31, 0, 11, 4, 4, 4),
                                label(9, 36, 15),
                                spawn(25, 38, kPlain, line(1, 0)),
                                spawn(25, 40, kPlain, line(1, 1)),
                                label(13, 41, 8),
                            }));
}

TEST_F(DrawingTest, whole_screen_with_items_missing_ends_in_the_placeholder) {
    values(0, 0, 3, 4, 0);
    set_items(1 << 3 | 1 << 7);
    ctx.r[4] = 0x80000000;
    // Any set bit counts: the low half is zero and the whole screen is still drawn.
    run(f_060558D0);
    EXPECT_EQ(everything(), (std::vector<Draw>{
                                label(2, 3, 12, 6),
                                copy(15, 5, 0x1000, 0, 4, 4, 4),
                                label(10, 11, 11),
                                label(13, 16, 6),
                                copy(25, 16, 0, 31, 0, 10, 4),
                                placeholder(21, 0),
                                label(11, 26, 10),
                                label(30, 26, 2),
                                copy(27, 26, 0, 17, 0, 2, 4),
                                label(11, 31, 11),
                                copy(29, 31, 0, 19, 0, 2, 4),
                                label(9, 36, 15),
                                spawn(25, 38, kPlain, line(0, 0)),
                                spawn(25, 40, kPlain, line(0, 1)),
                                placeholder(41, 0),
                            }));
    // Item 7's look is the tail: it returns straight to the caller.
    const Call& last = g_calls.back();
    // The tail call hands on the caller's return address and stack pointer, so code added after it
    // in the routine would need a real call instead. Item 3's placeholder, the first one, does
    // return into the routine.
    EXPECT_EQ(last.pr, kReturn);
    EXPECT_EQ(last.sp, kStack);
    EXPECT_NE(g_calls[position(kPlaceholder)].pr, kReturn);
}

// With r4 zero just the value under the cursor is redrawn, lit, for items 2 to 6 when available;
// other cursors draw nothing. Items 2 and 5 clear their area first because their pictures vary in
// width, 10 or 12 cells and 2 or 4, and a narrow one would leave cells of a wide one. Items 3 and
// 4 are always two wide and simply overwrite.
TEST_F(DrawingTest, redraw_of_the_value_under_the_cursor) {
    struct Case {
        u32 cursor, missing;
        std::vector<Draw> drawn;
    };
    values(1, 2, 3, 5, 4);
    const Case cases[] = {
        {0, 0, {}},
        {1, 0, {}},
        {7, 0, {}},
        {9, 0, {}},
        {2, 0, {fill(25, 16, 12, 4), copy(25, 16, 0x1000, 41, 0, 10, 4)}},
        {2, 1 << 2, {}},
        {3, 0, {copy(27, 21, 0x1000, 17, 0, 2, 4)}},
        {4, 0, {copy(27, 26, 0x1000, 17, 0, 2, 4)}},
        {5, 0, {fill(28, 31, 4, 4), copy(29, 31, 0x1000, 21, 0, 2, 4)}},
        {5, 1 << 5, {}},
        {6, 0, {spawn(25, 38, kLit, line(4, 0)), spawn(25, 40, kLit, line(4, 1))}},
        {6, 1 << 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        g_calls.clear();
        set_items(c.missing);
        put32(kCursor, c.cursor);
        ctx.r[4] = 0;
        run(f_060558D0);
        EXPECT_EQ(everything(), c.drawn);
        if (c.cursor == 6 && c.missing == 0) {
            // The second line of item 6 is the tail call.
            EXPECT_EQ(g_calls.back().pr, kReturn);
            EXPECT_EQ(g_calls.back().sp, kStack);
        }
    }
}

// Zero is drawn from its own picture, four cells wide at column 28, where the other values use two
// cells at column 29.
TEST_F(DrawingTest, redraw_of_item_five_at_zero_shows_its_picture) {
    values(0, 0, 0, 0, 0);
    put32(kCursor, 5);
    ctx.r[4] = 0;
    run(f_060558D0);
    EXPECT_EQ(everything(), (std::vector<Draw>{fill(28, 31, 4, 4), copy(28, 31, 0x1000, 11, 4, 4, 4)}));
}

// The items are gone through in order from 0 to 7, so going up draws the new item before the old
// one is cleared. An item left has its lit area filled and its value redrawn plain; an item
// entered gets its lit label, the value being left to the redraw routine. Numbers outside the
// items match nothing. With the switch at 0, item 0 has another lit picture and an unavailable
// item draws nothing when entered.
TEST_F(DrawingTest, highlight_moves_from_the_previous_item_to_the_cursor) {
    struct Case {
        const char* name;
        u32 cursor, previous, missing;
        u8 on;
        std::vector<Draw> drawn;
    };
    const Case cases[] = {
        {"no move", 3, 3, 0, 1, {}},
        {"set-up: item 0 lit, item 1 plain",
         0,
         1,
         0,
         1,
         {fill(15, 5, 6, 4), copy(15, 5, 0x1000, 0, 4, 4, 4), fill(10, 11, 11, 4)}},
        {"item 0 lit with the switch off",
         0,
         1,
         0,
         0,
         {fill(15, 5, 6, 4), copy(15, 5, 0x1000, 4, 4, 5, 4), fill(10, 11, 11, 4)}},
        {"item 0 plain whatever the switch",
         1,
         0,
         0,
         0,
         {fill(15, 5, 6, 4), copy(15, 5, 0, 0, 4, 4, 4), lit(10, 11, 11)}},
        {"down from 1 to 2", 2, 1, 0, 1, {fill(10, 11, 11, 4), lit(13, 16, 6)}},
        {"up from 2 to 1", 1, 2, 0, 1, {lit(10, 11, 11), fill(13, 16, 6, 4), copy(25, 16, 0, 51, 0, 12, 4)}},
        {"down from 3 to 4",
         4,
         3,
         0,
         1,
         {fill(13, 21, 6, 4), fill(30, 21, 2, 4), copy(27, 21, 0, 27, 0, 2, 4), lit(11, 26, 10),
          lit(30, 26, 2)}},
        {"up from 5 to 4",
         4,
         5,
         0,
         1,
         {lit(11, 26, 10), lit(30, 26, 2), fill(11, 31, 11, 4), copy(29, 31, 0, 29, 0, 2, 4)}},
        {"down from 6 to 7",
         7,
         6,
         0,
         1,
         {fill(9, 36, 15, 4), spawn(25, 38, kPlain, line(3, 0)), spawn(25, 40, kPlain, line(3, 1)),
          lit(13, 41, 8)}},
        {"wrap from 7 to 0",
         0,
         7,
         0,
         1,
         {fill(15, 5, 6, 4), copy(15, 5, 0x1000, 0, 4, 4, 4), fill(13, 41, 8, 4)}},
        {"cursor off the items",
         8,
         3,
         0,
         1,
         {fill(13, 21, 6, 4), fill(30, 21, 2, 4), copy(27, 21, 0, 27, 0, 2, 4)}},
        {"previous off the items", 3, 0xFFFFFFFF, 0, 1, {lit(13, 21, 6), lit(30, 21, 2)}},
        {"onto an unavailable item", 2, 1, 1 << 2, 1, {fill(10, 11, 11, 4), placeholder(16, 1)}},
        {"off an unavailable item", 1, 2, 1 << 2, 1, {lit(10, 11, 11), placeholder(16, 0)}},
        {"unavailable with the switch off", 2, 1, 1 << 2, 0, {fill(10, 11, 11, 4)}},
    };
    // Item 2 at 2 redraws from column 51, item 3 at 7 from 27 and item 5 at 9 from 11 + 2 * 9 =
    // 29.
    values(2, 7, 0, 9, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        set_items(c.missing);
        put_bytes(kSwitch, {c.on});
        put32(kCursor, c.cursor);
        put32(kPrevious, c.previous);
        run(f_06055DDC);
        EXPECT_EQ(everything(), c.drawn);
        // The routine reads the previous item without updating it; that is the cursor step's work,
        // so a second run before the next step would draw the same change again.
        EXPECT_EQ(get32(kPrevious), c.previous);
    }
}

TEST_F(DrawingTest, highlight_of_item_five_at_zero_and_the_tail_for_item_seven) {
    values(0, 0, 0, 0, 0);
    put32(kCursor, 4);
    put32(kPrevious, 5);
    run(f_06055DDC);
    EXPECT_EQ(everything(), (std::vector<Draw>{lit(11, 26, 10), lit(30, 26, 2), fill(11, 31, 11, 4),
                                               copy(28, 31, 0, 11, 4, 4, 4)}));
    // Item 7 is unavailable here and comes last in either direction, entered with look 1 or left
    // with look 0, so its placeholder is the tail call both times.
    for (auto [cursor, previous, look] : {std::tuple{7u, 6u, 1u}, {6u, 7u, 0u}}) {
        SCOPED_TRACE(cursor);
        g_calls.clear();
        set_items(1 << 7);
        put32(kCursor, cursor);
        put32(kPrevious, previous);
        run(f_06055DDC);
        // An assertion that stops the test, since back() on an empty list is undefined.
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(everything().back(), placeholder(41, look));
        EXPECT_EQ(g_calls.back().pr, kReturn);
        EXPECT_EQ(g_calls.back().sp, kStack);
    }
}

} // namespace
} // namespace screen_test
