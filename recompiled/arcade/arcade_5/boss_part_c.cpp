// Boss part C: a gun on the stage 5 boss body that waits hidden for its cue,
// opens, moves into place, turns its barrel and fires the cycles the body
// orders, and goes down in fragments to a wreck that starts the body's
// recoil. With it, the random barrel directions the body gives both parts.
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
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// Takes the gun through its phases by a table of handler offsets, and holds a small routine that
// picks random barrel directions for both sides. The aim byte in the side's entry drives it: 0
// keeps it hidden, 1 holds it once open, and later 127 shuts it down while other values are
// directions. A second byte gives the firing cycles, which the gun counts down itself. Each
// handler returns an End: none finishes the call undrawn, follow copies the body's word and angle,
// and barrel turns the gun and tests it for hits.
Routine r_060E391C{module, 0x060E391C, f_060E391C, 24};
Routine r_060E394C{module, 0x060E394C, f_060E394C, 594};

namespace {
namespace f = part;
namespace q = part_c;
constexpr u32 kBase = 0x060E394C;
constexpr u32 at(u32 ret) { return ret - kBase; }
constexpr u32 kKindC = 125, kShape = 6, kMask = 2, kPivotPattern = 454, kMovingPattern = 466, kPlacePattern = 462;
constexpr u32 kMovingY = 0xFFE80000, kPlacedStep = 0x00040000, kSteps = 22, kShutDown = 127, kPoints = 50000;
constexpr u32 kStandOff = 0x4800, kTurnRate = 256, kBurstFirstSlot = 208, kBurstSlotsDown = 0xFFFF8030;
constexpr u32 kFragmentFirstSlot = 320, kFragmentSlots = 64;
constexpr i32 kDamageLevel = 3;
constexpr u32 kBodyLeaving = 17;

enum class End { none, follow, barrel };

struct PartC {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, parent, side;

    u32 entry() const { return kPairC + kPairCEntry * side; }
    u32 aim() const { return lds8(entry() + kAim); }
    u32 record() const { return obj + f::kRecord; }
    u32 pivot() const { return ld32(obj + f::kRecords); }
    void set_phase(u32 p) const { st8(obj + f::kPhase, p); }
    // Advances the record's script. With negative set only a result below zero counts, the
    // script's end; without it any nonzero result does.
    bool step(u32 ret, bool negative) const {
        const u32 r = c.call(p_stv::f_0601417A, at(ret), record());
        return negative ? i32(r) < 0 : r != 0;
    }

