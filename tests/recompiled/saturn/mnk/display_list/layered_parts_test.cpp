// Layered parts: the skip at 16.0 and the priority ladder at each part's own
// depth, the zoom and the projection at that depth, the corners of both
// forms, the depth offset made 16.16 through the run time, and what the
// record keeps from the part drawn last.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/draw_fixture.h"

namespace {
using namespace draw_test;

constexpr u32 kDistorted = draw_entry::kDistortedSprite;

class LayeredParts : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        // The angle word's high byte picks the direction, so 0x1234 uses entry 0x12. Sine 0 and
        // cosine 256, which is 1.0 with eight fraction bits, leave parts unturned.
        direction(0x12, 0, 256);
        put16(kRecord + record::kAngleWord, 0x1234);
        put16(kRecord + record::kZoomFactor, 256);
        put16(kRecord + record::kZoomWord, 0x0100);
        // The mode and colour words have their top bits set so that the sign extension in the
        // command's registers shows.
        put16(kRecord + record::kModeWord, 0x8084);
        put16(kRecord + record::kColourWord, 0xFFFF);
    }
    // Four different markers, so a field that should be left alone can be told from one that was
    // written.
    void mark_record() {
        put16(kRecord + record::kScreenX, 0xAAAA);
        put16(kRecord + record::kScreenY, 0xBBBB);
        put16(kRecord + record::kZoomWord, 0xCCCC);
        put16(kRecord + record::kPriorityWord, 0xDDDD);
    }
};

TEST_F(LayeredParts, each_part_is_skipped_at_16_or_ranked_by_the_ladder_at_its_depth) {
    struct Case {
        u32 depth;
        bool drawn;
        u32 level, integer_parts;
    } cases[] = {
        {0x00100000, false, 0, 0},  {0x00100001, true, 508, 1}, {0x007FFFFF, true, 481, 1},
        {0x00800000, true, 480, 1}, {0x027FFFFF, true, 225, 1}, {0x02800000, true, 224, 1},
        {0x02810000, true, 224, 1}, {0x047FFFFF, true, 97, 1},  {0x04800000, true, 96, 1},
        {0x077FFFFF, true, 1, 1},   {0x07800000, true, 0, 0},   {0x7FFF0000, true, 0, 0},
        {0xFFF00000, false, 0, 0}, // behind the camera
    };
    for (SH2Fn fn : {f_0600C51C, f_0600C73E}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.depth);
            g_calls.clear();
            g_commands.clear();
            mark_record();
            parts(1, 1, {{7, 0, 4, 4, 0, 0, 0}});
            place(0, 0, c.depth);
            draw(fn);
            ASSERT_EQ(g_commands.size(), c.drawn ? 1u : 0u);
            EXPECT_EQ(calls_to(kIntegerPart), c.integer_parts);
            if (!c.drawn) {
                // A skipped part must leave the record before anything is written, so the markers
                // survive.
                EXPECT_EQ(get16(kRecord + record::kPriorityWord), 0xDDDDu);
                EXPECT_EQ(get16(kRecord + record::kScreenX), 0xAAAAu);
                continue;
            }
            EXPECT_EQ(g_commands[0].level, c.level);
            EXPECT_EQ(get16(kRecord + record::kPriorityWord), c.level);
        }
    }
}

