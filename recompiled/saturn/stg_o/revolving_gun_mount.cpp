// The revolving gun mount on a side of a stage 3 large enemy: it spawns its
// gun parts, turns them a quarter facing a frame while they do not hold it,
// and fires sprays, aimed bursts and sweeps on its parent's command bits.
// Destroyed through the guns' shared durability or by the parent's order,
// it scores, blows up over 90 or 140 frames that jolt the parent, and fires
// on as a wreck. The two sides are mirror images.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Runs one of two mirrored gun mounts attached to a parent object. After the set-up call, each
// call first confirms the parent, then runs the step for the current phase, and then the firing
// step, which is shared by the mounted, exploding and wrecked phases. The parent's command word
// drives both mounts and is also written back by them, so clearing a bit here affects the other
// side too. Side 0 and side 1 differ in spawn lists, sweep direction, explosion timing and the
// direction of the jolts.
Routine r_060E3020{module, 0x060E3020, f_060E3020, 796};

namespace {
using namespace o_slot;

constexpr u32 kMountKind = 0x99;
constexpr u32 kSprayReloads = 0x060ED0E0;
constexpr u32 kVolleyReloads = 0x060ED0F0;
constexpr u32 kBurstLengths = 0x060ED100;
constexpr u32 kSweepLists[2] = {0x060ED110, 0x060ED128};
constexpr u32 kSprayLists[2] = {0x060ED140, 0x060ED158};
constexpr u32 kVolleyLists[2] = {0x060ED170, 0x060ED1C4};
constexpr u32 kSubPartList = 0x060ED218;
constexpr u32 kBlastList = 0x060ED254;
constexpr u32 kSizedExplosion = 0x06032F98;
// Room for one long, in which exploding keeps the new explosion's address across its random draws.
constexpr u32 kFrameBytes = 4;
constexpr u32 kHold = 112;
constexpr u32 kParts = 114;
constexpr u32 kSweep = 122;
constexpr u32 kBursts = 124;
// Stays above 0 during an aimed burst, which lets the burst finish even if the command bit has
// been cleared meanwhile.
constexpr u32 kVolleysLeft = 126;
constexpr u32 kTurn = 128;
constexpr u32 kDeathFrames = 130;
constexpr u32 kSprayCountdown = 150;
constexpr u32 kVolleyCountdown = 151;
constexpr u32 kDestroyedMounts = 120;
constexpr u32 kParentPushX = 164;
constexpr u32 kParentPushSumX = 176;
constexpr u32 kGunsMayOpen = 0x0008;
constexpr u32 kSprayBit = 0x0020;
constexpr u32 kBurstBit = 0x0080;
constexpr u32 kDestroyOrder = 0x2000;
constexpr u32 kKillScore = 50000;
constexpr u32 kBlastSound = 0x3F;
constexpr u32 kJolt = 0x18000;
constexpr u32 kPartSlots = 208;
// The low byte 0x30 is the 48; bit 15 is set and the halfword is sign-extended to a long.
constexpr u32 kDownward48 = 0xFFFF8030;
constexpr u32 kEffectSlots = 64;
constexpr i32 kSweepEnd = 0x7000;

namespace at {
constexpr u32 kSubParts = 0x58;
constexpr u32 kFollow = 0x66;
constexpr u32 kScore = 0xA2;
constexpr u32 kTurnStep = 0xDA;
constexpr u32 kSmall = 0x124;
constexpr u32 kRandomX = 0x134;
constexpr u32 kRandomY = 0x150;
constexpr u32 kBlast = 0x1C0;
constexpr u32 kSound = 0x1F6;
constexpr u32 kSpray = 0x23C;
constexpr u32 kAim = 0x270;
constexpr u32 kVolley = 0x28A;
constexpr u32 kSweepVolley = 0x318;
} // namespace at

// Reverses the entry's pushes. parent_check has already called this when it returns 0, so that
// path must not call it again.
void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x620, 0x634, 11);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The sign of the X offset from the parent tells the sides apart; an offset of exactly 0 counts as
// side 1.
u32 side(u32 s) {
    return i32(ld32(s + kOffsetX)) < 0 ? 0 : 1;
}
u32 progress_word(u32 table) {
    return ld16(table + 2 * (ld32(p_mnk::kGameProgress) >> 5));
}

