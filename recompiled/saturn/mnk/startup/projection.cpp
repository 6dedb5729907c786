// The fixed-point kit of the game's 3D code: perspective projection, a vector
// scaled by a ratio, multiply-divide, the lock-on factor table and velocities
// stepped toward zero. Values are 16.16 longs; the divisions run on the
// calling CPU's on-chip divider, so its registers show what the game left.
#include "recompiled/saturn/mnk/startup/projection.h"

#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/math_map.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_060040F8{module, 0x060040F8, f_060040F8, 35};
Routine r_0600414C{module, 0x0600414C, f_0600414C, 24};
Routine r_0600417C{module, 0x0600417C, f_0600417C, 14};
Routine r_0600419C{module, 0x0600419C, f_0600419C, 10};
Routine r_06004320{module, 0x06004320, f_06004320, 28};

using namespace divider;

void f_060040F8(SH2Context& ctx) {
    enter(ctx, r_060040F8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // Save MAC, start 2^32 / z, and x >> 8 from the first multiply.
    block(ctx, tm, {0x060040F8, 0x0600410E, 28});
    push(ctx, ctx.mach);
    push(ctx, ctx.macl);
    st32(kDvsr, ld32(r[4] + 8));
    st32(kDvdnth, 1);
    st32(kDvdntl, 0);
    set_mac(ctx, i64(i32(ld32(r[4]))) * 256);
    r[2] = u32(u64(mac(ctx)) >> 16);

    // y >> 8, the quotient, and screen x.
    block(ctx, tm, {0x06004110, 0x06004124, 20});
    set_mac(ctx, i64(i32(ld32(r[4] + 4))) * 256);
    r[4] = u32(u64(mac(ctx)) >> 16);
    r[1] = ld32(kDvdntl);
    set_mac(ctx, i64(i32(r[1])) * i64(i32(r[2])));
    st16(r[5], ctx.macl >> 16);

    // Screen y, MAC restored.
    block(ctx, tm, {0x06004126, 0x0600413A, 21});
    set_mac(ctx, i64(i32(r[1])) * i64(i32(r[4])));
    r[0] = ctx.macl >> 16;
    r[3] = r[0];
    ctx.macl = pop(ctx);
    ctx.mach = pop(ctx);
    st16(r[5] + 2, r[0]);
    rts(ctx);
}

void f_0600414C(SH2Context& ctx) {
    enter(ctx, r_0600414C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600414C, 0x06004156, 9});
    push(ctx, ctx.pr);
    r[0] = kBase;
    r[7] = 0;
    ctx.t = r[5] == 0;
    if (!ctx.t) {
        block(ctx, tm, {0x06004158, 0x0600415C, 6});
        st32(r[0] + 8, r[7]); // DVCR
        ctx.t = r[6] == 0;
        if (!ctx.t) {
            // Each component through the multiply-divide, r3 walking the vector.
            block(ctx, tm, {0x0600415E, 0x06004160, 6});
            r[3] = r[4];
            r[4] = ld32(r[3]);
            branch_poll(ctx, tm);
            call(ctx, f_0600417C, 0x06004164);
            for (u32 ret : {0x0600416Cu, 0x06004174u}) {
                block(ctx, tm, {ret - 8, ret - 4, 9});
                st32(r[3], r[0]);
                r[3] += 4;
                r[4] = ld32(r[3]);
                branch_poll(ctx, tm);
                call(ctx, f_0600417C, ret);
            }
            block(ctx, tm, {0x06004174, 0x06004174, 3});
            st32(r[3], r[0]);
        }
    }
    block(ctx, tm, {0x06004176, 0x06004178, 6});
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_0600417C(SH2Context& ctx) {
    enter(ctx, r_0600417C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600417C, 0x06004194, 22});
    r[2] = ctx.mach;
    r[7] = ctx.macl;
    r[5] = exts16(r[5]);
    r[6] = exts16(r[6]);
    set_mac(ctx, i64(i32(r[4])) * i64(i32(r[5])));
    st32(kDvsr, r[6]);
    r[1] = ctx.mach;
    st32(kDvdnth, r[1]);
    r[1] = ctx.macl;
    st32(kDvdntl, r[1]);

    block(ctx, tm, {0x06004196, 0x06004198, 5});
    r[0] = ld32(kDvdntl);
    ctx.mach = r[2];
    ctx.macl = r[7];
    rts(ctx);
}

void f_0600419C(SH2Context& ctx) {
    enter(ctx, r_0600419C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600419C, 0x060041A4, 5});
    r[1] = kLockFactorTable;
    r[3] = kLockFactors;
    ctx.t = r[4] < r[3];
    if (!ctx.t) {
        block(ctx, tm, {0x060041A6, 0x060041A6, 1});
        r[4] = kLockFactors - 1;
    }
    block(ctx, tm, {0x060041A8, 0x060041AC, 8});
    r[4] <<= 2;
    r[0] = ld32(r[1] + r[4]);
    rts(ctx);
}

void f_06004320(SH2Context& ctx) {
    enter(ctx, r_06004320);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x06004320, 0x06004322, 2});
    r[6] = 0;
    r[3] = 3;
    do {
        // Load both, the step always; a zero value skips everything else.
        block(ctx, tm, {0x06004324, 0x0600432E, 10});
        r[2] = 0;
        r[0] = ld32(r[4]);
        r[1] = ld32(r[5]);
        r[5] += 4;
        ctx.t = r[0] == 0;
        if (!ctx.t) {
            block(ctx, tm, {0x06004330, 0x06004332, 4});
            ctx.t = r[1] == 0;
            if (!ctx.t) {
                block(ctx, tm, {0x06004334, 0x06004336, 4});
                ctx.t = i32(r[0]) >= 0;
                const u32 sum = r[0] + r[1];
                if (!ctx.t) {
                    // Negative: the step is taken, and a value past 0 stops at 0.
                    block(ctx, tm, {0x06004338, 0x0600433C, 4});
                    r[0] = sum;
                    ctx.t = i32(r[0]) > 0;
                } else {
                    // Positive: kept, unless the sum wrapped past the largest value.
                    block(ctx, tm, {0x06004342, 0x06004346, 4});
                    ctx.t = i32(r[1]) >= i32(sum);
                }
                if (ctx.t) {
                    block(ctx, tm, {0x0600433E, 0x0600433E, 1});
                    r[0] = r[2];
                } else {
                    block(ctx, tm, {0x06004340, 0x06004340, 3});
                }
            }
            block(ctx, tm, {0x06004348, 0x06004348, 1});
            r[6] |= r[0];
        }
        block(ctx, tm, {0x0600434A, 0x06004350, 8});
        st32(r[4], r[0]);
        r[4] += 4;
        r[3] -= 1;
        ctx.t = r[3] == 0;
        if (!ctx.t) branch_poll(ctx, tm);
    } while (!ctx.t);
    block(ctx, tm, {0x06004352, 0x06004352, 3});
    r[0] = r[6];
    rts(ctx);
}

} // namespace p_mnk
