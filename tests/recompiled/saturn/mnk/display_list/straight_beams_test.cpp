// Straight beams: segments from the list along the heading, the running
// length from the start, the screen test of the far corners, the flat beam's
// jumps, and the ends at the pool, the list and a rejected segment.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/beam_fixture.h"

namespace {
using namespace beam_test;

class StraightBeams : public BeamTest {
  protected:
    void SetUp() override {
        BeamTest::SetUp();
        // Heading 1 along +x, 1.0 per unit; pitch 2 level.
        direction(1, 256, 0);
        direction(2, 0, 256);
        put16(kOwner + 76, 0x0200);
        put16(kOwner + 78, 0x0100);
        put16(kOwner + 80, 256); // length scale: a length factor of n moves n whole units
        put16(kOwner + 82, 3);
        point(kStart, fx(10), fx(-5), 0 - kDepth);
    }
    void list(std::initializer_list<std::array<i16, 3>> entries) {
        u32 at = kList;
        for (const auto& e : entries) {
            put_words(at, {u16(e[0]), u16(e[1]), u16(e[2])});
            at += 6;
        }
    }
    std::vector<u32> patterns() const {
        std::vector<u32> v;
        for (u32 i = 0; i < taken(); i++)
            v.push_back(get16(part(i) + record::kPattern));
        return v;
    }
};

TEST_F(StraightBeams, segments_run_along_the_heading_until_a_far_end_leaves_the_screen) {
    for (SH2Fn fn : {f_06010BE8, f_06010D24}) {
        SetUp();
        // Far ends at x 110, 176 (on screen), 177 (off): three segments.
        list({{7, 2, 100}, {8, 2, 66}, {9, 2, 1}, {10, 2, 1}, {0, 0, 0}});
        beam(fn);
        EXPECT_EQ(ctx.macl, 0x600DF00Du);
        EXPECT_EQ(patterns(), (std::vector<u32>{7, 8, 9}));
        EXPECT_EQ(queued(), 3u);
        const bool flat = fn == f_06010BE8;
        // The flat beam's quad puts B1 at +24, the spatial beam's at +18.
        const u32 b1 = flat ? 2 : 1;
        EXPECT_EQ(slot_x(0, b1), 110);
        EXPECT_EQ(slot_x(1, b1), 176);
        EXPECT_EQ(slot_x(2, b1), 177);
        EXPECT_EQ(slot_y(2, b1), -5);
        for (u32 i = 0; i < 3; i++) {
            EXPECT_EQ(get16(part(i) + record::kModeWord), 0x1234u);
            EXPECT_EQ(get16(part(i) + record::kColourWord), 0x5678u);
        }
        // The width argument: width scale times factor, shifted left by 7.
        for (const Call& c : g_calls)
            if (c.address == quad_entry::kSideOffset) {
                EXPECT_EQ(c.r5, u32(3 * 2) << 7);
            }
    }
}

TEST_F(StraightBeams, the_far_corners_are_tested_in_turn_against_the_half_screen) {
    struct Case {
        const char* name;
        i32 y, end_x;
        u32 offset_x, offset_y, height;
        bool goes_on;
    } cases[] = {
        // B1 lies at (x - oy, y + ox), B2 at (x + oy, y - ox).
        {"x at the half width", -5, 176, 0, 0, 224, true},
        {"x one past, both corners", -5, 177, 0, 0, 224, false},
        {"the second x on", -5, 177, 0, 0 - fx(1), 224, true},
        {"y off, the second on", 110, 100, fx(5), 0, 224, true},
        {"y off, the second off too", 110, 100, fx(5), 0, 200, false},
        {"interlaced half height", 200, 100, 0, 0, 448, true},
        {"the same y below it", 200, 100, 0, 0, 224, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_offset_x = c.offset_x;
        g_offset_y = c.offset_y;
        put32(kScreenHeight, c.height);
        point(kStart, fx(10), fx(c.y), 0 - kDepth);
        list({{1, 1, i16(c.end_x - 10)}, {2, 1, 500}, {3, 1, 1}, {0, 0, 0}});
        beam(f_06010BE8);
        EXPECT_EQ(taken(), c.goes_on ? 2u : 1u);
    }
}

TEST_F(StraightBeams, flat_jumps_repeat_entries_and_use_the_landing_entry_as_it_is) {
    // E0, E1, then back two: E0 E1 E0 E1 ... 10 units each until x passes 176.
    list({{5, 1, 10}, {6, 1, 10}, {-2, 0, 0}});
    beam(f_06010BE8);
    ASSERT_EQ(taken(), 17u); // far ends 20 .. 180
    for (u32 i = 0; i < taken(); i++)
        EXPECT_EQ(get16(part(i) + record::kPattern), i % 2 ? 6u : 5u) << i;

    // A jump onto a 0 or a negative pattern word draws it; the beam then
    // leaves the screen.
    struct Case {
        i16 jump;
        u32 pattern;
    } cases[] = {{-1, 0}, {-2, 0xFFFB}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jump);
        SetUp();
        list({{-5, 1, 500}, {0, 1, 500}, {c.jump, 0, 0}});
        beam(f_06010BE8, 0, kList + 12);
        EXPECT_EQ(patterns(), (std::vector<u32>{c.pattern}));
    }
}

TEST_F(StraightBeams, spatial_negative_patterns_are_patterns_and_the_pitch_lifts_z) {
    direction(2, 256, 128); // pitch: sine 1.0, cosine 0.5
    list({{-3, 1, 40}, {0, 0, 0}});
    beam(f_06010D24);
    ASSERT_EQ(taken(), 1u);
    EXPECT_EQ(get16(part(0) + record::kPattern), 0xFFFDu);
    // kx = 256 x 128 >> 8 = 128: half the length along x; z rises by 40.0,
    // so the far end lies 216.0 deep: x = 256 x (10 + 20) / 216.
    EXPECT_EQ(slot_x(0, 1), 35);
}

TEST_F(StraightBeams, the_beam_ends_at_the_list_end_and_at_the_pool) {
    struct Case {
        const char* name;
        u32 taken_before;
        u32 taken_after, queued;
        u32 r0_zero;
    } cases[] = {
        {"empty list", 0, 0, 0, false},
        {"127 taken", 127, 128, 1, true},
        {"pool used up", 128, 128, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put16(kPartPoolCount, c.taken_before);
        if (c.taken_before == 0) {
            list({{0, 1, 1}});
        } else {
            list({{1, 1, 1}, {2, 1, 1}, {0, 0, 0}});
        }
        beam(f_06010BE8);
        EXPECT_EQ(taken(), c.taken_after);
        EXPECT_EQ(queued(), c.queued);
        if (c.r0_zero) {
            EXPECT_EQ(ctx.r[0], 0u);
        }
    }
}

TEST_F(StraightBeams, a_rejected_segment_reads_bios_words_and_ends_the_beam) {
    for (SH2Fn fn : {f_06010BE8, f_06010D24}) {
        SetUp();
        put16(kDisplayListCount, 256);
        list({{1, 1, 1}, {2, 1, 1}, {0, 0, 0}});
        beam(fn);
        EXPECT_EQ(taken(), 1u);
        EXPECT_EQ(queued(), 256u);
        // The magnitude was asked of the word at address 0.
        bool asked = false;
        for (const Call& c : g_calls)
            if (c.address == kAbsolute) asked |= c.r4 == 0x2000;
        EXPECT_TRUE(asked);
    }
}

TEST_F(StraightBeams, the_low_heading_byte_is_dropped_and_a_zero_length_repeats_the_point) {
    put16(kOwner + 78, 0x01FF);
    list({{1, 1, 0}, {2, 1, 50}, {0, 0, 0}});
    beam(f_06010BE8);
    ASSERT_EQ(taken(), 2u);
    EXPECT_EQ(slot_x(0, 2), 10);
    EXPECT_EQ(slot_x(1, 2), 60);
}

} // namespace
