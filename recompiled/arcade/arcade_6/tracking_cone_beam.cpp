// The tracking cone beam: a part that, while its parent holds bit 0 of its
// flags word, swings toward one player and grows to 32 units past them,
// spawning a list of objects on a caught player every 16th frame, five times
// before a 45-frame rest; switched off, it turns back and shrinks. It is
// drawn as a wire-frame cone of line sprites from its apex to a turning ring.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_arcade_6 {

// Drives the beam as a four-phase machine. Phase 0 sets the fields and falls into phase 1, which
// waits for the parent's switch and loads the palette once; after that the beam moves only between
// tracking in phase 2 and retracting in phase 3. Each tracking call first turns and lengthens the
// beam, then tests both players against the new shape, counts down the rest, chooses the target
// for the next call and draws. Angle, length, target, charges and rest live in the object, while
// the cone's points are rebuilt in a shared work array for each drawing.
Routine r_060E702A{module, 0x060E702A, f_060E702A, 537};

namespace {
namespace f = cone_beam;
using p_stv::kPlayerPositions;
using p_stv::kPresence;
using p_stv::kStageFrameCounter;

constexpr u32 kFrameBytes = 20;
constexpr u32 kConeColour = 0x0210, kSpriteScreen = 0x100, kPaletteIndex = 0x230, kPaletteColours = 32;
constexpr u32 kOffAngle = 0x8000, kFullCharges = 5, kRest = 45;
constexpr u32 kTrackStep = 0x200, kGrowStep = 8, kPastPlayer = 32;
constexpr u32 kCatchHalfAngle = 0x1000, kCatchAngle = 0x2000;
constexpr u32 kCatchSlot = 208, kCatchSlots = 48;
constexpr u32 kOffTurnStep = 0x80, kShrinkStep = 16;
constexpr u32 kRingPoints = 17, kRingStep = 16, kSegments = 16, kAxisPoint = 19, kPointBytes = 12;
constexpr u32 kFullRadius = 0x200, kDepthRange = 0x00C00000;
constexpr u32 kCaughtPatternsOffset = 30;

struct Player {
    bool present;
    u32 distance, direction; // 16-bit values
};

struct Cone {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    // Point 0 is the apex, 1 to 17 the ring and 19 the axis end from which the ring is made, at 12
    // bytes a point.
    u32 point(u32 n) const { return kConePoints + kPointBytes * n; }
    bool switched_on(u32 parent) const { return (ld16(parent + f::kParentFlags) & 1) != 0; }
    void set_up() const {
        st16(obj + f::kPattern, 0);
        st16(obj + f::kColour, kConeColour);
        st16(obj + f::kSavedColour, kConeColour);
        st16(obj + f::kHitShape, 0);
        for (u32 b : {f::kHitCredit, f::kHitMask, f::kFlash, f::kScoreByte})
            st8(obj + b, 0);
        st16(obj + f::kAngle, kOffAngle);
        st16(obj + f::kTarget, 0);
        st16(obj + f::kLength, 0);
        st16(obj + f::kCharges, kFullCharges);
        st16(obj + f::kRecharge, 0);
        st8(obj + f::kPhase, 1);
    }
    // The apex placed on the parent; 0 when the parent is gone and the slot freed.
    u32 follow(u32 at) const {
        const u32 parent = c.call(p_stv::f_0602F42E, at, obj);
        if (parent == 0) st8(obj + f::kKind, 0);
        return parent;
    }
    u32 toward(u32 field, u32 target, u32 step, u32 at) const {
        const u32 v = c.call(p_stv::f_0602E8B2, at, lds16(obj + field), target, step);
        st16(obj + field, v);
        return v;
    }
    // Does more than measure: if this player is the target, stored as 1 or 2 with 0 for none, it
    // also moves the beam. At a distance of 100 the length heads for 132 in steps of 8. An absent
    // player moves nothing.
    Player measure(u32 p, u32 at) const {
        if (ld8(kPresence + p) == 0) return {false, 0, 0};
        const u32 pos = kPlayerPositions + 12 * p;
        const u32 d = c.call(p_stv::f_060044DE, at, pos, obj + f::kX) & 0xFFFF;
        // Only the low byte of the result survives the shift and mask, so a direction has 256
        // possible values; 0x40 becomes 0x4000, on the same scale as the beam's angle.
        const u32 a = (c.call(p_stv::f_06031E14, at + 0x10, ld32(pos) - ld32(obj + f::kX),
                              ld32(pos + 4) - ld32(obj + f::kY))
                       << 8) & 0xFFFF;
        if (ld16(obj + f::kTarget) == p + 1) {
            toward(f::kAngle, a, kTrackStep, at + 0x20);
            toward(f::kLength, d + kPastPlayer, kGrowStep, at + 0x30);
        }
        return {true, d, a};
    }
    // Tells whether the player is inside the beam, whether or not anything is spawned, and applies
    // to either player, not just the target.
    bool catches(u32 p, const Player& pl, u32 at) const {
        if (!pl.present) return false;
        if (i32(lds16(obj + f::kLength)) <= i32(pl.distance)) return false;
        // Adding the half angle before masking turns a test on both sides into one comparison that
        // works across the wrap. With the beam at 0x0800 and the player at 0xF900 the difference
        // is 0x0F00, the sum 0x1F00, and the player is caught.
        if (((ld16(obj + f::kAngle) - pl.direction + kCatchHalfAngle) & 0xFFFF) > kCatchAngle) return false;
        if ((ld32(kStageFrameCounter) & 0x0F) == 0 && i32(lds16(obj + f::kCharges)) > 0) {
            const u32 last = c.call(p_stv::f_0602EF48, at, obj, kCatchList, kCatchSlot, kCatchSlots);
            // A failed spawn costs no charge. With both players caught on the same frame each
            // successful spawn takes its own charge, player one first.
            if (last != 0) {
                const u32 pos = kPlayerPositions + 12 * p;
                st32(last + f::kX, ld32(pos));
                st32(last + f::kY, ld32(pos + 4));
                st32(last + f::kZ, 0);
                st16(obj + f::kCharges, ld16(obj + f::kCharges) - 1);
                // The countdown in track runs later in the same call, so the rest already stands
                // at 44 when this call ends.
                if (ld16(obj + f::kCharges) == 0) st16(obj + f::kRecharge, kRest);
            }
        }
        return true;
    }
    // A target that has left is replaced at once, without testing the other player; with neither
    // present the target alternates while the beam holds still. Otherwise it changes only on every
    // 32nd frame, and only to a player who is caught. The random draw is made just when no target
    // is set.
    void choose_target(const Player& p1, const Player& p2, u32 caught) const {
        const bool beat = (ld32(kStageFrameCounter) & 0x1F) == 0;
        switch (ld16(obj + f::kTarget)) {
        case 1:
            if (!p1.present || ((caught & 2) != 0 && beat)) st16(obj + f::kTarget, 2);
            break;
        case 2:
            if (!p2.present || ((caught & 1) != 0 && beat)) st16(obj + f::kTarget, 1);
            break;
        default: st16(obj + f::kTarget, 1 + (c.random(0x2F0) & 1)); break;
        }
    }
    void track(u32 parent) const {
        // Takes effect on the next call; this one still tracks, catches and draws.
        if (!switched_on(parent)) st8(obj + f::kPhase, 3);
        const Player p1 = measure(0, 0x1A0);
        const Player p2 = measure(1, 0x200);
        u32 caught = 0;
        if (catches(0, p1, 0x260)) caught |= 1;
        if (catches(1, p2, 0x2A0)) caught |= 2;
        if (i32(lds16(obj + f::kRecharge)) > 0) {
            st16(obj + f::kRecharge, ld16(obj + f::kRecharge) - 1);
            if (ld16(obj + f::kRecharge) == 0) st16(obj + f::kCharges, kFullCharges);
        }
        choose_target(p1, p2, caught);
        draw(caught != 0 ? kLinePatterns + kCaughtPatternsOffset : kLinePatterns);
    }
    // Switching on again restarts the beam from the off angle with zero length and full charges,
    // but keeps the old target. The turn and shrink steps below still run in that call, and
    // tracking resumes in the next.
    void switched_off(u32 parent) const {
        if (switched_on(parent)) {
            st16(obj + f::kAngle, kOffAngle);
            st16(obj + f::kLength, 0);
            st16(obj + f::kCharges, kFullCharges);
            st16(obj + f::kRecharge, 0);
            st8(obj + f::kPhase, 2);
        }
        toward(f::kAngle, 0, kOffTurnStep, 0x340);
        toward(f::kLength, 0, kShrinkStep, 0x350);
        draw(kLinePatterns);
    }
    void draw(u32 patterns) const {
        copy_longs(point(0), obj + f::kX, kPointBytes);
        const u32 length = lds16(obj + f::kLength);
        st32(point(kAxisPoint), 0);
        // The axis end lies at minus the length on y, in 16.16 fixed point, so an angle of 0
        // points toward -y.
        st32(point(kAxisPoint) + 4, 0u - (length << 16));
        st32(point(kAxisPoint) + 8, 0);
        // The ring widens with the length: 132 gives 16896 and 511 gives 65408. At 512 the product
        // would be 65536, one more than 16 bits hold, hence the cap.
        const u32 amplitude = i32(length) >= i32(kFullRadius) ? 0xFFFF : length * 128;
        push(ctx, point(1));
        push(ctx, kRingPoints);
        // Starts the ring at the frame counter's low byte, which makes it turn. Sixteen steps of
        // 16 complete the 256 units of a circle, so the 17th point falls on the first and closes
        // the ring. The two pushed arguments are dropped from the stack right after the call.
        c.call(p_stv::f_0601E3B6, 0x3A0, point(kAxisPoint), amplitude, ld16(kStageFrameCounter + 2) & 0xFF, kRingStep);
        ctx.r[15] += 8;
        // The ring is turned while its coordinates are still relative to the apex; the apex
        // position comes in only with the next call. Swapping the two would swing the ring about
        // the world origin.
        c.call(p_stv::f_0601EC4C, 0x3B0, ld16(obj + f::kAngle) >> 8, kRingPoints, point(1));
        c.call(p_stv::f_0601E494, 0x3BC, obj + f::kX, kRingPoints, point(1));
        c.call5(p_stv::f_0600F0D8, 0x3CC, point(0), kSegments, patterns, 1, kDepthRange);
    }
};
} // namespace

void f_060E702A(SH2Context& ctx) {
    saved_frame(ctx, r_060E702A, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32) {
        const Cone b{ctx, c, obj};
        switch (ld8(obj + f::kPhase)) {
        case 0:
            b.set_up();
            [[fallthrough]];
        case 1:
            // The parent must be found before its flags are read. This call draws nothing; the
            // beam first appears in phase 2.
            if (const u32 parent = b.follow(0x40); parent != 0 && b.switched_on(parent)) {
                c.call(p_stv::f_0605AFAC, 0x60, kSpriteScreen, kPaletteIndex, kPaletteColours, kConePalette);
                st8(obj + f::kPhase, 2);
            }
            break;
        case 2:
            if (const u32 parent = b.follow(0x80); parent != 0) b.track(parent);
            break;
        case 3:
            if (const u32 parent = b.follow(0x320); parent != 0) b.switched_off(parent);
            break;
        default: break;
        }
    });
}

} // namespace p_arcade_6
