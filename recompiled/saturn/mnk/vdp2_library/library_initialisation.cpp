// The library's starting state: the frame-change control and the rotation
// records reset, the second block through its own reset, and the defaults of
// the first block of the register image, marked for the next commit. The chip
// itself is left alone until that commit.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605CA7C{module, 0x0605CA7C, f_0605CA7C, 121};

void f_0605CA7C(SH2Context& ctx) {
    using namespace vdp2;
    const Timing tm = helper_entry(ctx, r_0605CA7C);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605CA7C, 0x0605CA80);
    push(ctx, ctx.pr);
    r[3] = callee::kFrameChangeReset;
    polled_call(ctx, tm, f_06061190, 0x0605CA84);

    span(ctx, tm, 0x0605CA84, 0x0605CABA);
    r[4] = 0;
    st32(kTiltAngles, r[4]);
    st32(kTiltAngles + 4, r[4]);
    st32(kTurnAngles, r[4]);
    st32(kTurnAngles + 4, r[4]);
    st32(kZPositions, r[4]);
    st32(kZPositions + 4, r[4]);
    st16(kCoefficientsPendingA, r[4]);
    st16(kCoefficientsPendingB, r[4]);
    st16(kAxisWords, r[4]);
    st16(kAxisWords + 2, r[4]);
    st32(kCoefficientsToA, r[4]);
    st32(kCoefficientsToB, r[4]);
    st32(kCoefficientOffsets, r[4]);
    st32(kCoefficientOffsets + 4, r[4]);
    r[3] = 0x0605D67C;
    branch_poll(ctx, tm);
    // The table address is cleared in the call's delay slot, before the reset runs.
    st32(kRotationTableVram, r[4]);
    call(ctx, f_0605D67C, 0x0605CABE);

    span(ctx, tm, 0x0605CABE, 0x0605CAD6);
    ctx.pr = pop(ctx);
    r[2] = 0x25F80000;
    st32(kRegisterBase, r[2]);
    r[6] = kVdp2RegisterImage;
    r[5] = 0;
    st16(r[6] + reg::kTvmd, 0x8000);
    st16(r[6] + reg::kExten, r[5]);
    st16(r[6] + reg::kVrsize, r[5]);
    st16(r[6] + 0x0C, r[5]);
    st16(r[6] + reg::kRamctl, 0x2000);

    // Eight, eight and sixteen words, each by a 16-bit counter and a
    // backward branch.
    const auto fill = [&](u32 first, u32 words, u32 value, u32 loop_first, u32 loop_last) {
        r[7] = 0;
        r[4] = first;
        for (;;) {
            span(ctx, tm, loop_first, loop_last);
            st16(r[4], value);
            r[7] = (r[7] + 1) & 0xFFFF;
            r[4] += 2;
            ctx.t = i32(r[7]) < i32(words);
            if (!ctx.t) break;
            branch_poll(ctx, tm);
        }
    };
    r[3] = 0xFFFF;
    fill(r[6] + 0x10, 8, r[3], 0x0605CAD8, 0x0605CAE2);

    span(ctx, tm, 0x0605CAE4, 0x0605CB02);
    for (u32 off = 0x20; off <= 0x26; off += 2)
        st16(r[6] + off, r[5]);
    for (u32 off = 0x28; off <= 0x3E; off += 2)
        st16(r[6] + off, r[5]);
    fill(r[6] + 0x40, 8, r[5], 0x0605CB04, 0x0605CB0E);
    span(ctx, tm, 0x0605CB10, 0x0605CB12);
    fill(r[6] + 0x50, 16, r[5], 0x0605CB14, 0x0605CB1E);

    span(ctx, tm, 0x0605CB20, 0x0605CB5A);
    r[6] = kScrollImage;
    r[1] = 0x00010000;
    static constexpr bool kUnit[8] = {false, false, true, true, false, false, true, true};
    for (u32 i = 0; i < 8; i++)
        st32(r[6] + 4 * i, kUnit[i] ? r[1] : r[5]);
    for (u32 off = 0x20; off <= 0x2A; off += 2)
        st16(r[6] + off, r[5]);
    for (u32 off = 0x2C; off <= 0x3C; off += 4)
        st32(r[6] + off, r[5]);
    r[6] = kVdp2RegisterImage + reg::kRpmd;
    for (u32 off = 0; off <= 0x0A; off += 2)
        st16(r[6] + off, r[5]);
    st32(r[6] + 0x0C, r[5]);
    r[6] = kVdp2RegisterImage + reg::kWpsx0;
    for (u32 off = 0; off <= 0x16; off += 2)
        st16(r[6] + off, r[5]);
    st32(r[6] + 0x18, r[5]);
    st32(r[6] + 0x1C, r[5]);

    span(ctx, tm, 0x0605CB5C, 0x0605CB62);
    r[4] = kVdp2Dirty;
    r[3] = lds16(r[4]);
    ctx.t = r[3] == 0;
    if (ctx.t) {
        span(ctx, tm, 0x0605CB64, 0x0605CB66);
        r[2] = 1;
        st16(r[4], r[2]);
    }
    span(ctx, tm, 0x0605CB68, 0x0605CB6A);
    rts(ctx);
}

} // namespace p_mnk
