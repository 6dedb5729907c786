// A destructible part riding on a stage 3 parent: shot off (or left behind
// by its parent in view) it bursts, kicks its parent up and tumbles away
// with debris, releases two follow-up objects facing opposite ways and
// fades out.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"
#include "recompiled/saturn/stg_o/stg_o_memory.h"

namespace p_stg_o {

// Runs one destructible part as a state machine on its phase byte: set-up, riding, falling,
// release and fade. While riding, it follows the parent and tests for hits; a kill or a lost
// parent leads to the break, which writes to the parent's slot as well as its own. Falling counts
// a word down to 0, and the fade counts the same word up again, so the phases depend on running in
// this order. Four tables are copied into the stack frame on every call, before the phase is
// looked at.
Routine r_060E80FC{module, 0x060E80FC, f_060E80FC, 352};

namespace {
using namespace o_slot;

constexpr u32 kAttachedKind = 0xEC;
constexpr u32 kBrokenKind = 0xFF;
constexpr u32 kPartColour = 0x300;
constexpr u32 kDrawData = 0x060EFE58;
constexpr u32 kHitBlock = 0x060EF6E0;
constexpr u32 kKillScore = 1000;
constexpr u32 kBurstPattern = 3;
constexpr u32 kRecoil = 0x00080000;
constexpr u32 kFadeFrames = 7;

// The frame's copies of the data area's tables.
namespace fr {
constexpr u32 kDebris = 0;     // 36 bytes from 0x060EDB00
constexpr u32 kFollowUps = 36; // 32 bytes from 0x060EDAE0
constexpr u32 kBurst = 68;     // 48 bytes from 0x060EDAB0
constexpr u32 kKicks = 116;    // 16 bytes from 0x060EDAA0
// The sum of the four copies, 36 + 32 + 48 + 16; restore drops the same amount, so the size and
// the offsets must change together.
constexpr u32 kBytes = 132;
} // namespace fr

// Slot words of the part.
constexpr u32 kSpin = 112;
constexpr u32 kFollowFlag = 116;
constexpr u32 kCounter = 122;
constexpr u32 kPower = 152;
constexpr u32 kWeight = 158;

namespace at {
constexpr u32 kProject = 0xA0;
constexpr u32 kSetUpFollow = 0xB0;
constexpr u32 kFollow = 0xD6;
constexpr u32 kLeaveTest = 0xE4;
constexpr u32 kHit = 0xFA;
constexpr u32 kScore = 0x108;
constexpr u32 kColour = 0x116;
constexpr u32 kDraw = 0x126;
constexpr u32 kBurst = 0x15A;
constexpr u32 kKickRandom = 0x176;
constexpr u32 kDropRandom = 0x18E;
constexpr u32 kCounterRandom = 0x1C2;
constexpr u32 kShots = 0x1D6;
constexpr u32 kFallMove = 0x25A;
constexpr u32 kDebris = 0x270;
constexpr u32 kFallDraw = 0x27E;
constexpr u32 kFirstFollowUp = 0x292;
constexpr u32 kSecondFollowUp = 0x2B2;
constexpr u32 kFadeDraw = 0x2F2;
} // namespace at

// Undoes the entry pushes in reverse order. It is separate from leave because attached has to drop
// the frame and then jump instead of returning.
void restore(SH2Context& ctx) {
    ctx.r[15] += fr::kBytes;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    pop_saved(ctx, 10);
}

void leave(const OverlayCode& c) {
    c.run(0x300, 0x312, 10);
    restore(c.ctx);
    rts(c.ctx);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x4A, 0xA2, 46);
    st8(s + kKind, kAttachedKind);
    st16(s + kDrawFlags, 0x80);
    st16(s + kPattern, 5);
    st8(s + kSize, 48);
    st32(s + kPatternTable, kDrawData);
    st16(s + kSavedColour, kPartColour);
    st16(s + kColour, kPartColour);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kHitClass, 0x85);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, 1);
    st8(s + kFlash, 0);
    st8(s + kLockOns, 0);
    // Progress 0x40 reads the table's entry 4, a signed word 8 bytes in. A value of 30 gives 5 + 7
    // = 12, as the division drops the fraction.
    const i32 v = i32(lds16(kEnergyTable + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    st16(s + kDurability, u32(5 + v / 4));
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0xA4, 0xB2, 6);
    st16(s + kFollowFlag, 0);
    st16(s + kCounter, 0);
    c.call(p_mnk::f_06015A52, at::kSetUpFollow, s);
    c.run(0xB4, 0xC8, 10);
    st8(s + kPower, 1);
    st16(s + kWeight, 0x1000);
    st8(s + kPhase, 1);
    leave(c);
}

