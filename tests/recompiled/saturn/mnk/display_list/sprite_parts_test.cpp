// Sprite parts: the normal sprite's corner half a size from the part's point,
// the scaled forms' zoomed offsets and sizes about the centre, the count
// tests, and the quad-part form's control, mode and colour rules.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/draw_fixture.h"

namespace {
using namespace draw_test;

class SpriteParts : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        put16(kRecord + record::kScreenX, 100);
        // A negative screen y, stored as its 16-bit pattern, makes the tests cover signed
        // arithmetic on the position.
        put16(kRecord + record::kScreenY, u16(-20));
        put16(kRecord + record::kModeWord, 0x0080);
        put16(kRecord + record::kColourWord, 0x0200);
        put16(kRecord + record::kPriorityWord, 0x8001);
        // 0x0100 is a zoom of 1.0, at which the scaled forms keep a part's own size.
        put16(kRecord + record::kZoomWord, 0x0100);
    }
};

TEST_F(SpriteParts, normal_sprites_sit_half_their_size_up_and_left_of_the_part_point) {
    // The corner is the screen point plus the part's offset minus half the size. For the last case
    // x = 100 - 3 - 8 = 89 and y = -20 + 7 - 4 = -17. Halves drop the fraction toward zero: a
    // width of -5 halves to -2, which puts x at 102, where rounding down would give 103.
    struct Case {
        i16 width, height, ox, oy;
        u16 x, y;
    } cases[] = {
        {5, 4, 0, 0, 98, u16(-22)},
        {-5, 4, 0, 0, 102, u16(-22)}, // the half toward zero
        {16, 9, -3, 7, 89, u16(-17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        g_commands.clear();
        parts(3, 1, {{0x0123, 0x0030, c.width, c.height, c.ox, c.oy}});
        draw(f_0600C228);
        ASSERT_EQ(g_commands.size(), 1u);
        const Command& m = g_commands[0];
        EXPECT_EQ(m.entry, draw_entry::kNormalSprite);
        EXPECT_EQ(m.words, words({c.x, c.y}));
        EXPECT_EQ(m.level, 0x8001u);
        // The part supplies the control word and the character, while the mode, colour and level
        // come from the record.
        EXPECT_EQ(m.r5, 0x0030u);
        EXPECT_EQ(m.r6, 0x0080u);
        EXPECT_EQ(m.r7, 0x0200u);
        EXPECT_EQ(m.character, 0x0123u);
    }
}

// A count of 0 draws nothing in each form. For f_0600C228 the count 0xFFFF also draws nothing, so
// its test treats the word as signed.
TEST_F(SpriteParts, count_tests_of_each_form) {
    struct Case {
        SH2Fn fn;
        u16 count;
        u32 commands;
    } cases[] = {
        {f_0600C228, 0, 0}, {f_0600C228, 0xFFFF, 0}, {f_0600C228, 2, 2}, {f_0600C2CE, 0, 0},
        {f_0600C2CE, 3, 3}, {f_0600C3DE, 0, 0},      {f_0600C3DE, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        g_commands.clear();
        put16(kRecord + record::kPattern, 1);
        put32(kPatterns, kPartList);
        put16(kPartList, c.count);
        // Fills 27 words, enough for three parts of the longest form at nine words each. A part's
        // first word is its character, so the characters rise along the list whether parts are six
        // words long (0, 6) or nine (0, 9).
        for (u32 k = 0; k < 3 * 9; k++)
            put16(kPartList + 2 + 2 * k, k);
        draw(c.fn);
        EXPECT_EQ(g_commands.size(), c.commands);
        // In list order.
        if (c.commands == 2) {
            EXPECT_LT(g_commands[0].character, g_commands[1].character);
        }
    }
}

TEST_F(SpriteParts, scaled_sprites_follow_the_zoom_about_the_centre) {
    // Zoomed offsets round down while sizes drop their fraction: at half size -3 becomes -2, so x
    // is 98, and 7 x 5 becomes 3 x 2. The quad form passes sizes less one, so 16 x 8 at half size
    // gives 7 x 3, and the odd height 9 also moves y from -20 to -19.
    struct Case {
        const char* name;
        SH2Fn fn;
        u16 zoom;
        std::vector<i16> part;
        // 0x0A00 joins the part's control word. f_0600C2CE adds it, so a part that already has
        // those bits ends at 0x1400; f_0600C3DE ors it, so they stay 0x0A00.
        u32 control;
        std::vector<u16> block;
    } cases[] = {
        {"own size", f_0600C2CE, 0x100, {1, 0x0010, 7, 5, -3, 2}, 0x0A10, words({97, -18, 7, 5})},
        {"half", f_0600C2CE, 0x80, {1, 0x0010, 7, 5, -3, 2}, 0x0A10, words({98, -19, 3, 2})},
        {"zoom bits added", f_0600C2CE, 0x100, {1, 0x0A00, 7, 5, 0, 0}, 0x1400, words({100, -20, 7, 5})},
        {"quad, odd height",
         f_0600C3DE,
         0x100,
         {1, 0x0010, 4, 3, 16, 9, 0, 0, 0},
         0x0A10,
         words({100, -19, 15, 8})},
        {"quad, zoom bits ored",
         f_0600C3DE,
         0x80,
         {1, 0x0A00, 4, 3, 16, 8, -3, 2, 0},
         0x0A00,
         words({98, -19, 7, 3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        put16(kRecord + record::kZoomWord, c.zoom);
        parts(1, 1, {c.part});
        draw(c.fn);
        ASSERT_EQ(g_commands.size(), 1u);
        EXPECT_EQ(g_commands[0].entry, draw_entry::kScaledSprite);
        EXPECT_EQ(g_commands[0].r5, c.control);
        EXPECT_EQ(g_commands[0].words, c.block);
    }
}

TEST_F(SpriteParts, quad_form_merges_the_part_mode_and_keeps_offsets_out_of_fixed_colours) {
    // The part's colour offset here is 3. The exact values 0x0500 and 0x0D00 pass unchanged, while
    // others take the offset: 0x0D01 becomes 0x0D04, so the test is on the whole word and not on
    // its high byte.
    struct Case {
        u16 colour;
        u32 want;
    } cases[] = {{0x0500, 0x0500}, {0x0D00, 0x0D00}, {0x0200, 0x0203}, {0x0D01, 0x0D04}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        g_commands.clear();
        put16(kRecord + record::kColourWord, c.colour);
        parts(1, 1, {{1, 0, 0x0004, 3, 16, 8, 0, 0, 0}});
        draw(f_0600C3DE);
        ASSERT_EQ(g_commands.size(), 1u);
        EXPECT_EQ(g_commands[0].r7, c.want);
        // The record's mode 0x0080 combined with the part's own mode word 0x0004.
        EXPECT_EQ(g_commands[0].r6, 0x0084u);
    }
}

} // namespace
