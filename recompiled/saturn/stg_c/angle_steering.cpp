// The steered angle of a roaming enemy or the boss body: a target by the
// steering mode (after the nearest player turned half a turn, held, zero or
// re-drawn every 32 frames), then a step toward it from the turn-rate table,
// inside the mode's arc.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_c/stg_c.h"

namespace p_stg_c {

Routine r_060E3130{module, 0x060E3130, f_060E3130, 141};

namespace {
constexpr u32 kMode = 38, kTarget = 44, kAngle = 50, kPosition = 52, kFrames = 126;
constexpr u32 kFrameBytes = 76;
constexpr u32 kDirection = 0, kDistance = 8, kTurnRates = 44; // frame offsets
constexpr u32 kTurnRateTable = 0x060E774C;
constexpr u32 kTurnRateBytes = 32;
constexpr u32 kLastRate = 15;
} // namespace

void f_060E3130(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3130);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const u32 frame = ctx.r[15];
    const u32 s = ctx.r[14] = ctx.r[4];
    copy_table(frame + kTurnRates, kTurnRateTable, kTurnRateBytes);

    const i32 mode = i32(lds16(s + kMode));
    u32 limit = 0x1000;
    if (mode >= 0 && mode <= 2) {
        static constexpr u32 kArcs[3] = {0x1000, 0x2000, 0x3800};
        limit = kArcs[mode];
        // With no player present the direction word is what the frame held.
        c.call(p_mnk::f_0602B0E8, 0x2A, s + kPosition, frame + kDistance, frame + kDirection);
        const u32 turned = exts16(lds16(frame + kDirection) - 0x8000);
        st16(s + kTarget, c.call(p_mnk::f_0602AE22, 0x3A, turned, limit));
    } else if (mode == 4) {
        st16(s + kTarget, 0);
    } else if (mode == 5) {
        limit = 0x2000;
        if ((ld16(s + kFrames) & 31) == 0)
            st16(s + kTarget, (c.call(p_mnk::f_0605B91E, 0x5C) & 0x3FFF) - 0x2000);
    }

    const u32 difference = c.call(p_mnk::f_06056D1C, 0x7A, lds16(s + kTarget) - lds16(s + kAngle));
    const u32 index = std::min<u32>(difference >> 8, kLastRate);
    const u32 step = lds16(frame + kTurnRates + 2 * index);
    push(ctx, 0 - limit);
    c.call(p_mnk::f_0602B4CC, 0xA8, s + kAngle, lds16(s + kTarget), step, limit);
    ctx.r[15] += 4;

    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_c
