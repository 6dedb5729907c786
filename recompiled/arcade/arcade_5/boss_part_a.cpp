// Boss part A: a part of the stage 5 boss that steps along the stage track
// to the body's targets, sweeps it spawning parts on sweep orders, and goes
// down to a wreck; drawn with its projected image and two attached pieces
// hung on itself or on the body.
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

// Runs the part as a phase machine, one step per call. The entry point builds a PartA view of the
// object, its parent and its side and runs the handler for the current phase; the End it returns
// decides which of hit, draw and pieces follow. Lasting state sits in emulated memory: the
// object's fields, its three records, and a per-side table entry that brings orders in and carries
// status out. Phase 3 leads through 4 and 5 for a sweep and back; 6, 7 and 8 follow once the part
// is lost.
Routine r_060E446C{module, 0x060E446C, f_060E446C, 733};

namespace {
namespace f = part;
namespace q = part_a;
namespace t = track;
constexpr u32 kBase = 0x060E446C;
constexpr u32 at(u32 ret) { return ret - kBase; }
constexpr u32 kKindA = 123, kShape = 7, kMask = 2, kPoints = 50000, kImageFlags = 0x8080;
constexpr u32 kSpawnFirstSlot = 256, kSpawnSlotsDown = 0xFFFF8040, kFragmentFirstSlot = 320, kFragmentSlots = 64;
constexpr i32 kDamageLevel = 3;
constexpr u32 kBodyLeaving = 17;

// What is left to do after a handler: none stops at once, hit runs the hit test, draw and pieces,
// draw skips the hit test, and pieces skips draw too.
enum class End { none, hit, draw, pieces };

struct PartA {
    const ObjectCalls& c;
    u32 obj, parent, side;

    u32 entry() const { return kPairA + kPairAEntry * side; }
    // Sign-extended: 0 keeps the part hidden, a positive value is the track position plus one, and
    // a negative one tells it to go down.
    u32 target() const { return lds8(entry() + kTrackTarget); }
    u32 record(u32 n) const { return ld32(obj + f::kRecords) + 96 * n; }
    void set_phase(u32 p) const { st8(obj + f::kPhase, p); }
    u32 stepper(u32 ret) const { return c.call(f_060E41F0, at(ret), obj); }

