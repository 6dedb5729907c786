// Shared set-up for the run-time library tests: stand-ins for the C run-time
// and double-library routines these routines call by address, each doing
// what its caller relies on and counting its calls, plus the game image's
// tables written from their definitions.
#pragma once
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace library_test {
using namespace mnk_test;
using namespace p_mnk;
namespace lc = library_callee;

// Keyed by routine address; a routine that was not called reads as 0. SetUp clears it for each
// test.
inline std::map<u32, int>& calls() {
    static std::map<u32, int> c;
    return c;
}

inline u32 hi_of(double v) {
    return u32(std::bit_cast<u64>(v) >> 32);
}
inline u32 lo_of(double v) {
    return u32(std::bit_cast<u64>(v));
}
// The high word lies at the lower address. The bits are taken over as they are, so NaN patterns
// and the sign of zero survive.
inline double double_at(u32 a) {
    return std::bit_cast<double>(u64(get32(a)) << 32 | get32(a + 4));
}
inline void put_double(u32 a, double v) {
    put32(a, hi_of(v));
    put32(a + 4, lo_of(v));
}
inline u64 get64(u32 a) {
    return u64(get32(a)) << 32 | get32(a + 4);
}
inline void put64(u32 a, u64 v) {
    put32(a, u32(v >> 32));
    put32(a + 4, u32(v));
}
inline void put_string(u32 a, const std::string& s) {
    for (char c : s)
        put_bytes(a++, {u8(c)});
    put_bytes(a, {0});
}
// Stops at a zero byte or at the limit, whichever comes first. A limit is needed where no
// terminator has been written yet.
inline std::string string_at(u32 a, size_t limit = 4096) {
    std::string s;
    for (u32 c; s.size() < limit && (c = get8(a)) != 0; a++)
        s += char(c);
    return s;
}

namespace library_stand_ins {
inline void count(u32 a) {
    calls()[a]++;
}
inline void done(SH2Context& c) {
    rts(c);
}

// Compiler run-time: r1 op r0.
inline void divide(SH2Context& c) {
    count(lc::kDivide);
    // A zero divisor reports the error and gives 0. The unsigned pair below gives 0 as well but
    // leaves the error word alone.
    if (c.r[0] == 0) {
        put32(kRuntimeErrorWord, library_error::kZeroDivisor);
        c.r[0] = 0;
    } else {
        // Dividing by -1 is done as an unsigned negation, because 0x80000000 / -1 overflows in
        // C++. Here it gives 0x80000000 again.
        c.r[0] = c.r[0] == 0xFFFFFFFF ? 0 - c.r[1] : u32(i32(c.r[1]) / i32(c.r[0]));
    }
    done(c);
}
inline void remainder(SH2Context& c) {
    count(lc::kRemainder);
    if (c.r[0] == 0) {
        put32(kRuntimeErrorWord, library_error::kZeroDivisor);
        c.r[0] = 0;
    } else {
        c.r[0] = c.r[0] == 0xFFFFFFFF ? 0 : u32(i32(c.r[1]) % i32(c.r[0]));
    }
    done(c);
}
inline void unsigned_divide(SH2Context& c) {
    count(lc::kUnsignedDivide);
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] / c.r[0];
    // The quotient is left in r1 as well as in r0.
    c.r[1] = c.r[0];
    done(c);
}
inline void unsigned_remainder(SH2Context& c) {
    count(lc::kUnsignedRemainder);
    c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0];
    done(c);
}
inline void shift_left(SH2Context& c) {
    count(lc::kShiftLeft);
    // A negative count leaves the value unchanged, and 32 or more is handled apart because C++
    // does not define such a shift. The arithmetic right shift follows the same rule but fills
    // with the sign.
    const i32 n = i32(c.r[1]);
    if (n >= 32)
        c.r[0] = 0;
    else if (n >= 0)
        c.r[0] <<= n;
    done(c);
}
inline void shift_right(SH2Context& c) {
    count(lc::kShiftRight);
    const i32 n = i32(c.r[1]);
    if (n >= 32)
        c.r[0] = i32(c.r[0]) < 0 ? 0xFFFFFFFF : 0;
    else if (n >= 0)
        c.r[0] = u32(i32(c.r[0]) >> n);
    done(c);
}
inline void shift_right_logical(SH2Context& c) {
    count(lc::kShiftRightLogical);
    // The count is unsigned here, so a negative one is a huge number and gives 0, unlike in the
    // two shifts above.
    const u32 n = c.r[1];
    c.r[0] = n >= 32 ? 0 : c.r[0] >> n;
    done(c);
}
inline void copy_bytes(SH2Context& c) {
    count(lc::kCopyBytes);
    const u32 to = c.r[4], from = c.r[5], n = c.r[6];
    // When the target lies above the source the copy runs from the end, otherwise overlapping
    // bytes would be overwritten before they are read. Equal addresses need no copy.
    if (to > from)
        for (u32 i = n; i-- > 0;)
            put_bytes(to + i, {u8(get8(from + i))});
    else if (to < from)
        for (u32 i = 0; i < n; i++)
            put_bytes(to + i, {u8(get8(from + i))});
    c.r[0] = to;
    done(c);
}
inline void string_length(SH2Context& c) {
    count(lc::kStringLength);
    u32 n = 0;
    while (get8(c.r[4] + n) != 0)
        n++;
    // r4 is left behind the terminator: for "abc" it moves on by 4 while r0 returns 3.
    c.r[4] += n + 1;
    c.r[0] = n;
    done(c);
}

