// A part drifting away from its parent at a random speed along the direction
// its creator gave it, with a shadow on the plane depth. Each time the hits
// use up its hit points it scores and goes on; once 96.0 below its parent it
// launches its own parts, jumps, launches a volley chosen by game progress
// and ends.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Checks the parent, then lets the phase byte choose the work: phase 0 sets up and drifts in one
// call, phase 1 drifts, phases 2 and 3 send one launch each, and phase 4 ends the slot. Drifting
// phases go on to the hit test, the drawing and the shadow, while the launching ones return early.
// The shadow is a record reserved at set-up and reached through the slot's child pointer.
Routine r_060E1E3E{module, 0x060E1E3E, f_060E1E3E, 239};

namespace {
constexpr u32 kKind = 0x73;
constexpr u32 kHitPoints = 0x060ECA34;
constexpr u32 kScripts = 0x060EED54;
constexpr u32 kHitBlock = 0x060ECAB4;
constexpr u32 kFirstLaunch = 0x060ED118;
constexpr u32 kSecondLaunches = 0x060EEE0C;
constexpr u32 kScore = 5000;
constexpr u32 kShadowDrawMode = 0x8080;
constexpr i32 kLaunchDrop = 0x00600000; // 96.0
constexpr u32 kJump = 0x00030000;

namespace at {
constexpr u32 kParentGone = 0x14;
constexpr u32 kDefaults = 0x36;
constexpr u32 kHitPoints = 0x58;
constexpr u32 kScript = 0x8A;
constexpr u32 kSpeed = 0x92;
constexpr u32 kVelocity = 0xA2;
constexpr u32 kReserve = 0xAC;
constexpr u32 kShadowDefaults = 0xB8;
constexpr u32 kDrift = 0xCC;
constexpr u32 kOnParent = 0xD8;
constexpr u32 kStep = 0xF2;
constexpr u32 kFirst = 0x112;
constexpr u32 kJumpX = 0x120;
constexpr u32 kJumpY = 0x136;
constexpr u32 kSecondRandom = 0x154;
constexpr u32 kSecond = 0x16E;
constexpr u32 kEnd = 0x17C;
constexpr u32 kHit = 0x18E;
constexpr u32 kAward = 0x19C;
constexpr u32 kDraw = 0x1A4;
constexpr u32 kProject = 0x1B2;
} // namespace at

void set_up(const OverlayCode& c, u32 s) {
    const u32 parent = ld32(s + p_mnk::slot::kParent);
    st8(s + p_mnk::slot::kKind, kKind);
    c.call(f_060E08F6, at::kDefaults, s + 16);
    // Words 76 and 80 hold the offset from the parent, not a place on the screen; drift compares
    // the second with the launch drop.
    st32(s + 76, ld32(s + 52) - ld32(parent + 52));
    st32(s + 80, ld32(s + 56) - ld32(parent + 56));
    st32(s + 84, 0);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPoints);
    st16(s + 0x8E, 4);
    st8(s + 0x91, 2);
    st8(s + 0x90, 0x20);
    st16(s + 0x9E, 0x0800);
    // Adding the slot's own word to the frame counter lets parts created in the same frame take
    // different scripts: word 2 at frame 7 gives 9 & 3 = 1.
    const u32 i = (ld16(s + 112) + ld32(p_mnk::kFrameCounter)) & 3;
    c.call(p_mnk::f_0601617C, at::kScript, s + 16, ld32(kScripts + 4 * i));
    // Speeds run from 128 to 191. The speed is stored before f_06016448 is called with the heading
    // word.
    st16(s + 88, 128 + (c.random(at::kSpeed) & 63));
    c.call(p_mnk::f_06016448, at::kVelocity, s, ld16(s + 94));
    const u32 shadow = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
    if (shadow != 0) {
        c.call(f_060E08F6, at::kShadowDefaults, shadow);
        st16(shadow + 6, kShadowDrawMode);
    } else {
        // Without a record the kind is cleared, yet this call still finishes its frame, which is
        // why the child count is tested before the shadow is used.
        st8(s + p_mnk::slot::kKind, 0);
    }
    st8(s + p_mnk::slot::kPhase, 1);
}

