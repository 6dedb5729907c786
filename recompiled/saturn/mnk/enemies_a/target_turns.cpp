// Angle words turned one step toward a target the shorter way (half a turn
// counts as -32768, so it turns down), landing on the target when the rest is
// no more than the step: a fixed step, or one from the turn-rate table by the
// remaining difference scaled by a factor. 0 once on the target, -1 while
// still turning.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_0602B358{module, 0x0602B358, f_0602B358, 56};
Routine r_0602B3C8{module, 0x0602B3C8, f_0602B3C8, 89};

namespace {
constexpr u32 kTurning = 0xFFFFFFFF;
constexpr u32 kTableCopy = 8; // frame offset of the turn-rate table's copy

u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    ctx.r[4] = v;
    polled_call(ctx, tm, f_06056D1C, ret);
    return ctx.r[0];
}

// The step toward the target at r15 + 0; `step_of` gives the step for the
// remaining magnitude. Returns the result.
template <typename StepOf> u32 turn(SH2Context& ctx, const Timing& tm, u32 angle_at, u32 at, StepOf step_of) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 8, 11});
    const u32 target = lds16(r[15]);
    const u32 d = exts16(target - ld16(angle_at));
    if (d == 0) return 0;
    block(ctx, tm, {at + 10, at + 12, 3});
    const u32 magnitude = absolute(ctx, tm, d, at + 16);
    const u32 step = step_of(magnitude);
    block(ctx, tm, {at + 40, at + 46, 8});
    if (i32(magnitude) <= i32(exts16(step))) {
        block(ctx, tm, {at + 48, at + 50, 4});
        st16(angle_at, target);
        return 0;
    }
    block(ctx, tm, {at + 52, at + 60, 12});
    st16(angle_at, i32(d) > 0 ? ld16(angle_at) + step : ld16(angle_at) - step);
    return kTurning;
}
} // namespace

void f_0602B358(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B358);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B358, 0x0602B364, 14});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[12] = exts16(r[6]);
    st16(r[15], r[5]);
    r[0] = turn(ctx, tm, r[14], 0x0602B366, [&](u32) { return r[12]; });
    block(ctx, tm, {0x0602B3B0, 0x0602B3BE, 16});
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_0602B3C8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602B3C8);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602B3C8, 0x0602B3DC, 22});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 72;
    r[14] = r[4];
    st16(r[15], r[5]);
    st16(r[15] + 4, r[6]);
    r[0] = kTurnRateBands * 2;
    r[1] = r[15] + kTableCopy;
    r[2] = kTurnRates;
    polled_call(ctx, tm, f_06056998, 0x0602B3E0);
    r[0] = turn(ctx, tm, r[14], 0x0602B3E0, [&](u32 magnitude) {
        block(ctx, tm, {0x0602B3F4, 0x0602B406, 22});
        u32 band = magnitude >> 8;
        if (band >= kTurnRateBands - 1) band = kTurnRateBands - 1;
        ctx.macl = lds16(r[15] + kTableCopy + 2 * band) * lds16(r[15] + 4);
        r[13] = sar(ctx.macl, 8);
        return r[13];
    });
    block(ctx, tm, {0x0602B44A, 0x0602B45E, 24});
    r[15] += 72;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

} // namespace p_mnk
