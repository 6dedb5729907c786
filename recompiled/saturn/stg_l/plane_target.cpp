// The stage-controlled target on the scroll plane: woken by bit 0 of its
// control long (with a sound and three animated child sprites after a short
// delay), opened by bit 1 (its linked parts spawned, hit-testable and a
// lock-on target), sent back to waiting by a long of 0. Shot down it scores
// 100,000 points, tells the stage through its control long and state byte,
// sheds fragments, spawns its final objects, patches its plane and frees
// its slot.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// The phase byte picks one step per frame, except that phase 0 runs on into 1 and phase 5 into 6.
// The steps share three endings: ending_b places, tests and draws the target, ending_a also
// animates the children, and ending_c only places it, for the destruction. The stage and the
// target talk through one control long per index; phases 1, 3 and 4 and the hit test read it, and
// the kill overwrites it. Each path finishes in leave exactly once, which balances the pushes made
// on entry.
Routine r_060E2268{module, 0x060E2268, f_060E2268, 612};

namespace {
using namespace l_slot;

constexpr u32 kTargetKind = 122;
constexpr u32 kDestroyedKind = 0xFF;
constexpr u32 kDepthWord = 32;
constexpr u32 kNormalColour = 102;
constexpr u32 kIndex = 112;
constexpr u32 kCleared = 114;
constexpr u32 kEffect = 120;
constexpr u32 kTimer = 122;
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFragmentCountdown = 0x96;
constexpr u32 kChildCount = 0x9D;
constexpr u32 kLinked = 0xA0;
constexpr u32 kChildOffsets = 0x060EFB70;
constexpr u32 kChildScript = 0x060EF73A;
constexpr u32 kHitPointsTable = 0x060ECB64;
constexpr u32 kHitReaction = 0x060ECC0C;
constexpr u32 kPartList = 0x060ED3EC;
constexpr u32 kFragmentDescriptor = 0x060ED83C;
constexpr u32 kFinalList = 0x060ED714;
constexpr u32 kCellPatches = 0x060F5228;
constexpr u32 kWakeSound = 0x804B;
constexpr u32 kSparkHandler = 0x060308A0;
constexpr u32 kExplosionHandler = 0x0602C330;
constexpr u32 kLinkedEntry = 4;
constexpr u32 kKillScore = 100000;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kWake = 1;
constexpr u32 kOpen = 2;
constexpr u32 kChildren = 3;

namespace at {
constexpr u32 kReserve = 0x3A;
constexpr u32 kReset = 0x48;
constexpr u32 kHitPoints = 0x52;
constexpr u32 kLink = 0x6C;
constexpr u32 kChildReset = 0x9C;
constexpr u32 kChildScriptStart = 0xC2;
constexpr u32 kSound = 0xE8;
constexpr u32 kDelayRandom = 0xF4;
constexpr u32 kParts = 0x14E;
constexpr u32 kStopEffect = 0x18A;
constexpr u32 kBurnRandom = 0x1A6;
constexpr u32 kFinal = 0x1E2;
constexpr u32 kFragment = 0x21A;
constexpr u32 kFragmentRandom = 0x226;
constexpr u32 kCountdownRandom = 0x276;
constexpr u32 kFirstPatch = 0x2B2;
constexpr u32 kSecondPatch = 0x2C0;
constexpr u32 kRelease = 0x2C8;
constexpr u32 kPlace = 0x2E0;
constexpr u32 kChildStep = 0x300;
constexpr u32 kChildPlace = 0x30C;
constexpr u32 kHitTest = 0x342;
constexpr u32 kScore = 0x36A;
constexpr u32 kDraw = 0x396;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x398, 0x3A2, 6);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

// Each index owns one long here and one byte in the state array, so index 1 uses the long at +4
// and the byte at +1.
u32 control_long(u32 s) {
    return kTargetControl + 4 * lds16(s + kIndex);
}
u32 state_byte(u32 s) {
    return kTargetGroupState + lds16(s + kIndex);
}
u32 child(u32 s, u32 i) {
    return ld32(s + l_slot::kPieces) + kPieceBytes * i;
}

// A countdown word: stored less 1, expired when the value read was negative.
bool expired(u32 at) {
    // The test uses the value before the decrement, so a word set to 5 answers no for 5 down to 0,
    // six calls, wraps to 0xFFFF, and answers yes on the seventh. A starting value n therefore
    // expires on call n + 2.
    const u32 v = ld16(at);
    st16(at, v - 1);
    return i16(v) < 0;
}

void place(const OverlayCode& c, u32 s) {
    c.run(0x2D8, 0x2E2, 4);
    c.call(p_mnk::f_0601573C, at::kPlace, s);
}

// Whether a hit can land depends on bit 1 of the control long and not on the phase, so clearing
// that bit protects the target at once even while it stays in phase 4.
void hit_and_draw(const OverlayCode& c, u32 s) {
    c.run(0x330, 0x33A, 6);
    if ((ld32(control_long(s)) & kOpen) != 0) {
        c.run(0x33C, 0x344, 4);
        const u32 hit = c.call(p_mnk::f_06027A2E, at::kHitTest, s, kHitReaction);
        c.run(0x346, 0x34A, 3);
        // A negative result means destroyed. This frame then leaves without drawing, and phase 5
        // takes over on the next.
        if (i32(hit) < 0) {
            c.run(0x34C, 0x36C, 14);
            // All ones tells the stage about the kill. The phases from 5 on do not read the long
            // again, so this value cannot wake or reopen the target.
            st32(control_long(s), 0xFFFFFFFF);
            st8(s + kPhase, 5);
            c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
            c.run(0x36E, 0x388, 14);
            st16(s + kColour, ld16(s + kNormalColour));
            st8(s + kKind, kDestroyedKind);
            st8(s + kCredit, 0);
            return leave(c);
        }
    }
    c.run(0x38A, 0x398, 5);
    c.call(p_mnk::f_0600F1BC, at::kDraw, s + kRecord);
    leave(c);
}

void ending_a(const OverlayCode& c, u32 s) {
    place(c, s);
    c.run(0x2E4, 0x2EA, 4);
    // The count only answers whether there are children; any nonzero value gives all three rounds.
    // At 0 the piece pointer is not followed.
    if (ld8(s + kChildCount) != 0) {
        for (u32 i = 0; i < kChildren; i++) {
            // Polled between rounds and not before the first, so twice for three children.
            if (i > 0) branch_poll(c.ctx, c.tm);
            c.run(0x2EC, 0x302, 8);
            c.call(p_mnk::f_0601612A, at::kChildStep, child(s, i));
            c.run(0x304, 0x30E, 5);
            c.call(p_mnk::f_0600F1F8, at::kChildPlace, s + kRecord, child(s, i), 0);
            c.run(0x310, 0x316, 4);
        }
    }
    c.run(0x318, 0x32E, 2);
    hit_and_draw(c, s);
}

void ending_b(const OverlayCode& c, u32 s) {
    place(c, s);
    hit_and_draw(c, s);
}

// Used once the target is destroyed: it keeps its place for the fragments but is neither tested
// nor drawn.
void ending_c(const OverlayCode& c, u32 s) {
    place(c, s);
    leave(c);
}

// The pieces are reserved first because the child loop below works on them through the slot's
// piece pointer.
void set_up(const OverlayCode& c, u32 s) {
    c.run(0x30, 0x3C, 5);
    c.call(p_mnk::f_06017716, at::kReserve, s, kChildren);
    c.run(0x3E, 0x4A, 5);
    st8(s + kKind, kTargetKind);
    c.call(f_060E1BDA, at::kReset, s + kRecord);
    c.run(0x4C, 0x54, 4);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointsTable);
    c.run(0x56, 0x6E, 12);
    st16(s + kDepthWord, 0xFFEE);
    st16(s + kPattern, 4);
    c.call(p_mnk::f_06015654, at::kLink, s, kLinkedEntry);
    c.run(0x70, 0x8C, 14);
    st8(s + kHitMask, 2);
    st8(s + kCredit, 0);
    st16(s + kHitShape, 53);
    // A negative number stands for no sound; destruction_begins stops one only if this has been
    // replaced by a value of 0 or more.
    st16(s + kEffect, 0xFFFF);
    if (ld8(s + kChildCount) != 0) {
        for (u32 i = 0; i < kChildren; i++) {
            if (i > 0) branch_poll(c.ctx, c.tm);
            c.run(0x8E, 0x9E, 6);
            const u32 r = child(s, i);
            c.call(f_060E1BDA, at::kChildReset, r);
            c.run(0xA0, 0xC4, 20);
            st16(r + 16, 0xFFF0);
            // Copies three longs to the child's offset. The table holds 12 bytes per child, so
            // child 2 reads from +24.
            for (u32 k = 0; k < 12; k += 4)
                st32(r + 60 + k, ld32(kChildOffsets + 12 * i + k));
            c.call(p_mnk::f_0601617C, at::kChildScriptStart, r, kChildScript);
            c.run(0xC6, 0xCC, 4);
        }
    }
    c.run(0xCE, 0xD2, 3);
    st8(s + kPhase, 1);
}

