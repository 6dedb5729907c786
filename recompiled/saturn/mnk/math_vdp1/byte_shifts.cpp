// One-bit shifts of big-endian byte arrays and the addition of two arrays of
// 16-bit digits: the smallest steps of the mantissa arithmetic. Each byte is
// written once shifted and again when the carry coming in sets its end bit.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Works in place on numbers stored most significant part first, with the carry held in r7 between
// steps. The left shift and the addition therefore run from the last element to the first, the
// right shift from the first to the last. The shifts take the array in r4 and its byte count in r5
// and return the bit pushed out in r0; the addition takes arrays in r4 and r5 and a byte count in
// r6, and leaves the sum in the first array.
Routine r_06059E84{module, 0x06059E84, f_06059E84, 34};
Routine r_0605A330{module, 0x0605A330, f_0605A330, 44};
Routine r_0605A50C{module, 0x0605A50C, f_0605A50C, 38};

void f_06059E84(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06059E84);
    block(ctx, tm, 10);
    u32* r = ctx.r;
    r[2] = 0x80;
    r[7] = 0; // the carry into the byte
    r[6] = r[4] + r[5] - 1;
    r[5] = r[6];
    // A length of 0 puts r6 below r4, so nothing is written and the carry stays 0. Bytes 01 80
    // become 03 00: 80 leaves 00 and a carry, which sets bit 0 of the 02.
    while (r[6] >= r[4]) {
        block(ctx, tm, 16);
        r[1] = ld8(r[6]);
        r[3] = (r[1] << 1) & 0xFF;
        st8(r[6], r[3]);
        if (r[7] != 0) {
            block(ctx, tm, 7);
            st8(r[6], ld8(r[6]) | 1);
        }
        r[7] = r[1] & r[2];
        block(ctx, tm, 6);
        r[6]--;
        r[5] = r[6];
        if (r[6] < r[4]) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 3);
    r[0] = r[7] != 0;
    block(ctx, tm, r[0] ? 3 : 4);
    ctx.t = r[0] == 0;
    rts(ctx);
}

void f_0605A50C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A50C);
    block(ctx, tm, 20);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[4]);
    r[7] = 0;
    if (i32(r[5]) > 0) {
        r[13] = r[4];
        r[14] = r[4] + r[5];
        r[6] = r[13];
        for (;;) {
            block(ctx, tm, 17);
            r[1] = ld8(r[6]);
            st8(r[6], r[1] >> 1);
            if (r[7] != 0) {
                block(ctx, tm, 7);
                st8(r[6], ld8(r[6]) | 0x80);
            }
            // Taken from the byte as loaded, since memory already holds the shifted one. Bytes 03
            // 00 become 01 80.
            r[7] = r[1] & 1;
            block(ctx, tm, 7);
            r[6]++;
            r[4] = r[6];
            if (r[6] == r[14]) break;
            branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, 10);
    r[0] = r[7];
    ctx.t = 1;
    // Drops the r4 pushed at entry instead of reloading it, so after a shift r4 points just past
    // the last byte.
    r[15] += 4;
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0605A330(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A330);
    block(ctx, tm, 20);
    u32* r = ctx.r;
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[11]);
    push(ctx, ctx.pr);
    block(ctx, tm, 7);
    r[13] = r[4];
    r[12] = r[5];
    // Halves the byte count, rounding toward zero: 8 bytes give 4 digits.
    r[11] = u32(i32(r[6] + (r[6] >> 31)) >> 1); // digits
    r[7] = 0;
    while (i32(r[11]) > 0) {
        r[11]--;
        block(ctx, tm, 16);
        r[6] = r[11] * 2;
        // At most FFFF + FFFF + 1 = 1FFFF, of which the store keeps the low 16 bits.
        r[1] = ld16(r[13] + r[6]) + ld16(r[12] + r[6]) + r[7];
        block(ctx, tm, 7);
        st16(r[13] + r[6], r[1]);
        r[0] = 0x10000;
        // Gets the sum in r1 and 0x10000 in r0; its result is the carry into the next higher
        // digit.
        polled_call(ctx, tm, f_06056594, 0x0605A378);
        r[7] = r[0];
        block(ctx, tm, 6);
        if (i32(r[11]) <= 0) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 14);
    ctx.t = 0;
    ctx.pr = pop(ctx);
    r[11] = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
