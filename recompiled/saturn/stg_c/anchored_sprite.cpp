// A scenery sprite held at one place on the plane and at a fixed distance
// beyond linked entry 4, so it keeps pace with that entry's depth. It is set
// up on its first call and drawn on every call, that one included.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E454E{module, 0x060E454E, f_060E454E, 88};

namespace {
constexpr u32 kEntryId = 4;
constexpr u32 kPattern = 71;
constexpr u32 kColour = 0x27F0;
constexpr u32 kHeight = 0xFDF80000; // -520.0
constexpr u32 kDistance = 0x000A0000;
constexpr u32 kSpeed = 0x280;

namespace at {
constexpr u32 kClear = 0x1C, kLink = 0x86, kVelocity = 0x94, kPlace = 0xA0;
} // namespace at
} // namespace

void f_060E454E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E454E);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    if (ld8(s + part::kPhase) == 0) {
        c.call(p_mnk::f_0602AD64, at::kClear, s);
        st8(s + 16, 120);
        st16(s + 20, kPattern);
        st16(s + part::kDrawFlags, 128);
        st16(s + part::kColour, kColour);
        st16(s + part::kBaseColour, kColour);
        st32(s + part::kX, 0);
        st32(s + part::kY, kHeight);
        st32(s + part::kZ, 0);
        st32(s + 84, kDistance);
        st32(s + part::kGraphics, 0x060E7F04);
        st16(s + part::kHeading, 0);
        st16(s + part::kSize, 0x100);
        st16(s + 118, 0);
        st16(s + 120, 0);
        st16(s + 126, 0);
        st16(s + 142, 9);
        st8(s + 144, 0);
        st8(s + 145, 0x84);
        st8(s + 150, 10);
        st16(s + 158, 0x7000);
        c.call(p_mnk::f_06015654, at::kLink, s, kEntryId);
        st16(s + part::kSpeed, kSpeed);
        c.call(p_mnk::f_06034D68, at::kVelocity, s + 16);
        st8(s + part::kPhase, ld8(s + part::kPhase) + 1);
    }
    c.call(p_mnk::f_060156A0, at::kPlace, s);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[4] = s + 16;
    branch_poll(ctx, c.tm);
    jump(ctx, p_mnk::f_0600DF42);
}

} // namespace p_stg_c
