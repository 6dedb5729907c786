// The length of a 16.16 vector through the real kit, its two scaling paths,
// what it keeps of the caller's registers, and its own charges.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

class VectorLengthTest : public MnkTest {
  protected:
    u32 length(u32 a, u32 b) {
        // The marks go in before the arguments, which overwrite two of them. r6 to r14 and MACH
        // must survive; MACL is left to the caller, as one path changes it.
        for (int i = 0; i < 15; i++)
            ctx.r[i] = 0xA5A50000u + i;
        ctx.mach = 0x11112222;
        ctx.macl = 0x33334444;
        ctx.r[4] = a;
        ctx.r[5] = b;
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        f_0605A5AA(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 6; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.mach, 0x11112222u);
        return ctx.r[0];
    }
    // A poll tick counts as 15 issue units.
    u32 charged() const { return u32(ticks()) * 15 + ostrel_timing::pending_issue_units; }
};

TEST_F(VectorLengthTest, lengths_on_both_scaling_paths) {
    struct Case {
        const char* name;
        u32 a, b, length;
        bool large;
    } const cases[] = {
        {"3, 4", 0x30000, 0x40000, 0x50000, true},
        {"-3, 4", 0xFFFD0000, 0x40000, 0x50000, true},
        {"1, 1", 0x10000, 0x10000, 0x16A09, false},
        {"0.5, 0.5", 0x8000, 0x8000, 0xB504, false},
        {"zero vector", 0, 0, 0, false},
        {"raw 1, 0", 1, 0, 0, false},
        {"raw 3, 0", 3, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(length(c.a, c.b), c.length);
        EXPECT_EQ(ctx.macl, c.large ? c.length : 0x33334444u)
            << "MACL holds the product only when scaled down";
    }
    // The largest component alone may lose up to 2.0. Two of 24576.0 have a length near 34756,
    // beyond the signed 16.16 range.
    const u32 top = length(0x7FFFFFFF, 0);
    EXPECT_GT(i32(top), 0x7FFE0000);
    EXPECT_LT(i32(length(0x60000000, 0x60000000)), 0) << "a true length past 32768.0 wraps";
}

// The callees done without charges, so that only the routine's blocks show.
void mul(SH2Context& c) {
    c.r[0] = u32(u64(i64(i32(c.r[4])) * i64(i32(c.r[5]))) >> 16);
    rts(c);
}
// Division by zero and overflow both saturate by sign. 3.0 / 4.0 gives 0xC000.
void div(SH2Context& c) {
    const i64 q = c.r[5] == 0 ? (i32(c.r[4]) >= 0 ? 0x7FFFFFFF : -0x80000000LL)
                              : (i64(i32(c.r[4])) * 65536) / i32(c.r[5]);
    c.r[0] = (q > 0x7FFFFFFF || q < -0x80000000LL) ? (q > 0 ? 0x7FFFFFFF : 0x80000000) : u32(q);
    rts(c);
}
void integer_part(SH2Context& c) {
    c.r[0] = u32(i32(c.r[4]) >> 16);
    rts(c);
}
// Takes its operands in r1 and r0, not in r4 and r5 like the others.
void integer_divide(SH2Context& c) {
    c.r[0] = u32(i32(c.r[1]) / i32(c.r[0]));
    rts(c);
}
void root(SH2Context& c) {
    u64 y = 0;
    // Finds the largest y whose square fits in the operand shifted left by 16, which is the 16.16
    // root: 2.0 gives 0x16A09.
    while ((y + 1) * (y + 1) <= u64(c.r[4]) << 16)
        y++;
    c.r[0] = u32(y);
    rts(c);
}

TEST_F(VectorLengthTest, own_charges_and_polls) {
    stand_in(0x0605B2CC, mul);
    stand_in(0x0605B2E0, div);
    stand_in(0x0605B2FC, integer_part);
    stand_in(0x06057AD8, integer_divide);
    stand_in(0x0605A558, root);
    set({.combat = 1});
    // The order of the components changes the cost, 89 against 92, and a negative one adds 2. The
    // last case is the second with its first component negated.
    struct Case {
        u32 a, b, units;
    } const cases[] = {
        {0x8000, 0xC000, 89},
        {0xC000, 0x8000, 92},
        {0x40000, 0x30000, 92},
        {0xFFFF4000, 0x8000, 94},
    };
    for (const Case& c : cases) {
        // charged() adds both counters, so both start afresh for each case.
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        length(c.a, c.b);
        EXPECT_EQ(charged(), c.units) << std::hex << c.a << ", " << c.b;
    }
    set({});
    ctx.poll_budget = kBudget;
    length(0x8000, 0x8000);
    EXPECT_EQ(ticks(), 6) << "six calls; the closing jump takes none";
    ctx.poll_budget = kBudget;
    length(0x30000, 0x40000);
    EXPECT_EQ(ticks(), 6);
}

} // namespace
