// Vector length and the cosine of the lock-on cone. The length takes only the
// whole units of the squared length (MACH of the sum of squares) into a
// Newton square root on the divider, so vectors shorter than 1.0 have length 0.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/math_map.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06004360{module, 0x06004360, f_06004360, 71};
Routine r_06004536{module, 0x06004536, f_06004536, 14};

namespace {
using namespace divider;

// N x 2^32 / d on the divider; the quotient is read later, from its copy.
void start_division(u32 n, u32 d) {
    st32(kDvsr, d);
    st32(kDvdnth, n);
    st32(kDvdntl, 0);
}

// The square-root core at 0x060045D8: r0 = sqrt(r4) in 16.16, by Newton steps
// from (N + 1) x 65536 halved to fit. Reached only by a branch from the
// length routine, so its return is that routine's.
void square_root_core(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, {0x060045D8, 0x060045E6, 28});
    const u32 saved[8] = {r[14], r[13], r[12], r[11], r[10], r[9], r[8], ctx.pr};
    for (u32 v : saved)
        push(ctx, v);

    block(ctx, tm, {0x060045E8, 0x06004602, 22});
    st32(kDvcr, 0);
    st32(kVcrdiv, 0);
    st32(kRemainderCopy, 0);
    st32(kQuotientCopy, 0);
    r[7] = 0; // the state
    const u32 n = r[4];
    i32 flag = 0;
    ctx.t = i32(n) <= 0; // cmp/pl, branch when clear
    if (ctx.t) {
        block(ctx, tm, {0x060046C2, 0x060046C4, 3});
        ctx.t = n == 0;
        if (ctx.t) {
            block(ctx, tm, {0x060046C6, 0x060046C8, 3});
            r[0] = 0;
        } else {
            block(ctx, tm, {0x060046CA, 0x060046CA, 1});
            r[0] = 0xFFFF0000;
        }
    } else {
        block(ctx, tm, {0x0600460A, 0x06004610, 4});
        r[6] = 1;
        ctx.t = i32(n) > 1;
        if (ctx.t) {
            block(ctx, tm, {0x06004612, 0x06004614, 3});
            r[5] = n;
        } else {
            block(ctx, tm, {0x06004614, 0x06004614, 1});
            r[5] = 1;
        }
        for (bool looping = true; looping;) {
            // 3: the dispatch on the state.
            block(ctx, tm, {0x06004616, 0x06004618, 3});
            r[0] = r[7];
            block(ctx, tm, {0x060046A8, 0x060046AA, 3});
            ctx.t = r[0] == 0;
            bool estimate = false;
            if (ctx.t) {
                branch_poll(ctx, tm); // back to the first estimate
                // 5: (N + 1) x 65536 in r6:r5, shifted down until it fits.
                block(ctx, tm, {0x0600461A, 0x0600462E, 11});
                r[6] = r[5];
                const u32 low = n << 16;
                r[5] = low + 0x10000;
                r[6] = n >> 16;
                ctx.t = r[5] < low;
                if (ctx.t) {
                    block(ctx, tm, {0x06004630, 0x06004630, 1});
                    r[6] += 1;
                }
                block(ctx, tm, {0x06004632, 0x06004638, 4});
                flag = 1;
                ctx.t = r[6] == 0;
                if (ctx.t) {
                    block(ctx, tm, {0x0600463A, 0x0600463A, 4});
                    flag = 0;
                    r[5] >>= 1;
                }
                for (;;) {
                    block(ctx, tm, {0x0600463C, 0x0600463E, 3});
                    ctx.t = r[6] == 0;
                    if (ctx.t) break;
                    block(ctx, tm, {0x06004640, 0x0600464E, 8});
                    r[5] = r[5] >> 1 | r[6] << 31;
                    r[6] >>= 1;
                    branch_poll(ctx, tm);
                }
                block(ctx, tm, {0x06004650, 0x06004650, 1});
                r[6] = r[5];
                estimate = true;
            } else {
                block(ctx, tm, {0x060046AC, 0x060046AE, 3});
                ctx.t = r[0] == 1;
                if (ctx.t) {
                    branch_poll(ctx, tm);
                    estimate = true;
                } else {
                    block(ctx, tm, {0x060046B0, 0x060046B2, 3});
                    branch_poll(ctx, tm);
                }
            }
            if (estimate) {
                // 6: the next state.
                block(ctx, tm, {0x06004652, 0x06004654, 2});
                r[7] += 1;
                r[0] = r[7];
            }
            // 7: with the flag 0 the second pass steps back once more.
            block(ctx, tm, {0x06004656, 0x0600465A, 3});
            if (flag == 0) {
                block(ctx, tm, {0x0600465C, 0x0600465E, 3});
                ctx.t = r[0] == 1;
                if (!ctx.t) {
                    block(ctx, tm, {0x06004660, 0x06004660, 2});
                    r[7] -= 1;
                    flag -= 1;
                }
            }
            // 8: the previous estimate.
            block(ctx, tm, {0x06004662, 0x0600466A, 6});
            r[1] = r[6];
            r[3] = 0;
            r[2] = r[5];
            ctx.t = flag == 0;
            if (ctx.t) {
                // 9: the first division, on the first estimate.
                block(ctx, tm, {0x0600466C, 0x06004676, 6});
                r[0] = r[7];
                ctx.t = r[0] == 2;
                block(ctx, tm, {0x06004678, 0x06004686, 13});
                start_division(n, r[5]);
                r[6] = r[5];
            } else {
                // 10: a Newton step with the last quotient.
                block(ctx, tm, {0x06004688, 0x06004688, 1});
                r[0] = 4;
                do {
                    block(ctx, tm, {0x0600468A, 0x0600468E, 4});
                    r[0] -= 2;
                    ctx.t = r[0] == 0;
                    if (!ctx.t) branch_poll(ctx, tm);
                } while (!ctx.t);
                block(ctx, tm, {0x06004690, 0x060046A6, 19});
                r[2] = (r[2] + ld32(kQuotientCopy)) >> 1;
                r[5] = r[2];
                start_division(n, r[5]);
                r[6] = r[5];
            }
            // 11: go on while the estimates still fall.
            block(ctx, tm, {0x060046B4, 0x060046B8, 4});
            ctx.t = r[7] == 1;
            if (ctx.t) {
                branch_poll(ctx, tm);
                continue;
            }
            block(ctx, tm, {0x060046BA, 0x060046BC, 3});
            ctx.t = i32(r[6]) >= i32(r[1]);
            if (ctx.t) {
                block(ctx, tm, {0x060046BE, 0x060046C0, 3});
                r[0] = r[6];
                looping = false;
            } else {
                branch_poll(ctx, tm);
            }
        }
    }
    // 13: restore and return.
    block(ctx, tm, {0x060046CC, 0x060046DC, 26});
    ctx.pr = pop(ctx);
    for (u32 k = 8; k <= 14; k++)
        r[k] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06004536(SH2Context& ctx) {
    enter(ctx, r_06004536);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x06004536, 0x0600454C, 22});
    push(ctx, ctx.pr);
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    r[5] = r[4];
    set_mac(ctx, 0);
    for (int k = 0; k < 3; k++) {
        const u32 a = ld32(r[4]), b = ld32(r[5]);
        r[4] += 4;
        r[5] += 4;
        mac_l(ctx, a, b);
    }
    r[4] = ctx.mach;
    ctx.mach = r[1];
    ctx.macl = r[2];
    ctx.pr = pop(ctx);
    block(ctx, tm, {0x0600454E, 0x0600454E, 3}); // BRA into the core
    square_root_core(ctx, tm);
}

