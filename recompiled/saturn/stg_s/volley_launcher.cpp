// A part that rides its parent facing the other way, fires one volley (a
// spawn list by the game progress) at the first script frame flagged for it,
// plays out its script and frees itself.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E3584{module, 0x060E3584, f_060E3584, 224};

namespace {
constexpr u32 kKind = 0x7F;
constexpr u32 kScript = 0x060EBA00;
constexpr u32 kVolleyLists = 0x060EED8C; // 16 lists by the game progress
constexpr u32 kDownwardFromTop = 0xFFFF8040;
constexpr u32 kFireFlag = 1;

namespace at {
constexpr u32 kHeading = 0x5E;
constexpr u32 kFlags = 0x90;
} // namespace at
} // namespace

void f_060E3584(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3584);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    ctx.r[13] = s + 16;
    const auto restore = [&] {
        ctx.pr = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    const auto draw = [&](SH2Fn fn) {
        ctx.r[4] = s + 16;
        restore();
        jump(ctx, fn);
    };
    if (c.call(p_mnk::f_06015E5E, 0x0A, s) == u32(-1)) {
        st8(s + p_mnk::slot::kKind, 0);
        restore();
        return rts(ctx);
    }
    st16(s + at::kHeading, ld16(s + at::kHeading) + 0x8000);
    switch (ld8(s + p_mnk::slot::kPhase)) {
    case 0:
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E08F6, 0x2C, s + 16);
        st8(s + at::kFlags, 0);
        st8(s + p_mnk::slot::kPhase, 1);
        c.call(p_mnk::f_0601617C, 0x3E, s + 16, kScript);
        [[fallthrough]];
    case 1:
        if (c.call(p_mnk::f_0601612A, 0x48, s + 16) & kFireFlag) {
            const u32 list = ld32(p_mnk::progress_entry(kVolleyLists, 4, 4));
            push(ctx, kDownwardFromTop);
            c.call(p_mnk::f_060321C2, 0x62, s + 16, list, ld16(s + at::kHeading), 256);
            ctx.r[15] += 4;
            st8(s + p_mnk::slot::kPhase, 2);
        }
        return draw(p_mnk::f_0600E9CE);
    case 2:
        if (i32(c.call(p_mnk::f_0601612A, 0x7E, s + 16)) < 0) st8(s + p_mnk::slot::kKind, 0);
        return draw(p_mnk::f_0600F1BC);
    default:
        restore();
        return rts(ctx);
    }
}

} // namespace p_stg_s