    End set_up() const {
        st8(obj + f::kKind, kKindC);
        c.call(f_060E08F6, at(0x060E39E0), record());
        c.call(p_stv::f_06027B5C, at(0x060E39EA), obj, kPartCHitPoints);
        st16(obj + q::kHitShape, kShape);
        st8(obj + f::kHitMask, kMask);
        st8(obj + f::kScoreFlags, 0);
        set_phase(1);
        return pivot_record();
    }
    // Runs in the same call as set_up() and is tried again from phase 1 on later calls while no
    // record is returned.
    End pivot_record() const {
        const u32 r = c.call(p_stv::f_0601562A, at(0x060E3A08), obj, 1);
        if (r == 0) return End::none;
        c.call(f_060E08F6, at(0x060E3A12), r);
        st16(r + kRecordPattern, kPivotPattern);
        set_phase(2);
        return End::none;
    }
    // Any nonzero aim is the cue, but the script only starts here; the gun is first drawn on the
    // next call.
    End hidden() const {
        if (aim() == 0) return End::none;
        c.call(p_stv::f_060141CC, at(0x060E3A38), record(), ld32(kPartCOpenings + 4 * side));
        set_phase(3);
        return End::none;
    }
    End opening() const {
        if (step(0x060E3A50, true)) set_phase(4);
        return End::follow;
    }
    // Waits for as long as the aim stays 1; any other value, 0 included, sends the gun on. The
    // counter is cleared for the steps of moving_in().
    End hold() const {
        if (aim() == 1) return End::follow;
        st32(obj + q::kYOffset, kMovingY);
        c.call(p_stv::f_06013AD6, at(0x060E3A74), record(), parent + f::kRecord);
        st16(obj + f::kPattern, kMovingPattern);
        st16(obj + q::kCounter, 0);
        set_phase(5);
        return End::follow;
    }
    // Calls with the counter at 0 to 21 each take one signed byte from kPartCSteps off Y. The next
    // call, at 22, settles the gun, adding kPlacedStep so that the Y offset goes from 0xFFE80000
    // to 0xFFEC0000, and reports status 1.
    End moving_in() const {
        const u32 n = lds16(obj + q::kCounter);
        if (n < kSteps) {
            st16(obj + q::kCounter, n + 1);
            const u32 d = p_stv::ships::whole_to_fixed(ctx, c.tm, lds8(kPartCSteps + n), 0x060E3AC0);
            st32(obj + f::kY, ld32(obj + f::kY) - d);
            return End::follow;
        }
        st32(obj + q::kYOffset, ld32(obj + q::kYOffset) + kPlacedStep);
        set_phase(6);
        st8(entry(), 1);
        // Half a turn here cancels the half turn added in barrel(), so the gun starts turning from
        // the body's own angle.
        st16(obj + q::kWatch, 0x8000);
        st16(obj + q::kBarrel, 0);
        st16(obj + f::kPattern, kPlacePattern);
        st8(obj + f::kScoreFlags, f::kLockOnTarget);
        return End::barrel;
    }
    // Status 2 shows that the gun is firing; after_burst() sets it back to 1 when the cycles run
    // out.
    End ready() const {
        if (ld8(entry() + kFireCycles) == 0) return End::barrel;
        c.call(p_stv::f_060141CC, at(0x060E3B54), record(), kPartCFireScript);
        st8(entry(), 2);
        set_phase(7);
        return End::barrel;
    }
    // The fire script is not restarted between this phase and after_burst(): its first nonzero
    // result releases the burst, and its end closes the cycle.
    End before_burst() const {
        if (!step(0x060E3B70, false)) return End::barrel;
        c.call5(p_stv::f_0602F07E, at(0x060E3B84), obj, kPartCBurst, 0, kBurstFirstSlot, kBurstSlotsDown);
        set_phase(8);
        return End::barrel;
    }
    End after_burst() const {
        if (!step(0x060E3B98, true)) return End::barrel;
        // The count lives in the entry itself. With 2 ordered, the first cycle leaves 1 and
        // restarts the script, and the second leaves 0 and returns to phase 6.
        const u32 left = (ld8(entry() + kFireCycles) - 1) & 0xFF;
        st8(entry() + kFireCycles, left);
        if (left == 0) {
            st8(entry(), 1);
            set_phase(6);
        } else {
            c.call(p_stv::f_060141CC, at(0x060E3BBC), record(), kPartCFireScript);
            set_phase(7);
        }
        return End::barrel;
    }
    End going_down() const {
        set_phase(10);
        // The counter that timed the move now serves as the burst delay, as kBursts below expects.
        st16(obj + q::kCounter, 1);
        st16(obj + q::kBursts, (c.random(at(0x060E3BDA)) & 3) + 3);
        st8(obj + f::kScoreFlags, 0);
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        st8(entry(), 0xFF);
        return bursts();
    }
    End bursts() const {
        static constexpr Bursts kBursts{q::kCounter, q::kBursts, kBossPartFragment, kFragmentFirstSlot, kFragmentSlots,
                                        false};
        if (burst_step(c, obj, kBursts, at(0x060E3C1A), at(0x060E3C32)) != Burst::last) return End::barrel;
        c.call(p_stv::f_0602EBDC, at(0x060E3C6A), record(), kBossPartFinalGroup, kFragmentFirstSlot, kFragmentSlots);
        c.call(p_stv::f_06015792, at(0x060E3C72), obj);
        st16(obj + f::kPattern, ld16(kPartCWreckPatterns + 2 * side));
        st32(obj + q::kYOffset, 0);
        st32(obj + q::kXOffset, 0);
        set_phase(11);
        st8(parent + f::kPhase, 11);
        st16(parent + q::kParentRecoil, ld16(kPartCRecoilHeadings + 2 * side));
        // Taking follow rather than barrel means the pivot record is not touched after the
        // f_06015792 call above.
        return End::follow;
    }

    // The handler for a table offset; false for an offset that is none of them.
    bool run(u32 offset, End& end) const {
        switch (offset) {
        case 32: end = set_up(); return true;
        case 74: end = pivot_record(); return true;
        case 110: end = hidden(); return true;
        case 144: end = opening(); return true;
        case 168: end = hold(); return true;
        case 214: end = moving_in(); return true;
        case 400: end = ready(); return true;
        case 434: end = before_burst(); return true;
        case 474: end = after_burst(); return true;
        case 534: end = going_down(); return true;
        case 580: end = bursts(); return true;
        // The wreck needs no handler of its own and just follows the body.
        case 774: end = End::follow; return true;
        default: return false;
        }
    }