// The count travels on the stack and is dropped after the call. The angle is sign-extended from 16
// bits, so 0xFC00 is passed as -0x400.
void linked_list(const OverlayCode& c, u32 jsr, u32 s, u32 list, u32 angle, u32 first, u32 count) {
    SH2Context& ctx = c.ctx;
    push(ctx, count);
    c.call(p_mnk::f_060324A4, jsr, s, list, exts16(angle), first);
    ctx.r[15] += 4;
}

void start(const OverlayCode& c, u32 s) {
    c.run(0x24, 0x50, 36);
    st8(s + kKind, kMountKind);
    st8(s + kLockOns, 0);
    st8(s + kFlash, 0);
    st16(s + kHitShape, 0);
    st8(s + kCredit, 0);
    st8(s + kHitClass, 0);
    // Durability is cleared before the gun parts are spawned. The mounted phase reads 0 as
    // destroyed, so a higher value has to be in place by the next call.
    for (u32 field : {kDurability, kTurn, kVolleysLeft, kSweep, kBursts, kHold, kParts})
        st16(s + field, 0);
    st8(s + kSprayCountdown, 0);
    st8(s + kVolleyCountdown, 0);
    st8(s + kPhase, 1);
    linked_list(c, at::kSubParts, s, kSubPartList, 0, kPartSlots, kDownward48);
    leave(c);
}

// The parent or 0 (the mount freed).
u32 parent_check(const OverlayCode& c, u32 s) {
    c.run(0x5C, 0x68, 5);
    const u32 parent = c.call(p_mnk::f_060329FC, at::kFollow, s);
    c.run(0x6A, 0x76, 7);
    // A parent whose durability is 0 counts as lost, and the mount is then freed without score or
    // explosion.
    if (parent == 0 || ld16(parent + kDurability) == 0) {
        c.run(0x61C, 0x61E, 2);
        st8(s + kKind, 0);
        leave(c);
        return 0;
    }
    return parent;
}

// The parent is jolted by twice the step; its push sum takes the sign of the
// first half-step's result.
void jolt(u32 parent, u32 d) {
    // From rest with a step of 0x18000 the push becomes 0x30000 and the sum gains 0x30000 >> 5 =
    // 0x1800. With -0x18000 the shifted value is -0x1800, but the negative half-step flips it, so
    // the sum again gains 0x1800.
    const u32 a = ld32(parent + kParentPushX) + d;
    st32(parent + kParentPushX, a);
    const u32 b = a + d;
    st32(parent + kParentPushX, b);
    const u32 shifted = u32(i32(b) >> 5);
    st32(parent + kParentPushSumX, ld32(parent + kParentPushSumX) + (i32(a) >= 0 ? shifted : 0 - shifted));
}

// Side 0 turns the parent by -0x100 and later 0x200, and side 1 by the opposite amounts, which
// leaves a net turn of 0x100 or -0x100.
void large_explosion(const OverlayCode& c, u32 s, u32 parent, u32 d, u32 turn) {
    c.run(0x1AE, 0x1C2, 9);
    c.call(p_mnk::f_060320C0, at::kBlast, s + kRecord, kBlastList, kDebrisSlots, kEffectSlots);
    c.run(0x1C4, 0x1F8, 36);
    jolt(parent, d);
    st16(parent + kAngle, ld16(parent + kAngle) + turn);
    c.call(p_mnk::f_060120EC, at::kSound, kBlastSound);
}

