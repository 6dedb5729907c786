// Straight beams from a script: the records each entry takes, the segments'
// end points along the owner's direction, the screen test that stops the
// chain, the flat beam's jumps and the tilted beam's climb.
#include "tests/recompiled/arcade/stv/render_queue/point_sprite_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kOwner = 0x06070800;
constexpr u32 kStart = 0x06072000;
constexpr u32 kScript = 0x06073000;
constexpr u32 kEdges = 0x06074000; // the far edges the segment stand-in returns
constexpr u32 kFlatSegment = 0x0600F778;
constexpr u32 kTiltedSegment = 0x0600F594;

// The direction factors of the tables above.
u32 X(u32 d) {
    return u32(i32(d) - 160);
}
u32 Y(u32 d) {
    return u32(i32(d) - 96);
}

struct Segment {
    u32 rec;
    std::array<u32, 3> from, to;
    u32 width;
    bool operator==(const Segment&) const = default;
};
inline std::vector<Segment> g_segments;
inline std::vector<u32> g_edges; // r0 for each segment in turn; kEdges when run out
inline std::vector<u32> g_halved; // the bound pushed around each absolute value

std::array<u32, 3> point_at(u32 p) {
    return {ld32(p), ld32(p + 4), ld32(p + 8)};
}
void segment_stand_in(SH2Context& ctx) {
    g_segments.push_back({ctx.r[4], point_at(ctx.r[5]), point_at(ctx.r[6]), ctx.r[7]});
    const size_t n = g_segments.size() - 1;
    ctx.r[0] = n < g_edges.size() ? g_edges[n] : kEdges;
    rts(ctx);
}
void absolute_stand_in(SH2Context& ctx) {
    g_halved.push_back(ld32(ctx.r[15]));
    ctx.r[0] = i32(ctx.r[4]) > 0 ? ctx.r[4] : 0 - ctx.r[4];
    rts(ctx);
}

class StraightBeams : public RenderQueueTest {
  protected:
    void SetUp() override {
        RenderQueueTest::SetUp();
        g_segments.clear();
        g_edges.clear();
        g_halved.clear();
        stand_in(kFlatSegment, segment_stand_in);
        stand_in(kTiltedSegment, segment_stand_in);
        stand_in(rq::kAbsolute, absolute_stand_in);
        put32(rq::kScreenWidth, 352);
        put32(rq::kScreenHeight, 224);
        // The two tables overlap: word j of the 320 is j - 160.
        for (u32 j = 0; j < 320; j++)
            put16(p_stv::kDirectionXTable + 2 * j, u32(i32(j) - 160));
        on_screen(kEdges);
        put16(kOwner + rq::sprite::kDrawMode, 0x0606);
        put16(kOwner + rq::sprite::kColour, 0x0808);
        put16(kOwner + rq::sprite::kScale, 2);       // length scale
        put16(kOwner + rq::sprite::kSizeWord, 0x180); // width scale
        put16(kOwner + rq::sprite::kAngle, 0x8100);   // direction 0x81
        put32(kStart, fx(10.0));
        put32(kStart + 4, fx(20.0));
        put32(kStart + 8, fx(30.0));
    }
    static void on_screen(u32 q) { put_words(q, {176, u16(-112), 0, u16(-176), 112}); }
    void script(std::initializer_list<u16> words) { put_words(kScript, words); }
    void beam(SH2Fn fn) {
        ctx.r[4] = kOwner;
        ctx.r[5] = kStart;
        ctx.r[6] = kScript;
        ctx.macl = 0x2468;
        mark_saved();
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x2468u);
    }
    static u32 pool() { return get16(rq::kPartPoolCount); }
    static u32 record(u32 n) { return rq::kPartPool + rq::sprite::kSize * n; }
};

TEST_F(StraightBeams, the_flat_beam_runs_its_segments_end_to_end) {
    script({7, 1, 3, 9, 2, 0xFFFF, 0});
    ctx.poll_budget = kBudget;
    beam(p_stv::f_06010854);
    // L grows by 3 * 2 and then by -1 * 2 raw units; the ends follow (X, -Y) * L.
    const u32 x = fx(10.0), y = fx(20.0), z = fx(30.0), dx = X(0x81), dy = Y(0x81);
    const std::vector<Segment> want = {
        {record(0), {x, y, z}, {x + dx * 6, y - dy * 6, z}, 0xC000},
        {record(1), {x + dx * 6, y - dy * 6, z}, {x + dx * 4, y - dy * 4, z}, 0x18000},
    };
    EXPECT_EQ(g_segments, want);
    EXPECT_EQ(pool(), 2u);
    for (u32 n = 0; n < 2; n++) {
        EXPECT_EQ(get16(record(n) + rq::sprite::kPattern), n == 0 ? 7u : 9u);
        EXPECT_EQ(get16(record(n) + rq::sprite::kDrawMode), 0x0606u);
        EXPECT_EQ(get16(record(n) + rq::sprite::kColour), 0x0808u);
    }
    EXPECT_EQ(g_halved, (std::vector<u32>{176, 112, 176, 112}));
    // Per segment: the pool, the segment, the first corner's two tests, the loop back.
    EXPECT_EQ(ticks(), 2 * 5);
}