    void follow() const {
        st16(obj + q::kWord32, ld16(parent + q::kWord32));
        st16(obj + f::kAngle, ld16(parent + f::kAngle));
    }
    void barrel() const {
        c.call(p_stv::f_06027DC8, at(0x060E3CD6), obj + f::kX, obj + q::kDistance, obj + q::kDirection);
        // The gun and its barrel turn separately, both at kTurnRate: the gun towards the direction
        // just worked out, the barrel towards the ordered aim.
        c.call(p_stv::f_060280A8, at(0x060E3CE4), obj + q::kWatch, ld16(obj + q::kDirection), kTurnRate);
        // 127 is an order to shut down, not a direction. Other aims go in the angle's high byte,
        // so -6 becomes 0xFA00.
        if (aim() == kShutDown)
            set_phase(9);
        else
            c.call(p_stv::f_060280A8, at(0x060E3D08), obj + q::kBarrel, aim() << 8, kTurnRate);
        const u32 p = pivot();
        st16(p + piece::kRotation, ld16(obj + q::kBarrel));
        // The pivot takes the gun's position before f_06014130 is given both positions with the
        // barrel angle and stand-off, so this copy has to come first.
        copy_longs(p + piece::kPosition, obj + f::kX, 12);
        c.call(p_stv::f_0600EE28, at(0x060E3D36), p);
        c.call(p_stv::f_06014130, at(0x060E3D4A), p + piece::kPosition, obj + f::kX, ld16(obj + q::kBarrel), kStandOff);
        // Phase 9 may have been set just above, and then the hit test is skipped in this call.
        if (ld8(obj + f::kPhase) < 9) {
            if (i32(ld32(kComplexStageWord)) < kDamageLevel || ld8(parent + f::kPhase) >= kBodyLeaving) {
                c.call(p_stv::f_06024998, at(0x060E3D76), obj, kPartCHitRecord);
            } else if (i32(c.call(p_stv::f_06024826, at(0x060E3D84), obj, kPartCHitRecord)) < 0) {
                c.call(p_stv::f_06026F26, at(0x060E3D94), obj, kPoints);
                set_phase(9);
            }
        }
        st16(obj + f::kAngle, ld16(parent + f::kAngle) + ld16(obj + q::kWatch) + 0x8000);
    }
};
} // namespace

// Random bits 2 to 4 give 0 to 28 in steps of 4, so the first side gets -22 to 6 and the second -6
// to 22. Those steps never land on 0, 1 or 127, the aims with a special meaning. The return
// address is pushed because the calls in between may overwrite it.
void f_060E391C(SH2Context& ctx) {
    enter(ctx, r_060E391C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E391C.address};
    push(ctx, ctx.pr);
    st8(kPairC + kAim, (c.random(0x0A) & 0x1C) - 22);
    st8(kPairC + kPairCEntry + kAim, (c.random(0x18) & 0x1C) - 6);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_060E394C(SH2Context& ctx) {
    enter(ctx, r_060E394C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, kBase};
    boss_part_save(ctx);
    const u32 obj = ctx.r[14] = ctx.r[4];
    auto leave = [&] {
        boss_part_restore(ctx);
        rts(ctx);
    };
    if (!boss_part_follows(c, obj, at(0x060E395E))) return leave();
    const PartC p{ctx, c, obj, ctx.r[13] = ld32(obj + q::kParent), ctx.r[12] = ld16(obj + f::kIndex) & 1};
    const u32 phase = ld8(obj + f::kPhase);
    End end = End::follow;
    // Phases from 12 up skip the table and only follow the body.
    if (phase < 12) {
        ctx.r[0] = lds16(kPartCPhaseTable + 2 * phase);
        // An offset that run() does not know is jumped to directly, relative to kPartCPhaseBase.
        // The saved registers are not restored on this path, so they are still saved when the
        // target starts.
        if (!p.run(ctx.r[0], end)) {
            jump_via(ctx, kPartCPhaseBase + ctx.r[0]);
            return;
        }
    }
    if (end == End::none) return leave();
    if (end == End::follow)
        p.follow();
    else
        p.barrel();
    boss_part_restore(ctx);
    c.tail_call(p_stv::f_0600EE28, p.record(), 0);
}
} // namespace p_arcade_5