// Reached after a kill and after a lost parent that does not pass the leave test. Both ways read
// and write the slot at kParent, so that pointer must still be usable when following has failed.
void break_off(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    const u32 frame = ctx.r[15];
    c.run(0x14A, 0x15C, 8);
    st8(s + kKind, kBrokenKind);
    st8(s + kCredit, 0);
    // With kind, credit and hit class replaced at once, the falling part no longer counts as the
    // attached target.
    st8(s + kHitClass, 0);
    c.call(p_mnk::f_060464A8, at::kBurst, s + kRecord, kBurstPattern);
    c.run(0x15E, 0x178, 12);
    // Puts the plain colour back, since riding hands the slot to a colour routine each frame.
    st16(s + kColour, ld16(s + kSavedColour));
    st16(s + kSecondScale, 0x180);
    st16(s + kHeading, 0);
    const u32 parent = ld32(s + kParent);
    const u32 r1 = c.random(at::kKickRandom);
    c.run(0x17A, 0x190, 10);
    // The low two random bits pick one of the four longs in the kick table, added to the parent's
    // own sideways speed.
    st32(s + kVelocityX, ld32(parent + kVelocityX) + ld32(frame + fr::kKicks + 4 * (r1 & 3)));
    const u32 r2 = c.random(at::kDropRandom);
    c.run(0x192, 0x1C4, 22);
    // The random part is 0, 0x1000, 0x2000 or 0x3000, so the part gains between 0.5 and 0.6875
    // over the parent's speed.
    st32(s + kVelocityY, ld32(parent + kVelocityY) + (r2 & 0x3000) + 0x8000);
    st32(s + kVelocityZ, 0x1999);
    // Ties the spin to the sideways speed: 1.0 gives a heading step of 0x100, and a negative speed
    // turns the other way.
    st16(s + kSpin, u32(i32(ld32(s + kVelocityX)) >> 8));
    const u32 r3 = c.random(at::kCounterRandom);
    c.run(0x1C6, 0x1D8, 8);
    // Starts the fall counter at 32 to 47.
    st16(s + kCounter, 32 + (r3 & 15));
    c.call(p_mnk::f_06032014, at::kShots, s + kRecord, frame + fr::kBurst, kDebrisSlots, 64);
    c.run(0x1DA, 0x1F2, 12);
    const u32 p = ld32(s + kParent);
    st32(p + kY, ld32(p + kY) - kRecoil);
    // The offset is no longer needed for following, so from here on the field holds the part of
    // the 8.0 kick that has still to be given back to the parent.
    st32(s + kOffsetY, kRecoil);
    st8(s + kPhase, 2);
    leave(c);
}