// Compiled double arithmetic: operands on the stack, popped by the callee.
inline void int_to_double(SH2Context& c) {
    count(lc::kIntToDouble);
    // The top of the stack holds the address for the result, and the operand comes in r0, so just
    // 4 bytes are popped.
    put_double(get32(c.r[15]), double(i32(c.r[0])));
    c.r[15] += 4;
    done(c);
}
inline void double_to_int(SH2Context& c) {
    count(lc::kDoubleToInt);
    // Rounds toward zero. The value must fit in 32 signed bits, since the cast is undefined beyond
    // that.
    c.r[0] = u32(i32(std::trunc(double_at(c.r[15]))));
    c.r[15] += 8;
    done(c);
}
inline void double_multiply(SH2Context& c) {
    count(lc::kDoubleMultiply);
    // The result address is on top, then the right operand at +4 and the left at +12. Popping 20
    // bytes removes the address and both doubles.
    put_double(get32(c.r[15]), double_at(c.r[15] + 4) * double_at(c.r[15] + 12));
    c.r[15] += 20;
    done(c);
}
inline void double_subtract(SH2Context& c) {
    count(lc::kDoubleSubtract);
    const double right = double_at(c.r[15] + 4), left = double_at(c.r[15] + 12);
    put_double(get32(c.r[15]), left - right);
    c.r[15] += 20;
    done(c);
}
inline void classify(SH2Context& c) {
    count(lc::kClassify);
    const u32 hi = get32(c.r[15]), lo = get32(c.r[15] + 4);
    // Returns 0 for a finite number, 1 for a NaN and 2 for an infinity. Unlike the arithmetic
    // around it, this leaves the operand on the stack.
    c.r[0] = (hi & 0x7FF00000) != 0x7FF00000 ? 0 : ((hi & 0xFFFFF) != 0 || lo != 0) ? 1 : 2;
    done(c);
}
inline void double_differs(SH2Context& c) {
    count(lc::kDoubleDiffers);
    // A NaN differs even from itself, and the two zeros are equal.
    c.r[0] = double_at(c.r[15]) == double_at(c.r[15] + 8) ? 0 : 1;
    c.r[15] += 16;
    done(c);
}
inline void double_less(SH2Context& c) {
    count(lc::kDoubleLess);
    // The left operand is the one at +8, pushed first; a NaN on either side gives 0.
    c.r[0] = double_at(c.r[15] + 8) < double_at(c.r[15]) ? 1 : 0;
    c.r[15] += 16;
    done(c);
}
inline void shift_left_one(SH2Context& c) {
    count(lc::kShiftLeftOne);
    u32 carry = 0;
    // Works from the last byte to the first, passing each top bit on to the byte before: 01 80
    // becomes 03 00. r0 returns the bit that falls out of the first byte.
    for (u32 i = c.r[5]; i-- > 0;) {
        const u32 b = get8(c.r[4] + i);
        put_bytes(c.r[4] + i, {u8(b << 1 | carry)});
        carry = b >> 7;
    }
    c.r[0] = carry;
    done(c);
}

