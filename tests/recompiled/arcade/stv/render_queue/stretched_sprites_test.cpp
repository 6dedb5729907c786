// Stretched sprites between two points and the wedge: the corner orders, the
// refusals, the depth term that the first member finds on the stack, and the
// offsets that the rescale helper leaves.
#include "tests/recompiled/arcade/stv/render_queue/point_sprite_fixture.h"

namespace stv_test {
namespace {

// Calls three routines that turn the line from A to B into a four-cornered band, and a fourth that
// makes a wedge, then checks the record, the display list and the stack they leave. The fixture's
// ends() places the points and remembers them, queue() makes the call, and corner() works out from
// the remembered points where each corner should land. The stack matters as much as the arguments:
// F594 takes its second depth term from the long at kStack - 56, so tests seed that long or make
// an earlier call leave it there.
constexpr u32 kW = fx(2.0);

struct Member {
    const char* name;
    SH2Fn fn;
    bool from_corner;
    // Expected draw state, and the offset from the record of the pointer returned in r0. With
    // corners 6 bytes apart from +12, 18 is slot 1 and 24 is slot 2: in either order the first of
    // B's two corners.
    u32 state, edge;
};
const Member kMembers[] = {
    {"F594", p_stv::f_0600F594, true, 5, 18},
    {"F778", p_stv::f_0600F778, false, 5, 24},
    {"FE68", p_stv::f_0600FE68, false, 7, 24},
};

// A corner: end A or B moved by +n or -n.
struct Corner {
    bool at_b;
    int side;
};
// Both orders go round the band without crossing it. The first starts at a corner of A and runs
// along a side; the second starts across A's end, which moves B's pair from slots 1 and 2 to slots
// 2 and 3.
const Corner kFromCorner[] = {{false, 1}, {true, 1}, {true, -1}, {false, -1}};
const Corner kAcross[] = {{false, -1}, {false, 1}, {true, 1}, {true, -1}};

class StretchedSprites : public PointSpriteTest {
  protected:
    // A at (ax, ay), B at (bx, by), camera-relative, at depths da and db.
    void ends(u32 ax, u32 ay, u32 da, u32 bx, u32 by, u32 db) {
        // Kept so that corner() projects the same ends the routine was given; a test that calls
        // point() directly would leave these stale.
        a_ = {ax, ay, da};
        b_ = {bx, by, db};
        point(kPointA, ax, ay, da);
        point(kPointB, bx, by, db);
    }
    void queue(SH2Fn fn, u32 w = kW, u32 stack = kStack) {
        ctx.r[15] = stack;
        ctx.r[4] = kRecord;
        ctx.r[5] = kPointA;
        ctx.r[6] = kPointB;
        ctx.r[7] = w;
        mark_saved();
        run(fn);
        // The callee must restore r8 to r14 and the stack pointer; r0 is left for the test to read
        // as the result.
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], stack);
    }
    // The projection of a corner with the offset (ux, uy), n = (-uy, ux).
    Screen corner(const Corner& c, u32 ux, u32 uy) {
        const auto& p = c.at_b ? b_ : a_;
        // A quarter turn of the rescaled direction, in wrapping unsigned arithmetic. For u = (0,
        // 2.0), n is (-2.0, 0), so A at x = 10.0 gives corners at 8.0 and 12.0: the width passed
        // in is half the band's.
        const u32 nx = 0 - uy, ny = ux;
        return c.side > 0 ? projected(p[0] + nx, p[1] + ny, p[2]) : projected(p[0] - nx, p[1] - ny, p[2]);
    }
    std::array<u32, 3> a_{}, b_{};
};

