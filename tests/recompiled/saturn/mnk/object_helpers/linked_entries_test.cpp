// Linked entries: the search's table order, id and in-use rules for its three
// stores; the placements on an entry at its step or scale; the shadow
// projections; a point carried into an entry's frame.
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace {
using namespace helpers_test;
using namespace linked_field;

u32 entry(u32 i) {
    return kLinkedEntryTable + i * kLinkedEntrySize;
}
// An unused entry gets flags of 0x0001 rather than 0, so a search that accepted any non-zero flags
// instead of testing bit 15 would take it and fail.
void open_entry(u32 i, u32 id, bool in_use = true) {
    put16(entry(i) + kFlags, in_use ? 0x8000 : 0x0001);
    put16(entry(i) + kId, id);
}

class LinkedEntries : public HelperTest {};

// Entry 0 has id 8 but is not in use, and entries 2 and 3 both match, so the answer 2 checks the
// in-use rule and the order together. Id 0x10008 finds the same entry because the high half is
// ignored.
TEST_F(LinkedEntries, search_takes_the_first_entry_in_use_with_the_low_id_bits) {
    struct Case {
        u32 id;
        int expect; // entry index, -1 none
    };
    open_entry(0, 8, false);
    open_entry(1, 3);
    open_entry(2, 8);
    open_entry(3, 8);
    for (const Case c : {Case{8, 2}, Case{0x10008, 2}, Case{3, 1}, Case{5, -1}}) {
        // A marker value shows whether a search writes the link: a miss must leave it alone,
        // return -1 and keep the id in r5, while a hit leaves the entry's address there.
        put32(kSlot + helper_slot::kLink, 0x12345678);
        const u32 r0 = call(f_06015654, kSlot, c.id);
        if (c.expect < 0) {
            EXPECT_EQ(r0, 0xFFFFFFFFu) << c.id;
            EXPECT_EQ(get32(kSlot + helper_slot::kLink), 0x12345678u) << c.id;
            EXPECT_EQ(ctx.r[5], c.id);
        } else {
            EXPECT_EQ(r0, 0u) << c.id;
            EXPECT_EQ(get32(kSlot + helper_slot::kLink), entry(c.expect)) << c.id;
            EXPECT_EQ(ctx.r[5], entry(c.expect));
        }
    }
}

// The two searches store into separate plane words. A miss returns -1 without clearing the plane
// found earlier, so callers cannot tell from the plane word alone that the last search failed.
TEST_F(LinkedEntries, shadow_plane_search_keeps_an_earlier_plane_when_nothing_matches) {
    open_entry(4, 8);
    EXPECT_EQ(call(f_060155A4, 8), 0u);
    EXPECT_EQ(get32(kShadowPlane1), entry(4));
    EXPECT_EQ(get8(kShadowPlaneFlag), 0xFFu);
    EXPECT_EQ(ctx.r[5], kLinkedEntrySize);
    EXPECT_EQ(call(f_060155A4, 9), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kShadowPlane1), entry(4));
    EXPECT_EQ(call(f_060155FC, 8), 0u);
    EXPECT_EQ(get32(kShadowPlane2), entry(4));
    // The search must hand these registers back with the values they had before the call.
    for (int i : {8, 9, 10, 11, 13, 14})
        EXPECT_EQ(ctx.r[i], made_up_register(i));
}

