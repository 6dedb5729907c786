// Boss part B: a gun hung on the stage 5 boss body that runs volleys while
// its entry holds a positive order, and goes down in fragments to a wreck
// that starts the body's recoil.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// Runs the gun as a phase machine: each call picks the handler for the object's phase, and the End
// it returns says whether to stop, test for hits or only draw. Orders arrive in a byte of the
// side's table entry, whose first byte goes back as status: 0 idle, 1 running, 0xFF lost. Phases 1
// and 2 alternate as volleys come and go; 3, 4 and 5 lead to the wreck, which no handler here
// leaves.
Routine r_060E3DF0{module, 0x060E3DF0, f_060E3DF0, 367};

namespace {
namespace f = part;
namespace q = part_b;
constexpr u32 kBase = 0x060E3DF0;
constexpr u32 at(u32 ret) { return ret - kBase; }
constexpr u32 kKindB = 124, kShape = 6, kMask = 2, kPoints = 20000, kGroupFirstSlot = 256, kGroupSlots = 64;
constexpr u32 kFragmentFirstSlot = 320, kFragmentSlots = 64;
constexpr i32 kDamageLevel = 3;
constexpr u32 kBodyLeaving = 17;

enum class End { none, hit, draw };

struct PartB {
    const ObjectCalls& c;
    u32 obj, parent, side;

    u32 entry() const { return kPairB + kPairBEntry * side; }
    u32 order() const { return lds8(entry() + kVolleyCount); }
    u32 record() const { return obj + f::kRecord; }
    void set_phase(u32 p) const { st8(obj + f::kPhase, p); }
    void start_script(u32 ret) const {
        c.call(p_stv::f_060141CC, at(ret), record(), ld32(kPartBScripts + 4 * side));
    }

    End set_up() const {
        st8(obj + f::kKind, kKindB);
        c.call(f_060E08F6, at(0x060E3E2A), record());
        c.call(p_stv::f_06027B5C, at(0x060E3E34), obj, kPartBHitPoints);
        st8(obj + f::kHitMask, kMask);
        st16(obj + f::kHitKind, kShape);
        st8(entry(), 0);
        set_phase(1);
        return ready();
    }
    // Zero and negative orders both leave the gun waiting and undrawn. The order is copied into
    // the object, so counting volleys down does not change the entry. Even on the starting call it
    // returns none, so drawing begins with run().
    End ready() const {
        const u32 n = order();
        if (i32(n) <= 0) return End::none;
        st16(obj + q::kVolleys, n);
        start_script(0x060E3E6A);
        st8(entry(), 1);
        st8(obj + f::kScoreFlags, f::kLockOnTarget);
        set_phase(2);
        return End::none;
    }
    End run() const {
        const u32 r = c.call(p_stv::f_0601417A, at(0x060E3E8E), record());
        // A negative result means the script has ended; otherwise bit 0 asks for a shot group on
        // this step.
        if (i32(r) >= 0) {
            if (r & 1)
                c.call5(p_stv::f_0602EDEC, at(0x060E3EB2), record(), ld32(kPartBGroups + 4 * side), 0, kGroupFirstSlot,
                        kGroupSlots);
            return End::hit;
        }
        const u32 left = lds16(obj + q::kVolleys) - 1;
        st16(obj + q::kVolleys, left);
        // An order of 3 plays the script three times: 2 and 1 left restart it, 0 stops. An order
        // cleared meanwhile stops the gun too, but only after the current volley.
        if (i32(exts16(left)) > 0 && order() != 0) {
            start_script(0x060E3EDA);
            return End::hit;
        }
        // The order byte itself is left alone, so if it is still positive ready() starts a new
        // round on the next call.
        st8(entry(), 0);
        set_phase(1);
        st16(obj + f::kPattern, 0);
        st8(obj + f::kScoreFlags, 0);
        return End::hit;
    }
    // The delay of 1 and a count of 3 to 6 must be set before bursts(), which runs in this same
    // call.
    End destroyed() const {
        set_phase(4);
        st16(obj + q::kBurstDelay, 1);
        st16(obj + q::kBursts, (c.random(at(0x060E3F12)) & 3) + 3);
        st8(obj + f::kScoreFlags, 0);
        st8(entry(), 0xFF);
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        return bursts();
    }
    // Only the last burst changes the gun to its wreck pattern, zeroes its offsets and sends the
    // body into phase 11 with the recoil heading for this side.
    End bursts() const {
        static constexpr Bursts kBursts{q::kBurstDelay, q::kBursts, kBossPartFragment, kFragmentFirstSlot,
                                        kFragmentSlots, false};
        if (burst_step(c, obj, kBursts, at(0x060E3F52), at(0x060E3F6A)) != Burst::last) return End::draw;
        c.call(p_stv::f_0602EBDC, at(0x060E3FA2), record(), kBossPartFinalGroup, kFragmentFirstSlot, kFragmentSlots);
        st16(obj + f::kPattern, ld16(kPartBWreckPatterns + 2 * side));
        st32(obj + part_c::kYOffset, 0);
        st32(obj + part_c::kXOffset, 0);
        set_phase(5);
        st8(parent + f::kPhase, 11);
        st16(parent + part_c::kParentRecoil, ld16(kPartBRecoilHeadings + 2 * side));
        return End::draw;
    }
    void hit() const {
        st16(obj + part_c::kWord32, ld16(parent + part_c::kWord32) + 1);
        // Below stage word 3, or once the body reaches phase 17, hits go to f_06024998, whose
        // result is ignored, so the gun cannot be lost here.
        if (i32(ld32(kComplexStageWord)) < kDamageLevel || ld8(parent + f::kPhase) >= kBodyLeaving) {
            c.call(p_stv::f_06024998, at(0x060E4028), obj, kPartBHitRecord);
            return;
        }
        if (i32(c.call(p_stv::f_06024826, at(0x060E4036), obj, kPartBHitRecord)) < 0) {
            c.call(p_stv::f_06026F26, at(0x060E4046), obj, kPoints);
            set_phase(3);
            return;
        }
        // A negative order destroys the gun without the points call; the phase test keeps it to
        // phases before destruction.
        if (ld8(obj + f::kPhase) < 3 && i32(order()) < 0) set_phase(3);
    }
};
} // namespace

void f_060E3DF0(SH2Context& ctx) {
    enter(ctx, r_060E3DF0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, kBase};
    boss_part_save(ctx);
    const u32 obj = ctx.r[14] = ctx.r[4];
    auto leave = [&] {
        boss_part_restore(ctx);
        rts(ctx);
    };
    if (!boss_part_follows(c, obj, at(0x060E3E02))) return leave();
    const PartB p{c, obj, ctx.r[13] = ld32(obj + part_c::kParent), ctx.r[12] = ld16(obj + f::kIndex) & 1};
    End end;
    switch (ld8(obj + f::kPhase)) {
    case 0: end = p.set_up(); break;
    case 1: end = p.ready(); break;
    case 2: end = p.run(); break;
    case 3: end = p.destroyed(); break;
    case 4: end = p.bursts(); break;
    case 5: end = End::draw; break;
    default: end = End::hit; break;
    }
    if (end == End::none) return leave();
    if (end == End::hit) p.hit();
    st16(obj + f::kAngle, ld16(p.parent + f::kAngle));
    // Registers are restored before the tail call because control does not come back here; the
    // record address comes from the local copy of obj.
    boss_part_restore(ctx);
    c.tail_call(p_stv::f_0600EE28, p.record(), 0);
}
} // namespace p_arcade_5
