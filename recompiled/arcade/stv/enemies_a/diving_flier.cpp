// An enemy that starts just in front of the camera and dives away at the
// pitch its animation script sets, throwing fragments as it nears the
// reference depth and removed once past it or out of view. It fires aimed
// groups in its script's firing pose when its countdown has run out and the
// nearest player is far enough away. Shot down it scores and becomes one of
// the explosions with a burst of debris; game flag bit 9 turns it into the
// plain explosion without score.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"

namespace p_stv {

Routine r_0602B1FC{module, 0x0602B1FC, f_0602B1FC, 952};

namespace {
using namespace enemies_a;
constexpr u32 kDiverKind = 0x90;
constexpr u32 kFlight = 1, kRemoval = 2;
constexpr u32 kFlags = 0x13;
constexpr i32 kFiringPose = 64;
constexpr u32 kHeldPattern = 64, kHoldDepth = 0x001C0000;
constexpr u32 kNeverFires = 0x0040;
constexpr u32 kFragmentBand = 0x00100000;
constexpr u32 kExplosionFlag = 0x0200;
constexpr u32 kShotRange = 0xFFFF8040;
constexpr u32 kScore = 1000;
constexpr u32 kFrameBytes = 8;
constexpr u32 kExplosion = 0x0602926C; // the plain explosion handler

u32 progress(u32 shift) {
    return ld32(kProgress) >> shift;
}

void set_up(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    st8(self + object::kKind, kDiverKind);
    st16(self + slot::kDrawMode, 0x00A0);
    st32(self + slot::kPatternTable, kDiverPatterns);
    st16(self + slot::kPattern, 1);
    st16(self + slot::kColourRestore, 0x0200);
    st16(self + slot::kColour, 0x0200);
    st8(self + slot::kHitClass, 0x44);
    st8(self + slot::kHitFlags, 0x20);
    st16(self + slot::kHitSize, 0x002D);
    st8(self + slot::kScoreCount, 0);
    st8(self + slot::kHitFlash, 0);
    st8(self + slot::kSizeByte, 0x22);
    r[4] = self;
    r[5] = kDiverHitPoints;
    via(ctx, tm, enemy_entry::kProgressHitPoints, 0x0602B256);
    st8(self + slot::kHitStrength, ld8(kDiverHitBytes + progress(5)));
    st16(self + slot::kWeight, 0x0180);
    st16(self + slot::kSizeWord, 0x0180);
    for (u32 k = 6; k-- > 0;)
        st32(self + slot::kVelocityX + 4 * k, 0);
    for (u32 k = 6; k-- > 0;)
        st32(self + slot::kExtraVelocity + 4 * k, 0);
    const u32 n = random_number(ctx, tm, 0x0602B29A);
    st32(self + slot::kX, ld32(self + slot::kX) + (n & 0x001F0000) + 0xFFF00000);
    st32(self + slot::kY, ld32(self + slot::kY) + ld32(enemies_bc::kPlayYMin));
    animation_start(ctx, tm, self + slot::kRecord, kDiverScript, 0x0602B2BA);
    st32(self + slot::kZ, ld32(render_queue::kCameraZ) + 0xFFFF0000);
    st8(self + object::kPhase, kFlight);
    project(ctx, tm, self, 0x0602B2D6);
    const i32 delay = lds16(kDiverFireDelays + 2 * progress(4));
    if (delay == -1) {
        st16(self + slot::kWord70, ld16(self + slot::kWord70) | kNeverFires);
    } else {
        const u32 m = random_number(ctx, tm, 0x0602B302);
        st8(self + slot::kIntervalCounter, (m + u32(delay)) & 31);
        st8(self + slot::kIntervalReload, ld16(kDiverReloads + 2 * progress(4)));
    }
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
}

void fire(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    const u32 count = ld8(self + slot::kIntervalCounter);
    if (count != 0) {
        st8(self + slot::kIntervalCounter, count - 1);
        if (count - 1 != 0) return;
    }
    r[4] = self;
    polled_call(ctx, tm, f_06027F88, 0x0602B3C2);
    if (r[0] <= ld32(kDiverFireDistances + 4 * progress(4))) return;
    push(ctx, kShotRange);
    const u32 angle = via_r4(ctx, tm, enemy_entry::kAimDirection, self + slot::kRecord, 0x0602B3DE);
    r[4] = self;
    r[5] = kDiverShotGroup;
    r[6] = angle;
    r[7] = 0x0100;
    polled_call(ctx, tm, f_0602EFC0, 0x0602B3EE);
    r[15] += 4;
    st8(self + slot::kIntervalCounter, ld8(self + slot::kIntervalReload));
}

void shot_down(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    r[4] = self;
    r[5] = kScore;
    via(ctx, tm, enemy_entry::kScoreAward, 0x0602B47A);
    const bool held = via_r4(ctx, tm, enemy_entry::kWebLock, self, 0x0602B486) == u32(-1);
    r[4] = held ? kExplosion : ld32(kExplosionHandlers + 4 * (random_number(ctx, tm, 0x0602B49A) & 7));
    r[5] = self;
    polled_call(ctx, tm, f_06005F68, 0x0602B4B2);
    st16(self + slot::kHeading, 0);
    r[4] = self + slot::kRecord;
    r[5] = kFlyerDebris;
    r[6] = 320;
    r[7] = kShotRange;
    polled_call(ctx, tm, f_0602EABA, 0x0602B4CA);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
}

void flight(SH2Context& ctx, const Timing& tm, u32 self, u32 hit_copy) {
    u32* r = ctx.r;
    const u32 record = self + slot::kRecord;
    if (ld16(self + slot::kPattern) != kHeldPattern || i32(ld32(self + slot::kZ)) <= i32(kHoldDepth))
        animation_step(ctx, tm, record, 0x0602B33A);
    st16(self + slot::kHeading, 0x8000);
    st16(self + slot::kPitch, u32(exts8(ld8(self + kFlags))) << 9);
    st16(self + slot::kSpeed, 0x0300);
    via_r4(ctx, tm, enemy_entry::kPitchVelocity, record, 0x0602B35A);
    via_r4(ctx, tm, enemy_entry::kMoveWithExtra, self, 0x0602B362);
    via_r4(ctx, tm, enemy_entry::kExtraDecay, self, 0x0602B36A);
    const i32 z = i32(ld32(self + slot::kZ));
    if (z < 0) {
        r[4] = self;
        polled_call(ctx, tm, f_0602E23A, 0x0602B37E);
        const i32 reference = i32(ld32(ld32(kLinkedEntryPointer) + 32));
        if (r[0] != 0 || reference > z) {
            st8(self + object::kPhase, kRemoval);
            return;
        }
        if (reference > i32(u32(z) - kFragmentBand)) {
            r[4] = record;
            r[5] = kDiverFragment;
            r[6] = 320;
            r[7] = 64;
            polled_call(ctx, tm, f_0602826E, 0x0602B3AE);
        }
    }
    if (exts8(ld8(self + kFlags)) == kFiringPose && (ld16(self + slot::kWord70) & kNeverFires) == 0)
        fire(ctx, tm, self);
    via_r4(ctx, tm, enemy_entry::kDepthRangeFlag, record, 0x0602B40A);
    r[4] = record;
    polled_call(ctx, tm, f_0600E352, 0x0602B412);
    r[4] = self;
    polled_call(ctx, tm, f_0602DE2C, 0x0602B41A);
    if ((ld16(display_text::kPlayFlags) & kExplosionFlag) != 0) {
        r[4] = kExplosion;
        r[5] = self;
        polled_call(ctx, tm, f_06005F68, 0x0602B436);
        return;
    }
    r[4] = self;
    r[5] = hit_copy;
    polled_call(ctx, tm, f_06024826, 0x0602B44A);
    if (r[0] == u32(-1)) shot_down(ctx, tm, self);
}
} // namespace

void f_0602B1FC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0602B1FC);
    u32* r = ctx.r;
    const u32 self = r[4];
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = self;
    r[15] -= kFrameBytes;
    const u32 hit_copy = r[15];
    st32(hit_copy, ld32(kDiverHitRecord));
    st32(hit_copy + 4, ld32(kDiverHitRecord + 4));
    switch (ld8(self + object::kPhase)) {
    case 0:
        set_up(ctx, tm, self);
        break;
    case kFlight:
        flight(ctx, tm, self, hit_copy);
        break;
    case kRemoval:
        free_object(self);
        break;
    default:
        break;
    }
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
