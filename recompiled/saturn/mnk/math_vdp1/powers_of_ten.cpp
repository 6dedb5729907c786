// 10^n as an extended number rounded to 64 bits: n = 27q + r, the tabulated
// powers 10^(27 x 2^i) multiplied in for the set bits of q, lowest first,
// then the exact 10^r, rounding after every product. A negative n starts from
// 10^-27 and multiplies by 10^(27 - r) so that r stays a positive power.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06059F38{module, 0x06059F38, f_06059F38, 170};

namespace {
// The frame, from the lowered r15.
constexpr u32 kWorkExponent = 0;
constexpr u32 kWorkMantissaAddress = 4;
constexpr u32 kCallerExponent = 8;
constexpr u32 kCallerMantissa = 12;
constexpr u32 kWorkMantissa = 28; // 9 bytes
constexpr u32 kFrame = 40;
constexpr u32 kTablePowers = 8;

// One product with the working number, rounded; a carry out of the top bit
// moves into the exponent.
void multiply_and_round(SH2Context& ctx, const Timing& tm, u32 exponent, u32 mantissa, u32 before_round,
                        u32 ret_multiply, u32 ret_round) {
    u32* r = ctx.r;
    r[4] = r[14] + kWorkExponent;
    r[5] = ld32(r[14] + kWorkMantissaAddress);
    r[6] = exponent;
    r[7] = mantissa;
    polled_call(ctx, tm, f_06059EC8, ret_multiply);
    block(ctx, tm, before_round);
    r[4] = ld32(r[14] + kWorkMantissaAddress);
    r[5] = 64;
    polled_call(ctx, tm, f_0605A08C, ret_round);
    block(ctx, tm, 3);
    if (r[0] != 0) {
        block(ctx, tm, 17);
        st16(r[14] + kWorkExponent, ld16(r[14] + kWorkExponent) + 1);
        const u32 top = ld32(r[14] + kWorkMantissaAddress);
        st8(top, ld8(top) | 0x80);
    }
}
} // namespace

void f_06059F38(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059F38);
    u32* r = ctx.r;
    block(ctx, tm, 30);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[15];
    st32(r[14] + kCallerExponent, r[5]);
    st32(r[14] + kCallerMantissa, r[6]);
    st32(r[14] + kWorkMantissaAddress, r[14] + kWorkMantissa);
    r[13] = r[4];
    block(ctx, tm, 6);
    r[12] = i32(r[13]) < 0; // negative n
    block(ctx, tm, r[12] ? 2 : 3);
    r[11] = r[12] ? 0 - r[13] : r[13];
    block(ctx, tm, 6);
    r[10] = runtime_direct(ctx, tm, f_06056594, 0x06059F6A, r[11], 27); // q
    block(ctx, tm, 6);
    r[9] = runtime_direct(ctx, tm, f_060566F0, 0x06059F76, r[11], 27); // r
    block(ctx, tm, 7);
    bool from_minus_27 = false;
    if (r[12]) {
        block(ctx, tm, 3);
        from_minus_27 = r[9] != 0;
    }
    if (from_minus_27) {
        block(ctx, tm, 16);
        r[9] = 27 - r[9];
        st16(r[14] + kWorkExponent, lds16(kPowerOfTenExponents + 2 * kTablePowers));
        library_copy(ctx, tm, ld32(r[14] + kWorkMantissaAddress), kPowerOfTenMantissas + 8 * kTablePowers, 8,
                     0x06059FA0);
        block(ctx, tm, 6);
        st8(ld32(r[14] + kWorkMantissaAddress) + 8, 0);
    } else {
        block(ctx, tm, 6);
        library_direct(ctx, tm, f_06056D70, 0x06059FB4, ld32(r[14] + kWorkMantissaAddress), 0, 9);
        block(ctx, tm, 10);
        st8(ld32(r[14] + kWorkMantissaAddress), 0x80);
        st16(r[14] + kWorkExponent, 0);
    }
    block(ctx, tm, 15);
    for (r[8] = 0;; r[8]++) {
        block(ctx, tm, 4);
        if ((r[10] & 1) != 0) {
            block(ctx, tm, 9);
            const u32 j = r[12] ? kTablePowers + r[8] : r[8];
            multiply_and_round(ctx, tm, lds16(kPowerOfTenExponents + 2 * j), kPowerOfTenMantissas + 8 * j, 5,
                               0x06059FEA, 0x06059FF6);
        }
        block(ctx, tm, 8);
        r[10] = u32(i32(r[10]) >> 1);
        if (r[8] + 1 >= kTablePowers) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    if (r[9] != 0) {
        block(ctx, tm, 10);
        r[4] = r[9];
        r[5] = ld32(r[14] + kCallerExponent);
        r[6] = ld32(r[14] + kCallerMantissa);
        polled_call(ctx, tm, f_0605A474, 0x0605A03A);
        block(ctx, tm, 14);
        multiply_and_round(ctx, tm, lds16(ld32(r[14] + kCallerExponent)), ld32(r[14] + kCallerMantissa), 5,
                           0x0605A052, 0x0605A05E);
    }
    block(ctx, tm, 17);
    st16(ld32(r[14] + kCallerExponent), ld16(r[14] + kWorkExponent));
    library_copy(ctx, tm, ld32(r[14] + kCallerMantissa), ld32(r[14] + kWorkMantissaAddress), 8, 0x0605A078);
    block(ctx, tm, 27);
    r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
