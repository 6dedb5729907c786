// The parts the diving flier and the rear-entry enemy share: they are set
// up alike, fire aimed groups by the same per-progress tables, and end a
// frame alike: game flag bit 9 makes them the plain explosion; shot down
// they score 1000, become an explosion (the plain one while a web lock
// holds them, else one of eight at random) and throw a burst of debris.
#include "recompiled/arcade/stv/enemies_a/enemies_a_handlers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"

namespace p_stv::enemies_a {

namespace {
constexpr u32 kDiverKind = 0x90;
constexpr u32 kNeverFires = 0x0040;
constexpr u32 kExplosionFlag = 0x0200;
constexpr u32 kShotRange = 0xFFFF8040;
constexpr u32 kScore = 1000;
constexpr u32 kExplosion = 0x0602926C; // the plain explosion handler
constexpr u32 kFrameBytes = 8;

u32 progress(u32 shift) {
    return ld32(kGameProgress) >> shift;
}

void shot_down(SH2Context& ctx, const Timing& tm, u32 self, u32 at) {
    u32* r = ctx.r;
    r[4] = self;
    r[5] = kScore;
    polled_call(ctx, tm, f_06026F26, at + 0x30);
    const bool held = via_r4(ctx, tm, f_0601E420, self, at + 0x3C) == u32(-1);
    r[4] = held ? kExplosion : ld32(kExplosionHandlers + 4 * (random_number(ctx, tm, at + 0x50) & 7));
    r[5] = self;
    polled_call(ctx, tm, f_06005F68, at + 0x68);
    st16(self + slot::kHeading, 0);
    r[4] = self + slot::kRecord;
    r[5] = kFlyerDebris;
    r[6] = 320;
    r[7] = kShotRange;
    polled_call(ctx, tm, f_0602EABA, at + 0x80);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
}
} // namespace

u32 diver_entry(SH2Context& ctx, u32 hit_record) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[15] -= kFrameBytes;
    st32(r[15], ld32(hit_record));
    st32(r[15] + 4, ld32(hit_record + 4));
    return r[15];
}

void diver_exit(SH2Context& ctx) {
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

// The hover attacker also clears its manoeuvre mark, and picks its colour.
void diver_set_up(SH2Context& ctx, const Timing& tm, u32 self, u32 colour, bool hover, u32 at) {
    u32* r = ctx.r;
    st8(self + object::kKind, kDiverKind);
    st16(self + slot::kDrawMode, 0x00A0);
    st32(self + slot::kPatternTable, kDiverPatterns);
    st16(self + slot::kPattern, 1);
    if (hover) st16(self + slot::kWord70, ld16(self + slot::kWord70) & 0xFF7F);
    st16(self + slot::kColourRestore, colour);
    st16(self + slot::kColour, colour);
    st8(self + slot::kHitClass, 0x44);
    st8(self + slot::kHitFlags, 0x20);
    st16(self + slot::kHitSize, 0x002D);
    st8(self + slot::kScoreCount, 0);
    st8(self + slot::kHitFlash, 0);
    st8(self + slot::kSizeByte, 0x22);
    r[4] = self;
    r[5] = kDiverHitPoints;
    polled_call(ctx, tm, f_06027B5C, at);
    st8(self + slot::kHitStrength, ld8(kDiverHitBytes + progress(5)));
    st16(self + slot::kWeight, 0x0180);
    st16(self + slot::kSizeWord, 0x0180);
    for (u32 k = 6; k-- > 0;)
        st32(self + slot::kVelocityX + 4 * k, 0);
    for (u32 k = 6; k-- > 0;)
        st32(self + slot::kExtraVelocity + 4 * k, 0);
}

void diver_fire_set_up(SH2Context& ctx, const Timing& tm, u32 self, u32 at) {
    const i32 delay = lds16(kDiverFireDelays + 2 * progress(4));
    if (delay == -1) {
        st16(self + slot::kWord70, ld16(self + slot::kWord70) | kNeverFires);
        return;
    }
    const u32 m = random_number(ctx, tm, at);
    st8(self + slot::kIntervalCounter, (m + u32(delay)) & 31);
    st8(self + slot::kIntervalReload, ld16(kDiverReloads + 2 * progress(4)));
}

// With a pose script, an enemy whose spawn word has bit 0 set takes that pose
// (phase 6) at a fire moment instead of releasing the group itself.
void diver_fire(SH2Context& ctx, const Timing& tm, u32 self, u32 at, u32 pose_script) {
    u32* r = ctx.r;
    if ((ld16(self + slot::kWord70) & kNeverFires) != 0) return;
    const u32 count = ld8(self + slot::kIntervalCounter);
    if (count != 0) {
        st8(self + slot::kIntervalCounter, count - 1);
        if (count - 1 != 0) return;
    }
    r[4] = self;
    polled_call(ctx, tm, f_06027F88, at);
    if (r[0] <= ld32(kDiverFireDistances + 4 * progress(4))) return;
    if (pose_script != 0 && (ld16(self + slot::kWord70) & 1) != 0) {
        animation_start(ctx, tm, self + slot::kRecord, pose_script, at + 0x10);
        st8(self + object::kPhase, 6);
        st8(self + slot::kIntervalCounter, ld8(self + slot::kIntervalReload));
        return;
    }
    push(ctx, kShotRange);
    const u32 angle = via_r4(ctx, tm, f_0602E6AC, self + slot::kRecord, at + 0x1C);
    r[4] = self;
    r[5] = kDiverShotGroup;
    r[6] = angle;
    r[7] = 0x0100;
    polled_call(ctx, tm, f_0602EFC0, at + 0x2C);
    r[15] += 4;
    st8(self + slot::kIntervalCounter, ld8(self + slot::kIntervalReload));
}

void diver_draw(SH2Context& ctx, const Timing& tm, u32 self, u32 at) {
    u32* r = ctx.r;
    via_r4(ctx, tm, f_0602770A, self + slot::kRecord, at);
    r[4] = self + slot::kRecord;
    polled_call(ctx, tm, f_0600E352, at + 8);
    r[4] = self;
    polled_call(ctx, tm, f_0602DE2C, at + 0x10);
}

void diver_frame_end(SH2Context& ctx, const Timing& tm, u32 self, u32 hit_copy, u32 at) {
    u32* r = ctx.r;
    if ((ld16(kGameFlags) & kExplosionFlag) != 0) {
        r[4] = kExplosion;
        r[5] = self;
        polled_call(ctx, tm, f_06005F68, at);
        return;
    }
    r[4] = self;
    r[5] = hit_copy;
    polled_call(ctx, tm, f_06024826, at + 0x14);
    if (r[0] == u32(-1)) shot_down(ctx, tm, self, at);
}

} // namespace p_stv::enemies_a
