// The homing trail beam: its launch and climb, the chain of segments along
// its trail ring, the view test that retires it, the one notice to its
// marker and the release of its ring. The ring, math and movement routines
// are the main program's own; the drawing and hit routines are stood in.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(260), kMarker = slot_at(230);
constexpr u32 kLink = 0x0602F418, kSound = 0x06011B44, kHitTest = 0x06024BDA, kProject = 0x0600BEF8;
constexpr u32 kNextRecord = 0x0600DB80, kFirstSegment = 0x0600FE68, kNextSegment = 0x0601003C;
constexpr u32 kAbsolute = 0x0605376C, kStoreTrail = 0x060272BA;
// Three parallel arrays with an entry for each of 32 rings: a byte for in use, then a word for the
// write index and a word for the point count.
constexpr u32 kRingInUse = 0x060CF26C, kWriteIndex = 0x060CF28C, kPointCount = 0x060CF2CC;
// A ring holds 32 points of 12 bytes, 384 bytes in all. The 32 rings take 0x3000 bytes and so end
// exactly where kRingInUse begins.
constexpr u32 kPoints = 0x060CC26C;
constexpr u32 kPool = 0x060B4998;

std::deque<u32> g_records, g_corners;
u32 g_screen_x = 0, g_screen_y = 0;
struct Segment {
    u32 record, from, to, corner, half;
    u32 head_x; // the slot's x at the call
    bool operator==(const Segment&) const = default;
};
std::vector<Segment> g_segments;

// An empty queue yields 0, which the beam takes as no free record or as a segment not queued. A
// test that fills nothing therefore gets a beam without a chain.
u32 next(std::deque<u32>& q) {
    u32 v = 0;
    if (!q.empty()) {
        v = q.front();
        q.pop_front();
    }
    return v;
}
// This call is not logged, so a test that expects g_calls to be empty says nothing about it.
void next_record(SH2Context& ctx) {
    ctx.r[0] = next(g_records);
    rts(ctx);
}
void first_segment(SH2Context& ctx) {
    g_calls.push_back({kFirstSegment, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    // The first segment has no corner to continue from, so 0 is noted in its place.
    g_segments.push_back({ctx.r[4], ctx.r[5], ctx.r[6], 0, ctx.r[7], ld32(kSlot + 52)});
    ctx.r[0] = next(g_corners);
    rts(ctx);
}
void next_segment(SH2Context& ctx) {
    g_calls.push_back({kNextSegment, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    // For later segments r7 carries the corner returned by the one before, which pushes the half
    // value out to the stack.
    g_segments.push_back({ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7], ld32(ctx.r[15]), ld32(kSlot + 52)});
    ctx.r[0] = next(g_corners);
    rts(ctx);
}
void absolute(SH2Context& ctx) {
    // Subtracting as unsigned keeps the lowest value defined: 0x80000000 comes back unchanged
    // instead of overflowing.
    ctx.r[0] = i32(ctx.r[4]) > 0 ? ctx.r[4] : 0u - ctx.r[4];
    rts(ctx);
}
void project(SH2Context& ctx) {
    g_calls.push_back({kProject, ctx.r[4], 0, 0, 0});
    // The result goes into memory behind the position passed in r4, as two words at offsets 12 and
    // 14, and not into r0.
    st16(ctx.r[4] + 12, g_screen_x);
    st16(ctx.r[4] + 14, g_screen_y);
    rts(ctx);
}

class TrailBeam : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kLink, kSound, kHitTest>();
        stand_in(kNextRecord, next_record);
        stand_in(kFirstSegment, first_segment);
        stand_in(kNextSegment, next_segment);
        stand_in(kAbsolute, absolute);
        stand_in(kProject, project);
        // These are globals and outlive a test, so leftovers would feed the next beam.
        g_records.clear();
        g_corners.clear();
        g_segments.clear();
        g_screen_x = g_screen_y = 0;
        g_answers[kLink] = kMarker;
        // Width and height of the view. Screen positions count from its middle, so the edges lie
        // at 176 and 112 on either side.
        put32(0x0608DA88, 352);
        put32(0x0608DA8C, 224);
        put8(kSlot, 1);
        put32(kSlot + 8, kMarker);
        // The marker starts with two beams, so one notice is seen as 1 and a second one would be
        // seen as 0.
        put16(kMarker + 122, 2);
        put32(kSlot + 52, 0x00100000);
        put32(kSlot + 56, 0x00200000);
        put32(kSlot + 60, 0x00300000);
        put32(kSlot + 76, 0xFFF00000);
        put32(kSlot + 80, 0x00400000);
    }
    void frame() { handler(p_arcade_6::f_060E7698, kSlot); }
    u32 point(u32 ring, u32 n) const { return kPoints + 384 * ring + 12 * n; }
    // A beam in flight on ring 3 with w and count given.
    void flying(u32 phase, u32 w, u32 count) {
        // Everything is set for ring 3, so the word arrays are written at offset 6. Speed and
        // cruise speed are equal, which leaves the speed alone unless a test changes one of them.
        put8(kSlot + 2, phase);
        put16(kSlot + 122, 3);
        put8(kRingInUse + 3, 0xFF);
        put16(kWriteIndex + 6, w);
        put16(kPointCount + 6, count);
        put16(kSlot + 88, 0x0100);
        put16(kSlot + 116, 0x0100);
    }
};

TEST_F(TrailBeam, launch_frame_takes_a_ring_and_climbs_once) {
    put8(kRingInUse + 0, 0xFF);
    put8(kRingInUse + 1, 0xFF);
    // The rank 0x35 shifted right by 4 is 3, which picks the fourth word below, 0x0480.
    put32(0x0608DBA4, 0x35);
    put_words(0x060F4908, {0x10, 0x20, 0x30, 0x0480, 0x50});
    frame();
    EXPECT_EQ(get16(kSlot + 122), 2u) << "the lowest free ring";
    EXPECT_EQ(get8(kRingInUse + 2), 0xFFu);
    EXPECT_EQ(get16(kPointCount + 4), 2u) << "the start and the first moved position";
    EXPECT_EQ(get32(point(2, 0) + 4), 0x00200000u);
    EXPECT_EQ(get16(kSlot + 116), 0x0480u) << "cruise speed by rank >> 4";
    // The climb loses 0x40 a frame. From 0x03C0 after this frame, eleven more lead to 0x0100,
    // which is why the next test counts twelve.
    EXPECT_EQ(get16(kSlot + 88), 0x03C0u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x91), 0x41u);
    EXPECT_EQ(get8(kSlot + 0x98), 1u);
    EXPECT_EQ(get16(kSlot + 114), 0u);
    ASSERT_NE(first(kSound), nullptr);
    EXPECT_EQ(first(kSound)->r4, 47u);
    EXPECT_EQ(get16(kMarker + 122), 2u);
}

