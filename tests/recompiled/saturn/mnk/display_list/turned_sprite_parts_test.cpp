// Turned sprite parts: corners of each part turned and scaled about the
// screen position, the size word into the zoom word, the high angle byte.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/draw_fixture.h"

namespace {
using namespace draw_test;

// The record starts with a zoom word (0x80) that differs from its zoom factor (0x100), so a test
// can tell whether a draw copied one into the other. Only two directions are set: 0x12 leaves a
// part upright and 0x40 gives it a quarter turn.
class TurnedSpriteParts : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        put16(kRecord + record::kScreenX, 100);
        put16(kRecord + record::kScreenY, 50);
        put16(kRecord + record::kModeWord, 0x0084);
        put16(kRecord + record::kColourWord, 0x8000);
        put16(kRecord + record::kPriorityWord, 0x0123);
        put16(kRecord + record::kZoomWord, 0x0080);
        put16(kRecord + record::kZoomFactor, 0x0100);
        put16(kRecord + record::kAngleWord, 0x1200);
        direction(0x12, 0, 256);
        direction(0x40, 256, 0);
    }
};

// Halves drop the fraction toward 0: width 5 reaches 2 either side of x 100, giving 98 and 102,
// and width -5 swaps those two. After scaling, fractions go down instead: at size 0x80 a half
// width of 1 becomes -0.5 and 0.5, giving 99 and 100. In the quarter turn, the corner at (1, -1)
// from the position lands at (100 + 1, 50 + 1).
TEST_F(TurnedSpriteParts, corners_turn_and_scale_about_the_screen_position) {
    struct Case {
        const char* name;
        u16 size, angle;
        std::vector<i16> part;
        std::vector<u16> corners;
    } cases[] = {
        {"5 by 3", 0x100, 0x1200, {1, 0, 5, 3, 0, 0}, words({98, 49, 102, 49, 102, 51, 98, 51})},
        {"4 by 2 alike", 0x100, 0x1200, {1, 0, 4, 2, 0, 0}, words({98, 49, 102, 49, 102, 51, 98, 51})},
        {"a half unit rounds down",
         0x80,
         0x1200,
         {1, 0, 2, 2, 0, 0},
         words({99, 49, 100, 49, 100, 50, 99, 50})},
        {"negative width", 0x100, 0x1200, {1, 0, -5, 2, 0, 0}, words({102, 49, 98, 49, 98, 51, 102, 51})},
        {"size 0", 0, 0x1200, {1, 0, 9, 9, 3, 3}, words({100, 50, 100, 50, 100, 50, 100, 50})},
        {"low angle byte ignored",
         0x100,
         0x40FF,
         {1, 0, 4, 2, 3, 0},
         words({101, 51, 101, 55, 99, 55, 99, 51})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        put16(kRecord + record::kZoomFactor, c.size);
        put16(kRecord + record::kAngleWord, c.angle);
        parts(4, 1, {c.part});
        draw(f_0600D694);
        ASSERT_EQ(g_commands.size(), 1u);
        EXPECT_EQ(g_commands[0].words, c.corners);
        EXPECT_EQ(get16(kRecord + record::kZoomWord), c.size);
    }
}

// Character and r5 come from each part, while level, r6 and r7 come from the record and repeat.
// The colour word 0x8000 arrives sign-extended.
TEST_F(TurnedSpriteParts, each_part_is_one_command_in_list_order_on_the_record_level) {
    parts(1, 2, {{0x7001, 0x0010, 4, 4, 0, 0}, {2, 0x0020, 4, 4, 0, 0}});
    draw(f_0600D694);
    ASSERT_EQ(g_commands.size(), 2u);
    EXPECT_EQ(g_commands[0].character, 0x7001u);
    EXPECT_EQ(g_commands[0].r5, 0x0010u);
    EXPECT_EQ(g_commands[1].character, 2u);
    EXPECT_EQ(g_commands[1].r5, 0x0020u);
    for (const Command& m : g_commands) {
        EXPECT_EQ(m.level, 0x0123u);
        EXPECT_EQ(m.r6, 0x0084u);
        EXPECT_EQ(m.r7, 0xFFFF8000u);
        EXPECT_EQ(m.stack, kStack - 36 - 88 - 8);
    }
}

// The size is copied only when there is a part to draw, so 0x80 survives here.
TEST_F(TurnedSpriteParts, an_empty_list_leaves_the_zoom_word) {
    parts(1, 0, {});
    draw(f_0600D694);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get16(kRecord + record::kZoomWord), 0x0080u);
}

} // namespace