void mounted(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0x78, 0x8C, 10);
    if ((ld16(parent + kCommand) & kDestroyOrder) != 0 || ld16(s + kDurability) == 0) {
        // Only a mount whose durability has run out scores. If the parent's order ends it first,
        // the durability is set to 0 here without a score.
        if (ld16(s + kDurability) == 0) {
            c.run(0x8E, 0xA4, 6);
            c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        } else {
            c.run(0xA6, 0xAA, 3);
            st16(s + kDurability, 0);
        }
        c.run(0xAC, 0xCA, 20);
        // Takes back the leave for the guns to open, a bit that both sides share, and counts the
        // loss in the parent.
        st16(parent + kCommand, ld16(parent + kCommand) & 0xFFF7);
        st16(parent + kDestroyedMounts, ld16(parent + kDestroyedMounts) + 1);
        st16(s + kDeathFrames, 0);
        st8(s + kPhase, 2);
        return;
    }
    if (ld16(s + kHold) == 0) {
        c.run(0xCC, 0xDC, 6);
        c.call(p_mnk::f_06031A92, at::kTurnStep, s + kTurn, 0x40, 32);
    }
    c.run(0xDE, 0xF0, 10);
    // Tests for exactly 4, so a count that skipped it would neither be reset nor withdraw the bit.
    if (lds16(s + kBursts) == 4) {
        st16(s + kBursts, 0);
        // Once either mount is destroyed, finishing four bursts no longer clears the bit, and the
        // remaining guns may stay open.
        if (ld16(parent + kDestroyedMounts) == 0) st16(parent + kCommand, ld16(parent + kCommand) & 0xFFF7);
    }
}

void exploding(const OverlayCode& c, u32 s, u32 parent) {
    SH2Context& ctx = c.ctx;
    c.run(0xF2, 0x116, 14);
    const u32 frames = ld16(s + kDeathFrames) + 1;
    st16(s + kDeathFrames, frames);
    // Asks for a small explosion on every fourth frame; if no slot is free, that one is left out.
    if ((frames & 3) == 0) {
        c.run(0x118, 0x126, 7);
        const u32 e = c.call(p_mnk::f_06007CEC, at::kSmall, kSizedExplosion, kDebrisSlots, kEffectSlots);
        c.run(0x128, 0x12C, 3);
        st32(ctx.r[15], e);
        if (e != 0) {
            const u32 rx = c.random(at::kRandomX);
            c.run(0x136, 0x152, 14);
            // Masking and subtracting gives an offset from -32.0 to just under 32.0, drawn
            // separately for X and Y, while Z is the mount's own.
            st32(ld32(ctx.r[15]) + kX, ld32(s + kX) + (rx & 0x3FFFFF) - 0x200000);
            const u32 ry = c.random(at::kRandomY);
            c.run(0x154, 0x17A, 20);
            const u32 shown = ld32(ctx.r[15]);
            st32(shown + kY, ld32(s + kY) + (ry & 0x3FFFFF) - 0x200000);
            st32(shown + kZ, ld32(s + kZ));
            st16(shown + kBusy, 0x100);
        }
    }
    c.run(0x17C, 0x1AC, 18);
    // Side 0 has its large explosions on frames 60 and 90, side 1 on 75 and 140. The second one
    // moves the phase to 3, in which the mount only fires.
    const i32 n = i32(exts16(ld16(s + kDeathFrames)));
    if (side(s) == 0) {
        if (n == 60) large_explosion(c, s, parent, kJolt, 0 - 0x100u);
        if (n == 90) {
            large_explosion(c, s, parent, kJolt, 0x200);
            st8(s + kPhase, ld8(s + kPhase) + 1);
        }
    } else {
        if (n == 75) large_explosion(c, s, parent, 0 - kJolt, 0x100);
        if (n == 140) {
            large_explosion(c, s, parent, 0 - kJolt, 0 - 0x200u);
            st8(s + kPhase, ld8(s + kPhase) + 1);
        }
    }
}

// A countdown byte: true when it is or runs down to 0 this frame.
bool count_down(u32 at) {
    // A reload of 5 gives true on the fifth call, and a reload of 0 gives true on each call.
    const u32 n = ld8(at);
    if (n == 0) return true;
    st8(at, n - 1);
    return u8(n - 1) == 0;
}

bool sweep_may_start(u32 parent) {
    // A sweep may begin only if at least one player who is present has a Y below the parent's.
    // Positions are 12 bytes apart, with Y at offset 4.
    const i32 y = i32(ld32(parent + kY));
    for (u32 p = 0; p < 2; p++)
        if (ld8(p_mnk::kPlayerPresent + p) != 0 && i32(ld32(p_mnk::kPlayerPositions + 12 * p + 4)) < y)
            return true;
    return false;
}

