// The ambush pod of stage 3: it waits with an idle animation until its
// countdown runs out and a firing test passes at its open picture, then runs
// its firing cycle; every frame it is hit-tested, steered, moved, removed
// once it leaves the view in a leaving mode, and drawn. Destroyed, its slot
// goes on as one of the main program's explosion objects.
#include "recompiled/saturn/stg_o/ambush_pod.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_o {

// The phase byte picks the work of a frame: 0 fills the slot, 1 waits, 2 runs the firing cycle, 3
// does neither. Phases 1 to 3 all go through common_step(), which takes the hit test first, then
// velocity, motion and drawing, so a destroyed pod neither moves nor draws again. The mode word
// steers that path: its bits choose between heading and script movement and switch on the leave
// test. The entry reserves one long of stack that idle() uses for an argument, and every exit must
// free it through release().
Routine r_060E6286{module, 0x060E6286, f_060E6286, 327};

namespace {
using namespace o_slot;
using namespace pod;

constexpr u32 kPodKind = 0xD5;
constexpr u32 kPodColour = 0x740;
constexpr u32 kPodData = 0x060EFBBC;
constexpr u32 kFirstStep = 0x06042640;
constexpr u32 kDistanceTable = 0x060EF708; // longs by progress >> 5
constexpr u32 kBaseTable = 0x060EF700;     // signed bytes by progress >> 5
constexpr u32 kEnergyTable = 0x060EF7A8;   // words by progress >> 4
constexpr u32 kHitBlock = 0x060EF6D0;
constexpr u32 kExplosionHandlers = 0x06075D0C; // eight longs
constexpr u32 kHeldExplosion = 0x0602C69E;
constexpr u32 kKillScore = 1000;
constexpr u32 kFrameBytes = 4;
constexpr u32 kOpenPattern = 8;
constexpr u32 kIdlePatterns = 8;

namespace at {
// Each offset here lies two bytes before the end of the c.run range that precedes its call, which
// leaves room for the SH-2 delay slot: kClear is 0x5C and its range ends at 0x5E. Change the two
// together.
constexpr u32 kClear = 0x5C;
constexpr u32 kScriptStart = 0x66;
constexpr u32 kProject = 0x70;
constexpr u32 kRandomCountdown = 0xB8;
constexpr u32 kIdleAdvance = 0x11E;
constexpr u32 kFiringTest = 0x16A;
constexpr u32 kRandomBase = 0x17A;
constexpr u32 kFiringCycle = 0x1E8;
constexpr u32 kHit = 0x1F8;
constexpr u32 kHeadingVelocity = 0x214;
constexpr u32 kScriptFrame = 0x220;
constexpr u32 kMotion = 0x2B0;
constexpr u32 kMove = 0x2B8;
constexpr u32 kLeaveTest = 0x2DA;
constexpr u32 kDraw = 0x2F0;
constexpr u32 kScore = 0x24C;
constexpr u32 kWebLock = 0x26C;
constexpr u32 kRandomHandler = 0x27E;
} // namespace at

// Undoes the entry in reverse: first the reserved long, then pr, then the saved registers. The
// tail jumps need this done beforehand, so that the routine jumped to returns to this handler's
// caller.
void release(SH2Context& ctx) {
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
}

void leave(const OverlayCode& c) {
    c.run(0x306, 0x316, 8);
    release(c.ctx);
    rts(c.ctx);
}

u32 progress() {
    return ld32(p_mnk::kGameProgress);
}

void start(const OverlayCode& c, u32 s) {
    c.run(0x30, 0x5E, 30);
    st8(s + kKind, kPodKind);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, 1);
    st8(s + kSize, 20);
    st32(s + kPatternTable, kPodData);
    st16(s + kSavedColour, kPodColour);
    st16(s + kColour, kPodColour);
    st8(s + kHitClass, 0xC5);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kLockOns, 0);
    c.call(p_mnk::f_0604432E, at::kClear, s, 0);
    c.run(0x60, 0x68, 4);
    c.call(p_mnk::f_06034380, at::kScriptStart, s, kFirstStep);
    c.run(0x6A, 0x72, 4);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x74, 0xBA, 34);
    st16(s + kAngle, 0);
    st16(s + kHold, 0);
    // Progress indexes three tables at different widths. Progress 70 gives index 2 after the shift
    // by 5, so byte 8 of the distance longs and byte 2 of the base table; the energy words shift
    // by 4, giving index 4 and also byte 8.
    st32(s + kFiringDistance, ld32(kDistanceTable + 4 * (progress() >> 5)));
    st32(s + kDepthTarget, 0);
    // Only the low byte is taken over, so all the mode bits from 0x0100 up start clear and the pod
    // begins with script movement, a countdown and no leave test.
    st16(s + kMode, ld16(s + kSpawnWord) & 0xFF);
    st16(s + kSide, 1);
    st16(s + kCircling, 0);
    // In 8.8 this is half a picture a frame, so the eight idle pictures take 16 frames.
    st16(s + kAnimationStep, 0x80);
    st16(s + kAnimationPhase, 0);
    st8(s + kCountdownBase, ld8(kBaseTable + (progress() >> 5)));
    const u32 r = c.random(at::kRandomCountdown);
    c.run(0xBC, 0xEA, 22);
    // The first wait is 0 to 31 frames, without the base that waiting() adds to later ones.
    st8(s + kCountdown, r & 31);
    st16(s + kDurability, ld16(kEnergyTable + 2 * (progress() >> 4)));
    st8(s + kPhase, ld8(s + kPhase) + 1);
    // Counted once for each pod, because the phase has just moved on from 0.
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPower, 1);
    leave(c);
}

