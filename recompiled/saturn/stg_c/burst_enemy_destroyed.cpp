// The burst-firing enemy once shot down: it walks and hops, fires backwards
// every eighth frame, and when its timer runs out becomes one of the main
// program's follow-up objects.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_c/burst_enemy.h"

namespace p_stg_c::burst_enemy {

namespace {
constexpr u32 kFollowUpRecord = 0x060EB4B4;
constexpr u32 kFollowUps = 0x06079E14; // eight handler longs
constexpr u32 kFirstShotSlot = 0x140;

namespace at {
constexpr u32 kRefill = 0x50E, kFollowUpDraw = 0x512, kWalk = 0x550, kPlace = 0x554, kMove = 0x55A;
} // namespace at
} // namespace

void destroyed(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    if ((ld16(kPlayerFlags) & kForcedEnd) != 0) st16(s + kTimer, 1);
    st16(s + kTimer, ld16(s + kTimer) - 1);
    if (i32(lds16(s + kTimer)) <= 0) {
        c.call(p_mnk::f_0604940C, at::kRefill, s, kFollowUpRecord, 0);
        const u32 r = c.call(p_mnk::f_0605B91E, at::kFollowUpDraw);
        release_frame(ctx);
        ctx.r[4] = ld32(kFollowUps + 4 * (r & 7));
        ctx.r[5] = s;
        branch_poll(ctx, c.tm);
        return jump(ctx, p_mnk::f_06007EC8);
    }
    c.call(f_060E5882, at::kWalk, s);
    c.call(p_mnk::f_060156D8, at::kPlace, s);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    st16(s + kShotCounter, ld16(s + kShotCounter) + 1);
    ctx.r[4] = s;
    ctx.r[6] = kFirstShotSlot;
    burst_closing_steps(ctx, c.tm, (ld16(s + kShotCounter) & 7) == 0);
}

} // namespace p_stg_c::burst_enemy
