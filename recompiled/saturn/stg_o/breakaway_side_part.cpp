// A side part riding on a stage 3 parent: shot down (or left behind by its
// parent in view) it jolts the parent away from its side, drops away
// spinning with a trail of fragments, bursts into two objects facing
// opposite ways and lingers before it is removed.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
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

// Drives one side part through set-up, riding, falling, burst and lingering, chosen by its phase
// byte. The side is fixed once from the sign of the mounting offset and afterwards decides the
// picture, the shot list, the direction of the jolt and the drift. Breaking off shifts the parent,
// and falling then returns that shift a little at a time, so two slots are written during these
// phases. The fall and the lingering have separate counters, both zeroed at set-up. The tables are
// copied into the stack frame on every call.
Routine r_060E7A34{module, 0x060E7A34, f_060E7A34, 460};

namespace {
using namespace o_slot;

constexpr u32 kSideKind = 0xEA;
constexpr u32 kBrokenKind = 0xFF;
constexpr u32 kPartColour = 0x300;
constexpr u32 kDrawData = 0x060EFE58;
constexpr u32 kHitBlock = 0x060EF6E0;
constexpr u32 kKillScore = 5000;
constexpr u32 kJolt = 0x00100000; // 16.0
constexpr u32 kLingerFrames = 16;

namespace fr {
constexpr u32 kFragment = 0;   // 36 bytes from 0x060ED9F8
constexpr u32 kBurstPair = 36; // 32 bytes from 0x060ED9D8
// Three lists of 24 bytes copied as one block: the right side's at 68, the left side's at 92 and
// the burst's at 116. Their end, 140, is the frame size.
constexpr u32 kLists = 68;     // 72 bytes from 0x060ED990
constexpr u32 kLeftList = 92;
constexpr u32 kBurstList = 116;
constexpr u32 kBytes = 140;
} // namespace fr

constexpr u32 kLeftSide = 114;
constexpr u32 kFollowFlag = 116;
constexpr u32 kFalling = 122;
constexpr u32 kLinger = 124;
constexpr u32 kPower = 152;
constexpr u32 kWeight = 158;

namespace at {
constexpr u32 kCopy = 0x14;
constexpr u32 kProject = 0xAC;
constexpr u32 kClear = 0xB6;
constexpr u32 kSetUpFollow = 0xC6;
constexpr u32 kFollow = 0xEE;
constexpr u32 kLeaveTest = 0xFC;
constexpr u32 kHit = 0x112;
constexpr u32 kScore = 0x120;
constexpr u32 kColour = 0x12E;
constexpr u32 kDraw = 0x13E;
constexpr u32 kLeftShots = 0x17A;
constexpr u32 kRightShots = 0x1A0;
constexpr u32 kDropRandom = 0x1CE;
constexpr u32 kFallLimit = 0x22E;
constexpr u32 kFallMove = 0x272;
constexpr u32 kFallDraw = 0x27A;
constexpr u32 kFragment = 0x290;
constexpr u32 kBurstRandom = 0x2A0;
constexpr u32 kBurst = 0x2C8;
constexpr u32 kFirstPair = 0x2D8;
constexpr u32 kSecondPair = 0x2FA;
constexpr u32 kLingerDraw = 0x33E;
} // namespace at

// Reverses the entry pushes. The riding phase calls it alone because it ends in a jump and not in
// a return.
void restore(SH2Context& ctx) {
    ctx.r[15] += fr::kBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
}

void leave(const OverlayCode& c) {
    c.run(0x34C, 0x362, 12);
    restore(c.ctx);
    rts(c.ctx);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x46, 0xAE, 52);
    st8(s + kKind, kSideKind);
    st16(s + kDrawFlags, 0x80);
    st8(s + kSize, 115);
    st32(s + kPatternTable, kDrawData);
    st16(s + kSavedColour, kPartColour);
    st16(s + kColour, kPartColour);
    // The side has to be stored now: break_away overwrites kOffsetX with the recoil, whose sign no
    // longer comes from the mounting.
    const bool left = i32(ld32(s + kOffsetX)) < 0;
    st16(s + kPattern, left ? 1 : 2);
    st16(s + kLeftSide, left ? 1 : 0);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kHitClass, 0x85);
    st8(s + kCredit, 0x20);
    st16(s + kHitShape, 28);
    st8(s + kFlash, 0);
    st8(s + kLockOns, 0);
    const i32 w = i32(lds16(kEnergyTable + 2 * (ld32(p_mnk::kGameProgress) >> 4)));
    // Half the table value with the fraction dropped: 31 gives 15.
    st16(s + kDurability, u32(w / 2));
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0xB0, 0xB8, 3);
    c.call(p_mnk::f_0604432E, at::kClear, s, 16);
    c.run(0xBA, 0xC8, 6);
    st16(s + kFollowFlag, 0);
    st16(s + kFalling, 0);
    st16(s + kLinger, 0);
    c.call(p_mnk::f_06015A52, at::kSetUpFollow, s);
    c.run(0xCA, 0xDE, 10);
    st8(s + kPower, 1);
    st16(s + kWeight, 0x2000);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    leave(c);
}