void f_06004360(SH2Context& ctx) {
    enter(ctx, r_06004360);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // Save r8-r14 and PR; d = Q - P into vector_scratch, z first.
    block(ctx, tm, {0x06004360, 0x06004376, 34});
    for (u32 k = 8; k <= 14; k++)
        push(ctx, r[k]);
    push(ctx, ctx.pr);
    r[8] = r[4];
    block(ctx, tm, {0x06004378, 0x0600438C, 24});
    for (int k = 2; k >= 0; k--) {
        const u32 q = ld32(r[6] + 4 * k), p = ld32(r[5] + 4 * k);
        st32(kVectorScratch + 4 * k, q - p);
    }

    // a . d in 64 bits, MAC kept; the dividend is its high word and its low word >> 16.
    block(ctx, tm, {0x0600438E, 0x060043A0, 20});
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    set_mac(ctx, 0);
    for (int k = 0; k < 3; k++)
        mac_l(ctx, ld32(r[8] + 4 * k), ld32(kVectorScratch + 4 * k));
    r[10] = ctx.mach;
    r[14] = ctx.macl >> 16;
    ctx.mach = r[1];
    ctx.macl = r[2];
    r[4] = r[8];
    branch_poll(ctx, tm);
    call(ctx, f_06004536, 0x060043A2);

    block(ctx, tm, {0x060043A2, 0x060043A4, 4});
    r[11] = r[0];
    r[4] = kVectorScratch;
    branch_poll(ctx, tm);
    call(ctx, f_06004536, 0x060043A8);

    // The lengths' product in 16.16 divides the dot product.
    block(ctx, tm, {0x060043A8, 0x060043C0, 26});
    r[13] = r[0];
    set_mac(ctx, i64(u64(r[11]) * u64(r[13])));
    r[12] = u32(u64(mac(ctx)) >> 16);
    r[9] = kBase;
    st32(kDvsr, r[12]);
    st32(kDvdnth, r[10]);
    st32(kDvdntl, r[14]);
    r[0] = ld32(kDvdntl);
    block(ctx, tm, {0x060043C2, 0x060043D4, 20});
    ctx.pr = pop(ctx);
    for (u32 k = 14; k >= 8; k--)
        r[k] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
