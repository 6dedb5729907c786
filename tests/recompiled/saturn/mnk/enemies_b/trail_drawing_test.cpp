// The trail drawing: the drift of the ring's points, the short trail's one
// quad, the long trail's chained segments, and what gaps, a used-up
// part_pool and a full display list leave of it.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

constexpr u32 kRing = 3;

// The fixture gives each segment its own half width and colour, so a part's colour tells which
// segment it came from. The eight colours match the eight segments that a full ring of 32 points
// yields.
class TrailDrawingTest : public ShotTest {
  protected:
    void SetUp() override {
        ShotTest::SetUp();
        spawned(kObject, 2);
        put16(kObject + enemy_slot::kRing, kRing);
        put_vec(kTrailDrift, 0x100, 0x200, 0);
        for (u32 n = 0; n <= 8; n++)
            for (u32 k = 0; k < 8; k++)
                put32(kTrailHalfWidths + 32 * n + 4 * k, 0x8000 + 0x1000 * k);
        for (u32 k = 0; k < 8; k++)
            put16(kTrailColours + 2 * k, 0x100 + k);
        put16(kPartPoolCount, 0);
    }
    // A ring of `count` points along x, its head as a trail leaves it.
    void ring(u32 count, u32 head) {
        // The head is the next place to write, so the newest point is the entry just before it.
        // All 32 entries are filled whatever the count, which lets a test see that entries beyond
        // the count are left alone.
        put16(kRingWritePlaces + 2 * kRing, head);
        put16(kRingCounts + 2 * kRing, count);
        for (u32 j = 0; j < 32; j++)
            put_vec(ring_entry(kRing, j), 0x100000 * j, 0x80000, 0);
    }
    // The first word alone marks a gap; y and z keep their values.
    static void gap(u32 j) { put32(ring_entry(kRing, j), 0xFFFFFFFF); }
    static u32 part(u32 k) { return kPartPool + 96 * k; }
    static u32 parts() { return get16(kPartPoolCount); }
    void draw() { step(f_0602F360, kObject); }
};

// The drift is applied to exactly the counted points before the length is considered, so entry j
// moves by 0x100 only while j is below the count.
TEST_F(TrailDrawingTest, fewer_than_three_points_drift_but_draw_nothing) {
    for (u32 count : {0u, 1u, 2u}) {
        SCOPED_TRACE(count);
        ring(count, count);
        draw();
        EXPECT_EQ(parts(), 0u);
        EXPECT_EQ(queued(), 0u);
        for (u32 j = 0; j < 3; j++)
            EXPECT_EQ(get32(ring_entry(kRing, j)), 0x100000 * j + (j < count ? 0x100 : 0));
    }
}

// The quad runs from entry count - 1 to entry count - 4, or to entry 0 when there are only three
// points. With 7 points the ends are 6 and 3, so a gap on either drops the quad, while a gap on 2
// doesn't matter. A pool record is used even when the quad isn't queued.
TEST_F(TrailDrawingTest, a_short_trail_draws_one_quad_from_the_newest_point) {
    struct Case {
        u32 count, gap;
        bool queued;
    } const cases[] = {
        {3, 0, false},                               // far end on entry 0
        {4, 0, false}, {4, 1, true},  {5, 0, true},  // far end 4 back
        {5, 1, false}, {7, 3, false}, {7, 6, false}, // newest point
        {7, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count * 100 + k.gap);
        put16(kPartPoolCount, 0);
        put16(kDisplayListCount, 0);
        ring(k.count, k.count);
        gap(k.gap);
        draw();
        EXPECT_EQ(parts(), 1u);
        EXPECT_EQ(queued(), k.queued ? 1u : 0u);
        expect_fields(part(0), {{4, 2, 17}, {6, 2, 0x1C0}, {8, 2, 0x100}});
        if (k.queued) {
            EXPECT_EQ(get8(part(0) + 1), 7u);
        }
    }
}

// The number of segments is the count divided by 4, rounded down: 11 gives 2 and 31 gives 7. The
// heads 5 and 0 with a full ring make the walk back from the newest point wrap from entry 0 to
// entry 31.
TEST_F(TrailDrawingTest, a_long_trail_chains_a_segment_per_four_points) {
    struct Case {
        u32 count, head, segments;
    } const cases[] = {{8, 8, 2}, {11, 11, 2}, {12, 12, 3}, {31, 31, 7}, {32, 5, 8}, {32, 0, 8}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count * 100 + k.head);
        put16(kPartPoolCount, 0);
        put16(kDisplayListCount, 0);
        ring(k.count, k.head);
        draw();
        EXPECT_EQ(parts(), k.segments);
        EXPECT_EQ(queued(), k.segments);
        for (u32 s = 0; s < k.segments; s++) {
            SCOPED_TRACE(s);
            EXPECT_EQ(get16(part(s) + 8), 0x100 + s);
            EXPECT_EQ(get8(part(s) + 1), 7u);
            if (s == 0) continue;
            // A chained quad starts at the previous one's far corners.
            EXPECT_EQ(get32(part(s) + 12), get32(part(s - 1) + 30));
            EXPECT_EQ(get32(part(s) + 18), get32(part(s - 1) + 24));
        }
    }
}

// The lost segment still takes its record, hence 8 parts but 7 queued. The next segment can't
// borrow corners from it and builds its own, after which chaining resumes.
TEST_F(TrailDrawingTest, a_gap_on_a_drawn_point_breaks_the_ribbon_into_a_new_strip) {
    ring(32, 10);
    gap(9); // the newest point: segment 0 is lost
    draw();
    EXPECT_EQ(parts(), 8u);
    EXPECT_EQ(queued(), 7u);
    EXPECT_FALSE(queued_has(part(0)));
    EXPECT_NE(get32(part(1) + 12), get32(part(0) + 30)) << "segment 1 begins its own strip";
    EXPECT_EQ(get32(part(2) + 12), get32(part(1) + 30));
}

// One record is left of 128, so just the first of eight segments is made and queued.
TEST_F(TrailDrawingTest, a_used_up_pool_stops_the_ribbon_where_it_ran_out) {
    ring(32, 0);
    put16(kPartPoolCount, 127);
    draw();
    EXPECT_EQ(parts(), 128u);
    EXPECT_EQ(queued(), 1u);
}

// Running out of list entries doesn't stop the walk as an empty pool does: all 8 records are taken
// while the list's count stays at its limit.
TEST_F(TrailDrawingTest, a_full_display_list_still_takes_a_record_per_segment) {
    ring(32, 0);
    put16(kDisplayListCount, kDisplayListEntries);
    draw();
    EXPECT_EQ(parts(), 8u);
    EXPECT_EQ(queued(), kDisplayListEntries);
}

} // namespace
