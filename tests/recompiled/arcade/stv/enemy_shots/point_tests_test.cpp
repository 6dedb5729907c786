// The collision test of a position against the fill list and the search for a
// nearby owner of a marked entry.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kRecordHit = 0x0602620C;

class PointTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        lists(1, 0);
        stand_in(kRecordHit, stand_ins::recorder<kRecordHit>);
        place(kObject, 0, 0, 0, 0);
    }
    u32 collide() { return call(f_06024BDA, kObject); }
};

TEST_F(PointTest, collision_with_an_empty_list_reads_nothing) {
    add_box(0, 0x01, kOwnerA, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)}); // the previous list
    EXPECT_EQ(collide(), 0xFFFFFFFFu);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ticks(), 0);
}

TEST_F(PointTest, collision_box_and_sphere_bounds_are_strict) {
    struct Case {
        bool sphere;
        u32 x;      // the object's x
        u32 radius; // sphere entries at 0, 0, 0
        bool hit;
    } cases[] = {
        {false, fx(2) - 1, 0, true},
        {false, fx(2), 0, false},  // on the upper face
        {false, fx(-1), 0, false}, // on the lower face
        {false, fx(-1) + 1, 0, true},
        {true, fx(1.5), fx(1), false}, // whole units: 1.0 away, not below the radius
        {true, fx(1.5), fx(1) + 1, true},
        {true, fx(-0.5), fx(1), false}, // -0.5 counts -1
        {true, fx(0.5), fx(1), true},   // 0.5 counts 0
    };
    for (const Case& c : cases) {
        SetUp();
        place(kObject, c.x, 0, 0, 0);
        if (c.sphere)
            add_sphere(1, 0x01, kOwnerA, {0, 0, 0}, c.radius);
        else
            add_box(1, 0x01, kOwnerA, {fx(2), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)});
        EXPECT_EQ(collide(), c.hit ? 0u : 0xFFFFFFFFu) << c.sphere << " " << std::hex << c.x;
        EXPECT_EQ(count(kRecordHit), c.hit ? 1 : 0);
    }
}

TEST_F(PointTest, collision_passes_over_masks_without_bit_0_and_other_shapes_but_not_own_entries) {
    add_box(1, 0xFE, kOwnerA, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)}); // no bit 0
    add_box(1, 0x00, kOwnerA, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)}); // spent
    const u32 odd = add_box(1, 0x01, kOwnerA, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)});
    put8(odd + entry::kShape, 0x40);
    add_box(1, 0x01, kOwnerA, {fx(1), fx(-1), fx(1)}, {fx(-1), fx(1), fx(-1)}); // empty on y
    const u32 own = add_sphere(1, 0x01, kObject, {0, 0, 0}, fx(1));
    const u32 later = add_sphere(1, 0x01, kOwnerB, {0, 0, 0}, fx(1));
    EXPECT_EQ(collide(), 0u);
    ASSERT_EQ(g_calls.size(), 1u); // the first containing entry only
    EXPECT_EQ(g_calls[0].r4, own);
    EXPECT_EQ(g_calls[0].r5, kObject);
    EXPECT_EQ(get8(later), 0x01u);
}

class NearbyTest : public PointTest {
  protected:
    u32 search(u32 range) { return call(f_06024CD8, kObject, range); }
};

TEST_F(NearbyTest, only_exactly_marked_entries_within_the_range_count) {
    EXPECT_EQ(search(fx(24)), 0u);
    for (u32 mask : {0xA7u, 0xA4u, 0x00u, 0xFFu})
        add_entry(1, mask, entry::kSphere, kOwnerA);
    put_vec(kOwnerA + slot::kX, fx(3), 0, 0);
    EXPECT_EQ(search(fx(24)), 0u);
    add_entry(1, entry::kMarkedMask, entry::kBox, kOwnerB);
    put_vec(kOwnerB + slot::kX, fx(24), 0, 0);
    EXPECT_EQ(search(fx(24)), 0u); // a distance equal to the range is outside
    EXPECT_EQ(search(fx(24) + 1), kOwnerB);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(NearbyTest, the_first_marked_entry_in_range_wins_and_owners_are_measured_where_they_stand) {
    const u32 far_entry = add_entry(1, entry::kMarkedMask, entry::kSphere, kOwnerA);
    put_vec(far_entry + entry::kUpper, 0, 0, 0); // the entry's own centre is not used
    put_vec(kOwnerA + slot::kX, fx(10), 0, 0);
    add_entry(1, entry::kMarkedMask, entry::kSphere, kOwnerB);
    put_vec(kOwnerB + slot::kX, fx(1), 0, 0);
    EXPECT_EQ(search(fx(24)), kOwnerA);
    EXPECT_EQ(search(fx(5)), kOwnerB);
    EXPECT_EQ(search(fx(1)), 0u);
    // The object's own marked entry: distance 0, found for any positive range.
    add_entry(1, entry::kMarkedMask, entry::kSphere, kObject);
    EXPECT_EQ(search(1), kObject);
}

} // namespace
} // namespace stv_test
