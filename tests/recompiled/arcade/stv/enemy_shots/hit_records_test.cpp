// The hit record on the entry's owner, with and without the velocity hand-over.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Both record routines take the entry in r4 and the object that was hit in r5, and write to the
// entry's owner. They agree on everything but the velocity hand-over, which only f_0602620C does,
// so the common rules are run over kForms.
class HitRecordTest : public HitTest {
  protected:
    u32 entry(u32 mask, u32 flags = 0) { return add_entry(0, mask, entry::kBox, kOwnerA, 0, flags); }
    static constexpr SH2Fn kForms[] = {f_0602620C, f_06026324};
};

// The entry's mask must equal 0xA7 as a whole, while for the object bit 6 alone is enough. 0xBF
// has every bit except that one and leaves the count at 5.
TEST_F(HitRecordTest, hit_count_rises_once_for_the_counting_mask_or_the_objects_bit_and_wraps) {
    struct Case {
        u32 mask, object_mask, before, after;
    } cases[] = {
        {0xA7, 0x00, 5, 6},      // the counting mask alone
        {0xA7, 0x40, 5, 6},      // both: still only one
        {0x01, 0x40, 5, 6},      // the object's bit 6
        {0x01, 0xBF, 5, 5},      // neither
        {0xA7, 0x00, 0xFFFF, 0}, // wraps at 16 bits
    };
    for (SH2Fn f : kForms)
        for (const Case& c : cases) {
            // The test framework calls SetUp once per test, so it is repeated here to keep one
            // case's count and call log out of the next.
            SetUp();
            const u32 e = entry(c.mask);
            put8(kObject + slot::kMask, c.object_mask);
            put8(kObject, 0x2C);
            put16(kOwnerA + slot::kHitCount, c.before);
            call(f, e, kObject);
            EXPECT_EQ(get16(kOwnerA + slot::kHitCount), c.after)
                << std::hex << c.mask << " " << c.object_mask;
            EXPECT_EQ(get8(kOwnerA + slot::kLastHitKind), 0x2Cu); // written on every call
        }
}

// Two separate flag bytes decide. Bit 2 of the entry's flags suppresses the scoring call, and bit
// 6 of the owner's flags keeps the entry live. The owner's byte is also the result, zero-extended:
// 0xC4 comes back as 0xC4, not as a negative number.
TEST_F(HitRecordTest, scoring_spending_and_result_follow_the_flags) {
    struct Case {
        u32 entry_flags, owner_flags;
        bool scored, spent;
    } cases[] = {
        {0x03, 0x00, true, true},   {0x04, 0x00, false, true}, // no scoring call, the rest the same
        {0x00, 0x40, true, false},                             // the owner's entries stay live
        {0x40, 0x00, true, true}, // the entry's copy of the flags does not decide
        {0x04, 0xC4, false, false},
    };
    for (SH2Fn f : kForms)
        for (const Case& c : cases) {
            SetUp();
            const u32 e = entry(0x01, c.entry_flags);
            put8(kOwnerA + slot::kFlags, c.owner_flags);
            EXPECT_EQ(call(f, e, kObject), c.owner_flags);
            EXPECT_EQ(count(callee::kScoring), c.scored ? 1 : 0);
            if (c.scored) {
                EXPECT_EQ(g_calls[0].r4, e);
            }
            // Spending an entry clears its first byte, the mask, so a live one still reads 0x01.
            EXPECT_EQ(get8(e), c.spent ? 0u : 0x01u);
            EXPECT_EQ(ticks(), c.scored ? 1 : 0);
        }
}

// Bit 3 of the entry's mask links the owner to the object. The offset is owner minus object per
// axis: 10 - 4 = 6 and -5 - 5 = -10. Bit 7 is set on both sides too, so the hand-over would run if
// the link did not take precedence.
TEST_F(HitRecordTest, link_sets_offset_parent_and_kind_and_no_velocity) {
    for (SH2Fn f : kForms) {
        SetUp();
        const u32 e = entry(0x88, 0x04); // link and hand-over bits: the link wins
        put8(kObject + slot::kMask, 0x80);
        put8(kObject, 0x33);
        put_vec(kOwnerA + slot::kX, fx(10), fx(-5), 0x80000000);
        put_vec(kObject + slot::kX, fx(4), fx(5), 1);
        put_vec(kObject + slot::kVelocity, fx(1), fx(2), fx(3));
        // Markers in the fields a hand-over would overwrite; they must come through the link
        // unchanged.
        put_vec(kOwnerA + slot::kExtra, 7, 8, 9);
        put32(kOwnerA + slot::kSteps, 70);
        call(f, e, kObject);
        EXPECT_EQ(get32(kOwnerA + slot::kOffset), fx(6));
        EXPECT_EQ(get32(kOwnerA + slot::kOffset + 4), fx(-10));
        EXPECT_EQ(get32(kOwnerA + slot::kOffset + 8), 0x7FFFFFFFu); // wraps
        EXPECT_EQ(get32(kOwnerA + object::kParent), kObject);
        EXPECT_EQ(get8(kOwnerA + object::kParentKind), 0x33u);
        EXPECT_EQ(get32(kOwnerA + slot::kExtra), 7u);
        EXPECT_EQ(get32(kOwnerA + slot::kSteps), 70u);
        EXPECT_TRUE(g_calls.empty());
    }
}

