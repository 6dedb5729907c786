// The floating-point field of a formatted conversion: 17 significant digits,
// rounded to the precision on the decimal digits themselves, laid out in the
// f or exponent style. Zeros beyond the significant digits stay counts in the
// state block, so the buffer never holds more than 24 characters.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Turns a double into decimal text for the e, f and g conversions. The entry gets a sign, digits
// stored lowest first and a power of ten; normalise() trims and reverses the digits, then fixed()
// or exponent() rounds them and writes the field through out. These steps share the frame's digit
// string, worth digits times ten to the kExponent, and the state block, whose precision is counted
// down as decimals are written. Zero runs stay there as a position and a count, so the field's
// real length is the text plus both counts.
Routine r_06058878{module, 0x06058878, f_06058878, 986};
Routine r_06059054{module, 0x06059054, f_06059054, 48};

namespace {

namespace fs = format_state;

// Frame offsets from the lowered r15.
constexpr u32 kExponent = 0;
constexpr u32 kBufferStart = 4;
constexpr u32 kStyle = 8;
constexpr u32 kFront = 12;
constexpr u32 kFirstDigitAddress = 16;
constexpr u32 kDigitsAddress = 20;
constexpr u32 kSign = 24;
constexpr u32 kSwaps = 28;
constexpr u32 kBack = 32;
constexpr u32 kDigits = 36; // position 0 is the carry guard
constexpr u32 kWide = 68;
constexpr u32 kFrameSize = 76;
// The saved registers and pr take 32 bytes above the frame; the caller's pushed double starts
// right behind them.
constexpr u32 kValue = kFrameSize + 32;

bool is_sign(u32 c) {
    return c == '+' || c == '-' || c == ' ';
}

struct FloatField {
    SH2Context& ctx;
    const Timing tm;
    u32 frame, start, out;

