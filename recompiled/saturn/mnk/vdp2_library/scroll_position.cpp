// The selected screen placed at an absolute position: the NBG scroll images,
// or a rotation screen's Mx, My and depth, with the rotation parameters
// rebuilt when the depth it keeps is not 0.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Overwrites the selected screen's position without reading the old one. NBG0 and NBG1 take the
// 16.16 values in r4 and r5 whole, NBG2 and NBG3 their upper halves. The two RBG cases share one
// path that indexes the rotation sets and the per-screen Z tables by 0 or 1, takes the depth from
// r6, and jumps to f_0605FDDE only if the stored depth is non-zero.
Routine r_0605CC70{module, 0x0605CC70, f_0605CC70, 96};

void f_0605CC70(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_0605CC70);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605CC70, 0x0605CC86);
    push(ctx, r[14]);
    push(ctx, r[12]);
    r[7] = kScrollImage;
    r[0] = ld32(kSelectedScreen);
    r[12] = ld32(kRotationSets);
    const auto leave = [&] {
        span(ctx, tm, 0x0605CD74, 0x0605CD7A);
        r[12] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    switch (r[0]) {
    case screen::kNbg0:
        span(ctx, tm, 0x0605CCC0, 0x0605CCC6);
        st32(kScrollImage, r[4]);
        st32(kScrollImage + 4, r[5]);
        return leave();
    case screen::kNbg1:
        span(ctx, tm, 0x0605CCC8, 0x0605CCD0);
        st32(kScrollImage + 0x10, r[4]);
        st32(kScrollImage + 0x14, r[5]);
        return leave();
    case screen::kNbg2:
        span(ctx, tm, 0x0605CCD2, 0x0605CCE0);
        // A logical shift is enough because a 16-bit word is stored: 0xFFFE8000 (-1.5) becomes
        // 0xFFFE, which is -2 as a signed word.
        r[14] = r[4] >> 16;
        r[0] = r[5] >> 16;
        st16(kScrollImage + 0x20, r[14]);
        st16(kScrollImage + 0x22, r[0]);
        return leave();
    case screen::kNbg3:
        span(ctx, tm, 0x0605CCE2, 0x0605CCF0);
        r[14] = r[4] >> 16;
        r[0] = r[5] >> 16;
        st16(kScrollImage + 0x24, r[14]);
        st16(kScrollImage + 0x26, r[0]);
        return leave();
    case screen::kRbg0:
    case screen::kRbg1:
        break;
    default:
        return leave();
    }
    const u32 i = r[0] == screen::kRbg0 ? 0 : 1;
    span(ctx, tm, 0x0605CCF2, 0x0605CD10);
    st32(r[12] + kRotationSetSize * i + kSetMx, r[4]);
    r[12] = ld32(kRotationSets);
    st32(r[12] + kRotationSetSize * i + kSetMy, r[5]);
    const u32 z = kZPositions + 4 * i;
    bool keep_z = false;
    if (ld32(kCoefficientsToA + 4 * i) != 0) {
        span(ctx, tm, 0x0605CD12, 0x0605CD1E);
        keep_z = ld32(kCoefficientOffsets + 4 * i) == 0;
        if (!keep_z) {
            span(ctx, tm, 0x0605CD20, 0x0605CD26);
            keep_z = ld32(kThirdAngles + 4 * i) == 0;
        }
    }
    span(ctx, tm, 0x0605CD28, 0x0605CD36);
    r[4] = z;
    // With a kCoefficientsToA entry of 0, a requested depth of 0x00100000 is stored as 0 and the
    // routine returns without the rebuild.
    st32(z, keep_z ? r[6] : 0);
    r[0] = ld32(z);
    if (r[0] == 0) return leave();
    span(ctx, tm, 0x0605CD38, 0x0605CD46);
    // These two registers are the whole frame. No call comes before this point, so pr still holds
    // the caller's address and f_0605FDDE returns there. r6 can be zeroed now that the depth is
    // stored.
    r[12] = pop(ctx);
    r[14] = pop(ctx);
    r[6] = r[5] = r[4] = 0;
    r[3] = callee::kRotationParameters;
    jump(ctx, f_0605FDDE);
}

} // namespace p_mnk
