// The double equality test: IEEE equality of the two stack operands, the
// four words removed, the registers kept, and the polls of its backward
// branches.
#include "tests/recompiled/arcade/stv/print_relays/print_fixture.h"

namespace {
using namespace print_test;
using namespace p_stv;

struct Double {
    u32 high, low;
};
constexpr Double kPlusZero{0, 0}, kMinusZero{0x80000000, 0}, kNan{0x7FF80000, 0}, kPlusInf{0x7FF00000, 0},
    kMinusInf{0xFFF00000, 0}, kOne{0x3FF00000, 0}, kOneAndABit{0x3FF00000, 1}, kDenormal{0, 1},
    kTwo{0x40000000, 0}, kOneAndMore{0x3FF00001, 0};

class DoubleEquality : public PrintTest {
  protected:
    // A at S, B at S + 8, as the caller pushes them.
    u32 equal(const Double& a, const Double& b) {
        const u32 s = kStack - 16;
        put32(s, a.high);
        put32(s + 4, a.low);
        put32(s + 8, b.high);
        put32(s + 12, b.low);
        for (int i = 1; i <= 14; i++)
            ctx.r[i] = 0xC0DE0000u + i;
        ctx.r[15] = s;
        ctx.poll_budget = kBudget;
        run(f_060557BC);
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 1; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xC0DE0000u + i) << "r" << i;
        return ctx.r[0];
    }
};

TEST_F(DoubleEquality, compares_as_ieee_doubles) {
    struct Case {
        const char* name;
        Double a, b;
        u32 result;
        i32 polls; // the taken backward branches
    };
    const Case cases[] = {
        {"+0 and -0", kPlusZero, kMinusZero, 1, 1},
        {"-0 and +0", kMinusZero, kPlusZero, 1, 1},
        {"a NaN and itself", kNan, kNan, 0, 1},
        {"+inf and itself", kPlusInf, kPlusInf, 1, 2},
        {"+inf and -inf", kPlusInf, kMinusInf, 0, 2},
        {"1 and itself", kOne, kOne, 1, 0},
        {"1 and 1 with a low bit", kOne, kOneAndABit, 0, 0},
        {"1 and 2", kOne, kTwo, 0, 0},
        {"high words differ in the mantissa", kOne, kOneAndMore, 0, 0},
        {"+0 and a denormal", kPlusZero, kDenormal, 0, 1},
        {"a denormal and +0", kDenormal, kPlusZero, 0, 1},
        {"two equal denormals", kDenormal, kDenormal, 1, 1},
        {"a denormal and 1", kDenormal, kOne, 0, 0},
        {"1 and a denormal", kOne, kDenormal, 0, 1},
        {"a NaN and 1", kNan, kOne, 0, 1},
        {"1 and a NaN", kOne, kNan, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(equal(c.a, c.b), c.result);
        EXPECT_EQ(ticks(), c.polls);
    }
}

TEST_F(DoubleEquality, the_units_of_an_ordinary_compare_in_the_issue_tier_come_from_the_model) {
    start({.combat = 1});
    EXPECT_EQ(equal(kOne, kOne), 1u);
    // The first block's 25 instructions, four tests of two, the BRA with its
    // slot, the eight pops and the RTS with its slot.
    EXPECT_EQ(boundaries().size(), 25u + 4 * 2 + 1 + 8 + 1);
    EXPECT_EQ(boundaries().front(), 0x060557BCu);
    EXPECT_EQ(boundaries().back(), 0x06055814u);
    expect_only_model_time();
}

void combat_from_here(u32, u32, int, const void*) {
    ostrel_timing::combat_active = 1;
}

TEST_F(DoubleEquality, an_ordinary_compare_charges_its_blocks_once_combat_begins) {
    // Combat begins at the first push, before any block's charge.
    struct Case {
        const char* name;
        Double a, b;
        u32 units;
    };
    const Case cases[] = {
        {"equal", kOne, kOne, 56},
        {"high words differ", kOne, kTwo, 51},
        {"only the low words differ", kOne, kOneAndABit, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({});
        sh2_set_watch(kStack - 20, 4);
        g_sh2_watch_report = combat_from_here;
        equal(c.a, c.b);
        EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units, c.units);
        EXPECT_TRUE(boundaries().empty());
    }
}

} // namespace
