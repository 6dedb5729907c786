// Perspective draws: the near cut, the depth bands at their edges, the zoom
// numerators, the camera-relative projection, the drops that write nothing,
// the call order and the stack frame the projection reads.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "tests/recompiled/saturn/mnk/display_list/display_fixture.h"

namespace {
using namespace display_test;

// Runs the perspective draw routines on one record and checks what they write to it, to the
// display list and to the stack. SetUp places the camera and a record filled with marks, a test
// then sets depth and offsets, and the routine gets the record in r4. A drawn record receives its
// priority level, zoom, screen place and draw state and is appended at the list's count, while a
// dropped one keeps its marks. Helper calls collect in g_calls, so a test that compares the call
// list has to clear it before each case.
class PerspectiveDraw : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // Stand-ins with the fixed-point kit's arithmetic.
        stub<kIntegerPart>([](SH2Context& c) { c.r[0] = exts16(c.r[4] >> 16); });
        // The numerator is widened to 64 bits because 1.5 (0x18000) shifted left by 16 no longer
        // fits in 32. The quotient truncates toward zero, which the expected zooms rely on: 1.5
        // over 0x00100001 gives 0x17FF, not 0x1800.
        stub<kFixedDivide>([](SH2Context& c) { c.r[0] = u32(i32((i64(i32(c.r[4])) << 16) / i32(c.r[5]))); });
        // The camera stands at 16.0, -16.0, 64.0 in 16.16 fixed point. No coordinate is zero, so a
        // draw that failed to subtract one of them would give a wrong screen place or depth.
        put32(kCameraX, 0x00100000);
        put32(kCameraY, 0xFFF00000);
        put32(kCameraZ, 0x00400000);
        record_at(kRecord, 0x0042);
        // Four different marks, so a drop test can tell that none of these words was written, and
        // a stray write shows which one.
        put16(kRecord + record::kPriorityWord, 0xAAAA);
        put16(kRecord + record::kZoomWord, 0xBBBB);
        put16(kRecord + record::kScreenX, 0xCCCC);
        put16(kRecord + record::kScreenY, 0xDDDD);
    }
    // The record placed at the given depth in front of the camera, offset in x and y.
    void place(u32 depth, u32 dx = 0, u32 dy = 0) {
        // Depth is camera z minus record z, so a smaller z lies farther away. The subtraction
        // wraps at 32 bits and the draw's own subtraction undoes it: depth 0x7F000000 stores z
        // 0x81400000 and still comes back as 0x7F000000.
        put32(kRecord + record::kPositionZ, 0x00400000 - depth);
        put32(kRecord + record::kPositionX, 0x00100000 + dx);
        put32(kRecord + record::kPositionY, 0xFFF00000 + dy);
    }
    // Only r4 is set here. Routines that take a second z or a bias read r5, which the test must
    // load before calling this.
    void draw(SH2Fn fn) {
        ctx.r[4] = kRecord;
        run(fn);
    }
    // Keeps the order of the calls, so one comparison checks both which helpers ran and in what
    // sequence.
    std::vector<u32> addresses() const {
        std::vector<u32> a;
        for (const Call& c : g_calls)
            a.push_back(c.address);
        return a;
    }
};

