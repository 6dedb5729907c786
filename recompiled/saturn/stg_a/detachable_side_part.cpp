// The detachable side part: rides on one side of the stage 2 large enemy
// with the upper bits of its colour, and once the enemy is destroyed and
// releases this side it fires the aimed shots, scatters debris and flies off
// spinning until its slot becomes an explosion beside where it broke off.
#include "recompiled/saturn/stg_a/effect_objects.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_a {

// Steps the part through setup, riding and flight by the phase in its slot. While it is attached,
// a link result of -1 frees the slot at once. The parent's phase and break mask decide when
// break_off() runs, and that draws the random speed, angle, spin and flight time that the flight
// then uses. Up to and including the frame of the break, the part's colour is partly taken from
// the parent; after that it is drawn by another routine without that step.
Routine r_060E06C0{module, 0x060E06C0, f_060E06C0, 233};

namespace {
using namespace obj;

constexpr u32 kVelocity = 64;
constexpr u32 kSide = kWord112;
constexpr u32 kSpin = 128;
constexpr u32 kFlightTimer = 130;
constexpr u32 kRecordWord16 = 32;
constexpr u32 kBreakMask = 120; // the parent's
constexpr u32 kPartKind = 0x79;
constexpr u32 kPartColour = 0x2300;
constexpr u32 kDestroyedPhase = 15;
constexpr u32 kDebrisColour = 0x0690;
constexpr u32 kBreakSound = 0x45;
constexpr u32 kExplosion = 0x0602C28C;
constexpr u32 kLinkBroken = 0xFFFFFFFF;

namespace at {
constexpr u32 kPlace = 0x16;
constexpr u32 kFollow = 0x7C;
constexpr u32 kShots = 0xB2;
constexpr u32 kSpeedRandom = 0xBE;
constexpr u32 kAngleRandom = 0xCE;
constexpr u32 kVector = 0xEC;
constexpr u32 kDebris = 0x104;
constexpr u32 kSound = 0x110;
constexpr u32 kTimerRandom = 0x118;
constexpr u32 kSpinRandom = 0x12A;
constexpr u32 kMove = 0x168;
} // namespace at

void set_up(u32 s) {
    st8(s + kKind, kPartKind);
    // Reduced to 0 or 1 because the pattern, the release bit and the flight direction are all
    // derived from it; the pattern becomes 15 or 16.
    st16(s + kSide, ld16(s + kSide) & 1);
    st16(s + kDrawMode, 0xA0);
    st16(s + kPattern, ld16(s + kSide) + 15);
    st16(s + kColour, kPartColour);
    st16(s + kBaseColour, kPartColour);
    st32(s + kPatternTable, kSwivelPatterns);
    st16(s + kBaseScale, 0x180);
    // As a signed word this is -8.
    st16(s + kRecordWord16, 0xFFF8);
    st16(s + kHitShape, 0);
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    st8(s + kPhase, 1);
}

void break_off(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.call(p_mnk::f_06032014, at::kShots, s + kRecord, kSwivelBreakShot, 0x100, 0x40);
    st8(s + kPhase, 2);
    // From 0.5 to just under 2.5 in 16.16.
    const u32 speed = (c.random(at::kSpeedRandom) & 0x1FFFF) + 0x8000;
    // 0x3800 to 0x7700 in steps of 0x100. Side 0 takes the negative, so the two sides leave in
    // mirrored directions, and the debris call gets the same angle.
    u32 angle = (c.random(at::kAngleRandom) & 0x3F00) + 0x3800;
    if (ld16(s + kSide) == 0) angle = 0 - angle;
    c.call(p_mnk::f_06016476, at::kVector, s + kVelocity, angle, speed);
    push(ctx, kDebrisColour);
    c.call(p_mnk::f_0602BF68, at::kDebris, s + kX, 12, angle, 0x3000);
    ctx.r[15] += 4;
    c.call(p_mnk::f_060120EC, at::kSound, kBreakSound);
    // 55 to 118 frames of flight, with a spin of -16 to 15 per frame set below.
    st16(s + kFlightTimer, (c.random(at::kTimerRandom) & 0x3F) + 55);
    st16(s + kSpin, (c.random(at::kSpinRandom) & 0x1F) - 16);
}

// False when the slot was freed or handed on and nothing is drawn.
bool flight(const OverlayCode& c, u32 s) {
    const u32 timer = ld16(s + kFlightTimer);
    st16(s + kFlightTimer, timer - 1);
    // The value before the decrement is compared with 0, so a timer of 55 gives exactly 55 moves
    // and the 56th call ends the flight.
    if (timer == 0) {
        // Shifts the position by 64.0 toward the part's side and by 48.0 in Y. This must happen
        // before the slot is handed on, because the explosion takes over the same slot.
        st32(s + kX, ld32(s + kX) + (ld16(s + kSide) != 0 ? 0x00400000 : 0xFFC00000));
        st32(s + kY, ld32(s + kY) + 0x00300000);
        return false;
    }
    st16(s + kHeading, ld16(s + kHeading) + ld16(s + kSpin));
    c.call(p_mnk::f_06016330, at::kMove, s);
    return true;
}
} // namespace

void f_060E06C0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E06C0);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[13] = pop(ctx);
        ctx.r[14] = pop(ctx);
    };

    const u32 phase = ld8(s + kPhase);
    if (phase == 0) {
        // Placing comes before set_up(), so a part without a valid link is freed without being
        // filled in.
        if (c.call(p_mnk::f_06015B4E, at::kPlace, s) == kLinkBroken) {
            st8(s + kKind, 0);
            leave();
            return rts(ctx);
        }
        set_up(s);
    } else if (phase == 1) {
        if (c.call(p_mnk::f_06015E5E, at::kFollow, s) == kLinkBroken) {
            st8(s + kKind, 0);
            leave();
            return rts(ctx);
        }
        const u32 parent = ld32(s + kParent);
        // Side 0 waits for bit 0 of the parent's mask and side 1 for bit 1: a mask of 2 releases
        // side 1 alone, and 3 releases both. The mask has no effect before the parent reaches
        // phase 15.
        if (ld8(parent + kPhase) >= kDestroyedPhase &&
            (ld16(parent + kBreakMask) & (ld16(s + kSide) + 1)) != 0)
            break_off(c, s);
    } else if (phase == 2) {
        const bool drawn = flight(c, s);
        // Both outcomes end in a jump, so the registers and return address are restored first and
        // the arguments set afterwards.
        leave();
        if (!drawn) {
            ctx.r[4] = kExplosion;
            ctx.r[5] = s;
            return jump(ctx, p_mnk::f_06007EC8);
        }
        ctx.r[4] = s + kRecord;
        return jump(ctx, p_mnk::f_0600F03E);
    }

    const u32 parent = ld32(s + kParent);
    // The part keeps its own low eleven bits and follows the parent's top five: a parent colour of
    // 0xA690 with the part's 0x2300 gives 0xA300.
    st16(s + kColour, (ld16(parent + kBaseColour) & 0xF800) | (ld16(s + kBaseColour) & 0x07FF));
    leave();
    ctx.r[4] = s + kRecord;
    jump(ctx, p_mnk::f_0600F1BC);
}

} // namespace p_stg_a
