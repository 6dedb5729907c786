// The fixed-point kit the whole game calls: the perspective projection, the
// multiply-divide and vector scaling on the on-chip divider, a clamped table
// look-up, a step of three values toward zero, the 16.16 length of a vector
// by a Newton square root on the divider, the cosine between a vector and a
// direction, and a copy of words into bytes. Every quotient is the divider's,
// overflow values included.
#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

// Works on values passed in registers, with the divider as shared state: the divisor and high
// dividend word go in first, and the write of the low word starts the division whose quotient is
// read back. Vector scaling calls the multiply-divide once per component. The length routine sums
// squares and ends in the shared root, and the cosine calls the length routine twice. Routines
// that use MAC for their own products put the caller's value back.
Routine r_06004110{module, 0x06004110, f_06004110, 8};
Routine r_06004120{module, 0x06004120, f_06004120, 42};
Routine r_06004174{module, 0x06004174, f_06004174, 24};
Routine r_060041A4{module, 0x060041A4, f_060041A4, 16};
Routine r_060041C4{module, 0x060041C4, f_060041C4, 12};
Routine r_06004348{module, 0x06004348, f_06004348, 32};
Routine r_06004388{module, 0x06004388, f_06004388, 86};
Routine r_0600455E{module, 0x0600455E, f_0600455E, 98}; // 14 of its own, 84 of the root

