// The weapon-part carrier's movement between its script step and its move:
// while a bank flag is set it ramps the sideways speed into the x velocity
// and shows the matching bank picture; then its state word picks how the
// depth moves (settling onto depth 0, stepping toward 0 or 128.0, the kit's
// approach, or accelerating away) and when the effect part below it shows.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Handles one object's slot per call: f_0603F0B4 copies the bank pictures onto its stack frame,
// bank() runs when a bank flag is set, and depth() then acts on the state word. That order
// matters, because fast_bank() in state 8 reads the x velocity and replaces the picture that
// bank() may just have written. Progress is kept in the slot between calls: settle() and states
// 0x1000 and 0x2000 write the state word that selects a later call's case.
Routine r_0603F0B4{module, 0x0603F0B4, f_0603F0B4, 420};

namespace {
using namespace large_slot;
using namespace part_carrier;

constexpr u32 kFrame = 56; // the copy of the bank pictures
constexpr u32 kRampStep = 1002;
constexpr u32 kBankStep = 5700;
constexpr u32 kFastBankStep = 15123;
constexpr u32 kFastLimit = 0x00030000;
constexpr u32 kNearDistance = 0x00180000;
constexpr u32 kPushWindow = 0x00080000;
constexpr u32 kAway = 0x00800000;
constexpr u32 kOne = 0x00010000;
constexpr u32 kLeaveAcceleration = 0x2666;
constexpr u32 kLeastRate = 0x0CCC;
constexpr u32 kApproachOffset = 24;
constexpr u32 kSettleLow = 0xFFDD0000;
constexpr u32 kSettleHigh = 0x00190000;
constexpr u32 kSettled = 0x0100;
constexpr u32 kStillPicturesStage = 6;
constexpr u32 kEffectHeading = 0xFFFF8000;
constexpr u32 kEffectWord = 0x0180;
constexpr u32 kEffectDrop = 60;
constexpr u32 kHitMaskLive = 0xC5;

// Undoes the entry of f_0603F0B4 in reverse: frame, return address, then the saved registers. A
// stack argument left unpopped by an earlier step would shift every one of these reads.
void leave(SH2Context& ctx, const HandlerCode& c) {
    c.run(0x3A0, 0x3B2, 10);
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

u32 view_depth() {
    return ld32(ld32(kShadowPlane1) + kFrameEntryDepth);
}
// The signed test is one-sided: z counts as near when it is less than 24.0 below the view depth,
// and also at any distance above it.
bool near(u32 s) {
    return i32(view_depth() - ld32(s + kZ)) < i32(kNearDistance);
}
// The quotient is signed but held in a u32; the address sum wraps, so -2 reads two entries before
// kLevelBank. It must stay inside the table copied to the frame, and r15 must stand at the frame's
// base.
u32 bank_picture(SH2Context& ctx, u32 q) {
    return ld16(ctx.r[15] + 2 * (kLevelBank + q));
}

// The heading travels on the stack, so the four bytes are given back after the call;
// bank_picture() and leave() both count from r15.
void effect(SH2Context& ctx, const HandlerCode& c, u32 at) {
    c.run(at - 10, at - 2, 6);
    push(ctx, kEffectHeading);
    c.call(f_060458F0, at, ctx.r[14] + kRecord, 0, kEffectDrop, kEffectWord);
    c.run(at + 4, at + 4, 1);
    ctx.r[15] += 4;
}
void effect_if_near(SH2Context& ctx, const HandlerCode& c, u32 at) {
    c.run(at - 20, at - 12, 6);
    if (near(ctx.r[14])) effect(ctx, c, at);
}
u32 step_z(SH2Context& ctx, const HandlerCode& c, u32 at, u32 target, u32 step) {
    c.run(at - 6, at - 2, 3);
    return c.call(f_06045120, at, ctx.r[14] + kZ, target, step);
}
// Both marks are OR-ed in, so repeating this on each call of a leaving state changes nothing
// further.
void leave_marks(SH2Context& ctx, const HandlerCode& c, u32 at) {
    const u32 s = ctx.r[14];
    c.run(at, at + 14, 8);
    st16(s + kOptions, ld16(s + kOptions) | kLeaveOptions);
    st16(s + kPartMode, ld16(s + kPartMode) | kLeaveBank);
}

void bank(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x30, 0x38, 5);
    // The ramp counts toward zero from either side, one per call. A ramp of 3 adds 1002 on three
    // calls, 3006 in all, and the speed then stays at that value.
    const i32 ramp = i16(ld16(s + kSideRamp));
    if (ramp > 0) {
        c.run(0x3A, 0x46, 7);
        st16(s + kSideRamp, u32(ramp - 1));
        st32(s + kSideSpeed, ld32(s + kSideSpeed) + kRampStep);
    } else if (ramp < 0) {
        c.run(0x48, 0x54, 7);
        st16(s + kSideRamp, u32(ramp + 1));
        st32(s + kSideSpeed, ld32(s + kSideSpeed) - kRampStep);
    }
    c.run(0x56, 0x5E, 5);
    // The side speed replaces the x velocity even when the ramp is zero, so a value stored there
    // earlier does not survive while a bank flag is set.
    st32(s + kVx, ld32(s + kSideSpeed));
    // One picture step per 5700 of speed: 11400 gives 2 and selects entry kLevelBank + 2.
    const u32 q = runtime_divide(ctx, c.tm, ld32(s + kSideSpeed), kBankStep, c.base + 0x64);
    c.run(0x64, 0x72, 8);
    const u32 picture = bank_picture(ctx, q);
    st16(s + kPattern, picture);
    // Outside this phase the two records 96 bytes apart take the same picture as the slot; in it
    // they keep their own.
    if (ld32(kStagePhase) != kStillPicturesStage) {
        c.run(0x74, 0x7C, 5);
        const u32 run = ld32(s + kFirstRecord);
        st16(run + 4, picture);
        st16(run + 100, picture);
    }
}

// Moves z toward 0 once y is below the threshold; until then it only keeps z from lying close to
// the view depth. The effect test at the end follows either branch.
void settle(SH2Context& ctx, const HandlerCode& c, u32 threshold) {
    const u32 s = ctx.r[14];
    c.run(0x100, 0x106, 4);
    if (i32(ld32(s + kY)) < i32(threshold)) {
        c.run(0x108, 0x116, 8);
        // The step is a 32nd of the depth, but at least 1.0, so the approach slows down without
        // stalling: 128.0 steps by 4.0, while 16.0 would give 0.5 and is raised to 1.0.
        u32 step = long_magnitude(u32(i32(ld32(s + kZ)) >> 5));
        if (i32(step) < i32(kOne)) step = kOne;
        const u32 r = step_z(ctx, c, 0x11C, 0, step);
        c.run(0x120, 0x126, 4);
        if (r == 1 || r == 0xFFFFFFFF) {
            c.run(0x128, 0x136, 8);
            st16(s + kScriptCountdown, 1);
            // The OR keeps the low digits, so state 2 becomes 0x102, for which depth() sets
            // kPartsHold instead of settling again.
            st16(s + kStateWord, ld16(s + kStateWord) | kSettled);
        }
    } else {
        c.run(0x138, 0x146, 8);
        const u32 z = ld32(s + kZ);
        const u32 d = z - view_depth();
        if (i32(long_magnitude(d)) < i32(kPushWindow)) {
            c.run(0x148, 0x14C, 3);
            // Adding the difference doubles the distance from the view depth: 5.0 beyond it
            // becomes 10.0, which is outside the 8.0 window and is then left alone. A difference
            // of zero stays zero.
            st32(s + kZ, z + d);
        }
    }
    effect_if_near(ctx, c, 0x164);
}

// Stores the x velocity returned by f_0602AE54 and picks the picture with a coarser divisor than
// bank(): a velocity of 3.0 (196608) gives 13 here.
void fast_bank(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x1A0, 0x1A4, 3);
    const u32 vx = c.call(f_0602AE54, 0x1A6, ld32(s + kVx), kFastLimit);
    c.run(0x1AA, 0x1AE, 3);
    st32(s + kVx, vx);
    const u32 q = runtime_divide(ctx, c.tm, vx, kFastBankStep, c.base + 0x1B4);
    c.run(0x1B4, 0x1BE, 6);
    st16(s + kPattern, bank_picture(ctx, q));
}

