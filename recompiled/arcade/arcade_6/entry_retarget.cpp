// The background entry's retargeting, on every 64th value of its frame
// counter: toward a present player's x (limited to 192.0 either side of the
// reference point) and the course point's height raised by up to 31.0 at a
// random speed of 96 to 159, or with nobody playing toward the course point
// itself at 128; either way with the stage's approach rates.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_arcade_6 {

Routine r_060E0172{module, 0x060E0172, f_060E0172, 95};

namespace {
namespace le = p_stv::stage_background::entry;
constexpr u32 kShipLimit = 0x00C00000, kRiseMask = 0x001F0000, kSpeedMask = 0x3F;
constexpr u32 kBaseSpeed = 96, kNoPlayerSpeed = 128, kShipX = 52, kEvery64 = 0x3F;
} // namespace

void f_060E0172(SH2Context& ctx) {
    enter(ctx, r_060E0172);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E0172.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 8;
    const u32 frame = ctx.r[15];
    st32(frame, ctx.r[6]);
    st32(frame + 4, ctx.r[5]);
    const u32 e = ctx.r[14] = ctx.r[4];
    const auto restore = [&] {
        ctx.r[15] += 8;
        ctx.pr = pop(ctx);
        ctx.r[8] = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    ctx.r[0] = lds16(e + entry_program::kFrames);
    if ((ctx.r[0] & kEvery64) != 0) {
        restore();
        return rts(ctx);
    }
    const auto rates = [&] { copy_longs(e + le::kVelocityStepX, kRetargetRates, 12); };
    const u32 ship = ctx.r[13] = c.call(p_stv::f_06027D3A, 0x22);
    if (ship != 0) {
        ctx.r[8] = kRetargetPoint;
        const u32 x = c.call(p_stv::f_06027B34, 0x34, ld32(ship + kShipX), kShipLimit);
        st32(kRetargetPoint, ld32(ld32(frame + 4)) - x);
        const u32 rise = c.random(0x44) & kRiseMask;
        st32(kRetargetPoint + 4, ld32(ld32(frame) + 4) + rise);
        st32(kRetargetPoint + 8, ld32(e + le::kPositionZ));
        st16(kRetargetSpeed, kBaseSpeed + (c.random(0x5A) & kSpeedMask));
        rates();
        ctx.r[4] = e + le::kPositionX;
        ctx.r[5] = kRetargetPoint;
        ctx.r[6] = lds16(kRetargetSpeed);
    } else {
        rates();
        ctx.r[4] = e + le::kPositionX;
        ctx.r[5] = ld32(frame);
        ctx.r[6] = kNoPlayerSpeed;
    }
    ctx.r[7] = e + le::kTargetVelocityX;
    restore();
    branch_poll(ctx, tm);
    jump(ctx, p_stv::f_060148FC);
}

} // namespace p_arcade_6