TEST_F(StraightBeams, the_screen_test_stops_after_the_first_edge_wholly_off_screen) {
    struct Case {
        const char* name;
        std::initializer_list<u16> edge;
        u32 segments;
    };
    const Case cases[] = {
        {"first corner on screen", {176, u16(-112), 0, 999, 999}, 3},
        {"first x off, second on", {177, 0, 0, 176, 112}, 3},
        {"first y off, second on", {0, 113, 0, 0, 0}, 3},
        {"both x off", {177, 0, 0, u16(-177), 0}, 1},
        {"second y off", {177, 0, 0, 0, 113}, 1},
    };
    for (SH2Fn fn : {p_stv::f_06010854, p_stv::f_06010990}) {
        for (const Case& c : cases) {
            put16(rq::kPartPoolCount, 0);
            g_segments.clear();
            script({1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
            put_words(0x06074100, c.edge);
            g_edges = {0x06074100};
            beam(fn);
            EXPECT_EQ(g_segments.size(), c.segments) << c.name;
        }
    }
}

TEST_F(StraightBeams, a_segment_not_queued_is_judged_by_the_words_at_address_0) {
    // The edge of 0 is read like any other: the same words copied into work
    // RAM decide the same way.
    put_words(0x06074100, {u16(ld16(0)), u16(ld16(2)), 0, u16(ld16(6)), u16(ld16(8))});
    size_t at_zero[2] = {};
    for (u32 pass = 0; pass < 2; pass++) {
        put16(rq::kPartPoolCount, 0);
        g_segments.clear();
        script({1, 1, 1, 1, 1, 1, 0});
        g_edges = {pass == 0 ? 0u : 0x06074100u};
        beam(p_stv::f_06010854);
        at_zero[pass] = g_segments.size();
    }
    EXPECT_EQ(at_zero[0], at_zero[1]);
}

TEST_F(StraightBeams, script_end_and_pool_end) {
    for (SH2Fn fn : {p_stv::f_06010854, p_stv::f_06010990}) {
        put16(rq::kPartPoolCount, 0);
        g_segments.clear();
        script({0, 5, 5});
        const auto before = snapshot(record(0));
        beam(fn);
        EXPECT_TRUE(g_segments.empty());
        EXPECT_EQ(pool(), 0u) << "no record taken";
        EXPECT_EQ(snapshot(record(0)), before);

        script({1, 1, 1, 2, 1, 1, 3, 1, 1, 0});
        put16(rq::kPartPoolCount, 126);
        put16(record(0) + rq::sprite::kPattern, 0x5555);
        beam(fn);
        EXPECT_EQ(g_segments.size(), 2u) << "the pool ran out";
        EXPECT_EQ(pool(), 128u);
        EXPECT_EQ(get16(record(0) + rq::sprite::kPattern), 0x5555u);
    }
}

TEST_F(StraightBeams, the_flat_beam_jumps_back_and_takes_the_word_it_lands_on) {
    // A, B, then a jump of 2 back to A, and so on until the pool ends.
    script({4, 1, 1, 5, 1, 1, u16(-2), 0, 0});
    put16(rq::kPartPoolCount, 123);
    beam(p_stv::f_06010854);
    ASSERT_EQ(g_segments.size(), 5u);
    for (u32 n = 0; n < 5; n++) {
        EXPECT_EQ(get16(record(123 + n) + rq::sprite::kPattern), n % 2 == 0 ? 4u : 5u) << n;
        EXPECT_EQ(g_segments[n].to[0], fx(10.0) + X(0x81) * 2 * (n + 1)) << "the length keeps growing";
    }
    // A jump onto a 0 or onto another jump: the word is the pattern.
    for (u16 landing : {u16(0), u16(-1)}) {
        put16(rq::kPartPoolCount, 126);
        g_segments.clear();
        script({landing, 1, 1, u16(-1), 0, 0});
        put_words(kScript, {u16(-1)});
        put_words(kScript - 6, {landing, 1, 1});
        beam(p_stv::f_06010854);
        EXPECT_EQ(g_segments.size(), 2u);
        EXPECT_EQ(get16(record(126) + rq::sprite::kPattern), u32(landing));
    }
}

TEST_F(StraightBeams, the_tilted_beam_climbs_by_its_elevation) {
    put16(kOwner + rq::sprite::kElevation, 0xF0FF); // t = 0xF0
    put16(kOwner + rq::sprite::kAngle, 0x2A00);     // d = 0x2A
    script({u16(-3), 2, 5, 0});
    beam(p_stv::f_06010990);
    const u32 l = 10, h = u32(i32(X(0x2A) * Y(0xF0)) >> 8), v = u32(i32(Y(0x2A) * Y(0xF0)) >> 8);
    const u32 x = fx(10.0), y = fx(20.0), z = fx(30.0);
    ASSERT_EQ(g_segments.size(), 1u);
    EXPECT_EQ(h, u32(-67)) << "the product's shift rounds down";
    EXPECT_EQ(g_segments[0].to, (std::array<u32, 3>{x + h * l, y - v * l, z + X(0xF0) * l}));
    EXPECT_EQ(g_segments[0].width, u32(2 * 0x180) << 7);
    EXPECT_EQ(get16(record(0) + rq::sprite::kPattern), 0xFFFDu) << "no jumps in the tilted beam";
    EXPECT_EQ(get32(kStack - 36 - 28), kScript + 8) << "the read position past the end word";
}

TEST_F(StraightBeams, angles_count_by_their_high_byte_and_lengths_may_shrink) {
    for (u32 angle : {0x1200u, 0x12FFu}) {
        put16(rq::kPartPoolCount, 0);
        g_segments.clear();
        put16(kOwner + rq::sprite::kAngle, angle);
        script({1, 1, 0, 1, 1, 2, 1, 1, u16(-1), 0});
        beam(p_stv::f_06010854);
        ASSERT_EQ(g_segments.size(), 3u);
        const u32 x = fx(10.0), y = fx(20.0), dx = X(0x12), dy = Y(0x12);
        EXPECT_EQ(g_segments[0].to, (std::array<u32, 3>{x, y, fx(30.0)})) << "a length of 0 ends on the start";
        EXPECT_EQ(g_segments[1].to, (std::array<u32, 3>{x + dx * 4, y - dy * 4, fx(30.0)}));
        EXPECT_EQ(g_segments[2].to, (std::array<u32, 3>{x + dx * 2, y - dy * 2, fx(30.0)}));
    }
}

// The tilted beam through the real stretched sprites: each segment after a
// queued one averages its start depth with that segment's far depth, left 56
// bytes below the beam's stack pointer; the first with what lay there.
class TiltedBeamDepth : public PointSpriteTest {
  protected:
    void SetUp() override {
        PointSpriteTest::SetUp();
        stand_in(rq::kAbsolute, absolute_stand_in);
        put32(rq::kScreenWidth, 352);
        put32(rq::kScreenHeight, 224);
        for (u32 j = 0; j < 320; j++)
            put16(p_stv::kDirectionXTable + 2 * j, u32(i32(j) - 160));
    }
};

TEST_F(TiltedBeamDepth, segments_after_a_queued_one_are_ranked_by_their_start) {
    put16(kOwner + rq::sprite::kElevation, 150 << 8); // X = -10: 10.0 deeper per 1.0 of length
    put16(kOwner + rq::sprite::kAngle, 160 << 8);     // X = 0: straight up the screen
    put16(kOwner + rq::sprite::kScale, 4096);
    put16(kOwner + rq::sprite::kSizeWord, 0x200);
    point(kStart, 0, 0, fx(100.0));
    put_words(kScript, {1, 1, 16, 2, 1, 16, 3, 1, 16, 0});
    const u32 beam_sp = kStack - 9 * 4 - 28;
    put32(beam_sp - 56, fx(60.0));
    ctx.r[4] = kOwner;
    ctx.r[5] = kStart;
    ctx.r[6] = kScript;
    mark_saved();
    run(p_stv::f_06010990);
    expect_saved();
    ASSERT_EQ(count(), 3u);
    const u32 want[] = {492, 485, 482}; // means 80.0, 110.0, 120.0
    for (u32 n = 0; n < 3; n++) {
        EXPECT_EQ(entry(n), rq::kPartPool + rq::sprite::kSize * n);
        EXPECT_EQ(get16(entry(n) + rq::sprite::kPriority), want[n]) << n;
        EXPECT_EQ(get8(entry(n) + rq::sprite::kDrawState), 5u);
    }
    EXPECT_EQ(get32(beam_sp - 56), fx(130.0));
}

} // namespace
} // namespace stv_test