// The level falls with the whole part n of the depth: 512 - n/4 below 128, 544 - n/2 up to 640,
// 384 - n/4 below 1152, then 0. The formulas meet at their edges: 128 gives 480 by the first two,
// and 640 gives 224 by the last two. One raw unit below 1152.0, n is 1151 and the level is 384 -
// 287 = 97.
TEST_F(PerspectiveDraw, depth_bands_give_the_priority_level) {
    struct Case {
        u32 depth;
        u16 priority;
        bool integer_part_called;
    } cases[] = {
        {0x00100001, 508, true}, {0x007FFFFF, 481, true}, {0x00800000, 480, true}, {0x01000000, 416, true},
        {0x02800000, 224, true}, {0x02800001, 224, true}, {0x047FFFFF, 97, true},  {0x04800000, 0, false},
        {0x07800000, 0, false},  {0x7FFFFFFF, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        g_calls.clear();
        list_count(0);
        // With the record at z 0 the camera's z is itself the depth, so the table's values reach
        // the band test unchanged.
        put32(kCameraZ, c.depth);
        put32(kRecord + record::kPositionZ, 0);
        draw(f_0600E6E6);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), c.priority);
        // The level is worked out before the zoom. From 1152.0 on the level is a constant 0, so
        // the integer part is not taken, but the zoom divide still runs.
        const std::vector<u32> expected = c.integer_part_called ? std::vector<u32>{kIntegerPart, kFixedDivide}
                                                                : std::vector<u32>{kFixedDivide};
        EXPECT_EQ(addresses(), expected);
        if (c.integer_part_called) {
            // The helper gets the full 16.16 depth, so the scaling by the band's slope happens
            // after the fraction has been dropped.
            EXPECT_EQ(g_calls[0].r4, c.depth);
        }
        EXPECT_EQ(list_count(), 1u);
    }
}

// Calls depth_bands directly, because the plain draws drop anything at 16.0 or nearer and can't
// hand it a negative value. The comparison must be signed: -8.0 gives 512 + 2 = 514, whereas read
// as unsigned it would lie past the last band and give 0.
TEST_F(PerspectiveDraw, a_negative_value_falls_in_the_near_band) {
    ctx.r[12] = 0;
    ctx.pr = kReturn;
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    depth_bands(ctx, tm, 0x0600E70E, 0xFFF80000, kRecord);
    EXPECT_EQ(get16(kRecord + record::kPriorityWord), 514u);
}

// The zoom is the variant's numerator over the depth, truncated: 1.5 at 32.0 is 0x18000 / 32 =
// 0x0C00, and 1.0 at 640.0 is 65536 / 640 = 102, or 0x0066. The fixed-level variant writes 510 at
// both ends of the depth range, but its zoom still shrinks with depth.
TEST_F(PerspectiveDraw, each_variant_sets_its_level_zoom_and_screen_place) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 depth;
        u16 priority, zoom;
    } cases[] = {
        {"bands, 1.5 just past the cut", f_0600E6E6, 0x00100001, 508, 0x17FF},
        {"bands, 1.5 at 32.0", f_0600E6E6, 0x00200000, 512 - 8, 0x0C00},
        {"bands, 1.5 at 1152.0", f_0600E6E6, 0x04800000, 0, 0x0055},
        {"bands, 1.0 just past the cut", f_0600DF42, 0x00100001, 508, 0x0FFF},
        {"bands, 1.0 at 640.0", f_0600DF42, 0x02800000, 224, 0x0066},
        {"fixed level near", f_0600E822, 0x00100001, 510, 0x17FF},
        {"fixed level far", f_0600E822, 0x7F000000, 510, 0x0003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_count(7);
        // The previous case left its draw state here, so the mark is put back to prove that this
        // draw writes it.
        put_bytes(kRecord + record::kDrawState, {0x77});
        place(c.depth);
        draw(c.fn);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), c.priority);
        EXPECT_EQ(get16(kRecord + record::kZoomWord), c.zoom);
        EXPECT_EQ(get8(kRecord + record::kDrawState), 1u);
        // The old count is the index of the new entry: with 7 queued, the record goes into entry 7
        // and the count becomes 8.
        EXPECT_EQ(entry(7), kRecord);
        EXPECT_EQ(list_count(), 8u);
    }
}

