// The opening group turret on the structure of linked entry 4, and the count
// of its group's live members. Its group's mode byte keeps it closed, opens it,
// lets it fire bursts of aimed volleys while the nearer player keeps away, or
// blows it up. Only an open pattern can be damaged; the last turret of some
// groups patches the background or leaves delayed debris when it dies.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_arcade_6 {

Routine r_060E32D8{module, 0x060E32D8, f_060E32D8, 72};
Routine r_060E3368{module, 0x060E3368, f_060E3368, 612};

namespace {
namespace f = turret;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kGameProgress;
using p_stv::kPlayFrameCounter;

// The table covers 48 * 192 = 9216 bytes, and f_060E32D8 scans it from this address.
constexpr u32 kEnemySlotsStart = 0x060855C0, kEnemySlots = 48, kSlotBytes = 192;
constexpr u32 kTurretHitPoints = 0x060ECA0C, kTurretHitBlock = 0x060ECABC, kTurretWobble = 0x060ECAFC;
constexpr u32 kTurretVolleys = 0x060F5668;
constexpr u32 kDebrisHandler = 0x060E3830;
constexpr u32 kTurretColour = 0x770, kEntryId = 4, kLockOn = 0x20, kScore = 5000, kShotPattern = 3;
constexpr u32 kWobbleLength = 51, kSpawnFirst = 256, kSpawnDown = 0xFFFF8040, kDrawDepth = 0xFFF60000;
constexpr u32 kDebrisFirst = 208, kDebrisSlots = 112, kFinalScale = 0x300, kOpenAbove = 10;

// phase_work() runs the phase: 0 starts, 1 is closed, 2 opens, 3 arms a burst and fires at once, 4
// fires, 5 closes and returns to 1. hits() follows and goes by the drawn pattern, not the phase.
// In both, false means that the slot has passed to an explosion, so the rest of the frame must
// leave it alone.
struct Turret {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    u32 rec() const { return obj + f::kRecord; }
    // Sign-extended, so a byte of 0xFF becomes 0xFFFFFFFF. The unsigned tests in closed() and
    // firing() then put it above 5, where the turret blows up.
    u32 mode() const { return lds8(kGroupModes + lds16(obj + f::kGroup)); }
    static bool firing(u32 m) { return m >= 2 && m <= 5; }
    // The two bounds go on in the order given and may fall or rise, as with 5, 2 and 0, 5.
    u32 rank(u32 a, u32 b, u32 at) const { return c.call(p_stv::f_06027BEC, at, a, b); }
    u32 distance() const { return lds16(obj + f::kDistance); }
    // Writes distance and aim into the object through the pointers. distance() is only as fresh as
    // the last call, and fire() changes the aim in place afterwards, so it has to measure again
    // before each volley.
    void measure(u32 at) const {
        c.call(p_stv::f_06027DC8, at, obj + f::kX, obj + f::kDistance, obj + f::kAim);
    }
    void script(u32 s, u32 at) const { c.call(p_stv::f_060141CC, at, rec(), s); }
    void close(u32 at) const {
        script(kVolleyLastScript, at);
        st8(obj + f::kPhase, 5);
    }
    // The slot handed to the plain explosion: false, nothing more this frame.
    bool blow_up(u32 at) const {
        // No points or destroyed count are added here. hits() does that before it calls this,
        // while a turret blown up by its mode byte gets neither.
        c.call(p_stv::f_06005F68, at, kPlainExplosionHandler, obj);
        return false;
    }

