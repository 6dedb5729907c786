// The stage 3 gun turret on the NBG0 plane: shown in 32 directions, it turns
// toward the nearer player and fires bursts from two muzzle points in turn
// when aligned, in range and high enough on the screen. Shot down it scores
// 8000, dies in a chain of small explosions and a final group, and stays as
// an animated wreck; a spawn parameter places it as a wreck from the start.
// It frees its slot once it has scrolled below 256.0.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_o/stg_o.h"

namespace p_stg_o {

// Drives one turret slot as a state machine on the phase byte. Phase 1 turns and waits until every
// firing condition holds, then takes the burst phase from a table by progress; phase 4 follows the
// target during the burst, phase 5 adds a sweep, and other unlisted values fire with the heading
// held. The burst returns to phase 1, while a fatal hit leads through 6, 7 and 8. Apart from a
// turret spawned as a wreck, each call ends in tail, which frees or draws the slot and records the
// off-screen bit that the next call reads.
Routine r_060E05E2{module, 0x060E05E2, f_060E05E2, 0x58A};

namespace {
using namespace o_slot;

constexpr u32 kTurretKind = 0x40;
constexpr u32 kDestroyed = 0xFF;
constexpr u32 kTurretColour = 0x7C0;
constexpr u32 kWreckColour = 0x170;
constexpr u32 kTurretGraphics = 0x060EDB24;
constexpr u32 kOffScreenFlag = 3;
constexpr u32 kSpawnParameter = 112;
constexpr u32 kDistance = 118;
constexpr u32 kTarget = 120;
constexpr u32 kDelay = 122;
constexpr u32 kExplosionsLeft = 124;
constexpr u32 kSweepBase = 126;
constexpr u32 kShotsLeft = 0x80;
constexpr u32 kFireTimer = 0x82;
constexpr u32 kTargetFlags = 0x90;
constexpr u32 kKillScore = 0x1F40;
constexpr u32 kTrackStep = 0x200;
constexpr u32 kSweepStep = 0x400;
constexpr i32 kLowestY = 0x01000000;

constexpr u32 kHitPointTable = 0x060E8570;
constexpr u32 kFireTimerTable = 0x060E8580;
constexpr u32 kIntervalTable = 0x060E8590;
constexpr u32 kBurstTable = 0x060E8598;
constexpr u32 kFloorTable = 0x060E85A8;
constexpr u32 kCeilingTable = 0x060E85B8;
constexpr u32 kMarginTable = 0x060E85C8;
constexpr u32 kHitReaction = 0x060E85D8;
constexpr u32 kSweepOffsets = 0x060E85E0;
constexpr u32 kOddMuzzles = 0x060E8600;
constexpr u32 kEvenMuzzles = 0x060E8684;
constexpr u32 kFragment = 0x060E8708;
constexpr u32 kFinalGroup = 0x060E872C;
constexpr u32 kBurstPhases = 0x060EAA67; // 16 bytes by progress >> 4
constexpr u32 kBurstPhaseBytes = 16;
constexpr u32 kWreckScripts = 0x060EDBBC;
constexpr u32 kShotRecord = 0x0607595C;
constexpr u32 kPlayBoundsYMax = 0x0608FFDC;
constexpr u32 kStarted = 0x060D3DBC;
constexpr u32 kReferencePlane = 0x060C5534;
constexpr u32 kFrameBytes = 16;

namespace at {
constexpr u32 kLink = 0x5A, kPlaceFirst = 0x62, kClearPushes = 0x6A, kRandomFacing = 0x7E;
constexpr u32 kHitPoints = 0xB4, kRandomTimer = 0xDC, kProjectFirst = 0xEA;
constexpr u32 kAim = 0x10A, kTurn = 0x11A, kMargin = 0x138, kInterval = 0x176;
constexpr u32 kTrackAim = 0x18E, kTrackTurn = 0x19E;
constexpr u32 kSweepAim = 0x1B2, kSweepTurn = 0x1E0;
constexpr u32 kFirePlace = 0x1EE, kDue = 0x20E, kFire = 0x290;
constexpr u32 kIdlePlace = 0x2A2;
constexpr u32 kHit = 0x2D2, kScore = 0x2E2, kRandomCount = 0x2F8;
constexpr u32 kFinal = 0x35A, kRandomDelay = 0x374, kFragmentSpawn = 0x384;
constexpr u32 kRandomScript = 0x3D4, kStartScript = 0x3E8, kStep = 0x3F6;
constexpr u32 kLinkedPlace = 0x402;
constexpr u32 kOffScreen = 0x41E, kDraw = 0x44A;
} // namespace at

u32 by_progress(u32 table) {
    return table + 2 * (ld32(p_mnk::kGameProgress) >> 5);
}
// Maps a 16-bit angle to frames 1 to 32, rounded to the nearest 1/32 turn. Angle 0x8000 gives
// frame 1 and angle 0 gives (0x8400 >> 11) + 1 = 17; the mask brings 0x7C00 and above back to
// frame 1.
u32 direction_frame(u32 facing) {
    return ((u32(i32(exts16(facing)) + 0x8400) >> 11) & 31) + 1;
}

void leave(SH2Context& ctx) {
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void tail(const OverlayCode& c, u32 s) {
    c.run(0x408, 0x416, 8);
    // The test is strict, so a turret at exactly 256.0 is still kept and drawn.
    if (i32(ld32(s + kY)) > kLowestY) {
        c.run(0x418, 0x41A, 2);
        st8(s + kKind, 0);
        return leave(c.ctx);
    }
    c.call(p_mnk::f_060165E4, at::kOffScreen, s);
    c.run(0x422, 0x43C, 12);
    const u32 flags = ld8(s + kOffScreenFlag);
    // Only bit 0 is replaced and the other flag bits survive. The aiming and hit code run before
    // this point, so they work with the result of the preceding call.
    st8(s + kOffScreenFlag, c.ctx.r[0] != 0 ? flags | 1 : flags & 0xFE);
    c.run(0x43E, 0x44C, 8);
    c.call(p_mnk::f_0600E454, at::kDraw, s + kRecord, ld32(s + kZ) - 0x20000);
    c.run(0x44E, 0x450, 2);
    leave(c.ctx);
}

void linked_placement(const OverlayCode& c, u32 s) {
    c.run(0x3FC, 0x404, 4);
    c.call(p_mnk::f_060156D8, at::kLinkedPlace, s);
    tail(c, s);
}

void hit_test(const OverlayCode& c, u32 s) {
    c.run(0x2A6, 0x2D4, 14);
    // A turret last seen off the screen takes no hits, but it must still reach tail, which
    // refreshes the bit.
    if ((ld8(s + kOffScreenFlag) & 1) != 0) return tail(c, s);
    if (i32(c.call(p_mnk::f_06027A2E, at::kHit, s, kHitReaction)) >= 0) return tail(c, s);
    c.run(0x2D8, 0x2E4, 6);
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    c.run(0x2E6, 0x2FA, 10);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    const u32 r = c.random(at::kRandomCount);
    c.run(0x2FC, 0x31C, 18);
    // Gives 3 to 10 small explosions. The zero delay lets the first one start on the next call,
    // when phase 6 is entered.
    st16(s + kExplosionsLeft, (r & 7) + 3);
    st16(s + kDelay, 0);
    // Restores the base colour, so the dying turret does not keep one left in place by a hit.
    st16(s + kColour, ld16(s + kSavedColour));
    st8(s + kTargetFlags, 0);
    st8(s + kKind, kDestroyed);
    st8(s + kPhase, 6);
    tail(c, s);
}

// The ordinary end of a call without a burst: placement comes before the hit test, so hits are
// tested at this call's position.
void idle(const OverlayCode& c, u32 s) {
    c.run(0x29A, 0x2A4, 5);
    c.call(p_mnk::f_060156D8, at::kIdlePlace, s);
    st16(s + kPattern, direction_frame(ld16(s + kHeading)));
    hit_test(c, s);
}

// Passes the addresses of kDistance and kTarget, which callers read right afterwards; aim
// therefore has to come before the turn and the range checks.
void aim(const OverlayCode& c, u32 s, u32 jsr) {
    c.call(p_mnk::f_0602B0E8, jsr, s + kX, s + kDistance, s + kTarget);
}

// Shared by all burst phases. Placement, frame and hit test run on each call, whether or not a
// shot is due.
void firing(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x1E6, 0x1F0, 5);
    c.call(p_mnk::f_060156D8, at::kFirePlace, s);
    c.run(0x1F2, 0x210, 14);
    st16(s + kPattern, direction_frame(ld16(s + kHeading)));
    if (i32(c.call(p_mnk::f_0602B56C, at::kDue, s)) != 0) return hit_test(c, s);
    c.run(0x212, 0x21E, 7);
    const u32 before = ld16(s + kShotsLeft);
    st16(s + kShotsLeft, before - 1);
    // Tests the count before the decrement, so a loaded value of 4 fires four shots and the fifth
    // due moment only ends the burst. The count wraps to 0xFFFF then, which does no harm because
    // the next burst reloads it.
    if (u16(before) == 0) {
        c.run(0x220, 0x230, 9);
        st16(s + kFireTimer, ld16(by_progress(kFireTimerTable)));
        st8(s + kPhase, 1);
        return hit_test(c, s);
    }
    c.run(0x232, 0x292, 46);
    // The parity of the remaining count alternates the muzzles: a burst of 4 uses odd, even, odd,
    // even.
    const u32 muzzles = ((before - 1) & 1) != 0 ? kOddMuzzles : kEvenMuzzles;
    // The frame indexes pairs of halfwords. Each table spans 0x84 bytes, 33 pairs, so frames 1 to
    // 32 fit and pair 0 is skipped.
    const u32 entry = muzzles + 4 * ld16(s + kPattern);
    const i32 x = i32(lds16(entry));
    const i32 y = i32(lds16(entry + 2));
    // Scales the muzzle offset by 1.5 with a shift that rounds down: 4 becomes 6 and -3 becomes
    // -5. The shot record is at a fixed address shared by all turrets, so it must be filled just
    // before the spawn call.
    st16(kShotRecord + 4, u32(x + (x >> 1)));
    st16(kShotRecord + 6, u32(y + (y >> 1)));
    // Reduces the heading to the same 32 directions as the picture: 0x1234 gives 0x16 & 0xF8 =
    // 0x10, direction 2, matching frame 19.
    st16(kShotRecord + 10, ((ld16(s + kHeading) + 0x400) >> 8) & 0xF8);
    push(ctx, kDownward64);
    c.call(p_mnk::f_06032562, at::kFire, s, kShotRecord, 0, kShotSlots);
    ctx.r[15] += 4;
    hit_test(c, s);
}

void aim_and_wait(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0xF6, 0x10C, 12);
    if ((ld8(s + kOffScreenFlag) & 1) != 0) return idle(c, s);
    // Stops at 0 and stays there, so a turret whose time has come fires as soon as the other
    // conditions hold. Off-screen calls return earlier and do not count.
    if (ld16(s + kFireTimer) != 0) st16(s + kFireTimer, ld16(s + kFireTimer) - 1);
    aim(c, s, at::kAim);
    c.run(0x10E, 0x11C, 7);
    // Turning goes on while the timer runs; a nonzero result ends this call's attempt to fire.
    if (c.call(p_mnk::f_0602B358, at::kTurn, s + kHeading, ld16(s + kTarget), kTrackStep) != 0)
        return idle(c, s);
    c.run(0x11E, 0x13A, 14);
    if (ld16(s + kFireTimer) != 0) return idle(c, s);
    const u32 margin = c.call(p_mnk::f_0605B2F4, at::kMargin, lds16(by_progress(kMarginTable)));
    c.run(0x13C, 0x15C, 16);
    if (i32(ld32(s + kY)) >= i32(ld32(kPlayBoundsYMax) - margin)) return idle(c, s);
    const i32 distance = i32(lds16(s + kDistance));
    // Both limits are exclusive: a distance equal to the floor or the ceiling does not fire.
    if (distance <= i32(lds16(by_progress(kFloorTable))) ||
        distance >= i32(lds16(by_progress(kCeilingTable))))
        return idle(c, s);
    c.run(0x15E, 0x178, 13);
    st16(s + kShotsLeft, ld16(by_progress(kBurstTable)));
    c.call(p_mnk::f_0602AEAA, at::kInterval, s, kIntervalTable);
    c.run(0x17A, 0x186, 6);
    // Reads the byte table that the entry code copied to the frame, so r15 must be at the frame's
    // base. One byte covers 16 steps of progress: 70 picks byte 4. The burst itself starts on the
    // next call.
    st8(s + kPhase, ld8(ctx.r[15] + (ld32(p_mnk::kGameProgress) >> 4)));
    idle(c, s);
}

void explosion_chain(const OverlayCode& c, u32 s) {
    c.run(0x340, 0x34E, 8);
    const u32 delay = ld16(s + kDelay);
    // Tests the value before the decrement, so a delay of 2 waits two calls and acts on the third.
    st16(s + kDelay, delay - 1);
    if (u16(delay) != 0) return linked_placement(c, s);
    const u32 left = ld16(s + kExplosionsLeft);
    st16(s + kExplosionsLeft, left - 1);
    // With 3 loaded, three fragments appear at counts 3, 2 and 1, and the final group follows at
    // 0.
    if (u16(left) == 0) {
        c.run(0x350, 0x35C, 6);
        c.call(p_mnk::f_060320C0, at::kFinal, s + kRecord, kFinalGroup, kDebrisSlots, 0x40);
        c.run(0x35E, 0x362, 3);
        st8(s + kPhase, 7);
        return linked_placement(c, s);
    }
    c.run(0x364, 0x376, 9);
    const u32 r = c.random(at::kRandomDelay);
    c.run(0x378, 0x386, 8);
    // A delay of 0 to 3 puts the steps 1 to 4 calls apart.
    st16(s + kDelay, r & 3);
    const u32 piece =
        c.call(p_mnk::f_0602B58E, at::kFragmentSpawn, s + kRecord, kFragment, kDebrisSlots, 0x40);
    c.run(0x388, 0x38C, 3);
    // The spawn can return 0, and then there is no piece to write to. Otherwise it gets the
    // negated plane words as velocity, so that it drifts with the plane.
    if (piece != 0) {
        c.run(0x38E, 0x3AA, 14);
        const u32 plane = ld32(kReferencePlane);
        st32(piece + kVelocityX, 0 - ld32(plane + 48));
        st32(piece + kVelocityY, 0 - ld32(plane + 52));
        st32(piece + kVelocityZ, 0);
    }
    linked_placement(c, s);
}

// Phase 7 passes start and sets up one of four scripts at random; phase 8 only steps it. The
// starting call steps it too.
void wreck(const OverlayCode& c, u32 s, bool start) {
    if (start) {
        c.run(0x3AC, 0x3D6, 14);
        st16(s + kDrawFlags, 0x80);
        st16(s + kColour, kWreckColour);
        const u32 r = c.random(at::kRandomScript);
        c.run(0x3D8, 0x3EA, 10);
        c.call(p_mnk::f_0601617C, at::kStartScript, s + kRecord, ld32(kWreckScripts + 4 * (r & 3)));
        c.run(0x3EC, 0x3EE, 2);
        st8(s + kPhase, 8);
    }
    c.run(0x3F0, 0x3F8, 4);
    c.call(p_mnk::f_0601612A, at::kStep, s + kRecord);
    linked_placement(c, s);
}

void set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    c.run(0x36, 0x5C, 26);
    st8(s + kKind, kTurretKind);
    st16(s + kDrawFlags, 0x90);
    st32(s + kPatternTable, kTurretGraphics);
    st16(s + kPattern, 1);
    st8(s + kSize, 0x20);
    st16(s + kSavedColour, kTurretColour);
    st16(s + kColour, kTurretColour);
    st8(s + kFlash, 0);
    st8(s + kLockOns, 0);
    c.call(p_mnk::f_06015654, at::kLink, s, 4);
    c.run(0x5E, 0x64, 4);
    c.call(p_mnk::f_060156F8, at::kPlaceFirst, s);
    c.run(0x66, 0x6C, 4);
    c.call(p_mnk::f_0602AD64, at::kClearPushes, s);
    c.run(0x6E, 0x80, 10);
    st32(s + kVelocityZ, 0);
    st32(s + kVelocityY, 0);
    st32(s + kVelocityX, 0);
    const u32 r = c.random(at::kRandomFacing);
    c.run(0x82, 0x90, 8);
    st16(s + kHeading, r);
    // The random facing is also stored as the sweep base, so turrets enter the sweep table at
    // different points.
    st16(s + kSweepBase, r);
    // This branch leaves before the started count, the hit points and the first draw; the wreck's
    // script begins on the next call.
    if (ld16(s + kSpawnParameter) != 0) {
        c.run(0x92, 0xA0, 8);
        st8(s + kTargetFlags, 0);
        st8(s + kHitClass, 0);
        st16(s + kHitShape, 0);
        st8(s + kPhase, 7);
        return leave(ctx);
    }
    c.run(0xA2, 0xB6, 12);
    st8(s + kHitClass, 2);
    st16(s + kHitShape, 1);
    st8(s + kTargetFlags, 0x20);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointTable);
    c.run(0xB8, 0xDE, 22);
    st32(kStarted, ld32(kStarted) + 1);
    st8(s + kPhase, 1);
    const i32 full = i32(lds16(by_progress(kFireTimerTable)));
    const u32 r2 = c.random(at::kRandomTimer);
    c.run(0xE0, 0xEC, 7);
    // The first wait is half the normal one plus 0 to 31, so turrets spawned together do not fire
    // in step: 120 gives 60 to 91.
    st16(s + kFireTimer, u32(full / 2) + (r2 & 31));
    c.call(p_mnk::f_0600C1F4, at::kProjectFirst, s + kRecord);
    idle(c, s);
}
} // namespace

