// The row tests: the swept test that counts its hits and the damaging row test.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kShortRecord = 0x06026324;
constexpr u32 kStart = 0x06033000, kStep = 0x06033010;
constexpr u32 kMinus = 0xFFFFFFFF;

class RowTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        lists(1, 0);
        stand_in(kShortRecord, stand_ins::recorder<kShortRecord>);
        place(kObject, 0, 0, 0, 0x01);
        // At a depth of 256 units a point's screen words are its x and y in
        // whole units; the screen is 352 x 224.
        put_vec(kCameraX, 0, 0, fx(256));
        put32(rq::kScreenWidth, 352);
        put32(rq::kScreenHeight, 224);
        row(fx(0), fx(0), fx(0), 0, 0, 0);
    }
    void row(u32 x, u32 y, u32 z, u32 dx, u32 dy, u32 dz) {
        put_vec(kStart, x, y, z);
        put_vec(kStep, dx, dy, dz);
    }
    u32 sweep(u32 r7, u32 size = fx(16)) { return call(f_06024EA4, kObject, kStart, kStep, r7, {size}); }
    u32 rows(u32 r7, u32 flag, u32 size = fx(16)) {
        return call(f_06025110, kObject, kStart, kStep, r7, {size, kRecord, flag});
    }
    static int projections() { return count(rq::kAbsolute); } // the width test's, and the height test's
    u32 wide_box(u32 owner = kOwnerA) {
        return add_box(1, 0x01, owner, {fx(150), fx(50), fx(50)}, {fx(-150), fx(-50), fx(-50)});
    }
};

