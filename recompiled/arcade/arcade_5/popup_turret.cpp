// The pop-up turret: a hidden gun of the complex that, on its director's
// order, emerges, sweeps about the direction of the nearest player while it
// fires, turns home and retracts; destroyed, it goes on as a falling wreck.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// Runs a turret as a phase machine whose steps return a Tail, the value that decides how the call
// ends. Popup::run picks the step, hit() settles a Tail::hit as a draw or a hand-over, and the
// entry routine restores the registers before the matching tail call. Turret and director meet in
// a signal block chosen by the low bit of the object's index: the order byte is read here, and the
// state byte is written as 1 on emerging, 0 once retracted and 0xFF on destruction. Swings change
// sides with the parity of a counter that is raised before each new target.
Routine r_060E1334{module, 0x060E1334, f_060E1334, 24};
Routine r_060E1364{module, 0x060E1364, f_060E1364, 425};

namespace {
namespace f = part;
namespace g = popup;
constexpr u32 kBase = 0x060E1364;
constexpr u32 kKindPopup = 118, kHitShape = 4, kHitMaskBits = 2;
constexpr u32 kHome = 0x8000, kHomeStep = 0x400, kPoints = 80000, kDepthBias = 0xFFEC0000;
constexpr u32 kFirstPattern = 141, kShotFirstSlot = 256, kShotSlots = 0xFFFF8040;

constexpr u32 kAtParent = 0x10, kAtDefaults = 0x3A, kAtHitPoints = 0x5A, kAtEmerge = 0x8A, kAtReloads = 0xA6;
constexpr u32 kAtEmergeStep = 0xD8, kAtFirstTarget = 0xEA, kAtFirstTurn = 0x106, kAtFirstNext = 0x116;
constexpr u32 kAtSweepTurn = 0x132, kAtSweepNext = 0x16A, kAtFireTimer = 0x176, kAtHome = 0x196;
constexpr u32 kAtRetract = 0x1A6, kAtRetractStep = 0x1CA, kAtFire = 0x22A, kAtHit = 0x24A, kAtPoints = 0x272;
constexpr u32 kAtDeath = 0x292;

// The value hit is not final: the entry routine passes it to Popup::hit, which returns draw or
// hand_over. The value none ends in a plain return.
enum class Tail { none, hit, draw, hand_over };

// A view built afresh in each call. It keeps no state of its own, as everything that lasts is in
// the object or the signal block. The index is 0 or 1.
struct Popup {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, index;

    u32 signal() const { return kPartSignalsE + kSignalBytes * index; }
    u32 phase() const { return ld8(obj + f::kPhase); }
    void set_phase(u32 p) const { st8(obj + f::kPhase, p); }
    // The nearest of 32 directions of the aim angle.
    u32 direction() const { return ((ld16(obj + f::kAngle) + 0x400) & 0xFFFF) >> 11; }
    // The angle is passed by address, and a result of 0 is taken as the target being reached. The
    // swinging steps repeat this in each call until then.
    bool turned(u32 target, u32 step, u32 at) const {
        return c.call(p_stv::f_06028038, at, obj + f::kAngle, target, step) == 0;
    }
    bool swing(u32 at) const {
        return turned(lds16(obj + g::kTargetAngle), lds16(obj + g::kTurnStep), at);
    }
    // The counter must go up before the call, because f_060E1334 takes the side from its parity.
    void next_target(u32 at) const {
        st16(obj + g::kSwings, ld16(obj + g::kSwings) + 1);
        c.call(f_060E1334, at, obj);
    }
    bool script_out(u32 at) const { return i32(c.call(p_stv::f_0601417A, at, obj + f::kRecord)) < 0; }

