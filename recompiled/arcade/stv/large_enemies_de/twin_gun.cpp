// The twin-gun large enemy: two gun records and a shadow record in a run of
// three. It ends when destroyed or when it comes to the course depth (not in
// stage 6): on screen it scores and hands its slot and records to a random
// follow-up object; off screen it leaves without a trace.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Runs one enemy from spawn to end out of a single object slot. Set-up claims the run of records,
// fills slot and guns from the spawn word and the progress tables, and writes phase 1 last. A
// frame tests for the end before anything else, then calls the per-frame helpers, places the guns,
// passes them to f_0603BB50 and hands on the records to draw. Lasting state sits in emulated
// memory, so the small helpers read the run and course pointers again at each use. Ending either
// frees the slot or passes it to another handler.
Routine r_0603B094{module, 0x0603B094, f_0603B094, 450};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kKind = 0xCB, kRuns = 3, kShadowRecord = 2, kOwnSize = 66;
constexpr u32 kDrawMode = 0x80, kColour0 = 0x200, kColour1 = 0x280;
constexpr u32 kFollowPattern = 16, kFollowCourseMode = 1;
constexpr u32 kHidden = 0, kShadowed = 256, kStage6Drawn = 128;
constexpr u32 kScoreValue = 10000;
constexpr u32 kShadowPlacement = 0xFFFF8002;
constexpr u32 kFarBehind = 0xFFF00000; // -16.0

struct TwinGun : Caller {
    u32 obj, frame_area;

    // Turns an offset within the routine into the return address that accompanies a call, which is
    // why helpers used from several places take it as a parameter.
    u32 at(u32 offset) const { return r_0603B094.address + offset; }
    // Holds a usable address once f_0601562A has succeeded in set_up; gun() and the shadow record
    // depend on it.
    u32 run() const { return ld32(obj + slot::kRun); }
    u32 gun(u32 i) const { return run() + kRunRecordSize * i; }
    u32 entry() const { return ld32(kLinkedEntryPointer); }
    u32 course_depth() const { return ld32(entry() + kCourseDepth); }
    bool stage6() const { return ld32(kCurrentStage) == kOwnRecordsStage; }
    // Derives the gun records from the slot's own record and the variant's offset table, so it
    // must run again whenever that record may have changed. It passes the address of record 0
    // alone.
    void place_guns(u32 ret) {
        ctx.r[4] = gun(0);
        ctx.r[5] = obj + slot::kRecord;
        ctx.r[6] = ld16(obj + slot::kVariant) != 0 ? kTwinGunOffsets1 : kTwinGunOffsets0;
        call_fn(ctx, tm, f_06040E2C, ret);
    }
    // The kind byte is cleared after the release call, leaving the slot with the same kind 0 as a
    // failed set-up.
    void free_slot(u32 ret) {
        call2(f_06015792, obj, 0, ret);
        st8(obj + slot::kKind, 0);
    }

