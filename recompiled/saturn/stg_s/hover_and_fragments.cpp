// Two helpers of the first boss's flight: the next hover point, whose band of
// heights follows the course of the fight, and one fragment thrown near it.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E2500{module, 0x060E2500, f_060E2500, 172};
Routine r_060E25AC{module, 0x060E25AC, f_060E25AC, 92};

namespace {
constexpr u32 kHeightOffsets = 0x060EDB50; // five words by destroyed parts
constexpr u32 kFragmentRecords = 0x060EEDFC;
constexpr u32 kDirectorFinished = 9;

namespace at {
constexpr u32 kTargetX = 90;
constexpr u32 kTargetY = 92;
constexpr u32 kDirectorState = 114;
constexpr u32 kFragmentWord = 112;
constexpr u32 kFragmentPhase = 114;
} // namespace at
} // namespace

void f_060E2500(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2500);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 16;
    const u32 frame = ctx.r[15];
    copy_table(frame + 4, kHeightOffsets, 10);
    const u32 s = ctx.r[14] = ctx.r[4];
    st16(s + at::kTargetX, (c.random(0x18) & 0xFF) - 128);
    if (ld32(kPartGroupLevel) == 0) {
        st16(s + at::kTargetY, (c.random(0x2A) & 63) - 128);
    } else if (i32(lds16(s + at::kDirectorState)) >= i32(kDirectorFinished)) {
        st16(s + at::kTargetY, c.random(0x3C) & 127);
    } else {
        // The larger of the two destroyed counts picks the band's offset.
        const u32 b = c.call(f_060E23DA, 0x4C);
        const u32 a = c.call(f_060E239C, 0x52);
        const u32 n = i32(b) > i32(a) ? c.call(f_060E23DA, 0x5E) : c.call(f_060E239C, 0x64);
        const u32 offset = lds16(frame + 4 + 2 * n);
        st16(s + at::kTargetY, (c.random(0x6C) & 127) - offset);
    }
    ctx.r[15] += 16;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_060E25AC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E25AC);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 record = ld32(kFragmentRecords + 4 * (c.random(0x08) & 3));
    const u32 t = c.call(p_mnk::f_0602B58E, 0x1A, s + 16, record, 320, 64);
    if (t != 0) {
        st16(t + at::kFragmentWord, 0x0100);
        st16(t + at::kFragmentPhase, 0);
    }
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_s
