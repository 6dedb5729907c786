// Limits on an enemy's motion: the velocity's length capped, and a long
// moved toward its target by at most a step (the difference kept in a work
// long that other routines read).
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Two independent helpers that bound a change. The first scales the whole velocity of the object
// in r4 so that its length stays within r5; the second returns in r0 the value r4 moved toward r5
// by no more than r6.
Routine r_06031A24{module, 0x06031A24, f_06031A24, 55};
Routine r_06031E0C{module, 0x06031E0C, f_06031E0C, 28};

void f_06031A24(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031A24);
    using namespace helper_record;
    u32* r = ctx.r;
    c.run(0x00, 0x10, 16);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    // The vector multiplied by itself gives the squared length, from which the next call takes the
    // root.
    const u32 squares = c.call(f_0605B304, 0x10, r[14] + kVelocityX, r[14] + kVelocityX);
    c.run(0x14, 0x16, 2);
    const u32 length = c.call(f_0605A558, 0x16, squares);
    c.run(0x1A, 0x1E, 4);
    const u32 ratio = c.call(f_0605B2E0, 0x1E, r[13], length);
    c.run(0x22, 0x2A, 7);
    // The ratio of limit to length is 16.16 fixed point, so only a value below 1.0 scales. A
    // velocity of (3, 4, 0) with limit 2.5 gives 0x8000 and becomes (1.5, 2, 0), its direction
    // kept.
    if (i32(ratio) < 0x00010000) {
        r[13] = ratio;
        for (u32 k = 0; k < 3; k++) {
            if (k > 0) branch_poll(ctx, c.tm);
            c.run(0x2C + 10 * k, 0x32 + 10 * k, 5);
            const u32 scaled = c.call(f_0605B2CC, 0x32 + 10 * k,
                                          ld32(r[14] + kVelocityX + 4 * k), r[13]);
            st32(r[14] + kVelocityX + 4 * k, scaled);
        }
    }
    c.run(0x60, 0x6A, 9);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06031E0C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06031E0C);
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 12);
    constexpr u32 kDifference = 0x060D6E6C;
    // The step must not be negative. From 100 toward 250 by 32, the work long gets 32 and the
    // result is 132; toward 90 it gets -10 and the result is 90.
    const i32 d = i32(r[5] - r[4]), step = i32(r[6]);
    if (d > step) {
        c.run(0x0E, 0x14, 7);
        st32(kDifference, r[6]);
        r[0] = r[4] + r[6];
    } else if (d < i32(0u - r[6])) {
        c.run(0x16, 0x1E, 8);
        st32(kDifference, 0 - r[6]);
        r[0] = r[4] - r[6];
    } else {
        c.run(0x20, 0x24, 5);
        st32(kDifference, u32(d));
        r[0] = r[5];
    }
    c.run(0x30, 0x36, 4);
    rts(ctx);
}

} // namespace p_mnk
