// The decimal scaling step of the double-to-decimal conversion: N, the
// double's significand times 2^(e - 63) / 10^k rounded to an integer, ties
// to even. 10^|k| is built from table powers 10^(27 x 2^i) and one exact
// small power, each product rounded to 64 bits; the bits shifted out below
// the guard bit are folded into the sticky bit first.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Turns a significand and two exponents into a rounded 64-bit integer. f_06055EA0 drives the work:
// it has f_06056790 build 10^|k| in its frame, combines that with the significand, shifts the
// fraction out to the right and rounds. f_060568E4 is the shared rounding, used after each product
// of the builder and once at the end. Numbers travel as a 16-bit exponent E and a big-endian
// mantissa M, worth M x 2^(E - 63), with a ninth byte below the mantissa for the bits that decide
// the rounding.
Routine r_06055EA0{module, 0x06055EA0, f_06055EA0, 128};
Routine r_06056790{module, 0x06056790, f_06056790, 170};
Routine r_060568E4{module, 0x060568E4, f_060568E4, 112};

namespace {
using namespace math_vdp1;

// Row 1 of both tables starts here, after eight 16-bit exponents and eight 8-byte mantissas; its
// first entry is 10^-27.
constexpr u32 kMinus27Exponent = kTenPowerExponents + 16, kMinus27Mantissa = kTenPowerMantissas + 64;

// Frame of the scaling step.
constexpr u32 kScaleFrame = 32;
constexpr u32 kWorkExponent = 0, kBinaryExponent = 4, kSignificand = 8, kResult = 12, kEight = 16, kWork = 20;
// Frame of the builder.
constexpr u32 kPowerFrame = 40;
// kExponentOut and kMantissaOut hold the caller's addresses, not values. The accumulator uses nine
// bytes.
constexpr u32 kAccExponent = 0, kAccFirst = 4, kExponentOut = 8, kMantissaOut = 12, kAccumulator = 28;
// Frame of the rounding.
constexpr u32 kRoundFrame = 16;
constexpr u32 kGuardByte = 0, kRoundMask = 4, kGuardMask = 8, kStickyMask = 12;

// pr goes last, so the way out has to pop it first and then the registers in reverse.
void save_pr_and(SH2Context& ctx, std::initializer_list<int> regs) {
    for (int i : regs)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
}
} // namespace

