// The complex's kind-117 parts: carried on the controller with two child
// sprites, they take its orders in stages, report back in their signal
// entry, take damage only late in the fight, and end in explosions.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// Runs one part per call as a state machine: the routine finds the parent, picks a signal entry by
// the low two bits of the object's index, lets run() act on the phase byte, and draws when run()
// returns Tail::draw. Orders 1, 2 and 3 in that entry start the first stage, start the second and
// end the part, while states 1, 2 and 0xFF go back through the same entry. The two child records
// lie one after the other and are reserved in phase 0, so the later phases rely on that having
// succeeded.
Routine r_060E18C6{module, 0x060E18C6, f_060E18C6, 474};

namespace {
namespace f = part;
namespace q = p117;
constexpr u32 kKind117 = 117, kShape = 4, kMask = 2, kWeight = 0x0800, kPoints = 40000;
constexpr u32 kSlotsFrom = 320, kSlots = 64, kDepthBias = 0xFFEC0000;
constexpr u32 kDamagePhase = 7;

// Return addresses of the calls, as offsets from the routine's start: kAtParent, 0x0E, stands for
// 0x060E18D4. A helper that takes its offset as a parameter serves several call sites, and the
// caller must pass the one for its own place.
constexpr u32 kAtParent = 0x0E, kAtLostRelease = 0x1A, kAtDefaults = 0x3E, kAtReserve = 0x6A;
constexpr u32 kAtFailRelease = 0x7A, kAtChild1 = 0x8A, kAtChild2 = 0xAA, kAtScript = 0xD6, kAtTimer = 0xE2;
constexpr u32 kAtChildScript = 0xF6, kAtHitPoints = 0x106, kAtOwnStep = 0x126, kAtChildStep = 0x13A;
constexpr u32 kAtSecondScript = 0x16E, kAtSecondTimer = 0x17A, kAtOwnStep4 = 0x19E, kAtChildStep4 = 0x1B2;
constexpr u32 kAtDamage = 0x1E2, kAtPoints = 0x1F2, kAtNoDamage = 0x20A, kAtEndRandom = 0x236;
constexpr u32 kAtCountdown = 0x25A, kAtExplosion = 0x26E, kAtDebris = 0x2AA;
constexpr u32 kAtDrawChild2First = 0x2D2, kAtDrawChild1A = 0x2E6, kAtDrawOwnA = 0x2F2, kAtDrawChild1 = 0x31A;
constexpr u32 kAtDrawOwn = 0x326, kAtDrawChild2 = 0x336;

enum class Tail { none, draw };

struct Part117 {
    const ObjectCalls& c;
    u32 obj, index;

    u32 signal() const { return kPartSignalsA + kSignalBytes * index; }
    u32 order() const { return lds8(signal() + kSignalOrder); }
    u32 child1() const { return ld32(obj + f::kRecords); }
    u32 child2() const { return child1() + q::kChildBytes; }
    void set_phase(u32 p) const { st8(obj + f::kPhase, p); }
    void no_damage() const { c.call(p_stv::f_06024998, kAtNoDamage, obj, kP117HitRecord); }
    // The own script's flags byte moves child 2 up or down.
    void own_step(u32 at) const {
        const u32 r = c.call(p_stv::f_0601417A, at, obj + f::kRecord);
        // A zero result leaves the offset from an earlier call in place.
        if (r != 0) st16(child2() + q::kChildYWhole, r);
    }
    bool child_pass(u32 at) const { return i32(c.call(p_stv::f_0601417A, at, child2())) < 0; }
    void zero_offsets(u32 record) const {
        for (u32 i = 0; i < 12; i += 4)
            st32(record + q::kChildOffset + i, 0);
    }

