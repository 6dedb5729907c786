// The twin-gun flyer: launched from its frame entry or started in its attack
// phase, steered by its movement program, turning toward the player and
// firing aimed groups, special-attack spreads and two guns; it leaves by one
// of three leave modes and hands its slot over when destroyed.
#include <tuple>
#include <utility>

#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_5 {

// Runs one frame of a flying enemy with a linked child object that carries its guns. The entry
// copies its tables into a stack frame and dispatches on the phase: set up, launch, run to depth,
// attack, or leave. Phases 1 to 4 all pass through the hit test and then leave_entry, which either
// releases the object or moves and draws it. The move mode word ties the methods together: its low
// byte selects the movement or leave mode, and its high bits switch firing, turning, the special
// attack and leaving.
Routine r_060E7454{module, 0x060E7454, f_060E7454, 1530};

namespace {
namespace f = flyer;
using p_stv::kGameFlags;
using p_stv::kGameProgress;
constexpr u32 kFrameBytes = 0xD0, kScratch = 0, kGunState = 4, kAimDirection = 8;
// Offsets in the stack frame. The copies lie back to back, so each must fit before the next: 8
// bytes of muzzles, 24 of child sprite, 36 of gun shot, and 120 of spawn lists up to the end of
// the frame.
constexpr u32 kMuzzles = 20, kChildSprite = 28, kGunShot = 52, kSpawnLists = 88;
// Offsets within the copied spawn lists, to be added to kSpawnLists.
constexpr u32 kAimedGroup = 0, kSpreadA = 24, kSpreadB = 84;
constexpr u32 kKindFlyer = 0xDA, kHalfSize = 24, kColourWord = 0x740, kScore = 3000;
constexpr u32 kStepRecord = 0x0603EB34, kAllDestroyed = 0x0200;
constexpr u32 kFixedHeading = 0x0400, kFireNow = 0x0800, kFireAllowed = 0x1000, kSpecial = 0x2000;
constexpr u32 kNoLeaveTurn = 0x4000, kLeaving = 0x8000;
constexpr u32 kPartFirstSlot = 256, kPartSlots = 64;

// Return offsets of the calls within the routine.
namespace ret {
constexpr u32 kCopy = 0x1C, kReserve = 0xE4, kLink = 0xF4, kPlace = 0x12C, kLaunchScript = 0x13C;
constexpr u32 kPoseScript = 0x176, kClear = 0x198, kChildFill = 0x1BA, kGunA = 0x1D6, kGunB = 0x1EA;
constexpr u32 kMoveRandom = 0x210, kVelocity = 0x25A, kStepStart = 0x276, kToOrigin = 0x28C;
constexpr u32 kFireRandom = 0x2C6, kProject = 0x2D4, kLaunchStep = 0x382, kLaunchFly = 0x394;
constexpr u32 kLaunchDepth = 0x3C2, kLaunchShift = 0x3CA, kRunDepth = 0x3F4, kHit = 0x830, kScore = 0x84E;
constexpr u32 kDeath = 0x85A, kHandRandom = 0x862, kHandOver = 0x872, kLeaveAim = 0x8A8, kLeaveTurn = 0x8B8;
constexpr u32 kLeaveRandom = 0x906, kLimit = 0x980, kLeaveVelocity = 0x9A2, kLeaveDepth = 0x9F0;
constexpr u32 kVisible = 0xB06, kRelease = 0xB12, kMove = 0xB3A, kGunFireA = 0xB52, kGunFireB = 0xB64;
constexpr u32 kDrawBody = 0xB70, kChildPlace = 0xB8A, kChildDraw = 0xB92, kDepthBand = 0xBA0;
constexpr u32 kAttackHit = 0x41A, kAttackScore = 0x436, kAttackDeath = 0x442, kDistance = 0x44E;
constexpr u32 kAim = 0x458, kMovement = 0x460, kSpecialTurn = 0x49C, kSpecialStep = 0x4E8;
constexpr u32 kSpecialScript = 0x4F6, kSpread = 0x52E, kEndStep = 0x56C, kEndScript = 0x57A;
constexpr u32 kTurnLimit = 0x5DA, kTurn = 0x5FE, kFireCheck = 0x67C, kFire = 0x6A6, kReload = 0x6D8;
} // namespace ret

struct Flyer {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    u32 child() const { return ld32(obj + f::kChild); }
    u32 mode() const { return ld16(obj + f::kMoveMode); }
    void set_mode(u32 v) const { st16(obj + f::kMoveMode, v); }
    u32 progress() const { return ld32(kGameProgress); }
    u32 limited(u32 v) const { return c.call(p_stv::f_06027B02, ret::kLimit, exts16(v), 0x600); }

