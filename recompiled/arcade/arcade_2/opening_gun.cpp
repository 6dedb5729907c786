// The opening gun enemy of stage 3: it loops an idle animation until its
// delay runs out and a fire check passes at its open pattern, then runs its
// open, fire and close cycle; every frame it is hit-tested, steered, moved,
// freed once it leaves the view while leaving, and drawn. Destroyed, its slot
// goes on as the explosion object or one of the main program's wrecks.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de_memory.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_arcade_2 {

// Runs the enemy by its phase byte: 0 sets up, 1 idles and looks for a chance to fire, 2 runs the
// cycle routine, and 3 goes straight to the part common to phases 1 to 3. That common part tests
// for hits, picks the velocity, applies the behaviour, moves the enemy and queues it for drawing.
// Phases change in several places: set-up starts the idle loop, idle starts the cycle, and the
// cycle routine sets 1 or 3 itself. Two exits are jumps into other routines, which need the stack
// frame and registers released first.
Routine r_060E61B2{module, 0x060E61B2, f_060E61B2, 327};

namespace {
using namespace gun;

constexpr u32 kGunKind = 0xD5, kGunColour = 0x0740;
constexpr u32 kPlacement = 0x0603EB0C;       // the main program's placement record and movement program
constexpr u32 kExplosionHandler = 0x0602926C; // the explosion object, while a web lock holds the enemy
constexpr u32 kRandomEntry = 0x06058176;
constexpr u32 kScore = 1000;
constexpr u32 kFrameBytes = 4;
constexpr u32 kOpenPattern = 8, kIdlePatterns = 8;
constexpr u32 kDestroyed = 0xFFFFFFFF;

namespace at {
constexpr u32 kClear = 0x5C, kPlace = 0x66, kProject = 0x70, kDelayRandom = 0xB8;
constexpr u32 kIdleStep = 0x11E, kFireCheck = 0x16A, kCycleRandom = 0x17A, kCycle = 0x1E8;
constexpr u32 kHit = 0x1F8, kHeadingVelocity = 0x214, kMovement = 0x220, kBehaviour = 0x2B0, kMove = 0x2B8;
constexpr u32 kViewTest = 0x2DA, kQueue = 0x2F0, kAward = 0x24C, kWebLock = 0x26C, kWreckRandom = 0x27E;
} // namespace at

// Shared by leave and the two tail jumps. Those set r4 and r5 after calling it, and nothing may
// use the frame's scratch long from then on.
void release(SH2Context& ctx) {
    ctx.r[15] += kFrameBytes;
    restore(ctx, 10);
}

void leave(const StageCode& c) {
    c.run(0x306, 0x316, 8);
    release(c.ctx);
    rts(c.ctx);
}

u32 progress() {
    return ld32(p_stv::kGameProgress);
}

void set_up(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    ctx.r[11] = 1;
    ctx.r[10] = p_stv::kGameProgress;
    c.run(0x30, 0x5E, 30);
    st8(s + kKind, kGunKind);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, 1);
    st8(s + kSize, 20);
    st32(s + kDrawData, kGunDrawData);
    st16(s + kSavedColour, kGunColour);
    st16(s + kColour, kGunColour);
    st8(s + kHitMask, 0xC5);
    st8(s + kHitFlags, 0x20);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kScoreByte, 0);
    c.call(p_stv::f_060407FA, at::kClear, s, 0);
    c.run(0x60, 0x68, 4);
    c.call(p_stv::f_06030BDC, at::kPlace, s, kPlacement);
    c.run(0x6A, 0x72, 4);
    c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
    c.run(0x74, 0xBA, 34);
    st16(s + kFanAngle, 0);
    st16(s + kHold, 0);
    // Two scales of progress are used here: longs and bytes are indexed by progress >> 5, the hit
    // points by progress >> 4. At progress 70 the range and reload use entry 2 and the hit points
    // entry 4.
    st32(s + kFireRange, ld32(kGunFireRanges + 4 * (progress() >> 5)));
    st32(s + kZTarget, 0);
    // The low byte of the spawn flags seeds the behaviour word; the high byte keeps the stage and
    // mode bits that the cycle routine works on.
    st16(s + kBehaviour, ld16(s + kSpawnFlags) & 0xFF);
    st16(s + kTurnFactor, 1);
    st16(s + kScratch, 0);
    st16(s + kStep, 0x80);
    st16(s + kPhaseWord, 0);
    st8(s + kDelayReload, ld8(kGunDelayReloads + (progress() >> 5)));
    const u32 r = c.random(at::kDelayRandom);
    c.run(0xBC, 0xEA, 22);
    // The first delay is 0 to 31 frames.
    st8(s + kFiringDelay, r & 31);
    st16(s + kHitPoints, ld16(kGunHitPoints + 2 * (progress() >> 4)));
    st8(s + kPhase, ld8(s + kPhase) + 1);
    st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
    st8(s + kByte98, 1);
    leave(c);
}

