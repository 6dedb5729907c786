// One aimed shot of a plane-mounted turret: it takes the nearest player's
// distance and direction into its slot and fires its shot list at that
// direction only when the player is farther than a minimum distance, which
// shrinks as the game progresses. With no player present the last distance
// and direction stand.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E5AF6{module, 0x060E5AF6, f_060E5AF6, 39};

namespace {
constexpr u32 kPlayerDistance = 118; // signed halfword
constexpr u32 kPlayerDirection = 120;
constexpr u32 kShotList = 0x060ECEFC;
constexpr u32 kShotSlots = 256;
constexpr u32 kShotCountDownward = 0x8040;

namespace at {
constexpr u32 kNearest = 0x12;
constexpr u32 kBlend = 0x1C;
constexpr u32 kSpawn = 0x38;
} // namespace at
} // namespace

void f_060E5AF6(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5AF6);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 10);
    push_saved(ctx, 14);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    c.call(p_mnk::f_0602B0E8, at::kNearest, s + l_slot::kX, s + kPlayerDistance, s + kPlayerDirection);
    c.run(0x16, 0x1C, 4);
    const i32 nearest = i32(exts16(c.call(p_mnk::f_0602AF0C, at::kBlend, 120, 60)));
    c.run(0x20, 0x28, 5);
    if (i32(lds16(s + kPlayerDistance)) > nearest) {
        c.run(0x2A, 0x38, 8);
        push(ctx, kShotCountDownward);
        c.call(p_mnk::f_06032562, at::kSpawn, s, kShotList, lds16(s + kPlayerDirection), kShotSlots);
        r[15] += 4;
    }
    c.run(0x3C, 0x44, 5);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 14);
    rts(ctx);
}

} // namespace p_stg_l
