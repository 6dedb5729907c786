// Conversions between 32-bit integers and doubles in the double form (high
// word at the lower address). Double to integer truncates toward zero and
// wraps modulo 2^32 without saturating: magnitudes below 1 and exponents
// above 83 (infinities and NaNs among them) give 0. Every integer is exact
// as a double, so neither integer conversion rounds.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_06057118{module, 0x06057118, f_06057118, 62};
Routine r_060571A4{module, 0x060571A4, f_060571A4, 39};
Routine r_0605740C{module, 0x0605740C, f_0605740C, 29};

namespace {

constexpr u32 kBias = 0x3FF;
constexpr u32 kLeadingBeyondBit31 = 0x41F; // 1023 + 32
constexpr u32 kImplicitOne = 0x00100000;
constexpr u32 kHighFraction = 0x000FFFFF;

// Stores the double hi:lo at the result pointer, which lies above the saves
// of `saved` registers; pops them (r[saved] down to r1) and returns with the
// pointer removed.
void store_and_return(SH2Context& ctx, const Timing& tm, u32 first, u32 units, int saved, u32 hi, u32 lo) {
    u32* r = ctx.r;
    block(ctx, tm, {first, first + 2u * (4 + saved), units});
    const u32 pointer = ld32(r[15] + 4 * u32(saved));
    st32(pointer, hi);
    st32(pointer + 4, lo);
    for (int i = saved; i >= 1; i--)
        r[i] = pop(ctx);
    r[15] += 4;
    rts(ctx);
}

// One pass of a counted loop whose branch (at + 2, delayed) leaves when T is
// set: the units, the first instruction, then the branch with T as it sees it.
void loop_pass(SH2Context& ctx, const Timing& tm, u32 at, u32 units, bool last) {
    block(ctx, tm, units);
    issue(ctx, tm, at);
    ctx.t = last;
    issue(ctx, tm, at + 2);
}

// The leading-one search: shifts left until the bit shifted out is 1; r0
// keeps the bits below it, left-aligned, and the exponent the leading one's.
u32 normalise(SH2Context& ctx, const Timing& tm, u32 loop) {
    u32* r = ctx.r;
    u32 e = kLeadingBeyondBit31;
    for (;;) {
        const bool out = r[0] >> 31;
        loop_pass(ctx, tm, loop, 4, out);
        r[0] <<= 1;
        e -= 1;
        if (out) return e;
        branch_poll(ctx, tm);
    }
}

} // namespace

