// Turns and steps by the direction tables: the halfword rotation's floor and
// wrap, the rounded angle index of the three-dimensional steps with their
// truncating division by 256, the chain link's wrapping angle sums, and the
// planar push with its truncated index and zero-length copy.
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace {
using namespace helpers_test;
namespace rec = helper_record;
constexpr u32 kPair = 0x06030100;
// Like kRecord, the anchor is the record 16 bytes into its slot.
constexpr u32 kAnchor = kParentSlot + 16;

class HeadingPlacements : public HelperTest {
  protected:
    // Table factors are in 256ths, so 0x100 is 1.0. Entries 2 and 3 hold the smallest non-zero
    // factors, which bring out how a product is rounded.
    void SetUp() override {
        HelperTest::SetUp();
        put_direction(0, 0, 0x100);   // straight: C = 1.0
        put_direction(1, 0x100, 0);   // a quarter turn
        put_direction(2, u32(-1), 0); // a tiny negative sine
        put_direction(3, 0, 1);       // a tiny cosine
    }
    // The pair is rotated in place, so the result is read from kPair; the return is what the
    // routine leaves in r0.
    u32 rotate(u32 x, u32 y, u32 heading) {
        put_words(kPair, {u16(x), u16(y)});
        return call(f_06015AE6, kPair, heading);
    }
};

TEST_F(HeadingPlacements, halfword_rotation_floors_and_wraps) {
    // The index is the heading's high byte, cut and not rounded: 0x01FF still selects entry 1, the
    // quarter turn that takes (x, y) to (-y, x).
    for (u32 heading : {0x0100u, 0x01FFu}) {
        rotate(0x10, 0x20, heading);
        EXPECT_EQ(get16(kPair), u32(u16(-0x20)));
        EXPECT_EQ(get16(kPair + 2), 0x10u);
    }
    rotate(0, 0, 0x0100);
    EXPECT_EQ(get32(kPair), 0u);
    // The product of -1 shifted down by 8 stays -1, where a division toward zero would give 0.
    put_direction(4, 1, 0);
    rotate(0, 1, 0x0400); // x*C - y*S = -1
    EXPECT_EQ(get16(kPair), 0xFFFFu);
    // 0x7FFF * 0x7FFF is 0x3FFF0001, and shifted down by 8 it is 0x3FFF00. The return keeps it
    // whole, while memory takes the low half, 0xFF00.
    put_direction(5, 0, 0x7FFF);
    EXPECT_EQ(rotate(0x10, 0x7FFF, 0x0500), 0x3FFF00u); // y' before its cut to 16 bits
    EXPECT_EQ(get16(kPair + 2), 0xFF00u);
    // Rotations accumulate on the same vector.
    rotate(0x10, 0, 0x0100);
    // The routine is called directly because rotate would rewrite the pair. Two quarter turns take
    // (0x10, 0) to (-0x10, 0).
    call(f_06015AE6, kPair, 0x0100);
    EXPECT_EQ(get16(kPair), u32(u16(-0x10)));
    EXPECT_EQ(get16(kPair + 2), 0u);
}

TEST_F(HeadingPlacements, flight_rounds_the_pitch_to_the_nearest_index) {
    struct Case {
        u32 pitch;
        u32 dy, dz;
    };
    // Half an index, 0x80, is added before the high byte is taken: 0x007F stays at index 0, 0x0080
    // reaches index 1, and 0xFF80 wraps round to 0.
    const Case cases[] = {{0x007F, u32(-0x200), 0}, {0x0080, 0, 0x200}, {0xFF80, u32(-0x200), 0}};
    for (const Case& c : cases) {
        // The record is its own anchor, so the step would pile up from case to case without this
        // reset.
        put_vec(kRecord + rec::kX, 0x10000, 0x20000, 0x30000);
        put16(kRecord + rec::kSpeed, 2);
        put16(kRecord + rec::kPitch, c.pitch);
        put16(kRecord + rec::kHeading, 0);
        call(f_06016032, kRecord, kRecord);
        EXPECT_EQ(get32(kRecord + rec::kX), 0x10000u) << std::hex << c.pitch;
        EXPECT_EQ(get32(kRecord + rec::kY), 0x20000u + c.dy);
        EXPECT_EQ(get32(kRecord + rec::kZ), 0x30000u + c.dz);
        EXPECT_EQ(ctx.r[4], kRecord);
    }
}

TEST_F(HeadingPlacements, two_factor_terms_divide_by_256_toward_zero) {
    struct Case {
        i32 length;
        u32 dx;
    };
    // The factors at work are -1 and 1, so x moves by -length / 256. For 255 that is 0, where an
    // arithmetic shift would give -1.
    const Case cases[] = {{1, 0}, {255, 0}, {256, u32(-1)}, {257, u32(-1)}, {-255, 0}, {-256, 1}};
    for (const Case& c : cases) {
        put_vec(kAnchor + rec::kX, 0, 0, 0);
        put16(kRecord + rec::kSpeed, u32(c.length));
        put16(kRecord + rec::kPitch, 0x0300);
        put16(kRecord + rec::kHeading, 0x0200);
        call(f_06016032, kAnchor, kRecord);
        EXPECT_EQ(get32(kRecord + rec::kX), c.dx) << c.length;
        EXPECT_EQ(ctx.r[0], kDirectionXTable + 2 * 3);
    }
}

TEST_F(HeadingPlacements, chain_link_turns_by_its_offsets_then_steps) {
    put_vec(kAnchor + rec::kX, 0x10000, 0x20000, 0x30000);
    put16(kAnchor + rec::kPitch, 0xFF00);
    put16(kAnchor + rec::kHeading, 0x1234);
    // In a chain link these halfwords hold the length, the pitch offset and the heading offset.
    // The sums wrap at 16 bits: 0xFF00 + 0x0200 is 0x0100, and 0x1234 - 0x1234 is 0.
    put_words(kRecord + rec::kArrivedX, {3, 0x0200, u16(-0x1234)});
    call(f_06015F70, kAnchor, kRecord);
    EXPECT_EQ(get16(kRecord + rec::kPitch), 0x0100u);
    EXPECT_EQ(get16(kRecord + rec::kHeading), 0u);
    EXPECT_EQ(get32(kRecord + rec::kX), 0x10000u);
    EXPECT_EQ(get32(kRecord + rec::kY), 0x20000u);
    EXPECT_EQ(get32(kRecord + rec::kZ), 0x30000u + 0x300);
    // With the record as its own anchor it turns again on each call.
    put16(kRecord + rec::kArrivedZ, 0);
    // The pitch turns on to 0x0300, whose factors are 0 and 1, so this step lowers y by 3 and
    // leaves z as the first step set it.
    call(f_06015F70, kRecord, kRecord);
    EXPECT_EQ(get16(kRecord + rec::kPitch), 0x0300u);
    EXPECT_EQ(get32(kRecord + rec::kY), 0x20000u - 3);
    EXPECT_EQ(get32(kRecord + rec::kZ), 0x30000u + 0x300);
}

TEST_F(HeadingPlacements, planar_push_truncates_the_index_and_copies_at_zero_length) {
    put_vec(kVecA, 0x10000, 0x20000, 0x30000);
    // The length is the low half of the argument, so 0x00010000 counts as zero and the vector is
    // copied unmoved.
    call(f_060160E0, kVecA, kVecB, 0x01FF, 0x00010000);
    EXPECT_EQ(get32(kVecB + 0), 0x10000u);
    EXPECT_EQ(get32(kVecB + 8), 0x30000u);
    EXPECT_EQ(ctx.r[0], 0u);
    // The length 0xFFFF is -1, and 0x01FF uses entry 1. Rounding would pick entry 2 and move x by
    // 1 instead of -0x100.
    call(f_060160E0, kVecA, kVecA, 0x01FF, 0xFFFF);
    EXPECT_EQ(get32(kVecA + 0), 0x10000u - 0x100);
    EXPECT_EQ(get32(kVecA + 4), 0x20000u);
    call(f_060160E0, kVecA, kVecA, 0x00FF, 2);
    EXPECT_EQ(get32(kVecA + 0), 0x10000u - 0x100);
    EXPECT_EQ(get32(kVecA + 4), 0x20000u - 0x200);
    EXPECT_EQ(get32(kVecA + 8), 0x30000u);
    EXPECT_EQ(ctx.r[0], kDirectionXTable);
}

} // namespace
