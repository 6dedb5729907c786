// The bracket around a change of the register image: the open names the
// screen that the setters act on and withdraws a pending commit, so that no
// commit copies a half-made change; the close asks for the commit again.
// Neither touches a flag that holds anything but 0 or 1.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"

namespace p_mnk {

Routine r_0605CC18{module, 0x0605CC18, f_0605CC18, 10};
Routine r_0605CC2C{module, 0x0605CC2C, f_0605CC2C, 8};

void f_0605CC18(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_0605CC18);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605CC18, 0x0605CC20);
    r[5] = kVdp2Dirty;
    r[0] = ld16(r[5]);
    ctx.t = r[0] == 1;
    if (ctx.t) {
        span(ctx, tm, 0x0605CC22, 0x0605CC24);
        r[2] = 0;
        st16(r[5], r[2]);
    }
    span(ctx, tm, 0x0605CC26, 0x0605CC28);
    r[3] = kSelectedScreen;
    st32(r[3], r[4]);
    rts(ctx);
}

void f_0605CC2C(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_0605CC2C);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605CC2C, 0x0605CC32);
    r[4] = kVdp2Dirty;
    raise_dirty(ctx, 3, 2);
    span(ctx, tm, 0x0605CC38, 0x0605CC3A);
    rts(ctx);
}

} // namespace p_mnk
