// The extending arm on a stage 3 parent: on the parent's request it extends
// to 39, swings between its rest angle and 1/8 turn beyond, pausing at each
// end, and retracts when the request ends. It is hit along its length at
// four points; destroyed, it scores 20,000, pushes and turns its parent and
// releases its bullets, as it also does when the parent is spent.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Runs one call of an arm slot by its phase: 0 sets it up, 1 extends, 2 swings, 3 retracts and 4
// carries out its destruction. Phases 1 to 3 check the parent first, then move the arm, and
// arm_frame draws and hit-tests it whichever of them ran. A fatal hit just sets phase 4, so the
// push on the parent and the bullets follow on the next call. Extension and swing angle live in
// the slot and shape both the picture and the hit points, while the velocity fields serve as
// scratch steps along the arm.
Routine r_060E2568{module, 0x060E2568, f_060E2568, 712};

namespace {
using namespace o_slot;

constexpr u32 kArmKind = 0x99;
constexpr u32 kFirstArmPattern = 0xE1;
constexpr u32 kHitBlock = 0x060ED07C;
constexpr u32 kDurabilityTable = 0x060ECE3C;
constexpr u32 kSideReach = 0x060ED000;     // two longs by side
constexpr u32 kVolleySpacing = 0x060ED008; // two longs by side
// Four words, up to kBurstList 8 bytes later, so the variant word must lie in 0 to 3. Bit 0 of it
// picks the side and bit 1 the direction of the swing.
constexpr u32 kKickTable = 0x060ED010;     // words by the whole variant word
constexpr u32 kBurstList = 0x060ED018;
constexpr u32 kVolleyList = 0x060ED028;
constexpr u32 kHitBlockBytes = 8;
constexpr u32 kFrameBytes = 24;
// Three longs, frame offsets 4 to 15, directly below the hit copy at 16 to 23.
constexpr u32 kStart = 4;    // frame offset of the sample start point
constexpr u32 kHitCopy = 16; // frame offset of the hit parameters' copy
constexpr u32 kDepthBias = 32;
constexpr u32 kVariant = 112;
constexpr u32 kRest = 114;
constexpr u32 kExtension = 116;
constexpr u32 kSwingFlag = 122;
constexpr u32 kPause = 124;
constexpr u32 kPushX = 164;
constexpr u32 kPushY = 168;
constexpr u32 kPushSumX = 176;
constexpr u32 kPushSumY = 180;
constexpr u32 kExtendRequest = 0x40;
constexpr u32 kFullExtension = 39;
constexpr u32 kSwingStep = 0x80;
// 0x2000 of the 0x10000 in a full turn.
constexpr u32 kSwingArc = 0x2000;
constexpr u32 kSwingPause = 120;
constexpr u32 kReach = 0x1700; // 23 units forward, in 1/256 units
constexpr u32 kSegmentBase = 23;
constexpr u32 kSegmentWords = 50; // first segment offset word of the picture definition
constexpr u32 kSegmentStride = 18;
constexpr u32 kHitSize = 0x00140000;
constexpr u32 kSamplePoints = 4;
constexpr u32 kKillScore = 20000;
constexpr u32 kDeathSound = 63;
constexpr u32 kBulletSlots = 208;
constexpr u32 kBulletCount = 0xFFFF8030;
constexpr u32 kVolleys = 4;

namespace at {
constexpr u32 kDurability = 0x62;
constexpr u32 kFollow = 0x94;
constexpr u32 kExtend = 0xC6;
constexpr u32 kSwing = 0x11A;
constexpr u32 kSwingBack = 0x17A;
constexpr u32 kRetract = 0x18E;
constexpr u32 kDraw = 0x1F2;
constexpr u32 kHit = 0x25E;
constexpr u32 kScore = 0x26E;
constexpr u32 kDeadFollow = 0x280;
constexpr u32 kSound = 0x332;
constexpr u32 kBurst = 0x382;
constexpr u32 kVolley = 0x3AE;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x3E0, 0x3F4, 11);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

u32 side(u32 s) {
    return ld16(s + kVariant) & 1;
}
u32 reach(u32 s) {
    return ld32(kSideReach + 4 * side(s));
}

void start(const OverlayCode& c, u32 s) {
    c.run(0x28, 0x64, 44);
    st8(s + kKind, kArmKind);
    st16(s + kDrawFlags, 0x80);
    st32(s + kPatternTable, kTurretPatterns);
    // 0xE1 or 0xE2, so each side has a picture definition of its own. arm_frame writes mirrored
    // segment offsets into them.
    st16(s + kPattern, kFirstArmPattern + side(s));
    st16(s + kSavedColour, 0);
    st16(s + kColour, 0);
    st8(s + kHitClass, 2);
    st8(s + kCredit, 0);
    st16(s + kHitShape, 0);
    st8(s + kLockOns, 0);
    st8(s + kFlash, 0);
    st8(s + kSize, 0);
    c.call(p_mnk::f_0602AE7C, at::kDurability, s, kDurabilityTable);
    c.run(0x66, 0x88, 16);
    st16(s + kSecondScale, 0x100);
    st16(s + kDepthBias, 0xFFE0);
    // The spawn heading becomes the rest angle of the swing. kAngle is a separate offset that
    // starts at 0 and is added to the heading for each frame.
    st16(s + kRest, ld16(s + kHeading));
    st16(s + kAngle, 0);
    st16(s + kSwingFlag, 0);
    st16(s + kPause, 0);
    st16(s + kExtension, 0);
    st8(s + kPhase, 1);
    leave(c);
}

// The arm's end: the sample start point, the burst pattern, then up to four
// volleys spaced along the arm; the slot is freed whatever was spawned.
void burst(const OverlayCode& c, u32 s) {
    c.run(0x350, 0x384, 36);
    // Takes the heading as it stands. On the way here, destroyed has added the swing angle if it
    // found the parent; parent_check adds nothing.
    const u32 a = direction_index(ld16(s + kHeading));
    const u32 x = u32(direction_x(a)), y = u32(direction_y(a)), sr = reach(s);
    // Moves the slot itself, since the spawn calls below are given its record. Forward is (x, -y)
    // and the sideways reach runs along (y, x), at right angles to it. 0x1700 times a direction of
    // 0x100 is 0x170000, or 23.0 in 16.16.
    st32(s + kX, ld32(s + kX) + sr * y + kReach * x);
    st32(s + kY, ld32(s + kY) + sr * x - kReach * y);
    c.call(p_mnk::f_06031F9E, at::kBurst, s + kRecord, kBurstList, kBulletSlots, kBulletCount);
    c.run(0x386, 0x3A0, 14);
    const u32 spacing = ld32(kVolleySpacing + 4 * side(s));
    // The velocity fields hold the sideways distance between volleys, not a motion.
    st32(s + kVelocityX, spacing * y);
    st32(s + kVelocityY, spacing * x);
    // The first volley leaves from the start point and the others one, two and three spacings
    // further. A spawn that returns 0 ends the loop early, and the slot is still freed below.
    for (u32 n = 0; n < kVolleys; n++) {
        c.run(0x3A2, 0x3B0, 7);
        if (c.call(p_mnk::f_06032014, at::kVolley, s + kRecord, kVolleyList, kBulletSlots, kBulletCount) == 0)
            break;
        c.run(0x3B2, 0x3CC, 14);
        st32(s + kX, ld32(s + kX) + ld32(s + kVelocityX));
        st32(s + kY, ld32(s + kY) + ld32(s + kVelocityY));
        if (n + 1 < kVolleys) branch_poll(c.ctx, c.tm);
    }
    c.run(0x3CE, 0x3DE, 6);
    st8(s + kKind, 0);
    leave(c);
}

// The parent or 0; a lost parent frees the slot, a spent one releases the
// bullets, both ending the call.
u32 parent_check(const OverlayCode& c, u32 s) {
    c.run(0x8A, 0x96, 5);
    const u32 parent = c.call(p_mnk::f_060329FC, at::kFollow, s);
    c.run(0x98, 0x9A, 2);
    if (parent == 0) {
        c.run(0x3F6, 0x3F8, 2);
        st8(s + kKind, 0);
        // leave has popped the frame here, and burst does the same below, so the caller must
        // return on 0.
        leave(c);
        return 0;
    }
    c.run(0x9C, 0xA4, 5);
    if (ld16(parent + kDurability) == 0) {
        burst(c, s);
        return 0;
    }
    return parent;
}

u32 approach(const OverlayCode& c, u32 jsr, u32 now, u32 target, u32 step) {
    return c.call(p_mnk::f_06031D96, jsr, exts16(now), target, step);
}

// One unit a call, so 39 calls from 0 to full extension. If the request drops on the way, the arm
// stays at the length it has reached and goes on when the request returns.
void extending(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0xA6, 0xB2, 6);
    if ((ld16(parent + kCommand) & kExtendRequest) == 0) return;
    c.run(0xB4, 0xC8, 8);
    const u32 ext = approach(c, at::kExtend, ld16(s + kExtension), kFullExtension, 1);
    c.run(0xCA, 0xD6, 7);
    st16(s + kExtension, ext);
    if (lds16(s + kExtension) == kFullExtension) st8(s + kPhase, 2);
}

