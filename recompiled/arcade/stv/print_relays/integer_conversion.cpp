// The integer conversion of the formatted print: a sign or the "0x" prefix
// and the digits into the engine's buffer. The precision's zeros and the
// width's fill are left as counts in the print state, for the engine to
// output around and inside the text.
#include "recompiled/arcade/stv/print_relays/print_relays.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

Routine r_060548A6{module, 0x060548A6, f_060548A6, 259};

using namespace print_relays;

namespace {
namespace ps = print_state;
constexpr u32 kFrame = 16;
constexpr u32 kDigitCount = 0, kDigitArea = 4; // twelve digits, least significant first

bool is_sign(u32 c) {
    return c == '+' || c == '-' || c == ' ';
}
} // namespace

void f_060548A6(SH2Context& ctx) {
    const Timing tm = entry_timing(ctx, r_060548A6);
    u32* r = ctx.r;
    save_all(ctx);
    r[11] = r[5];
    r[10] = 0;
    r[15] -= kFrame;
    const u32 frame = r[15];
    r[7] = frame + kDigitArea;
    const u32 value = r[4], start = r[11], letter = r[6];
    st8(start, 0);

    // The base; a letter the engine never passes leaves r9 as it came.
    if (letter == 'X' || letter == 'x')
        r[9] = 16;
    else if (letter == 'd' || letter == 'i' || letter == 'u')
        r[9] = 10;
    else if (letter == 'o')
        r[9] = 8;
    const bool is_signed = letter == 'd' || letter == 'i';
    r[13] = is_signed && i32(value) < 0 ? 0 - value : value;

    r[12] = 0;
    r[14] = 0;
    if (r[13] == 0) {
        if (ld32(ps::kPrecision) != 0) {
            st8(r[7], '0');
            r[14] = 1;
        }
    } else {
        do {
            block(ctx, tm, 7);
            r[8] = r[7] + r[14];
            r[1] = r[13];
            r[0] = r[9];
            polled_call(ctx, tm, f_060532BC, 0x0605493A);
            block(ctx, tm, 10);
            st8(r[8], r[0]);
            const u32 digit = lds8(r[8]);
            if (i32(digit) > 9) {
                block(ctx, tm, 4);
                if (letter == 'x') {
                    block(ctx, tm, 7);
                    st8(r[8], digit + 87);
                } else {
                    block(ctx, tm, 5);
                    st8(r[8], digit + 55);
                }
                block(ctx, tm, 3);
            } else {
                block(ctx, tm, 10);
                st8(r[8], digit + '0');
            }
            block(ctx, tm, 5);
            r[1] = r[13];
            r[0] = r[9];
            polled_call(ctx, tm, f_0605314C, 0x0605496C);
            block(ctx, tm, 6);
            r[13] = r[0];
            r[14] += 1;
            if (r[13] == 0) break;
            branch_poll(ctx, tm);
        } while (true);
    }

    // The alternate form, on the value as passed.
    r[13] = ps::kFlags;
    const u32 flags = ld8(r[13]);
    r[5] = start;
    if ((flags & print_flag::kAlternateForm) && value != 0) {
        if (letter == 'o') {
            st8(r[7] + r[14], '0');
            r[14] += 1;
        } else if (letter == 'x' || letter == 'X') {
            st8(r[5], '0');
            st8(r[5] + 1, letter);
            r[5] += 2;
            r[12] = 2;
        }
    }
    st32(frame + kDigitCount, r[14]);
    r[12] += r[14];

    // The sign, none when both the value and the precision are 0.
    if (is_signed && !(ld32(ps::kPrecision) == 0 && value == 0)) {
        u32 sign = 0;
        if (i32(value) < 0)
            sign = '-';
        else if (flags & print_flag::kForceSign)
            sign = '+';
        else if (flags & print_flag::kSpaceSign)
            sign = ' ';
        if (sign != 0) {
            st8(r[5], sign);
            r[5] += 1;
            r[12] += 1;
        }
    }

    // Where the precision's zeros go: behind a sign, a prefix or the octal '0'.
    const u32 first = ld8(start);
    if (is_sign(first)) {
        st32(ps::kPart2End, start + 1);
    } else if (flags & print_flag::kAlternateForm) {
        if (letter == 'x' || letter == 'X')
            st32(ps::kPart2End, value != 0 ? start + 2 : start);
        else if (letter == 'o')
            st32(ps::kPart2End, start + 1);
    } else {
        st32(ps::kPart2End, start);
    }

    // The precision counts a sign and a prefix as well as the digits.
    const i32 precision = i32(ld32(ps::kPrecision));
    i32 minimum = i32(r[12]);
    if (precision > minimum) {
        st32(ps::kPart2Zeros, u32(precision) - r[12]);
        minimum = precision;
    } else {
        st32(ps::kPart2Zeros, 0);
    }

    // The width: a '0' fill after a sign becomes zeros behind it.
    const i32 width = i32(ld32(ps::kWidth));
    const u32 fill = u32(width) - u32(minimum);
    if (is_sign(ld8(start)) && width > minimum && ld8(ps::kPadChar) == '0') {
        st32(ps::kPart2Zeros, ld32(ps::kPart2Zeros) + fill);
        st32(ps::kPadCount, 0);
    } else {
        st32(ps::kPadCount, width > minimum ? fill : 0);
    }

    // The digits in print order, then the closing zero.
    block(ctx, tm, 7);
    for (u32 i = ld32(frame + kDigitCount); i32(i) > 0; i--) {
        block(ctx, tm, 12);
        st8(r[5], ld8(r[7] + i - 1));
        r[5] += 1;
        if (i > 1) branch_poll(ctx, tm);
    }
    block(ctx, tm, 30);
    st8(r[5], 0);
    r[15] += kFrame;
    restore_all(ctx);
    rts(ctx);
}

} // namespace p_stv
