// The point-array kit: arcs and circles, axis turns on whole units and with
// full 16.16 products, and the spherical re-orientations.
#include "recompiled/arcade/stv/weapons_status/point_turns.h"
#include "tests/recompiled/arcade/stv/weapons_status/weapons_fixture.h"

namespace stv_test {
namespace {

constexpr u32 kPoints = 0x06090000;
constexpr u32 kCopy = 0x06091000;

struct Point {
    u32 x, y, z;
    bool operator==(const Point&) const = default;
};
void put(u32 at, Point p) {
    put32(at, p.x);
    put32(at + 4, p.y);
    put32(at + 8, p.z);
}
Point get(u32 at) {
    return {get32(at), get32(at + 4), get32(at + 8)};
}
std::ostream& operator<<(std::ostream& o, const Point& p) {
    return o << std::hex << p.x << "," << p.y << "," << p.z;
}

class PointArrays : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        // A sine of 8 fractional bits; the cosine table is the same run of
        // words a quarter turn on.
        for (u32 j = 0; j < 256 + 64; j++)
            put16(p_stv::kDirectionXTable + 2 * j, u32(i32(std::lround(256 * std::sin(j * M_PI / 128)))));
    }
    static constexpr Point kSample[4] = {
        {0x00018000, 0xFFFE8000, 0x00050000}, // 1.5, -1.5, 5
        {0x12345678, 0x00ABCDEF, 0xFEDCBA98},
        {0x80000000, 0x7FFF0000, 0x00000001},
        {0xFFFF0000, 0x00010000, 0xFFF00000},
    };
    void load(u32 at = kPoints) {
        for (u32 i = 0; i < 4; i++)
            put(at + 12 * i, kSample[i]);
    }
    // A turning routine of one axis: angle, count, array.
    void turn(SH2Fn fn, u32 angle, u32 count, u32 at = kPoints) {
        mark_saved();
        ctx.r[4] = angle;
        ctx.r[5] = count;
        ctx.r[6] = at;
        run(fn);
        expect_saved();
    }
    // A three-axis routine: angles, count, array and first axis on the stack.
    void turn3(SH2Fn fn, u32 ax, u32 ay, u32 az, u32 count, u32 first, u32 at = kPoints) {
        push(ctx, first);
        push(ctx, at);
        const u32 sp = ctx.r[15];
        mark_saved();
        ctx.r[4] = ax;
        ctx.r[5] = ay;
        ctx.r[6] = az;
        ctx.r[7] = count;
        run(fn);
        EXPECT_EQ(ctx.r[15], sp);
        ctx.r[15] += 8;
        expect_saved();
    }
};

struct Kit {
    SH2Fn x, y, z, three;
};
constexpr Kit kWhole{f_0601EB84, f_0601EBF0, f_0601EC4C, f_0601EA3C};
constexpr Kit kFull{f_0601E770, f_0601E804, f_0601E886, f_0601E612};

TEST_F(PointArrays, whole_unit_turns_drop_the_fractions) {
    struct Case {
        SH2Fn fn;
        Point want;
    };
    // Angle 0 (S = 0, C = 1.0): the changed coordinates lose their fractions.
    for (const Case c : {Case{f_0601EB84, {0x00018000, 0xFFFE0000, 0x00050000}},
                         Case{f_0601EBF0, {0x00010000, 0xFFFE8000, 0x00050000}},
                         Case{f_0601EC4C, {0x00010000, 0xFFFE0000, 0x00050000}}}) {
        load();
        turn(c.fn, 0x100, 1); // 256 acts as 0
        EXPECT_EQ(get(kPoints), c.want);
        EXPECT_EQ(get(kPoints + 12), kSample[1]); // one point only
    }
    // A quarter turn about z: x = -Y, y = X in whole units.
    put(kPoints, {0x00030000, 0x00020000, 7});
    turn(f_0601EC4C, 64, 1);
    EXPECT_EQ(get(kPoints), (Point{0xFFFE0000, 0x00030000, 7}));
    // -32768 times the factor -1.0 wraps to -2^31.
    put(kPoints, {0x80000000, 0, 0});
    turn(f_0601EBF0, 128, 1);
    EXPECT_EQ(get(kPoints).x, 0x80000000u);
    EXPECT_EQ(get(kPoints).z, 0u);
}