// The idle loop: pictures 1 to 8 from the phase word.
void idle(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    // The fifth argument goes into the long reserved at entry, so nothing is pushed or dropped
    // around this call.
    st32(ctx.r[15], s + kCircling);
    const u32 whole = c.call(p_mnk::f_06031A92, at::kIdleAdvance, s + kAnimationPhase,
                             lds16(s + kAnimationStep), kIdlePatterns);
    c.run(0x122, 0x128, 4);
    st16(s + kPattern, whole + 1);
}

void destroyed(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x244, 0x24E, 5);
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    c.run(0x250, 0x26E, 16);
    st16(s + kSecondScale, 0x180);
    st16(s + kSpeed, 0x100);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    u32 handler = kHeldExplosion;
    // A result of 0xFFFFFFFF keeps the fixed handler and draws no random number. Any other result
    // picks one of the eight table entries: a random value ending in 5 reads the long at byte 20.
    if (c.call(p_mnk::find_enemy_web_lock_060214E0, at::kWebLock, s) != 0xFFFFFFFF) {
        c.run(0x270, 0x280, 5);
        const u32 r = c.random(at::kRandomHandler);
        c.run(0x282, 0x28E, 6);
        handler = ld32(kExplosionHandlers + 4 * (r & 7));
    }
    c.run(0x290, 0x2A2, 10);
    release(ctx);
    ctx.r[4] = handler;
    ctx.r[5] = s;
    jump(ctx, p_mnk::f_06007EC8);
}

void common_step(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1EC, 0x1FA, 6);
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock) == 0xFFFFFFFF) return destroyed(c, s);
    c.run(0x1FC, 0x208, 6);
    // kLeavingMode is not among the heading bits: 0x8000 alone still follows the script, while
    // 0xC000 takes its velocity from the heading and also gets the leave test.
    if ((ld16(s + kMode) & kHeadingModes) != 0) {
        c.run(0x20A, 0x216, 6);
        c.call(p_mnk::f_06045F14, at::kHeadingVelocity, s + kVelocityX, lds16(s + kHeading),
               lds16(s + kSpeed));
    } else {
        c.run(0x218, 0x222, 4);
        c.call(p_mnk::f_060344D4, at::kScriptFrame, s);
    }
    c.run(0x2AC, 0x2B2, 3);
    c.call(f_060E65A6, at::kMotion, s);
    c.run(0x2B4, 0x2BA, 3);
    c.call(p_mnk::f_060163C2, at::kMove, s);
    c.run(0x2BC, 0x2C4, 5);
    // The mode is read afresh here, after the motion and move calls, so a change they make to it
    // counts in the same frame.
    if ((ld16(s + kMode) & kLeavingMode) != 0) {
        c.run(0x2C6, 0x2CC, 4);
        // waiting() already steps the idle pictures in phase 1, so stepping them here is limited
        // to phase 3; otherwise they would run at double speed.
        if (ld8(s + kPhase) == 3) idle(c, s);
        c.run(0x2CE, 0x2DC, 4);
        if (c.call(p_mnk::f_0604ED24, at::kLeaveTest, s) == 0xFFFFFFFF) {
            c.run(0x2DE, 0x2E2, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
    }
    c.run(0x2E4, 0x2F2, 5);
    c.call(p_mnk::f_0600E6E6, at::kDraw, s + kRecord);
    c.run(0x2F4, 0x304, 8);
    release(ctx);
    ctx.r[4] = s + kRecord;
    jump(ctx, p_mnk::f_0602AA2A);
}

void waiting(const OverlayCode& c, u32 s) {
    c.run(0x10E, 0x120, 9);
    // Must come before the picture test below, which looks at the pattern this call has just
    // stored.
    idle(c, s);
    c.run(0x12A, 0x136, 6);
    bool trigger = (ld16(s + kMode) & kNoCountdown) != 0;
    if (!trigger) {
        c.run(0x138, 0x142, 6);
        // While either bit is set and kNoCountdown is clear, the pod neither counts down nor tries
        // to fire, but it still moves and can be hit.
        if ((ld16(s + kSpawnWord) & 0x8800) != 0) return common_step(c, s);
        c.run(0x144, 0x14A, 3);
        const u32 countdown = ld8(s + kCountdown);
        if (countdown != 0) {
            c.run(0x14C, 0x152, 3);
            st8(s + kCountdown, countdown - 1);
            // Returns even when the count has just reached 0, so a countdown of 3 uses three
            // frames and the firing test can come on the fourth at the earliest.
            return common_step(c, s);
        }
    }
    c.run(0x154, 0x15C, 4);
    if (ld16(s + kPattern) != kOpenPattern) return common_step(c, s);
    c.run(0x15E, 0x16C, 6);
    if (c.call(p_mnk::f_06045E40, at::kFiringTest, s + kRecord, ld32(s + kFiringDistance), 0) != 1)
        return common_step(c, s);
    c.run(0x16E, 0x17C, 4);
    const u32 r = c.random(at::kRandomBase);
    c.run(0x17E, 0x19E, 16);
    // The base is signed: a random part of 9 with a base byte of 0xFE, which is -2, stores 7.
    st8(s + kCountdown, (r & 15) + lds8(s + kCountdownBase));
    // Clears kNoCountdown, so one skip of the countdown serves for one firing cycle.
    st16(s + kMode, ld16(s + kMode) & 0xF7FF);
    st8(s + kPhase, 2);
    common_step(c, s);
}
} // namespace

void f_060E6286(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E6286);
    c.run(0x00, 0x2E, 22);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = kRandom;
    ctx.r[12] = 0;
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        return start(c, s);
    case 1:
        return waiting(c, s);
    case 2:
        c.run(0x1E0, 0x1EA, 4);
        c.call(f_060E6A6C, at::kFiringCycle, s);
        return common_step(c, s);
    case 3:
        return common_step(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_o