void waiting(const OverlayCode& c, u32 s) {
    c.run(0xD4, 0xDE, 6);
    if ((ld32(control_long(s)) & kWake) == 0) return ending_b(c, s);
    c.run(0xE0, 0xEA, 4);
    const u32 effect = c.call(p_mnk::f_060120EC, at::kSound, kWakeSound);
    c.run(0xEC, 0xF6, 5);
    // Only the low byte is kept, with its sign: 0x05 is stored as 5, while 0xFF becomes 0xFFFF and
    // reads as no sound.
    st16(s + kEffect, exts8(effect));
    const u32 r = c.random(at::kDelayRandom);
    c.run(0xF8, 0x104, 6);
    // The delay is 0 to 7, so phase 3 is reached on the second to the ninth call of the delay
    // step.
    st16(s + kTimer, r & 7);
    st8(s + kPhase, 2);
    ending_b(c, s);
}

void delay(const OverlayCode& c, u32 s) {
    c.run(0x106, 0x118, 8);
    if (expired(s + kTimer)) st8(s + kPhase, 3);
    ending_b(c, s);
}

void closed(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x11A, 0x124, 6);
    // Only bit 1 matters here; a long of 0 sends the target back from phase 4 but not from this
    // phase.
    if ((ld32(control_long(s)) & kOpen) == 0) return ending_a(c, s);
    c.run(0x126, 0x150, 10);
    // The fifth argument goes on the stack and is dropped right after the call, so that leave
    // finds the saved registers.
    push(ctx, 48);
    c.call(p_mnk::f_06032562, at::kParts, s, kPartList, 0, 208);
    ctx.r[15] += 4;
    c.run(0x152, 0x15A, 5);
    st8(s + kCredit, kLockOnTarget);
    st8(s + kPhase, 4);
    ending_a(c, s);
}

