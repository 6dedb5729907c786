// The direction of a vector as a byte angle, worked out by octant: the signs
// pick a quarter, the smaller magnitude over the larger indexes a copy of the
// arctangent table on the stack. The zero vector divides by zero, and the
// run-time library's quotient of 0 makes it point toward positive x.
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_060355B8{module, 0x060355B8, f_060355B8, 92};

void f_060355B8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060355B8);
    u32* r = ctx.r;
    block(ctx, tm, {0x060355B8, 0x060355CE, 22});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= 132;
    r[14] = r[4];
    r[13] = r[5];
    r[0] = kArctangentTableSize;
    r[1] = r[15];
    r[2] = kArctangentTable;
    polled_call(ctx, tm, f_06056998, 0x060355D2);

    block(ctx, tm, {0x060355D2, 0x060355E4, 16});
    const bool x_negative = i32(r[14]) < 0, y_negative = i32(r[13]) < 0;
    const u32 ax = x_negative ? 0 - r[14] : r[14];
    const u32 ay = y_negative ? 0 - r[13] : r[13];
    u32 base;
    if (!x_negative)
        base = y_negative ? 0 : 64;
    else
        base = y_negative ? 0xFFFFFFC0 : 0xFFFFFF80;
    const bool x_smaller = i32(ax) < i32(ay);
    ctx.t = x_smaller;
    block(ctx, tm, {0x060355E6, 0x060355F0, 8});
    r[1] = (x_smaller ? ax : ay) << 6;
    r[0] = x_smaller ? ay : ax;
    polled_call(ctx, tm, f_06056594, 0x060355F4);

    block(ctx, tm, {0x060355F4, 0x06035606, 14});
    // A quotient outside 0..64 (inputs past the limits) reads the stack
    // below the copy, as the game does.
    const u32 entry = ld16(r[15] + 2 * r[0]);
    const bool mirrored = (base == 64 || base == 0xFFFFFFC0) == x_smaller;
    const u32 sum = mirrored ? base + (64 - exts8(entry)) : base + exts16(entry);
    r[0] = exts8(sum);

    block(ctx, tm, {0x06035608, 0x06035614, 10});
    r[15] += 132;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
