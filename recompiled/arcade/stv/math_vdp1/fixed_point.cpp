// 16.16 fixed point: the quotient on the running CPU's divider, the product
// through the MAC unit (MACH and MACL put back), the two conversions, the dot
// product of two 3-vectors, the square root by Newton steps from above, and
// the length of a plane vector scaled so that its squares neither overflow
// nor lose their small bits.
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/print_relays/print_relays.h"

namespace p_stv {

Routine r_06057B24{module, 0x06057B24, f_06057B24, 9};
Routine r_06057B38{module, 0x06057B38, f_06057B38, 9};
Routine r_06057B4C{module, 0x06057B4C, f_06057B4C, 3};
Routine r_06057B54{module, 0x06057B54, f_06057B54, 4};
Routine r_06057B5C{module, 0x06057B5C, f_06057B5C, 14};
Routine r_06056DB0{module, 0x06056DB0, f_06056DB0, 41};
Routine r_06056E02{module, 0x06056E02, f_06056E02, 103};

namespace {
using namespace math_vdp1;

// Bits 16-47 of MACH:MACL (XTRCT), the caller's MACH and MACL from r1 and r2.
void middle_and_restore(SH2Context& ctx) {
    u32* r = ctx.r;
    r[3] = ctx.mach;
    r[0] = ctx.macl;
    ctx.mach = r[1];
    ctx.macl = r[2];
    r[0] = r[3] << 16 | r[0] >> 16;
}
} // namespace

// r0 = r4 x r5. 1.5 x 2.0 is 0x18000 x 0x20000 = 0x300000000, whose middle bits are 0x30000, or
// 3.0.
void f_06057B24(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057B24);
    run(ctx, tm, 0x06057B24, 0x06057B34);
    u32* r = ctx.r;
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    set_mac(ctx, i64(i32(r[4])) * i64(i32(r[5])));
    middle_and_restore(ctx);
    rts(ctx);
}

void f_06057B38(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057B38);
    run(ctx, tm, 0x06057B38, 0x06057B48);
    u32* r = ctx.r;
    st32(divider::kDvsr, r[5]);
    r[2] = u32(i32(r[4]) >> 16);
    st32(divider::kDvdnth, r[2]);
    r[4] <<= 16;
    // Writing the low word starts the 64-by-32 division, so the divisor and the high word must be
    // in place before it. The same register then reads back as the quotient.
    st32(divider::kDvdntl, r[4]);
    r[0] = ld32(divider::kDvdntl);
    rts(ctx);
}

// Integer to 16.16; only the low 16 bits of r4 survive.
void f_06057B4C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057B4C);
    run(ctx, tm, 0x06057B4C, 0x06057B50);
    ctx.r[0] = ctx.r[4] << 16;
    rts(ctx);
}

// 16.16 to integer, rounded down: -0.5 (0xFFFF8000) gives -1.
void f_06057B54(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057B54);
    run(ctx, tm, 0x06057B54, 0x06057B5A);
    ctx.r[0] = exts16(ctx.r[4] >> 16);
    rts(ctx);
}

void f_06057B5C(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06057B5C);
    run(ctx, tm, 0x06057B5C, 0x06057B76);
    u32* r = ctx.r;
    r[1] = ctx.mach;
    r[2] = ctx.macl;
    r[0] = 0;
    set_mac(ctx, 0);
    // The full 64-bit products are summed and cut to 16.16 once at the end, so small fractions of
    // the three terms still add up. r4 and r5 end 12 bytes further on.
    for (int i = 0; i < 3; i++) {
        const u32 a = ld32(r[4]);
        r[4] += 4;
        const u32 b = ld32(r[5]);
        r[5] += 4;
        mac_l(ctx, a, b);
    }
    middle_and_restore(ctx);
    rts(ctx);
}

