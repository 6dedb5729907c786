// The growing projectile: launched from its parent's facing at a speed that
// rises with the game's progress, it grows as it flies and is hit-tested with
// a radius that grows with it, collapsing once it hits; its drifting variant
// only follows the scroll and shrinks away.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_arcade_3 {

// Runs a projectile slot through four phases: set-up, growing flight, drifting shrink and collapse
// after a hit. The variant word picks flight or drift at set-up, and flight passes to collapse
// when the hit call returns nonzero. The scale ties the phases together: the hit radius is worked
// out from it, and the object ends when it falls below zero. A kind of zero marks that end.
Routine r_060E1F10{module, 0x060E1F10, f_060E1F10, 254};

namespace {
namespace projectile {
constexpr u32 kKind = 0x00, kPhase = 0x02, kParent = 0x08, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16,
              kColour = 0x18, kScreenX = 0x1C, kScreenY = 0x1E;
constexpr u32 kSpeed = 0x58, kHeading = 0x5E, kScale = 0x62, kPatternTable = 0x6C, kVariant = 0x70;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91, kDamage = 0x98;
} // namespace projectile
namespace p = projectile;

constexpr u32 kProjectileKind = 121, kParentFacing = 0x5A;
constexpr u32 kProjectileScript = 0x060E602E, kProjectilePatterns = 0x060E7EC8;
constexpr u32 kDrifting = 1, kLaunchSound = 46;

void set_up(const Calls& c, u32 s) {
    st8(s + p::kKind, kProjectileKind);
    st16(s + p::kDrawFlags, 0x0080);
    st32(s + p::kPatternTable, kProjectilePatterns);
    st16(s + p::kPattern, 1);
    st16(s + p::kColour, 0x04D0);
    st8(s + p::kRecord, 24);
    st8(s + p::kHitFlags, 0);
    st16(s + p::kScreenY, 0);
    st16(s + p::kScreenX, 0);
    c.call(p_stv::f_060141CC, 0x40, s + p::kRecord, kProjectileScript);
    st16(s + p::kHeading, ld16(s + p::kHeading) + ld16(ld32(s + p::kParent) + kParentFacing));
    // A failure clears the kind, but the rest of set-up still runs on the slot.
    if (c.call(p_stv::f_06013CFA, 0x56, s) == 0xFFFFFFFF) st8(s + p::kKind, 0);
    st16(s + p::kScale, 64);
    const u32 variant = ld16(s + p::kVariant);
    if (variant == kDrifting) {
        st8(s + p::kHitMask, 0);
        st8(s + p::kPhase, 2);
        st16(s + p::kSpeed, 0x0100);
    } else {
        st8(s + p::kHitMask, 0x41);
        // Variant 0 takes the slower speed range; values other than 0 and 1 take the faster one.
        const bool slow = variant == 0;
        st16(s + p::kSpeed, c.call(p_stv::f_06027BEC, 0x8A, slow ? 0x0600 : 0x0800, slow ? 0x0A00 : 0x0E00));
        st8(s + p::kDamage, c.call(p_stv::f_06027BEC, 0x96, 7, 20));
        st8(s + p::kPhase, 1);
        c.call(p_stv::f_06011B44, 0xA2, kLaunchSound);
    }
    c.call(p_stv::f_060315C4, 0xAC, s + p::kRecord);
    // Replaces the launch heading with a random multiple of 256, so it has to come after the calls
    // that run while the launch heading is in the slot.
    st16(s + p::kHeading, c.random(0xB2) & 0xFF00);
}

void flying(const Calls& c, u32 s) {
    const u32 scale = ld16(s + p::kScale);
    // Growth stops at the first scale not below 512: from 64 in steps of 48 that is 544, reached
    // after ten frames.
    if (i16(scale) < 512) st16(s + p::kScale, scale + 48);
    c.call(p_stv::f_06027824, 0xD4, s + p::kRecord);
    c.call(p_stv::f_0602772A, 0xDE, s + p::kRecord, 0x10000);
    c.call(p_stv::f_06014380, 0xE4, s);
    // The radius is cut to whole units before the shift to 16.16: the first flying frame has 112 *
    // 6 >> 8 = 2, full size 544 * 6 >> 8 = 12.
    const u32 whole = u32(i32(lds16(s + p::kScale)) * 6 >> 8);
    const u32 radius = p_stv::stage_background::times_65536(c.ctx, c.tm, whole, true, c.base + 0xF4);
    if (c.call(p_stv::f_06024D50, 0x112, s, radius) != 0) st8(s + p::kPhase, 3);
}

// The shrinking phases; false when the object ended.
bool shrink(const Calls& c, u32 s, u32 by, bool follow_scroll) {
    // Scale zero still counts as alive, and the step below it ends the object. A drifting one
    // starts at 64 and ends on the 33rd step of 2; a full-grown one at 544 ends on the 18th step
    // of 32.
    const u32 scale = ld16(s + p::kScale) - by;
    st16(s + p::kScale, scale);
    if (i16(scale) < 0) {
        st8(s + p::kKind, 0);
        return false;
    }
    if (follow_scroll) c.call(p_stv::f_060277D4, 0x13A, s + p::kRecord);
    c.call(p_stv::f_06014412, 0x140, s);
    return true;
}
} // namespace

void f_060E1F10(SH2Context& ctx) {
    slot_frame(ctx, r_060E1F10, [](const Calls& c, u32 s) {
        switch (ld8(s + p::kPhase)) {
        case 0:
            set_up(c, s);
            break;
        case 1:
            flying(c, s);
            break;
        case 2:
            // Returning here keeps an ended object out of the calls below, including the draw.
            if (!shrink(c, s, 2, true)) return;
            break;
        case 3:
            if (!shrink(c, s, 32, false)) return;
            break;
        default:
            break;
        }
        c.call(p_stv::f_0601417A, 0x17A, s + p::kRecord);
        c.call(p_stv::f_0600ECAA, 0x182, s + p::kRecord);
        if (c.call(p_stv::f_06014634, 0x188, s) == 0xFFFFFFFF) st8(s + p::kKind, 0);
    });
}

} // namespace p_arcade_3
