// A scripted large enemy that ends in a ring: the slot plays the effect of
// its kind once where the enemy was, waits its delay, then spawns one child
// a frame on a circle about itself, evenly spread over a turn from a random
// base heading and flying outwards at a random speed, waits the delay again
// and frees itself. A lost spawn still counts, so the ring keeps its gap.
// r13 stays 1 throughout: an empty spawn list hands it back as the child.
#include "recompiled/saturn/mnk/enemies_e/kind_steps.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0604C2E2{module, 0x0604C2E2, f_0604C2E2, 309};

namespace {
using namespace kind_steps;
using namespace kind_slot;
constexpr int kSaved = 13;
constexpr u32 kLocals = 8; // the copy of the ring radii
constexpr u32 kAnimating = 0x01;
constexpr u32 kSpawning = 0x10;
constexpr u32 kLongestDelay = 10;

void finish(Walk& w) {
    w.run(3);
    w.c.ctx.r[15] += kLocals;
    leave(w, kSaved);
}

void start(Walk& w) {
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.slot();
    open_hand_over(w);
    w.run(3);
    w.call(f_0604D384, s + kSprite, script_kind(s));
    w.run(6);
    const u32 kind = script_kind(s);
    if (kind <= 8) {
        w.run(4);
        st32(s + kChildHandler, kind_data::kRingHandlers[kind]);
    }
    w.run(6);
    st16(s + kScriptCount, ld16(s + kScriptCount) & 0xFF);
    ctx.r[1] = script_kind(s);
    ctx.r[0] = 3;
    const u32 radius_index = w.call(f_060566F0);
    w.run(10);
    st16(s + kParam1, radius_index);
    st16(s + kFlags, kAnimating);
    st16(s + kSpawned, 0);
    u32 delay = ld8(s + kDelay) & 15;
    st8(s + kDelay, delay);
    if (delay == 0) delay = 1;
    if (delay > kLongestDelay) delay = kLongestDelay;
    st8(s + kDelay, delay);
    w.run(2);
    st8(s + kCountdown, ld8(s + kDelay));
    const u32 r = w.call(f_0605B91E);
    w.run(4);
    st16(s + kHeading, r & 0xFF00);
    ctx.r[1] = 0x10000;
    ctx.r[0] = ld16(s + kScriptCount);
    const u32 step = w.call(f_06056594);
    w.run(3);
    st16(s + kHeadingStep, step);
    st8(s + slot::kPhase, 2);
}

void spawn(Walk& w) {
    SH2Context& ctx = w.c.ctx;
    const u32 s = w.slot();
    w.at = 0x1A0;
    w.run(3);
    st32(kind_data::kRingShotList, ld32(s + kChildHandler));
    const u32 c = w.call(f_06031F9E, s + kSprite, kind_data::kRingShotList, kEffectFirstSlot, kEffectSlots);
    w.run(2);
    if (c != 0) {
        const u32 r = w.call(f_0605B91E);
        w.run(12);
        st16(s + kChildSpeed, 0x80 + (r & 0xFF));
        const i32 turn = i32(lds16(s + kHeadingStep)) * i32(lds16(s + kSpawned));
        st16(s + kChildHeading, ld16(s + kHeading) + u32(turn));
        st32(c + kX, ld32(s + kX));
        st32(c + kY, ld32(s + kY));
        st32(c + kZ, ld32(s + kZ) - kind_data::kRingChildDrop);
        w.run(6);
        const u32 radius = lds16(ctx.r[15] + 2 * lds16(s + kParam1));
        w.call(f_06016520, c + kX, ld16(s + kChildHeading), radius);
        w.run(3);
        w.call(f_06045F14, c + kVelocityX, ld16(s + kChildHeading),
              lds16(s + kChildSpeed));
        w.run(5);
        st32(c + kLink, ld32(s + kLink));
        st8(c + slot::kPhase, 1);
    }
    w.run(3);
    st16(s + kSpawned, ld16(s + kSpawned) + 1);
}

void running(Walk& w) {
    const u32 s = w.slot();
    w.at = 0x100;
    w.run(3);
    if (ld16(s + kFlags) & kAnimating) {
        const u32 step = w.call(f_0601612A, s + kSprite);
        w.run(2);
        if (i32(step) >= 0) {
            w.call(f_0600E6E6, s + kSprite);
        } else {
            w.run(3);
            st16(s + kFlags, ld16(s + kFlags) ^ kAnimating);
        }
    }
    w.at = 0x130;
    w.run(3);
    if ((ld16(s + kFlags) & kSpawning) == 0) {
        w.run(4);
        const u32 countdown = (ld8(s + kCountdown) - 1) & 0xFF;
        st8(s + kCountdown, countdown);
        if (countdown == 0) {
            w.run(5);
            st16(s + kFlags, ld16(s + kFlags) | kSpawning);
            st8(s + kCountdown, ld8(s + kDelay));
        }
        return;
    }
    w.at = 0x160;
    w.run(4);
    if (i32(lds16(s + kSpawned)) >= i32(lds16(s + kScriptCount))) {
        w.run(3);
        if (ld8(s + kCountdown) != 0) {
            w.run(3);
            st8(s + kCountdown, ld8(s + kCountdown) - 1);
        } else {
            w.run(2);
            st8(s + slot::kKind, 0);
        }
        return;
    }
    spawn(w);
}
} // namespace

void f_0604C2E2(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604C2E2);
    Walk w{c, 0};
    w.run(6);
    open_frame(ctx, kSaved);
    ctx.r[13] = 1;
    ctx.r[15] -= kLocals;
    w.run(8);
    for (u32 k = 0; k < 6; k += 2)
        st16(ctx.r[15] + k, ld16(kind_data::kRingRadii + k));
    const u32 phase = ld8(ctx.r[14] + slot::kPhase);
    w.run(4);
    if (phase <= 1) {
        start(w);
        running(w);
    } else if (phase == 2) {
        running(w);
    }
    w.at = 2 * r_0604C2E2.size - 12;
    finish(w);
}

} // namespace p_mnk
