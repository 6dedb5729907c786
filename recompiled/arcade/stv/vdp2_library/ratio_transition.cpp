// The start of a timed colour-calculation ratio fade: the fade record filled
// and its state set to the value fade, which the commit's fade step then
// moves a unit at a time. Refused while any fade runs and when start and
// target bytes are equal.
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605B30C{module, 0x0605B30C, f_0605B30C, 51};

void f_0605B30C(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = core_entry(ctx, r_0605B30C);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605B30C, 0x0605B31C);
    push(ctx, r[14]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    const auto leave = [&] {
        span(ctx, tm, 0x0605B36A, 0x0605B370);
        ctx.pr = pop(ctx);
        r[12] = pop(ctx);
        rts(ctx);
        r[14] = pop(ctx);
    };
    r[0] = lds8(r[15] + 15); // the fifth argument's low byte
    r[3] = kFadeMode;
    r[14] = r[0];
    r[1] = lds8(r[3]);
    if (r[1] != 0) return leave();
    span(ctx, tm, 0x0605B31E, 0x0605B324);
    r[0] = r[7] & 0xFF;
    r[12] = r[14] & 0xFF;
    if (r[0] == r[12]) return leave();
    span(ctx, tm, 0x0605B326, 0x0605B336);
    r[3] = kValueFade;
    r[2] = kFadeMode;
    ctx.t = i32(r[12]) > i32(r[0]);
    r[1] = kFadeSelect;
    st8(r[2], r[3]);
    st32(r[1], r[4]);
    r[4] = kFadeInterval;
    st32(r[4], r[5]);
    if (ctx.t) {
        span(ctx, tm, 0x0605B338, 0x0605B342);
        r[3] = kFadeRising;
        r[5] = r[14] - r[7];
        r[0] = 1;
        st8(r[3], r[0]);
    } else {
        span(ctx, tm, 0x0605B344, 0x0605B34C);
        r[0] = kFadeRising;
        r[5] = r[7] - r[14];
        r[3] = 0;
        st8(r[0], r[3]);
    }
    span(ctx, tm, 0x0605B34E, 0x0605B350);
    if (r[6] != 0) {
        span(ctx, tm, 0x0605B352, 0x0605B358);
        r[0] = r[5] & 0xFF;
        r[3] = callee::kUnsignedDivide;
        r[1] = r[6];
        branch_poll(ctx, tm);
        call(ctx, f_0605314C, 0x0605B35A);
        span(ctx, tm, 0x0605B35A, 0x0605B35A);
        st32(r[4], r[0]);
    }
    span(ctx, tm, 0x0605B35C, 0x0605B368);
    st8(kFadeValue, r[7]);
    st8(kFadeValueTarget, r[14]);
    r[1] = ld32(kFadeInterval);
    r[0] = kFadeWait;
    st32(r[0], r[1]);
    leave();
}

} // namespace p_stv
