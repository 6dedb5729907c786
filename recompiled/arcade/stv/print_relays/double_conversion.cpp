// The floating-point conversion of the formatted print (e, E, f, g, G): the
// double's 17 significant digits and decimal exponent, rounded half up on
// their characters, laid out as text in the engine's buffer. The zeros that
// the text needs beyond the stored digits and the width's fill are never
// written: they are left as counts in the print state, so the text stays
// within 24 characters whatever the width and precision.
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Turns one double into buffer text plus runs of zeros that are only counted. The value becomes an
// integer of digits with a power-of-ten exponent, then a digit string put in reading order, then
// text in one of three layouts. It equals the digits times ten to the exponent, so 1.5 is 15 with
// exponent -1. Width, precision and flags must already be in the print state; part ends, zero runs
// and the fill count go back the same way.
Routine r_06054AE0{module, 0x06054AE0, f_06054AE0, 1006};

using namespace print_relays;

namespace {
namespace ps = print_state;

constexpr u32 kFrameSize = 76;
// Frame offsets.
constexpr u32 kExponent = 0; // E, then the point position (f) or the printed exponent (e)
constexpr u32 kBufferStart = 4;
constexpr u32 kLetter = 8; // then the count of digits kept (f)
constexpr u32 kScratch = 12;
constexpr u32 kFirstDigitAddress = 16;
constexpr u32 kDigitBufferAddress = 20;
constexpr u32 kSign = 24;
constexpr u32 kSwaps = 28;
constexpr u32 kSwapScratch = 32;
constexpr u32 kDigits = 36; // the spare digit, then 17 digits and a zero
constexpr u32 kInteger = 68;
// Past the 76-byte frame and the 32 bytes of saved registers lies the caller's double, high word
// first. A change of kFrameSize moves this offset too.
constexpr u32 kDouble = 108;
constexpr u32 kSignificantDigits = 17;

bool is_sign(u32 c) {
    return c == '+' || c == '-' || c == ' ';
}

struct Conversion {
    SH2Context& ctx;
    const Timing tm;
    u32 frame = 0;
    u32 buffer = 0;
    u32 out = 0; // the output pointer
    // Kept apart from out because it also counts zeros that are only recorded: 1e20 with precision
    // 6 stores two characters but counts 1 + 20 + 1 + 6 = 28.
    i32 length = 0;

    u32 digit_at(u32 index) { return frame + kDigits + index; }
    i32 precision() { return i32(ld32(ps::kPrecision)); }
    void set_precision(i32 p) { st32(ps::kPrecision, u32(p)); }
    void put(u32 c) { st8(out++, c); }
    u32 string_length(u32 at, u32 ret) {
        ctx.r[4] = at;
        polled_call(ctx, tm, f_06055850, ret);
        return ctx.r[0];
    }
    // kept includes the spare digit at index 0. A carry out of the first real digit lands in that
    // '0', which is how the layouts see that the number grew by a digit.
    void round(u32 kept, u32 ret) {
        ctx.r[4] = frame + kDigits;
        ctx.r[5] = kept;
        polled_call(ctx, tm, f_060552BC, ret);
    }
    // The g style without '#' drops the stored text's trailing '0' characters.
    void drop_trailing_zeros() {
        // The point is already in the text at each call, so the loop stops there at the latest and
        // cannot eat integer zeros: 100.500 becomes 100.5.
        for (;;) {
            block(ctx, tm, 8);
            if (ld8(out - 1) != '0') return;
            block(ctx, tm, 2);
            out--;
            length--;
            branch_poll(ctx, tm);
        }
    }
    bool ends_with_point() { return ld8(out - 1) == '.'; }
};

} // namespace

