// The stage 6 boss: enters on a movement script, then glides in series of
// three and holds or climbs out, slides and re-enters, firing through its
// attack machine. Destroyed by a hit, or timed out while away from the fight,
// it scores, clears five kinds of objects, starts the stage result and
// explodes for 240 frames before it hands over to the stage-end object.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/stage6_boss.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"

namespace p_arcade_6 {

// Each call runs one Boss method chosen by the phase byte: set_up() and entry() lead to fight(),
// which goes on in glide series or leaves through climb(), slide() and re_entry() and comes back.
// From the fight on, the living phases call hit(), directly or through away_tail(); a fatal hit
// runs destruction() inside that call, so the callers must return at once. Destruction stores
// phase 6, and explode() counts down to the handover. The glide and hold fields then serve a
// second purpose, as explosion countdown and debris list index.
Routine r_060E6660{module, 0x060E6660, f_060E6660, 1044};

namespace {
namespace f = boss;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kPlayerPositions;
using p_stv::kGameFlags;
using p_stv::enemies_bc::kStepClampLong;

constexpr u32 kFrameBytes = 12, kHitBlockBytes = 8;
constexpr u32 kBossKind = 0xA4, kEndedKind = 0xFF;
constexpr u32 kEntryRecord = 0x06031EC4, kReEntryRecord = 0x06031ED8; // main-program step records
constexpr u32 kStageEndHandler = 0x06012CCC;
constexpr u32 kPartFirstSlot = 208, kPartCount = 0x8030;
constexpr u32 kDebrisFirstSlot = 320, kDebrisSlots = 64, kDebrisListBytes = 32;
constexpr u32 kStageEndSlots = 7;
constexpr u32 kGlides = 3, kGlideFrames = 20, kLongHold = 200, kHoldFlagEnd = 30;
constexpr u32 kGlideSpeed = 0x800, kWreckSpeed = 0x400, kDriftSpeed = 0x100;
constexpr u32 kClimbTop = 0xFEA00000; // -352.0
constexpr u32 kSlideStep = 0x80000;
constexpr u32 kLifeLimit = 7200, kExplosionFrames = 240, kScore = 1000000;
constexpr u32 kBossDestroyedBit = 0x20;

struct Boss {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, hits;

    u32 rec() const { return obj + f::kRecord; }
    void draw_and_count() const {
        c.call(p_stv::f_0600E352, 0x80, rec());
        st16(obj + f::kLife, ld16(obj + f::kLife) + 1);
    }
    // Heading and speed must be stored before the first call, which works from the record. A step
    // count of 0 leaves out the second call, as the climb does.
    void set_heading(u32 heading, u32 speed, u32 steps, u32 at) const {
        st16(obj + f::kHeading, heading);
        st16(obj + f::kSpeed, speed);
        c.call(p_stv::f_060315C4, at, rec());
        if (steps != 0) c.call(p_stv::f_06014EFE, at + 6, obj, steps);
    }
    // The shift turns a direction in 256ths of a circle into a 16-bit heading: 0x40 becomes
    // 0x4000.
    u32 direction(u32 dx, u32 dy, u32 at) const { return c.call(p_stv::f_06031E14, at, dx, dy) << 8; }
    // The vector from the boss to the origin is its negated position.
    u32 home_direction(u32 at) const {
        return direction(0u - ld32(obj + f::kX), 0u - ld32(obj + f::kY), at);
    }