    void set_up() const {
        // Both calls have to succeed before the child is used. If either fails, kind 0 gives the
        // slot up and nothing else is set.
        if (c.call(p_stv::f_0601562A, ret::kReserve, obj, 1) == 0) return st8(obj + f::kKind, 0);
        if (c.call(p_stv::f_060136A4, ret::kLink, obj, 4) == 0xFFFFFFFF) return st8(obj + f::kKind, 0);
        st8(obj + f::kKind, kKindFlyer);
        st16(obj + f::kDrawFlags, 0x80);
        st16(obj + f::kPattern, 1);
        st8(obj + f::kSize, kHalfSize);
        st32(obj + f::kDrawing, kFlyerDrawing);
        st16(obj + f::kBaseColour, kColourWord);
        st16(obj + f::kColour, kColourWord);
        st8(obj + f::kScoreFlags, 0x20);
        st16(obj + f::kHitKind, 1);
        st8(obj + f::kFlash, 0);
        st8(obj + f::kScoreFactor, 0);
        const u32 param = ld16(obj + f::kParameter);
        if (param & 0x1000) {
            c.call(p_stv::f_06013748, ret::kPlace, obj);
            st8(obj + f::kHitMask, 2);
            c.call(p_stv::f_060141CC, ret::kLaunchScript, obj + f::kRecord, kLaunchScript);
            const u32 h = ld16(obj + f::kHeading);
            // The low byte of the heading carries the movement parameter, one digit for each half.
            // A heading of 0x8034 gives 0x3040 here and is then cut to 0x8000.
            st16(obj + f::kMoveParam, ((h & 0xF0) << 8) | ((h & 0x0F) << 4));
            st16(obj + f::kHeading, h & 0xFF00);
            st8(obj + f::kPhase, 1);
        } else {
            // A flyer that is not launched goes straight to the attack phase, with the hit mask
            // that launch sets only at its end.
            st8(obj + f::kHitMask, 0xC5);
            const bool pose = param & 0x0200;
            c.call(p_stv::f_060141CC, ret::kPoseScript, obj + f::kRecord, pose ? kPoseScript : kFlyScript);
            st16(obj + f::kPattern, pose ? 19 : 24);
            st8(obj + f::kPhase, 3);
        }
        c.call(p_stv::f_060407FA, ret::kClear, obj, 0);
        st16(obj + f::kHitPoints, ld16(kFlyerHitPoints + 2 * (progress() >> 4)));
        c.call(p_stv::f_06040D90, ret::kChildFill, child(), frame + kChildSprite);
        st16(child() + f::kChildWord82, 0x0180);
        st16(child() + f::kRecordHeading, ld16(obj + f::kHeading));
        for (const auto& [gun, at] : {std::pair{f::kGunA, ret::kGunA}, std::pair{f::kGunB, ret::kGunB}}) {
            // The address waits on the emulated stack while the random call runs. Each gun starts
            // with its own value from 0 to 7.
            push(ctx, child() + gun);
            const u32 r = c.random(at);
            st16(pop(ctx), r & 7);
        }
        st16(obj + f::kTurnLock, 0);
        st16(obj + f::kAttackStep, 0);
        // Taking just the low byte clears the flags in the high bits; the cases below add the
        // fixed heading where it is needed.
        set_mode(ld16(obj + f::kParameter) & 0xFF);
        st16(obj + f::kMoveTimer, 0);
        st16(obj + f::kMoveRandom, c.random(ret::kMoveRandom) & 3);
        st16(obj + f::kAttackClock, 0);
        st16(obj + f::kMoveState, 0);
        switch (mode()) {
        case 2: set_mode(mode() | kFixedHeading); break;
        case 3:
            st16(obj + f::kMoveSpeed, 0x0380);
            // In this mode and the next, kMoveTimer holds the flight direction, not a time. The
            // heading is saved there and used for the velocity before it is replaced by 0x8000.
            st16(obj + f::kMoveTimer, ld16(obj + f::kHeading));
            c.call(p_stv::f_060423E0, ret::kVelocity, obj + f::kXVelocity, lds16(obj + f::kHeading), 0x0380);
            st16(obj + f::kHeading, 0x8000);
            break;
        case 4: {
            c.call(p_stv::f_06030BDC, ret::kStepStart, obj, kStepRecord);
            // The negated position is the vector to the origin. The result is a byte angle, so
            // 0x40 becomes a heading of 0x4000.
            const u32 d = c.call(p_stv::f_06031E14, ret::kToOrigin, 0u - ld32(obj + 52), 0u - ld32(obj + f::kY));
            st16(obj + f::kHeading, d << 8);
            st16(obj + f::kMoveTimer, ld16(obj + f::kHeading));
            set_mode(mode() | kFixedHeading);
            break;
        }
        default: break;
        }
        st8(obj + f::kFireInterval, ld8(kFlyerIntervals + (progress() >> 5)));
        // A random start from 0 to 31 keeps flyers set up together from firing in step.
        st8(obj + f::kFireCountdown, c.random(ret::kFireRandom) & 0x1F);
        c.call(p_stv::f_0600BEF8, ret::kProject, obj + f::kRecord);
        st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
        st8(obj + f::kSetUpMark, 1);
    }
    // Moves the depth toward a target by a step; callers take true to mean that the target is
    // reached.
    bool pull(u32 at, u32 target, u32 step) const {
        return c.call(p_stv::f_060415EC, at, obj + f::kZ, target, step) != 0;
    }
    void launch() const {
        if (ld16(obj + f::kMoveTimer) == 0) {
            // The launch waits until the vertical position is above -132.0 in 16.16 fixed point.
            // From then on the nonzero timer selects the other branch.
            if (i32(ld32(obj + f::kY)) > i32(0xFF7C0000)) st16(obj + f::kMoveTimer, 1);
        } else {
            if (i32(c.call(p_stv::f_0601417A, ret::kLaunchStep, obj + f::kRecord)) < 0) {
                c.call(p_stv::f_060141CC, ret::kLaunchFly, obj + f::kRecord, kFlyScript);
                st16(obj + f::kPattern, 24);
                st8(obj + f::kHitMask, 0xC5);
                // Leads to phase 2, the depth run.
                st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
            }
            // The depth stays put during the first patterns of the launch script. The end of the
            // script sets pattern 24, so the pull also runs in that frame.
            if (ld16(obj + f::kPattern) > 3)
                pull(ret::kLaunchDepth, i32(ld32(obj + f::kZ)) > i32(0xFFF00000) ? 0x00300000 : 0, 0x10000);
        }
        c.call(p_stv::f_06042232, ret::kLaunchShift, obj);
    }
    void depth_run() const {
        if (!pull(ret::kRunDepth, 0, 0x10000)) return;
        // Depth 0 is reached in steps of 1.0. The timer left at 1 by the launch and both
        // velocities are cleared so that the attack phase starts from rest.
        st8(obj + f::kPhase, 3);
        st16(obj + f::kMoveTimer, 0);
        st32(obj + f::kYVelocity, 0);
        st32(obj + f::kXVelocity, 0);
    }
    // True when destroyed (the death set-up done).
    bool destroyed(u32 hit_at, u32 score_at, u32 death_at) const {
        // The routine makes the hit, score and death calls at two places, so the caller passes the
        // return offsets. The hit test runs even when the game flag is about to destroy the flyer
        // anyway.
        const bool hit = c.call(p_stv::f_06024826, hit_at, obj, kFlyerHitRecord) == 0xFFFFFFFF;
        if (!hit && !(ld16(kGameFlags) & kAllDestroyed)) return false;
        st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
        c.call(p_stv::f_06026F26, score_at, obj, kScore);
        c.call(p_stv::f_060458D8, death_at, obj, kFlyerDeathRecord, 0xFF);
        return true;
    }
    void hand_over() const {
        const u32 r = c.random(ret::kHandRandom);
        c.call(p_stv::f_06005F68, ret::kHandOver, ld32(kFlyerHandOvers + 4 * (r & 15)), obj);
    }
    void facing() const {
        // Sector 0 is heading 0x8000: (0x8400 >> 11) + 16 = 32, which the mask turns into 0,
        // giving pattern 24. Heading 0 gives sector 16 and pattern 40.
        const u32 sector = (((ld16(obj + f::kHeading) + 0x400) >> 11) + 16) & 31;
        st16(obj + f::kPattern, 24 + sector);
        // Turns the pattern back into a heading, so the child gets the flyer's heading rounded to
        // 0x800. Pattern 24 gives 16 << 11 = 0x8000, pattern 40 gives 0.
        st16(child() + f::kRecordHeading, ((24 + sector - 8) & 31) << 11);
    }
    void speed_up(u32 by) const {
        st16(obj + f::kMoveSpeed, ld16(obj + f::kMoveSpeed) + by);
        st16(obj + f::kMoveSpeed, limited(ld16(obj + f::kMoveSpeed)));
    }
    void fly_at(u32 angle) const {
        c.call(p_stv::f_060423E0, ret::kLeaveVelocity, obj + f::kXVelocity, angle & 0xFFFF,
               lds16(obj + f::kMoveSpeed));
    }
    // A depth step toward the leave depth by a fraction of the distance, at least 1.0.
    bool leave_pull(u32 shift) const {
        // A shift of 6 takes 1/64 of the distance: 128.0 away moves by 2.0, while anything nearer
        // than 64.0 moves by the least step. The approach slows down but cannot stall.
        const i32 d = i32(ld32(obj + f::kLeaveDepth) - ld32(obj + f::kZ)) >> shift;
        const u32 step = d < 0 ? 0u - u32(d) : u32(d);
        return pull(ret::kLeaveDepth, ld32(obj + f::kLeaveDepth), step < 0x10000 ? 0x10000 : step);
    }
    void leave_turn() const {
        const u32 d = c.call(p_stv::f_060439EA, ret::kLeaveAim, obj + f::kRecord);
        // The heading goes on turning toward the aimed direction while the flyer retreats, by a
        // step of 0x100 for each call.
        st16(obj + f::kHeading, c.call(p_stv::f_0602E8B2, ret::kLeaveTurn, lds16(obj + f::kHeading), exts16(d), 0x100));
        facing();
        switch (mode() & 0xFF) {
        case 0:
        case 1:
        case 2: {
            // Low bytes 0 to 2 are the first call of a leave mode: they prepare the speed and
            // depth and add 16, so that later calls land in cases 16 to 18. Other values keep the
            // velocity they had.
            const u32 m = mode() & 0xFF;
            if (m == 2) st16(obj + f::kHeadingOffset, 0x4000);
            // A whole depth between 32.0 and 63.0. Mode 0 needs none, as case 16 does not change
            // the depth.
            if (m != 0) st32(obj + f::kLeaveDepth, 0x00200000 + (c.random(ret::kLeaveRandom) & 0x001F0000));
            const i32 s = i32(ld32(obj + f::kXVelocity) + ld32(obj + f::kYVelocity)) / 2;
            // The speed starts from half the sum of the two velocities, without sign and in steps
            // of 0x100. A sum of 0x00040000 gives 0x00020000 >> 8 = 0x0200.
            st16(obj + f::kMoveSpeed, ((s < 0 ? 0u - u32(s) : u32(s)) >> 8) & 0xFF00);
            set_mode(mode() + 16);
            break;
        }
        case 16:
            speed_up(8);
            // Half a turn from the heading, so the flyer backs away while it still faces its
            // target.
            fly_at(ld16(obj + f::kHeading) + 0x8000);
            break;
        case 17:
            // Mode 17 holds its velocity until the leave depth is reached and then backs away like
            // mode 16.
            if (!leave_pull(6)) break;
            speed_up(8);
            fly_at(ld16(obj + f::kHeading) + 0x8000);
            break;
        case 18:
            // The flight angle starts a quarter turn off the heading and opens to 0x6000 in 32
            // calls during the depth change. Afterwards it widens eight times as fast until it
            // reaches half a turn, so the path curves from sideways to straight back.
            if (!leave_pull(7)) {
                speed_up(4);
                if (ld16(obj + f::kHeadingOffset) < 0x6000)
                    st16(obj + f::kHeadingOffset, ld16(obj + f::kHeadingOffset) + 0x100);
            } else {
                speed_up(8);
                if (ld16(obj + f::kHeadingOffset) < 0x8000)
                    st16(obj + f::kHeadingOffset, ld16(obj + f::kHeadingOffset) + 0x800);
            }
            fly_at(ld16(obj + f::kHeading) + ld16(obj + f::kHeadingOffset));
            break;
        default: break;
        }
    }
    void move_and_draw() const {
        c.call(p_stv::f_06014412, ret::kMove, obj);
        // The guns stay idle during the launch.
        if (ld8(obj + f::kPhase) > 1) {
            // Each gun call takes its muzzle as a fifth argument on the stack. The first stays
            // there under the second, so 8 bytes are released after both.
            push(ctx, ld32(frame + kMuzzles));
            c.call(p_stv::f_0604560A, ret::kGunFireA, obj, child() + f::kGunA, frame + kGunShot, frame + kGunState);
            push(ctx, ld32(frame + kMuzzles + 4));
            c.call(p_stv::f_0604560A, ret::kGunFireB, obj, child() + f::kGunB, frame + kGunShot, frame + kGunState);
            ctx.r[15] += 8;
        }
        c.call(p_stv::f_0600E63A, ret::kDrawBody, obj + f::kRecord);
        // The child is placed after the flyer has moved, so it follows without a frame of delay.
        // Patterns from 24 up are the ones facing sets; below them the child appears only if the
        // parameter asks for it.
        if (ld16(obj + f::kPattern) > 23 || (ld16(obj + f::kParameter) & 0x0100)) {
            c.call(p_stv::f_06013894, ret::kChildPlace, obj, child() + f::kChildPosition);
            c.call(p_stv::f_0600ECAA, ret::kChildDraw, child());
        }
        c.call(p_stv::f_06040C34, ret::kDepthBand, obj, 0, 1);
    }
    void leave_entry() const {
        if (mode() & kLeaving) {
            // Phase 4 ends the attack for good, as the entry then goes straight to the hit test.
            // With a fire countdown of 0 or the no-turn flag set, the phase is left as it is and
            // the present movement carries the flyer out.
            if (ld8(obj + f::kFireCountdown) != 0 && !(mode() & kNoLeaveTurn)) st8(obj + f::kPhase, 4);
            if (ld8(obj + f::kPhase) == 4) leave_turn();
            // Asked only once the flyer is leaving, so one that starts outside the view is not
            // released. The released object must not be drawn, hence the return.
            if (c.call(p_stv::f_0604AF08, ret::kVisible, obj) == 0xFFFFFFFF) {
                c.call(p_stv::f_06015792, ret::kRelease, obj);
                st8(obj + f::kKind, 0);
                return;
            }
        }
        move_and_draw();
    }
    void hit_entry() const {
        if (destroyed(ret::kHit, ret::kScore, ret::kDeath)) return hand_over();
        leave_entry();
    }

