// The library's sub-states back to their starting values: the second-block
// groups through their set-up routines, the colour RAM areas freed and any
// running fade ended.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Calls five default-setting routines in a fixed order; they change register images and mark their
// groups, so the new values wait for the next field commit. The colour area masks and the fade
// state are then zeroed directly in memory, which takes effect at once.
Routine r_0605D67C{module, 0x0605D67C, f_0605D67C, 28};

void f_0605D67C(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_0605D67C);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605D67C, 0x0605D680);
    push(ctx, ctx.pr);
    struct Reset {
        SH2Fn fn;
        u32 ret;
    };
    static constexpr Reset kResets[] = {
        {f_0605DF6C, 0x0605D682}, {f_0605E2B0, 0x0605D686}, {f_0605E320, 0x0605D68A},
        {f_0605E372, 0x0605D68E}, {f_0605E404, 0x0605D692},
    };
    for (const Reset& reset : kResets) {
        polled_call(ctx, tm, reset.fn, reset.ret);
        span(ctx, tm, reset.ret, reset.ret + 2);
    }
    span(ctx, tm, 0x0605D694, 0x0605D698);
    r[5] = 0;
    r[4] = kColourAreas;
    r[7] = kColourAreaCount;
    r[6] = 0;
    // The count is tested after the store, so even a count of 0 would clear one mask.
    for (;;) {
        span(ctx, tm, 0x0605D69A, 0x0605D6A2);
        r[6]++;
        st32(r[4], r[5]);
        r[2] = r[6] & 0xFF;
        ctx.t = i32(r[2]) >= i32(r[7]);
        span(ctx, tm, 0x0605D6A4, 0x0605D6A4);
        // The pointer moves before the exit test, so r4 ends one entry past the last mask cleared.
        r[4] += 4;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    span(ctx, tm, 0x0605D6A8, 0x0605D6B2);
    r[3] = 0;
    r[1] = kFadeState;
    r[2] = kColourFromZero;
    // While this word is nonzero, f_0605E816 refuses every request for an area, so clearing the
    // masks alone would not free the colour RAM.
    st32(r[2], r[3]);
    ctx.pr = pop(ctx);
    // With state 0, f_0605DA54 skips its step and a new fade can start; colour offsets stay where
    // the stopped fade left them.
    st8(r[1], r[5]);
    rts(ctx);
}

} // namespace p_mnk
