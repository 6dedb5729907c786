// The point-to-point beam: the short and long paths, the body's equal steps
// ending exactly at the far point, the strip chained from the second body
// segment, the end cap's box, the words the run time leaves below the frame,
// the clamp of points behind the camera, and the ends at the pool.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/beam_fixture.h"

namespace {
using namespace beam_test;

constexpr u32 kStyle = 0x06026000;
constexpr u32 kFrameBase = kStack - 132;
constexpr u32 kM = kFrameBase + 28, kS = kFrameBase + 88, kE = kFrameBase + 76;

class PointBeam : public BeamTest {
  protected:
    void SetUp() override {
        BeamTest::SetUp();
        // Along x only: M lies s1 further along x, when s1 is not 0.
        stub<kPointAlong>([](SH2Context& c) {
            if (c.r[7] == 0) return;
            put32(c.r[6], get32(c.r[4]) + c.r[7]);
            put32(c.r[6] + 4, get32(c.r[4] + 4));
            put32(c.r[6] + 8, get32(c.r[4] + 8));
        });
        stub<kMoveToward>([](SH2Context& c) {
            for (u32 k = 0; k < 12; k += 4) {
                const u32 p = get32(c.r[4] + k), t = get32(c.r[5] + k);
                put32(c.r[4] + k, p + u32((i64(i32(t - p)) * i32(c.r[6])) >> 16));
            }
        });
        put_words(kStyle, {11, 20, 6, 12, 30, 4, 13, 8, 10});
        put16(kOwner + 74, 0);
        put16(kOwner + 76, 0);
        point(kStart, 0, 0, 0 - kDepth);
    }
    void far_at(i32 x) { point(kFar, fx(x), 0, 0 - kDepth); }
    std::vector<Call> calls_of(u32 address) const {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.address == address) v.push_back(c);
        return v;
    }
};

TEST_F(PointBeam, long_path_first_segment_equal_body_steps_and_the_end_cap) {
    far_at(130);
    beam(f_06010848, kStyle);
    // First, four body segments (110 units at 30: n = 3), the cap.
    ASSERT_EQ(taken(), 6u);
    EXPECT_EQ(queued(), 6u);
    const u32 patterns[] = {11, 12, 12, 12, 12, 13};
    for (u32 i = 0; i < 6; i++) {
        EXPECT_EQ(get16(part(i) + record::kPattern), patterns[i]) << i;
        EXPECT_EQ(get16(part(i) + record::kModeWord), 0x1234u) << i;
        EXPECT_EQ(get16(part(i) + record::kColourWord), 0x5678u) << i;
    }
    // The first segment to M (B1 at +18), the body by quarters of M to E,
    // the last ending on E exactly.
    const i32 far_x[] = {20, 47, 75, 102, 130};
    for (u32 i = 0; i < 5; i++)
        EXPECT_EQ(slot_x(i, 1), far_x[i]) << i;
    // The first segment's mean depth takes 0x40F00000 from below the frame:
    // the deepest band. The first body segment's takes n + 1: about half of M's depth.
    EXPECT_EQ(get16(part(0) + sprite_field::kScale), 0u);
    EXPECT_EQ(get16(part(1) + sprite_field::kScale), 480u);
    // The cap: a box of half-width 5 and half-height 4 about E.
    const i32 cap[4][2] = {{125, -4}, {135, -4}, {135, 4}, {125, 4}};
    for (u32 k = 0; k < 4; k++) {
        EXPECT_EQ(slot_x(5, k), cap[k][0]) << k;
        EXPECT_EQ(slot_y(5, k), cap[k][1]) << k;
    }

    // The whole units of the rest over the body's nominal length.
    const auto divides = calls_of(draw_entry::kDivide);
    ASSERT_EQ(divides.size(), 1u);
    const auto fractions = calls_of(kFixedDivide);
    ASSERT_EQ(fractions.size(), 3u);
    for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(fractions[i].r4, i + 1);
        EXPECT_EQ(fractions[i].r5, 4u);
    }
    EXPECT_EQ(calls_of(kMoveToward).size(), 3u);
    const auto along = calls_of(kPointAlong);
    ASSERT_EQ(along.size(), 1u);
    EXPECT_EQ(along[0].r4, kS);
    EXPECT_EQ(along[0].r5, kE);
    EXPECT_EQ(along[0].r6, kM);
    EXPECT_EQ(along[0].r7, fx(20));
    // The first length is converted unsigned, twice on this path; r2 at each
    // multiply: the product area, then 65536.0's high word, n + 1 for the body width.
    EXPECT_EQ(calls_of(draw_entry::kUnsignedToDouble).size(), 2u);
    EXPECT_EQ(g_multiply_r2, (std::vector<u32>{kFrameBase - 8, k65536High, k65536High, k65536High, k65536High,
                                               4, k65536High, k65536High}));
    // Half-widths handed to the side offsets: 3, then the body's 2.
    const auto sides = calls_of(quad_entry::kSideOffset);
    ASSERT_EQ(sides.size(), 5u);
    EXPECT_EQ(sides[0].r5, fx(3));
    for (u32 i = 1; i < 5; i++)
        EXPECT_EQ(sides[i].r5, fx(2));
}

