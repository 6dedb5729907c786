// The gun pod of the stage 3 boss: it hangs on its parent at an anchor,
// turns with the parent's angle, reaches out as far as the parent asks, fires
// bursts of linked shot groups while the parent allows it, and explodes when
// it is shot down (worth 5000 and counted by the parent) or its parent is
// destroyed. A pod whose parent has gone vanishes without a trace.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/stg_o/stg_o.h"
#include "recompiled/saturn/stg_o/stg_o_memory.h"

namespace p_stg_o {

// Runs one pod slot for one call: f_060E1B3C saves registers, copies the hit reaction into its
// stack frame and branches on the phase byte. Phase 0 sets the slot up and goes straight on into
// live, so a new pod passes through the whole cycle in its first call; phase 2 runs live alone,
// and other values do nothing. live keeps a fixed order: parent check, heading, reach, hit test,
// firing, drawing. Pod and parent exchange orders and reports through fields of the parent's slot.
// Each path ends in leave exactly once, which undoes the entry pushes.
Routine r_060E1B3C{module, 0x060E1B3C, f_060E1B3C, 0x2E0};

namespace {
using namespace o_slot;

constexpr u32 kPodKind = 0x99;
constexpr u32 kPodColour = 0x100;
constexpr u32 kReach = 88;     // signed halfword
constexpr u32 kBaseAngle = 90; // signed halfword
constexpr u32 kShotsLeft = 0x7C;
constexpr u32 kTargetFlags = 0x90;
constexpr u32 kHitPoints = 0x92;
constexpr u32 kClearedWord = 0x9E;
constexpr u32 kKillScore = 5000;

// Of the parent, the stage 3 boss.
constexpr u32 kParentAngle = 90;
constexpr u32 kParentReach = 114;
constexpr u32 kParentCommand = 0x74;
constexpr u32 kParentPodsDown = 0x7E;
constexpr u32 kDestroyPods = 0x4000;
constexpr u32 kMayFire = 0x20;
constexpr u32 kPodPresent = 0x2000;
constexpr u32 kReachStep = 0x100;

constexpr u32 kPauseTable = 0x060ECE64;
constexpr u32 kBurstTable = 0x060ECE74;
constexpr u32 kGapTable = 0x060ECE84;
constexpr u32 kShotGroup = 0x060ECE94;
constexpr u32 kDepthBias = 0x060ECEAC;
constexpr u32 kHitReaction = 0x060ECF2C;
constexpr u32 kHitReactionBytes = 8;
constexpr u32 kFirstView = 125;
constexpr u32 kFrameBytes = 8;

namespace at {
// Offsets of call instructions from the start of the routine. The run before a call ends 2 bytes
// past its offset, on the delay slot, and the next begins 4 bytes past it: kPlace is 0x9A, so the
// runs around it end at 0x9C and resume at 0x9E.
constexpr u32 kHitPoints = 0x62;
constexpr u32 kPlace = 0x9A;
constexpr u32 kDebris = 0xC8, kExplode = 0xD2;
constexpr u32 kReach = 0xF0;
constexpr u32 kHit = 0x13E;
constexpr u32 kScore = 0x14C, kShotDebris = 0x15C, kShotExplode = 0x166;
constexpr u32 kFire = 0x1B6;
constexpr u32 kDraw = 0x25E;
} // namespace at

// One halfword serves 32 steps of progress: progress 70 gives 70 >> 5 = 2, so byte offset 4. The
// tables read this way lie 16 bytes apart, room for eight entries, so progress must stay below
// 256.
u32 by_progress(u32 table) {
    return table + 2 * (ld32(p_mnk::kGameProgress) >> 5);
}

void leave(SH2Context& ctx) {
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x2A, 0x64, 30);
    st8(s + kKind, kPodKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kPatternTable, kTurretPatterns);
    st16(s + kPattern, 0);
    st16(s + kSavedColour, kPodColour);
    st16(s + kColour, kPodColour);
    st8(s + kHitClass, 0x44);
    st8(s + kTargetFlags, 0x20);
    st16(s + kHitShape, 0);
    st8(s + kLockOns, 0);
    st8(s + kFlash, 0);
    st8(s + kSize, 0x10);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kDurabilityTable);
    c.run(0x66, 0x88, 18);
    st16(s + kClearedWord, 0);
    st16(s + kSecondScale, 0x100);
    // The spawn heading becomes the zero point that live subtracts from the parent's angle.
    st16(s + kBaseAngle, ld16(s + kHeading));
    st16(s + kReach, 0);
    st16(s + kShotsLeft, 0);
    st8(s + kCountdown, 0);
    st8(s + kPhase, 2);
}

// Debris at the pod and the slot handed over to the explosion object.
void explode(const OverlayCode& c, u32 s, u32 debris_at, u32 explode_at) {
    c.call(p_mnk::f_06031F9E, debris_at, s + kRecord, kDebrisList, kDebrisSlots, 0x8040);
    c.run(debris_at + 4, explode_at + 2, 5);
    c.call(p_mnk::f_06007EC8, explode_at, kExplosionHandler, s);
}

