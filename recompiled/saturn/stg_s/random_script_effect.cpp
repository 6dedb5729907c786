// A short animated effect: one of four scripts picked at random at set-up,
// then stepped, moved and drawn each frame until the script ends or loops.
// The phase byte is only ever moved on from outside.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E0878{module, 0x060E0878, f_060E0878, 63};

namespace {
constexpr u32 kPatternTable = 0x060EEC54;
constexpr u32 kScripts = 0x060EEC94; // four script addresses
constexpr u32 kColour = 0x4100;

namespace at {
constexpr u32 kRandom = 0x2A;
constexpr u32 kStep = 0x5C;
constexpr u32 kMove = 0x6C;
} // namespace at

void leave(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
}
} // namespace

void f_060E0878(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0878);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    switch (ld8(s + p_mnk::slot::kPhase)) {
    case 0: {
        st32(s + 108, kPatternTable);
        st16(s + 24, kColour);
        st16(s + 22, 0x0080);
        st16(s + 98, 0x0180);
        st32(s + 72, 0);
        st32(s + 68, 0);
        st32(s + 64, 0);
        const u32 script = ld32(kScripts + 4 * (c.call(p_mnk::f_0605B91E, at::kRandom) & 3));
        ctx.r[4] = s + 16;
        ctx.r[5] = script;
        leave(ctx);
        return jump(ctx, p_mnk::f_0601617C);
    }
    case 1:
        if (i32(c.call(p_mnk::f_0601612A, at::kStep, s + 16)) < 0) {
            st8(s + p_mnk::slot::kKind, 0);
            break;
        }
        c.call(p_mnk::f_06016330, at::kMove, s);
        ctx.r[4] = s + 16;
        leave(ctx);
        return jump(ctx, p_mnk::f_0600E6E6);
    default:
        break;
    }
    leave(ctx);
    rts(ctx);
}

} // namespace p_stg_s