void swinging(const OverlayCode& c, u32 s, u32 parent) {
    c.run(0xD8, 0xE2, 6);
    // A pause of 120 holds the arm still for 120 calls; it moves again on the next one.
    const u32 pause = ld16(s + kPause);
    if (pause != 0) {
        st16(s + kPause, pause - 1);
    } else {
        c.run(0xE4, 0x11C, 24);
        const u32 rest = lds16(s + kRest);
        // Flag 0 heads for the rest angle, otherwise for 1/8 turn to the side given by variant bit
        // 1. With rest 0 and bit 1 set the target is 0x2000, reached in 64 steps of 0x80. The
        // target must fit a signed halfword, as it is compared with the sign-extended angle.
        const u32 target = ld16(s + kSwingFlag) == 0       ? rest
                           : (ld16(s + kVariant) & 2) != 0 ? rest + kSwingArc
                                                           : rest - kSwingArc;
        st16(s + kAngle, approach(c, at::kSwing, ld16(s + kAngle), target, kSwingStep));
        c.run(0x11E, 0x146, 18);
        if (lds16(s + kAngle) == target) {
            // Turns the swing round at either end. The flag and the pause are reset just in start,
            // so after a retraction the next swing takes up where this one stopped.
            st16(s + kSwingFlag, ld16(s + kSwingFlag) != 0 ? 0 : 0xFFFF);
            st16(s + kPause, kSwingPause);
        }
    }
    c.run(0x148, 0x156, 7);
    // Tested during a pause as well, so the arm need not finish its wait before it retracts.
    if ((ld16(parent + kCommand) & kExtendRequest) == 0) st8(s + kPhase, 3);
}