// r4 is the buffer and r5 the conversion letter. The layouts with a fraction count the precision
// down in the print state, so the requested value is not preserved there.
void f_06054AE0(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_06054AE0);
    u32* r = ctx.r;
    save_all(ctx);
    r[15] -= kFrameSize;
    Conversion c{ctx, tm};
    const u32 f = c.frame = r[15];
    c.buffer = r[4];
    const u32 hi = ld32(f + kDouble), lo = ld32(f + kDouble + 4);
    r[8] = ps::kWidth;
    r[9] = ps::kPadCount;
    r[13] = ps::kPrecision;
    r[12] = 0;
    r[11] = f + kDigits;
    st32(f + kLetter, r[5]);
    st32(f + kBufferStart, c.buffer);
    st32(f + kDigitBufferAddress, f + kDigits);
    st32(f + kFirstDigitAddress, f + kDigits + 1);
    st8(f + kDigits, '0');

    auto leave = [&] {
        r[15] += kFrameSize;
        restore_all(ctx);
        rts(ctx);
    };

    // Zero: 0.0 and -0.0 are both equal to 0.0.
    push(ctx, lo);
    // The low word goes first so that the high one ends at the lower address. The equality test
    // removes its four words itself, so r15 is not corrected after it.
    push(ctx, hi);
    push(ctx, 0);
    push(ctx, 0);
    polled_call(ctx, tm, f_060557BC, 0x06054B22);
    if (r[0] == 1) {
        // A zero takes the positive sign, so -0.0 prints without a minus. Its digit string is left
        // empty, and the n == 0 case below supplies the '0' and the exponent.
        st8(f + kSign, 1);
        st8(c.digit_at(1), 0);
    } else {
        push(ctx, lo);
        push(ctx, hi);
        r[4] = kSignificantDigits;
        r[5] = f + kInteger;
        r[6] = f + kExponent;
        r[7] = f + kSign;
        polled_call(ctx, tm, f_06055400, 0x06054B44);
        r[15] += 8;
        if (r[0] != 0) {
            // Not finite: no text, the whole field one character.
            st8(c.buffer, 0);
            const i32 precision = c.precision(), width = i32(ld32(ps::kWidth));
            // The fill is the whole output here, so the larger of the two counts sets its size:
            // width 4 with precision 6 gives six characters.
            st32(ps::kPadCount, u32(precision > width ? precision : width));
            st8(ps::kPadChar, r[0] == 0xFFFFFFFF ? '-' : r[0] == 1 ? '+' : '*');
            return leave();
        }
        r[4] = f + kInteger;
        r[5] = f + kDigits + 1;
        r[6] = kSignificantDigits;
        polled_call(ctx, tm, f_06055694, 0x06054B92);
    }

    // The least significant zeros go into the exponent.
    u32 i = 1;
    // The digits arrive least significant first, so '0' characters met here are the number's
    // trailing zeros. For 15000000000000000 with exponent -16, i stops at 16, the exponent becomes
    // -16 + 15 = -1 and two digits move down.
    while (ld8(c.digit_at(i)) == '0') {
        block(ctx, tm, 1);
        i++;
        branch_poll(ctx, tm);
    }
    if (i > 1) {
        st32(f + kExponent, ld32(f + kExponent) + (i - 1));
        const u32 m = c.string_length(c.digit_at(i), 0x06054BBC);
        for (u32 k = 0; k < m; k++) {
            block(ctx, tm, 14);
            st8(c.digit_at(1 + k), ld8(c.digit_at(i + k)));
            if (k + 1 < m) branch_poll(ctx, tm);
        }
        st8(c.digit_at(1 + m), 0);
    }

    // Most significant first.
    u32 n = c.string_length(c.digit_at(1), 0x06054BF0);
    st32(f + kSwaps, n / 2);
    // Index 1 + k trades places with n - k; an odd count leaves its middle digit where it is.
    for (u32 k = 0; k < n / 2; k++) {
        block(ctx, tm, 28);
        st32(f + kScratch, c.digit_at(1 + k));
        st32(f + kSwapScratch, ld8(c.digit_at(1 + k)));
        st8(c.digit_at(1 + k), ld8(c.digit_at(n - k)));
        st8(c.digit_at(n - k), ld32(f + kSwapScratch));
        if (k + 1 < n / 2) branch_poll(ctx, tm);
    }
    if (n == 0) {
        st8(c.digit_at(1), '0');
        n = 1;
        st32(f + kExponent, 0);
    }
    i32 e = i32(ld32(f + kExponent));

    u32 letter = ld32(f + kLetter);
    if (letter == 'g' || letter == 'G') {
        st8(ps::kFlags, ld8(ps::kFlags) | print_flag::kGStyle);
        // The decimal exponent of the first digit: 12345 with e = -1 gives -1 + 5 - 1 = 3. From -4
        // up to the precision the f layout serves; otherwise letter - 2 turns 'g' into 'e' and 'G'
        // into 'E'.
        const i32 x = e + i32(n) - 1;
        letter = (x < -4 || x > c.precision()) ? letter - 2 : 'f';
        st32(f + kLetter, letter);
    }
    const u32 flags = ld8(ps::kFlags);
    const bool g_style = flags & print_flag::kGStyle, alternate = flags & print_flag::kAlternateForm;
    const bool keep_zeros = !g_style || alternate;

    c.out = c.buffer;
    if (ld8(f + kSign) == 1) {
        const u32 sign = flags & (print_flag::kForceSign | print_flag::kSpaceSign);
        if (sign == print_flag::kForceSign)
            c.put('+');
        else if (sign == print_flag::kSpaceSign)
            c.put(' ');
    } else {
        c.put('-');
    }
    st32(f + kScratch, c.buffer + 1);

    bool part_order = true;
    if (letter == 'f' && e >= 0) {
        // Every digit in the integer part.
        for (u32 k = 1; k <= n; k++) {
            block(ctx, tm, 12);
            c.put(ld8(c.digit_at(k)));
            if (k < n) branch_poll(ctx, tm);
        }
        // Part 2 must end before the point is put, as the e zeros belong in front of it: 15 with e
        // = 2 and precision 1 comes out as 1500.0.
        st32(ps::kPart2End, c.out);
        st32(ps::kPart2Zeros, u32(e));
        c.length = 0;
        if ((!g_style && c.precision() > 0) || alternate) {
            c.put('.');
            c.length = 1;
        }
        if (keep_zeros) {
            st32(ps::kPart3End, c.out);
            st32(ps::kPart3Zeros, u32(c.precision()));
            c.length += c.precision();
        }
        c.length += e + i32(n);
        part_order = false;
    } else if (letter == 'f') {
        const i32 before = e + i32(n);
        i32 point = before;
        st32(f + kExponent, u32(point));
        // The number of digits that survive the precision. Below 0 the first digit lies past the
        // rounding place, and from n upward nothing is cut, so neither rounds. 9.996 with
        // precision 2 has point 1 and kept 3.
        const i32 kept = point + c.precision();
        st32(f + kLetter, u32(kept));
        if (kept >= 0 && kept < i32(n)) c.round(u32(kept) + 1, 0x06054DAE);
        u32 start = 1;
        // The carry reached the spare digit, so the text starts there with one more integer digit:
        // 9.996 is now 1000 with point 2 and prints as 10.00.
        if (ld8(c.digit_at(0)) != '0') {
            start = 0;
            n++;
            point++;
            st32(f + kExponent, u32(point));
        }
        u32 used = 0;
        auto copy_fraction = [&] {
            // Stops when either the digits or the precision run out; what remains of the precision
            // is the number of zeros still owed.
            while (used < n && c.precision() > 0) {
                c.put(ld8(c.digit_at(start + used)));
                used++;
                c.set_precision(c.precision() - 1);
                c.length++;
                if (used < n && c.precision() > 0) branch_poll(ctx, tm);
            }
        };
        if (before > 0) {
            for (; used < u32(point); used++) {
                c.put(ld8(c.digit_at(start + used)));
                c.length++;
                if (used + 1 < u32(point)) branch_poll(ctx, tm);
            }
            c.put('.');
            c.length++;
            copy_fraction();
            if (keep_zeros) {
                c.length += c.precision();
                st32(ps::kPart2End, c.out);
                st32(ps::kPart2Zeros, u32(c.precision()));
            } else {
                c.drop_trailing_zeros();
            }
            if (!alternate && c.ends_with_point() && (ld32(ps::kPart2Zeros) == 0 || g_style)) {
                c.out--;
                c.length -= i32(ld32(ps::kPart2Zeros)) + 1;
                st32(ps::kPart2Zeros, 0);
                st32(ps::kPart2End, c.buffer);
            }
        } else {
            // Only a carry makes point positive here: 0.996 with precision 2 becomes 100 with
            // point 1, and its 1 replaces the leading '0' to give 1.00.
            if (point > 0) {
                c.put(ld8(c.digit_at(start)));
                used = 1;
            } else {
                c.put('0');
            }
            c.put('.');
            c.length = 2;
            // Zeros between the point and the first digit become part 2, no more than the
            // precision allows. 0.00123 with precision 6 records two, copies 123 and leaves one
            // zero for part 3: length 2 + 2 + 3 + 1 = 8.
            if (point < 0) {
                st32(ps::kPart2End, c.out);
                if (c.precision() > -point) {
                    st32(ps::kPart2Zeros, u32(-point));
                    c.length -= point;
                } else {
                    st32(ps::kPart2Zeros, u32(c.precision()));
                    c.length += c.precision();
                }
                c.set_precision(c.precision() + point);
            }
            copy_fraction();
            if (keep_zeros) {
                if (c.precision() > 0) {
                    st32(ps::kPart3End, c.out);
                    st32(ps::kPart3Zeros, u32(c.precision()));
                    c.length += c.precision();
                }
            } else {
                c.drop_trailing_zeros();
            }
            // In g style the part 2 zeros may have no digit behind them: 0.0001 with precision 2
            // is "0." and two zeros, length 4, and taking back three leaves "0".
            if (!alternate && c.ends_with_point() &&
                ((ld32(ps::kPart2Zeros) == 0 && ld32(ps::kPart3Zeros) == 0) || g_style)) {
                c.out--;
                c.length -= i32(ld32(ps::kPart2Zeros)) + i32(ld32(ps::kPart3Zeros)) + 1;
                st32(ps::kPart3Zeros, 0);
                st32(ps::kPart2Zeros, 0);
                st32(ps::kPart2End, c.buffer);
                st32(ps::kPart3End, 0);
            }
        }
    } else {
        // e style: one digit before the point.
        if (c.precision() + 1 < i32(n)) c.round(u32(c.precision()) + 2, 0x060550E2);
        u32 start = 1;
        if (ld8(c.digit_at(0)) != '0') {
            start = 0;
            n++;
            e--;
            st32(f + kExponent, u32(e));
        }
        // 9996 with e = -3 gives -3 + 4 - 1 = 0. After a carry at precision 2, n is 5, e is -4 and
        // start is 0, so x is 1 and the text 1.00e+01.
        i32 x = e + i32(n) - i32(start);
        st32(f + kExponent, u32(x));
        c.put(ld8(c.digit_at(start)));
        c.put('.');
        c.length = 2;
        for (u32 k = start + 1; k <= n && c.precision() > 0; k++) {
            c.put(ld8(c.digit_at(k)));
            c.length++;
            c.set_precision(c.precision() - 1);
            if (k + 1 <= n && c.precision() > 0) branch_poll(ctx, tm);
        }
        if (keep_zeros) {
            // Recorded before the exponent is put, because the zeros belong between the last digit
            // and the letter.
            st32(ps::kPart2End, c.out);
            st32(ps::kPart2Zeros, u32(c.precision()));
            c.length += c.precision();
        } else {
            c.drop_trailing_zeros();
        }
        if (!alternate && c.ends_with_point() && (ld32(ps::kPart2Zeros) == 0 || g_style)) {
            c.out--;
            c.length -= i32(ld32(ps::kPart2Zeros)) + 1;
            st32(ps::kPart2End, c.buffer);
            st32(ps::kPart2Zeros, 0);
        }

        // The exponent: a letter, a sign and two or three digits.
        c.put(letter == 'e' ? 'e' : 'E');
        c.length++;
        if (x >= 0) {
            c.put('+');
        } else {
            c.put('-');
            x = -x;
        }
        c.length++;
        u32 positions = 2;
        if (x >= 100) {
            positions = 3;
        } else {
            // The loop below writes only significant digits, so a short exponent relies on these:
            // 5 ends as 05, and 0, which never enters the loop, as 00.
            st8(c.out, '0');
            st8(c.out + 1, '0');
        }
        c.length += i32(positions);
        r[4] = u32(c.length);
        r[5] = 10;
        r[6] = c.out + positions;
        u32 at = r[6];
        while (x > 0) {
            r[1] = u32(x);
            r[0] = 10;
            polled_call(ctx, tm, f_060531F4, 0x06055234);
            st8(--at, '0' + r[0]);
            r[1] = u32(x);
            r[0] = 10;
            polled_call(ctx, tm, f_06053098, 0x06055242);
            x = i32(r[0]);
            if (x > 0) branch_poll(ctx, tm);
        }
        c.out += positions;
    }

    // The width: a '0' fill after a sign becomes zeros behind it.
    const i32 width = i32(ld32(ps::kWidth));
    if (is_sign(ld8(c.buffer)) && width > c.length && ld8(ps::kPadChar) == '0') {
        st32(ps::kPart1End, c.buffer + 1);
        st32(ps::kPart1Zeros, u32(width) - u32(c.length));
        st32(ps::kPadCount, 0);
    } else {
        st32(ps::kPadCount, width > c.length ? u32(width) - u32(c.length) : 0);
    }
    // The second part never starts before the first one ends.
    if (part_order && ld32(ps::kPart2End) == c.buffer) st32(ps::kPart2End, ld32(ps::kPart1End));
    // The engine measures the text up to this zero, so the recorded runs are not part of that
    // measure.
    st8(c.out, 0);
    leave();
}

} // namespace p_stv