    void start() const {
        st8(obj + f::kKind, kKindGroupTurret);
        st16(obj + f::kDrawFlags, 0x80);
        c.prepare_record(rec(), 0x5C);
        st32(obj + f::kPatternData, kVolleyDrawingData);
        st16(obj + f::kSavedColour, kTurretColour);
        st16(obj + f::kColour, kTurretColour);
        // The group number arrives in the burst length field. It has to be moved out here because
        // arm() later overwrites that field.
        st16(obj + f::kGroup, ld16(obj + f::kBurstLength));
        c.call(p_stv::f_06027B5C, 0x7A, obj, kTurretHitPoints);
        // This copy is what hits() restores when a turret that is not open is struck.
        st16(obj + f::kHitPointsKept, ld16(obj + f::kHitPoints));
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        c.call(p_stv::f_060136A4, 0x94, obj, kEntryId);
        st8(obj + f::kHitMask, 2);
        st16(obj + f::kHitShape, 1);
        st8(obj + f::kHitFlags, 0);
        st8(obj + f::kPhase, 1);
        st16(obj + f::kPattern, 1);
    }
    bool closed() const {
        const u32 m = mode();
        if (m == 0) return true;
        if (m > 5) return blow_up(0xDC);
        measure(0xC0);
        // fire() closes on the opposite strict comparison with the same bounds, so equality
        // changes nothing. With a limit of 100, a closed turret opens at 101, and an open one
        // keeps firing at 100 and closes at 99.
        if (i32(distance()) > i32(rank(120, 60, 0xCC))) {
            script(kVolleyStartScript, 0xD4);
            st8(obj + f::kPhase, 2);
        }
        return true;
    }
    bool opening() const {
        // The mode is not looked at until the script's step result turns negative. Mode 1 then
        // leaves the phase at 2, which holds the turret open without firing.
        if (i32(c.call(p_stv::f_0601417A, 0xF0, rec())) >= 0) return true;
        const u32 m = mode();
        if (m == 0)
            close(0x104);
        else if (firing(m))
            st8(obj + f::kPhase, 3);
        else if (m != 1)
            return blow_up(0x11C);
        return true;
    }
    void arm() const {
        const u32 length = rank(5, 2, 0x134);
        st16(obj + f::kBurstLength, length);
        st16(obj + f::kBurstCount, length);
        st8(obj + f::kShotInterval, rank(6, 3, 0x146));
        const u32 delay = rank(40, 20, 0x152);
        // Adds 0 to 15 to the delay, so a delay of 40 gives a first shot timer of 40 to 55.
        st8(obj + f::kShotTimer, (c.random(0x158) & 0x0F) + delay);
        st8(obj + f::kPhase, 4);
    }
    bool fire() const {
        const u32 m = mode();
        if (m == 0) {
            close(0x17E);
            return true;
        }
        if (m == 1) {
            st8(obj + f::kPhase, 2);
            return true;
        }
        if (!firing(m)) return blow_up(0x19A);
        // A nonzero result means no volley this frame. The mode tests above it run regardless, so
        // closing does not wait for the next shot.
        if (c.call(p_stv::f_0602824C, 0x1A6, obj) != 0) return true;
        measure(0x1B6);
        if (i32(distance()) < i32(rank(120, 60, 0x1C2))) {
            close(0x1CE);
            return true;
        }
        // The index runs from 0 to 50. The signed table byte is multiplied by the low half of the
        // progress word and added to the aim with 16-bit wrap; a byte of -3 at progress 100 would
        // turn the aim by -300.
        const u32 wobble = c.unsigned_remainder(ld32(kPlayFrameCounter), kWobbleLength, 0x1E2);
        const i32 scaled = i32(i8(ld8(kTurretWobble + wobble))) * i32(i16(ld16(kGameProgress + 2)));
        st16(obj + f::kAim, ld16(obj + f::kAim) + u32(scaled));
        const u32 list = ld32(kTurretVolleys + 4 * rank(0, 5, 0x208));
        c.call5(p_stv::f_0602F07E, 0x222, obj, list, lds16(obj + f::kAim), kSpawnFirst, kSpawnDown);
        // The count is tested as it was before its decrement, and after the volley. A length of 5
        // therefore gives seven volleys: the tests see 5, 4, 3, 2, 1, 0 and then -1.
        if (count_down(obj + f::kBurstCount) >= 0) return true;
        // Modes 2 and 4 go back through arm(), with its new start delay. Modes 3 and 5 reload the
        // same length and carry on at a shorter interval.
        if (m == 2 || m == 4) {
            st8(obj + f::kPhase, 3);
        } else {
            st16(obj + f::kBurstCount, ld16(obj + f::kBurstLength));
            st8(obj + f::kShotInterval, rank(3, 1, 0x25A));
        }
        return true;
    }
    bool closing() const {
        if (i32(c.call(p_stv::f_0601417A, 0x26E, rec())) < 0) {
            st16(obj + f::kPattern, 1);
            st8(obj + f::kPhase, 1);
        }
        return true;
    }
    // False when the turret died and its slot was handed over.
    bool hits() const {
        const u32 pattern = ld16(obj + f::kPattern);
        if (pattern <= kOpenAbove) {
            st8(obj + f::kHitFlags, 0);
            if (pattern == 1) {
                st16(obj + f::kColour, ld16(obj + f::kSavedColour));
            } else {
                // The hit call runs and its result is ignored; the line below puts the kept hit
                // points back, so a half-open turret takes shots without losing strength.
                c.call(p_stv::f_06024826, 0x3B6, obj, kTurretHitBlock);
                st16(obj + f::kHitPoints, ld16(obj + f::kHitPointsKept));
            }
            return true;
        }
        st8(obj + f::kHitFlags, kLockOn);
        if (i32(c.call(p_stv::f_06024826, 0x2B0, obj, kTurretHitBlock)) >= 0) {
            st16(obj + f::kHitPointsKept, ld16(obj + f::kHitPoints));
            return true;
        }
        c.call(p_stv::f_06042974, 0x2CC, rec(), kShotPattern);
        c.call(p_stv::f_06026F26, 0x2D6, obj, kScore);
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        // Read now because the group field is cleared further down for the explosion.
        const u32 group = lds16(obj + f::kGroup);
        ctx.r[4] = group;
        // The dying turret still has its kind and group, so it counts itself: 1 means it was the
        // last. Clearing either field before this call would break the test.
        c.bare(f_060E32D8, 0x2F2);
        if (ctx.r[0] != 1) return blow_up(0x302);
        if (group == 2 || group == 3) {
            // Groups 2 and 3 use map patches 12 and 13.
            c.call(p_stv::f_06024280, 0x322, kMapPatches + kMapPatchBytes * (group + 10),
                   ld32(obj + f::kLinkedEntry));
        } else if (group == 4 || group == 5) {
            const u32 debris = c.call(p_stv::f_06005CD8, 0x340, kDebrisHandler, kDebrisFirst, kDebrisSlots);
            // With no free slot the debris is left out and the turret still explodes. Groups 4 and
            // 5 store 0 and 1.
            if (debris != 0) st16(debris + 0x70, group - 4);
        } else {
            return blow_up(0x35A);
        }
        c.call(p_stv::f_06005F68, 0x368, kGrowingExplosionHandler, obj);
        st8(obj + f::kPhase, 0);
        st16(obj + f::kBurstLength, kFinalScale);
        st16(obj + f::kGroup, 0);
        st16(obj + f::kExplodeNow, 1);
        return false;
    }
    // True when the frame goes on to the tail.
    bool phase_work() const {
        switch (ld8(obj + f::kPhase)) {
        case 0:
            start();
            return true;
        case 1:
            return closed();
        case 2:
            return opening();
        case 3:
            arm();
            return fire();
        case 4:
            return fire();
        case 5:
            return closing();
        default:
            return true;
        }
    }
};

} // namespace

