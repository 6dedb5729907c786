// The large object's core part: it rides at a fixed distance along its
// parent's aim, fires nine-shot volleys while the firing command is
// negative, changes once below half its hit points, and when destroyed (by
// shots or by command) scores, sends its parent into the defeat exit and
// stays as a wreck throwing out fragments.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_3 {

// Instruction count up to the next entry: the span ends before it.
Routine r_060E2C28{module, 0x060E2C28, f_060E2C28, 542};

namespace {
namespace l = large;
using p_stv::kGameProgress;
// The core part's slot fields (decimal offsets).
namespace core {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kRecord = 16, kPattern = 20, kDrawFlags = 22, kColour = 24;
constexpr u32 kZ = 60, kVelocity = 64, kDistance = 88, kPitch = 92, kHeading = 94, kPartScale = 98;
constexpr u32 kSavedColour = 102, kSpriteTable = 108, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92, kFullHitPoints = 0x94, kCountdown = 0x96, kFragments = 0x97, kWeight = 0x9E;
} // namespace core
namespace k = core;

constexpr u32 kCoreKind = 126, kCoreColour = 0x700, kShape = 10, kMask = 0x84, kWaitingFlags = 0x40;
constexpr u32 kTargetFlags = 0x20, kWeightValue = 0x3000, kReach = 0x3A00, kRaise = 0x00140000;
constexpr u32 kWhole = 2, kDamaged = 3, kParentFires = 2, kParentDefeated = 13;
// kQuickFire is -2 as a signed word, so it passes the handler's test for a negative firing command
// and then selects the short pause in volley().
constexpr u32 kVolleyShots = 9, kVolleyEntry = 16, kRelative = 0x100, kQuickFire = 0xFFFE;
constexpr u32 kVolleyFlags = 0xFFFF8040, kDamageFlags = 0xFFFF8030, kDamageFirst = 0xD0;
constexpr u32 kFragmentFirst = 0x140, kFragmentSlots = 64, kCoreScore = 100000;
constexpr u32 kSparkHandler = 0x0602D3BC;
constexpr u32 kLocals = 12;

// Picks a column in the eight-byte rows of kCoreIntervals, one row per fight stage: progress 70
// gives 70 >> 5 = 2, so stage 2 reads byte 8 * 2 + 2 = 18. Progress must stay below 256, or the
// index runs into the next row.
u32 rank_column() {
    return ld32(kGameProgress) >> 5;
}

// The result of the hit call is dropped, so a hit reported while the core waits or lies wrecked
// cannot lead to destruction(), unlike the one in hit_block().
void soft_hit(const Calls& c, u32 s) {
    c.call(p_stv::f_0602535C, 0x3F4, s, kCoreHitBlock, 1);
}

// Phase 1 is stored last, and the handler does not draw on this frame because the pose has not
// been taken from the parent yet.
void set_up(const Calls& c, u32 s) {
    st8(s + k::kKind, kCoreKind);
    c.call(p_stv::f_06027B5C, 0x9A, s, kLargeHitPoints);
    c.call(p_stv::f_06027A44, 0xA0, s);
    st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
    st16(s + k::kDrawFlags, 0xA0);
    st32(s + k::kSpriteTable, kStageSprites);
    st16(s + k::kPattern, kWhole);
    st16(s + k::kColour, kCoreColour);
    st16(s + k::kSavedColour, kCoreColour);
    st16(s + k::kPartScale, 0x100);
    st16(s + k::kHeading, 0);
    st16(s + k::kPitch, 0);
    st8(s + k::kHitMask, kMask);
    st8(s + k::kHitFlags, kWaitingFlags);
    st16(s + k::kHitShape, kShape);
    st16(s + k::kWeight, kWeightValue);
    st16(s + k::kDistance, kReach);
    c.call(p_stv::f_06027B8A, 0x108, s, kCoreIntervals);
    st8(s + k::kPhase, 1);
}

// Builds nine 16-byte entries in the shared list, then hands over the whole list. Each offset pair
// is copied afresh before f_06013B36 gets it with the heading, so changes made for one volley do
// not carry into the next. The countdown must be rewritten before returning, since the caller has
// just wrapped it from 0 to 255.
void volley(const Calls& c, u32 s, u32 parent) {
    const u32 heading = ld16(s + k::kHeading);
    for (u32 i = 0; i < kVolleyShots; i++) {
        if (i) branch_poll(c.ctx, c.tm);
        const u32 e = kVolleyList + kVolleyEntry * i;
        st16(e + 4, ld16(kVolleyOffsets + 4 * i));
        st16(e + 6, ld16(kVolleyOffsets + 4 * i + 2));
        c.call(p_stv::f_06013B36, 0x1A6, e + 4, heading);
        const u32 d = c.call(p_stv::f_06027BEC, 0x1BA, lds16(kVolleyDirectionsLow + 2 * i),
                             lds16(kVolleyDirectionsHigh + 2 * i));
        st16(e + 10, d + kRelative);
    }
    c.call5(p_stv::f_0602F07E, 0x1E4, s, kVolleyList, lds16(s + k::kHeading), kRelative, kVolleyFlags);
    if (ld16(kCoreFire) == kQuickFire)
        st8(s + k::kCountdown, c.call(p_stv::f_06027BEC, 0x200, 20, 10));
    else
        st8(s + k::kCountdown, ld8(kCoreIntervals + 8 * lds16(parent + l::kFightStage) + rank_column()));
}

// Runs once, because phase 4 leads to wreck() and no longer to hit_block(). The zero countdown
// makes the first wreck frame try a fragment at once. The damaged pattern is set here too, as a
// destroy command can come while the core is still whole.
void destruction(const Calls& c, u32 s, u32 parent) {
    st8(s + k::kPhase, 4);
    st8(s + k::kCountdown, 0);
    st8(parent + l::kPhase, kParentDefeated);
    st16(s + k::kColour, kCoreColour);
    st16(s + k::kPattern, kDamaged);
    c.call(p_stv::f_06026F26, 0x2E0, s, kCoreScore);
    st8(s + k::kHitFlags, 0);
    c.call(p_stv::f_06027864, 0x2EA, 0);
    st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
}

// A negative hit result or a positive firing command destroys the core and returns before the
// half-way check.
void hit_block(const Calls& c, u32 s, u32 parent) {
    copy_longs(s + k::kVelocity, parent + l::kVelocityX, 12);
    const u32 h = c.call(p_stv::f_06024A90, 0x27C, s, kCoreHitBlock);
    if (i32(h) < 0 || i16(ld16(kCoreFire)) > 0) {
        destruction(c, s, parent);
        return;
    }
    // Signed division drops the odd point: full hit points of 101 give 50, so the change comes at
    // 49 or less. Moving the pattern off kWhole keeps the branch from running again.
    const i32 half = i32(i16(ld16(s + k::kFullHitPoints))) / 2;
    if (ld16(s + k::kPattern) == kWhole && i32(i16(ld16(s + k::kHitPoints))) < half) {
        st16(s + k::kPattern, kDamaged);
        c.call5(p_stv::f_0602ECDE, 0x2B4, s + k::kRecord, kCoreDamageList, lds16(s + k::kHeading),
                kDamageFirst, kDamageFlags);
        if (ld16(kAttackCycle) == 0) st16(kAttackCycle, 1);
    }
}

// The countdown is tested as it was before the decrement. A new draw of 0 tries a fragment on the
// next frame, a draw of 1 on the frame after. The redraw and the fragment count go ahead even when
// no slot was found.
void wreck(const Calls& c, u32 s) {
    const u32 left = ld8(s + k::kCountdown);
    st8(s + k::kCountdown, left - 1);
    if (left != 0) {
        soft_hit(c, s);
        return;
    }
    const u32 f =
        c.call(p_stv::f_0602826E, 0x31C, s + k::kRecord, kCoreFragment, kFragmentFirst, kFragmentSlots);
    if (f != 0) {
        switch (c.random(0x32A) & 3) {
        case 0:
            break;
        case 1:
            st32(f + 4, kSparkHandler);
            break;
        default:
            st32(f + 4, kExplosionHandler);
            st32(f + 72, 0);
            st32(f + 68, 0);
            st32(f + 64, 0);
            break;
        }
    }
    st8(s + k::kCountdown, c.random(0x35C) & 1);
    st8(s + k::kFragments, ld8(s + k::kFragments) + 1);
    soft_hit(c, s);
}
} // namespace