namespace {
namespace divider {
constexpr u32 kDvsr = 0xFFFFFF00;
constexpr u32 kDvcr = 0xFFFFFF08;
constexpr u32 kVcrdiv = 0xFFFFFF0C;
constexpr u32 kDvdnth = 0xFFFFFF10;
constexpr u32 kDvdntl = 0xFFFFFF14;
constexpr u32 kRemainderCopy = 0xFFFFFF18;
constexpr u32 kQuotientCopy = 0xFFFFFF1C;
} // namespace divider

constexpr u32 kShipFactorTable = 0x060041DC;
constexpr u32 kShipFactors = 90;

// Brings the product of two 16.16 values back to 16.16: 0x10000 * 0x20000 is 0x200000000, which
// gives 0x20000.
u32 middle(u64 v) {
    return u32(v >> 16);
}

// The signed 64/32 division N:0 / x, started and then read after the
// divider's two-pass countdown.
u32 divide_high(SH2Context& ctx, const Timing& tm, u32 n, u32 x, u32 read_from) {
    st32(divider::kDvsr, x);
    st32(divider::kDvdnth, n);
    st32(divider::kDvdntl, 0);
    branch_poll(ctx, tm);
    return ld32(read_from);
}

// The square-root code at 0x06004600: floor(sqrt(N * 2^32)) by Newton steps
// on the divider, N in r4; returns to the caller of the routine that jumped
// in. r8-r14 and PR are saved around it.
void root_16_16(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = divider::kDvsr;
    r[9] = divider::kDvcr;
    r[10] = divider::kDvdnth;
    r[11] = divider::kDvdntl;
    r[12] = divider::kQuotientCopy;
    r[13] = 0xFFFF0000;
    r[14] = 0x00010000;
    // Zero clears the overflow flag and keeps an overflow from raising the divider's interrupt.
    st32(divider::kDvcr, 0);
    st32(divider::kVcrdiv, 0);
    st32(divider::kRemainderCopy, 0);
    // Needed by the large-N path below, which starts no division and so must read zero here as its
    // quotient.
    st32(divider::kQuotientCopy, 0);
    const u32 n = r[4];
    // Zero has root 0; a negative N has none and returns 0xFFFF0000.
    if (n == 0 || i32(n) < 0) {
        r[0] = n == 0 ? 0 : 0xFFFF0000;
    } else {
        const u32 s = i32(n) > 1 ? n : 1;
        u64 w = (u64(s) + 1) << 16;
        u32 e;
        // True up to N = 65534: the first guess is then (N + 1) * 2^15, averaged with its own
        // quotient. Larger N only halves the guess until it fits in 32 bits.
        if ((w >> 32) == 0) {
            e = u32(w >> 1);
            st32(divider::kDvsr, e);
            st32(divider::kDvdnth, n);
            st32(divider::kDvdntl, 0);
            branch_poll(ctx, tm);
        } else {
            while ((w >> 32) != 0)
                w >>= 1;
            e = u32(w);
        }
        u32 x = (e + ld32(divider::kQuotientCopy)) >> 1;
        // Averages x with N:0 / x until the result no longer falls. For N = 4, x runs 134348,
        // 131111, 131072; the next average is again 131072, so r0 is 0x20000, or 2.0.
        for (;;) {
            const u32 next = (x + divide_high(ctx, tm, n, x, divider::kDvdntl)) >> 1;
            if (i32(next) >= i32(x)) {
                r[0] = next;
                break;
            }
            x = next;
            branch_poll(ctx, tm);
        }
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

// Copies r6 words from r4 to bytes at r5, keeping the low byte of each. The count is tested after
// the decrement, so r6 must be at least 1; zero would wrap round.
void f_06004110(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004110);
    u32* r = ctx.r;
    r[2] = 0;
    for (;;) {
        r[3] = lds16(r[4]);
        r[4] += 2;
        st8(r[5], r[3]);
        r[5] += 1;
        ctx.t = --r[6] == 0;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    rts(ctx);
}

// Projects the vector at r4 to two 16-bit values at r5, each coordinate times 256 over the third
// component. The reciprocal 2^32 / z is started first and runs during the multiplies. With x =
// 0x20000 and z = 0x40000 it is 0x4000; times x >> 8 = 0x200 this makes 0x800000, whose upper half
// is 128.
void f_06004120(SH2Context& ctx) {
    core_entry(ctx, r_06004120);
    u32* r = ctx.r;
    push(ctx, ctx.mach);
    push(ctx, ctx.macl);
    st32(divider::kDvsr, ld32(r[4] + 8));
    st32(divider::kDvdnth, 1);
    st32(divider::kDvdntl, 0);
    set_mac(ctx, i64(i32(ld32(r[4]))) * 256);
    r[2] = middle(u64(mac(ctx)));
    set_mac(ctx, i64(i32(ld32(r[4] + 4))) * 256);
    r[4] = middle(u64(mac(ctx)));
    r[1] = ld32(divider::kDvdntl);
    set_mac(ctx, i64(i32(r[1])) * i32(r[2]));
    st16(r[5], ctx.macl >> 16);
    set_mac(ctx, i64(i32(r[1])) * i32(r[4]));
    r[0] = r[3] = ctx.macl >> 16;
    st16(r[5] + 2, r[0]);
    ctx.macl = pop(ctx);
    ctx.mach = pop(ctx);
    rts(ctx);
}

// Returns r4 * r5 / r6 in r0, with r5 and r6 cut to signed 16 bits. The product stays 64 bits
// wide, so 100000 * 30000 / 20000 gives 150000 although the product exceeds 32 bits.
void f_060041A4(SH2Context& ctx) {
    core_entry(ctx, r_060041A4);
    u32* r = ctx.r;
    r[2] = ctx.mach;
    r[7] = ctx.macl;
    r[5] = exts16(r[5]);
    r[6] = exts16(r[6]);
    set_mac(ctx, i64(i32(r[4])) * i32(r[5]));
    st32(divider::kDvsr, r[6]);
    st32(divider::kDvdnth, ctx.mach);
    st32(divider::kDvdntl, ctx.macl);
    r[1] = ctx.macl;
    r[0] = ld32(divider::kDvdntl);
    ctx.mach = r[2];
    ctx.macl = r[7];
    rts(ctx);
}

// Scales three values in place by r5 / r6. A zero multiplier or divisor leaves the vector
// unchanged, so a multiplier of zero does not clear it.
void f_06004174(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004174);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    if (r[5] != 0) {
        st32(divider::kDvcr, 0);
        if (r[6] != 0) {
            const u32 vector = r[4], multiplier = r[5], divisor = r[6];
            for (u32 k = 0; k < 3; k++) {
                r[4] = ld32(vector + 4 * k);
                r[5] = multiplier;
                r[6] = divisor;
                polled_call(ctx, tm, f_060041A4, 0x06004184 + 8 * k);
                st32(vector + 4 * k, r[0]);
            }
        }
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060041C4(SH2Context& ctx) {
    core_entry(ctx, r_060041C4);
    u32* r = ctx.r;
    r[1] = kShipFactorTable;
    r[3] = kShipFactors;
    // The compare is unsigned, so a negative index also lands on the last entry, 89.
    r[4] = 4 * (r[4] >= kShipFactors ? kShipFactors - 1 : r[4]);
    r[0] = ld32(r[1] + r[4]);
    rts(ctx);
}

void f_06004348(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004348);
    u32* r = ctx.r;
    r[6] = 0;
    for (int k = 0; k < 3; k++) {
        const u32 value = ld32(r[4]), step = ld32(r[5]);
        r[5] += 4;
        u32 next = value;
        if (value != 0) {
            if (step != 0) {
                const u32 sum = value + step;
                // A negative value stops at zero instead of crossing it: -5 with step 3 gives -2,
                // then 0.
                if (i32(value) < 0)
                    next = i32(sum) > 0 ? 0 : sum;
                else if (i32(step) >= i32(sum))
                    next = 0;
            }
            r[6] |= next;
        }
        st32(r[4], next);
        r[4] += 4;
        if (k < 2) branch_poll(ctx, tm);
    }
    // The OR of the three results is zero only when all three are zero, so the caller can test one
    // register for the end.
    r[0] = r[6];
    r[2] = r[3] = 0;
    rts(ctx);
}

void f_0600455E(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0600455E);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    set_mac(ctx, 0);
    r[5] = r[4];
    for (int k = 0; k < 3; k++) {
        const u32 a = ld32(r[4]), b = ld32(r[5]);
        r[4] += 4;
        r[5] += 4;
        mac_l(ctx, a, b);
    }
    // The high word is the whole part of the sum of squares; its fraction is dropped, so lengths
    // below 1.0 give 0. For (3.0, 4.0, 0) it is 25, and the root returns 0x50000, or 5.0.
    r[4] = ctx.mach;
    ctx.mach = r[1];
    ctx.macl = r[2];
    ctx.pr = pop(ctx);
    root_16_16(ctx, tm);
}

// Returns in r0 the 16.16 cosine between the direction at r4 and the vector from point r5 to point
// r6. The difference goes through one fixed scratch vector. Both lengths must be at least 1.0 to
// give a nonzero divisor.
void f_06004388(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004388);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[8] = r[4];
    for (int k = 2; k >= 0; k--)
        st32(kMathScratchVector + 4 * k, ld32(r[6] + 4 * k) - ld32(r[5] + 4 * k));
    r[9] = kMathScratchVector;
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    set_mac(ctx, 0);
    for (int k = 0; k < 3; k++)
        mac_l(ctx, ld32(r[8] + 4 * k), ld32(r[9] + 4 * k));
    r[10] = ctx.mach;
    r[14] = ctx.macl >> 16;
    // Restored before the length calls, which overwrite r1 and r2; r8 to r14 survive them because
    // the root saves them.
    ctx.mach = r[1];
    ctx.macl = r[2];
    r[4] = r[8];
    polled_call(ctx, tm, f_0600455E, 0x060043D2);
    r[11] = r[0];
    r[4] = r[9];
    polled_call(ctx, tm, f_0600455E, 0x060043DA);
    r[13] = r[0];
    const u64 lengths = u64(r[11]) * r[13];
    set_mac(ctx, i64(lengths));
    // For direction (1.0, 0, 0) and vector (2.0, 0, 0) the divisor is 0x20000 and the high
    // dividend word 2, so the quotient is 0x10000, or 1.0.
    st32(divider::kDvsr, middle(lengths));
    st32(divider::kDvdnth, r[10]);
    st32(divider::kDvdntl, r[14]);
    r[0] = ld32(divider::kDvdntl);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