// Extended numbers: a 16-bit exponent word and a big-endian mantissa, value
// M x 2^(E - 63), with a guard byte behind the products and quotients.
inline void put_extended(u32 exponent, u32 mantissa, i32 e, u64 m, u8 guard) {
    put16(exponent, u32(e));
    put64(mantissa, m);
    put_bytes(mantissa + 8, {guard});
}
inline void power_of_ten(SH2Context& c) {
    count(lc::kPowerOfTen);
    const i32 n = i32(c.r[4]);
    int e = 0;
    // frexp gives a fraction from 0.5 up to 1, so scaling it by 2^64 sets the mantissa's top bit.
    // In the form M x 2^(E - 63) the exponent is then e - 1.
    long double frac = std::frexp(std::pow(10.0L, (long double)n), &e);
    u64 m = u64(std::ldexp(frac, 64));
    // 5^27 is the last power of five that fits in 64 bits. For n = 1, 5 is shifted up by 61 and e
    // is 4, so the stored exponent is 3: 5 x 2^61 x 2^(3 - 63) = 10.
    if (n >= 0 && n <= 27) { // exact: 5^n moved to the top
        u64 five = 1;
        for (i32 i = 0; i < n; i++)
            five *= 5;
        const int z = std::countl_zero(five);
        m = five << z;
        e = n + 64 - z;
    }
    put_extended(c.r[5], c.r[6], e - 1, m, 0);
    done(c);
}
inline void divide_extended(SH2Context& c) {
    count(lc::kDivideExtended);
    // The dividend's mantissa is at r7 with its exponent in r6; the divisor is at r4 and r5, where
    // the quotient replaces it.
    const u64 b = get64(c.r[5]), a = get64(c.r[7]);
    i32 e = i32(i16(c.r[6])) - i32(i16(get16(c.r[4])));
    unsigned __int128 rem = a, q = 0;
    // 66 steps give the 64 mantissa bits and two more for the guard byte.
    for (int i = 0; i < 66; i++) {
        const bool bit = rem >= b;
        if (bit) rem -= b;
        q = q << 1 | bit;
        rem <<= 1;
    }
    // The top bit is missing when the dividend's mantissa is the smaller one; one shift and a
    // lower exponent restore it.
    if (!(q >> 65 & 1)) {
        q <<= 1;
        e--;
    }
    // The top two bits are the next quotient bits, and 0x20 says that something non-zero remained
    // beyond them.
    const u8 guard = u8((q & 3) << 6) | (rem != 0 ? 0x20 : 0);
    put_extended(c.r[4], c.r[5], e, u64(q >> 2), guard);
    done(c);
}
inline void multiply_extended(SH2Context& c) {
    count(lc::kMultiplyExtended);
    const u64 a = get64(c.r[5]), b = get64(c.r[7]);
    i32 e = i32(i16(get16(c.r[4]))) + i32(i16(c.r[6]));
    // Two mantissas with their top bits set give a product of 127 or 128 bits. With 128 the
    // exponent goes up by one; with 127 the product is shifted up instead.
    unsigned __int128 p = (unsigned __int128)a * b;
    if (p >> 127)
        e++;
    else
        p <<= 1;
    const u64 low = u64(p);
    const u8 guard = u8((low >> 62) << 6) | ((low & ((u64(1) << 62) - 1)) != 0 ? 0x20 : 0);
    put_extended(c.r[4], c.r[5], e, u64(p >> 64), guard);
    done(c);
}
// Bits are numbered from the top of the first byte, so bit 0 is 0x80 and bit 8 starts the second
// byte.
inline bool bit_at(u32 a, i32 bit) {
    return get8(a + u32(bit / 8)) >> (7 - bit % 8) & 1;
}
inline void set_bit(u32 a, i32 bit, bool on) {
    const u32 b = get8(a + u32(bit / 8)), m = 0x80u >> (bit % 8);
    put_bytes(a + u32(bit / 8), {u8(on ? b | m : b & ~m)});
}
inline void sticky_fold(SH2Context& c) {
    count(lc::kStickyFold);
    // Sets the bit at position r6 if any bit behind it is set, so that later rounding there still
    // sees them: the byte 0x01 with position 3 becomes 0x11. A negative position counts as 0, and
    // one past the end changes nothing.
    const i32 bits = i32(c.r[5]) * 8, at = std::max(i32(c.r[6]), 0);
    bool later = false;
    for (i32 i = at + 1; i < bits; i++)
        later = later || bit_at(c.r[4], i);
    if (at < bits && !bit_at(c.r[4], at) && later) set_bit(c.r[4], at, true);
    done(c);
}
inline void round_at(SH2Context& c) {
    count(lc::kRoundAt);
    const u32 a = c.r[4];
    const i32 r = i32(c.r[5]);
    auto same_byte = [&](i32 b) { return b / 8 == r / 8 && bit_at(a, b); };
    c.r[0] = 0;
    // r is the first bit dropped. It rounds up if one of the next two bits in the same byte is
    // set, or else if the last kept bit is, so a tie goes to even. With 0xB8 and r = 4 the kept
    // 1011 becomes 1100 and the byte 0xC8. Bits further on do not count.
    if (bit_at(a, r) && (same_byte(r + 1) || same_byte(r + 2) || bit_at(a, r - 1))) {
        // The carry clears set bits until it finds a clear one. If it runs past bit 0, all the
        // kept bits are 0 and r0 returns 1 for the caller to deal with.
        i32 b = r - 1;
        for (; b >= 0 && bit_at(a, b); b--)
            set_bit(a, b, false);
        if (b >= 0)
            set_bit(a, b, true);
        else
            c.r[0] = 1;
    }
    done(c);
}
} // namespace library_stand_ins

class LibraryTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        calls().clear();
        namespace s = library_stand_ins;
        const std::pair<u32, SH2Fn> all[] = {
            {lc::kDivide, s::divide},
            {lc::kRemainder, s::remainder},
            {lc::kUnsignedDivide, s::unsigned_divide},
            {lc::kUnsignedRemainder, s::unsigned_remainder},
            {lc::kShiftLeft, s::shift_left},
            {lc::kShiftRight, s::shift_right},
            {lc::kShiftRightLogical, s::shift_right_logical},
            {lc::kCopyBytes, s::copy_bytes},
            {lc::kStringLength, s::string_length},
            {lc::kIntToDouble, s::int_to_double},
            {lc::kDoubleToInt, s::double_to_int},
            {lc::kDoubleMultiply, s::double_multiply},
            {lc::kDoubleSubtract, s::double_subtract},
            {lc::kClassify, s::classify},
            {lc::kDoubleDiffers, s::double_differs},
            {lc::kDoubleLess, s::double_less},
            {lc::kShiftLeftOne, s::shift_left_one},
            {lc::kPowerOfTen, s::power_of_ten},
            {lc::kDivideExtended, s::divide_extended},
            {lc::kMultiplyExtended, s::multiply_extended},
            {lc::kStickyFold, s::sticky_fold},
            {lc::kRoundAt, s::round_at},
        };
        // Installed after the base set-up and before any test body, so a test may still replace
        // single routines.
        for (const auto& [address, fn] : all)
            stand_in(address, fn);
        // The game image's tables, from what they hold.
        for (u32 c = '0'; c <= '9'; c++)
            put_bytes(kCharClassTable + c, {u8(kDigitClass)});
        // The five table holds 5^0 to 5^27; the last multiplication wraps, but its result is not
        // stored. The weight table holds 8 x 10^k for k from 0 to 16.
        u64 five = 1, weight = 8;
        for (u32 k = 0; k < 28; k++, five *= 5)
            put64(kPowerOfFiveTable + 8 * k, five);
        for (u32 k = 0; k < 17; k++, weight *= 10)
            put64(kDecimalWeightTable + 8 * k, weight);
    }
    // A call with the registers given; checks the return and leaves r0.
    u32 run(SH2Fn f, std::initializer_list<std::pair<int, u32>> regs) {
        // Registers not listed keep what earlier calls left in them, so a test must name each one
        // its routine reads.
        for (const auto& [i, v] : regs)
            ctx.r[i] = v;
        ctx.pr = kReturn;
        f(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        return ctx.r[0];
    }
    void mark_registers() {
        // r15 is left out because it is the stack pointer. Each of the others gets its own value,
        // so a mix-up between registers shows.
        for (int i = 0; i < 15; i++)
            ctx.r[i] = 0xA5A50000u + i;
    }
};

} // namespace library_test
