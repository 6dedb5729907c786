// 10^k exactly for k up to 27: 5^k from the game image's table, normalised,
// the factor 2^k going into the exponent alone.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0605A474{module, 0x0605A474, f_0605A474, 76};

void f_0605A474(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605A474);
    block(ctx, tm, 24);
    u32* r = ctx.r;
    for (int i = 14; i >= 11; i--)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[15] -= 16; // mantissa address, significant bytes, the 8-byte copy
    r[14] = r[5];
    st32(r[15], r[6]);
    st16(r[14], r[4] + 63);
    block(ctx, tm, 6);
    r[5] = r[15] + 8;
    polled_call(ctx, tm, f_06059AB8, 0x0605A490);
    block(ctx, tm, 8);
    r[4] = ld32(r[15]);
    r[5] = 0;
    r[6] = 8;
    polled_call(ctx, tm, f_06056D70, 0x0605A4A0);
    block(ctx, tm, 6);
    r[13] = r[15] + 8; // scan position
    r[12] = 0;         // zero bytes
    while (ld8(r[13]) == 0) {
        block(ctx, tm, 6);
        block(ctx, tm, 9);
        r[13]++;
        st16(r[14], ld16(r[14]) - 8);
        r[12]++;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 10);
    r[11] = 0; // zero bits
    r[2] = 0x80;
    while ((ld8(r[13]) & r[2]) == 0) {
        block(ctx, tm, 8);
        block(ctx, tm, 3);
        r[2] >>= 1;
        r[11]++;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 18);
    st32(r[15] + 4, 8 - r[12]);
    r[4] = r[13];
    r[5] = ld32(r[15] + 4);
    r[6] = r[11];
    polled_call(ctx, tm, f_06059A48, 0x0605A4E4);
    block(ctx, tm, 17);
    st16(r[14], ld16(r[14]) - r[11]);
    r[4] = ld32(r[15]);
    r[5] = r[13];
    r[6] = ld32(r[15] + 4);
    polled_call(ctx, tm, copy_bytes_06056D2C, 0x0605A4F4);
    block(ctx, tm, 18);
    r[15] += 16;
    ctx.pr = pop(ctx);
    for (int i = 11; i <= 14; i++)
        r[i] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