// The step variant subtracts the entry's step from the object's position. The scaled variants
// instead place it at (own offset - entry position) * scale, with 0x01000000 as 1.0. In all of
// them z is the entry's depth plus the object's z offset, 0x100000 + 0x50000, and is not scaled.
TEST_F(LinkedEntries, placements_follow_the_entry_step_or_scale) {
    struct Case {
        SH2Fn fn;
        u32 scale, entry_x, own_offset_x;
        u32 x, y, z;
    };
    const u32 e = entry(0);
    // In the half-scale row x is (0x40000 - 0x10000) / 2 = 0x18000. In the 128.0 row a difference
    // of 0x100 becomes 0x8000; a signed shift of the scale would turn that negative.
    const Case cases[] = {
        // x and y by the entry's step, z on the entry's depth.
        {f_060156D8, 0, 0, 0, 0x7FFFFFFF, 0x00040000, 0x00150000},
        // Scale 1.0: the offset from the entry's position as it stands.
        {f_060156F8, 0x01000000, 0x00012345, 0x00050000, 0x00050000 - 0x00012345, 0x00010000, 0x00150000},
        // Scale 0.5 halves the offset difference.
        {f_060156F8, 0x00800000, 0x00010000, 0x00040000, 0x00018000, 0x00008000, 0x00150000},
        // The scale is shifted as unsigned: bit 31 gives 0x800000 (128.0).
        {f_060156F8, 0x80000000, 0x00010000, 0x00010100, 0x00008000, 0x00800000, 0x00150000},
        // Against the entry's whole units only.
        {f_0601573C, 0x01000000, 0x00012345, 0x00050000, 0x00040000, 0x00010000, 0x00150000},
    };
    for (const Case& c : cases) {
        put32(kSlot + helper_slot::kLink, e);
        put32(e + kX, c.entry_x);
        put32(e + kY, 0x00010000);
        put32(e + kZ, 0x00100000);
        put32(e + kStepX, 1);
        put32(e + kStepY, 0x00010000);
        put32(e + kScale, c.scale);
        // The lowest signed value makes the step case wrap: 0x80000000 - 1 is 0x7FFFFFFF, with no
        // saturation.
        put32(kSlot + helper_slot::kX, 0x80000000);
        put32(kSlot + helper_slot::kY, 0x00050000);
        put32(kSlot + helper_slot::kOffsetX, c.own_offset_x);
        put32(kSlot + helper_slot::kOffsetY, 0x00020000);
        put32(kSlot + helper_slot::kOffsetZ, 0x00050000);
        call(c.fn, kSlot);
        EXPECT_EQ(get32(kSlot + helper_slot::kX), c.x);
        EXPECT_EQ(get32(kSlot + helper_slot::kY), c.y);
        EXPECT_EQ(get32(kSlot + helper_slot::kZ), c.z);
    }
}

// The first routine sets z to entry depth plus offset, 0x100000 + 0x10000; the second takes the
// entry's step from y, 0x50000 - 0x30000. The r0 checks pin the value each leaves behind.
TEST_F(LinkedEntries, single_axis_placements_touch_only_their_axis) {
    const u32 e = entry(1);
    put32(kSlot + helper_slot::kLink, e);
    put32(e + kZ, 0x00100000);
    put32(e + kStepY, 0x00030000);
    put_vec(kSlot + helper_slot::kX, 1, 0x00050000, 2);
    put32(kSlot + helper_slot::kOffsetZ, 0x00010000);
    call(f_060156A0, kSlot);
    EXPECT_EQ(get32(kSlot + helper_slot::kZ), 0x00110000u);
    EXPECT_EQ(get32(kSlot + helper_slot::kY), 0x00050000u);
    EXPECT_EQ(ctx.r[0], 84u);
    call(f_060156B0, kSlot);
    EXPECT_EQ(get32(kSlot + helper_slot::kY), 0x00020000u);
    EXPECT_EQ(get32(kSlot + helper_slot::kX), 1u);
    EXPECT_EQ(ctx.r[0], 0xA0u);
}

class Shadows : public HelperTest {
  protected:
    void SetUp() override {
        HelperTest::SetUp();
        // The direction is 0.5, 0.5, 1.0 in 16.16. Link and both plane words point at the same
        // entry at depth 16.0, so the three projection routines must agree whichever of them they
        // read.
        put_vec(kShadowDirection, 0x8000, 0x8000, 0x10000);
        put32(entry(2) + kZ, 0x00100000);
        put32(kSlot + helper_slot::kLink, entry(2));
        put32(kShadowPlane1, entry(2));
        put32(kShadowPlane2, entry(2));
    }
};

