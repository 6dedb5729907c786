// A scroll screen moved by a displacement: the NBG scroll images, or a
// rotation screen's Mx, My and Z position, with the rotation parameters
// rebuilt when the Z position stays non-zero.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Adds the displacement in r4, r5 and r6 to the position the selected screen already has. The NBG
// cases ignore r6 and return once their two scroll values are updated; an unknown selection
// changes nothing. A rotation screen adds to Mx and My in its own set, then either adds r6 to its
// Z position or clears it, and the Z left in memory decides between a plain return and a jump to
// f_0605FDDE.
Routine r_0605CD82{module, 0x0605CD82, f_0605CD82, 1489};

void f_0605CD82(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_0605CD82);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605CD82, 0x0605CDA4);
    push_saved(ctx, 10);
    // The floor of each 16.16 displacement, for the integer-only screens.
    r[14] = exts16(r[4] >> 16);
    // 0x0001C000 (1.75) gives 1 and 0xFFFF8000 (-0.5) gives -1; the dropped fraction is not
    // carried into the next move.
    r[13] = exts16(r[5] >> 16);
    r[7] = kScrollImage;
    r[0] = ld32(kSelectedScreen);
    r[12] = ld32(kRotationSets);
    const auto leave = [&] {
        span(ctx, tm, 0x0605CEC8, 0x0605CED4);
        pop_saved(ctx, 10);
        rts(ctx);
    };
    const auto add32 = [](u32 a, u32 v) { st32(a, ld32(a) + v); };
    const auto add16 = [](u32 a, u32 v) { st16(a, lds16(a) + v); };
    switch (r[0]) {
    case screen::kNbg0:
        span(ctx, tm, 0x0605CDE0, 0x0605CDEE);
        add32(kScrollImage, r[4]);
        add32(kScrollImage + 4, r[5]);
        return leave();
    case screen::kNbg1:
        span(ctx, tm, 0x0605CDF0, 0x0605CE00);
        add32(kScrollImage + 0x10, r[4]);
        r[0] = ld32(kScrollImage + 0x10);
        add32(kScrollImage + 0x14, r[5]);
        return leave();
    case screen::kNbg2:
        span(ctx, tm, 0x0605CE02, 0x0605CE12);
        r[0] = 34;
        add16(kScrollImage + 0x20, r[14]);
        add16(kScrollImage + 0x22, r[13]);
        return leave();
    case screen::kNbg3:
        span(ctx, tm, 0x0605CE14, 0x0605CE24);
        r[0] = 38;
        add16(kScrollImage + 0x24, r[14]);
        add16(kScrollImage + 0x26, r[13]);
        return leave();
    case screen::kRbg0:
    case screen::kRbg1:
        break;
    default:
        return leave();
    }
    const u32 i = r[0] == screen::kRbg0 ? 0 : 1;
    span(ctx, tm, 0x0605CE26, 0x0605CE50);
    add32(r[12] + kRotationSetSize * i + kSetMx, r[4]);
    add32(ld32(kRotationSets) + kRotationSetSize * i + kSetMy, r[5]);
    const u32 z = kZPositions + 4 * i;
    bool keep_z = false;
    // Z is kept only if this screen's kCoefficientsToA entry is non-zero and its coefficient
    // offset or its third angle is 0. The angle is read only when the offset is not 0.
    if (ld32(kCoefficientsToA + 4 * i) != 0) {
        span(ctx, tm, 0x0605CE74, 0x0605CE80);
        keep_z = ld32(kCoefficientOffsets + 4 * i) == 0;
        if (!keep_z) {
            span(ctx, tm, 0x0605CE82, 0x0605CE88);
            keep_z = ld32(kThirdAngles + 4 * i) == 0;
        }
    }
    span(ctx, tm, 0x0605CE8A, 0x0605CE98);
    r[4] = z;
    if (keep_z)
        add32(z, r[6]);
    else
        st32(z, 0);
    // Z is judged after the update: 0x00050000 moved by 0xFFFB0000 comes to 0 and returns without
    // a rebuild, just as a cleared Z does.
    r[0] = ld32(z);
    if (r[0] == 0) return leave();
    span(ctx, tm, 0x0605CE9A, 0x0605CEAC);
    pop_saved(ctx, 10);
    r[6] = r[5] = r[4] = 0;
    r[3] = callee::kRotationParameters;
    jump(ctx, f_0605FDDE);
}

} // namespace p_mnk