TEST_F(PointBeam, short_path_when_the_first_length_reaches_the_far_point) {
    struct Case {
        const char* name;
        i32 far;
        u16 first_length;
    } cases[] = {{"shorter", 15, 20}, {"exactly s1", 20, 20}, {"no distance, no length", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put16(kStyle + 2, c.first_length);
        far_at(c.far);
        beam(f_06010848, kStyle);
        ASSERT_EQ(taken(), 2u);
        EXPECT_EQ(get16(part(0) + record::kPattern), 11u);
        EXPECT_EQ(get16(part(1) + record::kPattern), 13u);
        EXPECT_EQ(slot_x(0, 1), c.far);
        EXPECT_TRUE(calls_of(kPointAlong).empty());
        EXPECT_EQ(g_multiply_r2.size(), 6u);
    }
}

TEST_F(PointBeam, a_shorter_rest_than_the_nominal_length_is_one_segment_and_a_zero_length_too) {
    for (u16 nominal : {200, 0}) {
        SCOPED_TRACE(nominal);
        SetUp();
        put16(kStyle + 8, nominal);
        far_at(130);
        beam(f_06010848, kStyle);
        ASSERT_EQ(taken(), 3u);
        EXPECT_EQ(slot_x(1, 1), 130);
        EXPECT_TRUE(calls_of(kMoveToward).empty());
    }
}

TEST_F(PointBeam, start_offsets_move_x_and_y_only_and_points_behind_the_camera_are_clamped) {
    put16(kOwner + 74, u16(-3));
    put16(kOwner + 76, 7);
    point(kStart, fx(1), fx(2), fx(5));
    point(kFar, fx(9), fx(8), 0);
    beam(f_06010848, kStyle);
    EXPECT_EQ(get32(kS), fx(-2));
    EXPECT_EQ(get32(kS + 4), fx(9));
    EXPECT_EQ(get32(kS + 8), 0xFFFF0000u); // depth 1.0
    EXPECT_EQ(get32(kE + 8), 0u);          // at the camera's z: not moved
}

TEST_F(PointBeam, the_pool_ends_the_beam_where_it_runs_out) {
    struct Case {
        u32 taken_before, taken_after, queued;
    } cases[] = {{128, 128, 0}, {127, 128, 1}, {125, 128, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken_before);
        SetUp();
        put16(kPartPoolCount, c.taken_before);
        far_at(130);
        beam(f_06010848, kStyle);
        EXPECT_EQ(taken(), c.taken_after);
        EXPECT_EQ(queued(), c.queued);
    }
}

TEST_F(PointBeam, a_rejected_body_segment_starts_a_new_strip_from_m) {
    // The list is full while the first body segment is queued and has room again after it.
    u32 fraction = 0;
    g_behaviour[kFixedDivide] = [&fraction](SH2Context& c) {
        c.r[0] = u32((i64(c.r[4]) << 16) / i32(c.r[5]));
        fraction++;
        if (fraction == 1) put16(kDisplayListCount, 256);
        if (fraction == 2) put16(kDisplayListCount, 3);
    };
    far_at(130);
    beam(f_06010848, kStyle);
    EXPECT_EQ(taken(), 6u);
    EXPECT_EQ(queued(), 3u + 4u);
    // The second body segment is a four-corner quad all the way from M; the
    // third chains onto its far end.
    EXPECT_EQ(get32(kDisplayList + 4 * 3), part(2));
    EXPECT_EQ(slot_x(2, 0), 20);
    EXPECT_EQ(slot_x(2, 1), 75);
    EXPECT_EQ(slot_x(3, 0), 75);
    EXPECT_EQ(slot_x(3, 1), 102);
}

} // namespace