void f_06055EA0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06055EA0);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06055EA0, 0x06055EB6);
    save_pr_and(ctx, {14, 13, 12, 11});
    r[15] -= kScaleFrame;
    const u32 f = r[15];
    const u32 k = r[6];
    st16(f + kBinaryExponent, r[4]);
    st32(f + kSignificand, r[5]);
    st32(f + kResult, r[7]);
    st16(f + kEight, 8);
    piece(ctx, tm, 0x06055EB8, 13);
    // Both branches give their second call the same operands. This must run after f_06056790,
    // whose own arguments also go in r4 to r6.
    auto operands = [&] {
        r[4] = f + kWorkExponent;
        r[5] = f + kWork;
        r[6] = lds16(f + kBinaryExponent);
        r[7] = ld32(f + kSignificand);
    };
    // A positive k has its power divided out by f_06056514; otherwise f_06056720 multiplies by
    // 10^-k, which is 1 for k = 0.
    if (i32(k) > 0) {
        piece(ctx, tm, 0x06055EC4, 6);
        r[4] = k;
        r[5] = f + kWorkExponent;
        r[6] = f + kWork;
        polled_call(ctx, tm, f_06056790, 0x06055ECE);
        piece(ctx, tm, 0x06055ECE, 12);
        operands();
        polled_call(ctx, tm, f_06056514, 0x06055EDC);
        piece(ctx, tm, 0x06055EDC, 3);
    } else {
        piece(ctx, tm, 0x06055EE0, 6);
        r[4] = 0 - k;
        r[5] = f + kWorkExponent;
        r[6] = f + kWork;
        polled_call(ctx, tm, f_06056790, 0x06055EEA);
        piece(ctx, tm, 0x06055EEA, 12);
        operands();
        polled_call(ctx, tm, f_06056720, 0x06055EF8);
    }

    piece(ctx, tm, 0x06055EF8, 12);
    // As the value is M x 2^(E - 63), a right shift by 63 - E leaves the integer in the first
    // eight bytes and the fraction from bit 64 on. E = 53 gives s = 10: one whole byte and 2 bits.
    const u32 s = 63 - lds16(f + kWorkExponent);
    r[1] = s;
    r[0] = lds16(f + kEight);
    polled_call(ctx, tm, f_06053EE0, 0x06055F06);
    const i32 q = i32(i16(r[0]));
    piece(ctx, tm, 0x06055F06, 9);
    r[4] = f + kWork;
    r[5] = 9;
    // Counted from the top, bit 66 - s is the one the shift moves to bit 66, the sticky place
    // f_060568E4 tests. The folding must come before the shift, which drops what passes the ninth
    // byte. For s = 10 it is bit 56.
    r[6] = exts16(66 - s);
    polled_call(ctx, tm, f_060569C4, 0x06055F16);

    // Whole bytes toward the last one, then the rest of the bits.
    piece(ctx, tm, 0x06055F16, 5);
    i32 i = 8;
    if (8 >= q) {
        // Going down from the last byte reads each source before it is overwritten: with q = 1,
        // byte 8 takes byte 7, and so on to byte 1. A q above 8 skips this loop, and the next one
        // clears all nine bytes.
        for (; i >= q; i--) {
            piece(ctx, tm, 0x06055F1E, 15);
            st8(f + kWork + u32(i), ld8(f + kWork + u32(i - q)));
            if (i - 1 >= q) branch_poll(ctx, tm);
        }
    }
    piece(ctx, tm, 0x06055F32, 7);
    for (; i >= 0; i--) {
        piece(ctx, tm, 0x06055F3E, 9);
        st8(f + kWork + u32(i), 0);
        if (i > 0) branch_poll(ctx, tm);
    }
    piece(ctx, tm, 0x06055F4A, 9);
    r[4] = f + kWork;
    r[5] = 9;
    r[6] = s - 8 * u32(q);
    polled_call(ctx, tm, f_06056300, 0x06055F5A);
    piece(ctx, tm, 0x06055F5A, 9);
    r[4] = f + kWork;
    r[5] = 64;
    polled_call(ctx, tm, f_060568E4, 0x06055F66);
    piece(ctx, tm, 0x06055F66, 8);
    library_call(ctx, tm, f_0605377C, 0x06055F70, ld32(f + kResult), f + kWork, 8);
    piece(ctx, tm, 0x06055F70, 18);
    r[15] += kScaleFrame;
    restore(ctx, 11);
    rts(ctx);
}