// Runs only on calls where the parent permits fire, so the countdown stands still otherwise. A
// shot fired with kShotsLeft at 0 loads the burst count without using it up: a table value of 3
// gives shots at 0, 3, 2 and 1, four in all, with the gap between them and the pause after the
// last.
void shot_timer(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x190, 0x19A, 6);
    const u32 countdown = ld8(s + kCountdown);
    if (countdown != 0) {
        c.run(0x19C, 0x1A4, 5);
        st8(s + kCountdown, countdown - 1);
        // A countdown of 3 goes to 2, then 1, and on the third call reaches 0 and fires in that
        // same call.
        if (u8(countdown - 1) != 0) return;
    }
    c.run(0x1A6, 0x1B8, 10);
    // The fifth argument goes on the stack, and r15 must be moved back after the call because the
    // frame's hit data is addressed from r15.
    push(ctx, 0x8040);
    c.call(p_mnk::f_060324A4, at::kFire, s, kShotGroup, 0, kShotSlots);
    ctx.r[15] += 4;
    c.run(0x1BA, 0x1C4, 6);
    const u32 left = ld16(s + kShotsLeft);
    if (left == 0) {
        c.run(0x1C6, 0x1E0, 13);
        st8(s + kCountdown, ld16(by_progress(kGapTable)));
        st16(s + kShotsLeft, ld16(by_progress(kBurstTable)));
        return;
    }
    c.run(0x1E2, 0x1EC, 6);
    st16(s + kShotsLeft, left - 1);
    if (u16(left - 1) != 0) {
        c.run(0x1EE, 0x1FC, 8);
        st8(s + kCountdown, ld16(by_progress(kGapTable)));
    } else {
        c.run(0x1FE, 0x20C, 8);
        st8(s + kCountdown, ld16(by_progress(kPauseTable)));
    }
}

void live(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x8A, 0x9C, 9);
    const u32 parent = c.call(p_mnk::f_06032946, at::kPlace, s);
    c.run(0x9E, 0xA2, 3);
    if (parent == 0) {
        c.run(0xA4, 0xA8, 3);
        st8(s + kKind, 0);
        return leave(ctx);
    }
    ctx.r[13] = parent;
    c.run(0xAA, 0xB6, 7);
    if ((ld16(parent + kParentCommand) & kDestroyPods) != 0 || ld16(parent + kHitPoints) == 0) {
        c.run(0xB8, 0xCA, 9);
        explode(c, s, at::kDebris, at::kExplode);
        return leave(ctx);
    }
    c.run(0xD8, 0xF2, 14);
    // Angles wrap at 16 bits, a full turn: parent 0x1000 less base 0x4000 stores 0xD000.
    st16(s + kHeading, ld16(parent + kParentAngle) - ld16(s + kBaseAngle));
    const u32 reach =
        c.call(p_mnk::f_06031E0C, at::kReach, lds16(s + kReach), lds16(parent + kParentReach), kReachStep);
    c.run(0xF4, 0x134, 30);
    st16(s + kReach, reach);
    // Rounds to the nearest of 256 directions: 0x1280 gives 0x13, and 0xFF80 wraps to 0.
    const u32 d = (ld16(s + kHeading) + 0x80) >> 8 & 0xFF;
    const i32 r = i32(lds16(s + kReach));
    // The reach offset is added to the position already in the slot, not stored over it, so it may
    // be applied only once per call.
    st32(s + kX, ld32(s + kX) + u32(direction_x(d) * r));
    st32(s + kY, ld32(s + kY) - u32(direction_y(d) * r));
    c.run(0x136, 0x140, 6);
    const u32 hit = c.call(p_mnk::f_06027A2E, at::kHit, s, ctx.r[15]);
    c.run(0x142, 0x144, 2);
    if (i32(hit) == -1) {
        c.run(0x146, 0x14E, 5);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        c.run(0x150, 0x15E, 8);
        explode(c, s, at::kShotDebris, at::kShotExplode);
        c.run(0x16A, 0x174, 6);
        const u32 parent_now = ld32(s + kParent);
        // Only a pod that was shot down is counted; the parent-ordered explosion above returns
        // without touching this field or the score.
        st16(parent_now + kParentPodsDown, ld16(parent_now + kParentPodsDown) + 1);
        return leave(ctx);
    }
    c.run(0x176, 0x18E, 10);
    if ((ld16(ctx.r[13] + kParentCommand) & kMayFire) != 0) shot_timer(c, s);
    c.run(0x20E, 0x260, 36);
    // Adding 0x800 before the shift makes the view 1 to 32: heading 0 gives pattern 126 and 0xF800
    // gives 157. The bias table has 32 words, so view 32 must be masked to entry 0.
    const u32 view = (ld16(s + kHeading) + 0x800) >> 11;
    st16(s + kPattern, kFirstView + view);
    c.call(p_mnk::f_0600EB0C, at::kDraw, s + kRecord, ld32(s + kZ) + ld32(kDepthBias + 4 * (view & 31)));
    c.run(0x262, 0x26E, 7);
    // Reached only by a pod that survived the call, since the earlier exits skip it.
    st16(ctx.r[13] + kParentCommand, ld16(ctx.r[13] + kParentCommand) | kPodPresent);
    leave(ctx);
}
} // namespace

void f_060E1B3C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E1B3C);
    c.run(0x00, 0x28, 22);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    copy_table(ctx.r[15], kHitReaction, kHitReactionBytes);
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        return live(c, s);
    case 2:
        return live(c, s);
    default:
        c.run(0x270, 0x27A, 7);
        return leave(ctx);
    }
}

} // namespace p_stg_o