    void set_up() {
        // With no run of three records available, set-up stops before it touches any gun address,
        // and the enemy is not counted as having appeared.
        if (call2(f_0601562A, obj, kRuns, at(0x1A)) == 0) {
            st8(obj + slot::kKind, 0);
            return;
        }
        st8(obj + slot::kKind, kKind);
        st16(obj + slot::kDrawMode, kDrawMode);
        st16(gun(0) + rec::kDrawMode, kDrawMode);
        st16(gun(1) + rec::kDrawMode, kDrawMode);
        st8(obj + slot::kHit, 0xC5);
        st8(obj + slot::kCredit, 0x20);
        st16(obj + slot::kPattern, 5);
        st8(obj + slot::kSize, kOwnSize);
        st32(obj + slot::kPatternTable, kTwinGunPatterns);
        st16(obj + twin::kHitShape, 14);
        st8(obj + twin::kFlash, 0);
        st8(obj + twin::kMultiplier, 0);
        call2(f_060407FA, obj, 0, at(0x5C));
        call2(f_0604083C, obj, kShadowRecord, at(0x64));
        // Bit 8 of the spawn word picks the variant. The later mask 0xFFE0 clears the low five
        // bits, so this bit and bit 7, which frame() tests, survive.
        const bool variant1 = (ld16(obj + slot::kSpawnFlags) & 0x100) != 0;
        call2(f_06040D90, gun(0), variant1 ? kTwinGunRecords1 : kTwinGunRecords0, at(0x80));
        const u32 colour = variant1 ? kColour1 : kColour0;
        st16(obj + twin::kNormalColour, colour);
        st16(obj + slot::kColour, colour);
        st16(obj + slot::kVariant, variant1 ? 1 : 0);

        // The bank field arrives holding the pattern number, so it has to be copied out before the
        // real bank replaces it.
        st16(obj + slot::kPatternNumber, ld16(obj + slot::kBank));
        const u32 spawn = ld16(obj + slot::kSpawnFlags);
        // The low four bits give the size in steps of 5 and bit 4 the sign: a spawn word of 0x13
        // gives 3 * 5 = 15, negated and stored as 0xFFF1.
        const u32 bank = (spawn & 15) * 5;
        st16(obj + slot::kBank, (spawn & 0x10) != 0 ? 0u - bank : bank);
        st16(obj + slot::kSpawnFlags, spawn & 0xFFE0);

        // Pattern 16 depends on the course mode. In mode 1 the hit and credit bytes set above are
        // cleared again and the enemy starts 32.0 below the course depth; in other modes it starts
        // at depth 0 and its pattern number becomes 16 + 256 = 272.
        if (lds16(obj + slot::kPatternNumber) == kFollowPattern) {
            if (ld16(entry() + kCourseMode) == kFollowCourseMode) {
                st8(obj + slot::kCredit, 0);
                st8(obj + slot::kHit, 0);
                st32(obj + slot::kZ, course_depth() + 0xFFE00000);
            } else {
                st32(obj + slot::kZ, 0);
                call2(f_06027428, obj + slot::kRecord, 0, at(0xE4));
                st16(obj + slot::kPatternNumber, ld16(obj + slot::kPatternNumber) + 256);
            }
        }
        st16(obj + twin::kDrawFlags, 0);
        st16(obj + twin::kDrawCounter, random(at(0xFC)) & 3);
        call2(f_06030BDC, obj, kTwinGunMoveStep, at(0x10C));
        call2(f_0600BEF8, obj + slot::kRecord, 0, at(0x114));
        ctx.r[4] = obj;
        ctx.r[5] = kTwinGunParts;
        ctx.r[6] = kChildSlotFirst;
        ctx.r[7] = kChildSlotCount;
        call_fn(ctx, tm, f_0602EF48, at(0x124));
        st16(obj + twin::kGunFlags, 0);

        const u32 progress = ld32(kGameProgress);
        const u32 points = stage6() ? kTwinGunHitPointsStage6 : kTwinGunHitPoints;
        // Hit points step every 16 units of progress and the gun period every 32: progress 53
        // reads word 3 here and byte 1 of the period table below.
        st16(obj + twin::kHitPoints, ld16(points + 2 * (progress >> 4)));
        const u32 i = progress >> 5;
        if (variant1) {
            st8(obj + twin::kGunPeriod, ld8(kTwinGunPeriods1 + i));
            st16(gun(1) + twin::kGunState, 0);
            st16(gun(0) + twin::kGunState, 0);
            call2(f_060141CC, gun(0), kTwinGunScript, at(0x17A));
            call2(f_060141CC, gun(1), kTwinGunScript, at(0x186));
            st16(gun(1) + rec::kPattern, ld16(obj + slot::kPattern));
            st16(gun(0) + rec::kPattern, ld16(obj + slot::kPattern));
        } else {
            st8(obj + twin::kGunPeriod, ld8(kTwinGunPeriods0 + i));
        }
        // The variants reach this call from different places in the routine, hence the two return
        // addresses.
        place_guns(variant1 ? at(0x19C) : at(0x1B0));
        // Separate draws from 0 to 31 let the two guns start their countdowns out of step.
        st16(gun(0) + twin::kGunCountdown, random(at(0x1BA)) & 31);
        st16(gun(1) + twin::kGunCountdown, random(at(0x1C8)) & 31);
        st16(obj + twin::kWeight, 0x800);
        st8(obj + twin::kStrength, 1);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st8(obj + slot::kPhase, 1);
    }

