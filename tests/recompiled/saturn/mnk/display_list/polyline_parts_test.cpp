// Polyline outlines: every division truncated toward zero through the run
// time, the scaled offsets wrapped to 16 bits before the turn, the centre
// from the position's whole parts, the low angle byte, and level 0.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/draw_fixture.h"

namespace {
using namespace draw_test;

// Draws outline parts through f_0600D446 and checks the four vertices, the colour and the level
// that reach the polyline entry. SetUp fills one record, factors() sets its two scale words, and
// the inherited helpers supply the direction entries, the part list and the captured commands. An
// offset is scaled, wrapped to 16 bits, turned by the angle's direction and added to the centre,
// so a test has to set the direction for its angle before it draws.
class PolylineParts : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        put16(kRecord + record::kModeWord, 0x00C0);
        // Neither this colour nor the level 0x1FF below may reach a command: outlines go out with
        // the part's own colour at level 0.
        put16(kRecord + record::kColourWord, 0x1234);
        put16(kRecord + record::kPriorityWord, 0x1FF);
        put32(kRecord + record::kPositionX, fx(40));
        put32(kRecord + record::kPositionY, fx(-30));
        direction(0, 0, 256);
    }
    // The first factor scales x and the second y, with 0x100 as 1.0: at 0x180 and 0x80 the offset
    // (10, -3) becomes (15, -1).
    void factors(u16 size, u16 zoom) {
        put16(kRecord + record::kZoomFactor, size);
        put16(kRecord + record::kZoomWord, zoom);
    }
};

// Negative values tell truncation from flooring: -3 at 0x80 is -1.5 and becomes -1, and -181 / 256
// becomes 0. The centre does round down, since 0xFFFF8000 is -0.5 and its high half is -1. In the
// wrapping case 300 * 0x7FFF / 256 is 38398, which is -27138 as a signed 16-bit word.
TEST_F(PolylineParts, vertices_are_scaled_turned_and_placed_with_truncating_divisions) {
    struct Case {
        const char* name;
        u16 size, zoom;
        i16 s, c;
        u16 angle;
        u32 x, y;
        std::vector<i16> offsets;
        std::vector<u16> vertices;
    } cases[] = {
        {"own size",
         0x100,
         0x100,
         0,
         256,
         0x0000,
         fx(40),
         fx(-30),
         {1, 2, -3, 4, 0, 0, 5, -6},
         words({41, -28, 37, -26, 40, -30, 45, -36})},
        {"the worked example",
         0x180,
         0x80,
         0,
         256,
         0x0000,
         fx(40),
         fx(-30),
         {10, -3, 0, 0, 0, 0, 0, 0},
         words({55, -31, 40, -30, 40, -30, 40, -30})},
        {"halves toward zero",
         0x80,
         0x80,
         0,
         256,
         0x0000,
         fx(40),
         fx(-30),
         {-1, -3, 0, 0, 0, 0, 0, 0},
         words({40, -31, 40, -30, 40, -30, 40, -30})},
        {"turned parts toward zero",
         0x100,
         0x100,
         181,
         181,
         0x0120,
         fx(40),
         fx(-30),
         {-1, 0, 0, 0, 0, 0, 0, 0},
         words({40, -30, 40, -30, 40, -30, 40, -30})},
        {"centre from the whole parts",
         0x100,
         0x100,
         0,
         256,
         0x0000,
         0xFFFF8000,
         fx(-30),
         {0, 0, 0, 0, 0, 0, 0, 0},
         words({-1, -30, -1, -30, -1, -30, -1, -30})},
        {"scaled offsets wrap before the turn",
         0x7FFF,
         0x100,
         0,
         256,
         0x0000,
         fx(40),
         fx(-30),
         {300, 0, 0, 0, 0, 0, 0, 0},
         words({40 - 27138, -30, 40, -30, 40, -30, 40, -30})},
        {"the high angle byte is ignored",
         0x100,
         0x100,
         256,
         0,
         0x0140,
         fx(40),
         fx(-30),
         {3, 1, 0, 0, 0, 0, 0, 0},
         words({39, -27, 40, -30, 40, -30, 40, -30})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        factors(c.size, c.zoom);
        // The entry is stored under the low byte, so angle 0x0140 has to find entry 0x40, a
        // quarter turn that takes (3, 1) to (-1, 3).
        direction(c.angle & 0xFF, c.s, c.c);
        put16(kRecord + record::kAngleWord, c.angle);
        put32(kRecord + record::kPositionX, c.x);
        put32(kRecord + record::kPositionY, c.y);
        std::vector<i16> part{0x0042};
        part.insert(part.end(), c.offsets.begin(), c.offsets.end());
        parts(1, 1, {part});
        draw(f_0600D446);
        ASSERT_EQ(g_commands.size(), 1u);
        EXPECT_EQ(g_commands[0].words, c.vertices);
        // Four divisions for each of the four vertices: x and y once for the scale and once for
        // the turn.
        EXPECT_EQ(calls_to(draw_entry::kDivide), 16u);
        // Emptied so that the next case's count starts from zero.
        g_calls.clear();
    }
}

TEST_F(PolylineParts, every_outline_goes_to_level_0_with_its_part_colour) {
    factors(0x100, 0x100);
    parts(2, 3,
          {{0x0011, 0, 0, 0, 0, 0, 0, 0, 0}, {0x0022, 0, 0, 0, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0, 0, 0, 0}});
    draw(f_0600D446);
    ASSERT_EQ(g_commands.size(), 3u);
    const u32 colours[] = {0x0011, 0x0022, 0xFFFFFFFF};
    for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(g_commands[i].entry, draw_entry::kPolyline);
        EXPECT_EQ(g_commands[i].level, 0u);
        EXPECT_EQ(g_commands[i].r5, 0x00C0u);
        EXPECT_EQ(g_commands[i].r6, colours[i]);
        EXPECT_EQ(g_commands[i].character, kNoGouraud);
    }
}

// A zero count has to end the routine before its first call, run-time divisions included.
TEST_F(PolylineParts, an_empty_list_draws_nothing) {
    parts(1, 0, {});
    draw(f_0600D446);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
