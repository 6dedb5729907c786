// The breakaway piece: rides on its parent for a short random time, then
// flies off spinning at a random speed with the break-away sound and, after a
// random flight, hands its slot to the main program's explosion.
#include "recompiled/saturn/stg_a/effect_objects.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_a {

// Moves a piece through the phases kept in its slot: setup, riding and flight. Setup runs on into
// riding in the same call because both tests use the phase read at the start, while the change
// from riding to flight takes effect on the next call. A call ends by jumping to the draw routine,
// or to the explosion hand-over when the flight time is used up.
Routine r_060E0582{module, 0x060E0582, f_060E0582, 138};

namespace {
using namespace obj;

constexpr u32 kVelocity = 64;
constexpr u32 kRelativeHeading = 92;
constexpr u32 kHoldTimer = 122;
constexpr u32 kSpin = 124;
constexpr u32 kFlightTimer = 130;
constexpr u32 kRecordWord16 = 32;
constexpr u32 kPieceKind = 0xFF;
constexpr u32 kBreakSound = 0x45;
constexpr u32 kExplosion = 0x0602C28C;

namespace at {
constexpr u32 kHoldRandom = 0x46;
constexpr u32 kSpinRandom = 0x54;
constexpr u32 kPlace = 0x6A;
constexpr u32 kSpeedRandom = 0x8E;
constexpr u32 kVector = 0xA4;
constexpr u32 kSound = 0xAC;
constexpr u32 kFlightRandom = 0xB4;
constexpr u32 kMove = 0xF2;
} // namespace at

void set_up(const OverlayCode& c, u32 s) {
    st8(s + kKind, kPieceKind);
    st16(s + kDrawMode, 0xA0);
    st32(s + kPatternTable, kSwivelPatterns);
    st16(s + kPattern, 0x12);
    st16(s + kBaseScale, 0x180);
    st16(s + kRecordWord16, 0);
    st16(s + kColour, 0);
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    st16(s + kHitShape, 0);
    // The heading at setup is kept as an offset from the parent's, so the piece turns with it.
    st16(s + kRelativeHeading, ld16(s + kHeading));
    // The mask keeps bits 0, 4 and 6, so the hold is 0, 1, 16, 17, 64, 65, 80 or 81.
    st16(s + kHoldTimer, c.random(at::kHoldRandom) & 0x51);
    // A signed turn of -128 to 127 per flight frame.
    st16(s + kSpin, (c.random(at::kSpinRandom) & 0xFF) - 0x80);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

void attached(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_06015B4E, at::kPlace, s);
    st16(s + kHeading, ld16(ld32(s + kParent) + kHeading) + ld16(s + kRelativeHeading));
    const u32 hold = lds16(s + kHoldTimer);
    st16(s + kHoldTimer, hold - 1);
    // Tests the value before the decrement: a hold of 0 rides for one call and is released on the
    // second.
    if (i32(hold) >= 0) return;
    // From 0.25 to just under 2.25 in 16.16.
    const u32 speed = (c.random(at::kSpeedRandom) & 0x1FFFF) + 0x4000;
    c.call(p_mnk::f_06016476, at::kVector, s + kVelocity, lds16(s + kHeading), speed);
    c.call(p_mnk::f_060120EC, at::kSound, kBreakSound);
    // 28 to 59. The flight also tests the value before its decrement, so 28 gives 29 moves.
    st16(s + kFlightTimer, (c.random(at::kFlightRandom) & 0x1F) + 28);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}
} // namespace

void f_060E0582(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0582);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
    };

    const u32 phase = ld8(s + kPhase);
    if (phase == 0) set_up(c, s);
    if (phase <= 1) {
        attached(c, s);
    } else if (phase == 2) {
        const u32 flight = lds16(s + kFlightTimer);
        st16(s + kFlightTimer, flight - 1);
        if (i32(flight) < 0) {
            // The saved registers come off the stack before the jump, since control does not come
            // back here.
            leave();
            ctx.r[4] = kExplosion;
            ctx.r[5] = s;
            return jump(ctx, p_mnk::f_06007EC8);
        }
        st16(s + kHeading, ld16(s + kHeading) + ld16(s + kSpin));
        c.call(p_mnk::f_06016330, at::kMove, s);
    }
    leave();
    ctx.r[4] = s + kRecord;
    jump(ctx, p_mnk::f_0600F1BC);
}

} // namespace p_stg_a