    // The step counts frames except where a case holds it. Steps 0 and 1 turn the flyer and bring
    // it into its pose, 11 and 31 fire a spread, and 21 and 41 can end the attack.
    void special_attack() const {
        const u32 step = ld16(obj + f::kAttackStep);
        auto next = [&] { st16(obj + f::kAttackStep, ld16(obj + f::kAttackStep) + 1); };
        auto finish = [&] {
            // The step is not advanced here, so the same case comes back each frame until the
            // script has ended. Only then are the flag and the step cleared for the next special
            // attack.
            if (i32(c.call(p_stv::f_0601417A, ret::kEndStep, obj + f::kRecord)) >= 0) return;
            c.call(p_stv::f_060141CC, ret::kEndScript, obj + f::kRecord, kFlyScript);
            set_mode(mode() & ~kSpecial);
            st16(obj + f::kAttackStep, 0);
        };
        switch (step) {
        case 0:
            if (ld16(obj + f::kParameter) & 0x0200) {
                // This flyer was set up in its pose already, so the turn and the script of steps 0
                // and 1 are passed over. Clearing the bit lets facing work again in normal.
                st16(obj + f::kParameter, ld16(obj + f::kParameter) & ~0x0200u);
                st16(obj + f::kHeading, 0x8000);
                st16(obj + f::kAttackStep, 2);
            } else {
                st16(obj + f::kHeading, c.call(p_stv::f_0602E8B2, ret::kSpecialTurn, lds16(obj + f::kHeading),
                                               0xFFFF8000, 0x400));
                facing();
                // Pattern 24 means that the heading rounds to 0x8000, so the turn is complete
                // within half a sector.
                if (ld16(obj + f::kPattern) == 24) st16(obj + f::kAttackStep, 1);
            }
            break;
        case 1:
            if (i32(c.call(p_stv::f_0601417A, ret::kSpecialStep, obj + f::kRecord)) < 0) {
                c.call(p_stv::f_060141CC, ret::kSpecialScript, obj + f::kRecord, kPoseScript);
                st16(obj + f::kAttackStep, 2);
            }
            break;
        case 11:
        case 31:
            c.call5(p_stv::f_0602ECDE, ret::kSpread, obj + f::kRecord,
                  frame + kSpawnLists + ((progress() & 0x40) ? kSpreadA : kSpreadB), 0, kPartFirstSlot, kPartSlots);
            next();
            break;
        case 21:
            // A progress of 128 or more goes on to the second spread at step 31; below that the
            // attack ends after the first.
            if (progress() > 127)
                next();
            else
                finish();
            break;
        case 41: finish(); break;
        default: next(); break;
        }
    }
    void normal() const {
        if (!(mode() & kFixedHeading) && ld16(obj + f::kTurnLock) == 0) {
            st16(obj + f::kAttackClock, ld16(obj + f::kAttackClock) + 1);
            // The clock stands still while the heading is fixed or locked. Otherwise every fourth
            // count makes a turn, and the test further down keeps ordinary fire out of those
            // frames.
            if ((ld16(obj + f::kAttackClock) & 3) == 0) {
                const i32 gap = i32(lds16(frame + kAimDirection)) - i32(lds16(obj + f::kHeading));
                // The turn closes half the gap, held to a limit of 0x800 and raised to at least
                // 0x80. A gap of 0x0600 turns by 0x300, and a gap of 0x80 turns by 0x80 instead of
                // 0x40, so the heading does not creep.
                st32(frame + kScratch, u32(gap < 0 ? -gap : gap) >> 1);
                u32 step = c.call(p_stv::f_06027B02, ret::kTurnLimit, ld32(frame + kScratch), 0x800);
                if (i32(exts16(step)) < 0x80) step = 0x80;
                st16(frame + kGunState, step);
                st16(obj + f::kHeading, c.call(p_stv::f_0602E8B2, ret::kTurn, lds16(obj + f::kHeading),
                                               lds16(frame + kAimDirection), lds16(frame + kGunState)));
            }
        }
        if (!(ld16(obj + f::kParameter) & 0x0200)) facing();
        // An order to fire now passes over the clock, the range call and the countdown.
        if (!(mode() & kFireNow)) {
            if (!(mode() & kFireAllowed) || (ld16(obj + f::kAttackClock) & 3) == 0) return;
            if (c.call(p_stv::f_0604230C, ret::kFireCheck, obj + f::kRecord, 0x00600000, 0) != 1) return;
            const u32 countdown = ld8(obj + f::kFireCountdown);
            if (countdown != 0) {
                // The countdown runs only in frames that pass the tests above, so it measures
                // chances to fire and not time. A value that is already 0 fires at once.
                st8(obj + f::kFireCountdown, countdown - 1);
                if (ld8(obj + f::kFireCountdown) != 0) return;
            }
        }
        const u32 part = c.call5(p_stv::f_0602EFC0, ret::kFire, obj, frame + kSpawnLists + kAimedGroup,
                               lds16(child() + f::kRecordHeading), kPartFirstSlot, kPartSlots);
        if (part != 0) {
            // The order is cleared only when a part was obtained; otherwise it stands and the next
            // call tries again.
            set_mode(mode() & ~kFireNow);
            st16(part + 116, 7);
            st16(part + 118, 0);
            st16(part + 120, 3);
        }
        // Reloaded even if no part was obtained, with 0 to 15 added to the interval so that the
        // rhythm varies.
        st8(obj + f::kFireCountdown, ((c.random(ret::kReload) & 15) + ld8(obj + f::kFireInterval)) & 0xFF);
    }
    void attack() const {
        if (destroyed(ret::kAttackHit, ret::kAttackScore, ret::kAttackDeath)) return hand_over();
        st32(obj + f::kDistance, c.call(p_stv::f_0604A47C, ret::kDistance, obj + f::kRecord));
        // Kept in the stack frame for normal, so the aim has to be taken before it runs.
        st16(frame + kAimDirection, c.call(p_stv::f_060439EA, ret::kAim, obj + f::kRecord));
        ctx.r[4] = obj;
        c.bare(f_060E8048, ret::kMovement);
        // The mode is read again after the movement call, so a flag changed there takes effect in
        // the same frame.
        if (mode() & kSpecial)
            special_attack();
        else
            normal();
        leave_entry();
    }
};
} // namespace

