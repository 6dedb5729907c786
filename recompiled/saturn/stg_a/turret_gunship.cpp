// The turret gunship: appears on its movement script with a turret record
// and attached parts, flies the script with thruster flames, turns its turret
// toward a player and fires a shot child along it; destroyed, it brakes to a
// stop under small explosions and becomes a large explosion.
#include "recompiled/saturn/stg_a/stg_a.h"

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_a {

// Drives a two-piece enemy, a body slot with a separate turret record, through appearance, flight
// and burn-out. In flight the hit test comes first and can divert the frame into destruction;
// otherwise the script moves the body, the turret is placed on it, aims and perhaps fires, and
// both pieces are drawn. The heading field serves the script and the turret in turn, so the
// script's value is kept aside between frames. The turret record is reserved at appearance and
// must be released on both ways out, leaving the area and burning out.
Routine r_060E35F8{module, 0x060E35F8, f_060E35F8, 554};

namespace {
using namespace obj;

constexpr u32 kGunshipKind = 0x88;
constexpr u32 kDestroyedKind = 0xFF;
constexpr u32 kSizeByte = 16;
constexpr u32 kVelocityX = 64;
constexpr u32 kVelocityY = 68;
constexpr u32 kVelocityZ = 72;
constexpr u32 kDeltaVX = 76;
constexpr u32 kDeltaVY = 80;
constexpr u32 kDeltaVZ = 84;
constexpr u32 kSavedHeading = 90;
constexpr u32 kDyingTimer = 122;
constexpr u32 kFlameCounter = 124;
constexpr u32 kHitPointsMax = 148;
constexpr u32 kFireTimer = 150;
constexpr u32 kFireInterval = 151;
constexpr u32 kMass = 158;
constexpr u32 kPushVelocity = 164;
constexpr u32 kTurret = 188; // long: the turret record
constexpr u32 kTurretAngle = 78;
constexpr u32 kTurretX = 36, kTurretY = 40, kTurretZ = 44;
constexpr u32 kRecordPattern = 4, kRecordDrawMode = 6, kRecordColour = 8, kRecordPatterns = 92;

constexpr u32 kFrameBytes = 24;
namespace frame_at {
constexpr u32 kExplosion = 0;
constexpr u32 kVelocityZ = 4;
constexpr u32 kVelocityX = 8;
constexpr u32 kVelocityY = 12;
constexpr u32 kHitDescriptor = 16;
} // namespace frame_at

constexpr u32 kKillScore = 20000;
constexpr u32 kBrakeFrames = 60;
constexpr i32 kBurnOutSteps = 60;
constexpr u32 kExplosionFirstSlot = 320;
constexpr u32 kExplosionSlotsDown = 0xFFFF8040;
constexpr u32 kPartFirstSlot = 208;
// Same form as the shot slot count: the low byte 0x30 asks for 48 slots, downward from 208.
constexpr u32 kPartSlotsDown = 0xFFFF8030;
constexpr u32 kTurretTurn = 512;
constexpr u32 kSmallExplosionSize = 256;
constexpr u32 kLargeExplosionScale = 1024;

namespace at {
constexpr u32 kHitPoints = 0x5A;
constexpr u32 kScript = 0x8A;
constexpr u32 kProject = 0x96;
constexpr u32 kReserve = 0xA0;
constexpr u32 kFireTimer = 0xEE;
constexpr u32 kParts = 0x114;
constexpr u32 kHit = 0x18C;
constexpr u32 kScriptStep = 0x1B0;
constexpr u32 kMove = 0x1DA;
constexpr u32 kLeaving = 0x1E0;
constexpr u32 kRelease = 0x1EA;
constexpr u32 kFlames = 0x1FE;
constexpr u32 kAim = 0x22E;
constexpr u32 kTurn = 0x23A;
constexpr u32 kOffScreen = 0x262;
constexpr u32 kShot = 0x27A;
constexpr u32 kRearm = 0x292;
constexpr u32 kBodyDepth = 0x2E2;
constexpr u32 kBody = 0x2E8;
constexpr u32 kTurretDepth = 0x2EE;
constexpr u32 kTurretDraw = 0x2F4;
constexpr u32 kScore = 0x35E;
constexpr u32 kPatternList = 0x36E;
constexpr u32 kBraking = 0x392;
constexpr u32 kBrake = 0x39E;
constexpr u32 kDecay = 0x3A4;
constexpr u32 kBurnMove = 0x3AA;
constexpr u32 kSmallExplosion = 0x3BE;
constexpr u32 kExplosionX = 0x3C8;
constexpr u32 kExplosionY = 0x3DC;
constexpr u32 kEndRelease = 0x40A;
constexpr u32 kHandOver = 0x414;
} // namespace at

// Later steps find the turret record through this field, so it is valid only after the reservation
// at appearance has succeeded.
u32 turret(u32 s) {
    return ld32(s + kTurret);
}

void appearance(const OverlayCode& c, u32 s) {
    st8(s + kKind, kGunshipKind);
    st16(s + kDrawMode, 0x98);
    st32(s + kPatternTable, kGunshipPatterns);
    st16(s + kPattern, 1);
    st16(s + kBaseColour, 512);
    st16(s + kColour, 512);
    st8(s + kHitMask, 0x84);
    st8(s + kHitFlags, 0x20);
    st16(s + kHitShape, 40);
    st8(s + kFlashTimer, 0);
    st8(s + kLockHits, 0);
    st8(s + kSizeByte, 72);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kGunshipHitPoints);
    st16(s + kMass, 2048);
    // Clears six longs, from 184 down to 164. It stops short of 188, which holds the turret
    // record's address.
    for (u32 field = 184; field >= kPushVelocity; field -= 4)
        st32(s + field, 0);
    // The spawner's number has to be used here, because the same word is cleared below and then
    // carries the shot flag.
    const u32 script = ld32(kGunshipScripts + 4 * lds16(s + kWord112));
    c.call(p_mnk::f_06034380, at::kScript, s, script);
    // Saved after the script has started, so that the first flight frame resumes with the heading
    // left at this point.
    st16(s + kSavedHeading, ld16(s + kHeading));
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    const u32 record = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
    // Without a turret record the gunship gives up its slot. This comes before the parts are
    // spawned and the appearance is counted, so neither has to be undone.
    if (record == 0) {
        st8(s + kKind, 0);
        return;
    }
    st16(record + kRecordDrawMode, ld16(s + kDrawMode));
    st32(record + kRecordPatterns, kTurretPatterns);
    st16(record + kRecordPattern, 1);
    st16(s + kBaseColour, 512);
    st16(record + kRecordColour, 512);
    st16(s + kWord112, 0);
    // The first wait is 15 to 78 frames.
    st8(s + kFireTimer, (c.random(at::kFireTimer) & 63) + 15);
    st8(s + kFireInterval, ld16(p_mnk::progress_entry(kGunshipFireIntervals, 5, 2)));
    // The fifth argument goes on the stack, and the caller drops it after the call.
    push(c.ctx, kPartSlotsDown);
    c.call(p_mnk::f_060324A4, at::kParts, s, kGunshipParts, 0, kPartFirstSlot);
    c.ctx.r[15] += 4;
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

void place_turret(u32 s) {
    const u32 t = turret(s);
    // In 16.16 fixed point the turret sits 6.0 along X and -12.0 along Y from the body, at the
    // same depth.
    st32(t + kTurretX, ld32(s + kX) + 0x60000);
    st32(t + kTurretY, ld32(s + kY) - 0xC0000);
    st32(t + kTurretZ, ld32(s + kZ));
}

void drawing(const OverlayCode& c, u32 s) {
    const u32 t = turret(s);
    // Splits the circle into 32 patterns of 0x800 each, and adding 0x400 rounds to the nearest.
    // Angle 0x1234 becomes 0x1634, sector 2, pattern 3; angle 0xFC00 carries out of the mask and
    // gives pattern 1 again.
    st16(t + kRecordPattern, 1 + (((ld16(t + kTurretAngle) + 0x400) & 0xF800) >> 11));
    // Copying the body's colour each frame makes the turret flash together with it.
    st16(t + kRecordColour, ld16(s + kColour));
    c.call(p_mnk::f_0602AA2A, at::kBodyDepth, s + kRecord);
    c.call(p_mnk::f_0600E6E6, at::kBody, s + kRecord);
    c.call(p_mnk::f_0602AA2A, at::kTurretDepth, turret(s));
    c.call(p_mnk::f_0600E6E6, at::kTurretDraw, turret(s));
}

// Steps 11-15 of a flight frame: the turret turns and fires unless its shot is out.
void turret_and_fire(const OverlayCode& c, u32 s) {
    // While the shot is out the turret neither turns nor counts down, so its angle stays as it was
    // at firing.
    if (ld16(s + kWord112) & kShotFlag) return;
    push(c.ctx, kTurretTurn);
    const u32 target = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
    const u32 step = pop(c.ctx);
    const u32 t = turret(s);
    st16(t + kTurretAngle, c.call(p_mnk::f_06031D96, at::kTurn, lds16(t + kTurretAngle), target, step));
    // Puts the turret's angle in the slot's heading for the rest of the frame; flight restores the
    // script's heading before the next script step.
    st16(s + kHeading, ld16(turret(s) + kTurretAngle));
    if (ld8(s + kFireTimer) != 0) {
        // Reaching 0 fires in the same frame: a timer of 1 fires now and 15 fires on the 15th
        // count. A timer already at 0 fires at once.
        st8(s + kFireTimer, ld8(s + kFireTimer) - 1);
        if (ld8(s + kFireTimer) != 0) return;
    }
    // Off screen no shot is made, but the timer is still reloaded below, so the gunship does not
    // fire the moment it comes into view.
    if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0) {
        push(c.ctx, kShotSlotsDown);
        const u32 child = c.call(p_mnk::f_060324A4, at::kShot, s, kGunshipShotList,
                                 lds16(turret(s) + kTurretAngle), kShotFirstSlot);
        c.ctx.r[15] += 4;
        // The flag is set only if a child really exists; after a failed spawn the turret goes on
        // turning and tries again when the timer runs out.
        if (child != 0) st16(s + kWord112, ld16(s + kWord112) | kShotFlag);
    }
    // The wait is the interval plus 0 to 63, stored in one byte, so an interval above 192 could
    // wrap: 200 + 63 would be stored as 7.
    st8(s + kFireTimer, (c.random(at::kRearm) & 63) + ld8(s + kFireInterval));
}

// Runs 61 times, the first in the frame of destruction. The last pass hands the slot over without
// drawing.
void burn_out(const OverlayCode& c, u32 s, u32 frame) {
    c.call(p_mnk::f_0601706A, at::kBrake, s + kRecord);
    c.call(p_mnk::f_0601715C, at::kDecay, s);
    c.call(p_mnk::f_06016330, at::kBurnMove, s);
    // Tries a small explosion at counts 0, 4, 8 and so on up to 60, sixteen in all.
    if ((ld16(s + kDyingTimer) & 3) == 0) {
        const u32 e = c.call(p_mnk::f_06007CEC, at::kSmallExplosion, p_mnk::b_callee::kExplosionEffect,
                             kExplosionFirstSlot, 64);
        st32(frame + frame_at::kExplosion, e);
        // With no free slot this explosion is skipped and the burn-out goes on.
        if (e != 0) {
            // The mask and subtraction scatter it from -64.0 to just under 64.0 around the body in
            // 16.16 fixed point; Y is treated alike.
            st32(e + kX, ld32(s + kX) + (c.random(at::kExplosionX) & 0x007FFFFF) - 0x00400000);
            st32(e + kY, ld32(s + kY) + (c.random(at::kExplosionY) & 0x007FFFFF) - 0x00400000);
            st32(e + kZ, ld32(s + kZ));
            st16(e + kWord112, kSmallExplosionSize);
        }
    }
    st16(s + kDyingTimer, ld16(s + kDyingTimer) + 1);
    // Tested after the increment, so the count of 61 ends it, one pass more than the 60 braking
    // frames.
    if (i32(lds16(s + kDyingTimer)) > kBurnOutSteps) {
        // The turret record is released while the slot still belongs to the gunship. Scale and
        // heading are written after the hand-over, so they are what the explosion starts with.
        c.call(p_mnk::f_0601788A, at::kEndRelease, s);
        c.call(p_mnk::f_06007EC8, at::kHandOver, p_mnk::b_callee::kExplosionEffect, s);
        st16(s + kBaseScale, kLargeExplosionScale);
        st16(s + kHeading, 0);
        return;
    }
    place_turret(s);
    drawing(c, s);
}

void destruction(const OverlayCode& c, u32 s, u32 frame) {
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    c.call(p_mnk::f_06031F9E, at::kPatternList, s + kRecord, kExplosionPatternList, kExplosionFirstSlot,
           kExplosionSlotsDown);
    // Restores the base colour, since a hit flash could otherwise stay on the wreck.
    st16(s + kColour, ld16(s + kBaseColour));
    // With flags and mask cleared and phase 2 set, the wreck no longer runs the hit test, so score
    // and kill count are given once.
    st8(s + kHitFlags, 0);
    st8(s + kHitMask, 0);
    st8(s + kKind, kDestroyedKind);
    st8(s + kPhase, 2);
    st16(s + kDyingTimer, 0);
    c.call(p_mnk::f_06016E34, at::kBraking, s, kBrakeFrames);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    // The burn-out begins in this frame, so the wreck is moved and drawn without a gap.
    burn_out(c, s, frame);
}

void flight(const OverlayCode& c, u32 s, u32 frame) {
    // The hit test returns -1 when the gunship is destroyed; the script step and the turret are
    // then skipped for this frame.
    if (c.call(p_mnk::f_06027D42, at::kHit, s, frame + frame_at::kHitDescriptor) == 0xFFFFFFFF)
        return destruction(c, s, frame);
    // The heading may still hold the turret's angle from the last frame, and the script must
    // continue from its own value.
    st16(s + kHeading, ld16(s + kSavedHeading));
    // The velocities are kept across the script step so that the change can be worked out below: X
    // going from 0x10000 to 0x18000 stores 0x8000.
    st32(frame + frame_at::kVelocityX, ld32(s + kVelocityX));
    st32(frame + frame_at::kVelocityY, ld32(s + kVelocityY));
    st32(frame + frame_at::kVelocityZ, ld32(s + kVelocityZ));
    c.call(p_mnk::f_060344D4, at::kScriptStep, s);
    st32(s + kDeltaVX, ld32(s + kVelocityX) - ld32(frame + frame_at::kVelocityX));
    st32(s + kDeltaVY, ld32(s + kVelocityY) - ld32(frame + frame_at::kVelocityY));
    st32(s + kDeltaVZ, ld32(s + kVelocityZ) - ld32(frame + frame_at::kVelocityZ));
    // Has to come after the script step and before the turret overwrites the heading.
    st16(s + kSavedHeading, ld16(s + kHeading));
    c.call(p_mnk::f_06016330, at::kMove, s);
    if (c.call(p_mnk::f_060315C8, at::kLeaving, s) != 0) {
        // The record is released before the slot is given up, and the return keeps the turret code
        // from using it afterwards.
        c.call(p_mnk::f_0601788A, at::kRelease, s);
        st8(s + kKind, 0);
        return;
    }
    c.call(p_mnk::f_06030D94, at::kFlames, s + kRecord, kGunshipFlameGroups, kGunshipFlames,
           s + kFlameCounter);
    // Placed after the move, so the turret does not trail the body by a frame.
    place_turret(s);
    turret_and_fire(c, s);
    drawing(c, s);
}
} // namespace

void f_060E35F8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E35F8);
    const u32 s = ctx.r[4];
    push_saved(ctx, 10);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // Taken before any argument is pushed, so offsets from it stay valid while r15 moves during
    // calls.
    const u32 frame = ctx.r[15];
    ctx.r[10] = 512;
    ctx.r[11] = p_mnk::helper_callee::kRandom;
    ctx.r[12] = 0;
    ctx.r[14] = s;
    copy_table(frame + frame_at::kHitDescriptor, kGunshipHitDescriptor, 8);

    switch (ld8(s + kPhase)) {
    case 0:
        appearance(c, s);
        break;
    case 1:
        flight(c, s, frame);
        break;
    case 2:
        burn_out(c, s, frame);
        break;
    // Other phases do nothing, but still pass through the common unwinding below.
    default:
        break;
    }

    // Unwinds in the exact reverse of the entry; r8 was pushed apart from the block saved first,
    // so it is popped between PR and that block.
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stg_a