TEST_F(PerspectiveDraw, projection_takes_the_camera_relative_vector_from_the_stack) {
    // 32.0 right and 16.0 up at depth 256.0: a quarter of those in screen units.
    place(0x01000000, 0x00200000, 0xFFF00000);
    list_count(0);
    draw(f_0600E6E6);
    // The screen word is 256 times the offset over the depth. At depth 256.0 an offset of 32.0
    // gives 32, and -16.0 gives -16, stored as 0xFFF0.
    EXPECT_EQ(get16(kRecord + record::kScreenX), 32u);
    EXPECT_EQ(get16(kRecord + record::kScreenY), 0xFFF0u);
    // The fixed-point divide sees the numerator and the depth, with the frame below it.
    const Call& divide = g_calls.back();
    EXPECT_EQ(divide.r4, 0x00018000u);
    EXPECT_EQ(divide.r5, 0x01000000u);
    // Four saved longs take 16 bytes, r14 at the top and the return address lowest, and the x, y,
    // depth vector takes the 12 below them. The projection finds the vector by this layout, so
    // saving another register moves it.
    EXPECT_EQ(divide.sp, kStack - 16 - 12);
    EXPECT_EQ(divide.stack[0], 0x00200000u);
    EXPECT_EQ(divide.stack[1], 0xFFF00000u);
    EXPECT_EQ(divide.stack[2], 0x01000000u);
    EXPECT_EQ(get32(kStack - 4), 0x80Eu); // r14 pushed first
    EXPECT_EQ(get32(kStack - 16), kReturn);
}

// A record is dropped when its pattern is 0, the list holds 256 or more, or the depth is 16.0 or
// less. The count compares as unsigned, since 0x8001 taken as a negative word would pass as room.
// The depth compares as signed, so -16.0 counts as behind the camera and not as very far.
TEST_F(PerspectiveDraw, dropped_records_and_the_list_are_left_as_they_were) {
    struct Case {
        const char* name;
        u16 pattern;
        u32 count, depth;
    } cases[] = {
        {"no pattern", 0, 0, 0x01000000},
        {"list full", 1, 256, 0x01000000},
        {"count above 0x8000 is full", 1, 0x8001, 0x01000000},
        {"at the near cut", 1, 0, 0x00100000},
        {"behind the camera", 1, 0, 0xFFF00000},
    };
    for (SH2Fn fn : {f_0600E6E6, f_0600DF42, f_0600E822}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            g_calls.clear();
            mark_entries();
            list_count(c.count);
            // Runs for each case because the pattern word decides one of the drops and the draw
            // state must hold its 0x77 mark again.
            record_at(kRecord, c.pattern);
            place(c.depth);
            draw(fn);
            // An empty call list shows that the drop comes before the level and zoom helpers are
            // reached.
            EXPECT_TRUE(g_calls.empty());
            EXPECT_EQ(get8(kRecord + record::kDrawState), 0x77u);
            EXPECT_EQ(get16(kRecord + record::kPriorityWord), 0xAAAAu);
            EXPECT_EQ(get16(kRecord + record::kZoomWord), 0xBBBBu);
            EXPECT_EQ(get16(kRecord + record::kScreenX), 0xCCCCu);
            EXPECT_EQ(get16(kRecord + record::kScreenY), 0xDDDDu);
            EXPECT_EQ(list_count(), c.count);
            EXPECT_EQ(entry(0), 0xDEAD0000u);
        }
    }
}

// Index 255 is the last one accepted and brings the count to 256, the full mark. Nothing looks for
// duplicates: drawing the same record twice fills entries 3 and 4 with it.
TEST_F(PerspectiveDraw, last_free_entry_is_used_and_a_second_draw_takes_another) {
    place(0x01000000);
    list_count(255);
    draw(f_0600E6E6);
    EXPECT_EQ(entry(255), kRecord);
    EXPECT_EQ(list_count(), 256u);
    list_count(3);
    draw(f_0600DF42);
    draw(f_0600DF42);
    EXPECT_EQ(entry(3), kRecord);
    EXPECT_EQ(entry(4), kRecord);
    EXPECT_EQ(list_count(), 5u);
}