TEST_F(RowTest, no_points_read_nothing) {
    wide_box();
    for (u32 r7 : {0u, 0x8000u, 0xFFFF0000u}) {
        g_calls.clear();
        EXPECT_EQ(sweep(r7), 0u);
        EXPECT_TRUE(g_calls.empty());
    }
    g_calls.clear();
    EXPECT_EQ(rows(0x70000, 0), 0u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(RowTest, the_start_and_the_step_are_walked_and_the_callers_longs_kept) {
    row(fx(-100), fx(10), 0, fx(100), 0, fx(10)); // x -100, 0, 100 and z 0, 10, 20
    wide_box();
    put32(entry_at(1, 0) + entry::kUpper + 8, fx(5)); // widened to 13: the third point outside
    EXPECT_EQ(sweep(0xFFFF0003), 2u);                 // bits 16-31 ignored
    EXPECT_EQ(count(kShortRecord), 2);
    EXPECT_EQ(get32(kStart), fx(-100));
    EXPECT_EQ(projections(), 6);
}

TEST_F(RowTest, sweep_ends_at_the_first_point_off_the_screen_unless_skipping) {
    struct Case {
        u32 start_x, r7;
        u32 hits;
        int projections;
    } cases[] = {
        {fx(-400), 8, 0, 1},              // off at the start: one projection
        {fx(-400), 0x8008, 3, 3 + 6 + 1}, // passes -400 to -200, tests -100 to 100, ends at 200
        {fx(-1200), 0x8005, 0, 5},        // all five off screen
        {fx(-100), 2, 2, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        row(c.start_x, 0, 0, fx(100), 0, 0);
        add_entry(1, 0x01, entry::kSphere, kOwnerA); // a sphere far away: no hit
        put_vec(entry_at(1, 0) + entry::kUpper, fx(0), fx(1000), 0);
        put32(entry_at(1, 0) + entry::kRadius, fx(1));
        wide_box();
        EXPECT_EQ(sweep(c.r7), c.hits) << std::hex << c.start_x << " " << c.r7;
        EXPECT_EQ(projections(), c.projections) << std::hex << c.start_x << " " << c.r7;
    }
}

TEST_F(RowTest, screen_edges_are_off_screen) {
    struct Case {
        u32 x, y;
        bool on;
    } cases[] = {
        {fx(175), fx(111), true}, {fx(176), 0, false},  {fx(-176), 0, false},
        {0, fx(112), false},      {0, fx(-112), false}, {fx(-175), fx(-111), true},
    };
    for (const Case& c : cases) {
        SetUp();
        row(c.x, c.y, 0, 0, 0, 0);
        add_box(1, 0x01, kOwnerA, {fx(300), fx(300), fx(1)}, {fx(-300), fx(-300), fx(-1)});
        EXPECT_EQ(sweep(1), c.on ? 1u : 0u) << std::hex << c.x << " " << c.y;
        EXPECT_EQ(rows(1, 1), c.on ? 1u : 0u);
    }
}

TEST_F(RowTest, probe_size_widens_boxes_by_half_and_spheres_by_all) {
    struct Case {
        bool sphere;
        u32 x, size;
        bool hit;
    } cases[] = {
        {false, fx(18), fx(16), false}, // upper x 10 + h 8
        {false, fx(18) - 1, fx(16), true},
        {false, fx(-18), fx(16), false},
        {false, fx(-18) + 1, fx(16), true},
        {false, fx(10) - 1, 0xFFFFFFFF, true}, // -1 halves to 0 toward zero
        {false, fx(9), u32(-fx(2)), false},    // a negative size shrinks the box
        {true, fx(20), fx(16), false},         // distance 20 = radius 4 + 16
        {true, fx(19), fx(16), true},
        {true, fx(19.5), fx(16), true}, // whole units: 19
    };
    for (const Case& c : cases) {
        SetUp();
        row(c.x, 0, 0, 0, 0, 0);
        if (c.sphere)
            add_sphere(1, 0x01, kOwnerA, {0, 0, 0}, fx(4));
        else
            add_box(1, 0x01, kOwnerA, {fx(10), fx(10), fx(10)}, {fx(-10), fx(-10), fx(-10)});
        EXPECT_EQ(sweep(1, c.size), c.hit ? 1u : 0u) << c.sphere << " " << std::hex << c.x << " " << c.size;
        EXPECT_EQ(rows(1, 1, c.size), c.hit ? 1u : 0u);
    }
}

TEST_F(RowTest, non_candidates_are_never_hit) {
    wide_box(kObject);
    add_box(1, 0x02, kOwnerA, {fx(150), fx(50), fx(50)}, {fx(-150), fx(-50), fx(-50)});
    put8(wide_box() + entry::kShape, 0x81);
    add_box(0, 0x01, kOwnerA, {fx(150), fx(50), fx(50)}, {fx(-150), fx(-50), fx(-50)});
    EXPECT_EQ(sweep(3), 0u);
    EXPECT_EQ(rows(3, 0), 0u);
    EXPECT_EQ(count(kShortRecord), 0);
}

TEST_F(RowTest, spent_entries_are_passed_over_and_live_ones_hit_at_every_point) {
    RoutineOverride real(kShortRecord, f_06026324);
    row(fx(-100), 0, 0, fx(100), 0, 0);
    const u32 spent = wide_box(kOwnerA);
    put8(spent + entry::kFlags, entry::kNoScore);
    const u32 live = wide_box(kOwnerB);
    put8(live + entry::kFlags, entry::kNoScore);
    put8(kOwnerB + slot::kFlags, slot::kStaysLive);
    EXPECT_EQ(sweep(3), 4u); // the first entry once, the second at all three points
    EXPECT_EQ(get8(spent), 0u);
    EXPECT_EQ(get8(live), 0x01u);
    EXPECT_EQ(get16(kOwnerB + slot::kHitCount), 0u);
}

TEST_F(RowTest, row_damage_until_an_application_answers_non_zero) {
    struct Case {
        u32 flag;
        std::vector<u32> answers;
        u32 result;
        int damage_calls;
    } cases[] = {
        {0, {0, 0, 0, 0}, 1, 4}, // answers of 0 keep the damage going
        {0, {0, 1}, 1, 2},
        {0, {kMinus}, kMinus, 1},      // -1 stays to the end
        {0, {0x1FF}, kMinus, 1},       // the low byte, signed
        {0x100, {0, 0x80}, kMinus, 2}, // only the flag's low byte counts
        {1, {}, 1, 0},                 // report only
        {0xFFFFFF80, {}, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        row(fx(-50), 0, 0, fx(100), 0, 0);
        wide_box();
        wide_box(kOwnerB);
        put8(kOwnerA + slot::kFlags, 0);
        g_answers = c.answers;
        EXPECT_EQ(rows(2, c.flag), c.result) << c.flag;
        EXPECT_EQ(count(callee::kDamage), c.damage_calls) << c.flag;
        EXPECT_EQ(count(kShortRecord), 4);
        for (size_t k = 0; k + 1 < g_calls.size(); k++)
            if (g_calls[k].address == callee::kDamage) {
                EXPECT_EQ(g_calls[k].r4, kObject);
                EXPECT_EQ(g_calls[k].r5, kRecord);
                EXPECT_EQ(g_calls[k + 1].address, kShortRecord); // its record right after
                EXPECT_EQ(g_calls[k + 1].r4, g_calls[k].r6);
                EXPECT_EQ(g_calls[k + 1].r5, kObject);
            }
    }
}

TEST_F(RowTest, row_test_passes_over_points_off_the_screen_and_goes_on) {
    row(fx(-300), 0, 0, fx(200), 0, 0); // -300 off, -100 on, 100 on, 300 off, 500 off
    add_box(1, 0x01, kOwnerA, {fx(200), fx(50), fx(50)}, {fx(-400), fx(-50), fx(-50)});
    put8(kOwnerA + slot::kFlags, slot::kStaysLive);
    EXPECT_EQ(rows(5, 1), 1u);
    EXPECT_EQ(count(kShortRecord), 2);
    EXPECT_EQ(projections(), 2 * 2 + 3);
}

TEST_F(RowTest, points_are_judged_by_their_screen_words_whatever_the_depth) {
    struct Case {
        u32 x, z;
        bool on;
    } cases[] = {
        {fx(100), fx(512), true},  // behind the camera: mirrored to -100
        {fx(200), fx(512), false}, // mirrored to -200
        {fx(256), fx(255), true},  // 256 * 256 at depth 1 wraps to the word 0
        {fx(200), fx(255), false},
    };
    for (const Case& c : cases) {
        SetUp();
        row(c.x, 0, c.z, 0, 0, 0);
        add_box(1, 0x01, kOwnerA, {fx(300), fx(10), fx(600)}, {fx(-300), fx(-10), fx(-600)});
        EXPECT_EQ(sweep(1), c.on ? 1u : 0u) << std::hex << c.x << " " << c.z;
    }
}

} // namespace
} // namespace stv_test
