// A gun turret of the frame group on linked entry 4: shielded while the
// frame still carries it vertically, then turned at the nearer player and
// firing bursts whose length, spacing and pauses follow game progress while
// the fire order holds. Shot down (5,000 points) or broken up by a negative
// fire order, it becomes a wreck that rides the frame until it passes y 256.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/framed_handler.h"
#include "recompiled/saturn/stg_l/shootable_look.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Drives one turret slot by its phase byte: set up, emerging, active, then wreck. Each call enters
// through the frame group's prologue, which returns the hit record, and each phase handler must
// reach leave once on every path. The active phase reads the shared fire order, places the turret,
// aims, possibly fires, and only then tests for hits and draws. Both ways of being destroyed go
// through to_wreck, which runs the first wreck step in the same call.
Routine r_060E9978{module, 0x060E9978, f_060E9978, 824};

namespace {
using namespace l_slot;

constexpr u32 kKindByte = 0xA2;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kRecordWord = 0x20;
constexpr u32 kDisplacement = 0x44; // the last placement's vertical step, while emerging
constexpr u32 kSizeWord = 0x62;
constexpr u32 kAimSide = 0x70;
constexpr u32 kToggle = 0x72;
constexpr u32 kShotTimer = 0x96;
constexpr u32 kShotsLeft = 0x97;

constexpr u32 kHitPointTable = 0x060F2668;
constexpr u32 kPauses = 0x060F2678;
constexpr u32 kSpacings = 0x060F2688;
constexpr u32 kBurstLengths = 0x060F2698;
constexpr u32 kHitRecord = 0x060F26A8;
constexpr u32 kGraphicsData = 0x060F5E18;
constexpr u32 kWreckScripts = 0x060F5EB0;
constexpr u32 kShotList = 0x060F6314;
// This word lies in shared memory, not in the slot, so shoot rewrites it for each shot.
constexpr u32 kShotListWord = kShotList + 0x0A; // the first entry's word for the shot's +0x70
constexpr u32 kBreakUpList = 0x0606FBB8;
constexpr u32 kTurretColour = 0x0280;
constexpr u32 kWreckColour = 0x0270;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kDrawBias = 0xFFFE0000;
constexpr u32 kTurnStep = 0x200;
// Half of one 0x800 pattern step.
constexpr u32 kAimOffset = 0x400;
constexpr u32 kShotSlots = 256;
constexpr u32 kFromTop = 0xFFFF8040;
constexpr u32 kDebrisSlots = 320;
constexpr i32 kBottom = 0x01000000; // y 256.0
constexpr u32 kKillScore = 5000;

enum Phase : u32 { kSetUp, kEmerging, kActive, kWreck };

namespace at {
constexpr u32 kHitPoints = 0x6E;
constexpr u32 kLink = 0xB0;
constexpr u32 kFirstPlace = 0xB6;
constexpr u32 kEmergingPlace = 0xD4;
constexpr u32 kShield = 0xF6;
constexpr u32 kEmergingDraw = 0x10C;
constexpr u32 kActivePlace = 0x11C;
constexpr u32 kHoldAim = 0x13A;
constexpr u32 kHoldTurn = 0x146;
constexpr u32 kFireAim = 0x17A;
constexpr u32 kFireTurn = 0x196;
constexpr u32 kShot = 0x1D6;
constexpr u32 kBand = 0x23A;
constexpr u32 kHit = 0x24C;
constexpr u32 kActiveDraw = 0x258;
constexpr u32 kScore = 0x266;
constexpr u32 kBreakUp = 0x27A;
constexpr u32 kRandom = 0x28A;
constexpr u32 kScript = 0x29E;
constexpr u32 kWreckPlace = 0x2B0;
constexpr u32 kWreckStep = 0x2C8;
constexpr u32 kWreckDraw = 0x2D4;
} // namespace at

void leave(const OverlayCode& c) {
    frame_group_leave(c, 0x2E6, 0x2FA, 12, 8);
}

// Keeps only the low byte of the word, because the shot timer and the shot count are byte fields.
u32 progress_byte(u32 table) {
    return ld16(p_mnk::progress_entry(table, 5, 2)) & 0xFF;
}

void draw_and_leave(const OverlayCode& c, u32 s, u32 jsr) {
    c.run(jsr - 6, jsr, 4);
    c.call(p_mnk::f_0600E312, jsr, s + kRecord, kDrawBias);
    leave(c);
}

// The 32 directions of 0x800 each, pattern 1 centred on +y.
void pattern_from_heading(const OverlayCode& c, u32 s, u32 first) {
    // Adding 0x8400 is half a turn plus half a step for rounding. Heading 0x8000 reads as -0x8000,
    // the sum is 0x400 and the pattern is 1; heading 0 gives 0x8400, step 16 and pattern 17. The
    // mask keeps the result within 1 to 32.
    c.run(first, first + 0x10, 9);
    const u32 heading = lds16(s + kHeading) + 0x8400;
    st16(s + kPattern, ((u32(i32(heading) >> 11)) & 31) + 1);
}

// Places the turret in its frame; false when that took it past y 256 and
// freed the slot.
bool placed(const OverlayCode& c, u32 s, u32 jsr) {
    c.run(jsr - 4, jsr, 3);
    c.call(p_mnk::f_060156F8, jsr, s);
    c.run(jsr + 4, jsr + 0x0E, 6);
    // A y of exactly 256 still counts as placed. On false, leave has already popped the frame, so
    // the caller must return at once.
    if (i32(ld32(s + kY)) <= kBottom) return true;
    c.run(jsr + 0x10, jsr + 0x14, 3);
    st8(s + kKind, 0);
    leave(c);
    return false;
}

void wreck(const OverlayCode& c, u32 s) {
    if (!placed(c, s, at::kWreckPlace)) return;
    c.run(0x2C4, 0x2C8, 3);
    c.call(p_mnk::f_0601612A, at::kWreckStep, s + kRecord);
    draw_and_leave(c, s, at::kWreckDraw);
}

void to_wreck(const OverlayCode& c, u32 s) {
    c.run(0x26A, 0x27A, 8);
    // A wreck is no longer hit-tested, and to_wreck is the only way into that phase, so the score
    // cannot be given twice.
    st8(s + kCredit, 0);
    c.call(p_mnk::f_06031F9E, at::kBreakUp, s + kRecord, kBreakUpList, kDebrisSlots, kFromTop);
    c.run(0x27E, 0x28A, 7);
    st16(s + kDrawFlags, 0x0080);
    st16(s + kColour, kWreckColour);
    const u32 r = c.random(at::kRandom);
    c.run(0x28E, 0x29E, 9);
    // The two low random bits pick one of four wreck scripts, which the wreck phase steps once per
    // call.
    c.call(p_mnk::f_0601617C, at::kScript, s + kRecord, ld32(kWreckScripts + (r & 3) * 4));
    c.run(0x2A2, 0x2AC, 6);
    st16(s + kSizeWord, 0x0100);
    st8(s + kPhase, kWreck);
    wreck(c, s);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x2C, 0x6E, 33);
    set_up_shootable(s, {kKindByte, 0x0080, kGraphicsData, 0, kTurretColour, 2, kLockOnTarget, 1});
    st8(s + kRecord, 38);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointTable);
    c.run(0x72, 0xB0, 30);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    st8(s + kShotTimer, ld8(s + kShotTimer) & 0x7F);
    st16(s + kSizeWord, 0x0140);
    st16(s + kHeading, 0x8000);
    st16(s + kRecordWord, 0x0020);
    // Zero counts as expired, so the first positive fire order after emerging fires without a
    // wait.
    st8(s + kShotTimer, 0);
    st8(s + kShotsLeft, progress_byte(kBurstLengths));
    c.call(p_mnk::f_06015654, at::kLink, s, frame_group::kLinkedEntry);
    c.run(0xB4, 0xB6, 2);
    c.call(p_mnk::f_060156F8, at::kFirstPlace, s);
    c.run(0xBA, 0xC8, 8);
    // Counted once per turret, since the phase changes below and set-up does not run again.
    // Nothing is drawn until the emerging phase.
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPhase, kEmerging);
    leave(c);
}