void f_060E32D8(SH2Context& ctx) {
    enter(ctx, r_060E32D8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    // Slot groups are read unsigned, while hits() passes a sign-extended value. Without the mask a
    // group of 0xFFFF would arrive as 0xFFFFFFFF and match nothing.
    const u32 group = ctx.r[4] & 0xFFFF;
    u32 count = 0;
    for (u32 i = 0; i < kEnemySlots; i++) {
        const u32 slot = kEnemySlotsStart + kSlotBytes * i;
        // The kind is tested as well because other kinds of object may hold something else in the
        // group field.
        if (ld8(slot) == kKindGroupTurret && ld16(slot + f::kGroup) == group) count++;
        branch_poll(ctx, tm);
    }
    ctx.r[0] = count;
    rts(ctx);
}

void f_060E3368(SH2Context& ctx) {
    enter(ctx, r_060E3368);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E3368.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const Turret t{ctx, c, obj};
    bool draw = false;
    if (t.phase_work()) {
        c.call(p_stv::f_0601378C, 0x290, obj);
        if (t.hits()) {
            const u32 m = t.mode();
            // Bit 2 is what sets modes 4 and 5 apart from 2 and 3: such a turret gives up its
            // slot, undrawn, once the call returns -1. The sign test comes first because a
            // negative mode also has that bit set.
            if (i32(m) > 0 && (m & 4) != 0 && c.call(p_stv::f_06014634, 0x3D8, obj) == 0xFFFFFFFF)
                st8(obj + f::kKind, 0);
            else
                draw = true;
        }
    }
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    if (draw) return c.tail_call(p_stv::f_0600E0C0, obj + f::kRecord, ld32(obj + f::kZ) + kDrawDepth);
    rts(ctx);
}

} // namespace p_arcade_6