void open(const OverlayCode& c, u32 s) {
    c.run(0x15C, 0x168, 6);
    // The whole long must be 0. After going back, the next wake plays the sound, waits and spawns
    // the linked parts again.
    if (ld32(control_long(s)) == 0) st8(s + kPhase, 1);
    ending_a(c, s);
}

void destruction_begins(const OverlayCode& c, u32 s) {
    c.run(0x16A, 0x178, 6);
    const u32 effect = ld16(s + kEffect);
    if (i16(effect) >= 0) {
        c.run(0x17A, 0x18C, 4);
        c.call(p_mnk::f_0604FD5C, at::kStopEffect, exts16(effect));
    }
    c.run(0x18E, 0x1A8, 12);
    // The stage sees 0 while the target breaks up and 0xFF once the final objects are launched.
    st8(state_byte(s), 0);
    st16(s + kCleared, 0);
    const u32 r = c.random(at::kBurnRandom);
    c.run(0x1AA, 0x1BA, 8);
    // Gives 60 to 123, and as the countdown expires late there are 61 to 124 frames of fragments.
    st16(s + kTimer, (r & 63) + 60);
    // At 0 the first fragment comes in this same frame, since this step runs on into the next.
    st8(s + kFragmentCountdown, 0);
    st8(s + kPhase, 6);
}