TEST_F(PointArrays, turn_counts_are_signed_low_halves) {
    for (const Kit& kit : {kWhole, kFull}) {
        for (SH2Fn fn : {kit.x, kit.y, kit.z}) {
            for (u32 count : {0u, 0x8000u, 0xFFFFu, 0x10002u}) {
                load();
                g_calls.clear();
                turn(fn, 37, count);
                const u32 moved = count == 0x10002 ? 2 : 0;
                for (u32 i = 0; i < 4; i++)
                    EXPECT_EQ(get(kPoints + 12 * i) == kSample[i], i >= moved) << count << " " << i;
            }
        }
    }
}

// Each step of the three-axis turn is the single-axis turn of that axis, and
// the first axis runs on from point to point.
TEST_F(PointArrays, three_axis_turn_steps_as_the_single_axis_turns) {
    struct Case {
        u32 first;
        std::vector<int> first_point, later_points; // axes in order
    };
    for (const Kit& kit : {kWhole, kFull}) {
        const SH2Fn axis[3] = {kit.x, kit.y, kit.z};
        const u32 angle[3] = {0x1C0 + 9, 200, 33}; // 0x1C9 acts as 0xC9
        for (const Case& c : {Case{0, {0, 1, 2}, {0, 1, 2}}, Case{1, {1, 2, 0}, {1, 2, 0}},
                              Case{2, {2, 0, 1}, {2, 0, 1}}, Case{3, {1, 2}, {0, 1, 2}},
                              Case{0xFFFF, {0, 1}, {2, 0, 1}}, Case{0x7FFF0002, {2, 0, 1}, {2, 0, 1}}}) {
            load();
            turn3(kit.three, angle[0], angle[1], angle[2], 0x20003, c.first);
            load(kCopy);
            for (u32 i = 0; i < 3; i++)
                for (int k : i == 0 ? c.first_point : c.later_points)
                    turn(axis[k], angle[k], 1, kCopy + 12 * i);
            for (u32 i = 0; i < 4; i++)
                EXPECT_EQ(get(kPoints + 12 * i), get(kCopy + 12 * i)) << c.first << " " << i;
            EXPECT_EQ(get(kPoints + 36), kSample[3]);
        }
    }
}

TEST_F(PointArrays, full_product_turns_keep_fractions_and_call_the_multiply) {
    stand_in(kFixedMultiply, [](SH2Context& c) {
        g_calls.push_back({kFixedMultiply, c.r[4], c.r[5], 0, 0});
        fixed_multiply(c);
    });
    // Angle 0 leaves every point as it was; four products a point.
    load();
    turn(f_0601E770, 0, 4);
    for (u32 i = 0; i < 4; i++)
        EXPECT_EQ(get(kPoints + 12 * i), kSample[i]);
    EXPECT_EQ(g_calls.size(), 16u);
    // About z: m(x, C), m(y, S), m(x, S), m(y, C).
    g_calls.clear();
    put(kPoints, {0x00018000, 0x00020000, 9});
    turn(f_0601E886, 64, 1);
    const std::vector<Call> want{{kFixedMultiply, 0x00018000, 0, 0, 0},
                                 {kFixedMultiply, 0x00020000, 0x10000, 0, 0},
                                 {kFixedMultiply, 0x00018000, 0x10000, 0, 0},
                                 {kFixedMultiply, 0x00020000, 0, 0, 0}};
    EXPECT_EQ(g_calls, want);
    EXPECT_EQ(get(kPoints), (Point{0xFFFE0000, 0x00018000, 9}));
    // The three-axis turn advances its axis by the remainder after every
    // step, an empty step included.
    g_calls.clear();
    stand_in(kSignedRemainder, logged<kSignedRemainder>);
    g_answers[kSignedRemainder] = 3;
    load();
    turn3(f_0601E612, 5, 6, 7, 2, 0);
    EXPECT_EQ(calls_to(kFixedMultiply), 4u); // only the first step turns
    EXPECT_EQ(calls_to(kSignedRemainder), 6u);
    EXPECT_EQ(get(kPoints + 12), kSample[1]);
}