// Height above the plane is divided by the direction's z, and that quotient times its x and y is
// added to the position. With height 2.0 this is 2.0 / 1.0 * 0.5 = 1.0, so 5.0 becomes 6.0. Height
// -1 gives quotient -1, and -1 * 0x8000 floors to -1; with a z of 3.0 the quotient is already 0
// and nothing moves.
TEST_F(Shadows, object_moves_along_the_direction_onto_the_entry_depth) {
    struct Case {
        u32 height;
        u32 dx, dz;
        u32 x, y;
    };
    const Case cases[] = {
        {0x20000, 0x8000, 0x10000, 0x00060000, 0x00060000},       // 2.0 above: x + 1, y + 1
        {0, 0x8000, 0x10000, 0x00050000, 0x00050000},             // on the plane
        {u32(-0x20000), 0x8000, 0x10000, 0x00040000, 0x00040000}, // below: the other sign
        {0x20000, 0, 0x10000, 0x00050000, 0x00050000},            // no direction: straight down
        {u32(-1), 0x8000, 0x10000, 0x0004FFFF, 0x0004FFFF},       // products floor
        {u32(-1), 0x8000, 0x30000, 0x00050000, 0x00050000},       // the quotient truncates
    };
    for (const Case& c : cases) {
        put_vec(kShadowDirection, c.dx, c.dx, c.dz);
        for (SH2Fn fn : {f_06015788, f_060157DA, f_06015844}) {
            put_vec(kSlot + helper_slot::kX, 0x00050000, 0x00050000, 0x00100000 + c.height);
            call(fn, kSlot, kVecA);
            EXPECT_EQ(get32(kVecA + 0), c.x) << c.height;
            EXPECT_EQ(get32(kVecA + 4), c.y) << c.height;
            EXPECT_EQ(get32(kVecA + 8), 0x00100000u);
            // Two of the routines leave the projected y in r0, the third leaves 0.
            EXPECT_EQ(ctx.r[0], fn == f_06015844 ? 0u : c.y);
        }
    }
}

// Writing over the input works only while the routine has read what it still needs before storing.
// The counts show one division shared by x and y, followed by a multiplication for each.
TEST_F(Shadows, result_may_be_the_object_position) {
    put_vec(kSlot + helper_slot::kX, 0x00050000, 0x00050000, 0x00120000);
    call(f_060157DA, kSlot, kSlot + helper_slot::kX);
    EXPECT_EQ(get32(kSlot + helper_slot::kX), 0x00060000u);
    EXPECT_EQ(get32(kSlot + helper_slot::kY), 0x00060000u);
    EXPECT_EQ(get32(kSlot + helper_slot::kZ), 0x00100000u);
    EXPECT_EQ(calls()[helper_callee::kFixedDivide], 1);
    EXPECT_EQ(calls()[helper_callee::kFixedMultiply], 2);
}

// The scale counts by its high half alone, in 1/256 units, so 0x0100FFFF acts as 0x01000000. At
// 1/256 a difference of -255 becomes 0 and -256 becomes -1, where a plain right shift would give
// -1 for both. The z is the sum of the two depths, 0x10000 + 0x200000, even at scale 0.
TEST_F(LinkedEntries, point_through_an_entry_truncates_toward_zero) {
    struct Case {
        u32 scale;
        u32 dx; // point x - entry x
        u32 x;
    };
    const Case cases[] = {
        {0x01000000, 0x00030000, 0x00030000}, {0x0100FFFF, 0x00030000, 0x00030000}, {0x00010000, u32(-1), 0},
        {0x00010000, u32(-255), 0},           {0x00010000, u32(-256), u32(-1)},     {0, 0x00030000, 0},
    };
    // An unused entry with the same id stands before the real one, and the lookup passes 0x10001,
    // so the search rules tested earlier apply here too.
    open_entry(0, 1, false);
    open_entry(3, 1);
    const u32 e = entry(3);
    for (const Case& c : cases) {
        put32(e + kScale, c.scale);
        put32(e + kX, 0x00010000);
        put32(e + kY, 0);
        put32(e + kZ, 0x00200000);
        // The point is rebuilt for each case because the call writes its result over it.
        put_vec(kVecA, 0x00010000 + c.dx, 0x00020000, 0x00010000);
        EXPECT_EQ(call(f_06015898, 0x10001, kVecA, kVecA), 0u);
        EXPECT_EQ(get32(kVecA + 0), c.x) << std::hex << c.scale << " " << c.dx;
        EXPECT_EQ(get32(kVecA + 8), 0x00210000u);
    }
    // When no entry has the id, the result vector must keep its marker.
    put32(kVecB, 0xAAAA);
    EXPECT_EQ(call(f_06015898, 2, kVecB, kVecA), 0xFFFFFFFFu);
    EXPECT_EQ(get32(kVecB), 0xAAAAu);
}

} // namespace
