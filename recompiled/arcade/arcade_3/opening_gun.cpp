// The opening gun on the large object: shut until its owner commands fire,
// it opens, fires volleys from rotating muzzles, closes again, can be shot
// down, and bursts into fragments before its slot becomes an explosion.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_3 {

// Instruction count up to the next entry: the span ends before it.
Routine r_060E289A{module, 0x060E289A, f_060E289A, 455};

namespace {
namespace l = large;
// The gun's slot fields (decimal offsets).
namespace gun {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kRecord = 16, kPattern = 20, kColour = 24,
              kSavedColour = 102;
constexpr u32 kPlayerDistance = 118, kPlayerDirection = 120, kVolleysLeft = 122, kVolleyCount = 124;
constexpr u32 kBurstTimer = 126, kNextFragment = 128, kOwner = 0x84, kHitShape = 0x8E, kHitFlags = 0x90;
constexpr u32 kHitPoints = 0x92, kWeight = 0x9E;
} // namespace gun
namespace g = gun;

constexpr u32 kGunKind = 125, kGunPattern = 4, kGunColour = 0x200, kShape = 13, kWeightValue = 0x1000;
constexpr u32 kOpen = 0x20, kOwnerEscaping = 14, kGunLost = 0x40, kBurstFrames = 90, kGunScore = 30000;
constexpr u32 kShotFirst = 0x100, kShotSlots = 0x80, kFragmentFirst = 0x140, kFragmentSlots = 64;
constexpr u32 kExplosionGroups = 0x060667D0;
constexpr u32 kFail = 0xFFFFFFFF;

// What the frame still owes after its phase: hit runs the hit step and then draws, draw skips the
// hit step, and done does neither.
enum class End { hit, draw, done };

// The word comes back unsigned, so callers cast it to i16 to test the sign. Zero means shut, a
// positive value sets a volley count, and a negative one such as 0xFFFF means fire until the
// command is withdrawn.
u32 owner_command(u32 s) {
    return ld16(ld32(s + g::kOwner) + l::kGunCommand);
}

void start_script(const Calls& c, u32 s, u32 script, u32 at, u32 phase) {
    c.call(p_stv::f_060141CC, at, s + g::kRecord, script);
    st8(s + g::kPhase, phase);
}

// The slot moves to phase 1 but is not drawn on this frame, since the caller leaves its end state
// at done.
void set_up(const Calls& c, u32 s) {
    st8(s + g::kKind, kGunKind);
    c.call(p_stv::f_06027B5C, 0xB8, s, kGunHitPoints);
    c.call(p_stv::f_06027A44, 0xBE, s);
    c.call(f_060E210C, 0xC8, s, ld32(s + g::kParent));
    st16(s + g::kPattern, kGunPattern);
    st16(s + g::kColour, kGunColour);
    st16(s + g::kSavedColour, kGunColour);
    st16(s + g::kHitShape, kShape);
    st16(s + g::kWeight, kWeightValue);
    st8(s + g::kPhase, 1);
}

// The hit flag is set even if the command was withdrawn while the gun opened; it stays set until
// the closing script has finished.
void end_of_opening(const Calls& c, u32 s) {
    st8(s + g::kHitFlags, kOpen);
    const u32 command = owner_command(s);
    if (command == 0) {
        start_script(c, s, kGunClosing, 0x15A, 6);
        return;
    }
    if (i16(command) > 0) {
        // The counter is decremented after a volley and closes the gun once negative, so a command
        // of 2 gives three volleys: 1, 0, then -1.
        st16(s + g::kVolleysLeft, command);
        st8(s + g::kPhase, 5);
    } else {
        st8(s + g::kPhase, 4);
    }
    c.call(p_stv::f_06027B8A, 0x190, s, kGunIntervals);
}

// A nonzero result from the interval check means no volley is due, and nothing else changes that
// frame.
void firing(const Calls& c, u32 s) {
    if (c.call(p_stv::f_0602824C, 0x1A0, s) != 0) return;
    c.call(p_stv::f_06027DC8, 0x1B0, s + 52, s + g::kPlayerDistance, s + g::kPlayerDirection);
    // The count picks one of eight muzzle pairs by its low three bits and one of two directions by
    // its low bit: volley 9 uses muzzle 1 and direction 1. Both selections carry on evenly when
    // the word wraps.
    const u32 n = ld16(s + g::kVolleyCount);
    st16(s + g::kVolleyCount, n + 1);
    // The shot record sits at a fixed address and is rewritten for each volley, so these fields
    // must be filled before the call that spawns from it.
    st16(kGunShots + 4, ld16(kGunMuzzles + 4 * (n & 7)));
    st16(kGunShots + 6, ld16(kGunMuzzles + 4 * (n & 7) + 2));
    st16(kGunShots + 10, ld16(kGunDirections + 2 * (n & 1)));
    c.call(p_stv::f_06013B36, 0x1F4, kGunShots + 4, ld16(ld32(s + g::kParent) + l::kHeading));
    c.call(p_stv::f_0602EBDC, 0x206, s + g::kRecord, kGunShots, kShotFirst, kShotSlots);
    // Phase 4 looks at the command only after a volley, and returns before the countdown that
    // belongs to phase 5.
    if (ld8(s + g::kPhase) == 4) {
        if (owner_command(s) == 0) start_script(c, s, kGunClosing, 0x222, 6);
        return;
    }
    const u32 left = ld16(s + g::kVolleysLeft) - 1;
    st16(s + g::kVolleysLeft, left);
    if (i16(left) < 0) start_script(c, s, kGunClosing, 0x23C, 6);
}

// The gun is lost on a negative hit result or when its owner reaches phase 14. This runs after the
// phase step, so phase 7 replaces whatever phase that step chose, and since phase 7 skips the hit
// step the score is given at most once.
void hit_step(const Calls& c, u32 s) {
    const u32 r = c.call(p_stv::f_06024826, 0x318, s, kGunHitBlock);
    const u32 owner = ld32(s + g::kOwner);
    if (i32(r) >= 0 && ld8(owner + l::kPhase) != kOwnerEscaping) return;
    st16(owner + l::kLostParts, ld16(owner + l::kLostParts) | kGunLost);
    st8(s + g::kPhase, 7);
    st16(s + g::kBurstTimer, kBurstFrames);
    st16(s + g::kNextFragment, 0);
    st16(s + g::kColour, ld16(s + g::kSavedColour));
    // A gun lost with its owner while it still has hit points earns no score.
    if (ld16(s + g::kHitPoints) == 0) c.call(p_stv::f_06026F26, 0x350, s, kGunScore);
}

// Both counters are tested before they are decremented. A timer of 90 gives 90 drawn frames, and
// the next call ends the burst.
End burst(const Calls& c, u32 s) {
    const u32 t = ld16(s + g::kBurstTimer);
    st16(s + g::kBurstTimer, t - 1);
    if (t == 0) {
        c.call(p_stv::f_0602EABA, 0x26A, s + g::kRecord, kExplosionGroups, kFragmentFirst, kFragmentSlots);
        return End::done;
    }
    const u32 u = ld16(s + g::kNextFragment);
    st16(s + g::kNextFragment, u - 1);
    if (u != 0) return End::draw;
    // A zero result means there is no fragment to clear, but the delay is reloaded all the same. A
    // reload of 0 to 7 puts 1 to 8 frames between attempts.
    const u32 f =
        c.call(p_stv::f_0602826E, 0x2A2, s + g::kRecord, kGunFragment, kFragmentFirst, kFragmentSlots);
    if (f != 0)
        for (u32 k = 0; k < 12; k += 4)
            st32(f + 64 + k, 0);
    st16(s + g::kNextFragment, c.random(0x2C4) & 7);
    return End::draw;
}
} // namespace