void f_060E7454(SH2Context& ctx) {
    enter(ctx, r_060E7454);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E7454.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const Flyer fl{ctx, c, ctx.r[14] = ctx.r[4], ctx.r[15]};
    // The copy routine takes its byte count, target and source in r0, r1 and r2.
    ctx.r[0] = kFlyerSpawnListsBytes;
    ctx.r[1] = fl.frame + kSpawnLists;
    ctx.r[2] = kFlyerSpawnLists;
    c.bare(p_stv::f_060533DC, ret::kCopy);
    for (const auto& [to, from, bytes] : {std::tuple{kGunShot, kFlyerGunShot, kFlyerGunShotBytes},
                                          std::tuple{kChildSprite, kFlyerChildSprite, kFlyerChildSpriteBytes},
                                          std::tuple{kMuzzles, kFlyerMuzzles, kFlyerMuzzlesBytes}})
        copy_longs(fl.frame + to, from, bytes);
    // Loaded after the copies and before the dispatch, because the movement routine is entered
    // with the registers as they stand.
    ctx.r[8] = 1;
    ctx.r[9] = 0x00010000;
    ctx.r[10] = 0x06027B02;
    ctx.r[11] = 0xFFFF8000;
    ctx.r[12] = 0;
    ctx.r[13] = 0x06058176;
    switch (ld8(fl.obj + f::kPhase)) {
    // The set-up frame neither moves nor draws the flyer; that starts with the next call.
    case 0: fl.set_up(); break;
    case 1:
        fl.launch();
        fl.hit_entry();
        break;
    case 2:
        fl.depth_run();
        fl.hit_entry();
        break;
    case 3: fl.attack(); break;
    case 4: fl.hit_entry(); break;
    default: break;
    }
    // Released in the reverse order of the entry: the frame, the return address, then the saved
    // registers.
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace p_arcade_5