void fragments(const OverlayCode& c, u32 s) {
    c.run(0x1BC, 0x1CA, 8);
    if (expired(s + kTimer)) {
        c.run(0x1CC, 0x1E4, 10);
        st8(state_byte(s), 0xFF);
        c.call(p_mnk::f_060320C0, at::kFinal, s + kRecord, kFinalList, 256, 128);
        c.run(0x1E6, 0x1F2, 6);
        st16(s + kTimer, 5);
        st8(s + kPhase, 7);
        return ending_c(c, s);
    }
    c.run(0x1F4, 0x200, 6);
    const u32 countdown = ld8(s + kFragmentCountdown);
    // From 0 this wraps to 255, but the path that goes on always stores a new count of 1 or 2
    // below. A fragment is thus tried every second or third frame.
    st8(s + kFragmentCountdown, countdown - 1);
    if (countdown != 0) return ending_c(c, s);
    c.run(0x202, 0x21C, 8);
    const u32 fragment = c.call(p_mnk::f_0602B58E, at::kFragment, s + kRecord, kFragmentDescriptor, 320, 64);
    c.run(0x21E, 0x222, 3);
    // When no fragment could be made only its changes are skipped; the countdown still restarts.
    if (fragment != 0) {
        c.run(0x224, 0x228, 3);
        // Two bits of the random value choose: 0 keeps the fragment as created, 1 makes it a
        // spark, and 2 or 3 make it an explosion with its velocity cleared so it does not drift.
        const u32 choice = c.random(at::kFragmentRandom) >> 7 & 3;
        c.run(0x22A, 0x232, 5);
        if (choice == 1) {
            c.run(0x234, 0x23C, 4);
            st32(fragment + kHandler, kSparkHandler);
        } else if (choice >= 2) {
            c.run(0x23E, 0x26E, 16);
            st32(fragment + kHandler, kExplosionHandler);
            st32(fragment + kVelocityX, 0);
            st32(fragment + kVelocityY, 0);
            st32(fragment + kVelocityZ, 0);
        }
    }
    c.run(0x270, 0x278, 4);
    const u32 r = c.random(at::kCountdownRandom);
    c.run(0x27A, 0x282, 5);
    st8(s + kFragmentCountdown, (r & 1) + 1);
    ending_c(c, s);
}

void last_frames(const OverlayCode& c, u32 s) {
    c.run(0x284, 0x292, 8);
    if (!expired(s + kTimer)) return ending_c(c, s);
    c.run(0x294, 0x2B4, 14);
    // Each index has two patches of 12 bytes in a row: index 0 uses +96 and +108, any other index
    // +120 and +132.
    const u32 first = lds16(s + kIndex) == 0 ? kCellPatches + 96 : kCellPatches + 120;
    c.call(p_mnk::f_06027450, at::kFirstPatch, first, ld32(s + kLinked));
    c.run(0x2B6, 0x2C2, 5);
    c.call(p_mnk::f_06027450, at::kSecondPatch, first + 12, ld32(s + kLinked));
    c.run(0x2C4, 0x2CA, 3);
    c.call(p_mnk::f_0601788A, at::kRelease, s);
    c.run(0x2CC, 0x2D6, 4);
    // Cleared last, after the release call has been given the slot.
    st8(s + kKind, 0);
    leave(c);
}
} // namespace

void f_060E2268(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2268);
    c.run(0x00, 0x1A, 10);
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    ctx.r[14] = ctx.r[4];
    ctx.r[13] = 0;
    const u32 s = ctx.r[14];
    c.run(0x1C, 0x2E, 10);
    switch (ld8(s + kPhase)) {
    case 0:
        set_up(c, s);
        [[fallthrough]];
    case 1:
        return waiting(c, s);
    case 2:
        return delay(c, s);
    case 3:
        return closed(c, s);
    case 4:
        return open(c, s);
    case 5:
        destruction_begins(c, s);
        [[fallthrough]];
    case 6:
        return fragments(c, s);
    case 7:
        return last_frames(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_l
