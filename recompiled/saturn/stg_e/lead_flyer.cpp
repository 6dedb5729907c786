// The lead flyer: hidden for its first 150 frames, it climbs the diagonal
// until it is high enough, then hands its motion over to a follow value that
// it publishes, at three scales, in the follow shift block; other objects of
// the scene shift by that block, so the flyer seems to lead the whole scene.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

// Moves one slot along a diagonal with two 16-bit values, its own speed and a follow value, both
// in 1/256 units per frame. Phases 0 to 2 set up, wait and climb on the speed alone. From phase 3
// on, each phase adjusts one or both values, stores them in the slot and ends in follow_step,
// which reads them back, publishes the follow value and moves the flyer by the difference. Equal
// values hold it still on screen while the published shift goes on.
Routine r_060E5FB8{module, 0x060E5FB8, f_060E5FB8, 310};

namespace {
using namespace scene_slot;

constexpr u32 kPatterns = 0x060EF694;
constexpr u32 kFirstScript = 0x060EA2BC;
constexpr u32 kChaseScript = 0x060EA2D0;
// 16.0 units per frame, as speeds are shifted left by 8 to become 16.16.
constexpr u32 kStartSpeed = 0x1000;
constexpr u32 kHiddenFrames = 150;
constexpr u32 kSwingFrames = 130;
constexpr i32 kClimbTop = -0x00800000;   // -128.0
constexpr i32 kSwingCentre = 0x00060000; // 6.0
constexpr u32 kSwingStep = 29;
constexpr u32 kChaseStep = 16;
constexpr i32 kChaseCeiling = 0x0600;
constexpr u32 kBoostSound = 0x8039;
constexpr u32 kLocals = 4;

namespace at {
// These are offsets inside the routine, given to c.call as the call site. Two names recur outside
// this namespace with another meaning: unqualified kChaseScript is the script's address and
// kBoostSound the sound number.
constexpr u32 kScript = 0x5A;
constexpr u32 kClimbAnimate = 0x88;
constexpr u32 kChaseScript = 0xDA;
constexpr u32 kSwingAnimate = 0xE6;
constexpr u32 kChaseAnimate = 0x1F0;
constexpr u32 kBoostSound = 0x220;
constexpr u32 kApproach = 0x258;
constexpr u32 kRunAnimate = 0x262;
} // namespace at

// The follow value as published: the 16-bit word sign-extended, at the
// scales 1, 16 and 1/256 (arithmetic shift).
void publish(u32 w) {
    // For w = 0x1000 the three values are 0x1000, 0x10000 and 0x10. Each fills one 8-byte pair,
    // negated long first. The signed shift needs w already sign-extended, as follow_step's lds16
    // supplies it.
    const u32 scaled[] = {w, w << 4, u32(i32(w) >> 8)};
    for (u32 i = 0; i < 3; i++) {
        st32(kViewDrift + 8 * i, 0u - scaled[i]);
        st32(kViewDrift + 8 * i + 4, scaled[i]);
    }
}

void restore(SH2Context& ctx) {
    // The local long lies below the saved registers, so it must be dropped first or PR would be
    // popped from it.
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}

void draw(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1DE, 0x1EC, 9);
    ctx.r[4] = s + kRecord;
    restore(ctx);
    jump(ctx, p_mnk::f_0600E89C);
}

void animate(const OverlayCode& c, u32 s, u32 jsr) {
    c.call(p_mnk::f_0601612A, jsr, s + kRecord);
}

// Moves by (speed - follow) along the diagonal, in the order the four adds are made.
void follow_step(const OverlayCode& c, u32 s) {
    c.run(0x114, 0x166, 38);
    // Both values come from the slot, so a caller must store its changes before calling.
    const u32 w = lds16(s + kCounter);
    const u32 speed = lds16(s + kSpeed);
    publish(w);
    c.run(0x168, 0x1DC, 30);
    st32(s + kX, ld32(s + kX) + (speed << 8));
    st32(s + kY, ld32(s + kY) - (speed << 8));
    st32(s + kX, ld32(s + kX) - (w << 8));
    st32(s + kY, ld32(s + kY) + (w << 8));
    draw(c, s);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x1E, 0x56, 30);
    st16(s + kDrawMode, 0x0080);
    st32(s + kPatternTable, kPatterns);
    st16(s + kPattern, 1);
    st16(s + kColour, 0x0100);
    st16(s + kSpeed, kStartSpeed);
    st16(s + kSize, 0x0100);
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, kFirstScript);
    c.run(0x5E, 0x66, 6);
    // The setup call goes on into hidden_wait, so it uses up the first of the 150 frames.
    st16(s + kTimer, kHiddenFrames);
    st8(s + kPhase, 1);
}

void hidden_wait(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x68, 0x74, 8);
    const u16 left = u16(ld16(s + kTimer) - 1);
    st16(s + kTimer, left);
    if (left == 0) {
        c.run(0x76, 0x7A, 3);
        st8(s + kPhase, 2);
    }
    // Returns without going through draw(), which is what keeps the flyer hidden, even on the
    // frame that advances the phase.
    c.run(0x7C, 0x84, 10);
    restore(ctx);
    rts(ctx);
}

