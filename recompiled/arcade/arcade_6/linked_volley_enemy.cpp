// The linked volley enemy rides on its linked entry. While its scripts show
// pattern 32 and no player is near it fires aimed volleys of parts; a near
// player or too many volleys change its script, and its patterns above 10
// are the only ones in which a hit hurts it.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_6 {

// Runs one object slot per call by its phase byte: 0 sets it up, 1 is the live enemy, 2 the wreck,
// which is only placed and drawn. A live frame settles hits, places the object, runs one behaviour
// step and then draws it or tests whether it is gone. The steps lead from a start delay through
// firing and a leaving script to a wait, which returns to firing or plays the last script. One
// counter word is in turn delay, volley count and wait, so a step relies on what the step before
// left in it.
Routine r_060EB82A{module, 0x060EB82A, f_060EB82A, 660};

namespace {
namespace f = volley;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kGameProgress;
// The locals are packed without gaps: a long at 0, 24 bytes at 4, 24 at 28 and 16 at 52, ending at
// 68. A longer copy has to move the offsets after it and the frame size.
constexpr u32 kFrameBytes = 68, kLastPart = 0, kDestructionCopy = 4, kVolleyCopy = 28, kBlockCopy = 52;
constexpr u32 kKindVolley = 0xF2, kVolleyFlags = 0x0080, kVolleySize = 24, kVolleyColour = 0x0770;
constexpr u32 kAliveMask = 2, kTargetable = 0x20, kNoEntry = 0xFFFFFFFF, kDestroyed = 0xFFFFFFFF;
constexpr u32 kKeepOffsets = 16, kFewestVolleys = 3, kFiringPattern = 32, kShieldedUpTo = 10;
constexpr u32 kNearFire = 0x00600000, kNearWait = 0x00400000, kFireBelowY = 35, kLeaveBelowY = 45;
constexpr u32 kHiddenAboveY = 0xFFFFFF90, kDrawDepth = 0xFFFE0000, kGoneBelow = 0x01000000;
constexpr u32 kFirstPartSlot = 256, kFirstShotSlot = 320, kSlotsSearched = 64;
constexpr u32 kShotPattern = 3, kScore = 5000, kFirstWreckPattern = 33, kLeaveWait = 60;

// Only bits 8 to 11 of the spawn word count: 0x0234 gives 16, and a digit of 0 or above 5 falls to
// 4.
u32 entry_id(u32 spawn_word) {
    switch (spawn_word & 0x0F00) {
    case 0x100: return 8;
    case 0x200: return 16;
    case 0x300: return 32;
    case 0x400: return 1;
    case 0x500: return 2;
    default: return 4;
    }
}

struct Enemy {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    u32 rec() const { return obj + f::kRecord; }
    void script(u32 s, u32 at) const { c.call(p_stv::f_060141CC, at, rec(), s); }
    void next_step() const { st16(obj + f::kStep, ld16(obj + f::kStep) + 1); }

    void set_up() const {
        if (c.call(p_stv::f_060136A4, 0x7A, obj, entry_id(ld16(obj + f::kSpawnWord))) == kNoEntry) {
            st8(obj + f::kKind, 0);
            return;
        }
        st8(obj + f::kKind, kKindVolley);
        st16(obj + f::kDrawFlags, kVolleyFlags);
        st8(obj + f::kSize, kVolleySize);
        st16(obj + f::kPattern, 1);
        st32(obj + f::kDrawingData, kVolleyDrawingData);
        st16(obj + f::kSavedColour, kVolleyColour);
        st16(obj + f::kColour, kVolleyColour);
        st8(obj + f::kHitMask, kAliveMask);
        st8(obj + f::kHitFlags, 0);
        st16(obj + f::kHitShape, 1);
        st8(obj + f::kFlash, 0);
        st8(obj + f::kScoreByte, 0);
        script(kVolleyStartScript, 0xBA);
        c.call(p_stv::f_060407FA, 0xC2, obj, kKeepOffsets);
        c.call(p_stv::f_06013748, 0xCA, obj);
        c.call(p_stv::f_0604B0A2, 0xD2, rec());
        st8(obj + f::kByte98, 1);
        // Progress picks this byte in steps of 32, but the hit-point and volley-count words in
        // steps of 16: progress 100 reads pause byte 3 and hit-point word 6, at offset 12.
        st8(obj + f::kPauseBase, ld8(kVolleyPauses + (ld32(kGameProgress) >> 5)));
        st8(obj + f::kPause, c.random(0xEA) & 0x1F);
        st16(obj + f::kHitPoints, ld16(kRowEntryHitPoints + 2 * (ld32(kGameProgress) >> 4)));
        st16(obj + f::kHitPointsKept, ld16(obj + f::kHitPoints));
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st16(obj + f::kStep, 0);
        st16(obj + f::kNear, 0);
        // The address of the limit waits on the SH-2 stack across both calls and must be popped
        // before the store, which also brings r15 back to the locals. The bare call takes r0 and
        // r1 and answers in r0.
        push(ctx, obj + f::kVolleyLimit);
        const u32 draw = c.random(0x11C);
        ctx.r[1] = draw;
        ctx.r[0] = lds16(kVolleyCounts + 2 * (ld32(kGameProgress) >> 4));
        c.bare(p_stv::f_060532BC, 0x12C);
        const u32 limit_at = pop(ctx);
        st16(limit_at, ctx.r[0] + kFewestVolleys);
        // Gives 1 to 32, never 0: step 0 counts down before it tests, so a 0 would wrap to 0xFFFF
        // and hold the enemy for 65536 frames.
        st16(obj + f::kCounter, (c.random(0x13A) & 0x1F) + 1);
        st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
    }

