/*
 * Checks f_0602865A, which compares an object's shape parts with the entries of the fill list and
 * answers 0 for no hit, 1 for a hit or 0xFFFFFFFF for a destroying one. A test writes a shape, its
 * parts and some entries into emulated memory, runs the routine, then reads the result, the log of
 * neighbour calls and the mask bytes, which the routine clears on entries it has used up. Tests
 * with several cases call SetUp again for each, so that lists, log and queued damage results start
 * afresh.
 */
#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace hits_test {
namespace {

class MainHitTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        // The two indices must differ: entries added to list 1 are then seen, while one added to
        // list 0 shows whether the wrong list was read.
        put32(kHitFillIndex, 1); // the main test reads the fill list
        put32(kHitTestedIndex, 0);
        place(kObject, 0, 0, 0, 0x01);
    }
    // A nonzero low byte in no_damage suppresses the damage and push calls but not the hit itself.
    u32 test(u32 no_damage) { return call(f_0602865A, kObject, kProfile, no_damage); }
    int count(u32 a) const {
        return int(std::count_if(log().begin(), log().end(), [&](const Call& c) { return c.address == a; }));
    }
};

TEST_F(MainHitTest, kinds_without_a_shape_return_their_class_byte) {
    for (u32 klass : {0x00u, 0x20u, 0xC1u}) {
        SetUp();
        shape(klass, 1);
        box_part(0, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
        add_box(1, 0x01, kOwnerA, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1));
        // The byte comes back without sign extension: class 0xC1 gives 0x000000C1. The overlapping
        // box proves that the geometry was never consulted, since its mask stays 0x01.
        EXPECT_EQ(test(0), klass);
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get8(hit_entry_at(1, 0)), 0x01u);
    }
}

TEST_F(MainHitTest, entries_that_are_not_candidates_cause_no_call) {
    shape(hit_shape::kBoxes, 1);
    box_part(0, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
    EXPECT_EQ(test(0), 0u);                                                 // empty list
    add_box(1, 0x02, kOwnerA, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1)); // no shared bit
    add_box(1, 0x01, kObject, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1)); // own entry
    add_box(1, 0x01, kOwnerA, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1));
    // Index 2 is the third entry added to list 1. It overlaps and shares the mask bit, so the
    // shape byte alone rules it out.
    put_bytes(hit_entry_at(1, 2) + 1, {0x81});                              // other shape
    add_box(0, 0x01, kOwnerA, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1)); // tested list
    EXPECT_EQ(test(0), 0u);
    EXPECT_TRUE(log().empty());
    // The part count drops to 0 while a proper candidate is added, so this 0 comes from having no
    // parts and not from the list.
    shape(hit_shape::kBoxes, 0);
    add_box(1, 0x01, kOwnerA, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1));
    EXPECT_EQ(test(0), 0u); // no parts
    EXPECT_TRUE(log().empty());
}

