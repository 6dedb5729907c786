// The decimal layer under the floating-point print: a double as 17
// significant digits (an 8-byte integer N and a decimal exponent E, N x 10^E
// the magnitude), the digit characters of N, and the half-up rounding of a
// digit string. N is scaled from the double's significand and corrected
// until it lies between 10^16 and 10^17; its digits are found by trial
// subtraction of 8, 4, 2 and 1 times each place value.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Converts between a double and decimal text using big-endian byte arrays on the emulated stack,
// without host floating point. f_06055400 yields the integer, exponent and sign byte, f_06055694
// turns such an integer into characters, and f_060552BC rounds characters in place. None of them
// calls another, so the order is up to the caller. The writer puts the units at index 0 while the
// rounding carries toward index 0, so a string has to be reversed between the two.
Routine r_060552BC{module, 0x060552BC, f_060552BC, 48};
Routine r_06055400{module, 0x06055400, f_06055400, 315};
Routine r_06055694{module, 0x06055694, f_06055694, 135};

using namespace print_relays;

namespace {
// Frame of the decomposition.
constexpr u32 kSplitFrame = 52;
// Offsets from the frame's r15. The exponent and the raised flag are 16-bit; the four 8-byte
// numbers fill offsets 20 to 51, right up to kSplitFrame. The kDoubleByte1 word is later reused
// for a quotient.
constexpr u32 kExponentWord = 0, kDoubleByte1 = 4, kEight = 8, kDigitsLess1 = 12, kRaised = 16;
constexpr u32 kNCopy = 20, kLower = 28, kUpper = 36, kSignificand = 44;
// Bytes of saved registers between this frame and the caller's double. It has to match what
// save_all pushes, or the double's address comes out wrong.
constexpr u32 kSplitSaved = 32;
constexpr u32 kInfinityExponent = 0x7FF;
constexpr u32 kExponentBias = 0x3FF;

// Frame of the digit writer.
constexpr u32 kDigitFrame = 40;
// kSubtrahend and kWorking are 8 bytes each and end at kDigitFrame; the other fields are 32-bit
// words.
constexpr u32 kPosition = 0, kAttempt = 4, kDigit = 8, kBuffer = 12, kEntry = 16, kRemainder = 20;
constexpr u32 kSubtrahend = 24, kWorking = 32;

// 10^k into the 8 bytes at to: 5^k from the table, moved toward byte 0 by
// k / 8 whole bytes, the bytes behind cleared, then shifted left k mod 8.
void power_of_ten(SH2Context& ctx, const Timing& tm, u32 k, u32 to, bool lower) {
    // For k = 17, q is 2 and one bit is left over: 5^17 moves up two bytes (times 2^16) and shifts
    // left once, which gives 5^17 x 2^17 = 10^17. The lower flag selects the reported addresses
    // and whether q is stored in the frame; the arithmetic is the same.
    u32* r = ctx.r;
    r[4] = k;
    r[5] = to;
    polled_call(ctx, tm, f_060562DC, lower ? 0x06055590 : 0x06055538);
    if (lower)
        span(ctx, tm, 0x06055590, 0x06055598, 10);
    else
        span(ctx, tm, 0x06055538, 0x0605553E, 7);
    r[1] = k;
    r[0] = 8;
    polled_call(ctx, tm, f_06053098, lower ? 0x0605559A : 0x06055540);
    const u32 q = r[0];
    if (lower) {
        st32(r[15] + kDoubleByte1, q);
        span(ctx, tm, 0x0605559A, 0x060555A4, 9);
    } else {
        span(ctx, tm, 0x06055540, 0x0605554A, 7);
    }
    i32 i = 0;
    // Ascending order lets the move overlap itself, since each source byte lies q ahead and has
    // not been overwritten yet. With q = 2, bytes 2 to 7 land in 0 to 5 and the next loop clears 6
    // and 7.
    for (; i < 8 - i32(q); i++) {
        if (lower)
            span(ctx, tm, 0x060555A6, 0x060555B6, 16);
        else
            span(ctx, tm, 0x0605554C, 0x0605555C, 14);
        st8(to + u32(i), ld8(to + u32(i) + q));
        if (i + 1 < 8 - i32(q)) branch_poll(ctx, tm);
    }
    if (lower)
        span(ctx, tm, 0x060555B8, 0x060555C0, 6);
    else
        span(ctx, tm, 0x0605555E, 0x06055566, 6);
    for (; i < 8; i++) {
        if (lower)
            span(ctx, tm, 0x060555C2, 0x060555C8, 7);
        else
            span(ctx, tm, 0x06055568, 0x0605556E, 7);
        st8(to + u32(i), 0);
        if (i + 1 < 8) branch_poll(ctx, tm);
    }
    if (lower)
        span(ctx, tm, 0x060555CA, 0x060555DC, 13);
    else
        span(ctx, tm, 0x06055570, 0x0605557E, 9);
    r[4] = to;
    r[5] = 8;
    r[6] = k - 8 * q;
    polled_call(ctx, tm, f_0605626C, lower ? 0x060555DE : 0x06055580);
}
} // namespace

