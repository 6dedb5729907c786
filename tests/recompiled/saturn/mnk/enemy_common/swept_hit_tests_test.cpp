#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace hits_test {
namespace {

constexpr u32 kStart = 0x06034000, kStep = 0x06034010;

// The camera at the origin, points at depth 256: a point's x and y in whole
// units are its screen x and y.
class SweptTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        put32(kHitFillIndex, 1);
        put32(kHitTestedIndex, 0);
        put32(kScreenWidth, 320);
        put32(kScreenHeight, 224);
        place(kObject, 0, 0, 0, 0x01);
    }
    void path(i32 x, i32 step_x, i32 y = 0, i32 step_y = 0) {
        put_vec(kStart, fx(x), fx(y), fx(-256));
        put_vec(kStep, fx(step_x), fx(step_y), 0);
    }
    u32 count_hits(u32 r7, u32 size) { return call_with(f_0602819E, kObject, kStart, kStep, r7, {size}); }
    u32 damage_hits(u32 r7, u32 size, u32 no_damage) {
        return call_with(f_06028404, kObject, kStart, kStep, r7, {size, kProfile, no_damage});
    }
    // A box over the whole path whose owner passes through: one hit per tested point.
    void everywhere() {
        put_bytes(kOwnerA + hit_slot::kHitFlags, {0x40});
        add_box(1, 0x01, kOwnerA, fx(1000), fx(1000), fx(0), fx(-1000), fx(-1000), fx(-512));
    }
    int count(u32 a) const {
        return int(std::count_if(log().begin(), log().end(), [&](const Call& c) { return c.address == a; }));
    }
};

TEST_F(SweptTest, no_points_test_nothing) {
    everywhere();
    path(0, 0);
    EXPECT_EQ(count_hits(0x8000, fx(8)), 0u);
    EXPECT_EQ(damage_hits(0x10000, fx(8), 0), 0u);
    EXPECT_TRUE(log().empty());
}

TEST_F(SweptTest, off_screen_points_by_routine_and_begin_flag) {
    everywhere();
    path(200, -100); // 200 off, 100, 0, -100 on, -200 off, -300 off
    struct Case {
        u32 r7;
        u32 hits;
    } cases[] = {{6, 0}, {0x8006, 3}, {0x8002, 1}, {0x8001, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(count_hits(c.r7, 0), c.hits) << std::hex << c.r7;
    path(-300, 100); // -300, -200 off, -100, 0, 100 on, 200 off, 300 off, 400 off
    EXPECT_EQ(count_hits(0x8008, 0), 3u);
    // The damage sweep visits every point and passes over the off-screen ones.
    log().clear();
    path(200, -100, 0, 0);
    put_vec(kStart, fx(200), 0, fx(-256));
    EXPECT_EQ(damage_hits(0x10006, 0, 1), 1u); // the low halfword is the count
    EXPECT_EQ(count(hit_callee::kScoreAward), 3);
}

TEST_F(SweptTest, half_the_screen_is_off_screen) {
    everywhere();
    struct Case {
        i32 x, y;
        u32 hits;
    } cases[] = {{160, 0, 0}, {159, 0, 1}, {-160, 0, 0}, {0, 112, 0}, {0, -111, 1}};
    for (const Case& c : cases) {
        path(c.x, 0, c.y, 0);
        EXPECT_EQ(count_hits(1, 0), c.hits) << c.x << "," << c.y;
    }
}

TEST_F(SweptTest, widened_box_faces_and_sphere_distance_do_not_hit) {
    struct Case {
        bool sphere;
        u32 bound, size;
        u32 hits;
    } cases[] = {
        {false, fx(14), fx(8), 0},                                    // lower x 14 - half size 4 = point 10
        {false, fx(14) - 1, fx(8), 1}, {false, fx(14), fx(8) + 2, 1}, // half size 4 + 1 raw unit
        {true, fx(5), fx(3), 0},                                      // distance 8 = radius 5 + size 3
        {true, fx(5) + 1, fx(3), 1},
    };
    for (const Case& c : cases) {
        SetUp();
        path(10, 0);
        if (c.sphere)
            add_sphere(1, 0x01, kOwnerA, fx(18), 0, fx(-256), c.bound);
        else
            add_box(1, 0x01, kOwnerA, fx(30), fx(10), fx(0), c.bound, fx(-10), fx(-300));
        EXPECT_EQ(count_hits(1, c.size), c.hits) << std::hex << c.bound;
    }
}

TEST_F(SweptTest, spent_entries_are_hit_once_own_and_unmasked_entries_never) {
    path(0, 1);
    add_box(1, 0x01, kOwnerA, fx(1000), fx(1000), 0, fx(-1000), fx(-1000), fx(-512));
    add_box(1, 0x01, kObject, fx(1000), fx(1000), 0, fx(-1000), fx(-1000), fx(-512));
    add_box(1, 0x02, kOwnerB, fx(1000), fx(1000), 0, fx(-1000), fx(-1000), fx(-512));
    add_box(0, 0x01, kOwnerB, fx(1000), fx(1000), 0, fx(-1000), fx(-1000), fx(-512)); // tested list
    EXPECT_EQ(count_hits(5, 0), 1u);
    EXPECT_EQ(get8(hit_entry_at(1, 0)), 0u);
}

// In the fully timed tier the damage call's poll point ends a stretch of the
// sweep's own, so a hit that deals damage charges more than one that only
// settles.
TEST_F(SweptTest, damage_call_charges_its_poll_point_in_the_fully_timed_tier) {
    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    everywhere();
    path(0, 0);
    u64 charged[2];
    for (u32 no_damage : {0u, 1u}) {
        log().clear();
        const u64 before = timing_estimate::charged_units;
        damage_hits(1, 0, no_damage);
        charged[no_damage] = timing_estimate::charged_units - before;
        EXPECT_EQ(count(hit_callee::kDamage), no_damage ? 0 : 1);
    }
    EXPECT_GT(charged[0], charged[1]);
}

TEST_F(SweptTest, damage_sweep_results) {
    struct Case {
        u32 no_damage;
        std::vector<u32> damage;
        u32 result;
        int damage_calls;
    } cases[] = {
        {0x101, {}, 1, 0},                // only the low byte counts
        {0x100, {0, 0, 0}, 1, 3},         // 0: damage again at the next hit
        {0, {0xFFFFFFFF}, 0xFFFFFFFF, 1}, // destroyed, later hits only settle
        {0, {1}, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        damage_results() = c.damage;
        everywhere();
        path(0, 1);
        EXPECT_EQ(damage_hits(3, 0, c.no_damage), c.result);
        EXPECT_EQ(count(hit_callee::kDamage), c.damage_calls);
        EXPECT_EQ(count(hit_callee::kScoreAward), 3);
        if (c.damage_calls > 0) {
            EXPECT_EQ(log()[0].r4, kObject);
            EXPECT_EQ(log()[0].r5, kProfile);
            EXPECT_EQ(log()[0].r6, hit_entry_at(1, 0));
        }
    }
}

TEST_F(SweptTest, start_point_and_registers_are_kept) {
    everywhere();
    path(0, 3);
    for (int i = 8; i <= 14; i++)
        ctx.r[i] = 0x2000 + i;
    count_hits(4, 0);
    EXPECT_EQ(get32(kStart), 0u);
    for (int i = 8; i <= 14; i++)
        EXPECT_EQ(ctx.r[i], u32(0x2000 + i));
}

} // namespace
} // namespace hits_test