TEST_F(StretchedSprites, each_member_walks_the_band_from_its_own_corner) {
    for (const Member& m : kMembers) {
        // With two entries already counted, the record must go to entry 2 and the count become 3.
        put16(rq::kDisplayListCount, 2);
        mark_third_words();
        g_rescales.clear();
        ctx.poll_budget = kBudget;
        ends(fx(10.0), fx(20.0), fx(100.0), fx(10.0), fx(23.0), fx(100.0));
        put32(kStack - 56, fx(100.0)); // the first member's second depth term
        queue(m.fn);
        EXPECT_EQ(ctx.r[0], kRecord + m.edge) << m.name;
        EXPECT_EQ(g_rescales, (std::vector<RescaleCall>{{0, fx(3.0), kW}})) << m.name;
        const Corner* order = m.from_corner ? kFromCorner : kAcross;
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(slot(kRecord, k), corner(order[k], 0, kW)) << m.name << " corner " << k;
        // Both depths are 100.0, and 487 is 512 less a quarter of that mean.
        EXPECT_EQ(priority(), 487u) << m.name;
        EXPECT_EQ(state(), m.state) << m.name;
        expect_third_words();
        EXPECT_EQ(entry(2), kRecord);
        EXPECT_EQ(count(), 3u);
        EXPECT_EQ(get32(kStack - 56), fx(100.0)) << "B's depth left for a later call";
        EXPECT_EQ(get32(kStack - 108), kW);
        EXPECT_EQ(ticks(), 6) << m.name;
    }
}

TEST_F(StretchedSprites, refusals_return_0_and_leave_the_record) {
    struct Case {
        const char* name;
        u32 ax, bx, count, da, db;
    };
    // The absent rows subtract 100.0 because point() takes camera-relative values and the stored x
    // has to be 0xFFFFFFFF. A mean of exactly 16.0 is still refused. In the last row the first
    // member averages -10.0 with the seeded 22.0 and gets 6.0, the others get -16.0, and both are
    // too near.
    const Case cases[] = {
        {"A absent", 0xFFFFFFFF - fx(100.0), fx(1.0), 0, fx(50.0), fx(50.0)},
        {"B absent", fx(1.0), 0xFFFFFFFF - fx(100.0), 0, fx(50.0), fx(50.0)},
        {"list full", fx(1.0), fx(2.0), 256, fx(50.0), fx(50.0)},
        {"mean depth 16.0", fx(1.0), fx(2.0), 0, fx(10.0), fx(22.0)},
        {"behind the camera", fx(1.0), fx(2.0), 0, fx(-10.0), fx(-22.0)},
    };
    for (const Member& m : kMembers) {
        for (const Case& c : cases) {
            ends(c.ax, 0, c.da, c.bx, fx(1.0), c.db);
            put32(kStack - 56, fx(22.0)); // makes the first member's mean that of the others
            put16(rq::kDisplayListCount, c.count);
            const auto before = snapshot(kRecord);
            // A junk value, so the 0 checked below has to come from the call.
            ctx.r[0] = 0x0BADC0DE;
            queue(m.fn);
            EXPECT_EQ(ctx.r[0], 0u) << m.name << ": " << c.name;
            EXPECT_EQ(snapshot(kRecord), before) << m.name << ": " << c.name;
            // Refusal comes before the direction is rescaled, so the helper must not have been
            // called.
            EXPECT_TRUE(g_rescales.empty()) << m.name << ": " << c.name;
        }
    }
}