    // Pays the score and starts the destruction parts, then turns the slot itself into the wreck:
    // the hit mask is cleared, the pattern becomes one of 33 to 36, and from the next call phase 2
    // runs without hits().
    void destroy() const {
        c.call(p_stv::f_06042974, 0x1A4, rec(), kShotPattern);
        c.call(p_stv::f_06026F26, 0x1AE, obj, kScore);
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        c.call(p_stv::f_0602EB30, 0x1C8, rec(), frame + kDestructionCopy, kFirstShotSlot, kSlotsSearched);
        st8(obj + f::kHitFlags, 0);
        st8(obj + f::kHitMask, 0);
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        st16(obj + f::kPattern, (c.random(0x1E2) & 3) + kFirstWreckPattern);
        st8(obj + f::kPhase, 2);
    }

    // False when the hit has destroyed the enemy.
    bool hits() const {
        const u32 pattern = ld16(obj + f::kPattern);
        if (pattern > kShieldedUpTo) {
            st8(obj + f::kHitFlags, kTargetable);
            if (c.call(p_stv::f_06024826, 0x176, obj, kVolleyOpenHitBlock) == kDestroyed) {
                destroy();
                return false;
            }
            // The shielded branch below puts this value back after its own hit test: with 12 kept,
            // a shielded hit that left 9 still ends the frame at 12.
            st16(obj + f::kHitPointsKept, ld16(obj + f::kHitPoints));
        } else if (pattern == 1) {
            st8(obj + f::kHitFlags, 0);
            st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        } else {
            st8(obj + f::kHitFlags, 0);
            c.call(p_stv::f_06024826, 0x204, obj, kVolleyShieldHitBlock);
            st16(obj + f::kHitPoints, ld16(obj + f::kHitPointsKept));
        }
        return true;
    }

    void fire() const {
        const u32 aim = c.call(p_stv::f_060439EA, 0x2A8, rec());
        push(ctx, aim);
        // The spread is 0 to 0x1F00 in steps of 0x100 and is only ever added: an aim of 0x4000 and
        // a draw of 0x1234 give 0x5200.
        const u32 spread = c.random(0x2AE) & 0x1F00;
        const u32 angle = pop(ctx) + spread;
        const u32 part = c.call5(p_stv::f_0602EFC0, 0x2CC, obj, frame + kVolleyCopy, angle, kFirstPartSlot,
                                 kSlotsSearched);
        st32(frame + kLastPart, part);
        // With no part made, the pause stays 0 and the volley is not counted, so the next frame
        // can try again.
        if (ld32(frame + kLastPart) == 0) return;
        push(ctx, ld32(frame + kLastPart) + 0x72);
        // Runs from -256 down to -511; a draw of 0x12 gives -274, stored as 0xFEEE.
        const u32 word = 0u - 256 - (c.random(0x2E2) & 0xFF);
        st16(pop(ctx), word);
        st8(obj + f::kPause, (c.random(0x2F2) & 0x1F) + ld8(obj + f::kPauseBase));
        st16(obj + f::kCounter, ld16(obj + f::kCounter) + 1);
    }

