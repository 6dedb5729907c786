// The stage 3 boss's orbiting gun part: placed on its parent every frame, it
// circles it on the parent's ring angle at a radius that follows the
// parent's goal, fires bursts while the parent permits, and breaks up with
// the parent; shot down it scores and tells the parent so.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/arcade_2/craft_wreck.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Handles one gun per call, choosing the work by the byte at kPhase. The entry copies the hit
// block to the stack; set_up prepares a new slot and falls into run_step, which finds the parent,
// derives angle, radius and position from its fields, tests for hits, fires and draws. Gun and
// parent communicate through words in the parent's slot: command bits, ring angle and radius goal
// come in, while the drawn bit and the count of guns shot down go out.
Routine r_060E1A84{module, 0x060E1A84, f_060E1A84, 308};

namespace {
namespace orbiter {
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16, kColour = 0x18;
// kAngleOffset has the same value as kParentRing, 0x5A, so an offset has meaning only together
// with the slot it is added to.
constexpr u32 kX = 0x34, kY = 0x38, kZ = 0x3C, kRadius = 0x58, kAngleOffset = 0x5A, kAngle = 0x5E;
constexpr u32 kScale2 = 0x62, kSavedColour = 0x66, kGraphics = 0x6C, kShotsLeft = 0x7C, kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91, kShotTimer = 0x96, kFlash = 0x9A, kScoreByte = 0x9C;
constexpr u32 kPushWeight = 0x9E;
// The parent's fields.
constexpr u32 kParentRing = 0x5A, kParentRadius = 0x72, kParentCommand = 0x74, kParentDown = 0x7E;
constexpr u32 kParentHitPoints = 0x92;
} // namespace orbiter
using namespace orbiter;

constexpr u32 kOrbiterKind = 0x99, kScore = 5000;
constexpr u32 kFrameBytes = 8;
constexpr u32 kBreakUp = 0x4000, kFirePermitted = 0x20, kDrawn = 0x2000;
constexpr u32 kExplosionHandler = 0x060291EC;
constexpr u32 kShotSlots = 0x100, kSlotsDown = 0xFFFF8040;
constexpr u32 kDestroyed = 0xFFFFFFFF;

// Takes one 16-bit entry per 32 steps of progress: 70 gives index 2, byte offset 4. The index is
// not limited here, so each table must reach the highest progress.
u32 by_rank(u32 table) {
    return ld16(table + 2 * (ld32(p_stv::kGameProgress) >> 5));
}

void leave(const StageCode& c) {
    c.run(0x24A, 0x25A, 10);
    c.ctx.r[15] += kFrameBytes;
    restore(c.ctx, {14, 13, 12, 11, 10}, true);
    rts(c.ctx);
}

// Both callers return soon afterwards without drawing, since the slot has been passed on with the
// explosion handler.
void explode(const StageCode& c, u32 s, u32 jsr) {
    c.call(p_stv::f_0602EABA, jsr, s + kRecord, craft::kDebrisList, craft::kHighSlots, craft::kSlotsDown);
    c.call(p_stv::f_06005F68, jsr + 8, kExplosionHandler, s);
}

void set_up(const StageCode& c, u32 s) {
    c.run(0x2C, 0x5E, 26);
    st8(s + kKind, kOrbiterKind);
    st16(s + kDrawFlags, 0x0080);
    st32(s + kGraphics, kPartPatterns);
    st16(s + kPattern, 0);
    st16(s + kSavedColour, 0x0100);
    st16(s + kColour, 0x0100);
    st8(s + kHitMask, 0x44);
    st8(s + kHitFlags, 0x20);
    st16(s + kHitShape, 0);
    st8(s + kScoreByte, 0);
    st8(s + kFlash, 0);
    st8(s + kRecord, 16);
    c.call(p_stv::f_06027B5C, 0x60, s, kRingPartHitPoints);
    c.run(0x64, 0x7E, 13);
    st16(s + kPushWeight, 0);
    st16(s + kScale2, 0x0100);
    // run_step overwrites kAngle, so the angle the slot arrives with is kept here as the gun's
    // fixed place on the ring.
    st16(s + kAngleOffset, ld16(s + kAngle));
    st16(s + kRadius, 0);
    st16(s + kShotsLeft, 0);
    st8(s + kShotTimer, 0);
    st8(s + kPhase, 2);
}

// The timer runs only on calls the parent permits. A burst entry of 3 gives four shots a cycle:
// the shot at count 0 loads 3, the next two leave 2 and 1, and the fourth leaves 0 and loads the
// pause.
void fire(const StageCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x15A, 0x166, 6);
    const u32 timer = ld8(s + kShotTimer);
    if (timer != 0) {
        st8(s + kShotTimer, timer - 1);
        // A timer of 1 drops to 0 and fires in this same call.
        if (((timer - 1) & 0xFF) != 0) return;
    }
    c.run(0x168, 0x176, 7);
    // The last argument travels on the stack; popping it afterwards points r[15] back at the hit
    // block.
    push(ctx, kSlotsDown);
    c.call(p_stv::f_0602EFC0, 0x178, s, kOrbiterShots, 0, kShotSlots);
    ctx.r[15] += 4;
    c.run(0x17C, 0x184, 5);
    const u32 left = ld16(s + kShotsLeft);
    if (left == 0) {
        c.run(0x186, 0x19A, 10);
        st8(s + kShotTimer, by_rank(kOrbiterIntervals));
        st16(s + kShotsLeft, by_rank(kOrbiterBursts));
        return;
    }
    c.run(0x19C, 0x1B6, 12);
    st16(s + kShotsLeft, left - 1);
    st8(s + kShotTimer, by_rank(((left - 1) & 0xFFFF) == 0 ? kOrbiterPauses : kOrbiterIntervals));
}

