// The digit work of the decimal conversion of doubles: big-endian arrays of
// 16-bit digits added with carry, two 64-bit numbers multiplied into 128 bits
// row by row, a byte array shifted right by one bit, and a decimal power-table
// entry normalised to a mantissa with its top bit set and an exponent.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Does integer work on big-endian numbers in emulated memory, where the last digit or byte is the
// lowest. f_06056BE8 forms a row of partial products in its frame for each non-zero digit of one
// factor, and f_06056B88 adds the later rows into the product. f_06056CCC supplies the small power
// of ten that f_06056790 multiplies by, as an exponent and a 64-bit mantissa. f_06056D64 calls
// none of the others and hands the bit it shifts out back in r0.
Routine r_06056B88{module, 0x06056B88, f_06056B88, 44};
Routine r_06056BE8{module, 0x06056BE8, f_06056BE8, 107};
Routine r_06056CCC{module, 0x06056CCC, f_06056CCC, 66};
Routine r_06056D64{module, 0x06056D64, f_06056D64, 37};

namespace {
using namespace math_vdp1;

constexpr u32 kRowFrame = 56;
// Frame words of the multiply.
constexpr u32 kWord = 0, kProduct = 4, kDigitProduct = 8, kOffset = 12, kFactorA = 16, kPairAddress = 20;
constexpr u32 kRow = 24, kRowBytes = 16;
// Frame words of the normalised power.
constexpr u32 kPowerFrame = 16;
constexpr u32 kMantissaAddress = 0, kRemaining = 4, kEntryCopy = 8, kEntryBytes = 8;
} // namespace

// Adds the array at r5 into the one at r4. r6 is the length in bytes, halved toward zero, so a
// length below 2 adds nothing.
void f_06056B88(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056B88);
    u32* r = ctx.r;
    run(ctx, tm, 0x06056B88, 0x06056B9C);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, ctx.pr);
    r[12] = r[4];
    r[11] = r[5];
    r[13] = 0x10000;
    const u32 length = r[6];
    const i32 k = (i32(length) + (i32(length) < 0 ? 1 : 0)) >> 1;
    u32 carry = 0;
    for (i32 i = k - 1; i >= 0; i--) {
        run(ctx, tm, 0x06056B9E, 0x06056BC4);
        const u32 at = 2 * u32(i);
        const u32 s = ld16(r[12] + at) + ld16(r[11] + at) + carry;
        st16(r[12] + at, s);
        r[1] = s;
        r[0] = r[13];
        polled_call(ctx, tm, f_06053098, 0x06056BC8);
        // s is at most 0x1FFFF, so the quotient by 0x10000 is 0 or 1. 0xFFFF + 1 stores 0 and
        // carries 1 into the digit before.
        carry = r[0];
        run(ctx, tm, 0x06056BC8, 0x06056BCC);
        branch_poll(ctx, tm);
    }
    run(ctx, tm, 0x06056BCE, 0x06056BDE);
    ctx.pr = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    rts(ctx);
}

void f_06056BE8(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056BE8);
    u32* r = ctx.r;
    run(ctx, tm, 0x06056BE8, 0x06056C00);
    save(ctx, 8);
    push(ctx, ctx.macl);
    r[15] -= kRowFrame;
    const u32 frame = r[15];
    const u32 a = r[4], b = r[5], p = r[6];
    st32(frame + kProduct, p);
    st32(frame + kDigitProduct, b);
    st32(frame + kOffset, a);
    st32(frame + kFactorA, a);
    // The product is cleared before the factors are read, so it must not overlap them. Rows
    // skipped for a zero digit rely on these zeros.
    library_call(ctx, tm, f_060537C0, 0x06056C0C, p, 0, 16);
    for (i32 j = 3; j >= 0; j--) {
        run(ctx, tm, 0x06056C0C, 0x06056C18);
        const u32 digit = ld16(b + 2 * u32(j));
        if (digit == 0) {
            branch_poll(ctx, tm);
            continue;
        }
        run(ctx, tm, 0x06056C1A, 0x06056C22);
        library_call(ctx, tm, f_060537C0, 0x06056C26, frame + kRow, 0, kRowBytes);
        for (i32 i = 3; i >= 0; i--) {
            run(ctx, tm, 0x06056C26, 0x06056C3C);
            ctx.macl = ld16(a + 2 * u32(i)) * ld16(b + 2 * u32(j)); // MULU.W
            st32(frame + kDigitProduct, ctx.macl);
            st32(frame + kOffset, 2 * u32(i));
            const u32 pair = frame + kRow + 2 * u32(i + j);
            st32(frame + kPairAddress, pair);
            // The pair can start at an odd digit, where a 32-bit access would be misaligned, so it
            // goes through an aligned frame word and back.
            library_call(ctx, tm, f_0605377C, 0x06056C40, frame + kWord, pair, 4);
            run(ctx, tm, 0x06056C40, 0x06056C4E);
            // With i running downward, the pair holds just the high half carried from the product
            // before. The sum therefore fits in 32 bits: at most 0xFFFE0001 + 0xFFFF = 0xFFFF0000.
            st32(frame + kWord, ld32(frame + kWord) + ld32(frame + kDigitProduct));
            library_call(ctx, tm, f_0605377C, 0x06056C52, ld32(frame + kPairAddress), frame + kWord, 4);
            branch_poll(ctx, tm);
        }
        run(ctx, tm, 0x06056C52, 0x06056C60);
        const u32 to = ld32(frame + kProduct) + 2 * u32(j), from = frame + kRow + 2 * u32(j);
        // Row j covers the five digits j to j + 4. For later rows, digit j of the product is still
        // zero and takes up the carry, so none is lost.
        if (j == 3) {
            library_call(ctx, tm, f_0605377C, 0x06056C66, to, from, 10);
        } else {
            run(ctx, tm, 0x06056C66, 0x06056C6C);
            r[4] = to;
            r[5] = from;
            r[6] = 10;
            polled_call(ctx, tm, f_06056B88, 0x06056C70);
        }
        branch_poll(ctx, tm);
    }
    run(ctx, tm, 0x06056C70, 0x06056CBC);
    r[15] += kRowFrame;
    ctx.macl = pop(ctx);
    restore(ctx, 8);
    rts(ctx);
}

