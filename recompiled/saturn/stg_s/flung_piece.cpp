// A piece flung away from its parent, cycling its patterns, slowing sideways
// while it climbs and comes nearer, with an image record drawn where its line
// along the shadow direction meets the plane depth. Past the plane depth it
// becomes the main program's plane effect; off screen first, it ends.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// The slot's phase byte drives the piece: phase 0 fills the slot's own record, takes its velocity
// from its offset to the parent and reserves one image record, and phase 1 steps the flight and
// tests for its two endings. Both then share one tail that moves the piece, draws it and places
// the image from the new position. An ending skips that tail, because the slot has been cleared or
// already belongs to another handler.
Routine r_060E208E{module, 0x060E208E, f_060E208E, 167};

namespace {
constexpr u32 kKind = 0x72;
constexpr u32 kPatternTables = 0x060EED64; // four tables of 16 pattern words
constexpr u32 kImageColour = 0xE200;
constexpr u32 kSlowStep = 0x1800;
constexpr u32 kFall = 0x800;
constexpr u32 kPlaneEffect = 0x0604923A;
constexpr u32 kPlaneEffectVariant = 0x180;

namespace at {
constexpr u32 kDefaults = 0x14;
constexpr u32 kPeriod = 0x1C;
constexpr u32 kCycleStart = 0x3A;
constexpr u32 kQuarter = 0x6E;
constexpr u32 kReserve = 0x80;
constexpr u32 kImageDefaults = 0x8C;
constexpr u32 kCycleStep = 0xA6;
constexpr u32 kSlow = 0xAE;
constexpr u32 kRelease = 0xDE;
constexpr u32 kHandOver = 0xE8;
constexpr u32 kOffScreen = 0x102;
constexpr u32 kOffRelease = 0x10E;
constexpr u32 kMove = 0x120;
constexpr u32 kDraw = 0x128;
constexpr u32 kProject = 0x136;
constexpr u32 kDrawImage = 0x144;
} // namespace at

u32 plane_depth() {
    // Two loads: kShadowPlane2 holds a pointer, and the depth is the long 32 bytes into what it
    // points at.
    return ld32(ld32(p_mnk::kShadowPlane2) + 32);
}

// Returns false when the piece has ended or been handed over this frame.
bool start(const OverlayCode& c, u32 s) {
    st8(s + p_mnk::slot::kKind, kKind);
    c.call(f_060E08F6, at::kDefaults, s + 16);
    // The period is 1 to 4, so it cannot be zero.
    const u32 period = (c.random(at::kPeriod) & 3) + 1;
    const u32 table = ld32(kPatternTables + 4 * (ld16(s + p_mnk::slot::kStartWord) & 3));
    c.call(p_mnk::f_060162A2, at::kCycleStart, s + 16, table, 16, period);
    const u32 parent = ld32(s + p_mnk::slot::kParent);
    // The offset from the parent becomes the velocity at 64, 68 and 72, so a piece that starts to
    // the right of its parent flies off to the right. The parent must still hold its position at
    // this point.
    for (u32 k = 0; k < 3; k++)
        st32(s + 64 + 4 * k, ld32(s + 52 + 4 * k) - ld32(parent + 52 + 4 * k));
    c.call(p_mnk::f_0600414C, at::kQuarter, s + 64, 1, 4);
    st32(s + 76, kSlowStep);
    const u32 image = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
    if (image != 0) {
        c.call(f_060E08F6, at::kImageDefaults, image);
        st16(image + 8, kImageColour);
    } else {
        // Without an image record the kind is cleared, but start still returns true, so the piece
        // gets its move and draw for this frame.
        st8(s + p_mnk::slot::kKind, 0);
    }
    st8(s + p_mnk::slot::kPhase, ld8(s + p_mnk::slot::kPhase) + 1);
    return true;
}

bool flight(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_060162DE, at::kCycleStep, s + 16);
    c.call(p_mnk::f_06016FAA, at::kSlow, s + 16);
    st32(s + 68, ld32(s + 68) + kFall);
    st32(s + 72, ld32(s + 72) - kFall);
    // The comparison is signed. The image record is released before the handover, while the slot
    // is still this handler's.
    if (i32(plane_depth()) > i32(ld32(s + 60))) {
        c.call(p_mnk::f_0601788A, at::kRelease, s);
        c.call(p_mnk::f_06007EC8, at::kHandOver, kPlaneEffect, s);
        st16(s + p_mnk::slot::kStartWord, kPlaneEffectVariant);
        st16(s + 0x72, 0);
        // The phase goes back to 0 so that the new handler starts at its own first phase rather
        // than at this one's flight.
        st8(s + p_mnk::slot::kPhase, 0);
        return false;
    }
    if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == u32(-1)) {
        c.call(p_mnk::f_0601788A, at::kOffRelease, s);
        st8(s + p_mnk::slot::kKind, 0);
        return false;
    }
    return true;
}
} // namespace

void f_060E208E(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E208E);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 phase = ld8(s + p_mnk::slot::kPhase);
    // A phase above 1 skips both steps and just moves and draws.
    const bool goes_on = phase == 0 ? start(c, s) : phase == 1 ? flight(c, s) : true;
    if (goes_on) {
        c.call(p_mnk::f_06016330, at::kMove, s);
        c.call(p_mnk::f_0600E9CE, at::kDraw, s + 16);
        // The pointer at 0xBC is used only when a child is counted. The image is placed after the
        // move and copies the piece's current pattern, so the two match within the frame.
        if (ld8(s + p_mnk::slot::kChildCount) != 0) {
            const u32 image = ld32(s + 0xBC);
            c.call(p_mnk::f_06015844, at::kProject, s, image + 36);
            st16(image + 4, ld16(s + 20));
            c.call(p_mnk::f_0600E9CE, at::kDrawImage, image);
        }
    }
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_s
