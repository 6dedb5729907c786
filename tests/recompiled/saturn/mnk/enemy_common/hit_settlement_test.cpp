/*
 * Checks what a hit does to the owner of the entry once an object has been struck: the hit count,
 * the last struck kind, the score award, the fastening to the struck object or the taking over of
 * its velocity, and the spending of the entry. f_0602952C is the full routine and f_06029644 a
 * shorter one that leaves the velocity alone. Both get the entry and the struck object, and reach
 * the owner through the entry. Later calls depend on the entry's first byte, which becomes 0 when
 * it is spent.
 */
#include "tests/recompiled/saturn/mnk/enemy_common/hits_fixture.h"

namespace hits_test {
namespace {
using namespace helper_slot;

class SettlementTest : public HitTest {
  protected:
    // The entry carries its own copy of the flags, while the owner's slot keeps separate ones; the
    // tests set the two apart on purpose.
    u32 entry(u32 mask, u32 flags = 0) {
        const u32 e = add_entry(0, mask, hit_entry::kBox, kOwnerA, 0, flags);
        return e;
    }
};

// Either condition is enough, and both together still add just 1. The count is a 16-bit word, so
// 0xFFFF goes to 0.
TEST_F(SettlementTest, hit_count_rises_once_for_counting_mask_or_struck_bit_and_wraps) {
    struct Case {
        u32 mask, struck_mask, before, after;
    } cases[] = {
        {0xA7, 0x00, 5, 6},      // counting entry alone
        {0xA7, 0x40, 5, 6},      // both: still only 1
        {0x01, 0x40, 5, 6},      // struck object's bit 6
        {0x01, 0x00, 5, 5},      // neither
        {0xA7, 0x00, 0xFFFF, 0}, // wraps at 16 bits
    };
    for (const Case& c : cases) {
        SetUp();
        const u32 e = entry(c.mask);
        put8(kObject + hit_slot::kMask, c.struck_mask);
        put16(kOwnerA + hit_slot::kHitCount, c.before);
        call(f_0602952C, e, kObject);
        EXPECT_EQ(get16(kOwnerA + hit_slot::kHitCount), c.after) << std::hex << c.mask;
    }
}

// The award routine receives the entry itself in r4, and the kind recorded in the owner is the
// struck object's first byte.
TEST_F(SettlementTest, records_struck_kind_awards_score_and_spends_entry) {
    const u32 e = entry(0x01, 0x03);
    put8(kObject, 0x2C);
    call(f_06029644, e, kObject);
    EXPECT_EQ(get8(kOwnerA + hit_slot::kLastStruck), 0x2Cu);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].address, hit_callee::kScoreAward);
    EXPECT_EQ(log()[0].r4, e);
    EXPECT_EQ(get8(e), 0u);
}

// Flag 0x04 in the entry's copy suppresses the award; the entry is spent all the same.
TEST_F(SettlementTest, no_score_flag_skips_only_the_award) {
    const u32 e = entry(0x01, 0x04);
    call(f_0602952C, e, kObject);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(e), 0u);
}

TEST_F(SettlementTest, spending_follows_owner_flags_now_not_the_entry_copy) {
    // The entry's copy says pass-through, the owner no longer does: spent.
    u32 e = entry(0x01, 0x44);
    call(f_06029644, e, kObject);
    EXPECT_EQ(get8(e), 0u);
    // The owner passes through: a second struck object is settled the same way.
    SetUp();
    e = entry(0xA7, 0x04);
    // With 0x40 in the owner's flags the entry survives, so both objects count and the second
    // kind, 0x22, overwrites the first.
    put8(kOwnerA + hit_slot::kHitFlags, 0x40);
    put8(kObject, 0x11);
    put8(kObjectB(), 0x22);
    call(f_06029644, e, kObject);
    call(f_06029644, e, kObjectB());
    EXPECT_EQ(get8(e), 0xA7u);
    EXPECT_EQ(get16(kOwnerA + hit_slot::kHitCount), 2u);
    EXPECT_EQ(get8(kOwnerA + hit_slot::kLastStruck), 0x22u);
}