void emerging(const OverlayCode& c, u32 s, u32 record) {
    c.run(0xCA, 0xD4, 5);
    // The field holds the old y across the placement call, then the difference. An old y of 100
    // and a new y of 98 leave 2, so the turret is still emerging.
    st32(s + kDisplacement, ld32(s + kY));
    c.call(p_mnk::f_060156F8, at::kEmergingPlace, s);
    c.run(0xD8, 0xE6, 8);
    st32(s + kDisplacement, ld32(s + kDisplacement) - ld32(s + kY));
    // Only an exactly unchanged y ends the emerging. The new phase takes effect on the next call;
    // this one still runs the shield call and draws.
    if (ld32(s + kDisplacement) == 0) {
        c.run(0xE8, 0xEC, 3);
        st8(s + kPhase, kActive);
    }
    c.run(0xEE, 0xF6, 4);
    c.call(p_mnk::f_06027C02, at::kShield, s, record);
    pattern_from_heading(c, s, 0xFA);
    draw_and_leave(c, s, at::kEmergingDraw);
}

void turn(const OverlayCode& c, u32 s, u32 jsr, u32 target) {
    c.run(jsr - 8, jsr, 4);
    // The step of 0x200 is a quarter of a pattern step, so the heading moves more finely than the
    // picture shows.
    st16(s + kHeading, c.call(p_mnk::f_06031D96, jsr, lds16(s + kHeading), target, kTurnStep));
}