void approach(SH2Context& ctx, const HandlerCode& c) {
    u32* r = ctx.r;
    const u32 s = r[14];
    c.run(0x200, 0x20A, 6);
    // An eighth of the scroll speed, with a floor of about 0.05 so that a slow or stopped scroll
    // still gives a positive rate. Scroll speed 1.0 gives 0.125.
    u32 rate = u32(i32(ld32(kScrollSpeed)) >> 3);
    if (i32(rate) < i32(kLeastRate)) rate = kLeastRate;
    c.run(0x20C, 0x214, 5);
    push(ctx, kApproachOffset);
    c.call(f_06044E10, 0x216, s, s + kOptions, 0, rate);
    c.run(0x21A, 0x226, 7);
    // The stack argument is dropped before effect() pushes its own.
    r[15] += 4;
    if (near(s)) {
        effect(ctx, c, 0x232);
        c.run(0x238, 0x240, 5);
        st8(s + kHitFlags, kLockOnMark);
        st8(s + kHitMask, kHitMaskLive);
    }
}

// Works on the z velocity and z together, then passes the part record to f_060450D4. States 0x1000
// and 0x2000 clear the velocity one call earlier, so the acceleration starts from rest.
void leave_away(SH2Context& ctx, const HandlerCode& c, u32 target) {
    const u32 s = ctx.r[14];
    c.run(0x300, 0x306, 4);
    c.call(f_060451CC, 0x308, s + kVz, s + kZ, target, kLeaveAcceleration);
    c.run(0x30C, 0x30E, 2);
    c.call(f_060450D4, 0x310, s + kRecord);
}