// Each byte's lowest bit becomes the top bit of the next: 01 02 turns into 00 81 with r0 = 0. A
// count of 0 or less changes nothing and returns 0.
void f_06056D64(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056D64);
    u32* r = ctx.r;
    run(ctx, tm, 0x06056D64, 0x06056D70);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[4]);
    u32 carry = 0;
    for (i32 i = 0; i < i32(r[5]); i++) {
        run(ctx, tm, 0x06056D72, 0x06056D96);
        const u32 at = ld32(r[15]) + u32(i);
        const u32 b = ld8(at);
        st8(at, b >> 1);
        if (carry == 1) st8(at, ld8(at) | 0x80);
        carry = b & 1;
        branch_poll(ctx, tm);
    }
    run(ctx, tm, 0x06056D98, 0x06056DAC);
    r[0] = carry;
    r[15] += 4;
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// An all-zero entry, which the game never has, ends the zero-byte scan at the
// entry's end: M stays zero and nothing is shifted or copied.
void f_06056CCC(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056CCC);
    u32* r = ctx.r;
    run(ctx, tm, 0x06056CCC, 0x06056CE2);
    save(ctx, 11);
    r[15] -= kPowerFrame;
    const u32 frame = r[15];
    const u32 n = r[4], exponent = r[5], mantissa = r[6];
    r[14] = exponent;
    st32(frame + kMantissaAddress, mantissa);
    // 10^n is 5^n x 2^n, so an unshifted 5^n needs exponent n + 63, less 1 for each bit shifted
    // left. With n = 1 and an entry of 5, seven zero bytes take 64 to 8 and five zero bits take it
    // to 3; the top byte is 0xA0, and 1.25 x 2^3 = 10.
    st16(exponent, n + 63);
    r[4] = n;
    r[5] = frame + kEntryCopy;
    r[6] = 0;
    polled_call(ctx, tm, f_060562DC, 0x06056CEA);
    run(ctx, tm, 0x06056CEA, 0x06056CF2);
    // The copy at the end brings in only the bytes from the first non-zero one on, so the low end
    // of the mantissa has to be zero already.
    library_call(ctx, tm, f_060537C0, 0x06056CF6, ld32(frame + kMantissaAddress), 0, 8);
    u32 z = 0;
    while (z < kEntryBytes && ld8(frame + kEntryCopy + z) == 0) {
        run(ctx, tm, 0x06056CF6, 0x06056D08);
        st16(exponent, ld16(exponent) - 8);
        z++;
        branch_poll(ctx, tm);
    }
    const u32 remaining = kEntryBytes - z;
    st32(frame + kRemaining, remaining);
    if (remaining != 0) {
        run(ctx, tm, 0x06056D0A, 0x06056D14);
        const u32 first = ld8(frame + kEntryCopy + z);
        u32 bits = 0;
        // The byte is non-zero, so at most 7 passes reach its highest set bit.
        while (bits < 7 && (first & (0x80u >> bits)) == 0) {
            run(ctx, tm, 0x06056D16, 0x06056D22);
            bits++;
            branch_poll(ctx, tm);
        }
        run(ctx, tm, 0x06056D24, 0x06056D2C);
        r[4] = frame + kEntryCopy + z;
        r[5] = remaining;
        r[6] = bits;
        polled_call(ctx, tm, f_0605626C, 0x06056D30);
        run(ctx, tm, 0x06056D30, 0x06056D3A);
        st16(exponent, ld16(exponent) - bits);
        library_call(ctx, tm, f_0605377C, 0x06056D3E, ld32(frame + kMantissaAddress), frame + kEntryCopy + z,
                    ld32(frame + kRemaining));
    }
    run(ctx, tm, 0x06056D3E, 0x06056D56);
    r[15] += kPowerFrame;
    restore(ctx, 11);
    rts(ctx);
}

} // namespace p_stv