void shoot(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1AA, 0x1D6, 20);
    // The list is shared, so the slot's toggle has to go in directly before the spawn. The toggle
    // then flips between 0 and 1, and successive shots of one turret carry alternate values.
    st16(kShotListWord, ld16(s + kToggle));
    st16(s + kToggle, ld16(s + kToggle) == 0 ? 1 : 0);
    // The fifth argument goes on the stack and is dropped by the addition to r15 after the call;
    // without that, leave would pop the wrong words.
    push(ctx, kFromTop);
    c.call(p_mnk::f_060324A4, at::kShot, s, kShotList, lds16(s + kHeading), kShotSlots);
    c.run(0x1DA, 0x1E6, 6);
    ctx.r[15] += 4;
    // A length of 3 leaves 2, then 1, each followed by a spacing, then 0, which ends the burst. A
    // length of 0 would wrap to 255, so the table values need to be at least 1.
    const u32 left = (ld8(s + kShotsLeft) - 1) & 0xFF;
    st8(s + kShotsLeft, left);
    if (left != 0) {
        c.run(0x1E8, 0x1FA, 10);
        st8(s + kShotTimer, progress_byte(kSpacings));
        return;
    }
    // The last shot loads the longer cycle's pause and refills the count, both from the progress
    // tables as they stand now.
    c.run(0x1FC, 0x224, 20);
    st8(s + kShotTimer, progress_byte(kPauses));
    st8(s + kShotsLeft, progress_byte(kBurstLengths));
}

void active(const OverlayCode& c, u32 s, u32 record) {
    c.run(0x110, 0x118, 5);
    // Tested before the placement, because the wreck step that follows places the turret itself.
    if (i32(lds16(action_signal::kSignal)) < 0) return to_wreck(c, s);
    if (!placed(c, s, at::kActivePlace)) return;
    c.run(0x134, 0x138, 3);
    const i32 order = i32(lds16(action_signal::kSignal));
    // On hold the turret still tracks its target and refills its burst, but the shot timer stands
    // still, so a later order starts with a full burst and the old wait.
    if (order == 0) {
        c.run(0x138, 0x13A, 2);
        const u32 aim = c.call(p_mnk::f_06031B90, at::kHoldAim, s + kRecord);
        turn(c, s, at::kHoldTurn, aim);
        pattern_from_heading(c, s, 0x14A);
        c.run(0x15C, 0x170, 10);
        st8(s + kShotsLeft, progress_byte(kBurstLengths));
    } else if (order > 0) {
        c.run(0x172, 0x17A, 4);
        const u32 aim = c.call(p_mnk::f_06031B90, at::kFireAim, s + kRecord);
        c.run(0x17E, 0x18A, 6);
        // While firing it aims 0x400 to one side of the target, on the side that the slot's field
        // selects.
        const u32 target = ld16(s + kAimSide) != 0 ? aim + kAimOffset : aim - kAimOffset;
        turn(c, s, at::kFireTurn, target);
        pattern_from_heading(c, s, 0x19A);
        const u32 timer = ld8(s + kShotTimer);
        bool fires = timer == 0;
        if (!fires) {
            c.run(0x1A0, 0x1A8, 5);
            st8(s + kShotTimer, timer - 1);
            // Timer values 0 and 1 both fire on this call; a value of 4 fires on the fourth.
            fires = ((timer - 1) & 0xFF) == 0;
        }
        if (fires) shoot(c, s);
    }
    c.run(0x226, 0x230, 5);
    // Once the section has ended, a nonzero result from the band test frees the slot with no score
    // and no wreck.
    if (ld32(frame_group::kSectionEnd) != 0) {
        c.run(0x232, 0x23A, 3);
        if (c.call(p_mnk::f_0603141C, at::kBand, s + kRecord) != 0) {
            c.run(0x23E, 0x242, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
    }
    c.run(0x244, 0x24C, 4);
    // Only the result 0xFFFFFFFF means destroyed; any other result draws the turret and ends the
    // call.
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, record) != 0xFFFFFFFF)
        return draw_and_leave(c, s, at::kActiveDraw);
    c.run(0x25C, 0x266, 4);
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    to_wreck(c, s);
}

} // namespace

void f_060E9978(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E9978);
    const u32 record = frame_group_enter(c, 0x2A, 19, 8, kHitRecord);
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case kSetUp:
        return set_up(c, s);
    case kEmerging:
        return emerging(c, s, record);
    case kActive:
        return active(c, s, record);
    case kWreck:
        return wreck(c, s);
    default:
        return leave(c);
    }
}

} // namespace p_stg_l