    void set_up() const {
        st8(obj + f::kKind, kKindPopup);
        c.call(f_060E08D2, kAtDefaults, obj + f::kRecord);
        st16(obj + f::kPattern, 0);
        st8(obj + f::kHitMask, kHitMaskBits);
        st8(obj + f::kScoreFlags, 0);
        st16(obj + f::kHitKind, kHitShape);
        c.call(p_stv::f_06027B5C, kAtHitPoints, obj, kPopupHitPoints);
        set_phase(1);
    }
    Tail hidden() const {
        const u32 o = lds8(signal() + kSignalOrder);
        // The order -1 destroys the turret without a hit or points, but it is looked for only
        // while the turret is hidden; the sweep checks the order for 0 alone.
        if (o == 0xFFFFFFFF) return Tail::hand_over;
        if (o == 0) return Tail::none;
        c.call(p_stv::f_060141CC, kAtEmerge, obj + f::kRecord, kPopupEmergeScript);
        // Adding the index makes two turrets with the same order start on opposite sides. Order 6
        // gives counters 6 and 7, so one begins below the base angle and the other above it, and
        // both get 6 >> 1 = 3 as their sweep count.
        st16(obj + g::kSwings, o + index);
        st16(obj + g::kSweepsLeft, u32(i32(o) >> 1));
        st16(obj + g::kBaseAngle, ld16(kNearestPlayerDirection));
        c.call(p_stv::f_06027B8A, kAtReloads, obj, kPopupFireReloads);
        st16(obj + g::kTurnStep, ld16(progress_row(kPopupTurnSteps, 5, 2)));
        st8(signal() + kSignalState, 1);
        set_phase(2);
        return emerging();
    }
    Tail emerging() const {
        if (script_out(kAtEmergeStep)) {
            // Lock-on is possible only from here until the retract script ends, which clears the
            // flag again.
            st8(obj + f::kScoreFlags, f::kLockOnTarget);
            c.call(f_060E1334, kAtFirstTarget, obj);
            set_phase(3);
        }
        return Tail::draw;
    }
    Tail first_swing() const {
        if (swing(kAtFirstTurn)) {
            next_target(kAtFirstNext);
            set_phase(4);
        }
        return Tail::hit;
    }
    Tail sweeping() const {
        if (swing(kAtSweepTurn)) {
            // The new base must be stored before next_target, which computes from it, so each
            // swing is centred on where the player is now.
            st16(obj + g::kBaseAngle, ld16(kNearestPlayerDirection));
            const u32 left = lds16(obj + g::kSweepsLeft);
            st16(obj + g::kSweepsLeft, left - 1);
            // The count is tested as it was before the decrement, so a start value of 3 allows
            // four swings in this phase: they read 3, 2, 1 and 0. An order of 0 ends the sweep
            // sooner, but still only at the end of a swing.
            if (left == 0 || ld8(signal() + kSignalOrder) == 0) set_phase(5);
            next_target(kAtSweepNext);
        }
        if (c.call(p_stv::f_0602824C, kAtFireTimer, obj) == 0) fire();
        return Tail::hit;
    }
    Tail turning_home() const {
        if (!turned(kHome, kHomeStep, kAtHome)) return Tail::hit;
        c.call(p_stv::f_060141CC, kAtRetract, obj + f::kRecord, kPopupRetractScript);
        set_phase(6);
        // The retracting steps skip the hit test, so the saved colour is put back now, before the
        // first of them.
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        return Tail::draw;
    }
    Tail retracting() const {
        if (script_out(kAtRetractStep)) {
            st8(obj + f::kScoreFlags, 0);
            st8(signal() + kSignalState, 0);
            set_phase(1);
        }
        return Tail::draw;
    }
    void fire() const {
        const u32 d = direction();
        // Both turrets share this one list in memory, so it is filled again right before the call
        // that uses it. Direction 16 takes the muzzle pair at byte 64 and writes 128 as its angle.
        st16(kPopupShotList + 4, ld16(kPopupMuzzles + 4 * d));
        st16(kPopupShotList + 6, ld16(kPopupMuzzles + 4 * d + 2));
        st16(kPopupShotList + 10, d * 8);
        c.call5(p_stv::f_0602F07E, kAtFire, obj, kPopupShotList, 0, kShotFirstSlot, kShotSlots);
    }
    Tail hit() const {
        if (i32(c.call(p_stv::f_06024826, kAtHit, obj, kPopupHitRecord)) >= 0) {
            // The angle picks one of 32 consecutive patterns. The home angle 0x8000 gives
            // direction 16 and so pattern 157, while 0xFC00 and above wrap round to direction 0.
            st16(obj + f::kPattern, kFirstPattern + direction());
            return Tail::draw;
        }
        c.call(p_stv::f_06026F26, kAtPoints, obj, kPoints);
        return Tail::hand_over;
    }
    Tail run() const {
        switch (phase()) {
        // A new turret reads its order in the same call, so it can start to emerge at once.
        case 0:
            set_up();
            return hidden();
        case 1: return hidden();
        case 2: return emerging();
        case 3: return first_swing();
        case 4: return sweeping();
        case 5: return turning_home();
        case 6: return retracting();
        case 7:
            st8(obj + f::kKind, 0);
            return Tail::none;
        default: return Tail::hit;
        }
    }
    // The death script of its own index and the -1 state; the slot goes on
    // as a wreck.
    void destruction() const {
        // The script and the state are set before the entry routine hands the slot over, while the
        // index is still at hand.
        c.call(p_stv::f_060141CC, kAtDeath, obj + f::kRecord, ld32(kPopupDeathScripts + 4 * index));
        st8(signal() + kSignalState, 0xFF);
    }
};
} // namespace

// The next swing target: the base angle plus the half-amplitude for the
// game's progress when the swing counter is odd, minus it when even.
void f_060E1334(SH2Context& ctx) {
    enter(ctx, r_060E1334);
    const u32 obj = ctx.r[4];
    const u32 amplitude = lds16(progress_row(kSwingAmplitudes, 4, 2));
    const u32 base = ld16(obj + popup::kBaseAngle);
    // With base 0x4000 and amplitude 0x1000, counter 7 gives 0x5000 and counter 8 gives 0x3000.
    // Only 16 bits are stored, so a target below zero wraps round the circle.
    st16(obj + popup::kTargetAngle, (ld16(obj + popup::kSwings) & 1) ? base + amplitude : base - amplitude);
    // r0 returns the offset of the target field, not the angle; the callers here ignore it.
    ctx.r[0] = popup::kTargetAngle;
    rts(ctx);
}

void f_060E1364(SH2Context& ctx) {
    enter(ctx, r_060E1364);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, kBase};
    save(ctx, 8);
    ctx.r[15] -= 4;
    const u32 obj = ctx.r[14] = ctx.r[4];
    Tail tail = Tail::none;
    if (c.call(p_stv::f_06013AA2, kAtParent, obj) == 0xFFFFFFFF) {
        st8(obj + part::kKind, 0);
    } else {
        const Popup p{ctx, c, obj, ctx.r[13] = ld16(obj + part::kIndex) & 1};
        tail = p.run();
        if (tail == Tail::hit) tail = p.hit();
        if (tail == Tail::hand_over) p.destruction();
    }
    // The stack and saved registers must be back in place before either tail call, which does not
    // return here.
    ctx.r[15] += 4;
    restore(ctx, 8);
    switch (tail) {
    case Tail::draw:
        return c.tail_call(p_stv::f_0600E8B8, obj + part::kRecord, kDepthBias);
    case Tail::hand_over:
        return c.tail_call(p_stv::f_06005F68, 0x060E16B6, obj);
    default: return rts(ctx);
    }
}
} // namespace p_arcade_5
