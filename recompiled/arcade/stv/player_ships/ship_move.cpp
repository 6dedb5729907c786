// A ship's sideways speed from the lever, its move within the rectangle of
// its camera mode, and two services for stage code: the camera made to
// follow an object, and the y distance from an object to the nearer player.
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

Routine r_0601A878{module, 0x0601A878, f_0601A878, 48};
Routine r_0601A9B2{module, 0x0601A9B2, f_0601A9B2, 17};
Routine r_0601A9D4{module, 0x0601A9D4, f_0601A9D4, 20};
Routine r_0601AEF0{module, 0x0601AEF0, f_0601AEF0, 41};
Routine r_0601B008{module, 0x0601B008, f_0601B008, 46};

namespace {
using namespace ships;
constexpr u32 kLeverRight = 0x40;
constexpr u32 kLeverLeft = 0x80;
constexpr u32 kFollowMode = 3;
constexpr u32 kStageTwoFollowMode = 4;
constexpr u32 kNone = 0xFFFFFFFF;

inline u32 absolute(SH2Context& ctx, const Timing& tm, u32 v, u32 ret) {
    return direct_on(ctx, tm, f_0605376C, v, ret);
}

// The shared body of both entries: one bound per axis, chosen by the step's
// sign; meeting it cancels that axis's extra velocity and its decay step.
void bounded_move(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    const u32 s = r[4];
    const bool both = ld8(kPresence) != 0 && ld8(kPresence + 1) != 0;
    const u32 e = kShipBounds + bounds::kEntrySize * (both ? 0 : ld32(kCameraMode));
    struct Axis {
        u32 pos, step, lo, hi, decay, extra;
    };
    const Axis axes[2] = {{slot::kX, r[5], bounds::kXMin, bounds::kXMax, slot::kDecayStepX, slot::kExtraX},
                          {slot::kY, r[6], bounds::kYMin, bounds::kYMax, slot::kDecayStepY, slot::kExtraY}};
    for (const Axis& a : axes) {
        const u32 sum = ld32(s + a.pos) + a.step;
        const bool rising = i32(a.step) > 0;
        const bool met = rising ? i32(sum) > i32(ld32(e + a.hi)) : i32(sum) < i32(ld32(e + a.lo));
        branch_poll(ctx, tm);
        if (!met) {
            st32(s + a.pos, sum);
            continue;
        }
        st32(s + a.decay, 0);
        st32(s + a.extra, 0);
        st32(s + a.pos, ld32(e + (rising ? a.hi : a.lo)));
    }
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// The two step words the entries leave below the stack top, which the body's
// saves then overwrite.
void pass_steps(SH2Context& ctx, u32 x, u32 y) {
    u32* r = ctx.r;
    st32(r[15] - 8, x);
    st32(r[15] - 4, y);
    r[5] = x;
    r[6] = y;
}
} // namespace

// Only pushes the speed up or down; a released lever keeps the velocity, but
// the limit applies on every call.
void f_0601A878(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601A878);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13});
    const u32 s = r[4];
    const u32 speed = lds16(s + slot::kSpeed);
    const u32 d = r[5] & (kLeverRight | kLeverLeft);
    if (d == kLeverRight)
        st32(s + slot::kVelocityX, ld32(s + slot::kVelocityX) + speed);
    else if (d == kLeverLeft)
        st32(s + slot::kVelocityX, ld32(s + slot::kVelocityX) - speed);
    const u32 limit = speed << 8;
    const u32 v = ld32(s + slot::kVelocityX);
    const u32 magnitude = absolute(ctx, tm, v, 0x0601A8B4);
    if (i32(magnitude) > i32(limit)) {
        branch_poll(ctx, tm);
        st32(s + slot::kVelocityX, i32(ld32(s + slot::kVelocityX)) > 0 ? limit : 0u - limit);
    }
    frame.ret();
}

void f_0601A9B2(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601A9B2);
    const u32 s = ctx.r[4];
    pass_steps(ctx, ld32(s + slot::kExtraX) + ld32(s + slot::kVelocityX),
               ld32(s + slot::kExtraY) + ld32(s + slot::kVelocityY));
    branch_poll(ctx, tm);
    bounded_move(ctx, tm);
}

void f_0601A9D4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601A9D4);
    const u32 s = ctx.r[4];
    const u32 x = ld32(s + slot::kVelocityX), y = ld32(s + slot::kVelocityY);
    st32(s + slot::kDecayStepY, 0);
    st32(s + slot::kDecayStepX, 0);
    st32(s + slot::kExtraY, 0);
    st32(s + slot::kExtraX, 0);
    pass_steps(ctx, x, y);
    branch_poll(ctx, tm);
    bounded_move(ctx, tm);
}

// Stage 2 follows from further back; every other stage, whatever the value,
// takes the nearer follow mode.
void f_0601AEF0(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601AEF0);
    u32* r = ctx.r;
    Frame frame(ctx, {14});
    r[14] = r[4];
    r[4] = kCameraKind;
    r[5] = 0;
    r[6] = kCameraSlots;
    const u32 camera = direct(ctx, tm, f_06005F7A, 0x0601AF02);
    if (camera == 0 || r[14] == 0) {
        r[0] = kNone;
        return frame.ret();
    }
    st32(camera + slot::kLinked, r[14]);
    st8(camera + slot::kLinkKind, ld8(r[14] + object::kKind));
    st32(kCameraMode, ld32(kCurrentStage) == 2 ? kStageTwoFollowMode : kFollowMode);
    r[0] = 0;
    frame.ret();
}

// Equal distances keep the first player's; a distance that comes back
// negative (a difference of -2^31) counts as none.
void f_0601B008(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0601B008);
    u32* r = ctx.r;
    Frame frame(ctx, {14, 13, 12, 11, 10}, 4);
    st32(frame.base(), r[4]);
    u32 best = kNone;
    for (u32 p = 0; p < 2; p++) {
        if (ld8(kPresence + p) != 0) {
            const u32 diff = ld32(ld32(frame.base()) + slot::kY) - ld32(kPlayerPositions + 12 * p + 4);
            const u32 d = absolute(ctx, tm, diff, 0x0601B03A);
            if (i32(best) < 0 || i32(d) < i32(best)) best = d;
        }
        if (p == 0) branch_poll(ctx, tm);
    }
    r[0] = best;
    frame.ret();
}

} // namespace p_stv
