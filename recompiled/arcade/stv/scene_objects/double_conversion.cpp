// The conversion of a double (high word at the lower address) to a 32-bit
// integer: truncates toward zero and wraps modulo 2^32 without saturating;
// magnitudes below 1 and exponents above 83 (infinities and NaNs among them)
// give 0.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

using scene_objects::runtime_entry;

Routine r_06053B68{module, 0x06053B68, f_06053B68, 62};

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

void f_06053B68(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06053B68);
    u32* r = ctx.r;
    block(ctx, tm, {0x06053B68, 0x06053B7E, 26});
    for (int i = 1; i <= 5; i++)
        push(ctx, r[i]);
    const u32 hi = ld32(r[15] + 20);
    const u32 lo = ld32(r[15] + 24);
    block(ctx, tm, {0x06053B80, 0x06053B8E, 9});
    const i32 e = i32((hi >> 20) & 0x7FF) - i32(kBias);
    u32 result = 0;
    ctx.t = e >= 0;
    bool zero = !ctx.t;
    if (!zero) {
        block(ctx, tm, {0x06053B90, 0x06053B94, 4});
        ctx.t = e > 83;
        zero = ctx.t;
    }
    if (!zero) {
        block(ctx, tm, {0x06053B96, 0x06053B9E, 6});
        const u32 m = (hi & kHighFraction) | kImplicitOne;
        const i32 k = e - 20;
        if (k < 0) {
            block(ctx, tm, {0x06053BC4, 0x06053BC4, 1});
            result = m;
            for (i32 n = -k; n > 0; n--) {
                loop_pass(ctx, tm, 0x06053BC6, 4, n == 1);
                result >>= 1;
                if (n > 1) branch_poll(ctx, tm);
            }
        } else {
            block(ctx, tm, {0x06053BA0, 0x06053BA4, 4});
            if (k < 32) {
                // The pair m:lo one bit at a time; bits leaving the top are lost.
                block(ctx, tm, {0x06053BA6, 0x06053BA6, 1});
                u32 high = m, low = lo;
                for (i32 n = 0;; n++) {
                    block(ctx, tm, 3);
                    issue(ctx, tm, 0x06053BA8);
                    ctx.t = n == k;
                    issue(ctx, tm, 0x06053BAA);
                    if (n == k) break;
                    block(ctx, tm, {0x06053BAC, 0x06053BAE, 4});
                    high = high << 1 | low >> 31;
                    low <<= 1;
                    branch_poll(ctx, tm);
                }
                result = high;
            } else {
                block(ctx, tm, {0x06053BB2, 0x06053BB8, 5});
                result = lo;
                if (k > 32) {
                    for (i32 n = k - 32; n > 0; n--) {
                        loop_pass(ctx, tm, 0x06053BBA, 4, n == 1);
                        result <<= 1;
                        if (n > 1) branch_poll(ctx, tm);
                    }
                    block(ctx, tm, {0x06053BC0, 0x06053BC0, 3});
                }
            }
        }
        block(ctx, tm, {0x06053BCC, 0x06053BCE, 3});
        ctx.t = hi >> 31;
        if (ctx.t) {
            block(ctx, tm, {0x06053BD0, 0x06053BD0, 1});
            result = 0 - result;
        }
    } else {
        block(ctx, tm, {0x06053BE0, 0x06053BE0, 3});
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06053BD2, 0x06053BDC, 18});
    r[0] = result;
    for (int i = 5; i >= 1; i--)
        r[i] = pop(ctx);
    r[15] += 8;
    rts(ctx);
}

} // namespace p_stv
