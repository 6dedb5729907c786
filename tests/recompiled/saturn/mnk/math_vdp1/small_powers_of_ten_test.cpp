// Exact powers of ten from the powers of five: the exponent lowered by the
// leading zero bytes and bits, the mantissa normalised, its tail cleared.
#include <vector>

#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

constexpr u32 kExponent = 0x06030000;
constexpr u32 kMantissa = 0x06030010;

void fill_bytes(SH2Context& c) {
    calls()[lc::kFillBytes]++;
    for (u32 i = 0; i < c.r[6]; i++)
        put_bytes(c.r[4] + i, {u8(c.r[5])});
    c.r[0] = c.r[4];
    rts(c);
}

TEST_F(LibraryTest, small_powers_of_ten_are_exact_and_normalised) {
    stand_in(lc::kFillBytes, fill_bytes);
    set({.combat = 1});
    struct Case {
        u32 k;
        u32 exponent;
        u64 mantissa;
        u32 z, b;
    } const cases[] = {
        {0, 0, 0x8000000000000000, 7, 7},   {1, 3, 0xA000000000000000, 7, 5},
        {3, 9, 0xFA00000000000000, 7, 1},   {13, 43, 0x9184E72A00000000, 4, 1},
        {26, 86, 0xA56FA5B99019A5C8, 0, 3}, {27, 89, 0xCECB8F27F4200F3A, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        calls().clear();
        put64(kMantissa, 0xFFFFFFFFFFFFFFFF);
        put_bytes(kMantissa + 8, {0x5A});
        mark_registers();
        ctx.poll_budget = kBudget;
        ostrel_timing::pending_issue_units = 0;
        const u64 estimated = timing_estimate::charged_units;
        EXPECT_EQ(run(f_0605A474, {{4, c.k}, {5, kExponent}, {6, kMantissa}}), kMantissa);
        EXPECT_EQ(get16(kExponent), c.exponent);
        EXPECT_EQ(get64(kMantissa), c.mantissa);
        EXPECT_EQ(get8(kMantissa + 8), 0x5Au) << "the guard byte is not the routine's";
        EXPECT_EQ(ctx.r[15], kStack);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(calls()[lc::kFillBytes], 1);
        // The routine's own blocks, the 27 units of the table entry's one
        // block, and the estimate of the words of the callees that charge no
        // blocks of their own.
        EXPECT_EQ(u32(ticks()) * 15 + ostrel_timing::pending_issue_units,
                  107 + 27 + 15 * c.z + 11 * c.b + (timing_estimate::charged_units - estimated));
    }
    set({});
    ctx.poll_budget = kBudget;
    run(f_0605A474, {{4, 13}, {5, kExponent}, {6, kMantissa}});
    // Four calls, four zero bytes and one zero bit, and the shift's own
    // ticks over its four bytes: nine calls and a pass back after each byte.
    EXPECT_EQ(ticks(), 4 + 4 + 1 + 13);
}

} // namespace