TEST_F(TrailBeam, climb_reaches_one_unit_in_its_twelfth_frame) {
    int frames = 0;
    while (get8(kSlot + 2) != 2 && frames < 20) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(get16(kSlot + 88), 0x0100u);
}

TEST_F(TrailBeam, a_cruise_speed_below_sixteen_never_changes_the_speed) {
    flying(2, 5, 5);
    // The speed set by flying() is 0x0100, well away from 15, so a change towards the cruise speed
    // would show.
    put16(kSlot + 116, 15);
    frame();
    EXPECT_EQ(get16(kSlot + 88), 0x0100u);
}

TEST_F(TrailBeam, without_a_free_ring_it_tells_its_marker_and_frees_the_slot) {
    for (u32 i = 0; i < 32; i++)
        put8(kRingInUse + i, 0xFF);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get16(kMarker + 122), 1u);
    // This word marks that the marker has been told; a later retirement would then leave it alone.
    EXPECT_EQ(get16(kSlot + 114), 1u);
    EXPECT_EQ(count(kSound), 0u);
}

TEST_F(TrailBeam, chain_runs_back_along_the_ring_by_the_segment_ages) {
    const u32 ages[] = {2, 6, 10, 20, 31};
    // An end is w minus the age, modulo 32. With w = 4 the ages give 2, -2 or 30, -6 or 26, -16 or
    // 16, and -27 or 5. With count 10 the ages 20 and 31 are cut to 10, which gives 29 again, and
    // the repeated end stops the chain after three segments.
    struct Case {
        u32 w, count;
        std::vector<u32> ends;
        std::vector<bool> records;
        std::vector<u32> corners;
    } cases[] = {
        // A full ring: all five, wrapping below 0.
        {4, 32, {2, 30, 26, 16, 5}, {true, true, true, true, true}, {0x100, 0x200, 0x300, 0x400, 0x500}},
        // A short trail: ages above the count repeat the oldest point; equal ends the chain.
        {7, 10, {5, 1, 29}, {true, true, true}, {0x100, 0x200, 0x300}},
        // A pool record missing for segment 0: no hit test for it, the next starts at the head.
        {4, 32, {30, 26, 16, 5}, {false, true, true, true, true}, {0x200, 0x300, 0x400, 0x500}},
        // A segment not queued ends the chain.
        {4, 32, {2, 30}, {true, true, true, true, true}, {0x100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SetUp();
        for (u32 k = 0; k < 5; k++) {
            // Two tables of five longs lie back to back, the ages first and then the half values.
            put32(0x060F4928 + 4 * k, ages[k]);
            put32(0x060F493C + 4 * k, 0x10000 * (k + 1));
        }
        flying(2, c.w, c.count);
        for (u32 k = 0; k < c.records.size(); k++)
            g_records.push_back(c.records[k] ? kPool + 96 * k : 0);
        g_corners.assign(c.corners.begin(), c.corners.end());
        frame();
        ASSERT_EQ(g_segments.size(), c.ends.size());
        u32 corner = 0, from = kSlot + 52, hits = 0;
        for (size_t j = 0; j < g_segments.size(); j++) {
            const Segment& s = g_segments[j];
            EXPECT_EQ(s.to, point(3, c.ends[j])) << j;
            EXPECT_EQ(s.corner, corner) << j;
            EXPECT_EQ(s.from, from) << j;
            // The record's address tells which segment it was made for. The loop index will not
            // do, since a missing record shifts the two apart.
            const u32 k = (s.record - kPool) / 96;
            EXPECT_EQ(s.half, 0x10000 * (k + 1)) << j;
            EXPECT_EQ(get16(s.record + 6), 0xC0u);
            EXPECT_EQ(get16(s.record + 8), 0x23F - 2 * k);
            // Only the first two segments are tested for hits, and only if they were queued. In
            // the case with the missing record that leaves segment 1 alone.
            if (c.corners[j] != 0 && k < 2) hits++;
            corner = c.corners[j];
            from = s.to;
        }
        EXPECT_EQ(count(kHitTest), hits);
        EXPECT_EQ(get32(kSlot + 60), get32(point(3, c.w) + 8)) << "the head is put back and stored";
        TearDown();
    }
}

TEST_F(TrailBeam, it_retires_only_with_head_and_chain_end_out_of_view) {
    // The beam stays while either end is in view, and the edge itself counts as in view: 176 and
    // -112 (0xFF90) are inside, 177 and 113 outside. Without a queued segment there is no chain
    // end to judge, so the second case stays too.
    struct Case {
        u32 x, y;             // the head on screen
        u32 corner;           // the last segment's result
        u32 corner_x, corner_y;
        bool retires;
    } cases[] = {
        {176, 0xFF90, 0x500, 400, 0, false}, // head on the edge
        {177, 0, 0, 0, 0, false},            // no segment queued
        {0, 113, 0x500, 0, 112, false},      // chain end in view
        {0xFF4F, 0, 0x500, 0, 113, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        flying(2, 5, 1);
        put32(0x060F4928, 1);
        g_records = {kPool};
        // The result of a segment is the address of its corner; the view test reads x from the
        // first word there and y from the second.
        put16(kPool + 0x500, c.corner_x);
        put16(kPool + 0x502, c.corner_y);
        // The corner address is in the pool record stood in for the result.
        g_corners = {c.corner == 0 ? 0 : kPool + 0x500};
        g_screen_x = c.x;
        g_screen_y = c.y;
        frame();
        EXPECT_EQ(get8(kSlot + 2), c.retires ? 4u : 2u);
        EXPECT_EQ(get16(kPointCount + 6), c.retires ? 1u : 2u) << "no point stored when retiring";
        EXPECT_EQ(get16(kMarker + 122), c.retires ? 1u : 2u);
        TearDown();
    }
}

TEST_F(TrailBeam, the_marker_is_told_once_and_only_while_linked) {
    // The beam retires in all three cases. The marker's count falls only if the marker was not
    // told before and the link routine still finds it.
    struct Case {
        u32 notified, link, beams;
    } cases[] = {{0, kMarker, 1}, {1, kMarker, 2}, {0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notified);
        SetUp();
        flying(2, 5, 1);
        put16(kSlot + 114, c.notified);
        g_answers[kLink] = c.link;
        g_screen_x = 400;
        g_records = {kPool};
        g_corners = {kPool + 0x500};
        put16(kPool + 0x500, 400);
        frame();
        EXPECT_EQ(get8(kSlot + 2), 4u);
        EXPECT_EQ(get16(kMarker + 122), c.beams);
        TearDown();
    }
}

TEST_F(TrailBeam, release_frees_ring_and_slot_and_other_phases_do_nothing) {
    flying(4, 5, 1);
    frame();
    EXPECT_EQ(get8(kRingInUse + 3), 0u);
    EXPECT_EQ(get8(kSlot), 0u);
    // Not even the link routine is called: the marker was told when the beam retired, and the
    // release does not tell it again.
    EXPECT_TRUE(g_calls.empty());
    TearDown();
    // The first half freed both ring and slot, so the second needs them set up anew.
    SetUp();
    flying(3, 5, 1);
    frame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kSlot), 1u);
    EXPECT_EQ(get8(kRingInUse + 3), 0xFFu);
}

} // namespace