    Tail set_up() const {
        st8(obj + f::kKind, kKind117);
        c.call(f_060E08D2, kAtDefaults, obj + f::kRecord);
        st16(obj + q::kHitShape, kShape);
        st8(obj + q::kHitMask, kMask);
        st8(obj + q::kHitFlags, 0);
        st16(obj + q::kWeight, kWeight);
        st16(obj + f::kPattern, ld16(kP117Patterns + 2 * index));
        // Must come before child1() and child2() are used, because both work from the pointer held
        // in the object. If the reserve returns zero, the slot is freed and nothing is drawn.
        if (c.call(p_stv::f_0601562A, kAtReserve, obj, 2) == 0) {
            st8(obj + f::kKind, 0);
            c.call(p_stv::f_06015792, kAtFailRelease, obj);
            return Tail::none;
        }
        c.call(f_060E08D2, kAtChild1, child1());
        st16(child1() + q::kChildPattern, ld16(kP117ChildPatterns + 2 * index));
        zero_offsets(child1());
        c.call(f_060E08D2, kAtChild2, child2());
        zero_offsets(child2());
        st16(child2() + q::kChildPattern, 0);
        set_phase(1);
        // Goes on to the waiting phase in the same call, so an order 1 that is already there is
        // taken at once.
        return waiting_first();
    }
    Tail waiting_first() const {
        if (order() == 1) {
            c.call(p_stv::f_060141CC, kAtScript, obj + f::kRecord, ld32(kP117Scripts + 4 * index));
            // 4 to 35: the mask keeps 0 to 31, so a random 0x47 leaves 7 and gives 11.
            st8(obj + q::kTimer, 4 + (c.random(kAtTimer) & 31));
            c.call(p_stv::f_060141CC, kAtChildScript, child2(), ld32(kP117FirstScripts + 4 * index));
            c.call(p_stv::f_06027B5C, kAtHitPoints, obj, kP117HitPoints);
            st8(obj + q::kHitFlags, f::kLockOnTarget);
            set_phase(2);
        }
        no_damage();
        return Tail::draw;
    }
    Tail first_stage() const {
        own_step(kAtOwnStep);
        if (child_pass(kAtChildStep)) {
            // Reported once, because the phase moves on to 3 with it.
            st8(signal() + kSignalState, 1);
            set_phase(3);
        }
        no_damage();
        return Tail::draw;
    }
    Tail waiting_second() const {
        if (order() == 2) {
            c.call(p_stv::f_060141CC, kAtSecondScript, child2(), ld32(kP117SecondScripts + 4 * index));
            st8(child2() + q::kChildTimer, 5 + (c.random(kAtSecondTimer) & 31));
            set_phase(4);
        }
        no_damage();
        return Tail::draw;
    }
    Tail damage_check() const {
        const u32 controller = ld32(obj + q::kParent);
        // Hits count when the controller's phase is 7 or higher and the stage word is nonzero; if
        // either fails, the part goes through no_damage() instead.
        if (ld8(controller + f::kPhase) >= kDamagePhase && ld32(kComplexStageWord) != 0) {
            if (i32(c.call(p_stv::f_06024826, kAtDamage, obj, kP117HitRecord)) < 0) {
                // The points cannot be given twice: end_set_up() moves to phase 5, from which
                // damage_check() is not reached again.
                c.call(p_stv::f_06026F26, kAtPoints, obj, kPoints);
                return end_set_up();
            }
            return Tail::draw;
        }
        no_damage();
        return Tail::draw;
    }
    Tail second_stage() const {
        // Looked at before the scripts and the damage check, so a part ended by order 3 gives no
        // points.
        if (order() == 3) return end_set_up();
        own_step(kAtOwnStep4);
        // The phase stays 4 here, so state 2 is written again whenever the child's step returns a
        // negative value.
        if (child_pass(kAtChildStep4)) st8(signal() + kSignalState, 2);
        return damage_check();
    }
    Tail end_set_up() const {
        set_phase(5);
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        st8(obj + q::kHitFlags, 0);
        // Zero makes the first explosion come on the next call.
        st16(obj + q::kCountdown, 0);
        // The mask keeps a single bit, so this is 0 or 8. As explosions() tests the count before
        // lowering it, that makes one explosion or nine.
        st16(obj + q::kExplosionsLeft, c.random(kAtEndRandom) & 8);
        return Tail::draw;
    }
    Tail explosions() const {
        // The old value is tested, not the lowered one: a countdown of 4 lets four calls pass, and
        // the fifth sets off the explosion.
        const u32 t = lds16(obj + q::kCountdown);
        st16(obj + q::kCountdown, t - 1);
        if (t != 0) return Tail::draw;
        // The mask gives 0, 1, 4 or 5, not the whole range up to 5.
        st16(obj + q::kCountdown, c.random(kAtCountdown) & 5);
        const u32 o = c.call(p_stv::f_0602826E, kAtExplosion, obj + f::kRecord, kP117Explosion, kSlotsFrom, kSlots);
        // With no object returned there is nothing to stop, but the explosion still counts below,
        // so the end is not held up.
        if (o != 0)
            for (u32 i = 0; i < 12; i += 4)
                st32(o + q::kVelocity + i, 0);
        const u32 n = lds16(obj + q::kExplosionsLeft);
        st16(obj + q::kExplosionsLeft, n - 1);
        if (n != 0) return Tail::draw;
        // Reached in the same call as the last explosion. The end is reported and the debris sent
        // out before the kind is cleared, and Tail::none keeps the freed part from being drawn.
        st8(signal() + kSignalState, 0xFF);
        set_phase(6);
        c.call(p_stv::f_0602EABA, kAtDebris, obj + f::kRecord, p_stv::enemies_a::kFlyerDebris, kSlotsFrom, kSlots);
        st8(obj + f::kKind, 0);
        return Tail::none;
    }
    Tail run() const {
        switch (ld8(obj + f::kPhase)) {
        case 0: return set_up();
        case 1: return waiting_first();
        case 2: return first_stage();
        case 3: return waiting_second();
        case 4: return second_stage();
        case 5: return explosions();
        case 6: return Tail::draw;
        // Phases above 6 still take the damage check and are drawn.
        default: return damage_check();
        }
    }
    void draw_child(u32 record, u32 at) const { c.call(p_stv::f_0600EB50, at, obj + f::kRecord, record, kDepthBias); }
    void draw() const {
        // Read after run(), so a phase change alters the drawing order in the same call: in phase
        // 4 child 2 goes first, otherwise last.
        const bool second = ld8(obj + f::kPhase) == 4;
        if (second) draw_child(child2(), kAtDrawChild2First);
        // Copied before each draw so that child 1 follows the part's colour; child 2's colour is
        // left alone.
        st16(child1() + q::kChildColour, ld16(obj + f::kColour));
        draw_child(child1(), second ? kAtDrawChild1A : kAtDrawChild1);
        c.call(p_stv::f_0600E8B8, second ? kAtDrawOwnA : kAtDrawOwn, obj + f::kRecord, kDepthBias);
        if (!second) draw_child(child2(), kAtDrawChild2);
    }
};
} // namespace

void f_060E18C6(SH2Context& ctx) {
    enter(ctx, r_060E18C6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E18C6.address};
    save(ctx, 8);
    const u32 obj = ctx.r[14] = ctx.r[4];
    // Tested before the phase, so a part whose parent is gone gives up its slot in whatever stage
    // it is.
    if (c.call(p_stv::f_06013AA2, kAtParent, obj) == 0xFFFFFFFF) {
        st8(obj + f::kKind, 0);
        c.call(p_stv::f_06015792, kAtLostRelease, obj);
    } else {
        const Part117 p{c, obj, ctx.r[13] = ld16(obj + f::kIndex) & 3};
        if (p.run() == Tail::draw) p.draw();
    }
    restore(ctx, 8);
    rts(ctx);
}
} // namespace p_arcade_5