// Both masks have bit 0x80, which would otherwise hand over the velocity, but bit 0x08 in the
// entry's mask fastens instead. The offset is owner minus struck object: 10 - 4 = 6 and -5 - 5 =
// -10. The extra velocity keeps its markers 7 and 70.
TEST_F(SettlementTest, fastening_takes_offset_parent_and_no_velocity) {
    const u32 e = entry(0x88, 0x04);
    put8(kObject + hit_slot::kMask, 0x80);
    put8(kObject, 0x33);
    put_vec(kOwnerA + kX, fx(10), fx(-5), fx(1));
    put_vec(kObject + kX, fx(4), fx(5), fx(0x7FFF));
    put_vec(kObject + kVelocityX, fx(1), fx(2), fx(3));
    put_vec(kOwnerA + kExtraX, 7, 8, 9);
    put32(kOwnerA + kExtraStepX, 70);
    call(f_0602952C, e, kObject);
    EXPECT_EQ(get32(kOwnerA + kOffsetX), fx(6));
    EXPECT_EQ(get32(kOwnerA + kOffsetY), fx(-10));
    EXPECT_EQ(get32(kOwnerA + kOffsetZ), fx(1) - fx(0x7FFF));
    EXPECT_EQ(get32(kOwnerA + slot::kParent), kObject);
    EXPECT_EQ(get8(kOwnerA + slot::kParentKind), 0x33u);
    EXPECT_EQ(get32(kOwnerA + kExtraX), 7u);
    EXPECT_EQ(get32(kOwnerA + kExtraStepX), 70u);
}

// Velocity is scaled by struck weight over owner weight, unless either is 0: 0x10000 * 3 / 2 =
// 0x18000. The step is a quarter of the magnitude, here 0x6000, and at least 1, so that 3 / 4 = 0
// becomes 1 and the velocity can still fade.
TEST_F(SettlementTest, velocity_take_over_scales_by_weights_and_quarters_step_counts) {
    struct Case {
        u32 vx, vy;
        i16 struck_weight, owner_weight;
        u32 ax, ay, sx, sy;
    } cases[] = {
        {3, u32(-3), 0, 5, 3, u32(-3), 1, 1},             // quotient 0 becomes 1
        {u32(-5), u32(-8), 2, 0, u32(-5), u32(-8), 1, 2}, // a weight 0: unscaled
        {0x7FFFFFFF, 0x10000, 1, 1, 0x7FFFFFFF, 0x10000, 0x1FFFFFFF, 0x4000},
        {0x10000, u32(-0x30000), 3, 2, 0x18000, u32(-0x48000), 0x6000, 0x12000},
    };
    for (const Case& c : cases) {
        SetUp();
        const u32 e = entry(0x81, 0x04);
        put8(kObject + hit_slot::kMask, 0x80);
        put_vec(kObject + kVelocityX, c.vx, c.vy, 0x100);
        put16(kObject + hit_slot::kWeight, u16(c.struck_weight));
        put16(kOwnerA + hit_slot::kWeight, u16(c.owner_weight));
        put32(kOwnerA + kExtraStepZ, 99);
        call(f_0602952C, e, kObject);
        EXPECT_EQ(get32(kOwnerA + kExtraX), c.ax);
        EXPECT_EQ(get32(kOwnerA + kExtraY), c.ay);
        EXPECT_EQ(get32(kOwnerA + kExtraStepX), c.sx);
        EXPECT_EQ(get32(kOwnerA + kExtraStepY), c.sy);
        // The z step is not derived from the struck z velocity of 0x100; it keeps its marker.
        EXPECT_EQ(get32(kOwnerA + kExtraStepZ), 99u);
    }
}

// Each row lacks one requirement: bit 0x80 in the entry's mask, the same bit in the struck mask,
// or the full routine.
TEST_F(SettlementTest, velocity_take_over_needs_both_bits_and_the_full_routine) {
    struct Case {
        SH2Fn f;
        u32 mask, struck_mask;
    } cases[] = {{f_0602952C, 0x01, 0x80}, {f_0602952C, 0x81, 0x00}, {f_06029644, 0x81, 0x80}};
    for (const Case& c : cases) {
        SetUp();
        const u32 e = entry(c.mask, 0x04);
        put8(kObject + hit_slot::kMask, c.struck_mask);
        put_vec(kObject + kVelocityX, 1, 2, 3);
        put_vec(kOwnerA + kExtraX, 7, 8, 9);
        call(c.f, e, kObject);
        EXPECT_EQ(get32(kOwnerA + kExtraX), 7u);
        EXPECT_EQ(get32(kOwnerA + kExtraStepX), 0u);
    }
}

} // namespace
} // namespace hits_test