// Takes the swing back to 0 before the length, so the arm folds in straight. The request is not
// looked at here: once begun, the retraction runs to the end, and phase 1 then decides whether to
// extend again.
void retracting(const OverlayCode& c, u32 s) {
    c.run(0x158, 0x17C, 8);
    const u32 angle = approach(c, at::kSwingBack, ld16(s + kAngle), 0, kSwingStep);
    c.run(0x17E, 0x182, 3);
    st16(s + kAngle, angle);
    if (u16(angle) != 0) return;
    c.run(0x184, 0x190, 6);
    const u32 ext = approach(c, at::kRetract, ld16(s + kExtension), 0, 1);
    c.run(0x192, 0x196, 3);
    st16(s + kExtension, ext);
    if (u16(ext) != 0) return;
    c.run(0x198, 0x19C, 3);
    st8(s + kPhase, 1);
}

// Drawn with its four segments spread by the extension, then hit-tested at
// four points along its length.
void arm_frame(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x19E, 0x1B4, 12);
    st16(s + kHeading, ld16(s + kHeading) + ld16(s + kAngle));
    const bool positive = side(s) != 0;
    const u32 ext = lds16(s + kExtension);
    // Pattern numbers start at 1, hence the -1 into the table of definition addresses.
    const u32 definition = ld32(ld32(s + kPatternTable) + 4 * (ld16(s + kPattern) - 1));
    for (u32 k = 1; k <= 4; k++) {
        c.run(0x1B6, 0x1D2, 14);
        // At extension 39 the offsets are 62, 101, 140 and 179, negated for side 0. They are
        // written into the picture definition, not the slot, so this must come before the draw on
        // each frame; arms using the same definition would otherwise show each other's length.
        const u32 offset = kSegmentBase + k * ext;
        st16(definition + kSegmentWords + kSegmentStride * (k - 1), positive ? offset : 0 - offset);
        if (k < 4) branch_poll(ctx, c.tm);
    }
    c.run(0x1D4, 0x1F4, 4);
    c.call(p_mnk::f_0600F1BC, at::kDraw, s + kRecord);

    c.run(0x1F6, 0x23C, 38);
    const u32 a = direction_index(ld16(s + kHeading));
    const u32 x = u32(direction_x(a)), y = u32(direction_y(a)), sr = reach(s);
    const u32 frame = ctx.r[15];
    st32(frame + kStart, ld32(s + kX) + sr * y + kReach * x);
    st32(frame + kStart + 4, ld32(s + kY) + sr * x - kReach * y);
    st32(frame + kStart + 8, ld32(s + kZ));
    // The step between hit points: the extension in 1/256 units with the sign of the side, the
    // same spacing as the drawn segments. At extension 0 the four points fall together.
    const u32 v = positive ? ext << 8 : 0 - (ext << 8);
    st32(s + kVelocityX, v * y);
    st32(s + kVelocityY, v * x);
    st32(s + kVelocityZ, 0);

    c.run(0x23E, 0x260, 16);
    // Two more arguments on the stack. The frame address was taken before the pushes, so the start
    // point is still found, and the 8 bytes must be dropped before leave.
    push(ctx, frame + kHitCopy);
    push(ctx, kHitSize);
    const u32 hit = c.call(p_mnk::f_060277F2, at::kHit, s, frame + kStart, s + kVelocityX, kSamplePoints);
    ctx.r[15] += 8;
    c.run(0x262, 0x266, 3);
    if (hit != 0xFFFFFFFF) return leave(c);
    c.run(0x268, 0x270, 5);
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    c.run(0x272, 0x276, 3);
    st8(s + kPhase, 4);
    leave(c);
}