    void set_up() const {
        st8(obj + f::kKind, kBossKind);
        st16(obj + f::kDrawFlags, 0xA0);
        st32(obj + f::kDrawingLong, kDrawingData);
        st16(obj + f::kPattern, 1);
        st16(obj + f::kSavedColour, 0x100);
        st16(obj + f::kColour, 0x100);
        st8(obj + f::kHitMask, 0x84);
        st8(obj + f::kHitCredit, 0x20);
        st16(obj + f::kHitShape, 31);
        st8(obj + f::kScoreByte, 0);
        st8(obj + f::kFlash, 0);
        c.call(p_stv::f_06027B5C, 0x40, obj, kBossHitPoints);
        st16(obj + f::kScale2, 0x180);
        st8(obj + f::kSize, 0x80);
        st32(obj + f::kVelocityZ, 0);
        st32(obj + f::kVelocityY, 0);
        st32(obj + f::kVelocityX, 0);
        st16(obj + f::kHeading, 0x3F00);
        c.call5(p_stv::f_0602EFC0, 0x70, obj, kBossParts, 0, kPartFirstSlot, kPartCount);
        c.call(p_stv::f_06030BDC, 0x7A, obj, kEntryRecord);
        st16(obj + f::kFlags, 0);
        // With no hold pending, the fight can choose its first glide as soon as the boss has come
        // to rest.
        st16(obj + f::kHold, 0);
        st16(obj + f::kGlidesLeft, kGlides);
        st16(obj + f::kAttackPattern, 0);
        st16(obj + f::kHoldKind, 0);
        st8(obj + f::kPause, 0);
        st16(obj + f::kVolleys, 0);
        st16(obj + f::kAim, 0);
        st16(obj + f::kLife, 0);
        st8(obj + f::kPhase, 1);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    }
    void entry() const {
        c.call(p_stv::f_06030D30, 0xC0, obj);
        // The flag is tested after the script step, so the phase changes in the frame in which the
        // flag appears.
        if ((ld16(obj + f::kFlags) & 2) != 0) {
            c.call(p_stv::f_06014E84, 0xD0, obj, 30);
            st8(obj + f::kPhase, 2);
        }
        c.call(p_stv::f_06014412, 0xDA, obj);
        // The result is not used, so this phase has no path to destruction().
        c.call(p_stv::f_06024998, 0xE2, obj, hits);
        draw_and_count();
    }
    // Counts a series down. With 3 or 1 glides left the goal is a random point, with 2 left a
    // player position supplies dx. The third glide brings the counter to 0 and two random bits
    // decide what follows: 0 leaves the fight, the other three values start a long hold and a new
    // series.
    void re_aim() const {
        const u32 y = ld32(obj + f::kY);
        u32 dx, dy;
        if (lds16(obj + f::kGlidesLeft) == 2) {
            // The goal's height is between -96.0 and just under -32.0. In the other branch its X
            // is between -256.0 and just under 256.0.
            dy = (c.random(0x110) & 0x003FFFFF) - 0x00600000 - y;
            const u32 p = exts8(c.call(p_stv::f_0602E804, 0x11A, rec()));
            dx = ld32(kPlayerPositions + 12 * p);
        } else {
            dy = (c.random(0x130) & 0x003FFFFF) - 0x00600000 - y;
            dx = (c.random(0x140) & 0x01FFFFFF) - 0x01000000 - ld32(obj + f::kX);
        }
        set_heading(direction(dx, dy, 0x150), kGlideSpeed, kGlideFrames, 0x160);
        if (ld16(obj + f::kGlidesLeft) != 0) {
            st16(obj + f::kGlidesLeft, ld16(obj + f::kGlidesLeft) - 1);
            if (ld16(obj + f::kGlidesLeft) != 0) {
                st16(obj + f::kHold, kGlideFrames);
                return;
            }
        }
        st16(obj + f::kHoldKind, c.random(0x180) & 0x30);
        if (ld16(obj + f::kHoldKind) != 0) {
            st16(obj + f::kGlidesLeft, kGlides);
            st16(obj + f::kHold, kLongHold);
            return;
        }
        // Overwrites the glide heading set above, so the third glide is not flown when the boss
        // leaves.
        set_heading(0, kGlideSpeed, 0, 0x1A0);
        st8(obj + f::kPhase, 3);
    }
    // false when the hit destroyed the boss (the destruction has run).
    bool hit() const {
        c.call(p_stv::f_06014412, 0x1C0, obj);
        if (c.call(p_stv::f_06024A90, 0x1C8, obj, hits) != 0xFFFFFFFF) return true;
        destruction();
        return false;
    }
    void fight() const {
        c.call(p_stv::f_060150DE, 0x100, rec());
        bool aim = true;
        if (ld16(obj + f::kHold) != 0) {
            st16(obj + f::kHold, ld16(obj + f::kHold) - 1);
            if (ld16(obj + f::kHold) != 0) aim = false;
        }
        // A hold that has run out stays at 0 and keeps aim true, so the choice waits until both
        // velocities are zero.
        if (aim && ld32(obj + f::kVelocityX) == 0 && ld32(obj + f::kVelocityY) == 0) re_aim();
        // Worked out after re_aim() so that a new hold counts at once. A hold of 200 set there
        // keeps the bit while the count is 200 to 31, 170 frames; glide holds of 20 stay below the
        // threshold, and kind 0x30 holds without the bit.
        const bool held = i32(lds16(obj + f::kHold)) > i32(kHoldFlagEnd) && ld16(obj + f::kHoldKind) != 0x30;
        st16(obj + f::kFlags, held ? ld16(obj + f::kFlags) | 1 : ld16(obj + f::kFlags) & 0xFFFE);
        if (!hit()) return;
        boss_attack(c, obj);
        draw_and_count();
    }
    void away_tail() const {
        if (!hit()) return;
        // The life also counts during the fight but is tested only here, so a boss already past
        // 7200 frames is destroyed in its first frame away.
        if (i32(lds16(obj + f::kLife)) > i32(kLifeLimit)) return destruction();
        draw_and_count();
    }
    void climb() const {
        if (i32(ld32(obj + f::kY)) < i32(kClimbTop)) {
            // A whole number from -128.0 to 127.0.
            st32(obj + f::kTargetX, (c.random(0x200) & 0x00FF0000) - 0x00800000);
            st8(obj + f::kPhase, 4);
        }
        // Comes last so that phase 6 from a destruction replaces the phase stored above.
        away_tail();
    }
    void slide() const {
        // The step is read back from kStepClampLong, not from the call's result, and becomes the X
        // velocity. Zero means the target is reached, and the re-entry script is set up.
        c.call(p_stv::f_0602E928, 0x220, ld32(obj + f::kX), ld32(obj + f::kTargetX), kSlideStep);
        st32(obj + f::kVelocityY, 0);
        const u32 step = ld32(kStepClampLong);
        st32(obj + f::kVelocityX, step);
        if (step == 0) {
            c.call(p_stv::f_06030BDC, 0x238, obj, kReEntryRecord);
            st8(obj + f::kPhase, 5);
        }
        away_tail();
    }
    void re_entry() const {
        c.call(p_stv::f_06030D30, 0x250, obj);
        if ((ld16(obj + f::kFlags) & 4) != 0) {
            // Bit 4 is cleared once used; left set, it would end the next re-entry on its first
            // frame.
            st16(obj + f::kFlags, ld16(obj + f::kFlags) & 0xFFFB);
            c.call(p_stv::f_06014EFE, 0x262, obj, kGlideFrames);
            st16(obj + f::kGlidesLeft, kGlides);
            // The hold kind is still 0 from the choice that led to the climb, so fight() sets its
            // hold bit during this hold.
            st16(obj + f::kHold, kLongHold);
            st8(obj + f::kPhase, 2);
        }
        away_tail();
    }
    void debris(u32 list, u32 at) const {
        c.call(p_stv::f_0602EBDC, at, rec(), kBossDebrisLists + kDebrisListBytes * list, kDebrisFirstSlot,
               kDebrisSlots);
    }
    void destruction() const {
        c.call(p_stv::f_06026F26, 0x2A0, obj, kScore);
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        st8(obj + f::kHitCredit, 0);
        // From here kGlidesLeft counts the explosion's frames and kHold names the next debris
        // list: list 0 goes out now, lists 1 to 3 at counts 25, 20 and 15.
        st16(obj + f::kGlidesLeft, kExplosionFrames);
        st16(obj + f::kHold, 0);
        // The slot stays occupied under this kind until explode() writes 0.
        st8(obj + f::kKind, kEndedKind);
        st8(obj + f::kPhase, 6);
        set_heading(home_direction(0x2C0), kWreckSpeed, 60, 0x2D0);
        st16(obj + f::kHold, ld16(obj + f::kHold) + 1);
        debris(0, 0x2E8);
        c.call(p_stv::f_06027864, 0x2F0);
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        c.call(p_stv::f_06037A3A, 0x300, 0);
        c.call(p_stv::f_0603764A, 0x308, 0);
        draw_and_count();
    }
    void explosion_at(u32 size) const {
        const u32 e = c.call(p_stv::f_06005D8C, 0x360, kStayingExplosionHandler, kDebrisFirstSlot, kDebrisSlots);
        // Without a new object this one explosion is left out and the countdown goes on.
        if (e == 0) return;
        // Scattered up to 128.0 sideways and 32.0 vertically around the boss, at its own depth.
        st32(e + f::kX, ld32(obj + f::kX) + (c.random(0x370) & 0x00FFFFFF) - 0x00800000);
        st32(e + f::kY, ld32(obj + f::kY) + (c.random(0x380) & 0x003FFFFF) - 0x00200000);
        st32(e + f::kZ, ld32(obj + f::kZ));
        st16(e + f::kExplosionSize, size);
    }
    void explode() const {
        // A zero result starts another slow drift, based on the direction home plus a random
        // amount.
        if (c.call(p_stv::f_060150DE, 0x320, rec()) == 0) {
            const u32 home = home_direction(0x328);
            set_heading((home + c.random(0x330)) & 0x0FFF, kDriftSpeed, 32, 0x338);
        }
        c.call(p_stv::f_06014412, 0x348, obj);
        const u32 count = lds16(obj + f::kGlidesLeft);
        st16(obj + f::kGlidesLeft, count - 1);
        // count is the value before the decrement, 240 in the first frame and 1 in the 240th. That
        // last frame returns early, so the freed object is not drawn.
        if (count == 1) {
            st8(obj + f::kKind, 0);
            c.call(p_stv::f_06005CD8, 0x3A0, kStageEndHandler, 0, kStageEndSlots);
            st16(kGameFlags, ld16(kGameFlags) | kBossDestroyedBit);
            return;
        }
        if (count == 25 || count == 20 || count == 15) {
            const u32 list = ld16(obj + f::kHold);
            st16(obj + f::kHold, list + 1);
            debris(list, 0x358);
        }
        const u32 left = count - 1;
        // Explosions come every second frame in alternating sizes: 238 left gives 0x200, 236 gives
        // 0x100, and so on down to 16. The last frames add none, so the final ones can play out.
        if (i32(left) > 15) {
            if ((left & 3) == 0) explosion_at(0x100);
            if ((left & 3) == 2) explosion_at(0x200);
        }
        c.call(p_stv::f_0600E352, 0x390, rec());
    }
};
} // namespace

void f_060E6660(SH2Context& ctx) {
    saved_frame(ctx, r_060E6660, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32 hits) {
        // The copy lives in this call's stack frame, so the pointer held by Boss is good for this
        // frame only.
        copy_longs(hits, kBossHitBlock, kHitBlockBytes);
        const Boss b{ctx, c, obj, hits};
        switch (ld8(obj + f::kPhase)) {
        case 0: b.set_up(); break;
        case 1: b.entry(); break;
        case 2: b.fight(); break;
        case 3: b.climb(); break;
        case 4: b.slide(); break;
        case 5: b.re_entry(); break;
        case 6: b.explode(); break;
        default: break;
        }
    });
}

} // namespace p_arcade_6