TEST_F(StretchedSprites, the_first_member_averages_with_the_long_left_on_the_stack) {
    // A first call leaves dB = 20.0 at E - 56; the second, with dA = 100.0 and
    // dB = 300.0, averages 100.0 with it.
    struct Case {
        SH2Fn fn;
        u32 priority;
    };
    // 497 belongs to a mean of 60.0, from 100.0 and the leftover 20.0; 444 belongs to 200.0, from
    // this call's own 100.0 and 300.0.
    for (const Case& c : {Case{p_stv::f_0600F594, 497}, Case{p_stv::f_0600F778, 444}, Case{p_stv::f_0600FE68, 444}}) {
        put16(rq::kDisplayListCount, 0);
        // A's 40.0 gets the first member past the 16.0 limit even if the long on the stack is
        // still 0, since the mean is then 20.0.
        ends(fx(1.0), 0, fx(40.0), fx(1.0), fx(5.0), fx(20.0));
        queue(c.fn);
        ASSERT_EQ(get32(kStack - 56), fx(20.0));
        ends(fx(1.0), 0, fx(100.0), fx(1.0), fx(5.0), fx(300.0));
        queue(c.fn);
        EXPECT_EQ(priority(), c.priority);
        EXPECT_EQ(count(), 2u);
        const Corner* order = c.fn == p_stv::f_0600F594 ? kFromCorner : kAcross;
        for (u32 k = 0; k < 4; k++)
            EXPECT_EQ(slot(kRecord, k), corner(order[k], 0, kW)) << k << ": the corners keep their own depths";
    }
    // The four-point sprite leaves its second point's depth at the same place.
    put16(rq::kDisplayListCount, 0);
    for (u32 k = 0; k < 4; k++)
        point(0x06072100 + 12 * k, 0, 0, fx(60.0 + k));
    // A separate record, so the priority read afterwards from kRecord can only be the stretched
    // sprite's. The stack pointer is still kStack from the last queue(), which puts the leftover
    // depth in the same long.
    ctx.r[4] = kRecord + rq::sprite::kSize;
    ctx.r[5] = 0x06072100;
    run(p_stv::f_0600FCCE);
    ends(fx(1.0), 0, fx(100.0), fx(1.0), fx(5.0), fx(300.0));
    queue(p_stv::f_0600F594);
    EXPECT_EQ(priority(), 492u) << "the mean of 100.0 and the second point's 61.0";
}

TEST_F(StretchedSprites, depths_and_offsets_used_as_they_come) {
    struct Case {
        const char* name;
        u32 bx, by, da, db, w;
        u32 ux, uy; // the offset the corners are built with
        u32 priority;
    };
    // A zero direction puts both corners of an end on the end itself, and a direction of one raw
    // unit stays at 1 instead of growing to the width. B behind the camera is accepted because
    // only the mean counts: 200.0 and -20.0 give 90.0. At 1152.0 the priority is 0, yet the sprite
    // is still queued.
    const Case cases[] = {
        {"the same x and y", fx(10.0), fx(20.0), fx(50.0), fx(50.0), kW, 0, 0, 500},
        {"a pair too short to rescale", fx(10.0) + 1, fx(20.0), fx(50.0), fx(50.0), fx(2.0), 1, 0, 500},
        {"B behind the camera", fx(4.0), fx(20.0), fx(200.0), fx(-20.0), fx(1.0), u32(-fx(1.0)), 0, 490},
        {"at 1152.0", fx(16.0), fx(20.0), fx(1152.0), fx(1152.0), fx(3.0), fx(3.0), 0, 0},
    };
    for (const Member& m : kMembers) {
        for (const Case& c : cases) {
            put16(rq::kDisplayListCount, 0);
            ends(fx(10.0), fx(20.0), c.da, c.bx, c.by, c.db);
            // Gives the first member this row's own B depth, so one expected priority serves all
            // three.
            put32(kStack - 56, c.db);
            queue(m.fn, c.w);
            EXPECT_EQ(ctx.r[0], kRecord + m.edge) << m.name << ": " << c.name;
            const Corner* order = m.from_corner ? kFromCorner : kAcross;
            for (u32 k = 0; k < 4; k++)
                EXPECT_EQ(slot(kRecord, k), corner(order[k], c.ux, c.uy)) << m.name << ": " << c.name << " " << k;
            EXPECT_EQ(priority(), c.priority) << m.name << ": " << c.name;
        }
    }
}

class Wedge : public StretchedSprites {
  protected:
    void wedge(u32 l) { queue(p_stv::f_06010208, l); }
};

