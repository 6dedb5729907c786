// Classification of doubles: the exponent field first, then the fraction,
// the sign never looked at.
#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

TEST_F(LibraryTest, classification_looks_at_the_exponent_field_then_the_fraction) {
    set({.combat = 1});
    struct Case {
        // Kind 2 is infinity, kind 1 is NaN, and 0 is all else, zeros and subnormals included.
        u32 hi, lo, kind, units;
    } const cases[] = {
        {0x3FF00000, 0, 0, 13}, {0x00000000, 1, 0, 13}, {0x7FF00000, 0, 2, 24},
        {0xFFF00000, 0, 2, 24}, {0x7FF00000, 1, 1, 23}, {0x7FF80000, 0, 1, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hi);
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        // The operand goes straight to the stack, high word first, and is still there after the
        // return.
        put32(kStack, c.hi);
        put32(kStack + 4, c.lo);
        mark_registers();
        EXPECT_EQ(run(f_06059E50, {}), c.kind);
        EXPECT_EQ(ctx.t, c.kind == 2);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.r[4], kStack);
        EXPECT_EQ(ctx.r[5], c.hi);
        EXPECT_EQ(ctx.r[6], 0x7FF00000u);
        // r3 shows how far the routine got: the masked exponent for kind 0, the fraction mask
        // otherwise.
        EXPECT_EQ(ctx.r[3], c.kind == 0 ? c.hi & 0x7FF00000 : 0x000FFFFFu);
        // The low word is read only if the high fraction bits are zero; 0x7FF80000 is decided
        // without it, so r1 keeps its mark.
        EXPECT_EQ(ctx.r[1], (c.hi & 0x7FFFFFFF) == 0x7FF00000 ? c.lo : 0xA5A50001u);
        EXPECT_EQ(ctx.r[2], 0xA5A50002u);
        EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, c.units);
    }
}

} // namespace