// The link has no check for owner and object being the same slot: the offset comes out as zero and
// the parent pointer refers to the slot itself.
TEST_F(HitRecordTest, an_owner_hitting_itself_becomes_its_own_parent) {
    for (SH2Fn f : kForms) {
        SetUp();
        const u32 e = add_entry(0, 0x08, entry::kBox, kObject, 0, 0x04);
        put_vec(kObject + slot::kX, fx(3), fx(4), fx(5));
        put8(kObject, 0x21);
        call(f, e, kObject);
        EXPECT_EQ(get32(kObject + object::kParent), kObject);
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get32(kObject + slot::kOffset + 4 * k), 0u);
        EXPECT_EQ(get8(kObject + object::kParentKind), 0x21u);
    }
}

// Each velocity component is multiplied by the object's scale and divided by the owner's, unless
// either scale is 0. The x and y steps are then a quarter of the scaled value's magnitude, at
// least 1. In the first case 4 * 1 / 2 = 2, and 2 / 4 gives 0x8000; a y of 3 gives 3 / 4 = 0,
// raised to 1. There is no step for z.
TEST_F(HitRecordTest, hand_over_scales_the_velocity_and_sets_quarter_steps) {
    struct Case {
        u32 mask, object_mask;
        u16 object_scale, owner_scale;
        u32 vx, vy, vz;
        u32 ex, ey, ez, sx, sy;
    } cases[] = {
        {0x81, 0x80, 1, 2, fx(4), fx(-8), fx(2), fx(2), fx(-4), fx(1), 0x8000, 0x10000},
        {0xA7, 0x80, 0, 2, fx(4), 3, 1, fx(4), 3, 1, 0x10000, 1}, // O's word 0: unscaled
        {0x80, 0x80, 3, 0, u32(-3), 2, 5, u32(-3), 2, 5, 1, 1},   // W's word 0: unscaled
        {0x80, 0x80, 1, 1, u32(-0x10000), 0, 0, u32(-0x10000), 0, 0, 0x4000, 1},
        {0x80, 0xC0, 0xFFFF, 1, fx(2), 0, 0, fx(-2), 0, 0, 0x8000, 1}, // a negative scale
    };
    for (const Case& c : cases) {
        SetUp();
        const u32 e = entry(c.mask, 0x04);
        put8(kObject + slot::kMask, c.object_mask);
        put16(kObject + slot::kScale, c.object_scale);
        put16(kOwnerA + slot::kScale, c.owner_scale);
        put_vec(kObject + slot::kVelocity, c.vx, c.vy, c.vz);
        // The hand-over must leave an existing parent alone; only the link writes it.
        put32(kOwnerA + object::kParent, 0x1234);
        call(f_0602620C, e, kObject);
        EXPECT_EQ(get32(kOwnerA + slot::kExtra), c.ex) << std::hex << c.vx;
        EXPECT_EQ(get32(kOwnerA + slot::kExtra + 4), c.ey);
        EXPECT_EQ(get32(kOwnerA + slot::kExtra + 8), c.ez);
        EXPECT_EQ(get32(kOwnerA + slot::kSteps), c.sx) << std::hex << c.vx;
        EXPECT_EQ(get32(kOwnerA + slot::kSteps + 4), c.sy);
        EXPECT_EQ(get32(kOwnerA + object::kParent), 0x1234u);
        // One division each for the x and y steps. The scaling call is made even with a zero
        // scale, but then adds no polls of its own: 5 ticks against 5 + 3 components = 8.
        ASSERT_EQ(count(rq::kRuntimeDivide), 2);
        // The scaling, two divisions and two absolute values: five polled
        // calls, and the scaling polls once a long while it divides.
        EXPECT_EQ(ticks(), c.object_scale != 0 && c.owner_scale != 0 ? 8 : 5);
    }
}

// Bit 7 must be set in both the entry's mask and the object's. The first two cases each lack one
// side; the last two have both, but use the form without a hand-over.
TEST_F(HitRecordTest, no_hand_over_without_bit_7_in_both_or_in_the_short_form) {
    struct Case {
        SH2Fn f;
        u32 mask, object_mask;
    } cases[] = {
        {f_0602620C, 0x81, 0x40},
        {f_0602620C, 0x01, 0x80},
        {f_06026324, 0x81, 0x80},
        {f_06026324, 0xA7, 0xC0},
    };
    for (const Case& c : cases) {
        SetUp();
        // The no-score flag keeps the scoring call out of the log, so an empty log proves that no
        // scaling or division ran.
        const u32 e = entry(c.mask, 0x04);
        put8(kObject + slot::kMask, c.object_mask);
        // Usable scales and a non-zero velocity, so that a hand-over made by mistake would change
        // the markers below.
        put16(kObject + slot::kScale, 1);
        put16(kOwnerA + slot::kScale, 1);
        put_vec(kObject + slot::kVelocity, fx(4), fx(4), fx(4));
        put_vec(kOwnerA + slot::kExtra, 7, 8, 9);
        put32(kOwnerA + slot::kSteps, 70);
        put32(kOwnerA + slot::kSteps + 4, 71);
        call(c.f, e, kObject);
        EXPECT_EQ(get32(kOwnerA + slot::kExtra), 7u);
        EXPECT_EQ(get32(kOwnerA + slot::kExtra + 8), 9u);
        EXPECT_EQ(get32(kOwnerA + slot::kSteps + 4), 71u);
        EXPECT_TRUE(g_calls.empty());
        // The entry is spent all the same: skipping the hand-over does not cut the record short.
        EXPECT_EQ(get8(e), 0u);
    }
}

} // namespace
} // namespace stv_test
