// Line chains: visibility, runs broken by hidden points, the anchor's fan,
// the list and pool limits, the line records' fields and the colour pick.
#include "tests/recompiled/arcade/stv/render_queue/render_queue_fixture.h"

namespace stv_test {
namespace {

// Feeds chains of points to f_0600F0D8 and reads back what it queued: each drawn line takes a
// record from the part pool and a display list entry holding that record's address. Points are
// laid out so that their screen places are known whatever their depth, and lines turns the entries
// back into screen ends. The colour pick is also called directly, through f_0600F068. The counts
// persist between calls, so a test that calls chain again puts the list count back first.
constexpr u32 kPoints = 0x06072000;
constexpr u32 kColours = 0x06073000;
constexpr u32 kAbsoluteEntry = 0x0605376C;
constexpr u32 kCameraZ = 0x10000000; // 4096.0

void absolute_stand_in(SH2Context& ctx) {
    ctx.r[0] = i32(ctx.r[4]) > 0 ? ctx.r[4] : 0 - ctx.r[4];
    rts(ctx);
}

struct Line {
    i16 x1, y1, x2, y2;
    bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

class SegmentChain : public RenderQueueTest {
  protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        stand_in(kAbsoluteEntry, absolute_stand_in);
        camera(0, 0, kCameraZ);
        for (u32 k = 0; k < 16; k++)
            put16(kColours + 2 * k, 0x100 + k);
    }
    // Point k at screen (10k, -k) when seen at depth 256.0, or at the given depth.
    void point(u32 k, u32 depth = fx(256.0)) {
        const u32 p = kPoints + 12 * k;
        // The offset grows with depth so that the perspective divide cancels it: at depth 512.0
        // point 1 has x = 10 * 512 / 256 = 20.0 and still lands on screen x 10.
        put32(p, u32(i32(10 * k) * 65536 * i64(i32(depth) >> 16) / 256));
        put32(p + 4, u32(-i32(k) * 65536 * i64(i32(depth) >> 16) / 256));
        put32(p + 8, kCameraZ - depth);
    }
    void points(u32 n) {
        for (u32 k = 0; k < n; k++)
            point(k);
    }
    void chain(u32 segments, u32 anchored, u32 range = fx(256.0)) {
        ctx.r[15] = kStack - 4;
        // The range is the fifth argument, passed on the stack at r15, which is why r15 is checked
        // against kStack - 4 afterwards.
        put32(kStack - 4, range);
        mark_saved();
        ctx.r[4] = kPoints;
        ctx.r[5] = segments;
        ctx.r[6] = kColours;
        ctx.r[7] = anchored;
        run(p_stv::f_0600F0D8);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack - 4);
    }
    std::vector<Line> lines(u32 from = 0) const {
        std::vector<Line> out;
        for (u32 n = from; n < count(); n++) {
            const u32 rec = entry(n);
            out.push_back({i16(get16(rec + rq::sprite::kScreenX)), i16(get16(rec + rq::sprite::kScreenY)),
                           i16(get16(rec + rq::sprite::kScreenX2)), i16(get16(rec + rq::sprite::kScreenY2))});
        }
        return out;
    }
    static Line seg(i16 a, i16 b) { return {i16(10 * a), i16(-a), i16(10 * b), i16(-b)}; }
};

TEST_F(SegmentChain, runs_of_visible_points_become_lines) {
    struct Case {
        const char* name;
        u32 segments, points;
        int hidden; // a point behind the camera, or -1
        std::vector<Line> lines;
    };
    // A run starts only with two segments or more to go. With count 4 and point 2 hidden, point 3
    // has just 3-4 left and nothing more is drawn; with count 5 it has 3-4 and 4-5, and both are.
    const Case cases[] = {
        {"count 0", 0, 4, -1, {}},
        {"count 1", 1, 4, -1, {}},
        {"count 2", 2, 5, -1, {seg(0, 1), seg(1, 2)}},
        {"count 4, point 2 hidden", 4, 5, 2, {seg(0, 1)}},
        {"count 5, point 2 hidden", 5, 6, 2, {seg(0, 1), seg(3, 4), seg(4, 5)}},
        {"count 3, point 0 hidden", 3, 4, 0, {seg(1, 2), seg(2, 3)}},
    };
    for (const Case& c : cases) {
        put16(rq::kDisplayListCount, 0);
        put16(rq::kPartPoolCount, 0);
        // Placing every point afresh also undoes the point hidden by the case before.
        points(c.points + 2);
        if (c.hidden >= 0)
            point(u32(c.hidden), fx(-3.0));
        chain(c.segments, 0);
        EXPECT_EQ(lines(), c.lines) << c.name;
        EXPECT_EQ(get16(rq::kPartPoolCount), c.lines.size()) << c.name;
    }
}

TEST_F(SegmentChain, a_point_at_exactly_16_is_visible_and_one_below_is_not) {
    points(4);
    point(1, fx(16.0));
    chain(2, 0);
    EXPECT_EQ(lines().size(), 2u);
    put16(rq::kDisplayListCount, 0);
    // Point 1 is an end of both segments, so hiding it leaves neither.
    point(1, fx(16.0) - 1);
    chain(2, 0);
    EXPECT_TRUE(lines().empty()) << "the run broke with one segment left";
}

TEST_F(SegmentChain, the_anchor_fans_to_the_far_end_of_every_segment) {
    points(10); // the anchor is point 0, the chain points 1-9
    chain(8, 1);
    std::vector<Line> want;
    // Each step queues the anchor's line before the chain's own: 0-2, 1-2, 0-3, 2-3 and so on, two
    // records a step.
    for (i16 k = 2; k <= 9; k++) {
        want.push_back(seg(0, k));
        want.push_back(seg(k - 1, k));
    }
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(get16(rq::kPartPoolCount), 16u);
}

TEST_F(SegmentChain, a_full_list_or_an_empty_pool_ends_the_chain) {
    points(6);
    put16(rq::kDisplayListCount, 255);
    chain(4, 0);
    EXPECT_EQ(lines(255), std::vector<Line>{seg(0, 1)});

    put16(rq::kDisplayListCount, 255);
    put16(rq::kPartPoolCount, 0);
    chain(4, 1);
    EXPECT_EQ(count(), 255u) << "an anchored step needs room for two lines";
    EXPECT_EQ(get16(rq::kPartPoolCount), 0u);

    // Here the list has room but the pool holds one last record. The anchor's line takes it, so
    // the step ends half done, unlike a short list, which stops an anchored step before it writes.
    put16(rq::kDisplayListCount, 0);
    put16(rq::kPartPoolCount, 127);
    chain(4, 1);
    EXPECT_EQ(lines(), std::vector<Line>{seg(0, 2)}) << "the anchor line without its chain line";
    EXPECT_EQ(get16(rq::kPartPoolCount), 128u);
}

TEST_F(SegmentChain, line_records_carry_state_mode_colour_and_the_mean_depth_priority) {
    struct Case {
        u32 d0, d1, priority;
    };
    // The priority falls as the mean depth grows: 507 at 20.5, 487 at 102.0, 224 at 640.0 and 0 at
    // 1152.0.
    const Case cases[] = {
        {fx(600.0), fx(680.0), 224}, // mean 640.0
        {fx(100.0), fx(104.0), 487},
        {fx(1100.0), fx(1204.0), 0},
        {fx(20.0), fx(21.0), 507}, // mean 20.5
    };
    for (const Case& c : cases) {
        put16(rq::kDisplayListCount, 0);
        put16(rq::kPartPoolCount, 0);
        const u32 rec = rq::kPartPool;
        put32(rec + rq::sprite::kScale, 0x77777777);
        point(0, c.d0);
        point(1, c.d1);
        // Point 2 is there only because a chain of one segment draws nothing; the record checked
        // is that of 0-1.
        point(2, c.d1);
        g_integer_part_args.clear();
        chain(2, 0);
        EXPECT_EQ(get16(rec + rq::sprite::kPriority), c.priority) << std::hex << c.d0;
        EXPECT_EQ(get8(rec + rq::sprite::kDrawState), 3u);
        EXPECT_EQ(get16(rec + rq::sprite::kDrawMode), 0x00C0u);
        EXPECT_EQ(get32(rec + rq::sprite::kScale), 0x77777777u) << "no scale is written";
    }
}

TEST_F(SegmentChain, the_colour_is_picked_by_the_mean_z_within_the_range) {
    struct Case {
        u32 value, entry;
    };
    // The entry is (value + range) * 15 / (2 * range), cut to a whole number and held to 0-15:
    // 128.0 gives 384 / 512 * 15 = 11.25, so 11, and only a value of 256.0 or more reaches 15.
    const Case cases[] = {
        {fx(-300.0), 0},  {fx(-256.0), 0}, {0, 7},           {fx(128.0), 11},
        {fx(-128.0), 3}, {0x00FFFFFF, 14}, {fx(256.0), 15}, {fx(1000.0), 15},
    };
    for (const Case& c : cases) {
        ctx.r[4] = c.value;
        ctx.r[5] = fx(256.0);
        ctx.r[6] = kColours;
        mark_saved();
        run(p_stv::f_0600F068);
        EXPECT_EQ(ctx.r[0], 0x100 + c.entry) << std::hex << c.value;
        expect_saved();
    }
    put16(kColours + 2 * 7, 0x8001);
    ctx.r[4] = 0;
    run(p_stv::f_0600F068);
    EXPECT_EQ(ctx.r[0], 0xFFFF8001u) << "sign-extended";

    // In a chain: the segment's mean z, with the range from the stack.
    put16(kColours + 2 * 7, 0x107);
    put16(rq::kDisplayListCount, 0);
    points(3);
    point(0, fx(200.0)); // z = camera - 200: the mean of points 0 and 1 is camera - 228
    chain(2, 0, fx(8192.0));
    // In whole numbers: mean z is 4096 - 228 = 3868, and (3868 + 8192) / 16384 * 15 is 11.04, so
    // entry 11 and colour 0x10B. The wide range keeps the mean off the ends of the table.
    const u32 mean_z = kCameraZ - fx(228.0);
    const u32 q = u32((i64(i32(mean_z + fx(8192.0))) << 16) / i32(fx(16384.0)));
    EXPECT_EQ(get16(entry(0) + rq::sprite::kColour), 0x100 + (i32(q * 15) >> 16));
}

} // namespace
} // namespace stv_test