// The level comes from a value v that is camera z minus r5 for the second-z variants and depth
// minus r5 for the biased ones; zoom and vector keep the true depth. Bias 16.0 at 20.0 gives v =
// 4.0 and level 511, while the zoom stays 65536 / 20 = 0x0CCC. The whole part rounds down, so v =
// -0.5 becomes -1 and gives 513. A v past 1152.0 gives level 0 without dropping the record.
TEST_F(PerspectiveDraw, second_z_and_bias_move_only_the_level) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 depth, r5;
        u16 zoom_factor;
        u16 priority, zoom;
        u8 draw_state;
    } cases[] = {
        // Second z: the level from camera z (0x00400000 here) minus r5.
        {"second z at the record's z", f_0600E454, 0x00200000, 0x00200000, 0, 504, 0x0C00, 1},
        {"second z at the camera", f_0600E1D2, 0x00200000, 0x00400000, 0, 512, 0x0800, 1},
        {"second z half a unit behind the camera", f_0600E1D2, 0x00200000, 0x00408000, 0, 513, 0x0800, 1},
        {"second z 8.0 behind the camera", f_0600E454, 0x00200000, 0x00480000, 0, 514, 0x0C00, 1},
        {"second z 2.0 nearer at 126.0", f_0600E1D2, 0x007E0000, 0xFFC20000 - 0x00020000, 0, 480, 0x0208, 1},
        {"second z far away", f_0600E454, 0x00200000, 0xFB000000, 0, 0, 0x0C00, 1},
        {"zoom factor 1.25", f_0600E312, 0x00200000, 0x00200000, 0x0140, 504, 0x0A00, 1},
        {"zoom factor 1.0", f_0600E312, 0x00200000, 0x00200000, 0x0100, 504, 0x0800, 1},
        {"zoom factor 0", f_0600E312, 0x00200000, 0x00200000, 0x0000, 504, 0x0000, 1},
        {"negative zoom factor", f_0600E312, 0x00200000, 0x00200000, 0xFF00, 504, 0xF800, 1},
        // Draw state 10: the level from the depth, or the depth minus r5.
        {"state 10 at 32.0, 1.0", f_0600E89C, 0x00200000, 0xDEADBEEF, 0, 504, 0x0800, 10},
        {"state 10 at 32.0, 1.5", f_0600E9CE, 0x00200000, 0xDEADBEEF, 0, 504, 0x0C00, 10},
        {"state 10 just past the cut", f_0600E89C, 0x00100001, 0, 0, 508, 0x0FFF, 10},
        {"bias 16.0 at 20.0", f_0600EB0C, 0x00140000, 0x00100000, 0, 511, 0x0CCC, 10},
        {"bias 100.0 at 20.0", f_0600EB0C, 0x00140000, 0x00640000, 0, 532, 0x0CCC, 10},
        {"bias to v -0.5", f_0600EB0C, 0x00140000, 0x00148000, 0, 513, 0x0CCC, 10},
        {"bias to v 0", f_0600EB0C, 0x00140000, 0x00140000, 0, 512, 0x0CCC, 10},
        {"bias -20.0 at 108.0", f_0600EC4C, 0x006C0000, 0xFFEC0000, 0, 480, 0x038E, 10},
        {"bias -20.0 at 107.5", f_0600EC4C, 0x006B8000, 0xFFEC0000, 0, 481, 0x0392, 10},
        {"bias past 1152.0", f_0600EC4C, 0x00200000, 0xFB000000, 0, 0, 0x0C00, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        list_count(2);
        place(c.depth, 0x00200000, 0);
        // The factor is signed with 8 fraction bits and becomes the zoom's numerator after a shift
        // left by 8: 0x0140 is 1.25, and 0x14000 / 32 = 0x0A00. Variants with a fixed numerator
        // ignore it, which is why a 0 here still gives them a zoom.
        put16(kRecord + record::kZoomFactor, c.zoom_factor);
        ctx.r[5] = c.r5;
        draw(c.fn);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), c.priority);
        EXPECT_EQ(get16(kRecord + record::kZoomWord), c.zoom);
        EXPECT_EQ(get8(kRecord + record::kDrawState), c.draw_state);
        EXPECT_EQ(entry(2), kRecord);
        EXPECT_EQ(list_count(), 3u);
        // r11 joins the frame, so the vector lies 4 bytes lower than in the plain draw.
        const Call& divide = g_calls.back();
        EXPECT_EQ(divide.sp, kStack - 20 - 12);
        // The vector holds the real depth even where r5 moved the level, so the screen place
        // doesn't shift with it.
        EXPECT_EQ(divide.stack[2], c.depth);
        EXPECT_EQ(get32(kStack - 16), 0x80Bu);
        EXPECT_EQ(get32(kStack - 20), kReturn);
    }
}