void f_06057118(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06057118);
    u32* r = ctx.r;
    block(ctx, tm, {0x06057118, 0x0605712E, 26});
    for (int i = 1; i <= 5; i++)
        push(ctx, r[i]);
    const u32 hi = ld32(r[15] + 20);
    const u32 lo = ld32(r[15] + 24);
    block(ctx, tm, {0x06057130, 0x0605713E, 9});
    const i32 e = i32((hi >> 20) & 0x7FF) - i32(kBias);
    u32 result = 0;
    ctx.t = e >= 0;
    bool zero = !ctx.t;
    if (!zero) {
        block(ctx, tm, {0x06057140, 0x06057144, 4});
        ctx.t = e > 83;
        zero = ctx.t;
    }
    if (!zero) {
        block(ctx, tm, {0x06057146, 0x0605714E, 6});
        const u32 m = (hi & kHighFraction) | kImplicitOne;
        const i32 k = e - 20;
        if (k < 0) {
            block(ctx, tm, {0x06057174, 0x06057174, 1});
            result = m;
            for (i32 n = -k; n > 0; n--) {
                loop_pass(ctx, tm, 0x06057176, 4, n == 1);
                result >>= 1;
                if (n > 1) branch_poll(ctx, tm);
            }
        } else {
            block(ctx, tm, {0x06057150, 0x06057154, 4});
            if (k < 32) {
                // The pair m:lo one bit at a time; bits leaving the top are lost.
                block(ctx, tm, {0x06057156, 0x06057156, 1});
                u32 high = m, low = lo;
                for (i32 n = 0;; n++) {
                    block(ctx, tm, 3);
                    issue(ctx, tm, 0x06057158);
                    ctx.t = n == k;
                    issue(ctx, tm, 0x0605715A);
                    if (n == k) break;
                    block(ctx, tm, {0x0605715C, 0x0605715E, 4});
                    high = high << 1 | low >> 31;
                    low <<= 1;
                    branch_poll(ctx, tm);
                }
                result = high;
            } else {
                block(ctx, tm, {0x06057162, 0x06057168, 5});
                result = lo;
                if (k > 32) {
                    for (i32 n = k - 32; n > 0; n--) {
                        loop_pass(ctx, tm, 0x0605716A, 4, n == 1);
                        result <<= 1;
                        if (n > 1) branch_poll(ctx, tm);
                    }
                    block(ctx, tm, {0x06057170, 0x06057170, 3});
                }
            }
        }
        block(ctx, tm, {0x0605717C, 0x0605717E, 3});
        ctx.t = hi >> 31;
        if (ctx.t) {
            block(ctx, tm, {0x06057180, 0x06057180, 1});
            result = 0 - result;
        }
    } else {
        block(ctx, tm, {0x06057190, 0x06057190, 3});
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06057182, 0x0605718C, 18});
    r[0] = result;
    for (int i = 5; i >= 1; i--)
        r[i] = pop(ctx);
    r[15] += 8;
    rts(ctx);
}

void f_060571A4(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_060571A4);
    u32* r = ctx.r;
    block(ctx, tm, {0x060571A4, 0x060571AC, 12});
    for (int i = 1; i <= 3; i++)
        push(ctx, r[i]);
    ctx.t = r[0] == 0;
    if (ctx.t) {
        block(ctx, tm, {0x060571EC, 0x060571EE, 4});
        branch_poll(ctx, tm);
        r[0] = 0;
        return store_and_return(ctx, tm, 0x060571DC, 21, 3, 0, 0);
    }
    block(ctx, tm, {0x060571AE, 0x060571B2, 4});
    const u32 sign = r[0] >> 31;
    if (sign) {
        block(ctx, tm, {0x060571B4, 0x060571B6, 2});
        r[0] = 0 - r[0];
    }
    block(ctx, tm, {0x060571B8, 0x060571B8, 1});
    const u32 e = normalise(ctx, tm, 0x060571BA);
    block(ctx, tm, {0x060571C0, 0x060571D6, 12});
    const u32 lo = r[0] << 20;
    const u32 hi = r[0] >> 12 | e << 20 | sign << 31;
    block(ctx, tm, {0x060571D8, 0x060571DA, 2});
    r[0] = hi;
    ctx.t = 0;
    store_and_return(ctx, tm, 0x060571DC, 21, 3, hi, lo);
}

void f_0605740C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605740C);
    u32* r = ctx.r;
    block(ctx, tm, {0x0605740C, 0x06057412, 9});
    for (int i = 1; i <= 2; i++)
        push(ctx, r[i]);
    ctx.t = r[0] == 0;
    if (ctx.t) {
        block(ctx, tm, {0x06057440, 0x06057442, 4});
        branch_poll(ctx, tm);
        r[0] = 0;
        return store_and_return(ctx, tm, 0x06057432, 18, 2, 0, 0);
    }
    block(ctx, tm, {0x06057414, 0x06057414, 1});
    const u32 e = normalise(ctx, tm, 0x06057416);
    block(ctx, tm, {0x0605741C, 0x06057430, 11});
    const u32 lo = r[0] << 20;
    const u32 hi = r[0] >> 12 | e << 20;
    r[0] = hi;
    ctx.t = 1;
    store_and_return(ctx, tm, 0x06057432, 18, 2, hi, lo);
}

} // namespace p_mnk
