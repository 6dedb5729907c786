// The common tail of every active frame of the multi-variant enemy: the
// animation by the x velocity (entry A), then the depth approach, the limits,
// the move, the removal test, the side part, the shot timer and volleys, the
// projected copy, the drawing and the depth-range flag (entry B).
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/multi_variant.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk::multi_variant {

namespace {
using namespace large_slot;
using namespace variant;

// The limits are 6.0 for x and 4.0 for y, in 16.16.
constexpr u32 kVxLimit = 0x60000;
constexpr u32 kVyLimit = 0x40000;
constexpr u32 kFireWindow = 0x100000; // |z| below 16.0
constexpr u32 kSideOffset = 32;
constexpr u32 kNoSideStage = 7;
constexpr u32 kOtherViewStage = 5;
constexpr u32 kUnflagged = 20;

// Moves the depth towards zero or towards the slot's target, as the mode bits ask; with none set,
// the depth is left alone.
void depth_approach(const HandlerCode& c, u32 s) {
    c.run(0x948, 0x954, 7);
    const u32 mode = ld16(s + kKindWord) & kDepthMode;
    if (mode == 0) return;
    if (mode == 0x1000) {
        c.run(0x956, 0x96A, 12);
        u32 step = long_magnitude(sar(ld32(s + kZ), 5));
        // The step is a 32nd of the depth but at least 1.0: depth 320.0 moves by 10.0, while 16.0
        // would give 0.5 and moves by 1.0. Without the floor the approach would slow down ever
        // more near zero.
        if (i32(step) < 0x10000) step = 0x10000;
        c.call(f_06045120, 0x96C, s + kZ, 0, step);
        return;
    }
    c.run(0x970, 0x976, 4);
    const u32 target = c.call(f_0605B2F4, 0x978, lds16(s + kTargetDepth));
    c.run(0x97C, 0x984, 5);
    c.call(f_06045120, 0x986, s + kZ, target, 0x10000);
}

// A pending shot skips the timer and the hold word; otherwise shooting must be on, the counter run
// down and the hold word zero. Both ways then need the distance test and a depth within 16.0. If
// one of those fails, the counter and the pending bit stay as they are, so the shot is tried again
// next frame.
void shots(SH2Context& ctx, const HandlerCode& c, u32 s) {
    c.run(0xA20, 0xA2A, 6);
    if ((ld16(s + kKindWord) & kShotPending) == 0) {
        c.run(0xA2C, 0xA34, 5);
        if ((ld16(s + kKindWord) & kShooting) == 0) return;
        const u32 counter = ld8(s + kShotCounter);
        if (counter != 0) {
            c.run(0xA36, 0xA3C, 4);
            // The frame that brings the counter to 0 does not shoot yet; a counter of 2 lets the
            // third frame through.
            st8(s + kShotCounter, counter - 1);
            return;
        }
        c.run(0xA3E, 0xA44, 4);
        if (ld16(s + kShotHold) != 0) return;
    }
    c.run(0xA46, 0xA58, 10);
    const u32 d =
        c.call(f_0605B2F4, 0xA5A, ld16(kFireDistances + 2 * (ld32(kGameProgress) >> 5)));
    c.run(0xA5E, 0xA62, 3);
    if (c.call(f_06045E40, 0xA64, s + kRecord, d, 0) != 1) return;
    c.run(0xA68, 0xA74, 7);
    if (i32(long_magnitude(ld32(s + kZ))) >= i32(kFireWindow)) return;
    const u32 spawn = ld16(s + kSpawnWord);
    const bool mirrored = (spawn & kMirrored) != 0;
    u32 heading = 0, list;
    if (spawn & kAimed) {
        c.run(0xA76, 0xA78, 2);
        heading = c.call(f_0604751E, 0xA7A, s + kRecord);
        // Byte offsets into the copied volley table: plain lists at 0 and 24, aimed ones at 48 and
        // 84, the mirrored one second in each pair.
        list = mirrored ? 84 : 48;
    } else {
        c.run(0xA7E, 0xA82, 3);
        list = mirrored ? 24 : 0;
    }
    c.run(0xA84, 0xA96, 10);
    // Worked out before the push, which lowers r15 and would put the address four bytes off.
    const u32 at = ctx.r[15] + kFrameVolleys + list;
    push(ctx, kVolleySlots);
    c.call(f_060324A4, 0xA98, s, at, heading, kVolleyFirstSlot);
    ctx.r[15] += 4;
    const u32 n = c.random(0xAA0) & 15;
    c.run(0xAA4, 0xABA, 12);
    st8(s + kShotCounter, ld8(s + kShotBase) + n);
    // Clears the pending bit 0x800 alone; the second form in 0x100 stays, so the kind does not go
    // back to its first step.
    st16(s + kKindWord, ld16(s + kKindWord) & 0xF7FF);
}

} // namespace

void tail(const HandlerCode& c, u32 s, Entry entry) {
    SH2Context& ctx = c.ctx;
    if (entry == Entry::a) {
        c.run(0x920, 0x926, 4);
        // Limited before the animation, so the animation speed follows the velocity used for the
        // move.
        st32(s + kVx, c.call(f_0602AE54, 0x928, ld32(s + kVx), kVxLimit));
        speed_animation(c, s, 0x936);
    }
    depth_approach(c, s);
    c.run(0x98A, 0x990, 4);
    st32(s + kVy, c.call(f_0602AE54, 0x992, ld32(s + kVy), kVyLimit));
    c.run(0x996, 0x998, 2);
    c.call(f_060163C2, 0x99A, s);
    c.run(0x99E, 0x9A6, 5);
    if (ld16(s + kKindWord) & kRemovalTest) {
        c.run(0x9A8, 0x9AA, 2);
        if (c.call(f_0604ED24, 0x9AC, s) == 0xFFFFFFFF) {
            c.run(0x9B0, 0x9B2, 2);
            c.call(f_0601788A, 0x9B4, s);
            c.run(0x9B8, 0x9BC, 3);
            st8(s + slot::kKind, 0);
            // A removed enemy neither shoots nor is drawn in this frame. The caller still runs
            // leave, so the stack frame must be untouched here.
            return;
        }
    }
    c.run(0x9C0, 0x9CC, 7);
    if (ld32(kStagePhase) != kNoSideStage) {
        const bool mirrored = (ld16(s + kSpawnWord) & kMirrored) != 0;
        c.run(0x9CE, 0x9E6, 12);
        // The fifth argument goes on the stack and must come off right after the call, since shots
        // finds the volley table by its distance from r15.
        push(ctx, mirrored ? 0x8000 : 0);
        c.call(f_060458F0, 0x9E8, s + kRecord, 0, mirrored ? kSideOffset : 0u - kSideOffset, 0x100);
        ctx.r[15] += 4;
    }
    shots(ctx, c, s);
    c.run(0xAC0, 0xACA, 6);
    if (ld16(s + kSpawnWord) & kWithRecord) {
        c.run(0xACC, 0xAE4, 12);
        push(ctx, ld32(kStagePhase) == kOtherViewStage ? 2 : 1);
        c.call(f_060444D4, 0xAE6, s, ld32(s + kFirstRecord), 2, 3);
        ctx.r[15] += 4;
        c.run(0xAEA, 0xB04, 12);
        // The copy is drawn only when the enemy lies deeper than the plane's entry depth and the
        // plane's flag is set.
        if (i32(ld32(s + kZ)) > i32(ld32(ld32(kShadowPlane1) + kFrameEntryDepth)) &&
            ld8(kShadowPlaneFlag) != 0) {
            c.run(0xB06, 0xB08, 2);
            c.call(f_0600E6E6, 0xB0A, ld32(s + kFirstRecord));
        }
    }
    c.run(0xB10, 0xB12, 2);
    c.call(f_0600E6E6, 0xB14, s + kRecord);
    c.run(0xB18, 0xB22, 6);
    // The low byte is compared, so raised flag bits do not hide kind 20, which goes without this
    // last call.
    if ((ld16(s + kKindWord) & 0xFF) != kUnflagged) {
        c.run(0xB24, 0xB26, 2);
        c.call(f_0602AA2A, 0xB28, s + kRecord);
    }
}

} // namespace p_mnk::multi_variant