    i32 precision() { return i32(ld32(fs::kPrecision)); }
    void lower_precision() { st32(fs::kPrecision, ld32(fs::kPrecision) - 1); }
    u32 flags() { return ld8(fs::kFlags); }
    bool general() { return (flags() & format_flag::kGeneral) != 0; }
    bool alternate() { return (flags() & format_flag::kAlternate) != 0; }
    u32 digit_at(u32 position) { return frame + kDigits + position; }
    void put(u32 c) { st8(out++, c); }
    u32 length(u32 text, u32 ret) { return library_direct(ctx, tm, f_0605744C, ret, text); }
    // Rounds at position p when the precision cuts the string; true when the
    // carry reached the guard.
    bool round_at(u32 p) {
        ctx.r[4] = frame + kDigits;
        ctx.r[5] = p;
        polled_call(ctx, tm, f_06059054, 0x06058A4C);
        return ld8(digit_at(0)) != '0';
    }
    // Both callers write a point before the decimals, so the walk back stops there at the latest:
    // "2.500" ends as "2.5" and "3.000" as "3.".
    void drop_trailing_zeros() {
        while (ld8(out - 1) == '0') {
            // The pass: the byte, its compare, the step and the branch.
            block(ctx, tm, 7);
            out--;
            branch_poll(ctx, tm);
        }
    }
    void remove_bare_point() {
        if (alternate() || ld8(out - 1) != '.') return;
        // A point with counted zeros behind it is not bare: 0.0001 at precision 2 is "0." plus two
        // counted zeros and must keep its point.
        if (!general() && (ld32(fs::kSecondZeros) != 0 || ld32(fs::kTrailingZeros) != 0)) return;
        out--;
        st32(fs::kSecondZeros, 0);
        st32(fs::kTrailingZeros, 0);
        st32(fs::kSecondPoint, start);
        st32(fs::kFloatPosition, 0);
    }
    u32 normalise();
    void fixed(i32 e, u32 n);
    void exponent(i32 e, u32 n, u32 style);
};

u32 FloatField::normalise() {
    // Least significant first: drop the low-order zeros, then reverse.
    u32 k = 1;
    for (u32 c = ld8(digit_at(k)); c == '0'; c = ld8(digit_at(k))) {
        // The pass: the byte, its compare, the step and the branch.
        block(ctx, tm, 7);
        k++;
        branch_poll(ctx, tm);
    }
    if (k > 1) {
        const u32 m = length(digit_at(k), 0x06058978);
        // Dropped zeros move into the exponent to keep the value: 1500 arrives as fifteen zeros,
        // then "51", with exponent -13, so k is 16 and the exponent becomes 2.
        st32(frame + kExponent, ld32(frame + kExponent) + k - 1);
        // The target lies below the source, so copying upwards never overwrites a byte still to be
        // read.
        for (u32 i = 0; i < m; i++) {
            // The pass: the byte's load and store, the step, the compare and the branch.
            block(ctx, tm, 10);
            st8(digit_at(1 + i), ld8(digit_at(k + i)));
            branch_poll(ctx, tm);
        }
        st8(digit_at(m + 1), 0);
    }
    const u32 n = length(digit_at(1), 0x060589B2);
    st32(frame + kSwaps, n / 2);
    for (u32 j = 1; j <= n / 2; j++) {
        // The pass: both addresses kept and read back, the two bytes' swap, the loop's test.
        block(ctx, tm, 30);
        st32(frame + kFront, digit_at(j));
        st32(frame + kBack, digit_at(n + 1 - j));
        const u32 front = ld8(ld32(frame + kFront));
        st8(ld32(frame + kFront), ld8(ld32(frame + kBack)));
        st8(ld32(frame + kBack), front);
        branch_poll(ctx, tm);
    }
    // An empty string stands for zero; returning one '0' lets both layouts count on at least one
    // digit.
    if (n == 0) {
        st8(digit_at(1), '0');
        st32(frame + kExponent, 0);
        return 1;
    }
    return n;
}

void FloatField::fixed(i32 e, u32 n) {
    // The number of digits before the point: 3.14159 has e = -5 and n = 6, giving 1. Zero or less
    // means the number starts with "0.".
    i32 i = i32(u32(e) + n);
    // A whole number needs no rounding. 1500 at precision 2 in the f style writes "15", counts two
    // zeros, writes the point and counts two more behind it.
    if (e >= 0) {
        for (u32 j = 1; j <= n; j++)
            put(ld8(digit_at(j)));
        st32(fs::kSecondPoint, out);
        st32(fs::kSecondZeros, u32(e));
        if ((precision() > 0 && !general()) || alternate()) put('.');
        if (!general() || alternate()) {
            st32(fs::kFloatPosition, out);
            st32(fs::kTrailingZeros, u32(precision()));
        }
        return;
    }
    const bool below_one = i <= 0; // the case is chosen before any rounding
    st32(frame + kExponent, u32(i));
    const i32 r = i32(u32(i) + u32(precision())); // wraps as the SH-2 adds
    st32(frame + kStyle, u32(r));
    // r digits survive, so position r + 1 decides. 9.996 at precision 2 has i = 1 and r = 3: the 6
    // at position 4 carries through the nines into the guard, the digits become 10000 and i
    // becomes 2, giving 10.00.
    if (r >= 0 && r < i32(n) && round_at(u32(r) + 1)) {
        n++;
        i++;
    }
    const u32 first = ld8(digit_at(0)) != '0' ? 0 : 1;
    u32 copied = 0;
    // A negative e keeps i below n, so the digits wanted before the point all exist.
    if (i > 0) {
        for (; copied < u32(i); copied++)
            put(ld8(digit_at(first + copied)));
        put('.');
    } else {
        put('0');
        put('.');
        if (i < 0) {
            st32(fs::kSecondPoint, out);
            // Zeros between the point and the first digit use up precision: 0.00123 at precision 5
            // counts two and leaves 3 for the digits. If they use it all, precision ends at zero
            // or below and no digit is copied.
            st32(fs::kSecondZeros, u32(precision() > -i ? -i : precision()));
            st32(fs::kPrecision, u32(precision()) + u32(i));
        }
    }
    while (copied < n && precision() > 0) {
        put(ld8(digit_at(first + copied)));
        copied++;
        lower_precision();
        branch_poll(ctx, tm);
    }
    if (!general() || alternate()) {
        // The second point may already hold the zeros after "0.", so a value that started below
        // one records its trailing zeros at the float position instead.
        if (!below_one) {
            st32(fs::kSecondPoint, out);
            st32(fs::kSecondZeros, u32(precision()));
        } else if (precision() > 0) {
            st32(fs::kFloatPosition, out);
            st32(fs::kTrailingZeros, u32(precision()));
        }
    } else {
        drop_trailing_zeros();
    }
    remove_bare_point();
}

void FloatField::exponent(i32 e, u32 n, u32 style) {
    u32 first = 1;
    i32 x = i32(u32(e) + n - 1);
    // One digit stands before the point and precision digits after it, so position precision + 2
    // decides. On a carry the guard leads and the power rises by one: 9.996 at precision 2 becomes
    // 1.00e+01.
    if (precision() < i32(n) - 1 && round_at(u32(precision()) + 2)) {
        first = 0;
        x = i32(u32(e) + n);
    }
    st32(frame + kExponent, u32(x));
    const u32 last = n; // positions first..n hold the digits
    u32 at = first;
    put(ld8(digit_at(at++)));
    put('.');
    while (at <= last && precision() > 0) {
        put(ld8(digit_at(at++)));
        lower_precision();
        branch_poll(ctx, tm);
    }
    if (!general() || alternate()) {
        // The missing decimals belong before the exponent, so their count is tied to this position
        // and not to the end of the text.
        st32(fs::kSecondPoint, out);
        st32(fs::kSecondZeros, u32(precision()));
    } else {
        drop_trailing_zeros();
    }
    remove_bare_point();
    put(style == 'e' ? 'e' : 'E');
    if (x >= 0) {
        put('+');
    } else {
        put('-');
        x = i32(0 - u32(x));
    }
    const u32 places = x >= 100 ? 3 : 2;
    // Digits are written from the right, and a power below ten fills one place, so the tens place
    // is preset: 5 gives "05".
    if (places == 2) st8(out, '0');
    u32 at_digit = out + places - 1;
    u32 magnitude = u32(x);
    do {
        const u32 d = runtime_direct(ctx, tm, f_060566F0, 0x06058FA6, magnitude, 10);
        st8(at_digit--, d + '0');
        magnitude = runtime_direct(ctx, tm, f_06056594, 0x06058FB4, magnitude, 10);
        if (magnitude != 0) branch_poll(ctx, tm);
    } while (magnitude != 0);
    out += places;
}

} // namespace

