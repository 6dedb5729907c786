// The 16.16 fixed-point kit: conversions, the product through the MAC unit,
// the quotient through the running CPU's divider, the dot product of two
// 3-vectors and the square root by Newton steps on that quotient.
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/startup/math_map.h"

namespace p_mnk {

namespace {
// Bits 16-47 of the accumulator: the product rounded toward minus infinity.
u32 middle_of_mac(const SH2Context& ctx) {
    // The top 16 bits of MACH are lost, so a result outside the 16.16 range wraps. -1 times 0x8000
    // gives -0x8000, whose middle is -1 and not 0.
    return ctx.mach << 16 | ctx.macl >> 16;
}
} // namespace

Routine r_0605B2CC{module, 0x0605B2CC, f_0605B2CC, 10};
Routine r_0605B2E0{module, 0x0605B2E0, f_0605B2E0, 10};
Routine r_0605B2F4{module, 0x0605B2F4, f_0605B2F4, 3};
Routine r_0605B2FC{module, 0x0605B2FC, f_0605B2FC, 4};
Routine r_0605B304{module, 0x0605B304, f_0605B304, 15};
Routine r_0605A558{module, 0x0605A558, f_0605A558, 41};

// Only the low 16 bits of r4 survive as the integer part.
void f_0605B2F4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B2F4);
    block(ctx, tm, 4);
    ctx.r[0] = ctx.r[4] << 16;
    rts(ctx);
}

void f_0605B2FC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B2FC);
    block(ctx, tm, 5);
    // The arithmetic shift rounds down: 0xFFFF8000, or -0.5, becomes -1.
    ctx.r[0] = u32(i32(ctx.r[4]) >> 16);
    rts(ctx);
}

void f_0605B2CC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B2CC);
    block(ctx, tm, 12);
    u32* r = ctx.r;
    // MACH and MACL are put back at the end so that a sum the caller has in progress survives; r1
    // to r3 are overwritten.
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    set_mac(ctx, i64(i32(r[4])) * i64(i32(r[5])));
    r[3] = ctx.mach;
    r[0] = middle_of_mac(ctx);
    ctx.mach = r[1];
    ctx.macl = r[2];
    rts(ctx);
}

void f_0605B2E0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B2E0);
    block(ctx, tm, 18);
    u32* r = ctx.r;
    // The dividend is r4 shifted up 16 bits across two registers. Writing DVDNTL starts the
    // division, so divisor and high long must be in place first. 1.0 / 2.0 is 0x100000000 /
    // 0x20000 = 0x8000.
    st32(divider::kDvsr, r[5]);
    r[2] = u32(i32(r[4]) >> 16);
    st32(divider::kDvdnth, r[2]);
    r[4] <<= 16;
    st32(divider::kDvdntl, r[4]);
    r[0] = ld32(divider::kDvdntl);
    rts(ctx);
}

void f_0605B304(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605B304);
    block(ctx, tm, 18);
    u32* r = ctx.r;
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    // The three products are summed at full 64-bit width and cut once, so no rounding builds up.
    // r4 and r5 end 12 bytes further on.
    set_mac(ctx, 0);
    for (int i = 0; i < 3; i++) {
        const u32 a = ld32(r[4]);
        r[4] += 4;
        const u32 b = ld32(r[5]);
        r[5] += 4;
        mac_l(ctx, a, b);
    }
    block(ctx, tm, 3);
    r[3] = ctx.mach;
    r[0] = middle_of_mac(ctx);
    ctx.mach = r[1];
    ctx.macl = r[2];
    rts(ctx);
}

// Zero returns 0 and a negative input returns -1.0.
void f_0605A558(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A558);
    block(ctx, tm, 19);
    u32* r = ctx.r;
    for (int i = 14; i >= 11; i--)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    if (r[14] == 0) {
        block(ctx, tm, 3);
        block(ctx, tm, 1);
        r[0] = 0;
    } else if (i32(r[14]) < 0) {
        block(ctx, tm, 3);
        block(ctx, tm, 4);
        r[0] = 0xFFFF0000;
    } else {
        block(ctx, tm, 4);
        r[3] = 0;
        // Starting at the larger of x and 1.0 puts the first estimate at or above the root, so the
        // steps come down towards it.
        if (i32(r[14]) > 0x10000) {
            block(ctx, tm, 3);
            r[13] = r[14];
        } else {
            block(ctx, tm, 1);
            r[13] = 0x10000;
        }
        block(ctx, tm, 1);
        for (;;) {
            block(ctx, tm, 5);
            r[12] = r[13]; // the previous estimate
            // The quotient routine overwrites r4, so x is reloaded for each pass.
            r[4] = r[14];
            r[5] = r[12];
            polled_call(ctx, tm, f_0605B2E0, 0x0605A586);
            block(ctx, tm, 9);
            const u32 sum = r[0] + r[12];
            r[13] = u32(i32(sum + (sum >> 31)) >> 1);
            // The loop ends once an estimate stops falling, and the previous one is returned. For
            // 4.0 the estimates run 4.0, 2.5, about 2.05, about 2.0006, 2.0; the next is 2.0
            // again.
            if (i32(r[13]) >= i32(r[12])) break;
            branch_poll(ctx, tm);
        }
        block(ctx, tm, 3);
        r[0] = r[12];
    }
    block(ctx, tm, 17);
    ctx.pr = pop(ctx);
    for (int i = 11; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