// The idle loop: patterns 1 to 8 from the phase word.
void idle_step(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    // Borrows the one long of the stack frame, so it has to run before release.
    st32(ctx.r[15], s + kScratch);
    const u32 whole = c.call(p_stv::f_0602E5AE, at::kIdleStep, ld32(ctx.r[15]) + (kPhaseWord - kScratch),
                             lds16(s + kStep), kIdlePatterns);
    c.run(0x122, 0x128, 4);
    st16(s + kPattern, whole + 1);
}

void destroyed(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x244, 0x24E, 5);
    c.call(p_stv::f_06026F26, at::kAward, s, kScore);
    c.run(0x250, 0x26E, 16);
    // The slot itself lives on as the next object, so these fields are written before the
    // hand-over and carry into it.
    st16(s + kScale2, 0x180);
    st16(s + kSpeed, 0x100);
    st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
    u32 handler = kExplosionHandler;
    // A result of 0xFFFFFFFF keeps the plain explosion as the follow-up; other results pick a
    // wreck at random.
    if (c.call(p_stv::f_0601E420, at::kWebLock, s) != kDestroyed) {
        c.run(0x270, 0x280, 5);
        const u32 r = c.random(at::kWreckRandom);
        c.run(0x282, 0x28E, 6);
        // The low three bits choose one of eight handler addresses, four bytes each: r = 13 gives
        // entry 5, at byte 20.
        handler = ld32(p_stv::large_enemies_de::kFlyerFollowUps + 4 * (r & 7));
    }
    c.run(0x290, 0x2A2, 10);
    release(ctx);
    // The hand-over takes the new handler and the slot, and returns straight to this routine's
    // caller.
    ctx.r[4] = handler;
    ctx.r[5] = s;
    jump(ctx, p_stv::f_06005F68);
}