    // The depths are compared as signed values, and equality already counts. Any course mode other
    // than 0 suspends this ending.
    bool depth_end() const {
        return i32(course_depth()) >= i32(ld32(obj + slot::kZ)) && ld16(entry() + kCourseMode) == 0 && !stage6();
    }

    // Serves both a kill and an arrival at the course depth, so either one scores and raises the
    // destroyed count. The nonzero test comes first because that way out must skip both.
    void end() {
        if (call2(f_0604ADD2, obj + slot::kRecord, 0, at(0x21E)) != 0) {
            free_slot(at(0x228));
            return;
        }
        call2(f_06026F26, obj, kScoreValue, at(0x236));
        ctx.r[4] = obj;
        ctx.r[5] = kTwinGunWreck;
        ctx.r[6] = 2;
        call_fn(ctx, tm, f_060458D8, at(0x244));
        st16(obj + slot::kDirection, 0);
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        // The draw is masked to 0 to 15, so the follow-up table needs sixteen handlers. The slot
        // is not freed on this path, since the chosen handler takes it over.
        const u32 handler = ld32(kTwinGunFollowUps + 4 * (random(at(0x25A)) & 15));
        call2(f_06005F68, handler, obj, at(0x266));
    }

    void frame() {
        const u32 r = call2(f_06024A90, obj, kTwinGunHits, at(0x1F0));
        if (r == 0xFFFFFFFF || depth_end()) {
            end();
            return;
        }
        call2(f_06030D30, obj, 0, at(0x27A));
        call2(f_0603B5E8, obj, 0, at(0x282));
        call2(f_06014412, obj, 0, at(0x28A));
        // The second test is called only when spawn bit 7 is set. Its result of -1 removes the
        // enemy without score or destroyed count.
        if ((ld16(obj + slot::kSpawnFlags) & 0x80) != 0 &&
            call2(f_0604AF08, obj, 0, at(0x29C)) == 0xFFFFFFFF) {
            free_slot(at(0x2A6));
            return;
        }
        call2(f_0604086A, obj, kShadowPlacement, at(0x2BA));
        // The guns must be in place before f_0603BB50, which aims from their records.
        place_guns(at(0x2D4));
        call2(f_0603BB50, obj, 0, at(0x2DC));

        const u32 shadow = gun(kShadowRecord);
        u32 d;
        if (stage6()) {
            d = kStage6Drawn;
            // The shadow needs the enemy more than 16.0 beyond the course depth: depth 16.0
            // against Z 40.0 gives -24.0 and passes, while Z 32.0 gives exactly -16.0 and does
            // not.
            if (i32(course_depth() - ld32(obj + slot::kZ)) < i32(kFarBehind)) call2(f_0600E352, shadow, 0, at(0x2FC));
        } else {
            ctx.r[4] = obj;
            ctx.r[5] = 0;
            ctx.r[6] = 2;
            ctx.r[7] = obj + twin::kDrawFlags;
            // The last two arguments go on the stack, leaving the counter's address on top; the 8
            // bytes are taken off again after the call.
            push(ctx, ld32(kTwinGunAttack));
            push(ctx, obj + twin::kDrawCounter);
            d = call_fn(ctx, tm, f_0603CBC0, at(0x31C));
            ctx.r[15] += 8;
            if (d == kShadowed && i32(course_depth() - ld32(obj + slot::kZ)) < i32(kFarBehind))
                call2(f_0600E352, shadow, 0, at(0x340));
        }
        call2(f_0600BEF8, obj + slot::kRecord, 0, at(0x348));
        // Stage 6 sets a nonzero result itself, so there the body and both guns are drawn every
        // frame that gets this far.
        if (d != kHidden) {
            call2(f_0600E352, obj + slot::kRecord, 0, at(0x354));
            call2(f_0600E352, gun(0), 0, at(0x35C));
            call2(f_0600E352, gun(1), 0, at(0x366));
        }
        ctx.r[4] = obj;
        ctx.r[5] = 0;
        ctx.r[6] = 2;
        call_fn(ctx, tm, f_06040C34, at(0x372));
    }
};
} // namespace

void f_0603B094(SH2Context& ctx) {
    run_handler<TwinGun>(ctx, r_0603B094, 0);
}

} // namespace p_stv
