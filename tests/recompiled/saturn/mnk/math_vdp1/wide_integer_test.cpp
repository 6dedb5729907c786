// Wide integers: decimal digits, subtraction and the shifts both ways.
#include "tests/recompiled/saturn/mnk/math_vdp1/library_fixture.h"

namespace {
using namespace library_test;

// Tests routines on multi-byte integers held in memory with the most significant byte first.
// Pointers, counts and flags go in through r4 to r7, and the result comes back in r0 or over the
// operand itself. The library's call record is also used, to show where a routine stops early.
constexpr u32 kValue = 0x06030000;
constexpr u32 kDigits = 0x06031000;
constexpr u32 kA = 0x06032000;
constexpr u32 kB = 0x06033000;

TEST_F(LibraryTest, digits_come_out_least_significant_first) {
    struct Case {
        u64 value;
        u32 n;
        std::string digits; // as stored, least significant first
    } const cases[] = {
        {0, 17, std::string(17, '0')},
        {5, 3, "500"},
        {9, 1, "9"},
        {10000000000000000ull, 17, std::string(16, '0') + "1"},
        {12345678901234567ull, 17, "76543210987654321"},
        {99999999999999999ull, 17, std::string(17, '9')},
        {42, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        put64(kValue, c.value);
        // Clears away the digits of the case before, which could otherwise pass for this one's.
        for (u32 i = 0; i < 20; i++)
            put_bytes(kDigits + i, {0xEE});
        mark_registers();
        ctx.r[15] = kStack;
        run(f_06059460, {{4, kValue}, {5, kDigits}, {6, c.n}});
        EXPECT_EQ(string_at(kDigits, 20), c.digits);
        // The value is only read; the division must work on a copy.
        EXPECT_EQ(get64(kValue), c.value);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

// 10^16 has nothing left after its leading digit, so one divide is enough for 17 digits. A value
// of 0 does not take this short cut and divides 17 times. The record is cleared in between because
// it accumulates.
TEST_F(LibraryTest, digits_stop_dividing_once_the_remainder_is_zero) {
    put64(kValue, 10000000000000000ull);
    run(f_06059460, {{4, kValue}, {5, kDigits}, {6, 17}});
    EXPECT_EQ(calls()[lc::kDivide], 1); // one window width, then the zeros directly
    calls().clear();
    put64(kValue, 0);
    run(f_06059460, {{4, kValue}, {5, kDigits}, {6, 17}});
    EXPECT_EQ(calls()[lc::kDivide], 17);
}

TEST_F(LibraryTest, subtraction_borrows_across_words_and_reports_the_sign) {
    struct Case {
        std::vector<u8> a, b;
        u32 count, negative_flag, result;
        // The first case is 0x00010000 - 1 = 0x0000FFFF, a borrow from the upper word. The result
        // is 1, 0 or -1 by the sign of the difference, and the flag turns -1 into 1. The count is
        // in bytes but whole words are subtracted: 1 does nothing, and 3 leaves the third byte
        // alone.
        std::vector<u8> after;
    } const cases[] = {
        {{0, 1, 0, 0}, {0, 0, 0, 1}, 4, 0, 1, {0, 0, 0xFF, 0xFF}},
        {{1, 2, 3, 4}, {1, 2, 3, 4}, 4, 0, 0, {0, 0, 0, 0}},
        {{0, 0, 0, 1}, {0, 0, 0, 2}, 4, 0, 0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
        {{0, 0, 0, 1}, {0, 0, 0, 2}, 4, 1, 1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {{9, 9}, {1, 1}, 1, 0, 0, {9, 9}},
        {{5, 5, 7}, {1, 1, 1}, 3, 0, 1, {4, 4, 7}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.a.size(); i++) {
            put_bytes(kA + u32(i), {c.a[i]});
            put_bytes(kB + u32(i), {c.b[i]});
        }
        EXPECT_EQ(run(f_06059B58, {{4, c.negative_flag}, {5, kA}, {6, kB}, {7, c.count}}), c.result);
        for (size_t i = 0; i < c.after.size(); i++)
            EXPECT_EQ(get8(kA + u32(i)), c.after[i]) << i;
    }
}

TEST_F(LibraryTest, shifts_move_bits_across_bytes_and_report_what_fell_out) {
    struct Case {
        SH2Fn fn;
        std::vector<u8> in;
        u32 bits, count;
        std::vector<u8> out;
        u32 result;
    } const cases[] = {
        {f_06059ADC, {0x01, 0x03}, 1, 2, {0x00, 0x81}, 1}, {f_06059ADC, {0x01, 0x03}, 0, 2, {0x01, 0x03}, 0},
        {f_06059ADC, {0xF0, 0x0F}, 4, 2, {0x0F, 0x00}, 1}, {f_06059ADC, {0x01, 0x03}, 1, 0, {0x01, 0x03}, 0},
        {f_06059A48, {0x81, 0x40}, 1, 2, {0x02, 0x80}, 1}, {f_06059A48, {0x01, 0x80}, 1, 2, {0x03, 0x00}, 0},
        {f_06059A48, {0x81, 0x40}, 0, 2, {0x81, 0x40}, 0}, {f_06059A48, {0x0F, 0xF0}, 3, 2, {0x7F, 0x80}, 0},
        {f_06059A48, {0x81, 0x40}, 1, 0, {0x81, 0x40}, 0},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.in.size(); i++)
            put_bytes(kA + u32(i), {c.in[i]});
        EXPECT_EQ(run(c.fn, {{4, kA}, {5, c.count}, {6, c.bits}, {0, 0}}), c.result);
        for (size_t i = 0; i < c.out.size(); i++)
            EXPECT_EQ(get8(kA + u32(i)), c.out[i]) << i;
        EXPECT_EQ(ctx.r[4], kA);
    }
}

// A shift of 8 leaves the bytes alone and does not set r0, so the 0x77 put there comes back. A
// caller cannot take that for a result.
TEST_F(LibraryTest, shift_by_a_whole_byte_returns_at_once) {
    for (SH2Fn fn : {f_06059ADC, f_06059A48}) {
        put_bytes(kA, {0x12, 0x34});
        calls().clear();
        EXPECT_EQ(run(fn, {{4, kA}, {5, 2}, {6, 8}, {0, 0x77}}), 0x77u);
        EXPECT_EQ(get16(kA), 0x1234u);
        EXPECT_TRUE(calls().empty());
    }
}

} // namespace
