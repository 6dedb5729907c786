// A part riding on its parent whose picture tells how hard the parent is
// moving sideways toward the part's side: the level rises with that speed
// and falls back by 4 a frame otherwise. Drawn with its depth shade taken
// 20.0 deeper than it is.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

Routine r_060E0966{module, 0x060E0966, f_060E0966, 125};

namespace {
constexpr u32 kKind = 121;
constexpr u32 kPatternPairs = 0x060EECE4; // by side: two pattern words
constexpr u32 kLevel = 124;               // signed halfword
constexpr i32 kTopLevel = 0x800;
constexpr i32 kSecondPictureAbove = 8;
constexpr u32 kDepthBias = 0xFFEC0000; // -20.0

namespace at {
constexpr u32 kOnParent = 0x0C;
constexpr u32 kDefaults = 0x3A;
} // namespace at
} // namespace

void f_060E0966(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0966);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    if (c.call(p_mnk::f_06015A52, at::kOnParent, s) == u32(-1)) {
        st8(s + p_mnk::slot::kKind, 0);
        leave();
        return rts(ctx);
    }
    const u32 side = ctx.r[13] = ld16(s + 112) & 1;
    u32 phase = ld8(s + p_mnk::slot::kPhase);
    if (phase == 0) {
        st8(s + p_mnk::slot::kKind, kKind);
        c.call(f_060E08F6, at::kDefaults, s + 16);
        st16(s + 20, 0);
        st16(s + kLevel, 0);
        st8(s + 144, 0);
        st8(s + 145, 0);
        st8(s + p_mnk::slot::kPhase, 1);
        phase = 1;
    }
    if (phase == 1) {
        u32 v = ld32(ld32(s + p_mnk::slot::kParent) + 64);
        if (side) v = 0 - v;
        i32 level = i32(lds16(s + kLevel));
        if (i32(v) > 0) {
            level += i32(v) >> 9;
            if (level > kTopLevel) level = kTopLevel;
        } else {
            level -= 4;
            if (level < 0) level = 0;
        }
        st16(s + kLevel, u32(level));
        const u32 pair = ld32(kPatternPairs + 4 * side);
        st16(s + 20, ld16(pair + (level > kSecondPictureAbove ? 2 : 0)));
    }
    ctx.r[4] = s + 16;
    ctx.r[5] = kDepthBias;
    leave();
    jump(ctx, p_mnk::f_0600EC4C);
}

} // namespace p_stg_s
