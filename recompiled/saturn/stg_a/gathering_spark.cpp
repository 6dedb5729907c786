// The gathering spark: starts on a random point of a shell around its
// parent's gathering point and streams into it ever faster, vanishing when it
// arrives or when its parent is gone.
#include "recompiled/saturn/stg_a/effect_objects.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_a {

Routine r_060E04AC{module, 0x060E04AC, f_060E04AC, 107};

namespace {
using namespace obj;

constexpr u32 kSparkKind = 4;
constexpr u32 kStep = 64; // the approach step, 16.16
constexpr u32 kRadius = 88;
constexpr u32 kPitch = 92;
constexpr u32 kGatheringPoint = 164; // the parent's three longs
constexpr u32 kSparkDrawing = 0x06078F28;
constexpr u32 kStepGrowth = 0x8000;
constexpr i32 kArrived = 0x10000;

namespace at {
constexpr u32 kRandom = 0x32;
constexpr u32 kShell = 0x86;
constexpr u32 kApproach = 0xAE;
} // namespace at

void set_up(const OverlayCode& c, u32 s, u32 parent) {
    st8(s + kKind, kSparkKind);
    st32(s + kPatternTable, kSparkDrawing);
    st16(s + kDrawMode, 0x80);
    const u32 r = c.random(at::kRandom);
    st16(s + kPattern, (r & 3) + 1);
    st32(s + kX, ld32(parent + kGatheringPoint));
    st32(s + kY, ld32(parent + kGatheringPoint + 4));
    st32(s + kZ, ld32(parent + kGatheringPoint + 8));
    st16(s + kHeading, r & 0xFF00);
    st16(s + kPitch, ((r & 0xFC) << 6) - 0x20);
    st16(s + kRadius, ((r >> 16) & 0x3F00) + 0x4000);
    c.call(p_mnk::f_06016032, at::kShell, s + kRecord, s + kRecord);
    st32(s + kStep, 0);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

// False once the spark has reached the point and freed its slot.
bool approach(const OverlayCode& c, u32 s, u32 parent) {
    st32(s + kStep, ld32(s + kStep) + kStepGrowth);
    const u32 distance =
        c.call(p_mnk::f_060169B6, at::kApproach, s + kX, parent + kGatheringPoint, s + kX, ld32(s + kStep));
    if (i32(distance) >= kArrived) return true;
    st8(s + kKind, 0);
    return false;
}
} // namespace

void f_060E04AC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E04AC);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    const u32 parent = ld32(s + kParent);
    ctx.r[13] = parent;
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    if (ld8(parent + kKind) != ld8(s + 0x99)) {
        st8(s + kKind, 0);
        leave();
        return rts(ctx);
    }
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) {
        set_up(c, s, parent);
        leave();
        return rts(ctx);
    }
    if (phase == 1 && !approach(c, s, parent)) {
        leave();
        return rts(ctx);
    }
    leave();
    ctx.r[4] = s + kRecord;
    jump(ctx, p_mnk::f_0600E6E6);
}

} // namespace p_stg_a