void firing(const OverlayCode& c, u32 s, u32 parent) {
    const u32 k = side(s);
    c.run(0x21A, 0x228, 8);
    // The countdown runs only while the command bit is set, because the second test is skipped
    // otherwise; it pauses rather than resets.
    if ((ld16(parent + kCommand) & kSprayBit) != 0 && count_down(s + kSprayCountdown)) {
        c.run(0x22A, 0x240, 10);
        linked_list(c, at::kSpray, s, kSprayLists[k], 0, kShotSlots, kDownward64);
        c.run(0x242, 0x25A, 12);
        st8(s + kSprayCountdown, progress_word(kSprayReloads));
    }
    c.run(0x25C, 0x268, 8);
    if (((ld16(parent + kCommand) & kBurstBit) != 0 || ld16(s + kVolleysLeft) != 0) &&
        count_down(s + kVolleyCountdown)) {
        c.run(0x26A, 0x272, 4);
        const u32 angle = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
        c.run(0x274, 0x28C, 10);
        linked_list(c, at::kVolley, s, kVolleyLists[k], angle, kShotSlots, kDownward64);
        c.run(0x28E, 0x2CA, 32);
        st8(s + kVolleyCountdown, progress_word(kVolleyReloads));
        // Loads the length on the first volley and counts that volley too: a length of 3 goes to
        // 2, 1 and 0 over three volleys. Table entries must be at least 1, as 0 would wrap to
        // 0xFFFF.
        if (ld16(s + kVolleysLeft) == 0) st16(s + kVolleysLeft, progress_word(kBurstLengths));
        const u32 left = ld16(s + kVolleysLeft) - 1;
        st16(s + kVolleysLeft, left);
        // Withdraws the parent's order at the end of the burst, so that a new one needs the bit
        // set again. The other mount still finishes a burst it has begun.
        if (u16(left) == 0) st16(parent + kCommand, ld16(parent + kCommand) & 0xFF7F);
    }
    c.run(0x2CC, 0x2D4, 5);
    if ((ld16(parent + kCommand) & 0xFF) == 0) return;
    // The player test applies only at the start. A sweep under way goes on regardless of where the
    // players are, but it stands still while the command's low byte is 0.
    if (ld16(s + kSweep) == 0) {
        c.run(0x2D6, 0x304, 24);
        if (!sweep_may_start(parent)) return;
    }
    c.run(0x306, 0x310, 6);
    const u32 sweep = ld16(s + kSweep);
    // The angle moves by 0x100 a frame and this mask passes multiples of 0x400, so every fourth
    // frame fires. One sweep from 0 to 0x7000 takes 113 frames and fires 29 volleys.
    if ((sweep & 0x300) == 0) {
        c.run(0x312, 0x31A, 5);
        linked_list(c, at::kSweepVolley, s, kSweepLists[k], sweep, kShotSlots, kDownward64);
    }
    c.run(0x31C, 0x33A, 14);
    // Side 0 sweeps toward negative angles and side 1 toward positive ones. The step past the end,
    // to 0x7100 or -0x7100, resets the word to 0, which also means no sweep is running.
    const u32 next = exts16(ld16(s + kSweep)) + (k == 0 ? 0 - 0x100u : 0x100u);
    st16(s + kSweep, next);
    const i32 now = i32(exts16(ld16(s + kSweep)));
    if (k == 0 ? now < -kSweepEnd : now > kSweepEnd) st16(s + kSweep, 0);
}
} // namespace

void f_060E3020(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E3020);
    c.run(0x00, 0x22, 24);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    // Read once, so a phase change made by mounted or exploding takes effect on the next call,
    // while firing still runs in this one.
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return start(c, s);
    if (phase > 3) return leave(c);
    const u32 parent = parent_check(c, s);
    // The stack has already been unwound in parent_check, hence the plain return.
    if (parent == 0) return;
    if (phase == 1) mounted(c, s, parent);
    if (phase == 2) exploding(c, s, parent);
    firing(c, s, parent);
    leave(c);
}

} // namespace p_stg_o
