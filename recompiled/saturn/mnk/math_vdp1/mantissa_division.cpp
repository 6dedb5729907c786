// One 64-bit mantissa divided by another, a bit per pass of a restoring
// division, delivered with its guard, round and sticky bits and the
// difference of the exponents.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06059CBC{module, 0x06059CBC, f_06059CBC, 202};

namespace {
// The frame, from the lowered r15.
constexpr u32 kDividend = 0; // later the address of Q[11]
constexpr u32 kResult = 4;
constexpr u32 kDividendExponent = 8;
constexpr u32 kRemainderLow = 12; // the address of R[4]
constexpr u32 kQuotient = 16;     // 16 bytes
constexpr u32 kDivisor = 32;      // 12 bytes, the mantissa in 4-11
constexpr u32 kRemainder = 44;    // 12 bytes, the dividend in 4-11 at first
constexpr u32 kFrame = 56;
constexpr u32 kPasses = 66;
} // namespace

void f_06059CBC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059CBC);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[15];
    r[13] = r[4]; // the exponent halfword
    st32(r[14] + kDividend, r[7]);
    st32(r[14] + kResult, r[5]);
    st16(r[14] + kDividendExponent, r[6]);
    st32(r[14] + kRemainderLow, r[14] + kRemainder + 4);
    r[12] = r[5];
    block(ctx, tm, 20);
    library_direct(ctx, tm, f_06056D70, 0x06059CE0, r[14] + kRemainder, 0, 4);
    block(ctx, tm, 12);
    library_copy(ctx, tm, ld32(r[14] + kRemainderLow), ld32(r[14] + kDividend), 8, 0x06059CEE);
    block(ctx, tm, 12);
    library_direct(ctx, tm, f_06056D70, 0x06059CFA, r[14] + kDivisor, 0, 4);
    block(ctx, tm, 12);
    library_copy(ctx, tm, r[14] + kDivisor + 4, r[12], 8, 0x06059D08);
    block(ctx, tm, 12);
    library_direct(ctx, tm, f_06056D70, 0x06059D14, r[14] + kQuotient, 0, 16);
    block(ctx, tm, 19);
    st32(r[14] + kDividend, r[14] + kQuotient + 11);
    r[11] = r[14] + kQuotient;
    r[10] = r[14] + kDivisor;
    r[9] = r[14] + kRemainder;
    for (r[8] = 0;; r[8]++) {
        block(ctx, tm, 3);
        if (r[8] >= kPasses) break;
        block(ctx, tm, 4);
        r[4] = r[11];
        r[5] = 12;
        polled_call(ctx, tm, f_06059E84, 0x06059D34);
        block(ctx, tm, 8);
        r[4] = 0;
        r[5] = r[9];
        r[6] = r[10];
        r[7] = 12;
        polled_call(ctx, tm, f_06059B58, 0x06059D44);
        if (i32(r[0]) >= 0) {
            block(ctx, tm, 11);
            const u32 last = ld32(r[14] + kDividend);
            st8(last, ld8(last) + 1);
        } else {
            block(ctx, tm, 4);
            r[4] = r[9];
            r[5] = r[10];
            r[6] = 12;
            polled_call(ctx, tm, f_0605A330, 0x06059D5E);
        }
        block(ctx, tm, 4);
        r[4] = r[9];
        r[5] = 12;
        polled_call(ctx, tm, f_06059E84, 0x06059D6C);
        block(ctx, tm, 5);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 4); // with the 3 of the last loop test
    for (r[8] = 0;; r[8]++) {
        block(ctx, tm, 3);
        if (r[8] >= 2) break;
        block(ctx, tm, 4);
        r[4] = r[11];
        r[5] = 16;
        polled_call(ctx, tm, f_0605A50C, 0x06059D8A);
        block(ctx, tm, 1);
        branch_poll(ctx, tm);
    }
    // Any remainder left is the sticky bit, found at its first non-zero byte.
    for (u32 i = 0; i < 12; i++) {
        block(ctx, tm, i == 4 ? 9 : 6);
        if (ld8(i == 4 ? ld32(r[14] + kRemainderLow) : r[9] + i) != 0) {
            block(ctx, tm, 7);
            st8(r[11] + 12, ld8(r[11] + 12) | 0x20);
            break;
        }
    }
    block(ctx, tm, 16);
    st16(r[13], lds16(r[14] + kDividendExponent) - lds16(r[13]));
    bool zero = ld8(r[11] + 4) == 0;
    for (u32 i = 5; zero && i <= 12; i++) {
        block(ctx, tm, i == 11 ? 9 : 6);
        zero = ld8(i == 11 ? ld32(r[14] + kDividend) : r[11] + i) == 0;
    }
    if (!zero) {
        block(ctx, tm, 5);
        for (;;) {
            block(ctx, tm, 7);
            if ((ld8(r[11] + 4) & 0x80) != 0) break;
            block(ctx, tm, 4);
            r[4] = r[11] + 4;
            r[5] = 9;
            polled_call(ctx, tm, f_06059E84, 0x06059E22);
            block(ctx, tm, 7);
            st16(r[13], ld16(r[13]) - 1);
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 8);
    library_copy(ctx, tm, ld32(r[14] + kResult), r[11] + 4, 9, 0x06059E3A);
    block(ctx, tm, 27);
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
