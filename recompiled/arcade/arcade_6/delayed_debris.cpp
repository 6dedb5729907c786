// The debris a destroyed turret group leaves: pinned unseen to the structure
// of linked entry 4 while it throws fragments, then after a random delay it
// stamps the wreck into the layer, flies off, turns and falls until it has
// left the screen.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_arcade_6 {

// Copies the small per-variant tables to the stack frame, runs one phase step, and moves and draws
// the object only when that step returns true. Phases 0 and 1 hold the object to its linked entry
// and return false until the timer runs out. Phase 2 flies on unchanged for a short count, and
// phase 3 adds spin and changing velocity until the off-screen test frees the slot. The timer
// field serves first as the delay and then as the flight count.
Routine r_060E3830{module, 0x060E3830, f_060E3830, 334};

namespace {
namespace f = delayed_debris;
constexpr u32 kDebrisPatterns = 0x060EFA28, kDebrisHeadings = 0x060EFA2C, kDebrisOffsets = 0x060EFA30;
constexpr u32 kDebrisFragments = 0x060F5868;
// The frame has room for two variants: two 12-byte offsets at 0, two heading words at 24 and two
// pattern words at 28.
constexpr u32 kFrameBytes = 32, kFrameHeadings = 24, kFramePatterns = 28;
constexpr u32 kKindDebris = 0xFF, kEntryId = 4, kReleaseSound = 78, kFragmentFirst = 320, kFragmentSlots = 64;
constexpr u32 kLitBit = 0x2000, kStraightCalls = 10;

// True when the frame ends with the move and the draw.
bool step(const ObjectCalls& c, u32 obj, u32 frame) {
    const u32 variant = lds16(obj + f::kVariant);
    const u32 rec = obj + f::kRecord;
    switch (ld8(obj + f::kPhase)) {
    case 0:
        st8(obj + f::kKind, kKindDebris);
        c.prepare_record(rec, 0x3A);
        st8(obj + f::kSize, 127);
        copy_longs(obj + f::kOffset, frame + 12 * variant, 12);
        c.call(p_stv::f_060136A4, 0x5A, obj, kEntryId);
        st8(obj + f::kHitFlags, 0);
        st16(obj + f::kHitShape, 0);
        st8(obj + f::kHitMask, 0);
        st16(obj + f::kPattern, ld16(frame + kFramePatterns + 2 * variant));
        st16(obj + f::kHeading, ld16(frame + kFrameHeadings + 2 * variant));
        st16(obj + f::kRecordWord16, 0xFFF9);
        // The delay starts between 45 and 76.
        st16(obj + f::kTimer, (c.random(0x8A) & 0x1F) + 45);
        st8(obj + f::kFragmentTimer, 0);
        st8(obj + f::kPhase, 1);
        [[fallthrough]];
    case 1: {
        c.call(p_stv::f_0601378C, 0xA4, obj);
        const u32 wait = ld8(obj + f::kFragmentTimer);
        // The old value is tested, so the 0 stored at set-up throws a group on the first call. The
        // reload of 2 to 4 then spaces the groups 3 to 5 calls apart.
        st8(obj + f::kFragmentTimer, wait - 1);
        if (wait == 0) {
            const u32 g = c.call(p_stv::f_0602826E, 0xC6, rec, ld32(kDebrisFragments + 4 * variant),
                                 kFragmentFirst, kFragmentSlots);
            // A zero result means there is no fragment to write to. The timer is reloaded either
            // way, so a failed spawn is not retried on the next call.
            if (g != 0) copy_longs(g + 0x40, kFragmentVelocity, 12);
            st8(obj + f::kFragmentTimer, c.unsigned_remainder(c.random(0xE8), 3, 0xF0) + 2);
        }
        if (count_down(obj + f::kTimer) >= 0) return false;
        c.call(p_stv::f_06024280, 0x11C, kMapPatches + kMapPatchBytes * variant, ld32(obj + f::kLinkedEntry));
        // The release speed is 112 to 367 and must precede the velocity call. The heading is
        // zeroed only after that call, so the variant's heading sets the flight path while the
        // visible turning starts from 0.
        st16(obj + f::kSpeed, (c.random(0x124) & 0xFF) + 112);
        c.call(p_stv::f_060315C4, 0x136, rec);
        c.call(p_stv::f_06011B44, 0x13E, kReleaseSound);
        st16(obj + f::kHeading, 0);
        const u32 spin = (c.random(0x14C) & 0x3F) + 16;
        // Bit 1 of the amount also picks the direction: 17 stays 17, while 18 becomes -18. The
        // size is always 16 to 79.
        st16(obj + f::kSpin, (spin & 2) != 0 ? 0u - spin : spin);
        st8(obj + f::kPhase, 2);
        return true;
    }
    case 2: {
        const u32 t = lds16(obj + f::kTimer);
        st16(obj + f::kTimer, t + 1);
        // The timer now counts up from where the delay left it, and the first value read above 10
        // starts phase 3.
        if (i32(t) > i32(kStraightCalls)) {
            st16(obj + f::kColour, ld16(obj + f::kColour) | kLitBit);
            st16(obj + f::kSavedColour, ld16(obj + f::kSavedColour) | kLitBit);
            st16(obj + f::kHitPoints, 10);
            st8(obj + f::kPhase, 3);
        }
        return true;
    }
    case 3:
        // Leaving the screen is tested only in this phase, before the velocity is changed.
        if (c.call(p_stv::f_06014634, 0x1B4, obj) != 0) {
            st8(obj + f::kKind, 0);
            return false;
        }
        st16(obj + f::kHeading, ld16(obj + f::kHeading) + ld16(obj + f::kSpin));
        // Over 32 calls these steps take 0x20000 from the z velocity and add 0x10000 to the y
        // velocity.
        st32(obj + f::kVelocityZ, ld32(obj + f::kVelocityZ) - 0x1000);
        st32(obj + f::kVelocityY, ld32(obj + f::kVelocityY) + 0x800);
        return true;
    default:
        return true;
    }
}

} // namespace

void f_060E3830(SH2Context& ctx) {
    saved_frame(ctx, r_060E3830, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        // The step reads these tables through the frame, so they must be copied before it runs.
        copy_longs(frame, kDebrisOffsets, 24);
        copy_longs(frame + kFrameHeadings, kDebrisHeadings, 4);
        copy_longs(frame + kFramePatterns, kDebrisPatterns, 4);
        if (!step(c, obj, frame)) return;
        c.call(p_stv::f_06014380, 0x1F4, obj);
        c.call(p_stv::f_0600EE28, 0x1FC, obj + f::kRecord);
    });
}

} // namespace p_arcade_6
