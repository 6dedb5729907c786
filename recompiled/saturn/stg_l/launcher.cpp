// The launcher on the scenery's linked entry: it waits for its stage byte,
// then plays an attack script whose flags spawn its linked children and give
// them the launch signal. It is shot only while active (a waiting launcher
// flashes but loses nothing), scores 10,000 points when the players use up
// its hit points, and becomes the main program's explosion when destroyed,
// whether by the players or by a negative stage byte.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Runs the launcher as a cycle over its phase byte: set up once, wait, play the attack script in
// phases 2 and 3, play a second script in phase 4, then wait again with its hit points kept. A
// signed byte in a table that the layer script also writes steers it: 0 holds it waiting, 1 to 3
// wake it and a negative value ends it. Script results 1 and 2 spawn the children and then release
// them through the word at +114. Phases normally close in one of two tails, and only the active
// one can destroy the launcher.
Routine r_060E2730{module, 0x060E2730, f_060E2730, 321};

namespace {
using namespace l_slot;

constexpr u32 kLauncherKind = 123;
constexpr u32 kSizeByte = 16;
constexpr u32 kTimer = 18;
constexpr u32 kNormalColour = 102;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kStageByte = 112;    // index of its stage byte; the explosion's scale after
constexpr u32 kLaunchSignal = 114; // read by the children
constexpr u32 kHitPointsTable = 0x060ECB34;
constexpr u32 kHitReaction = 0x060ECC14;
constexpr u32 kChildList = 0x060ED2FC;
constexpr u32 kAttackScript = 0x060EF752;
constexpr u32 kSecondScript = 0x060EF78E;
constexpr u32 kExplosionHandler = 0x0602C816;
constexpr u32 kLinkedEntry = 4;
constexpr u32 kKillScore = 10000;
constexpr u32 kExplosionScale = 0x300;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kDepthBias = 0xFFF60000;
constexpr u32 kChildSlots = 256;
constexpr u32 kChildCount = 64;

namespace at {
constexpr u32 kReset = 0x3E;
constexpr u32 kHitPoints = 0x48;
constexpr u32 kLink = 0x52;
constexpr u32 kStart = 0x7E;
constexpr u32 kFirstStep = 0x86;
constexpr u32 kWakeStart = 0xB0;
constexpr u32 kWakeRandom = 0xB6;
constexpr u32 kWakeRemainder = 0xC0;
constexpr u32 kAttackStep = 0xDA;
constexpr u32 kSpawn = 0xF6;
constexpr u32 kSecondStart = 0x11C;
constexpr u32 kSecondStep = 0x12A;
constexpr u32 kReturnStart = 0x138;
constexpr u32 kReturnRandom = 0x13E;
constexpr u32 kReturnRemainder = 0x148;
constexpr u32 kHarmlessHit = 0x16E;
constexpr u32 kGuardedPlace = 0x176;
constexpr u32 kGuardedDraw = 0x184;
constexpr u32 kActivePlace = 0x190;
constexpr u32 kHitTest = 0x19A;
constexpr u32 kScore = 0x1C2;
constexpr u32 kExplode = 0x1CE;
constexpr u32 kOffScreen = 0x200;
constexpr u32 kActiveDraw = 0x216;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x218, 0x222, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

// The slot holds an index and the byte it selects is signed. The layer script stores 1 at index 0
// or 1 to wake the launchers there, and 3 when that part's turn ends.
i32 stage_byte(u32 s) {
    return i32(i8(ld8(kTargetGroupState + lds16(s + kStageByte))));
}

// The remainder routine takes the dividend in r1 and the divisor in r0, not as ordinary arguments,
// so both are set by hand after the random call. A random 47 with n = 30 leaves 17.
u32 random_below(const OverlayCode& c, u32 random_jsr, u32 remainder_jsr, u32 n) {
    const u32 r = c.random(random_jsr);
    c.ctx.r[1] = r;
    c.ctx.r[0] = n;
    return c.call(p_mnk::f_060567B8, remainder_jsr);
}

// The result of the hit call is dropped, so nothing that happens here can destroy the launcher.
void guarded_tail(const OverlayCode& c, u32 s) {
    c.run(0x164, 0x170, 6);
    c.call(p_mnk::f_06027C02, at::kHarmlessHit, s, kHitReaction);
    c.run(0x172, 0x178, 3);
    c.call(p_mnk::f_0601573C, at::kGuardedPlace, s);
    c.run(0x17A, 0x186, 5);
    c.call(p_mnk::f_0600EC4C, at::kGuardedDraw, s + kRecord, kDepthBias);
    leave(c);
}

void active_tail(const OverlayCode& c, u32 s) {
    c.run(0x188, 0x192, 4);
    c.call(p_mnk::f_0601573C, at::kActivePlace, s);
    c.run(0x194, 0x19C, 4);
    const u32 hit = c.call(p_mnk::f_06027A2E, at::kHitTest, s, kHitReaction);
    c.run(0x19E, 0x1A6, 5);
    const bool destroyed = i32(hit) < 0;
    // This range belongs to the stage byte test, which is skipped when the hit has already
    // destroyed it.
    if (!destroyed) c.run(0x1A8, 0x1B2, 7);
    if (destroyed || stage_byte(s) < 0) {
        c.run(0x1B4, 0x1BA, 6);
        st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
        // A negative stage byte can end it with hit points left; that still counts as destroyed
        // but brings no score.
        if (ld16(s + kHitPoints) == 0) {
            c.run(0x1BC, 0x1C4, 4);
            c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        }
        c.run(0x1C6, 0x1D0, 4);
        c.call(p_mnk::f_06007EC8, at::kExplode, kExplosionHandler, s);
        c.run(0x1D2, 0x1EA, 12);
        st8(s + kPhase, 0);
        // The word stops being an index here, so stage_byte must not be called again; the function
        // returns at once. The cleared launch word reads as no signal to a child still riding.
        st16(s + kStageByte, kExplosionScale);
        st16(s + kLaunchSignal, 0);
        st16(s + kHeading, 1);
        return leave(c);
    }
    c.run(0x1EC, 0x1F2, 4);
    // Only stage byte 3 lets it go for being off screen; with 1 or 2 it lives on there. The freed
    // slot is still drawn once below.
    if (stage_byte(s) == 3) {
        c.run(0x1F4, 0x202, 4);
        if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0xFFFFFFFF) {
            c.run(0x204, 0x208, 2);
            st8(s + kKind, 0);
        }
    }
    c.run(0x20A, 0x216, 5);
    c.call(p_mnk::f_0600EC4C, at::kActiveDraw, s + kRecord, kDepthBias);
    leave(c);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x32, 0x40, 6);
    st8(s + kKind, kLauncherKind);
    c.call(f_060E1BDA, at::kReset, s + kRecord);
    c.run(0x42, 0x4A, 4);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointsTable);
    c.run(0x4C, 0x54, 4);
    c.call(p_mnk::f_06015654, at::kLink, s, kLinkedEntry);
    c.run(0x56, 0x80, 24);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kHitMask, 2);
    st16(s + kHitShape, 1);
    st8(s + kCredit, 0);
    st8(s + kSizeByte, 48);
    c.call(p_mnk::f_0601617C, at::kStart, s + kRecord, kAttackScript);
    c.run(0x82, 0x88, 3);
    // One step is taken before the wait; waking later starts the same script over.
    c.call(p_mnk::f_0601612A, at::kFirstStep, s + kRecord);
    c.run(0x8A, 0x8E, 3);
    st8(s + kPhase, 1);
}