void drift(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_060163FA, at::kDrift, s + 16);
    c.call(p_mnk::f_06015A86, at::kOnParent, s + 16, ld32(s + p_mnk::slot::kParent) + 16);
    // The drop must exceed 96.0, and the step below still runs in that frame, so the first launch
    // comes with the next call.
    if (i32(ld32(s + 80)) > kLaunchDrop) st8(s + p_mnk::slot::kPhase, 2);
    c.call(p_mnk::f_0601612A, at::kStep, s + 16);
}

void first_launch(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    // The fifth argument travels on the stack and has to be dropped again after the call, or the
    // pops in leave would restore wrong values.
    push(ctx, 64);
    c.call(p_mnk::f_060326E8, at::kFirst, s, kFirstLaunch, 0, 320);
    ctx.r[15] += 4;
    // The jump follows the launch, so the first list starts from the old position and the second
    // from the new one.
    st32(s + 60, ld32(s + 60) + kJump);
    // The masked random value is 0 up to just under 16.0 and the constant takes off 8.0, so the
    // shift lies between -8.0 and just under 8.0; a masked 12.0 moves the part by 4.0.
    st32(s + 52, ld32(s + 52) + (c.random(at::kJumpX) & 0x000FFFFF) + 0xFFF80000);
    st32(s + 56, ld32(s + 56) + (c.random(at::kJumpY) & 0x000FFFFF) + 0xFFF80000);
    st8(s + p_mnk::slot::kPhase, 3);
}

void second_launch(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 r = c.random(at::kSecondRandom);
    // One list pointer serves 32 steps of progress: 70 >> 5 = 2 picks the third. The table has to
    // reach as far as progress can.
    const u32 list = ld32(kSecondLaunches + 4 * (ld32(p_mnk::kGameProgress) >> 5));
    push(ctx, 64);
    c.call(p_mnk::f_060321C2, at::kSecond, s + 16, list, r, 256);
    ctx.r[15] += 4;
    st8(s + p_mnk::slot::kPhase, 4);
}
} // namespace

void f_060E1E3E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1E3E);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    const auto end = [&](u32 jsr) {
        // f_0601788A gets the slot before its kind is cleared.
        c.call(p_mnk::f_0601788A, jsr, s);
        st8(s + p_mnk::slot::kKind, 0);
        leave();
        rts(ctx);
    };
    // The parent's slot may have been given to something else; comparing its kind with the
    // remembered one catches that before its position is read.
    if (ld8(ld32(s + p_mnk::slot::kParent)) != ld8(s + p_mnk::slot::kParentKind)) return end(at::kParentGone);
    switch (ld8(s + p_mnk::slot::kPhase)) {
    case 0:
        set_up(c, s);
        drift(c, s);
        break;
    case 1:
        drift(c, s);
        break;
    case 2:
        first_launch(c, s);
        leave();
        return rts(ctx);
    case 3:
        second_launch(c, s);
        leave();
        return rts(ctx);
    case 4:
        return end(at::kEnd);
    default:
        break;
    }
    if (i32(c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock)) < 0)
        c.call(p_mnk::f_0602A246, at::kAward, s, kScore);
    c.call(p_mnk::f_0600E9CE, at::kDraw, s + 16);
    // A part whose set-up found no free record holds no shadow to place.
    if (ld8(s + p_mnk::slot::kChildCount) == 0) {
        leave();
        return rts(ctx);
    }
    const u32 shadow = ld32(s + 0xBC);
    c.call(p_mnk::f_06015844, at::kProject, s, shadow + 36);
    // Copied in each drawn frame, so the shadow keeps up with the pattern word as the part's
    // changes.
    st16(shadow + 4, ld16(s + 20));
    ctx.r[4] = shadow;
    leave();
    jump(ctx, p_mnk::f_0600E9CE);
}

} // namespace p_stg_s
