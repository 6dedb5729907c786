/*
 * Tests how an object loses hit points to the entries touching it in the hit list being filled,
 * here list 0. One routine notifies each touching entry and adds up the damage, testing shapes
 * widened by a size; the other derives that size from the object's kind word, calls for the sum
 * and takes it off the hit points. Its result is 0 for no loss, 1 for a loss, -2 when the object
 * is destroyed and -1 when a ship entry stays live. SetUp() runs again before each case, because
 * notifications and damage change the memory.
 */
#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace hits_test {
namespace {

class ContactDamageTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        put32(kHitFillIndex, 0);
        put32(kHitTestedIndex, 1);
        place(kObject, fx(50), fx(60), fx(70), 0x06, 4); // size 4.0
        put16(kObject + hit_slot::kHitPoints, 9);
    }
    u32 step() { return call(f_060279BC, kObject); }
    u32 sum(u32 n) { return call(f_0602806C, kObject, n); }
    u32 hp() const { return get16(kObject + hit_slot::kHitPoints); }
    // A box that the object's centre lies inside.
    u32 box_on(u32 mask, u32 owner, u32 damage) {
        // The box reaches one unit past the centre on each side, so it touches without help from
        // the object's size.
        return add_box(0, mask, owner, fx(51), fx(61), fx(71), fx(49), fx(59), fx(69), damage);
    }
};

// The points are signed and the object survives only if some are left: 9 - 8 leaves 1, while 8 - 8
// destroys it and stores 0. An object at 0 or -4 is destroyed by any damage, not wrapped round.
TEST_F(ContactDamageTest, hit_points_fall_by_the_sum_or_the_object_is_destroyed) {
    struct Case {
        i16 hp;
        std::vector<u32> damage;
        u32 result;
        u32 hp_after;
    } cases[] = {
        {9, {}, 0, 9},     // nothing touches
        {9, {0, 0}, 0, 9}, // damage 0: notified, nothing lost
        {9, {3, 5}, 1, 1}, {8, {3, 5}, 0xFFFFFFFE, 0}, {0, {1}, 0xFFFFFFFE, 0}, {-4, {1}, 0xFFFFFFFE, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kObject + hit_slot::kHitPoints, u16(c.hp));
        for (u32 d : c.damage)
            box_on(0x02, kOwnerA, d);
        EXPECT_EQ(step(), c.result) << c.hp;
        EXPECT_EQ(hp(), c.hp_after & 0xFFFF);
        EXPECT_EQ(int(log().size()), int(c.damage.size())); // one score award per notification
    }
}

TEST_F(ContactDamageTest, ship_entry_still_live_after_notification_makes_minus_one) {
    // Passing through: the 0xA5 stays, the sum becomes -1 for good.
    put_bytes(kOwnerA + hit_slot::kHitFlags, {0x40});
    // The live ship entry sits between two ordinary ones. The entry after it is still notified,
    // which gives three awards, but its 5 no longer changes the sum.
    box_on(0x02, kOwnerB, 3);
    box_on(0xA5, kOwnerA, 4);
    box_on(0x02, kOwnerB, 5);
    EXPECT_EQ(step(), 0xFFFFFFFFu);
    EXPECT_EQ(hp(), 9u);
    EXPECT_EQ(log().size(), 3u);
    // Spent by the notification: its damage byte counts.
    SetUp();
    box_on(0xA5, kOwnerA, 4);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(hp(), 5u);
}

// The distance must be below radius plus size: word 4 makes 3 + 4 = 7 and misses, 5 makes 8 and
// touches. Words with the top bit set do not touch, so they do not act as large sizes.
TEST_F(ContactDamageTest, size_comes_from_the_kind_word_through_doubles) {
    // A sphere of radius 3 at distance 7: touched once the size is above 4.0.
    struct Case {
        u32 word;
        bool touch;
    } cases[] = {{0, false}, {4, false}, {5, true}, {0xFFFF, false}, {0x8000, false}};
    for (const Case& c : cases) {
        SetUp();
        place(kObject, fx(50), fx(60), fx(70), 0x02, c.word);
        add_sphere(0, 0x02, kOwnerA, fx(57), fx(60), fx(70), fx(3), 1);
        EXPECT_EQ(step(), c.touch ? 1u : 0u) << c.word;
        EXPECT_EQ(calls()[helper_callee::kUnsignedToDouble], 1);
        EXPECT_EQ(calls()[helper_callee::kDoubleMultiply], 1);
        EXPECT_EQ(calls()[helper_callee::kDoubleToInt], 1);
    }
}

// A box grows by n / 2 on each side and a sphere's radius by the whole of n, with strict
// comparison after that. A negative n shrinks both: radius 11 with n -4.0 is 7, which does not
// reach distance 7.
TEST_F(ContactDamageTest, box_widened_by_half_size_and_sphere_by_full_size) {
    struct Case {
        bool sphere;
        u32 bound, n;
        bool touch;
    } cases[] = {
        {false, fx(52), fx(4), false},                                    // lower 52 - h 2 = position 50
        {false, fx(52) - 1, fx(4), true},  {false, fx(50), 0, false},     // n = 0: strictly inside only
        {false, fx(48), fx(-4), false},                                   // negative n narrows: 48 + 2 = 50
        {false, fx(48) - 1, fx(-4), true}, {true, fx(3), fx(4), false},   // distance 7 = radius 3 + 4
        {true, fx(3) + 1, fx(4), true},    {true, fx(11), fx(-4), false}, // the radius reduced by 4
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.sphere)
            add_sphere(0, 0x02, kOwnerA, fx(57), fx(60), fx(70), c.bound, 1);
        else
            add_box(0, 0x02, kOwnerA, fx(100), fx(65), fx(75), c.bound, fx(55), fx(65), 1);
        EXPECT_EQ(sum(c.n), c.touch ? 1u : 0u) << c.sphere << " " << std::hex << c.bound;
    }
}

// Each entry fails for one reason: the object owns it, its mask shares no bit with the object's
// 0x06, its shape byte is 0x40, or it is in the other list.
TEST_F(ContactDamageTest, own_unmasked_and_other_shapes_never_touch) {
    box_on(0x02, kObject, 1);
    box_on(0x01, kOwnerA, 1);
    put_bytes(box_on(0x02, kOwnerA, 1) + 1, {0x40});
    add_box(1, 0x02, kOwnerA, fx(51), fx(61), fx(71), fx(49), fx(59), fx(69), 1); // tested list
    EXPECT_EQ(sum(fx(4)), 0u);
    EXPECT_TRUE(log().empty());
    // With an empty mask on the object, even a box that would otherwise match cannot touch.
    put_bytes(kObject + hit_slot::kMask, {0});
    box_on(0x02, kOwnerA, 1);
    EXPECT_EQ(sum(fx(4)), 0u);
}

} // namespace
} // namespace hits_test