// The parent's push from the arm's loss: the increment goes in twice, and
// the sum takes the sign found between the two.
void push_parent(u32 parent, u32 push, u32 sum, u32 d) {
    // With push 0 and d 64, t is 2, push ends at 128 and the sum gains 4. With d -64 both shifted
    // values are negative and the sum again gains 4. From push -96 with d 64, t is -1 but push
    // ends at 32, so the sum loses 1.
    st32(parent + push, ld32(parent + push) + d);
    const i32 t = i32(ld32(parent + push)) >> 5;
    st32(parent + push, ld32(parent + push) + d);
    const u32 u = u32(i32(ld32(parent + push)) >> 5);
    st32(parent + sum, ld32(parent + sum) + (t >= 0 ? u : 0 - u));
}

void destroyed(const OverlayCode& c, u32 s) {
    c.run(0x278, 0x282, 5);
    const u32 parent = c.call(p_mnk::f_060329FC, at::kDeadFollow, s);
    c.run(0x284, 0x286, 2);
    // With no parent left there is nothing to push, and the death sound is skipped too.
    if (parent == 0) return burst(c, s);
    c.run(0x288, 0x334, 84);
    st16(s + kHeading, ld16(s + kHeading) + ld16(s + kAngle));
    // Adds half a turn and keeps the top byte as the direction index: heading 0x2000 becomes
    // 0xA000, index 0xA0.
    const u32 b = u32(i32(exts16(ld16(s + kHeading))) + 0x8000) >> 8 & 0xFF;
    const u32 sr = reach(s);
    push_parent(parent, kPushX, kPushSumX, u32(i32(u32(direction_y(b)) * sr) >> 4));
    push_parent(parent, kPushY, kPushSumY, u32(i32(u32(direction_x(b)) * sr) >> 4));
    st16(parent + kAngle, ld16(parent + kAngle) + ld16(kKickTable + 2 * ld16(s + kVariant)));
    c.call(p_mnk::f_060120EC, at::kSound, kDeathSound);
    burst(c, s);
}
} // namespace

void f_060E2568(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2568);
    c.run(0x00, 0x26, 30);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    copy_table(ctx.r[15] + kHitCopy, kHitBlock, kHitBlockBytes);
    // Phase 4 goes round parent_check because destroyed follows the parent itself and can do
    // without one.
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) return start(c, s);
    if (phase == 4) return destroyed(c, s);
    if (phase > 4) return leave(c);
    const u32 parent = parent_check(c, s);
    if (parent == 0) return;
    // The phase was read once above, so a phase set by one of these calls takes effect on the next
    // call and one step runs per frame.
    if (phase == 1) extending(c, s, parent);
    if (phase == 2) swinging(c, s, parent);
    if (phase == 3) retracting(c, s);
    arm_frame(c, s);
}

} // namespace p_stg_o