    End set_up() const {
        st8(obj + f::kKind, kKindA);
        c.call(f_060E08F6, at(0x060E44AE), obj + f::kRecord);
        c.call(p_stv::f_06027B5C, at(0x060E44B8), obj, kPartAHitPoints);
        st16(obj + f::kHitKind, kShape);
        st8(obj + f::kHitMask, kMask);
        st8(obj + f::kScoreFlags, 0);
        st16(obj + f::kPattern, 0);
        set_phase(1);
        st16(obj + t::kPosition, 0);
        st16(obj + t::kPeriod, 1);
        st16(obj + t::kTimer, 1);
        return End::none;
    }
    // Stays in phase 1 and tries again on the next call while f_0601562A returns 0. Records 0 and
    // 1 serve the attached pieces, record 2 the image.
    End records() const {
        if (c.call(p_stv::f_0601562A, at(0x060E44F4), obj, 3) == 0) return End::none;
        c.call(f_060E08F6, at(0x060E44FE), record(0));
        c.call(f_060E08F6, at(0x060E4508), record(1));
        c.call(f_060E08F6, at(0x060E4514), record(2));
        st16(record(2) + q::kRecordFlags, kImageFlags);
        st16(record(2) + piece::kWord16, 0);
        set_phase(2);
        return End::none;
    }
    End hidden() const {
        if (target() == 0) return End::none;
        st8(obj + f::kScoreFlags, f::kLockOnTarget);
        set_phase(3);
        return ready();
    }
    End ready() const {
        // The order byte packs a sweep: twice the high nibble is the starting position, bits 2 and
        // 3 the reversals, bit 1 whether both pieces spawn. So 0x86 starts at 16 with one reversal
        // and both pieces; the masks drop the sign extension.
        const u32 s = lds8(entry() + kSweepOrder);
        if (s != 0) {
            st16(obj + t::kTarget, (s & 0xF0) >> 3);
            st16(obj + q::kReversals, (s & 0x0C) >> 2);
            st8(obj + q::kBoth, s & 2);
            // A start beyond position 8 runs down towards 0, any other runs up towards 16.
            st16(obj + q::kSweepDirection, i32(lds16(obj + t::kTarget)) > 8 ? 0xFFFF : 1);
            const u32 period = ld16(progress_row(kPartAPeriods, 5, 2));
            st16(obj + t::kPeriod, period);
            st16(obj + t::kTimer, period);
            set_phase(4);
            st8(entry(), 2);
            return End::hit;
        }
        st16(obj + t::kTarget, target() - 1);
        // A stepper result of 0 is taken as arrival, so status 1 means standing at the target and
        // 0 still under way.
        st8(entry(), stepper(0x060E4590) == 0 ? 1 : 0);
        return End::hit;
    }
    End to_start() const {
        if (stepper(0x060E45AE) == 0) set_phase(5);
        return End::hit;
    }
    // The order must be cleared here, or ready() would start the same sweep again on the next
    // call.
    End end_sweep() const {
        set_phase(3);
        st8(entry() + kSweepOrder, 0);
        st8(entry(), 0);
        return End::hit;
    }
    void fill(u32 descriptor, u32 piece_number, u32 pose_ret, u32 fill_ret) const {
        const u32 pose = c.call(f_060E43EA, at(pose_ret), obj, side, piece_number);
        c.call(f_060E4420, at(fill_ret), obj, descriptor, pose);
    }
    // Heads for the end of the track that the direction points at. Spawning happens when the
    // stepper returns 0 or 0xFFFFFFFF; only 0 also counts as the end of a run.
    End sweep() const {
        if (ld8(entry() + kSweepOrder) == 0) return end_sweep();
        st16(obj + t::kTarget, i32(lds16(obj + q::kSweepDirection)) > 0 ? 16 : 0);
        const u32 r = stepper(0x060E45E0);
        if (r != 0xFFFFFFFF && r != 0) return End::hit;
        u32 list = kPartASpawnSecond;
        if (ld8(obj + q::kBoth) != 0) {
            fill(kPartASpawnFirst, 0, 0x060E4606, 0x060E4612);
            list = kPartASpawnFirst;
        }
        fill(kPartASpawnSecond, 1, 0x060E462A, 0x060E4636);
        c.call5(p_stv::f_0602F07E, at(0x060E465A), obj, list, 0, kSpawnFirstSlot, kSpawnSlotsDown);
        if (r == 0xFFFFFFFF) return End::hit;
        // Tested after the decrement, so a count of 1 gives two runs: 0 turns the part round, then
        // -1 ends the sweep.
        const u32 left = lds16(obj + q::kReversals) - 1;
        st16(obj + q::kReversals, left);
        if (i32(exts16(left)) >= 0) {
            st16(obj + q::kSweepDirection, 0u - lds16(obj + q::kSweepDirection));
            return End::hit;
        }
        return end_sweep();
    }
    // Goes straight on to bursts() in the same call, with 3 to 6 bursts: low random bits of 2 give
    // 5.
    End destroyed() const {
        set_phase(7);
        st16(obj + q::kBurstDelay, 1);
        st16(obj + q::kBursts, (c.random(at(0x060E46B6)) & 3) + 3);
        st8(entry(), 0xFF);
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        st8(obj + f::kScoreFlags, 0);
        return bursts();
    }
    // Until the last burst the part is still drawn but no longer tested for hits. The last one
    // adds the final group and puts the body in phase 11 with a recoil heading chosen by side.
    End bursts() const {
        static constexpr Bursts kBursts{q::kBurstDelay, q::kBursts, kPartAFragment, kFragmentFirstSlot, kFragmentSlots,
                                        true};
        if (burst_step(c, obj, kBursts, at(0x060E46F6), at(0x060E470E)) != Burst::last) return End::draw;
        c.call(p_stv::f_0602EBDC, at(0x060E4746), obj + f::kRecord, kPartAFinalGroup, kFragmentFirstSlot,
               kFragmentSlots);
        set_phase(8);
        st8(parent + f::kPhase, 11);
        st16(parent + part_c::kParentRecoil, ld16(kPartARecoilHeadings + 2 * side));
        st16(obj + t::kPeriod, 0);
        st16(obj + t::kTimer, 0);
        return End::draw;
    }
    // Keeps stepping along the track because on_body() looks up the pieces' angles by position,
    // though draw() is now skipped.
    End wreck() const {
        st16(obj + t::kTarget, target() - 1);
        stepper(0x060E4786);
        c.call(p_stv::f_0600BEF8, at(0x060E478E), obj + f::kRecord);
        return End::pieces;
    }
    void hit() const {
        // The part can be destroyed only from stage word 3 up and while the body's phase is below
        // 17. Otherwise f_06024998 gets the same hit record and its result is ignored.
        if (i32(ld32(kComplexStageWord)) >= kDamageLevel && ld8(parent + f::kPhase) < kBodyLeaving) {
            if (i32(c.call(p_stv::f_06024826, at(0x060E47B4), obj, kPartAHitRecord)) < 0) {
                c.call(p_stv::f_06026F26, at(0x060E47C4), obj, kPoints);
                set_phase(6);
                return;
            }
            // A negative target also brings the part down, but without the points call.
            if (i32(target()) < 0) set_phase(6);
            return;
        }
        c.call(p_stv::f_06024998, at(0x060E47EA), obj, kPartAHitRecord);
    }
    void draw() const {
        st16(obj + f::kPattern, ld16(obj + t::kPosition) + ld16(kPartABasePatterns + 2 * side));
        st16(obj + part_c::kWord32, ld16(parent + part_c::kWord32) - 2);
        st16(obj + f::kAngle, ld16(parent + f::kAngle));
        c.call(p_stv::f_0600EE28, at(0x060E4812), obj + f::kRecord);
        const u32 image = record(2);
        c.call(p_stv::f_06013894, at(0x060E4822), obj, image + piece::kPosition);
        st16(image + piece::kPattern, ld16(obj + f::kPattern));
        c.call(p_stv::f_0600EE28, at(0x060E4832), image);
    }
    void pieces() const {
        // Mode 1 uses poses, except during a sweep (status 2) or from phase 6 on, when it hangs
        // the pieces on the body as mode 2 does. Other modes place neither piece.
        const u32 mode = ld8(entry() + kSegmentMode);
        if (mode == 1 && ld8(obj + f::kPhase) < 6 && lds8(entry()) != 2)
            on_poses();
        else if (mode == 1 || mode == 2)
            on_body();
    }
    void on_poses() const {
        for (u32 n = 0; n < 2; n++) {
            const u32 r = record(n);
            const u32 pose = c.call(f_060E43EA, at(0x060E4866 + 0x30 * n), obj, side, n);
            st16(r + piece::kRow, ld16(pose));
            c.call(f_060E438A, at(0x060E4876 + 0x30 * n), r, pose + 2);
            st16(r + piece::kRotation, ld16(pose + 8) + 0x8000);
            c.call(f_060E40EA, at(0x060E488E + 0x30 * n), obj, r);
        }
    }
    void on_body() const {
        const u32 a = kPartABodyAngles + 8 * ld16(obj + t::kPosition);
        u32 m = kPartABodyOffsets + 12 * side;
        for (u32 n = 0; n < 2; n++) {
            const u32 r = record(n);
            u32 angle = ld16(a + 4 * n) + 0x8000;
            // Side 1 is negated after the half turn: 0x1000 becomes 0x9000, then 0x7000 in 16
            // bits.
            if (side == 1) angle = 0u - angle;
            st16(r + piece::kRotation, angle);
            st16(r + piece::kRow, ld16(a + 4 * n + 2));
            // The result is the offset pointer for the next piece, so the pieces must be done in
            // order.
            m = c.call(f_060E438A, at(0x060E4906 + 0x30 * n), r, m);
            c.call(f_060E40EA, at(0x060E4916 + 0x30 * n), parent, r);
        }
    }
};
} // namespace

void f_060E446C(SH2Context& ctx) {
    enter(ctx, r_060E446C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, kBase};
    boss_part_save(ctx);
    const u32 obj = ctx.r[14] = ctx.r[4];
    auto leave = [&] {
        boss_part_restore(ctx);
        rts(ctx);
    };
    if (!boss_part_follows(c, obj, at(0x060E447E), at(0x060E4488))) return leave();
    const PartA p{c, obj, ctx.r[13] = ld32(obj + part_c::kParent), ctx.r[12] = ld16(obj + f::kIndex) & 1};
    End end;
    switch (ld8(obj + f::kPhase)) {
    case 0: end = p.set_up(); break;
    case 1: end = p.records(); break;
    case 2: end = p.hidden(); break;
    case 3: end = p.ready(); break;
    case 4: end = p.to_start(); break;
    case 5: end = p.sweep(); break;
    case 6: end = p.destroyed(); break;
    case 7: end = p.bursts(); break;
    case 8: end = p.wreck(); break;
    default: end = End::hit; break;
    }
    if (end == End::none) return leave();
    if (end == End::hit) p.hit();
    if (end != End::pieces) p.draw();
    p.pieces();
    leave();
}
} // namespace p_arcade_5
