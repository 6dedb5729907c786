// Clamps, steps toward zero, limits and random integers.
#include "tests/recompiled/arcade/stv/enemies_a/helpers_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

class ClampsTest : public HelperTest {};

// The clamp reads signed low words: 0x12340005 is 5, and 0xFFFF is -1 and rises to 1. With the
// limits reversed, 10 between 20 and 5 gives the upper limit, 5. 0x80000000 has no positive
// counterpart, so its absolute value stays negative: step32 finds it below the step and returns 0,
// and limit32 finds it within the limit and returns it unchanged. A limit of -5 is exceeded by
// every size, so 7 becomes -5 and 0 becomes 5.
TEST_F(ClampsTest, clamp_steps_and_limits) {
    struct Case {
        SH2Fn f;
        const char* name;
        u32 r4, r5, r6, r0;
    } cases[] = {
        {f_06027A60, "clamp", 5, 1, 63, 5},
        {f_06027A60, "clamp", 0, 1, 63, 1},
        {f_06027A60, "clamp", 64, 1, 63, 63},
        {f_06027A60, "clamp", 63, 1, 63, 63},
        {f_06027A60, "clamp", 10, 20, 5, 5},
        {f_06027A60, "clamp", 0x12340005, 1, 63, 5},
        {f_06027A60, "clamp", 0xFFFF, 1, 63, 1},
        {f_06027AA0, "step16", 100, 30, 0, 70},
        {f_06027AA0, "step16", u32(-100), 30, 0, u32(-70)},
        {f_06027AA0, "step16", 30, 30, 0, 0},
        {f_06027AA0, "step16", u32(-29), 30, 0, 0},
        {f_06027AA0, "step16", 0x8000, 0xFFFF, 0, 0},
        {f_06027AD6, "step32", 0x30000, 0x10000, 0, 0x20000},
        {f_06027AD6, "step32", u32(-0x30000), 0x10000, 0, u32(-0x20000)},
        {f_06027AD6, "step32", 0x10000, 0x10000, 0, 0},
        {f_06027AD6, "step32", 0x80000000, 0x10000, 0, 0},
        {f_06027B02, "limit16", 100, 30, 0, 30},
        {f_06027B02, "limit16", u32(-100), 30, 0, u32(-30)},
        {f_06027B02, "limit16", 30, 30, 0, 30},
        {f_06027B02, "limit16", 0xFFF6, 30, 0, u32(-10)},
        {f_06027B02, "limit16", u32(-31), 30, 0, u32(-30)},
        {f_06027B34, "limit32", 0x50000, 0x40000, 0, 0x40000},
        {f_06027B34, "limit32", u32(-0x50000), 0x40000, 0, u32(-0x40000)},
        {f_06027B34, "limit32", u32(-0x40000), 0x40000, 0, u32(-0x40000)},
        {f_06027B34, "limit32", 0x80000000, 0x40000, 0, 0x80000000},
        {f_06027B34, "limit32", 0, u32(-5), 0, 5},
        {f_06027B34, "limit32", 7, u32(-5), 0, u32(-5)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(c.f, c.r4, c.r5, c.r6), c.r0) << c.name << " " << std::hex << c.r4 << " " << c.r5;
    // The 20 rows of the step and limit functions take one absolute value each, and the 7 clamp
    // rows take none.
    EXPECT_EQ(count(kAbsoluteValue), 20);
}

TEST_F(ClampsTest, clear_zeroes_the_push_velocity_and_steps_only) {
    // Eight different longs are written, so the first and the last show whether the clearing of
    // the six between them, 0xA4 to 0xB8, runs over at either side.
    for (u32 k = 0; k < 8; k++)
        put32(kHelperSlot + 0xA0 + 4 * k, 0x11111111 * (k + 1));
    call(f_06027A44, kHelperSlot);
    EXPECT_EQ(get32(kHelperSlot + 0xA0), 0x11111111u);
    for (u32 k = 1; k <= 6; k++)
        EXPECT_EQ(get32(kHelperSlot + 0xA0 + 4 * k), 0u) << k;
    EXPECT_EQ(get32(kHelperSlot + 0xBC), 0x88888888u);
}

TEST_F(ClampsTest, random_integer_ranges) {
    put32(kSeed, 1234);
    put32(kErrorWord, 0);
    EXPECT_EQ(call(f_06027C6E, 10, 11), 10u);
    // One draw replaces the seed by seed * 5 + 0x3573. The result is the low bound plus the
    // remainder by the width, so the upper bound is never returned.
    EXPECT_EQ(get32(kSeed), 1234u * 5 + 0x3573);
    EXPECT_EQ(get32(kErrorWord), 0u);
    // The width 0 makes the division fail. That sets the error word to 0x44E and leaves the low
    // bound as the result.
    EXPECT_EQ(call(f_06027C6E, 10, 10), 10u); // empty range
    EXPECT_EQ(get32(kErrorWord), 0x44Eu);
    // Multiplying by 5 and adding an odd number flips the lowest bit, so two draws in a row with
    // width 2 give one 0 and one 1.
    const u32 a = call(f_06027C6E, 0, 2), b = call(f_06027C6E, 0, 2);
    EXPECT_NE(a, b);
    EXPECT_LT(a + b, 2u);
    const u32 seed = get32(kSeed);
    EXPECT_EQ(call(f_06027C6E, 100, 107), 100 + (seed * 5 + 0x3573) % 7);
    EXPECT_EQ(g_helper_calls.back().r0, 7u);
    // Five calls and five draws: the empty range used up a random number too.
    EXPECT_EQ(count(kRandom), 5);
    // A reversed range is taken as the unsigned difference.
    put32(kSeed, 0);
    // The width 1 - 5 is 0xFFFFFFFC, larger than the number drawn, so the whole 0x3573 is added to
    // 5.
    EXPECT_EQ(call(f_06027C6E, 5, 1), 5u + 0x3573u % 0xFFFFFFFCu);
}

} // namespace
} // namespace stv_test
