// The serpent enemy: a head spawned by the main program that reserves six
// body records and a path ring, approaches beside a player, stops to fire
// once, and flies off; destroyed, it becomes a large explosion.
#include "recompiled/saturn/stg_a/serpent_enemy.h"

#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a_memory.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"

namespace p_stg_a {

// The handler runs one phase step per call. Phase 0 reserves the body records and the path ring
// and ends the call there; phase 1 aims beside a player and steers, phase 2 brakes, faces a player
// and fires, and phase 3 steers along the last aim. After phases 1 to 3 comes the hit step, and
// only if the serpent lives does survive move and draw it. The steps share the slot and one
// 24-byte stack frame, which holds their locals and, from byte 16, the hit descriptor.
Routine r_060E3DE4{module, 0x060E3DE4, f_060E3DE4, 1060};

namespace serpent {
namespace {
using namespace obj;

constexpr u32 kSerpentKind = 0x8B;
constexpr u32 kKillScore = 5000;
constexpr u32 kLargeExplosion = 0x060331C2;
constexpr u32 kExplosionFirstSlot = 320;
constexpr u32 kExplosionSlotsDown = 0xFFFF8040;
constexpr u32 kSideTurn = 0x6000; // three eighths of a turn beside the player
constexpr u32 kTurnLimit = 1024;

namespace at {
constexpr u32 kAimRadius = 0x88;
constexpr u32 kHitPoints = 0x98;
constexpr u32 kReserve = 0xA2;
constexpr u32 kRing = 0xB2;
constexpr u32 kRingRelease = 0xBE;
constexpr u32 kProject = 0x170;
constexpr u32 kChoose = 0x18A;
constexpr u32 kFirstAim = 0x1B0;
constexpr u32 kSecondAim = 0x252;
constexpr u32 kBrake = 0x28E;
constexpr u32 kPlayer = 0x2A6;
constexpr u32 kFace = 0x2B4;
constexpr u32 kOffScreen = 0x2D6;
constexpr u32 kFire = 0x2F0;
constexpr u32 kSpeedUp = 0x30A;
constexpr u32 kTurn = 0x31A;
constexpr u32 kHit = 0x32E;
constexpr u32 kScore = 0x344;
constexpr u32 kRelease = 0x356;
constexpr u32 kExplode = 0x362;
constexpr u32 kScatter = 0x378;
} // namespace at

bool set_up(const OverlayCode& c, u32 s) {
    SH2Context& ctx = c.ctx;
    st8(s + kKind, kSerpentKind);
    st16(s + kDrawMode, 144);
    st32(s + kPatternTable, kSerpentHeadPatterns);
    st16(s + kPattern, 9);
    st16(s + kBaseColour, 1856);
    st16(s + kColour, 1856);
    st8(s + kHitMask, 68);
    st8(s + kHitFlags, 32);
    st16(s + kHitShape, 44);
    st8(s + kFlashTimer, 0);
    st8(s + kLockHits, 0);
    st8(s + kSizeByte, 32);
    st16(s + 158, 512);
    st32(s + kVelocityZ, 0);
    // Clears the six longs at 184 down to 164, stopping short of the body pointer at 188.
    for (u32 field = 184; field >= 164; field -= 4)
        st32(s + field, 0);
    st16(s + kBaseScale, 384);
    st16(s + kSpeed, kCruiseSpeed);
    st32(s + kZ, 0);
    // Counted down once per phase-1 call, so the approach lasts 180 calls.
    st16(s + kApproachTimer, 180);
    // The two random bits give a radius of 0x7000, 0x7100, 0x7200 or 0x7300.
    st16(s + kAimRadius, (c.random(at::kAimRadius) & 0x300) + 0x7000);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kSerpentHitPoints);
    ctx.r[10] = c.call(p_mnk::f_06017716, at::kReserve, s, kBodyParts);
    if (ctx.r[10] == 0) {
        st8(s + kKind, 0);
        return false;
    }
    // Without a ring the body records just reserved are given back before the slot is cleared;
    // otherwise they would stay taken with no serpent to release them.
    if (c.call(p_mnk::f_0602A594, at::kRing, s) == 0xFFFFFFFF) {
        c.call(p_mnk::f_0601788A, at::kRingRelease, s);
        st8(s + kKind, 0);
        return false;
    }
    ctx.r[13] = 144;
    for (u32 i = 0; i < kBodyParts; i++) {
        const u32 record = ctx.r[10] + kBodyRecordSize * i;
        st16(record + 6, ctx.r[13]);
        st16(record + 8, ld16(s + kColour));
        st32(record + 92, i + 1 < kBodyParts ? kSerpentBodyPatterns : kSerpentTailPatterns);
    }
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    st8(s + kPhase, 1);
    // Counted only once both reservations have succeeded, so a failed set-up leaves the total
    // alone.
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    return true;
}

u32 byte_angle_to_word(u32 a) {
    // The byte becomes the high byte of a 16-bit angle: 0xC0 is stored as 0xC000. The sign bits
    // above are dropped by the word store.
    return exts8(a) << 8;
}

// Phase 1: the aim goes to a point off to one side of the chosen player.
void approach(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    st8(frame, c.call(p_mnk::f_06031CE8, at::kChoose, frame));
    const u32 e = p_mnk::kPlayerPositions + 12 * lds8(frame);
    st32(frame + 4, e);
    u32 a = c.call(p_mnk::f_060355B8, at::kFirstAim, ld32(e) - ld32(s + kX), ld32(e + 4) - ld32(s + kY));
    st16(s + kAimAngle, byte_angle_to_word(a));
    // The signed 16-bit difference handles the wrap: heading 0x1000 and aim 0xF000 give 0x2000, so
    // the aim becomes 0x5000. A difference of zero takes the minus side.
    const i32 d = i16(u16(ld16(s + kHeading) - ld16(s + kAimAngle)));
    st16(s + kAimAngle, d > 0 ? ld16(s + kAimAngle) + kSideTurn : ld16(s + kAimAngle) - kSideTurn);
    const u32 i = direction_index(ld16(s + kAimAngle));
    st32(frame + 12, 2 * i);
    const u32 radius = ld16(s + kAimRadius);
    st32(frame + 4, radius);
    st32(frame + 8, e);
    // The target point lies at the radius from the player, three eighths of a turn away from the
    // line of approach, so it is beside the player and on the serpent's side. The second aim is
    // the bearing to that point.
    const u32 tx = ld32(e) + radius * lds16(p_mnk::kDirectionXTable + 2 * i);
    const u32 ty = ld32(e + 4) - radius * lds16(p_mnk::kDirectionYTable + 2 * i);
    a = c.call(p_mnk::f_060355B8, at::kSecondAim, tx - ld32(s + kX), ty - ld32(s + kY));
    st16(s + kAimAngle, byte_angle_to_word(a));
    st16(s + kApproachTimer, ld16(s + kApproachTimer) - 1);
    // The step below still runs in this call; braking begins on the next.
    if (ld16(s + kApproachTimer) == 0) st8(s + kPhase, ld8(s + kPhase) + 1);
}

// Phase 3, also the tail of every phase-1 frame: back to speed, turn toward the aim.
void depart(const OverlayCode& c, u32 s) {
    // Speed goes first, because kApproachStep is read straight after the heading call and becomes
    // the turn step that banking and the path ring use. In phase 3 the aim angle is no longer
    // renewed, so the serpent leaves along the last one from phase 1.
    st16(s + kSpeed, c.call(p_mnk::f_06031D96, at::kSpeedUp, lds16(s + kSpeed), kCruiseSpeed, 8));
    st16(s + kHeading,
         c.call(p_mnk::f_06031D96, at::kTurn, lds16(s + kHeading), lds16(s + kAimAngle), kTurnLimit));
    st16(s + kTurnStep, ld16(p_mnk::kApproachStep));
}

// Phase 2: brake while facing a player; fire once when facing and on screen.
void stop_and_fire(const OverlayCode& c, u32 s) {
    st16(s + kSpeed, c.call(p_mnk::f_06031D96, at::kBrake, lds16(s + kSpeed), 0, 8));
    // The limit is kept on the stack across the call, and the pop brings r15 back to the frame.
    push(c.ctx, kTurnLimit);
    const u32 a = c.call(p_mnk::f_06031B90, at::kPlayer, s + kRecord);
    const u32 limit = pop(c.ctx);
    st16(s + kHeading, c.call(p_mnk::f_06031D96, at::kFace, lds16(s + kHeading), a, limit));
    st16(s + kTurnStep, ld16(p_mnk::kApproachStep));
    const i32 step = i32(lds16(s + kTurnStep));
    // A turn step of 1024 or more either way means the serpent is still swinging round, so it
    // stays in phase 2; -300 lets it go on to the shot.
    if ((step < 0 ? -step : step) >= i32(kTurnLimit)) return;
    if (c.call(p_mnk::f_060165E4, at::kOffScreen, s) == 0) {
        push(c.ctx, kShotSlotsDown);
        c.call(p_mnk::f_060321C2, at::kFire, s + kRecord, kSerpentShotList, lds16(s + kHeading),
               kShotFirstSlot);
        // Drops the stack argument, so that the hit step finds the descriptor copy at its offset
        // from r15.
        c.ctx.r[15] += 4;
    }
    // Set whether or not a shot was fired: a serpent that is off screen at this moment loses its
    // only one.
    st8(s + kPhase, 3);
}

// The hit step: false when the object was destroyed and its slot handed over.
bool hit(const OverlayCode& c, u32 s) {
    const u32 frame = c.ctx.r[15];
    if (c.call(p_mnk::f_06027D42, at::kHit, s, frame + kHitDescriptorCopy) != 0xFFFFFFFF) return true;
    c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
    // The ring number is read from the slot, so the ring and the body records must be released
    // before the slot is handed to the explosion.
    st8(p_mnk::kRingInUse + lds16(s + kTrailRing), 0);
    c.call(p_mnk::f_0601788A, at::kRelease, s);
    c.call(p_mnk::f_06007EC8, at::kExplode, kLargeExplosion, s);
    c.call(p_mnk::f_06031F9E, at::kScatter, s + kRecord, kSerpentScatterList, kExplosionFirstSlot,
           kExplosionSlotsDown);
    st32(p_mnk::kEnemiesDestroyed, ld32(p_mnk::kEnemiesDestroyed) + 1);
    return false;
}
} // namespace
} // namespace serpent

void f_060E3DE4(SH2Context& ctx) {
    using namespace serpent;
    const OverlayCode c(ctx, r_060E3DE4);
    const u32 s = ctx.r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= kFrameBytes;
    copy_table(ctx.r[15] + kHitDescriptorCopy, kSerpentHitDescriptor, 8);
    // These register values are part of the state that called routines see. Set-up replaces r10
    // with the first body record and r13 with 144; the saved registers are restored at the end.
    ctx.r[14] = s;
    ctx.r[8] = 128;
    ctx.r[9] = 255;
    ctx.r[10] = kTurnLimit;
    ctx.r[11] = 0;
    ctx.r[12] = 0x0601788A;
    ctx.r[13] = 0x06031D96;

    bool steered = true;
    switch (ld8(s + obj::kPhase)) {
    case 0:
        set_up(c, s);
        steered = false;
        break;
    case 1:
        approach(c, s);
        depart(c, s);
        break;
    case 2:
        stop_and_fire(c, s);
        break;
    case 3:
        depart(c, s);
        break;
    default:
        steered = false;
        break;
    }
    // The order matters: after a fatal hit the ring and body records are already released, so
    // survive must not run.
    if (steered && hit(c, s)) survive(c, s);

    ctx.r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stg_a
