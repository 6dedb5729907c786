// Depth glide start and run routines, with and without the stage scroll.
#include "tests/recompiled/saturn/mnk/enemies_d/kit_fixture.h"

namespace kit_d_test {
namespace {

// Runs two pairs of depth glide routines on a record whose fields are written directly: f_06045A6E
// and f_06045B4A take the scroll speed into account, f_06045AF4 and f_06045C28 do not. A start
// stores a midpoint and a direction, or places the record at once if the way is too short. A run
// then speeds up before the midpoint, brakes after it and returns 1 on arrival. A midpoint of 0
// means no glide is under way, and the run then drifts and reports whether the destination is
// near.
constexpr u32 kRec = kRecord; // depth +44, velocity +56, midpoint +68, direction +76

class GlideTest : public KitTest {
  protected:
    void glide(u32 z, u32 v, u32 mid, u32 w) {
        put32(kRec + 44, z);
        put32(kRec + 56, v);
        put32(kRec + 68, mid);
        put16(kRec + 76, w);
    }
    void expect_glide(u32 z, u32 v, u32 mid, u32 w) {
        EXPECT_EQ(get32(kRec + 44), z);
        EXPECT_EQ(get32(kRec + 56), v);
        EXPECT_EQ(get32(kRec + 68), mid);
        EXPECT_EQ(get16(kRec + 76), w);
    }
};

// A glide needs half the way to be at least the size of the acceleration. From 0 to 10.0 the half
// is 5.0, so a glide starts with midpoint 5.0 and direction 1; from 0 to 1.5 the half 0.75 is
// under 1.0 and the record is placed. Halving rounds down, so one raw unit gives a half of 0, but
// minus one raw unit gives -1 and a valid direction.
TEST_F(GlideTest, starts_set_up_a_glide_or_place_the_record) {
    struct Case {
        const char* name;
        u32 z, destination, a;
        u32 z_after, v_after, mid_after, w_after;
        bool error;
    } const cases[] = {
        {"on the destination: nothing", fx(4), fx(4), fx(1), fx(4), 0x77, 0x99, 0x5555, false},
        {"a glide up", fx(0), fx(10), fx(1), fx(0), 0x77, fx(5), 1, false},
        {"a glide down", fx(10), fx(0), fx(1), fx(10), 0x77, fx(5), 0xFFFF, false},
        {"half equal to the acceleration: a glide", fx(0), fx(2), fx(1), fx(0), 0x77, fx(1), 1, false},
        {"too short: placed", fx(0), fx(1.5), fx(1), fx(1.5), u32(-0x3000), 0, 1, false},
        {"a negative acceleration counts by its size", fx(0), fx(10), u32(-fx(1)), fx(0), 0x77, fx(5), 1,
         false},
        {"one raw unit: the direction divides by 0", fx(3), fx(3) + 1, fx(1), fx(3) + 1, u32(-0x3000), 0, 0,
         true},
        {"minus one raw unit", fx(3), fx(3) - 1, fx(1), fx(3) - 1, u32(-0x3000), 0, 0xFFFF, false},
        {"a midpoint of 0.0", u32(-fx(4)), fx(4), fx(1), u32(-fx(4)), 0x77, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kScrollSpeed, 0x3000);
        // Cleared in each case, or the 0x44E left by the division by 0 would show up in the case
        // after it.
        put32(0x060D84C4, 0);
        glide(c.z, 0x77, 0x99, 0x5555);
        mark_saved();
        call(f_06045A6E, kRec, c.destination, c.a);
        expect_saved();
        expect_glide(c.z_after, c.v_after, c.mid_after, c.w_after);
        EXPECT_EQ(get32(0x060D84C4), c.error ? 0x44Eu : 0u);
        // The plain start rests at 0.
        glide(c.z, 0x77, 0x99, 0x5555);
        call(f_06045AF4, kRec, c.destination, c.a);
        // The table holds the results of the scroll start, which gives a placed record minus the
        // scroll speed, here -0x3000.
        expect_glide(c.z_after, c.v_after == u32(-0x3000) ? 0 : c.v_after, c.mid_after, c.w_after);
    }
}

// The result is 0 within 1.0 of the destination on either side, so 9.0 gives 0 for 10.0 while one
// raw unit less gives -1. The depth moves by velocity plus scroll: 5.0 + 1.0 + 2.0 = 8.0. The
// acceleration argument 0x1234 leaves no trace without a glide.
TEST_F(GlideTest, runs_without_a_glide_drift_and_report_the_distance) {
    struct Case {
        u32 z, v, s, destination;
        u32 result, z_after;
    } const cases[] = {
        {fx(9), 0, 0, fx(10), 0, fx(9)},
        {fx(9) - 1, 0, 0, fx(10), 0xFFFFFFFF, fx(9) - 1},
        {fx(11), 0, 0, fx(10), 0, fx(11)},
        {fx(5), fx(1), fx(2), fx(10), 0xFFFFFFFF, fx(8)},
        {fx(5), u32(-fx(2)), fx(2), fx(5.5), 0, fx(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.z << " " << c.v << " " << c.s);
        put32(kScrollSpeed, c.s);
        glide(c.z, c.v, 0, 1);
        EXPECT_EQ(call(f_06045B4A, kRec, c.destination, 0x1234), c.result);
        expect_glide(c.z_after, c.v, 0, 1);
    }
    put32(kScrollSpeed, fx(2)); // the plain run ignores the scroll
    glide(fx(5), fx(1), 0, 1);
    EXPECT_EQ(call(f_06045C28, kRec, fx(10), 0), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kRec + 44), fx(6));
}

// With a = 0.25 and S = 0.125, a glide at 8.0 with velocity 1.0 brakes to 0.75 and moves to 8.0 +
// 0.75 + 0.125 = 8.875. A record less than 1.0 short arrives where it stands and loses its
// midpoint, whereas an overshot one is put on the destination with velocity -S and keeps its
// midpoint.
TEST_F(GlideTest, arrival_snap_and_steps_of_a_glide) {
    const u32 s = 0x2000, a = 0x4000;
    struct Case {
        const char* name;
        u32 z, v, mid, w, destination;
        u32 result, z_after, v_after, mid_after;
    } const cases[] = {
        {"just under 1.0 short: arrives", fx(10) - 0xFFFF, fx(1), fx(5), 1, fx(10), 1, fx(10) - 0xFFFF, fx(1),
         0},
        {"short downward also arrives", fx(10) - 0x8000, fx(1), fx(15), 0xFFFF, fx(10), 1, fx(10) - 0x8000,
         fx(1), 0},
        {"overshot upward: snapped back", fx(10.5), fx(1), fx(5), 1, fx(10), 1, fx(10), u32(-s), fx(5)},
        {"2.0 short upward: steps", fx(8), fx(1), fx(5), 1, fx(10), 0, fx(8) + fx(1) - a + s, fx(1) - a,
         fx(5)},
        {"2.0 beyond downward: steps", fx(12), u32(-fx(1)), fx(15), 0xFFFF, fx(10), 0, fx(12) - fx(1) + a + s,
         u32(-fx(1)) + a, fx(15)},
        {"before the midpoint: speeds up", fx(0), 0, fx(5), 1, fx(10), 0, a + s, a, fx(5)},
        {"on the midpoint: the velocity stays", fx(5), fx(1), fx(5), 1, fx(10), 0, fx(6) + s, fx(1), fx(5)},
        // Upward past the midpoint the brake stops once v - S - a would reach 0.
        {"past the midpoint: braking", fx(6), fx(1), fx(5), 1, fx(10), 0, fx(6) + fx(1) - a + s, fx(1) - a,
         fx(5)},
        {"past the midpoint: braking ended", fx(6), a + s, fx(5), 1, fx(10), 0, fx(6) + a + 2 * s, a + s,
         fx(5)},
        {"downward before the midpoint: braking ended", fx(4), s - a, fx(5), 0xFFFF, fx(0), 0,
         fx(4) + 2 * s - a, s - a, fx(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kScrollSpeed, s);
        glide(c.z, c.v, c.mid, c.w);
        mark_saved();
        EXPECT_EQ(call(f_06045B4A, kRec, c.destination, a), c.result);
        expect_saved();
        expect_glide(c.z_after, c.v_after, c.mid_after, c.w);
    }
}

// Exactly 1.0 short is snapped to the destination, and the midpoint stays 5.0. The second call
// therefore still finds a glide, now at distance 0, returns 1 again and clears the midpoint. The
// third has no glide left and returns 0, as even the scroll run has drifted just 0x1234 + 0x2000
// raw units, less than 1.0.
TEST_F(GlideTest, a_snap_reports_arrival_twice) {
    for (SH2Fn run : {f_06045B4A, f_06045C28}) {
        put32(kScrollSpeed, 0x2000);
        const bool scroll = run == f_06045B4A;
        glide(fx(9), fx(1), fx(5), 1);
        EXPECT_EQ(call(run, kRec, fx(10), 0x4000), 1u);
        expect_glide(fx(10), scroll ? u32(-0x2000) : 0, fx(5), 1);
        put32(kRec + 56, 0x1234);
        EXPECT_EQ(call(run, kRec, fx(10), 0x4000), 1u);
        expect_glide(fx(10), scroll ? 0x1234 : 0, 0, 1); // the plain pair also stops the velocity
        EXPECT_EQ(call(run, kRec, fx(10), 0x4000), 0u);
    }
}

// A speed of exactly a is kept, but one raw unit more is still braked: 0x4001 - 0x4000 leaves 1,
// and the depth moves by that new speed.
TEST_F(GlideTest, the_plain_run_brakes_down_to_a_speed_of_at_most_a) {
    const u32 a = 0x4000;
    struct Case {
        u32 z, v, mid, w;
        u32 z_after, v_after;
    } const cases[] = {
        {fx(6), a, fx(5), 1, fx(6) + a, a},
        {fx(6), a + 1, fx(5), 1, fx(6) + 1, 1},
        {fx(4), u32(-a), fx(5), 0xFFFF, fx(4) - a, u32(-a)},
        {fx(4), u32(-a) - 1, fx(5), 0xFFFF, fx(4) - 1, 0xFFFFFFFF},
    };
    put32(kScrollSpeed, fx(3)); // not seen by the plain pair
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.z << " " << c.v);
        glide(c.z, c.v, c.mid, c.w);
        EXPECT_EQ(call(f_06045C28, kRec, i16(c.w) > 0 ? fx(10) : 0, a), 0u);
        expect_glide(c.z_after, c.v_after, c.mid, c.w);
    }
}

} // namespace
} // namespace kit_d_test