void climb(const OverlayCode& c, u32 s) {
    c.run(0x86, 0x86, 1);
    animate(c, s, at::kClimbAnimate);
    c.run(0x8C, 0xA8, 18);
    const u32 speed = lds16(s + kSpeed);
    st32(s + kX, ld32(s + kX) + (speed << 8));
    st32(s + kY, ld32(s + kY) - (speed << 8));
    // Smaller y is higher here, and the climb lowers y by 16.0 per frame at the starting speed.
    if (i32(ld32(s + kY)) <= kClimbTop) {
        c.run(0xAA, 0xC6, 12);
        // The follow value starts equal to the speed, so the flyer's net motion is zero at the
        // handover and the shift takes over its full 16.0 per frame.
        st16(s + kCounter, kStartSpeed);
        st16(s + kTimer, kSwingFrames);
        st8(s + kPhase, 3);
    }
    draw(c, s);
}

void swing(const OverlayCode& c, u32 s) {
    c.run(0xC8, 0xD4, 8);
    const u16 left = u16(ld16(s + kTimer) - 1);
    st16(s + kTimer, left);
    if (left == 0) {
        c.run(0xD6, 0xD8, 2);
        // On the 130th swing frame the new script starts before the animation call below, so that
        // call already works on it.
        c.call(p_mnk::f_0601617C, at::kChaseScript, s + kRecord, kChaseScript);
        c.run(0xDE, 0xE2, 3);
        st8(s + kPhase, 4);
    }
    c.run(0xE4, 0xE4, 1);
    animate(c, s, at::kSwingAnimate);
    c.run(0xEA, 0xF6, 8);
    // The follow value is pushed according to the side of 6.0 that y is on, like a spring of
    // constant force. The first step takes it from 4096 to 4125, which moves y by 29/256, about
    // +0.11; past the centre the sign turns, so y swings around it.
    if (i32(ld32(s + kY)) < kSwingCentre) {
        c.run(0xF8, 0x104, 6);
        st16(s + kCounter, ld16(s + kCounter) + kSwingStep);
    } else {
        c.run(0x106, 0x112, 6);
        st16(s + kCounter, ld16(s + kCounter) - kSwingStep);
    }
    follow_step(c, s);
}

void chase(const OverlayCode& c, u32 s) {
    c.run(0x1EE, 0x1EE, 1);
    animate(c, s, at::kChaseAnimate);
    c.run(0x1F4, 0x1FE, 7);
    // Cues 1 and 2 act on every frame while the cue byte holds them; cue 3 acts once, because it
    // leaves this phase.
    switch (ld8(s + kCue)) {
    case 1:
        c.run(0x200, 0x208, 6);
        st16(s + kSpeed, ld16(s + kSpeed) - 16);
        break;
    case 2:
        c.run(0x20A, 0x212, 6);
        st16(s + kSpeed, ld16(s + kSpeed) + 8);
        break;
    case 3:
        c.run(0x214, 0x21E, 6);
        c.call(p_mnk::f_060120EC, at::kBoostSound, kBoostSound);
        c.run(0x224, 0x236, 11);
        // Adds 8.0 units per frame in one go. The ceiling test below still runs on this call and
        // may take 16 back.
        st16(s + kSpeed, ld16(s + kSpeed) + 0x0800);
        st8(s + kPhase, 5);
        break;
    default:
        break;
    }
    c.run(0x238, 0x240, 6);
    // Eases the speed down rather than clamping it: with no cue, 0x1000 needs 160 frames to reach
    // 0x0600. Under cue 2 it settles into alternating between 0x05F8 and 0x0600.
    if (i32(lds16(s + kSpeed)) > kChaseCeiling) {
        c.run(0x242, 0x248, 4);
        st16(s + kSpeed, ld16(s + kSpeed) - 16);
    }
    c.run(0x24A, 0x256, 7);
    // Uses the speed as just adjusted, so the follow value is worked out against this frame's
    // target.
    const u32 w =
        c.call(p_mnk::f_06031D96, at::kApproach, lds16(s + kCounter), lds16(s + kSpeed), kChaseStep);
    c.run(0x25C, 0x25E, 2);
    st16(s + kCounter, w);
    follow_step(c, s);
}

void run_away(const OverlayCode& c, u32 s) {
    c.run(0x260, 0x260, 1);
    animate(c, s, at::kRunAnimate);
    c.run(0x266, 0x270, 6);
    // The follow value is left alone here, so the scene's shift stays constant while the flyer's
    // lead over it grows by 0.25 units per frame on each call.
    st16(s + kSpeed, ld16(s + kSpeed) + 64);
    follow_step(c, s);
}

} // namespace

void f_060E5FB8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E5FB8);
    c.run(0x00, 0x1C, 20);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kLocals;
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0x0601612A;
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        return hidden_wait(c, s);
    case 1:
        return hidden_wait(c, s);
    case 2:
        return climb(c, s);
    case 3:
        return swing(c, s);
    case 4:
        return chase(c, s);
    case 5:
        return run_away(c, s);
    default:
        c.run(0x272, 0x27E, 10);
        restore(ctx);
        rts(ctx);
    }
}

} // namespace p_stg_e
