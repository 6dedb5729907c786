// The main hit test: the hit shape's parts against the fill list, with the
// damage rule and the records of every overlap.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kRecordHit = 0x0602620C;

inline void put_direction(u32 angle, u32 x, u32 y) {
    put16(kDirectionXTable + 2 * angle, x);
    put16(kDirectionYTable + 2 * angle, y);
}

class MainHitTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        lists(1, 0);
        stand_in(kRecordHit, stand_ins::recorder<kRecordHit>);
        place(kObject, 0, 0, 0, 0x01);
    }
    u32 test(u32 mode) { return call(f_0602535C, kObject, kRecord, mode); }
    // A unit box part and a box entry overlapping it.
    void box_against_box(u32 parts = 1, u32 last = 0xFF) {
        shape(shape::kBoxes, parts, last);
        for (u32 i = 0; i < parts; i++)
            box_part(i, {fx(10), fx(10), fx(10)}, {fx(-10), fx(-10), fx(-10)});
    }
    u32 touching_box(u32 owner = kOwnerA, u32 mask = 0x01) {
        return add_box(1, mask, owner, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)});
    }
};

TEST_F(MainHitTest, classes_without_parts_return_their_class_byte) {
    for (u32 klass : {0x00u, 0x01u, 0x20u, 0xC1u}) {
        SetUp();
        shape(klass, 1);
        box_part(0, {fx(10), fx(10), fx(10)}, {fx(-10), fx(-10), fx(-10)});
        const u32 e = touching_box();
        EXPECT_EQ(test(0), klass);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get8(e), 0x01u);
        EXPECT_EQ(ticks(), 0);
    }
}

TEST_F(MainHitTest, entries_that_are_not_candidates_cause_no_call) {
    box_against_box();
    EXPECT_EQ(test(0), 0u);      // an empty list
    touching_box(kOwnerA, 0x02); // no shared bit
    touching_box(kObject);       // the object's own
    put8(touching_box() + entry::kShape, 0x81);
    add_box(0, 0x01, kOwnerA, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)}); // the previous list
    EXPECT_EQ(test(0), 0u);
    EXPECT_TRUE(g_calls.empty());
    shape(shape::kBoxes, 0);
    touching_box();
    EXPECT_EQ(test(0), 0u); // no parts
    EXPECT_TRUE(g_calls.empty());
}

// Geometry at the edges, in contact-only mode: 1 when the pair overlaps.
TEST_F(MainHitTest, overlap_edges_by_class_and_entry_shape) {
    enum Kind { BoxBox, BoxSphere, SphereBox, SphereSphere };
    struct Case {
        Kind kind;
        u32 v; // the varied coordinate
        bool hit;
    } cases[] = {
        {BoxBox, fx(10), false}, // entry lower x on the part's upper x
        {BoxBox, fx(10) - 1, true},
        {BoxSphere, fx(13.9), true}, // radius 8 widens the part by 4
        {BoxSphere, fx(14), false},
        {SphereBox, fx(1.5), false}, // centre 0 at entry lower - h (radius 3: h 1.5)
        {SphereBox, fx(1.5) - 1, true},
        {SphereSphere, fx(5), false},    // distance 5 = radii 2 + 3
        {SphereSphere, fx(4.25), false}, // part minus entry, -4.25, counts -5
        {SphereSphere, fx(4), true},
    };
    for (const Case& c : cases) {
        SetUp();
        switch (c.kind) {
        case BoxBox:
            box_against_box();
            add_box(1, 0x01, kOwnerA, {fx(20), fx(1), fx(1)}, {c.v, fx(-1), fx(-1)});
            break;
        case BoxSphere:
            box_against_box();
            add_sphere(1, 0x01, kOwnerA, {c.v, 0, 0}, fx(8));
            break;
        case SphereBox:
            shape(shape::kSpheres, 1);
            sphere_part(0, {0, 0, 0}, fx(3));
            add_box(1, 0x01, kOwnerA, {fx(3), fx(1), fx(1)}, {c.v, fx(-1), fx(-1)});
            break;
        case SphereSphere:
            shape(shape::kSpheres, 1);
            sphere_part(0, {0, 0, 0}, fx(2));
            add_sphere(1, 0x01, kOwnerA, {c.v, 0, 0}, fx(3));
            break;
        }
        EXPECT_EQ(test(1), c.hit ? 1u : 0u) << int(c.kind) << " " << std::hex << c.v;
        EXPECT_EQ(count(kRecordHit), c.hit ? 1 : 0);
        EXPECT_EQ(count(callee::kDamage), 0);
    }
}

