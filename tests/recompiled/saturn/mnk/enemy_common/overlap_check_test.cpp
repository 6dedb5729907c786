/*
 * Checks two routines: f_0602935C, which settles one overlap between an object and an entry, and
 * f_06028D3E, which walks the tested list against box parts and carries the result and a
 * damage-done byte from one overlap to the next. The first tests hand a single entry straight to
 * f_0602935C and follow its branches by mask bits; the later ones go through the walk to check
 * geometry, filtering and that carrying over. Results, the order of neighbour calls, and the mask
 * bytes left in memory are compared.
 */
#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace hits_test {
namespace {
using namespace helper_slot;

constexpr u32 kDoneByte = 0x06033000;
constexpr u32 kShape = kHitShapeTable + kShapeKind * 8;

class OverlapTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        // Entries still go to list 1, but here that is the tested list; list 0 serves as the one
        // that must stay unread.
        put32(kHitFillIndex, 0);
        put32(kHitTestedIndex, 1); // these walk the tested list
        place(kObject, 0, 0, 0, 0xFF);
    }
    u32 check(u32 e, u32 prev, u32 done) {
        // The done flag is passed by address as the fifth, stacked argument. The routine may write
        // it, so it is set anew before a call and can be read back afterwards.
        put_bytes(kDoneByte, {u8(done)});
        return call_with(f_0602935C, kObject, kProfile, e, prev, {kDoneByte});
    }
    // The shape entry's address is passed in, and done is given by value here, unlike in check.
    u32 test(u32 done = 0) { return call(f_06028D3E, kObject, kShape, kProfile, done); }
    u32 unit_box(u32 mask, u32 owner = kOwnerA) {
        return add_box(1, mask, owner, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1));
    }
};

