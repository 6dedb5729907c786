// The volley enemy: a body that follows its movement program and an attack
// sprite whose animation fires the entries of its volley list; hittable and
// carrying its parts from the end of its arrival, it scores and explodes when
// destroyed, or recedes in depth and is removed.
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
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_5 {

// Runs one frame of the enemy according to its phase byte: 0 sets it up, 1 waits for arrival, 2
// attacks, 3 only moves and draws, and 4 retreats. Arrival continues into the attack phase in the
// same frame, and phases 2 to 4 all end in the shared hit, movement and drawing code. Its lists
// are copied to a stack frame on each call, so the methods read them there. The script flags carry
// requests from the movement routine to the attack cycle, while the attack sprite is a second
// record reached through a pointer in the body.
Routine r_060E6A34{module, 0x060E6A34, f_060E6A34, 696};

namespace {
namespace f = volley;
using p_stv::kGameProgress;
using p_stv::render_queue::kCameraZ;
// Offsets into the stack frame, which bound the copied lists: 8 bytes for delays, 24 for death
// shots, 32 for parts and 72 for volleys, the last being room for six 12-byte entries.
constexpr u32 kFrameBytes = 140, kScratch = 0, kDelays = 4, kDeathShots = 12, kParts = 36, kVolleys = 68;
constexpr u32 kKindVolley = 0xD9, kBodySize = 52, kSetUpPattern = 9, kBodyColour = 0x3780, kHitKindVolley = 27;
constexpr u32 kMoveDescriptor = 0x0603EB20, kExplosion = 0x06049D44;
// The three slot ranges adjoin without overlapping: parts use 208 to 255, volley children 256 to
// 319 and death shots 320 to 383.
constexpr u32 kPartFirstSlot = 208, kPartSlots = 48, kChildFirstSlot = 256, kChildSlots = 64;
constexpr u32 kShotFirstSlot = 320, kShotSlots = 64, kScore = 30000;
constexpr i32 kArrivalY = -70;
constexpr u32 kFiringPattern = 15, kVolleyGap = 8, kRateLimit = 0x200, kRateBias = 64, kLoopPatterns = 8;
constexpr u32 kScaleFactor = 0x1C000, kRetreatDepth = 0xFECA0000, kRetreatStep = 0x20000;
constexpr u32 kAttackNow = 0x0800, kAttackLater = 0x1000, kAttacking = 0x2000, kLeaving = 0x8000;

// Return offsets of the calls within the routine.
namespace ret {
constexpr u32 kCopy = 0x1A, kReserve = 0x9E, kLink = 0xAE, kPlace = 0x106, kClear = 0x10E, kCopyDraw = 0x118;
constexpr u32 kPlaceRecord = 0x130, kRandom = 0x150, kProject = 0x170, kMove = 0x192, kScript = 0x19E;
constexpr u32 kShift = 0x1C2, kArrivalProject = 0x1CA, kParts = 0x1F6, kStep = 0x228, kVolley = 0x27A;
constexpr u32 kHit = 0x2E0, kScore = 0x2F6, kDeathShots = 0x306, kRelease = 0x30E, kExplode = 0x318;
constexpr u32 kDepthStep = 0x32A, kLimit = 0x352, kAnim = 0x366, kAttach = 0x37E, kQueueBody = 0x386;
constexpr u32 kBodyScale = 0x39A, kQueueAttack = 0x3A4, kAttackScale = 0x3B8, kDepthFlag = 0x3C6;
constexpr u32 kRetreatRelease = 0x3F2, kRetreat = 0x414, kInView = 0x42A, kLeaveRelease = 0x43A;
} // namespace ret

struct Volley {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    u32 attack() const { return ld32(obj + f::kAttack); }
    u32 flags() const { return ld16(obj + f::kScriptFlags); }
    // The release call goes first, while the object still has its kind; clearing the kind then
    // gives up the object itself. The offset is a parameter because two call sites share this
    // code.
    void remove(u32 at) const {
        c.call(p_stv::f_06015792, at, obj);
        st8(obj + f::kKind, 0);
    }

    void set_up() const {
        // Both early calls can fail, and either failure clears the kind so that the half-built
        // enemy does not go on. The phase becomes 1 only at the very end.
        if (c.call(p_stv::f_0601562A, ret::kReserve, obj, 1) == 0) {
            st8(obj + f::kKind, 0);
            return;
        }
        if (c.call(p_stv::f_060136A4, ret::kLink, obj, 4) == 0xFFFFFFFF) {
            st8(obj + f::kKind, 0);
            return;
        }
        st8(obj + f::kKind, kKindVolley);
        st16(obj + f::kDrawFlags, 0x80);
        st16(obj + f::kPattern, kSetUpPattern);
        st8(obj + f::kSize, kBodySize);
        st32(obj + f::kPatternTable, kVolleyPatterns);
        st8(obj + f::kScoreFlags, 0);
        st8(obj + f::kHitMask, 0);
        st16(obj + f::kHitKind, kHitKindVolley);
        st8(obj + f::kFlash, 0);
        st8(obj + f::kScoreFactor, 0);
        st16(obj + f::kSavedColour, kBodyColour);
        st16(obj + f::kColour, kBodyColour);
        c.call(p_stv::f_06013748, ret::kPlace, obj);
        c.call(p_stv::f_060407FA, ret::kClear, obj, 0);
        c.call(p_stv::f_06040DC8, ret::kCopyDraw, obj, 0, kVolleyPatterns);
        st16(attack() + f::kVolleyWait, 0);
        st16(attack() + f::kVolleyIndex, 0);
        st16(attack() + f::kAttackPattern, 0);
        c.call(p_stv::f_0604105C, ret::kPlaceRecord, obj, 0, 0, 0);
        st16(obj + f::kArmed, 1);
        // Keeps only the route number from the parameter, so every attack and leaving bit starts
        // clear.
        st16(obj + f::kScriptFlags, ld16(obj + f::kParameter) & 15);
        st16(obj + f::kWord120, 0);
        st16(obj + f::kAnimRate, 0);
        st16(obj + f::kAnimPhase, 0);
        st16(obj + f::kSpawnHeading, ld16(obj + f::kHeading));
        // The first wait is random, 0 to 31 frames, so enemies that appear together need not
        // attack together; later waits use the reload value.
        st8(obj + f::kAttackDelay, c.random(ret::kRandom) & 31);
        // A delay lasts for 32 steps of progress and a hit point value for 16: progress 71 reads
        // delay byte 2 and hit point word 4. Neither index is limited here, so the tables must
        // cover the whole range of progress.
        st8(obj + f::kDelayReload, ld8(frame + kDelays + (ld32(kGameProgress) >> 5)));
        c.call(p_stv::f_0600BEF8, ret::kProject, obj + f::kRecord);
        st16(obj + f::kHitPoints, ld16(kVolleyHitPoints + 2 * (ld32(kGameProgress) >> 4)));
        st8(obj + f::kSetUpMark, 1);
        c.call(p_stv::f_06030BDC, ret::kMove, obj, kMoveDescriptor);
        c.call(p_stv::f_060141CC, ret::kScript, attack(), kAttackScript);
        st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
        st8(obj + f::kPhase, 1);
    }
    // False while the enemy still waits for its linked entry to bring it on.
    bool arrive() const {
        // With this parameter bit clear the enemy arrives on its first frame in phase 1. With it
        // set, the frame ends early until the word at offset 30 passes -70, and until then there
        // is no hit test, attack or drawing from here.
        if (ld16(obj + f::kParameter) & 0x1000) {
            c.call(p_stv::f_06042232, ret::kShift, obj);
            c.call(p_stv::f_0600BEF8, ret::kArrivalProject, obj + f::kRecord);
            if (i32(lds16(obj + 30)) <= kArrivalY) return false;
        }
        st8(obj + f::kHitMask, 2);
        st8(obj + f::kScoreFlags, 0x20);
        c.call(p_stv::f_0602EF48, ret::kParts, obj, frame + kParts, kPartFirstSlot, kPartSlots);
        st8(obj + f::kPhase, 2);
        return true;
    }
    // Fires one list entry when the wait is over. The call receives the index by address, and an
    // index of 0 afterwards is taken as the end of the list, which disarms the enemy until the
    // attack animation finishes.
    void fire_volley() const {
        const u32 rec = attack();
        const u32 wait = ld16(rec + f::kVolleyWait);
        if (wait != 0) {
            st16(rec + f::kVolleyWait, wait - 1);
            return;
        }
        const u32 entry = frame + kVolleys + 12 * lds8(rec + f::kVolleyIndexLow);
        // These are the call's stack arguments, removed by the addition of 8 below. The frame
        // pointer was saved earlier, so lists addressed through it stay valid while the stack is
        // lower.
        push(ctx, kChildSlots);
        push(ctx, kChildFirstSlot);
        const u32 child = c.call(p_stv::f_0604A5C0, ret::kVolley, rec, entry, 0, rec + f::kVolleyIndex);
        ctx.r[15] += 8;
        if (child != 0) st32(child + f::kLinkedEntry, kVolleyChildLong);
        if (ld16(rec + f::kVolleyIndex) == 0)
            st16(obj + f::kArmed, ld16(obj + f::kArmed) & ~1u);
        else
            st16(rec + f::kVolleyWait, kVolleyGap);
    }
    // An immediate request skips the delay, a later one counts it down first. The request bits
    // stay set for the whole animation, so each following frame gets past these tests with the
    // delay resting at 0.
    void attack_cycle() const {
        if (!(flags() & kAttackNow)) {
            if (!(flags() & kAttackLater)) return;
            const u32 delay = ld8(obj + f::kAttackDelay);
            if (delay != 0) {
                st8(obj + f::kAttackDelay, delay - 1);
                return;
            }
        }
        // A leaving enemy starts no new attack but finishes one in progress. The next line reads
        // the flags again and so sees the bit just set.
        if (!(flags() & kLeaving)) st16(obj + f::kScriptFlags, flags() | kAttacking);
        if (!(flags() & kAttacking)) return;
        if (i32(c.call(p_stv::f_0601417A, ret::kStep, attack())) < 0) {
            st16(attack() + f::kAttackPattern, 0);
            st8(obj + f::kAttackDelay, ld8(obj + f::kDelayReload));
            // Clears the two requests and the attacking bit together, 0x3800 in all, and keeps the
            // leaving bit. The next attack needs a fresh request.
            st16(obj + f::kScriptFlags, flags() & 0xC7FF);
            st16(obj + f::kArmed, ld16(obj + f::kArmed) | 1);
            return;
        }
        // The armed bit limits each animation to one pass through the list, even if the firing
        // pattern is still showing when the list ends.
        if (ld16(attack() + f::kAttackPattern) == kFiringPattern && (ld16(obj + f::kArmed) & 1)) fire_volley();
    }
    // From the hit handling on; phase 4 joins here.
    void common_from_hit() const {
        // Destruction ends the frame here: the shots are launched from the record before the
        // object is released, and nothing is moved or queued afterwards.
        if (c.call(p_stv::f_06024826, ret::kHit, obj, kVolleyHitRecord) == 0xFFFFFFFF) {
            st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
            c.call(p_stv::f_06026F26, ret::kScore, obj, kScore);
            c.call(p_stv::f_0602EB30, ret::kDeathShots, obj + f::kRecord, frame + kDeathShots, kShotFirstSlot,
                   kShotSlots);
            c.call(p_stv::f_06015792, ret::kRelease, obj);
            c.call(p_stv::f_06005F68, ret::kExplode, kExplosion, obj);
            return;
        }
        ctx.r[4] = obj;
        c.bare(f_060E6FA4, ret::kDepthStep);
        const i32 vy = i32(ld32(obj + f::kYVelocity));
        // Adding 255 to a negative velocity makes the shift round toward zero, so -1 gives 0
        // instead of -1. A velocity of 0x10000 gives 256 + 64 = 320, and -0x10000 gives -192.
        st16(obj + f::kAnimRate, u32(((vy < 0 ? vy + 255 : vy) >> 8)) + kRateBias);
        st32(frame + kScratch, obj + f::kAnimRate);
        st16(obj + f::kAnimRate, c.call(p_stv::f_06027B02, ret::kLimit, lds16(obj + f::kAnimRate), kRateLimit));
        st32(frame + kScratch, obj + f::kDepthRatio);
        const u32 whole = c.call(p_stv::f_0602E5AE, ret::kAnim, ld32(frame + kScratch) + 4,
                                 lds16(obj + f::kAnimRate), kLoopPatterns);
        st16(obj + f::kPattern, whole + 1);
        c.call(p_stv::f_0604105C, ret::kAttach, obj, 0, 0, 0);
        c.call(p_stv::f_0600E508, ret::kQueueBody, obj + f::kRecord);
        // Both scales come from the body's depth after this frame's movement, which keeps the
        // attack sprite the same size as the body.
        st16(obj + f::kScale, c.call(p_stv::f_06057B38, ret::kBodyScale, kScaleFactor,
                                     ld32(kCameraZ) - ld32(obj + f::kZ)));
        c.call(p_stv::f_0600E508, ret::kQueueAttack, attack());
        st16(attack() + f::kAttackScale, c.call(p_stv::f_06057B38, ret::kAttackScale, kScaleFactor,
                                                ld32(kCameraZ) - ld32(obj + f::kZ)));
        c.call(p_stv::f_06040C34, ret::kDepthFlag, obj, 0, 1);
    }
    void common() const {
        // Leaving waits until no attack is running. Restoring the body colour undoes the one that
        // route 2 of the movement sets, and the retreat itself begins next frame.
        if ((flags() & kLeaving) && !(flags() & kAttacking)) {
            st8(obj + f::kPhase, 4);
            st16(obj + f::kSavedColour, kBodyColour);
            st16(obj + f::kColour, kBodyColour);
        }
        common_from_hit();
    }
    void retreat() const {
        // The ratio was worked out by the movement routine on the previous frame. Receding ends at
        // -310.0, where 310 divided by 10 gives the limit of 31 and so a ratio of 0.
        if (ld16(obj + f::kDepthRatio) == 0) return remove(ret::kRetreatRelease);
        // Route 2 does not recede, so it relies on the view test below or on being destroyed to
        // end.
        if ((ld16(obj + f::kParameter) & 15) != 2)
            c.call(p_stv::f_060415EC, ret::kRetreat, obj + f::kZ, kRetreatDepth, kRetreatStep);
        if ((flags() & kLeaving) && c.call(p_stv::f_0604AF08, ret::kInView, obj) == 0xFFFFFFFF)
            return remove(ret::kLeaveRelease);
        common_from_hit();
    }
};
} // namespace

void f_060E6A34(SH2Context& ctx) {
    enter(ctx, r_060E6A34);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E6A34.address};
    for (int i : {14, 13, 12, 11, 10, 8})
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // Must follow the stack adjustment, because the frame address is the stack pointer at this
    // moment.
    const Volley v{ctx, c, ctx.r[14] = ctx.r[4], ctx.r[15]};
    ctx.r[0] = kVolleyListBytes;
    ctx.r[1] = v.frame + kVolleys;
    ctx.r[2] = kVolleyList;
    c.bare(p_stv::f_060533DC, ret::kCopy);
    copy_longs(v.frame + kParts, kVolleyPartList, kVolleyPartListBytes);
    copy_longs(v.frame + kDeathShots, kDeathShotList, kDeathShotListBytes);
    copy_longs(v.frame + kDelays, kVolleyDelays, kVolleyDelaysBytes);
    switch (ld8(v.obj + f::kPhase)) {
    case 0: v.set_up(); break;
    case 1:
        if (!v.arrive()) break;
        [[fallthrough]];
    case 2:
        v.attack_cycle();
        v.common();
        break;
    case 3: v.common(); break;
    case 4: v.retreat(); break;
    default: break;
    }
    // The registers come back in exactly the reverse order of their pushes, so a change to one
    // loop needs the same change in the other.
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    for (int i : {8, 10, 11, 12, 13, 14})
        ctx.r[i] = pop(ctx);
    rts(ctx);
}
} // namespace p_arcade_5
