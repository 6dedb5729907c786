// The large object's next movement leg: the movement mode alone picks the
// target routine, the speed limit, the re-decision timer's range and, for
// the two wide modes, the accelerations. Every leg takes five draws.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_arcade_3 {

// Instruction counts up to the next entry: each span ends before it.
Routine r_060E3448{module, 0x060E3448, f_060E3448, 125};
Routine r_060E3542{module, 0x060E3542, f_060E3542, 149};

namespace {
namespace l = large;
constexpr u32 kShipXLimit = 192, kLowestRow = u32(-96);

// The timer becomes timer_base plus a remainder by timer_spread: 90 and 50 give 90 to 139.
struct Leg {
    u32 speed_limit, timer_base, timer_spread;
    u32 accel_x, accel_y; // bases of the drawn accelerations; 0: the target routine's own
};
constexpr Leg kNearLeg{0x140, 90, 50, 0, 0};
constexpr Leg kBesideLeg{0xC0, 100, 50, 0, 0};
constexpr Leg kSelectorLeg{0xC0, 100, 50, 0, 0};
constexpr Leg kSideLeg{0x280, 30, 50, 0x3000, 0x2000};
constexpr Leg kBoxLeg{0x180, 120, 50, 0x2000, 0x1800};
constexpr Leg kSlowLeg{0x40, 160, 60, 0, 0};
} // namespace

// Picks a target point near the ship that f_06027C96 returns, or leaves the choice to f_060E32C0
// when there is none. The accelerations are drawn after the branches join, so they are set on each
// path.
void f_060E3448(SH2Context& ctx) {
    enter(ctx, r_060E3448);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E3448.address};
    push(ctx, ctx.r[8]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    const u32 slot = ctx.r[14] = ctx.r[4];
    const u32 ship = c.call(p_stv::f_06027C96, 0x10, slot);
    if (ship == 0) {
        c.call(f_060E32C0, 0x1A, slot);
    } else if (i32(ld32(ship + l::kY)) < 0) {
        // The offset is 48 to 143, applied toward the other side of X zero: a ship at X 100 gives
        // a target from -43 to 52. The side test reads the full 32-bit X, while the target uses
        // its upper word.
        const u32 d = 48 + c.unsigned_remainder(c.random(0x28), 96, 0x30);
        const u32 xi = lds16(ship + l::kX), yi = lds16(ship + l::kY);
        st16(slot + l::kTargetX, i32(ld32(ship + l::kX)) > 0 ? xi - d : xi + d);
        // A ship row below -96 counts as -96, so row -150 gives a target Y from -224 to -177.
        const u32 m = i32(yi) > i32(kLowestRow) ? yi : kLowestRow;
        st16(slot + l::kTargetY, m + c.unsigned_remainder(c.random(0x56), 48, 0x5E) - 128);
    } else {
        const u32 limited = c.call(p_stv::f_06027B02, 0x7A, lds16(ship + l::kX), kShipXLimit);
        st16(slot + l::kTargetX, limited + c.unsigned_remainder(c.random(0x82), 96, 0x8A) - 64);
        // The target Y ends up 128 to 191 less than the ship's.
        st16(slot + l::kTargetY, lds16(ship + l::kY) - (c.random(0x9C) & 63) - 128);
    }
    st32(slot + l::kAccelX, 0x1000 + (c.random(0xB2) & 0xFFF));
    const u32 y = 0x1400 + (c.random(0xC2) & 0xFFF);
    st32(slot + l::kAccelY, y);
    ctx.r[0] = y;
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[8] = pop(ctx);
    rts(ctx);
}

// The target routine runs first because it may write accelerations of its own, which the wide legs
// then replace. Mode 99, for example, gets X 0x2000 to 0x2FFF and Y 0x1800 to 0x27FF.
void f_060E3542(SH2Context& ctx) {
    enter(ctx, r_060E3542);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E3542.address};
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    const u32 slot = ctx.r[14] = ctx.r[4];
    // The default case assigns no leg, so an unlisted mode, negative ones included, keeps this
    // one.
    const Leg* leg = &kSlowLeg;
    switch (i32(lds16(slot + l::kMoveMode))) {
    case 0:
        c.call(f_060E32F6, 0x20, slot);
        leg = &kNearLeg;
        break;
    case 1:
        c.call(f_060E3448, 0x44, slot);
        leg = &kBesideLeg;
        break;
    case 2:
        c.call(f_060E33A0, 0x68, slot);
        leg = &kSelectorLeg;
        break;
    case 98:
        c.call(f_060E327E, 0x8C, slot);
        leg = &kSideLeg;
        break;
    case 99:
        c.call(f_060E32C0, 0xCC, slot);
        leg = &kBoxLeg;
        break;
    default:
        c.call(f_060E32F6, 0x10C, slot);
        break;
    }
    st16(slot + l::kSpeedLimit, leg->speed_limit);
    st16(slot + l::kLegTimer,
         leg->timer_base + c.unsigned_remainder(c.random(0x110), leg->timer_spread, 0x118));
    // accel_x alone decides for both axes, so a leg that sets only accel_y would have it ignored.
    if (leg->accel_x != 0) {
        st32(slot + l::kAccelX, leg->accel_x + (c.random(0x120) & 0xFFF));
        const u32 y = leg->accel_y + (c.random(0x124) & 0xFFF);
        st32(slot + l::kAccelY, y);
        ctx.r[0] = y;
    }
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_arcade_3