TEST_F(OverlapTest, overlap_check_branches_by_mask_bits) {
    // Bit 0x20 makes an entry strike and 0x10 makes it push. A striking entry with 0x80 also
    // pushes apart. A pushing entry deals damage only if the object lacks 0x10 and done is clear;
    // with 0x10 set on the object the answer is 1 whatever came before. prev counts as a signed
    // byte: 0x1FF reads as -1.
    struct Case {
        u32 entry_mask, object_mask, prev, done;
        std::vector<u32> damage;
        u32 result;
        std::vector<u32> calls;
    } cases[] = {
        // Striking entries: damage, then push-apart, velocity take-over or neither, then the record.
        {0xA0, 0xFF, 0, 0, {0}, 1, {hit_callee::kDamage, hit_callee::kPushApart, hit_callee::kScoreAward}},
        {0x28, 0xFF, 0, 0, {0xFFFFFFFF}, 0xFFFFFFFF, {hit_callee::kDamage, hit_callee::kScoreAward}},
        {0x20, 0xFF, 0xFF, 1, {}, 0xFFFFFFFF, {hit_callee::kScoreAward}}, // -1 stays
        {0x28, 0xFF, 0, 1, {}, 1, {hit_callee::kScoreAward}},
        // Pushing entries.
        {0x10, 0x00, 0, 0, {0}, 1, {hit_callee::kDamage, hit_callee::kDeflect}},
        {0x10, 0x10, 0xFF, 0, {}, 1, {hit_callee::kDeflect}}, // 1 even after -1
        // Neither bit: nothing, prev kept as a signed byte.
        {0x10, 0x10 ^ 0x10, 0x1FF, 1, {}, 0xFFFFFFFF, {hit_callee::kDeflect}},
        {0x01, 0x10, 0x1FF, 0, {}, 0xFFFFFFFF, {}},
        {0x01, 0x00, 5, 0, {}, 5, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        damage_results() = c.damage;
        place(kObject, 0, 0, 0, c.object_mask);
        const u32 e = unit_box(c.entry_mask);
        EXPECT_EQ(check(e, c.prev, c.done), c.result) << std::hex << c.entry_mask;
        EXPECT_EQ(called(), c.calls) << std::hex << c.entry_mask;
        if (!c.damage.empty()) {
            // The low byte of the damage result lands in the caller's done byte, so 0xFFFFFFFF
            // leaves 0xFF and ends damage for later overlaps.
            EXPECT_EQ(get8(kDoneByte), c.damage.back() & 0xFF);
        }
    }
}

TEST_F(OverlapTest, velocity_take_over_adds_own_velocity_and_halves_step_counts) {
    // The owner's velocity is scaled by owner weight over object weight, then the object's own is
    // added: 2.0 * 2 / 4 + 0 = 1.0. A weight of 0 on either side leaves it unscaled. The step is
    // half the magnitude, rounded down, except that 1 stays 1: -5 gives 2.
    struct Case {
        i16 owner_weight, object_weight;
        u32 owner_vx, own_vx, extra_x, step_x;
    } cases[] = {
        {0, 3, 1, 0, 1, 1},
        {3, 0, u32(-1), 0, u32(-1), 1},
        {1, 1, u32(-3), u32(-2), u32(-5), 2},
        {2, 4, fx(2), 0, fx(1), 0x8000},
    };
    for (const Case& c : cases) {
        SetUp();
        const u32 e = unit_box(0x20);
        put_vec(kOwnerA + kVelocityX, c.owner_vx, fx(1), fx(2));
        put_vec(kObject + kVelocityX, c.own_vx, fx(1), 3);
        put16(kOwnerA + hit_slot::kWeight, u16(c.owner_weight));
        put16(kObject + hit_slot::kWeight, u16(c.object_weight));
        // A marker value: the take-over must leave the z step alone, even though both z velocities
        // are nonzero.
        put32(kObject + kExtraStepZ, 77);
        // done is 1, so no damage call interferes and only the velocity fields are at stake.
        check(e, 0, 1);
        EXPECT_EQ(get32(kObject + kExtraX), c.extra_x);
        EXPECT_EQ(get32(kObject + kExtraStepX), c.step_x);
        EXPECT_EQ(get32(kObject + kExtraStepZ), 77u);
    }
    // Weight 1 / 1: y is 1.0 + 1.0, step 1.0.
    EXPECT_EQ(get32(kObject + kExtraY), 0x18000u);
    // These fields come from the last case run, with weights 2 and 4: the owner's 1.0 halves to
    // 0.5, plus the object's own 1.0 makes 1.5, and half of that is 0.75, or 0xC000.
    EXPECT_EQ(get32(kObject + kExtraStepY), 0xC000u);
}

TEST_F(OverlapTest, deflection_spends_entry_and_the_objects_own_first_entry) {
    // Flag 0x40 protects the entries of whoever carries it: on the owner it keeps the striking
    // entry's 0x10, on the object it keeps the object's own 0x44. Without it only the first own
    // entry is cleared, never the second.
    struct Case {
        u32 owner_flags, object_flags;
        u32 entry_after, own_first_after, own_second_after;
    } cases[] = {
        {0x00, 0x00, 0, 0, 0x44},
        {0x40, 0x00, 0x10, 0, 0x44},
        {0x00, 0x40, 0, 0x44, 0x44},
    };
    for (const Case& c : cases) {
        SetUp();
        put_bytes(kOwnerA + hit_slot::kHitFlags, {u8(c.owner_flags)});
        put_bytes(kObject + hit_slot::kHitFlags, {u8(c.object_flags)});
        place(kObject, 0, 0, 0, 0x10);
        const u32 e = unit_box(0x10);
        const u32 own1 = unit_box(0x44, kObject);
        const u32 own2 = unit_box(0x44, kObject);
        check(e, 0, 0);
        EXPECT_EQ(get8(e), c.entry_after);
        EXPECT_EQ(get8(own1), c.own_first_after);
        EXPECT_EQ(get8(own2), c.own_second_after);
        // The object has bit 0x10, so no damage call precedes the deflection and it is the first
        // in the log.
        EXPECT_EQ(log()[0].r5, kOwnerA);
    }
}

TEST_F(OverlapTest, box_test_touching_faces_and_widened_spheres) {
    // The part reaches from -10 to 10 on all axes. Touching is no overlap, and a sphere of radius
    // 3 widens the part by half its radius, so 10 + 1.5 = 11.5 misses and one raw step less hits.
    // The -11.5 case checks the lower side.
    struct Case {
        bool sphere;
        u32 axis, value;
        bool hit;
    } cases[] = {
        {false, 0, fx(10), false},                                // entry lower x on the part's upper x
        {false, 0, fx(10) - 1, true},  {false, 2, fx(10), false}, // the same on z
        {true, 0, fx(11.5), false},                               // radius 3: widened by 1.5
        {true, 0, fx(11.5) - 1, true}, {true, 1, fx(-11.5), false},
    };
    for (const Case& c : cases) {
        SetUp();
        shape(hit_shape::kBoxes, 1);
        box_part(0, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
        u32 e;
        if (c.sphere) {
            e = add_sphere(1, 0x20, kOwnerA, 0, 0, 0, fx(3));
            put32(e + 8 + 4 * c.axis, c.value);
        } else {
            e = add_box(1, 0x28, kOwnerA, fx(20), fx(20), fx(20), 0, 0, 0);
            // Overwrites one coordinate of the lower corner: axis 0 is x, 2 is z. The sphere
            // branch does the same to its centre at +8.
            put32(e + 20 + 4 * c.axis, c.value);
        }
        EXPECT_EQ(test(1), c.hit ? 1u : 0u) << c.axis << " " << std::hex << c.value;
    }
}

TEST_F(OverlapTest, walk_skips_non_candidates_and_respects_the_report_limit) {
    shape(hit_shape::kBoxes, 0);
    unit_box(0x28);
    EXPECT_EQ(test(), 0u);
    EXPECT_TRUE(log().empty());

    SetUp();
    // Mask 0x2F leaves out 0x80, so the entry with that bit alone shares nothing with the object.
    place(kObject, 0, 0, 0, 0x2F);
    shape(hit_shape::kBoxes, 2, 0);
    box_part(0, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
    box_part(1, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
    add_box(0, 0x28, kOwnerA, fx(1), fx(1), fx(1), fx(-1), fx(-1), fx(-1)); // fill list: not read
    unit_box(0x80);                                                         // no shared bit
    unit_box(0x28, kObject);                                                // own entry
    put_bytes(unit_box(0x28) + 1, {0x81});                                  // other shape
    EXPECT_EQ(test(), 0u);
    EXPECT_TRUE(log().empty());

    // Pass-through owner, limit 0: part 1 overlaps but only part 0 reports.
    put_bytes(kOwnerA + hit_slot::kHitFlags, {0x40});
    const u32 e = unit_box(0x28);
    EXPECT_EQ(test(), 1u);
    EXPECT_EQ(called(), (std::vector<u32>{hit_callee::kDamage, hit_callee::kScoreAward}));
    EXPECT_EQ(get8(e), 0x28u);
}

TEST_F(OverlapTest, damage_done_byte_carries_across_overlaps_of_one_call) {
    struct Case {
        u32 done;
        std::vector<u32> damage;
        u32 result;
        int damage_calls;
    } cases[] = {
        {0, {0, 0}, 1, 2},                // 0 leaves the byte clear
        {0, {1, 0}, 1, 1},                // 1 ends damage for the call
        {0, {0xFFFFFFFF}, 0xFFFFFFFF, 1}, // -1 then a striking entry: -1
        {1, {}, 1, 0},                    // no damage in the whole call
    };
    for (const Case& c : cases) {
        SetUp();
        damage_results() = c.damage;
        shape(hit_shape::kBoxes, 2);
        box_part(0, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
        box_part(1, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
        // Each entry is spent on part 0, so the two identical parts still yield just two overlaps:
        // a, then b. That caps the damage calls at 2.
        const u32 a = unit_box(0x28);
        const u32 b = unit_box(0x28, kOwnerB);
        EXPECT_EQ(test(c.done), c.result);
        const std::vector<u32> made = called();
        EXPECT_EQ(int(std::count(made.begin(), made.end(), hit_callee::kDamage)), c.damage_calls);
        EXPECT_EQ(get8(a), 0u);
        EXPECT_EQ(get8(b), 0u);
    }
    // A destroying hit, then a pushing entry while the object has bit 0x10: 1.
    SetUp();
    damage_results() = {0xFFFFFFFF};
    // Mask 0x30 shares 0x20 with the first entry and 0x10 with the second, so both are candidates.
    // The pushing one comes later and its 1 replaces the -1 of the destroying hit, which makes
    // list order matter.
    place(kObject, 0, 0, 0, 0x30);
    shape(hit_shape::kBoxes, 1);
    box_part(0, fx(10), fx(10), fx(10), fx(-10), fx(-10), fx(-10));
    unit_box(0x28);
    unit_box(0x10, kOwnerB);
    EXPECT_EQ(test(), 1u);
}

} // namespace
} // namespace hits_test
