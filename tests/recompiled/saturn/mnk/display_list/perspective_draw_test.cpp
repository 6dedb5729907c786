// Perspective draws: the near cut, the depth bands at their edges, the zoom
// numerators, the camera-relative projection, the drops that write nothing,
// the call order and the stack frame the projection reads.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/display_list/perspective_draw.h"
#include "tests/recompiled/saturn/mnk/display_list/display_fixture.h"

namespace {
using namespace display_test;

class PerspectiveDraw : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // Stand-ins with the fixed-point kit's arithmetic.
        stub<kIntegerPart>([](SH2Context& c) { c.r[0] = exts16(c.r[4] >> 16); });
        stub<kFixedDivide>([](SH2Context& c) { c.r[0] = u32(i32((i64(i32(c.r[4])) << 16) / i32(c.r[5]))); });
        put32(kCameraX, 0x00100000);
        put32(kCameraY, 0xFFF00000);
        put32(kCameraZ, 0x00400000);
        record_at(kRecord, 0x0042);
        put16(kRecord + record::kPriorityWord, 0xAAAA);
        put16(kRecord + record::kZoomWord, 0xBBBB);
        put16(kRecord + record::kScreenX, 0xCCCC);
        put16(kRecord + record::kScreenY, 0xDDDD);
    }
    // The record placed at the given depth in front of the camera, offset in x and y.
    void place(u32 depth, u32 dx = 0, u32 dy = 0) {
        put32(kRecord + record::kPositionZ, 0x00400000 - depth);
        put32(kRecord + record::kPositionX, 0x00100000 + dx);
        put32(kRecord + record::kPositionY, 0xFFF00000 + dy);
    }
    void draw(SH2Fn fn) {
        ctx.r[4] = kRecord;
        run(fn);
    }
    std::vector<u32> addresses() const {
        std::vector<u32> a;
        for (const Call& c : g_calls)
            a.push_back(c.address);
        return a;
    }
};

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
        put32(kCameraZ, c.depth);
        put32(kRecord + record::kPositionZ, 0);
        draw(f_0600E6E6);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), c.priority);
        const std::vector<u32> expected = c.integer_part_called ? std::vector<u32>{kIntegerPart, kFixedDivide}
                                                                : std::vector<u32>{kFixedDivide};
        EXPECT_EQ(addresses(), expected);
        if (c.integer_part_called) {
            EXPECT_EQ(g_calls[0].r4, c.depth);
        }
        EXPECT_EQ(list_count(), 1u);
    }
}

TEST_F(PerspectiveDraw, a_negative_value_falls_in_the_near_band) {
    ctx.r[12] = 0;
    ctx.pr = kReturn;
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    depth_bands(ctx, tm, 0x0600E70E, 0xFFF80000, kRecord);
    EXPECT_EQ(get16(kRecord + record::kPriorityWord), 514u);
}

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
        put_bytes(kRecord + record::kDrawState, {0x77});
        place(c.depth);
        draw(c.fn);
        EXPECT_EQ(get16(kRecord + record::kPriorityWord), c.priority);
        EXPECT_EQ(get16(kRecord + record::kZoomWord), c.zoom);
        EXPECT_EQ(get8(kRecord + record::kDrawState), 1u);
        EXPECT_EQ(entry(7), kRecord);
        EXPECT_EQ(list_count(), 8u);
    }
}

TEST_F(PerspectiveDraw, projection_takes_the_camera_relative_vector_from_the_stack) {
    // 32.0 right and 16.0 up at depth 256.0: a quarter of those in screen units.
    place(0x01000000, 0x00200000, 0xFFF00000);
    list_count(0);
    draw(f_0600E6E6);
    EXPECT_EQ(get16(kRecord + record::kScreenX), 32u);
    EXPECT_EQ(get16(kRecord + record::kScreenY), 0xFFF0u);
    // The fixed-point divide sees the numerator and the depth, with the frame below it.
    const Call& divide = g_calls.back();
    EXPECT_EQ(divide.r4, 0x00018000u);
    EXPECT_EQ(divide.r5, 0x01000000u);
    EXPECT_EQ(divide.sp, kStack - 16 - 12);
    EXPECT_EQ(divide.stack[0], 0x00200000u);
    EXPECT_EQ(divide.stack[1], 0xFFF00000u);
    EXPECT_EQ(divide.stack[2], 0x01000000u);
    EXPECT_EQ(get32(kStack - 4), 0x80Eu); // r14 pushed first
    EXPECT_EQ(get32(kStack - 16), kReturn);
}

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
            record_at(kRecord, c.pattern);
            place(c.depth);
            draw(fn);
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

} // namespace