// The state is read once, so a state word changed by a case takes effect on the next call. Cases
// that return skip the effect test at the bottom; only 7 and 8 break out to reach it.
void depth(SH2Context& ctx, const HandlerCode& c) {
    const u32 s = ctx.r[14];
    c.run(0x80, 0x8C, 7);
    const u32 state = ld16(s + kStateWord);
    const i32 screen_y = i16(ld16(s + kScreenY));
    switch (state) {
    case 0:
    case 1:
        return settle(ctx, c, kSettleLow);
    case 2:
    case 3:
        return settle(ctx, c, kSettleHigh);
    case 4:
        step_z(ctx, c, 0x170, 0, kOne);
        return;
    case 5:
    case 9:
        c.run(0x176, 0x17C, 4);
        // Screen y is a signed word; at -122 or less the depth stays as it is.
        if (screen_y > -122) step_z(ctx, c, 0x184, 0, 2 * kOne);
        return;
    case 6:
        c.run(0x188, 0x18E, 4);
        if (screen_y > -100) step_z(ctx, c, 0x196, 0, kOne + kOne / 2);
        return;
    case 7:
        step_z(ctx, c, 0x19C, 0, 2 * kOne);
        break;
    case 8:
        fast_bank(ctx, c);
        step_z(ctx, c, 0x1C6, 0, 2 * kOne);
        break;
    case 0x10:
        return approach(ctx, c);
    case 0x102:
    case 0x103:
        c.run(0x250, 0x25A, 6);
        st16(s + kOptions, ld16(s + kOptions) | kPartsHold);
        return;
    case 0x105:
    case 0x106:
    case 0x109:
        leave_marks(ctx, c, 0x260);
        step_z(ctx, c, 0x276, kAway, kOne);
        c.run(0x27A, 0x27E, 3);
        // The effect needs vertical movement in either direction here, whereas states 7 and 8 ask
        // for a negative velocity.
        if (ld32(s + kVy) != 0) effect(ctx, c, 0x28A);
        return;
    case 0x107:
        leave_marks(ctx, c, 0x290);
        step_z(ctx, c, 0x2A6, kAway, kOne);
        return;
    case 0x200:
    case 0x201:
    case 0x202:
    case 0x203:
        leave_marks(ctx, c, 0x2B0);
        effect_if_near(ctx, c, 0x2D4);
        return;
    case 0x1000:
    case 0x2000:
        leave_marks(ctx, c, 0x2E0);
        c.run(0x2F0, 0x2FC, 6);
        st32(s + kVz, 0);
        // Becomes 0x1001 or 0x2001, which accelerate toward -128.0 and 128.0.
        st16(s + kStateWord, state + 1);
        return;
    case 0x1001:
        return leave_away(ctx, c, u32(-i32(kAway)));
    case 0x2001:
        return leave_away(ctx, c, kAway);
    default:
        return;
    }
    // States 7 and 8: the effect part while climbing.
    c.run(0x1CA, 0x1CE, 3);
    if (i32(ld32(s + kVy)) < 0) effect(ctx, c, 0x1DA);
}

} // namespace

void f_0603F0B4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603F0B4);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    // The helpers find the slot through r14, so it must be set before bank() and depth() run.
    r[14] = r[4];
    for (u32 k = 0; k < kBankPicturesBytes; k += 2) {
        c.run(0x14, 0x1A, 4);
        st16(r[15] + k, ld16(kBankPictures + k));
        branch_poll(ctx, c.tm);
    }
    c.run(0x1C, 0x26, 6);
    if (ld16(r[14] + kPartMode) & kBankFlags) bank(ctx, c);
    depth(ctx, c);
    leave(ctx, c);
}

} // namespace p_mnk