void waiting(const OverlayCode& c, u32 s) {
    c.run(0x90, 0xA2, 10);
    const i32 g = stage_byte(s);
    if (g == 0) return guarded_tail(c, s);
    if (g < 0 || g > 3) {
        c.run(0xA4, 0xA8, 3);
        // Freed without touching the destroyed count or the score.
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0xAA, 0xB2, 4);
    c.call(p_mnk::f_0601617C, at::kWakeStart, s + kRecord, kAttackScript);
    const u32 delay = random_below(c, at::kWakeRandom, at::kWakeRemainder, 30);
    c.run(0xC2, 0xD0, 8);
    st8(s + kTimer, delay);
    st8(s + kPhase, 2);
    st8(s + kCredit, kLockOnTarget);
    // The waking call still ends guarded; the launcher can be destroyed from the next call on.
    guarded_tail(c, s);
}

void attacking(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xD2, 0xDC, 3);
    const u32 r = c.call(p_mnk::f_0601612A, at::kAttackStep, s + kRecord);
    c.run(0xDE, 0xE4, 4);
    if (r == 0) return active_tail(c, s);
    if (r == 1) {
        c.run(0xE6, 0xF8, 10);
        // The fifth argument goes on the stack, as the calling convention passes only four in
        // registers; it is taken off again after the call.
        push(ctx, kChildCount);
        c.call(p_mnk::f_06032562, at::kSpawn, s, kChildList, 0, kChildSlots);
        ctx.r[15] += 4;
        c.run(0xFA, 0xFE, 3);
        // From the second round on the word still holds 0xFFFF; left so, the new children would
        // launch on their first call.
        st16(s + kLaunchSignal, 0);
        return active_tail(c, s);
    }
    if (r == 2) {
        c.run(0x100, 0x10C, 6);
        // Stored before active_tail, which may replace it with 0 on destruction. Phase 3 runs the
        // same code as 2.
        st8(s + kPhase, 3);
        st16(s + kLaunchSignal, 0xFFFF);
        return active_tail(c, s);
    }
    c.run(0x10E, 0x11E, 5);
    c.call(p_mnk::f_0601617C, at::kSecondStart, s + kRecord, kSecondScript);
    c.run(0x120, 0x122, 2);
    st8(s + kPhase, 4);
    active_tail(c, s);
}

void second(const OverlayCode& c, u32 s) {
    c.run(0x124, 0x12C, 3);
    const u32 r = c.call(p_mnk::f_0601612A, at::kSecondStep, s + kRecord);
    c.run(0x12E, 0x130, 2);
    if (i32(r) >= 0) return active_tail(c, s);
    c.run(0x132, 0x13A, 4);
    c.call(p_mnk::f_0601617C, at::kReturnStart, s + kRecord, kAttackScript);
    const u32 delay = random_below(c, at::kReturnRandom, at::kReturnRemainder, 3);
    c.run(0x14A, 0x162, 12);
    st8(s + kTimer, delay);
    st16(s + kColour, ld16(s + kNormalColour));
    // Back to 1 and not 0, since set_up would load the hit points and count the launcher as
    // appeared again. With the stage byte still at 1 to 3 it wakes on the next call.
    st8(s + kPhase, 1);
    guarded_tail(c, s);
}
} // namespace

void f_060E2730(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2730);
    c.run(0x00, 0x10, 8);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0;
    const u32 s = ctx.r[14];
    c.run(0x12, 0x30, 15);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        [[fallthrough]];
    case 1:
        return waiting(c, s);
    case 2:
    case 3:
        return attacking(c, s);
    case 4:
        return second(c, s);
    default:
        return active_tail(c, s);
    }
}

} // namespace p_stg_l
