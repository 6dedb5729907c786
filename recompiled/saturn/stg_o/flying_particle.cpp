// The flying particle of stage 3: a random speed and pitch on its spawner's
// heading give it one fixed velocity; it loops the pictures of one of four
// variants until it leaves the box about the play space's origin.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Gives a particle slot its random motion and picture set once, then moves, tests and draws it on
// each call. The first call sets up and flies at once, so the particle is seen in the frame it
// starts. Set-up needs the heading and the variant already in the slot, and draws the speed and
// pitch before the velocity is worked out from them. Leaving the box clears the slot's kind before
// the draw is reached.
Routine r_060E2BE8{module, 0x060E2BE8, f_060E2BE8, 196};

namespace {
using namespace o_slot;

constexpr u32 kParticleKind = 0x99;
// Four entries of 4 bytes each, for variants 0 to 3.
constexpr u32 kVariantTable = 0x060ED084; // base pattern and frame count words by variant
constexpr u32 kVariant = 112;
constexpr u32 kBasePattern = 114;
constexpr u32 kFrames = 116;
constexpr u32 kAnimationStep = 122;
constexpr u32 kAnimationPhase = 124;
constexpr u32 kScreenThird = 32;
constexpr u32 kFixedVariant = 3;

namespace at {
constexpr u32 kSpeedRandom = 0x4A;
constexpr u32 kPitchRandom = 0x5A;
constexpr u32 kVelocity = 0x70;
constexpr u32 kStepRandom = 0x76;
constexpr u32 kVariantRandom = 0x92;
constexpr u32 kVariantRemainder = 0x9E;
constexpr u32 kMove = 0xDA;
constexpr u32 kBox = 0xE2;
constexpr u32 kAnimate = 0xF6;
} // namespace at

void start(const OverlayCode& c, u32 s) {
    c.run(0x14, 0x4C, 32);
    st8(s + kKind, kParticleKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kPatternTable, kTurretPatterns);
    st16(s + kPattern, 0);
    st16(s + kSavedColour, 0);
    st16(s + kColour, 0);
    st8(s + kHitClass, 0);
    st8(s + kCredit, 0);
    st16(s + kSecondScale, 0x100);
    st8(s + kSize, 4);
    const u32 r1 = c.random(at::kSpeedRandom);
    c.run(0x4E, 0x5C, 7);
    // Gives 0x200 to 0x5FF, which is 2.0 to just under 6.0 with 8 fraction bits.
    st16(s + kSpeed, 0x200 + (r1 & 0x3FF));
    const u32 r2 = c.random(at::kPitchRandom);
    c.run(0x5E, 0x72, 9);
    // The mask keeps multiples of 0x100 from 0 to 0x7F00, so the pitch runs from -0x3F00 to
    // 0x4000, about a quarter turn either way. It must be stored before the velocity call below.
    st16(s + kAngle, (r2 & 0x7F00) - 0x3F00);
    c.call(p_mnk::f_06034EBC, at::kVelocity, s + kRecord);
    c.run(0x74, 0x78, 2);
    const u32 r3 = c.random(at::kStepRandom);
    c.run(0x7A, 0x88, 8);
    // 64 to 127, so particles of the same variant run through their pictures at different rates.
    st16(s + kAnimationStep, 64 + (r3 & 63));
    // A spawner that stores variant 3 keeps it. Any other value is replaced by a random one from 0
    // to 2, so variant 3 never comes up by chance.
    if (lds16(s + kVariant) != kFixedVariant) {
        c.run(0x8A, 0x94, 4);
        const u32 r4 = c.random(at::kVariantRandom);
        c.run(0x96, 0xA0, 5);
        // The mask makes the dividend non-negative, which keeps the remainder within 0 to 2 and
        // the table index valid.
        st16(s + kVariant, c.remainder(at::kVariantRemainder, r4 & 0xFFFF, 3));
    }
    c.run(0xA2, 0xCE, 24);
    const u32 entry = kVariantTable + 4 * lds16(s + kVariant);
    st16(s + kBasePattern, ld16(entry));
    st16(s + kFrames, ld16(entry + 2));
    st16(s + kScreenX, 0);
    st16(s + kScreenY, 0);
    st16(s + kScreenThird, 0);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

void flight(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xD0, 0xDC, 4);
    c.call(p_mnk::f_06016330, at::kMove, s);
    c.run(0xDE, 0xE4, 3);
    // A result other than 0 means outside the box. The slot is freed and nothing is drawn, and the
    // saved registers are restored here because this path does not reach the jump below.
    if (c.call(p_mnk::f_06031490, at::kBox, s + kRecord) != 0) {
        c.run(0x10C, 0x118, 8);
        st8(s + kKind, 0);
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
        return rts(ctx);
    }
    c.run(0xE6, 0xF8, 8);
    const u32 frame = c.call(p_mnk::f_06031A92, at::kAnimate, s + kAnimationPhase, lds16(s + kAnimationStep),
                             lds16(s + kFrames));
    c.run(0xFA, 0x10A, 10);
    // The returned frame number counts from the variant's base pattern. The frame count passed
    // above bounds the loop.
    st16(s + kPattern, ld16(s + kBasePattern) + frame);
    ctx.r[4] = s + kRecord;
    // The saved registers go back before the jump, so the draw routine returns straight to this
    // routine's caller.
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    jump(ctx, p_mnk::f_0600F1BC);
}
} // namespace

void f_060E2BE8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2BE8);
    c.run(0x00, 0x0E, 9);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) {
        start(c, s);
        return flight(c, s);
    }
    if (phase == 1) return flight(c, s);
    // Phases above 1 leave the slot untouched.
    c.run(0x11A, 0x120, 5);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_o