TEST_F(MainHitTest, sphere_parts_write_their_world_centre_to_the_scratch_point) {
    place(kObject, fx(100), fx(200), fx(300), 0x01);
    shape(shape::kSpheres, 2, 0);
    sphere_part(0, {fx(1), fx(2), fx(3)}, fx(1));
    sphere_part(1, {fx(-1), fx(-2), fx(-3)}, fx(1));
    add_sphere(1, 0x01, kOwnerA, {fx(100), fx(200), fx(300)}, fx(50));
    EXPECT_EQ(test(0), 1u);
    // The later part is not vulnerable, yet it is measured and notifies.
    EXPECT_EQ(get32(kScratchPoint), fx(99));
    EXPECT_EQ(get32(kScratchPoint + 4), fx(198));
    EXPECT_EQ(get32(kScratchPoint + 8), fx(297));
    EXPECT_EQ(called(), (std::vector<u32>{callee::kPush, callee::kDamage, kRecordHit, kRecordHit}));
}

TEST_F(MainHitTest, turned_spheres_use_the_direction_high_byte) {
    struct Case {
        u32 direction;
        u32 fx_word, fy_word; // the tables' words at angle 0x12
        u32 x, y, z;          // the turned centre of offset (5, 2, 1)
    } cases[] = {
        {0x1200, 0, 0x100, fx(5), fx(2), fx(1)},  // unturned
        {0x12FF, 0, 0x100, fx(5), fx(2), fx(1)},  // the low byte is ignored
        {0x1200, 0x100, 0, fx(-2), fx(5), fx(1)}, // (X - oy, Y + ox, Z + oz)
    };
    for (const Case& c : cases) {
        SetUp();
        put_direction(0x12, c.fx_word, c.fy_word);
        put_direction(0x13, 0x5555, 0x5555); // the next angle's factors stay unused
        put16(kObject + slot::kDirection, c.direction);
        shape(shape::kTurned, 1);
        sphere_part(0, {fx(5), fx(2), fx(1)}, fx(1));
        add_sphere(1, 0x01, kOwnerA, {c.x, c.y, c.z}, fx(1));
        EXPECT_EQ(test(1), 1u) << std::hex << c.direction;
        EXPECT_EQ(get32(kScratchPoint + 0), c.x);
        EXPECT_EQ(get32(kScratchPoint + 4), c.y);
        EXPECT_EQ(get32(kScratchPoint + 8), c.z);
        // The products in order: ox * fy, oy * fx, ox * fx, oy * fy.
        ASSERT_EQ(count(callee::kFixedMultiply), 4);
        const u32 f1 = c.fx_word << 8, f2 = c.fy_word << 8;
        const u32 want[4][2] = {{fx(5), f2}, {fx(2), f1}, {fx(5), f1}, {fx(2), f2}};
        for (u32 k = 0; k < 4; k++) {
            EXPECT_EQ(g_calls[k].r4, want[k][0]);
            EXPECT_EQ(g_calls[k].r5, want[k][1]);
        }
    }
}

TEST_F(MainHitTest, turned_box_test_makes_each_coordinate_only_after_the_one_before_passes) {
    put_direction(0, 0, 0x100);
    shape(shape::kTurned, 1);
    add_box(1, 0x01, kOwnerA, {fx(2), fx(2), fx(2)}, {fx(-2), fx(-2), fx(-2)});
    struct Case {
        u32 ox, oy, oz;
        bool hit;
        int products;
        u32 scratch_y;
    } cases[] = {
        {fx(30), fx(1), 0, false, 2, 0x5555}, // x fails: y never made
        {fx(1), fx(30), 0, false, 4, fx(30)},
        {fx(1), fx(1), fx(3), false, 4, fx(1)}, // z (widened by h = 1) fails, and is not stored
        {fx(1), fx(1), fx(2.5), true, 4, fx(1)},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put_vec(kScratchPoint, 0x5555, 0x5555, 0x5555);
        sphere_part(0, {c.ox, c.oy, c.oz}, fx(2));
        EXPECT_EQ(test(1), c.hit ? 1u : 0u);
        EXPECT_EQ(count(callee::kFixedMultiply), c.products);
        EXPECT_EQ(get32(kScratchPoint), c.ox);
        EXPECT_EQ(get32(kScratchPoint + 4), c.scratch_y);
        EXPECT_EQ(get32(kScratchPoint + 8), 0x5555u);
    }
}