TEST_F(PerspectiveDraw, variants_place_the_record_as_the_plain_draw_does) {
    place(0x01000000, 0x00200000, 0xFFF00000);
    list_count(0);
    draw(f_0600E6E6);
    const u32 x = get16(kRecord + record::kScreenX), y = get16(kRecord + record::kScreenY);
    const u32 level = get16(kRecord + record::kPriorityWord), zoom = get16(kRecord + record::kZoomWord);
    // Both variants divide 1.5, as the plain draw does, so their zooms can be compared with it
    // directly.
    for (SH2Fn fn : {f_0600E454, f_0600EC4C}) {
        // A long write clears two words at once, so the screen x checked below can't be left over
        // from the draw before.
        put32(kRecord + record::kScreenX, 0);
        // The record's z is 64.0 - 256.0 = -192.0. Subtracting that from the camera's z gives
        // 256.0 again, hence the same level of 416.
        ctx.r[5] = fn == f_0600E454 ? 0x00400000 - 0x01000000 : 0; // the record's own z, or no bias
        draw(fn);
        EXPECT_EQ(get16(kRecord + record::kScreenX), x);
        EXPECT_EQ(get16(kRecord + record::kScreenY), y);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), level);
        EXPECT_EQ(get16(kRecord + record::kZoomWord), zoom);
    }
}

// The cut must test the true depth and not v. With r5 at -256.0, v is 320.0 or 272.0 for a record
// at the 16.0 cut, which would let it through. The second pass uses a depth that is drawn and a
// full list instead.
TEST_F(PerspectiveDraw, variants_drop_at_the_cut_whatever_the_second_argument) {
    for (SH2Fn fn : {f_0600E1D2, f_0600E312, f_0600E454, f_0600E89C, f_0600E9CE, f_0600EB0C, f_0600EC4C}) {
        for (u32 count : {0u, 256u}) {
            g_calls.clear();
            list_count(count);
            place(count == 0 ? 0x00100000 : 0x01000000);
            ctx.r[5] = 0xFF000000;
            draw(fn);
            EXPECT_TRUE(g_calls.empty());
            EXPECT_EQ(list_count(), count);
            EXPECT_EQ(get8(kRecord + record::kDrawState), 0x77u);
            EXPECT_EQ(get16(kRecord + record::kPriorityWord), 0xAAAAu);
        }
    }
}

