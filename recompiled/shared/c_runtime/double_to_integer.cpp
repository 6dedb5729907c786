// The conversion of a double (high word at the lower address) to a 32-bit
// integer, the library code both programs share: truncates toward zero and
// wraps modulo 2^32 without saturating; magnitudes below 1 and exponents
// above 83 (infinities and NaNs among them) give 0. Addresses count from the
// entry.
#include "recompiled/shared/c_runtime/double_to_integer.h"

namespace c_runtime {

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

void double_to_integer(SH2Context& ctx, const Timing& tm, u32 entry) {
    u32* r = ctx.r;
    block(ctx, tm, {entry, entry + 0x16, 26});
    for (int i = 1; i <= 5; i++)
        push(ctx, r[i]);
    const u32 hi = ld32(r[15] + 20);
    const u32 lo = ld32(r[15] + 24);
    block(ctx, tm, {entry + 0x18, entry + 0x26, 9});
    const i32 e = i32((hi >> 20) & 0x7FF) - i32(kBias);
    u32 result = 0;
    ctx.t = e >= 0;
    bool zero = !ctx.t;
    if (!zero) {
        block(ctx, tm, {entry + 0x28, entry + 0x2C, 4});
        ctx.t = e > 83;
        zero = ctx.t;
    }
    if (!zero) {
        block(ctx, tm, {entry + 0x2E, entry + 0x36, 6});
        const u32 m = (hi & kHighFraction) | kImplicitOne;
        const i32 k = e - 20;
        if (k < 0) {
            block(ctx, tm, {entry + 0x5C, entry + 0x5C, 1});
            result = m;
            for (i32 n = -k; n > 0; n--) {
                loop_pass(ctx, tm, entry + 0x5E, 4, n == 1);
                result >>= 1;
                if (n > 1) branch_poll(ctx, tm);
            }
        } else {
            block(ctx, tm, {entry + 0x38, entry + 0x3C, 4});
            if (k < 32) {
                // The pair m:lo one bit at a time; bits leaving the top are lost.
                block(ctx, tm, {entry + 0x3E, entry + 0x3E, 1});
                u32 high = m, low = lo;
                for (i32 n = 0;; n++) {
                    block(ctx, tm, 3);
                    issue(ctx, tm, entry + 0x40);
                    ctx.t = n == k;
                    issue(ctx, tm, entry + 0x42);
                    if (n == k) break;
                    block(ctx, tm, {entry + 0x44, entry + 0x46, 4});
                    high = high << 1 | low >> 31;
                    low <<= 1;
                    branch_poll(ctx, tm);
                }
                result = high;
            } else {
                block(ctx, tm, {entry + 0x4A, entry + 0x50, 5});
                result = lo;
                if (k > 32) {
                    for (i32 n = k - 32; n > 0; n--) {
                        loop_pass(ctx, tm, entry + 0x52, 4, n == 1);
                        result <<= 1;
                        if (n > 1) branch_poll(ctx, tm);
                    }
                    block(ctx, tm, {entry + 0x58, entry + 0x58, 3});
                }
            }
        }
        block(ctx, tm, {entry + 0x64, entry + 0x66, 3});
        ctx.t = hi >> 31;
        if (ctx.t) {
            block(ctx, tm, {entry + 0x68, entry + 0x68, 1});
            result = 0 - result;
        }
    } else {
        block(ctx, tm, {entry + 0x78, entry + 0x78, 3});
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {entry + 0x6A, entry + 0x74, 18});
    r[0] = result;
    for (int i = 5; i >= 1; i--)
        r[i] = pop(ctx);
    r[15] += 8;
    rts(ctx);
}

} // namespace c_runtime