TEST_F(Wedge, a_point_at_a_then_two_corners_across_b) {
    // One entry is left: this call fills entry 255, and the identical call at the end must be
    // refused for a full list.
    put16(rq::kDisplayListCount, 255);
    put16(kRecord + rq::sprite::kCorners + 4, 0x1616);
    put16(kRecord + rq::sprite::kCorners + 16, 0x2828);
    ctx.poll_budget = kBudget;
    // The direction (1.0, 0) rescaled to 8.0 and turned gives (0, 8.0), so B's corners lie at y =
    // 13.0 and -3.0. The mean of 100.0 and 60.0 is 80.0, hence 492, with nothing seeded on the
    // stack.
    ends(fx(9.0), fx(5.0), fx(100.0), fx(10.0), fx(5.0), fx(60.0));
    wedge(fx(8.0));
    EXPECT_EQ(ctx.r[0], kRecord + 24);
    EXPECT_EQ(g_rescales, (std::vector<RescaleCall>{{fx(1.0), 0, fx(8.0)}}));
    const Screen at_a = projected(fx(9.0), fx(5.0), fx(100.0));
    EXPECT_EQ(slot(kRecord, 0), at_a);
    // Slots 0 and 1 coincide, which collapses the four corners into a triangle with its tip at A.
    EXPECT_EQ(slot(kRecord, 1), at_a);
    EXPECT_EQ(get16(kRecord + rq::sprite::kCorners + 10), 0x1616u) << "the third word copied with the corner";
    EXPECT_EQ(get16(kRecord + rq::sprite::kCorners + 16), 0x2828u);
    EXPECT_EQ(slot(kRecord, 2), projected(fx(10.0), fx(13.0), fx(60.0)));
    EXPECT_EQ(slot(kRecord, 3), projected(fx(10.0), fx(-3.0), fx(60.0)));
    EXPECT_EQ(priority(), 492u);
    EXPECT_EQ(state(), 7u);
    EXPECT_EQ(entry(255), kRecord);
    EXPECT_EQ(count(), 256u);
    EXPECT_EQ(ticks(), 5);

    const auto before = snapshot(kRecord);
    wedge(fx(8.0));
    EXPECT_EQ(ctx.r[0], 0u) << "the list is full now";
    EXPECT_EQ(snapshot(kRecord), before);
}

TEST_F(Wedge, refusals_and_the_far_band) {
    struct Case {
        const char* name;
        u32 ax, count, da, db;
        // Negative marks a refusal; otherwise this is the priority expected.
        i32 priority;
    };
    const Case cases[] = {
        {"A absent with the list full", 0xFFFFFFFF - fx(100.0), 256, fx(5.0), fx(5.0), -1},
        {"B absent", fx(3.0), 0, fx(50.0), 0x0FFFFFFF, -1}, // B.x set below
        {"mean 16.0", fx(3.0), 0, fx(12.0), fx(20.0), -1},
        {"mean 1152.0", fx(3.0), 0, fx(1300.0), fx(1004.0), 0},
    };
    for (const Case& c : cases) {
        ends(c.ax, 0, c.da, fx(1.0), fx(1.0), c.db);
        // The depth 0x0FFFFFFF only tags this row. B's x is overwritten after ends(), which would
        // otherwise store an ordinary point.
        if (c.db == 0x0FFFFFFF) put32(kPointB, 0xFFFFFFFF);
        put16(rq::kDisplayListCount, c.count);
        // A priority of 0 is a real result in the last row, so the field starts as 0xEEEE to show
        // that it was written.
        put16(kRecord + rq::sprite::kPriority, 0xEEEE);
        const auto before = snapshot(kRecord);
        wedge(fx(1.0));
        if (c.priority < 0) {
            EXPECT_EQ(ctx.r[0], 0u) << c.name;
            EXPECT_EQ(snapshot(kRecord), before) << c.name;
        } else {
            EXPECT_EQ(ctx.r[0], kRecord + 24) << c.name;
            EXPECT_EQ(priority(), u32(c.priority)) << c.name;
            EXPECT_EQ(count(), 1u);
        }
    }
}

} // namespace
} // namespace stv_test
