// What the fighters of this group share: their set-up fields, the first shot
// delay and interval by game progress, the aimed shot when it is due, and the
// end of a frame in which the stage flag or a destroying hit hands the slot
// over to the explosion or to one of eight follow-up objects.
#pragma once
#include <initializer_list>

#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"

namespace p_mnk {

// The fields every fighter of the group starts with, in the game's order;
// the pursuit fighter also clears bit 7 of +112 and may take another colour.
inline void fighter_set_up(SH2Context& ctx, const HandlerCode& c, u32 at, u32 colour, bool pursuit) {
    using namespace helper_slot;
    u32* r = ctx.r;
    c.run(at, at + 0x16, 12);
    st8(r[14] + slot::kKind, 0x90);
    st16(r[14] + enemy_slot::kDrawFlags, 0xA0);
    st32(r[14] + enemy_slot::kPatternTable, kFighterPatterns);
    st16(r[14] + 16 + helper_record::kPattern, 1);
    if (pursuit) {
        c.run(at + 0x18, at + 0x2A, 14);
        st16(r[14] + enemy_slot::kWordA, ld16(r[14] + enemy_slot::kWordA) & 0xFF7F);
        colour = (ld16(r[14] + enemy_slot::kWordA) & 1) ? 0x240 : 0x200;
    }
    c.run(at + 0x2C, at + 0x4E, 12);
    c.run(at + 0x50, at + 0x62, 14);
    st16(r[14] + enemy_slot::kSavedColour, colour);
    st16(r[14] + kColour, colour);
    st8(r[14] + enemy_slot::kHitClass, 0x44);
    st8(r[14] + enemy_slot::kPlayerBits, 0x20);
    st16(r[14] + enemy_slot::kHitSize, 45);
    st8(r[14] + b_slot::kChain, 0);
    st8(r[14] + hit_slot::kFlash, 0);
    st8(r[14] + kHalfSize, 0x22);
    c.call(f_0602AE7C, at + 0x62, r[14], kEnemyHitPoints);
    c.run(at + 0x66, at + 0x80, 14);
    c.run(at + 0x82, at + 0xA2, 12);
    c.run(at + 0xA4, at + 0xB8, 14);
    st8(r[14] + enemy_slot::kPower, ld8(progress_entry(kEnemyPowerBytes, 5, 1)));
    st16(r[14] + enemy_slot::kWeight, 0x180);
    st16(r[14] + kScale, 0x180);
    for (u32 field : {kVelocityZ, kVelocityY, kVelocityX, kOffsetZ, kOffsetY, kOffsetX, kExtraStepZ,
                      kExtraStepY, kExtraStepX, kExtraZ, kExtraY, kExtraX})
        st32(r[14] + field, 0);
}

// The first shot delay and the interval; a delay of -1 never fires.
inline void shot_set_up(SH2Context& ctx, const HandlerCode& c, u32 at) {
    u32* r = ctx.r;
    c.run(at, at + 0x10, 12);
    const u32 delay = lds16(progress_entry(kFirstShotDelays, 4, 2));
    if (delay == 0xFFFFFFFF) {
        c.run(at + 0x12, at + 0x1A, 8);
        st16(r[14] + enemy_slot::kWordA, ld16(r[14] + enemy_slot::kWordA) | 0x40);
        return;
    }
    c.run(at + 0x1C, at + 0x1C, 1);
    const u32 drawn = c.random(at + 0x1C);
    c.run(at + 0x20, at + 0x36, 16);
    st8(r[14] + enemy_slot::kCountdown, (drawn + delay) & 0x1F);
    st8(r[14] + enemy_slot::kReload, ld16(progress_entry(kShotIntervals, 4, 2)));
}

// The countdown step of a fighter's shot: true when the countdown is 0 (it
// was, or has just run out) and the nearest player is beyond the firing
// distance. The caller fires and reloads.
inline bool shot_due(SH2Context& ctx, const HandlerCode& c, u32 at) {
    u32* r = ctx.r;
    c.run(at, at + 6, 6);
    const u32 count = ld8(r[14] + enemy_slot::kCountdown);
    if (count != 0) {
        c.run(at + 8, at + 0x10, 7);
        st8(r[14] + enemy_slot::kCountdown, count - 1);
        if (((count - 1) & 0xFF) != 0) return false;
    }
    c.run(at + 0x12, at + 0x14, 2);
    const u32 distance = c.call(f_0602B2A8, at + 0x14, r[14]);
    c.run(at + 0x18, at + 0x26, 11);
    return distance > ld32(progress_entry(kFiringDistances, 4, 4));
}

// The aimed shot list, linked to the fighter, in the shot slots.
inline void fire_aimed(SH2Context& ctx, const HandlerCode& c, u32 at) {
    u32* r = ctx.r;
    c.run(at, at + 6, 6);
    push(ctx, kDownward64Long);
    const u32 aim = c.call(f_06031B90, at + 6, r[14] + 16);
    c.run(at + 0x0A, at + 0x14, 8);
    c.call(f_060324A4, at + 0x14, r[14], kAimedShotList, aim, kShotFirstSlot);
    c.run(at + 0x18, at + 0x20, 8);
    r[15] += 4;
    st8(r[14] + enemy_slot::kCountdown, ld8(r[14] + enemy_slot::kReload));
}

// The end of a frame that may hand the slot over: the stage flag makes it
// the drifting explosion at once; a destroying hit scores, picks the
// follow-up handler, bursts and counts. `record` is the stack copy of the
// hit-reaction record.
inline void hand_over_check(SH2Context& ctx, const HandlerCode& c, u32 at, u32 record) {
    u32* r = ctx.r;
    c.run(at, at + 0x0A, 9);
    if (ld16(kPlayerFlags) & 0x0200) {
        c.run(at + 0x0C, at + 0x14, 8);
        st8(r[14] + slot::kKind, 0xFF);
        c.call(f_06007EC8, at + 0x14, kDriftingExplosion, r[14]);
        return;
    }
    c.run(at + 0x18, at + 0x1A, 2);
    if (c.call(f_06027A2E, at + 0x1A, r[14], record) != 0xFFFFFFFF) return;
    c.run(at + 0x1E, at + 0x24, 6);
    c.call(f_0602A246, at + 0x24, r[14], 1000);
    c.run(at + 0x28, at + 0x2A, 2);
    u32 handler = kDriftingExplosion;
    if (c.call(find_enemy_web_lock_060214E0, at + 0x2A, r[14]) != 0xFFFFFFFF) {
        c.run(at + 0x2E, at + 0x2E, 1);
        handler = ld32(kFollowUpHandlers + 4 * (c.random(at + 0x2E) & 7));
        c.run(at + 0x32, at + 0x3C, 9);
    }
    c.run(at + 0x3E, at + 0x40, 2);
    c.call(f_06007EC8, at + 0x40, handler, r[14]);
    c.run(at + 0x44, at + 0x50, 12);
    st16(r[14] + helper_slot::kHeading, 0);
    c.call(f_06031F9E, at + 0x50, r[14] + 16, kDestructionBurst, kEffectFirstSlot, kDownward64Long);
    c.run(at + 0x54, at + 0x5E, 8);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
}

// The fragment a fighter leaves just behind the reference depth; the far one
// gets a speed and a parameter, and a heading of half a turn when `turned`.
inline void depth_fragment(SH2Context& ctx, const HandlerCode& c, u32 at, bool near, bool turned) {
    u32* r = ctx.r;
    c.run(at, at + 0x0A, 8);
    const u32 template_at = near ? kNearFragment : kFarFragment;
    const u32 fragment =
        c.call(f_0602B58E, at + 0x0A, r[14] + 16, template_at, kEffectFirstSlot, kEffectSlots);
    if (near || fragment == 0) return;
    c.run(at + 0x0E, at + 0x1E, 12);
    if (turned) st16(fragment + helper_slot::kHeading, 0x8000);
    st16(fragment + helper_slot::kSpeed, 0x300);
    st16(fragment + enemy_slot::kWordA, 0x100);
}

// The reference entry and its depth and mode.
inline u32 reference_entry() {
    return ld32(kShadowPlane1);
}
inline i32 reference_depth() {
    return i32(ld32(reference_entry() + kReferenceDepth));
}
inline u32 reference_mode() {
    return ld16(reference_entry() + kReferenceMode);
}

} // namespace p_mnk