void run_step(const StageCode& c, u32 s) {
    c.run(0x84, 0x88, 3);
    const u32 parent = c.call(p_stv::f_0602F462, 0x8A, s);
    c.run(0x8E, 0x92, 3);
    if (parent == 0) {
        st8(s + kKind, 0);
        return;
    }
    c.run(0x94, 0xA6, 9);
    // This ending gives no score and leaves kParentDown alone, unlike being shot down.
    if ((ld16(parent + kParentCommand) & kBreakUp) != 0 || ld16(parent + kParentHitPoints) == 0) {
        c.run(0xA8, 0xAC, 3);
        return explode(c, s, 0xAE);
    }
    c.run(0xBA, 0xC8, 7);
    st16(s + kAngle, ld16(parent + kParentRing) - ld16(s + kAngleOffset));
    st16(s + kRadius, c.call(p_stv::f_0602E928, 0xCA, lds16(s + kRadius), lds16(parent + kParentRadius), 0x0100));
    c.run(0xCE, 0x102, 26);
    // Adding 0x80 rounds to the nearest of 256 directions, and the mask wraps the top: 0xFFC0
    // becomes 0x10040, then index 0.
    const u32 i = ((ld16(s + kAngle) + 0x80) >> 8) & 0xFF;
    const i32 radius = i32(lds16(s + kRadius));
    // The offset is added to what kX and kY already hold, so they must carry the parent's position
    // afresh or the offsets would pile up.
    st32(s + kX, ld32(s + kX) + u32(radius * i32(lds16(p_stv::kDirectionXTable + 2 * i))));
    st32(s + kY, ld32(s + kY) - u32(radius * i32(lds16(p_stv::kDirectionYTable + 2 * i))));
    if (c.call(p_stv::f_06024826, 0x104, s, c.ctx.r[15]) == kDestroyed) {
        c.run(0x108, 0x10E, 4);
        c.call(p_stv::f_06026F26, 0x110, s, kScore);
        explode(c, s, 0x118);
        c.run(0x124, 0x12E, 6);
        st16(parent + kParentDown, ld16(parent + kParentDown) + 1);
        return;
    }
    c.run(0x150, 0x158, 5);
    if ((ld16(parent + kParentCommand) & kFirePermitted) != 0) fire(c, s);
    c.run(0x1B8, 0x1E0, 20);
    // k runs from 1 to 32: angle 0 gives pattern 126, angle 0xF800 gives 157. The depth table has
    // 32 entries, so its index is masked and 32 reads entry 0.
    const u32 k = ((ld16(s + kAngle) & 0xFFFF) + 0x800) >> 11;
    st16(s + kPattern, 125 + k);
    c.call(p_stv::f_0600E778, 0x1E2, s + kRecord, ld32(s + kZ) + ld32(kOrbiterDepthBiases + 4 * (k & 31)));
    c.run(0x1E6, 0x1F0, 6);
    st16(parent + kParentCommand, ld16(parent + kParentCommand) | kDrawn);
}
} // namespace

void f_060E1A84(SH2Context& ctx) {
    const StageCode c(ctx, r_060E1A84);
    save(ctx, {14, 13, 12, 11, 10}, true);
    ctx.r[15] -= kFrameBytes;
    c.run(0x00, 0x2A, 20);
    copy_longs(ctx.r[15], kOrbiterHitBlock, 8);
    const u32 s = ctx.r[14] = ctx.r[4];
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        // A new gun is placed and drawn in its first call; the stored phase 2 skips set_up from
        // then on.
        [[fallthrough]];
    case 2: run_step(c, s); break;
    default: break;
    }
    leave(c);
}

} // namespace p_arcade_2
