// The palette fade's colour blend: each 5-bit field of two 15-bit colours moves
// from A toward B by weight / 32 of the way. A shrinking field's step is cut
// before it is taken off, and the field mask then drops the bits below it, so
// green and blue round away from A while red does not.
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_0600456A{module, 0x0600456A, f_0600456A, 19};
Routine r_0600459C{module, 0x0600459C, f_0600459C, 16};

void f_0600456A(SH2Context& ctx) {
    enter(ctx, r_0600456A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    struct Field {
        u32 first, units, mask, ret;
    };
    static constexpr Field fields[] = {
        {0x0600456A, 12, 0x001F, 0x06004574},
        {0x06004574, 10, 0x03E0, 0x0600457E},
        {0x0600457E, 10, 0x7C00, 0x06004588},
    };
    for (const Field& f : fields) {
        block(ctx, tm, {f.first, f.ret - 6, f.units});
        if (f.mask == 0x001F)
            push(ctx, ctx.pr);
        else if (f.mask == 0x03E0)
            r[3] = r[1];
        else
            r[3] |= r[1];
        r[1] = lds16(r[4]);
        r[2] = lds16(r[5]);
        r[7] = f.mask;
        branch_poll(ctx, tm);
        call(ctx, f_0600459C, f.ret);
    }
    block(ctx, tm, {0x06004588, 0x0600458C, 7});
    r[3] |= r[1];
    ctx.pr = pop(ctx);
    r[0] = r[3];
    rts(ctx);
}

void f_0600459C(SH2Context& ctx) {
    enter(ctx, r_0600459C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, {0x0600459C, 0x060045A6, 7});
    r[1] &= r[7];
    r[2] &= r[7];
    ctx.t = r[2] >= r[1];
    const bool growing = ctx.t;
    if (growing) {
        block(ctx, tm, {0x060045A8, 0x060045B6, 11});
        r[2] -= r[1];
    } else {
        block(ctx, tm, {0x060045B8, 0x060045CA, 12});
        r[2] = r[1] - r[2];
    }
    ctx.macl = (r[2] & 0xFFFF) * (r[6] & 0xFFFF); // MULU.W
    r[2] = ctx.macl;
    for (int k = 0; k < 5; k++) {
        ctx.t = r[2] & 1;
        r[2] >>= 1;
    }
    r[1] = growing ? r[1] + r[2] : r[1] - r[2];
    r[1] &= r[7];
    rts(ctx);
}

} // namespace p_mnk