TEST_F(PointArrays, circles_lie_about_the_origin) {
    struct Case {
        SH2Fn fn;
        u32 bent; // the coordinate of the cosine
    };
    for (const Case c : {Case{f_0601ECA4, 4}, Case{f_0601ED0C, 8}}) {
        for (u32 radius : {0u, 0x10300u}) {
            for (u32 i = 0; i < 18; i++)
                put(kPoints + 12 * i, {1, 2, 3});
            push(ctx, kPoints);
            mark_saved();
            ctx.r[4] = radius;
            ctx.r[5] = 0xFFFFFFF8; // -8
            ctx.r[6] = 16;
            ctx.r[7] = 0x70011; // 17 points
            run(c.fn);
            ctx.r[15] += 4;
            expect_saved();
            const u32 r = radius & 0xFFFF;
            for (u32 i = 0; i < 17; i++) {
                const u32 a = (0xF8 + 16 * i) & 0xFF;
                const u32 at = kPoints + 12 * i;
                const u32 s = lds16(p_stv::kDirectionXTable + 2 * a) * r;
                const u32 cs = 0 - lds16(p_stv::kDirectionYTable + 2 * a) * r;
                EXPECT_EQ(get32(at), s) << i;
                EXPECT_EQ(get32(at + 4), c.bent == 4 ? cs : 0u);
                EXPECT_EQ(get32(at + 8), c.bent == 8 ? cs : 0u);
            }
            EXPECT_EQ(get(kPoints), get(kPoints + 12 * 16)); // the circle closes
            EXPECT_EQ(get(kPoints + 12 * 17), (Point{1, 2, 3}));
        }
        // A count of 0 in the low half writes nothing.
        push(ctx, kPoints);
        ctx.r[7] = 0x10000;
        put(kPoints, {1, 2, 3});
        run(c.fn);
        ctx.r[15] += 4;
        EXPECT_EQ(get(kPoints), (Point{1, 2, 3}));
    }
}

TEST_F(PointArrays, arc_lies_about_the_base_in_the_x_y_plane) {
    constexpr u32 kBase = 0x06092000;
    put(kBase, {0x1000, 0x2000, 0x3000});
    struct Case {
        u32 length, step, count;
    };
    for (const Case c : {Case{0x00010005, 64, 5}, Case{7, 0x300, 3}, Case{3, 9, 1}, Case{3, 9, 0}}) {
        for (u32 i = 0; i < 6; i++)
            put(kPoints + 12 * i, {1, 2, 3});
        push(ctx, kPoints);
        push(ctx, 0xABCD0000 | c.count);
        ctx.macl = 0x55;
        mark_saved();
        ctx.r[4] = kBase;
        ctx.r[5] = c.length;
        ctx.r[6] = 0x141;
        ctx.r[7] = c.step;
        run(f_0601E34C);
        ctx.r[15] += 8;
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x55u);
        for (u32 i = 0; i < c.count; i++) {
            const u32 a = (0x41 + c.step * i) & 0xFF, len = c.length & 0xFFFF;
            EXPECT_EQ(get(kPoints + 12 * i),
                      (Point{0x1000 + lds16(p_stv::kDirectionXTable + 2 * a) * len,
                             0x2000 - lds16(p_stv::kDirectionYTable + 2 * a) * len, 0x3000}))
                << i;
        }
        EXPECT_EQ(get(kPoints + 12 * c.count), (Point{1, 2, 3}));
        if (c.step == 64) {
            EXPECT_EQ(get(kPoints), get(kPoints + 48)); // the fifth repeats the first
        }
        if (c.step == 0x300) {
            EXPECT_EQ(get(kPoints), get(kPoints + 24));
        }
    }
}

// The re-orientations with the lengths and directions stood in: the calls in
// the order per point, the offsets on the angles and the order of the stores.
class Reorient : public PointArrays {
  protected:
    void SetUp() override {
        PointArrays::SetUp();
        stand_in(kLength, [](SH2Context& c) {
            g_calls.push_back({kLength, c.r[4], c.r[5], 0, 0});
            c.r[0] = g_answers[kLength];
            rts(c);
        });
        stand_in(kDirection, [](SH2Context& c) {
            g_calls.push_back({kDirection, c.r[4], c.r[5], 0, 0});
            // 32 for the heading (x, y), 0x70 for the elevation.
            c.r[0] = c.r[4] == get32(kPoints) ? 0x60u : 0xFFFFFF70u;
            rts(c);
        });
        stand_in(kFixedMultiply, [](SH2Context& c) {
            g_calls.push_back({kFixedMultiply, c.r[4], c.r[5], 0, 0});
            fixed_multiply(c);
        });
    }
    void reorient(SH2Fn fn, u32 count, u32 order) {
        push(ctx, 0x99990000 | order);
        mark_saved();
        ctx.r[4] = 0x1F0; // -16 on the heading, low byte 0xF0
        ctx.r[5] = 0x10;
        ctx.r[6] = count;
        ctx.r[7] = kPoints;
        run(fn);
        ctx.r[15] += 4;
        expect_saved();
    }
};