TEST_F(LayeredParts, zoomed_form_turns_a_rectangle_about_its_projected_point) {
    // Width 10, height 6, centred at (4, -2); the record projects to (100, 50).
    parts(1, 1, {{0x0123, 0x0010, 10, 6, 4, -2, 0}});
    place(fx(100), fx(50), fx(256));
    draw(f_0600C51C);
    ASSERT_EQ(g_commands.size(), 1u);
    const Command& m = g_commands[0];
    // At zoom 1.0 the corners are the centre offset plus or minus half the size: 4 - 5 = -1 and 4
    // + 5 = 9 across, -2 - 3 = -5 and -2 + 3 = 1 down, each added to (100, 50).
    EXPECT_EQ(m.words, words({99, 45, 109, 45, 109, 51, 99, 51}));
    EXPECT_EQ(m.level, 480u - ((256 - 128) >> 1));
    EXPECT_EQ(m.r5, 0x0010u);
    EXPECT_EQ(m.r6, 0xFFFF8084u);
    EXPECT_EQ(m.r7, 0xFFFFFFFFu);
    EXPECT_EQ(m.character, 0x0123u);
    EXPECT_EQ(get16(kRecord + record::kZoomWord), 256u);
    EXPECT_EQ(get16(kRecord + record::kScreenX), 100u);
    EXPECT_EQ(get16(kRecord + record::kScreenY), 50u);
    // The corner routine's arguments: centre, s and c times the zoom, then
    // x offset, y offset, half width, half height and the list in the frame.
    const u32 frame = kStack - 36 - 64;
    for (const Call& c : g_calls) {
        if (c.address != draw_entry::kTurnedCorners) continue;
        EXPECT_EQ(c.r4, 100u);
        EXPECT_EQ(c.r5, 50u);
        EXPECT_EQ(c.r6, 0u);
        // Cosine 256 times zoom 256 is 0x10000, or 1.0 in 16.16, so the corner routine's shift by
        // 16 returns whole pixels.
        EXPECT_EQ(c.r7, 0x10000u);
        EXPECT_EQ(c.stack[0], 4u);
        EXPECT_EQ(c.stack[1], u32(-2));
        EXPECT_EQ(c.stack[2], 5u);
        EXPECT_EQ(get32(c.sp + 12), 3u);
        EXPECT_EQ(get32(c.sp + 16), frame + 36);
    }
    // The command's longs sit below the corner routine's five.
    EXPECT_EQ(m.stack, frame - 20 - 8);
}

// The zoom is size x 256 over the depth in whole units, cut down to an integer: 256 x 256 / 300 =
// 218.45 becomes 218. Size 4096 at depth 16.5 gives 63550, which fits the word only when read as
// unsigned.
TEST_F(LayeredParts, zoom_is_the_size_word_over_the_depth_in_its_low_16_bits) {
    struct Case {
        u16 size;
        u32 depth;
        u16 zoom;
    } cases[] = {
        {256, fx(256), 256},
        {256, fx(1024), 64},
        {256, fx(300), 218},
        {4096, 0x00108000, 63550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        parts(1, 1, {{7, 0, 4, 4, 0, 0, 0}});
        put16(kRecord + record::kZoomFactor, c.size);
        place(0, 0, c.depth);
        draw(f_0600C51C);
        EXPECT_EQ(get16(kRecord + record::kZoomWord), c.zoom);
    }
}

TEST_F(LayeredParts, a_skipped_part_still_counts_and_the_record_keeps_the_last_drawn) {
    for (SH2Fn fn : {f_0600C51C, f_0600C73E}) {
        g_commands.clear();
        g_calls.clear();
        // The first form overwrites the zoom word and the second takes it as input, so it is set
        // again for each pass.
        put16(kRecord + record::kZoomWord, 0x0100);
        // Depths 100.0, 10.0 (skipped) and 120.0.
        parts(1, 3, {{1, 0, 4, 4, 0, 0, 0}, {2, 0, 4, 4, 0, 0, 90}, {3, 0, 4, 4, 0, 0, -20}});
        place(fx(12), fx(-6), fx(100));
        draw(fn);
        ASSERT_EQ(g_commands.size(), 2u);
        EXPECT_EQ(g_commands[0].character, 1u);
        EXPECT_EQ(g_commands[0].level, 487u);
        EXPECT_EQ(g_commands[1].character, 3u);
        EXPECT_EQ(g_commands[1].level, 482u);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), 482u);
        EXPECT_EQ(get16(kRecord + record::kScreenX), 25u); // 256 x 12 / 120
        // -6 x 256 / 120 is -12.8, and the projection rounds down to -13, not toward zero.
        EXPECT_EQ(get16(kRecord + record::kScreenY), u16(-13));
        // Every part's depth offset went through the run time, the skipped one's too.
        EXPECT_EQ(calls_to(draw_entry::kDoubleToInteger), 3u);
    }
    EXPECT_EQ(get16(kRecord + record::kZoomWord), 0x0100u); // the two-factor form leaves it
    // The calls are those of the last pass, the two-factor form: three conversion calls for each
    // of three parts, then two integer parts and two commands for the parts drawn, 13 in all.
    EXPECT_EQ(g_calls.size(), 3u * 3 + 2 + 2);              // no zoom division, no corner routine
}