void f_060E05E2(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E05E2);
    c.run(0x00, 0x34, 30);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    // The source address is odd, and the SH-2 cannot read words or longwords from an odd address,
    // so the copy has to go byte by byte.
    for (u32 i = 0; i < kBurstPhaseBytes; i++)
        st8(ctx.r[15] + i, ld8(kBurstPhases + i));
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return aim_and_wait(c, s);
    case 4:
        c.run(0x188, 0x190, 5);
        aim(c, s, at::kTrackAim);
        c.run(0x192, 0x1A0, 7);
        c.call(p_mnk::f_0602B358, at::kTrackTurn, s + kHeading, ld16(s + kTarget), kTrackStep);
        return firing(c, s);
    case 5: {
        c.run(0x1A2, 0x1B4, 9);
        aim(c, s, at::kSweepAim);
        c.run(0x1B6, 0x1E2, 22);
        // The index falls by one with each shot and holds between shots: base 0x1234 with 5 left
        // gives 0x1239 & 15 = 9. The mask keeps it inside the 16 halfwords.
        const u32 offset = ld16(kSweepOffsets + 2 * ((ld16(s + kSweepBase) + ld16(s + kShotsLeft)) & 15));
        st16(s + kTarget, ld16(s + kTarget) + offset);
        c.call(p_mnk::f_0602B358, at::kSweepTurn, s + kHeading, ld16(s + kTarget), kSweepStep);
        return firing(c, s);
    }
    case 6:
        return explosion_chain(c, s);
    case 7:
        return wreck(c, s, true);
    case 8:
        return wreck(c, s, false);
    default:
        return firing(c, s);
    }
}

} // namespace p_stg_o