// Pushes the parent 16.0 away from the lost side and keeps the opposite amount as recoil for
// falling to pay back. A left part moves it by +16.0 and stores -16.0. The parent's slot is used
// even when following has just failed, so kParent must still point at a slot.
void break_away(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x160, 0x172, 10);
    st8(s + kKind, kBrokenKind);
    st8(s + kCredit, 0);
    st8(s + kHitClass, 0);
    st16(s + kColour, ld16(s + kSavedColour));
    const u32 parent = ld32(s + kParent);
    if (ld16(s + kLeftSide) != 0) {
        c.run(0x174, 0x17C, 4);
        c.call(p_mnk::f_06032014, at::kLeftShots, s + kRecord, frame + fr::kLeftList, kDebrisSlots, 64);
        c.run(0x17E, 0x196, 10);
        st32(parent + kX, ld32(parent + kX) + kJolt);
        st32(s + kOffsetX, 0 - kJolt);
    } else {
        c.run(0x198, 0x1A2, 4);
        c.call(p_mnk::f_06032014, at::kRightShots, s + kRecord, frame + fr::kLists, kDebrisSlots, 64);
        c.run(0x1A4, 0x1BC, 10);
        st32(parent + kX, ld32(parent + kX) - kJolt);
        st32(s + kOffsetX, kJolt);
    }
    c.run(0x1BE, 0x1D0, 8);
    st16(s + kHeading, 0);
    st32(s + kVelocityY, ld32(parent + kVelocityY));
    const u32 n = c.random(at::kDropRandom);
    c.run(0x1D2, 0x1EA, 12);
    // Gives a depth speed from -1.0 to -1.9375, as the masked random part is at most 0xF000.
    st32(s + kVelocityZ, 0 - (n & 0xF000) - 0x10000);
    st16(s + kSecondScale, 0x180);
    st8(s + kPhase, 2);
    leave(c);
}

// A lost parent is handled before the hit test, so that way out gives no score. The leave test
// then chooses between silent removal and breaking away; a kill scores first and breaks away in
// the same frame.
void attached(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xE0, 0xF0, 6);
    if (c.call(p_mnk::f_06015A52, at::kFollow, s) == 0xFFFFFFFF) {
        c.run(0xF2, 0xFE, 4);
        if (c.call(p_mnk::f_0604ED24, at::kLeaveTest, s) == 0xFFFFFFFF) {
            c.run(0x100, 0x104, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
        return break_away(c, s);
    }
    c.run(0x106, 0x114, 6);
    if (c.call(p_mnk::f_06027D42, at::kHit, s, kHitBlock) == 0xFFFFFFFF) {
        c.run(0x116, 0x122, 5);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        return break_away(c, s);
    }
    c.run(0x124, 0x130, 5);
    c.call(p_mnk::f_06044DD4, at::kColour, s, s + kFollowFlag);
    c.run(0x132, 0x140, 7);
    // Draws the part with 6.0 taken off its depth, without changing the depth in the slot.
    c.call(p_mnk::f_0600E454, at::kDraw, s + kRecord, ld32(s + kZ) + 0xFFFA0000);
    c.run(0x142, 0x15E, 12);
    // Drops the frame and restores the return address first, because the jump below hands control
    // to a routine that returns directly to the caller.
    restore(ctx);
    ctx.r[4] = s + kRecord;
    jump(ctx, p_mnk::f_0602AA2A);
}

void falling(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x1EC, 0x216, 20);
    const u32 parent = ld32(s + kParent);
    const u32 drift = ld16(s + kLeftSide) != 0 ? 0xFFFF0000 : 0x10000;
    // Rebuilt each frame from the parent's current speed, so the part keeps pace with it while
    // drifting outward at 1.0: negative on the left, positive on the right.
    st32(s + kVelocityX, ld32(parent + kVelocityX) + drift);
    if ((ld16(s + kFalling) & 3) == 0)
        st16(s + kHeading, ld16(s + kHeading) + u32(i32(ld32(s + kVelocityX)) >> 8));
    c.run(0x218, 0x230, 8);
    // The downward speed gains 0x666, about 0.025, each frame and passes through the limit call
    // with 1.5.
    st32(s + kVelocityY, c.call(p_mnk::f_0602AE54, at::kFallLimit, ld32(s + kVelocityY) + 0x666, 0x18000));
    c.run(0x232, 0x274, 30);
    const u32 recoil = ld32(s + kOffsetX);
    const u32 p = ld32(s + kParent);
    // The signed shift keeps the direction: a recoil of -0x100000 moves the parent by -0x8000 and
    // leaves -0xF8000. Once the size is 3.0 or less, the recoil is kept and the steps become
    // equal.
    st32(p + kX, ld32(p + kX) + u32(i32(recoil) >> 5));
    if (i32(magnitude(recoil)) > 0x30000) st32(s + kOffsetX, recoil - u32(i32(recoil) >> 5));
    c.call(p_mnk::f_06016330, at::kFallMove, s);
    c.run(0x276, 0x27C, 3);
    c.call(p_mnk::f_0600F03E, at::kFallDraw, s + kRecord);
    c.run(0x27E, 0x286, 4);
    // The count is tested before it is raised, so the first falling frame, at count 0, already
    // sheds a fragment.
    if ((ld16(s + kFalling) & 7) == 0) {
        c.run(0x288, 0x292, 5);
        c.call(p_mnk::f_0602B58E, at::kFragment, s + kRecord, frame + fr::kFragment, kDebrisSlots, 64);
    }
    c.run(0x294, 0x2A2, 6);
    const u32 count = ld16(s + kFalling) + 1;
    st16(s + kFalling, count);
    const u32 n = c.random(at::kBurstRandom);
    c.run(0x2A4, 0x2B6, 8);
    // The threshold is drawn anew each frame and lies between 65 and 80. The fall can end at count
    // 65 and is sure to end at 80.
    if (lds16(s + kFalling) >= (n & 15) + 65) st8(s + kPhase, 3);
    leave(c);
}