// Square root of r4 in 16.16; zero gives 0 and a negative value gives -1.0.
void f_06056DB0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056DB0);
    u32* r = ctx.r;
    run(ctx, tm, 0x06056DB0, 0x06056DBE);
    save(ctx, 11);
    r[13] = r[4];
    if (r[13] == 0) {
        run(ctx, tm, 0x06056DC0, 0x06056DC2);
        r[0] = 0;
    } else if (i32(r[13]) < 0) {
        run(ctx, tm, 0x06056DC4, 0x06056DCA);
        r[0] = 0xFFFF0000;
    } else {
        run(ctx, tm, 0x06056DCC, 0x06056DD4);
        r[3] = 0;
        // The larger of x and 1.0 is never below the root, so the estimates come down towards it.
        r[14] = i32(r[13]) > 0x10000 ? r[13] : 0x10000;
        for (;;) {
            run(ctx, tm, 0x06056DD6, 0x06056DDC);
            r[12] = r[14]; // the previous estimate
            div(ctx, tm, r[13], r[12], 0x06056DE0);
            run(ctx, tm, 0x06056DE0, 0x06056DEC);
            r[5] = r[12];
            const u32 sum = r[0] + r[12];
            r[14] = u32(i32(sum + (sum >> 31)) >> 1);
            // Once the mean of g and x/g no longer falls, the previous estimate is the answer. For
            // 4.0 the estimates run 4.0, 2.5, about 2.05, and settle at 2.0.
            if (i32(r[14]) >= i32(r[12])) break;
            branch_poll(ctx, tm);
        }
        run(ctx, tm, 0x06056DEE, 0x06056DEE);
        r[0] = r[12];
    }
    run(ctx, tm, 0x06056DF0, 0x06056E00);
    restore(ctx, 11);
    rts(ctx);
}

void f_06056E02(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_06056E02);
    u32* r = ctx.r;
    run(ctx, tm, 0x06056E02, 0x06056E14);
    save_with_r8(ctx, 11);
    const u32 ax = i32(r[4]) >= 0 ? r[4] : 0 - r[4];
    const u32 ay = i32(r[5]) >= 0 ? r[5] : 0 - r[5];
    r[14] = ax;
    r[13] = ay;
    const bool larger_x = i32(ax) > i32(ay);
    // Above 1.0, both parts are divided by k, the integer part of the larger one, which is at
    // least 1 here. The larger becomes 1.0 to just under 2.0, so the squares fit. For 300.0 and
    // 400.0, k = 400 gives 0.75 and 1.0, a root of 1.25, and 500.0.
    if (i32(ax) > 0x10000 || i32(ay) > 0x10000) {
        run(ctx, tm, 0x06056E16, 0x06056E24);
        ctx.r[4] = larger_x ? ax : ay;
        polled_call(ctx, tm, f_06057B54, 0x06056E28);
        r[12] = r[0]; // k
        run(ctx, tm, 0x06056E28, 0x06056E30);
        r[1] = ax;
        r[0] = r[12];
        polled_call(ctx, tm, f_06053EC4, 0x06056E34);
        r[11] = r[0];
        r[1] = ay;
        r[0] = r[12];
        polled_call(ctx, tm, f_06053EC4, 0x06056E3C);
        r[8] = r[0];
        run(ctx, tm, 0x06056E3C, 0x06056E44);
        r[11] = mul(ctx, tm, r[11], r[11], 0x06056E48);
        r[8] = mul(ctx, tm, r[8], r[8], 0x06056E50);
        run(ctx, tm, 0x06056E50, 0x06056E56);
        ctx.r[4] = r[11] + r[0];
        polled_call(ctx, tm, f_06056DB0, 0x06056E5A);
        run(ctx, tm, 0x06056E5A, 0x06056E6E);
        // k is a plain integer, so an ordinary multiply keeps the 16.16 scale.
        ctx.macl = r[0] * r[12];
        r[0] = ctx.macl;
        restore_with_r8(ctx, 11);
        return rts(ctx);
    }
    run(ctx, tm, 0x06056E70, 0x06056E7C);
    // Both parts are at most 1.0, so they are scaled up by s = 1.0 / larger. Unscaled, 0xC0
    // squared would be cut to 0; with 0xC0 and 0x100, s is 256.0, the parts become 0.75 and 1.0,
    // and 1.25 / 256 gives 0x140.
    r[12] = div(ctx, tm, 0x10000, larger_x ? ax : ay, 0x06056E80); // s
    run(ctx, tm, 0x06056E80, 0x06056E84);
    r[11] = mul(ctx, tm, ax, r[12], 0x06056E88);
    r[8] = mul(ctx, tm, ay, r[12], 0x06056E90);
    run(ctx, tm, 0x06056E90, 0x06056E94);
    r[11] = mul(ctx, tm, r[11], r[11], 0x06056E98);
    r[8] = mul(ctx, tm, r[8], r[8], 0x06056EA0);
    run(ctx, tm, 0x06056EA0, 0x06056EA4);
    // r0 still holds the second square from the last mul.
    ctx.r[4] = r[11] + r[0];
    polled_call(ctx, tm, f_06056DB0, 0x06056EA8);
    run(ctx, tm, 0x06056EA8, 0x06056EC6);
    r[4] = r[0];
    // s must leave r12 before the registers are restored. The divide is then entered by a jump, so
    // its return goes straight to this routine's caller with the quotient in r0.
    r[5] = r[12];
    restore_with_r8(ctx, 11);
    jump(ctx, f_06057B38);
}

} // namespace p_stv