// The order decides the outcome: following comes first, so a part without a parent is never tested
// for hits and earns no score. It is either removed without a burst or broken off, depending on
// the leave test.
void attached(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xCA, 0xD8, 6);
    if (c.call(p_mnk::f_06015A52, at::kFollow, s) == 0xFFFFFFFF) {
        c.run(0xDA, 0xE6, 4);
        if (c.call(p_mnk::f_0604ED24, at::kLeaveTest, s) == 0xFFFFFFFF) {
            c.run(0xE8, 0xEC, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
        return break_off(c, s);
    }
    c.run(0xEE, 0xFC, 6);
    if (c.call(p_mnk::f_06027D42, at::kHit, s, kHitBlock) == 0xFFFFFFFF) {
        c.run(0xFE, 0x10A, 5);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        return break_off(c, s);
    }
    c.run(0x10C, 0x118, 5);
    c.call(p_mnk::f_06044DD4, at::kColour, s, s + kFollowFlag);
    c.run(0x11A, 0x128, 7);
    // Adding 0xFFFE0000 subtracts 2.0 from the depth used for drawing; the slot's own depth is
    // unchanged.
    c.call(p_mnk::f_0600E454, at::kDraw, s + kRecord, ld32(s + kZ) + 0xFFFE0000);
    c.run(0x12A, 0x148, 10);
    restore(ctx);
    // The jump target returns straight to this routine's caller, so the frame must be gone and the
    // saved registers back before r4 is loaded. The slot address survives because it is held in a
    // local.
    ctx.r[4] = s + kRecord;
    jump(ctx, p_mnk::f_0602AA2A);
}

void falling(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x1F4, 0x206, 8);
    const u32 counter = u16(ld16(s + kCounter) - 1);
    st16(s + kCounter, counter);
    if (counter == 0) {
        c.run(0x208, 0x20E, 3);
        st8(s + kPhase, 3);
    } else {
        c.run(0x210, 0x21A, 5);
        // Turns on one frame in four, when the counter is a multiple of 4.
        if ((counter & 3) == 0) st16(s + kHeading, ld16(s + kHeading) + ld16(s + kSpin));
        c.run(0x21C, 0x25C, 30);
        const u32 p = ld32(s + kParent);
        const u32 recoil = ld32(s + kOffsetY);
        st32(p + kY, ld32(p + kY) + u32(i32(recoil) >> 5));
        // Gives back a thirty-second of the rest each frame: 0x80000 returns 0x4000 and leaves
        // 0x7C000. At 3.0 or less the rest stops shrinking, so the steps stay constant and do not
        // fade to nothing.
        if (i32(magnitude(recoil)) > 0x00030000) st32(s + kOffsetY, recoil - u32(i32(recoil) >> 5));
        c.call(p_mnk::f_06016330, at::kFallMove, s);
        c.run(0x25E, 0x266, 4);
        if ((ld16(s + kCounter) & 7) == 0) {
            c.run(0x268, 0x272, 5);
            c.call(p_mnk::f_0602B58E, at::kDebris, s + kRecord, frame + fr::kDebris, kDebrisSlots, 64);
        }
    }
    c.run(0x274, 0x280, 4);
    c.call(p_mnk::f_0600F03E, at::kFallDraw, s + kRecord);
    leave(c);
}

// Relies on the counter being 0 when falling ends. Counts 1 to 6 are drawn and the seventh removes
// the part undrawn.
void fade(const OverlayCode& c, u32 s) {
    c.run(0x2DA, 0x2EA, 8);
    const u32 counter = u16(ld16(s + kCounter) + 1);
    st16(s + kCounter, counter);
    if (counter == kFadeFrames) {
        c.run(0x2EC, 0x2F0, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.call(p_mnk::f_0600F03E, at::kFadeDraw, s + kRecord);
    leave(c);
}

void release(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x282, 0x294, 8);
    const u32 n1 = c.call(p_mnk::f_0604E54E, at::kFirstFollowUp, s, frame + fr::kFollowUps, kDebrisSlots, 64);
    c.run(0x296, 0x2A6, 8);
    const u32 a = lds16(s + kHeading);
    // The new object takes its heading as a byte: 0x1200 gives 0x12 here and 0x92 for the second
    // one. A result of 0 means that no object was made, and the part carries on without it.
    if (n1 != 0) st16(n1 + kHeading, (u32(i32(a) >> 8)) & 0xFF);
    const u32 n2 =
        c.call(p_mnk::f_0604E54E, at::kSecondFollowUp, s, frame + fr::kFollowUps, kDebrisSlots, 64);
    c.run(0x2B6, 0x2D8, 14);
    if (n2 != 0) st16(n2 + kHeading, (u32(i32(lds16(s + kHeading)) + 0x8000) >> 8) & 0xFF);
    st8(s + kPhase, 4);
    // Fades in the same frame, so the release frame already counts as the first of the seven.
    fade(c, s);
}
} // namespace

void f_060E80FC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E80FC);
    c.run(0x00, 0x48, 34);
    push_saved(ctx, 10);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= fr::kBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 frame = ctx.r[15];
    copy_table(frame + fr::kDebris, 0x060EDB00, 36);
    copy_table(frame + fr::kFollowUps, 0x060EDAE0, 32);
    copy_table(frame + fr::kBurst, 0x060EDAB0, 48);
    copy_table(frame + fr::kKicks, 0x060EDAA0, 16);
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return attached(c, s);
    case 2:
        return falling(c, s);
    case 3:
        return release(c, s);
    case 4:
        return fade(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_o