    void volley_step() const {
        c.call(p_stv::f_0601417A, 0x26A, rec());
        if (ld16(obj + f::kPattern) == kFiringPattern) {
            const u32 d = c.call(p_stv::f_0604A47C, 0x27A, rec());
            // The near word may also hold the 2 left by wait_step, so a player who came near
            // during the wait ends the firing even after moving off. The return keeps the volley
            // test below from moving the step on twice.
            if (d < kNearFire || ld16(obj + f::kNear) != 0) {
                st16(obj + f::kNear, 1);
                next_step();
                return;
            }
            if (ld8(obj + f::kPause) != 0) {
                st8(obj + f::kPause, ld8(obj + f::kPause) - 1);
            } else if (i32(lds16(obj + f::kScreenY)) > i32(kFireBelowY)) {
                next_step();
            } else {
                fire();
            }
        }
        // The test is strict: a limit of 3 lets a fourth volley go before the step moves on.
        if (i32(lds16(obj + f::kCounter)) > i32(lds16(obj + f::kVolleyLimit))) next_step();
    }

    // The counter comes in at 60 to 91. Reaching 0 resumes firing with the counter already at 0
    // for the new volley count. A near word of 1, set by volley_step, brings the last script on
    // the first frame of waiting, while a 2 lets the wait run out.
    void wait_step() const {
        st16(obj + f::kCounter, ld16(obj + f::kCounter) - 1);
        if (ld16(obj + f::kCounter) == 0) {
            script(kVolleyResumeScript, 0x33A);
            st16(obj + f::kStep, 1);
        } else if (i32(lds16(obj + f::kScreenY)) > i32(kLeaveBelowY) || lds16(obj + f::kNear) == 1) {
            script(kVolleyLastScript, 0x35A);
            next_step();
        } else {
            if (c.call(p_stv::f_0604A47C, 0x366, rec()) < kNearWait) st16(obj + f::kNear, 2);
            c.call(p_stv::f_0601417A, 0x374, rec());
        }
    }

    void steps() const {
        switch (lds16(obj + f::kStep)) {
        case 0:
            st16(obj + f::kCounter, ld16(obj + f::kCounter) - 1);
            if (ld16(obj + f::kCounter) == 0) next_step();
            break;
        case 1: volley_step(); break;
        case 2:
            script(kVolleyLeaveScript, 0x310);
            st16(obj + f::kCounter, (c.random(0x316) & 0x1F) + kLeaveWait);
            next_step();
            break;
        case 3: wait_step(); break;
        case 4: c.call(p_stv::f_0601417A, 0x38A, rec()); break;
        default: break;
        }
    }

    void end_of_frame() const {
        if (c.call(p_stv::f_0604ADD2, 0x3A0, rec()) == 0) {
            c.call(p_stv::f_0600E0C0, 0x3AE, rec(), kDrawDepth);
            return;
        }
        off_screen();
    }
    void off_screen() const {
        c.call(p_stv::f_0604B0A2, 0x3BA, rec());
        // The compare is signed, so an object with a negative Y keeps its slot and can still come
        // in.
        if (i32(ld32(obj + f::kY)) > i32(kGoneBelow)) st8(obj + f::kKind, 0);
    }

    void active() const {
        if (!hits()) return;
        c.call(p_stv::f_06013748, 0x21C, obj);
        // Up to a screen Y of -112 neither the steps nor the drawing run, so the start delay and
        // the volley count stand still.
        if (i32(lds16(obj + f::kScreenY)) <= i32(kHiddenAboveY)) return off_screen();
        steps();
        end_of_frame();
    }
};
} // namespace

void f_060EB82A(SH2Context& ctx) {
    saved_frame(ctx, r_060EB82A, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        copy_longs(frame + kBlockCopy, kVolleyUnusedBlock, 16);
        copy_longs(frame + kVolleyCopy, kVolleyList, 24);
        copy_longs(frame + kDestructionCopy, kVolleyDestructionList, 24);
        const Enemy e{ctx, c, obj, frame};
        switch (ld8(obj + f::kPhase)) {
        case 0: e.set_up(); break;
        case 1: e.active(); break;
        case 2:
            c.call(p_stv::f_06013748, 0x3C6, obj);
            e.end_of_frame();
            break;
        default: break;
        }
    });
}

} // namespace p_arcade_6