void f_060E289A(SH2Context& ctx) {
    enter(ctx, r_060E289A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E289A.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    End end = End::done;
    bool explode = false;
    // On failure the slot is freed by clearing its kind, and the frame ends undrawn because the
    // end state is still done.
    if (c.call(p_stv::f_06013D98, 0x12, s) == kFail) {
        st8(s + g::kKind, 0);
    } else {
        switch (ld8(s + g::kPhase)) {
        case 0:
            set_up(c, s);
            break;
        // Phases 1 and 2 are both shut and wait for a command. Phase 1 precedes the first opening
        // and takes no hit step; phase 2 follows a closing and does.
        case 1:
            if (owner_command(s) != 0) start_script(c, s, kGunOpening, 0xF4, 3);
            end = End::draw;
            break;
        case 2:
            if (owner_command(s) != 0) start_script(c, s, kGunOpening, 0x110, 3);
            end = End::hit;
            break;
        case 3:
            if (i32(c.call(p_stv::f_0601417A, 0x12C, s + g::kRecord)) < 0) end_of_opening(c, s);
            end = End::hit;
            break;
        case 4:
        case 5:
            firing(c, s);
            end = End::hit;
            break;
        case 6:
            if (i32(c.call(p_stv::f_0601417A, 0x250, s + g::kRecord)) < 0) {
                st8(s + g::kHitFlags, 0);
                st8(s + g::kPhase, 2);
            }
            end = End::hit;
            break;
        case 7:
            end = burst(c, s);
            explode = end == End::done;
            break;
        default:
            end = End::hit;
            break;
        }
    }
    if (end == End::hit) {
        hit_step(c, s);
        end = End::draw;
    }
    const u32 parent = ld32(s + g::kParent);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    if (explode) {
        // The stack is already unwound, so this jump returns to the handler's caller. The slot is
        // handed over with the explosion handler's address in place of being drawn.
        ctx.r[4] = kExplosionHandler;
        ctx.r[5] = s;
        branch_poll(ctx, tm);
        return jump(ctx, p_stv::f_06005F68);
    }
    if (end == End::draw) {
        ctx.r[4] = parent + g::kRecord;
        ctx.r[5] = s + g::kRecord;
        ctx.r[6] = 0;
        branch_poll(ctx, tm);
        return jump(ctx, p_stv::f_0600ED1C);
    }
    rts(ctx);
}

} // namespace p_arcade_3