TEST_F(MainHitTest, turned_shapes_read_their_factors_even_without_parts) {
    put16(kObject + slot::kDirection, 0x3400);
    shape(shape::kTurned, 0);
    touching_box();
    EXPECT_EQ(test(0), 0u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(MainHitTest, damage_rule_by_mode_and_answers) {
    constexpr u32 kMinus = 0xFFFFFFFF;
    struct Case {
        u32 mode;
        std::vector<u32> answers; // the damage routine's, call by call
        u32 result;
        int damage_calls;
    } cases[] = {
        {1, {}, 1, 0},               // contact only
        {0x100, {0x100}, 1, 3},      // only the low byte counts, both ways
        {0, {0, 0, 0}, 1, 3},        // answers of 0 let every entry deal damage
        {0, {0, kMinus}, kMinus, 2}, // the second entry uses the hit points up
        {0, {1}, 1, 1},              // after a non-zero answer only records
        {0, {kMinus}, kMinus, 1},    // -1 is never replaced
        {0, {0x2FF}, kMinus, 1},     // the answer's low byte, signed
    };
    for (const Case& c : cases) {
        SetUp();
        box_against_box();
        u32 e[3];
        for (u32& x : e)
            x = touching_box();
        g_answers = c.answers;
        EXPECT_EQ(test(c.mode), c.result) << c.mode;
        EXPECT_EQ(count(callee::kDamage), c.damage_calls) << c.mode;
        EXPECT_EQ(count(callee::kPush), c.damage_calls);
        EXPECT_EQ(count(kRecordHit), 3);
        // Each damage call comes right after its push, and its record after it.
        for (size_t k = 0; k < g_calls.size(); k++) {
            const Call& x = g_calls[k];
            if (x.address == callee::kPush) {
                EXPECT_EQ(x.r4, kObject);
                ASSERT_LT(k + 2, g_calls.size());
                EXPECT_EQ(g_calls[k + 1].address, callee::kDamage);
                EXPECT_EQ(g_calls[k + 1].r4, kObject);
                EXPECT_EQ(g_calls[k + 1].r5, kRecord);
                EXPECT_EQ(g_calls[k + 1].r6, x.r5);
                EXPECT_EQ(g_calls[k + 2].r4, x.r5);
            }
            if (x.address == kRecordHit) {
                EXPECT_EQ(x.r5, kObject);
            }
        }
    }
}

TEST_F(MainHitTest, parts_beyond_the_last_vulnerable_one_only_notify) {
    box_against_box(2, 0); // part 1 is not vulnerable
    box_part(0, {fx(50), fx(50), fx(50)}, {fx(40), fx(40), fx(40)});
    const u32 e = touching_box();
    EXPECT_EQ(test(0), 0u);
    ASSERT_EQ(called(), std::vector<u32>{kRecordHit});
    EXPECT_EQ(g_calls[0].r4, e);
}

TEST_F(MainHitTest, an_entry_touching_two_parts_is_recorded_twice_unless_spent) {
    box_against_box(2);
    touching_box();
    g_answers = {0, 0};
    EXPECT_EQ(test(0), 1u);
    EXPECT_EQ(count(kRecordHit), 2);
    EXPECT_EQ(count(callee::kDamage), 2);
}

TEST_F(MainHitTest, a_spent_entry_is_skipped_by_the_later_parts) {
    // The program's own record spends the entry at the first part.
    {
        RoutineOverride real(kRecordHit, f_0602620C);
        box_against_box(2);
        const u32 e = touching_box();
        put8(e + entry::kFlags, entry::kNoScore);
        EXPECT_EQ(test(1), 1u);
        EXPECT_EQ(get8(e), 0u);
        EXPECT_TRUE(g_calls.empty());
    }
}

} // namespace
} // namespace stv_test
