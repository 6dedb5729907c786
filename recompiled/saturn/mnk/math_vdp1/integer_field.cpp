// The integer field of a formatted conversion: sign or "0x" prefix and the
// digits into the engine's buffer; the precision zeros and the pad count are
// left as counts for the engine to emit.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605863E{module, 0x0605863E, f_0605863E, 226};

namespace {
constexpr u32 kDigitArea = 4; // frame offset: twelve digits, least significant first

bool is_sign(u32 c) {
    return c == '+' || c == '-' || c == ' ';
}
} // namespace

void f_0605863E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605863E);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 16;
    const u32 frame = r[15];
    const u32 value = r[4], start = r[5], c = exts8(r[6]);
    u32 out = start;
    st8(out, 0);

    // 1. Base. The engine sends no other character; one would be taken as decimal.
    const u32 base = (c == 'X' || c == 'x') ? 16 : c == 'o' ? 8 : 10;
    const bool is_signed = c == 'd' || c == 'i';
    u32 magnitude = is_signed && i32(value) < 0 ? 0 - value : value;

    // 2. Digits, least significant first.
    u32 n = 0;
    if (magnitude == 0) {
        if (ld32(format_state::kPrecision) != 0) {
            st8(frame + kDigitArea, '0');
            n = 1;
        }
    } else {
        while (magnitude != 0) {
            const u32 d = runtime_direct(ctx, tm, f_060567B8, 0x060586CA, magnitude, base);
            const u32 ch = d > 9 ? d + (c == 'x' ? 87 : 55) : d + '0';
            st8(frame + kDigitArea + n, ch);
            magnitude = runtime_direct(ctx, tm, f_06056648, 0x060586F0, magnitude, base);
            n++;
            if (magnitude != 0) branch_poll(ctx, tm);
        }
    }

    // 3. Alternate form, on the value as passed.
    const u32 flags = ld8(format_state::kFlags);
    u32 prefix = 0;
    if ((flags & format_flag::kAlternate) && value != 0) {
        if (c == 'o') {
            st8(frame + kDigitArea + n, '0');
            n++;
        } else if (c == 'x' || c == 'X') {
            st8(out, '0');
            st8(out + 1, c);
            out += 2;
            prefix = 2;
        }
    }
    st32(frame, n);
    u32 length = prefix + n;

    // 4. Sign: none when both the value and the precision are 0.
    if (is_signed && (ld32(format_state::kPrecision) != 0 || value != 0)) {
        u32 sign = 0;
        if (i32(value) < 0)
            sign = '-';
        else if (flags & format_flag::kPlus)
            sign = '+';
        else if (flags & format_flag::kSpace)
            sign = ' ';
        if (sign != 0) {
            st8(out++, sign);
            length++;
        }
    }

    // 5. Where the precision zeros go: behind a sign, a prefix or the octal '0'.
    const u32 first = ld8(start);
    if (is_sign(first))
        st32(format_state::kSecondPoint, start + 1);
    else if ((flags & format_flag::kAlternate) && (c == 'x' || c == 'X') && prefix == 2)
        st32(format_state::kSecondPoint, start + 2);
    else if ((flags & format_flag::kAlternate) && c == 'o')
        st32(format_state::kSecondPoint, start + 1);
    else if (!(flags & format_flag::kAlternate) || (c != 'd' && c != 'i' && c != 'u'))
        st32(format_state::kSecondPoint, start);

    // 6. The precision counts sign and prefix as well as the digits.
    const i32 precision = i32(ld32(format_state::kPrecision));
    i32 field = i32(length);
    if (precision > field) {
        st32(format_state::kSecondZeros, u32(precision) - length);
        field = precision;
    } else {
        st32(format_state::kSecondZeros, 0);
    }

    // 7. Width: '0' padding after a sign becomes zeros behind it.
    const i32 width = i32(ld32(format_state::kWidth));
    const u32 pad = u32(width) - u32(field);
    if (is_sign(ld8(start)) && width > field && ld8(format_state::kPadChar) == '0') {
        st32(format_state::kSecondZeros, ld32(format_state::kSecondZeros) + pad);
        st32(format_state::kPadCount, 0);
    } else if (width > field) {
        st32(format_state::kPadCount, pad);
    } else {
        st32(format_state::kPadCount, 0);
    }

    // 8. Digits in print order, then the terminator.
    for (u32 i = n; i > 0; i--) {
        // The pass: the digit's load and store, the steps, the compare and the branch.
        block(ctx, tm, 10);
        st8(out++, ld8(frame + kDigitArea + i - 1));
        if (i > 1) branch_poll(ctx, tm);
    }
    st8(out, 0);
    r[5] = out;
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
