// The division and remainder routines built on DIV1 steps: quotients and the
// r1 they leave, the status bits, the registers and stack words they keep,
// and the zero divisor's error code.
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "tests/recompiled/arcade/stv/scene_objects/runtime_fixture.h"

namespace runtime_test {
namespace {

using p_stv::kRuntimeErrorWord;

// The enumerators index kFns and kNames, so all three lists must keep the same order.
enum Op { sdiv, udiv, srem, urem, hrem };
constexpr SH2Fn kFns[] = {p_stv::f_06053098, p_stv::f_0605314C, p_stv::f_060531F4, p_stv::f_060532BC,
                          p_stv::f_06053374};
constexpr const char* kNames[] = {"sdiv", "udiv", "srem", "urem", "hrem"};

class DivisionTest : public RuntimeTest {
  protected:
    // Runs one routine with the dividend in r1 and the divisor in r0. Those two are also the
    // result registers, so the check covers r2 to r14 only, and r15 must be back at its starting
    // value. Callers read r0, r1 and the status bits from ctx afterwards.
    void divide(Op op, u32 dividend, u32 divisor) {
        mark_registers();
        ctx.r[1] = dividend;
        ctx.r[0] = divisor;
        run(kFns[op]);
        expect_kept(2, 14);
        EXPECT_EQ(ctx.r[15], kStack);
    }
};

TEST_F(DivisionTest, results_and_r1) {
    struct Case {
        Op op;
        u32 dividend, divisor, r0, r1;
    };
    // Quotients truncate toward zero and a remainder takes the dividend's sign: -7 by 2 gives -3
    // and -1. 0x80000000 by -1 wraps to 0x80000000. After srem and urem, r1 holds the quotient
    // less one more right shift, a negative one first lowered by 1: for 7 by -2, 0xFFFFFFFD - 1
    // shifted right with the sign kept is 0xFFFFFFFE. hrem uses only the low halves, so 0x00012345
    // by 0x00010010 is 0x2345 % 0x10 = 5.
    const Case cases[] = {
        {sdiv, u32(-7), 2, u32(-3), u32(-3)},
        {sdiv, 7, u32(-2), u32(-3), u32(-3)},
        {sdiv, u32(-7), u32(-2), 3, 3},
        {sdiv, 0, 5, 0, 0},
        {sdiv, 0x80000000, 0xFFFFFFFF, 0x80000000, 0x80000000},
        {srem, u32(-7), 2, u32(-1), 0xFFFFFFFE},
        {srem, 7, u32(-2), 1, (u32(-3) - 1) >> 1 | 0x80000000},
        {srem, u32(-7), u32(-2), u32(-1), 1},
        {srem, u32(-6), 3, 0, (u32(-2) - 1) >> 1 | 0x80000000},
        {srem, 0, u32(-2), 0, 0xFFFFFFFF},
        {srem, 0x80000000, 0xFFFFFFFF, 0, 0x40000000},
        {udiv, 0xFFFFFFFF, 0x80000000, 1, 1},
        {udiv, 0x80000000, 0xFFFFFFFF, 0, 0},
        {urem, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0},
        {urem, 0x80000000, 0xFFFFFFFF, 0x80000000, 0},
        {urem, 5, 7, 5, 0},
        {urem, 0xFFFFFFFF, 1, 0, 0x7FFFFFFF},
        {hrem, 0x00012345, 0x00010010, 5, 5},
        {hrem, 0x0000FFFF, 2, 0xFFFFFFFF, 0xFFFF},
        {hrem, 0xFFFF8000, 3, 0xFFFFFFFE, 0x0000FFFE},
        {hrem, 0xFFFF8000, 0xFFFFFFFF, 0, 0x00010000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kNames[c.op] << std::hex << " " << c.dividend << ", " << c.divisor);
        divide(c.op, c.dividend, c.divisor);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], c.r1);
    }
}

TEST_F(DivisionTest, many_operands_match_c_arithmetic) {
    u32 seed = 0x1234567;
    auto next = [&] { return seed = seed * 1664525 + 1013904223; };
    for (int i = 0; i < 2000; i++) {
        // Shifting by 0 to 31 bits varies the divisor's size, so long and short quotients both
        // occur.
        const u32 a = next(), b = next() >> (next() & 31);
        if (b == 0) continue;
        divide(sdiv, a, b);
        // The dividend is widened to 64 bits because 0x80000000 by -1 overflows a 32-bit division
        // in C.
        EXPECT_EQ(i32(ctx.r[0]), i64(i32(a)) / i32(b));
        divide(srem, a, b);
        EXPECT_EQ(i32(ctx.r[0]), i64(i32(a)) % i32(b));
        divide(udiv, a, b);
        EXPECT_EQ(ctx.r[0], a / b);
        divide(urem, a, b);
        EXPECT_EQ(ctx.r[0], a % b);
        // A divisor such as 0x00010000 is nonzero but has a zero low half, which hrem treats as a
        // zero divisor.
        if (i16(b) == 0) continue;
        divide(hrem, a, b);
        EXPECT_EQ(i32(ctx.r[0]), i32(i16(a)) % i32(i16(b)));
    }
}

TEST_F(DivisionTest, status_bits_and_saved_words) {
    divide(sdiv, u32(-7), 2);
    EXPECT_EQ(ctx.t, 0u);
    EXPECT_EQ(ctx.q, 1u);
    EXPECT_EQ(ctx.m, 0u);
    // The registers a routine pushed can still be read below the restored stack pointer: sdiv
    // saves r2 and then r3, urem saves r3 and then r4.
    EXPECT_EQ(get32(kStack - 4), mark(2));
    EXPECT_EQ(get32(kStack - 8), mark(3));
    divide(urem, 100, 7);
    EXPECT_EQ(get32(kStack - 4), mark(3));
    EXPECT_EQ(get32(kStack - 8), mark(4));
}

TEST_F(DivisionTest, zero_divisor_sets_the_error_word) {
    struct Case {
        Op op;
        u32 divisor, r1;
    };
    const Case cases[] = {
        {sdiv, 0, kRuntimeErrorWord}, {udiv, 0, 0x44E}, {srem, 0, kRuntimeErrorWord},
        {urem, 0, kRuntimeErrorWord}, {hrem, 0x00010000, kRuntimeErrorWord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kNames[c.op]);
        // Cleared for each case, since the code left by the previous one would otherwise satisfy
        // the check.
        put32(kRuntimeErrorWord, 0);
        // Q and M get differing values so that the checks below show the zero path leaves both as
        // they were.
        ctx.q = 1;
        ctx.m = 0;
        divide(c.op, 1234, c.divisor);
        EXPECT_EQ(ctx.r[0], 0u);
        // udiv leaves the error code itself in r1, the others the address of the error word.
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.q, 1u);
        EXPECT_EQ(ctx.m, 0u);
        EXPECT_EQ(get32(kRuntimeErrorWord), 0x44Eu);
    }
}

TEST_F(DivisionTest, timed_runs_give_the_same_results) {
    issue_tier();
    divide(srem, u32(-7), u32(-2));
    EXPECT_EQ(ctx.r[0], u32(-1));
    divide(hrem, 0xFFFF8000, 3);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFEu);
    // A cycle count above zero shows that the runs really went through the issue timing.
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
}

} // namespace
} // namespace runtime_test