void f_06058878(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06058878);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    const u32 frame = r[15];
    FloatField f{ctx, tm, frame, r[4], r[4]};
    st32(frame + kBufferStart, r[4]);
    st32(frame + kStyle, r[5]);
    st32(frame + kFirstDigitAddress, frame + kDigits + 1);
    st32(frame + kDigitsAddress, frame + kDigits);
    st8(frame + kDigits, '0');
    auto leave = [&] {
        r[15] += kFrameSize;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };

    const u32 hi = ld32(frame + kValue), lo = ld32(frame + kValue + 4);
    push_double(ctx, hi, lo);
    push_double(ctx, 0, 0);
    polled_call(ctx, tm, f_06059588, 0x060588B6);
    // Zero skips the digit conversion; its empty digit string becomes "0" in normalise().
    if (r[0] == 1) {
        st8(frame + kSign, 1);
        st8(frame + kDigits + 1, 0);
    } else {
        push_double(ctx, hi, lo);
        r[4] = 17;
        r[5] = frame + kWide;
        r[6] = frame + kExponent;
        r[7] = frame + kSign;
        polled_call(ctx, tm, f_060591CC, 0x060588D8);
        // Drops the double pushed for this call; leave() relies on r15 being back at the frame.
        r[15] += 8;
        const u32 status = r[0];
        if (status != 0) {
            // Infinity and NaN: an empty text in a field of fill characters.
            st8(f.start, 0);
            const i32 p = f.precision(), w = i32(ld32(fs::kWidth));
            // The larger of precision and width sets the fill: %8.2f gives eight characters.
            st32(fs::kPadCount, u32(p > w ? p : w));
            st8(fs::kPadChar, status == 0xFFFFFFFF ? '-' : status == 1 ? '+' : '*');
            return leave();
        }
        r[4] = frame + kWide;
        r[5] = frame + kDigits + 1;
        r[6] = 17;
        polled_call(ctx, tm, f_06059460, 0x060588F6);
    }

    const u32 n = f.normalise();
    const i32 e = i32(ld32(frame + kExponent));
    u32 style = exts8(ld32(frame + kStyle));
    if (style == 'g' || style == 'G') {
        // Must be set before the layout, which reads it to decide whether trailing zeros are
        // dropped.
        st8(fs::kFlags, f.flags() | format_flag::kGeneral);
        const i32 x = e + i32(n) - 1;
        // Taking 2 from 'g' or 'G' gives 'e' or 'E'. 0.0001 has x = -4 and stays fixed; 0.00001
        // has x = -5 and takes an exponent.
        style = (x < -4 || x > f.precision()) ? style - 2 : 'f';
        st32(frame + kStyle, style);
    }

    const u32 flags = f.flags();
    if (i8(ld8(frame + kSign)) != 1)
        f.put('-');
    else if (flags & format_flag::kPlus)
        f.put('+');
    else if (flags & format_flag::kSpace)
        f.put(' ');
    st32(frame + kFront, f.start + 1);

    if (style == 'f')
        f.fixed(e, n);
    else
        f.exponent(e, n, style);

    // Width: '0' padding after a sign becomes zeros behind it.
    const i32 length = i32(f.out - f.start + ld32(fs::kSecondZeros) + ld32(fs::kTrailingZeros));
    const i32 width = i32(ld32(fs::kWidth));
    // -3.14 under %08.2f has length 5, so three zeros go in behind the sign: -0003.14. Without a
    // sign the missing width stays ordinary padding.
    if (is_sign(ld8(f.start)) && width > length && ld8(fs::kPadChar) == '0') {
        st32(fs::kFirstPoint, f.start + 1);
        st32(fs::kFirstZeros, u32(width) - u32(length));
        st32(fs::kPadCount, 0);
    } else {
        st32(fs::kPadCount, width > length ? u32(width) - u32(length) : 0);
    }
    // A second point still at the start would lie before a first point set behind the sign, so it
    // is moved up to it.
    if (ld32(fs::kSecondPoint) == f.start) st32(fs::kSecondPoint, ld32(fs::kFirstPoint));
    st8(f.out, 0);
    leave();
}

// Takes the digit string in r4 and the deciding position, at least 1, in r5. A digit of 5 or more
// becomes '0' and adds one to its left neighbour; the loop then passes overflows leftwards, so
// 0996 at position 3 becomes 1000. A smaller digit leaves the string as it was.
void f_06059054(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059054);
    u32* r = ctx.r;
    r[3] = r[4] + r[5];
    r[0] = lds8(r[3]);
    ctx.t = i32(r[0]) > '4';
    if (!ctx.t) return rts(ctx);
    st8(r[3], '0');
    st8(r[3] - 1, ld8(r[3] - 1) + 1);
    for (r[5] = r[5] - 1; i32(r[5]) >= 1; r[5]--) {
        // The pass: the digit's address and load, its compare, the step, the compare and the branch.
        block(ctx, tm, 14);
        r[2] = r[4] + r[5];
        r[1] = lds8(r[2]);
        if (i32(r[1]) > '9') {
            st8(r[2], r[1] - 10);
            st8(r[2] - 1, ld8(r[2] - 1) + 1);
        }
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

} // namespace p_mnk