void common_part(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1EC, 0x1FA, 6);
    // The hit test comes first, so an enemy destroyed in this frame is neither moved nor queued
    // for drawing here.
    if (c.call(p_stv::f_06024826, at::kHit, s, kGunHitBlock) == kDestroyed) return destroyed(c, s);
    c.run(0x1FC, 0x208, 6);
    // The velocity has two sources: the slot's own heading and speed when the behaviour bit is
    // set, else the movement program attached by the placement call in set-up.
    if ((ld16(s + kBehaviour) & kByHeading) != 0) {
        c.run(0x20A, 0x216, 6);
        c.call(p_stv::f_060423E0, at::kHeadingVelocity, s + kVelocityX, lds16(s + kHeading), lds16(s + kSpeed));
    } else {
        c.run(0x218, 0x222, 4);
        c.call(p_stv::f_06030D30, at::kMovement, s);
    }
    c.run(0x2AC, 0x2B2, 3);
    c.call(f_060E64D2, at::kBehaviour, s);
    c.run(0x2B4, 0x2BA, 3);
    c.call(p_stv::f_06014412, at::kMove, s);
    c.run(0x2BC, 0x2C4, 5);
    // The view test depends on the leaving bit, so an enemy still outside the view on its way in
    // is not freed.
    if ((ld16(s + kBehaviour) & kLeavingBit) != 0) {
        c.run(0x2C6, 0x2CC, 4);
        // In phase 3 the idle routine no longer runs, so the animation is stepped here. Phase 1
        // has already stepped it in this frame and must not do so twice.
        if (ld8(s + kPhase) == 3) idle_step(c, s);
        c.run(0x2CE, 0x2DC, 4);
        if (c.call(p_stv::f_0604AF08, at::kViewTest, s) == kDestroyed) {
            c.run(0x2DE, 0x2E2, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
    }
    c.run(0x2E4, 0x2F2, 5);
    c.call(p_stv::f_0600E352, at::kQueue, s + kRecord);
    c.run(0x2F4, 0x304, 8);
    release(ctx);
    ctx.r[4] = s + kRecord;
    jump(ctx, p_stv::f_0602770A);
}

void idle(const StageCode& c, u32 s) {
    c.run(0x10E, 0x120, 9);
    // Stepped before the tests, so the comparison with the open pattern sees this frame's pattern.
    idle_step(c, s);
    c.run(0x12A, 0x136, 6);
    // The bit skips the spawn-flag hold and the delay, but the enemy must still reach pattern 8
    // and pass the fire check.
    if ((ld16(s + kBehaviour) & kFireAtOnce) == 0) {
        c.run(0x138, 0x142, 6);
        // While either of these bits is set the delay is not counted down.
        if ((ld16(s + kSpawnFlags) & 0x8800) != 0) return common_part(c, s);
        c.run(0x144, 0x14A, 3);
        const u32 delay = ld8(s + kFiringDelay);
        // A frame that finds a delay left spends it and goes no further, so a delay of 1 blocks
        // this frame and clears the way in the next.
        if (delay != 0) {
            c.run(0x14C, 0x152, 3);
            st8(s + kFiringDelay, delay - 1);
            return common_part(c, s);
        }
    }
    c.run(0x154, 0x15C, 4);
    // Pattern 8 is the last of the idle loop. The phase word is not reset here, so the opening
    // carries on from this pattern instead of starting at 1.
    if (ld16(s + kPattern) != kOpenPattern) return common_part(c, s);
    c.run(0x15E, 0x16C, 6);
    // A refusal changes nothing, so the enemy tries again on later frames that show pattern 8.
    if (c.call(p_stv::f_0604230C, at::kFireCheck, s + kRecord, ld32(s + kFireRange), 0) != 1)
        return common_part(c, s);
    c.run(0x16E, 0x17C, 4);
    const u32 r = c.random(at::kCycleRandom);
    c.run(0x17E, 0x19E, 16);
    // Reloads the delay for the next idle spell before the cycle starts. The table byte is signed:
    // 30 with r = 0x2B gives 11 + 30 = 41.
    st8(s + kFiringDelay, (r & 15) + lds8(s + kDelayReload));
    st16(s + kBehaviour, ld16(s + kBehaviour) & 0xF7FF);
    st8(s + kPhase, 2);
    common_part(c, s);
}
} // namespace

void f_060E61B2(SH2Context& ctx) {
    const StageCode c(ctx, r_060E61B2);
    save(ctx, 10);
    ctx.r[15] -= kFrameBytes;
    c.run(0x00, 0x2E, 22);
    const u32 s = ctx.r[14] = ctx.r[4];
    ctx.r[13] = kRandomEntry;
    ctx.r[12] = 0;
    switch (ld8(s + kPhase)) {
    case 0: return set_up(c, s);
    case 1: return idle(c, s);
    case 2:
        c.run(0x1E0, 0x1EA, 4);
        // The cycle routine may change the phase and behaviour, and the common part acts on the
        // new values in the same frame.
        c.call(f_060E6998, at::kCycle, s);
        return common_part(c, s);
    case 3: return common_part(c, s);
    default: return leave(c);
    }
}

} // namespace p_arcade_2