// In: r4 = digit count n, r5 = address for N, r6 = address for E, r7 = address for the sign byte
// (1, or 0xFF when negative), and the double on the stack. Out: r0 = 0 for a finite value, 1 or -1
// for an infinity by its sign, 2 for a NaN. N and E are not written for infinities and NaNs.
void f_06055400(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_06055400);
    u32* r = ctx.r;
    issue(ctx, tm, 0x06055400, 0x06055434);
    save_all(ctx);
    block(ctx, tm, 24);
    r[15] -= kSplitFrame;
    // Both are fixed addresses, so they stay valid while arguments are pushed and r15 moves.
    const u32 f = r[15], d = f + kSplitFrame + kSplitSaved; // the caller's double
    r[9] = r[4];
    r[10] = r[6];
    r[11] = r[5];
    r[13] = r[7];
    r[14] = 0;
    const u32 n = r[9];
    st32(f + kEight, 8);
    st16(f + kRaised, 0);
    st32(f + kDoubleByte1, d + 1);
    block(ctx, tm, 4);

    auto leave = [&](u32 result) {
        r[0] = result;
        span(ctx, tm, 0x06055662, 0x06055674, 27);
        r[15] += kSplitFrame;
        restore_all(ctx);
        rts(ctx);
    };
    auto all_zero = [&](u32 from, u32 count, u32 ret) {
        r[4] = from;
        r[5] = count;
        polled_call(ctx, tm, f_06055E80, ret);
        return r[0] == 1;
    };
    // The low word goes first so that the high word ends at the lower address, the same layout as
    // at d. Each user adds 8 to r15 after its call.
    auto push_double = [&] {
        push(ctx, ld32(d + 4));
        push(ctx, ld32(d));
    };

    // Masking the sign bit lets -0.0 take the zero path too, where it differs only in the sign
    // byte. A denormal has a non-zero byte among the other seven and goes on to the general path.
    if ((ld8(d) & 0x7F) == 0) {
        span(ctx, tm, 0x06055436, 0x0605543C, 5);
        const bool zero = all_zero(d + 1, 7, 0x0605543E);
        span(ctx, tm, 0x0605543E, 0x06055440, 3);
        if (zero) {
            span(ctx, tm, 0x06055442, 0x06055448, 5);
            for (u32 k = 0;; k++) {
                span(ctx, tm, 0x0605544E, 0x06055450, 3);
                if (k == 8) break;
                branch_poll(ctx, tm);
                span(ctx, tm, 0x0605544A, 0x0605544C, 4);
                st8(r[11] + k, 0);
            }
            span(ctx, tm, 0x06055452, 0x0605545C, 11);
            st32(r[10], 0);
            if (ld8(d) & 0x80) {
                span(ctx, tm, 0x0605545E, 0x06055462, 6);
                st8(r[13], 0xFF);
            } else {
                span(ctx, tm, 0x06055464, 0x06055466, 4);
                st8(r[13], 1);
            }
            span(ctx, tm, 0x06055468, 0x0605546A, 3);
            span(ctx, tm, 0x06055660, 0x06055660, 1);
            return leave(0);
        }
    }

    // Sign, exponent word and significand; a negative value becomes its
    // magnitude in the caller's copy.
    block(ctx, tm, 20);
    issue(ctx, tm, 0x0605546C, 0x06055486);
    push_double();
    r[4] = r[13];
    r[5] = f + kExponentWord;
    r[6] = f + kSignificand;
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06056440, 0x06055488);
    span(ctx, tm, 0x06055488, 0x0605548E, 7);
    r[15] += 8;
    const bool negative = lds8(r[13]) == 0xFFFFFFFF;
    if (negative) {
        span(ctx, tm, 0x06055490, 0x06055498, 9);
        st8(d, ld8(d) & 0x7F);
    }
    span(ctx, tm, 0x0605549A, 0x060554A0, 7);
    if (ld16(f + kExponentWord) == kInfinityExponent) {
        span(ctx, tm, 0x060554A2, 0x060554AC, 11);
        // With the exponent field all ones, byte 1 holds its low four bits and the top four
        // fraction bits. 0xF0 followed by six zero bytes is therefore an infinity, and a set
        // fraction bit makes it a NaN.
        bool nan = ld8(d + 1) != 0xF0;
        if (!nan) {
            span(ctx, tm, 0x060554AE, 0x060554B6, 6);
            nan = !all_zero(d + 2, 6, 0x060554B8);
            span(ctx, tm, 0x060554B8, 0x060554BA, 3);
        }
        if (!nan) {
            span(ctx, tm, 0x060554BC, 0x060554C0, 6);
            if (lds8(r[13]) == 1) {
                span(ctx, tm, 0x060554C2, 0x060554C4, 3);
                return leave(1);
            }
            span(ctx, tm, 0x060554C6, 0x060554CA, 6);
            if (lds8(r[13]) == 0xFFFFFFFF) {
                span(ctx, tm, 0x060554CC, 0x060554CE, 3);
                return leave(0xFFFFFFFF);
            }
        }
        span(ctx, tm, 0x060554D0, 0x060554D2, 3);
        return leave(2);
    }

    span(ctx, tm, 0x060554D4, 0x060554E0, 12);
    // Kept as a 16-bit value and read back signed: 1.0 has field 0x3FF and gives 0, 0.5 has 0x3FE
    // and gives -1.
    const u32 e = ld16(f + kExponentWord) - kExponentBias;
    st16(f + kExponentWord, e);
    u32 estimate;
    if (i16(e) >= 0) {
        span(ctx, tm, 0x060554E2, 0x060554F0, 17);
        push_double();
        polled_call(ctx, tm, f_06055FA0, 0x060554F2);
        span(ctx, tm, 0x060554F2, 0x060554F6, 4);
        r[15] += 8;
        estimate = r[0];
    } else {
        span(ctx, tm, 0x0605550C, 0x0605551A, 17);
        push_double();
        polled_call(ctx, tm, f_06055FA0, 0x0605551C);
        span(ctx, tm, 0x0605551C, 0x06055520, 3);
        r[15] += 8;
        // Values below 1 start one lower. The estimate need not be exact, because the loop below
        // moves E until N fits.
        estimate = r[0] - 1;
    }

    span(ctx, tm, 0x06055522, 0x06055536, 16);
    st8(f + kSignificand + 7, 0);
    // Places the leading digit at the estimated power: for 1.0 with n = 17 and an estimate of 0, E
    // is -16 and N should come out as 10^16.
    st32(r[10], estimate - n + 1);
    power_of_ten(ctx, tm, n, f + kUpper, false);
    span(ctx, tm, 0x06055580, 0x0605558E, 11);
    st32(f + kDigitsLess1, n - 1);
    power_of_ten(ctx, tm, n - 1, f + kLower, true);

    // Recomputes N from the significand with the E now in memory, so E has to be updated before
    // the call. Starting afresh each time keeps errors from adding up over the passes.
    auto scale = [&](u32 ret) {
        r[4] = exts16(ld16(f + kExponentWord));
        r[5] = f + kSignificand;
        r[6] = ld32(r[10]);
        r[7] = r[11];
        polled_call(ctx, tm, f_06055EA0, ret);
    };
    // Works on the copy at kNCopy, so N is copied there again before each compare.
    auto compare = [&](u32 bound, u32 ret) {
        r[4] = f + kNCopy;
        r[5] = bound;
        r[6] = 8;
        polled_call(ctx, tm, f_060564E0, ret);
        return i32(r[0]);
    };
    // One pass scales N and tests it against 10^n and 10^(n-1). With n = 17, an N of 2.5 x 10^17
    // is too large, so E goes up by one and the next pass gives 2.5 x 10^16, which fits.
    for (;;) {
        span(ctx, tm, 0x060555DE, 0x060555E8, 11);
        scale(0x060555EA);
        span(ctx, tm, 0x060555EA, 0x060555F6, 8);
        print_move(ctx, tm, f + kNCopy, r[11], 8, 0x060555F8);
        span(ctx, tm, 0x060555F8, 0x06055600, 6);
        const i32 above = compare(f + kUpper, 0x06055602);
        span(ctx, tm, 0x06055602, 0x06055604, 3);
        if (above > 0) {
            span(ctx, tm, 0x06055606, 0x0605560E, 10);
            st16(f + kRaised, 1);
            span(ctx, tm, 0x0605565C, 0x0605565E, 5);
            st32(r[10], ld32(r[10]) + 1);
            branch_poll(ctx, tm);
            continue;
        }
        span(ctx, tm, 0x06055610, 0x06055618, 6);
        print_move(ctx, tm, f + kNCopy, r[11], 8, 0x0605561A);
        span(ctx, tm, 0x0605561A, 0x06055620, 5);
        const i32 upper = compare(f + kUpper, 0x06055622);
        span(ctx, tm, 0x06055622, 0x06055624, 3);
        // N equal to 10^n has one digit too many. Raising E and scaling again brings it to about
        // 10^(n-1), and this result is taken without another test.
        if (upper == 0) {
            span(ctx, tm, 0x06055626, 0x06055636, 16);
            st32(r[10], ld32(r[10]) + 1);
            scale(0x06055638);
            span(ctx, tm, 0x06055638, 0x0605563A, 3);
            break;
        }
        span(ctx, tm, 0x0605563C, 0x06055644, 6);
        print_move(ctx, tm, f + kNCopy, r[11], 8, 0x06055646);
        span(ctx, tm, 0x06055646, 0x0605564C, 5);
        const i32 lower = compare(f + kLower, 0x0605564E);
        span(ctx, tm, 0x0605564E, 0x06055650, 3);
        if (lower >= 0) break;
        span(ctx, tm, 0x06055652, 0x06055656, 6);
        // Once E has been raised, a value that is now too small is accepted. Lowering E again
        // would bring back the N that was too large, and the loop would swing between the two.
        if (ld16(f + kRaised) != 0) break;
        span(ctx, tm, 0x06055658, 0x0605565A, 4);
        span(ctx, tm, 0x0605565C, 0x0605565E, 5);
        st32(r[10], ld32(r[10]) - 1);
        branch_poll(ctx, tm);
    }
    span(ctx, tm, 0x06055660, 0x06055660, 1);
    leave(0);
}

