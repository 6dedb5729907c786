// The stage 2 layer callback: once a hooked layer has sunk below 7680.0 the
// NBG1 layer is re-created from its second description, and any other hooked
// layer is driven downward and brought to rest below 7168.0, with the NBG2
// and RBG0 layers set to follow. A later phase, entered from outside, gives
// RBG0 its own motion again.
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "recompiled/saturn/stg_a/stage_layers.h"

namespace p_stg_a {

// Steps a layer entry through phases kept in its callback byte: 0 only advances, 1 waits for the
// first depth, 2 for the second, and 4 restores the RBG0 motion. Nothing is moved here directly;
// the code writes velocity, target and step vectors into the entries and compares the resulting y.
// Phase 3 does nothing, so a layer stays there until phase 4 is set from elsewhere.
Routine r_060E0000{module, 0x060E0000, f_060E0000, 179};

namespace {
using namespace layer_entry;

constexpr u32 kOwnVelocity = 0x060E67D8;
constexpr u32 kOwnTarget = 0x060E67E4;
constexpr u32 kOwnStep = 0x060E67F0;
constexpr u32 kNbg1Record = 0x060E646C;
constexpr u32 kNbg1Description = 0x060E82A8;
constexpr u32 kZoomControl = 0x060D8664;
constexpr i32 kChangeBelow = 0x1E000000; // 7680.0
constexpr i32 kRestBelow = 0x1C000000;   // 7168.0
constexpr u32 kNbg1 = 8, kNbg2 = 16, kRbg0 = 1;
constexpr u32 kFollows = 0x0400;
constexpr u32 kFollowsIndex2 = 0x0020;

namespace at {
constexpr u32 kRecreate = 0x5C;
constexpr u32 kRefresh = 0x64;
constexpr u32 kPriority = 0x6E;
constexpr u32 kFindNbg2 = 0xA2;
constexpr u32 kFindRbg0 = 0xB6;
constexpr u32 kFindOwn = 0x17A;
} // namespace at

void next_phase(u32 e) {
    st8(e + kCallbackByte, ld8(e + kCallbackByte) + 1);
}
void set_flags(u32 e, u32 bits) {
    // A layer lookup can give 0, in which case there is nothing to flag.
    if (e != 0) st16(e + kFlags, ld16(e + kFlags) | bits);
}

void sinking(const OverlayCode& c, u32 e) {
    if (i32(ld32(e + kY)) >= kChangeBelow) return;
    if (ld16(e + kId) == kNbg1) {
        // The callback, its phase and the flags are cleared before the entry is built again, so
        // the old hook does not carry over and later writes by the re-creation are kept.
        st8(e + kCallbackByte, 0);
        st32(e + kCallback, 0);
        st16(e + kFlags, 0);
        c.call(p_mnk::f_06024F4C, at::kRecreate, kNbg1Record, e, kNbg1Description, 0);
        c.call(p_mnk::f_060244B0, at::kRefresh, e);
        c.call(p_mnk::f_0605E920, at::kPriority, kNbg1, 2);
        st16(kZoomControl, 0x0001);
        return;
    }
    st32(e + kVelocity, 0);
    st32(e + kTarget, 0);
    st32(e + kVelocity + 4, 0);
    // A target of -4.0 with a step of 0.25, so a velocity starting at 0 needs 16 steps to reach
    // full speed.
    st32(e + kTarget + 4, 0xFFFC0000);
    st32(e + kStep + 4, 0x4000);
    next_phase(e);
    set_flags(c.call(p_mnk::f_060238F0, at::kFindNbg2, kNbg2), kFollows);
    set_flags(c.call(p_mnk::f_060238F0, at::kFindRbg0, kRbg0), kFollows | kFollowsIndex2);
}

void own_motion(const OverlayCode& c, u32 e, const u32 (&vectors)[9]) {
    // Waits until the hooked layer's vertical velocity is 0, so RBG0 is released only once that
    // layer has stopped.
    if (ld32(e + kVelocity + 4) != 0) return;
    const u32 rbg0 = c.call(p_mnk::f_060238F0, at::kFindOwn, kRbg0);
    if (rbg0 == 0) return;
    // The mask clears exactly the bits 0x0400 and 0x0020 that sinking set on RBG0. The phase is
    // not advanced, so this is repeated on each call in phase 4.
    st16(rbg0 + kFlags, ld16(rbg0 + kFlags) & 0xFBDF);
    for (u32 k = 0; k < 3; k++) {
        st32(rbg0 + kVelocity + 4 * k, vectors[k]);
        st32(rbg0 + kTarget + 4 * k, vectors[3 + k]);
        st32(rbg0 + kStep + 4 * k, vectors[6 + k]);
    }
}
} // namespace

void f_060E0000(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E0000);
    const u32 e = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = e;
    u32 vectors[9];
    for (u32 k = 0; k < 3; k++) {
        vectors[k] = ld32(kOwnVelocity + 4 * k);
        vectors[3 + k] = ld32(kOwnTarget + 4 * k);
        vectors[6 + k] = ld32(kOwnStep + 4 * k);
    }

    // Bit 7 is left out of the choice but survives the increment: 0x81 runs phase 1 and becomes
    // 0x82.
    switch (ld8(e + kCallbackByte) & 0x7F) {
    case 0:
        next_phase(e);
        break;
    case 1:
        sinking(c, e);
        break;
    case 2:
        if (i32(ld32(e + kY)) < kRestBelow) {
            // Only the target changes to 0, so the layer slows by 0.25 a step and comes to rest
            // somewhat below the limit.
            st32(e + kTarget + 4, 0);
            st32(e + kStep + 4, 0x4000);
            next_phase(e);
        }
        break;
    case 4:
        own_motion(c, e, vectors);
        break;
    default:
        break;
    }

    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_a
