/*
 * Checks f_06029274, which looks through the tested hit list for an entry that the object's point,
 * widened by a size, falls inside, and returns that entry's owner or 0. SetUp makes list 1 the
 * tested list and puts the object at (10, 20, 30). Each test then adds entries around that point
 * and calls the search with a size. Only strict overlap counts, and the search leaves the entries
 * as they were.
 */
#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace hits_test {
namespace {

class ProximityTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        put32(kHitFillIndex, 0);
        put32(kHitTestedIndex, 1); // the search reads the tested list only
        place(kObject, fx(10), fx(20), fx(30), 0);
    }
};

TEST_F(ProximityTest, empty_list_or_own_entries_find_nothing) {
    add_sphere(0, 0x10, kOwnerA, fx(10), fx(20), fx(30), fx(5)); // fill list: not read
    EXPECT_EQ(call(f_06029274, kObject, 0x100), 0u);
    // This entry is in the tested list and covers the object, so only its owner being the object
    // itself keeps it from matching.
    add_sphere(1, 0x10, kObject, fx(10), fx(20), fx(30), fx(5));
    EXPECT_EQ(call(f_06029274, kObject, 0x100), 0u);
}

TEST_F(ProximityTest, box_is_widened_by_half_the_size_and_faces_do_not_match) {
    struct Case {
        u32 x, size;
        bool match;
    } cases[] = {
        {fx(9) - 2, 4, false},                               // exactly lower - h
        {fx(9) - 1, 4, true},        {fx(11) + 2, 4, false}, // exactly upper + h
        {fx(11) + 1, 4, true},       {fx(9), 1, false},      // s = 1: h = 0
        {fx(9) - 1, 0x10000, false},                         // bits above 16 ignored: s = 0
    };
    for (const Case& c : cases) {
        // The search returns its first match, so each case starts afresh and holds just one entry.
        SetUp();
        place(kObject, c.x, fx(20), fx(30), 0);
        add_box(1, 0x10, kOwnerA, fx(11), fx(21), fx(31), fx(9), fx(19), fx(29));
        EXPECT_EQ(call(f_06029274, kObject, c.size), c.match ? kOwnerA : 0u) << std::hex << c.x;
    }
}

// The size is added to the radius without halving: a radius one raw unit under 3 plus size 1 is
// exactly the distance 3, which is no match.
TEST_F(ProximityTest, sphere_grows_by_the_full_size_and_equal_distance_does_not_match) {
    struct Case {
        u32 radius, size;
        bool match;
    } cases[] = {{fx(3), 0, false}, {fx(3), 1, true}, {fx(3) - 1, 1, false}, {fx(3) + 1, 0, true}};
    for (const Case& c : cases) {
        SetUp();
        add_sphere(1, 0x10, kOwnerA, fx(13), fx(20), fx(30), c.radius); // distance 3
        EXPECT_EQ(call(f_06029274, kObject, c.size), c.match ? kOwnerA : 0u) << c.radius;
    }
}

TEST_F(ProximityTest, first_live_bit_4_entry_wins_and_nothing_changes) {
    add_sphere(1, 0x00, kOwnerA, fx(10), fx(20), fx(30), fx(5)); // spent
    // 0xEF sets every flag bit except 0x10, so the other bits cannot stand in for it.
    add_sphere(1, 0xEF, kOwnerA, fx(10), fx(20), fx(30), fx(5)); // no bit 4
    add_sphere(1, 0x10, kOwnerA, fx(10), fx(20), fx(30), fx(5));
    put_bytes(hit_entry_at(1, 2) + 1, {0xC1}); // other shape
    add_sphere(1, 0x10, kOwnerB, fx(10), fx(20), fx(30), fx(5));
    add_sphere(1, 0x10, kOwnerA, fx(10), fx(20), fx(30), fx(5));
    EXPECT_EQ(call(f_06029274, kObject, 0), kOwnerB);
    EXPECT_EQ(get8(hit_entry_at(1, 3)), 0x10u);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(ctx.r[14], made_up_register(14)); // r14 restored
}

} // namespace
} // namespace hits_test
