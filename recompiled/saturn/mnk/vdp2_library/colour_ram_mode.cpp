// The colour RAM mode: set into the CRMD bits of the RAMCTL image, which the
// next frame commit carries to the VDP2, and read back from the image.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"

namespace p_mnk {

Routine r_0605D1A2{module, 0x0605D1A2, f_0605D1A2, 30};
Routine r_0605D6B4{module, 0x0605D6B4, f_0605D6B4, 11};

void f_0605D1A2(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_0605D1A2);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605D1A2, 0x0605D1B0);
    r[6] = kVdp2RegisterImage;
    r[3] = 0x0FFF;
    r[0] = lds16(r[6] + reg::kRamctl);
    r[5] = r[0];
    r[0] = r[4];
    r[5] &= r[3];
    // The mode bits are rebuilt whole, so CRKTE and bit 14 end as 0.
    static constexpr u32 kModes[] = {0x0000, 0x1000, 0x2000};
    if (r[4] < 3) {
        span(ctx, tm, 0x0605D1B2, 0x0605D1C6);
        r[0] = kModes[r[4]] | r[5];
        st16(r[6] + reg::kRamctl, r[0]);
    }
    span(ctx, tm, 0x0605D1C8, 0x0605D1D0);
    r[4] = kVdp2Dirty;
    r[3] = lds16(r[4]);
    ctx.t = r[3] == 0;
    if (ctx.t) {
        span(ctx, tm, 0x0605D1D2, 0x0605D1D4);
        r[2] = 1;
        st16(r[4], r[2]);
    }
    span(ctx, tm, 0x0605D1D6, 0x0605D1D8);
    rts(ctx);
}

void f_0605D6B4(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_0605D6B4);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605D6B4, 0x0605D6C2);
    push(ctx, ctx.pr);
    r[3] = kRamctlImage;
    r[2] = 0x3000;
    r[0] = ld16(r[3]);
    r[1] = 0x06057DBA;
    r[0] &= r[2];
    branch_poll(ctx, tm);
    call(ctx, f_06057DBA, 0x0605D6C4);
    span(ctx, tm, 0x0605D6C4, 0x0605D6C8);
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