// Half up on the first dropped character alone, the carry running toward
// the spare digit at index 0.
void f_060552BC(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_060552BC);
    u32* r = ctx.r;
    issue(ctx, tm, 0x060552BC, 0x060552C6);
    // r4 is the string and r5 the index of the first dropped character, which must be at least 1
    // because the character before it is incremented. That character becomes '0' on rounding up;
    // any after it stay, and the string is not shortened.
    r[6] = r[4] + r[5];
    r[2] = lds8(r[6]);
    r[3] = '4';
    ctx.t = i32(r[2]) > i32(r[3]);
    if (ctx.t) {
        block(ctx, tm, 18);
        issue(ctx, tm, 0x060552C8, 0x060552CC);
        st8(r[6], '0');
        span(ctx, tm, 0x060552CE, 0x060552E2, 3);
        r[7] = r[6] - 1;
        st8(r[7], ld8(r[7]) + 1);
        r[0] = '9';
        r[1] = 10;
        r[5] = r[7];
        // An overflowing '9' is briefly ':', which less 10 is '0', with one added to the character
        // on its left. "0996" with r5 = 3 goes through "09:0" and "0:00" to "1000"; index 0 should
        // hold '0' beforehand to take the carry.
        while (r[5] > r[4]) {
            span(ctx, tm, 0x060552E4, 0x060552E8, 6);
            r[2] = lds8(r[5]);
            ctx.t = i32(r[2]) > i32(r[0]);
            if (ctx.t) {
                span(ctx, tm, 0x060552EA, 0x060552F8, 16);
                st8(r[5], r[2] - r[1]);
                r[3] = r[5] - 1;
                st8(r[3], ld8(r[3]) + 1);
            }
            span(ctx, tm, 0x060552FA, 0x06055300, 5);
            r[5] -= 1;
            ctx.t = r[5] > r[4];
            if (ctx.t) branch_poll(ctx, tm);
        }
        span(ctx, tm, 0x06055302, 0x0605530A, 8);
        r[2] = lds8(r[4] + 1);
        ctx.t = i32(r[2]) > i32(r[0]);
        if (ctx.t) {
            span(ctx, tm, 0x0605530C, 0x06055316, 14);
            st8(r[4] + 1, r[2] - r[1]);
            st8(r[4], ld8(r[4]) + 1);
        }
    }
    span(ctx, tm, 0x06055318, 0x06055318, 3);
    rts(ctx);
}

