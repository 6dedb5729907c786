/*
 * Checks f_060283A2, which tests an object's shape against the tested hit list and returns a
 * result that depends on the shape's class. SetUp makes list 0 the tested one and puts the object
 * at (100, 200, 300). Each test describes a shape and its parts, adds entries, and scripts what
 * the damage routine returns where that matters. The call log then shows how many overlaps led to
 * damage, and the entry flags show which entries were spent.
 */
#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace hits_test {
namespace {

class SecondHitTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        put32(kHitFillIndex, 1);
        put32(kHitTestedIndex, 0); // the tested list
        place(kObject, fx(100), fx(200), fx(300), 0xFF);
    }
    // A nonzero no_damage starts the walk as if damage had already been dealt, so overlaps are
    // still reported but the damage routine is not called.
    u32 test(u32 no_damage = 0) { return call(f_060283A2, kObject, kProfile, no_damage); }
    int damage_calls() const {
        return int(std::count_if(log().begin(), log().end(),
                                 [](const Call& c) { return c.address == hit_callee::kDamage; }));
    }
};

// The overlapping sphere would be hit if a walk took place, so the empty log shows that these
// classes return before looking at any entry.
TEST_F(SecondHitTest, kinds_without_a_shape_return_their_class_byte) {
    for (u32 klass : {0x00u, 0x20u}) {
        SetUp();
        shape(klass, 1);
        sphere_part(0, 0, 0, 0, fx(10));
        add_sphere(0, 0x20, kOwnerA, fx(100), fx(200), fx(300), fx(10));
        EXPECT_EQ(test(), klass);
        EXPECT_TRUE(log().empty());
    }
}

TEST_F(SecondHitTest, box_shapes_go_to_the_box_overlap_test) {
    damage_results() = {0xFFFFFFFF};
    shape(hit_shape::kBoxes, 1);
    box_part(0, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1));
    add_sphere(0, 0x20, kOwnerA, fx(100), fx(200), fx(300), fx(1));
    add_sphere(1, 0x20, kOwnerA, fx(100), fx(200), fx(300), fx(1)); // fill list: not read
    EXPECT_EQ(test(), 0xFFFFFFFFu);
    EXPECT_EQ(damage_calls(), 1);
    EXPECT_EQ(log()[0].r5, kProfile);
}

// The part sits at 100 + 1 = 101 with radius 2. Two entries overlap it and are spent; the third is
// at distance 3, exactly 2 + 1, and keeps its flag. The fourth overlaps but carries 0x10 instead
// of 0x20, so it causes no damage call and the third scripted result stays unused.
TEST_F(SecondHitTest, sphere_walk_hands_each_overlap_on_in_entry_order) {
    damage_results() = {0, 1, 0xFFFFFFFF};
    shape(hit_shape::kSpheres, 1);
    sphere_part(0, fx(1), 0, 0, fx(2));
    const u32 a = add_sphere(0, 0x20, kOwnerA, fx(101), fx(200), fx(300), fx(1));
    const u32 b = add_sphere(0, 0x20, kOwnerB, fx(101), fx(200), fx(300), fx(1));
    add_sphere(0, 0x20, kOwnerA, fx(104), fx(200), fx(300), fx(1)); // distance 3 = radii: no
    add_sphere(0, 0x10, kOwnerA, fx(101), fx(200), fx(300), fx(1));
    // Damage 0, then 1 (the byte is set: the pushing entry deals none), result 1.
    EXPECT_EQ(test(), 1u);
    EXPECT_EQ(damage_calls(), 2);
    EXPECT_EQ(get8(a), 0u);
    EXPECT_EQ(get8(b), 0u);
    EXPECT_EQ(get8(hit_entry_at(0, 2)), 0x20u);
    EXPECT_EQ(get32(kHitTestPoint), fx(101));
}

// Half the radius of 3 is 1.5, so the part at x = 100 reaches 101.5. A lower face exactly there is
// no hit; one raw unit closer is.
TEST_F(SecondHitTest, sphere_parts_against_box_entries_widen_by_half_the_part_radius) {
    struct Case {
        u32 lower_x;
        bool hit;
    } cases[] = {{fx(101.5), false}, {fx(101.5) - 1, true}};
    for (const Case& c : cases) {
        SetUp();
        shape(hit_shape::kSpheres, 1);
        sphere_part(0, 0, 0, 0, fx(3));
        add_box(0, 0x20, kOwnerA, fx(110), fx(210), fx(310), c.lower_x, fx(190), fx(290));
        EXPECT_EQ(test(1), c.hit ? 1u : 0u);
        EXPECT_EQ(damage_calls(), 0); // r6 = 1: the damage-done byte is already set
    }
}

TEST_F(SecondHitTest, report_limit_and_disabled_entries_across_parts) {
    shape(hit_shape::kSpheres, 3, 1);
    for (u32 i = 0; i < 3; i++)
        sphere_part(i, 0, 0, 0, fx(1));
    const u32 e = add_sphere(0, 0x20, kOwnerA, fx(100), fx(200), fx(300), fx(1));
    // Flag 0x40 on the owner keeps the entry from being spent, so each part within the limit can
    // hit it again.
    put_bytes(kOwnerA + hit_slot::kHitFlags, {0x40}); // stays live
    EXPECT_EQ(test(), 1u);
    EXPECT_EQ(damage_calls(), 2); // parts 0 and 1; part 2 above the limit
    EXPECT_EQ(get8(e), 0x20u);

    SetUp();
    shape(hit_shape::kSpheres, 3);
    for (u32 i = 0; i < 3; i++)
        sphere_part(i, 0, 0, 0, fx(1));
    add_sphere(0, 0x20, kOwnerA, fx(100), fx(200), fx(300), fx(1));
    EXPECT_EQ(test(), 1u);
    EXPECT_EQ(damage_calls(), 1); // spent by part 0
}

// The heading's high byte, 0x20, picks the direction. Turning (3, 4) gives (-4, 3), so the part
// lands at (96, 203); z is only offset, 300 + 5. The four multiplications are two products each
// for x and y.
TEST_F(SecondHitTest, turning_walk_rotates_x_and_y_by_the_heading) {
    put16(kObject + helper_slot::kHeading, 0x2000);
    put_direction(0x20, 0x100, 0); // X = 1.0, Y = 0: (3, 4) goes to (-4, 3)
    shape(hit_shape::kTurning, 1);
    sphere_part(0, fx(3), fx(4), fx(5), fx(0.5));
    add_sphere(0, 0x20, kOwnerA, fx(96), fx(203), fx(305), fx(0.75));
    EXPECT_EQ(test(1), 1u);
    EXPECT_EQ(get32(kHitTestPoint + 0), fx(96));
    EXPECT_EQ(get32(kHitTestPoint + 4), fx(203));
    EXPECT_EQ(get32(kHitTestPoint + 8), fx(305));
    EXPECT_EQ(calls()[helper_callee::kFixedMultiply], 4);
}

} // namespace
} // namespace hits_test
