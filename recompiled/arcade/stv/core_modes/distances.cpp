// The bit-pair integer square root, squared differences and distances in
// whole units (each difference cut to a 16-bit word in math_scratch_vector,
// so far points wrap), the squared 2D length in 16.16, and the blend of two
// 15-bit colours channel by channel, in place, in 1/32 steps.
#include "recompiled/arcade/stv/core_modes/core_modes.h"

namespace p_stv {

// Computes distances in two stages: a difference routine leaves a sum of squares in r0, and the
// square root turns it into whole units. The difference words pass through one fixed scratch
// vector, which the next call overwrites. The caller's MAC registers wait in r1 and r2 and are put
// back before the root runs. The 2D length and the colour blend stand apart and use neither
// scratch vector nor root.
Routine r_06004434{module, 0x06004434, f_06004434, 42};
Routine r_06004488{module, 0x06004488, f_06004488, 6};
Routine r_06004494{module, 0x06004494, f_06004494, 29};
Routine r_060044CE{module, 0x060044CE, f_060044CE, 8};
Routine r_060044DE{module, 0x060044DE, f_060044DE, 6};
Routine r_060044EA{module, 0x060044EA, f_060044EA, 29};
Routine r_06004524{module, 0x06004524, f_06004524, 6};
Routine r_06004530{module, 0x06004530, f_06004530, 23};
Routine r_0600457A{module, 0x0600457A, f_0600457A, 12};
Routine r_06004592{module, 0x06004592, f_06004592, 25};
Routine r_060045C4{module, 0x060045C4, f_060045C4, 16};

namespace {
// Squares of the difference words read back through r5 and r6 together; the
// caller's MAC from r1 and r2.
void sum_squares(SH2Context& ctx, u32 words) {
    u32* r = ctx.r;
    r[5] = r[6] = kMathScratchVector;
    set_mac(ctx, 0);
    for (u32 k = 0; k < words; k++) {
        const u32 a = ld16(r[5]), b = ld16(r[6]);
        r[5] += 2;
        r[6] += 2;
        mac_w(ctx, a, b);
    }
    // Three differences of -32768 add up to 0xC0000000, which still fits 32 bits when read as
    // unsigned, as the square root reads it.
    r[0] = ctx.macl;
    ctx.mach = r[1];
    ctx.macl = r[2];
}
// Whole-unit differences B - A of 16.16 longs (the high half of the wrapped
// difference).
void long_differences(SH2Context& ctx, u32 axes) {
    u32* r = ctx.r;
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    r[6] = kMathScratchVector;
    for (u32 k = 0; k < axes; k++) {
        r[3] = ld32(r[4]);
        r[4] += 4;
        r[0] = ld32(r[5] + 4 * k);
        // The shift rounds down, so the order of the points matters: from 1.5 to 4.0 the
        // difference 0x00028000 gives 2, while from 4.0 to 1.5 it is 0xFFFD8000 and gives -3.
        st16(r[6] + 2 * k, (r[0] - r[3]) >> 16);
    }
    sum_squares(ctx, axes);
}
// Push PR, the difference routine, pop PR, then into the square root.
void distance(SH2Context& ctx, const Routine& self, SH2Fn differences) {
    const Timing tm = core_entry(ctx, self);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, differences, self.address + 6);
    // PR is restored before the jump, so the root's own return goes straight to the caller of the
    // distance routine.
    ctx.pr = pop(ctx);
    ctx.r[4] = ctx.r[0];
    jump(ctx, f_06004434);
}
} // namespace

void f_06004434(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004434);
    u32* r = ctx.r;
    auto next_pair = [r] {
        r[1] = r[1] << 2 | r[4] >> 30;
        r[4] <<= 2;
    };
    u32 count = 16;
    r[1] = 0;
    next_pair();
    while (r[1] == 0) {
        // Leading zero pairs are skipped. If all 16 are zero the argument was 0, and root and
        // remainder are both 0.
        if (--count == 0) {
            r[0] = r[2] = r[3] = 0;
            ctx.t = 1;
            return rts(ctx);
        }
        next_pair();
        branch_poll(ctx, tm);
    }
    r[6] = r[7] = 0;
    for (;;) {
        // Between steps r7 is twice the root in r6, so 2 * r7 + 1 is the amount to subtract if the
        // next root bit is 1. For 10 the pairs are 2 and 2: 2 - 1 leaves 1 with root 1, then 6 - 5
        // leaves 1 with root 3, and 3 * 3 + 1 = 10.
        r[7] = 2 * r[7] + 1;
        r[6] <<= 1;
        if (r[1] >= r[7]) {
            r[1] -= r[7];
            r[7] += 1;
            r[6] += 1;
        } else {
            r[7] -= 1;
        }
        if (--count == 0) break;
        next_pair();
        branch_poll(ctx, tm);
    }
    r[0] = r[6];
    r[2] = r[3] = 0;
    ctx.t = 1;
    rts(ctx);
}

