// Quad parts: the layered form's depth bias, the flat form's shared depth and
// own-depth levels, the spun form's turned rectangles, and the colour rule,
// merged draw modes and arguments that all three pass.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/draw_fixture.h"

namespace {
using namespace draw_test;

// Runs the quad routines f_0600CA5A (layered), f_0600D072 (flat) and f_0600CCD6 (spun) on one
// record, and checks the commands they issue and the words they leave in the record. part() builds
// a part, list() stores parts in the stride the routine reads, place() sets the position and
// draw() runs the routine. Loops empty the captured commands or calls before each run. Direction
// 0x12 is no turn and 0x13 a quarter turn, so turned corners can be worked out by hand.
class QuadParts : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        direction(0x12, 0, 256);
        direction(0x13, 256, 0);
        put16(kRecord + record::kAngleWord, 0x1200);
        put16(kRecord + record::kZoomFactor, 256);
        put16(kRecord + record::kModeWord, 0x0080);
        put16(kRecord + record::kColourWord, 0x0200);
        put16(kRecord + record::kDepthBias, 0);
    }
    // A quad part; the spun form reads a tenth word, the angle offset.
    static std::vector<i16> part(i16 character, i16 depth_offset, i16 colour_offset = 3, i16 angle = 0) {
        return {character, 0x0010, 0x0004, colour_offset, 8, 6, 0, 0, depth_offset, angle};
    }
    // Parts follow the count word without gaps, 18 bytes each or 20 for the spun form. The flag
    // has to match the routine under test, or the second part is read from the wrong address.
    void list(std::initializer_list<std::vector<i16>> ps, bool spun) {
        std::vector<std::vector<i16>> v(ps);
        put16(kRecord + record::kPattern, 2);
        put32(kPatterns + 4, kPartList);
        put16(kPartList, u16(v.size()));
        u32 at = kPartList + 2;
        for (auto& p : v)
            for (u32 k = 0; k < (spun ? 10u : 9u); k++, at += 2)
                put16(at, u16(p[k]));
    }
};

// Without a bias the level is 512 less a quarter of the depth and the zoom is 65536 over the
// depth: 100.0 gives 487 and 655. A depth of 16.0 is skipped and 16.0 plus 1/65536 is drawn. The
// flat form tests and zooms by the record's depth but takes the level from the part's own: 20 + 10
// = 30 gives 505, and 20 - 30 = -10 gives 515, because the quarter rounds down.
TEST_F(QuadParts, levels_come_from_the_part_depth_less_the_bias_or_from_the_own_depth_in_the_flat_form) {
    struct Case {
        const char* name;
        SH2Fn fn;
        bool spun;
        u32 record_depth;
        i16 bias, depth_offset;
        bool drawn;
        u32 level;
        u16 zoom;
    } cases[] = {
        {"layered, no bias", f_0600CA5A, false, fx(100), 0, 0, true, 487, 655},
        {"layered, too near", f_0600CA5A, false, fx(100), 0, 90, false, 0, 0},
        {"layered, bias 10", f_0600CA5A, false, fx(300), 10, 0, true, 399, 218},
        {"layered, bias past the depth", f_0600CA5A, false, 0x00108000, 17, 0, true, 513, 3971},
        {"spun, no bias", f_0600CCD6, true, fx(100), 0, 0, true, 487, 655},
        {"spun, bias 10", f_0600CCD6, true, fx(300), 10, 0, true, 399, 218},
        {"spun, at 16.0 plus", f_0600CCD6, true, 0x00100001, 0, 0, true, 508, 0x0FFF},
        {"flat, drawn at its own depth's level", f_0600D072, false, fx(20), 99, -10, true, 505, 3276},
        {"flat, the own depth behind the camera", f_0600D072, false, fx(20), 0, 30, true, 515, 3276},
        {"flat, the record at 16.0", f_0600D072, false, fx(16), 0, -100, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        g_calls.clear();
        // The bias moves the level but not the zoom: at 300.0 a bias of 10 gives 399, where the
        // plain quarter would give 437, and the zoom is still 65536 / 300 = 218. The flat form
        // ignores it, even at 99.
        put16(kRecord + record::kDepthBias, u16(c.bias));
        put16(kRecord + record::kPriorityWord, 0xDDDD);
        list({part(5, c.depth_offset)}, c.spun);
        place(fx(10), fx(20), c.record_depth);
        draw(c.fn);
        ASSERT_EQ(g_commands.size(), c.drawn ? 1u : 0u);
        const bool flat = c.fn == f_0600D072;
        // The bias goes through the run time only for a drawn layered or spun part.
        EXPECT_EQ(calls_to(draw_entry::kDoubleToInteger), c.drawn && !flat ? 2u : 1u);
        if (!c.drawn) {
            EXPECT_EQ(get16(kRecord + record::kPriorityWord), 0xDDDDu);
            continue;
        }
        EXPECT_EQ(g_commands[0].level, c.level);
        EXPECT_EQ(get16(kRecord + record::kZoomWord), c.zoom);
    }
}

// The colours 0x0D00 and 0x0500 take no offset. The whole word decides, not its high byte, since
// 0x0D01 + 5 gives 0x0D06.
TEST_F(QuadParts, colour_offsets_are_kept_out_of_fixed_colours_and_draw_modes_merge) {
    struct Case {
        u16 colour;
        i16 offset;
        u32 layered, spun;
    } cases[] = {
        {0x0D00, 5, 0x0D00, 0x0D00},
        {0x0500, 5, 0x0500, 0x0500},
        {0x0D01, 5, 0x0D06, 0x0D06},
        {0x0200, 3, 0x0203, 0x0203},
        {0x0000, -1, 0xFFFFFFFF, 0xFFFFFFFF},
        {0xFFF0, 0x0020, 0x00000010, 0x0010}, // the sum's low word either way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        for (bool spun : {false, true}) {
            g_commands.clear();
            put16(kRecord + record::kColourWord, c.colour);
            list({part(0x7001, 0, c.offset)}, spun);
            place(0, 0, fx(256));
            draw(spun ? f_0600CCD6 : f_0600CA5A);
            ASSERT_EQ(g_commands.size(), 1u);
            const Command& m = g_commands[0];
            EXPECT_EQ(m.r7, spun ? c.spun : c.layered) << spun;
            // The record's 0x0080 merged with the part's 0x0004.
            EXPECT_EQ(m.r6, 0x0084u);
            EXPECT_EQ(m.r5, 0x0010u);
            EXPECT_EQ(m.character, 0x7001u);
        }
    }
}

