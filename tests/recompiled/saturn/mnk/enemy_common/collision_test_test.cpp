/*
 * Tests two searches of the hit list that kHitFillIndex selects, for an object standing at (10,
 * 20, 30). The collision test returns 0 at the first box or sphere the object is in and settles
 * that entry, or returns -1. The ship search returns the owner of the first live 0xA5 entry nearer
 * than a limit, or 0, and settles nothing. Entries go into list 1 because SetUp() makes it the
 * fill list, and those in list 0 must stay unseen. Table-driven tests call SetUp() again for each
 * case, since a strike spends its entry.
 */
#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace hits_test {
namespace {

class CollisionTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        put32(kHitFillIndex, 1);
        put32(kHitTestedIndex, 0);
        place(kObject, fx(10), fx(20), fx(30), 0);
    }
    u32 collide() { return call(f_06027F00, kObject); }
    u32 search(u32 limit) { return call(f_06027FDA, kObject, limit); }
};

TEST_F(CollisionTest, empty_list_finds_nothing) {
    add_box(0, 0x01, kOwnerA, fx(11), fx(21), fx(31), fx(9), fx(19), fx(29)); // tested list
    add_entry(0, 0xA5, hit_entry::kBox, kOwnerA);
    EXPECT_EQ(collide(), 0xFFFFFFFFu);
    EXPECT_EQ(search(fx(24)), 0u);
    EXPECT_TRUE(log().empty());
}

// The unchanged box reaches one unit past the object on each side, and each case replaces a single
// bound. Bounds equal to the position miss, and a lower y of 25 above the upper 21 leaves no room
// for a strike.
TEST_F(CollisionTest, bounds_are_exclusive_and_inverted_boxes_never_strike) {
    struct Case {
        u32 axis;
        bool upper;
        u32 value;
        bool strikes;
    } cases[] = {
        {0, true, fx(10), false},  {0, false, fx(10), false},    {1, true, fx(20), false},
        {2, false, fx(30), false}, {2, false, fx(30) - 1, true}, {1, false, fx(25), false}, // inverted
    };
    for (const Case& c : cases) {
        SetUp();
        const u32 e = add_box(1, 0x01, kOwnerA, fx(11), fx(21), fx(31), fx(9), fx(19), fx(29));
        // The three upper bounds start at +8 and the three lower ones at +20, four bytes per axis,
        // so the lower z is at 28.
        put32(e + (c.upper ? 8 : 20) + 4 * c.axis, c.value);
        EXPECT_EQ(collide(), c.strikes ? 0u : 0xFFFFFFFFu) << c.axis << c.upper;
        EXPECT_EQ(get8(e), c.strikes ? 0u : 1u);
    }
}

// The object's position minus the centre is rounded down before its size is taken: 10 - 9.5 gives
// 0, but 10 - 10.5 gives -1 and so distance 1. The radius keeps its fraction, so 3 plus 1/65536
// reaches distance 3.
TEST_F(CollisionTest, sphere_distance_in_whole_units) {
    struct Case {
        u32 centre_x, radius;
        bool strikes;
    } cases[] = {
        {fx(9.5), fx(1), true},   // object half a unit on the +x side: distance 0
        {fx(10.5), fx(1), false}, // on the -x side: distance 1
        {fx(13), fx(3), false},   // radius equal to the distance
        {fx(13), fx(3) + 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        add_sphere(1, 0x01, kOwnerA, c.centre_x, fx(20), fx(30), c.radius);
        EXPECT_EQ(collide(), c.strikes ? 0u : 0xFFFFFFFFu) << std::hex << c.centre_x;
    }
}

// The search passes over an entry without bit 0 in its first byte and one whose second byte is
// 0x81. It then stops at the object's own box, so the matching box after it stays live.
TEST_F(CollisionTest, first_striking_entry_is_settled_once) {
    add_box(1, 0xFE, kOwnerA, fx(11), fx(21), fx(31), fx(9), fx(19), fx(29)); // no bit 0
    const u32 odd = add_box(1, 0x01, kOwnerA, fx(11), fx(21), fx(31), fx(9), fx(19), fx(29));
    put_bytes(odd + 1, {0x81});
    const u32 a = add_box(1, 0xA5, kObject, fx(11), fx(21), fx(31), fx(9), fx(19), fx(29)); // own: tested
    const u32 b = add_box(1, 0x01, kOwnerB, fx(11), fx(21), fx(31), fx(9), fx(19), fx(29));
    EXPECT_EQ(collide(), 0u);
    EXPECT_EQ(get8(a), 0u);
    EXPECT_EQ(get8(b), 1u);
    EXPECT_EQ(log().size(), 1u); // one settlement, one score award
}

TEST_F(CollisionTest, ship_search_takes_the_first_ship_within_the_limit_where_it_stands) {
    put_vec(kOwnerA + helper_slot::kX, fx(10), fx(20), fx(54)); // 24 away: not within 24
    put_vec(kOwnerB + helper_slot::kX, fx(10), fx(20), fx(53));
    // An entry whose first byte is 0 is spent, and 0xA4 is not the ship mark. Both belong to the
    // ship in range, so accepting either would make the first search succeed.
    const u32 spent = add_entry(1, 0xA5, hit_entry::kBox, kOwnerB);
    put_bytes(spent, {0});
    add_entry(1, 0xA4, hit_entry::kBox, kOwnerB);
    add_entry(1, 0xA5, hit_entry::kBox, kOwnerA);
    EXPECT_EQ(search(fx(24)), 0u);
    // The ship search ignores the shape byte: 0 is accepted as well as a box.
    add_entry(1, 0xA5, 0x00, kOwnerB);
    const u32 nearer = 0x0607DEF8 + 42 * 0xC0;
    put_vec(nearer + helper_slot::kX, fx(10), fx(20), fx(30));
    add_entry(1, 0xA5, hit_entry::kBox, nearer);
    EXPECT_EQ(search(fx(24)), kOwnerB);                         // the lower index, not the nearest
    // Only the owner's slot changes, not its entry. The entry of kOwnerA comes earlier in the
    // list, so that ship is now found first.
    put_vec(kOwnerA + helper_slot::kX, fx(10), fx(20), fx(31)); // moved since registering
    EXPECT_EQ(search(fx(24)), kOwnerA);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace hits_test
