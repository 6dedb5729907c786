// The shrinking puff: takes over the position, velocity and zoom it finds in
// its slot, jitters once, slows over seven frames and shrinks away, turning
// paler once it is below half its first size.
#include "recompiled/saturn/stg_a/effect_objects.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_a/stg_a_memory.h"

namespace p_stg_a {

// The first call sets the slot up and later ones shrink it, but all of them advance the script,
// slow the velocity while the counter lasts, move the puff and end by drawing it. Position,
// velocity and zoom must already be in the slot, since set-up only adjusts them.
Routine r_060E144A{module, 0x060E144A, f_060E144A, 121};

namespace {
using namespace obj;

constexpr u32 kPuffKind = 0x7A;
constexpr u32 kSize = 16;
constexpr u32 kHalfZoom = 90;
constexpr u32 kSlowDown = 122;
constexpr u32 kScoreBits = 144;
constexpr u32 kBurstScript = 0x060E68C6;
constexpr u32 kShrink = 12;
constexpr u32 kSlowFrames = 7;
constexpr u32 kDecayDivisor = 10;
constexpr u32 kColourFull = 0x0450;
constexpr u32 kColourPale = 0x0460;

namespace at {
constexpr u32 kRandom = 0x3A;
constexpr u32 kStartScript = 0x7C;
constexpr u32 kDecaySteps = 0x88;
constexpr u32 kScriptStep = 0xD4;
constexpr u32 kDecay = 0xE8;
constexpr u32 kMove = 0xF2;
} // namespace at

void set_up(const OverlayCode& c, u32 s) {
    st8(s + kKind, kPuffKind);
    st16(s + kDrawMode, 0x80);
    st32(s + kPatternTable, kSmallEnemyDrawing);
    st16(s + kPattern, 9);
    st16(s + kColour, kColourFull);
    st8(s + kSize, 24);
    st8(s + kScoreBits, 0);
    // Half the starting zoom, signed and rounded toward zero: 385 gives 192.
    st16(s + kHalfZoom, u32(i32(i16(ld16(s + kBaseScale))) / 2));
    const u32 r = c.random(at::kRandom);
    // One random number serves both axes, bits 0-4 for x and 16-20 for y, each shifting by -16 to
    // 15. Only the upper word of each long position changes, so the fraction is kept.
    st16(s + kX, ld16(s + kX) + (r & 31) - 16);
    st16(s + kY, ld16(s + kY) + ((r >> 16) & 31) - 16);
    st16(s + kZ, ld16(s + kZ) - 3);
    c.call(p_mnk::f_0601617C, at::kStartScript, s + kRecord, kBurstScript);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    c.call(p_mnk::f_06016E34, at::kDecaySteps, s, kDecayDivisor);
    st16(s + kSlowDown, kSlowFrames);
}

void shrink(u32 s) {
    // From a zoom of 100 the fifth step gives 40, below the half of 50, and turns it pale; the
    // ninth gives -8 and clears the kind.
    st16(s + kBaseScale, ld16(s + kBaseScale) - kShrink);
    if (i32(lds16(s + kBaseScale)) <= 0) st8(s + kKind, 0);
    if (i32(lds16(s + kBaseScale)) < i32(lds16(s + kHalfZoom))) st16(s + kColour, kColourPale);
}
} // namespace

void f_060E144A(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E144A);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = s;

    // Read before set-up raises it, so the first call does not shrink as well.
    const u32 phase = ld8(s + kPhase);
    if (phase == 0)
        set_up(c, s);
    else if (phase == 1)
        shrink(s);

    c.call(p_mnk::f_0601612A, at::kScriptStep, s + kRecord);
    if (ld16(s + kSlowDown) != 0) {
        st16(s + kSlowDown, ld16(s + kSlowDown) - 1);
        c.call(p_mnk::f_0601706A, at::kDecay, s + kRecord);
    }
    c.call(p_mnk::f_06016330, at::kMove, s);

    // The return address must be back in pr before the jump, because the drawing routine returns
    // directly to this one's caller.
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    ctx.r[4] = s + kRecord;
    jump(ctx, p_mnk::f_0600F03E);
}

} // namespace p_stg_a