void f_060E2C28(SH2Context& ctx) {
    enter(ctx, r_060E2C28);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E2C28.address};
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= kLocals;
    const u32 s = ctx.r[14] = ctx.r[4];
    bool draw = false;
    if (c.call(p_stv::f_06015462, 0x12, s) == 0xFFFFFFFF) {
        st8(s + k::kKind, 0);
    } else {
        const u32 parent = ld32(s + k::kParent);
        const u32 phase = ld8(s + k::kPhase);
        // Phase 0 skips the following step, as set_up() has not yet stored the distance. The phase
        // is read once above, so a change made below takes effect on the next frame.
        if (phase != 0) {
            st16(s + k::kPitch, ld16(parent + l::kPitch));
            st16(s + k::kHeading, ld16(parent + l::kAimAngle));
            c.call(p_stv::f_06014082, 0x3E, parent + l::kRecord, s + k::kRecord);
            st32(s + k::kZ, ld32(s + k::kZ) + kRaise);
        }
        draw = true;
        switch (phase) {
        case 0:
            set_up(c, s);
            draw = false;
            break;
        case 1:
            if (ld8(parent + l::kPhase) == kParentFires) {
                st8(s + k::kHitFlags, kTargetFlags);
                st8(s + k::kPhase, 3);
            }
            soft_hit(c, s);
            break;
        case 3:
            // Zero holds fire and freezes the countdown. A countdown of n fires on frame n + 1,
            // for example 10 on the eleventh.
            if (i16(ld16(kCoreFire)) < 0) {
                const u32 left = ld8(s + k::kCountdown);
                st8(s + k::kCountdown, left - 1);
                if (left == 0) volley(c, s, parent);
            }
            hit_block(c, s, parent);
            break;
        case 4:
            wreck(c, s);
            break;
        default:
            hit_block(c, s, parent);
            break;
        }
    }
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    if (draw) return c.tail_call(p_stv::f_0600ECAA, s + k::kRecord);
    rts(ctx);
}

} // namespace p_arcade_3