TEST_F(Reorient, calls_and_store_order) {
    g_answers[kLength] = 0x00038000; // 3.5
    const Factors fh = factors(0x60 - 64 + 0xF0), fe = factors(0x70 + 0x10);
    auto m = [](u32 a, u32 b) { return u32((i64(i32(a)) * i32(b)) >> 16); };
    struct Case {
        SH2Fn fn;
        u32 p1, p2, p3;
    };
    for (const Case c : {Case{f_0601E4C0, m(0x38000, m(fe.s, fh.c)), m(0x38000, m(fe.s, fh.s)), m(0x38000, fe.c)},
                         Case{f_0601E906, m(fe.s, fh.c) * 3, m(fe.s, fh.s) * 3, fe.c * 3}}) {
        struct Order {
            u32 word;
            Point want;
        };
        for (const Order o : {Order{0, {c.p3, c.p1, c.p2}}, Order{1, {c.p2, c.p3, c.p1}}, Order{2, {c.p1, c.p2, c.p3}},
                              Order{3, {c.p1, c.p2, c.p3}}, Order{0xFFFF, {c.p1, c.p2, c.p3}}}) {
            put(kPoints, {0x50000, 0x60000, 0xFFF80000});
            g_calls.clear();
            reorient(c.fn, 0x10001, o.word);
            EXPECT_EQ(get(kPoints), o.want) << o.word;
        }
        ASSERT_GE(g_calls.size(), 6u);
        EXPECT_EQ(g_calls[0], (Call{kLength, 0x50000, 0x60000, 0, 0}));
        EXPECT_EQ(g_calls[1], (Call{kLength, 0x38000, 0x80000, 0, 0})); // |z|
        EXPECT_EQ(g_calls[2], (Call{kDirection, 0x50000, 0x60000, 0, 0}));
        EXPECT_EQ(g_calls[3], (Call{kDirection, 0x38000, 0xFFF80000, 0, 0}));
        EXPECT_EQ(g_calls.size(), c.fn == f_0601E4C0 ? 9u : 6u);
    }
}

TEST_F(Reorient, nothing_for_empty_counts_and_zero_for_short_lengths) {
    for (SH2Fn fn : {f_0601E4C0, f_0601E906}) {
        for (u32 count : {0u, 0x8000u, 0x1FFFFu}) {
            put(kPoints, {1, 2, 3});
            g_calls.clear();
            reorient(fn, count, 2);
            EXPECT_EQ(get(kPoints), (Point{1, 2, 3}));
            EXPECT_TRUE(g_calls.empty());
        }
        // A length of 0 (|z| below 1.0 in the game's length) gives the origin.
        g_answers[kLength] = 0;
        put(kPoints, {0x50000, 0x60000, 0x8000});
        reorient(fn, 1, 2);
        EXPECT_EQ(get(kPoints), (Point{0, 0, 0}));
    }
}

} // namespace
} // namespace stv_test

namespace stv_test {
namespace {

// Out of combat every branch poll is a tick: one per point, and for the
// three-axis turns one before each remainder call and one per step.
TEST_F(PointArrays, time_is_charged_per_point_step_and_call) {
    struct Case {
        SH2Fn fn;
        i32 ticks;
    };
    for (const Case c : {Case{f_0601EB84, 3}, Case{f_0601EC4C, 3}, Case{f_0601E886, 3 + 3 * 4},
                         Case{f_0601EA3C, 3 * 7}, Case{f_0601E612, 3 * 7 + 3 * 3 * 4}, Case{f_0601ECA4, 3}}) {
        load();
        push(ctx, 0);
        push(ctx, kPoints);
        ctx.r[4] = 1;
        ctx.r[5] = c.fn == f_0601ECA4 ? 0 : 3;
        ctx.r[6] = c.fn == f_0601EA3C || c.fn == f_0601E612 ? 2 : kPoints;
        ctx.r[7] = 3;
        ctx.poll_budget = kBudget;
        run(c.fn);
        ctx.r[15] += 8;
        EXPECT_EQ(ticks(), c.ticks);
    }
}

} // namespace
} // namespace stv_test
