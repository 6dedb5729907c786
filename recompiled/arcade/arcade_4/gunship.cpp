// The gunship: follows its movement script with thruster flames, turns its
// gun toward the nearer player and fires a linked group when its wait runs
// out on screen, holding its gun until a part of the group lets it go; when
// destroyed it coasts to a stop among small explosions and becomes a large one.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_4 {

Routine r_060E3530{module, 0x060E3530, f_060E3530, 596};

namespace {
namespace f = slot;
namespace g = held;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kGameProgress;
constexpr u32 kBlockBytes = 8;
constexpr u32 kGunshipKind = 0x88, kWreckKind = 0xFF, kGunshipColour = 0x0200;
constexpr u32 kExplosion = 0x0602F9AC;
constexpr u32 kGunX = 0x00060000, kGunY = 0xFFF40000; // 6.0 right, 12.0 toward -y
// The flag shares kParam with the script number, which set_up() uses up before clearing the word.
constexpr u32 kGunBusy = 0x8000;
constexpr u32 kWreckFrames = 60;

u32 by_progress(u32 table) { return table + 2 * (ld32(kGameProgress) >> 5); }

void set_up(const Calls& c, u32 obj) {
    st8(obj + f::kKind, kGunshipKind);
    st16(obj + f::kDrawFlags, 0x0098);
    st32(obj + f::kDrawData, kGunshipDrawData);
    st16(obj + f::kPattern, 1);
    st16(obj + f::kBaseColour, kGunshipColour);
    st16(obj + f::kColour, kGunshipColour);
    st8(obj + f::kHitKinds, 0x84);
    st8(obj + f::kScoreFlags, 0x20);
    st16(obj + f::kHitShape, 40);
    st8(obj + f::kFlash, 0);
    st8(obj + f::kScoreByte, 0);
    st8(obj + f::kSize, 72);
    c.call(p_stv::f_06027B5C, 0x5A, obj, kGunshipHitPoints);
    st16(obj + f::kPushDivisor, 0x0800);
    // This clears six consecutive longs, from offset 20 down to 0.
    for (u32 k = 6; k-- > 0;)
        st32(obj + f::kPush + 4 * k, 0);
    c.call(p_stv::f_06030BDC, 0x7E, obj, ld32(kGunshipScripts + 4 * lds16(obj + f::kParam)));
    // The heading is saved after the script has been started, since fly() restores this copy
    // before each script step.
    st16(obj + f::kSavedHeading, ld16(obj + f::kHeading));
    c.call(p_stv::f_0600BEF8, 0x8A, obj + f::kRecord);
    const u32 gun = c.call(p_stv::f_0601562A, 0x94, obj, 1);
    // Without a gun record the slot is ended at once, before parts are made or the gunship is
    // counted as appeared.
    if (gun == 0) {
        st8(obj + f::kKind, 0);
        return;
    }
    st16(gun + g::kDrawFlags, ld16(obj + f::kDrawFlags));
    st32(gun + g::kDrawData, kGunDrawData);
    st16(gun + g::kPattern, 1);
    st16(obj + f::kBaseColour, kGunshipColour);
    st16(gun + g::kColour, kGunshipColour);
    st16(obj + f::kParam, 0);
    // The first wait is 15 to 78 frames, and the bias is left for reload().
    st8(obj + f::kWait, (c.random(0xB8) & 63) + 15);
    st8(obj + f::kWaitBias, ld16(by_progress(kGunshipWaitBias)));
    c.call5(p_stv::f_0602EFC0, 0xD4, obj, kGunshipParts, 0, 208, 0xFFFF8030);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    st8(obj + f::kPhase, 1);
}

// The offset is fixed in screen axes and does not turn with the heading. It is applied after each
// move, so the gun does not lag a frame behind the body.
void place_gun(u32 obj) {
    const u32 gun = ld32(obj + f::kGunRecord);
    st32(gun + g::kX, ld32(obj + f::kX) + kGunX);
    st32(gun + g::kY, ld32(obj + f::kY) + kGunY);
    st32(gun + g::kZ, ld32(obj + f::kZ));
}

void draw(const Calls& c, u32 obj) {
    const u32 gun = ld32(obj + f::kGunRecord);
    // The heading is rounded to the nearest of 32 directions, 0x0800 apart, by adding half a step.
    // A heading of 0x0C00 becomes 0x1000, index 2, pattern 3; 0xFC00 wraps to 0 and shows pattern
    // 1.
    st16(gun + g::kPattern, 1 + (((lds16(gun + g::kHeading) + 0x400) & 0xF800) >> 11));
    // The gun takes the body's current colour, so both flash together.
    st16(gun + g::kColour, ld16(obj + f::kColour));
    c.call(p_stv::f_0602770A, 0x2A0, obj + f::kRecord);
    c.call(p_stv::f_0600E352, 0x2A8, obj + f::kRecord);
    c.call(p_stv::f_0602770A, 0x2B0, gun);
    c.call(p_stv::f_0600E352, 0x2B8, gun);
}

void reload(const Calls& c, u32 obj) {
    const u32 random = c.random(0x1E4);
    st8(obj + f::kWait, (random & 63) + lds8(obj + f::kWaitBias));
}

// False when the gunship left the play area this frame.
bool fly(const Calls& c, u32 obj) {
    // kHeading serves two purposes: the movement script needs its own heading, but later in the
    // frame the field is overwritten with the gun's. The saved copy is therefore put back before
    // the script runs and taken again right after it.
    st16(obj + f::kHeading, ld16(obj + f::kSavedHeading));
    // The old velocity is kept so that the step fields can hold what the script changed on this
    // frame.
    const u32 vx = ld32(obj + f::kVelX), vy = ld32(obj + f::kVelY), vz = ld32(obj + f::kVelZ);
    c.call(p_stv::f_06030D30, 0x130, obj);
    st32(obj + f::kStepX, ld32(obj + f::kVelX) - vx);
    st32(obj + f::kStepY, ld32(obj + f::kVelY) - vy);
    st32(obj + f::kStepZ, ld32(obj + f::kVelZ) - vz);
    st16(obj + f::kSavedHeading, ld16(obj + f::kHeading));
    c.call(p_stv::f_06014380, 0x14C, obj);
    // A nonzero result means the gunship has left. It ends here and the caller must not draw it.
    if (c.call(p_stv::f_0602E0E4, 0x154, obj) != 0) {
        c.call(p_stv::f_06015792, 0x15E, obj);
        st8(obj + f::kKind, 0);
        return false;
    }
    c.call(p_stv::f_0602D8B0, 0x16E, obj + f::kRecord, kGunshipFlameSets, kGunshipFlames, obj + f::kFlameCount);
    place_gun(obj);
    // While the group holds the gun, neither aim nor wait advances, and kHeading keeps the
    // script's value.
    if (ld16(obj + f::kParam) & kGunBusy) return true;
    const u32 gun = ld32(obj + f::kGunRecord);
    const u32 aim = c.call(p_stv::f_0602E6AC, 0x19A, obj + f::kRecord);
    st16(gun + g::kHeading, c.call(p_stv::f_0602E8B2, 0x1A6, lds16(gun + g::kHeading), aim, 0x200));
    st16(obj + f::kHeading, ld16(gun + g::kHeading));
    const u32 wait = ld8(obj + f::kWait);
    if (wait != 0) {
        st8(obj + f::kWait, wait - 1);
        // A wait of 1 falls to 0 and goes on to the firing test on the same frame.
        if (wait - 1 != 0) return true;
    }
    if (c.call(p_stv::f_06014634, 0x1C4, obj) == 0) {
        const u32 group =
            c.call5(p_stv::f_0602EFC0, 0x1D6, obj, kGunshipShots, lds16(gun + g::kHeading), 256, 0xFFFF8040);
        // The flag is set only if a group was really made; otherwise nothing would ever release
        // the gun. The wait is reloaded in either case, so after release it runs in full.
        if (group != 0) st16(obj + f::kParam, ld16(obj + f::kParam) | kGunBusy);
    }
    reload(c, obj);
    return true;
}

// This runs once, on the frame of destruction, since it moves to phase 2. It clears the hit and
// score fields and resets the counter that coast() depends on.
void wreck(const Calls& c, u32 obj) {
    c.call(p_stv::f_06026F26, 0x1F4, obj, 20000);
    c.call(p_stv::f_0602EABA, 0x200, obj + f::kRecord, kDebrisList, 320, 0xFFFF8040);
    // The wreck may be caught in the middle of a flash, so its normal colour is restored.
    st16(obj + f::kColour, ld16(obj + f::kBaseColour));
    st8(obj + f::kScoreFlags, 0);
    st8(obj + f::kHitKinds, 0);
    st8(obj + f::kKind, kWreckKind);
    st8(obj + f::kPhase, 2);
    st16(obj + f::kCounter, 0);
    c.call(p_stv::f_06014E84, 0x222, obj, 60);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
}

// False when the slot was handed to the large explosion.
bool coast(const Calls& c, u32 obj) {
    c.call(p_stv::f_060150BA, 0x236, obj + f::kRecord);
    c.call(p_stv::f_060151AC, 0x23E, obj);
    c.call(p_stv::f_06014380, 0x246, obj);
    // The counter runs from 0 to 60, so an explosion is tried at 0, 4, 8 and so on up to 60,
    // sixteen in all. If no slot is free, that one is skipped.
    if ((ld16(obj + f::kCounter) & 3) == 0) {
        const u32 e = c.call(p_stv::f_06005D8C, 0x256, kExplosion, 320, 64);
        if (e != 0) {
            // The masked random number less 64.0 spreads the explosions from -64.0 to just under
            // 64.0 around the wreck; y is treated the same way with a draw of its own.
            st32(e + f::kX, ld32(obj + f::kX) + (c.random(0x262) & 0x007FFFFF) + 0xFFC00000);
            st32(e + f::kY, ld32(obj + f::kY) + (c.random(0x26E) & 0x007FFFFF) + 0xFFC00000);
            st32(e + f::kZ, ld32(obj + f::kZ));
            st16(e + f::kParam, 0x100);
        }
    }
    const u32 count = (ld16(obj + f::kCounter) + 1) & 0xFFFF;
    st16(obj + f::kCounter, count);
    // The count is raised before the test, so the 61st run, which reaches 61, ends the wreck.
    if (i32(i16(count)) > i32(kWreckFrames)) {
        c.call(p_stv::f_06015792, 0x288, obj);
        c.call(p_stv::f_06005F68, 0x292, kExplosion, obj);
        // The slot now belongs to the explosion, so scale and heading are written after the
        // handover and apply to it.
        st16(obj + f::kScale2, 0x400);
        st16(obj + f::kHeading, 0);
        return false;
    }
    place_gun(obj);
    return true;
}
} // namespace

// Phase 1 either flies or, when the hit check returns -1, becomes a wreck and coasts on the same
// frame. fly() and coast() return false once the slot is ended or handed over, and then nothing is
// drawn.
void f_060E3530(SH2Context& ctx) {
    enter(ctx, r_060E3530);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E3530.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 block = copy_to_frame(ctx, kGunshipHitBlock, kBlockBytes);
    const u32 obj = ctx.r[14] = ctx.r[4];
    switch (ld8(obj + f::kPhase)) {
    case 0: set_up(c, obj); break;
    case 1:
        if (c.call(p_stv::f_06024A90, 0x11C, obj, block) == 0xFFFFFFFF) {
            wreck(c, obj);
            if (coast(c, obj)) draw(c, obj);
        } else if (fly(c, obj)) {
            draw(c, obj);
        }
        break;
    case 2:
        if (coast(c, obj)) draw(c, obj);
        break;
    default: break;
    }
    // The copied hit block lies above the saved registers on the stack and must be removed before
    // they are popped.
    ctx.r[15] += kBlockBytes;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_arcade_4
