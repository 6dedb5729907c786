// The wreck of a turret: thrown toward the camera in a random direction near
// direction 0, it slows while firing a burst from its position, then falls
// until it passes the plane depth and hands its slot to the plane effect.
// Its image record marks where it would meet the plane.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Drives one wreck through set-up, burst and fall, by the phase byte in its slot. After the
// phase's step the wreck is moved, coloured by its depth and drawn, and then its image record, if
// it has one, is placed and drawn with the same pattern. The fall ends by giving the slot to
// another routine, after which this one must not touch it.
Routine r_060E16DA{module, 0x060E16DA, f_060E16DA, 203};

namespace {
constexpr u32 kKind = 0xFF;
constexpr u32 kImageColour = 0xE200;
constexpr u32 kNearColour = 0x4200, kFarColour = 0x6200;
constexpr u32 kRegularShot = 0x060ECE34;
constexpr u32 kLastShot = 0x060ECE54;
constexpr u32 kFall = 0x800;
constexpr u32 kPlaneEffect = 0x0604923A;

namespace field {
constexpr u32 kSpeed = 88;
constexpr u32 kBurstFrames = 122;
constexpr u32 kShotsLeft = 124;
constexpr u32 kImage = 0xBC;
} // namespace field

namespace at {
constexpr u32 kReserve = 0x0E;
constexpr u32 kDefaults = 0x1A;
constexpr u32 kSpeed = 0x28;
constexpr u32 kDirection = 0x3A;
constexpr u32 kVelocity = 0x4E;
constexpr u32 kCount = 0x5C;
constexpr u32 kSteps = 0x82;
constexpr u32 kSlow = 0x92;
constexpr u32 kShot = 0xCA;
constexpr u32 kRelease = 0x108;
constexpr u32 kHandOver = 0x112;
constexpr u32 kScript = 0x130;
constexpr u32 kMove = 0x138;
constexpr u32 kDraw = 0x15C;
constexpr u32 kProject = 0x168;
} // namespace at

void start(const OverlayCode& c, u32 s) {
    st8(s + p_mnk::slot::kKind, kKind);
    // Without an image record the kind is cleared to give up the slot, though the rest of the
    // set-up still runs.
    const u32 image = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
    if (image != 0) {
        c.call(f_060E08F6, at::kDefaults, image);
        st16(image + 8, kImageColour);
    } else {
        st8(s + p_mnk::slot::kKind, 0);
    }
    // Speeds run from 0x200 to 0x5FF; shifted left by 8 below, they become about 2.0 to 6.0 in
    // 16.16 form.
    const u32 speed = (c.random(at::kSpeed) & 0x3FF) + 0x200;
    st16(s + field::kSpeed, speed);
    // Gives -0x4000 to 0x3FFF, a quarter turn to either side of 0.
    const u32 direction = (c.random(at::kDirection) & 0x7FFF) - 0x4000;
    c.call(p_mnk::f_06016448, at::kVelocity, s, direction);
    st32(s + 72, exts16(ld16(s + field::kSpeed)) << 8);
    // From 5 to 12, used both as the shot count and as the start of the frame counter, so its
    // parity decides whether the first call fires.
    const u32 n = (c.random(at::kCount) & 7) + 5;
    st16(s + field::kShotsLeft, n);
    st16(s + field::kBurstFrames, n);
    st8(s + 0x90, 0);
    st8(s + p_mnk::slot::kPhase, 2);
    c.call(p_mnk::f_06016E34, at::kSteps, s, 2 * n + 10);
}

// Fires on odd counter values, every second call. With n = 5 the regular shots fall on calls 1, 3,
// 5, 7 and 9, and the last shot on call 11 starts the fall.
void burst(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_0601706A, at::kSlow, s + 16);
    const u32 frames = ld16(s + field::kBurstFrames);
    st16(s + field::kBurstFrames, frames + 1);
    if ((frames & 1) == 0) return;
    const u32 left = ld16(s + field::kShotsLeft);
    st16(s + field::kShotsLeft, left - 1);
    if (left != 0) {
        c.call(p_mnk::f_060320C0, at::kShot, s + 16, kRegularShot, 320, 64);
    } else {
        c.call(p_mnk::f_060320C0, at::kShot, s + 16, kLastShot, 320, 64);
        st8(s + p_mnk::slot::kPhase, 3);
    }
}

// Returns false once the slot is handed to the plane effect.
bool fall(const OverlayCode& c, u32 s) {
    st32(s + 68, ld32(s + 68) + kFall);
    st32(s + 72, ld32(s + 72) - kFall);
    // Signed test: the wreck keeps falling while its depth is at or above the plane's, and
    // equality does not end it.
    if (i32(ld32(ld32(p_mnk::kShadowPlane2) + 32)) <= i32(ld32(s + 60))) return true;
    c.call(p_mnk::f_0601788A, at::kRelease, s);
    c.call(p_mnk::f_06007EC8, at::kHandOver, kPlaneEffect, s);
    st16(s + 112, 0x100);
    st16(s + 114, 0);
    // The new routine has to find phase 0, not the 3 left by the fall.
    st8(s + p_mnk::slot::kPhase, 0);
    return false;
}
} // namespace

void f_060E16DA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E16DA);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
    };
    // Read once, so a new wreck is set up and takes its first burst step in the same call, while a
    // change to phase 3 takes effect on the next.
    const u32 phase = ld8(s + p_mnk::slot::kPhase);
    if (phase <= 1) start(c, s);
    if (phase <= 2) burst(c, s);
    if (phase == 3 && !fall(c, s)) {
        leave();
        return rts(ctx);
    }
    c.call(p_mnk::f_0601612A, at::kScript, s + 16);
    c.call(p_mnk::f_06016330, at::kMove, s);
    // Chosen again on each call after the move, so the colour switches when the wreck passes the
    // multi-part enemy's depth.
    st16(s + 24, i32(ld32(s + 60)) > i32(ld32(kMultipartEnemyDepth)) ? kNearColour : kFarColour);
    c.call(p_mnk::f_0600E9CE, at::kDraw, s + 16);
    if (ld8(s + p_mnk::slot::kChildCount) == 0) {
        leave();
        return rts(ctx);
    }
    const u32 image = ld32(s + field::kImage);
    c.call(p_mnk::f_06015844, at::kProject, s, image + 36);
    // The drawing block begins at +16 in the slot but at 0 in the image record, so the pattern at
    // +20 goes to +4.
    st16(image + 4, ld16(s + 20));
    ctx.r[4] = image;
    leave();
    jump(ctx, p_mnk::f_0600E9CE);
}

} // namespace p_stg_s
