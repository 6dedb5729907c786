// The extended-precision multiply and divide of the decimal conversion. The
// multiply keeps the 128-bit product's top 64 bits with guard, round and
// sticky bits; the divide makes 66 quotient bits by restoring division on
// 12-byte strings (four bytes of headroom in front of each mantissa) and a
// sticky bit for a remainder left over. Either result is normalised into
// the first operand's place with its rounding byte.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/print_relays/print_relays.h"

namespace p_stv {

Routine r_06056514{module, 0x06056514, f_06056514, 202};
Routine r_06056720{module, 0x06056720, f_06056720, 56};

namespace {
using namespace math_vdp1;

// Frame of the multiply.
constexpr u32 kProductFrame = 24;
constexpr u32 kFactorA = 0, kFactorB = 4, kProduct = 8; // the 128-bit product

constexpr u32 kFrame = 56;
// Frame offsets.
constexpr u32 kDividendAddress = 0; // then the address of Q11
constexpr u32 kDivisorAddress = 4;
constexpr u32 kDividendExponent = 8;
// Address of R4, the remainder's first mantissa byte; the sticky scan reads that byte through it.
constexpr u32 kRemainderByte4 = 12;
constexpr u32 kQuotient = 16;  // Q0-Q15
constexpr u32 kDivisor = 32;   // 4 zero bytes, then the mantissa
// The zero bytes give the doubled remainder room: R stays below D after each step, so 2R can need
// 65 bits, one more than the mantissa has.
constexpr u32 kRemainder = 44; // 4 zero bytes, then the mantissa
constexpr u32 kWide = 12;      // bytes of D and R
// 64 bits for the mantissa, one guard and one round bit. The sticky bit comes from the remainder
// instead.
constexpr u32 kQuotientBits = 66;

// Shifts `length` bytes, first byte most significant, left by one bit. The bit leaving the first
// byte is lost, so callers shift only where that bit is zero or lies in the headroom.
void shift_left_one(SH2Context& ctx, const Timing& tm, u32 at, u32 length, u32 ret) {
    ctx.r[4] = at;
    ctx.r[5] = length;
    polled_call(ctx, tm, f_060566DC, ret);
}
} // namespace

// A x B into A's place: exponent word at r4 plus r6, mantissas at r5, r7.
void f_06056720(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056720);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06056720, 0x06056736);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= kProductFrame;
    const u32 f = r[15];
    r[14] = r[4];
    st32(f + kFactorA, r[5]);
    st32(f + kFactorB, r[7]);
    block(ctx, tm, BlockSpan{0x06056738, 0x06056740, 10});
    // The exponents add in 16 bits; the test of the product's top bit below corrects the sum.
    st16(r[14], ld16(r[14]) + r[6]);
    r[4] = ld32(f + kFactorA);
    r[5] = ld32(f + kFactorB);
    r[6] = f + kProduct;
    polled_call(ctx, tm, f_06056BE8, 0x06056742);
    block(ctx, tm, BlockSpan{0x06056742, 0x06056748, 7});
    // Two mantissas with their top bits set give a product of at least 2^126, so the leading 1 is
    // in bit 127 or 126. In the first case the exponent rises by one; in the second a single left
    // shift is enough. For example 0x8000000000000000 squared is 2^126: it is shifted once and the
    // exponent stays.
    if (ld8(f + kProduct) & 0x80) {
        block(ctx, tm, BlockSpan{0x0605674A, 0x06056750, 9});
        st16(r[14], ld16(r[14]) + 1);
    } else {
        block(ctx, tm, BlockSpan{0x06056752, 0x06056758, 5});
        shift_left_one(ctx, tm, f + kProduct, 16, 0x0605675A);
    }
    block(ctx, tm, BlockSpan{0x0605675A, 0x06056762, 6});
    r[4] = f + kProduct;
    r[5] = 16;
    r[6] = 66;
    polled_call(ctx, tm, f_060569C4, 0x06056764);
    block(ctx, tm, BlockSpan{0x06056764, 0x06056772, 15});
    // Byte 8 follows the 64 mantissa bits. 0xE0 keeps its top three, guard 0x80, round 0x40 and
    // sticky 0x20 (bit 66 counted from the top), and clears the five below.
    st8(f + kProduct + 8, ld8(f + kProduct + 8) & 0xE0);
    // Nine bytes go back, the mantissa and its rounding byte, so A's buffer must have room for one
    // byte more than the mantissa.
    library_call(ctx, tm, f_0605377C, 0x06056774, ld32(f + kFactorA), f + kProduct, 9);
    block(ctx, tm, BlockSpan{0x06056774, 0x0605678E, 12});
    r[15] += kProductFrame;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Divides the second operand (exponent r6, mantissa at r7) by the first (exponent word at r4,
// mantissa at r5). The quotient replaces the divisor: its exponent at r4, nine bytes of mantissa
// and rounding at r5. Both mantissas are expected with their top bits set.
void f_06056514(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056514);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06056514, 0x0605652A);
    save(ctx, 8);
    const u32 exponent_at = r[4], divisor = r[5], dividend_exponent = r[6], dividend = r[7];
    block(ctx, tm, 16);
    issue(ctx, tm, 0x0605652C, 0x0605653C);
    r[15] -= kFrame;
    const u32 f = r[15];
    st32(f + kDividendAddress, dividend);
    st32(f + kDivisorAddress, divisor);
    st16(f + kDividendExponent, dividend_exponent);
    library_call(ctx, tm, f_060537C0, 0x0605653E, f + kRemainder, 0, 4);
    block(ctx, tm, 12);
    issue(ctx, tm, 0x0605653E, 0x0605654A);
    library_call(ctx, tm, f_0605377C, 0x0605654C, f + kRemainder + 4, dividend, 8);
    block(ctx, tm, 7);
    issue(ctx, tm, 0x0605654C, 0x06056556);
    library_call(ctx, tm, f_060537C0, 0x06056558, f + kDivisor, 0, 4);
    block(ctx, tm, 8);
    issue(ctx, tm, 0x06056558, 0x06056560);
    library_call(ctx, tm, f_0605377C, 0x06056562, f + kDivisor + 4, ld32(f + kDivisorAddress), 8);
    block(ctx, tm, 7);
    issue(ctx, tm, 0x06056562, 0x0605656C);
    library_call(ctx, tm, f_060537C0, 0x0605656E, f + kQuotient, 0, 16);
    block(ctx, tm, 9);
    issue(ctx, tm, 0x0605656E, 0x06056578);
    // The dividend is already copied into R, so its slot is reused for the address of Q11, the
    // byte that receives each new quotient bit. The divisor's slot must last, as the final copy
    // goes there.
    st32(f + kDividendAddress, f + kQuotient + 11);
    st32(f + kRemainderByte4, f + kRemainder + 4);

    // On each pass R is below 2D, so one trial subtraction settles one quotient bit. The first
    // pass compares the mantissas unshifted and gives the integer bit; the other 65 give fraction
    // bits.
    for (u32 count = kQuotientBits;;) {
        block(ctx, tm, 3);
        issue(ctx, tm, 0x060565AE, 0x060565B0);
        if (count == 0) break;
        branch_poll(ctx, tm);
        block(ctx, tm, 4);
        issue(ctx, tm, 0x0605657A, 0x0605657E);
        shift_left_one(ctx, tm, f + kQuotient, 12, 0x06056580);
        block(ctx, tm, 7);
        issue(ctx, tm, 0x06056580, 0x0605658A);
        r[4] = 0;
        r[5] = f + kRemainder;
        r[6] = f + kDivisor;
        r[7] = kWide;
        // Takes D from R in place; all ones in r0 reports a borrow, meaning D did not fit.
        polled_call(ctx, tm, f_0605637C, 0x0605658C);
        block(ctx, tm, 3);
        issue(ctx, tm, 0x0605658C, 0x0605658E);
        if (r[0] != 0xFFFFFFFF) {
            block(ctx, tm, 13);
            issue(ctx, tm, 0x06056590, 0x0605659A);
            const u32 q11 = ld32(f + kDividendAddress);
            // The shift just made left the low bit of Q11 zero, so adding 1 sets it and cannot
            // carry into Q10.
            st8(q11, ld8(q11) + 1);
        } else {
            block(ctx, tm, 6);
            issue(ctx, tm, 0x0605659C, 0x060565A4);
            r[4] = f + kRemainder;
            r[5] = f + kDivisor;
            r[6] = kWide;
            // D did not fit: it is added back to restore R, and the quotient bit stays 0.
            polled_call(ctx, tm, f_06056B88, 0x060565A6);
        }
        block(ctx, tm, 4);
        issue(ctx, tm, 0x060565A6, 0x060565AA);
        shift_left_one(ctx, tm, f + kRemainder, kWide, 0x060565AC);
        block(ctx, tm, 1);
        issue(ctx, tm, 0x060565AC);
        count--;
    }

    // Two right shifts: 64 quotient bits in Q4-Q11, guard and round in Q12.
    block(ctx, tm, 4);
    issue(ctx, tm, 0x060565B2, 0x060565BA);
    // The 66 bits end at the bottom of Q11, with the first two in Q3. Moving all 16 bytes right by
    // two brings the integer bit to the top of Q4 and the last two bits to 0x80 and 0x40 of Q12.
    for (u32 shifts = 0;; shifts++) {
        block(ctx, tm, 3);
        issue(ctx, tm, 0x060565D8, 0x060565DA);
        if (shifts == 2) break;
        branch_poll(ctx, tm);
        block(ctx, tm, 4);
        issue(ctx, tm, 0x060565D0, 0x060565D4);
        r[4] = f + kQuotient;
        r[5] = 16;
        polled_call(ctx, tm, f_06056D64, 0x060565D6);
        block(ctx, tm, 1);
        issue(ctx, tm, 0x060565D6);
    }

    // Sticky: any remainder bit left.
    bool left_over = false;
    for (u32 k = 0; k < kWide && !left_over; k++) {
        const u32 at = k == 4 ? ld32(f + kRemainderByte4) : f + kRemainder + k;
        block(ctx, tm, k == 4 ? 9 : 6);
        left_over = ld8(at) != 0;
    }
    if (left_over) {
        block(ctx, tm, 7);
        issue(ctx, tm, 0x06056626, 0x0605662A);
        // 0x20 is the bit just below guard and round, the same place the multiply uses.
        st8(f + kQuotient + 12, ld8(f + kQuotient + 12) | 0x20);
    }

    block(ctx, tm, 16);
    issue(ctx, tm, 0x0605662C, 0x06056638);
    // Dividend exponent minus divisor exponent, written over the divisor's.
    st16(exponent_at, ld16(f + kDividendExponent) - ld16(exponent_at));
    // A zero quotient must skip the normalising loop, which would never find a top bit to stop at.
    // It is stored as nine zero bytes with the plain exponent difference.
    bool nonzero = ld8(f + kQuotient + 4) != 0;
    for (u32 k = 5; k <= 12 && !nonzero; k++) {
        const u32 at = k == 11 ? ld32(f + kDividendAddress) : f + kQuotient + k;
        block(ctx, tm, k == 11 ? 9 : 6);
        nonzero = ld8(at) != 0;
    }
    if (nonzero) {
        block(ctx, tm, 5);
        issue(ctx, tm, 0x0605666C, 0x06056672);
        for (;;) {
            block(ctx, tm, 7);
            issue(ctx, tm, 0x06056680, 0x06056686);
            if (ld8(f + kQuotient + 4) & 0x80) break;
            branch_poll(ctx, tm);
            block(ctx, tm, 4);
            issue(ctx, tm, 0x06056674, 0x06056678);
            // Nine bytes move, so the guard bit enters the mantissa. With normalised operands one
            // shift is enough: 0x80.. / 0xC0.. is 2/3, its integer bit is 0 and the next is 1, so
            // the exponent drops by one.
            shift_left_one(ctx, tm, f + kQuotient + 4, 9, 0x0605667A);
            block(ctx, tm, 7);
            issue(ctx, tm, 0x0605667A, 0x0605667E);
            st16(exponent_at, ld16(exponent_at) - 1);
        }
    }
    block(ctx, tm, 8);
    issue(ctx, tm, 0x06056688, 0x06056690);
    library_call(ctx, tm, f_0605377C, 0x06056692, ld32(f + kDivisorAddress), f + kQuotient + 4, 9);
    block(ctx, tm, 27);
    issue(ctx, tm, 0x06056692, 0x060566A6);
    r[15] += kFrame;
    restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
