// The compiler's division and constant-shift routines.
#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

// Runs the division and shift routines with the dividend in r1 and the divisor in r0, comparing
// results and the registers left behind. The first pair, quotient and remainder, is checked
// against the division unit's overflow flag; the 16-bit routine reports a zero divisor through an
// error word instead. mark_registers() loads known patterns before the calls, so a register that
// changes shows up.
TEST_F(LibraryTest, unit_division_truncates_and_keeps_every_other_register) {
    struct Case {
        SH2Fn fn;
        u32 dividend, divisor, result;
        bool overflow;
    } const cases[] = {
        {f_06057AD8, 7, 2, 3, false},
        {f_06057AD8, u32(-7), 2, u32(-3), false},
        {f_06057AD8, 7, u32(-2), u32(-3), false},
        {f_06057AD8, 0x80000000, 0xFFFFFFFF, 0x80000000, false},
        {f_06057AD8, 5, 0, 0x7FFFFFFF, true},
        {f_06057AD8, u32(-5), 0, 0x80000000, true},
        {f_060591B0, 7, u32(-2), 1, false},
        {f_060591B0, u32(-7), 2, u32(-1), false},
        {f_060591B0, 0x80000000, 0xFFFFFFFF, 0, false},
        {f_060591B0, 0x7FFFFFFF, 0, 3, true},
        {f_060591B0, 0xFFFFFFFF, 0, 0xFFFFFFFF, true},
        {f_060591B0, 0x80000000, 0, u32(-4), true},
    };
    // A zero divisor saturates the quotient by the dividend's sign, 5 giving 0x7FFFFFFF and -5
    // giving 0x80000000. The remainder is then the dividend shifted right by 29 with its sign:
    // 0x7FFFFFFF gives 3 and 0x80000000 gives -4.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dividend << " by " << c.divisor);
        mark_registers();
        ctx.t = 1;
        // Both slots are cleared first, since the previous case left the same two patterns there
        // and would hide a missing save.
        put32(kStack - 4, 0);
        put32(kStack - 8, 0);
        EXPECT_EQ(run(c.fn, {{1, c.dividend}, {0, c.divisor}}), c.result);
        EXPECT_EQ(ctx.r[1], c.dividend);
        EXPECT_EQ(ctx.r[2], 0xA5A50002u);
        EXPECT_EQ(ctx.r[3], 0xA5A50003u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.r[15], kStack);
        // r2 and r3 were saved below the stack pointer.
        EXPECT_EQ(get32(kStack - 4), 0xA5A50002u);
        EXPECT_EQ(get32(kStack - 8), 0xA5A50003u);
        // Bit 0 of the division unit's control register is the overflow flag. Cases without
        // overflow follow ones with it, so the flag must not carry over.
        EXPECT_EQ(ld32(0xFFFFFF08) & 1, c.overflow ? 1u : 0u);
    }
}

TEST_F(LibraryTest, sixteen_bit_division_reads_low_halves_and_keeps_the_wide_quotient) {
    struct Case {
        u32 dividend, divisor, result;
    } const cases[] = {
        {100, u32(-7), u32(-14)},
        {0xFFFF8000, 0xFFFFFFFF, 0x00008000}, // no sign extension after
        {0xFFFF8000, 1, 0xFFFF8000},
        {0x00018000, 1, 0xFFFF8000}, // the dividend's low half is -32768
        {u32(-100), 7, u32(-14)},
        {u32(-7), u32(-2), 3},
        {6, 3, 2},
        {0, 5, 0},
        {32767, 1, 32767},
        {u32(-1), 2, 0},
    };
    // The quotient stays 32 bits wide: -32768 / -1 gives 0x00008000, which a final sign extension
    // would turn into 0xFFFF8000.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dividend << " by " << c.divisor);
        mark_registers();
        EXPECT_EQ(run(f_06057AF4, {{1, c.dividend}, {0, c.divisor}}), c.result);
        EXPECT_EQ(ctx.r[2], 0xA5A50002u);
        EXPECT_EQ(ctx.r[3], 0xA5A50003u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(LibraryTest, sixteen_bit_division_by_zero_reports_and_gives_zero) {
    // The divisor 0x00010000 counts as zero because its low half is zero.
    for (u32 divisor : {0u, 0x00010000u}) {
        put32(kRuntimeErrorWord, 0);
        mark_registers();
        EXPECT_EQ(run(f_06057AF4, {{1, 1234}, {0, divisor}}), 0u);
        // Here r1 ends up holding the error code, whereas the division unit's routines leave the
        // dividend in it.
        EXPECT_EQ(ctx.r[1], 1102u);
        EXPECT_EQ(ctx.r[2], 0xA5A50002u);
        EXPECT_EQ(get32(kRuntimeErrorWord), 1102u);
    }
}

// f_06057DBA shifts right by 12 and f_06057DC2 by 8, both keeping the sign, and T takes the last
// bit shifted out: 0x00000FFF gives 0 with bit 11 in T, and 0x0000FF80 gives 0xFF with bit 7 in T.
TEST_F(LibraryTest, constant_shifts_keep_the_sign_and_the_last_bit_out) {
    struct Case {
        SH2Fn fn;
        u32 in, out, t;
    } const cases[] = {
        {f_06057DBA, 0x80000000, 0xFFF80000, 0}, {f_06057DBA, 0x00000FFF, 0, 1},
        {f_06057DBA, 0x12345678, 0x00012345, 0}, {f_06057DC2, 0x0000FF80, 0x000000FF, 1},
        {f_06057DC2, 0xFFFFFFFF, 0xFFFFFFFF, 1},
    };
    for (const Case& c : cases) {
        mark_registers();
        EXPECT_EQ(run(c.fn, {{0, c.in}}), c.out) << std::hex << c.in;
        EXPECT_EQ(ctx.t, c.t);
        EXPECT_EQ(ctx.r[1], 0xA5A50001u);
    }
}

} // namespace