// At depth 256.0 the scale is 1, so the centre lands on (103, 48) and half sizes 4 and 3 give 99
// to 107 and 45 to 51. An offset of 0x0100 turns the spun part's angle from 0x1200 to 0x1300. The
// centre still follows the record's direction while the corners turn about it: (-4, -3) becomes
// (3, -4), which lands on (106, 44).
TEST_F(QuadParts, rectangles_turn_with_the_record_and_the_spun_parts_about_their_centres) {
    struct Case {
        const char* name;
        SH2Fn fn;
        bool spun;
        i16 angle_offset;
        std::vector<u16> corners;
    } cases[] = {
        // Width 8, height 6 centred at (3, -2) of the record at (100, 50).
        {"layered", f_0600CA5A, false, 0, words({99, 45, 107, 45, 107, 51, 99, 51})},
        {"flat", f_0600D072, false, 0, words({99, 45, 107, 45, 107, 51, 99, 51})},
        {"spun, no offset", f_0600CCD6, true, 0, words({99, 45, 107, 45, 107, 51, 99, 51})},
        {"spun a quarter", f_0600CCD6, true, 0x0100, words({106, 44, 106, 52, 100, 52, 100, 44})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        std::vector<i16> p = part(1, 0, 0, c.angle_offset);
        p[6] = 3;
        p[7] = -2;
        list({p}, c.spun);
        place(fx(100), fx(50), fx(256));
        draw(c.fn);
        ASSERT_EQ(g_commands.size(), 1u);
        EXPECT_EQ(g_commands[0].words, c.corners);
        EXPECT_EQ(get16(kRecord + record::kScreenX), 100u);
        EXPECT_EQ(get16(kRecord + record::kScreenY), 50u);
    }
}

// The offset is added to the full angle word before the high byte is taken: 0x12FF + 1 = 0x1300
// selects direction 0x13. Adding high bytes alone would leave 0x12 and no turn.
TEST_F(QuadParts, the_part_angle_carries_from_the_record_angle_low_byte) {
    put16(kRecord + record::kAngleWord, 0x12FF);
    std::vector<i16> p = part(1, 0, 0, 1);
    list({p}, true);
    place(0, 0, fx(256));
    draw(f_0600CCD6);
    ASSERT_EQ(g_commands.size(), 1u);
    // Direction 0x13 turns the rectangle alone by a quarter: A = (hh, -hw).
    EXPECT_EQ(g_commands[0].words, words({3, -4, 3, 4, -3, 4, -3, -4}));
}

// The middle part, at 100 - 90 = 10, is too near, but the loop must still step over it to the
// third. That one lies at 100 + 20 = 120, which gives level 512 - 30 = 482, zoom 65536 / 120 = 546
// and screen x 12 * 256 / 120 = 25; the first part's depth would have left 30.
TEST_F(QuadParts, skipped_parts_count_and_the_record_keeps_the_last_drawn) {
    for (bool spun : {false, true}) {
        g_commands.clear();
        list({part(1, 0), part(2, 90), part(3, -20)}, spun);
        place(fx(12), fx(-6), fx(100));
        draw(spun ? f_0600CCD6 : f_0600CA5A);
        ASSERT_EQ(g_commands.size(), 2u);
        EXPECT_EQ(g_commands[0].character, 1u);
        EXPECT_EQ(g_commands[1].character, 3u);
        EXPECT_EQ(g_commands[1].level, 482u);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), 482u);
        EXPECT_EQ(get16(kRecord + record::kZoomWord), 546u);
        EXPECT_EQ(get16(kRecord + record::kScreenX), 25u);
    }
}

TEST_F(QuadParts, an_empty_list_makes_no_call) {
    for (SH2Fn fn : {f_0600CA5A, f_0600D072, f_0600CCD6}) {
        g_calls.clear();
        list({}, fn == f_0600CCD6);
        place(0, 0, fx(100));
        draw(fn);
        // Stricter than having no commands: a skipped part still makes one run-time call, while an
        // empty list makes none.
        EXPECT_TRUE(g_calls.empty());
    }
}

} // namespace
