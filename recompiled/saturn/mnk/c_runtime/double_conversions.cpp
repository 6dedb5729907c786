// Conversions between 32-bit integers and doubles in the double form (high
// word at the lower address). Double to integer truncates toward zero and
// wraps modulo 2^32 without saturating: magnitudes below 1 and exponents
// above 83 (infinities and NaNs among them) give 0. Every integer is exact
// as a double, so neither integer conversion rounds.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/shared/c_runtime/integer_to_double.h"

namespace p_mnk {

Routine r_06057118{module, 0x06057118, f_06057118, 62};
Routine r_060571A4{module, 0x060571A4, f_060571A4, 39};
Routine r_0605740C{module, 0x0605740C, f_0605740C, 29};

namespace {

constexpr u32 kBias = 0x3FF;
constexpr u32 kImplicitOne = 0x00100000;
constexpr u32 kHighFraction = 0x000FFFFF;

// One pass of a counted loop whose branch (at + 2, delayed) leaves when T is
// set: the units, the first instruction, then the branch with T as it sees it.
void loop_pass(SH2Context& ctx, const Timing& tm, u32 at, u32 units, bool last) {
    block(ctx, tm, units);
    issue(ctx, tm, at);
    ctx.t = last;
    issue(ctx, tm, at + 2);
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
    c_runtime::signed_to_double(ctx, tm, {0x060571A4, 12});
}

void f_0605740C(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_0605740C);
    c_runtime::unsigned_to_double(ctx, tm, {0x0605740C, 9});
}

} // namespace p_mnk