// A count of 0 must end the routine before its first run-time call and before any write to the
// record.
TEST_F(LayeredParts, an_empty_list_draws_nothing_and_leaves_the_record) {
    for (SH2Fn fn : {f_0600C51C, f_0600C73E}) {
        g_calls.clear();
        mark_record();
        parts(1, 0, {});
        place(0, 0, fx(100));
        draw(fn);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get16(kRecord + record::kZoomWord), 0xCCCCu);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), 0xDDDDu);
    }
}

// The offset is added to the record's z modulo 2^32. For -32768 the stored z is 0x7F000000; adding
// 0x80000000 gives 0xFF000000, which negated is depth 256.0.
TEST_F(LayeredParts, depth_offsets_at_the_word_limits_are_exact) {
    struct Case {
        i16 offset;
        u32 zoff;
    } cases[] = {{-32768, 0x80000000}, {32767, 0x7FFF0000}, {-1, 0xFFFF0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        g_commands.clear();
        parts(1, 1, {{7, 0, 4, 4, 0, 0, c.offset}});
        // The part itself lands at depth 256.0.
        put32(kRecord + record::kPositionZ, 0 - fx(256) - c.zoff);
        draw(f_0600C51C);
        ASSERT_EQ(g_commands.size(), 1u);
        EXPECT_EQ(g_commands[0].level, 416u);
        EXPECT_EQ(g_multiply_r2.back(), k65536High);
    }
}

// Width is scaled by the size word and height by the zoom word, both over 256, before the turn:
// height 8 at 0x80 becomes 4, so the corners lie 2 above and below 50. Zero factors put all four
// corners on the centre but still draw. A width of -5 gives offsets of 2 pixels and swaps left and
// right.
TEST_F(LayeredParts, two_factor_form_scales_the_axes_by_the_size_and_zoom_words) {
    struct Case {
        const char* name;
        u16 angle;
        i16 s, c;
        u16 size, zoom;
        i16 width, height;
        std::vector<u16> corners;
    } cases[] = {
        {"size across, zoom down", 0x1200, 0, 256, 0x100, 0x80, 10, 8,
         words({95, 48, 105, 48, 105, 52, 95, 52})},
        {"the angle's low byte is ignored", 0x12FF, 0, 256, 0x100, 0x80, 10, 8,
         words({95, 48, 105, 48, 105, 52, 95, 52})},
        {"a quarter turn", 0x2000, 256, 0, 0x100, 0x100, 10, 4, words({102, 45, 102, 55, 98, 55, 98, 45})},
        {"zero factors", 0x1200, 0, 256, 0, 0, 10, 8, words({100, 50, 100, 50, 100, 50, 100, 50})},
        {"negative width", 0x1200, 0, 256, 0x100, 0x100, -5, 2, words({102, 49, 98, 49, 98, 51, 102, 51})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        // For the quarter turn, corner (-5, -2) becomes (2, -5), which is (102, 45) on the screen.
        direction(0x20, 256, 0);
        put16(kRecord + record::kAngleWord, c.angle);
        put16(kRecord + record::kZoomFactor, c.size);
        put16(kRecord + record::kZoomWord, c.zoom);
        parts(1, 1, {{7, 0, c.width, c.height, 0, 0, 0}});
        place(fx(100), fx(50), fx(256));
        draw(f_0600C73E);
        ASSERT_EQ(g_commands.size(), 1u);
        EXPECT_EQ(g_commands[0].words, c.corners);
        EXPECT_EQ(get16(kRecord + record::kZoomWord), c.zoom);
        // Calls pile up over the cases, so this covers every case so far. The zoom is supplied
        // here, so nothing has to be divided to obtain it.
        EXPECT_EQ(calls_to(kFixedDivide), 0u);
    }
}

} // namespace