void f_06004494(SH2Context& ctx) {
    core_entry(ctx, r_06004494);
    u32* r = ctx.r;
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    r[6] = kMathScratchVector;
    for (u32 k = 0; k < 3; k++) {
        r[3] = lds16(r[4]);
        r[4] += 2;
        // Here the fraction is dropped before the subtraction. The unsigned shift does no harm,
        // since only the low 16 bits of the difference are stored.
        r[0] = ld32(r[5] + 4 * k) >> 16;
        st16(r[6] + 2 * k, r[0] - r[3]);
    }
    sum_squares(ctx, 3);
    rts(ctx);
}

void f_06004488(SH2Context& ctx) {
    distance(ctx, r_06004488, f_06004494);
}

void f_060044EA(SH2Context& ctx) {
    core_entry(ctx, r_060044EA);
    long_differences(ctx, 3);
    rts(ctx);
}

void f_060044DE(SH2Context& ctx) {
    distance(ctx, r_060044DE, f_060044EA);
}

void f_060044CE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_060044CE);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_060044EA, 0x060044D4);
    ctx.r[4] = ctx.r[0];
    polled_call(ctx, tm, f_06004434, 0x060044D8);
    ctx.pr = pop(ctx);
    // The root is called rather than jumped to because its result still has to be shifted; the
    // fraction is always 0.
    ctx.r[0] <<= 16;
    rts(ctx);
}

void f_06004530(SH2Context& ctx) {
    core_entry(ctx, r_06004530);
    long_differences(ctx, 2);
    rts(ctx);
}

void f_06004524(SH2Context& ctx) {
    distance(ctx, r_06004524, f_06004530);
}

void f_0600457A(SH2Context& ctx) {
    core_entry(ctx, r_0600457A);
    u32* r = ctx.r;
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    r[6] = r[4];
    set_mac(ctx, 0);
    for (int k = 0; k < 2; k++) {
        const u32 a = ld32(r[6]), b = ld32(r[4]);
        r[6] += 4;
        r[4] += 4;
        mac_l(ctx, a, b);
    }
    r[6] = ctx.mach;
    // The product of two 16.16 values has 32 fraction bits, so the middle 32 bits are the result:
    // 1.5 squared is 0x2:40000000 and gives 0x00024000, or 2.25.
    r[0] = ctx.mach << 16 | ctx.macl >> 16;
    ctx.mach = r[1];
    ctx.macl = r[2];
    rts(ctx);
}

void f_06004592(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06004592);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    u32 blend = 0;
    for (u32 mask : {0x001Fu, 0x03E0u, 0x7C00u}) {
        // Both colours are loaded anew for each channel because the blend overwrites r1 and r2. No
        // mask holds bit 15, so it comes out clear.
        r[1] = ld16(r[4]);
        r[2] = ld16(r[5]);
        r[7] = mask;
        polled_call(ctx, tm, f_060045C4, 0x0600459C);
        blend |= r[1];
    }
    ctx.pr = pop(ctx);
    r[0] = r[3] = blend;
    rts(ctx);
}

void f_060045C4(SH2Context& ctx) {
    core_entry(ctx, r_060045C4);
    u32* r = ctx.r;
    const u32 a = r[1] & r[7], b = r[2] & r[7];
    ctx.t = b < a;
    // T keeps the direction, so the gap is never negative. With mask 0x03E0, 0x0040 and 0x0140 at
    // r6 = 16 have a gap of 0x100, half of which gives 0x00C0. The final mask drops fraction bits
    // that fall below the channel.
    const u32 gap = ctx.t ? a - b : b - a;
    ctx.macl = (gap & 0xFFFF) * (r[6] & 0xFFFF);
    r[2] = ctx.macl >> 5;
    r[1] = (ctx.t ? a - r[2] : a + r[2]) & r[7];
    rts(ctx);
}

} // namespace p_stv
