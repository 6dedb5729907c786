#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
namespace {

constexpr u32 kErrorWord = 0x060D84C4;

// The run-time division as the game's: a zero divisor leaves its error code.
void checked_divide(SH2Context& c) {
    record(c, large_callee::kDivide);
    if (c.r[0] == 0) {
        put32(kErrorWord, 1102);
        c.r[0] = 0;
    } else {
        c.r[0] = u32(i32(c.r[1]) / i32(c.r[0]));
    }
    c.r[1] = c.r[0];
    rts(c);
}

class MagnitudeQuotientTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        stand_in(large_callee::kDivide, checked_divide);
    }
    // The routine called with the vector (a, b) on the stack.
    u32 quotient(u32 w, u32 d, u32 a, u32 b) {
        ctx.r[15] = kStack - 8;
        put32(ctx.r[15], a);
        put32(ctx.r[15] + 4, b);
        ctx.r[4] = w;
        ctx.r[5] = d;
        ctx.pr = kReturn;
        ctx.macl = 0x5A5A5A5A;
        f_06040604(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 8);
        EXPECT_EQ(ctx.macl, 0x5A5A5A5Au);
        return ctx.r[0];
    }
};

TEST_F(MagnitudeQuotientTest, size_over_divisor_is_raised_to_16_and_the_sum_capped_at_511) {
    struct Case {
        u32 w, d, a, b;
        i32 expect;
    } cases[] = {
        {0, 1, 0, 0, 16},
        {4, 10, 60, u32(-40), 16},       // c truncates to 0
        {u32(-4), 10, 300, 0, 30},       // likewise toward zero
        {0x10003, 10, 0, u32(-300), 30}, // only the low halves count
        {u32(-40), 1, 0, 0, -48},        // c = -8: the smallest term
        {u32(-40), 1, 10, 6, -48},
        {0, 10, 4000, u32(-4000), 511}, // quotient 800 capped
        {50, 1, 0, 0, 276},             // 16 + 10 x 26
        {0, u32(-2), 100, 0, 16},       // quotient -50 raised
        {0, 0xFFFF, 50, 50, 16},        // d = -1
        {u32(-75), 1, 200, 0, 185},     // c = -15: the term -15
    };
    for (const Case& k : cases) {
        calls().clear();
        EXPECT_EQ(i32(quotient(k.w, k.d, k.a, k.b)), k.expect)
            << k.w << " " << k.d << " " << k.a << " " << k.b;
        ASSERT_EQ(count(large_callee::kDivide), 2u);
        EXPECT_EQ(calls_to(large_callee::kDivide)[1].r4, k.w); // r4 is still the argument
    }
    EXPECT_EQ(get32(kErrorWord), 0u);
}

TEST_F(MagnitudeQuotientTest, a_zero_divisor_gives_16_and_leaves_the_error_code) {
    EXPECT_EQ(quotient(0, 0, 7000, 7000), 16u);
    EXPECT_EQ(get32(kErrorWord), 1102u);
}

} // namespace
} // namespace large_enemies_test