// Splits n into 27 x q + rest: the bits of q pick table powers, and rest picks one small power.
// For n = 100, q = 3 and rest = 19, so the result is 10^27 x 10^54 x 10^19. The small powers are
// exact because 5^27 still fits in 64 bits.
void f_06056790(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056790);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06056790, 0x060567A6);
    save(ctx, 8);
    r[15] -= kPowerFrame;
    const u32 f = r[15], n = r[4];
    st32(f + kExponentOut, r[5]);
    st32(f + kMantissaOut, r[6]);
    piece(ctx, tm, 0x060567A8, 6);
    const bool negative = i32(n) < 0;
    piece(ctx, tm, negative ? 0x060567B2 : 0x060567AE, negative ? 2 : 3);
    const u32 row = negative ? 1 : 0, m = negative ? 0 - n : n;
    piece(ctx, tm, 0x060567B6, 6);
    r[1] = m;
    r[0] = 27;
    polled_call(ctx, tm, f_06053098, 0x060567C0);
    u32 q = r[0];
    piece(ctx, tm, 0x060567C0, 6);
    r[1] = m;
    r[0] = 27;
    polled_call(ctx, tm, f_060531F4, 0x060567CA);
    u32 rest = r[0];
    piece(ctx, tm, 0x060567CA, 7);
    if (negative) piece(ctx, tm, 0x060567D6, 3);
    // For n = -30, q = 1 and rest goes from 3 to 24: 10^-27 x 10^24 is 10^-3, and the table's
    // 10^-27 makes it 10^-30.
    if (negative && rest != 0) {
        // 10^-27 to start: the small factor then makes up 27 - r.
        rest = 27 - rest;
        piece(ctx, tm, 0x060567DA, 16);
        st16(f + kAccExponent, ld16(kMinus27Exponent));
        library_call(ctx, tm, f_0605377C, 0x060567F0, f + kAccumulator, kMinus27Mantissa, 8);
        piece(ctx, tm, 0x060567F0, 6);
        st8(f + kAccumulator + 8, 0);
    } else {
        piece(ctx, tm, 0x060567F6, 6);
        library_call(ctx, tm, f_060537C0, 0x06056800, f + kAccumulator, 0, 9);
        piece(ctx, tm, 0x06056800, 10);
        // The start value is 1: the top bit alone is 2^63, and exponent 0 scales it by 2^-63.
        st8(f + kAccumulator, ld8(f + kAccumulator) | 0x80);
        st16(f + kAccExponent, 0);
    }

    // A product rounded at bit 64; a carry out leaves 2^(exponent + 1).
    auto multiply_and_round = [&](u32 exponent, u32 mantissa, u32 multiply_ret, u32 round_ret, u32 carry_at,
                                  u32 first_byte) {
        r[4] = f + kAccExponent;
        r[5] = f + kAccumulator;
        r[6] = exponent;
        r[7] = mantissa;
        polled_call(ctx, tm, f_06056720, multiply_ret);
        piece(ctx, tm, multiply_ret, 5);
        r[4] = f + kAccumulator;
        r[5] = 64;
        polled_call(ctx, tm, f_060568E4, round_ret);
        piece(ctx, tm, round_ret, 3);
        // A carry means all 64 bits were 1 and are now 0, so the mantissa should read 2^64. The
        // top bit with an exponent one higher says the same.
        if (r[0] != 0) {
            piece(ctx, tm, carry_at, 17);
            st16(f + kAccExponent, ld16(f + kAccExponent) + 1);
            st8(first_byte, ld8(first_byte) | 0x80);
        }
    };
    piece(ctx, tm, 0x06056808, 14);
    st32(f + kAccFirst, f + kAccumulator);
    piece(ctx, tm, 0x06056820, 1);
    // Entry i is 10^(27 x 2^i), or its inverse in row 1. Eight entries cover q up to 255, so a
    // magnitude up to 27 x 255 + 26 = 6911.
    for (u32 i = 0; i < 8; i++) {
        piece(ctx, tm, 0x06056822, 4);
        if (q & 1) {
            piece(ctx, tm, 0x06056828, 9);
            multiply_and_round(lds16(kTenPowerExponents + 16 * row + 2 * i),
                               kTenPowerMantissas + 64 * row + 8 * i, 0x06056834, 0x0605683C, 0x06056840,
                               ld32(f + kAccFirst));
        }
        piece(ctx, tm, 0x0605684E, 8);
        q >>= 1;
        if (i < 7) branch_poll(ctx, tm);
    }
    piece(ctx, tm, 0x0605685C, 3);
    if (rest != 0) {
        piece(ctx, tm, 0x06056860, 10);
        // The caller's output places serve as scratch for the small power, until the finished
        // product overwrites them below.
        r[4] = rest;
        r[5] = ld32(f + kExponentOut);
        r[6] = ld32(f + kMantissaOut);
        polled_call(ctx, tm, f_06056CCC, 0x0605686A);
        piece(ctx, tm, 0x0605686A, 14);
        multiply_and_round(lds16(ld32(f + kExponentOut)), ld32(f + kMantissaOut), 0x06056878, 0x06056880,
                           0x06056884, f + kAccumulator);
    }
    piece(ctx, tm, 0x06056892, 17);
    st16(ld32(f + kExponentOut), ld16(f + kAccExponent));
    library_call(ctx, tm, f_0605377C, 0x060568A2, ld32(f + kMantissaOut), f + kAccumulator, 8);
    piece(ctx, tm, 0x060568A2, 27);
    r[15] += kPowerFrame;
    restore(ctx, 8);
    rts(ctx);
}