// Draws the part at counts 1 to 15 and removes it at 16. The counter still holds the 0 from set-up
// when the burst first gets here.
void linger(const OverlayCode& c, u32 s) {
    c.run(0x326, 0x334, 6);
    const u32 count = u16(ld16(s + kLinger) + 1);
    st16(s + kLinger, count);
    if (count == kLingerFrames) {
        c.run(0x336, 0x33A, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.call(p_mnk::f_0600F03E, at::kLingerDraw, s + kRecord);
    leave(c);
}

void burst(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    c.run(0x2B8, 0x2CA, 8);
    c.call(p_mnk::f_06032014, at::kBurst, s + kRecord, frame + fr::kBurstList, kDebrisSlots, 64);
    c.run(0x2CC, 0x2DA, 6);
    const u32 first = c.call(p_mnk::f_0604E54E, at::kFirstPair, s, frame + fr::kBurstPair, kDebrisSlots, 64);
    c.run(0x2DC, 0x2EC, 8);
    // The high byte of the heading goes to the first object and the same plus half a turn to the
    // second: 0xF000 gives 0xF0 and 0x70. The zero tests skip an object that could not be made.
    if (first != 0) st16(first + kHeading, u32(i32(lds16(s + kHeading)) >> 8) & 0xFF);
    const u32 second =
        c.call(p_mnk::f_0604E54E, at::kSecondPair, s, frame + fr::kBurstPair, kDebrisSlots, 64);
    c.run(0x2FC, 0x324, 16);
    if (second != 0) st16(second + kHeading, u32((i32(lds16(s + kHeading)) + 0x8000) >> 8) & 0xFF);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    // Runs on into lingering at once, so the burst frame is also the first lingering frame.
    linger(c, s);
}
} // namespace

void f_060E7A34(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E7A34);
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= fr::kBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 frame = ctx.r[15];
    // This copy takes its length, target and source in r0, r1 and r2 and not as call arguments, so
    // the three must be loaded right before the call.
    ctx.r[0] = 72;
    ctx.r[1] = frame + fr::kLists;
    ctx.r[2] = 0x060ED990;
    c.call(p_mnk::f_060568D8, at::kCopy);
    c.run(0x18, 0x44, 22);
    copy_table(frame + fr::kBurstPair, 0x060ED9D8, 32);
    copy_table(frame + fr::kFragment, 0x060ED9F8, 36);
    // Phases above 4 touch nothing in the slot and only undo the frame.
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return attached(c, s);
    case 2:
        return falling(c, s);
    case 3:
        return burst(c, s);
    case 4:
        return linger(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_o