// The object comes in r4, the part in r5, and the second z or bias in r6. The part's place is the
// object's position plus the part's offsets: x is 40.0 + 8.0 - 16.0 for the camera = 32.0, and y
// is -16.0 - 8.0 + 16.0 = -8.0. Level and zoom then follow the same rules as for a single record.
TEST_F(PerspectiveDraw, attached_part_is_drawn_at_the_object_plus_its_offsets) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 depth, r6;
        u16 zoom_factor;
        u16 priority, zoom;
        u8 draw_state;
    } cases[] = {
        {"plain at 32.0", f_0600E07A, 0x00200000, 0xDEADBEEF, 0, 504, 0x0800, 1},
        {"plain just past the cut", f_0600E07A, 0x00100001, 0, 0, 508, 0x0FFF, 1},
        {"plain at 1152.0", f_0600E07A, 0x04800000, 0, 0, 0, 0x0038, 1},
        {"second z 100.0 behind the camera", f_0600E58E, 0x00200000, 0x00400000 + 0x00640000, 0, 537, 0x0800,
         1},
        {"second z at the part's z", f_0600E58E, 0x00200000, 0x00200000, 0, 504, 0x0800, 1},
        {"state 10 at 32.0", f_0600ED8C, 0x00200000, 0, 0, 504, 0x0800, 10},
        {"bias 0, factor 1.0", f_0600EEE4, 0x00200000, 0, 0x0100, 504, 0x0800, 10},
        {"bias -20.0 at 108.0", f_0600EEE4, 0x006C0000, 0xFFEC0000, 0x0100, 480, 0x025E, 10},
        {"negative factor", f_0600EEE4, 0x00200000, 0, 0xFE00, 504, 0xF000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        list_count(9);
        // The object 8.0 nearer than the part's depth; the part's offset takes it back.
        put32(kParent + record::kPositionX, 0x00100000 + 0x00180000);
        put32(kParent + record::kPositionY, 0xFFF00000);
        put32(kParent + record::kPositionZ, 0x00400000 - c.depth + 0x00080000);
        put32(kRecord + record::kOffsetX, 0x00080000);
        put32(kRecord + record::kOffsetY, 0xFFF80000);
        put32(kRecord + record::kOffsetZ, 0xFFF80000);
        // The part's own position gets marks, since the draw must neither use it nor store the sum
        // there. The check after the run finds them unchanged.
        for (u32 f : {record::kPositionX, record::kPositionY, record::kPositionZ})
            put32(kRecord + f, 0x0BAD0000 + f);
        put16(kRecord + record::kZoomFactor, c.zoom_factor);
        ctx.r[4] = kParent;
        ctx.r[5] = kRecord;
        ctx.r[6] = c.r6;
        run(c.fn);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), c.priority);
        EXPECT_EQ(get16(kRecord + record::kZoomWord), c.zoom);
        EXPECT_EQ(get8(kRecord + record::kDrawState), c.draw_state);
        EXPECT_EQ(entry(9), kRecord);
        EXPECT_EQ(list_count(), 10u);
        for (u32 f : {record::kPositionX, record::kPositionY, record::kPositionZ})
            EXPECT_EQ(get32(kRecord + f), 0x0BAD0000 + f);
        // The vector: 32.0 right, 8.0 down, the depth; r11 and r10 in the frame.
        const Call& divide = g_calls.back();
        // Saving r10 as well makes six longs, so the vector starts 24 bytes down and not 20.
        EXPECT_EQ(divide.sp, kStack - 24 - 12);
        EXPECT_EQ(divide.stack[0], 0x00200000u);
        EXPECT_EQ(divide.stack[1], 0xFFF80000u);
        EXPECT_EQ(divide.stack[2], c.depth);
        EXPECT_EQ(get32(kStack - 20), 0x80Au);
        EXPECT_EQ(get32(kStack - 24), kReturn);
    }
}

TEST_F(PerspectiveDraw, attached_part_dropped_leaves_part_and_list_alone) {
    struct Case {
        const char* name;
        u32 count;
        u16 pattern;
        u32 depth;
    } cases[] = {{"list full", 256, 1, 0x00200000},
                 {"no pattern", 0, 0, 0x00200000},
                 {"at the cut", 0, 1, 0x00100000}};
    // One member of each kind: plain, second z, draw state 10, and bias with a zoom factor. They
    // share the drop rules, and the part rather than the object supplies the pattern.
    for (SH2Fn fn : {f_0600E07A, f_0600E58E, f_0600ED8C, f_0600EEE4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            g_calls.clear();
            list_count(c.count);
            record_at(kRecord, c.pattern);
            put32(kParent + record::kPositionZ, 0x00400000 - c.depth);
            // With no z offset the object's depth is the part's depth, so the cut case lands
            // exactly on 16.0.
            put32(kRecord + record::kOffsetZ, 0);
            ctx.r[4] = kParent;
            ctx.r[5] = kRecord;
            ctx.r[6] = 0;
            run(fn);
            EXPECT_TRUE(g_calls.empty());
            EXPECT_EQ(list_count(), c.count);
            EXPECT_EQ(get8(kRecord + record::kDrawState), 0x77u);
            EXPECT_EQ(get16(kRecord + record::kZoomWord), 0xBBBBu);
        }
    }
}

} // namespace