// Geometry at the edges: result 1 under no damage when the pair overlaps.
TEST_F(MainHitTest, overlap_edges_by_class_and_entry_shape) {
    enum Kind { BoxBox, BoxSphere, SphereBox, SphereSphere };
    // Edges are exclusive, and fx(n) - 1 is the smallest step below n. For a sphere against a box
    // the box grows by half the radius: 10 + 8 / 2 = 14, so 13.9 hits and 14 misses. For two
    // spheres the squared whole-unit distance must be below the squared radius sum: 4.25 counts as
    // 5, and 25 < 25 fails, while 4 gives 16 < 25.
    struct Case {
        Kind kind;
        u32 v; // the varied coordinate
        bool hit;
    } cases[] = {
        {BoxBox, fx(10), false}, // entry lower x on the part's upper x
        {BoxBox, fx(10) - 1, true},
        {BoxSphere, fx(13.9), true}, // radius 8 widens by 4
        {BoxSphere, fx(14), false},
        {SphereBox, fx(1.5), false}, // centre 0 at entry lower - h (radius 3: h 1.5)
        {SphereBox, fx(1.5) - 1, true},
        {SphereSphere, fx(5), false},    // distance 5 = radii 2 + 3
        {SphereSphere, fx(4.25), false}, // part minus entry, -4.25, counts -5
        {SphereSphere, fx(4), true},     // counts -4
    };
    for (const Case& c : cases) {
        SetUp();
        switch (c.kind) {
        case BoxBox:
            shape(hit_shape::kBoxes, 1);
            box_part(0, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
            // Only the lower x varies. The upper corner and the other axes overlap in all the box
            // cases, so a miss can come from this one face alone.
            add_box(1, 0x01, kOwnerA, fx(20), fx(1), fx(1), c.v, fx(-1), fx(-1));
            break;
        case BoxSphere:
            shape(hit_shape::kBoxes, 1);
            box_part(0, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
            add_sphere(1, 0x01, kOwnerA, c.v, 0, 0, fx(8));
            break;
        case SphereBox:
            shape(hit_shape::kSpheres, 1);
            sphere_part(0, 0, 0, 0, fx(3));
            add_box(1, 0x01, kOwnerA, fx(3), fx(1), fx(1), c.v, fx(-1), fx(-1));
            break;
        case SphereSphere:
            shape(hit_shape::kSpheres, 1);
            sphere_part(0, 0, 0, 0, fx(2));
            add_sphere(1, 0x01, kOwnerA, c.v, 0, 0, fx(3));
            break;
        }
        // Damage is switched off, so the result shows the geometry alone; the score call still
        // happens once per overlap.
        EXPECT_EQ(test(1), c.hit ? 1u : 0u) << int(c.kind) << " " << std::hex << c.v;
        EXPECT_EQ(count(hit_callee::kScoreAward), c.hit ? 1 : 0);
    }
}

TEST_F(MainHitTest, distance_counts_whole_units_toward_minus_infinity) {
    // The part's centre minus the entry's: +0.75 counts 0, -0.25 counts -1.
    struct Case {
        u32 part_x;
        bool hit;
    } cases[] = {{fx(0.75), true}, {fx(-0.25), false}};
    // With radii adding up to 1.0, a counted distance of 0 hits and one of 1 misses. Thus 0.75
    // away is a hit but 0.25 on the other side is not, as -1 squared equals the limit.
    for (const Case& c : cases) {
        SetUp();
        shape(hit_shape::kSpheres, 1);
        sphere_part(0, c.part_x, 0, 0, fx(0.5));
        add_sphere(1, 0x01, kOwnerA, 0, 0, 0, fx(0.5)); // radii 1.0
        EXPECT_EQ(test(1), c.hit ? 1u : 0u);
        // The part's centre is stored before the comparison decides, so it is there after a miss
        // too.
        EXPECT_EQ(get32(kHitTestPoint), c.part_x);
    }
}

TEST_F(MainHitTest, turning_spheres_use_the_heading_high_byte) {
    put_direction(0x40, 0x100, 0); // X = 1.0, Y = 0: offset (5, 0) turns to (0, 5)
    // 0x4000 and 0x40FF share the direction entry 0x40 set above. 0x4100 moves on to entry 0x41,
    // which this test does not fill, so the turned part misses.
    for (u32 heading : {0x4000u, 0x40FFu, 0x4100u}) {
        SetUp();
        put_direction(0x40, 0x100, 0);
        put16(kObject + helper_slot::kHeading, heading);
        shape(hit_shape::kTurning, 1);
        sphere_part(0, fx(5), 0, fx(1), fx(1));
        // The entry lies exactly where the turned part should be. The z offset of 1.0 takes no
        // part in the turn and must arrive unchanged.
        add_sphere(1, 0x01, kOwnerA, 0, fx(5), fx(1), fx(1));
        EXPECT_EQ(test(1), heading < 0x4100 ? 1u : 0u) << std::hex << heading;
        if (heading < 0x4100) {
            EXPECT_EQ(get32(kHitTestPoint + 0), 0u);
            EXPECT_EQ(get32(kHitTestPoint + 4), fx(5));
            EXPECT_EQ(get32(kHitTestPoint + 8), fx(1));
        }
    }
}

TEST_F(MainHitTest, turning_box_test_stops_at_the_first_axis_that_fails) {
    put_direction(0, 0, 0x100); // unturned
    shape(hit_shape::kTurning, 1);
    sphere_part(0, fx(30), fx(1), 0, fx(2));
    add_box(1, 0x01, kOwnerA, fx(2), fx(2), fx(2), fx(-2), fx(-2), fx(-2));
    EXPECT_EQ(test(1), 0u);
    // Turning one coordinate takes two multiplications. The part at x = 30 is far outside the box,
    // so only x is worked out; the overlapping part below needs x and y, hence 4.
    EXPECT_EQ(calls()[helper_callee::kFixedMultiply], 2); // y never computed
    // The miss left the entry unspent, so moving the part is enough for a second run; the counter
    // must be cleared or it would read 6.
    calls().clear();
    sphere_part(0, fx(1), fx(1), 0, fx(2));
    EXPECT_EQ(test(1), 1u);
    EXPECT_EQ(calls()[helper_callee::kFixedMultiply], 4);
}

TEST_F(MainHitTest, damage_flag_push_and_results) {
    // Two entries overlap the part in list order, so damage can be dealt twice. A nonzero low byte
    // from the damage routine ends it for the rest of the call: 0x1FF has low byte 0xFF, which
    // reads as -1, and the second entry is then no longer asked.
    struct Case {
        u32 no_damage;
        std::vector<u32> damage;
        u32 result;
        int damage_calls;
    } cases[] = {
        {1, {}, 1, 0},                       // no damage: still a hit
        {0x100, {0, 0}, 1, 2},               // only the low byte counts
        {0, {0, 0xFFFFFFFF}, 0xFFFFFFFF, 2}, // damaged, then destroyed
        {0, {1}, 1, 1},                      // a 1 makes later overlaps harmless
        {0, {0x1FF}, 0xFFFFFFFF, 1},         // the low byte's sign
    };
    for (const Case& c : cases) {
        SetUp();
        damage_results() = c.damage;
        shape(hit_shape::kBoxes, 1);
        box_part(0, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
        const u32 a = add_box(1, 0x01, kOwnerA, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1));
        const u32 b = add_sphere(1, 0x01, kOwnerB, 0, 0, 0, fx(1));
        EXPECT_EQ(test(c.no_damage), c.result);
        EXPECT_EQ(count(hit_callee::kDamage), c.damage_calls);
        EXPECT_EQ(count(hit_callee::kPushEntry), c.damage_calls);
        // Both entries are spent even when damage was off or had already ended, so neither can hit
        // again.
        EXPECT_EQ(get8(a), 0u);
        EXPECT_EQ(get8(b), 0u);
        if (c.damage_calls > 0) {
            // The push comes before the damage call for the same entry, which puts damage at index
            // 1 of the log.
            const Call& d = log()[1];
            EXPECT_EQ(log()[0].address, hit_callee::kPushEntry);
            EXPECT_EQ(log()[0].r5, a);
            EXPECT_EQ(d.address, hit_callee::kDamage);
            EXPECT_EQ(d.r4, kObject);
            EXPECT_EQ(d.r5, kProfile);
            EXPECT_EQ(d.r6, a);
        }
    }
}

TEST_F(MainHitTest, parts_beyond_the_last_damageable_absorb_entries) {
    // The last damageable index is 0, so part 1 can only absorb. Part 0 is placed well away so
    // that the overlap belongs to part 1.
    shape(hit_shape::kBoxes, 2, 0);
    box_part(0, fx(-20), fx(-20), fx(-20), fx(-30), fx(-30), fx(-30)); // misses
    box_part(1, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
    const u32 e = add_box(1, 0x01, kOwnerA, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1));
    // An absorbed entry is recorded and spent, yet it deals no damage and the routine reports no
    // hit.
    EXPECT_EQ(test(0), 0u);
    EXPECT_EQ(called(), std::vector<u32>{hit_callee::kScoreAward});
    EXPECT_EQ(get8(e), 0u);
}

TEST_F(MainHitTest, spent_entry_meets_one_part_pass_through_entry_every_part) {
    // Bit 0x40 in the owner's flags keeps an entry's mask from being cleared. Without it the first
    // part spends the entry and the owner's count ends at 1; with it the second, identical part
    // meets the entry too and the count reaches 2.
    for (u32 flags : {0x00u, 0x40u}) {
        SetUp();
        put_bytes(kOwnerA + hit_slot::kHitFlags, {u8(flags)});
        shape(hit_shape::kBoxes, 2);
        box_part(0, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
        box_part(1, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
        // Mask 0xA7 contains the object's bit 0x01, and one shared bit is enough to make a
        // candidate.
        add_box(1, 0xA7, kOwnerA, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1));
        EXPECT_EQ(test(1), 1u);
        EXPECT_EQ(get16(kOwnerA + hit_slot::kHitCount), flags ? 2u : 1u);
    }
}

TEST_F(MainHitTest, registers_and_stack_are_kept) {
    // The SH-2 calling convention has the callee preserve r8 to r14. Distinct values also reveal
    // registers restored in the wrong order.
    for (int i = 8; i <= 14; i++)
        ctx.r[i] = 0x1000 + i;
    shape(hit_shape::kSpheres, 1);
    sphere_part(0, 0, 0, 0, fx(2));
    add_sphere(1, 0x01, kOwnerA, 0, 0, 0, fx(3));
    EXPECT_EQ(test(0), 1u);
    for (int i = 8; i <= 14; i++)
        EXPECT_EQ(ctx.r[i], u32(0x1000 + i));
}

} // namespace
} // namespace hits_test