// r6 digit characters of the 8 bytes at r4, units first, and a zero: each
// position works on the window of the numbers that can still be non-zero.
void f_06055694(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_06055694);
    u32* r = ctx.r;
    save_all(ctx);
    r[8] = 0;
    r[15] -= kDigitFrame;
    const u32 f = r[15];
    st32(f + kBuffer, r[5]);
    block(ctx, tm, 23);
    issue(ctx, tm, 0x06055694, 0x060556C2);
    // The buffer needs n + 1 bytes, and the number must be below 10^n. Subtraction runs on the
    // copy in kWorking, which leaves the input unchanged.
    const u32 input = r[4], buffer = r[5], n = r[6];
    st32(f + kPosition, n);
    // Starts non-zero so that leading zero digits, where nothing is subtracted, are not taken for
    // the end of the number.
    st32(f + kRemainder, 1);
    r[10] = buffer + n;
    st8(r[10], r[8]);
    print_move(ctx, tm, f + kWorking, input, 8, 0x060556C4);

    span(ctx, tm, 0x060556C4, 0x060556DA, 18);
    // Digits are found from the highest place down and stored from the buffer's end toward its
    // start. 305 with n = 3 is written as '3' at index 2, '0' at 1 and '5' at 0.
    st32(f + kEntry, kDecimalPlaceTable + 8 * (n - 1));
    st32(f + kPosition, n);
    r[12] = f + kSubtrahend;
    span(ctx, tm, 0x060556DC, 0x060556DE, 3);
    r[11] = 8;

    auto leave = [&] {
        span(ctx, tm, 0x0605578E, 0x060557A0, 27);
        r[15] += kDigitFrame;
        restore_all(ctx);
        rts(ctx);
    };
    for (;;) {
        span(ctx, tm, 0x06055786, 0x0605578C, 7);
        const u32 c = ld32(f + kPosition);
        if (i32(c) < 1) return leave();
        branch_poll(ctx, tm);

        span(ctx, tm, 0x060556E0, 0x060556E6, 7);
        r[1] = c;
        r[0] = 5;
        polled_call(ctx, tm, f_06053098, 0x060556E8);
        span(ctx, tm, 0x060556E8, 0x06055700, 16);
        // Bytes in use at the low end of both numbers, even because the subtraction works on
        // 16-bit digits. Position 17 needs 8 and position 4 needs 2, as 8 x 1000 fits in 16 bits.
        // Position 20 would give 10, so n must stay below 20.
        r[13] = 2 * (r[0] + 1);
        r[14] = 8 - r[13];
        print_move(ctx, tm, r[12] + r[14], ld32(f + kEntry) + r[14], r[13], 0x06055702);
        span(ctx, tm, 0x06055702, 0x06055706, 7);
        r[9] = 8;
        st32(f + kDigit, r[8]);
        st32(f + kAttempt, r[8]);
        for (;;) {
            span(ctx, tm, 0x06055708, 0x06055716, 9);
            r[4] = f + kWorking + r[14];
            r[5] = r[12] + r[14];
            r[6] = r[13];
            polled_call(ctx, tm, f_0605640C, 0x06055718);
            span(ctx, tm, 0x06055718, 0x0605571A, 3);
            // Subtracted only when the working number is at least as large, so there is never a
            // final borrow. The call returns 0 when the remainder is all zero, and 1 otherwise.
            if (i32(r[0]) >= 0) {
                span(ctx, tm, 0x0605571C, 0x0605572C, 10);
                r[4] = 0;
                r[5] = f + kWorking + r[14];
                r[6] = r[12] + r[14];
                r[7] = r[13];
                polled_call(ctx, tm, f_0605637C, 0x0605572E);
                span(ctx, tm, 0x0605572E, 0x06055734, 10);
                st32(f + kRemainder, r[0]);
                st32(f + kDigit, ld32(f + kDigit) + r[9]);
            }
            span(ctx, tm, 0x06055736, 0x06055740, 7);
            // The weight runs 8, 4, 2, 1, and the loop ends here when 1 halves to 0. The shift
            // below halves the subtrahend in step with it.
            r[9] = u32(i32(r[9] + (r[9] >> 31)) >> 1);
            if (r[9] == 0) break;
            span(ctx, tm, 0x06055742, 0x0605574C, 7);
            r[4] = r[12] + r[14];
            r[5] = r[13];
            r[6] = 1;
            polled_call(ctx, tm, f_06056300, 0x0605574E);
            span(ctx, tm, 0x0605574E, 0x06055758, 11);
            st32(f + kAttempt, ld32(f + kAttempt) + 1);
            if (i32(ld32(f + kAttempt)) >= 4) break;
            branch_poll(ctx, tm);
        }

        span(ctx, tm, 0x0605575A, 0x06055762, 10);
        // At most 9: the number is below ten times the place value, so once 8 has been taken
        // neither 4 nor 2 can fit.
        r[4] = ld32(f + kDigit) + '0';
        // The flag comes from the latest subtraction, perhaps at an earlier position. For 300 it
        // is 0 after the '3', and the two lower places are filled with '0' without further trials.
        if (ld32(f + kRemainder) != 0) {
            span(ctx, tm, 0x06055778, 0x06055784, 17);
            r[10] -= 1;
            st8(r[10], r[4]);
            st32(f + kEntry, ld32(f + kEntry) - 8);
            st32(f + kPosition, ld32(f + kPosition) - 1);
            continue;
        }
        // Nothing left: every place below is '0'.
        span(ctx, tm, 0x06055764, 0x06055766, 5);
        r[10] -= 1;
        st8(r[10], r[4]);
        for (;;) {
            span(ctx, tm, 0x0605576C, 0x06055772, 7);
            r[10] -= 1;
            // The fill ends once the pointer has passed below the buffer's first byte, so index 0
            // is still written.
            if (r[10] < ld32(f + kBuffer)) break;
            branch_poll(ctx, tm);
            span(ctx, tm, 0x06055768, 0x0605576A, 4);
            st8(r[10], '0');
        }
        span(ctx, tm, 0x06055774, 0x06055776, 3);
        return leave();
    }
}

} // namespace p_stv