// Rounds the bits at r4 to the first b, b being in r5, and returns 1 in r0 when the carry runs out
// of the top, else 0. Bits from b on stay as they were.
void f_060568E4(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_060568E4);
    u32* r = ctx.r;
    issue(ctx, tm, 0x060568E4, 0x060568F8);
    save_pr_and(ctx, {14, 13});
    r[15] -= kRoundFrame;
    const u32 f = r[15], a = r[4], b = r[5];
    // A bit's byte and its mask, by the division, the remainder and the shift.
    auto locate = [&](u32 bit, u32 div_ret, u32 rem_ret, u32 shift_ret, u32 rem_piece, u32 shift_piece) {
        r[1] = bit;
        r[0] = 8;
        polled_call(ctx, tm, f_06053098, div_ret);
        // Bit 63 gives byte 7 and mask 0x80 >> 7 = 0x01; bit 64 gives byte 8 and mask 0x80.
        const u32 at = a + r[0];
        piece(ctx, tm, div_ret, rem_piece);
        r[1] = bit;
        r[0] = 8;
        polled_call(ctx, tm, f_060531F4, rem_ret);
        piece(ctx, tm, rem_ret, shift_piece);
        r[1] = r[0];
        r[0] = 0x80;
        polled_call(ctx, tm, f_060535B4, shift_ret);
        return std::pair<u32, u32>{at, r[0] & 0xFF};
    };
    const auto [guard_at, guard] = locate(b, 0x060568FA, 0x06056906, 0x06056910, 9, 6);
    piece(ctx, tm, 0x06056910, 20);
    st32(f + kGuardByte, guard_at);
    st32(f + kGuardMask, guard);
    // Round and sticky are looked for in the guard's own byte, so b mod 8 may be at most 5. b = 64
    // gives the masks 0x80, 0x40 and 0x20.
    st32(f + kRoundMask, guard >> 1);
    st8(f + kStickyMask, guard >> 2);
    auto [last_at, last] = locate(b - 1, 0x0605692A, 0x06056936, 0x06056940, 7, 6);
    piece(ctx, tm, 0x06056940, 15);

    bool up = false;
    if (ld8(guard_at) & guard) {
        piece(ctx, tm, 0x06056950, 6);
        bool round_or_sticky = (ld8(guard_at) & ld32(f + kRoundMask)) != 0;
        if (!round_or_sticky) {
            piece(ctx, tm, 0x06056956, 7);
            round_or_sticky = (ld8(guard_at) & ld8(f + kStickyMask)) != 0;
        }
        if (round_or_sticky) {
            piece(ctx, tm, 0x0605695E, 3);
            up = true;
        } else {
            piece(ctx, tm, 0x06056962, 8);
            // This is an exact tie, so only an odd number goes up: kept bits ending in 01 become
            // 10, while 10 stays.
            if (ld8(last_at) & last) {
                piece(ctx, tm, 0x0605696C, 1);
                up = true;
            }
        }
    }
    piece(ctx, tm, 0x0605696E, 4);
    auto leave = [&](u32 result) {
        if (result == 0) piece(ctx, tm, 0x060569AA, 1);
        r[0] = result;
        piece(ctx, tm, 0x060569AC, 12);
        r[15] += kRoundFrame;
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    if (!up) return leave(0);

    // The carry: kept bits that are 1 become 0 up to the first 0.
    piece(ctx, tm, 0x06056974, 3);
    u32 at = last_at, mask = last;
    for (;;) {
        piece(ctx, tm, 0x0605698C, 8);
        if ((ld8(at) & mask) == 0) break;
        piece(ctx, tm, 0x06056996, 3);
        if (at < a) break;
        branch_poll(ctx, tm);
        piece(ctx, tm, 0x06056978, 13);
        st8(at, ld8(at) & ~mask);
        mask = (mask << 1) & 0xFF;
        // The mask has left the byte at its top, so the carry goes on at the lowest bit of the
        // byte before.
        if (mask == 0) {
            piece(ctx, tm, 0x06056988, 2);
            at -= 1;
            mask = 0x01;
        }
    }
    piece(ctx, tm, 0x0605699A, 3);
    // With at below a, every kept bit was 1 and has been cleared; nothing is written before the
    // array, and the caller gets the carry instead.
    if (at >= a) {
        piece(ctx, tm, 0x0605699E, 9);
        st8(at, ld8(at) | mask);
        return leave(0);
    }
    piece(ctx, tm, 0x060569A6, 3);
    leave(1);
}

} // namespace p_stv
